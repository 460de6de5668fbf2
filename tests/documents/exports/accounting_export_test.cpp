// The accounting exports of invoices: the fixed-width TRAF2000 records (document record and
// withholding record) and the tab-separated documents and parties files. The files are read
// back with readers written here from the published layouts (positions, widths, field
// numbers), against values worked out by hand for small documents: a sales invoice with two
// VAT rates, a purchase invoice with withholding and contribution, a credit note with negative
// amounts, a company and a natural person; then appending, amounts too wide for their field
// and files that cannot be written.

#include "documents/store/exports/accounting_export.h"
#include "../test_registries.h"
#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/exports/export_codes.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "support/full_disk.h"
#include "support/test_environment.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qo {
namespace {

// --- Readers written from the published layouts.

// The lines of a file: each must end with CR LF; the text is read as Windows-1252 (here only
// ASCII is written).
std::vector<QString> AccRigheCrLf(const QString& percorso) {
  QFile f(percorso);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << percorso.toStdString();
  const QByteArray dati = f.readAll();
  std::vector<QString> righe;
  qsizetype inizio = 0;
  while (inizio < dati.size()) {
    const qsizetype fine = dati.indexOf("\r\n", inizio);
    // A function that returns a value cannot use ASSERT, so the missing line end is reported here
    // and the loop is left by hand. Without the break, fine = -1 would set inizio to 1 and the
    // loop would never end.
    EXPECT_GE(fine, 0) << "line without CR LF at byte " << inizio;
    if (fine < 0) break;
    const QByteArray riga = dati.mid(inizio, fine - inizio);
    // The search above looks for the CR LF pair only, so a lone line feed would pass unnoticed as
    // part of the text.
    EXPECT_FALSE(riga.contains('\n')) << "bare line feed inside a line";
    righe.push_back(QString::fromLatin1(riga));
    // Skips both bytes of the line end. For "abc" plus CR LF, fine is 3 and inizio becomes 5, the
    // size of the data, so no empty line is added after the last one.
    inizio = fine + 2;
  }
  return righe;
}

// One field of a fixed-width record. pos counts from 1, as in the layout, so readers subtract 1 to
// index a QString; nome is the key under which a test gives the expected text.
struct AccCampoFisso {
  int pos;
  int larghezza;
  const char* nome;
};

// The fields of the document record (VAT lines 1 to 4 at their steps of 31).
const std::vector<AccCampoFisso>& AccTracciatoDocumento() {
  // The table is built once, on the first call, and lives until the program ends, so the reference
  // given back stays valid.
  static const std::vector<AccCampoFisso> t = [] {
    std::vector<AccCampoFisso> c = {
        {1, 5, "ditta"},          {6, 1, "tipo"},         {7, 1, "sottotipo"},
        {8, 5, "codice"},         {13, 32, "nome"},       {45, 30, "indirizzo"},
        {75, 5, "cap"},           {80, 25, "citta"},      {105, 2, "provincia"},
        {107, 16, "cf"},          {123, 11, "piva"},      {134, 1, "persona"},
        {135, 2, "separatore"},   {268, 3, "causale"},    {271, 15, "descrizione"},
        {372, 8, "dataReg"},      {380, 8, "dataDoc"},    {396, 5, "numero5"},
        {401, 2, "sezione"},      {723, 12, "totale"},    {735, 7, "conto1"},
        {742, 12, "importo1"},    {754, 7, "conto2"},     {761, 12, "importo2"},
        {6283, 6, "numero6"},     {6289, 1, "fisso6289"}, {6290, 1, "ritenutaTipo"},
        {6466, 12, "ritenuta"},   {6478, 12, "detratto"}, {6740, 7, "contoRitenuta"},
        {6747, 7, "contoPrevid"}, {6783, 1, "fisso6783"}, {6962, 1, "iva6962"}};
    static const char* imp[] = {"imp1", "imp2", "imp3", "imp4"};
    static const char* cod[] = {"iva1", "iva2", "iva3", "iva4"};
    static const char* ivaImp[] = {"imposta1", "imposta2", "imposta3", "imposta4"};
    // Line n starts at 475 + 31 * n: the second has its taxable amount at 506, its code at 518 and
    // its tax at 526. The five positions between code and tax (490 to 494 in the first line)
    // belong to no field, so the record check wants them blank.
    for (int n = 0; n < 4; ++n) {
      c.push_back({475 + 31 * n, 12, imp[n]});
      c.push_back({487 + 31 * n, 3, cod[n]});
      c.push_back({495 + 31 * n, 11, ivaImp[n]});
    }
    return c;
  }();
  return t;
}

// The withholding record shares the first three fields with the document record and then has one
// unbroken run from 1912 to 1948. Everything else in its 7000 characters must be blank.
const std::vector<AccCampoFisso>& AccTracciatoRitenuta() {
  static const std::vector<AccCampoFisso> t = {
      {1, 5, "ditta"},    {6, 1, "tipo"},        {7, 1, "sottotipo"},    {1912, 1, "fisso1912"},
      {1913, 11, "base"}, {1924, 4, "aliquota"}, {1928, 10, "ritenuta"}, {1938, 11, "contributi"}};
  return t;
}

// Checks a 7000-character record: each field of the layout against the expected text (a field
// not named in atteso must be blank), and every position outside the layout blank.
void AccControllaRecord(const QString& riga, const std::vector<AccCampoFisso>& tracciato,
                        const std::map<std::string, std::string>& atteso) {
  // The size is asserted first because the loops below index all 7000 positions. The assertion
  // leaves only this function: the calling test goes on with its later checks.
  ASSERT_EQ(riga.size(), 7000);
  // Marks the positions that some field of the layout covers; the last loop demands a blank in
  // each one left unmarked, so text written outside the layout is found too.
  std::vector<bool> coperta(7000, false);
  std::set<std::string> usati;
  for (const AccCampoFisso& c : tracciato) {
    const QString valore = riga.mid(c.pos - 1, c.larghezza);
    const auto it = atteso.find(c.nome);
    // Expected texts must have the full width of their field, padding included, because the
    // comparison is exact. A field missing from atteso stands for as many blanks as it is wide, so
    // an unexpected value also fails.
    const std::string previsto =
        it == atteso.end() ? std::string(static_cast<std::size_t>(c.larghezza), ' ') : it->second;
    if (it != atteso.end()) usati.insert(c.nome);
    EXPECT_EQ(valore.toStdString(), previsto) << "field " << c.nome << " at " << c.pos;
    for (int i = 0; i < c.larghezza; ++i) coperta[static_cast<std::size_t>(c.pos - 1 + i)] = true;
  }
  // Guards the test's own data: a misspelt name in atteso would match no field, and its value
  // would otherwise go unchecked.
  EXPECT_EQ(usati.size(), atteso.size()) << "an expected field is not in the layout";
  for (int i = 0; i < 7000; ++i)
    if (!coperta[static_cast<std::size_t>(i)])
      EXPECT_EQ(riga[i], QLatin1Char(' ')) << "position " << i + 1 << " is not blank";
}

// Pads on the right with blanks up to n characters. The text must not be longer than n: the
// subtraction is unsigned and would wrap round to a huge length.
std::string AccSinistra(const std::string& s, int n) {
  return s + std::string(static_cast<std::size_t>(n) - s.size(), ' ');
}
std::string AccDestra(const std::string& s, int n) {
  return std::string(static_cast<std::size_t>(n) - s.size(), ' ') + s;
}

// Fields of a tab-separated line: every field closed by a tab, none after the last.
std::vector<QString> AccCampiTab(const QString& riga, int campi) {
  EXPECT_TRUE(riga.endsWith(QLatin1Char('\t'))) << riga.toStdString();
  QStringList parti = riga.split(QLatin1Char('\t'));
  // Splitting "a", tab, "b", tab gives three parts, the last one empty; dropping it leaves the two
  // real fields. A line that lacks the closing tab would lose a real field here, and the check
  // above has already reported it.
  parti.removeLast();  // the empty text after the closing tab
  // A wrong count is reported but the fields are still returned, so a caller that indexes them has
  // to check the size first.
  EXPECT_EQ(parti.size(), campi) << riga.toStdString();
  return std::vector<QString>(parti.begin(), parti.end());
}

// Checks the fields of a tab-separated line: those in atteso (by 1-based number) equal, every
// other one empty.
void AccControllaTab(const QString& riga, int campi, const std::map<int, std::string>& atteso) {
  const std::vector<QString> f = AccCampiTab(riga, campi);
  // The wrong count has already been reported by the reader; going on would index past the end of
  // the vector.
  if (static_cast<int>(f.size()) != campi) return;
  for (int n = 1; n <= campi; ++n) {
    const auto it = atteso.find(n);
    // Field numbers count from 1 and the vector from 0. A number missing from atteso means an
    // empty field, so each call checks the whole line and not only the values it lists.
    EXPECT_EQ(f[static_cast<std::size_t>(n - 1)].toStdString(),
              it == atteso.end() ? std::string() : it->second)
        << "field " << n;
  }
}

// --- The documents.

class AccountingExportTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    CodiceDittaExport = QStringLiteral("123");
    // The two lists go in step, entry by entry: rate 22 is written as V22. Rate 10 is left out on
    // purpose of this table's pairs, so the sales invoice also shows what an unlisted rate gives:
    // the rate itself, right-aligned as " 10".
    CodiciIvaExport = QStringLiteral("22|");
    ValoriIvaExport = QStringLiteral("V22|");
    // Also paired by position: series 0 goes to section 1 and series 1 to section 2. The sales
    // invoice has series 1 and expects " 2", the others expect " 1".
    SerieExport = QStringLiteral("0|1|");
    SezioniExport = QStringLiteral("1|2|");
    // No "ia", "dv", "da" account; "pa" has no code.
    CodiciContiExport = QStringLiteral("rv|iv|nv|cv|av|pv|ra|na|ca|aa|pa|");
    // Each account stands at the same place as its two-letter code in the list above, so adding or
    // removing one entry shifts all that follow. The records carry the accounts without dots: "iv"
    // gives 58.01.001, written 5801001. The eleventh entry is empty, which is the case of "pa".
    ContiExport = QStringLiteral(
        "40.01.001|58.01.001|58.02.001|40.05.001|15.01.001|15.02.001|60.01.001|60.02.001|"
        "60.05.001|25.01.001||");
    DomandeCampiExport = QStringLiteral("1|2|3|4|5|");
    // The list of parties already exported starts as a single bar, so that each number added ends
    // up between two bars. These lists are globals that the exports extend, hence the reset before
    // each test.
    ElencoAnagraficheEsportate = QStringLiteral("|");
    ElencoNumeriDoc.clear();
    UltimoNumeroElenco = 0;

    // Customers take their numbers in the order they are added: this one is 1, the next is 2, and
    // a test that adds another gets 3. The documents refer to them through NOMECLIFATT, so the
    // order here must not change. The keys are field numbers of the register.
    clienti_.Aggiungi({{1, "Rossi"},
                       {2, "Mario"},
                       {3, "Via Po 2"},
                       {4, "Torino"},
                       {5, "TO"},
                       {6, "10121"},
                       {9, "01234567897"},
                       {10, "RSSMRA80A01L219X"},
                       {49, "s"},
                       {59, "ROSSI*MARIO"},
                       {60, "123"}});
    // This customer has no fields 49, 59 and 60. The record then shows "N" for the person, fields
    // 1 and 2 joined as the name, and 00000 as the code.
    clienti_.Aggiungi({{1, "Bianchi Srl"},
                       {2, "Sede"},
                       {3, "Corso Italia 10"},
                       {4, "Milano"},
                       {5, "MI"},
                       {6, "20122"},
                       {9, "11111111111"}});
    // The supplier's export code is in field 43, where customers have it in field 60. With 41 and
    // 42 left out, the person falls to "N" and the name is built from field 1.
    fornitori_.Aggiungi({{1, "Studio Bianchi"},
                         {3, "Via Roma 1"},
                         {4, "Parma"},
                         {5, "PR"},
                         {6, "43121"},
                         {9, "09876543210"},
                         {43, "45"}});
  }

  // A sales invoice "7/B" of customer 1, two VAT rates: 1000,00 at 22 % and 250,50 at 10 %.
  static Documento FatturaVendita() {
    Documento d;
    d.Tipo = TipoDocFattura;
    d.Anno = 2026;
    // Series 1 differs from the series of the other two documents, so the section in the record
    // shows that the series was looked up and not fixed.
    d.Bollettario = 1;
    d.Numero = 7;
    Rec_TestFatt2v& t = d.Testata.REC;
    t.NumDoc = 7;
    t.ALFN_FATT2 = QStringLiteral("7/B");
    t.NOMECLIFATT = 1;
    t.DestFattNom1 = QStringLiteral("Rossi");
    t.DestFattNom2 = QStringLiteral("Mario");
    t.DestFattInd = QStringLiteral("Via Po 2");
    t.DestFattCit = QStringLiteral("Torino");
    t.Prov = QStringLiteral("TO");
    t.Cap = QStringLiteral("10121");
    t.PartitaIva = QStringLiteral("01234567897");
    t.CodiceFisc = QStringLiteral("RSSMRA80A01L219X");
    // The document date (10 January) and the registration date (15 January) differ, so swapping
    // them in an export would fail the checks.
    t.DGG = 10, t.DMM = 1, t.DAA = 2026;
    t.RgG = 15, t.RgM = 1, t.RgA = 2026;
    // The VAT lines are filled from index 1. The tax per line is not stored here: the exports are
    // expected to give 1000,00 x 22 % = 220,00 and 250,50 x 10 % = 25,05, which add up to
    // TOT_IMPOSTA, 245,05.
    t.ALQ_IVA[1] = 22, t.TOTALI_IMP[1] = 1000;
    t.ALQ_IVA[2] = 10, t.TOTALI_IMP[2] = 250.5;
    t.TOT_IMPONIBILE = 1250.5;
    t.TOT_IMPOSTA = 245.05;
    t.TOT_FATTURA = 1495.55;
    // The text holds the number of due dates, then a date and an amount for each. The blanks
    // before the first amount are there to be removed by the export; 747,78 + 747,77 = 1495,55,
    // the invoice total.
    t.sScadDoc = QStringLiteral("2|10/02/2026|  747,78|10/03/2026|747,77|");
    // The answers are longer than their fields to show the cut: this one keeps 12 of its 14
    // characters, the next one becomes NOM12345, and the fourth becomes CLI00001.
    t.RISPOSTE3[1] = QStringLiteral("C0012345678901");
    t.RISPOSTE3[2] = QStringLiteral("NOM12345XYZ");
    t.RISPOSTE3[3] = QStringLiteral("4010$4020");
    t.RISPOSTE3[4] = QStringLiteral("CLI00001X");
    // The two halves go to different fields of the parties file: 1 to field 6 and 2 to field 18.
    t.RISPOSTE3[5] = QStringLiteral("1$2");
    return d;
  }

  // A purchase invoice with number "123456/B": fee 1000,00 plus a 4 % contribution of 40,00,
  // VAT 22 % on 1040,00 = 228,80, withholding 20 % = 200,00; cash-basis VAT.
  static Documento FatturaAcquisto() {
    Documento d;
    d.Tipo = TipoDocFatturaAcquisto;
    d.Anno = 2026;
    d.Numero = 3;
    Rec_TestFatt2v& t = d.Testata.REC;
    t.NumDoc = 3;
    // The numeric part has six digits, one more than the short number field of the record can
    // hold, while the wider field at 6283 takes it whole.
    t.ALFN_FATT2 = QStringLiteral("123456/B");
    t.NOMECLIFATT = 1;
    t.DestFattNom1 = QStringLiteral("Studio Bianchi");
    t.PartitaIva = QStringLiteral("09876543210");
    t.DGG = 5, t.DMM = 2, t.DAA = 2026;
    t.RgG = 6, t.RgM = 2, t.RgA = 2026;
    t.ALQ_IVA[1] = 22, t.TOTALI_IMP[1] = 1040;
    t.TOT_IMPONIBILE = 1040;
    t.TOT_IMPOSTA = 228.8;
    t.PercRitAcc = 20;
    t.TotaleRitAcc = 200;
    t.PercContrb3 = 4;
    t.TotaleContrb = 40;
    // 1040,00 + 228,80 - 200,00 = 1068,80: the total to pay is already net of the withholding,
    // which the exports have to add back.
    t.TOT_FATTURA = 1068.8;
    t.TpIvaPerCassa = 1;
    return d;
  }

  // A credit note to customer 2 with negative amounts: -101,19 at 22 % (VAT -22,26), total
  // -123,45.
  static Documento NotaCredito() {
    Documento d;
    d.Tipo = TipoDocFattura;
    d.Anno = 2026;
    d.Numero = 9;
    Rec_TestFatt2v& t = d.Testata.REC;
    t.NumDoc = 9;
    t.NotaCreditoOk = true;
    t.NOMECLIFATT = 2;
    t.DestFattNom1 = QStringLiteral("Bianchi Srl");
    t.DestFattNom2 = QStringLiteral("Sede");
    t.PartitaIva = QStringLiteral("11111111111");
    // Only the document date is set. The registration date stays unset, and the record is expected
    // to leave its field blank.
    t.DGG = 20, t.DMM = 3, t.DAA = 2026;
    t.ALQ_IVA[1] = 22, t.TOTALI_IMP[1] = -101.19;
    t.TOT_IMPONIBILE = -101.19;
    // 101,19 x 22 % = 22,2618, rounded to 22,26; with the taxable amount it makes the total of
    // -123,45.
    t.TOT_IMPOSTA = -22.26;
    t.TOT_FATTURA = -123.45;
    t.RISPOSTE3[5] = QStringLiteral("4$0");
    return d;
  }

  test::RegistroProva clienti_{AClienti7,
                               {{1, 30},
                                {2, 30},
                                {3, 30},
                                {4, 25},
                                {5, 2},
                                {6, 5},
                                {9, 11},
                                {10, 16},
                                {49, 1},
                                {59, 40},
                                {60, 6}}};
  test::RegistroProva fornitori_{AFornitori7,
                                 {{1, 30},
                                  {2, 30},
                                  {3, 30},
                                  {4, 25},
                                  {5, 2},
                                  {6, 5},
                                  {9, 11},
                                  {10, 16},
                                  {41, 1},
                                  {42, 40},
                                  {43, 6}}};
};

TEST_F(AccountingExportTest, Traf2000SalesInvoiceGivesOneRecordWithEveryField) {
  Documento d = FatturaVendita();
  const QString file = Percorso(QStringLiteral("TRAF2000.txt"));
  // With false as the last argument the file is started anew; with true the record is added after
  // those already there. The document is passed as a changeable value because the export sets its
  // NUM_FATT, checked next.
  ASSERT_TRUE(EsportaDocumentoTraf2000(d, &clienti_.a, file, false));
  EXPECT_EQ(d.Testata.REC.NUM_FATT, 7);  // no alphanumeric number: the document's own
  EXPECT_EQ(ElencoNumeriDoc, QStringLiteral("7"));
  const std::vector<QString> righe = AccRigheCrLf(file);
  ASSERT_EQ(righe.size(), 1u);
  // Amounts are in cents, padded with zeros: 1000,00 becomes 000000100000. The counter-entry is
  // the total less the VAT, 1495,55 - 245,05 = 1250,50. The separator 06 is the place of the
  // asterisk in ROSSI*MARIO, counted from 1, and the person is the customer's "s" in upper case.
  AccControllaRecord(righe[0], AccTracciatoDocumento(),
                     {{"ditta", "  123"},
                      {"tipo", "3"},
                      {"sottotipo", "0"},
                      {"codice", "00123"},
                      {"nome", AccSinistra("ROSSI*MARIO", 32)},
                      {"indirizzo", AccSinistra("Via Po 2", 30)},
                      {"cap", "10121"},
                      {"citta", AccSinistra("Torino", 25)},
                      {"provincia", "TO"},
                      {"cf", "RSSMRA80A01L219X"},
                      {"piva", "01234567897"},
                      {"persona", "S"},
                      {"separatore", "06"},
                      {"causale", "001"},
                      {"descrizione", "Fat. di Vendita"},
                      {"dataReg", "15012026"},
                      {"dataDoc", "10012026"},
                      {"numero5", "00007"},
                      {"sezione", " 2"},
                      {"imp1", "000000100000"},
                      {"iva1", "V22"},
                      {"imposta1", "00000022000"},
                      {"imp2", "000000025050"},
                      {"iva2", " 10"},
                      {"imposta2", "00000002505"},
                      {"totale", "000000149555"},
                      {"conto1", "5801001"},
                      {"importo1", "000000125050"},
                      {"numero6", "000007"},
                      {"fisso6289", "S"},
                      {"fisso6783", "N"},
                      {"iva6962", "0"}});
}

TEST_F(AccountingExportTest, Traf2000PurchaseWithWithholdingAndContributionGivesTwoRecords) {
  Documento d = FatturaAcquisto();
  const QString file = Percorso(QStringLiteral("TRAF2000.txt"));
  ASSERT_TRUE(EsportaDocumentoTraf2000(d, &fornitori_.a, file, false));
  EXPECT_EQ(d.Testata.REC.NUM_FATT, 123456);  // recomputed from the alphanumeric number
  const std::vector<QString> righe = AccRigheCrLf(file);
  // The withholding adds a second record of the same length after the document's own; they differ
  // in sottotipo, 0 and then 1.
  ASSERT_EQ(righe.size(), 2u);
  // The total adds the withholding back: 1068,80 + 200,00 = 1268,80. Taking away 228,80 of VAT
  // leaves 1040,00, split between the fee (1000,00, first account) and the contribution (40,00,
  // second account). The detratto field is not listed and so must be blank, since this
  // contribution is added and not deducted.
  AccControllaRecord(righe[0], AccTracciatoDocumento(),
                     {{"ditta", "  123"},
                      {"tipo", "3"},
                      {"sottotipo", "0"},
                      {"codice", "00045"},
                      // no export name: fields 1 and 2 joined and trimmed
                      {"nome", AccSinistra("Studio Bianchi", 32)},
                      {"indirizzo", AccSinistra("Via Roma 1", 30)},
                      {"cap", "43121"},
                      {"citta", AccSinistra("Parma", 25)},
                      {"provincia", "PR"},
                      {"piva", "09876543210"},
                      {"persona", "N"},
                      {"separatore", "00"},
                      {"causale", "011"},
                      {"descrizione", AccSinistra("Fat. d'Acqisto", 15)},
                      {"dataReg", "06022026"},
                      {"dataDoc", "05022026"},
                      // 123456 does not fit 5 digits: blank there, whole at 6283
                      {"sezione", " 1"},
                      {"imp1", "000000104000"},
                      {"iva1", "V22"},
                      {"imposta1", "00000022880"},
                      {"totale", "000000126880"},
                      // no "ia" account: the "ra" one
                      {"conto1", "6001001"},
                      {"importo1", "000000100000"},
                      {"conto2", "6005001"},
                      {"importo2", "000000004000"},
                      {"numero6", "123456"},
                      {"fisso6289", "S"},
                      {"ritenutaTipo", "1"},
                      {"ritenuta", "000000020000"},
                      {"contoRitenuta", "2501001"},
                      // "pa" gives no code: zeros
                      {"contoPrevid", "0000000"},
                      {"fisso6783", "N"},
                      {"iva6962", "1"}});
  // The base is worked back from the amount and the rate: 200,00 / 20 % = 1000,00. The rate has
  // two implied decimals, so 20 % is written 2000. The amount field is 10 wide, one less than its
  // neighbours.
  AccControllaRecord(righe[1], AccTracciatoRitenuta(),
                     {{"ditta", "  123"},
                      {"tipo", "3"},
                      {"sottotipo", "1"},
                      {"fisso1912", "1"},
                      {"base", "00000100000"},
                      {"aliquota", "2000"},
                      {"ritenuta", "0000020000"},
                      {"contributi", "00000004000"}});
}

TEST_F(AccountingExportTest, Traf2000CreditNoteWithNegativeAmountsAppendsToTheFile) {
  const QString file = Percorso(QStringLiteral("TRAF2000.txt"));
  Documento a = FatturaVendita();
  ASSERT_TRUE(EsportaDocumentoTraf2000(a, &clienti_.a, file, false));
  Documento c = NotaCredito();
  // Both settings are switched on together for this record, which then expects 4 at position 6962;
  // the purchase, with cash-basis VAT alone, expects 1, and the plain sale 0.
  c.Testata.REC.SplitPaymentOk = true;
  c.Testata.REC.TpIvaPerCassa = 1;
  ASSERT_TRUE(EsportaDocumentoTraf2000(c, &clienti_.a, file, true));
  // The numbers of the exported documents are collected in one text, each new one after a blank
  // and a hyphen. The hyphen is a separator and not the sign of the credit note.
  EXPECT_EQ(ElencoNumeriDoc, QStringLiteral("7 -9"));
  const std::vector<QString> righe = AccRigheCrLf(file);
  // In the second record a negative amount gives its first character to the sign and the rest to
  // zeros and digits, so -101,19 is "-00000010119", still 12 wide. The counter-entry account is
  // "nv", 5802001, in place of the invoice's "iv".
  ASSERT_EQ(righe.size(), 2u);
  EXPECT_EQ(righe[0].mid(395, 5), QStringLiteral("00007"));  // the first document stays
  // Under split payment the document total adds the VAT back: -123,45 + -22,26 = -145,71.
  AccControllaRecord(righe[1], AccTracciatoDocumento(),
                     {{"ditta", "  123"},
                      {"tipo", "3"},
                      {"sottotipo", "0"},
                      {"codice", "00000"},
                      {"nome", AccSinistra("Bianchi Srl Sede", 32)},
                      {"indirizzo", AccSinistra("Corso Italia 10", 30)},
                      {"cap", "20122"},
                      {"citta", AccSinistra("Milano", 25)},
                      {"provincia", "MI"},
                      {"piva", "11111111111"},
                      {"persona", "N"},
                      {"separatore", "00"},
                      {"causale", "001"},
                      {"descrizione", AccSinistra("N.C. a Cliente", 15)},
                      {"dataDoc", "20032026"},
                      {"numero5", "00009"},
                      {"sezione", " 1"},
                      {"imp1", "-00000010119"},
                      {"iva1", "V22"},
                      {"imposta1", "-0000002226"},
                      {"totale", "-00000014571"},
                      {"conto1", "5802001"},
                      // -145,71 - (-22,26) = -123,45
                      {"importo1", "-00000012345"},
                      {"numero6", "000009"},
                      {"fisso6289", "S"},
                      {"fisso6783", "N"},
                      {"iva6962", "4"}});
}

TEST_F(AccountingExportTest, Traf2000NegativeTotalAndNoCounterpart) {
  Documento c = NotaCredito();
  c.Testata.REC.NOMECLIFATT = -1;  // no counterpart: its fields are blank
  const QString file = Percorso(QStringLiteral("TRAF2000.txt"));
  ASSERT_TRUE(EsportaDocumentoTraf2000(c, &clienti_.a, file, false));
  const std::vector<QString> righe = AccRigheCrLf(file);
  ASSERT_EQ(righe.size(), 1u);
  // Without split payment the total is TOT_FATTURA as it stands, -123,45. mid counts from 0, so
  // 722 is position 723 of the layout.
  EXPECT_EQ(righe[0].mid(722, 12), QStringLiteral("-00000012345"));
  EXPECT_EQ(righe[0].mid(12, 32), QString(32, QLatin1Char(' ')));
  // Person and separator are next to each other, at 134 and 135. They keep their defaults, N and
  // 00, even when the name before them is blank.
  EXPECT_EQ(righe[0].mid(133, 3), QStringLiteral("N00"));
}

TEST_F(AccountingExportTest, Traf2000AmountTooWideIsReportedAndNothingIsWritten) {
  const QString file = Percorso(QStringLiteral("TRAF2000.txt"));
  Documento a = FatturaVendita();
  // A good document is exported first, so that the file has contents that the failed append could
  // damage.
  ASSERT_TRUE(EsportaDocumentoTraf2000(a, &clienti_.a, file, false));
  QByteArray prima;
  ASSERT_TRUE(platform::LeggiFileIntero(file, prima));
  // 10 000 000 000,00 is 13 digits of cents: the 12 of the taxable field cannot hold it.
  Documento b = FatturaVendita();
  b.Numero = 8;
  b.Testata.REC.TOTALI_IMP[1] = 1e10;
  // Messages pile up in the test port; clearing them makes the count below refer to the failing
  // export alone.
  porta().messaggi.clear();
  EXPECT_FALSE(EsportaDocumentoTraf2000(b, &clienti_.a, file, true));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  // The message has to give the position of the field that overflowed, 475, the taxable amount of
  // the first VAT line.
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("475")))
      << porta().messaggi[0].testo.toStdString();
  QByteArray dopo;
  ASSERT_TRUE(platform::LeggiFileIntero(file, dopo));
  EXPECT_EQ(dopo, prima);
  // Number 8 must not appear: a document counts as exported only when its record was written.
  EXPECT_EQ(ElencoNumeriDoc, QStringLiteral("7"));
}

TEST_F(AccountingExportTest, AFileThatCannotBeWrittenIsReportedByName) {
  // The folder "manca" is not created by the test, so the file cannot be opened for writing.
  const QString file = Percorso(QStringLiteral("manca/TRAF2000.txt"));
  Documento a = FatturaVendita();
  porta().messaggi.clear();
  EXPECT_FALSE(EsportaDocumentoTraf2000(a, &clienti_.a, file, false));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(file));
  EXPECT_TRUE(ElencoNumeriDoc.isEmpty());

  const QString documenti = Percorso(QStringLiteral("manca/Export.txt"));
  porta().messaggi.clear();
  // Neither of the two files can be written, yet a single message is expected, naming the
  // documents file. The party must not be listed as exported, or a later export would leave it out
  // of the parties file.
  EXPECT_FALSE(EsportaDocumentoContabile(
      a, &clienti_.a, documenti, Percorso(QStringLiteral("manca/Anagraf_Export.txt")), false, 1));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(documenti));
  EXPECT_EQ(ElencoAnagraficheEsportate, QStringLiteral("|"));
}

TEST_F(AccountingExportTest, DatevSalesInvoiceGivesAHeaderLineAndOneLinePerRate) {
  const QString documenti = Percorso(QStringLiteral("Export.txt"));
  const QString anagrafiche = Percorso(QStringLiteral("Anagraf_Export.txt"));
  const Documento d = FatturaVendita();
  // The last argument is the document's place in the batch and ends up in field 1 of its lines.
  // This export takes the document as a constant, unlike the TRAF2000 one.
  ASSERT_TRUE(EsportaDocumentoContabile(d, &clienti_.a, documenti, anagrafiche, false, 1));
  EXPECT_EQ(ElencoNumeriDoc, QStringLiteral("7"));
  const std::vector<QString> righe = AccRigheCrLf(documenti);
  ASSERT_EQ(righe.size(), 3u);
  // The header has 0 in field 35 and the whole total in field 40. Here amounts have a decimal
  // comma and no padding. Field 21 shows the due dates without their count, the blanks and the
  // closing bar, and field 36 the first answer cut to 12 characters.
  AccControllaTab(righe[0], 55,
                  {{1, "1"},
                   {2, "1"},
                   {3, "V05"},
                   {4, "0"},
                   {5, "0"},
                   {6, "15/01/2026"},
                   {9, "10/01/2026"},
                   {10, "7/B"},
                   {12, "Fattura emessa"},
                   {14, "0"},
                   {19, "0"},
                   {20, "7/B|2026"},
                   {21, "10/02/2026|747,78|10/03/2026|747,77"},
                   {23, "V1"},
                   {27, "0"},
                   {28, "0"},
                   {35, "0"},
                   {36, "C00123456789"},
                   {37, "NOM12345"},
                   {38, "01234567897"},
                   {40, "1495,55"}});
  AccControllaTab(righe[1], 55,
                  {{1, "1"},
                   {2, "2"},
                   {3, "V05"},
                   {6, "15/01/2026"},
                   {35, "2"},
                   {36, "4010"},
                   {40, "1000"},
                   {41, "220"},
                   {45, "22"}});
  AccControllaTab(righe[2], 55,
                  {{1, "1"},
                   {2, "3"},
                   {3, "V05"},
                   {6, "15/01/2026"},
                   {35, "2"},
                   {36, "4020"},
                   {40, "250,50"},
                   {41, "25,05"},
                   {45, "10"}});
  const std::vector<QString> parti = AccRigheCrLf(anagrafiche);
  ASSERT_EQ(parti.size(), 1u);
  // For a natural person the first and last names go to fields 7 and 8, the tax code to field 2,
  // and field 16 stays empty. A company instead has its joined name in field 9 and its VAT number
  // in field 16.
  AccControllaTab(parti[0], 56,
                  {{1, "CLI00001"},
                   {2, "RSSMRA80A01L219X"},
                   {3, "0"},
                   {4, "0"},
                   {5, "0"},
                   {6, "1"},
                   {7, "Rossi"},
                   {8, "Mario"},
                   {18, "2"},
                   {19, "Via Po 2"},
                   {21, "Torino"},
                   {22, "TO"},
                   {24, "10121"}});
}

TEST_F(AccountingExportTest, DatevPurchaseWithWithholdingAndACompany) {
  const QString documenti = Percorso(QStringLiteral("Export.txt"));
  const QString anagrafiche = Percorso(QStringLiteral("Anagraf_Export.txt"));
  NumeroAlfanumerico = false;  // the printed number is NUM_FATT
  Documento d = FatturaAcquisto();
  d.Testata.REC.NUM_FATT = 123456;
  d.Testata.REC.SplitPaymentOk = true;
  // 1040,00 - 200,00 = 840,00: neither the withholding nor the VAT is in the total, so the export
  // has to add both back.
  d.Testata.REC.TOT_FATTURA = 840;  // the VAT is paid by the buyer under split payment
  d.Testata.REC.CodiceFisc = QStringLiteral("BNCGNN70A01G337Z");
  d.Testata.REC.RISPOSTE3[5] = QStringLiteral("4$0");
  // An exempt line (a negative VAT code) besides the 22 % one.
  d.Testata.REC.ALQ_IVA[2] = -301;
  // Only the VAT line is added and the document's totals are left alone, so the header still gives
  // 1268,80: that amount comes from the stored totals and not from a sum over the lines.
  d.Testata.REC.TOTALI_IMP[2] = 2;
  // With 0 as the batch number, field 1 is expected to stay empty; it is missing from the list of
  // the header check below.
  ASSERT_TRUE(EsportaDocumentoContabile(d, &fornitori_.a, documenti, anagrafiche, false, 0));
  const std::vector<QString> righe = AccRigheCrLf(documenti);
  ASSERT_EQ(righe.size(), 3u);
  // 840 + 200 withholding + 228,80 VAT under split payment = 1268,80.
  AccControllaTab(righe[0], 55,
                  {{2, "1"},
                   {3, "A05"},
                   {4, "0"},
                   {5, "0"},
                   {6, "06/02/2026"},
                   {9, "05/02/2026"},
                   {10, "123456"},
                   {12, "Fattura acquisti"},
                   {14, "1"},
                   {15, "0"},
                   {19, "0"},
                   {20, "123456|2026"},
                   {23, "A1"},
                   {26, "V1"},
                   {27, "200"},
                   {28, "0"},
                   {35, "0"},
                   {38, "09876543210"},
                   {40, "1268,80"}});
  const std::vector<QString> iva = AccCampiTab(righe[2], 55);
  // The fields are indexed directly from here on, so the test stops if the count is wrong. Index
  // 39 is field 40, the taxable amount, and index 40 is field 41, the tax.
  ASSERT_EQ(iva.size(), 55u);
  EXPECT_EQ(iva[1].toStdString(), "3");
  EXPECT_EQ(iva[39].toStdString(), "2");
  EXPECT_EQ(iva[40].toStdString(), "0");  // exempt: no VAT
  const std::vector<QString> parti = AccRigheCrLf(anagrafiche);
  ASSERT_EQ(parti.size(), 1u);
  // The kind is 4, from the first half of "4$0", so the name goes whole to field 9. Field 1 is
  // empty because this document has no fourth answer.
  AccControllaTab(parti[0], 56,
                  {{2, "BNCGNN70A01G337Z"},
                   {3, "0"},
                   {4, "0"},
                   {5, "0"},
                   {6, "4"},
                   {9, "Studio Bianchi"},
                   {16, "09876543210"}});
}

TEST_F(AccountingExportTest, DatevBatchWritesEachCounterpartOnce) {
  const QString documenti = Percorso(QStringLiteral("Export.txt"));
  const QString anagrafiche = Percorso(QStringLiteral("Anagraf_Export.txt"));
  Documento primo = FatturaVendita();
  Documento secondo = FatturaVendita();
  secondo.Numero = 8;
  secondo.Testata.REC.NumDoc = 8;
  secondo.Testata.REC.ALFN_FATT2 = QStringLiteral("8/B");
  // The blanks around the number must not make it a new party: without the trim, customer 1 would
  // be written twice.
  secondo.Testata.REC.PartitaIva = QStringLiteral(" 01234567897 ");  // the same, trimmed
  Documento terzo = NotaCredito();
  // The batch passes no register, and the parties' names and numbers expected below match those in
  // the document headers. Only the first call starts the files; the other two append and raise the
  // batch number.
  ASSERT_TRUE(EsportaDocumentoContabile(primo, nullptr, documenti, anagrafiche, false, 1));
  ASSERT_TRUE(EsportaDocumentoContabile(secondo, nullptr, documenti, anagrafiche, true, 2));
  ASSERT_TRUE(EsportaDocumentoContabile(terzo, nullptr, documenti, anagrafiche, true, 3));
  EXPECT_EQ(ElencoNumeriDoc, QStringLiteral("7 -8 -9"));
  const std::vector<QString> righe = AccRigheCrLf(documenti);
  ASSERT_EQ(righe.size(), 8u);  // 3 + 3 + 2
  EXPECT_EQ(AccCampiTab(righe[3], 55)[0].toStdString(), "2");
  // The first two documents take three lines each, so the credit note's header is at index 6 and
  // its only VAT line at index 7.
  const std::vector<QString> nota = AccCampiTab(righe[6], 55);
  EXPECT_EQ(nota[0].toStdString(), "3");
  EXPECT_EQ(nota[11].toStdString(), "Nota di Credito emessa");
  EXPECT_EQ(nota[39].toStdString(), "-123,45");
  EXPECT_EQ(AccCampiTab(righe[7], 55)[40].toStdString(), "-22,26");
  const std::vector<QString> parti = AccRigheCrLf(anagrafiche);
  // Three documents but two parties, because the second document has the same VAT number as the
  // first.
  ASSERT_EQ(parti.size(), 2u);
  AccControllaTab(
      parti[1], 56,
      {{3, "0"}, {4, "0"}, {5, "0"}, {6, "4"}, {9, "Bianchi Srl Sede"}, {16, "11111111111"}});
  // Each number stands between two bars, so a search for bar, number, bar cannot match a part of a
  // longer number.
  EXPECT_EQ(ElencoAnagraficheEsportate, QStringLiteral("|01234567897|11111111111|"));
}

TEST(AccountingExportLists, DueDatesOfTheDocument) {
  EXPECT_EQ(ListaScadenzeDoc(QString()), QString());
  // The leading count and the closing bar are dropped, and so is the blank used as thousands
  // separator: 1 220,00 becomes 1220,00.
  EXPECT_EQ(ListaScadenzeDoc(QStringLiteral("1|31/01/2027|1 220,00|")),
            QStringLiteral("31/01/2027|1220,00"));
  EXPECT_EQ(ListaScadenzeDoc(QStringLiteral("2|10/02/2026|747,78|10/03/2026|747,77|")),
            QStringLiteral("10/02/2026|747,78|10/03/2026|747,77"));
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// Rules of the document record, each on a variant of the invoices above: the field it
// decides, at its position.
TEST_F(AccountingExportTest, Traf2000RulesOfSingleFields) {
  // Each case adjusts a fresh invoice through prepara and then looks at a single field. The
  // lambdas capture nothing, which is what lets them be stored as plain function pointers.
  struct Caso {
    const char* nome;
    bool acquisto;
    void (*prepara)(Rec_TestFatt2v&);
    int pos;
    int larghezza;
    const char* atteso;  // "": blanks
  };
  // The blank stretch from 537 is 186 wide, six lines of 31: the third and fourth VAT lines (475 +
  // 2 x 31 = 537) and the four after them. The missing second counter-entry is 19 wide, 7 of
  // account and 12 of amount. Both deferred sub-types expect the "rv" account, where an ordinary
  // sale gets "iv".
  const Caso casi[] = {
      {"withholding at 4 % on a purchase", true,
       [](Rec_TestFatt2v& t) { t.PercRitAcc = 4, t.TotaleRitAcc = 40; }, 6290, 1, "3"},
      {"withholding on a sale: no kind", false,
       [](Rec_TestFatt2v& t) { t.PercRitAcc = 20, t.TotaleRitAcc = 200; }, 6290, 1, " "},
      {"withholding on a sale: its account", false,
       [](Rec_TestFatt2v& t) { t.PercRitAcc = 20, t.TotaleRitAcc = 200; }, 6740, 7, "1501001"},
      {"deferred sale without a dv account falls back on rv", false,
       [](Rec_TestFatt2v& t) { t.TipoDocForn2 = 2; }, 735, 7, "4001001"},
      {"deferred sub-type 10 the same", false, [](Rec_TestFatt2v& t) { t.TipoDocForn2 = 10; }, 735,
       7, "4001001"},
      {"unused VAT lines and the four empty ones are blank", false, [](Rec_TestFatt2v&) {}, 537,
       186, ""},
      {"no withholding: no withholding account", true,
       [](Rec_TestFatt2v& t) { t.PercRitAcc = 0, t.TotaleRitAcc = 0; }, 6740, 7, ""},
      {"no contribution: no second counter-entry", true,
       [](Rec_TestFatt2v& t) { t.TotaleContrb = 0; }, 754, 19, ""},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // A new document for each case keeps the changes of one from reaching the next.
    Documento d = c.acquisto ? FatturaAcquisto() : FatturaVendita();
    c.prepara(d.Testata.REC);
    const QString file = Percorso(QStringLiteral("TRAF2000.txt"));
    // The file is started anew each time, so its first line is this case's record even though the
    // name is the same.
    ASSERT_TRUE(EsportaDocumentoTraf2000(d, c.acquisto ? &fornitori_.a : &clienti_.a, file, false));
    const std::vector<QString> righe = AccRigheCrLf(file);
    ASSERT_FALSE(righe.empty());
    const std::string atteso = *c.atteso == '\0'
                                   ? std::string(static_cast<std::size_t>(c.larghezza), ' ')
                                   : std::string(c.atteso);
    EXPECT_EQ(righe[0].mid(c.pos - 1, c.larghezza).toStdString(), atteso);
  }
}

// A contribution deducted from the total (a negative contribution rate): 1000,00 at 22 %,
// contribution 40,00 deducted, so TOT_FATTURA 1180,00 and the total with withholdings 1220,00.
TEST_F(AccountingExportTest, DeductedContributionInBothExports) {
  GestioneRitenuta = true;
  Documento d = FatturaAcquisto();
  Rec_TestFatt2v& t = d.Testata.REC;
  t.TOTALI_IMP[1] = 1000;
  t.TOT_IMPONIBILE = 1000;
  t.TOT_IMPOSTA = 220;
  t.PercRitAcc = 0;
  t.TotaleRitAcc = 0;
  t.PercContrb3 = -4;
  t.TotaleContrb = 40;
  // 1000,00 + 220,00 - 40,00 = 1180,00. The export adds the deducted 40,00 back to reach 1220,00,
  // just as it does with a withholding.
  t.TOT_FATTURA = 1180;
  const QString file = Percorso(QStringLiteral("TRAF2000.txt"));
  ASSERT_TRUE(EsportaDocumentoTraf2000(d, &fornitori_.a, file, false));
  const std::vector<QString> righe = AccRigheCrLf(file);
  // With the withholding at zero there is no second record, although a contribution is present.
  ASSERT_EQ(righe.size(), 1u);
  EXPECT_EQ(righe[0].mid(722, 12), QStringLiteral("000000122000"));
  // 1220 - 220 VAT - 40 contribution - 40 deducted
  EXPECT_EQ(righe[0].mid(741, 12), QStringLiteral("000000092000"));
  // Account and amount of the second counter-entry are adjacent and are read as one text: 6005001,
  // then 40,00 in 12 digits.
  EXPECT_EQ(righe[0].mid(753, 19), QStringLiteral("6005001000000004000"));
  // The deducted amount has its own field at 6478, which is blank when the contribution is added
  // to the invoice, as in the purchase test.
  EXPECT_EQ(righe[0].mid(6477, 12), QStringLiteral("000000004000"));
  EXPECT_EQ(righe[0].mid(6746, 7), QStringLiteral("0000000"));

  const QString documenti = Percorso(QStringLiteral("Export.txt"));
  ASSERT_TRUE(EsportaDocumentoContabile(d, &fornitori_.a, documenti,
                                        Percorso(QStringLiteral("Anagraf_Export.txt")), false, 1));
  const std::vector<QString> campi = AccCampiTab(AccRigheCrLf(documenti).at(0), 55);
  ASSERT_EQ(campi.size(), 55u);
  // Field 28 carries the deducted contribution, and field 40 the same total as the other export,
  // written without decimals.
  EXPECT_EQ(campi[27].toStdString(), "40");
  EXPECT_EQ(campi[39].toStdString(), "1220");
}

// A withholding of a fixed amount (a negative rate) has no rate to give its taxable base from:
// base and rate are written as zero, never a negative base.
TEST_F(AccountingExportTest, Traf2000FixedAmountWithholdingHasNoBase) {
  Documento d = FatturaAcquisto();
  // Used as a percentage, -150 would give 150,00 / -150 % = -100,00 as the base.
  d.Testata.REC.PercRitAcc = -150;
  d.Testata.REC.TotaleRitAcc = 150;
  const QString file = Percorso(QStringLiteral("TRAF2000.txt"));
  ASSERT_TRUE(EsportaDocumentoTraf2000(d, &fornitori_.a, file, false));
  const std::vector<QString> righe = AccRigheCrLf(file);
  // The second record depends on the amount withheld and not on the sign of the rate, so it is
  // still written.
  ASSERT_EQ(righe.size(), 2u);
  // The base is checked as 11 blanks, while the rate is four zeros and the amount is 150,00 in
  // cents.
  EXPECT_EQ(righe[1].mid(1912, 11), QString(11, QLatin1Char(' ')));
  EXPECT_EQ(righe[1].mid(1923, 4), QStringLiteral("0000"));
  EXPECT_EQ(righe[1].mid(1927, 10), QStringLiteral("0000015000"));
}

// Line ends and tabs inside the texts would break a record or shift the fields after them.
TEST_F(AccountingExportTest, ControlCharactersNeverBreakALine) {
  // This becomes customer 3. The register holds a line end in the export name and a tab in the
  // address, and the document below has its own in other places, so both sources of text are
  // covered.
  clienti_.Aggiungi({{1, "Verdi"}, {59, "VERDI\r\nLUCA"}, {3, "Via\tMilano"}});
  Documento d = FatturaVendita();
  d.Testata.REC.NOMECLIFATT = 3;
  d.Testata.REC.DestFattNom1 = QStringLiteral("Verdi\tLuca");
  d.Testata.REC.DestFattInd = QStringLiteral("Via\r\nMilano 3");
  const QString file = Percorso(QStringLiteral("TRAF2000.txt"));
  ASSERT_TRUE(EsportaDocumentoTraf2000(d, &clienti_.a, file, false));
  const std::vector<QString> righe = AccRigheCrLf(file);
  // One line of exactly 7000 characters shows that the line end in the name neither split the
  // record nor changed its width.
  ASSERT_EQ(righe.size(), 1u);
  EXPECT_EQ(righe[0].size(), 7000);

  const QString documenti = Percorso(QStringLiteral("Export.txt"));
  const QString anagrafiche = Percorso(QStringLiteral("Anagraf_Export.txt"));
  ASSERT_TRUE(EsportaDocumentoContabile(d, &clienti_.a, documenti, anagrafiche, false, 1));
  const std::vector<QString> parti = AccRigheCrLf(anagrafiche);
  ASSERT_EQ(parti.size(), 1u);
  const std::vector<QString> campi = AccCampiTab(parti[0], 56);
  ASSERT_EQ(campi.size(), 56u);
  // The control characters are removed and not replaced by a blank, so the words on either side
  // join. The address ends in 3, which shows that this file takes it from the document and not
  // from the register.
  EXPECT_EQ(campi[6].toStdString(), "VerdiLuca");
  EXPECT_EQ(campi[18].toStdString(), "ViaMilano 3");
}

// A disk that fills up while a document is appended: the file keeps the documents before it
// whole, the failure is told with the file's name and the number is not counted as exported.
TEST_F(AccountingExportTest, AFullDiskLeavesTheFileAsItWas) {
  const QString file = Percorso(QStringLiteral("TRAF2000.txt"));
  Documento a = FatturaVendita();
  ASSERT_TRUE(EsportaDocumentoTraf2000(a, &clienti_.a, file, false));
  QByteArray prima;
  ASSERT_TRUE(platform::LeggiFileIntero(file, prima));
  Documento b = NotaCredito();
  porta().messaggi.clear();
  {
    // One record with its line end takes 7002 bytes and two take 14004, so the limit of 10000
    // falls inside the second. The inner braces lift it before the checks read the file back.
    test::DiscoPieno disco(10000);
    EXPECT_FALSE(EsportaDocumentoTraf2000(b, &clienti_.a, file, true));
  }
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(file));
  QByteArray dopo;
  ASSERT_TRUE(platform::LeggiFileIntero(file, dopo));
  // The comparison covers every byte, so a partly written second record left at the end of the
  // file would be found.
  EXPECT_EQ(dopo, prima);
  EXPECT_EQ(ElencoNumeriDoc, QStringLiteral("7"));
}

}  // namespace
}  // namespace qo

// The EURITMO messages written from small documents: every record and field read back with
// the format's own layout tables (euritmo_layouts.h), against values worked out by hand.

#include "document_output/filconad_settings.h"
#include "documents/store/document.h"
#include "documents/test_registries.h"
#include "documents/types/document_type_parameters.h"
#include "exchange/edi/euritmo_writer.h"
#include "exchange/euritmo/euritmo_layouts.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "registry/archive/archive_context.h"
#include "support/scripted_port.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::LeggiMessaggio;
using test::RecordLetto;

// Builds articles as well as the special rows the messages recognise by their code: "RF.N." with
// type, number and date in the description, "PV.D." with a store and its address in the
// description, and "PV.C." followed by the code of a store in the customer registry. The two
// discounts are percentages applied one after the other.
Rec_DettFatt2v RigaEur(const char* codice, const char* descrizione, const char* unita, double q,
                       double prezzo, double iva, double sc1 = 0, int sc2 = 0) {
  Rec_DettFatt2v r;
  r.CodArt = QString::fromUtf8(codice);
  r.DSCR = QString::fromUtf8(descrizione);
  r.UM3 = QString::fromUtf8(unita);
  r.QTA1 = q;
  r.PRZ = prezzo;
  r.IVA3 = iva;
  r.SC1 = sc1;
  r.SC2 = sc2;
  return r;
}

// Gives each test the same sender, one article, one store customer and fixed settings. The
// registries and several settings are globals of the program, so SetUp sets them before each test.
// GoogleTest builds a new fixture per test, so a change to imp in one test does not reach the
// next.
class MessaggiEuritmo : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // The numbers are field numbers of the article registry. The tests find these values again in
    // the messages: 2 as the bar code, 14 as the supplier's code, 56 as the expiry date and 63 as
    // the lot. Only ART1 is entered, so ART2 in the documents is an article not on file.
    articoli.Aggiungi({{1, "ART1"},
                       {2, "8001234567897"},
                       {14, "FORN-A1"},
                       {42, "6"},
                       {56, "31/12/2025"},
                       {63, "L2024-01"}});
    // The store that rows and references call 0045, the value of field 56. Its name in the
    // messages is fields 1 and 2 joined. No field here gives a nation.
    clienti.Aggiungi({{1, "Rossi Market"},
                      {2, "Punto Centro"},
                      {3, "Via Po 3"},
                      {4, "Torino"},
                      {5, "TO"},
                      {6, "10100"},
                      {56, "0045"}});
    // The program's global pointers now refer to members of this fixture, so TearDown must clear
    // them before the fixture is destroyed.
    ArchivioArticoli = &articoli.a;
    ArchivioClienti = &clienti.a;
    TroncaDecimaliOk = true;
    NumeroAlfanumerico = false;
    // Sends the files to a folder of the test environment, which is why the base SetUp has to run
    // first.
    UltimaCartellaUscitaDoc = Percorso(QStringLiteral("uscita"));
    PrefissoPdfExport.clear();
    SuffissoFileEdi.clear();
    FilconadUnicoOk = false;
    EstensioneTxtFilconadOk = false;
    DatiMittenteEdi& m = imp.mittente;
    m.QualificatoreMittente = 1;
    m.Edit_Edi_Mitt_1 = QStringLiteral("8009999000001");
    m.Edit_RAGSOCF = QStringLiteral("Ufficio Bianchi S.r.l.");
    m.Edit_INDIRF = QStringLiteral("Corso Italia 8");
    m.Edit_CITTAF = QStringLiteral("Brescia");
    m.Edit_PROVF = QStringLiteral("BS");
    m.Edit_CAPF = QStringLiteral("25121");
    m.Edit_NAZIOF = QStringLiteral("IT");
    m.Edit_PIVANAZF = QStringLiteral("09876543210");
    m.Edit_TRIBUNALE = QStringLiteral("Brescia");
    m.Edit_LICIMPEXP = QStringLiteral("LIC-77");
    m.Edit_CCIAA = QStringLiteral("BS-123456");
    m.Edit_CAPSOC = QStringLiteral("10.000,00");
    m.Edit_PIVAINT = QStringLiteral("IT09876543210");
    m.Edit_CODFISC = QStringLiteral("09876543210");
    m.Edit_TELEFONO = QStringLiteral("030 123456");
    m.Edit_TELEFAX = QStringLiteral("030 654321");
    m.Edit_TELEX = QString();
    m.Edit_EMAIL = QStringLiteral("edi@bianchi.example");
    m.Edit_Edi_CodNad = QStringLiteral("8009999000001");
    m.QualificatoreCodNad = 1;
    // The three lists are the program's own defaults, so a change to those defaults can change the
    // codes the tests expect.
    for (int t = 0; t < 3; ++t) imp.corrispondenze[t] = ListaCorrispondenzeDefaultEdi(t);
    imp.codiceFornitore = QStringLiteral("F123");
    imp.formatoPrezzo = 12;      // prices with two decimals
    imp.codFormatoImporti = 12;  // two decimals
    // Only %1 is replaced and the last % stays as text, so 22 gives "Iva 22%".
    imp.descrizioneIva = [](double a) { return QStringLiteral("Iva %1%").arg(a); };
  }
  // The pointers are cleared first and the base environment is taken down last, the reverse of
  // SetUp.
  void TearDown() override {
    ArchivioArticoli = nullptr;
    ArchivioClienti = nullptr;
    AmbienteTest::TearDown();
  }

  // A document with a header and no rows, for a fixed customer in 2024. The tests here pass type 1
  // for invoices and credit notes, 2 for delivery notes and 3 for orders.
  static Documento Base(int tipo, int numero, int g, int m) {
    Documento d;
    d.Tipo = tipo;
    d.Anno = 2024;
    Rec_TestFatt2v& t = d.Testata.REC;
    t.NUM_FATT = numero;
    t.DGG = g;
    t.DMM = m;
    t.DAA = 2024;
    t.DestFattNom1 = QStringLiteral("Rossi Market");
    t.DestFattNom2 = QStringLiteral("S.r.l.");
    t.DestFattInd = QStringLiteral("Via Roma 1");
    t.DestFattCit = QStringLiteral("Milano");
    t.Prov = QStringLiteral("MI");
    t.Cap = QStringLiteral("20100");
    t.PartitaIva = QStringLiteral("01234567890");
    t.CodiceFisc = QStringLiteral("01234567890");
    return d;
  }

  // Invoice 7 of 15 March 2024: a discounted row, a delivery-note reference naming store
  // 0045, an order reference row, a second row of an article not in the registry.
  static Documento Fattura() {
    Documento d = Base(1, 7, 15, 3);
    Rec_TestFatt2v& t = d.Testata.REC;
    // RISPOSTE3 is read by index. In this invoice 1 becomes the payment terms, 2 the bank, 3 the
    // FTX note, 15 to 17 the bank codes and account, 18 the means of payment, 19 the FTT note and
    // 20 the recipient.
    t.RISPOSTE3[1] = QStringLiteral("Bonifico 30gg");
    t.RISPOSTE3[2] = QStringLiteral("Banca Sella");
    t.RISPOSTE3[3] = QStringLiteral("Consegna al piano");
    // The blank inside is on purpose: the message must carry "03268".
    t.RISPOSTE3[15] = QStringLiteral("03 268");
    t.RISPOSTE3[16] = QStringLiteral("10001");
    // The bank codes inside this account differ from the two entries above, so the PAT checks show
    // that abi and cab come from their own entries and only conto comes from here.
    t.RISPOSTE3[17] = QStringLiteral("IT60X0542811101000000123456");
    t.RISPOSTE3[18] = QStringLiteral("10");
    t.RISPOSTE3[19] = QStringLiteral("Esente CONAI art. 7");
    // The part after $ is the qualifier of the recipient code.
    t.RISPOSTE3[20] = QStringLiteral("8001234000009$14");
    t.RISPOSTE3[26] = QStringLiteral("4500123 10/03/2024");
    // The number of due dates, then a date and an amount for each. 41,79 and 41,80 add up to the
    // 83.59 of TOT_FATTURA.
    t.sScadDoc = QStringLiteral("2|30/04/2024|41,79|31/05/2024|41,80|");
    t.TotTrasportoDoc = 10;
    t.ScontoPercAgg = 2;
    t.ALQ_IVA[1] = 22;
    // The totals are not computed here and have to agree with the rows by hand. Row 1 is 60 x 0.90
    // x 0.95 = 51.30, plus 10 of transport gives 61.30 at 22%; row 2 is 8.00 at 10%. The goods are
    // 51.30 + 8.00 = 59.30, the taxable total 69.30, the tax 13.49 + 0.80 = 14.29, and the sum
    // 83.59.
    t.TOTALI_IMP[1] = 61.3;
    t.ALQ_IVA[2] = 10;
    t.TOTALI_IMP[2] = 8;
    t.TotaleMerce = 59.3;
    t.TOT_IMPONIBILE = 69.3;
    t.TOT_IMPOSTA = 14.29;
    t.TOT_FATTURA = 83.59;
    // The unit is in small letters with a blank at the end, and must still be written as PCE.
    d.Righe.Accoda(RigaEur("ART1", "Acqua naturale 1,5 L", "pz ", 10, 6, 22, 10, 5));
    // The number has a leading zero and the row ends with the store code; both are read out of the
    // description.
    d.Righe.Accoda(RigaEur("", "DDT N. 012 DEL 03/02/2024 PV 0045", "", 0, 0, 0));
    d.Righe.Accoda(RigaEur("RF.N.", "ON|4500123|20240310", "", 0, 0, 0));
    d.Righe.Accoda(RigaEur("ART2", "Succo pesca", "KG", 2.5, 3.2, 10));
    return d;
  }

  // Writes the message and reads the file back.
  std::vector<RecordLetto> Scrivi(const Documento& d, int tipo, const char* messaggio) {
    // When writing fails, the messages the program showed are added to the failure text, since
    // they usually hold the reason.
    EXPECT_TRUE(ScriviDocumentoEuritmo(d, tipo, imp, true))
        << porta().testiMostrati().join('\n').toStdString();
    // The path is asked of the program, so the test follows the same naming rules as the writer.
    QFile f(NomeFileEuritmo(d, tipo));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    // The raw bytes stay in the fixture for checks on parts that LeggiMessaggio does not store,
    // such as blank stretches.
    file = f.readAll();
    return LeggiMessaggio(file, messaggio);
  }

  test::RegistroProva articoli{AArticoli78,
                               {{1, 10}, {2, 13}, {14, 10}, {42, 5}, {56, 10}, {63, 10}}};
  test::RegistroProva clienti{
      AClienti7, {{1, 20}, {2, 20}, {3, 20}, {4, 20}, {5, 2}, {6, 5}, {50, 2}, {56, 10}}};
  ImpostazioniEuritmo imp;
  QByteArray file;
};

TEST_F(MessaggiEuritmo, FatturaOgniRecordEOgniCampo) {
  const auto r = Scrivi(Fattura(), MessaggioInvoic, "INVOIC");
  // Stops the test when the sequence differs, because everything below reads records by fixed
  // index up to 20. The first row has an ALD because it is discounted and the second has none. The
  // RFN and NAD that come from the two reference rows stand within the group of the article row
  // that follows them.
  ASSERT_EQ(test::Tag(r).join(' '),
            "BGM NAS NAI FTX PAT PAT DET DES TAX ALD DET DES RFN TAX NAD FTT "
            "ALT ALT IVA IVA TMA");
  const RecordLetto& bgm = r[0];
  EXPECT_EQ(bgm["mittente"], "8009999000001");
  EXPECT_EQ(bgm["qualMittente"], "EN");
  EXPECT_EQ(bgm["destinatario"], "8001234000009");
  EXPECT_EQ(bgm["qualDestinatario"], "14");
  EXPECT_EQ(bgm["tipo"], "INVOIC");
  // Number 7 is written with two digits.
  EXPECT_EQ(bgm["numero"], "07");
  EXPECT_EQ(bgm["data"], "20240315");

  const RecordLetto& nas = r[1];
  EXPECT_EQ(nas["id"], "F123");
  EXPECT_EQ(nas["qual"], "92");
  EXPECT_EQ(nas["ragsoc"], "Ufficio Bianchi S.r.l.");
  EXPECT_EQ(nas["indirizzo"], "Corso Italia 8");
  EXPECT_EQ(nas["citta"], "Brescia");
  EXPECT_EQ(nas["prov"], "BS");
  EXPECT_EQ(nas["cap"], "25121");
  EXPECT_EQ(nas["nazione"], "IT");
  EXPECT_EQ(nas["pivaNaz"], "09876543210");
  EXPECT_EQ(nas["tribunale"], "Brescia");
  EXPECT_EQ(nas["licenza"], "LIC-77");
  EXPECT_EQ(nas["cciaa"], "BS-123456");
  EXPECT_EQ(nas["capSoc"], "10.000,00");
  EXPECT_EQ(nas["codFisc"], "09876543210");
  EXPECT_EQ(nas["pivaInt"], "IT09876543210");
  EXPECT_EQ(nas["telefono"], "030 123456");
  EXPECT_EQ(nas["fax"], "030 654321");
  EXPECT_EQ(nas["telex"], "");
  EXPECT_EQ(nas["email"], "edi@bianchi.example");

  const RecordLetto& nai = r[2];
  EXPECT_EQ(nai["piva"], "01234567890");
  EXPECT_EQ(nai["va"], "VA");
  // The two name lines of the customer joined with a blank.
  EXPECT_EQ(nai["nome"], "Rossi Market S.r.l.");
  EXPECT_EQ(nai["indirizzo"], "Via Roma 1");
  EXPECT_EQ(nai["citta"], "Milano");
  EXPECT_EQ(nai["prov"], "MI");
  EXPECT_EQ(nai["cap"], "20100");
  EXPECT_EQ(nai["nazione"], "IT");
  EXPECT_EQ(nai["piva2"], "01234567890");
  EXPECT_EQ(nai["codFisc"], "01234567890");

  EXPECT_EQ(r[3]["eur"], "EUR");
  EXPECT_EQ(r[3]["note"], "Consegna al piano");

  // The two due dates; the account code of 27 characters gives its last 12.
  const char* scadenze[2][2] = {{"20240430", "+000000000041790"}, {"20240531", "+000000000041800"}};
  for (int i = 0; i < 2; ++i) {
    const RecordLetto& pat = r[4 + i];
    EXPECT_EQ(pat["k10e"], "10E");
    EXPECT_EQ(pat["scadenza"], scadenze[i][0]);
    EXPECT_EQ(pat["k5"], "5");
    EXPECT_EQ(pat["kd"], "D");
    // Signed amounts are a sign and 15 digits, the last three of them decimals: 41.79 is written
    // as +000000000041790.
    EXPECT_EQ(pat["importo"], scadenze[i][1]);
    EXPECT_EQ(pat["eur"], "EUR");
    EXPECT_EQ(pat["condizioni"], "Bonifico 30gg");
    EXPECT_EQ(pat["abi"], "03268");
    EXPECT_EQ(pat["t1"], "-");
    EXPECT_EQ(pat["cab"], "10001");
    EXPECT_EQ(pat["t2"], "-");
    EXPECT_EQ(pat["conto"], "000000123456");
    EXPECT_EQ(pat["banca"], "Banca Sella");
    EXPECT_EQ(pat["codMezzo"], "1");
    EXPECT_EQ(pat["mezzo"], "10");
  }

  // Row 1: 10 pieces at 6.00, discounts 10% and 5% (factor 0.855), VAT 22%.
  const RecordLetto& det1 = r[6];
  EXPECT_EQ(det1["linea"], "000001");
  EXPECT_EQ(det1["barre"], "8001234567897");
  EXPECT_EQ(det1["en"], "EN");
  EXPECT_EQ(det1["codice"], "ART1");
  EXPECT_EQ(det1["codForn"], "FORN-A1");
  EXPECT_EQ(det1["tipoLinea"], "L01");
  EXPECT_EQ(det1["quantita"], "+000000000010000");
  EXPECT_EQ(det1["quantita2"], "+000000000010000");
  EXPECT_EQ(det1["pezzi"], "+000000000006000");
  EXPECT_EQ(det1["prezzo"], "+000000000006000");
  // Price and amount are before discount, 10 x 6.00 = 60.00. The discount is stated apart in the
  // ALD record, and the tax is worked out on the discounted amount.
  EXPECT_EQ(det1["importo"], "+000000000060000");
  for (const char* u : {"unita", "unita2", "unita3", "unita4"}) EXPECT_EQ(det1[u], "PCE");
  EXPECT_EQ(det1["aaa"], "AAA");
  EXPECT_EQ(det1["eur"], "EUR");
  EXPECT_EQ(r[7]["descrizione"], "Acqua naturale 1,5 L");
  EXPECT_EQ(r[8]["vat"], "VAT");
  EXPECT_EQ(r[8]["descrizione"], "Iva 22%");
  EXPECT_EQ(r[8]["categoria"], "S");
  EXPECT_EQ(r[8]["aliquota"], "0220000");
  EXPECT_EQ(r[8]["imposta"], "+000000000011286");  // 0.855 x 60 x 22%
  EXPECT_EQ(r[9]["indicatore"], "A");
  EXPECT_EQ(r[9]["td"], "TD");
  EXPECT_EQ(r[9]["importo"], "+000000000008700");  // 60 x 0.145
  // The two discounts become a single rate, 1 - 0.90 x 0.95 = 0.145, so 14.5% and not 15%.
  // Percentages have three whole digits and four decimals: 14.5 is 0145000 and 22 is 0220000.
  EXPECT_EQ(r[9]["percentuale"], "0145000");

  // Row 2 after the references: an article not in the registry, its fields blank.
  const RecordLetto& det2 = r[10];
  EXPECT_EQ(det2["linea"], "000002");
  EXPECT_EQ(det2["barre"], "");
  EXPECT_EQ(det2["codice"], "ART2");
  EXPECT_EQ(det2["codForn"], "");
  EXPECT_EQ(det2["quantita"], "+000000000002500");
  EXPECT_EQ(det2["unita"], "KGM");
  // Read with Grezzo to make sure that a missing value leaves the whole width blank and is not
  // written as zeros.
  EXPECT_EQ(det2.Grezzo("pezzi"), QString(16, u' '));
  EXPECT_EQ(det2["prezzo"], "+000000000003200");
  EXPECT_EQ(det2["importo"], "+000000000008000");
  EXPECT_EQ(r[11]["descrizione"], "Succo pesca");
  EXPECT_EQ(r[12]["tipo"], "ON");
  // The "RF.N." row is cut at each bar into type, number and date; the date is already in year,
  // month, day order.
  EXPECT_EQ(r[12]["numero"], "4500123");
  EXPECT_EQ(r[12]["data"], "20240310");
  EXPECT_EQ(r[13]["descrizione"], "Iva 10%");
  EXPECT_EQ(r[13]["aliquota"], "0100000");
  EXPECT_EQ(r[13]["imposta"], "+000000000000800");
  const RecordLetto& nad = r[14];
  // The code after PV in the delivery-note row is looked up in the customer registry, which gives
  // the name and address below.
  EXPECT_EQ(nad["id"], "0045");
  EXPECT_EQ(nad["qual"], "92");
  EXPECT_EQ(nad["nome"], "Rossi Market Punto Centro");
  EXPECT_EQ(nad["indirizzo"], "Via Po 3");
  EXPECT_EQ(nad["citta"], "Torino");
  EXPECT_EQ(nad["prov"], "TO");
  EXPECT_EQ(nad["cap"], "10100");
  EXPECT_EQ(nad["nazione"], "IT");
  // "012" loses its leading zero, and 03/02/2024 is turned into year, month, day.
  EXPECT_EQ(nad["rifNumero"], "12");
  EXPECT_EQ(nad["rifData"], "20240203");
  // The "RF.N." row and RISPOSTE3[26] both name this order with the same date; keep the two in
  // step when changing the document.
  EXPECT_EQ(nad["ordNumero"], "4500123");
  EXPECT_EQ(nad["ordData"], "20240310");

  EXPECT_EQ(r[15]["codice"], "AAI");
  EXPECT_EQ(r[15]["nota"], "Esente CONAI art. 7");
  EXPECT_EQ(r[16]["indicatore"], "C");
  EXPECT_EQ(r[16]["descrizione"], "Trasporto");
  EXPECT_EQ(r[16]["k000"], "000");
  EXPECT_EQ(r[16]["codice"], "FG");
  EXPECT_EQ(r[16]["importo"], "+000000000010000");
  // Transport is given as an amount with the percentage blank. The extra discount below is the
  // opposite, a percentage with the amount blank.
  EXPECT_EQ(r[16].Grezzo("percentuale"), QString(7, u' '));
  EXPECT_EQ(r[17]["indicatore"], "A");
  EXPECT_EQ(r[17]["descrizione"], "Sconto Aggiuntivo");
  EXPECT_EQ(r[17]["codice"], "TD");
  EXPECT_EQ(r[17].Grezzo("importo"), QString(16, u' '));
  EXPECT_EQ(r[17]["percentuale"], "0020000");
  // VAT slots: 61.30 at 22% gives 13.486, rounded to 13.49; 8.00 at 10% gives 0.80.
  EXPECT_EQ(r[18]["descrizione"], "Iva 22%");
  EXPECT_EQ(r[18]["categoria"], "S");
  EXPECT_EQ(r[18]["aliquota"], "0220000");
  EXPECT_EQ(r[18]["imponibile"], "+000000000061300");
  EXPECT_EQ(r[18]["imposta"], "+000000000013490");
  EXPECT_EQ(r[19]["aliquota"], "0100000");
  EXPECT_EQ(r[19]["imponibile"], "+000000000008000");
  EXPECT_EQ(r[19]["imposta"], "+000000000000800");
  const RecordLetto& tma = r[20];
  EXPECT_EQ(tma["totale"], "+000000000083590");
  EXPECT_EQ(tma["imposta"], "+000000000014290");
  EXPECT_EQ(tma["imponibile"], "+000000000069300");
  EXPECT_EQ(tma["merce"], "+000000000059300");
  // The document has no advance payments and no withholding, and both fields must be blank and not
  // zero.
  EXPECT_EQ(tma.Grezzo("acconti"), QString(16, u' '));
  EXPECT_EQ(tma["totaleDoc"], "+000000000083590");
  EXPECT_EQ(tma["eur"], "EUR");
  EXPECT_EQ(tma.Grezzo("ritenuta"), QString(16, u' '));
  // No message may have been shown: an article missing from the registry is not reported to the
  // user.
  EXPECT_TRUE(porta().testiMostrati().isEmpty())
      << porta().testiMostrati().join('\n').toStdString();
}

// A credit note: NOTACC, "L02" on its rows and "L03" on a gift row; no VAT slot filled gives
// one IVA record for slot 4, exempt; no due dates, no PAT.
TEST_F(MessaggiEuritmo, NotaDiCreditoEOmaggio) {
  Documento d = Base(1, 8, 16, 3);
  d.Testata.REC.NotaCreditoOk = true;
  OmaggiOk = true;
  // A count of zero and no dates, which is why no PAT record is expected.
  d.Testata.REC.sScadDoc = QStringLiteral("0|");
  d.Righe.Accoda(RigaEur("ART1", "Reso acqua", "PZ", 2, 6, 22));
  // The gift is a row with a quantity and price zero.
  d.Righe.Accoda(RigaEur("ART1", "Omaggio acqua", "PZ", 1, 0, 22));
  const auto r = Scrivi(d, MessaggioInvoic, "INVOIC");
  // Neither row is discounted, so there is no ALD, and without reference rows there is no RFN or
  // NAD. The two DET records are therefore at 4 and 7. FTX is written even though its note is
  // empty.
  ASSERT_EQ(test::Tag(r).join(' '), "BGM NAS NAI FTX DET DES TAX DET DES TAX IVA TMA");
  EXPECT_EQ(r[0]["tipo"], "NOTACC");
  EXPECT_EQ(r[4]["tipoLinea"], "L02");
  EXPECT_EQ(r[7]["tipoLinea"], "L03");
  EXPECT_EQ(r[3]["note"], "");
  EXPECT_EQ(r[10]["descrizione"], "Esente");
  EXPECT_EQ(r[10]["categoria"], "X");
  // An exempt record leaves rate, taxable amount and tax blank at full width, not zero.
  EXPECT_EQ(r[10].Grezzo("aliquota"), QString(7, u' '));
  EXPECT_EQ(r[10].Grezzo("imponibile"), QString(16, u' '));
  EXPECT_EQ(r[10].Grezzo("imposta"), QString(16, u' '));
}

TEST_F(MessaggiEuritmo, DdtOgniRecordEOgniCampo) {
  Documento d = Base(2, 15, 20, 3);
  Rec_TestFatt2v& t = d.Testata.REC;
  // In this message entry 6 gives the UC party, 20 the recipient, 21 the BY party, 25 the DP party
  // with its whole address, and 26 the order. A code may carry its qualifier after $.
  t.RISPOSTE3[6] = QStringLiteral("0099$92");
  // There is no qualifier here, and the header must then say ZZ.
  t.RISPOSTE3[20] = QStringLiteral("8001234000009");
  t.RISPOSTE3[21] = QStringLiteral("8001234000016");
  t.RISPOSTE3[25] =
      QStringLiteral("8001234000023$14$Magazzino Nord$Via Milano 10$Bergamo$BG$24100$IT");
  // Two blanks between number and date, to check that the split does not depend on a single one.
  t.RISPOSTE3[26] = QStringLiteral("4500777  12/03/2024");
  t.DestMercNom = QStringLiteral("Deposito Est");
  t.DestMercInd = QStringLiteral("Via Lago 2");
  // One line that has to be taken apart into postal code 20900, town Monza, province MB and nation
  // IT.
  t.DestMercCit = QStringLiteral("20900 Monza (MB) IT");
  // The qualifier is in small letters and must come out as ZZ.
  imp.codiceFornitore = QStringLiteral("F123$zz");
  Rec_DettFatt2v r1 = RigaEur("ART1", "Acqua naturale", "pz", 12, 6, 22);
  r1.Ncolli = 2;
  d.Righe.Accoda(r1);
  // This store brings its own name and address in the description, so it needs no entry in the
  // customer registry. Its quantity, 4, is the store's share and not a new article line.
  Rec_DettFatt2v pv =
      RigaEur("PV.D.", "0101$91|Negozio Uno|Via Dante 5|Pavia|PV|27100|", "", 4, 0, 0);
  d.Righe.Accoda(pv);
  // A reference row leaves no record in the delivery message, as the expected sequence shows.
  d.Righe.Accoda(RigaEur("", "DDT N. 3 DEL 01/03/2024", "", 0, 0, 0));
  Rec_DettFatt2v r2 = RigaEur("ART2", "Filo", "MM", 3, 0, 22);
  r2.Ncolli = 1;
  d.Righe.Accoda(r2);
  const auto r = Scrivi(d, MessaggioDesadv, "DESADV");
  // The first article has MOA, IMB, CCI and the LOC of its store after its LIN. The second has no
  // price and is not in the registry, and its LIN stands alone. The indexes used below depend on
  // this order.
  ASSERT_EQ(test::Tag(r).join(' '),
            "BGM DTM DTM RFF RFF NAD NAD NAD NAD NAD LIN MOA IMB CCI LOC LIN CNT");
  EXPECT_EQ(r[0]["mittente"], "8009999000001");
  EXPECT_EQ(r[0]["qualMittente"], "EN");
  EXPECT_EQ(r[0]["destinatario"], "8001234000009");
  EXPECT_EQ(r[0]["qualDestinatario"], "ZZ");
  EXPECT_EQ(r[0]["tipo"], "DESADV");
  EXPECT_EQ(r[0]["numero"], "15");
  EXPECT_EQ(r[0]["data"], "20240320");
  EXPECT_EQ(r[1]["qual"], "2");
  EXPECT_EQ(r[2]["qual"], "95");
  for (int i : {1, 2}) {
    EXPECT_EQ(r[i]["data"], "20240320");
    EXPECT_EQ(r[i]["formato"], "102");
  }
  // The first reference is the delivery note itself, with its own number and date; the second is
  // the customer's order.
  EXPECT_EQ(r[3]["tipo"], "AAS");
  EXPECT_EQ(r[3]["numero"], "15");
  EXPECT_EQ(r[3]["data"], "20240320");
  EXPECT_EQ(r[3]["ora"], "");
  EXPECT_EQ(r[4]["tipo"], "ON");
  EXPECT_EQ(r[4]["numero"], "4500777");
  EXPECT_EQ(r[4]["data"], "20240312");
  EXPECT_EQ(r[4]["ora"], "");
  struct Nad {
    const char *ruolo, *id, *qual, *nome, *ind, *citta, *prov, *cap, *naz;
  };
  // In the order the records are written, from r[5] to r[9]. SU is the sender, BY and IV have the
  // customer's address, UC has the goods destination of the header, and DP is read from
  // RISPOSTE3[25].
  const Nad nad[5] = {
      {"SU", "8009999000001", "VA", "Ufficio Bianchi S.r.l.", "Corso Italia 8", "Brescia", "BS",
       "25121", "IT"},
      {"BY", "8001234000016", "VA", "Rossi Market S.r.l.", "Via Roma 1", "Milano", "MI", "20100",
       "IT"},
      {"IV", "F123", "ZZ", "Rossi Market S.r.l.", "Via Roma 1", "Milano", "MI", "20100", "IT"},
      {"UC", "0099", "92", "Deposito Est", "Via Lago 2", "Monza", "MB", "20900", "IT"},
      {"DP", "8001234000023", "14", "Magazzino Nord", "Via Milano 10", "Bergamo", "BG", "24100",
       "IT"}};
  for (int i = 0; i < 5; ++i) {
    const RecordLetto& x = r[5 + i];
    // All five parties go through the same checks, so the role is added to a failure to tell which
    // one it was.
    SCOPED_TRACE(nad[i].ruolo);
    EXPECT_EQ(x["ruolo"], nad[i].ruolo);
    EXPECT_EQ(x["id"], nad[i].id);
    EXPECT_EQ(x["qual"], nad[i].qual);
    EXPECT_EQ(x["nome"], nad[i].nome);
    EXPECT_EQ(x["indirizzo"], nad[i].ind);
    EXPECT_EQ(x["citta"], nad[i].citta);
    EXPECT_EQ(x["prov"], nad[i].prov);
    EXPECT_EQ(x["cap"], nad[i].cap);
    EXPECT_EQ(x["nazione"], nad[i].naz);
  }
  const RecordLetto& lin = r[10];
  EXPECT_EQ(lin["linea"], "000001");
  EXPECT_EQ(lin["barre"], "8001234567897");
  EXPECT_EQ(lin["en"], "EN");
  EXPECT_EQ(lin["codice"], "ART1");
  EXPECT_EQ(lin["codForn"], "FORN-A1");
  EXPECT_EQ(lin["descrizione"], "Acqua naturale");
  // Unsigned numbers are 15 digits with three decimals and no sign, so 12 is 000000000012000.
  EXPECT_EQ(lin["quantita"], "000000000012000");
  EXPECT_EQ(lin["unita"], "PCE");
  EXPECT_EQ(lin["pezzi"], "000000000006000");
  EXPECT_EQ(lin["unita2"], "PCE");
  EXPECT_EQ(lin["tipoLinea"], "L01");
  EXPECT_EQ(lin["zeri"], "000000");
  EXPECT_EQ(r[11]["qual"], "146");
  EXPECT_EQ(r[11]["prezzo"], "000000000000006000");
  EXPECT_EQ(r[11]["valuta"], "EUR");
  EXPECT_EQ(r[12]["linea"], "000001");
  EXPECT_EQ(r[12]["barre"], "8001234567897");
  EXPECT_EQ(r[12]["lotto"], "L2024-01");
  EXPECT_EQ(r[12]["quantita"], "000000000012000");
  EXPECT_EQ(r[12]["unita"], "PCE");
  EXPECT_EQ(r[13]["linea"], "000001");
  EXPECT_EQ(r[13]["qual"], "17");
  // The expiry date is written just as it stands in the registry, not turned round like the
  // document dates.
  EXPECT_EQ(r[13]["scadenza"], "31/12/2025");
  const RecordLetto& loc = r[14];
  EXPECT_EQ(loc["id"], "0101");
  EXPECT_EQ(loc["qual"], "91");
  EXPECT_EQ(loc["nome"], "Negozio Uno");
  EXPECT_EQ(loc["indirizzo"], "Via Dante 5");
  EXPECT_EQ(loc["citta"], "Pavia");
  EXPECT_EQ(loc["prov"], "PV");
  EXPECT_EQ(loc["cap"], "27100");
  // The description ends with a bar and nothing after it, so the nation is blank and is not filled
  // in with IT.
  EXPECT_EQ(loc["nazione"], "");
  EXPECT_EQ(loc["quantita"], "000000000004000");
  EXPECT_EQ(loc["unita"], "PCE");
  EXPECT_EQ(r[15]["linea"], "000002");
  EXPECT_EQ(r[15]["codice"], "ART2");
  EXPECT_EQ(r[15]["quantita"], "000000000003000");
  EXPECT_EQ(r[15]["unita"], "MLT");
  EXPECT_EQ(r[15].Grezzo("pezzi"), QString(15, u' '));
  EXPECT_EQ(r[16]["qual"], "11");
  // The packages of the two articles, 2 + 1 = 3, with three decimals.
  EXPECT_EQ(r[16]["colli"], "000000000003000");
  EXPECT_EQ(r[16]["unita"], "PCE");
}

TEST_F(MessaggiEuritmo, OrdineOgniRecordEOgniCampo) {
  Documento d = Base(3, 21, 22, 3);
  Rec_TestFatt2v& t = d.Testata.REC;
  t.RISPOSTE3[20] = QStringLiteral("8001234000009$14");
  // Replaces the usual message type in the header, so BGM must say ORDRSP.
  t.RISPOSTE3[22] = QStringLiteral("ORDRSP");
  d.Righe.Accoda(RigaEur("ART1", "Acqua naturale", "pz", 5, 6, 22, 10));
  d.Righe.Accoda(RigaEur("RF.N.", "ON|1|20240301", "", 0, 0, 0));
  d.Righe.Accoda(RigaEur("", "DOC N. 9 DEL 01/03/2024", "", 0, 0, 0));
  d.Righe.Accoda(RigaEur("PV.C.0045", "", "PZ", 2, 0, 0));
  // Three rows for a store that is not in the registry: they give no LOC record and one message in
  // all.
  for (int i = 0; i < 3; ++i) d.Righe.Accoda(RigaEur("PV.C.0777", "", "PZ", 1, 0, 0));
  const auto r = Scrivi(d, MessaggioOrders, "ORDERS");
  // The "RF.N." row leaves no record, while the row with the document reference becomes the second
  // LIN. The LOC for store 0045 follows that LIN, since its row comes after it.
  ASSERT_EQ(test::Tag(r).join(' '), "BGM NAS NAB DTM LIN LIN LOC CNT");
  EXPECT_EQ(r[0]["destinatario"], "8001234000009");
  EXPECT_EQ(r[0]["qualDestinatario"], "14");
  EXPECT_EQ(r[0]["tipo"], "ORDRSP");
  EXPECT_EQ(r[0]["numero"], "21");
  EXPECT_EQ(r[0]["data"], "20240322");
  EXPECT_EQ(r[0]["confCodice"], "A");
  EXPECT_EQ(r[0]["confFlag"], "");
  EXPECT_EQ(r[0]["confTipo"], "");
  EXPECT_EQ(r[1]["id"], "F123");
  EXPECT_EQ(r[1]["qual"], "VA");
  EXPECT_EQ(r[1]["ragsoc"], "Ufficio Bianchi S.r.l.");
  EXPECT_EQ(r[1]["nazione"], "IT");
  EXPECT_EQ(r[2]["id"], "8001234000009");
  EXPECT_EQ(r[2]["qual"], "14");
  // No delivery date: "069" and 32 blanks.
  EXPECT_EQ(file.mid(file.indexOf("DTM"), 38), QByteArray("DTM069") + QByteArray(32, ' '));
  const RecordLetto& lin = r[4];
  EXPECT_EQ(lin["linea"], "000001");
  EXPECT_EQ(lin["barre"], "8001234567897");
  EXPECT_EQ(lin["codice"], "ART1");
  EXPECT_EQ(lin["codForn"], "FORN-A1");
  EXPECT_EQ(lin["descrizione"], "Acqua naturale");
  EXPECT_EQ(lin["quantita"], "000000000005000");
  EXPECT_EQ(lin["unita"], "PCE");
  // The price here is net of the row's discount, 6.00 x 0.90 = 5.40, while the invoice gives the
  // full price and states the discount apart.
  EXPECT_EQ(lin["prezzoNetto"], "000000000005400");
  EXPECT_EQ(lin["aaa"], "AAA");
  EXPECT_EQ(lin["unita2"], "PCE");
  EXPECT_EQ(lin["pezzi"], "000000000006000");
  // The delivery-note reference is an ordinary row here: no quantity, no unit.
  EXPECT_EQ(r[5]["linea"], "000002");
  EXPECT_EQ(r[5]["descrizione"], "DOC N. 9 DEL 01/03/2024");
  EXPECT_EQ(r[5].Grezzo("quantita"), QString(15, u' '));
  EXPECT_EQ(r[5]["unita"], "");
  EXPECT_EQ(r[6]["id"], "0045");
  EXPECT_EQ(r[6]["qual"], "92");
  EXPECT_EQ(r[6]["nome"], "Rossi Market Punto Centro");
  // The quantity comes from the "PV.C." row, the name from the customer registry.
  EXPECT_EQ(r[6]["quantita"], "000000000002000");
  EXPECT_EQ(r[6]["unita"], "PCE");
  // The article has quantity 5 and the four store rows add up to 5 as well. The total is 5 and not
  // 10, because the stores only divide up what was already counted.
  EXPECT_EQ(r[7]["quantita"], "000000000005000");
  EXPECT_EQ(r[7]["unita"], "PCE");
  // The missing store named once for its three rows.
  EXPECT_EQ(porta().testiMostrati(),
            QStringList{"Errore: Punto Vendita (PV=\"0777\") non trovato nell'anagrafica Clienti"});
}

}  // namespace
}  // namespace qo

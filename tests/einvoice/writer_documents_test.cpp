// The table of documents of the e-invoice: each written, validated with the official schema
// and checked with the exchange system's own rules, the sums recomputed here from the rows.

#include "einvoice/writer/fatturapa_writer.h"

#include "support/test_environment.h"
#include "writer_support.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <map>

#include <gtest/gtest.h>

namespace qo {
namespace {

using test::ValoreXPath;
using test::ValoriXPath;

// The VAT table of the tests: natures by code, with their rule of reference.
QString TabellaIvaDiProva(double codice) {
  // The codes share one number range with the rates: below zero they stand for a nature, above
  // zero they are a percentage. Two codes may share a nature, as -11 and -13 both give N1.
  static const std::map<int, const char*> tabella = {
      {-22, "N2.2 Non soggette art. 7 DPR 633/72"},
      {-21, "N2.1 Non soggette artt. da 7 a 7-septies DPR 633/72"},
      {-31, "N3.1 Non imponibili art. 8 c.1 lett. a DPR 633/72"},
      {-4, "N4 Esenti art. 10 DPR 633/72"},
      {-63, "N6.3 Inversione contabile art. 17 c.6 lett. a DPR 633/72"},
      {-11, "N1 Escluse art. 15 DPR 633/72"},
      {-13, "N1 Escluse art. 15 DPR 633/72"},
  };
  // Codes travel as doubles, so they are rounded to the nearest integer before the lookup. An
  // ordinary rate such as 22 has no entry and gives an empty string.
  const auto it = tabella.find(static_cast<int>(std::lround(codice)));
  return it == tabella.end() ? QString() : QString::fromLatin1(it->second);
}

// One invoice row of a case. A positive iva is a percentage, a negative one a key of
// TabellaIvaDiProva; sconto is a percentage and may be left off, as it defaults to 0.
struct Riga {
  const char* descrizione;
  double quantita, prezzo, iva, sconto = 0;
};

// One row of the table of cases. The name ends up as the GoogleTest name of the case, so it must
// be unique and hold just ASCII letters, digits and underscores.
struct Caso {
  const char* nome;
  std::vector<Riga> righe;
  // Called once the rows are in the document but before the summary is computed, so header values
  // set here (discount, sundry costs, contribution) reach the totals. Left null when the base data
  // need no change.
  std::function<void(Documento&, DatiFatturaElettronica&, RecDatiMittenteFE&,
                     ImpostazioniFatturaXml&)>
      prepara = nullptr;
  // Values worked out by hand for some elements (an XPath, every node it selects in order).
  std::vector<std::pair<const char*, QStringList>> attesi = {};
};

// Rounds to cents with halves away from zero: 2.166 becomes 2.17.
double Centesimi(double x) {
  return std::round(x * 100) / 100;
}

// The VAT summary worked out here from the rows: taxable per code, tax at the rate.
// The header discount (ScontoPercAgg) lowers every row; the sundry costs go to their code.
void RiepilogoDalleRighe(Documento& d) {
  // The map is ordered by code, which fixes the order of the summaries: natures first, then rates
  // ascending, so rows of 22, 4 and 10 per cent give 4, 10, 22.
  std::map<double, double> imponibili;
  Rec_TestFatt2v& t = d.Testata.REC;
  // The two discounts are applied one after the other, not added: 2 x 150 less 10% is 270, and
  // less 5% is 256.50.
  for (const ARTC& r : d.Righe)
    imponibili[r.REC.IVA3] +=
        r.REC.QTA1 * r.REC.PRZ * (1 - r.REC.SC1 / 100) * (1 - t.ScontoPercAgg / 100);
  // Rounding happens once for each code, on the sum of its rows, so cents are not lost row by row.
  // The costs and the contribution added next are taken as they are.
  for (auto& [codice, importo] : imponibili) importo = Centesimi(importo);
  if (t.SPEVARIE != 0) imponibili[t.IVAVARIE] += t.SPEVARIE;
  // The pension fund contribution is taxed like a row: 1000 of fees plus 40 of contribution, both
  // at 22%, make one taxable amount of 1040.
  if (t.TotaleContrb != 0 && t.PercContrb3 > 0) imponibili[t.IvaContrb3] += t.TotaleContrb;
  int i = 0;
  double imponibile = 0, imposta = 0;
  for (const auto& [codice, importo] : imponibili) {
    // Incremented before use because the header arrays are filled from index 1; index 0 is not
    // written here.
    ++i;
    t.ALQ_IVA[i] = codice;
    t.TOTALI_IMP[i] = importo;
    imponibile += importo;
    // Natures carry no tax. The tax is rounded code by code and then added, as the file's
    // summaries show it: 2.17 + 9.50 + 64.79 = 76.46.
    imposta += codice > 0 ? Centesimi(importo * codice / 100) : 0;
  }
  t.TOT_IMPONIBILE = imponibile;
  t.TOT_IMPOSTA = imposta;
  // The amount to pay, which can differ from the document total: withholding tax is taken off, and
  // with split payment the tax too, so 1000 + 220 of tax gives 1000.
  t.TOT_FATTURA = imponibile + imposta + t.TOT_NON_SOGG - t.TotaleRitAcc -
                  (t.SplitPaymentOk ? imposta : 0);
}

class DocumentiFatturaElettronica : public test::AmbienteTest,
                                    public ::testing::WithParamInterface<Caso> {};

// Builds the document of one case, has it written, then checks the file in three steps: against
// the schema, through the official style sheet, and by adding up its lines again to compare them
// with its own summaries.
TEST_P(DocumentiFatturaElettronica, ValidoPerLoSchemaEPerIControlliDelSdI) {
  QO_SALTA_SENZA_ORACOLI();
  const Caso& c = GetParam();
  Documento doc = test::FatturaDiProva();
  // Rows go in as listed, and the cases count on that order: delivery note references and indexed
  // XPaths name lines by their position.
  for (const Riga& r : c.righe) {
    Rec_DettFatt2v rec;
    rec.DSCR = QString::fromUtf8(r.descrizione);
    rec.CodArt = QStringLiteral("ART");
    rec.QTA1 = r.quantita;
    rec.PRZ = r.prezzo;
    rec.IVA3 = r.iva;
    rec.SC1 = r.sconto;
    rec.UM3 = QStringLiteral("pz");
    doc.Righe.Accoda(rec);
  }
  // Fresh copies for each case, since both prepara and the writer may change them (the writer puts
  // the customer's country in capitals, for example).
  DatiFatturaElettronica dati = test::DatiFEDiProva();
  RecDatiMittenteFE azienda = test::AziendaDiProva();
  ImpostazioniFatturaXml imp;
  imp.titoloFinestra = QStringLiteral("Fattura elettronica");
  imp.cartella = Percorso("fe");
  imp.descrizioneIva = TabellaIvaDiProva;
  imp.cartellaAllegati = Percorso("fe");
  // The folder must exist before prepara runs, because the attachment case writes its PDF into it.
  QDir().mkpath(imp.cartella);
  if (c.prepara) c.prepara(doc, dati, azienda, imp);
  // Must follow prepara: computed earlier, the case with 5% off the total would have a taxable
  // amount of 467.00 instead of 443.65.
  RiepilogoDalleRighe(doc);

  const EsitoFatturaXml e = ScriviFatturaXml(doc, dati, azienda, imp);
  ASSERT_EQ(e.errori, 0) << e.righeErrori.join('\n').toStdString();
  for (const auto& [xpath, valori] : c.attesi)
    EXPECT_EQ(ValoriXPath(e.xml, xpath), valori) << xpath;
  ASSERT_TRUE(e.scritto);
  QFile f(e.percorso);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray xml = f.readAll();
  // The file on disk must hold the very bytes of the result; the checks that follow use the bytes
  // read back.
  EXPECT_EQ(xml, e.xml);
  const QStringList errori = test::ErroriSchema(xml);
  EXPECT_TRUE(errori.isEmpty()) << errori.join('\n').toStdString() << "\n" << xml.toStdString();

  // The official style sheet shows the parties, every line and the total.
  const QString html = test::HtmlFoglioDiStile(xml);
  ASSERT_FALSE(html.isEmpty());
  // Counts the values looked for, as XPaths that select nothing would let the loop pass without
  // checking anything.
  int mostrati = 0;
  for (const char* x : {"//CedentePrestatore//Denominazione", "//CessionarioCommittente//Denominazione",
                        "//CessionarioCommittente//Nome", "//DettaglioLinee/Descrizione",
                        "//DatiBeniServizi/Descrizione", "//ImportoTotaleDocumento"})
    for (const QString& v : ValoriXPath(xml, x)) {
      // The page may hold a value escaped or plain, for instance an ampersand in a company name,
      // so either form is accepted.
      EXPECT_TRUE(html.contains(v.toHtmlEscaped()) || html.contains(v)) << x << " " << v.toStdString();
      ++mostrati;
    }
  EXPECT_GE(mostrati, 3);  // the two parties and a line at least

  // The simplified format has no DettaglioLinee or DatiRiepilogo elements, so the sums below would
  // have nothing to work on.
  if (doc.Testata.REC.FE_SemplificataOk) return;
  // The exchange system's checks, with the sums taken from the lines of the file.
  struct Linea {
    // The rate stays as the text of the file, since lines and summaries are matched by comparing
    // strings.
    QString aliquota, natura;
    double totale;
  };
  std::vector<Linea> linee;
  const int nLinee = ValoriXPath(xml, "//DettaglioLinee").size();
  // XPath positions start at 1, so the loop does too.
  for (int l = 1; l <= nLinee; ++l) {
    const QByteArray base = "//DettaglioLinee[" + QByteArray::number(l) + "]/";
    // Natura may be absent, so the list form is used: an empty list is easy to tell apart, while
    // ValoreXPath answers with a marker text for a missing node.
    const QStringList natura = ValoriXPath(xml, (base + "Natura").constData());
    linee.push_back({ValoreXPath(xml, (base + "AliquotaIVA").constData()),
                     natura.isEmpty() ? QString() : natura.first(),
                     ValoreXPath(xml, (base + "PrezzoTotale").constData()).toDouble()});
    EXPECT_EQ(natura.isEmpty(), linee.back().aliquota.toDouble() != 0) << l;
  }
  const QStringList cassa = ValoriXPath(xml, "//DatiCassaPrevidenziale/ImportoContributoCassa");
  const int nRiepiloghi = ValoriXPath(xml, "//DatiRiepilogo").size();
  // Without this a file with no summary would skip the loop and its checks.
  ASSERT_GT(nRiepiloghi, 0);
  double somma = 0;
  for (int k = 1; k <= nRiepiloghi; ++k) {
    const QByteArray base = "//DatiRiepilogo[" + QByteArray::number(k) + "]/";
    const QString aliquota = ValoreXPath(xml, (base + "AliquotaIVA").constData());
    const double imponibile = ValoreXPath(xml, (base + "ImponibileImporto").constData()).toDouble();
    const double imposta = ValoreXPath(xml, (base + "Imposta").constData()).toDouble();
    const QStringList natura = ValoriXPath(xml, (base + "Natura").constData());
    SCOPED_TRACE(aliquota.toStdString());
    EXPECT_EQ(natura.isEmpty(), aliquota.toDouble() != 0);  // Natura exactly where the rate is 0
    const QString n = natura.isEmpty() ? QString() : natura.first();
    double dalleLinee = 0;
    // Rate and nature must both match: the case with N2, N3 and N4 has three summaries at rate 0,
    // of 300, 200 and 80, which only the nature separates.
    for (const Linea& l : linee)
      if (l.aliquota == aliquota && l.natura == n) dalleLinee += l.totale;
    // The contribution is not among the lines of the file, so it is added to the summary of its
    // rate; otherwise 1040 would be compared with 1000.
    if (!cassa.isEmpty() &&
        ValoreXPath(xml, "//DatiCassaPrevidenziale/AliquotaIVA") == aliquota)
      dalleLinee += cassa.first().toDouble();
    EXPECT_NEAR(imponibile, dalleLinee, 1.0);  // the exchange system's tolerance
    // Compared with the unrounded product, hence the one cent allowed: 54.15 at 4% is 2.166
    // against 2.17 in the file.
    EXPECT_NEAR(imposta, imponibile * aliquota.toDouble() / 100, 0.01);
    somma += imponibile + imposta;
  }
  const double totale = ValoreXPath(xml, "//ImportoTotaleDocumento").toDouble();
  // The document total is taxable plus tax, without the deductions of TOT_FATTURA: with
  // withholding tax it is 1268.80 here, while TOT_FATTURA is 1068.80.
  EXPECT_NEAR(totale, somma, 0.01);
  // Amounts: two to eight decimals with a point, no thousands separators.
  for (const char* x : {"//PrezzoTotale", "//PrezzoUnitario", "//ImponibileImporto", "//Imposta",
                        "//ImportoTotaleDocumento"})
    for (const QString& v : ValoriXPath(xml, x))
      EXPECT_TRUE(QRegularExpression(QStringLiteral("^-?[0-9]+\\.[0-9]{2,8}$")).match(v).hasMatch())
          << x << " " << v.toStdString();
}

const Caso Casi[] = {
    {"TD01_beni_e_servizi_due_aliquote_con_sconti",
     {{"Risma carta A4", 10, 4.5, 22, 10}, {"Consegna", 1, 15, 22}, {"Libro", 2, 12.5, 4}},
     [](Documento& d, DatiFatturaElettronica& f, RecDatiMittenteFE&, ImpostazioniFatturaXml&) {
       f.CheckBox_24 = true;
       f.Cb_TipoPag6 = 1;
       f.StringGrid_242.ImpostaCella(ColPagModalita, 1, "MP05");
       f.StringGrid_242.ImpostaCella(ColPagImporto, 1, "103,40");
       // Typed with blanks, which the schema does not allow in an IBAN, so the case passes only if
       // the writer drops them.
       f.StringGrid_242.ImpostaCella(ColPagIban, 1, "IT60 X054 2811 1010 0000 0123 456");
       f.StringGrid_242.ImpostaCella(ColPagDataScad, 1, "15/04/2024");
     }},
    {"TD04_nota_di_credito",
     {{"Reso risma", 2, 4.5, 22}},
     [](Documento& d, DatiFatturaElettronica& f, RecDatiMittenteFE&, ImpostazioniFatturaXml&) {
       d.Testata.REC.NotaCreditoOk = true;
       f.Cb_TipDoc4 = 3;
       f.CheckBox_216 = true;
       f.StringGrid_216.ImpostaCella(ColRifDocumento, 1, "5");
       f.StringGrid_216.ImpostaCella(ColRifData, 1, "01/03/2024");
     }},
    {"TD24_differita_con_DDT",
     {{"Toner", 3, 40, 22}, {"Carta", 5, 3.2, 22}},
     [](Documento&, DatiFatturaElettronica& f, RecDatiMittenteFE&, ImpostazioniFatturaXml&) {
       // This is a position in the list of document types, not the number in the code: 3 goes with
       // TD04 and 5 with TD06, but 14 with TD24.
       f.Cb_TipDoc4 = 14;
       f.CheckBox_218 = true;
       f.StringGrid_218.ImpostaCella(ColDdtNumero, 1, "12");
       f.StringGrid_218.ImpostaCella(ColDdtData, 1, "03/03/2024");
       // Ties the delivery note to an invoice line by number: note 12 to the first row, note 13 to
       // the second.
       f.StringGrid_218.ImpostaCella(ColDdtLinee, 1, "1");
       f.StringGrid_218.ImpostaCella(ColDdtNumero, 2, "13");
       f.StringGrid_218.ImpostaCella(ColDdtData, 2, "10/03/2024");
       f.StringGrid_218.ImpostaCella(ColDdtLinee, 2, "2");
     }},
    {"split_payment_pubblica_amministrazione_CIG_CUP",
     {{"Servizio di manutenzione", 1, 1000, 22}},
     [](Documento& d, DatiFatturaElettronica& f, RecDatiMittenteFE&, ImpostazioniFatturaXml&) {
       d.Testata.REC.SplitPaymentOk = true;
       // The base customer has a VAT number; it is removed so that the administration is
       // identified by its tax code alone.
       d.Testata.REC.PartitaIva.clear();
       d.Testata.REC.CodiceFisc = "80012340156";
       f.RadioButton_UPA6 = true;
       f.RadioButton_Prv6 = false;
       // A public administration needs a code of six characters. The seven of the base data would
       // be reported as an error and stop the test at the error count.
       f.Ed_CodUf1 = "UFE3RT";
       f.Cb_EsigIva5 = 3;
       f.CheckBox_212 = true;
       f.StringGrid_212.ImpostaCella(ColRifDocumento, 1, "ORD-44");
       f.StringGrid_212.ImpostaCella(ColRifCup, 1, "J41E20000010001");
       f.StringGrid_212.ImpostaCella(ColRifCig, 1, "Z1A2B3C4D5");
     }},
    {"reverse_charge_N6_3", {{"Subappalto opere edili", 1, 5000, -63}}},
    {"esenti_e_non_imponibili_N2_N3_N4",
     {{"Consulenza estera", 1, 300, -22},
      {"Esportazione", 2, 100, -31},
      {"Prestazione sanitaria", 1, 80, -4},
      {"Materiale", 1, 50, 22}}},
    {"ritenuta_e_cassa_previdenziale",
     {{"Parcella professionale", 1, 1000, 22}},
     [](Documento& d, DatiFatturaElettronica& f, RecDatiMittenteFE&, ImpostazioniFatturaXml&) {
       Rec_TestFatt2v& t = d.Testata.REC;
       f.Cb_TipDoc4 = 5;  // TD06 parcella
       // The 20% is taken on the fee of 1000 without the contribution. Tax is 22% of 1040, 228.80,
       // so the amount to pay is 1040 + 228.80 - 200 = 1068.80.
       t.TotaleRitAcc = 200;
       t.PercRitAcc = 20;
       f.Cb_TipRit4 = 0;
       f.Cb_CasPag4 = 0;
       t.TotaleContrb = 40;
       t.PercContrb3 = 4;
       t.IvaContrb3 = 22;
       f.Cb_TpCas4 = 3;
     }},
    {"bollo_virtuale_e_riga_esente",
     {{"Prestazione esente", 1, 200, -4}},
     [](Documento& d, DatiFatturaElettronica& f, RecDatiMittenteFE&, ImpostazioniFatturaXml&) {
       d.Testata.REC.SPEBOLLI = 2;
       // Added to TOT_FATTURA outside the VAT summary: 200 exempt plus 2 makes 202.
       d.Testata.REC.TOT_NON_SOGG = 2;
       f.CheckBox_BolVirt = true;
       f.Ed_21162 = "2,00";
     }},
    {"vettore_persona_fisica_e_terzo_intermediario",
     {{"Toner", 2, 40, 22}},
     [](Documento&, DatiFatturaElettronica& f, RecDatiMittenteFE&, ImpostazioniFatturaXml&) {
       f.CheckBox_219 = true;
       f.CheckBox_2191 = true;
       // Blanks and small letters on purpose: the file must hold "IT".
       f.Ed_ITV = " it ";
       f.Ed_PivaV = "01234560157";
       f.Ed_21910 = "05/03/2024";
       f.CheckBox_FisV = true;
       // Filled in although the carrier is a natural person: the name and surname must be written
       // and this text left out. The intermediary below tests the opposite choice, with a company
       // name and an unused first name.
       f.Ed_RagSocV = "non scritta";
       f.Ed_NomeV = "Mario";
       f.Ed_CognV = "Rossi";
       f.CheckBox_151 = true;
       f.Ed_15112_Iva = "00743110157";
       f.CheckBox_15Fis = false;
       f.Ed_15131_Den = "Studio Bianchi Srl";
       f.Ed_15132_Nome = "non scritto";
       f.RadioGroup_16 = 2;
     },
     {{"//DatiAnagraficiVettore/IdFiscaleIVA/IdPaese", {"IT"}},
      {"//DatiAnagraficiVettore/IdFiscaleIVA/IdCodice", {"01234560157"}},
      {"//DatiAnagraficiVettore/Anagrafica/Nome", {"Mario"}},
      {"//DatiAnagraficiVettore/Anagrafica/Cognome", {"Rossi"}},
      {"//DatiAnagraficiVettore/Anagrafica/Denominazione", {}},
      {"//TerzoIntermediarioOSoggettoEmittente/DatiAnagrafici/IdFiscaleIVA/IdPaese", {"IT"}},
      {"//TerzoIntermediarioOSoggettoEmittente/DatiAnagrafici/Anagrafica/Denominazione",
       {"Studio Bianchi Srl"}},
      {"//TerzoIntermediarioOSoggettoEmittente/DatiAnagrafici/Anagrafica/Nome", {}},
      {"//SoggettoEmittente", {"TZ"}}}},
    {"cliente_estero",
     {{"Goods", 4, 25, -21}},
     [](Documento& d, DatiFatturaElettronica& f, RecDatiMittenteFE&, ImpostazioniFatturaXml&) {
       d.Testata.REC.PartitaIva = "DE123456789";
       d.Testata.REC.Cap = "10115";
       d.Testata.REC.DestFattCit = "Berlin";
       d.Testata.REC.Prov.clear();
       f.Ed_IT6 = "DE";
       f.Ed_CodUf1 = "XXXXXXX";
     }},
    {"allegato_pdf",
     {{"Servizio", 1, 100, 22}},
     [](Documento&, DatiFatturaElettronica& f, RecDatiMittenteFE&, ImpostazioniFatturaXml& imp) {
       QFile pdf(imp.cartellaAllegati + "/ordine.pdf");
       pdf.open(QIODevice::WriteOnly);
       pdf.write("%PDF-1.4\n1 0 obj << >> endobj\ntrailer << >>\n%%EOF\n");
       // Closed before the writer runs, so that the whole content is on disk when the attachment
       // is read.
       pdf.close();
       f.CheckBox_25 = true;
       f.StringGrid_25.ImpostaCella(ColAllNome, 1, "ordine.pdf");
       f.StringGrid_25.ImpostaCella(ColAllFormato, 1, "PDF");
       f.StringGrid_25.ImpostaCella(ColAllFile, 1, "ordine.pdf");
     }},
    // Rows of 22, 10 and 4 per cent, some with a row discount, and 5% off the total: every
    // line carries both discounts and its total less both.
    {"piu_aliquote_sconti_sulle_righe_e_sul_totale",
     {{"Monitor", 2, 150, 22, 10},
      {"Cavo HDMI", 5, 8, 22},
      {"Manuale", 3, 20, 4, 5},
      {"Corso online", 1, 100, 10}},
     [](Documento& d, DatiFatturaElettronica&, RecDatiMittenteFE&, ImpostazioniFatturaXml&) {
       // The third row shows why both discounts are listed: 60 less 5% is 57, less 5% again is
       // 54.15, whereas a single 10% would give 54.00.
       d.Testata.REC.ScontoPercAgg = 5;
     },
     {{"//DettaglioLinee/PrezzoTotale", {"256.50", "38.00", "54.15", "95.00"}},
      {"//DettaglioLinee[1]/ScontoMaggiorazione/Percentuale", {"10.00", "5.00"}},
      {"//DettaglioLinee[2]/ScontoMaggiorazione/Percentuale", {"5.00"}},
      {"//DettaglioLinee[3]/ScontoMaggiorazione/Percentuale", {"5.00", "5.00"}},
      {"//DatiRiepilogo/AliquotaIVA", {"4.00", "10.00", "22.00"}},
      {"//DatiRiepilogo/ImponibileImporto", {"54.15", "95.00", "294.50"}},
      {"//DatiRiepilogo/Imposta", {"2.17", "9.50", "64.79"}},
      {"//ImportoTotaleDocumento", {"520.11"}}}},
    // Sundry costs of 3.00 as CONAI packaging: glass 40 kg at 0.037 not exempt, paper 20 kg
    // at 0.11 half exempt (the customer's exemption of each material), and what is left on a
    // last line.
    {"contributo_CONAI_per_materiale",
     {{"Bottiglie", 100, 0.8, 22}, {"Scatole", 50, 1.2, 22}},
     [](Documento& d, DatiFatturaElettronica&, RecDatiMittenteFE&, ImpostazioniFatturaXml& imp) {
       Rec_TestFatt2v& t = d.Testata.REC;
       t.SPEVARIE = 3;
       t.IVAVARIE = 22;
       t.TotalePeso = 60;
       // The exempt share of the whole contribution: 40 x 0.037 + 20 x 0.11 = 3.68, of which 1.10
       // is exempt, or 29.89%.
       t.PercEsenzCONAI = 29.89f;
       imp.pesoConaiInFE = true;
       imp.contributoConai = true;
       imp.etichettaSpeseVarie = QStringLiteral("Contr. CONAI");
       imp.materialiConai = [](const Documento&) {
         // Each entry holds the exempt percentage, the price per kg, the weight and the name.
         // Glass gives 1.48 and paper 2.20 halved to 1.10, so 0.42 of the 3.00 is left for the
         // last line.
         return std::vector<ImpostazioniFatturaXml::MaterialeConai>{
             {0, 0.037, 40, QStringLiteral("Vetro")}, {50, 0.11, 20, QStringLiteral("Carta")}};
       };
     },
     {{"//DettaglioLinee/Descrizione",
       {"Bottiglie", "Scatole", "CONAI Vetro", "CONAI Carta", "Contr. CONAI"}},
      {"//DettaglioLinee/Quantita", {"100.00", "50.00", "40.00", "20.00", "1.00"}},
      {"//DettaglioLinee/PrezzoTotale", {"80.00", "60.00", "1.48", "1.10", "0.42"}},
      {"//DatiRiepilogo/ImponibileImporto", {"143.00"}},
      {"//DatiRiepilogo/Imposta", {"31.46"}}}},
    {"semplificata_TD07",
     {{"Riparazione", 1, 100, 22}},
     [](Documento& d, DatiFatturaElettronica&, RecDatiMittenteFE&, ImpostazioniFatturaXml&) {
       d.Testata.REC.FE_SemplificataOk = true;
     }},
};

INSTANTIATE_TEST_SUITE_P(Tabella, DocumentiFatturaElettronica, ::testing::ValuesIn(Casi),
                         [](const auto& info) { return std::string(info.param.nome); });

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// Tests the validator the other tests rely on: if ErroriSchema gave an empty list for a bad file,
// their checks for no errors would prove nothing.
TEST(ValidazioneSchema, UnFileCheLoSchemaRifiutaEDavveroRifiutato) {
  QO_SALTA_SENZA_ORACOLI();
  QFile f(test::PercorsoOracolo("fatturapa/samples/invalid/missing_DatiGeneraliDocumento_Numero.xml"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_FALSE(test::ErroriSchema(f.readAll()).isEmpty());
  // The counterpart: a valid sample gives no errors, so the refusal above comes from the file's
  // content and not from a validator that rejects everything.
  QFile buono(test::PercorsoOracolo("fatturapa/samples/invoices/IT01234567890_FPR01.xml"));
  ASSERT_TRUE(buono.open(QIODevice::ReadOnly));
  EXPECT_TRUE(test::ErroriSchema(buono.readAll()).isEmpty());
}

}  // namespace
}  // namespace qo

// Label values and printing: keys and formulas worked out from their description, copies and
// positions on the sheet, and whole runs written as PDF and read back by outside programs
// (pdfinfo, pdftotext, pdftoppm with zbarimg).

#include "printing/labels/label_print.h"
#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/test_registries.h"
#include "documents/types/document_type_codes.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "printing/labels/label_layout.h"
#include "printing/labels/label_options.h"
#include "printing/labels/label_values.h"
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>

namespace qo {
namespace {

// Checks label texts, copy counts and sheet positions against values worked out by hand, then
// prints whole runs to PDF and reads them back with command-line tools. The value functions read
// two globals, ParametriEtichette for the layout and StatoEtichette for the element, row and copy
// in hand, so a test fills these before calling them. A print run instead receives a
// LavoroEtichette with the archive and either the selected elements or a document. A tool that
// does not start or end within 60 seconds yields an empty string, and its exit code is not looked
// at, so its failure shows up as text missing in the caller.
QString EtcProvaEsegui(const QString& programma, const QStringList& argomenti) {
  QProcess p;
  p.start(programma, argomenti);
  if (!p.waitForFinished(60000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

bool EtcProvaPresente(const char* nome) {
  return !QStandardPaths::findExecutable(QString::fromLatin1(nome)).isEmpty();
}

// GTEST_SKIP returns from the function it stands in, so the macro must be used directly in a
// test's body, before the work that needs the program.
#define ETC_RICHIEDE(programma)     \
  if (!EtcProvaPresente(programma)) \
  GTEST_SKIP() << programma << " is not installed (scripts/install-deps installs it)"

// Positions of the articles' fields: 1 code, 2 bar code, 3 description, 4 copies.
test::RegistroProva EtcArticoli() {
  return test::RegistroProva(AArticoli78, {{1, 10}, {2, 14}, {3, 30}, {4, 6}});
}

class EtichetteTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    QDir().mkpath(DirArchivi);
    AzzeraParametriEtichette();
    CodFormatoImporti = CodFormatoPrezzi = CodFormatoQuantita = CodFormatoCosti = 12;
    CodFormatoPerc = 12;
    TroncaDecimaliOk = true;
    // The bar codes cover three cases: 13 digits, 7 digits that still need their check digit, and
    // 10 digits that make no valid EAN. The copies in field 4 have decimals to show the rounding,
    // and the third article has no field 4 at all.
    vite = art.Aggiungi({{1, "VITE8"}, {2, "4006381333931"}, {3, "VITE M8 ZINCATA"}, {4, "3,6"}});
    dado = art.Aggiungi({{1, "DADO"}, {2, "1234567"}, {3, "DADO M8"}, {4, "2,5"}});
    rondella = art.Aggiungi({{1, "RONDELLA"}, {2, "1234567890"}, {3, "RONDELLA"}});
    ArchivioArticoli = &art.a;
    art.a.PElemtr = art.a.PE;
  }
  void TearDown() override {
    // The global points into the member art, which is destroyed with the fixture, so it must be
    // cleared before then.
    ArchivioArticoli = nullptr;
    AmbienteTest::TearDown();
  }
  // The flags of the whole list are cleared first, so an earlier selection does not add to this
  // one.
  void Seleziona(std::initializer_list<ELEM*> scelti) {
    for (ELEM* e = art.a.PE; e != nullptr; e = e->Psucc) e->ValidoSel = false;
    for (ELEM* e : scelti) e->ValidoSel = true;
  }
  // The elements are collected when this is called: Seleziona must come first, and a later change
  // of the selection does not reach a job already made.
  LavoroEtichette Lavoro() {
    LavoroEtichette l;
    l.archivio = &art.a;
    l.elementi = ElementiSelezionati(&art.a, false);
    return l;
  }
  // Leaves the state's document and row as they are. A test that needs them sets them itself after
  // the call.
  void Elemento(const ELEM* e) {
    StatoEtichette.archivio = &art.a;
    StatoEtichette.elemento = e;
    TestoChiaveElemento(e, StatoEtichette.testo);
  }
  // The returned pointer is the row appended to doc.Righe, not a copy, so a test can use it as the
  // current row in StatoEtichette.
  ARTC* Riga(Documento& doc, const char* codice, double quantita, double prezzo) {
    ARTC* r = new ARTC;
    r->REC.CodArt = QString::fromLatin1(codice);
    r->REC.DSCR = QStringLiteral("Riga ") + r->REC.CodArt;
    r->REC.QTA1 = quantita;
    r->REC.PRZ = prezzo;
    AccodaRiga(doc.Righe, r);
    return r;
  }
  QString Pdf(const QString& nome) const { return Percorso(nome); }

  test::RegistroProva art = EtcArticoli();
  ELEM* vite = nullptr;
  ELEM* dado = nullptr;
  ELEM* rondella = nullptr;
};

TEST_F(EtichetteTest, ChiaviENoteDelTesto) {
  Elemento(vite);
  StatoEtichette.note[1] = QStringLiteral("N1");
  StatoEtichette.note[2] = QStringLiteral("N2");
  StatoEtichette.copiaProgressiva = 3;
  StatoEtichette.copieTotali = 7;
  // The CE keys ignore case, while the bracketed note key does not. One CE key with a bad index,
  // such as [CE0] or [CEx], leaves the whole text as written, even the good [CE1] beside it. Outer
  // blanks are trimmed, so the copy keys give "3/7". Without a document the header and row keys
  // become empty, but a formula without a row stays as it is.
  const struct {
    const char* testo;
    const char* atteso;
  } casi[] = {
      {"Lotto [CE1] di [ce3]", "Lotto VITE8 di VITE M8 ZINCATA"},
      {"[NOTE-1] e [note-1]", "N1 e [note-1]"},
      {"[CE0] [CE1]", "[CE0] [CE1]"},
      {"[CEx] [CE1]", "[CEx] [CE1]"},
      {"  [AG1]/[AG2] ", "3/7"},
      {"[AG3]", ""},
      {"[AG4]", "EAN 8 - EAN 13"},
      {"[TS11] [DT2]", ""},                      // no document
      {"F[$PR*$QT#17]F €", "F[$PR*$QT#17]F €"},  // no row: as written
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.testo);
    EXPECT_EQ(SostituisciChiaviEtichetta(QString::fromUtf8(c.testo)), QString::fromUtf8(c.atteso));
  }
  // A blank value gives an empty result, so a label never shows a prefix or suffix on its own.
  EXPECT_EQ(ComponiValoreVoce(QStringLiteral("  "), QStringLiteral("Cod."), QStringLiteral("pz")),
            QString());
  // The value is trimmed and the parts are joined with one space. Keys work in the suffix too:
  // [AG2] becomes the total of 7 copies.
  EXPECT_EQ(
      ComponiValoreVoce(QStringLiteral(" X "), QStringLiteral("Cod."), QStringLiteral("[AG2]")),
      QStringLiteral("Cod. X 7"));
  // A constant made up of just the note's name, without brackets, stands for that note, whatever
  // its case and outer blanks. One more word makes it plain text again.
  ParametriEtichette.TestiVociCostanti[1] = QStringLiteral(" note-2 ");
  ParametriEtichette.TestiVociCostanti[2] = QStringLiteral("Note-2 bis");
  EXPECT_EQ(ValoreGrezzoVoce(SezioneEtichetta::Costanti, 1), QStringLiteral("N2"));
  EXPECT_EQ(ValoreGrezzoVoce(SezioneEtichetta::Costanti, 2), QStringLiteral("Note-2 bis"));
}

TEST_F(EtichetteTest, FormulaEDatiDelDocumento) {
  Documento doc;
  doc.Tipo = TipoDocFattura;
  doc.Testata.REC.PartitaIva = QStringLiteral("01234567890");
  doc.Testata.REC.DestMercNom = QStringLiteral("Magazzino Nord");
  ARTC* riga = Riga(doc, "VITE8", 4, 2.5);
  // A row with quantity 0, for the division by zero further down.
  ARTC* zero = Riga(doc, "DADO", 0, 0);
  Elemento(vite);
  StatoEtichette.documento = &doc;
  StatoEtichette.riga = riga;
  // Price 2,5 times quantity 4 gives 10, written without decimals, and the text after the closing
  // ]F is kept. A formula with no known key, as in the next check, is left untouched.
  EXPECT_EQ(SostituisciChiaviEtichetta(QStringLiteral("F[$PR*$QT#17]F €")), QStringLiteral("10 €"));
  EXPECT_EQ(SostituisciChiaviEtichetta(QStringLiteral("F[ABC]F")), QStringLiteral("F[ABC]F"));
  // Header values carry the field's name in front. Once the VAT number is cleared further down the
  // name goes too, so no bare caption is printed.
  EXPECT_EQ(ValoreCampoTestataEtic(11), QStringLiteral("Partita IVA 01234567890"));
  EXPECT_EQ(ValoreCampoTestataEtic(8), QStringLiteral("Nome dest. merce Magazzino Nord"));
  EXPECT_EQ(ValoreCampoDettaglioEtic(1), QStringLiteral("Cod.  VITE8"));
  // With this switched off the value comes alone, without the field's name.
  ParametriEtichette.StampaNomeDettaglio = false;
  EXPECT_EQ(SostituisciChiaviEtichetta(QStringLiteral("[DT2]")), QStringLiteral("Riga VITE8"));
  StatoEtichette.riga = zero;
  // 0 / 0 has no result, so the formula becomes an empty string, not an error text or a 0.
  EXPECT_EQ(SostituisciChiaviEtichetta(QStringLiteral("F[$PR/$QT]F")), QString());
  doc.Testata.REC.PartitaIva.clear();
  EXPECT_EQ(ValoreCampoTestataEtic(11), QString());
  doc.Tipo = TipoDocFatturaAcquisto;
  // The name of the goods' destination is still set in the header, but a purchase invoice does not
  // show it.
  EXPECT_EQ(ValoreCampoTestataEtic(8), QString());
}

TEST_F(EtichetteTest, DivisioneDelleCopie) {
  // Without rounding up, halves go to the even number: 7 / 2 = 3,5 gives 4 and 5 / 2 = 2,5 gives
  // 2, while 9 / 4 = 2,25 gives 2. Rounding up turns the last two into 3. In the last two cases
  // the count stays 7: once because 7 is not above the divisor 10, and once because a divisor of
  // 0,5 is not applied, or the result would be 14.
  const struct {
    int copie;
    double divisore;
    bool eccesso, soloSeMaggiore;
    int attese;
  } casi[] = {{7, 2, false, false, 4}, {7, 2, true, false, 4},   {5, 2, false, false, 2},
              {5, 2, true, false, 3},  {9, 4, false, false, 2},  {9, 4, true, false, 3},
              {7, 10, false, true, 7}, {7, 0.5, false, false, 7}};
  for (const auto& c : casi) {
    // Copies and divisor in one number for the failure message: 7 copies by 2 show as 702.
    SCOPED_TRACE(c.copie * 100 + c.divisore);
    ParametriEtichette.DividiCopieOk = true;
    ParametriEtichette.Divisore = c.divisore;
    ParametriEtichette.ArrotondaEccesso = c.eccesso;
    ParametriEtichette.DividiSoloSeMaggiore = c.soloSeMaggiore;
    EXPECT_EQ(DividiCopie(c.copie), c.attese);
  }
  ParametriEtichette.DividiCopieOk = false;
  EXPECT_EQ(DividiCopie(7), 7);
}

TEST_F(EtichetteTest, CopieDaCampoQuantitaEFattore) {
  Documento doc;
  ARTC* riga = Riga(doc, "VITE8", 2.5, 1);
  TParametriEtichette& p = ParametriEtichette;
  // Mode 1 takes the count from the element's field named by CampoCopie, here field 4. An empty
  // field means no labels, not one.
  p.ModoCopie = 1;
  p.CampoCopie = 4;
  EXPECT_EQ(CopieElemento(&art.a, vite, nullptr), 4);  // 3,6 rounded
  EXPECT_EQ(CopieElemento(&art.a, dado, nullptr), 2);  // 2,5 to the even 2
  EXPECT_EQ(CopieElemento(&art.a, rondella, nullptr), 0);
  p.ModoCopie = 0;
  p.CopieFisse = 3;
  // The fixed count is multiplied by the unrounded field. Rounding 2,5 first would give 3 x 2 = 6
  // instead of 8.
  p.MoltiplicaCopie = true;
  EXPECT_EQ(CopieElemento(&art.a, dado, nullptr), 8);  // 3 x 2,5 = 7,5 to the even 8
  p.MoltiplicaCopie = false;
  // Mode 2 takes the quantity from the document row, so the article's own 3,6 does not matter
  // here.
  p.ModoCopie = 2;
  EXPECT_EQ(CopieElemento(&art.a, vite, riga), 2);  // quantity 2,5 to the even 2
  // In mode 3 with no row passed, no labels are made.
  p.ModoCopie = 3;
  EXPECT_EQ(CopieElemento(&art.a, vite, nullptr), 0);
}

TEST_F(EtichetteTest, PosizioniSulFoglio) {
  TParametriEtichette& p = ParametriEtichette;
  p.SpazioSinistraFoglio = 4;
  p.SpazioInizialeFoglio = 6;
  p.MarginiColonne[3] = 2;
  p.MarginiRighe[2] = 1;
  // The sheet has the default 3 columns and 8 rows of labels 70 mm wide and 37 mm high, filled row
  // by row. Position 6 is column 3 of row 2: x = 4 + 2 x 70 + 2 = 146 and y = 6 + 37 + 1 = 44.
  // Margins do not add up from row to row: row 8 has no trace of the 1 mm of row 2. Position 25
  // starts again at the first label, and 0 counts as 1.
  const struct {
    int posizione, colonna, riga;
    double x0, y0;
  } casi[] = {{1, 1, 1, 4, 6},
              {6, 3, 2, 4 + 2 + 140, 6 + 1 + 37},
              {24, 3, 8, 146, 6 + 7 * 37},
              {25, 1, 1, 4, 6},
              {0, 1, 1, 4, 6},
              {4, 1, 2, 4, 6 + 1 + 37}};
  for (const auto& c : casi) {
    SCOPED_TRACE(c.posizione);
    const OrigineEtichetta o = PosizioneEtichetta(c.posizione);
    EXPECT_EQ(o.colonna, c.colonna);
    EXPECT_EQ(o.riga, c.riga);
    EXPECT_DOUBLE_EQ(o.x0, c.x0);
    EXPECT_DOUBLE_EQ(o.y0, c.y0);
  }
  // One column: its margin counts only on a single-label sheet.
  p.ColonneFoglio = 1;
  p.MarginiColonne[1] = 9;
  EXPECT_DOUBLE_EQ(PosizioneEtichetta(2).x0, 4);
}

TEST_F(EtichetteTest, FoglioUsatoInParteEPaginaNuova) {
  ETC_RICHIEDE("pdftotext");
  TParametriEtichette& p = ParametriEtichette;
  // Five labels of the first sheet are used, so 24 - 5 = 19 copies go there, from position 6 to
  // 24. The other 11 start a second sheet at position 1. The text N[AG1] numbers the copies, so
  // each can be found in the PDF.
  p.CopieFisse = 30;
  p.TestiVociCostanti[1] = QStringLiteral("N[AG1]");
  p.VociCostanti[1].Lung1 = 40;
  p.VociCostanti[1].x1 = 5;
  p.VociCostanti[1].y1 = 10;
  p.VociCostanti[1].Size1 = 10;
  Seleziona({vite});
  OpzioniStampaEtichette o;
  o.primoFoglioUsato = true;
  o.etichetteUsate = 5;
  const EsitoStampaEtichette esito = StampaEtichettePdf(Lavoro(), o, Pdf("fogli.pdf"));
  EXPECT_TRUE(esito.ok);
  EXPECT_EQ(esito.etichette, 30);
  const QString bbox =
      EtcProvaEsegui(QStringLiteral("pdftotext"),
                     {QStringLiteral("-bbox"), Pdf("fogli.pdf"), QStringLiteral("-")});
  EXPECT_EQ(bbox.count(QStringLiteral("<page ")), 2);
  // A4 with the 200 x 288 mm usable page centred: 5 mm and 4,5 mm from the paper's edge.
  const auto posizione = [&](const QString& parola, double& x, double& y, int& pagina) {
    // Stays 0 when the word is not found, and x and y then keep their old values.
    pagina = 0;
    int corrente = 0;
    for (const QString& riga : bbox.split(u'\n')) {
      if (riga.contains(QStringLiteral("<page "))) ++corrente;
      // The word must fill the whole element, from > to <, so N1 does not match N19.
      const QRegularExpression re(
          QStringLiteral(
              "xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">") +
          parola + QStringLiteral("<"));
      const auto m = re.match(riga);
      if (!m.hasMatch()) continue;
      // pdftotext gives points, 72 to the inch, and the factor 25.4 / 72 turns them into
      // millimetres. For y the middle of the word's height is taken.
      x = m.captured(1).toDouble() * 25.4 / 72;
      y = (m.captured(2).toDouble() + m.captured(3).toDouble()) / 2 * 25.4 / 72;
      pagina = corrente;
    }
  };
  double x = 0, y = 0;
  int pagina = 0;
  posizione(QStringLiteral("N1"), x, y, pagina);  // position 6: row 2, column 3
  EXPECT_EQ(pagina, 1);
  // The paper's 5 mm, two columns of 70 and the constant's own x of 5 make 150 mm. The height
  // below is 4,5 mm, one row of 37 and the constant's y of 10, 51,5 mm in all.
  EXPECT_NEAR(x, 5 + 140 + 5, 1);
  EXPECT_NEAR(y, 4.5 + 37 + 10, 1.5);
  posizione(QStringLiteral("N19"), x, y, pagina);  // position 24
  EXPECT_EQ(pagina, 1);
  EXPECT_NEAR(y, 4.5 + 7 * 37 + 10, 1.5);
  posizione(QStringLiteral("N20"), x, y, pagina);  // a new sheet, position 1
  EXPECT_EQ(pagina, 2);
  EXPECT_NEAR(x, 5 + 5, 1);
  EXPECT_NEAR(y, 4.5 + 10, 1.5);
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(EtichetteTest, AnteprimaSoloPrimoFoglio) {
  ParametriEtichette.CopieFisse = 30;
  Seleziona({vite});
  OpzioniStampaEtichette o;
  // Of the 30 copies the preview draws those that fit on one sheet, 3 x 8 = 24. With five places
  // already used, 19 are left.
  EXPECT_EQ(DisegnaAnteprimaEtichette(Lavoro(), o, 1024).esito.etichette, 24);
  o.primoFoglioUsato = true;
  o.etichetteUsate = 5;
  const AnteprimaEtichette a = DisegnaAnteprimaEtichette(Lavoro(), o, 1024);
  EXPECT_EQ(a.esito.etichette, 19);
  // 1024 x 0,92 x 200 / 210 = 897,2 -> 897; x 1,02 = 914,94 -> 915.
  EXPECT_EQ(a.immagine.width(), 915);
  // The scale is in pixels per millimetre over the 200 mm of usable width: 915 x 0,98 / 200 =
  // 4,4835.
  EXPECT_DOUBLE_EQ(a.scala, 915 * 0.98 / 200);
}

TEST_F(EtichetteTest, CodiciEanECode128SiRileggono) {
  ETC_RICHIEDE("pdftoppm");
  ETC_RICHIEDE("zbarimg");
  TParametriEtichette& p = ParametriEtichette;
  // This is the label's general code, read from field 2, the article's bar code. The one set on
  // VociCampi[1] below is a second symbol that carries the article's code, so a label can hold
  // two.
  p.StampaCodice = true;
  p.CampoCodice = 2;
  p.CodiceXEtic = 8;
  p.CodiceAltezza = 15;
  p.ModuloCodice = 0.4;
  RecParEtc2& codice = p.VociCampi[1];
  codice.hCodBar = 10;
  codice.xCodBar = 5;
  codice.yCodBar = 22;
  codice.sCodBar = 0.35;
  Seleziona({vite, dado, rondella});
  ASSERT_TRUE(StampaEtichettePdf(Lavoro(), OpzioniStampaEtichette{}, Pdf("codici.pdf")).ok);
  // A 10-digit code would be an EAN-13 with a wrong check digit: none, and the person is told.
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("1234567890")));
  // With -singlefile the program writes just the first page and adds only .png to the given name,
  // so the result is codici.png. The resolution of 300 dots per inch keeps the narrow bars apart
  // for the reader.
  EtcProvaEsegui(
      QStringLiteral("pdftoppm"),
      {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
       QStringLiteral("-singlefile"), Pdf("codici.pdf"), Percorso(QStringLiteral("codici"))});
  QStringList letti =
      EtcProvaEsegui(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"),
                                                 Percorso(QStringLiteral("codici.png"))})
          .split(u'\n', Qt::SkipEmptyParts);
  for (QString& l : letti)
    if (l.startsWith(QChar(29))) l.remove(0, 1);  // FNC1 reported as a group separator
  // The order in which the codes are found on the image does not matter to the test. Three
  // articles with two symbols each, less the refused one, leave five.
  letti.sort();
  // 1234567 gets its check digit: 3x1+2+3x3+4+3x5+6+3x7 = 60, check 0.
  EXPECT_EQ(letti, QStringList({QStringLiteral("12345670"), QStringLiteral("4006381333931"),
                                QStringLiteral("DADO"), QStringLiteral("RONDELLA"),
                                QStringLiteral("VITE8")}));
}

TEST_F(EtichetteTest, IndirizziDeiClientiNelPdf) {
  ETC_RICHIEDE("pdftotext");
  test::RegistroProva clienti(AClienti7, {{1, 6}, {2, 30}, {3, 30}, {4, 30}});
  clienti.Aggiungi({{1, "C1"}, {2, "Rossi Mario"}, {3, "Via Roma 1"}, {4, "20100 Milano MI"}});
  ELEM* secondo = clienti.Aggiungi(
      {{1, "C2"}, {2, "Bianchi S.r.l."}, {3, "Corso Italia 22"}, {4, "10121 Torino TO"}});
  clienti.a.PElemtr = clienti.a.PE;
  for (ELEM* e = clienti.a.PE; e != nullptr; e = e->Psucc) e->ValidoSel = true;
  (void)secondo;
  TParametriEtichette& p = ParametriEtichette;
  // Fields 2, 3 and 4 are set one under the other, at 6, 12 and 18 mm from the label's top.
  for (int n = 2; n <= 4; ++n) {
    p.VociCampi[n].Lung1 = 60;
    p.VociCampi[n].x1 = 5;
    p.VociCampi[n].y1 = 6 + 6 * (n - 2);
    p.VociCampi[n].Size1 = 10;
  }
  p.VociCampi[3].Prefisso = QStringLiteral("presso");
  LavoroEtichette l;
  l.archivio = &clienti.a;
  l.elementi = ElementiSelezionati(&clienti.a, false);
  ASSERT_TRUE(StampaEtichettePdf(l, OpzioniStampaEtichette{}, Pdf("clienti.pdf")).ok);
  // -layout keeps text that stands side by side on the page on one output line, which the check of
  // the two names needs.
  const QString testo =
      EtcProvaEsegui(QStringLiteral("pdftotext"),
                     {QStringLiteral("-layout"), Pdf("clienti.pdf"), QStringLiteral("-")});
  for (const char* atteso : {"Rossi Mario", "presso Via Roma 1", "20100 Milano MI",
                             "Bianchi S.r.l.", "presso Corso Italia 22", "10121 Torino TO"})
    EXPECT_TRUE(testo.contains(QString::fromLatin1(atteso))) << atteso << "\n"
                                                             << testo.toStdString();
  // Two labels side by side on the first row: the names on one line.
  EXPECT_TRUE(testo.contains(QRegularExpression(QStringLiteral("Rossi Mario +Bianchi S.r.l."))));
  // Only the first element in single-element mode.
  EXPECT_EQ(ElementiSelezionati(&clienti.a, true).size(), 1u);
}

TEST_F(EtichetteTest, RigheDelDocumentoConGrigliaCopie) {
  ETC_RICHIEDE("pdftotext");
  Documento doc;
  doc.Tipo = TipoDocFattura;
  // With the copies taken from the rows' quantities, the labels are 2 + 3 = 5. The 5 of the
  // unknown article in between add nothing.
  Riga(doc, "VITE8", 2, 1);
  Riga(doc, "SCONOSCIUTO", 5, 1);  // no article: no label
  Riga(doc, "DADO", 3, 1);
  TParametriEtichette& p = ParametriEtichette;
  p.ModoCopie = 2;
  p.TestiVociCostanti[1] = QStringLiteral("[DT1] [AG1]/[AG2] [NOTE-1]");
  p.StampaNomeDettaglio = false;
  p.VociCostanti[1].Lung1 = 60;
  p.VociCostanti[1].x1 = 3;
  p.VociCostanti[1].y1 = 8;
  p.VociCostanti[1].Size1 = 9;
  // The grid has a row only for document rows whose article exists, so DADO, the third row of the
  // document, is at index 1. Column 0 holds the code, column 2 the copies and column 3 the note
  // printed by [NOTE-1].
  const std::vector<QStringList> griglia = RigheGrigliaCopie(doc, &art.a);
  ASSERT_EQ(griglia.size(), 2u);
  EXPECT_EQ(griglia[0][0], QStringLiteral("VITE8"));
  EXPECT_EQ(griglia[0][2], QStringLiteral("2"));
  EXPECT_EQ(griglia[1][2], QStringLiteral("3"));
  // No elements are filled in: with a document given, its rows decide which labels are printed.
  LavoroEtichette l;
  l.archivio = &art.a;
  l.documento = &doc;
  EXPECT_EQ(StampaEtichettePdf(l, OpzioniStampaEtichette{}, Pdf("righe.pdf")).etichette, 5);
  OpzioniStampaEtichette o;
  // From here the counts come from the grid's cells, not from the rows' quantities.
  o.copieDaGriglia = true;
  o.grigliaCopie = griglia;
  o.grigliaCopie[0][2] = QStringLiteral("0");
  o.grigliaCopie[1][2] = QStringLiteral("x");  // not a number: no label
  EXPECT_EQ(StampaEtichettePdf(l, o, Pdf("righe.pdf")).etichette, 0);
  // With one copy of DADO the constant reads code, copy 1 of 1 and the note typed in the grid.
  o.grigliaCopie[1][2] = QStringLiteral("1");
  o.grigliaCopie[1][3] = QStringLiteral("lotto 7");
  ASSERT_EQ(StampaEtichettePdf(l, o, Pdf("righe.pdf")).etichette, 1);
  const QString testo =
      EtcProvaEsegui(QStringLiteral("pdftotext"), {Pdf("righe.pdf"), QStringLiteral("-")});
  EXPECT_TRUE(testo.contains(QStringLiteral("DADO 1/1 lotto 7"))) << testo.toStdString();
}

TEST_F(EtichetteTest, ImmaginiMancantiORotteUnAvvisoPerFoglio) {
  TParametriEtichette& p = ParametriEtichette;
  // Three labels with two faulty images each would give six warnings. A single one is expected,
  // naming the first image.
  p.CopieFisse = 3;
  p.ImmaginiEtichetta[0] = {true, QStringLiteral("manca.png"), 1, 20, 1, 10};
  QFile rotta(QDir(DirArchivi).filePath(QStringLiteral("rotta.png")));
  ASSERT_TRUE(rotta.open(QIODevice::WriteOnly));
  rotta.write("non un'immagine");
  // Closing writes the buffered bytes to disk before the drawing opens the file.
  rotta.close();
  p.ImmaginiEtichetta[1] = {true, QStringLiteral("rotta.png"), 1, 20, 1, 10};
  Seleziona({vite});
  DisegnaAnteprimaEtichette(Lavoro(), OpzioniStampaEtichette{}, 800);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("manca.png")));
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("non trovato")));
  // With the missing image switched off, the damaged one is the first problem met. Its file exists
  // but holds no picture, so the message is a different one from "non trovato".
  p.ImmaginiEtichetta[0].Inserire = false;
  porta().messaggi.clear();
  DisegnaAnteprimaEtichette(Lavoro(), OpzioniStampaEtichette{}, 800);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("Attenzione immagine vuota")));
}

TEST_F(EtichetteTest, CodiceEsternoNonCodificabileAvvisa) {
  TParametriEtichette& p = ParametriEtichette;
  p.StampaCodice = true;
  p.TipoCodiceAltro = true;
  p.TipoCodice2D = 3;  // Code 128 cannot carry this character
  p.CodiceDaDato = true;
  p.DatoCodice = QStringLiteral("€€€");
  // Two labels carry the same code that cannot be made, yet the person is told once.
  p.CopieFisse = 2;
  Seleziona({vite});
  // Starts from an empty cache, so the result does not depend on codes drawn earlier in the same
  // process.
  AzzeraCacheCodiciEtichette();
  DisegnaAnteprimaEtichette(Lavoro(), OpzioniStampaEtichette{}, 800);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QStringLiteral("non si può creare")));
}

TEST_F(EtichetteTest, OpzioniSalvateAndataERitorno) {
  OpzioniFinestraEtichette o;
  o.nomeFile = QStringLiteral("AETIC");
  o.pausa = true;
  o.fogliPausa = 3;
  o.indiceCampoCopie = 12;
  o.esattamente = false;
  o.quantita = true;
  o.divisore = 2.5;
  o.dividi = true;
  const QStringList righe = RigheOpzioniEtichette(o);
  // The options are stored one per line at fixed places, so the indexes checked below are part of
  // the format: moving one would make saved files read wrongly.
  ASSERT_EQ(righe.size(), 35);
  EXPECT_EQ(righe[0], QStringLiteral("AETIC"));
  EXPECT_EQ(righe[7], QStringLiteral("1"));  // close after printing, ticked by default
  EXPECT_EQ(righe[8], QStringLiteral("12"));
  EXPECT_EQ(righe[9], QString());  // false is an empty line
  EXPECT_EQ(righe[18], QStringLiteral("2,5"));
  EXPECT_EQ(righe[34], QStringLiteral("ScNfilVx9Ukj"));
  const QString file = Percorso(QStringLiteral("opzioni.txt"));
  ASSERT_TRUE(SalvaConfigurazioneEtichette(file, o));
  OpzioniFinestraEtichette letto;
  ASSERT_TRUE(CaricaConfigurazioneEtichette(file, letto));
  EXPECT_TRUE(letto == o);
  // A bad number: 0 and one message; a file that cannot be written is reported.
  QStringList errate = righe;
  // Index 13 holds the fixed number of copies. The bad text is read as 0 and reported through the
  // second argument.
  errate[13] = QStringLiteral("molte");
  bool errati = false;
  EXPECT_EQ(LeggiRigheOpzioniEtichette(errate, errati).copieFisse, 0);
  EXPECT_TRUE(errati);
  EXPECT_FALSE(SalvaConfigurazioneEtichette(Percorso(QStringLiteral("manca/x.txt")), o));
  // One message in all: the good save and load above must have given none.
  EXPECT_EQ(porta().messaggi.size(), 1u);
}

}  // namespace
}  // namespace qo

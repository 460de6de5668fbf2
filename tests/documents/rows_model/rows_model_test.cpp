// The rows editor as a model: its rules computed on values (the document's type and header,
// the posting page's choices) with no window, and the rows grid as a view of the document's
// rows: a committed cell is in the document's row at once, and a save reads no row of the grid.

#include "document_header/header_additional_data.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/posting/document_posting.h"
#include "document_lines/totals/editor_totals.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/lines/rows_editor_fixture.h"
#include "documents/store/document_records.h"
#include "foundation/text/number_format.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace qo {
namespace {

// --- The rules, on values.

// The "Prima Nota" page, its date label and the totals box by type, posted state and the
// "Prima nota contabile" choice.
TEST(ModelloDettaglioRegole, ThePostingPageByTypeAndChoices) {
  const struct {
    int tipo;
    bool contabilizzato;
    bool primaNota;
    bool pagina;
    const char* data;
    bool fattura;
    bool frame;
    const char* titolo;
    const char* contab;
  } casi[] = {
      {1, false, false, true, "Data di Registrazione", true, true,
       " Importi da contabilizzare: ", "Durante la contabilizzazione aggiornare:"},
      {1, true, false, true, "Data di Registrazione", true, true, " Importi ",
       "Nella contabilizzazione sono stati aggiornati:"},
      {5, false, false, false, "Data di Registrazione", true, true,
       " Importi da contabilizzare: ", "Durante la contabilizzazione aggiornare:"},
      {5, false, true, true, "Data di Registrazione", true, true,
       " Importi da contabilizzare: ", "Durante la contabilizzazione aggiornare:"},
      {2, false, true, false, "Data di Riferimento", false, true, " Importi ", ""},
      {3, false, false, false, "Data di Consegna", false, false, " Importi ", ""},
      {4, false, false, false, "Valido fino al", false, false, " Importi ", ""},
      {6, true, false, false, "Data di Riferimento", false, true, " Importi ",
       "Nella contabilizzazione sono stati aggiornati:"},
      {7, false, false, false, "Data di Riferimento", false, false, " Importi ", ""},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE("tipo " + std::to_string(c.tipo) + (c.contabilizzato ? " contabilizzato" : "") +
                 (c.primaNota ? " prima nota" : ""));
    const VistaPrimaNota v = CalcolaVistaPrimaNota(c.tipo, c.contabilizzato, c.primaNota);
    EXPECT_EQ(v.pagina, c.pagina);
    EXPECT_EQ(v.etichettaData, QString::fromUtf8(c.data));
    EXPECT_EQ(v.fattura, c.fattura);
    EXPECT_EQ(v.righeFrame, c.frame);
    EXPECT_EQ(v.titoloTotali, QString::fromUtf8(c.titolo));
    EXPECT_EQ(v.testoContabilizzazione, QString::fromUtf8(c.contab));
  }
}

// The four ledger boxes: shown on purchase documents (all four on a purchase invoice), open
// to change until the document is posted, the confirmation offered meanwhile.
TEST(ModelloDettaglioRegole, TheLedgerBoxesByTypeAndPostedState) {
  const struct {
    int tipo;
    bool contabilizzato;
    VistaOpzioniContabilizzazione atteso;
  } casi[] = {
      {5, false, {true, true, true, true, true, true, true}},
      {5, true, {true, true, true, true, true, false, false}},
      {6, false, {true, false, false, false, true, true, true}},
      {1, false, {false, false, false, false, true, true, false}},
      {3, false, {false, false, false, false, false, true, false}},
      {7, true, {false, false, false, false, false, false, false}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.tipo);
    EXPECT_EQ(CalcolaOpzioniContabilizzazione(c.tipo, c.contabilizzato), c.atteso);
  }
}

// A ticked row of the frame needs its account and its code; the payment row only counts on a
// paid document, an unticked row never.
TEST(ModelloDettaglioRegole, TheAccountsOfTheTickedRows) {
  const auto riga = [](int r, bool spuntata, bool conto, const char* codice) {
    return RigaContoPrimaNota{r, spuntata, conto, QString::fromLatin1(codice)};
  };
  const std::vector<RigaContoPrimaNota> complete = {
      riga(RigaImponibile, true, true, "R1"), riga(RigaImposta, true, true, "R2"),
      riga(RigaTotale, false, false, ""), riga(RigaPagamento, true, false, "")};
  EXPECT_FALSE(ContiPrimaNotaMancanti(complete, false));
  EXPECT_TRUE(ContiPrimaNotaMancanti(complete, true));
  std::vector<RigaContoPrimaNota> senzaCodice = complete;
  senzaCodice[1].codice = QStringLiteral("   ");
  EXPECT_TRUE(ContiPrimaNotaMancanti(senzaCodice, false));
  std::vector<RigaContoPrimaNota> senzaConto = complete;
  senzaConto[0].conto = false;
  EXPECT_TRUE(ContiPrimaNotaMancanti(senzaConto, false));
  EXPECT_FALSE(ContiPrimaNotaMancanti({}, true));
}

TEST(ModelloDettaglioRegole, ThePaidStateAndTheLockBanner) {
  EXPECT_EQ(CalcolaStatoPagamento(true, true).testo, QStringLiteral("Documento Incassato"));
  EXPECT_FALSE(CalcolaStatoPagamento(true, true).rosso);
  EXPECT_EQ(CalcolaStatoPagamento(false, false).testo, QStringLiteral("Doc. NON Pagato"));
  EXPECT_TRUE(CalcolaStatoPagamento(false, false).rosso);

  const struct {
    int blocco;
    bool modificabile;
    int tipo;
    int scaricato;
    VistaStatoBlocco atteso;
  } casi[] = {
      {1, true, 1, 0, {true, "--------->  bloccato  <---------", true, " Totali BLOCCATI ", false}},
      {0, false, 1, 0, {false, "<<<Doc. Protetto>>>", true, " Modifica Totali ", true}},
      {0, true, 5, 1, {false, "", false, " Importi ", true}},
      {0, true, 6, 3, {false, "", false, " Importi ", true}},
      {0, true, 5, 2, {false, "", false, " Modifica Totali ", true}},
      {2, true, 1, 0, {false, "", false, " Modifica Totali ", false}},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(std::to_string(c.blocco) + "/" + std::to_string(c.tipo));
    EXPECT_EQ(CalcolaStatoBlocco(c.blocco, c.modificabile, c.tipo, c.scaricato), c.atteso);
  }
}

// The entry options: "Riporta" alone carries the article and the supplier code; the amount
// mode and its boxes go both ways.
TEST(ModelloDettaglioRegole, TheEntryOptions) {
  OpzioniDettaglio o;
  o.riporta = true;
  const OpzioniDettaglio corrette = CorreggiRiportaCodice(o);
  EXPECT_TRUE(corrette.riportaArticolo);
  EXPECT_TRUE(corrette.riportaFornitore);
  EXPECT_FALSE(corrette.riportaBarre);
  o.riportaBarre = true;
  EXPECT_EQ(CorreggiRiportaCodice(o), o);
  o = OpzioniDettaglio();
  EXPECT_EQ(CorreggiRiportaCodice(o), o);

  for (int modo = 0; modo <= 3; ++modo) {
    SCOPED_TRACE(modo);
    const CaselleModoImporto c = CaselleDelModoImporto(modo);
    EXPECT_EQ(CalcolaModoImporto(c.importo, c.prezzo, c.scontoPiu), modo);
  }
  EXPECT_EQ(CalcolaModoImporto(false, true, true), 0);
}

TEST(ModelloDettaglioRegole, TheCaptionAndTheAnalysisGroup) {
  const QString t = TitoloDettaglioDi(QStringLiteral("Fattura N. 5"), false, true,
                                      QStringLiteral(" IT01_1.xml "), true);
  EXPECT_TRUE(t.endsWith(QStringLiteral("Dati Fattura N. 5 <<<Doc. Protetto>>>  (IT01_1.xml)")))
      << t.toStdString();
  const QString m =
      TitoloDettaglioDi(QStringLiteral("Ordine N. 2"), true, false, QStringLiteral("x.xml"), true);
  EXPECT_TRUE(m.endsWith(QStringLiteral("Dati Ordine N. 2 [modific.]"))) << m.toStdString();
  EXPECT_TRUE(GruppoAnalisiNascosto(true, 890, false));
  EXPECT_FALSE(GruppoAnalisiNascosto(true, 891, false));
  EXPECT_TRUE(GruppoAnalisiNascosto(false, 2000, true));
}

TEST(ModelloDettaglioRegole, TheHeadersPhasesAndWithholding) {
  const VistaFasiLavorazione due = CalcolaVistaFasi(2);
  EXPECT_TRUE(due.tipo);
  EXPECT_TRUE(due.conclusa);
  EXPECT_FALSE(due.fase);
  EXPECT_EQ(due.etichetta, QStringLiteral("Tipo"));
  const VistaFasiLavorazione tre = CalcolaVistaFasi(3);
  EXPECT_FALSE(tre.tipo);
  EXPECT_TRUE(tre.conclusa);
  EXPECT_EQ(tre.etichetta, QStringLiteral("Prov. Agente liquidata"));
  EXPECT_EQ(tre.suggerimentoCasella, tre.suggerimentoEtichetta);
  const VistaFasiLavorazione nessuna = CalcolaVistaFasi(0);
  EXPECT_FALSE(nessuna.tipo || nessuna.conclusa || nessuna.fase);
  EXPECT_TRUE(CalcolaVistaFasi(1).fase);

  EXPECT_EQ(TestoFasiLavorazione(QStringLiteral("Taglio"), QStringLiteral("Fase 2"), true),
            QStringLiteral("Taglio - Fase 2 <<< CONCLUSE >>>"));
  EXPECT_EQ(TestoFasiLavorazione(QString(), QStringLiteral("Fase 2"), false),
            QStringLiteral("Fase 2"));

  EXPECT_EQ(CalcolaVistaRitenuta(false, true, true), (VistaRitenutaTestata{false, false, true}));
  EXPECT_EQ(CalcolaVistaRitenuta(true, true, false), (VistaRitenutaTestata{true, true, false}));
  EXPECT_EQ(CalcolaVistaRitenuta(true, false, false), (VistaRitenutaTestata{true, false, false}));
}

// --- The editor's data into a header, with no window: the dates, the payment code, the total
// lock and the locked totals from the posting page's choices.
class DatiTestataModello : public test::DettaglioTest {};

TEST_F(DatiTestataModello, TheHeaderDataGoIntoTheHeaderFromTheRecords) {
  Rec_TestFatt2v t;
  t.DGG = 3;
  t.DMM = 5;
  t.DAA = 2024;
  DatiTestataDettaglio d;
  d.date = true;
  d.registrazione = QDate(2024, 5, 10);
  d.competenza = QDate(2024, 4, 30);
  d.etichettaRegistrazione = QStringLiteral("Data di Registrazione");
  d.codicePagamento = QStringLiteral("12");
  d.bloccaTotali = true;
  d.bloccaScadenze = true;
  SceltePaginaContabilizzazione totali;
  totali.Imponibile = QStringLiteral("100,00");
  totali.Imposta = QStringLiteral("22,00");
  totali.Totale = QStringLiteral("122,00");
  ScriviDatiTestata(d, totali, t);
  EXPECT_EQ(t.RgG, 10);
  EXPECT_EQ(t.RgM, 5);
  EXPECT_EQ(t.RgA, 2024);
  EXPECT_EQ(t.CpG, 30);
  EXPECT_EQ(t.CpM, 4);
  EXPECT_EQ(t.COPASC9, 12);
  EXPECT_EQ(t.TpBloccaTot, 1);
  EXPECT_TRUE(t.BloccaScadOk);
  EXPECT_DOUBLE_EQ(t.TOT_IMPONIBILE, 100.0);
  EXPECT_DOUBLE_EQ(t.TOT_IMPOSTA, 22.0);
  EXPECT_DOUBLE_EQ(t.TOT_FATTURA, 122.0);
  EXPECT_TRUE(porta().messaggi.empty());

  // Unlocked: the totals stay the header's; the dates group hidden keeps the dates.
  Rec_TestFatt2v u = t;
  u.TOT_FATTURA = 7.0;
  DatiTestataDettaglio nascoste;
  nascoste.registrazione = QDate(2020, 1, 1);
  nascoste.codicePagamento = QStringLiteral("3");
  ScriviDatiTestata(nascoste, totali, u);
  EXPECT_EQ(u.RgA, 2024);
  EXPECT_EQ(u.TpBloccaTot, 0);
  EXPECT_DOUBLE_EQ(u.TOT_FATTURA, 7.0);
  EXPECT_EQ(u.COPASC9, 3);

  // A registration date before the document date is told, with the label's name.
  d.registrazione = QDate(2024, 5, 1);
  ScriviDatiTestata(d, totali, t);
  EXPECT_TRUE(porta().testiMostrati().join('\n').contains(
      QStringLiteral("\"Data di Registrazione\" è precedente alla data del documento")));
}

// --- The grid as the view of the document's rows.

// A committed row goes into its row of the document at once, without a copy of the grid; a row
// typed below the list joins it with the empty rows between once it has a code or a
// description.
TEST_F(DatiTestataModello, ACommittedRowIsWrittenIntoTheDocumentAtOnce) {
  G().ImpostaCella(ColCodice(), 1, QStringLiteral("A001"));
  G().ImpostaCella(ColDescrizione(), 1, QStringLiteral("Vite"));
  G().ImpostaCella(ColQuantita(), 1, QStringLiteral("2"));
  G().ImpostaCella(ColPrezzo(), 1, QStringLiteral("1,50"));
  SalvaGrigliaInRighe(false);
  ASSERT_EQ(ContaRighe(), 1);
  const int passaggi = PassaggiGrigliaInRighe();
  const int lette = RigheLetteDallaGriglia();

  G().ImpostaCella(ColQuantita(), 1, QStringLiteral("4"));
  ScriviRigaGrigliaInDocumento(1);
  EXPECT_EQ(PassaggiGrigliaInRighe(), passaggi);
  EXPECT_EQ(RigheLetteDallaGriglia(), lette + 1);
  ASSERT_EQ(ContaRighe(), 1);
  EXPECT_DOUBLE_EQ(RigheDocAttivo->REC.QTA1, 4.0);
  EXPECT_DOUBLE_EQ(RigheDocAttivo->REC.PRZ, 1.5);

  // A price alone on row 3 does not make it a row yet; its description does, with row 2.
  G().ImpostaCella(ColPrezzo(), 3, QStringLiteral("2,00"));
  ScriviRigaGrigliaInDocumento(3);
  EXPECT_EQ(ContaRighe(), 1);
  G().ImpostaCella(ColDescrizione(), 3, QStringLiteral("Dado"));
  ScriviRigaGrigliaInDocumento(3);
  ASSERT_EQ(ContaRighe(), 3);
  EXPECT_EQ(RigheDocAttivo->Pasucc->REC.DSCR, QString());
  EXPECT_EQ(RigheDocAttivo->Pasucc->Pasucc->REC.DSCR, QStringLiteral("Dado"));
  EXPECT_DOUBLE_EQ(RigheDocAttivo->Pasucc->Pasucc->REC.PRZ, 2.0);
  EXPECT_EQ(PassaggiGrigliaInRighe(), passaggi);

  // The next copy finds every row read and reads none; its rows are the ones written.
  const int primaDellaCopia = RigheLetteDallaGriglia();
  SalvaGrigliaInRighe(false);
  EXPECT_EQ(RigheLetteDallaGriglia(), primaDellaCopia);
  ASSERT_EQ(ContaRighe(), 3);
  EXPECT_DOUBLE_EQ(RigheDocAttivo->REC.QTA1, 4.0);
  EXPECT_EQ(RigheDocAttivo->Pasucc->Pasucc->REC.DSCR, QStringLiteral("Dado"));

  // A list that is not the copy's is left to the next copy.
  LiberaRigheDoc();
  G().ImpostaCella(ColQuantita(), 1, QStringLiteral("5"));
  ScriviRigaGrigliaInDocumento(1);
  EXPECT_EQ(ContaRighe(), 0);
  SalvaGrigliaInRighe(false);
  ASSERT_EQ(ContaRighe(), 3);
  EXPECT_DOUBLE_EQ(RigheDocAttivo->REC.QTA1, 5.0);
}

// The totals are summed from the records of the document's rows: the reading of a grid row
// that its document row is made from serves the totals too, so a refresh of the totals
// followed by a copy of the grid into the rows reads each changed row once.
TEST_F(DatiTestataModello, TheTotalsAreSummedFromTheRowsRecords) {
  const struct {
    const char* quantita;
    const char* prezzo;
    const char* iva;
    const char* sconto;
    const char* colli;
  } righe[] = {
      {"2", "100", "22", "10+5", "2"},       // 200 less 14.5 %: 171 taxable, 29 discount
      {"3", "10,50", "10", "", ""},          // 31.50 at 10 %
      {"1", "40", "0", "", ""},              // 40 exempt
      {"4", "2,5", "22", "50", "3"},         // 10 less 50 %: 5 taxable, 5 discount
      {"", "", "", "", ""},                  // a description only
      {"1", "20", "22", "10+10+10+10", ""},  // 20 x 0.9^4 = 13.122, 6.878 discount
  };
  int r = 0;
  for (const auto& x : righe) {
    ++r;
    G().ImpostaCella(ColDescrizione(), r, QStringLiteral("riga %1").arg(r));
    G().ImpostaCella(ColQuantita(), r, QString::fromLatin1(x.quantita));
    G().ImpostaCella(ColPrezzo(), r, QString::fromLatin1(x.prezzo));
    G().ImpostaCella(ColIva(), r, QString::fromLatin1(x.iva));
    G().ImpostaCella(ColSconto(), r, QString::fromLatin1(x.sconto));
    G().ImpostaCella(ColColli(), r, QString::fromLatin1(x.colli));
  }
  CalcolaTotaliDettaglio();
  // By hand: taxable 171 + 31.50 + 5 + 13.122; VAT 22 % of 189.122 and 10 % of 31.50.
  EXPECT_NEAR(TotaliEditor.imponibile, 220.622, 1e-9);
  EXPECT_NEAR(TotaliEditor.iva, 41.60684 + 3.15, 1e-9);
  EXPECT_NEAR(TotaliEditor.esente, 40.0, 1e-9);
  EXPECT_NEAR(TotaliEditor.sconti, 29.0 + 5.0 + 6.878, 1e-9);
  EXPECT_EQ(TotaleColli(), FormattaNumero(FormatoTestoColonnaColli(), false, 5.0));
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join('\n').toStdString();

  // The copy into the rows finds every row read by the totals.
  const int lette = RigheLetteDallaGriglia();
  SalvaGrigliaInRighe(false);
  EXPECT_EQ(RigheLetteDallaGriglia(), lette);
  ASSERT_EQ(ContaRighe(), 6);
  EXPECT_DOUBLE_EQ(RigheDocAttivo->REC.QTA1, 2.0);

  // A quantity changed: that row alone is read again, once, for the totals and the rows.
  G().ImpostaCella(ColQuantita(), 2, QStringLiteral("4"));
  CalcolaTotaliDettaglio();
  EXPECT_NEAR(TotaliEditor.imponibile, 220.622 + 10.5, 1e-9);
  EXPECT_NEAR(TotaliEditor.iva, 41.60684 + 4.2, 1e-9);
  SalvaGrigliaInRighe(false);
  EXPECT_EQ(RigheLetteDallaGriglia(), lette + 1);
  EXPECT_DOUBLE_EQ(RigheDocAttivo->Pasucc->REC.QTA1, 4.0);
}

// Each reader tells what it could not read, once: the totals the quantity, price or VAT, the
// packages total the packages; a discount that cannot be read is told once, naming its row.
TEST_F(DatiTestataModello, NumbersThatCannotBeReadAreToldOnceByTheirReader) {
  const auto testi = [this] { return porta().testiMostrati().join('\n'); };
  const auto quante = [](const QString& tutti, const QString& parte) {
    return static_cast<int>(tutti.count(parte));
  };
  G().ImpostaCella(ColDescrizione(), 1, QStringLiteral("Vite"));
  G().ImpostaCella(ColQuantita(), 1, QStringLiteral("2"));
  G().ImpostaCella(ColPrezzo(), 1, QStringLiteral("10"));
  G().ImpostaCella(ColIva(), 1, QStringLiteral("22"));
  G().ImpostaCella(ColSconto(), 1, QStringLiteral("abc"));
  G().ImpostaCella(ColDescrizione(), 2, QStringLiteral("Dado"));
  G().ImpostaCella(ColQuantita(), 2, QStringLiteral("1"));
  G().ImpostaCella(ColPrezzo(), 2, QStringLiteral("5"));
  G().ImpostaCella(ColIva(), 2, QStringLiteral("22"));
  G().ImpostaCella(ColColli(), 2, QStringLiteral("xyz"));

  CalcolaTotaliDettaglio();
  TotaleColli();
  SalvaGrigliaInRighe(false);
  const QString tutti = testi();
  // Told once with its row by the reading of the row; the totals add none (the recomputation
  // of the row's amount tells it too, without naming the row).
  EXPECT_EQ(quante(tutti, QStringLiteral("Vite ha lo sconto errato")), 1) << tutti.toStdString();
  EXPECT_LE(quante(tutti, QStringLiteral("ha lo sconto errato")), 2) << tutti.toStdString();
  EXPECT_EQ(quante(tutti, QStringLiteral("Quantità / Prezzo / IVA")), 0) << tutti.toStdString();
  EXPECT_EQ(quante(tutti, QStringLiteral("[xyz]")), 2) << tutti.toStdString();  // packages, rows
  // The unreadable discount counts as none: 20 + 5 at 22 %.
  EXPECT_NEAR(TotaliEditor.imponibile, 25.0, 1e-9);

  porta().messaggi.clear();
  G().ImpostaCella(ColPrezzo(), 1, QStringLiteral("abc"));
  CalcolaTotaliDettaglio();
  EXPECT_EQ(quante(testi(), QStringLiteral("Quantità / Prezzo / IVA [abc]")), 1)
      << testi().toStdString();
  EXPECT_NEAR(TotaliEditor.imponibile, 5.0, 1e-9);
}

// A reading made by the totals under other settings (here the columns of the quantity and the
// price swapped) is never taken for the one the rows were made with: the next copy reads the
// rows again instead of finding them done, and a committed cell is not written into rows made
// under other settings.
TEST_F(DatiTestataModello, RowsCopiedUnderOtherSettingsAreCopiedAgain) {
  G().ImpostaCella(ColDescrizione(), 1, QStringLiteral("Vite"));
  G().ImpostaCella(ColQuantita(), 1, QStringLiteral("2"));
  G().ImpostaCella(ColPrezzo(), 1, QStringLiteral("10"));
  G().ImpostaCella(ColIva(), 1, QStringLiteral("22"));
  CalcolaTotaliDettaglio();
  IniziaTotaliSalvataggio();
  SalvaGrigliaInRighe(false);
  ASSERT_EQ(ContaRighe(), 1);
  EXPECT_DOUBLE_EQ(RigheDocAttivo->REC.QTA1, 2.0);
  EXPECT_DOUBLE_EQ(RigheDocAttivo->REC.PRZ, 10.0);

  int* quantita =
      std::find(std::begin(PosColonnaDettaglio), std::end(PosColonnaDettaglio), ColQuantita());
  int* prezzo =
      std::find(std::begin(PosColonnaDettaglio), std::end(PosColonnaDettaglio), ColPrezzo());
  ASSERT_NE(quantita, std::end(PosColonnaDettaglio));
  ASSERT_NE(prezzo, std::end(PosColonnaDettaglio));
  std::swap(*quantita, *prezzo);
  CalcolaTotaliDettaglio();
  SalvaGrigliaInRighe(false);
  EXPECT_DOUBLE_EQ(RigheDocAttivo->REC.QTA1, 10.0);
  EXPECT_DOUBLE_EQ(RigheDocAttivo->REC.PRZ, 2.0);

  std::swap(*quantita, *prezzo);
  IniziaTotaliSalvataggio();
  SalvaGrigliaInRighe(false);
  std::swap(*quantita, *prezzo);
  CalcolaTotaliDettaglio();
  // In the swapped columns' settings, the cell the rows were made to read as the price.
  G().ImpostaCella(ColQuantita(), 1, QStringLiteral("3"));
  ScriviRigaGrigliaInDocumento(1);
  EXPECT_DOUBLE_EQ(RigheDocAttivo->REC.QTA1, 2.0);
  std::swap(*quantita, *prezzo);
  SalvaGrigliaInRighe(false);
  EXPECT_DOUBLE_EQ(RigheDocAttivo->REC.QTA1, 2.0);
  EXPECT_DOUBLE_EQ(RigheDocAttivo->REC.PRZ, 3.0);
  ConcludiTotaliSalvataggio();
}

// Typed by the person with Enter, every row is in the document before the save; "Salva" then
// reads no row of the grid, and the stored rows are the typed ones.
class SalvataggioModello : public test::DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    CreaArticoli({{{1, "A001"}, {3, "Vite M8"}, {4, "PZ"}, {5, "22"}, {6, "0,50"}}});
    ApriDettaglio(TipoDocFattura);
  }
};

TEST_F(SalvataggioModello, ASaveReadsNoRowOfTheGrid) {
  int passaggi = -1;
  int lette = -1;
  int nodi = -1;
  double quantita = 0.0;
  porta().gestori[QStringLiteral("FormMfat3")] = [&](QDialog& d) {
    auto& f = static_cast<TFormMfat3&>(d);
    DigitaEInvio(ColCodice(), 1, QStringLiteral("A001"));
    DigitaEInvio(ColCodice(), 2, QStringLiteral("A001"));
    DigitaEInvio(ColQuantita(), 2, QStringLiteral("3"));
    nodi = ContaRighe();
    quantita = nodi == 2 ? RigheDocAttivo->Pasucc->REC.QTA1 : 0.0;
    lette = RigheLetteDallaGriglia();
    passaggi = PassaggiGrigliaInRighe();
    test::Clicca(f, QStringLiteral("BitBtn3_Salva"));
  };
  ApriGestioneDocumento(TipoDocFattura, 3, 0, false, false, false, true, true, false, false);
  ASSERT_GE(lette, 0);
  EXPECT_EQ(nodi, 2);
  EXPECT_DOUBLE_EQ(quantita, 3.0);
  EXPECT_EQ(RigheLetteDallaGriglia(), lette);
  // Nor goes over the grid: the typed rows are taken as they are.
  EXPECT_EQ(PassaggiGrigliaInRighe(), passaggi);
  ASSERT_TRUE(Leggi(TipoDocFattura, 1));
  ASSERT_EQ(ContaRighe(), 2);
  EXPECT_DOUBLE_EQ(RigheDocAttivo->Pasucc->REC.QTA1, 3.0);
  // 1 + 3 pieces at 0,50: 2,00 taxable, 0,44 VAT at 22%.
  EXPECT_DOUBLE_EQ(TestataDocAttiva.REC.TOT_IMPONIBILE, 2.0);
  EXPECT_DOUBLE_EQ(TestataDocAttiva.REC.TOT_FATTURA, 2.44);
}

}  // namespace
}  // namespace qo

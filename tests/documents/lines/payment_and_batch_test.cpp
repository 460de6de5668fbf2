// The payment code of the rows editor with its description and the additional answer that
// receives it, the header's additional questions, the bill-of-materials cost carried into a
// row, and the production batch window.

#include "document_header/editing_state.h"
#include "document_header/header_editor_window.h"
#include "document_lines/editor/batch_window.h"
#include "document_lines/editor/payment_and_production.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/line_entry.h"
#include "document_lines/entry/registry_record_services.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/lines/rows_editor_fixture.h"
#include "documents/store/bill_of_materials_archive.h"
#include "foundation/dates/dates.h"
#include "foundation/files/chained_records.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/batch_codes.h"
#include "foundation/text/field_lists.h"
#include "foundation/windows/grids/table_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_window.h"
#include "registry/values/check_letters.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"
#include "warehouse/pricelists/personal_price_lists.h"
#include "warehouse/production/bill_of_materials_editor.h"
#include "warehouse/production/bill_of_materials_editor_window.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace qo {
namespace {

// The tests here work on shared global state. RigaPagamentiDatiAgg is the number of the header
// answer that receives the payment description, TestataDocAttiva.REC holds the answers and the
// header's code, and the rows editor shows the code in Edit_CodPag with its text in
// Label_DescrPag. Each test sets the answer number itself before calling the code it checks.
class PagamentoDettaglio : public test::DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    // The header editor shows the header, as when the rows editor is reached from it.
    MostraTestata(false);
  }
  // Returns void because ASSERT_NE can only leave a void function. An unknown menu entry ends this
  // helper with a recorded failure, but the calling test goes on with its next statement.
  static void Esegui(const char* voce) {
    QAction* azione = FinestraDettaglio().Voce(QLatin1String(voce));
    ASSERT_NE(azione, nullptr) << voce;
    azione->trigger();
  }
  // The payment-terms table of the customers' field 19 in the archives folder: one code and its
  // description per pair of lines.
  static void ScriviTabellaScadenze() {
    // The file name comes from NomeTabellaScadenze, so the table lands where the current
    // ArchivioIntestatario points. Changing the archive or its field 19 after this call would make
    // the lookups search for another file.
    ASSERT_TRUE(platform::SalvaFileIntero(
        PercorsoTabella(NomeTabellaScadenze(), false),
        QByteArrayLiteral("3\r\nBonifico 30 gg\r\n5\r\nRiba 60 gg\r\n")));
  }
  // Hands out a reference into the active header, so a test can both prepare an answer and read
  // back what the editor wrote. Answers are counted from 1.
  static QString& Risposta(int n) { return TestataDocAttiva.REC.RISPOSTE3[n]; }
};

// The table's name is the NFTAB of the party archive's field 19 with ".tab" added, as PagClienti
// gives PagClienti.tab. With an empty NFTAB, or with no archive at all, the name falls back to
// ScadFat1.tab.
TEST_F(PagamentoDettaglio, ThePaymentTableOfThePartyArchive) {
  RecArchivio* a = ArchivioIntestatario;
  // A position below 1 means the field is not active in this archive. There is then no NFTAB to
  // set, and the test checks the fallback name alone.
  const int posizione = NumCampoAttivo(a, 19);
  if (posizione >= 1) a->DatiCampi[std::size_t(posizione)].NFTAB.clear();
  EXPECT_EQ(NomeTabellaScadenze(), QStringLiteral("ScadFat1.tab"));
  if (posizione >= 1) {
    a->DatiCampi[std::size_t(posizione)].NFTAB = QStringLiteral("PagClienti");
    EXPECT_EQ(NomeTabellaScadenze(), QStringLiteral("PagClienti.tab"));
  }
  ArchivioIntestatario = nullptr;
  EXPECT_EQ(NomeTabellaScadenze(), QStringLiteral("ScadFat1.tab"));
}

// The label and the answer follow different rules: the label takes the description even when the
// answer is kept, while the answer is overwritten only if the second argument forces it or if it
// was empty.
TEST_F(PagamentoDettaglio, TheDescriptionFillsItsAnswerOnlyWhenEmptyUnlessForced) {
  TFormMfat3& f = FinestraDettaglio();
  RigaPagamentiDatiAgg = 5;
  Risposta(5) = QStringLiteral("Contanti");
  ImpostaDescrizionePagamento(QStringLiteral("Bonifico 30 gg"), false);
  EXPECT_EQ(f.Label_DescrPag->text(), QStringLiteral("Bonifico 30 gg"));
  EXPECT_EQ(Risposta(5), QStringLiteral("Contanti"));
  ImpostaDescrizionePagamento(QStringLiteral("Bonifico 30 gg"), true);
  EXPECT_EQ(Risposta(5), QStringLiteral("Bonifico 30 gg"));
  // An empty description, or a row outside 1-33, writes no answer.
  Risposta(5).clear();
  // Forcing is not enough to write: the answer was just cleared, and a forced call with an empty
  // description must leave it so.
  ImpostaDescrizionePagamento(QString(), true);
  EXPECT_TRUE(Risposta(5).isEmpty());
  RigaPagamentiDatiAgg = 34;
  ImpostaDescrizionePagamento(QStringLiteral("Riba"), true);
  // Every answer is checked, not just the fifth, so that a description written to a neighbouring
  // row because of the number 34 would also be noticed.
  for (int n = 1; n <= NumDomandeDoc; ++n) EXPECT_TRUE(Risposta(n).isEmpty()) << n;
}

// MostraCodiceScadenze has two sources for the code. With true it copies COPASC9 from the header
// into the edit box; with false it takes what the box already holds. In both cases the description
// is then looked up and offered to the answer without forcing.
TEST_F(PagamentoDettaglio, ShowingTheCodeTakesItsDescriptionFromTheTable) {
  ScriviTabellaScadenze();
  TFormMfat3& f = FinestraDettaglio();
  // The header's code 3 differs from the 9 put in the box below, so the box's text tells whether
  // the header was read.
  TestataDocAttiva.REC.COPASC9 = 3;
  // From the header with no answer receiving the payment: nothing at all.
  RigaPagamentiDatiAgg = 0;
  f.Edit_CodPag->setText(QStringLiteral("9"));
  MostraCodiceScadenze(true);
  EXPECT_EQ(f.Edit_CodPag->text(), QStringLiteral("9"));

  RigaPagamentiDatiAgg = 5;
  Risposta(5) = QStringLiteral("Contanti");
  MostraCodiceScadenze(true);
  EXPECT_EQ(f.Edit_CodPag->text(), QStringLiteral("3"));
  EXPECT_EQ(f.Label_DescrPag->text(), QStringLiteral("Bonifico 30 gg"));
  EXPECT_EQ(Risposta(5), QStringLiteral("Contanti"));  // a filled answer stays

  Risposta(5).clear();
  // The header still says 3, so getting "Riba 60 gg" proves that the box's 5 was used.
  f.Edit_CodPag->setText(QStringLiteral("5"));
  MostraCodiceScadenze(false);
  EXPECT_EQ(f.Label_DescrPag->text(), QStringLiteral("Riba 60 gg"));
  EXPECT_EQ(Risposta(5), QStringLiteral("Riba 60 gg"));

  // A code the table does not hold has no description: beside it the person reads its due
  // dates for the document (2 instalments a month apart from 15/12/2026), and no answer takes
  // them.
  Risposta(5).clear();
  TestataDocAttiva.REC.DGG = 15;
  TestataDocAttiva.REC.DMM = 12;
  TestataDocAttiva.REC.DAA = 2026;
  f.Edit_CodPag->setText(QStringLiteral("2"));
  MostraCodiceScadenze(false);
  // The first instalment falls one month after the document's date, so a December document already
  // pays in the next year: 15/12/2026 gives 15/01/2027, then 15/02/2027.
  EXPECT_EQ(f.Label_DescrPag->text(), QStringLiteral("15/01/2027 15/02/2027"));
  EXPECT_TRUE(Risposta(5).isEmpty());
}

// Unlike showing a code, choosing one from the table is a deliberate act of the person: it
// replaces the code, forces the description into the answer and marks the rows as modified.
// Cancelling does none of the three.
TEST_F(PagamentoDettaglio, ChoosingTheCodeWritesItsDescriptionIntoTheAnswer) {
  ScriviTabellaScadenze();
  TabellaPagamentiUnicaOk = false;
  RigaPagamentiDatiAgg = 5;
  Risposta(5) = QStringLiteral("Contanti");
  TFormMfat3& f = FinestraDettaglio();
  f.Edit_CodPag->setText(QStringLiteral("3"));
  // The handler plays the person and runs while the click further down is still being served, so
  // it has to be registered before the click. The name it is registered under must belong to the
  // class it casts to, since static_cast checks nothing.
  test::Porta().gestori[QStringLiteral("FormTabell")] = [](QDialog& d) {
    auto& t = static_cast<TFormTabell&>(d);
    EXPECT_TRUE(t.windowTitle().endsWith(QStringLiteral("Codice Scadenze")));
    // setCurrentCell takes the row first and then the column, the reverse of Cella and
    // ImpostaCella. Row 2 is the table's second pair, code 5.
    t.StringGrid1_Vis->setCurrentCell(2, 0);
    t.BitBtn1Click();
  };
  f.Button_TabScad->click();
  EXPECT_EQ(f.Edit_CodPag->text(), QStringLiteral("5"));
  EXPECT_EQ(f.Label_DescrPag->text(), QStringLiteral("Riba 60 gg"));
  // A choice overwrites a filled answer.
  EXPECT_EQ(Risposta(5), QStringLiteral("Riba 60 gg"));
  EXPECT_TRUE(DettaglioModificato);

  // Cancelled: the code and the answer stay.
  SegnaDettaglioModificato(false);
  test::Porta().gestori[QStringLiteral("FormTabell")] = [](QDialog& d) { d.reject(); };
  f.Button_TabScad->click();
  EXPECT_EQ(f.Edit_CodPag->text(), QStringLiteral("5"));
  EXPECT_EQ(Risposta(5), QStringLiteral("Riba 60 gg"));
  EXPECT_FALSE(DettaglioModificato);
}

// A new installation has no payment-terms table: the answer stays empty, and beside the code
// the person reads what the code means for the document, worked out by hand from its digits:
// 102 is two instalments at the end of the month, a month apart, from 15/12/2026; 3 is three
// instalments a month apart.
TEST_F(PagamentoDettaglio, AMissingTableShowsTheDueDatesOfTheCode) {
  TFormMfat3& f = FinestraDettaglio();
  RigaPagamentiDatiAgg = 5;
  TestataDocAttiva.REC.DGG = 15;
  TestataDocAttiva.REC.DMM = 12;
  TestataDocAttiva.REC.DAA = 2026;
  // The old text makes it visible that the label is really replaced and not just left empty.
  f.Label_DescrPag->setText(QStringLiteral("vecchia"));
  f.Edit_CodPag->setText(QStringLiteral("3"));
  MostraCodiceScadenze(false);
  EXPECT_EQ(f.Label_DescrPag->text(), QStringLiteral("15/01/2027 15/02/2027 15/03/2027"));
  EXPECT_TRUE(Risposta(5).isEmpty());
  f.Edit_CodPag->setText(QStringLiteral("102"));
  MostraCodiceScadenze(false);
  // End of month follows each month's own length: 31 days in January, 28 in February 2027. The
  // document's day 15 no longer counts.
  EXPECT_EQ(f.Label_DescrPag->text(), QStringLiteral("31/01/2027 28/02/2027"));
  // With a total given, the text starts with the amount of one instalment: 197,64 / 2 = 98,82.
  // Being equal for both, it is written once before the dates.
  EXPECT_EQ(TestoCodicePagamento(QStringLiteral("102"), 15, 12, 2026, 197.64),
            QStringLiteral("Euro 98,82 - 31/01/2027 28/02/2027"));
  // No code, or code 400 (no due dates): nothing.
  f.Edit_CodPag->clear();
  MostraCodiceScadenze(false);
  EXPECT_TRUE(f.Label_DescrPag->text().isEmpty());
  EXPECT_TRUE(TestoCodicePagamento(QStringLiteral("400"), 15, 12, 2026, 100).isEmpty());
}

// The header keeps its own copy of the question titles in DOMANDE3, while NomeDatoAggiuntivo holds
// those of the document type. The command copies the second over the first after a confirmation,
// and answering no leaves the header's titles alone.
TEST_F(PagamentoDettaglio, AdditionalQuestionsTakeTheTypesOnConfirmation) {
  // A reference, not a copy, so that the checks below see what the command wrote into the active
  // header.
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  t.DOMANDE3[1] = QStringLiteral("Vecchia");
  NomeDatoAggiuntivo[1] = QStringLiteral("Commessa");
  NomeDatoAggiuntivo[2] = QStringLiteral("CIG");
  // The answer is queued before the command runs, because the question is put while the menu entry
  // is being served.
  test::Porta().Rispondi(RispostaNo);
  Esegui("MenuDatiAggiuntivi");
  EXPECT_EQ(t.DOMANDE3[1], QStringLiteral("Vecchia"));
  test::Porta().Rispondi(RispostaSi);
  Esegui("MenuDatiAggiuntivi");
  EXPECT_EQ(t.DOMANDE3[1], QStringLiteral("Commessa"));
  EXPECT_EQ(t.DOMANDE3[2], QStringLiteral("CIG"));
  EXPECT_TRUE(test::Porta().messaggi.back().testo.contains(
      QStringLiteral("Confermi aggiornamento dati aggiuntivi testata?")));
}

// --- Bills of materials.

class DistintaDettaglio : public test::DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    // P001 has a mark-up of 25 % in field 15 and P002 has none, which is the difference the price
    // tests rest on. The editor is opened again once both articles exist.
    CreaArticoli({{{1, "P001"}, {3, "Pannello"}, {4, "PZ"}, {5, "22"}, {15, "25"}},
                  {{1, "P002"}, {3, "Senza ricarico"}, {4, "PZ"}, {5, "22"}}});
    ApriDettaglio(TipoDocFattura);
  }
  static void Esegui(const char* voce) {
    QAction* azione = FinestraDettaglio().Voce(QLatin1String(voce));
    ASSERT_NE(azione, nullptr) << voce;
    azione->trigger();
  }
  // Fills row 1 and makes it the current row, which the bill commands work on. It writes neither
  // cost nor price nor the bill's link, so whatever those cells held stays there.
  static void Riga(const char* codice) {
    G().ImpostaCella(ColCodice(), 1, QLatin1String(codice));
    G().ImpostaCella(ColDescrizione(), 1, QStringLiteral("Riga"));
    G().ImpostaCella(ColQuantita(), 1, QStringLiteral("2"));
    G().setCurrentCell(1, ColCodice());
  }
};

// The price is the bill's cost raised by the article's mark-up: 10,00 x 1,25 = 12,50 and 8,00 x
// 1,25 = 10,00. Without a mark-up or with a cost of zero, the price cell is left empty instead of
// receiving the bare cost or a zero.
TEST_F(DistintaDettaglio, TheBillsCostBecomesThePriceWithTheMarkUp) {
  struct Caso {
    const char* nome;
    const char* codice;
    bool costo, prezzo;
    const char* testoCosto;
    QString cellaCosto, cellaPrezzo;
  };
  const Caso casi[] = {
      {"cost and price", "P001", true, true, "10,00", "10,00", "12,50"},
      {"price only", "P001", false, true, "8,00", "", "10,00"},
      {"cost only", "P001", true, false, "10,00", "10,00", ""},
      {"no mark-up: no price", "P002", false, true, "10,00", "", ""},
      {"no cost: no price", "P001", false, true, "0", "", ""},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    // Riga does not clear the cost, so each case starts from a newly opened editor. Otherwise the
    // 10,00 of the first case would still be there when "price only" expects an empty cost.
    ApriDettaglio(TipoDocFattura);
    Riga(c.codice);
    // The three values are whether the cost is wanted, whether the price is wanted, and the cost
    // as text. ApplicaCostoDistinta takes no arguments: it works from this global and the current
    // row.
    RiportoDistintaBase = {c.costo, c.prezzo, QLatin1String(c.testoCosto)};
    ApplicaCostoDistinta();
    EXPECT_EQ(TestoCostoRiga(C(ColCosto(), 1)), c.cellaCosto);
    EXPECT_EQ(C(ColPrezzo(), 1), c.cellaPrezzo);
    // A row that received a price must also have its amount worked out, so the price cannot be
    // written without the row being recalculated.
    if (!c.cellaPrezzo.isEmpty()) EXPECT_EQ(C(ColImporto(), 1).isEmpty(), false);
  }
}

TEST_F(DistintaDettaglio, ACancelledBillLeavesTheRowsLinkAsItWas) {
  Riga("P001");
  // The link packs two numbers into one text: the record of the bill first, then a second number
  // that travels with it.
  const QString link = CodificaCoppiaNumeri(12, 7);
  G().ImpostaCella(ColonnaDistintaRiga, 1, link);
  test::Porta().gestori[QStringLiteral("TFormProduz")] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("ToolButton17"));
  };
  Esegui("MenuDBPersonalizzata");
  EXPECT_EQ(C(ColonnaDistintaRiga, 1), link);
  // A row whose code is no article opens no bill.
  Riga("NOART");
  // Riga leaves the link cell alone, so the link of the first half is removed by hand before
  // checking that none appears.
  G().ImpostaCella(ColonnaDistintaRiga, 1, QString());
  Esegui("MenuDBDefault");
  EXPECT_TRUE(C(ColonnaDistintaRiga, 1).isEmpty());
}

TEST_F(DistintaDettaglio, TheRowsBillEditedFromTheEditorIsLinkedToTheRowWithItsCost) {
  Riga("P001");
  // A first number of 0 means that the row has no saved bill yet. Confirming the window must put a
  // real record number there and keep the 7.
  G().ImpostaCella(ColonnaDistintaRiga, 1, CodificaCoppiaNumeri(0, 7));
  // The person asks for the cost and the price, types a component with its quantity and cost,
  // and confirms.
  test::Porta().gestori[QStringLiteral("TFormProduz")] = [](QDialog& d) {
    auto& f = static_cast<TFormProduz&>(d);
    f.CheckBox1->setChecked(true);
    f.CheckBox2->setChecked(false);
    f.CheckBox4->setChecked(true);
    // The cursor is moved to each cell before its text is set, as when a person types, so that the
    // grid's cell is the current one when it changes.
    const auto digita = [&f](int colonna, const char* testo) {
      f.JvSg->setCurrentCell(1, colonna);
      f.JvSg->ImpostaCella(colonna, 1, QLatin1String(testo));
    };
    digita(ColDbCodice, "P002");
    digita(ColDbQuantita, "2");
    digita(ColDbCosto, "4");
    // Moves off the component's row before its description is read and the bill is confirmed. The
    // description was not typed: it comes from article P002.
    f.JvSg->setCurrentCell(2, ColDbCodice);
    EXPECT_EQ(f.JvSg->Cella(ColDbDescrizione, 1), QStringLiteral("Senza ricarico"));
    test::Clicca(d, QStringLiteral("ToolButton15"));
  };
  Esegui("MenuDBPersonalizzata");
  // A copy that can be changed, because CampoSuccessivo takes the first number off the text it is
  // given. The record must therefore be decoded first, and what remains is the second number.
  QString link = C(ColonnaDistintaRiga, 1);
  bool errore = false;
  const int record = DecodificaNumeroControllo(CampoSuccessivo(link), errore);
  EXPECT_EQ(DecodificaNumeroControllo(link, errore), 7);
  // The record is loaded next, so the test stops here unless it is a usable one: from 1 up to, but
  // not including, FineCatenaRecord.
  ASSERT_TRUE(record >= 1 && record < FineCatenaRecord) << record;
  // Loading the record fills the global ListaDistinta, so the lines below check what was saved and
  // not what the window still held.
  ASSERT_TRUE(CaricaDistintaDoc(record));
  ASSERT_EQ(ListaDistinta.size(), 1u);
  EXPECT_EQ(ListaDistinta[0].Rec.CodArt, QStringLiteral("P002"));
  // Cost 2 × 4,00 = 8,00; price with the 25 % mark-up of P001: 10,00.
  EXPECT_EQ(TestoCostoRiga(C(ColCosto(), 1)), QStringLiteral("8,00"));
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("10,00"));
}

TEST_F(DistintaDettaglio, TheTreeOfTheRowsArticleOpensFromTheMenu) {
  DigitaEInvio(ColCodice(), 1, QStringLiteral("P001"));
  G().setCurrentCell(1, ColCodice());
  AggiornaPannelloDettaglio(false);
  QString radice;
  test::Porta().gestori[QStringLiteral("TFormAlbero")] = [&radice](QDialog& d) {
    auto* albero = test::Controllo<QTreeWidget>(d, QStringLiteral("TreeView1"));
    // The root is read only if the tree has exactly one. In any other case the text stays empty
    // and the comparison at the end fails, without touching a missing item.
    if (albero != nullptr && albero->topLevelItemCount() == 1) radice = albero->topLevelItem(0)->text(0);
    test::Clicca(d, QStringLiteral("Button1"));
  };
  // The entry is fetched directly because it has to be enabled before use: Qt ignores a trigger on
  // an action that was explicitly disabled.
  QAction* voce = FinestraDettaglio().Voce(QStringLiteral("MenuGraficoDB"));
  ASSERT_NE(voce, nullptr);
  voce->setEnabled(true);
  voce->trigger();
  EXPECT_EQ(radice, QStringLiteral("P001 -> Pannello"));
}

// --- Article searches.

class RicercheDettaglio : public test::DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    // Field 87 of A001 lists its linked articles, with the codes separated by "#".
    CreaArticoli({{{1, "A001"}, {3, "Armadio"}, {4, "PZ"}, {5, "22"}, {87, "B001#C001"}},
                  {{1, "B001"}, {3, "Ripiano"}, {4, "PZ"}, {5, "22"}},
                  {{1, "C001"}, {3, "Cerniera"}, {4, "PZ"}, {5, "22"}}});
    ApriDettaglio(TipoDocFattura);
  }
};

TEST_F(RicercheDettaglio, ALinkedArticleChosenGoesIntoANewRowBelowTheCurrentOne) {
  // Row 2 is filled beforehand to show that the chosen article is inserted and does not overwrite:
  // Z ends up in row 3.
  G().ImpostaCella(ColCodice(), 2, QStringLiteral("Z"));
  G().ImpostaCella(ColDescrizione(), 2, QStringLiteral("Riga dopo"));
  DigitaEInvio(ColCodice(), 1, QStringLiteral("A001"));
  ASSERT_EQ(C(ColDescrizione(), 1), QStringLiteral("Armadio"));
  G().setCurrentCell(1, ColCodice());
  AggiornaPannelloDettaglio(false);
  test::Porta().gestori[QStringLiteral("TFormTabGlo")] = [](QDialog& d) {
    auto& f = static_cast<TFormTabGlo&>(d);
    EXPECT_TRUE(f.windowTitle().contains(QStringLiteral("Articoli Collegati")));
    // The second linked article, C001, is picked, so a window that just returned its first row
    // would fail the test.
    f.StringGrid1->setCurrentCell(2, 0);
    f.BitBtn_OK->click();
  };
  QAction* voce = FinestraDettaglio().Voce(QStringLiteral("MenuArticoliCollegati"));
  ASSERT_NE(voce, nullptr);
  voce->trigger();
  EXPECT_EQ(C(ColCodice(), 1), QStringLiteral("A001"));
  EXPECT_EQ(C(ColCodice(), 2), QStringLiteral("C001"));
  EXPECT_EQ(C(ColDescrizione(), 2), QStringLiteral("Cerniera"));
  EXPECT_EQ(C(ColCodice(), 3), QStringLiteral("Z"));
}

TEST_F(RicercheDettaglio, ThePartysPersonalListFillsTheRowsWithEveryCodeChosen) {
  // The customer's personalised list holds B001 and C001; "OK tutti" takes both.
  SvuotaListinoPersonale();
  for (const char* codice : {"B001", "C001"}) {
    VoceListinoPersonale v;
    // The entry gets its starting values before the code is set; the other order would risk losing
    // the code.
    IniziaVoceListino(v);
    v.CodArt = QLatin1String(codice);
    ListinoPersonale.push_back(v);
  }
  // The list is saved under the party's internal code and then emptied in memory, so the codes
  // found by the search must come from the saved list.
  ASSERT_TRUE(SalvaListinoPersonale(ArchivioIntestatario->PElemtr->CodiceInt));
  SvuotaListinoPersonale();
  G().setCurrentCell(1, ColCodice());
  test::Porta().gestori[QStringLiteral("TFormTabGlo")] = [](QDialog& d) {
    EXPECT_TRUE(d.windowTitle().endsWith(QStringLiteral("Ricerca su Listino Personalizzato")));
    test::Clicca(d, QStringLiteral("BitBtn_OkTutti"));
  };
  QAction* voce = FinestraDettaglio().Voce(QStringLiteral("MenuListinoPersonalizzato"));
  ASSERT_NE(voce, nullptr);
  voce->trigger();
  EXPECT_EQ(C(ColCodice(), 1), QStringLiteral("B001"));
  EXPECT_EQ(C(ColDescrizione(), 1), QStringLiteral("Ripiano"));
  EXPECT_EQ(C(ColCodice(), 2), QStringLiteral("C001"));
  EXPECT_EQ(C(ColDescrizione(), 2), QStringLiteral("Cerniera"));
}

// --- The batch window.

class FinestraLotto : public test::DettaglioTest {
 protected:
  // These settings are globals that the window changes even when it is cancelled, so each test
  // puts them back to known values. Without this, one test's encoding or position would change the
  // names expected by the next.
  void SetUp() override {
    DettaglioTest::SetUp();
    LottoCodifica = 0;  // "gg mm aa"
    LottoAggiungiGiorniOk = false;
    LottoGiorni = 0;
    LottoPosizione = 0;
    LottoLunghezzaMax = 0;
    LottoSpazioOk = true;
    LottoDopoCodiceOk = false;
    LottoAutomatico = false;
    PrefissoLotto = QStringLiteral("Lotto");
  }
};

TEST_F(FinestraLotto, AutomaticBatchesConfirmTheProposedNameWithoutTheWindow) {
  LottoAutomatico = true;
  QString lotto;
  EXPECT_TRUE(LeggiLotto(lotto, QStringLiteral("Lotto \"Vite\""), QStringLiteral("25/12/2024"),
                         LottoRigaDocumento));
  EXPECT_EQ(lotto, QStringLiteral("251224"));
  // The start date served this call only.
  EXPECT_EQ(LottoDataPartenza, 0.0);
  // Days added to the start date: 25/12/2024 + 10 = 04/01/2025, "aaaa mm gg".
  LottoAggiungiGiorniOk = true;
  LottoGiorni = 10;
  LottoCodifica = 7;
  EXPECT_TRUE(LeggiLotto(lotto, QString(), QStringLiteral("25/12/2024"), LottoRigaDocumento));
  EXPECT_EQ(lotto, QStringLiteral("20250104"));
}

// The settings and the batch name have different fates. Each setting goes to its global as soon as
// its control changes, so cancelling does not take it back, while the name reaches the caller only
// on confirmation.
TEST_F(FinestraLotto, TheWindowProposesTheNameAndStoresItsSettingsEvenWhenCancelled) {
  test::Porta().gestori[QStringLiteral("FormLeggiLotto")] = [](QDialog& d) {
    auto& f = static_cast<TFormLeggiLotto&>(d);
    EXPECT_EQ(f.Label_Nome->text(), QStringLiteral("Lotto \"Vite\""));
    EXPECT_EQ(f.Edit_Nome->text(), QStringLiteral("251224"));
    EXPECT_FALSE(f.Edit_Prefisso->isHidden());
    EXPECT_EQ(f.Edit_Prefisso->text(), QStringLiteral("Lotto"));
    EXPECT_EQ(f.BitBtn_OK->text(), QStringLiteral("OK"));
    // Settings are locked until "Consenti modifica".
    EXPECT_FALSE(f.RadioGroup_Codifica->isEnabled());
    f.CheckBox_Modifica->setChecked(true);
    EXPECT_TRUE(f.RadioGroup_Codifica->isEnabled());
    // The separator group shows only with the article code before the batch.
    EXPECT_TRUE(f.RadioGroup_Separatore->isHidden());
    f.CheckBox_Codice->setChecked(true);
    // isHidden tells whether the control itself was hidden, whereas isVisible would also depend on
    // the window around it being shown.
    EXPECT_FALSE(f.RadioGroup_Separatore->isHidden());
    // "niente": no date code.
    f.RadioButton_Codifica[12]->setChecked(true);
    EXPECT_EQ(f.Edit_Nome->text(), QString());
    // The batch only in the code: no description length, stored as 0.
    f.SpinEdit_Lunghezza->setValue(40);
    // The global already holds 40 while the window is still open, so the 0 checked further down is
    // really a reset and not the starting value.
    EXPECT_EQ(LottoLunghezzaMax, 40);
    f.RadioButton_Posizione[1]->setChecked(true);
    EXPECT_TRUE(f.SpinEdit_Lunghezza->isHidden());
    EXPECT_EQ(LottoLunghezzaMax, 0);
    f.BitBtn_Annulla->click();
  };
  QString lotto = QStringLiteral("prima");
  // On a false result the caller's text is untouched: it still reads "prima", not the name
  // proposed in the window.
  EXPECT_FALSE(LeggiLotto(lotto, QStringLiteral("Lotto \"Vite\""), QStringLiteral("25/12/2024"),
                          LottoRigaDocumento));
  EXPECT_EQ(lotto, QStringLiteral("prima"));
  EXPECT_EQ(LottoCodifica, 12);
  EXPECT_EQ(LottoPosizione, 1);
  EXPECT_TRUE(LottoDopoCodiceOk);
  EXPECT_EQ(LottoLunghezzaMax, 0);
}

// For a new batch article the proposed name is LottoPrefissoNome followed by the date code: "F12-"
// and 3 May 2024 give F12-030524. The choices about a document row's description are hidden, as
// there is no row to write into.
TEST_F(FinestraLotto, ANewBatchArticleNamesTheBatchAfterThePartyAndHidesTheRowChoices) {
  LottoPrefissoNome = QStringLiteral("F12-");
  LottoDataPartenza = DataInDateTime(3, 5, 2024);
  test::Porta().gestori[QStringLiteral("FormLeggiLotto")] = [](QDialog& d) {
    auto& f = static_cast<TFormLeggiLotto&>(d);
    EXPECT_EQ(f.Edit_Nome->text(), QStringLiteral("F12-030524"));
    EXPECT_TRUE(f.Edit_Prefisso->isHidden());
    EXPECT_TRUE(f.CheckBox_Spazio->isHidden());
    EXPECT_TRUE(f.CheckBox_Codice->isHidden());
    EXPECT_TRUE(f.RadioGroup_Posizione->isHidden());
    f.Edit_Nome->setText(QStringLiteral("F12-speciale"));
    f.BitBtn_OK->click();
  };
  QString nome;
  // The name typed by the person comes back as it is, with no second prefix added in front.
  EXPECT_TRUE(LeggiNomeLotto(QStringLiteral("proposto"), QStringLiteral("Nome"),
                             QStringLiteral("Lotto"), 0, nome));
  EXPECT_EQ(nome, QStringLiteral("F12-speciale"));
  EXPECT_EQ(LottoPrefissoNome, QStringLiteral("F12-"));
}

TEST_F(FinestraLotto, TheParametersModeSavesThePrefix) {
  test::Porta().gestori[QStringLiteral("FormLeggiLotto")] = [](QDialog& d) {
    auto& f = static_cast<TFormLeggiLotto&>(d);
    EXPECT_EQ(f.BitBtn_OK->text(), QStringLiteral("Salva"));
    f.Edit_Prefisso->setText(QStringLiteral("L."));
    f.BitBtn_OK->click();
  };
  QString lotto;
  // In this mode the window edits the settings and names no batch, so no date is passed and the
  // confirming button reads "Salva".
  EXPECT_TRUE(LeggiLotto(lotto, QStringLiteral("Lotto"), QString(), LottoConfigurazione));
  EXPECT_EQ(PrefissoLotto, QStringLiteral("L."));
}

TEST_F(FinestraLotto, ARowsBatchGoesIntoItsDescription) {
  struct Caso {
    const char* nome;
    int posizione;
    bool spazio;
    int lunghezza;
    QString descrizione;
  };
  // In the cut case the part " Lotto 030524" takes 13 of the 17 characters, so 4 are left and
  // "Vite M6" becomes "Vite". Position 1 leaves the description alone, though the batch is still
  // returned; positions 0 and 2 both write into it.
  const Caso casi[] = {
      {"description", 0, true, 0, "Vite M6 Lotto 030524"},
      {"no blank after the prefix", 0, false, 0, "Vite M6 Lotto030524"},
      // 17 characters at most: the description part is cut before the batch.
      {"cut to the longest description", 2, true, 17, "Vite Lotto 030524"},
      {"code only", 1, true, 0, "Vite M6"},
  };
  LottoAutomatico = true;
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    LottoPosizione = c.posizione;
    LottoSpazioOk = c.spazio;
    LottoLunghezzaMax = c.lunghezza;
    // The description is both input and result, so it is set again for each case; otherwise the
    // batches of earlier cases would pile up in it.
    QString descrizione = QStringLiteral("Vite M6");
    QString lotto;
    EXPECT_TRUE(ChiediLottoRiga(DocumentoAttivo(), descrizione, lotto));
    EXPECT_EQ(lotto, QStringLiteral("030524"));
    EXPECT_EQ(descrizione, c.descrizione);
  }
}

}  // namespace
}  // namespace qo

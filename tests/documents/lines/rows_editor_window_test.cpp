// The rows editor's window: its buttons and menus reach their commands, the commands that
// decide something themselves, the grid's events and the controls of the pages.

#include "document_header/editing_state.h"
#include "document_lines/editor/rows_editor_commands.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/totals/editor_totals.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/lines/rows_editor_fixture.h"
#include "documents/store/files/document_files.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/system_settings.h"
#include "foundation/tools/calculator_window.h"
#include "platform/file_io.h"
#include "platform/placeholder.h"
#include "registry/tables/column_bulk_edit_window.h"
#include "support/scripted_port.h"
#include "support/ui_helpers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace qo {
namespace {

using test::DettaglioTest;

class FinestraDettaglioTest : public DettaglioTest {
 protected:
  void SetUp() override {
    DettaglioTest::SetUp();
    CreaArticoli({{{1, "A001"}, {3, "Vite M8"}, {4, "PZ"}, {5, "22"}, {6, "0,50"}}});
    ApriDettaglio(TipoDocFattura);
  }
  QAction* V(const char* nome) { return FinestraDettaglio().Voce(QLatin1String(nome)); }
};

// Each menu entry is there under its name with the shortcut of its command; Shift+F8 belongs
// to "Colonna "Costo"" alone.
TEST_F(FinestraDettaglioTest, MenuEntriesAndShortcuts) {
  const struct {
    const char* nome;
    const char* testo;
    const char* scorciatoia;
  } voci[] = {
      {"MenuImportaDati", "Importa Dati", "Ctrl+I"},
      {"MenuSalvaStampa", "Salva e &Stampa, Crea, Invia, ... doc.", "F4"},
      {"MenuSalvaContinua", "Salva e continua", "Shift+F3"},
      {"MenuStampaEtichette", "Stampa Etichette", "F11"},
      {"MenuSalvaEsci", "Salva ed &Esci", "F10"},
      {"MenuSalvaNuovo", "Salva-Duplica come Nuovo doc.", "Shift+F10"},
      {"MenuBollRaggruppato", "come Duplicato Raggruppato", "Shift+F5"},
      {"MenuListaImporta", "Importa Lista", "Shift+F4"},
      {"MenuElencoCrea", "Crea Elenco", "Shift+F6"},
      {"MenuAssegnaTotale", "Assegna il totale uguale a ...", "Ctrl+U"},
      {"MenuDescrizioneLunga", "Digita descrizione lunga", "F8"},
      {"MenuAggAuto", "Dati del Dettaglio in modo Automatico", "Ctrl+D"},
      {"MenuColonnaCosto", "Colonna \"Costo\"", "Shift+F8"},
      {"MenuCreaDatiRiga", "Crea con Dati riga", ""},
      {"MenuPrezziQuantita", "Prezzi x Quantità", "Ctrl+G"},
      {"MenuScontoInPrezzo", "Converti Sconto in Prezzo Scontato", "Shift+F2"},
      {"MenuEliminaCodiceQta0", "le righe con Codice e Quantità = 0", "Shift+F7"},
      {"MenuEliminaImporto0", "gli altri dati sulle righe con Importo = 0", "Ctrl+F12"},
      {"MenuOmaggio", "Segna / Togli  \" - Omaggio\"", "Ctrl+O"},
      {"MenuListinoPersonale", "Listino Personale Cliente", "Ctrl+Alt+L"},
      {"MenuTabellaDescrizioni", "Tabella delle Descrizioni", "Ctrl+T"},
      {"MenuRicerca", "&Ricerca", "F5"},
      {"MenuRicercaRapida", "Ricerca Rapida", "Ctrl+F5"},
      {"MenuVisualizzaArticolo", "Visualizza/Modifica Anagrafica", "F7"},
      {"MenuAssocia", "Associa nuovo Articolo “New”", "Ctrl+W"},
      {"MenuCreaInserisci", "&Crea e inserisci", "F6"},
      {"MenuRaggruppa", "Raggruppa Articoli", "F12"},
      {"MenuRicercaAltro", "Ricerca su altro Archivio", "Ctrl+R"},
      {"MenuTrovaTesto", "Trova", "Ctrl+F"},
      {"MenuTrovaSucc", "Trova succ.", "F3"},
      {"MenuDuplicati", "Articolo Duplicato nel Dettaglio", "Ctrl+Alt+D"},
      {"MenuCalcolatrice", "&Calcolatrice", "Alt+F3"},
      {"MenuQuantitaTotale", "Calcola Quantità Totale", "F9"},
      {"MenuControlloDdt", "Controlla e Gestisci DdT", "Alt+F5"},
      {"MenuDBDefault", "Distinta Base di Default", "Ctrl+E"},
      {"MenuProduzioneManuale", "Produzione Manuale", "F2"},
      {"MenuVenditaDettaglio", "Passa a Vendita al Dettaglio", "Ctrl+Alt+V"},
      {"MenuSpostaMerce", "Sposta Merce fra Magazzini", "Ctrl+F7"},
  };
  for (const auto& v : voci) {
    SCOPED_TRACE(v.nome);
    QAction* voce = V(v.nome);
    ASSERT_NE(voce, nullptr);
    // The grouped duplicate and the duplicate check take the names of the series and of the
    // articles when the document is prepared.
    const std::string_view nome(v.nome);
    if (nome != "MenuBollRaggruppato" && nome != "MenuDuplicati")
      EXPECT_EQ(voce->text(), QString::fromUtf8(v.testo));
    EXPECT_EQ(voce->shortcut(), QKeySequence(QString::fromLatin1(v.scorciatoia)));
  }
  int conShiftF8 = 0;
  for (QAction* a : FinestraDettaglio().findChildren<QAction*>())
    if (a->shortcut() == QKeySequence(QStringLiteral("Shift+F8"))) ++conShiftF8;
  EXPECT_EQ(conShiftF8, 1);
  // The popup menu holds the four entries of its own and the shared ones.
  TFormMfat3& f = FinestraDettaglio();
  QStringList popup;
  for (QAction* a : f.PopupMenu1->actions()) popup << a->objectName();
  EXPECT_TRUE(popup.contains(QStringLiteral("MenuDigitaFinoA")));
  EXPECT_TRUE(popup.contains(QStringLiteral("MenuCancellaRiga")));
  EXPECT_EQ(V("MenuDuplicati")->text(), QStringLiteral("Articolo Duplicato"));
}

// The multi-warehouse entries and the gift mark have no effect in this program: the rows, the
// grid and the modified flag stay as they were, and no routine of a later subsystem is reached.
TEST_F(FinestraDettaglioTest, EntriesWithoutEffectChangeNothing) {
  G().ImpostaCella(ColDescrizione(), 1, QStringLiteral("una riga"));
  ContaRigheDettaglio();
  DettaglioModificato = false;
  const quint64 nonCostruiti = platform::NonCostruitiRaggiunti();
  for (const char* nome :
       {"MenuSpostaMerce", "MenuCaricaAltroMag", "MenuSceltaMagazzini", "MenuOmaggio"}) {
    SCOPED_TRACE(nome);
    ASSERT_NE(V(nome), nullptr);
    V(nome)->trigger();
    EXPECT_EQ(C(ColDescrizione(), 1), QStringLiteral("una riga"));
    EXPECT_FALSE(DettaglioModificato);
  }
  EXPECT_EQ(platform::NonCostruitiRaggiunti(), nonCostruiti);
}

TEST_F(FinestraDettaglioTest, ToolButtonsRunTheirEntries) {
  TFormMfat3& f = FinestraDettaglio();
  G().ImpostaCella(ColDescrizione(), 1, QStringLiteral("una riga"));
  ContaRigheDettaglio();
  porta().Rispondi(2);  // "Confermi la cancellazione di tutte le righe": no
  f.Tasto(QStringLiteral("MenuAzzeraDettaglio"))->click();
  EXPECT_EQ(C(ColDescrizione(), 1), QStringLiteral("una riga"));
  porta().Rispondi(1);
  f.Tasto(QStringLiteral("MenuAzzeraDettaglio"))->click();
  EXPECT_TRUE(C(ColDescrizione(), 1).isEmpty());
  EXPECT_TRUE(DettaglioModificato);
  EXPECT_EQ(f.Tasto(QStringLiteral("MenuAzzeraDettaglio"))->text(), QStringLiteral("Azzera"));
}

// The editor hides the tool buttons of commands the document cannot use: on a sales invoice
// with no quick search and no additional archives, "Rapida" and "Altro" are gone from the
// tool bar (hidden through the tool bar's own action, the only way Qt hides them), while
// "Azzera" stays.
TEST_F(FinestraDettaglioTest, ToolButtonsOfUnusableCommandsLeaveTheToolBar) {
  TFormMfat3& f = FinestraDettaglio();
  const auto mostrato = [&f](const char* voce) {
    QToolButton* tasto = f.Tasto(QLatin1String(voce));
    for (QAction* a : f.ToolBar1->actions())
      if (f.ToolBar1->widgetForAction(a) == tasto) return a->isVisible();
    ADD_FAILURE() << voce;
    return false;
  };
  EXPECT_FALSE(mostrato("MenuRicercaRapida"));
  EXPECT_FALSE(mostrato("MenuRicercaAltro"));
  EXPECT_TRUE(mostrato("MenuAzzeraDettaglio"));
  f.show();
  EXPECT_FALSE(f.Tasto(QStringLiteral("MenuRicercaRapida"))->isVisible());
  EXPECT_TRUE(f.Tasto(QStringLiteral("MenuAzzeraDettaglio"))->isVisible());
}

// "Modifica dati colonna" opens the quick column change on the current column over the used
// rows: the prices are doubled and the amounts follow.
TEST_F(FinestraDettaglioTest, TheQuickColumnChangeChangesTheColumnAndTheAmountsFollow) {
  DigitaEInvio(ColCodice(), 1, QStringLiteral("A001"));
  DigitaEInvio(ColCodice(), 2, QStringLiteral("A001"));
  DigitaEInvio(ColQuantita(), 2, QStringLiteral("4"));
  EXPECT_EQ(C(ColImporto(), 2), QStringLiteral("2,00"));
  G().setCurrentCell(1, ColPrezzo());
  DettaglioModificato = false;
  int mostrate = 0;
  porta().gestori[QStringLiteral("TFormModCol")] = [&mostrate](QDialog& d) {
    auto& f = static_cast<TFormModCol&>(d);
    ++mostrate;
    EXPECT_EQ(f.SpinEdit_A->value(), 2);  // the used rows
    f.RadioButton[ModificaNumero]->setChecked(true);
    f.ComboBox_Operatore->setCurrentIndex(2);  // *
    f.Edit_Numero->setText(QStringLiteral("2"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  V("MenuModificaColonna")->setEnabled(true);
  V("MenuModificaColonna")->trigger();
  EXPECT_EQ(mostrate, 1);
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("1,00"));
  EXPECT_EQ(C(ColPrezzo(), 2), QStringLiteral("1,00"));
  EXPECT_EQ(C(ColImporto(), 1), QStringLiteral("1,00"));
  EXPECT_EQ(C(ColImporto(), 2), QStringLiteral("4,00"));
  EXPECT_TRUE(DettaglioModificato);
  // Cancelled: nothing changes.
  DettaglioModificato = false;
  porta().messaggi.clear();
  porta().gestori[QStringLiteral("TFormModCol")] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  V("MenuModificaColonna")->trigger();
  EXPECT_EQ(C(ColPrezzo(), 1), QStringLiteral("1,00"));
  EXPECT_FALSE(DettaglioModificato);
}

TEST_F(FinestraDettaglioTest, BuiltEntriesShowNoMissingRoutineMessage) {
  // "Stampa Etichette" opens the label window, and no "not available" message follows.
  bool etichette = false;
  porta().gestori[QStringLiteral("FormStEtic")] = [&etichette](QDialog& d) {
    etichette = true;
    d.reject();
  };
  V("MenuStampaEtichette")->setEnabled(true);
  V("MenuStampaEtichette")->trigger();
  EXPECT_TRUE(etichette);
  for (const QString& t : porta().testiMostrati())
    EXPECT_FALSE(t.contains(QStringLiteral("non disponibile"))) << t.toStdString();
  porta().messaggi.clear();
  V("MenuDuplicati")->trigger();  // built: its own message only
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_FALSE(porta().messaggi[0].testo.contains(QStringLiteral("non disponibile")));
}

// Through the editing loop: leaving with "Annulla" commits nothing of the cell being typed;
// "Salva" commits it and the document is stored with it.
TEST_F(FinestraDettaglioTest, CancelCommitsNothingAndSaveCommitsTheCell) {
  porta().gestori[QStringLiteral("FormMfat3")] = [](QDialog& d) {
    auto& f = static_cast<TFormMfat3&>(d);
    Digita(ColCodice(), 1, QStringLiteral("A001"));
    test::Clicca(f, QStringLiteral("BitBtn1"));
  };
  ApriGestioneDocumento(TipoDocFattura, 3, 0, false, false, false, true, true, false, false);
  EXPECT_FALSE(Leggi(TipoDocFattura, 1));
  EXPECT_TRUE(porta().messaggi.empty());

  porta().gestori[QStringLiteral("FormMfat3")] = [](QDialog& d) {
    auto& f = static_cast<TFormMfat3&>(d);
    Digita(ColCodice(), 1, QStringLiteral("A001"));
    test::Clicca(f, QStringLiteral("BitBtn3_Salva"));
  };
  ApriGestioneDocumento(TipoDocFattura, 3, 0, false, false, false, true, true, false, false);
  ASSERT_TRUE(Leggi(TipoDocFattura, 1));
  ASSERT_EQ(ContaRighe(), 1);
  EXPECT_EQ(RigheDocAttivo->REC.DSCR, QStringLiteral("Vite M8"));
  EXPECT_DOUBLE_EQ(RigheDocAttivo->REC.PRZ, 0.5);
  EXPECT_DOUBLE_EQ(TestataDocAttiva.REC.TOT_FATTURA, 0.61);
}

// "Salva" reads the rows grid into the document at most once and computes the totals once: the
// check of the VAT rates before leaving the rows and the save's own preparation share them.
TEST_F(FinestraDettaglioTest, ASaveReadsTheGridOnceAndComputesTheTotalsOnce) {
  int passaggi = -1;
  int calcoli = -1;
  porta().gestori[QStringLiteral("FormMfat3")] = [&passaggi, &calcoli](QDialog& d) {
    auto& f = static_cast<TFormMfat3&>(d);
    DigitaEInvio(ColCodice(), 1, QStringLiteral("A001"));
    DigitaEInvio(ColCodice(), 2, QStringLiteral("A001"));
    Digita(ColQuantita(), 2, QStringLiteral("3"));
    passaggi = PassaggiGrigliaInRighe();
    calcoli = CalcoliTotaliDocumentoDettaglio();
    test::Clicca(f, QStringLiteral("BitBtn3_Salva"));
  };
  ApriGestioneDocumento(TipoDocFattura, 3, 0, false, false, false, true, true, false, false);
  ASSERT_GE(passaggi, 0);
  EXPECT_LE(PassaggiGrigliaInRighe() - passaggi, 1);
  EXPECT_EQ(CalcoliTotaliDocumentoDettaglio() - calcoli, 1);
  ASSERT_TRUE(Leggi(TipoDocFattura, 1));
  ASSERT_EQ(ContaRighe(), 2);
  // 1 + 3 pieces at 0,50: 2,00 taxable, 0,44 VAT at 22%.
  EXPECT_DOUBLE_EQ(TestataDocAttiva.REC.TOT_IMPONIBILE, 2.0);
  EXPECT_DOUBLE_EQ(TestataDocAttiva.REC.TOT_FATTURA, 2.44);
}

// A fifth VAT rate stops "Salva" with the row to put right; the window stays.
TEST_F(FinestraDettaglioTest, SaveRefusesAFifthVatRateAndShowsTheRow) {
  int mostre = 0;
  porta().gestori[QStringLiteral("FormMfat3")] = [this, &mostre](QDialog& d) {
    auto& f = static_cast<TFormMfat3&>(d);
    if (++mostre > 1) {
      d.reject();
      return;
    }
    const char* aliquote[] = {"4", "5", "10", "22", "21"};
    for (int r = 1; r <= 5; ++r) {
      G().ImpostaCella(ColDescrizione(), r, QStringLiteral("riga"));
      G().ImpostaCella(ColQuantita(), r, QStringLiteral("1"));
      G().ImpostaCella(ColPrezzo(), r, QStringLiteral("10"));
      G().ImpostaCella(ColIva(), r, QString::fromLatin1(aliquote[r - 1]));
    }
    SegnaDettaglioModificato(true);
    test::Clicca(f, QStringLiteral("BitBtn3_Salva"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(G().currentRow(), 5);
    EXPECT_TRUE(porta().testiMostrati().join('\n').contains(QStringLiteral("Riga 5")));
    G().ImpostaCella(ColIva(), 5, QStringLiteral("22"));
    test::Clicca(f, QStringLiteral("BitBtn3_Salva"));
  };
  ApriGestioneDocumento(TipoDocFattura, 3, 0, false, false, false, true, true, false, false);
  ASSERT_TRUE(Leggi(TipoDocFattura, 1));
  EXPECT_EQ(ContaRighe(), 5);
  EXPECT_EQ(mostre, 1);
}

TEST_F(FinestraDettaglioTest, SaveAndContinueDoesNothingOnAReadOnlyDocument) {
  DocModificabileOk = false;
  SalvaEContinua();
  EXPECT_EQ(PassoRipresa, 0);
  EXPECT_TRUE(FinestraDettaglio().isVisible());
}

TEST_F(FinestraDettaglioTest, ClearingTheEInvoiceDataKeepsRowsAndTotals) {
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  t.sFattutaPa = QStringLiteral("dati");
  t.nf_Xml = QStringLiteral("IT123_0001.xml");
  t.StatoFE = 3;
  t.TOT_FATTURA = 12.2;
  porta().Rispondi(2);
  AzzeraDatiFEDettaglio();
  EXPECT_EQ(t.nf_Xml, QStringLiteral("IT123_0001.xml"));
  porta().Rispondi(1);
  AzzeraDatiFEDettaglio();
  EXPECT_TRUE(t.sFattutaPa.isEmpty());
  EXPECT_TRUE(t.nf_Xml.isEmpty());
  EXPECT_EQ(t.StatoFE, 0);
  EXPECT_DOUBLE_EQ(t.TOT_FATTURA, 12.2);
}

TEST_F(FinestraDettaglioTest, TheCalculatorReplacesANumberAndAppendsToAText) {
  porta().gestori[QStringLiteral("TFormCalc")] = [](QDialog& d) {
    static_cast<TFormCalc&>(d).ImpostaEspressione(QStringLiteral("6*7"));
    test::Clicca(d, QStringLiteral("Button_Riporta"));
  };
  G().ImpostaCella(ColQuantita(), 1, QStringLiteral("3"));
  G().setCurrentCell(1, ColQuantita());
  CalcolatriceDettaglio();
  EXPECT_EQ(C(ColQuantita(), 1), QStringLiteral("42"));
  G().ImpostaCella(ColDescrizione(), 1, QStringLiteral("Tubo lungo"));
  G().setCurrentCell(1, ColDescrizione());
  CalcolatriceDettaglio();
  EXPECT_EQ(C(ColDescrizione(), 1), QStringLiteral("Tubo lungo 42"));
  // Closed without transferring: the quantity stays.
  porta().gestori[QStringLiteral("TFormCalc")] = [](QDialog& d) { d.reject(); };
  G().setCurrentCell(1, ColQuantita());
  CalcolatriceDettaglio();
  EXPECT_EQ(C(ColQuantita(), 1), QStringLiteral("42"));
}

TEST_F(FinestraDettaglioTest, TypingTheQuantityEmptiesThePackagesItFills) {
  GestioneColli = 1;
  G().ImpostaCella(ColColli(), 2, QStringLiteral("4"));
  G().setCurrentCell(2, ColQuantita());
  Tasto(Qt::Key_5);
  EXPECT_TRUE(C(ColColli(), 2).isEmpty());
  G().ImpostaCella(ColQuantita(), 2, QStringLiteral("4"));
  G().setCurrentCell(2, ColColli());
  Tasto(Qt::Key_5);
  EXPECT_EQ(C(ColQuantita(), 2), QStringLiteral("4"));
  GestioneColli = 4;
  Tasto(Qt::Key_5);
  EXPECT_TRUE(C(ColQuantita(), 2).isEmpty());
}

TEST_F(FinestraDettaglioTest, TotalLocksAndDatesOfTheVariousPage) {
  TFormMfat3& f = FinestraDettaglio();
  Rec_TestFatt2v& t = TestataDocAttiva.REC;
  struct Caso {
    bool blocca;
    bool cent;
    bool assegnato;
    int codice;
  } casi[] = {{true, true, true, 1},
              {false, true, true, 2},
              {false, true, false, 3},
              {false, false, true, 0}};
  for (const Caso& c : casi) {
    f.CheckBox_blocca->setChecked(c.blocca);
    f.CheckBox_Cent->setChecked(c.cent);
    CentesimoIvaAssegnato = c.assegnato;
    f.CheckBox_bloccaClick();
    EXPECT_EQ(t.TpBloccaTot, c.codice);
  }
  // The registration button sets the competence date too while its picker is hidden.
  f.DateTimePicker2->setDate(QDate(2024, 1, 1));
  f.DateTimePicker3->setDate(QDate(2024, 1, 2));
  f.Button_DataReg->click();
  EXPECT_EQ(f.DateTimePicker2->date(), QDate(2024, 5, 3));
  EXPECT_EQ(f.DateTimePicker3->date(), QDate(2024, 1, 2));  // its picker is shown
  f.Button_DataComp->click();
  EXPECT_EQ(f.DateTimePicker3->date(), QDate(2024, 5, 3));
  // A total box takes the amount format on leaving.
  f.Edit_TotDoc->setText(QStringLiteral("100"));
  f.TotaleManualeUscita(f.Edit_TotDoc);
  EXPECT_EQ(f.Edit_TotDoc->text(), QStringLiteral("100,00"));
  f.Edit_TotDoc->setText(QStringLiteral("0"));
  f.TotaleManualeUscita(f.Edit_TotDoc);
  EXPECT_EQ(f.Edit_TotDoc->text(), QStringLiteral("0,00"));
}

TEST_F(FinestraDettaglioTest, TheHelpPageFollowsTheType) {
  EXPECT_EQ(PaginaHelpDettaglio(1), QStringLiteral("vendite\\test3_fatture.html"));
  EXPECT_EQ(PaginaHelpDettaglio(6), QStringLiteral("acquisti\\test3_ddt_ac.html"));
  EXPECT_EQ(PaginaHelpDettaglio(30), QStringLiteral("acquisti\\test3_ord_forn.html"));
}

TEST_F(FinestraDettaglioTest, TheDescriptionLengthIsShownOnItsColumn) {
  TFormMfat3& f = FinestraDettaglio();
  LarghezzaDescrizione = 20;
  G().ImpostaCella(ColDescrizione(), 1, QStringLiteral("Vite a testa esagonale"));
  G().setCurrentCell(1, ColDescrizione());
  MostraDescrizioneRiga();
  EXPECT_EQ(f.Label_LungDescr->text(), QStringLiteral("Lung. 22/20"));
  G().setCurrentCell(1, ColQuantita());
  MostraDescrizioneRiga();
  EXPECT_TRUE(f.Label_LungDescr->text().isEmpty());
}

// The "Note" page of a type that manages notes shows the document's stored note, so that
// "Salva" and the closing question write back what was read and changed, never an empty page
// over a stored note.
TEST_F(FinestraDettaglioTest, TheNotesPageShowsTheStoredNoteBeforeSavingIt) {
  TFormMfat3& f = FinestraDettaglio();
  NumDocAttivo = 15;
  QTextDocument nota;
  nota.setPlainText(QStringLiteral("Consegnare al piano terra"));
  ASSERT_TRUE(SalvaNotaDoc(nota));
  GestioneNoteDoc = true;
  PreparaDettaglioDocumento();  // as the loop prepares the editor for the document
  ASSERT_TRUE(f.PaginaVisibile(f.TabSheet_Note));
  EXPECT_EQ(f.RichEdit_Note->toPlainText(), QStringLiteral("Consegnare al piano terra"));

  const auto riletta = [] {
    QTextDocument letta;
    EXPECT_TRUE(CaricaNotaDoc(letta));
    return letta.toPlainText();
  };
  test::Clicca(f, QStringLiteral("Button_NoteSalva"));
  EXPECT_EQ(riletta(), QStringLiteral("Consegnare al piano terra"));

  // A change is kept by "Salva", and by "Si" to the question when the editor closes.
  f.RichEdit_Note->setPlainText(QStringLiteral("Consegnare al primo piano"));
  test::Clicca(f, QStringLiteral("Button_NoteSalva"));
  EXPECT_EQ(riletta(), QStringLiteral("Consegnare al primo piano"));
  f.RichEdit_Note->setPlainText(QStringLiteral("Chiamare prima"));
  porta().Rispondi(0);  // "Salvare le modifiche": Annulla keeps the editor open
  EXPECT_FALSE(f.FormCloseQuery());
  porta().Rispondi(1);
  EXPECT_TRUE(f.FormCloseQuery());
  EXPECT_EQ(riletta(), QStringLiteral("Chiamare prima"));
  EXPECT_TRUE(f.FormCloseQuery());  // saved: nothing more is asked
  EXPECT_TRUE(porta().risposte.empty());
}

// A stored note that cannot be read whole (cut short) is told, and the page never writes over
// it: "Salva" is refused with the file as it was.
TEST_F(FinestraDettaglioTest, TheNotesPageNeverWritesOverANoteItCouldNotRead) {
  TFormMfat3& f = FinestraDettaglio();
  NumDocAttivo = 16;
  const QByteArray tagliata("{\\rtf1\\ansi {\\b Consegnare al piano");
  ASSERT_TRUE(platform::SalvaFileIntero(NomeFileNotaDoc(), tagliata));
  GestioneNoteDoc = true;
  porta().messaggi.clear();
  PreparaDettaglioDocumento();
  ASSERT_FALSE(porta().messaggi.empty());
  EXPECT_TRUE(porta().messaggi[0].testo.contains(QFileInfo(NomeFileNotaDoc()).fileName()));

  f.RichEdit_Note->setPlainText(QString());
  test::Clicca(f, QStringLiteral("Button_NoteSalva"));
  EXPECT_TRUE(f.FormCloseQuery());
  QByteArray dopo;
  ASSERT_TRUE(platform::LeggiFileIntero(NomeFileNotaDoc(), dopo));
  EXPECT_EQ(dopo, tagliata);
}

// With notes management off the page is hidden and no note file is touched; showing the notes
// on opening with no note file creates none.
TEST_F(FinestraDettaglioTest, WithoutNotesManagementNoNoteIsTouched) {
  TFormMfat3& f = FinestraDettaglio();
  NumDocAttivo = 17;
  GestioneNoteDoc = false;
  PreparaDettaglioDocumento();
  EXPECT_FALSE(f.PaginaVisibile(f.TabSheet_Note));
  EXPECT_TRUE(f.FormCloseQuery());
  GestioneNoteDoc = true;
  MostraNoteDoc = true;
  PreparaDettaglioDocumento();
  EXPECT_TRUE(f.PaginaVisibile(f.TabSheet_Note));
  EXPECT_TRUE(f.RichEdit_Note->toPlainText().isEmpty());
  EXPECT_FALSE(platform::EsisteFile(NomeFileNotaDoc()));
  EXPECT_FALSE(platform::EsisteFile(NomeFileNotaDefault()));
  // Typed into the empty page and saved, the note is made.
  f.RichEdit_Note->setPlainText(QStringLiteral("Nuova nota"));
  test::Clicca(f, QStringLiteral("Button_NoteSalva"));
  QTextDocument letta;
  ASSERT_TRUE(CaricaNotaDoc(letta));
  EXPECT_EQ(letta.toPlainText(), QStringLiteral("Nuova nota"));
}

// "Modifica" on the page of a document without a note makes it from the type's default note
// (made first), opens it in the text viewer and then shows it on the page.
TEST_F(FinestraDettaglioTest, ModifyMakesTheNoteFromTheDefaultAndShowsIt) {
  TFormMfat3& f = FinestraDettaglio();
  NumDocAttivo = 18;
  GestioneNoteDoc = true;
  PreparaDettaglioDocumento();
  EXPECT_EQ(f.findChild<QPushButton*>(QStringLiteral("Button_NoteCrea"))->toolTip(),
            QStringLiteral("Se non esiste, crea il file \"Note\" associato al documento "
                           "inizializzandolo con il contenuto del file ") +
                QFileInfo(NomeFileNotaDefault()).fileName());
  bool vista = false;
  porta().gestori[QStringLiteral("TFormVisMan")] = [&vista](QDialog& d) {
    vista = true;
    d.close();
  };
  test::Clicca(f, QStringLiteral("Button_NoteModifica"));
  EXPECT_TRUE(vista);
  EXPECT_TRUE(platform::EsisteFile(NomeFileNotaDefault()));
  ASSERT_TRUE(platform::EsisteFile(NomeFileNotaDoc()));
  EXPECT_TRUE(f.RichEdit_Note->toPlainText().startsWith(QStringLiteral("T:")));
  EXPECT_FALSE(f.RichEdit_Note->isReadOnly());
  EXPECT_TRUE(f.FormCloseQuery());  // loaded, not changed: nothing is asked
}

}  // namespace
}  // namespace qo

namespace qo {
namespace {

// "Parametri" opens the type's parameters window; confirmed, the editor takes the saved
// parameters (the last typed column follows "Digitare dati fino a").
TEST_F(FinestraDettaglioTest, ParametriApreLaFinestraDelTipoEIlDettaglioLiSegue) {
  TFormMfat3& f = FinestraDettaglio();
  bool aperta = false;
  porta().gestori[QStringLiteral("TFormSysFat")] = [&aperta](QDialog& d) {
    aperta = true;
    test::Controllo<QComboBox>(d, QStringLiteral("DigitaFinoA"))->setCurrentIndex(2);
    test::Clicca(d, QStringLiteral("BitBtn_Ok"));
  };
  f.Button_Par->click();
  EXPECT_TRUE(aperta);
  EXPECT_EQ(DigitaFinoA, 2);
  EXPECT_EQ(UltimaColonnaDigitata, 2);
  EXPECT_TRUE(f.Button_Par->isEnabled());
}

// The entry options the rules read while a cell is typed are the boxes as the person left
// them: each box clicked on and off is seen at once, and so is a box set by the program.
TEST_F(FinestraDettaglioTest, TheEntryOptionsFollowEveryBoxClickedOrSet) {
  TFormMfat3& f = FinestraDettaglio();
  const struct {
    const char* nome;
    bool OpzioniDettaglio::*campo;
  } caselle[] = {
      {"CheckBox_RicCod", &OpzioniDettaglio::ricercaCodice},
      {"CheckBox_RicDes", &OpzioniDettaglio::ricercaDescrizione},
      {"CheckBox_AggQta", &OpzioniDettaglio::aggiornaQta},
      {"CheckBox_Nascondi", &OpzioniDettaglio::nascondi},
      {"CheckBox_Foto", &OpzioniDettaglio::foto},
      {"CheckBox_QtaPos", &OpzioniDettaglio::soloQtaPositiva},
      {"CheckBox_Sottoscorta", &OpzioniDettaglio::sottoscorta},
      {"CheckBox_InsNvo", &OpzioniDettaglio::nuovoProdotto},
      {"CheckBox_Rip", &OpzioniDettaglio::riporta},
      {"CheckBox_RipArt", &OpzioniDettaglio::riportaArticolo},
      {"CheckBox_RipBar", &OpzioniDettaglio::riportaBarre},
      {"CheckBox_RipFor", &OpzioniDettaglio::riportaFornitore},
      {"CheckBox_Maiusc", &OpzioniDettaglio::maiuscolo},
      {"CheckBox_Colori", &OpzioniDettaglio::colori},
      {"CheckBox_TotStampa", &OpzioniDettaglio::totaleStampa},
  };
  for (const auto& c : caselle) {
    SCOPED_TRACE(c.nome);
    auto* casella = test::Controllo<QCheckBox>(f, QLatin1String(c.nome));
    ASSERT_NE(casella, nullptr);
    const bool prima = casella->isChecked();
    ASSERT_EQ(f.LeggiOpzioniDettaglio().*c.campo, prima);
    // The other options stay as they were.
    OpzioniDettaglio attese = f.LeggiOpzioniDettaglio();
    attese.*c.campo = !prima;
    casella->click();
    EXPECT_EQ(f.LeggiOpzioniDettaglio(), attese);
    attese.*c.campo = prima;
    casella->click();
    EXPECT_EQ(f.LeggiOpzioniDettaglio(), attese);
    casella->setChecked(!prima);
    EXPECT_EQ(f.LeggiOpzioniDettaglio().*c.campo, !prima);
    casella->setChecked(prima);
  }

  // The amount-change mode: 0 with the box unticked, 2 price, 1 discount in whole steps
  // ("10+5..."), 3 discount with decimals.
  f.CheckBox_Importo->setChecked(false);
  EXPECT_EQ(f.LeggiOpzioniDettaglio().modoImporto, 0);
  f.CheckBox_Importo->click();
  f.RadioButton_Prezzo->click();
  EXPECT_EQ(f.LeggiOpzioniDettaglio().modoImporto, 2);
  f.RadioButton_Sconto->click();
  if (f.CheckBox_ScPiu->isChecked()) f.CheckBox_ScPiu->click();
  EXPECT_EQ(f.LeggiOpzioniDettaglio().modoImporto, 3);
  f.CheckBox_ScPiu->click();
  EXPECT_EQ(f.LeggiOpzioniDettaglio().modoImporto, 1);
  f.CheckBox_Importo->click();
  EXPECT_EQ(f.LeggiOpzioniDettaglio().modoImporto, 0);
  ImpostaModoImporto(2);
  EXPECT_EQ(f.LeggiOpzioniDettaglio().modoImporto, 2);

  // The page shown first, chosen in its box.
  f.ComboBox_Pagina->setCurrentIndex(3);
  EXPECT_EQ(f.LeggiOpzioniDettaglio().pagina, 4);

  // The options remembered come back on the boxes when the next document is opened, and the
  // record follows them.
  OpzioniDettaglio ricordate = f.LeggiOpzioniDettaglio();
  ricordate.ricercaDescrizione = !ricordate.ricercaDescrizione;
  ricordate.soloQtaPositiva = !ricordate.soloQtaPositiva;
  ricordate.maiuscolo = !ricordate.maiuscolo;
  ricordate.modoImporto = 3;
  RicordaOpzioniDettaglio(ricordate);
  f.CheckBox_RicDes->setChecked(!ricordate.ricercaDescrizione);
  f.CheckBox_QtaPos->setChecked(!ricordate.soloQtaPositiva);
  f.CheckBox_Maiusc->setChecked(!ricordate.maiuscolo);
  ApriDettaglio(TipoDocFattura);
  const OpzioniDettaglio o = f.LeggiOpzioniDettaglio();
  EXPECT_EQ(o.ricercaDescrizione, ricordate.ricercaDescrizione);
  EXPECT_EQ(o.soloQtaPositiva, ricordate.soloQtaPositiva);
  EXPECT_EQ(o.maiuscolo, ricordate.maiuscolo);
  EXPECT_EQ(o.modoImporto, 3);
  EXPECT_EQ(o.ricercaDescrizione, f.CheckBox_RicDes->isChecked());
  EXPECT_EQ(o.maiuscolo, f.CheckBox_Maiusc->isChecked());
}

// "Consenti la ricerca con parte della descrizione" ticked by a click: a part of a description
// typed on a row without code is searched and the article chosen enters the rows; unticked,
// the text stays a description and nothing is searched.
TEST_F(FinestraDettaglioTest, TheDescriptionSearchFollowsItsBoxAsClicked) {
  TFormMfat3& f = FinestraDettaglio();
  int ricerche = 0;
  porta().gestori[QStringLiteral("FormRicer")] = [&ricerche](QDialog& d) {
    ++ricerche;
    test::Clicca(d, QStringLiteral("BitBtn5"));
  };
  const auto articoliNelleRighe = [this] {
    int n = 0;
    for (int r = 1; r < G().rowCount(); ++r)
      n += C(ColCodice(), r).trimmed() == QLatin1String("A001") ? 1 : 0;
    return n;
  };
  for (const bool ricerca : {true, false, true}) {
    SCOPED_TRACE(ricerca);
    if (f.CheckBox_RicDes->isChecked() != ricerca) f.CheckBox_RicDes->click();
    for (int r = 1; r < G().rowCount(); ++r) {
      G().ImpostaCella(ColCodice(), r, QString());
      G().ImpostaCella(ColDescrizione(), r, QString());
    }
    const int prima = ricerche;
    DigitaEInvio(ColDescrizione(), 1, QStringLiteral("Vite"));
    EXPECT_EQ(ricerche - prima, ricerca ? 1 : 0);
    EXPECT_EQ(articoliNelleRighe(), ricerca ? 1 : 0);
  }
}

// Articles found by a part of their description fill the rows from the one the description was
// typed on, in the articles' order: one chosen article lands on that row however the search
// window confirms it; "Tutti tab." takes every article found, so with the fixture's codeless
// "Vite" and "Vite M8" both found by "vite", the first fills the typed row and "Vite M8" the
// next, and the codeless one is warned about.
TEST_F(FinestraDettaglioTest, TheArticlesFoundByTheirDescriptionFillTheRowsFromTheTypedOne) {
  TFormMfat3& f = FinestraDettaglio();
  if (!f.CheckBox_RicDes->isChecked()) f.CheckBox_RicDes->click();
  const struct {
    const char* digitato;
    const char* conferma;
    const char* codice1;
    const char* descrizione1;
    const char* codice2;
    const char* descrizione2;
    bool senzaCodice;  // the warning about an article without code
  } casi[] = {
      {"m8", "BitBtn3", "A001", "Vite M8", "", "", false},
      {"m8", "BitBtn5", "A001", "Vite M8", "", "", false},
      {"vite", "BitBtn5", "", "Vite", "A001", "Vite M8", true},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string(c.digitato) + " " + c.conferma);
    for (int r = 1; r < G().rowCount(); ++r) {
      G().ImpostaCella(ColCodice(), r, QString());
      G().ImpostaCella(ColDescrizione(), r, QString());
    }
    porta().messaggi.clear();
    int ricerche = 0;
    const char* conferma = c.conferma;
    porta().gestori[QStringLiteral("FormRicer")] = [&ricerche, conferma](QDialog& d) {
      ++ricerche;
      test::Clicca(d, QLatin1String(conferma));
    };
    DigitaEInvio(ColDescrizione(), 1, QLatin1String(c.digitato));
    EXPECT_EQ(ricerche, 1);
    EXPECT_EQ(C(ColCodice(), 1).trimmed(), QLatin1String(c.codice1));
    EXPECT_EQ(C(ColDescrizione(), 1).trimmed(), QLatin1String(c.descrizione1));
    EXPECT_EQ(C(ColCodice(), 2).trimmed(), QLatin1String(c.codice2));
    EXPECT_EQ(C(ColDescrizione(), 2).trimmed(), QLatin1String(c.descrizione2));
    EXPECT_EQ(porta().testiMostrati().join('\n').contains(QStringLiteral(" senza codice")),
              c.senzaCodice)
        << porta().testiMostrati().join('\n').toStdString();
  }
}

}  // namespace
}  // namespace qo

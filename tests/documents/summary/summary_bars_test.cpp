// The summary window's two button bars, driven as a person drives them: "Altri ..." switches
// the bars, the buttons that share a place stand in one place, the export buttons show for
// their modes and types and reach their routines, the reference date shows on both bars and a
// double click on it changes the working date.

#include "../store_test_support.h"
#include "../test_registries.h"
#include "document_summaries/document_summaries.h"
#include "document_summaries/summary_collections_window.h"
#include "document_summaries/summary_options.h"
#include "document_summaries/summary_window.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "einvoice/import/sdi_portal_window.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/dialogs/input_window.h"
#include "platform/grid.h"
#include "platform/placeholder.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/default_archives.h"
#include "summary_registries.h"
#include "support/ui_helpers.h"
#include "support/window_fit.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Drives the summary window TFormRiepil with clicks and double clicks over a small archive that
// SetUp writes before each test: two documents of types 1, 2 and 5 for 2024. A test builds the
// window from a type, a mode and the TuttoIlAnno choice, calls CaricaERiepiloga where it needs the
// list, then finds controls by object name and checks their state, the messages or the stored
// documents. Dialogs are answered through porta(), so a handler or a queued answer must be in
// place before the click that opens them. The mode, the working date and the registries are
// globals, set before the window that uses them is built.
class BarreRiepilogoTest : public test::ArchivioDocTest {
 protected:
  void SetUp() override {
    ArchivioDocTest::SetUp();
    // Globals outlive a test, so the year, order and electronic invoice mode are set back to known
    // values here; otherwise a sub-mode chosen by one test would decide which buttons the next
    // window shows.
    AnnoAttivo = 2024;
    FasiLavorazione = 0;
    OrdineRiepilogo = 0;
    SottoModoFE = 0;
    AzioneFE = 0;
    OpzioniRiep = OpzioniRiepilogo();
    test::CreaRegistriRiepilogo();
    // A fatal assertion inside a called helper leaves only that helper, so SetUp has to ask for
    // itself whether to stop before writing documents.
    if (HasFatalFailure()) return;
    // Two documents of each type used below.
    for (const int tipo : {1, 2, 5}) {
      // The archive of the type is created empty before the inner loop, so documents 1 and 2 are
      // the only ones the list can find.
      CreaArchivioVuoto(test::DocArchivio(tipo));
      for (const int numero : {1, 2}) {
        Documento doc;
        doc.Tipo = tipo;
        doc.Anno = 2024;
        doc.Numero = numero;
        doc.Chiave = ChiaveDocAzzerata();
        // Key and header carry the same customer code, 101 for document 1 and 102 for document 2.
        // The test on missing customers relies on neither code being 555.
        doc.Chiave.REC.NOMECLIFATT = 100 + numero;
        doc.Testata = TestataDocNuova();
        // The reference points into the header just assigned. Assigning a fresh header after this
        // line would wipe the fields filled through it.
        Rec_TestFatt2v& t = doc.Testata.REC;
        t.NOMECLIFATT = 100 + numero;
        t.NUM_FATT = numero;
        t.DGG = 10;
        // The month follows the number: document 1 is dated 10/01/2024 and document 2 10/02/2024,
        // so number order and date order agree.
        t.DMM = static_cast<std::uint16_t>(numero);
        t.DAA = 2024;
        t.DestFattNom1 = QStringLiteral("Cliente %1").arg(numero);
        t.TOT_IMPONIBILE = 100;
        t.TOT_FATTURA = 122;
        ASSERT_TRUE(ScriviDocumento(doc, true, true));
      }
      Documento archivio = test::DocArchivio(tipo);
      // The stored last number has to match the highest number written above, which is 2.
      archivio.Numero = 2;
      ASSERT_TRUE(ScriviUltimoNumero(archivio));
    }
  }

  // The registries are released before the base class takes down its own environment, the reverse
  // of the order in SetUp. SottoModoFE is cleared because the export test ends with it at 1.
  void TearDown() override {
    test::LiberaRegistriRiepilogo();
    SottoModoFE = 0;
    ArchivioDocTest::TearDown();
  }

  // The range starts and ends in 2024, the year of the stored documents, so both documents of a
  // type fall inside it. The letter A turns up again in the folder name checked by the export
  // test.
  static SceltaRiepilogo TuttoIlAnno() {
    SceltaRiepilogo s;
    s.AnnoDa = s.AnnoA = 2024;
    s.Bollettari = QStringLiteral("A");
    return s;
  }

  // Gives the page in front as a pointer, which the tests compare with the TabSheet_Tasti widgets
  // to tell which bar is showing.
  static QWidget* PaginaTasti(TFormRiepil& f) {
    return test::Controllo<QTabWidget>(f, QStringLiteral("PageControl_Tasti"))->currentWidget();
  }

  // A label has no click method to call, so the mouse event is built by hand. sendEvent delivers
  // it at once and does not take ownership: the event can live on the stack, and any dialog opened
  // by the handler has already been answered when this returns.
  static void DoppioClic(QWidget* w) {
    QMouseEvent evento(QEvent::MouseButtonDblClick, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &evento);
  }
};

// Checks the content of both bars from two tables of names and captions, then goes to the second
// bar and back. An empty caption in a table means that only the presence of the control is
// checked.
TEST_F(BarreRiepilogoTest, AltriPassaDaUnaBarraAllAltraEOgniTastoStaNellaSua) {
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  // Each control of a bar, with its caption where it has one.
  const std::vector<std::pair<const char*, const char*>> prima = {
      {"Button_Ordina", "Ordina"},
      {"Button_OrInv", "Inverti"},
      {"Button_trov", "Trova"},
      {"Button_succ", ""},
      {"Button_Rivis", "Rivisualizza"},
      {"Button_VisDoc", "Visualizza doc"},
      {"Button_StDoc", "Stampa...doc"},
      {"Button_StRiep", "Stampa Riepilogo"},
      {"Button_RegInc", "Reg. Incasso"},
      {"Button_ModInc", "Modifica Inc."},
      {"Button_IncMult", "Incasso Multiplo"},
      {"Button_RiBa", "Ri.Ba."},
      {"Button_ec", "E/Conto"},
      {"Button_cl", "Cliente"},
      {"Button_ScarDoc", "Contabilizza"},
      {"Button_Fil", "Riepilogo GDO"},
      {"Button_Firma", "Firma digitale"},
      {"Button_pec", "Invio -> pec"},
      {"Button_Arch", "Archiviazione"},
      {"Button_Comm", "Esporta x il Commercialista"},
      {"Button_InvArch", "Invio file archivio FE (zip)"},
      {"Button_SdI", "Importa Dati SdI"},
      {"Button_pecSdi", "Scarica da pec"},
      {"Button_AntXml", "Anteprima F.E."},
      {"Button_Nuovo1", ""},
      {"Button_calc", ""},
      {"Button_PNcont", ""},
      {"Button_Cart", ""},
      {"Button_OptCol", ""},
      {"Button_Altri1", "Altri ..."},
      {"BitBtn1", "Chiudi"},
      {"CheckBox_InSucc", "Ripeti"},
      {"CheckBox_AutoRiv", "Auto"},
      {"Label_Oggi1", ""},
      {"Label_2clic", "Con il doppio clic del mouse effettuare:"}};
  const std::vector<std::pair<const char*, const char*>> seconda = {
      {"Label_Oggi2", ""}, {"Button_Nasc", "Nascondi riga"}, {"Button_Raggr", "Raggruppa"},
      {"Button_Nuovo2", "Nuovo doc."}, {"Button_Agenti", "Calcola Pr."},
      {"CheckBox_ProvAll", "tutti"}, {"Button_ExpRiep", "Esporta"}, {"Button_Map", "Mappa"},
      {"Button_Blocca", "Blocca"}, {"Button_Fasia", "Tipo"}, {"Button_Fasib", "Fase"},
      {"Button_Fasic", "Fine"}, {"Button_Tr", ""}, {"Button_Ev", ""},
      {"CheckBox_TrAuto", "Auto"}, {"CheckBox_No", "Inverti"}, {"CheckBox_TrTutti", "tutti"},
      {"CheckBox_CtrlNome", "Nome"}, {"CheckBox_CtrlNum", "Num."}, {"Button_Ctrl", "Controlla"},
      {"Button_Help", ""}, {"Button_Altri12", "Altri ..."}, {"JvXPButton3", "Chiudi"}};
  auto* barra1 = test::Controllo<QWidget>(finestra, QStringLiteral("TabSheet_Tasti1"));
  auto* barra2 = test::Controllo<QWidget>(finestra, QStringLiteral("TabSheet_Tasti2"));
  // The pairs hold pointers to the tables, so the vectors are not copied for the loop.
  for (const auto& [barra, controlli] : {std::pair{barra1, &prima}, std::pair{barra2, &seconda}})
    for (const auto& [nome, testo] : *controlli) {
      SCOPED_TRACE(nome);
      // The search starts from the bar, not from the window, so a control that moved to the other
      // bar is reported as missing.
      QWidget* w = barra->findChild<QWidget*>(QLatin1String(nome));
      ASSERT_NE(w, nullptr);
      if (*testo == '\0') continue;
      // Push buttons and check boxes share QAbstractButton and its text. Whatever else has a
      // caption in the tables must be a QLabel, or the cast in the other branch gives null.
      if (auto* b = qobject_cast<QAbstractButton*>(w))
        EXPECT_EQ(b->text(), QString::fromUtf8(testo));
      else
        EXPECT_EQ(qobject_cast<QLabel*>(w)->text(), QString::fromUtf8(testo));
    }
  // This button has no caption in the table above, so its tooltip is what identifies it.
  EXPECT_EQ(test::Controllo<QWidget>(finestra, QStringLiteral("Button_succ"))->toolTip(),
            QStringLiteral("Continua la ricerca della frase all'interno della tabella"));

  // Either bar leaves the window short enough for a 1024x670 screen.
  EXPECT_LE(finestra.minimumSizeHint().height(), 670);
  EXPECT_EQ(PaginaTasti(finestra), barra1);
  test::Clicca(finestra, QStringLiteral("Button_Altri1"));
  EXPECT_LE(finestra.minimumSizeHint().height(), 670);
  EXPECT_EQ(PaginaTasti(finestra), barra2);
  // The fit is checked again after each switch, because a page's controls matter to the layout
  // when that page is in front.
  EXPECT_EQ(test::DifettiAdattamento(finestra), QStringList())
      << test::DifettiAdattamento(finestra).join(u'\n').toStdString();
  test::Clicca(finestra, QStringLiteral("Button_Altri12"));
  EXPECT_EQ(PaginaTasti(finestra), barra1);
  EXPECT_EQ(test::DifettiAdattamento(finestra), QStringList())
      << test::DifettiAdattamento(finestra).join(u'\n').toStdString();

  // The VAT register has no second bar to go to.
  TFormRiepil registro(1, RiepilogoRegistroIva, TuttoIlAnno());
  // isHidden reads the widget's own flag, while isVisible would also depend on every parent being
  // shown.
  EXPECT_TRUE(test::Controllo<QPushButton>(registro, QStringLiteral("Button_Altri1"))->isHidden());
  // Nor the "Documenti" and "Totali" pages: the register's page is the one in front.
  auto* pagine = test::Controllo<QTabWidget>(registro, QStringLiteral("PageControl1"));
  QStringList visibili;
  // A hidden tab still counts in count(), so the visible ones are gathered by asking for each
  // index.
  for (int i = 0; i < pagine->count(); ++i)
    if (pagine->isTabVisible(i)) visibili << pagine->tabText(i);
  EXPECT_EQ(visibili, QStringList{QStringLiteral("Registro")});
  EXPECT_EQ(pagine->tabText(pagine->currentIndex()), QStringLiteral("Registro"));
}

// Buttons that take turns are expected to share one parent widget, and that shared parent is how
// the test recognises a single place.
TEST_F(BarreRiepilogoTest, ITastiCheSiAlternanoStannoNelloStessoPosto) {
  TFormRiepil finestra(1, RiepilogoIncassi, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  const std::vector<std::vector<const char*>> posti = {
      {"Button_StRiep", "Button_Firma", "Button_pecSdi"},
      {"Button_RegInc", "Button_pec", "Button_Fil"},
      {"Button_ModInc", "Button_Arch", "Button_RiBa"},
      {"Button_StDoc", "Button_Comm", "Button_InvArch", "Button_SdI"},
      {"Button_IncMult", "Button_AntXml"}};
  for (const auto& posto : posti) {
    // The first name of each list gives the reference parent for the whole list.
    QWidget* primo = test::Controllo<QWidget>(finestra, QLatin1String(posto[0]));
    ASSERT_NE(primo, nullptr);
    for (const char* nome : posto) {
      SCOPED_TRACE(nome);
      EXPECT_EQ(test::Controllo<QWidget>(finestra, QLatin1String(nome))->parentWidget(),
                primo->parentWidget());
    }
  }
  // Collections of invoices: registering on the bar, and "Ri.Ba." bringing its page to front.
  EXPECT_FALSE(test::Controllo<QPushButton>(finestra, QStringLiteral("Button_RegInc"))->isHidden());
  // Button_RegInc and Button_Fil share a place, as do Button_ModInc and Button_RiBa. With
  // collections, the place of the first pair shows Button_RegInc, so Button_Fil must be hidden.
  EXPECT_FALSE(test::Controllo<QPushButton>(finestra, QStringLiteral("Button_RiBa"))->isHidden());
  EXPECT_TRUE(test::Controllo<QPushButton>(finestra, QStringLiteral("Button_Fil"))->isHidden());
  test::Clicca(finestra, QStringLiteral("Button_RiBa"));
  EXPECT_EQ(test::Controllo<QTabWidget>(finestra, QStringLiteral("PageControl2"))->currentWidget(),
            finestra.PagineIncassi->TabSheet5_RiBa_St);
}

// For each case the window is built anew, the hidden buttons are checked, then the visible ones
// are checked and clicked. The effect of a click is measured against counts taken just before it.
TEST_F(BarreRiepilogoTest, LeEsportazioniSecondoModoETipoRaggiungonoLeLoroRoutine) {
  // The sub-mode is kept apart from type and mode because it reaches the window through the global
  // SottoModoFE, not through the constructor.
  struct Caso {
    const char* nome;
    int tipo, modo, sottoModo;
    std::vector<const char*> visibili, nascosti;
  };
  const std::vector<Caso> casi = {
      {"fatture", 1, RiepilogoDocumenti, 0, {"Button_Fil", "Button_ExpRiep"},
       {"Button_Comm", "Button_InvArch", "Button_SdI", "Button_pecSdi"}},
      {"ddt", 2, RiepilogoDocumenti, 0, {"Button_ExpRiep"},
       {"Button_Fil", "Button_Comm", "Button_InvArch", "Button_SdI"}},
      {"commercialista", 1, RiepilogoElettronici, 1, {"Button_Comm"},
       {"Button_Fil", "Button_ExpRiep", "Button_InvArch", "Button_SdI", "Button_StDoc"}},
      {"archivio zip acquisti", 5, RiepilogoElettronici, 3, {"Button_InvArch"},
       {"Button_Fil", "Button_ExpRiep", "Button_Comm", "Button_SdI"}},
      {"dati SdI", 1, RiepilogoElettronici, 2, {"Button_SdI"},
       {"Button_Fil", "Button_ExpRiep", "Button_Comm", "Button_InvArch"}},
      {"dati da pec", 1, RiepilogoDatiPec, 0, {"Button_pecSdi", "Button_ExpRiep"},
       {"Button_Fil", "Button_Comm", "Button_InvArch", "Button_SdI"}},
  };
  for (const Caso& caso : casi) {
    SCOPED_TRACE(caso.nome);
    // Set before the window is built, so that the constructor and the loading already see the
    // sub-mode of this case.
    SottoModoFE = caso.sottoModo;
    TFormRiepil finestra(caso.tipo, caso.modo, TuttoIlAnno());
    finestra.CaricaERiepiloga();
    for (const char* nome : caso.nascosti) {
      SCOPED_TRACE(nome);
      EXPECT_TRUE(test::Controllo<QPushButton>(finestra, QLatin1String(nome))->isHidden());
    }
    for (const char* nome : caso.visibili) {
      SCOPED_TRACE(nome);
      auto* b = test::Controllo<QPushButton>(finestra, QLatin1String(nome));
      // Fatal on purpose: clicking a button that should have been visible would only add
      // misleading failures.
      ASSERT_FALSE(b->isHidden());
      if (QLatin1String(nome) == QLatin1String("Button_pecSdi")) continue;  // its own window
      // Each click reaches its routine once: the Filconad file asks first (answered no), the
      // accountant's export finds no electronic file, the SdI data import opens its window
      // on the list with the exchange-system columns, and the list export reaches a routine
      // of a subsystem not built yet.
      const QLatin1String n(nome);
      // Both counts keep growing through the test, so the checks below compare them with these
      // starting values instead of with fixed numbers.
      const quint64 prima = platform::NonCostruitiRaggiunti();
      const std::size_t messaggi = porta().messaggi.size();
      // The answer is queued before the click because the question is asked while click() is still
      // running.
      if (n == QLatin1String("Button_Fil")) porta().Rispondi(2);
      QStringList titoliSdi;
      // The handler is looked up by window name, and the static_cast relies on that name belonging
      // to a TFormDati_Sdi. It copies the first row of the list, which holds the titles, then
      // rejects the dialog so that click() can return. If the list had no rows, value(0) would
      // give an empty list and the title checks would fail cleanly.
      if (n == QLatin1String("Button_SdI"))
        porta().gestori[QStringLiteral("TFormDati_Sdi")] = [&titoliSdi](QDialog& d) {
          auto& f = static_cast<TFormDati_Sdi&>(d);
          titoliSdi = f.Elenco().righe.value(0);
          d.reject();
        };
      b->click();
      if (n == QLatin1String("Button_SdI")) {
        for (const char* t : {"Progr.", "Data", "Fatt", "Stato FE", "Numero (SdI)",
                              "Data Cons (SdI)", "Partita IVA", "Imponibile", "/B"})
          EXPECT_TRUE(titoliSdi.contains(QLatin1String(t))) << t;
      } else if (n == QLatin1String("Button_Fil")) {
        // Exactly one new message: after answer 2 to the question nothing further is shown.
        ASSERT_EQ(porta().messaggi.size(), messaggi + 1);
        EXPECT_TRUE(porta().messaggi.back().testo.startsWith(
            QStringLiteral("Confermi esportazione Riepilogo su Filconad")));
      } else if (n == QLatin1String("Button_Comm") || n == QLatin1String("Button_InvArch")) {
        // The listed documents have no electronic file: the warning naming them (when the
        // list has any), then that no file was found.
        ASSERT_GT(porta().messaggi.size(), messaggi);
        // Only the last message is compared, since a warning may come before it; the assertion
        // above makes sure back() belongs to this click.
        EXPECT_EQ(porta().messaggi.back().testo, QStringLiteral("Non è stato trovato alcun file"));
      } else {
        // Of the buttons clicked here, Button_ExpRiep is the one that gets to this branch. A
        // difference of exactly 1 also catches a click handled twice.
        EXPECT_EQ(platform::NonCostruitiRaggiunti(), prima + 1);
      }
    }
  }
  // The accountant's folder is named after the side, the series and the working date.
  SottoModoFE = 1;
  TFormRiepil finestra(5, RiepilogoElettronici, TuttoIlAnno());
  // Day and month are written without leading zeros: a working date of 15 March 2024 gives
  // FE-Ricevute-A-15-3-2024. Type 5 gives the "Ricevute" side of the name.
  EXPECT_EQ(finestra.NomeEsportazioneCommercialista(),
            QStringLiteral("FE-Ricevute-A-%1-%2-%3").arg(GiornoLavoro).arg(MeseLavoro).arg(AnnoLavoro));
  EXPECT_EQ(test::Controllo<QPushButton>(finestra, QStringLiteral("Button_Comm"))->toolTip(),
            QStringLiteral("Consente di creare la cartella (") +
                finestra.NomeEsportazioneCommercialista() +
                QStringLiteral(") per il Commercialista che contiene i file relativi alle FE "
                               "presenti nel riepilogo"));
}

TEST_F(BarreRiepilogoTest, StampaRaggruppaEMappaFannoIlLoroLavoro) {
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  // The print and the grouping are built: neither reaches a routine not built.
  const quint64 prima = platform::NonCostruitiRaggiunti();
  // The string has 108 characters: S at indexes 0 to 106 and N at index 107.
  StampaTabellareScelte = QString(107, u'S') + u'N';  // the list printed in the text kind
  // The preview is closed as soon as it opens, so that the click on the print button can return.
  porta().gestori[QStringLiteral("FormAnteprimaSt")] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("BitBtn_Esci"));
  };
  for (const char* nome : {"Button_StRiep", "Button_Raggr"}) {
    SCOPED_TRACE(nome);
    auto* b = test::Controllo<QPushButton>(finestra, QLatin1String(nome));
    ASSERT_FALSE(b->isHidden());
    b->click();
  }
  // One comparison covers both clicks, as the count was taken before the loop.
  EXPECT_EQ(platform::NonCostruitiRaggiunti(), prima);
  // The map of an empty summary has no first point to place.
  auto* mappa = test::Controllo<QPushButton>(finestra, QStringLiteral("Button_Map"));
  ASSERT_FALSE(mappa->isHidden());
  mappa->click();
  EXPECT_TRUE(porta().testiMostrati().join(u'\n').contains(
      QStringLiteral("Mancano le coordinate del primo punto")));
  // Grouped rows stay grouped until the list is read again.
  auto* raggruppa = test::Controllo<QPushButton>(finestra, QStringLiteral("Button_Raggr"));
  // Button_Raggr was clicked in the loop above, which is why it is disabled here; Button_Rivis
  // reads the list again and enables it.
  EXPECT_FALSE(raggruppa->isEnabled());
  test::Clicca(finestra, QStringLiteral("Button_Rivis"));
  EXPECT_TRUE(raggruppa->isEnabled());
}

// Takes the date dialog through three outcomes in turn: another date confirmed, a date cancelled,
// and a return to the computer's date. Each step starts from the state left by the one before, so
// their order matters.
TEST_F(BarreRiepilogoTest, IlDoppioClicSullaDataDiRiferimentoCambiaLaDataDiLavoro) {
  // The flag and the reference date are set first, because ImpostaDataLavoro works out the working
  // date from them. The window is built afterwards so that its labels start at 15/03/2024.
  DataPcOk = false;
  DataRiferimento = QDateInDateTime(QDate(2024, 3, 15));
  ImpostaDataLavoro();
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* oggi1 = test::Controllo<QLabel>(finestra, QStringLiteral("Label_Oggi1"));
  auto* oggi2 = test::Controllo<QLabel>(finestra, QStringLiteral("Label_Oggi2"));
  EXPECT_FALSE(oggi1->isHidden());
  EXPECT_FALSE(oggi2->isHidden());
  EXPECT_EQ(oggi1->text(), QStringLiteral("15/03/2024"));
  EXPECT_EQ(oggi2->text(), oggi1->text());

  // Another date chosen and confirmed: the working date, the active year and the summary's
  // year follow it, and both labels show it; the editor's document keeps its year.
  porta().gestori[QStringLiteral("TFormDataOggi")] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("RadioButton2"));
    test::Controllo<QDateEdit>(d, QStringLiteral("DateTimePicker1"))->setDate(QDate(2023, 5, 10));
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  DoppioClic(oggi1);
  // Shows that the double click really opened the dialog, so the values below come from it.
  EXPECT_EQ(porta().gestoriChiamati.count(QStringLiteral("TFormDataOggi")), 1u);
  EXPECT_EQ(AnnoLavoro, 2023);
  EXPECT_EQ(MeseLavoro, 5);
  EXPECT_EQ(GiornoLavoro, 10);
  EXPECT_EQ(AnnoAttivo, 2023);
  EXPECT_EQ(finestra.Anno(), 2023);
  EXPECT_EQ(AnnoDocAttivo, 2024);  // the editor's document (the fixture's) keeps its year
  EXPECT_EQ(oggi1->text(), QStringLiteral("10/05/2023"));
  EXPECT_EQ(oggi2->text(), QStringLiteral("10/05/2023"));

  // Cancelled from the second bar: nothing changes.
  porta().gestori[QStringLiteral("TFormDataOggi")] = [](QDialog& d) {
    test::Controllo<QDateEdit>(d, QStringLiteral("DateTimePicker1"))->setDate(QDate(2022, 1, 1));
    test::Clicca(d, QStringLiteral("BitBtn2"));
  };
  DoppioClic(oggi2);
  EXPECT_EQ(AnnoLavoro, 2023);
  EXPECT_EQ(oggi2->text(), QStringLiteral("10/05/2023"));

  // Following the computer's date, the labels are hidden on both bars.
  porta().gestori[QStringLiteral("TFormDataOggi")] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("RadioButton1"));
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  DoppioClic(oggi2);
  EXPECT_TRUE(oggi1->isHidden());
  EXPECT_TRUE(oggi2->isHidden());
  EXPECT_EQ(AnnoAttivo, OggiPc().year());
  // SetUp of this class does not reset these globals, so they are put back here, with
  // ImpostaDataLavoro last to bring the working date into line with them.
  DataPcOk = true;
  DataRiferimento = 0;
  ImpostaDataLavoro();
}

TEST_F(BarreRiepilogoTest, IlSegnoSuTuttiIDocumentiConTutti) {
  // "tutti" with "Non Trasf." on delivery notes: one question per document (they are not
  // four), each document marked.
  TFormRiepil finestra(2, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  // The marking controls are on the second bar, so the test goes there first, as a person would.
  test::Clicca(finestra, QStringLiteral("Button_Altri1"));
  test::Clicca(finestra, QStringLiteral("CheckBox_TrTutti"));
  test::Clicca(finestra, QStringLiteral("CheckBox_No"));
  // One answer for each of the two delivery notes, both queued before the single click that asks
  // the two questions.
  porta().Rispondi(1);
  porta().Rispondi(1);
  test::Clicca(finestra, QStringLiteral("Button_Tr"));
  for (const int numero : {1, 2}) {
    // The documents are read again from the archive, so the test proves that the mark was stored
    // and not merely shown in the grid.
    const std::optional<Documento> doc = LeggiDocumento(2, 2024, 0, numero);
    ASSERT_TRUE(doc.has_value());
    EXPECT_TRUE(doc->Testata.REC.TrasfIncass) << numero;
  }
}

// Replaces the customers' registry with one that lacks the invoices' customers, then checks that
// the error names the customer as written in the document.
TEST_F(BarreRiepilogoTest, LIntestatarioCheNonEInAnagraficaSiDiceColNome) {
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  EXPECT_EQ(test::Controllo<QPushButton>(finestra, QStringLiteral("Button_cl"))->text(),
            QStringLiteral("Cliente"));
  // A customers' registry without the invoices' customers.
  test::RegistroProva registro(AClienti7, {{1, 30}});
  // The sole party has code 555, while the documents carry 101 and 102, so a lookup by code finds
  // nothing.
  registro.Aggiungi({{1, "Altro Cliente"}})->CodiceInt = 555;
  RecArchivio* salvato = ArchivioClienti;
  ArchivioClienti = &registro.a;
  // Used as a scope guard: its deleter puts the global pointer back even when an ASSERT leaves the
  // test early. Being declared after registro, it is destroyed first, so ArchivioClienti never
  // points to a registry that is already gone.
  const std::unique_ptr<RecArchivio*, void (*)(RecArchivio**)> ripristino(
      &salvato, [](RecArchivio** a) { ArchivioClienti = *a; });
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  // Each button on its own row (the same error at once is shown once).
  for (const auto& [pulsante, riga] : {std::pair{"Button_cl", 2}, std::pair{"Button_ec", 1}}) {
    SCOPED_TRACE(pulsante);
    // Row 0 holds the titles, so row 2 is document 2 and the message must name "Cliente 2"; row 1
    // gives "Cliente 1".
    griglia->setCurrentCell(riga, 1);
    // Cleared so that the count of one and the first message both belong to the click that
    // follows.
    porta().messaggi.clear();
    test::Clicca(finestra, QLatin1String(pulsante));
    ASSERT_EQ(porta().messaggi.size(), 1u) << porta().testiMostrati().join(u'|').toStdString();
    EXPECT_EQ(porta().messaggi[0].testo,
              QStringLiteral("Errore: \"Cliente %1\" non trovato").arg(riga));
  }
  // The caption depends on the type given to the constructor, so this window needs no loading.
  TFormRiepil acquisti(5, RiepilogoDocumenti, TuttoIlAnno());
  EXPECT_EQ(test::Controllo<QPushButton>(acquisti, QStringLiteral("Button_cl"))->text(),
            QStringLiteral("Fornitore"));
}

// Follows a search through both documents and past the end: row 1, row 2, then nothing found.
TEST_F(BarreRiepilogoTest, TrovaECercaAncoraNellaTabella) {
  TFormRiepil finestra(1, RiepilogoDocumenti, TuttoIlAnno());
  finestra.CaricaERiepiloga();
  auto* griglia = test::Controllo<platform::Griglia>(finestra, QStringLiteral("JvSg1v"));
  auto* ancora = test::Controllo<QPushButton>(finestra, QStringLiteral("Button_succ"));
  EXPECT_FALSE(ancora->isEnabled());
  porta().gestori[QStringLiteral("TFormLeggiStr")] = [](QDialog& d) {
    // The phrase is in lower case while the stored names are "Cliente 1" and "Cliente 2", so the
    // rows found below also show that case is ignored.
    test::Scrivi(d, QStringLiteral("Edit1"), QStringLiteral("cliente"));
    test::Clicca(d, QStringLiteral("BitBtn1"));
  };
  test::Clicca(finestra, QStringLiteral("Button_trov"));
  EXPECT_EQ(griglia->currentRow(), 1);
  EXPECT_TRUE(ancora->isEnabled());
  test::Clicca(finestra, QStringLiteral("Button_succ"));
  EXPECT_EQ(griglia->currentRow(), 2);
  // Standing on the last match is not enough to switch the button off; that takes a search that
  // fails, as the next click does.
  EXPECT_TRUE(ancora->isEnabled());
  // Past the last document: not found, the follow-up is off until a search finds again.
  test::Clicca(finestra, QStringLiteral("Button_succ"));
  EXPECT_FALSE(ancora->isEnabled());
  // The phrase is a global that outlives the window, so it is emptied to keep it out of later
  // tests.
  FraseRicercaGriglia.clear();
}

}  // namespace
}  // namespace qo

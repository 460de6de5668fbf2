// The main window built offscreen: its menus, tabs, tool bars, header sections and status
// bar, the layout rules, the tool-button choices, the menu visibility rules and the
// dispatch of every command to the subsystem that does the work.

#include "shell/main_window.h"
#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "platform/menu_accelerators.h"
#include "platform/placeholder.h"
#include "shell/main_window_commands.h"
#include "shell/main_window_layout.h"
#include "shell/main_window_menu_state.h"
#include "shell/menu_visibility.h"
#include "shell/menu_visibility_rules.h"
#include "shell/menus.h"
#include "shell/program_data.h"
#include "support/test_environment.h"
#include "support/ui_helpers.h"

#include <QDialog>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>

#include <memory>

namespace qo {
namespace {

// A Qt message handler is a plain function pointer and can carry no state, so the texts it
// receives are gathered here at namespace level.
QStringList Messaggi;

// Severity and context are dropped and nothing is passed on, so while this handler is installed
// Qt's messages go to the list instead of the usual output.
void CatturaMessaggi(QtMsgType, const QMessageLogContext&, const QString& testo) {
  Messaggi << testo;
}

// Each test gets a new fixture and a new window, but the settings the window works from are
// globals that outlive both. SetUp therefore puts them back to a known state first; a test that
// changes one of the globals listed there needs no clean-up of its own.
class FinestraPrincipale : public test::AmbienteTest {
 protected:
  void SetUp() override {
    // The base environment is prepared before the window exists and is taken down after it is
    // gone, so the window lives entirely inside it.
    AmbienteTest::SetUp();
    ScelteBarreSN.clear();
    ScelteTrasferimentiSN.clear();
    ScelteMenuVerticaliSN.clear();
    // Zero stands for no saved height: the layout then picks its own, 90 on a window 1000 wide.
    AltezzaPagine = 0;
    MultiCaricatoOk = true;
    ModoRete = false;
    PostazioneServer = false;
    NumPostazioni = 1;
    for (bool& v : MenuAreaVisibileOk) v = true;
    DirArchivi = DirProgramma + QStringLiteral("/Dati/Archivi");
    // Built only after the globals above are set, so that the constructor cannot see values left
    // by an earlier test.
    finestra_ = std::make_unique<TForm1>();
    Dimensiona(1000);
    // Clearing and installing come after construction, so the list starts empty and holds only
    // what is reported while the test body runs.
    Messaggi.clear();
    precedente_ = qInstallMessageHandler(CatturaMessaggi);
  }
  void TearDown() override {
    // The earlier handler goes back before the window is destroyed; messages from its destruction
    // no longer reach the list.
    qInstallMessageHandler(precedente_);
    finestra_.reset();
    AmbienteTest::TearDown();
  }

  // Gives the window a width and lays its widgets out, as showing it would.
  void Dimensiona(int larghezza) {
    f().resize(larghezza, 700);
    // The window is never shown here, so no show or layout event would place the widgets.
    // Invalidating drops the cached sizes and activating recomputes at once. The outer layout goes
    // first because it gives the central widget the size that the inner layout then divides.
    for (QLayout* l : {f().layout(), f().centralWidget()->layout()}) {
      l->invalidate();
      l->activate();
    }
  }

  // Valid between SetUp and TearDown. A test that replaces finestra_ must fetch items and buttons
  // again, since pointers taken from the old window die with it.
  TForm1& f() { return *finestra_; }
  // Looks the item up by object name on the current window. T uses the result without a null
  // check, so it needs a name that exists.
  QAction* A(const char* nome) { return f().Voce(QString::fromLatin1(nome)); }
  // An item's caption as the person reads it, without its accelerator mark.
  QString T(const char* nome) { return platform::TestoSenzaAcceleratore(A(nome)->text()); }
  QToolButton* B(const char* nome) { return f().Pulsante(QString::fromLatin1(nome)); }

  std::unique_ptr<TForm1> finestra_;
  // The handler that was active before SetUp, kept so that TearDown can restore it.
  QtMessageHandler precedente_ = nullptr;
};

TEST_F(FinestraPrincipale, MainMenuHasItsTopLevelItemsInOrder) {
  // Each entry joins object name and caption with "=", accelerator marks included. Comparing whole
  // lists makes a missing, extra, renamed or moved item fail, and the output shows both lists.
  const QStringList attesi = {
      "Anagrafica_1=&Anagrafica",    "Vendite_2=&Documenti",       "Acquisti_3=A&cquisti",
      "ecClienti_4=&E/Conto",        "Magazzino_5=&Movimenti",     "Pnota_6=&P. nota",
      "Scadenze_7=&Scadenze",        "Analisi_8=A&nalisi",         "Archivi_9=A&rchivi",
      "abelle_10=&Tabelle",          "Utilit_11=&Utilità",         "Help_12=&Help",
      // Letters the captions' own marks leave free: "i" of Assistenza, "o" of Donazione;
      // every letter of "Appuntamenti" is taken by the items before it.
      "eleassistenza_14=Ass&istenza", "Appuntamenti1=Appuntamenti", "Donazione1=D&onazione"};
  QStringList trovati;
  for (const QAction* a : f().menuBar()->actions())
    trovati << a->objectName() + QLatin1Char('=') + a->text();
  EXPECT_EQ(trovati, attesi);
  EXPECT_EQ(f().menuBar()->objectName(), QStringLiteral("MainMenu1"));
}

TEST_F(FinestraPrincipale, WorkAreasHaveTheirTabsToolBarsAndHeaders) {
  struct Riga {
    // Object names in these rows are read as Latin-1, while the caption is decoded as UTF-8.
    const char* pagina;
    const char* testo;
    int tag;
    const char* barra;
    const char* intestazione;
  };
  const Riga righe[] = {
      {"TabSheet1", "Anagrafica", 1, "ToolBar5", "HeaderControl2_Anag"},
      {"TabSheet2", "Documenti", 2, "ToolBar6_Vend", "HeaderControl1_Vend"},
      {"TabSheet3_Acq", "Acquisti", 3, "ToolBar4_Acqu", "HeaderControl3_Acqu"},
      {"TabSheet4", "E/Conto", 4, "ToolBar3", "HeaderControl4_Estc"},
      {"TabSheet5", "Movimenti", 5, "ToolBar2", "HeaderControl1_Mag"},
      {"TabSheet6", "P.nota", 6, "ToolBar1", "HeaderControl2_Pnot"},
      {"TabSheet7", "Scadenze", 7, "ToolBar7", "HeaderControl3_Scad"},
      {"TabSheet8", "Analisi", 8, "ToolBar8", "HeaderControl4_Anls"},
      {"TabSheet_App", "Appuntamenti", 0, "ToolBar9", "HeaderControl_App"},
  };
  QTabWidget* pagine = f().PageControl1;
  // Fatal on purpose: with fewer pages, widget(i) would return null in the loop and the test would
  // crash instead of failing.
  ASSERT_EQ(pagine->count(), 9);
  for (int i = 0; i < 9; ++i) {
    const Riga& r = righe[i];
    SCOPED_TRACE(r.pagina);
    QWidget* pagina = pagine->widget(i);
    EXPECT_EQ(pagina->objectName(), QLatin1String(r.pagina));
    EXPECT_EQ(pagine->tabText(i), QString::fromUtf8(r.testo));
    EXPECT_EQ(pagina->property("Tag").toInt(), r.tag);
    // The search starts at the page and goes through its descendants, so the bar must sit inside
    // its own page; a bar of that name on another page does not count.
    EXPECT_NE(pagina->findChild<QWidget*>(QLatin1String(r.barra)), nullptr);
    if (r.intestazione)
      EXPECT_NE(pagina->findChild<THeaderControl*>(QLatin1String(r.intestazione)), nullptr);
  }
  EXPECT_EQ(f().ComboBox1->toolTip(), QStringLiteral("Conto Attivo"));
  EXPECT_EQ(f().ComboBox1->parentWidget(), f().ToolBar1);
}

TEST_F(FinestraPrincipale, HeaderPanelAndStatusBarAsTheFormHasThem) {
  EXPECT_EQ(f().BitBtn1->text(), QStringLiteral("F i n e"));
  EXPECT_EQ(f().Label_Oggi->toolTip(),
            QStringLiteral("Data impostata nel programma utilizzata come data di default"));
  for (const char* nome : {"Panel1", "Panel2", "JvGradient1", "Image1", "Splitter1", "Bevel1",
                           "Label_Off_Line", "StatusBar1"})
    EXPECT_NE(f().findChild<QWidget*>(QLatin1String(nome)), nullptr) << nome;
  // Pixel widths of the four panels, from left to right.
  const int larghezze[4] = {255, 50, 50, 50};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(f().PannelloStato[i]->width(), larghezze[i]) << i;
}

// Every row of the tables becomes one item or button under a name of its own, with the
// caption of its row; a name used twice would let one command shadow another.
TEST_F(FinestraPrincipale, EveryMenuRowAndButtonExistsUnderAUniqueName) {
  // One set serves both loops, so a tool-bar button may not reuse the name of a menu item either.
  QSet<QString> nomi;
  for (const VoceMenu& v : VociMenu()) {
    const QString nome = QString::fromUtf8(v.nome);
    if (nome == QLatin1String("-")) continue;
    SCOPED_TRACE(nome.toStdString());
    EXPECT_FALSE(nomi.contains(nome));
    nomi.insert(nome);
    const QAction* a = f().Voce(nome);
    ASSERT_NE(a, nullptr);
    // A row with an empty caption is checked for existence only. The others are compared without
    // accelerator marks, because the window may add a mark that the table does not have.
    if (*v.testo)
      EXPECT_EQ(platform::TestoSenzaAcceleratore(a->text()),
                platform::TestoSenzaAcceleratore(QString::fromUtf8(v.testo)));
  }
  for (const PulsanteBarra& p : PulsantiBarre()) {
    const QString nome = QString::fromUtf8(p.nome);
    SCOPED_TRACE(nome.toStdString());
    EXPECT_FALSE(nomi.contains(nome));
    nomi.insert(nome);
    EXPECT_NE(f().findChild<QWidget*>(nome), nullptr);
    // An empty voce means the button names no menu item; a name that is given must be found among
    // the menu rows.
    if (*p.voce) EXPECT_NE(CercaVoceMenu(QString::fromUtf8(p.voce)), nullptr);
  }
}

// A keyboard user reaches every command by letters: in each menu, as it opens, every item
// shows one accelerator, no two items share it, and the captions' own letters stay where they
// were.
TEST_F(FinestraPrincipale, EveryMenuItemHasAnAcceleratorUniqueInItsMenu) {
  // The menu bar and the menus are handled alike through QWidget, which is where actions() comes
  // from.
  QList<QWidget*> menu{f().menuBar()};
  for (QMenu* m : f().findChildren<QMenu*>()) menu << m;
  for (QWidget* m : menu) {
    SCOPED_TRACE(m->objectName().toStdString());
    // A menu without items ("Donazione") is a command of the menu bar: not opened here.
    auto* tendina = qobject_cast<QMenu*>(m);
    if (tendina && tendina->actions().isEmpty()) tendina = nullptr;
    // Opening matters because captions can get their letters as the menu opens. Unlike exec(),
    // popup() returns at once, so the open menu can be examined in the same function.
    if (tendina) tendina->popup(QPoint(0, 0));
    QSet<int> lettere;
    QList<const QAction*> senza;
    for (const QAction* a : m->actions()) {
      // Hidden items count too: no two items of a menu ever share a letter.
      if (a->isSeparator()) continue;
      // For "&Stampa" this yields Alt+S, and key() below reduces it to S, so upper and lower case
      // count as the same letter. A caption without a mark yields an empty sequence.
      const QKeySequence tasto = QKeySequence::mnemonic(a->text());
      if (tasto.isEmpty()) {
        senza << a;
        continue;
      }
      EXPECT_FALSE(lettere.contains(tasto[0].key())) << a->objectName().toStdString();
      lettere.insert(tasto[0].key());
    }
    // An item goes without only when the others already hold every letter of its caption (an
    // item shared with another menu keeps the letter that menu gave it).
    for (const QAction* a : senza) {
      if (a->associatedObjects().size() > 1) continue;
      const QString testo = platform::TestoSenzaAcceleratore(a->text());
      for (const QChar c : testo)
        if (c.unicode() < 128 && c.isLetterOrNumber())
          EXPECT_TRUE(lettere.contains(QKeySequence::mnemonic(QStringLiteral("&") + c)[0].key()))
              << a->objectName().toStdString() << ": " << testo.toStdString() << " libera "
              << QString(c).toStdString();
    }
    if (tendina) tendina->hide();
  }
  // One condition serves all four names, so either letter is accepted for each of them.
  for (const char* nome : {"Clienti2", "Fornitori1", "Fatture1v", "TrasferiscinelleFatture2v"})
    EXPECT_TRUE(A(nome)->text().contains(QStringLiteral("&F")) ||
                A(nome)->text().contains(QStringLiteral("&C")))
        << nome;
  // A caption changed later gets its letter again: at once in an open menu, else when its
  // menu next opens.
  auto* clienti = qobject_cast<QMenu*>(A("Stampa2")->associatedObjects().value(0));
  ASSERT_NE(clienti, nullptr);
  A("Stampa2")->setText(QStringLiteral("Zeta"));
  clienti->popup(QPoint(0, 0));
  EXPECT_EQ(A("Stampa2")->text(), QStringLiteral("&Zeta"));
  // This change is made while the menu is open, so the mark must appear without another opening;
  // the one before it was made while the menu was closed.
  A("Stampa2")->setText(QStringLiteral("Stampa"));
  EXPECT_EQ(A("Stampa2")->text(), QStringLiteral("&Stampa"));
  clienti->hide();
}

// After Alt+D (the "Documenti" menu open), typing "f" reaches "Fatture".
TEST_F(FinestraPrincipale, TypingALetterInAnOpenMenuReachesItsItem) {
  QMenu* documenti = f().findChild<QMenu*>(QStringLiteral("Vendite_2"));
  ASSERT_NE(documenti, nullptr);
  documenti->popup(QPoint(0, 0));
  // A plain letter without Alt is enough inside an open menu. The event is delivered straight to
  // the menu and handled before sendEvent returns, so neither keyboard focus nor an event loop is
  // needed.
  QKeyEvent premuto(QEvent::KeyPress, Qt::Key_F, Qt::NoModifier, QStringLiteral("f"));
  QApplication::sendEvent(documenti, &premuto);
  EXPECT_EQ(documenti->activeAction(), A("Fatture1v"));
  documenti->hide();
}

TEST_F(FinestraPrincipale, ShortcutsAreBoundToTheirItems) {
  struct Riga {
    const char* voce;
    // The menu that must contain the item. Captions such as "Nuovo" and "Nuova" repeat across
    // menus, so the caption alone would not show that the item is in the right place.
    const char* genitore;
    const char* testo;
    const char* tasto;
  };
  const Riga righe[] = {
      {"Inserisci2", "Clienti2", "Nuovo", "Shift+F2"},
      {"Modifica2", "Clienti2", "Modifica", "F2"},
      {"Inserisci1", "Articoli1", "Nuovo", "F6"},
      {"ModificaRapida3_Art", "Articoli1", "Modifica Rapida", "Ctrl+F4"},
      {"EscisenzaBackup1", "Anagrafica_1", "Esci senza Backup", "Ctrl+E"},
      {"Inserisci_Ddt_Vd", "DdT1v", "Nuova", "F3"},
      {"Inserisci_Fat_Vd", "Fatture1v", "Nuova", "F4"},
      {"Inserisci_Fat_Ac", "Fatture1a", "Nuova", "F11"},
      {"Incassi1", "Vendite_2", "Registra Incassi", "F9"},
      {"SelezionaAzienda1", "Utilit_11", "Seleziona Attività / Studio", "F5"},
      {"Mettiinpausa1", "Utilit_11", "Metti in Pausa", "Ctrl+Z"},
      {"Manuale1", "Help_12", "Manuale", "Ctrl+M"},
      {"AvviasoftwareperTeleassistenza1", "Help_12", "Avvia Teleassistenza", "F12"},
  };
  for (const Riga& r : righe) {
    SCOPED_TRACE(r.voce);
    const QAction* a = A(r.voce);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(platform::TestoSenzaAcceleratore(a->text()), QString::fromUtf8(r.testo));
    EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(r.tasto)));
    EXPECT_EQ(a->shortcutContext(), Qt::WindowShortcut);
    const auto* menu = f().findChild<QMenu*>(QLatin1String(r.genitore));
    ASSERT_NE(menu, nullptr);
    // The cast is needed only because the action list holds non-const pointers; the action is not
    // changed.
    EXPECT_TRUE(menu->actions().contains(const_cast<QAction*>(a)));
  }
  // Both statement "Modifica" items show Shift+F12; the customers' one, found first, holds it.
  EXPECT_EQ(A("Modifica5")->shortcut(), QKeySequence(QStringLiteral("Shift+F12")));
  // Two items with the same key in window context would be ambiguous to Qt, and neither would be
  // triggered. The second one keeps the key for display but has widget context, so the first one
  // answers in the window.
  EXPECT_EQ(A("Modifica4")->shortcutContext(), Qt::WindowShortcut);
  EXPECT_EQ(A("Modifica5")->shortcutContext(), Qt::WidgetShortcut);
}

TEST_F(FinestraPrincipale, PageHeightAndTabWidthFollowTheWindow) {
  struct Riga {
    const char* nome;
    // The saved height fed in, where 0 means none; altezza is the height expected after the
    // layout. A linguetta of 0 means the tabs have no shared width.
    int altezzaPagine;
    int larghezza;
    int altezza;
    int linguetta;
  };
  // The saved height counts from 70 up: 69 gives way to the default of 90, while 70 is used as it
  // is. Without a saved height the narrow window gets 130 instead of 90, but a saved 150 holds
  // there too. At 1000 pixels the nine tabs share a width of 106, a little under 1000 / 9 = 111.
  const Riga righe[] = {
      {"first start, wide window", 0, 1000, 90, 106},
      {"narrow window", 0, 700, 130, 0},
      {"saved 69 is too low", 69, 1000, 90, 106},
      {"saved 70", 70, 1000, 70, 106},
      {"saved height on a narrow window", 150, 700, 150, 0},
  };
  for (const Riga& r : righe) {
    SCOPED_TRACE(r.nome);
    AltezzaPagine = r.altezzaPagine;
    Dimensiona(r.larghezza);
    // A window cannot be made narrower than its minimum size. If the resize was widened, the
    // expected numbers would not apply, so the test stops and prints the minimum width.
    ASSERT_EQ(f().width(), r.larghezza) << f().minimumSizeHint().width();
    // Called after both the saved height and the window width are in place, since the expected
    // result depends on the two together.
    DisponiPagine();
    EXPECT_EQ(f().PageControl1->height(), r.altezza);
    // PageControl1 is used elsewhere as a QTabWidget; the cast reaches Linguette(), the tab bar
    // that knows the shared width.
    auto* linguette = static_cast<TPageControl*>(f().PageControl1)->Linguette();
    EXPECT_EQ(linguette->LarghezzaLinguette(), r.linguetta);
    if (r.linguetta > 0) EXPECT_EQ(linguette->tabRect(0).width(), r.linguetta);
  }
}

// On a window narrower than a page's tool bar the page scrolls sideways: every button keeps
// its full width, and the pages grow by the scroll bar's height so that it covers no button;
// the height saved at the end is the person's own, without that room.
TEST_F(FinestraPrincipale, ANarrowWindowScrollsTheBarSidewaysAndKeepsItsButtonsWhole) {
  // A tab widget gives geometry only to its current page, so the page under test must be in front
  // for its button widths to mean anything.
  f().PageControl1->setCurrentWidget(f().TabSheet2);
  QWidget* barra = f().ToolBar6_Vend;
  const int piena = barra->minimumSizeHint().width();
  // The narrow case below uses 700 pixels. If the bar fitted in that, nothing would scroll and the
  // case would prove nothing.
  ASSERT_GT(piena, 700);
  auto* scorrimento = f().TabSheet2->findChild<QScrollArea*>();
  ASSERT_NE(scorrimento, nullptr);
  // The scroll bar's height depends on the style in use, so it is measured and added to the
  // expected value instead of being written as a number.
  const int barraScorrimento = scorrimento->horizontalScrollBar()->sizeHint().height();
  struct Riga {
    int larghezza;
    int altezza;
  };
  for (const Riga r : {Riga{700, 130 + barraScorrimento}, Riga{piena + 40, 90}}) {
    SCOPED_TRACE(r.larghezza);
    Dimensiona(r.larghezza);
    DisponiPagine();
    EXPECT_EQ(f().PageControl1->height(), r.altezza);
    // In the narrow case the page is 130 plus the scroll bar high, yet the height to save must be
    // 130. Saving the larger figure would add the scroll bar's room again at the next start.
    EXPECT_EQ(AltezzaPaginePersona(), r.altezza == 90 ? 90 : 130);
    // Hidden buttons are left out because the layout gives them no place, so their width says
    // nothing.
    for (QToolButton* b : barra->findChildren<QToolButton*>())
      if (!b->isHidden()) EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
  }
}

TEST_F(FinestraPrincipale, HeaderPanelPlacesButtonLogoAndLabels) {
  // The panel is sized directly, without laying out the window, so the positions below follow from
  // 800 by 400 alone.
  f().Panel1->resize(800, 400);
  DisponiPannelloTitolo();
  const QPushButton* fine = f().BitBtn1;
  // The button keeps 8 pixels from the right and bottom edges: one of 100 by 30 would stand at
  // (692, 362). The logo keeps the same distance from the left and bottom edges, and the date
  // label starts level with the logo's top.
  EXPECT_EQ(fine->pos(), QPoint(800 - fine->width() - 8, 400 - fine->height() - 8));
  const QLabel* logo = f().ImageLogo;
  EXPECT_EQ(logo->pos(), QPoint(8, 400 - logo->height() - 8));
  EXPECT_EQ(f().Label_Oggi->pos(), QPoint(188, logo->y()));
  EXPECT_EQ(f().JvGradient1->geometry(), QRect(0, 0, 800, 400));
}

// Positions 2-6 and 8-11 of the saved string tick the choice items; a short string counts
// as "S" past its end; a string without any "S" shows every group again.
TEST_F(FinestraPrincipale, SavedChoicesTickTheItemsAndEnableTheTransfers) {
  struct Riga {
    const char* nome;
    const char* barre;
    const char* trasferimenti;
    const char* spunte;     // Incassi2v .. Fatture3v, Pagamento3a .. Fatture4a
    const char* abilitati;  // the nine transfer commands
  };
  // In "SN" position 2 is "N", so only Incassi2v loses its tick; the missing positions count as
  // "S". In "SSSSSSSNNNN" positions 8 to 11 clear the last four. The transfer string has no
  // skipped positions: "NNS" disables the first two commands and leaves the other seven enabled.
  const Riga righe[] = {
      {"empty after the first run", "", "", "SSSSSSSSS", "SSSSSSSSS"},
      {"all N", "NNNNNNNNNNN", "", "SSSSSSSSS", "SSSSSSSSS"},
      {"positions 1 and 7 are skipped", "NSSSSSNSSSS", "SSSSSSSSS", "SSSSSSSSS", "SSSSSSSSS"},
      {"short strings", "SN", "NNS", "NSSSSSSSS", "NNSSSSSSS"},
      {"purchases off", "SSSSSSSNNNN", "SSSSSSNNN", "SSSSSNNNN", "SSSSSSNNN"},
  };
  // The order is that of the string: the first five are positions 2 to 6 and the last four are
  // positions 8 to 11. Reordering the array would compare ticks with the wrong letters.
  const char* scelte[] = {"Incassi2v",   "Preventivi3v", "Ordini3v", "DdT4v",    "Fatture3v",
                          "Pagamento3a", "Ordini4a",     "DdT5a",    "Fatture4a"};
  const char* trasferimenti[] = {
      "TrasferiscinegliOrdini1v", "TrasferiscineiDdT1v",       "TrasferiscinelleFatture1v",
      "TrasferiscineiDdT2v",      "TrasferiscinelleFatture2v", "TrasferiscinelleFatture3v",
      "TrasferiscineiDdT2a",      "TrasferiscinelleFatture2a", "TrasferiscinelleFatture3a"};
  for (const Riga& r : righe) {
    SCOPED_TRACE(r.nome);
    ScelteBarreSN = QString::fromLatin1(r.barre);
    ScelteTrasferimentiSN = QString::fromLatin1(r.trasferimenti);
    // Each row sets both strings before this call and reuses the same window, so ticks and enabled
    // states must also come back after a row that turned them off.
    ApplicaSpunteMenu();
    QString spunte, abilitati;
    for (const char* s : scelte) spunte += A(s)->isChecked() ? 'S' : 'N';
    for (const char* t : trasferimenti) abilitati += A(t)->isEnabled() ? 'S' : 'N';
    EXPECT_EQ(spunte, QLatin1String(r.spunte));
    EXPECT_EQ(abilitati, QLatin1String(r.abilitati));
  }
}

TEST_F(FinestraPrincipale, UncheckingInvoicesHidesTheirButtonsAndSurvivesARestart) {
  ApplicaSpunteMenu();
  // Filled beforehand so that the check further down can show that the click empties it.
  ScelteMenuVerticaliSN = QStringLiteral("SNS");
  A("Fatture3v")->trigger();  // the item checks itself off and runs Vendita1vClick
  // isHidden() is used because the window is never shown: isVisible() would be false for every
  // button, whatever the choices.
  for (const char* nome :
       {"ToolButton63", "ToolButton95", "ToolButton64", "ToolButton65", "ToolButton_FE_Vend"})
    EXPECT_TRUE(B(nome)->isHidden()) << nome;
  EXPECT_FALSE(B("ToolButton55")->isHidden());
  // Retail sale and manual loading (positions 1 and 7) are stored as "N".
  EXPECT_EQ(ScelteBarreSN, QStringLiteral("NSSSSNNSSSS"));
  EXPECT_TRUE(ScelteMenuVerticaliSN.isEmpty());

  // A restart is imitated by a second window over the same globals. The new window is built first,
  // and only then is the old one destroyed by the assignment.
  finestra_ = std::make_unique<TForm1>();
  ApplicaSpunteMenu();
  EXPECT_FALSE(A("Fatture3v")->isChecked());
  EXPECT_TRUE(B("ToolButton63")->isHidden());
  EXPECT_TRUE(A("Fatture4a")->isChecked());
}

TEST_F(FinestraPrincipale, HidingEveryDocumentGroupHidesTheHeaderAndRaisesThePages) {
  ApplicaSpunteMenu();
  DisponiIntestazioniBarre();
  EXPECT_FALSE(f().HeaderControl1_Vend->isHidden());
  // Each visible section spans its buttons.
  const THeaderControl* vendite = f().HeaderControl1_Vend;
  // Section 0 is a fixed lead-in of 4 pixels; the groups start at section 1, whose width is the
  // sum of its four buttons less one pixel.
  EXPECT_EQ(vendite->Larghezza(0), 4);
  int pulsanti = 0;
  for (const char* nome : {"ToolButton55", "ToolButton93", "ToolButton56", "ToolButton57"})
    pulsanti += B(nome)->sizeHint().width();
  EXPECT_EQ(vendite->Larghezza(1), pulsanti - 1);

  // A known starting height, so the change can be read off: hiding the header raises the pages by
  // 21, from 90 to 111.
  f().PageControl1->setFixedHeight(90);
  // Position 2 is the only "S" among the sales choices. Positions 8 to 11 stay "S", which is why
  // the purchases header must remain.
  ScelteBarreSN = QStringLiteral("NSNNNNNSSSS");  // only the collections button stays
  ApplicaSpunteMenu();
  EXPECT_TRUE(f().HeaderControl1_Vend->isHidden());
  EXPECT_EQ(f().PageControl1->height(), 111);
  EXPECT_EQ(vendite->Larghezza(1), 50);
  EXPECT_FALSE(f().HeaderControl3_Acqu->isHidden());
}

TEST_F(FinestraPrincipale, StatusTextsNameFoldersAndBackupState) {
  struct Riga {
    const char* nome;
    bool periodico, avvio, uscita, ogniGiorno, conferma;
    const char* pannello3;
  };
  // The letters come from the flags: "a" for start, "u" for exit, "o" for every day, and "#" when
  // no confirmation is asked. The third row thus gives "Bkuo" without "#". The first row stays
  // empty although its other flags are on, since the periodic backup governs them all.
  const Riga righe[] = {
      {"no periodic backup", false, true, true, true, true, ""},
      {"at start, without confirmation", true, true, false, false, false, " <Bka# 03/04>"},
      {"at exit and every day", true, false, true, true, true, " <Bkuo 03/04>"},
  };
  UltimoSalvataggioTesto = QStringLiteral("03/04");
  ZoomFinestreOk = false;
  for (const Riga& r : righe) {
    SCOPED_TRACE(r.nome);
    SalvataggioPeriodicoOk = r.periodico;
    SalvaAllAvvioOk = r.avvio;
    SalvaAllUscitaOk = r.uscita;
    SalvaOgniGiornoOk = r.ogniGiorno;
    ConfermaSalvataggioOk = r.conferma;
    AggiornaTestiStato();
    EXPECT_EQ(f().PannelloStato[3]->text(), QString::fromLatin1(r.pannello3));
  }
  EXPECT_TRUE(f().PannelloStato[0]->text().startsWith(NomeProdotto + QStringLiteral("  ")));
  EXPECT_EQ(f().PannelloStato[1]->text(), QStringLiteral(" Origine: ") + DirProgramma);
  // SetUp placed the archives under the program folder, so that part of the path is shown as
  // "...".
  EXPECT_EQ(f().PannelloStato[2]->text(), QStringLiteral(" Lavoro: .../Dati/Archivi"));
  // A folder beside the program folder whose name begins with the same letters is not
  // shortened into a path that does not exist.
  DirArchivi = DirProgramma + QStringLiteral("2/Archivi");
  AggiornaTestiStato();
  EXPECT_EQ(f().PannelloStato[2]->text(), QStringLiteral(" Lavoro: ") + DirArchivi);

  // The exit button's caption warns with "# " while the backup at exit is on and a backup
  // folder in use is due: its last backup is at least its interval of days old.
  SalvataggioPeriodicoOk = SalvaAllUscitaOk = true;
  SalvaCartella1Ok = true;
  // The other two folders are switched off so that the first one alone decides whether a backup is
  // due.
  SalvaCartella2Ok = SalvaCartella3Ok = false;
  CartellaSalvataggio1 = QStringLiteral(".Salva1");
  GiorniSalvataggio1 = 2;
  // The working date as a day number, so that subtracting 1 or 2 gives earlier days even across
  // the start of a month.
  const int oggi = CodificaData(GiornoLavoro, MeseLavoro, AnnoLavoro);
  const struct {
    const char* nome;
    bool uscita;
    int ultimo;
    // With an interval of 2, oggi - 1 is one day old and not due, while oggi - 2 is exactly two
    // days old and already due. The last case has the same age but no backup at exit, so the mark
    // must stay away.
    const char* fine;
  } casi[] = {
      {"saved yesterday, every two days", true, oggi - 1, "F i n e"},
      {"saved two days ago", true, oggi - 2, "# F i n e"},
      {"due, but no backup at exit", false, oggi - 2, "F i n e"},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    SalvaAllUscitaOk = c.uscita;
    DataSalvataggio1 = c.ultimo;
    AggiornaTestiStato();
    EXPECT_EQ(f().BitBtn1->text(), QString::fromLatin1(c.fine));
  }
}

// The choice string positions read one at a time.
TEST(SceltePulsanti, ReadingAPositionAdvancesAndDefaultsToYes) {
  // Positions count from 1. The reader takes the position by reference and moves it on at every
  // call, even past the end: four reads of a three-letter string leave it at 5.
  int posizione = 1;
  const QString scelte = QStringLiteral("SNn");
  EXPECT_TRUE(LeggiSpuntaSN(scelte, posizione));
  EXPECT_FALSE(LeggiSpuntaSN(scelte, posizione));
  EXPECT_TRUE(LeggiSpuntaSN(scelte, posizione));  // only a capital "N" says no
  EXPECT_TRUE(LeggiSpuntaSN(scelte, posizione));  // past the end
  EXPECT_EQ(posizione, 5);
  // A position before the first letter is answered with yes, like one past the end.
  int zero = 0;
  EXPECT_TRUE(LeggiAbilitazioneSN(scelte, zero));
  QString s;
  // The writer appends one letter per call, so choices must be added in the order in which the
  // reader takes them.
  AggiungiSpuntaSN(s, true);
  AggiungiSpuntaSN(s, false);
  EXPECT_EQ(s, QStringLiteral("SN"));
  // The flag goes in as true. A group 120 wide leaves it so, while an empty group clears it and
  // gets the stand-by width of 50.
  bool visibile = true;
  EXPECT_EQ(LarghezzaSezione(120, visibile), 120);
  EXPECT_TRUE(visibile);
  EXPECT_EQ(LarghezzaSezione(0, visibile), 50);
  EXPECT_FALSE(visibile);
}

TEST_F(FinestraPrincipale, AnAreaSwitchedOffHidesItsMenuAndItsTab) {
  // Areas are numbered from 1 and the array from 0, so area n is menu[n - 1].
  const char* menu[] = {"Anagrafica_1", "Vendite_2",  "Acquisti_3", "ecClienti_4", "Magazzino_5",
                        "Pnota_6",      "Scadenze_7", "Analisi_8",  "Archivi_9",   "abelle_10"};
  for (int area = 1; area <= 10; ++area) {
    SCOPED_TRACE(menu[area - 1]);
    // Everything is switched on again first, so that exactly one area is off in each round and
    // nothing carries over from the round before.
    for (bool& v : MenuAreaVisibileOk) v = true;
    MenuAreaVisibileOk[area] = false;
    ASSERT_FALSE(ImpostaVisibilitaAree(false));
    for (int altra = 1; altra <= 10; ++altra)
      EXPECT_EQ(A(menu[altra - 1])->isVisible(), altra != area) << menu[altra - 1];
    // Tab 0 belongs to area 1 and tab 7 to area 8. Areas 9 and 10 have a menu but no tab, so in
    // those two rounds all eight tabs must stay visible.
    for (int tab = 0; tab < 8; ++tab)
      EXPECT_EQ(f().PageControl1->isTabVisible(tab), tab + 1 != area) << tab;
    EXPECT_TRUE(f().PageControl1->isTabVisible(8));  // Appuntamenti
    EXPECT_EQ(A("N69")->isVisible(), area != 5);
  }
  // Hiding areas is silent: no notice may have appeared in any of the ten rounds.
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(FinestraPrincipale, RestructuringCommandsNeedSingleUserModeOrTheServer) {
  struct Riga {
    const char* nome;
    bool rete;
    bool server;
    int postazioni;
    bool ammesso;
    bool piuPostazioni;
  };
  // The commands are refused only to a station on the network that is not the server.
  // SbloccaArchivi1 follows the number of stations instead, so it shows on the client too, where
  // the others are disabled.
  const Riga righe[] = {
      {"single user", false, false, 1, true, false},
      {"server station", true, true, 3, true, true},
      {"client station", true, false, 3, false, true},
  };
  for (const Riga& r : righe) {
    SCOPED_TRACE(r.nome);
    ModoRete = r.rete;
    PostazioneServer = r.server;
    NumPostazioni = r.postazioni;
    AbilitaMenuArchivi();
    for (const char* nome :
         {"Ordina1", "Ordina2", "Ordina3", "ControlloDatiAnagrafica1", "CreaNuovo_pp", "Duplica_pp",
          "Lunghezza2", "Cancella3", "Aggiungi1", "Sposta_pp", "RipristinaArchiviSalvati1"})
      EXPECT_EQ(A(nome)->isEnabled(), r.ammesso) << nome;
    EXPECT_EQ(A("SbloccaArchivi1")->isVisible(), r.piuPostazioni);
  }
}

TEST_F(FinestraPrincipale, CertifiedMailItemsFollowTheElectronicInvoiceOptions) {
  struct Riga {
    const char* nome;
    bool invioPec;
    bool portale;
    const char* lettura;
    bool pec;      // the dispatch items
    bool scarica;  // the items reading the certified mailbox
    bool config;   // "Pec" among the settings
  };
  // The dispatch items need certified mail on and the portal off. The reading items also need an
  // account, so an empty one hides them alone. The settings item disappears only with the portal:
  // it stays when dispatch is off, and must come back after the portal row.
  const Riga righe[] = {
      {"by certified mail with a reading account", true, false, "imap.pec.it", true, true, true},
      {"by certified mail without reading account", true, false, "", true, false, true},
      {"through the web portal", true, true, "imap.pec.it", false, false, false},
      {"dispatch off", false, false, "imap.pec.it", false, false, true},
  };
  for (const Riga& r : righe) {
    SCOPED_TRACE(r.nome);
    FeInvioPecOk = r.invioPec;
    InvioSdiPortaleOk = r.portale;
    AccountPecLettura[2] = QString::fromLatin1(r.lettura);
    // Kept on in every row, so that Pec21 is expected to follow Pec1.
    SecondaPecOk = true;
    AbilitaMenuArchivi();
    EXPECT_EQ(A("Inviotramitepec1")->isVisible(), r.pec);
    EXPECT_EQ(A("Inviotramitepec2")->isVisible(), r.pec);
    EXPECT_EQ(A("Scaricadatidallapec2")->isVisible(), r.scarica);
    EXPECT_EQ(A("ScaricadallapecleFERicevute1")->isVisible(), r.scarica);
    EXPECT_EQ(A("Pec1")->isVisible(), r.config);
    EXPECT_EQ(A("Pec21")->isVisible(), r.config);
  }
}

TEST_F(FinestraPrincipale, MonthItemsAndCardsFollowTheWorkingMonth) {
  // January is chosen because the month before it lies in another year, which a plain subtraction
  // would get wrong.
  MeseLavoro = 1;
  AnnoLavoro = 2025;
  ImpostaCaptionMesi();
  EXPECT_EQ(T("Meseatt1"), QStringLiteral("P.N. di Gennaio"));
  EXPECT_EQ(T("Meseprec1"), QStringLiteral("P.N. di Dicembre"));
  EXPECT_EQ(B("ToolButton3")->text(), QStringLiteral("Dicembre"));
  EXPECT_EQ(B("ToolButton4")->toolTip(),
            QStringLiteral("Visualizza la scheda di Prima Nota del mese di Gennaio"));
  // PN011 lies two months back, since the month just before has Meseprec1. Each further number
  // goes back one more, so PN121 is thirteen months before January 2025, that is December 2023.
  // The SN and s items go forward: 01 is February and 03 is April.
  EXPECT_EQ(T("PN011"), QStringLiteral("Novembre 2024"));
  EXPECT_EQ(T("PN121"), QStringLiteral("Dicembre 2023"));
  EXPECT_EQ(T("p011"), QStringLiteral("Novembre 2024"));
  EXPECT_EQ(T("SN011"), QStringLiteral("Febbraio 2025"));
  EXPECT_EQ(T("Sn031"), QStringLiteral("Aprile 2025"));
  EXPECT_EQ(T("s021"), QStringLiteral("Marzo 2025"));

  struct Riga {
    const char* voce;
    int mese;
    int anno;
  };
  const Riga righe[] = {
      {"Meseatt1", 1, 2025}, {"Meseprec1", 12, 2024}, {"PN011", 11, 2024},
      {"p121", 12, 2023},    {"SN011", 2, 2025},      {"s031", 4, 2025},
  };
  // Each item opens the card of its month, closed at once here.
  porta().gestori[QStringLiteral("TFormpScheda")] = [](QDialog& d) { d.reject(); };
  for (const Riga& r : righe) {
    SCOPED_TRACE(r.voce);
    // Cleared before each trigger, so that the month and year checked below can only come from
    // this item.
    MeseContoAttivo = 0;
    AnnoContoAttivo = 0;
    A(r.voce)->trigger();
    EXPECT_EQ(MeseContoAttivo, r.mese);
    EXPECT_EQ(AnnoContoAttivo, r.anno);
  }
}

TEST_F(FinestraPrincipale, AMenuRecordReachesItemsButtonsTabsAndSections) {
  using D = DestinazioneVoce;
  StatoMenu s;
  s.Voce(QStringLiteral("Pec1")).visibile = false;
  s.Voce(QStringLiteral("Meseatt1")).abilitata = false;
  s.Voce(QStringLiteral("CodiciMovimento1"), D::SoloVoce).immagine = 113;
  // Both fields are set through one reference, before the next entry is requested. SoloPulsante
  // limits the entry to the button of that name.
  StatoVoce& mese = s.Voce(QStringLiteral("ToolButton4"), D::SoloPulsante);
  mese.testo = QStringLiteral("Marzo");
  mese.suggerimento = QStringLiteral("Il mese");
  // Only the part before the colon is replaced; the button's own "Nuovo" must remain, giving
  // "Pazienti: Nuovo".
  s.Voce(QStringLiteral("ToolButton45"), D::SoloPulsante).titoloSuggerimento =
      QStringLiteral("Pazienti");
  s.Voce(QStringLiteral("TabSheet5"), D::Scheda).visibile = false;
  s.Voce(QStringLiteral("VoceCheNonEsiste")).visibile = false;  // passed over
  s.sezioni.push_back({Intestazione::Acquisti, 2, QStringLiteral("Bolle")});
  ApplicaStatoMenu(f(), s);
  EXPECT_FALSE(A("Pec1")->isVisible());
  EXPECT_FALSE(A("Meseatt1")->isEnabled());
  EXPECT_EQ(A("CodiciMovimento1")->property("ImageIndex").toInt(), 113);
  EXPECT_EQ(B("ToolButton4")->text(), QStringLiteral("Marzo"));
  EXPECT_EQ(B("ToolButton4")->toolTip(), QStringLiteral("Il mese"));
  EXPECT_EQ(B("ToolButton45")->toolTip(), QStringLiteral("Pazienti: Nuovo"));
  // The page's position is looked up instead of written as a number, so the check holds if the
  // tabs are reordered.
  EXPECT_FALSE(f().PageControl1->isTabVisible(f().PageControl1->indexOf(f().TabSheet5)));
  EXPECT_TRUE(f().PageControl1->isTabVisible(f().PageControl1->indexOf(f().TabSheet4)));
  EXPECT_EQ(f().HeaderControl3_Acqu->Testo(2), QStringLiteral("Bolle"));
  // What the record leaves alone stays as it was.
  EXPECT_TRUE(A("Meseprec1")->isVisible());
  // "Marzo" was meant for ToolButton4 alone; the menu item for the current month must not pick it
  // up.
  EXPECT_NE(T("Meseatt1"), QStringLiteral("Marzo"));
}

TEST_F(FinestraPrincipale, MenuNamesComeFromTheDocumentAndRegistryNames) {
  // With this off, the two items checked near the end of the test must be hidden after the names
  // are refreshed.
  ComandiRiservatiOk = false;
  AggiornaNomiMenu();
  // The section headings are compared with the items' own captions, not with fixed words, so the
  // two must agree whatever the documents are called. T removes the accelerator mark, which a
  // heading does not carry.
  EXPECT_EQ(f().HeaderControl1_Vend->Testo(1), T("Preventivi1v"));
  EXPECT_EQ(f().HeaderControl1_Vend->Testo(4), T("Fatture1v"));
  EXPECT_EQ(f().HeaderControl3_Acqu->Testo(2), T("DdT1a"));
  EXPECT_TRUE(T("TrasferiscinelleFatture2v").startsWith(QStringLiteral("Trasferisci ")));
  // Without open registries the default titles stand in.
  EXPECT_EQ(T("Clienti2"), QStringLiteral("  Clienti"));
  EXPECT_EQ(T("Clienti5"), QStringLiteral("Archivio Clienti"));
  EXPECT_EQ(T("MappaFornitori1"), QStringLiteral("Visualizza Mappa Fornitori"));
  EXPECT_EQ(f().HeaderControl2_Anag->Testo(3), QStringLiteral("Articoli"));
  EXPECT_EQ(f().HeaderControl4_Estc->Testo(2), QStringLiteral("Fornitori"));
  EXPECT_FALSE(A("Logprogramma1")->isVisible());
  EXPECT_FALSE(A("Email_CliRic")->isVisible());

  QString lungo, breve;
  // With null as the first argument the given title is used. Its 37 characters are too many for
  // either form: the long one gets two leading blanks and an ellipsis, and the short one is cut
  // earlier.
  TitoloArchivioMenu(nullptr, QStringLiteral("Clienti della sede centrale di Milano"), lungo,
                     breve);
  EXPECT_TRUE(lungo.startsWith(QStringLiteral("  Clienti della")));
  EXPECT_TRUE(lungo.endsWith(QStringLiteral("...")));
  EXPECT_TRUE(breve.endsWith(QStringLiteral("...")));
  EXPECT_LT(breve.size(), lungo.size());
}

// --- What a person meets first.

TEST_F(FinestraPrincipale, CaptionIsTheFormsOwn) {
  EXPECT_EQ(f().windowTitle(), QStringLiteral("Dodadaze Ravero Vivovadorezod"));
}

TEST_F(FinestraPrincipale, MenuCaptionsHaveNoDoubleBlanksBetweenWords) {
  // Two or more blanks count only between two other characters: "Crea  Nuovo" matches, but the
  // leading blanks of "  Clienti" do not, since nothing stands before them.
  const QRegularExpression doppio(QStringLiteral("\\S  +\\S"));
  for (const VoceMenu& v : VociMenu()) {
    SCOPED_TRACE(v.nome);
    EXPECT_FALSE(QString::fromUtf8(v.testo).contains(doppio)) << v.testo;
  }
  EXPECT_EQ(T("CreaNuovo_pp"), QStringLiteral("Crea Nuovo Archivio"));
}

TEST_F(FinestraPrincipale, RegistryGroupsAreCaptionedAndEachButtonNamesItsRegistry) {
  ArchiviPersonalizzabiliOk = false;  // the fourth registry off: its group is empty
  // The names are refreshed before the choices are applied, so captions and hints are in place
  // when the header sections are measured.
  AggiornaNomiMenu();
  ApplicaSpunteMenu();
  const THeaderControl* anagrafica = f().HeaderControl2_Anag;
  EXPECT_FALSE(anagrafica->isHidden());
  EXPECT_EQ(anagrafica->Testo(1), QStringLiteral("Clienti"));
  EXPECT_EQ(anagrafica->Testo(2), QStringLiteral("Fornitori"));
  EXPECT_EQ(anagrafica->Testo(3), QStringLiteral("Articoli"));
  EXPECT_GT(anagrafica->Larghezza(1), 0);
  // The empty fourth group takes no room at all, while the header itself stays because the other
  // groups still have buttons.
  EXPECT_EQ(anagrafica->Larghezza(4), 0);
  // A hint is the registry's title, a colon and the button's own action, so that equal buttons in
  // different groups can be told apart.
  const struct {
    const char* pulsante;
    const char* suggerimento;
  } righe[] = {{"ToolButton45", "Clienti: Nuovo"},
               {"ToolButton51", "Fornitori: Modifica"},
               {"ToolButton42", "Articoli: Visualizza"},
               {"ToolButton43", "Articoli: Stampa"}};
  for (const auto& r : righe)
    EXPECT_EQ(B(r.pulsante)->toolTip(), QString::fromUtf8(r.suggerimento));
  // The bookings are one group, captioned like the groups of the other tabs.
  EXPECT_EQ(f().HeaderControl_App->Testo(1), QStringLiteral("Appuntamenti"));
  EXPECT_GT(f().HeaderControl_App->Larghezza(1), 0);
}

TEST_F(FinestraPrincipale, ATabIsNeverNarrowerThanItsCaption) {
  Dimensiona(900);  // shared tabs of 95 pixels
  DisponiPagine();
  for (int i = 0; i < f().PageControl1->count(); ++i) {
    SCOPED_TRACE(f().PageControl1->tabText(i).toStdString());
    const QString testo = f().PageControl1->tabText(i);
    // The bare text width is a lower limit without padding; a tab below it would cut its caption,
    // even where the shared width is smaller.
    EXPECT_GE(f().PageControl1->tabBar()->tabRect(i).width(),
              f().PageControl1->tabBar()->fontMetrics().horizontalAdvance(testo));
  }
}

TEST_F(FinestraPrincipale, ABuiltCommandShowsItsWindowAndNoNotice) {
  // Handlers are filed under the dialog's class name and receive the dialog when it opens. Each
  // must close it, by confirming or rejecting, so that trigger() can return.
  porta().gestori[QStringLiteral("TFormDataOggi")] = [](QDialog& d) {
    test::Clicca(d, QStringLiteral("BitBtn1"));  // confirms the computer's date
  };
  porta().gestori[QStringLiteral("TAboutBox")] = [](QDialog& d) { d.reject(); };
  AggiornaNomiMenu();
  A("DatadiDefault1")->trigger();
  A("Versione1")->trigger();
  // A notice from either command would be recorded here; on failure the texts shown are printed.
  EXPECT_TRUE(porta().messaggi.empty()) << porta().testiMostrati().join('\n').toStdString();
}

}  // namespace
}  // namespace qo

/*
 * Builds and runs the dialog that inserts, modifies, shows or deletes a registry record.
 * StringGridk2 lists the active fields and takes the edits, StringGridk1 holds the values of the
 * whole record by field position, and five page grids mirror rows of StringGridk2 through
 * MappaPagine. The constructor creates and wires the controls, CostruisciPagine sizes the grids
 * from ARCHATT, PreparaFinestra fits the commands to the mode, and FormShow sets the starting
 * state at each showing. An edited cell is committed through ConvalidaRiga when a key, the cursor
 * or the focus leaves it.
 */
#include "registry/windows/record_editor_window.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/files/red_light.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/radio_group.h"
#include "platform/rtf_codec.h"
#include "platform/scroll_area.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_options.h"
#include "registry/archive/archive_structure.h"
#include "registry/archive/registry_files.h"
#include "registry/archive/registry_names.h"
#include "registry/notes/record_notes.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/values/field_queries.h"
#include "registry/windows/photo_panel.h"
#include "registry/windows/record_copies.h"
#include "registry/windows/record_editor.h"
#include "registry/windows/record_editor_window_panels.h"
#include "registry/windows/record_panels.h"
#include "registry/windows/record_values.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace qo {

// Starts null and the constructor does not set it, so the code that creates the window has to
// assign it.
TFormInser* FormInser = nullptr;

using platform::CreaControllo;
using platform::Elastico;

namespace {

// The action is added to the window itself and not just to a menu, so its shortcut works wherever
// the focus is inside the window. An empty key sequence leaves the action without a shortcut.
QAction* Azione(QWidget* finestra, const char* nome, const QString& testo,
                const QKeySequence& tasto = QKeySequence()) {
  auto* a = new QAction(testo, finestra);
  a->setObjectName(QLatin1String(nome));
  if (!tasto.isEmpty()) a->setShortcut(tasto);
  a->setShortcutContext(Qt::WindowShortcut);
  finestra->addAction(a);
  return a;
}

// The parent passed here is the dialog itself. The constructor later gathers the tool buttons by
// looking for direct children of the dialog, so one created under another parent would not reach
// the tool bar.
QToolButton* Strumento(QWidget* genitore, const char* nome, const QString& testo,
                       const QString& suggerimento) {
  auto* b = CreaControllo<QToolButton>(genitore, nome, testo);
  b->setToolTip(suggerimento);
  b->setAutoRaise(true);
  return b;
}

// Shows or hides a control and its menu item together.
void Mostra(bool visibile, std::initializer_list<QWidget*> controlli,
            std::initializer_list<QAction*> voci = {}) {
  // Null entries are skipped in both lists, so a caller may name a control that has not been
  // created.
  for (QWidget* c : controlli)
    if (c != nullptr) c->setVisible(visibile);
  for (QAction* v : voci)
    if (v != nullptr) v->setVisible(visibile);
}

}  // namespace

// The order of the steps matters: the grids and Button_tab come first, then the side panel, the
// tool bar and the menu, then the layout that places them, and last the connections. The
// connections dereference controls made by all the earlier steps, so a control must be created
// before the block that wires or lays it out.
TFormInser::TFormInser(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormInser"));
  ImpostaCaption(Caption);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);

  // --- Pages and grids.
  PageControl2 = CreaControllo<QTabWidget>(this, "PageControl2");
  TabSheet_all = CreaControllo<QWidget>(PageControl2, "TabSheet_all");
  // The grids share one column plan: column 0 is the row number with its table mark, column 1 the
  // field name, column 2 the value. Code throughout the window relies on column 2 being the one
  // that is edited.
  StringGridk2 = new platform::Griglia(TabSheet_all, "StringGridk2", 3, 0, 0, 2);
  platform::LayoutFinestra(TabSheet_all, {StringGridk2})->setContentsMargins(0, 0, 0, 0);
  PageControl2->addTab(TabSheet_all, QStringLiteral("Anagrafica"));
  // Pages are numbered from 1, and so are the slots of TabSheet_pg and StringGrid_pg. Slot 0 is
  // not filled here, because page 0 means the main grid.
  for (int i = 1; i <= 5; ++i) {
    const QByteArray nome = "TabSheet_pg" + QByteArray::number(i);
    TabSheet_pg[std::size_t(i)] = CreaControllo<QWidget>(PageControl2, nome.constData());
    const QByteArray griglia = "StringGrid_pg" + QByteArray::number(i);
    StringGrid_pg[std::size_t(i)] =
        new platform::Griglia(TabSheet_pg[std::size_t(i)], griglia.constData(), 3, 0, 0, 2);
    platform::LayoutFinestra(TabSheet_pg[std::size_t(i)], {StringGrid_pg[std::size_t(i)]})
        ->setContentsMargins(0, 0, 0, 0);
  }
  // A model without a view. It has one row for each field position, position p being row p - 1,
  // and so it also keeps the values of fields that StringGridk2 does not show.
  StringGridk1 = new platform::ModelloGriglia(this);
  StringGridk1->setObjectName(QStringLiteral("StringGridk1"));
  StringGridk1->ImpostaColonne(1);
  // The cache of table comments: column 0 holds the value a comment was computed for, column 1 the
  // comment. ColoraCellaEditor compares column 0 with the present value before it uses the
  // comment.
  StringGrid_Tab = new platform::ModelloGriglia(this);
  StringGrid_Tab->setObjectName(QStringLiteral("StringGrid_Tab"));
  StringGrid_Tab->ImpostaColonne(2);
  // A child of the grid's viewport, not of the dialog, so CollocaPulsanteTabella can place it with
  // the viewport coordinates of the row.
  Button_tab =
      CreaControllo<QPushButton>(StringGridk2->viewport(), "Button_tab", QStringLiteral("..."));
  Button_tab->setFixedWidth(22);
  Button_tab->hide();

  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("&Salva"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  Button_Dupl = CreaControllo<QPushButton>(this, "Button_Dupl", QStringLiteral("Duplica"));
  BitBtn_EC = CreaControllo<QPushButton>(this, "BitBtn_EC", QStringLiteral("E/C"));
  BitBtn_Note = CreaControllo<QPushButton>(this, "BitBtn_Note", QStringLiteral("Note"));
  BitBtn_Note->setToolTip(QStringLiteral("Visualizza note. Tasto rapido F4"));
  BitBtn_Colr = CreaControllo<QPushButton>(this, "BitBtn_Colr", QStringLiteral("Colore sfondo"));
  BitBtn_Colr->setToolTip(QStringLiteral("Definisci Colore Sfondo"));
  BitBtnCatRic = CreaControllo<QPushButton>(this, "BitBtnCatRic", QStringLiteral("Gruppi di Ric."));
  BitBtnCatRic->setToolTip(QStringLiteral("Assegna Gruppo per la Ricerca"));
  Button_DtNote = CreaControllo<QPushButton>(this, "Button_DtNote", QStringLiteral("Data Note"));
  Button_DtNote->setToolTip(QStringLiteral("Inserisce la data e apre le note"));
  Label1 = CreaControllo<QLabel>(this, "Label1");
  Label3 = CreaControllo<QLabel>(this, "Label3");
  Label3->setAutoFillBackground(true);
  Label2_help = CreaControllo<QLabel>(this, "Label2_help");
  Label2_help->setWordWrap(true);
  Label2_Tab = CreaControllo<QLabel>(this, "Label2_Tab");
  Label_CodInt = CreaControllo<QLabel>(this, "Label_CodInt");
  CheckBox3 = CreaControllo<QCheckBox>(this, "CheckBox3", QStringLiteral("Cancella tutti"));
  Label_Trova = CreaControllo<QLabel>(this, "Label_Trova", QStringLiteral("Trova"));
  ComboBox_Ric = CreaControllo<QComboBox>(this, "ComboBox_Ric");
  ComboBox_Ric->setEditable(true);
  // Enter in the box adds nothing to its list; TestoDaCercare adds a text when it is really
  // searched for.
  ComboBox_Ric->setInsertPolicy(QComboBox::NoInsert);
  ComboBox_Ric->setMinimumWidth(140);
  SpeedButton_Trova =
      CreaControllo<QPushButton>(this, "SpeedButton_Trova", QStringLiteral("Trova"));
  SpeedButton_Trova->setToolTip(QStringLiteral("Ricerca Parola"));
  SpeedButton_Continua =
      CreaControllo<QPushButton>(this, "SpeedButton_Continua", QStringLiteral(">>"));
  SpeedButton_Continua->setToolTip(QStringLiteral("Continua Ricerca"));

  // The side panel and the tool bar must exist before CreaMenu, which connects the tool buttons to
  // the same commands as the menu items. The layout below also needs Panel2 for the splitter.
  CreaPannelloLaterale();
  CreaBarraStrumenti();
  CreaMenu();

  // --- Colour, bar and support panel.
  Panel4_Colr = CreaControllo<QWidget>(this, "Panel4_Colr");
  Panel4_Colr->setToolTip(QStringLiteral("Definisci Colore Articolo"));
  Panel4_Colr->setMinimumSize(90, 20);
  auto* etichettaColore =
      CreaControllo<QLabel>(Panel4_Colr, "Label_Colr", QStringLiteral("Colore articolo"));
  platform::LayoutFinestra(Panel4_Colr, {etichettaColore});
  // A plain widget has no clicked signal, so the release of the mouse on this panel is handled in
  // eventFilter.
  Panel4_Colr->installEventFilter(this);
  Panel_Bar = CreaControllo<QWidget>(this, "Panel_Bar");
  Panel_BarPerc = CreaControllo<QWidget>(Panel_Bar, "Panel_BarPerc");
  Panel_BarPerc->setAutoFillBackground(true);
  {
    QPalette p = Panel_BarPerc->palette();
    p.setColor(QPalette::Window, QColor(0x66, 0xBB, 0x66));
    Panel_BarPerc->setPalette(p);
  }
  Label_Bar = CreaControllo<QLabel>(this, "Label_Bar");
  Panel_Bar->setFixedHeight(14);
  Panel_Bar->setMinimumWidth(120);
  // The coloured part gets a fixed width from MostraBarraFatturato and the stretch takes the rest,
  // which makes the panel read as a percentage bar.
  Panel_Bar->setLayout(platform::LayoutRiga({Panel_BarPerc, Elastico{}}));
  Panel_Bar->layout()->setContentsMargins(0, 0, 0, 0);

  Panel_HotLine = CreaControllo<QWidget>(this, "Panel_HotLine");
  Panel_HotLine2 = CreaControllo<QWidget>(Panel_HotLine, "Panel_HotLine2");
  Label_Crono = CreaControllo<QLabel>(Panel_HotLine, "Label_Crono");
  Label_Crono->installEventFilter(this);
  // Ticks once a second when started. The constructor does not start it, and done stops it so that
  // it does not run on behind a closed window.
  Timer_Crono = new QTimer(this);
  Timer_Crono->setObjectName(QStringLiteral("Timer_Crono"));
  Timer_Crono->setInterval(1000);
  // Makes a button of the support row inside Panel_HotLine2, so that hiding that one panel hides
  // the whole row while the clock label beside it stays.
  const auto sostegno = [this](const char* nome, const QString& testo,
                               const QString& suggerimento) {
    auto* b = CreaControllo<QPushButton>(Panel_HotLine2, nome, testo);
    b->setToolTip(suggerimento);
    // The one- and two-letter buttons take the width of their letters, not a word's.
    if (testo.size() <= 2) b->setFixedWidth(b->fontMetrics().horizontalAdvance(testo) + 20);
    return b;
  };
  BitBtn_HotLine = sostegno("BitBtn_HotLine", QStringLiteral("&Hot-Line"), QString());
  Button_RicHot =
      sostegno("Button_RicHot", QStringLiteral("R"), QStringLiteral("Ricerca nell'Hot Line"));
  Button_AggHot = sostegno("Button_AggHot", QStringLiteral("T"),
                           QStringLiteral("Aggiorna il totale dell'Hot Line"));
  Button_StatHot =
      sostegno("Button_StatHot", QStringLiteral("S"), QStringLiteral("Ricerca nell'Hot Line"));
  Button_StRiep = sostegno("Button_StRiep", QStringLiteral("P"),
                           QStringLiteral("Ricerca nell'Hot Line e stampa del Riepilogo"));
  SpeedButton_M = sostegno("SpeedButton_M", QStringLiteral("M"),
                           QStringLiteral("Toglie la M di inviare mail riepilogo assistenza"));
  BitBtn_Scad = sostegno("BitBtn_Scad", QStringLiteral("Mail"),
                         QStringLiteral("Inserisce la scritta inviata mail assistenza nelle note"));
  BitBtn_ScadAss = sostegno("BitBtn_ScadAss", QStringLiteral("Mail Sc."),
                            QStringLiteral("Inserisce la scritta inviata mail assistenza nelle "
                                           "note"));
  Button_Passa = sostegno("Button_Passa", QStringLiteral("Passa"),
                          QStringLiteral("Consente il passaggio della telefonata a un altro "
                                         "Consulente"));
  SpeedButton_Rosso = sostegno("SpeedButton_Rosso", QStringLiteral("Rosso"),
                               QStringLiteral("Imposta il semaforo rosso"));
  Button_CopiaTel1 = sostegno("Button_CopiaTel1", QStringLiteral("C1"), QString());
  Button_CopiaTel2 = sostegno("Button_CopiaTel2", QStringLiteral("C2"), QString());
  Button_Vis_Mod = sostegno("Button_Vis_Mod", QStringLiteral("Sblocca"),
                            QStringLiteral("Sblocca passando dalla fase di visualizzazione alla "
                                           "fase di modifica"));
  Button_Mod_Vis = sostegno("Button_Mod_Vis", QStringLiteral("Blocca"),
                            QStringLiteral("Blocca passando dalla fase di modifica alla fase di "
                                           "visualizzazione "));
  Panel_HotLine2->setLayout(platform::LayoutRiga(
      {BitBtn_HotLine, Button_RicHot, Button_AggHot, Button_StatHot, Button_StRiep, SpeedButton_M,
       BitBtn_Scad, BitBtn_ScadAss, Button_Passa, SpeedButton_Rosso, Button_CopiaTel1,
       Button_CopiaTel2, Button_Vis_Mod, Button_Mod_Vis}));
  Panel_HotLine2->layout()->setContentsMargins(0, 0, 0, 0);
  Panel_HotLine->setLayout(platform::LayoutRiga({Label_Crono, Panel_HotLine2, Elastico{}}));
  Panel_HotLine->layout()->setContentsMargins(0, 0, 0, 0);

  // --- Layout.
  auto* divisore = CreaControllo<QSplitter>(this, "Splitter1");
  divisore->addWidget(PageControl2);
  divisore->addWidget(Panel2);
  // Extra width is shared three parts to the field pages and one part to the side panel.
  divisore->setStretchFactor(0, 3);
  divisore->setStretchFactor(1, 1);
  auto* barra = CreaControllo<QWidget>(this, "ToolBar1");
  {
    auto* riga = new QHBoxLayout;
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(1);
    // Collects the buttons made by CreaBarraStrumenti in the order of their creation, which is
    // therefore their order from left to right. The list is a copy taken before the loop, so
    // moving each button to another parent does not disturb the iteration.
    for (QToolButton* b : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
      b->setParent(barra);
      riga->addWidget(b);
    }
    riga->addStretch();
    barra->setLayout(riga);
  }
  // The three menus are found by the object name they share, as direct children of the dialog.
  // PopupMenu2 has another name and stays out of the menu bar.
  auto* menu = new QMenuBar(this);
  menu->setObjectName(QStringLiteral("MainMenu1"));
  for (QMenu* m : findChildren<QMenu*>(QStringLiteral("MenuEditor"), Qt::FindDirectChildrenOnly))
    menu->addMenu(m);
  // The tool bar and the support bar scroll sideways on a narrow screen; the buttons take two
  // rows, the saving ones last, so that "Salva" and "Chiudi" always show.
  auto* colonna = platform::LayoutFinestra(
      this,
      {platform::RigaScorrevole(this, "ScrollBox_ToolBar1", barra), divisore,
       platform::LayoutRiga({Label2_help, Elastico{}, Label2_Tab, Label3}),
       platform::LayoutRiga({Label_Trova, ComboBox_Ric, SpeedButton_Trova, SpeedButton_Continua,
                             Elastico{}, Label_Bar, Panel_Bar}),
       platform::RigaScorrevole(this, "ScrollBox_HotLine", Panel_HotLine),
       platform::LayoutRiga({Label1, CheckBox3, Label_CodInt, Elastico{}, Panel4_Colr, BitBtn_Colr,
                             BitBtnCatRic, Button_DtNote}),
       platform::LayoutRiga({Elastico{}, BitBtn_Note, BitBtn_EC, Button_Dupl, BitBtn1, BitBtn2})});
  colonna->setMenuBar(menu);
  // Room for the fields grid beside the side panel with its longest captions.
  resize(980, 600);

  CollegaGriglia();
  CollegaComandiPannelli(*this);
  // Ticking "Visualizza i commenti" or "Richiamare le tabelle con il doppio clic" repaints.
  for (QCheckBox* c : {CheckBox_Commenti, CheckBox_RcTab})
    connect(c, &QCheckBox::toggled, this, [this] {
      StringGridk2->viewport()->update();
      for (int i = 1; i <= 5; ++i) StringGrid_pg[std::size_t(i)]->viewport()->update();
    });
  // The protection tick has to reach the save button, its menu item and "Salva e continua"
  // together, so the whole state is worked out again and not just one control.
  connect(CheckBox_sav, &QCheckBox::toggled, this, [this] { AbilitaComandi(); });
  // The controls for consecutive insertions depend on one another: ticking "Azzera dopo
  // l'inserimento" or "Inserisci in successione" withdraws them, and a count above 1 brings out
  // the code options.
  for (QCheckBox* c : {CheckBox4, CheckBox2, CheckBox_InsN, CheckBox_CodAut})
    connect(c, &QCheckBox::toggled, this, [this] { AggiornaConsecutivi(); });
  connect(SpinEdit_InsN, &QSpinBox::valueChanged, this, [this] { AggiornaConsecutivi(); });
  // The page is recognised by its widget and not by the tab index, since CostruisciPagine leaves
  // out unused pages. With only pages 1 and 4 in use, tab index 2 is page 4. A widget that matches
  // none of the five sheets leaves PaginaAttiva at 0, the main grid.
  connect(PageControl2, &QTabWidget::currentChanged, this, [this](int indice) {
    PaginaAttiva = 0;
    for (int i = 1; i <= 5; ++i)
      if (PageControl2->widget(indice) == TabSheet_pg[std::size_t(i)]) PaginaAttiva = i;
    // The mirrors are refreshed as a page opens, so it shows the present values whatever changed
    // in the main grid meanwhile.
    if (PaginaAttiva > 0) AggiornaPagine();
    AbilitaComandi();
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { PremiPulsantePrincipale(*this); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
  // isHidden reads the button's own flag, while isVisible would also be false whenever the dialog
  // or a parent is not on screen.
  connect(Button_Dupl, &QPushButton::clicked, this, [this] {
    if (!Button_Dupl->isHidden() && Button_Dupl->isEnabled()) Duplica(*this);
  });
  connect(SpeedButton_Trova, &QPushButton::clicked, this, [this] { TrovaInGriglia(*this, false); });
  connect(SpeedButton_Continua, &QPushButton::clicked, this,
          [this] { TrovaInGriglia(*this, true); });
  // Keeps the search command off while the box holds no real text; AbilitaComandi applies the same
  // rule when the page changes.
  connect(ComboBox_Ric, &QComboBox::editTextChanged, this, [this](const QString& testo) {
    RicercaParola1->setEnabled(TestoNonVuoto(testo));
    SpeedButton_Trova->setEnabled(TestoNonVuoto(testo));
  });
  connect(RadioGroup_Help, &platform::GruppoRadio::Cliccato, this, [this] { AggiornaPannello(); });
  connect(RadioGroup1, &platform::GruppoRadio::Cliccato, this, [this] { AggiornaPannello(); });
  // Goes from viewing to modifying without calling PreparaFinestra. Outside view mode the click is
  // ignored, so the mode cannot be switched from an insertion or a deletion.
  connect(Button_Vis_Mod, &QPushButton::clicked, this, [this] {
    if (!ModoVisualizza) return;
    ImpostaModoEditor(0);
    BitBtn1->setText(QStringLiteral("&Salva"));
    BitBtn1->show();
    StringGridk2->ImpostaModifica(true);
  });
  // While a cell is being edited its length label follows each key, and a field that must stay
  // empty in an insertion is emptied at once.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ora) {
    // The cell editor exists only while a cell is edited, so it is caught when it takes the focus.
    // It must be a line edit inside the grid's viewport, which leaves out the search box and the
    // other edits of the window.
    auto* editor = qobject_cast<QLineEdit*>(ora);
    if (editor == nullptr || !StringGridk2->viewport()->isAncestorOf(editor) ||
        editor->property("qoLunghezza").toBool())
      return;
    // The property marks an editor that is already connected. Without it, every return of the
    // focus to the same editor would add one more connection and run the checks several times for
    // each key.
    editor->setProperty("qoLunghezza", true);
    connect(editor, &QLineEdit::textEdited, this, [this] {
      ControlloNonInserire(*this);
      AggiornaEtichettaLunghezza(*this);
    });
  });
  // The opposite step, from modifying back to viewing. The main button is hidden and the cells are
  // closed to editing.
  connect(Button_Mod_Vis, &QPushButton::clicked, this, [this] {
    if (!ModoModifica) return;
    ImpostaModoEditor(1);
    BitBtn1->hide();
    StringGridk2->ImpostaModifica(false);
  });
}

// Creates the three pages beside the grids: the value or help pane, the photo and the options. It
// does not place Panel2 in the window; the constructor adds it to the splitter afterwards.
void TFormInser::CreaPannelloLaterale() {
  Panel2 = CreaControllo<QWidget>(this, "Panel2");
  PageControl1 = CreaControllo<QTabWidget>(Panel2, "PageControl1");
  TabSheet1 = CreaControllo<QWidget>(PageControl1, "TabSheet1");
  TabSheet2 = CreaControllo<QWidget>(PageControl1, "TabSheet2");
  TabSheet3 = CreaControllo<QWidget>(PageControl1, "TabSheet3");
  PageControl1->addTab(TabSheet1, QStringLiteral("Dato"));
  PageControl1->addTab(TabSheet2, QStringLiteral("Foto"));
  PageControl1->addTab(TabSheet3, QStringLiteral("Parametri"));
  platform::LayoutFinestra(Panel2, {PageControl1})->setContentsMargins(0, 0, 0, 0);

  // The index of each choice is the case number in AggiornaPannello and the value stored in
  // TpVisHelpIns, so the captions cannot be reordered without changing both.
  RadioGroup_Help = new platform::GruppoRadio(TabSheet1, "RadioGroup_Help", QString(),
                                              {QStringLiteral("dato"), QStringLiteral("help"),
                                               QStringLiteral("info"), QStringLiteral("note")},
                                              4);
  // Index 0 shows the field's value, 1 its table, 2 the table private to the record. The choice
  // acts only while the group above stands on "dato", and SchedaHelpDato keeps it between windows.
  RadioGroup1 = new platform::GruppoRadio(
      TabSheet1, "RadioGroup1", QStringLiteral("Visualizza in \"dato\" ..."),
      {QStringLiteral("Campo"), QStringLiteral("Tabella"), QStringLiteral("Tab.Privata")}, 3);
  RichEdit_Help = CreaControllo<QTextEdit>(TabSheet1, "RichEdit_Help");
  RichEdit_Help->setReadOnly(false);
  RichEdit_Help->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(RichEdit_Help, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
    QMenu menu(this);
    menu.addAction(QStringLiteral("Taglia"), RichEdit_Help, &QTextEdit::cut);
    menu.addAction(QStringLiteral("Copia"), RichEdit_Help, &QTextEdit::copy);
    menu.addAction(QStringLiteral("Incolla"), RichEdit_Help, &QTextEdit::paste);
    menu.exec(RichEdit_Help->mapToGlobal(p));
  });
  // In a text edit the viewport receives the mouse events, so the filter has to sit there for
  // eventFilter to see the double click.
  RichEdit_Help->viewport()->installEventFilter(this);
  SpeedButton1 = CreaControllo<QPushButton>(TabSheet1, "SpeedButton1", QStringLiteral("+"));
  SpeedButton2 = CreaControllo<QPushButton>(TabSheet1, "SpeedButton2", QStringLiteral("-"));
  SpeedButton3 = CreaControllo<QPushButton>(TabSheet1, "SpeedButton3", QStringLiteral("<<"));
  SpeedButton3->setToolTip(QStringLiteral("Copia il valore selezionato nella riga attiva"));
  SpeedButton4 = CreaControllo<QPushButton>(TabSheet1, "SpeedButton4", QStringLiteral("Copia"));
  SpeedButton4->setToolTip(QStringLiteral("Copia negli appunti il valore della cella attiva"));
  platform::LayoutFinestra(
      TabSheet1,
      {RadioGroup_Help, RichEdit_Help,
       platform::LayoutRiga({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, Elastico{}}),
       RadioGroup1});
  // The zoom is a percentage applied to the font sizes in AggiornaPannello, so the pane must be
  // refreshed for the step to show.
  connect(SpeedButton1, &QPushButton::clicked, this, [this] {
    ZoomTesto += 20;
    AggiornaPannello();
  });
  connect(SpeedButton2, &QPushButton::clicked, this, [this] {
    // Steps down by 20 and stops at 40: from 60 it goes to 40, and a further click changes
    // nothing. The refresh keeps the font at 4 points or more in any case.
    if (ZoomTesto > 40) ZoomTesto -= 20;
    AggiornaPannello();
  });
  // Qt returns a selection of several lines with U+2029 between the paragraphs and not with
  // newlines, so that is what the copy routine receives.
  connect(SpeedButton3, &QPushButton::clicked, this,
          [this] { CopiaValoreSelezionato(*this, RichEdit_Help->textCursor().selectedText()); });
  // Copies the stored value of the current row, whatever the pane is showing at that moment. With
  // no current row the clipboard is left alone.
  connect(SpeedButton4, &QPushButton::clicked, this, [this] {
    const int riga = RigaCorrente();
    if (riga >= 0) QApplication::clipboard()->setText(Valore(riga));
  });

  FrameVsFt1 = new TFrameVsFt(TabSheet2, "FrameVsFt1");
  CheckBox_Foto2 = CreaControllo<QCheckBox>(TabSheet2, "CheckBox_Foto2", QStringLiteral("Foto 2"));
  CheckBox_VisFoto =
      CreaControllo<QCheckBox>(TabSheet2, "CheckBox_VisFoto", QStringLiteral("Visualizza la Foto"));
  CheckBox_VisFoto->setChecked(true);
  Button_Ins_Foto =
      CreaControllo<QPushButton>(TabSheet2, "Button_Ins_Foto", QStringLiteral("Inserisci"));
  Button_Ins_Foto->setToolTip(QStringLiteral("Consente di scegliere ed inserire un immagine"));
  Button_Carica_Foto =
      CreaControllo<QPushButton>(TabSheet2, "Button_Carica_Foto", QStringLiteral("Incolla"));
  Button1_Copia_Foto =
      CreaControllo<QPushButton>(TabSheet2, "Button1_Copia_Foto", QStringLiteral("Copia"));
  Button2_Canc_Foto =
      CreaControllo<QPushButton>(TabSheet2, "Button2_Canc_Foto", QStringLiteral("Cancella"));
  Button1_Zoom_Foto =
      CreaControllo<QPushButton>(TabSheet2, "Button1_Zoom_Foto", QStringLiteral("Zoom"));
  Button_Poly = CreaControllo<QPushButton>(TabSheet2, "Button_Poly", QStringLiteral("Car&ica"));
  platform::LayoutFinestra(
      TabSheet2, {FrameVsFt1, platform::LayoutRiga({CheckBox_VisFoto, CheckBox_Foto2, Elastico{}}),
                  platform::LayoutRiga({Button_Ins_Foto, Button_Carica_Foto, Button1_Copia_Foto}),
                  platform::LayoutRiga({Button2_Canc_Foto, Button1_Zoom_Foto, Button_Poly})});

  CheckBox1 =
      CreaControllo<QCheckBox>(TabSheet3, "CheckBox1", QStringLiteral("Segnala salvataggio"));
  CheckBox2 =
      CreaControllo<QCheckBox>(TabSheet3, "CheckBox2", QStringLiteral("Azzera dopo l'inserimento"));
  CheckBox4 =
      CreaControllo<QCheckBox>(TabSheet3, "CheckBox4", QStringLiteral("Inserisci in successione"));
  CheckBox6 = CreaControllo<QCheckBox>(TabSheet3, "CheckBox6",
                                       QStringLiteral("Attiva il controllo dei campi"));
  // Ticked when the window is created. RipristinaOpzioni does not touch this box, so a change made
  // by the user lasts as long as the window object and is not carried over by MemorizzaOpzioni.
  CheckBox6->setChecked(true);
  CheckBox_sav = CreaControllo<QCheckBox>(TabSheet3, "CheckBox_sav",
                                          QStringLiteral("Proteggi (disattiva il tasto Salva)"));
  CheckBox_NoMovQta = CreaControllo<QCheckBox>(TabSheet3, "CheckBox_NoMovQta",
                                               QStringLiteral("Non registrare Mov. Q.tà Attuale"));
  CheckBox_Qta = CreaControllo<QCheckBox>(TabSheet3, "CheckBox_Qta",
                                          QStringLiteral("Azzera i campi Q.tà nella copia"));
  CheckBox_RcTab = CreaControllo<QCheckBox>(
      TabSheet3, "CheckBox_RcTab", QStringLiteral("Richiamare le tabelle con il doppio clic"));
  CheckBox_Commenti = CreaControllo<QCheckBox>(TabSheet3, "CheckBox_Commenti",
                                               QStringLiteral("Visualizza i commenti"));
  CheckBox_Commenti->setChecked(true);
  Label_InsN = CreaControllo<QLabel>(TabSheet3, "Label_InsN");
  CheckBox_InsN = CreaControllo<QCheckBox>(TabSheet3, "CheckBox_InsN", QStringLiteral("Inserisci"));
  SpinEdit_InsN = CreaControllo<QSpinBox>(TabSheet3, "SpinEdit_InsN");
  // The lower limit of 1 means that OpzioniCopie cannot report zero copies; AggiornaConsecutivi
  // treats 1 as a plain insertion and shows the series options from 2 upwards.
  SpinEdit_InsN->setRange(1, 9999);
  Label_RipCod = CreaControllo<QLabel>(TabSheet3, "Label_RipCod");
  CheckBox_CodAut =
      CreaControllo<QCheckBox>(TabSheet3, "CheckBox_CodAut", QStringLiteral("Utilizza il codice"));
  SpinEdit_CodAut = CreaControllo<QSpinBox>(TabSheet3, "SpinEdit_CodAut");
  SpinEdit_CodAut->setRange(0, 999999999);
  CheckBox_Cod = CreaControllo<QCheckBox>(TabSheet3, "CheckBox_Cod", QStringLiteral("Codice"));
  CheckBox_Bar = CreaControllo<QCheckBox>(TabSheet3, "CheckBox_Bar", QStringLiteral("C. a barre"));
  Edit_FraseHotLine = CreaControllo<QLineEdit>(TabSheet3, "Edit_FraseHotLine");
  platform::LayoutFinestra(
      TabSheet3, {CheckBox1, CheckBox2, CheckBox4, CheckBox6, CheckBox_sav, CheckBox_NoMovQta,
                  CheckBox_Qta, CheckBox_RcTab, CheckBox_Commenti, Label_InsN,
                  platform::LayoutRiga({CheckBox_InsN, SpinEdit_InsN, Elastico{}}), Label_RipCod,
                  platform::LayoutRiga({CheckBox_CodAut, SpinEdit_CodAut, Elastico{}}),
                  platform::LayoutRiga({CheckBox_Cod, CheckBox_Bar, Elastico{}}), Edit_FraseHotLine,
                  Elastico{}});
  // A page that has not been shown yet may not have its final size, so the photo is centred again
  // each time its page is opened, besides the call in FormShow.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int indice) {
    if (PageControl1->widget(indice) == TabSheet2) FrameVsFt1->CentraFoto();
  });
}

// Creates the buttons without connecting them. The five with an empty hint (ToolButton14,
// ToolButton12, ToolButton_InsNu, ToolButton_InsLot and ToolButton20) get it later, because the
// words depend on the archive or the mode: the first four in PreparaFinestra, the last in
// MostraPulsanteCartella.
void TFormInser::CreaBarraStrumenti() {
  ToolButton_sav =
      Strumento(this, "ToolButton_sav", QStringLiteral("S+C"), QStringLiteral("Salva e continua"));
  ToolButton5 =
      Strumento(this, "ToolButton5", QStringLiteral("Azzera"), QStringLiteral("Azzera Dati"));
  ToolButton3 = Strumento(this, "ToolButton3", QStringLiteral("Tab"),
                          QStringLiteral("Visualizza tabella associata al campo"));
  ToolButton7 =
      Strumento(this, "ToolButton7", QStringLiteral("Calc"), QStringLiteral("Calcolatrice"));
  ToolButton21 =
      Strumento(this, "ToolButton21", QStringLiteral("Date"), QStringLiteral("Calcolatrice Date"));
  ToolButton_Link = Strumento(this, "ToolButton_Link", QStringLiteral("Link"),
                              QStringLiteral("Visualizza Dato (pdf, doc, link, ...)"));
  ToolButton14 = Strumento(this, "ToolButton14", QStringLiteral("Cod"), QString());
  ToolButton12 = Strumento(this, "ToolButton12", QStringLiteral("CF"), QString());
  ToolButton9 =
      Strumento(this, "ToolButton9", QStringLiteral("Copia"), QStringLiteral("Copia in Appunti"));
  ToolButton10 = Strumento(this, "ToolButton10", QStringLiteral("Incolla"),
                           QStringLiteral("Incolla da Appunti"));
  ToolButton_InsNu = Strumento(this, "ToolButton_InsNu", QStringLiteral("Dupl"), QString());
  ToolButton_InsLot = Strumento(this, "ToolButton_InsLot", QStringLiteral("Lotto"), QString());
  ToolButton13 = Strumento(this, "ToolButton13", QStringLiteral("Note"),
                           QStringLiteral("Visualizza note. Tasto rapido F4"));
  ToolButton15 =
      Strumento(this, "ToolButton15", QStringLiteral("Word"), QStringLiteral("Word Interno"));
  ToolButton17 =
      Strumento(this, "ToolButton17", QStringLiteral("?"), QStringLiteral("Visualizza Help"));
  ToolButton18 = Strumento(this, "ToolButton18", QStringLiteral("Lett"),
                           QStringLiteral("Lettere e Documenti"));
  ToolButton19 = Strumento(this, "ToolButton19", QStringLiteral("Stampa"),
                           QStringLiteral("Stampa i dati dell'elemento visualizzato"));
  ToolButton20 = Strumento(this, "ToolButton20", QStringLiteral("Cart"), QString());
  ToolButton22 =
      Strumento(this, "ToolButton22", QStringLiteral("PN"), QStringLiteral("Conti di Prima Nota"));
  ToolButton23 = Strumento(this, "ToolButton23", QStringLiteral("Mag"),
                           QStringLiteral("Analisi P. Nota Magazzino"));
  ToolButton24 =
      Strumento(this, "ToolButton24", QStringLiteral("Etic"), QStringLiteral("Etichette"));
  ToolButton6 = Strumento(this, "ToolButton6", QStringLiteral("Q.tà"),
                          QStringLiteral("Visualizza Q.tà Disponibile"));
  ToolButton_TabPrz = Strumento(this, "ToolButton_TabPrz", QStringLiteral("Visualizza Griglia"),
                                QStringLiteral("Visualizza la Tabella Prezzi x Quantità"));
  ToolButton_LixCat = Strumento(this, "ToolButton_LixCat", QStringLiteral("List"),
                                QStringLiteral("Listini per Categorie"));
  ToolButton_Scad = Strumento(this, "ToolButton_Scad", QStringLiteral("Scad"),
                              QStringLiteral("Visualizza la Scheda delle Scadenze"));
  ToolButton_Email =
      Strumento(this, "ToolButton_Email", QStringLiteral("Email"), QStringLiteral("Componi Email"));
}

// Creates the actions, the three menus and the context menu, then joins menu items and tool
// buttons to shared lambdas, so that both ways into a command pass the same checks. It must run
// after CreaBarraStrumenti and after Button_tab exists, since it connects them.
void TFormInser::CreaMenu() {
  auto* file = new QMenu(QStringLiteral("&File"), this);
  file->setObjectName(QStringLiteral("MenuEditor"));
  auto* modifica = new QMenu(QStringLiteral("&Modifica"), this);
  modifica->setObjectName(QStringLiteral("MenuEditor"));
  auto* visualizza = new QMenu(QStringLiteral("&Visualizza"), this);
  visualizza->setObjectName(QStringLiteral("MenuEditor"));

  Salva1 = Azione(this, "Salva1", QStringLiteral("Salva"), Qt::Key_F2);
  SalvaEContinua1 = Azione(this, "SalvaEContinua1", QStringLiteral("Salva e continua"));
  SalvacomeNuovo1 = Azione(this, "SalvacomeNuovo1", QStringLiteral("Duplica"), Qt::Key_F12);
  DuplicaLotto1 = Azione(this, "DuplicaLotto1", QStringLiteral("Duplica x Nuovo Lotto"));
  Esci1 = Azione(this, "Esci1", QStringLiteral("Esci"));
  file->addActions({Salva1, SalvaEContinua1, SalvacomeNuovo1, DuplicaLotto1});
  file->addSeparator();
  file->addAction(Esci1);

  AzzeraDati1 = Azione(this, "AzzeraDati1", QStringLiteral("Azzera Dati"));
  CopiaInAppunti1 = Azione(this, "CopiaInAppunti1", QStringLiteral("Copia in Appunti"), Qt::Key_F5);
  IncollaDaAppunti1 =
      Azione(this, "IncollaDaAppunti1", QStringLiteral("Incolla da Appunti"), Qt::Key_F6);
  AssegnaNuovoCodice1 = Azione(this, "AssegnaNuovoCodice1", QStringLiteral("Assegna Nuovo Codice"));
  AggiornaCodiceBarre1 =
      Azione(this, "AggiornaCodiceBarre1", QStringLiteral("Aggiorna Codice a Barre"));
  CalcoloCodiceFiscale1 =
      Azione(this, "CalcoloCodiceFiscale1", QStringLiteral("Calcolo Codice Fiscale"));
  AggiornaTabRagSoc1 =
      Azione(this, "AggiornaTabRagSoc1", QStringLiteral("Aggiorna Tabella Rag Soc"));
  TabellaAssociata1 =
      Azione(this, "TabellaAssociata1", QStringLiteral("Tabella Associata al campo"), Qt::Key_F8);
  TabellaPrivata1 = Azione(this, "TabellaPrivata1", QStringLiteral("Tabella Privata Ass. al campo"),
                           QKeySequence(Qt::CTRL | Qt::Key_F8));
  ControlloDuplicato1 =
      Azione(this, "ControlloDuplicato1", QStringLiteral("Controllo Elemento Duplicato"),
             QKeySequence(Qt::CTRL | Qt::Key_D));
  RicercaParola1 = Azione(this, "RicercaParola1", QStringLiteral("Ricerca Parola"),
                          QKeySequence(Qt::CTRL | Qt::Key_F));
  ContinuaRicerca1 =
      Azione(this, "ContinuaRicerca1", QStringLiteral("Continua Ricerca"), Qt::Key_F3);
  Calcolatrice1 = Azione(this, "Calcolatrice1", QStringLiteral("Calcolatrice"),
                         QKeySequence(Qt::ALT | Qt::Key_F3));
  modifica->addActions({AzzeraDati1, CopiaInAppunti1, IncollaDaAppunti1, AssegnaNuovoCodice1,
                        AggiornaCodiceBarre1, CalcoloCodiceFiscale1, AggiornaTabRagSoc1,
                        TabellaAssociata1, TabellaPrivata1, ControlloDuplicato1, RicercaParola1,
                        ContinuaRicerca1, Calcolatrice1});

  Note1 = Azione(this, "Note1", QStringLiteral("Note"), Qt::Key_F4);
  EstrattoConto1 = Azione(this, "EstrattoConto1", QStringLiteral("Estratto Conto"), Qt::Key_F11);
  ModificaScadenze1 =
      Azione(this, "ModificaScadenze1", QStringLiteral("Modifica Scadenze"), Qt::Key_F10);
  ComponiEmail1 = Azione(this, "ComponiEmail1", QStringLiteral("Componi Email"), Qt::Key_F7);
  LettereDocumenti1 =
      Azione(this, "LettereDocumenti1", QStringLiteral("Lettere e Documenti"), Qt::Key_F9);
  Foto1 = Azione(this, "Foto1", QStringLiteral("Foto"));
  ApriCartella1 = Azione(this, "ApriCartella1", QStringLiteral("Apri Cartella"));
  VisualizzaHelp1 = Azione(this, "VisualizzaHelp1", QStringLiteral("Visualizza Help"),
                           QKeySequence(Qt::CTRL | Qt::Key_H));
  InformazioniCampo1 =
      Azione(this, "InformazioniCampo1", QStringLiteral("Informazioni sul Campo"), Qt::Key_F1);
  // Kept in a local variable because nothing changes its state later; the dialog owns the action
  // and it is connected at the end of this method.
  QAction* ottimizza =
      Azione(this, "OttimizzaColonne1", QStringLiteral("Ottimizza colonne tabella"));
  visualizza->addActions({Note1, EstrattoConto1, ModificaScadenze1, ComponiEmail1,
                          LettereDocumenti1, Foto1, ApriCartella1, VisualizzaHelp1,
                          InformazioniCampo1, ottimizza});

  // The context menu of the value: text transformations and the link.
  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  const QStringList trasformazioni = {QStringLiteral("Trasformare in MAIUSCOLO"),
                                      QStringLiteral("Trasformare in minuscolo"),
                                      QStringLiteral("In minuscolo (Tranne la prima)"),
                                      QStringLiteral("In minuscolo (Tranne Le Prime)"),
                                      QStringLiteral("Invertire le parole"),
                                      QStringLiteral("Lasciare solo i Numeri"),
                                      QStringLiteral("Lasciare solo le Lettere"),
                                      QStringLiteral("Lasciare solo Lettere e Numeri")};
  // The tag is the list index plus 1 and is what TrasformaValoreCorrente receives: tag 3 is the
  // entry at index 2, "In minuscolo (Tranne la prima)". A new entry in the middle of the list
  // would shift the meaning of the tags after it.
  for (int tag = 1; tag <= 8; ++tag) {
    QAction* voce = PopupMenu2->addAction(trasformazioni.at(tag - 1));
    voce->setObjectName(QStringLiteral("Trasforma%1").arg(tag));
    voce->setData(tag);
    connect(voce, &QAction::triggered, this, [this, tag] { TrasformaValoreCorrente(*this, tag); });
  }
  PopupMenu2->addSeparator();
  QAction* link = PopupMenu2->addAction(QStringLiteral("Apri link"));
  link->setObjectName(QStringLiteral("ApriLink1"));
  connect(link, &QAction::triggered, this, [this] { ApriLinkValore(*this); });
  StringGridk2->setContextMenuPolicy(Qt::CustomContextMenu);
  // For a scroll area Qt gives this position in viewport coordinates, so the viewport does the
  // mapping to the screen.
  connect(StringGridk2, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu2->popup(StringGridk2->viewport()->mapToGlobal(p)); });

  // The commands.
  connect(Salva1, &QAction::triggered, this, [this] { PremiPulsantePrincipale(*this); });
  // Menu item and button obey the state of the button. PreparaFinestra shows it in modify mode
  // only and AbilitaComandi turns it off with the protection tick or on a page other than the main
  // one.
  const auto salvaEContinua = [this] {
    if (!ToolButton_sav->isHidden() && ToolButton_sav->isEnabled()) SalvaEContinua(*this);
  };
  connect(SalvaEContinua1, &QAction::triggered, this, salvaEContinua);
  connect(ToolButton_sav, &QToolButton::clicked, this, salvaEContinua);
  // PreparaFinestra hides the duplicate command when DuplicaOk is set, since the main button then
  // does that work. The second half of the condition still lets the call through in that state.
  const auto duplica = [this] {
    if ((SalvacomeNuovo1->isVisible() && SalvacomeNuovo1->isEnabled()) || DuplicaOk) Duplica(*this);
  };
  connect(SalvacomeNuovo1, &QAction::triggered, this, duplica);
  connect(ToolButton_InsNu, &QToolButton::clicked, this, duplica);
  const auto lotto = [this] { DuplicaNuovoLotto(*this); };
  connect(DuplicaLotto1, &QAction::triggered, this, lotto);
  connect(ToolButton_InsLot, &QToolButton::clicked, this, lotto);
  // close goes through closeEvent, so this item meets the same question as the "Chiudi" button.
  connect(Esci1, &QAction::triggered, this, [this] {
    if (Esci1->isEnabled()) close();
  });
  const auto azzera = [this] { AzzeraDatiEditor(*this); };
  connect(AzzeraDati1, &QAction::triggered, this, azzera);
  connect(ToolButton5, &QToolButton::clicked, this, azzera);
  const auto copia = [this] {
    if (ToolButton9->isEnabled()) CopiaInAppunti(*this);
  };
  connect(CopiaInAppunti1, &QAction::triggered, this, copia);
  connect(ToolButton9, &QToolButton::clicked, this, copia);
  // The button is enabled only when the clipboard file of the registry exists and the main page is
  // showing, so this test covers both conditions for the menu item too.
  const auto incolla = [this] {
    if (ToolButton10->isEnabled() && !ToolButton10->isHidden()) IncollaDaAppunti(*this);
  };
  connect(IncollaDaAppunti1, &QAction::triggered, this, incolla);
  connect(ToolButton10, &QToolButton::clicked, this, incolla);
  const auto codice = [this] { AssegnaNuovoCodice(*this); };
  connect(AssegnaNuovoCodice1, &QAction::triggered, this, codice);
  connect(ToolButton14, &QToolButton::clicked, this, codice);
  connect(AggiornaCodiceBarre1, &QAction::triggered, this, [this] { AggiornaCodiceBarre(*this); });
  connect(AggiornaTabRagSoc1, &QAction::triggered, this, [] {
    if (CreaTabellaDaArchivio(ARCHATT))
      MostraTesto(QStringLiteral("La tabella è stata aggiornata"));
  });
  const auto tabella = [this] { TabellaCampoCorrente(*this, false, false); };
  connect(TabellaAssociata1, &QAction::triggered, this, tabella);
  connect(ToolButton3, &QToolButton::clicked, this, tabella);
  connect(Button_tab, &QPushButton::clicked, this, tabella);
  connect(TabellaPrivata1, &QAction::triggered, this,
          [this] { TabellaCampoCorrente(*this, true, false); });
  connect(ControlloDuplicato1, &QAction::triggered, this,
          [this] { ControlloDuplicatoRichiesto(*this); });
  // The focus moves to the search box first, so the user can correct the word straight away if the
  // search does not give what was wanted.
  connect(RicercaParola1, &QAction::triggered, this, [this] {
    ComboBox_Ric->setFocus();
    TrovaInGriglia(*this, false);
  });
  // When no search is running and the focus is outside the grid, F3 does nothing. CercaAttiva is
  // set by AbilitaContinuaRicerca and cleared at each showing of the window.
  connect(ContinuaRicerca1, &QAction::triggered, this, [this] {
    // F3 continues a search when one is running, else it saves.
    if (CercaAttiva)
      TrovaInGriglia(*this, true);
    else if (StringGridk2->hasFocus() || StringGridk2->isAncestorOf(focusWidget()))
      PremiPulsantePrincipale(*this);
  });
  const auto calcolatrice = [this] { CalcolatriceCampo(*this); };
  connect(Calcolatrice1, &QAction::triggered, this, calcolatrice);
  connect(ToolButton7, &QToolButton::clicked, this, calcolatrice);
  connect(ToolButton21, &QToolButton::clicked, this, [this] { CalcolatriceDate(*this); });
  connect(ToolButton_Link, &QToolButton::clicked, this, [this] { VisualizzaDato(*this); });
  connect(ottimizza, &QAction::triggered, this, [this] { CalcolaLarghezzeColonne(); });
  connect(Foto1, &QAction::triggered, this, [this] { PageControl1->setCurrentWidget(TabSheet2); });
}

// Wires the main grid: painting, keys, committing and mirroring. The page grids receive only the
// painter here, because they are never edited.
void TFormInser::CollegaGriglia() {
  StringGridk2->installEventFilter(this);
  StringGridk2->verticalScrollBar()->installEventFilter(this);
  // The button was placed for the row's old position, so after a scroll it would sit beside the
  // wrong field.
  connect(StringGridk2->verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this] { Button_tab->hide(); });
  // Returns a painter that remembers its own grid. ColoraCellaEditor needs to know which grid is
  // asking, because row 0 of a page is usually not row 0 of the main grid.
  const auto colora = [this](const platform::Griglia* g) {
    return [this, g](int colonna, int riga, platform::AspettoCella& aspetto) {
      ColoraCellaEditor(*g, colonna, riga, aspetto);
    };
  };
  StringGridk2->ColoraCella = colora(StringGridk2);
  for (int i = 1; i <= 5; ++i)
    StringGrid_pg[std::size_t(i)]->ColoraCella = colora(StringGrid_pg[std::size_t(i)]);
  connect(StringGridk2, &platform::Griglia::currentCellChanged, this,
          &TFormInser::CellaCorrenteCambiata);
  // Commits the row first and moves afterwards, so the new row is reached with the old value
  // already checked and stored. It returns false only when there is no current row.
  StringGridk2->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers modificatori) {
    const int riga = RigaCorrente();
    if (riga < 0) return false;
    // Enter and Tab commit the cell even when unchanged; Enter moves down (Ctrl+Enter up).
    if (StringGridk2->Modifica() && StringGridk2->currentColumn() == 2)
      ConvalidaRiga(*this, riga, false, true, true);
    // Stays on the same row for a key that is none of the four handled below.
    int nuova = riga;
    if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter)
      nuova = (modificatori & Qt::ControlModifier) ? riga - 1 : riga + 1;
    else if (tasto == Qt::Key_Tab)
      nuova = riga + 1;
    else if (tasto == Qt::Key_Backtab)
      nuova = riga - 1;
    // Keeps the cursor inside the grid: Ctrl+Enter on row 0 gives -1 and stays at 0, and Enter on
    // the last of 20 rows gives 20 and stays at 19.
    nuova = std::clamp(nuova, 0, StringGridk2->rowCount() - 1);
    // The committed text becomes the entry text before the cursor moves. CellaCorrenteCambiata
    // commits when the value differs from TestoIngresso, so without this line the move would
    // commit the same row a second time.
    TestoIngresso = Valore(riga);
    StringGridk2->setCurrentCell(nuova, 2);
    return true;
  };
  // Follows changes of the value column from any source, typed or set by code. The length label
  // concerns the current row alone, while the copy on the page grid is updated for whichever row
  // changed.
  connect(StringGridk2, &platform::Griglia::cellChanged, this, [this](int riga, int colonna) {
    if (colonna != 2) return;
    if (riga == RigaCorrente()) {
      ControlloNonInserire(*this);
      AggiornaEtichettaLunghezza(*this);
    }
    if (riga >= 0 && riga <= MaxCampiArchivio) {
      // The pair is the page number and the row on that page; page 0 means the field appears on
      // the main grid alone and there is nothing to mirror.
      const auto [pagina, rigaPagina] = MappaPagine[std::size_t(riga)];
      if (pagina > 0) StringGrid_pg[std::size_t(pagina)]->ImpostaCella(2, rigaPagina, Valore(riga));
    }
  });
  connect(StringGridk2, &platform::Griglia::cellDoubleClicked, this, [this](int, int colonna) {
    if (CheckBox_RcTab->isChecked() && colonna == 2) TabellaCampoCorrente(*this, false, true);
  });
  // A click on the number or the name moves the cursor to the value of that row, so the current
  // cell is again one that can be edited.
  connect(StringGridk2, &platform::Griglia::cellClicked, this, [this](int riga, int colonna) {
    if (colonna < 2 && riga >= 0) StringGridk2->setCurrentCell(riga, 2);
  });
}

// --- The grids.

int TFormInser::RigaCorrente() const {
  // Negative when no cell is current; callers test for that before they use the row.
  return StringGridk2->currentRow();
}

// Turns a row of the main grid into a field position of the archive. Rows count from 0, active
// fields and positions from 1: row 2 reads the entry of active field 3, and if that entry holds 7
// the row shows field 7. The result 0 means no field, so callers check it with IndiceValido or
// against 1.
int TFormInser::PosizioneRiga(int riga) const {
  const RecArchivio* a = ARCHATT;
  if (a == nullptr || riga < 0 || riga >= StringGridk2->rowCount() || riga + 1 > MaxCampiArchivio)
    return 0;
  return a->DatiCampi[std::size_t(riga + 1)].CorrDaAttANum21_0Ana1Ric[0];
}

// The inverse of PosizioneRiga, with -1 for a field that has no row. The entry read here is
// confirmed by going back: if field 7 says active field 3, row 2 is returned only when
// PosizioneRiga(2) is 7 again. A table that does not agree in both directions therefore gives -1
// and not the row of another field.
int TFormInser::RigaPosizione(int posizione) const {
  const RecArchivio* a = ARCHATT;
  if (a == nullptr || !IndiceValido(posizione, a->Arita)) return -1;
  const int attiva = a->DatiCampi[std::size_t(posizione)].CorrDaNumAAtt12_0Ana1Ric[0];
  if (attiva < 1 || attiva > StringGridk2->rowCount()) return -1;
  return PosizioneRiga(attiva - 1) == posizione ? attiva - 1 : -1;
}

// Copies the ticks into a plain structure, so the saving code does not have to read the controls.
OpzioniEditorRecord TFormInser::Opzioni() const {
  OpzioniEditorRecord o;
  o.SegnalaSalvataggio = CheckBox1->isChecked();
  o.AzzeraDopoInserimento = CheckBox2->isChecked();
  o.CancellaTutti = CheckBox3->isChecked();
  // A tick on a hidden box does not count. isHidden is used because isVisible would be false for
  // every box while the window is not on screen.
  o.InserisciInSuccessione = CheckBox4->isChecked() && !CheckBox4->isHidden();
  o.ControlloCampi = CheckBox6->isChecked();
  o.SenzaMovimentoQuantita = CheckBox_NoMovQta->isChecked();
  return o;
}

// As for the other options, but the two suffix boxes count only when shown: AggiornaConsecutivi
// hides them without unticking them when the archive has no such code or no series is asked for.
OpzioniCopieRecord TFormInser::OpzioniCopie() const {
  OpzioniCopieRecord o;
  o.InserisciN = CheckBox_InsN->isChecked();
  o.NumeroCopie = SpinEdit_InsN->value();
  o.CodiceAutomatico = CheckBox_CodAut->isChecked();
  o.ProssimoCodice = SpinEdit_CodAut->value();
  o.AggiungiCodice = !CheckBox_Cod->isHidden() && CheckBox_Cod->isChecked();
  o.AggiungiBarre = !CheckBox_Bar->isHidden() && CheckBox_Bar->isChecked();
  o.AzzeraQuantita = CheckBox_Qta->isChecked();
  o.VisualizzaFoto = CheckBox_VisFoto->isChecked();
  o.FotoSeconda = CheckBox_Foto2->isChecked();
  return o;
}

// Writes back the series flag, the number of copies and the next code, and leaves the other ticks
// as the user set them. The spin boxes hold the numbers within their own ranges, and a changed
// value runs AggiornaConsecutivi through the signals.
void TFormInser::MostraOpzioniCopie(const OpzioniCopieRecord& o) {
  CheckBox_InsN->setChecked(o.InserisciN);
  SpinEdit_InsN->setValue(o.NumeroCopie);
  SpinEdit_CodAut->setValue(o.ProssimoCodice);
}

void TFormInser::AbilitaIncolla(bool abilita) {
  ToolButton10->setEnabled(abilita);
  IncollaDaAppunti1->setEnabled(abilita);
}

// When the bar is not wanted, the label and the old percentage are left as they are, since the
// panel is hidden.
void TFormInser::MostraBarraFatturato(const BarraFatturato& b) {
  Panel_Bar->setVisible(b.Visibile);
  if (!b.Visibile) return;
  Panel_BarPerc->setVisible(b.Percento > 0);
  // Integer share of the panel's width: 120 pixels at 35 per cent give 42. The minimum of 1 keeps
  // a very small percentage visible; zero is already hidden by the line above.
  Panel_BarPerc->setFixedWidth(std::max(1, Panel_Bar->width() * b.Percento / 100));
  Panel_Bar->setToolTip(b.Aiuto);
  Label_Bar->setText(b.Etichetta);
}

void TFormInser::MostraPulsanteCartella(const TestiCartella& t) {
  ToolButton20->setToolTip(t.Suggerimento);
  ApriCartella1->setText(t.Voce);
}

void TFormInser::MostraCodiceInterno(int codice) {
  Label_CodInt->setText(QString::number(codice));
}

// Uses the same panel as the turnover bar, so whichever of the two methods was called last decides
// whether it shows.
void TFormInser::MostraBarraAvanzamento(bool mostra) {
  Panel_Bar->setVisible(mostra);
}

void TFormInser::MostraSceltaCommenti(bool mostra) {
  CheckBox_Commenti->setVisible(mostra);
}

void TFormInser::AbilitaChiusura(bool abilita) {
  BitBtn2->setEnabled(abilita);
  Esci1->setEnabled(abilita);
}

void TFormInser::MostraPrimaPagina() {
  PageControl2->setCurrentIndex(0);
}

bool TFormInser::PulsantePrincipaleAbilitato() const {
  return BitBtn1->isEnabled();
}

// Asks for the button's own hidden flag, so the answer is also right when a record is saved
// without the window on screen.
bool TFormInser::PulsantePrincipaleAttivo() const {
  return BitBtn1->isEnabled() && !BitBtn1->isHidden();
}

void TFormInser::MostraFoto(bool mostra) {
  FrameVsFt1->setVisible(mostra);
}

// Page 0 is the main grid and 1 to 5 the page grids; a number outside the array or a slot without
// a grid is ignored.
void TFormInser::AttivaGrigliaPagina(int pagina) {
  if (pagina == 0)
    StringGridk2->setFocus();
  else if (pagina > 0 && std::size_t(pagina) < StringGrid_pg.size() &&
           StringGrid_pg[std::size_t(pagina)] != nullptr)
    StringGrid_pg[std::size_t(pagina)]->setFocus();
}

void TFormInser::AnnullaCancellaTutti() {
  CheckBox3->setChecked(false);
}

QString TFormInser::Valore(int riga) const {
  return StringGridk2->Cella(2, riga);
}

// Writes the value in the grid and in StringGridk1, so the two agree for a shown field. A row out
// of range is ignored, and a row without a field position changes the grid alone.
void TFormInser::ImpostaValore(int riga, const QString& valore) {
  if (riga < 0 || riga >= StringGridk2->rowCount()) return;
  StringGridk2->ImpostaCella(2, riga, valore);
  const int p = PosizioneRiga(riga);
  if (p >= 1 && p - 1 < StringGridk1->Righe()) StringGridk1->ImpostaCella(0, p - 1, valore);
}

// Assembles the record in two passes. All positions are first taken from StringGridk1, which also
// covers the fields not shown, and then the rows of the grid overwrite their own positions,
// because a value just typed may not have reached StringGridk1 yet. Mostrati gets one entry for
// each row, even a 0, so its index is the row number.
ModelloRecord TFormInser::ModelloRecordEditor() const {
  ModelloRecord m;
  m.Archivio = ARCHATT;
  const RecArchivio* a = ARCHATT;
  if (a == nullptr) return m;
  for (int p = 1; p <= a->Arita; ++p) m.Valori.append(StringGridk1->Cella(0, p - 1));
  for (int riga = 0; riga < StringGridk2->rowCount(); ++riga) {
    const int p = PosizioneRiga(riga);
    m.Mostrati.push_back(p);
    if (IndiceValido(p, a->Arita)) m.ImpostaValore(p, Valore(riga));
  }
  return m;
}

// While an editor is open its text is not in the cell yet, so checks made during typing must read
// the editor. With no line edit open the cell's value is returned.
QString TFormInser::ValoreInModifica(int riga) const {
  const auto* editor = qobject_cast<const QLineEdit*>(StringGridk2->EditorAperto());
  return editor != nullptr ? editor->text() : Valore(riga);
}

// Empties the editor as well as the cell; otherwise the text still in the open editor would be
// written back over the empty cell when it closes.
void TFormInser::SvuotaValoreInModifica(int riga) {
  if (auto* editor = qobject_cast<QLineEdit*>(StringGridk2->EditorAperto())) editor->clear();
  ImpostaValore(riga, QString());
}

void TFormInser::MostraLunghezza(const QString& testo, bool oltre) {
  Label3->setText(testo);
  Label3->setStyleSheet(oltre ? QStringLiteral("background-color: #00FFFF;")  // $FFFF00
                              : QString());
}

void TFormInser::SvuotaLunghezza() {
  Label3->clear();
}

// Returns the text as typed and keeps it in the list for later searches. The lookup distinguishes
// capitals, so "Rossi" and "ROSSI" become two entries, while the same word is added once. A text
// that is empty after cleaning is not added.
QString TFormInser::TestoDaCercare() {
  const QString testo = ComboBox_Ric->currentText();
  if (!PulisciTesto(testo).isEmpty() && ComboBox_Ric->findText(testo) < 0)
    ComboBox_Ric->addItem(testo);
  return testo;
}

// The flag is kept besides the enabled state because AbilitaComandi sets that state again from it
// at each change of page.
void TFormInser::AbilitaContinuaRicerca() {
  CercaAttiva = true;
  ContinuaRicerca1->setEnabled(true);
  SpeedButton_Continua->setEnabled(true);
}

// Finds the field by its number and not by its row. The grid is preferred over StringGridk1
// because it holds the latest edit; a field without a row is read from StringGridk1, and an
// unknown number gives an empty text.
QString TFormInser::ValoreCampoNum(int numero) const {
  const RecArchivio* a = ARCHATT;
  const int posizione = NumCampoAttivo(a, numero);
  if (a == nullptr || !IndiceValido(posizione, a->Arita)) return {};
  const int riga = RigaPosizione(posizione);
  return PulisciTesto(riga >= 0 ? Valore(riga) : StringGridk1->Cella(0, posizione - 1));
}

// Stores a value by field position, whether or not the field has a row. A position outside the
// archive is ignored, and a successful call marks the record as modified even when the value is
// the same as before.
void TFormInser::ImpostaCampoPosizione(int posizione, const QString& valore) {
  const RecArchivio* a = ARCHATT;
  if (a == nullptr || !IndiceValido(posizione, a->Arita)) return;
  // Cleaned first and cut afterwards, so blanks at the ends do not use up the length: with a field
  // length of 5, "ABCDEFG" becomes "ABCDE". A negative length counts as 0 and gives an empty
  // value.
  const QString v =
      PulisciTesto(valore).left(std::max(a->DatiCampi[std::size_t(posizione)].LunghCampo, 0));
  const int riga = RigaPosizione(posizione);
  if (riga >= 0)
    ImpostaValore(riga, v);
  else if (posizione - 1 < StringGridk1->Righe())
    StringGridk1->ImpostaCella(0, posizione - 1, v);
  DatiModificatiOk = true;
}

// The offset reaches a field that follows the numbered one: base position 4 with offset 1 writes
// position 5. Only the base is tested here; ImpostaCampoPosizione checks the sum against the
// archive.
void TFormInser::ImpostaCampoNum(int numero, const QString& valore, int scostamento) {
  const RecArchivio* a = ARCHATT;
  const int base = NumCampoAttivo(a, numero);
  if (base <= 0) return;
  ImpostaCampoPosizione(base + scostamento, valore);
}

// Sizes the main grid from the active fields, assigns fields to pages and rebuilds the page tabs.
// It empties the value column, so values have to be loaded after this call and not before.
void TFormInser::CostruisciPagine() {
  RecArchivio* a = ARCHATT;
  // Every row starts as belonging to no page, so assignments from the archive opened earlier
  // cannot survive.
  MappaPagine = {};
  std::array<int, 6> righe{};
  // With no archive the count is 0, and that is why the loops below can dereference the pointer
  // without testing it. The clamp holds the count within the range from 0 to MaxCampiArchivio.
  const int n = a != nullptr ? std::clamp(a->AritaAtt2_0Ana1Ric[0], 0, MaxCampiArchivio) : 0;
  {
    platform::AggiornamentoGriglia blocco(*StringGridk2);
    StringGridk2->setRowCount(n);
    for (int riga = 0; riga < n; ++riga) {
      const int p = PosizioneRiga(riga);
      const INF_CAMPI* c = IndiceValido(p, a->Arita) ? &a->DatiCampi[std::size_t(p)] : nullptr;
      const bool tabella = c != nullptr && c->EsisteTabOk;
      // The " #" at the end is more than decoration: CollocaPulsanteTabella looks for it to decide
      // whether the row gets its table button.
      StringGridk2->ImpostaCella(
          0, riga, QString::number(riga + 1) + (tabella ? QStringLiteral(" #") : QString()));
      // The asterisk marks the two fields compared in the duplicate check, when the archive checks
      // during or at the end of an insertion.
      const bool controllo = (a->DAT.ContrDuplInserOk || a->DAT.ContrDuplFinalOk) &&
                             (p == a->DAT.CAMPO_EL_CONTR1 || p == a->DAT.CAMPO_EL_CONTR2);
      StringGridk2->ImpostaCella(1, riga,
                                 (controllo ? QStringLiteral("* ") : QString()) +
                                     (c != nullptr ? c->NomeCampo : QString()));
      StringGridk2->ImpostaCella(2, riga, QString());
      if (a->DAT.GestNomiPagInsAnagOk && c != nullptr && c->NumPgVis >= 1 && c->NumPgVis <= 5) {
        const int pagina = c->NumPgVis;
        // Takes the next free row of the page and advances its counter. If main rows 0, 3 and 5
        // belong to page 2, they are mapped to rows 0, 1 and 2 of that page, so the order of the
        // fields is kept.
        MappaPagine[std::size_t(riga)] = {pagina, righe[std::size_t(pagina)]++};
      }
    }
  }
  PagineInUso = false;
  for (int i = 1; i <= 5; ++i) {
    platform::Griglia* g = StringGrid_pg[std::size_t(i)];
    platform::AggiornamentoGriglia blocco(*g);
    g->setRowCount(righe[std::size_t(i)]);
    if (righe[std::size_t(i)] > 0) PagineInUso = true;
  }
  // A second pass is needed because the page grids get their number of rows only after all the
  // fields have been counted.
  for (int riga = 0; riga < n; ++riga) {
    const auto [pagina, rigaPagina] = MappaPagine[std::size_t(riga)];
    if (pagina == 0) continue;
    platform::Griglia* g = StringGrid_pg[std::size_t(pagina)];
    for (int c = 0; c < 3; ++c) g->ImpostaCella(c, rigaPagina, StringGridk2->Cella(c, riga));
  }
  // The page tabs: shown when pages are in use, the page is switched on and has fields.
  while (PageControl2->count() > 1) PageControl2->removeTab(1);
  // Taking a tab out does not destroy its sheet, so the same sheets and grids are added again here
  // for each archive. The pages keep their numeric order, but their tab index depends on how many
  // were left out.
  for (int i = 1; i <= 5 && a != nullptr; ++i) {
    if (!PagineInUso || !a->DAT.VisPagInsAnagOk[std::size_t(i)] || righe[std::size_t(i)] == 0)
      continue;
    // A page without a name of its own is called by its number, as in "Pagina 3".
    const QString nome = PulisciTesto(a->DAT.NomiPagInsAnag[std::size_t(i)]);
    PageControl2->addTab(TabSheet_pg[std::size_t(i)],
                         nome.isEmpty() ? QStringLiteral("Pagina %1").arg(i) : nome);
  }
}

// Copies the values of the main grid into the page grids. It relies on the map made by
// CostruisciPagine and goes one way only, since the page grids are not edited.
void TFormInser::AggiornaPagine() {
  for (int riga = 0; riga < StringGridk2->rowCount() && riga <= MaxCampiArchivio; ++riga) {
    const auto [pagina, rigaPagina] = MappaPagine[std::size_t(riga)];
    if (pagina > 0) StringGrid_pg[std::size_t(pagina)]->ImpostaCella(2, rigaPagina, Valore(riga));
  }
}

// Columns 0 and 1 take the width of their longest text plus 6 pixels, but together about 45 per
// cent of the view. With a view of 600 the limit is 270: a number column of 26 leaves at most 244
// for the names, so a name that needs 306 is cut to 244.
void TFormInser::CalcolaLarghezzeColonne() {
  for (platform::Griglia* g : {StringGridk2, StringGrid_pg[1], StringGrid_pg[2], StringGrid_pg[3],
                               StringGrid_pg[4], StringGrid_pg[5]}) {
    const QFontMetrics metrica(g->font());
    // Before the first layout the viewport can be very narrow; a base of 200 prevents useless
    // widths until a resize calls this method again.
    const int cliente = std::max(g->viewport()->width(), 200);
    int usata = 0;
    for (int c = 0; c < 2; ++c) {
      int larghezza = 0;
      for (int r = 0; r < g->rowCount(); ++r)
        larghezza = std::max(larghezza, metrica.horizontalAdvance(g->Cella(c, r)));
      // The inner maximum keeps the upper limit from falling below the lower one, which clamp
      // requires, even when column 0 has used the whole allowance.
      larghezza = std::clamp(larghezza + 6, 9, std::max(9, cliente * 45 / 100 - usata));
      g->ImpostaLarghezzaColonna(c, larghezza);
      usata += larghezza;
    }
    g->ImpostaLarghezzaColonna(2, std::max(cliente - usata + g->LarghezzaColonna(0), 40));
  }
}

// Called for each cell of the main grid and of the pages. It changes the appearance handed to it
// and reads the rest, so painting cannot alter a value.
void TFormInser::ColoraCellaEditor(const platform::Griglia& griglia, int colonna, int riga,
                                   platform::AspettoCella& aspetto) const {
  const RecArchivio* a = ARCHATT;
  int rigaPrincipale = riga;
  if (&griglia != StringGridk2) {
    // A page cell knows only its own row, so the map is searched for the main row behind it. When
    // none matches, -1 leads to position 0 and the cell is painted without the colour or comment
    // of a field.
    rigaPrincipale = -1;
    for (int r = 0; r < StringGridk2->rowCount() && r <= MaxCampiArchivio; ++r)
      if (StringGrid_pg[std::size_t(MappaPagine[std::size_t(r)].first)] == &griglia &&
          MappaPagine[std::size_t(r)].second == riga) {
        rigaPrincipale = r;
        break;
      }
  }
  const int p = PosizioneRiga(rigaPrincipale);
  const INF_CAMPI* c =
      a != nullptr && IndiceValido(p, a->Arita) ? &a->DatiCampi[std::size_t(p)] : nullptr;
  if (colonna == 0) {
    aspetto.sfondo = ColoreDaNumero(0xF5F1F1);
    aspetto.testo = Qt::black;
  } else if (colonna == 1) {
    aspetto.sfondo = ColoreDaNumero(CambiaLuminosita(ColoreIntestazioniTabelle, 6));
    aspetto.neretto = false;
  } else {
    // The later assignment wins: the ordinary background gives way to the colour of the current
    // row, and that to the colour of the active cell.
    aspetto.sfondo = griglia.palette().color(QPalette::Base);
    if (aspetto.rigaCorrente && EvidenziaRigaAttivaOk) aspetto.sfondo = ColoreDaNumero(0xF0CAA6);
    if (aspetto.corrente) aspetto.sfondo = ColoreDaNumero(ColoreCellaAttiva);
  }
  // A field's own colour applies to its name and its value but not to the number; 0 or less means
  // that the field has none.
  if (colonna >= 1 && c != nullptr && c->Colore > 0) aspetto.testo = ColoreDaNumero(c->Colore);
  // Shows the table comment in place of the code. The cached value must equal the present one, so
  // a comment computed for an earlier value is not painted beside a new one. Only the displayed
  // text is replaced, and the cell keeps its value for editing and saving.
  if (colonna == 2 && c != nullptr && c->EsisteTabOk && a->DAT.VisCommTabAnaOk &&
      CheckBox_Commenti->isChecked() && rigaPrincipale >= 0) {
    // The comments are computed at the load and at each commit; painting reads them only.
    const QString commento =
        rigaPrincipale < StringGrid_Tab->Righe() &&
                StringGrid_Tab->Cella(0, rigaPrincipale) == Valore(rigaPrincipale)
            ? StringGrid_Tab->Cella(1, rigaPrincipale)
            : QString();
    if (!commento.isEmpty()) {
      aspetto.testoMostrato = commento;
      aspetto.sostituisciTesto = true;
    }
  }
}

// Runs in a fixed order: commit the cell being left, check the row being left, then record the new
// cell and refresh what depends on it. The entry data must be replaced last, because the commit
// compares the old cell with TestoIngresso. Both checks are skipped while ConvalidaInCorso is set,
// so a cursor move made during a validation does not start another one.
void TFormInser::CellaCorrenteCambiata(int riga, int colonna, int rigaPrecedente,
                                       int colonnaPrecedente) {
  Button_tab->hide();
  // The cell the cursor leaves is committed when its text changed since it was entered.
  if (!ConvalidaInCorso && colonnaPrecedente == 2 && rigaPrecedente >= 0 &&
      rigaPrecedente == RigaIngresso && StringGridk2->Modifica() &&
      Valore(rigaPrecedente) != TestoIngresso)
    ConvalidaRiga(*this, rigaPrecedente, false, true, true);
  if (!ConvalidaInCorso && rigaPrecedente >= 0 && rigaPrecedente != riga)
    ControlloUscitaRiga(*this, rigaPrecedente, true);
  ColonnaIngresso = colonna;
  RigaIngresso = riga;
  // The starting text of the new cell; the cursor move and the loss of focus compare with it to
  // tell whether something was changed.
  TestoIngresso = riga >= 0 ? Valore(riga) : QString();
  AggiornaEtichettaLunghezza(*this);
  AggiornaPannello();
  // Comes after the refresh of the labels and the pane, and shows the button again if the new row
  // has a table.
  CollocaPulsanteTabella();
}

// Places the "..." button at the right edge of the current row. Rows without the table mark that
// CostruisciPagine wrote in column 0 get no button.
void TFormInser::CollocaPulsanteTabella() {
  const int riga = RigaCorrente();
  if (riga < 0 || !StringGridk2->Cella(0, riga).endsWith(QLatin1String(" #"))) {
    Button_tab->hide();
    return;
  }
  // The view's model has its own numbering, so the data row and column are converted before asking
  // for the rectangle.
  const QModelIndex indice = StringGridk2->model()->index(StringGridk2->Modello().RigaVista(riga),
                                                          StringGridk2->Modello().ColonnaVista(2));
  const QRect r = StringGridk2->visualRect(indice);
  // A row that is scrolled away or cut off at the bottom gets no button, since it would be drawn
  // away from its field or only in part.
  if (!r.isValid() || r.bottom() > StringGridk2->viewport()->height()) {
    Button_tab->hide();
    return;
  }
  Button_tab->setGeometry(StringGridk2->viewport()->width() - Button_tab->width(), r.top(),
                          Button_tab->width(), r.height());
  Button_tab->show();
}

// --- Preparing the window.

void TFormInser::ImpostaCaption(const QString& caption) {
  // The text is kept in the member as well as in the window title; the constructor passes in the
  // member itself to set the first title.
  Caption = caption;
  setWindowTitle(caption);
}

// Fits the window to the archive and to the mode. It sets texts, visibility and ticks from ARCHATT
// and the mode flags, and later methods read some of these states back, such as hidden boxes and
// the hint of ToolButton14. The options are restored first and the column widths computed last.
void TFormInser::PreparaFinestra(bool consentiSuccessione) {
  RecArchivio* a = ARCHATT;
  ConsentiSuccessione = consentiSuccessione;
  const bool articoli = ArticoliOk(a);
  // With no archive the type falls back to personnel, which keeps off the commands meant for
  // customers and suppliers and the account statement.
  const Tarchivio tipo = a != nullptr ? a->TipoArc7 : APersonale78;
  const bool modifica = EditorInModifica();
  const QString elemento = NomeElementoArchivio(a);

  ImpostaCaption(CaptionModoEditor(a));

  // Must come before the visibility rules below, which untick boxes that the mode does not allow.
  // Restoring afterwards would bring back a tick on a hidden box.
  RipristinaOpzioni();
  const int restano = ElementoAttivo != nullptr ? ContaSelezionati(ElementoAttivo) : 0;
  // Duplication is tested first because it can be active together with modifying, and the button
  // must then announce a new record and not a change.
  if (DuplicaOk) {
    BitBtn1->setText(QStringLiteral("&Duplica"));
    BitBtn1->setToolTip(QStringLiteral("Salva il tutto come un nuovo ") + elemento +
                        QStringLiteral(". Tasto rapido F2"));
  } else if (modifica) {
    BitBtn1->setText(QStringLiteral("&Salva"));
    BitBtn1->setToolTip(QStringLiteral("Salva le modifiche. Tasto rapido F2"));
  } else if (ModoVisualizza) {
    BitBtn1->setText(QStringLiteral("Ok"));
    BitBtn1->setToolTip(QStringLiteral("Visualizza l'elemento successivo. Tasto rapido F2"));
  } else {
    BitBtn1->setText(QStringLiteral("Cancella"));
    BitBtn1->setToolTip(QStringLiteral("Cancella l'elemento visualizzato"));
  }
  // The label shows the position in an insertion, and otherwise how many selected records are
  // left, when there is more than one. With 3 selected it reads "Restano 2", since the one on
  // display is not counted.
  const bool etichetta = ModoInserimento || restano > 1;
  Label1->setVisible(etichetta);
  if (ModoInserimento)
    AggiornaEtichettaPosizione();
  else
    Label1->setText(QStringLiteral("Restano ") + QString::number(std::max(restano - 1, 0)));
  // When a single record is viewed there is no next one to go to, so the "Ok" button is withdrawn,
  // and the F2 item with it.
  BitBtn1->setVisible(!(ModoVisualizza && !etichetta));
  Salva1->setVisible(!BitBtn1->isHidden());
  CheckBox3->setText(QStringLiteral("Cancella tutti (") + QString::number(restano) + u')');
  CheckBox3->setVisible(ModoCancella && restano > 1);
  // Opzioni reads this box without asking whether it is shown, so a tick left from an earlier
  // deletion has to be cleared here.
  if (CheckBox3->isHidden()) CheckBox3->setChecked(false);
  Label3->setVisible(!ModoCancella);
  RadioGroup_Help->setVisible(!ModoInserimento);
  // An insertion offers only value and help, because there is no stored record to inform about or
  // read notes from. A stored choice of 3 therefore becomes 1 during an insertion and stays 3 in
  // the other modes.
  const int vista = a != nullptr ? a->DAT.TpVisHelpIns : 0;
  RadioGroup_Help->ImpostaItemIndex(ModoInserimento ? std::clamp(vista, 0, 1)
                                                    : std::clamp(vista, 0, 3));
  Mostra(modifica, {CheckBox6, CheckBox1});
  CheckBox_Qta->setVisible(modifica && articoli);
  CheckBox4->setVisible(ModoInserimento && consentiSuccessione);
  if (CheckBox4->isHidden()) CheckBox4->setChecked(false);
  CheckBox2->setVisible(ModoInserimento);
  CheckBox_sav->setVisible(ModoModifica);
  CheckBox_NoMovQta->setVisible(ModoModifica && articoli);
  Mostra(ModoModifica, {ToolButton_sav}, {SalvaEContinua1});
  // Saving as new is offered for an ordinary modification. During a lot copy or a duplication the
  // window is already making a new record.
  const bool salvaNuovo = ModoModifica && !LottoOk && !DuplicaOk;
  Mostra(salvaNuovo, {ToolButton_InsNu}, {SalvacomeNuovo1});
  ToolButton_InsNu->setToolTip(elemento +
                               QStringLiteral(" che si sta modificando viene inserito come nuovo"));
  const bool lotto = ProduzioneAttiva() && modifica && articoli;
  Mostra(lotto, {ToolButton_InsLot}, {DuplicaLotto1});
  ToolButton_InsLot->setToolTip(ModoInserimento
                                    ? QStringLiteral("Inserisce il lotto di produzione")
                                    : QStringLiteral("Crea un duplicato dell'articolo per un nuovo "
                                                     "lotto di produzione"));
  Mostra(modifica, {ToolButton5, ToolButton10}, {AzzeraDati1, IncollaDaAppunti1});
  // The menu item depends on the option alone, while the hint below also requires that the field
  // for the code exists in this archive.
  const bool codiceAuto = modifica && a != nullptr && a->DAT.InserCodAutoOk;
  Mostra(codiceAuto, {ToolButton14}, {AssegnaNuovoCodice1});
  // An empty hint tells the copies that the archive gives no automatic code.
  ToolButton14->setToolTip(a != nullptr && a->DAT.InserCodAutoOk &&
                                   IndiceValido(a->DAT.NUMC_CODICE_AUT, a->Arita)
                               ? QStringLiteral("Assegna il primo codice disponibile al campo \"") +
                                     LeggiNomeCampo(a, a->DAT.NUMC_CODICE_AUT) + QLatin1Char('"')
                               : QString());
  AggiornaCodiceBarre1->setVisible(modifica && a != nullptr && a->DAT.InsCodBarAutoOk);
  CalcoloCodiceFiscale1->setVisible(modifica && !articoli);
  ToolButton12->setToolTip(articoli ? QStringLiteral("Consente di calcolare un nuovo codice a "
                                                     "barre interno")
                                    : QStringLiteral("Consente di calcolare il codice fiscale"));
  ToolButton12->setVisible(articoli ? modifica : true);
  TabellaPrivata1->setVisible(ModoModifica || ModoVisualizza);
  ToolButton22->setVisible(modifica && tipo == AFornitori7 && a != nullptr &&
                           IndiceValido(a->DAT.iNcRegPnot, a->Arita));
  ToolButton23->setVisible(modifica || ModoVisualizza);
  Mostra((modifica || ModoVisualizza) && (tipo == AClienti7 || tipo == AFornitori7),
         {ToolButton_Scad});
  ModificaScadenze1->setVisible(modifica || ModoVisualizza);
  ToolButton24->setVisible(ModoModifica || ModoVisualizza);
  // When sizes and colours are handled, the note button and its menu item open that window
  // instead, so they also appear during an insertion, where notes have no record to belong to.
  const bool taglieColori = ModoTaglieColori(*this);
  Mostra(!ModoInserimento || taglieColori, {BitBtn_Note, ToolButton13}, {Note1});
  ToolButton13->setEnabled(!LottoOk || taglieColori);
  if (taglieColori) {
    const QString caption = CaptionTaglieColori(a);
    BitBtn_Note->setText(caption);
    BitBtn_Note->setToolTip(
        QStringLiteral("Consente di inserire, in modo automatico, articoli con differenti \"") +
        caption + QLatin1Char('"'));
  } else {
    BitBtn_Note->setText(QStringLiteral("Note"));
    BitBtn_Note->setToolTip(QStringLiteral("Visualizza note. Tasto rapido F4"));
  }
  Mostra(!ModoInserimento, {ToolButton20}, {ApriCartella1});
  // The statement is for customers and suppliers already stored, never for articles or personnel,
  // and not while one is already open.
  const bool ec = !ModoInserimento && !articoli && tipo != APersonale78 &&
                  ConsentiEstrattoContoOk && !EstrattoContoAperto;
  Mostra(ec, {BitBtn_EC}, {EstrattoConto1});
  // Gives way to the account statement button: it is shown only when that one is not. The
  // duplicate command of the menu and of the tool bar does not depend on this.
  Button_Dupl->setVisible(!ec && salvaNuovo);
  Button_Dupl->setToolTip(QStringLiteral("Salva il tutto come un nuovo ") + elemento +
                          QStringLiteral(". Tasto rapido F12"));
  Mostra(!articoli && a != nullptr && a->DAT.iNcEmail > 0, {ToolButton_Email}, {ComponiEmail1});
  ToolButton6->setVisible(QtaImpegnataOk && articoli && !ModoInserimento);
  ControlloDuplicato1->setVisible(ModoInserimento && CampoDuplicato1 > 0);
  const bool foto = a != nullptr && a->DAT.GestFotoOk;
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2), foto);
  Foto1->setVisible(foto);
  CheckBox_VisFoto->setVisible(foto);
  // The tick is forced off when the archive has no photos; MemorizzaOpzioni accounts for this and
  // does not store the box in that case.
  CheckBox_VisFoto->setChecked(foto && a->DAT.VisFotoInsOk);
  for (QPushButton* b : {Button_Ins_Foto, Button_Carica_Foto, Button2_Canc_Foto})
    b->setVisible(foto && modifica);
  // The loading button needs a file that exists: the field numbered by NcPrcCrt holds its path,
  // which is checked on disk each time the window is prepared.
  Button_Poly->setVisible(foto && modifica && ComandiRiservatiOk && a->DAT.NcPrcCrt > 0 &&
                          platform::EsisteFile(PulisciTesto(ValoreCampoNum(a->DAT.NcPrcCrt))));
  // Returns to the photo page if the last window was left there, but only when this archive has
  // photos; otherwise the page is hidden and the first one is chosen.
  if (foto && SchedaPaginaFotoOk)
    PageControl1->setCurrentWidget(TabSheet2);
  else
    PageControl1->setCurrentIndex(0);
  Panel4_Colr->setVisible(articoli && InserimentoTaglieColori > 0 &&
                          IndiceValido(a->DAT.iNcColArt, a->Arita));
  BitBtn_Colr->setVisible(modifica && a != nullptr && a->DAT.GestColoreOk &&
                          IndiceValido(a->DAT.iNcColSfo, a->Arita));
  BitBtnCatRic->setVisible(modifica && a != nullptr && IndiceValido(a->DAT.iNcCatRic, a->Arita));
  Button_DtNote->setVisible(ModoModifica);
  // Price and returnables tables.
  const bool tabellaPrezzi =
      articoli && TabellaPrezziQtaOk &&
      ((!TabellaPrezziUnicaOk && modifica && IndiceValido(a->DAT.iNcTabPrz, a->Arita)) ||
       (TabellaPrezziUnicaOk && ModoModifica));
  // Returnables concern stored customers and suppliers. The same button serves the price table for
  // articles, and its text and hint are chosen below.
  const bool vuoti = !articoli && !ModoInserimento && (tipo == AClienti7 || tipo == AFornitori7) &&
                     GestisceVuoti(a);
  ToolButton_TabPrz->setVisible(tabellaPrezzi || vuoti);
  ToolButton_TabPrz->setText(articoli ? QStringLiteral("Visualizza Griglia")
                                      : QStringLiteral("Vuoti"));
  ToolButton_TabPrz->setToolTip(articoli ? QStringLiteral("Visualizza la Tabella Prezzi x Quantità")
                                         : QStringLiteral("Visualizza la Tabella dei Vuoti"));
  ToolButton_LixCat->setVisible(tipo == AClienti7 && ModoModifica && ListiniCategorieOk);
  AggiornaTabRagSoc1->setVisible(a != nullptr && a->DAT.AggiornareTabOk);
  if (a != nullptr)
    AggiornaTabRagSoc1->setText(QStringLiteral("Aggiorna Tabella \"") + LeggiNomeCampoNum(a, 1) +
                                QLatin1Char('"'));
  // The support panel: its clock always, its buttons for customers in modify or view mode.
  RiquadroSostegno = tipo == AClienti7 && (ModoModifica || ModoVisualizza);
  Panel_HotLine2->setVisible(RiquadroSostegno);
  Button_Vis_Mod->setVisible(RiquadroSostegno);
  Button_Mod_Vis->setVisible(RiquadroSostegno);
  SpeedButton_Rosso->setVisible(RiquadroSostegno && !SemaforoRossoAcceso);

  StringGridk2->ImpostaModifica(modifica);
  // The pages only mirror the main grid. Were they editable, a change made there would not reach
  // the record, because copying goes from the main grid to the pages.
  for (int i = 1; i <= 5; ++i) StringGrid_pg[std::size_t(i)]->ImpostaModifica(false);
  ImpostaAspettoGriglia(*StringGridk2);
  for (int i = 1; i <= 5; ++i) ImpostaAspettoGriglia(*StringGrid_pg[std::size_t(i)]);
  ImpostaCampiControllo(*this);
  ToolButton10->setEnabled(platform::EsisteFile(PercorsoAppuntiAnagrafica()));
  IncollaDaAppunti1->setEnabled(ToolButton10->isEnabled());
  AggiornaConsecutivi();
  AggiornaPulsanteCartella(*this);
  // Widths are measured with the fonts of the grids, so this comes after their look has been set.
  CalcolaLarghezzeColonne();
}

// Works out again which commands are usable from the page on display, the protection tick and the
// running search. It is called when any of these changes in the window and at each showing, so a
// command's state should be decided here and not scattered among the handlers.
void TFormInser::AbilitaComandi() {
  const bool anagrafica = PaginaAttiva == 0;
  // The protection counts only while its box is shown, which is in modify mode; a tick left from
  // an earlier record cannot block an insertion.
  const bool salva = !(!CheckBox_sav->isHidden() && CheckBox_sav->isChecked());
  BitBtn1->setEnabled(salva);
  Salva1->setEnabled(salva);
  // Reads the state given to the main button just above, so the order of these lines matters.
  // Saving and continuing also requires the main page.
  const bool continua = BitBtn1->isEnabled() && anagrafica && SalvaEContinua1->isVisible();
  ToolButton_sav->setEnabled(continua);
  SalvaEContinua1->setEnabled(continua);
  for (QToolButton* b : {ToolButton3, ToolButton5, ToolButton9, ToolButton14})
    b->setEnabled(anagrafica);
  for (QAction* v :
       {TabellaAssociata1, TabellaPrivata1, AzzeraDati1, CopiaInAppunti1, AssegnaNuovoCodice1})
    v->setEnabled(anagrafica);
  // The file is looked for each time, because it can appear after the window was prepared, for
  // instance when a record is copied.
  const bool appunti = anagrafica && platform::EsisteFile(PercorsoAppuntiAnagrafica());
  ToolButton10->setEnabled(appunti);
  IncollaDaAppunti1->setEnabled(appunti);
  Mostra(anagrafica, {Label_Trova, ComboBox_Ric, SpeedButton_Trova, SpeedButton_Continua},
         {RicercaParola1, ContinuaRicerca1});
  RicercaParola1->setEnabled(TestoNonVuoto(ComboBox_Ric->currentText()));
  ContinuaRicerca1->setEnabled(CercaAttiva);
  SpeedButton_Continua->setEnabled(CercaAttiva);
  // The button belongs to a cell of the main grid; it comes back through CellaCorrenteCambiata
  // when the cursor moves there.
  Button_tab->setVisible(false);
}

// Shows or hides the controls for inserting several consecutive records. They are linked in steps:
// the count first, then the choice of the code for a count above 1, then the number to start from.
void TFormInser::AggiornaConsecutivi() {
  const RecArchivio* a = ARCHATT;
  const bool codice =
      a != nullptr && a->DAT.InserCodAutoOk && IndiceValido(a->DAT.NUMC_CODICE_AUT, a->Arita);
  const bool barre = a != nullptr && a->DAT.InsCodBarAutoOk;
  // Offered only when the archive can assign a code or a bar code, since that is what differs from
  // one copy to the next. Inserting in succession and clearing after the insertion exclude it.
  const bool visibili =
      ModoInserimento && !CheckBox4->isChecked() && !CheckBox2->isChecked() && (codice || barre);
  const QString plurale = NomeElementiArchivio(a);
  Label_InsN->setText(plurale + QStringLiteral(" consecutivi"));
  const QString suggerimento =
      QStringLiteral("Indica se inserire automaticamente un numero specificato di ") + plurale +
      QStringLiteral(" consecutivi aggiornando solo il codice");
  for (QWidget* w : {static_cast<QWidget*>(Label_InsN), static_cast<QWidget*>(CheckBox_InsN),
                     static_cast<QWidget*>(SpinEdit_InsN)}) {
    w->setVisible(visibili);
    w->setToolTip(suggerimento);
  }
  // A count of 1 is an ordinary insertion, so the series options appear from 2 upwards and only
  // with the box ticked.
  const bool serie = visibili && CheckBox_InsN->isChecked() && SpinEdit_InsN->value() > 1;
  Label_RipCod->setVisible(serie);
  CheckBox_CodAut->setVisible(serie);
  SpinEdit_CodAut->setVisible(serie && CheckBox_CodAut->isChecked());
  // The suffix boxes are hidden but not unticked, and for that reason OpzioniCopie also tests
  // whether they are shown.
  CheckBox_Cod->setVisible(serie && codice);
  CheckBox_Bar->setVisible(serie && barre);
  if (ArticoliOk(a)) {
    Label_RipCod->setText(QStringLiteral("Aggiungi nella descr."));
    Label_RipCod->setToolTip(
        QStringLiteral("Indica se aggiungere nella Descrizione il Codice aggiornato"));
    CheckBox_Cod->setToolTip(
        QStringLiteral("Indica se aggiungere nella Descrizione come suffisso il Codice Articolo"));
    CheckBox_Bar->setToolTip(
        QStringLiteral("Indica se aggiungere nella Descrizione come suffisso il Codice a Barre"));
  } else {
    Label_RipCod->setText(QStringLiteral("Aggiungi nel Nome"));
    Label_RipCod->setToolTip(QStringLiteral("Indica se aggiungere nel Nome il Codice aggiornato"));
    CheckBox_Cod->setToolTip(
        QStringLiteral("Indica se aggiungere nel Nome come suffisso il Codice Progressivo"));
    CheckBox_Bar->setToolTip(
        QStringLiteral("Indica se aggiungere nel Nome come suffisso il Codice a Barre"));
  }
}

void TFormInser::AggiornaEtichettaPosizione() {
  // Counting walks the whole list: not for a save without the window.
  if (!ModoInserimento || ARCHATT == nullptr || !isVisible()) return;
  // The next free place after the last element: with 12 elements in the list the label reads
  // "Ins.pos. 13". The call from PreparaFinestra has no effect while the window is closed, and
  // FormShow repeats it once the window is visible.
  Label1->setText(QStringLiteral("Ins.pos. ") + QString::number(ContaElementi(ARCHATT->PE) + 1));
}

// Refreshes the two labels and the side pane for the current row. Each branch sets the font, fills
// the pane and, except for the info view, leaves its plain text in testo, from which the
// background colour is chosen at the end. Without a valid field the labels are cleared and the
// pane keeps its content.
void TFormInser::AggiornaPannello() {
  RecArchivio* a = ARCHATT;
  const int riga = RigaCorrente();
  const int p = PosizioneRiga(riga);
  if (a == nullptr || !IndiceValido(p, a->Arita)) {
    Label2_help->clear();
    Label2_Tab->clear();
    return;
  }
  const INF_CAMPI& c = a->DatiCampi[std::size_t(p)];
  // The number signs inside the help text are turned into blanks before it is shown on one label;
  // the field position follows in brackets.
  QString aiuto = c.LHELP;
  aiuto.replace(QLatin1Char('#'), QLatin1Char(' '));
  Label2_help->setText(PulisciTesto(aiuto) + QStringLiteral(" [") + QString::number(p) + u']');
  Label2_Tab->setText(c.EsisteTabOk ? CommentoRiga(*this, riga) : PulisciTesto(c.LFORM));
  const int vista = RadioGroup_Help->ItemIndex();
  static const QStringList titoli = {QStringLiteral("Dato"), QStringLiteral("Help"),
                                     QStringLiteral("Info"), QStringLiteral("Note")};
  // The first tab takes the name of the chosen view; with no choice the index is -1 and the name
  // for 0 is used.
  PageControl1->setTabText(0, titoli.value(std::max(vista, 0)));
  QFont carattere = RichEdit_Help->font();
  QString testo;
  switch (vista) {
    case 0: {
      const int modo = RadioGroup1->ItemIndex();
      if (modo <= 0) {
        // The zoom scales a base size in whole points: 14 at 100 per cent stays 14, and at 40 per
        // cent it is 5. For the tables, whose base is 9, 40 per cent would give 3, and the minimum
        // raises it to 4.
        carattere.setPointSize(std::max(14 * ZoomTesto / 100, 4));
        RichEdit_Help->setFont(carattere);
        RichEdit_Help->setPlainText(Valore(riga));
        testo = Valore(riga);
      } else {
        carattere.setPointSize(std::max(9 * ZoomTesto / 100, 4));
        RichEdit_Help->setFont(carattere);
        QString nome = PulisciTesto(c.NFTAB);
        // The private table is a file named after the shared one, the record and the archive:
        // table COL of record 42 in archive 3 is read from COL__42_3.tab. Without a current record
        // the shared table is shown.
        if (modo == 2 && ElementoAttivo != nullptr)
          nome = SoloStampabili(nome + QStringLiteral("__") +
                                QString::number(ElementoAttivo->CodiceInt) + u'_' +
                                QString::number(a->NUMARCH));
        QStringList righe;
        const QString file = PercorsoCompleto(DirArchivi, nome + QStringLiteral(".tab"));
        // The name is tested first, because an empty one would give the path of a file called just
        // ".tab". A missing or unreadable file leaves the pane empty.
        if (!nome.isEmpty() && platform::EsisteFile(file) && platform::LeggiRigheTesto(file, righe))
          testo = righe.join(u'\n');
        platform::LeggiRisultatoIO();
        RichEdit_Help->setPlainText(testo);
      }
      break;
    }
    case 1: {
      carattere.setPointSize(std::max(10 * ZoomTesto / 100, 4));
      RichEdit_Help->setFont(carattere);
      const QString file = FileHelpCampo(a, c);
      // Cleared before loading, so a field without a help file does not keep showing the help of
      // the previous one.
      RichEdit_Help->clear();
      if (platform::EsisteFile(file)) platform::CaricaFileRtf(file, *RichEdit_Help->document());
      platform::LeggiRisultatoIO();
      testo = RichEdit_Help->toPlainText();
      break;
    }
    case 2: {
      carattere.setPointSize(std::max(10 * ZoomTesto / 100, 4));
      RichEdit_Help->setFont(carattere);
      // Brings the values of the grid into the record store first, because the info text reads
      // them from StringGridk1 by position, position 1 being row 0.
      CopiaGrigliaInDati(*this);
      RichEdit_Help->setHtml(
          TestoInfo(a, [this](int posizione) { return StringGridk1->Cella(0, posizione - 1); }));
      break;
    }
    // Covers the notes, index 3, and also a group with no choice. Notes are read by the internal
    // code of the record, so an insertion shows an empty pane.
    default:
      carattere.setPointSize(std::max(10 * ZoomTesto / 100, 4));
      RichEdit_Help->setFont(carattere);
      RichEdit_Help->clear();
      if ((ModoModifica || ModoVisualizza) && ElementoAttivo != nullptr)
        CaricaNoteRecord(ElementoAttivo->CodiceInt, a, *RichEdit_Help);
      testo = RichEdit_Help->toPlainText();
      break;
  }
  // A negative result means that the text carries no colour mark; the application's own background
  // is then put back, so the colour of the previous field does not remain.
  const int colore = ColoreMarcheTesto(testo);
  QPalette tavolozza = RichEdit_Help->palette();
  tavolozza.setColor(QPalette::Base, colore >= 0 ? ColoreDaNumero(colore)
                                                 : QApplication::palette().color(QPalette::Base));
  RichEdit_Help->setPalette(tavolozza);
}

// --- Options.

void TFormInser::RipristinaOpzioni() {
  // Loads the ticks from the values remembered between windows; MemorizzaOpzioni is the other
  // half. An option added to one of the two has to be added to the other, or it will be lost or
  // never applied.
  const RecArchivio* a = ARCHATT;
  CheckBox1->setChecked(SchedaSegnalaSalvataggioOk);
  CheckBox2->setChecked(SchedaAzzeraDopoInsOk);
  CheckBox4->setChecked(SchedaInsSuccessioneOk);
  // A remembered number outside the three choices is brought back into range, so the group always
  // has a valid selection.
  RadioGroup1->ImpostaItemIndex(std::clamp(SchedaHelpDato, 0, 2));
  CheckBox_RcTab->setChecked(SchedaTabelleDoppioClicOk);
  Edit_FraseHotLine->setText(FraseAssistenza);
  if (a != nullptr) CheckBox_VisFoto->setChecked(a->DAT.GestFotoOk && a->DAT.VisFotoInsOk);
}

void TFormInser::MemorizzaOpzioni() {
  // Stores general choices in the shared settings and two further ones in the archive itself. With
  // no archive the general ones are still kept.
  RecArchivio* a = ARCHATT;
  SchedaSegnalaSalvataggioOk = CheckBox1->isChecked();
  SchedaAzzeraDopoInsOk = CheckBox2->isChecked();
  // "Inserisci in successione" is kept only while it is shown.
  if (!CheckBox4->isHidden()) SchedaInsSuccessioneOk = CheckBox4->isChecked();
  SchedaHelpDato = std::max(RadioGroup1->ItemIndex(), 0);
  SchedaTabelleDoppioClicOk = CheckBox_RcTab->isChecked();
  FraseAssistenza = Edit_FraseHotLine->text();
  SchedaPaginaFotoOk = PageControl1->currentWidget() == TabSheet2;
  if (a == nullptr) return;
  // Writing the archive's data is a file operation, so it is done once at the end and only if one
  // of the two choices really changed.
  bool cambiate = false;
  // Skipped for an archive without photos, because PreparaFinestra unticks the box there and
  // storing it would record a choice the user never made.
  if (a->DAT.GestFotoOk && a->DAT.VisFotoInsOk != CheckBox_VisFoto->isChecked()) {
    a->DAT.VisFotoInsOk = CheckBox_VisFoto->isChecked();
    cambiate = true;
  }
  // An insertion shows the choice reduced to 0 or 1, with the group hidden. Storing it would
  // replace a saved 3 with 1, so only the other modes write it.
  if (!ModoInserimento && RadioGroup_Help->ItemIndex() >= 0 &&
      a->DAT.TpVisHelpIns != RadioGroup_Help->ItemIndex()) {
    a->DAT.TpVisHelpIns = RadioGroup_Help->ItemIndex();
    cambiate = true;
  }
  if (cambiate) SaveDatiArch(a);
}

// --- Events.

void TFormInser::FormShow() {
  // The size is restored first, because centring the photo and computing the column widths depend
  // on it.
  RipristinaGeometriaEditor(*this);
  AzzeraCellaTrovata();
  // A search does not carry over to the next showing; AbilitaComandi, called further down, then
  // turns off the command that continues it.
  CercaAttiva = false;
  ColonnaIngresso = -1;
  FrameVsFt1->CentraFoto();
  ApplicaColoriFinestra(*this, nullptr);
  ImpostaAspettoGriglia(*StringGridk2);
  AvviaCronoSostegno(*this);
  Panel_HotLine->setVisible(true);
  // The support totals are refreshed at showing when the customer has a code of its own.
  if (RiquadroSostegno && SoloCifre(Valore(1)).size() > 3) AggiornaTotaliSostegno(*this);
  CalcolaLarghezzeColonne();
  AbilitaComandi();
  AggiornaEtichettaPosizione();
  // Starts on the value of the first field. Placing the cursor there goes through
  // CellaCorrenteCambiata, which records the entry text and fills the side pane.
  if (StringGridk2->rowCount() > 0) {
    StringGridk2->setFocus();
    StringGridk2->setCurrentCell(0, 2);
  }
}

// The base class handles the event first, and then the starting state is set. This happens at
// every showing and not just the first, so FormShow has to bear being repeated.
void TFormInser::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  FormShow();
}

// Ignoring the event keeps the window open with its data. When closing is allowed, the QDialog
// handler rejects the dialog, and that leads to done.
void TFormInser::closeEvent(QCloseEvent* evento) {
  if (!ChiusuraConsentita(*this)) {
    evento->ignore();
    return;
  }
  QDialog::closeEvent(evento);
}

// Accepting, rejecting and closing all end here, which makes it the one place for the final
// clean-up. The geometry is saved before the base call, because that call hides the window and the
// test on visibility would fail afterwards.
void TFormInser::done(int risultato) {
  if (isVisible()) SalvaGeometriaEditor(*this);
  Timer_Crono->stop();
  // The red light is released here if this window turned it on or found it flagged as on; clearing
  // the flag prevents a second release.
  if (SemaforoRossoAcceso) {
    SpegniSemaforoRosso();
    SemaforoRossoAcceso = false;
  }
  QDialog::done(risultato);
}

// The width of the view changes with the window, and the value column has to take up the
// difference.
void TFormInser::resizeEvent(QResizeEvent* evento) {
  QDialog::resizeEvent(evento);
  CalcolaLarghezzeColonne();
}

void TFormInser::keyPressEvent(QKeyEvent* evento) {
  // Escape closes through the close question, as "Chiudi" does.
  if (evento->key() == Qt::Key_Escape) {
    // QDialog would answer Escape by rejecting at once, without a close event, and
    // ChiusuraConsentita would not be asked.
    close();
    return;
  }
  QDialog::keyPressEvent(evento);
}

// Gathers the events of widgets that have no suitable signal. Apart from the colour panel, the
// events are observed and then passed on, so the widgets still behave as usual.
bool TFormInser::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto == StringGridk2 && evento->type() == QEvent::FocusOut) {
    // Opening a cell editor also takes the focus from the grid, but the editor is its descendant.
    // Only a focus that has gone outside the grid, or nowhere, counts as leaving the cell.
    QWidget* fuoco = QApplication::focusWidget();
    const int riga = RigaCorrente();
    if ((fuoco == nullptr || !StringGridk2->isAncestorOf(fuoco)) && riga >= 0 &&
        riga == RigaIngresso && StringGridk2->Modifica() && Valore(riga) != TestoIngresso) {
      ConvalidaRiga(*this, riga, false, true, true);
      // The validated value becomes the new entry text, so that moving the cursor later does not
      // commit the same change again.
      TestoIngresso = Valore(riga);
    }
  }
  if (oggetto == StringGridk2 && evento->type() == QEvent::KeyPress) Button_tab->hide();
  if (oggetto == Label_Crono && evento->type() == QEvent::MouseButtonDblClick)
    AvviaCronoSostegno(*this);
  // A click on the colour panel edits the article's colour field, provided the archive has one.
  // The number is read from StringGridk1, because the field may have no row in the grid.
  if (oggetto == Panel4_Colr && evento->type() == QEvent::MouseButtonRelease &&
      ARCHATT != nullptr && IndiceValido(ARCHATT->DAT.iNcColArt, ARCHATT->Arita)) {
    const int posizione = ARCHATT->DAT.iNcColArt;
    const QString corrente = StringGridk1->Cella(0, posizione - 1);
    const int colore = ScegliColore(std::max(NumeroColoreValore(corrente), 0));
    QString testo = corrente;
    // The field holds a description followed by " #" and the colour number. From "Rosso #255" the
    // part "Rosso" is kept, and choosing 65280 writes "Rosso #65280". The last mark is looked for,
    // so a number sign earlier in the description survives; a text without the mark is kept whole.
    const int cancelletto = testo.lastIndexOf(QStringLiteral(" #"));
    if (cancelletto >= 0) testo = testo.left(cancelletto);
    ImpostaCampoPosizione(posizione,
                          PulisciTesto(testo) + QStringLiteral(" #") + QString::number(colore));
    // The panel is repainted after the field has been written, since the colour to show comes from
    // the record. Returning true ends the handling of this click.
    AggiornaColoreArticolo(*this);
    return true;
  }
  // With the help view chosen, a double click in the pane works like F1. The event is still passed
  // on, so the text edit also selects the word as usual.
  if (oggetto == RichEdit_Help->viewport() && evento->type() == QEvent::MouseButtonDblClick &&
      RadioGroup_Help->ItemIndex() == 1)
    InformazioniCampo1->trigger();
  return QDialog::eventFilter(oggetto, evento);
}

}  // namespace qo

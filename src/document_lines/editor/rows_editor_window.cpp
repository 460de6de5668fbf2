/*
 * Builds the document detail window: the rows grid, the tabbed pages below it and the panel of
 * command buttons. One shared instance is created on first request and reached through a global
 * pointer, which other code tests to learn whether the window exists. The constructor creates the
 * controls first, then lays them out, then connects the pages' handlers, and runs the start-up
 * routine last. Each page has its controls made and kept in members, then placed in a scrolling
 * layout. What a control does when used is left to the window's handler methods, to which the
 * buttons here are connected.
 */
#include "document_lines/editor/rows_editor_window.h"

#include "cashjournal/posting_frame.h"

#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/grid/rows_grid_painting.h"
#include "foundation/windows/modal_window.h"
#include "platform/window_helpers.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace qo {

using platform::CreaControllo;
using platform::Elastico;
using platform::LayoutColonna;
using platform::LayoutRiga;

// Null until FinestraDettaglio is first called. Code that must not bring the window into being
// tests this pointer instead of calling the accessor.
TFormMfat3* FormMfat3 = nullptr;

// Creates the window on the first call and returns the same one afterwards. The pointer is
// assigned only when the constructor has finished, so code that runs during construction must work
// on its own object: calling this function from there would still find null and start a second
// window.
TFormMfat3& FinestraDettaglio() {
  if (FormMfat3 == nullptr) FormMfat3 = new TFormMfat3;
  return *FormMfat3;
}

// Creates the whole window if there is none yet, so it is no way to ask whether the editor is
// open. The constructor sets JvSg first of all the controls, hence the pointer is valid in any
// finished window.
platform::Griglia& GrigliaDettaglio() {
  return *FinestraDettaglio().JvSg;
}

namespace {

constexpr int RigheInizialiGriglia = 102;

// A read-only box of the VAT summary, wide enough for the longest text it shows: a box that
// scrolls its figure shows "2,00" for "22,00".
QLineEdit* CasellaTotale(QWidget* genitore, const char* nome, const QString& piuLungo) {
  // The minimum width is that of the longest text in the box's own font, plus the frame on both
  // sides and 8 pixels of margin. With a text of 70 pixels and a frame of 2 it is 70 + 4 + 8 = 82.
  // The longest text is measured only, not shown: the box starts empty.
  auto* casella = CreaControllo<QLineEdit>(genitore, nome);
  casella->setReadOnly(true);
  casella->setAlignment(Qt::AlignRight);
  const int cornice = casella->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, casella);
  casella->setMinimumWidth(casella->fontMetrics().horizontalAdvance(piuLungo) + 2 * cornice + 8);
  return casella;
}

}  // namespace

// The order of the steps matters. The controls must exist before the layout takes them and before
// their handlers are connected, and FormCreate comes last because by then it can use every control
// built here.
TFormMfat3::TFormMfat3(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormMfat3"));
  setWindowTitle(QStringLiteral("Dati dettaglio documento"));

  JvSg = new platform::Griglia(this, "JvSg", NumColonneDettaglio, RigheInizialiGriglia, 1, 1);
  // Painting is delegated to the window: the grid passes the cell's appearance by reference, so
  // JvSgDrawCell can change it in place before the cell is drawn.
  JvSg->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& aspetto) {
    JvSgDrawCell(colonna, riga, aspetto);
  };
  // The result of JvSgKeyDown goes back to the grid, so the handler has to give an answer for
  // every key, including those it does nothing with.
  JvSg->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers modificatori) {
    return JvSgKeyDown(tasto, modificatori);
  };
  // Events of the grid reach the window's eventFilter before the grid itself sees them, so a
  // filter that returns true there keeps the grid from receiving the event.
  JvSg->installEventFilter(this);
  // With this policy Qt shows no menu by itself: it emits customContextMenuRequested, and a menu
  // appears only where that signal is handled.
  JvSg->setContextMenuPolicy(Qt::CustomContextMenu);

  CreaPannelloTasti();
  CreaPagine();
  CreaMenu();
  CreaBarraStrumenti();

  Label_Stato = CreaControllo<QLabel>(this, "Label_Stato");
  // A hidden widget takes no room in a layout, so the label can keep its place between the toolbar
  // and the grid and push the grid down only while it is shown.
  Label_Stato->hide();
  platform::LayoutFinestra(this, {ToolBar1, Label_Stato, JvSg, PageControl1, Panel_Tasti});
  // layout() is the layout installed by the call above; before that call the dialog has none and
  // the pointer would be null.
  layout()->setMenuBar(MainMenu1);
  // Before the pages' handlers, so that a handler of a box finds the options already changed.
  SeguiOpzioniDettaglio();
  CollegaPagine();
  // The handlers are already connected here, so a value that FormCreate changes in a control can
  // set them off, as a change by the user would.
  FormCreate();
}

// Tells whether the page's tab is shown, not whether the page is the one in front; PaginaAttiva
// answers that. A widget that is not a page of PageControl1 has index -1 and counts as not
// visible.
bool TFormMfat3::PaginaVisibile(QWidget* pagina) const {
  const int indice = PageControl1->indexOf(pagina);
  return indice >= 0 && PageControl1->isTabVisible(indice);
}

// Hides or shows the tab only. The page stays in PageControl1 with its index, its controls and
// their values, so it can be shown again without being rebuilt. A widget that is not a page is
// ignored.
void TFormMfat3::MostraPagina(QWidget* pagina, bool visibile) {
  const int indice = PageControl1->indexOf(pagina);
  if (indice >= 0) PageControl1->setTabVisible(indice, visibile);
}

// A request for a page whose tab is hidden is ignored and the current page stays in front, so
// callers need not check first. To open a hidden page, call MostraPagina before this.
void TFormMfat3::AttivaPagina(QWidget* pagina) {
  if (PaginaVisibile(pagina)) PageControl1->setCurrentWidget(pagina);
}

QWidget* TFormMfat3::PaginaAttiva() const {
  return PageControl1->currentWidget();
}

// Creates the buttons through one helper, places them, then connects them to the window's methods.
// A new button needs all three steps: one left out of the layout would lie unplaced over the
// panel, and one left unconnected would do nothing when pressed.
void TFormMfat3::CreaPannelloTasti() {
  Panel_Tasti = CreaControllo<QWidget>(this, "Panel_Tasti");
  // The tooltip is optional: when it is left out the helper sets none.
  auto tasto = [this](const char* nome, const QString& testo, const QString& suggerimento = {}) {
    auto* b = CreaControllo<QPushButton>(Panel_Tasti, nome, testo);
    if (!suggerimento.isEmpty()) b->setToolTip(suggerimento);
    return b;
  };
  BitBtn1 = tasto("BitBtn1", QStringLiteral("Annulla"),
                  QStringLiteral("Chiude il documento senza effettuare salvataggi"));
  BitBtn3_Salva = tasto("BitBtn3_Salva", QStringLiteral("Salva"));
  BitBtn4 = tasto("BitBtn4", QStringLiteral("Stampa..."));
  BitBtn5 = tasto("BitBtn5", QStringLiteral("&Dati Testata"));
  BitBtn6 = tasto("BitBtn6", QStringLiteral("?"));
  BitBtn7 = tasto("BitBtn7", QStringLiteral("Contabilizza doc. (M/E/P/S)"));
  Button_SoloMag = tasto("Button_SoloMag", QStringLiteral("Magazzino"),
                         QStringLiteral("Carica solo il Magazzino"));
  Button_FtPa = tasto("Button_FtPa", QStringLiteral("Fat.&Elettronica"));
  JvXPButton6 = tasto("JvXPButton6", QStringLiteral("Seriali"));
  Button_CpIniz = tasto("Button_CpIniz", QStringLiteral("Carica"));
  Button_SvCont = tasto("Button_SvCont", QStringLiteral("Salva e continua"),
                        QStringLiteral("Salva il documento senza uscire da questa finestra"));
  Button_Dupl = tasto("Button_Dupl", QStringLiteral("Duplica"),
                      QStringLiteral("Salva un \"Duplicato\" con il numero giusto e la data attiva "
                                     "(Shift+F10)"));
  Button_Par = tasto("Button_Par", QStringLiteral("Parametri"),
                     QStringLiteral("I \"Parametri\" del documento"));
  // Two rows, the saving and closing buttons in the second, so that the window fits a
  // 1024-pixel screen with every button whole.
  Panel_Tasti->setLayout(LayoutColonna(
      {LayoutRiga({BitBtn6, Button_Par, Button_CpIniz, Button_SoloMag, BitBtn7, JvXPButton6,
                   Elastico{}, Button_FtPa, BitBtn5}),
       LayoutRiga({Elastico{}, Button_Dupl, Button_SvCont, BitBtn4, BitBtn3_Salva, BitBtn1})}));
  // The lambdas drop the "checked" argument of clicked, so the handlers take no parameters and can
  // also be called directly, as the keyboards' "Stampa" key does with BitBtn4Click. With the
  // window as context object, the connections end when it is destroyed.
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn3_Salva, &QPushButton::clicked, this, [this] { BitBtn3_SalvaClick(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { BitBtn7Click(); });
  connect(Button_SoloMag, &QPushButton::clicked, this, [this] { Button_SoloMagClick(); });
  connect(Button_FtPa, &QPushButton::clicked, this, [this] { Button_FtPaClick(); });
  connect(Button_CpIniz, &QPushButton::clicked, this, [this] { Button_CpInizClick(); });
  connect(Button_SvCont, &QPushButton::clicked, this, [this] { Button_SvContClick(); });
  connect(Button_Dupl, &QPushButton::clicked, this, [this] { Button_DuplClick(); });
  connect(Button_Par, &QPushButton::clicked, this, [this] { Button_ParClick(); });
}

// All the tabs are added first, then filled, so the order of the calls to the helper is the order
// of the tabs, whatever the order in which the pages are built. The methods above find a page by
// its widget, not by its position, and keep working if a tab is moved.
void TFormMfat3::CreaPagine() {
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  auto pagina = [this](const char* nome, const QString& titolo) {
    auto* p = CreaControllo<QWidget>(PageControl1, nome);
    PageControl1->addTab(p, titolo);
    return p;
  };
  TabSheet_Totali = pagina("TabSheet_Totali", QStringLiteral("Totali"));
  TabSheet_Info = pagina("TabSheet_Info", QStringLiteral("Info"));
  TabSheet_Vari = pagina("TabSheet_Vari", QStringLiteral("Vari"));
  TabSheet_Riepilogo = pagina("TabSheet_Riepilogo", QStringLiteral("Riepilogo"));
  TabSheet_Scadenze = pagina("TabSheet_Scadenze", QStringLiteral("Scadenze"));
  TabSheet_Parametri = pagina("TabSheet_Parametri", QStringLiteral("Parametri"));
  TabSheet_PrimaNota = pagina("TabSheet_PrimaNota", QStringLiteral("Prima Nota"));
  TabSheet_Touch = pagina("TabSheet_Touch", QStringLiteral("Touch-screen"));
  TabSheet_Tastiera = pagina("TabSheet_Tastiera", QStringLiteral("Tastiera"));
  TabSheet_Note = pagina("TabSheet_Note", QStringLiteral("Note"));
  TabSheet_Vuoti = pagina("TabSheet_Vuoti", QStringLiteral("Riepilogo Vuoti"));
  CreaPaginaTotali();
  CreaPaginaInfo();
  CreaPaginaVari();
  CreaPaginaScadenze();
  CreaPaginaParametri();
  // The same keyboard is built twice, on two pages, under two panel names. The names become the
  // prefixes of the keys, so they must differ. The touch-screen page comes first, which makes its
  // panel the one kept in Panel_Tastiera.
  CreaPaginaTastiera(TabSheet_Touch, "Panel_Tastiera");
  CreaPaginaTastiera(TabSheet_Tastiera, "Panel_Tastiera2");

  Label_Riepilogo = CreaControllo<QLabel>(TabSheet_Riepilogo, "Label_Riepilogo");
  RichEdit_NotaArticolo = CreaControllo<QTextEdit>(TabSheet_Riepilogo, "RichEdit_NotaArticolo");
  // The article's note is for reading on this page; the editor of the "Note" page below is left
  // writable.
  RichEdit_NotaArticolo->setReadOnly(true);
  Button_InsDett = CreaControllo<QPushButton>(TabSheet_Riepilogo, "Button_InsDett",
                                              QStringLiteral("Ins. in dettaglio"));
  LayoutPaginaScorrevole(TabSheet_Riepilogo,
                         LayoutColonna({Label_Riepilogo, RichEdit_NotaArticolo,
                                        LayoutRiga({Button_InsDett, Elastico{}})}));

  // The frame is one ready-made widget with its own controls, so the page only gives it a place
  // and lets the empty space gather below it.
  Frame_Pnco = new TFrameDatPnco(TabSheet_PrimaNota);
  LayoutPaginaScorrevole(TabSheet_PrimaNota, LayoutColonna({Frame_Pnco, Elastico{}}));

  RichEdit_Note = CreaControllo<QTextEdit>(TabSheet_Note, "RichEdit_Note");
  // The buttons made with this helper are held in local pointers and not in members. After this
  // function they can be reached only as children of the page, so their names have to stay unique
  // and stable for any lookup by name.
  auto notaTasto = [this](const char* nome, const QString& testo) {
    return CreaControllo<QPushButton>(TabSheet_Note, nome, testo);
  };
  QPushButton* frasi = notaTasto("Button_NoteFrasi", QStringLiteral("..."));
  frasi->setToolTip(QStringLiteral("Visualizza la tabella con delle frasi di default"));
  QPushButton* modifica = notaTasto("Button_NoteModifica", QStringLiteral("Modifica"));
  QPushButton* rileggi = notaTasto("Button_NoteRileggi", QStringLiteral("Rileggi"));
  QPushButton* cancella = notaTasto("Button_NoteCancella", QStringLiteral("Cancella"));
  QPushButton* salva = notaTasto("Button_NoteSalva", QStringLiteral("Salva"));
  QPushButton* crea = notaTasto("Button_NoteCrea", QStringLiteral("Crea"));
  QPushButton* predefinita = notaTasto("Button_NoteDefault", QStringLiteral("Mod. Default"));
  LayoutPaginaScorrevole(
      TabSheet_Note,
      LayoutRiga({RichEdit_Note, LayoutColonna({frasi, modifica, rileggi, cancella, salva, crea,
                                                predefinita, Elastico{}})}));

  JvSg_Vuoti = new platform::Griglia(TabSheet_Vuoti, "JvSg_Vuoti", 10, 2, 1, 1);
  Label_Vuoti = CreaControllo<QLabel>(TabSheet_Vuoti, "Label_Vuoti");
  // As on the notes page, the three buttons are not kept in members and are known afterwards by
  // their names.
  auto vuotiTasto = [this](const char* nome, const QString& testo) {
    return CreaControllo<QPushButton>(TabSheet_Vuoti, nome, testo);
  };
  QPushButton* rimanenze =
      vuotiTasto("Button_VuotiRimanenze", QStringLiteral("Rimanenze Iniziali"));
  QPushButton* consegnato =
      vuotiTasto("Button_VuotiConsegnato", QStringLiteral("Consegnato e Reso"));
  QPushButton* riporta = vuotiTasto("Button_VuotiRiporta", QStringLiteral("Riporta nel dettaglio"));
  LayoutPaginaScorrevole(TabSheet_Vuoti,
                         LayoutColonna({JvSg_Vuoti, Label_Vuoti,
                                        LayoutRiga({rimanenze, consegnato, riporta, Elastico{}})}));
}

// Lays the page out from left to right: the document's totals, the VAT summary, the data of the
// current row and of the party, the analysis categories, the photo, and the boxes that choose what
// is shown. The values are not computed here: the labels made without a text stay empty until they
// are filled.
void TFormMfat3::CreaPaginaTotali() {
  QWidget* p = TabSheet_Totali;
  auto etichetta = [p](const char* nome, const QString& testo = QString()) {
    return CreaControllo<QLabel>(p, nome, testo);
  };
  Label_Imponibile = etichetta("Label_Imponibile");
  Label_Imposta = etichetta("Label_Imposta");
  Label_TotaleDoc = etichetta("Label_TotaleDoc");
  Label_Esente = etichetta("Label_Esente");
  Label_Sconti = etichetta("Label_Sconti");
  Label_Colli = etichetta("Label_Colli");
  auto* totali = new QGridLayout;
  // The table copies the label pointers, so it must come after the labels are created. A further
  // total needs just its label and a pair here, since the loop below gives each pair the next row.
  const std::pair<QString, QLabel*> righe[] = {
      {QStringLiteral("Imponibile"), Label_Imponibile}, {QStringLiteral("IVA"), Label_Imposta},
      {QStringLiteral("Totale"), Label_TotaleDoc},      {QStringLiteral("Esente"), Label_Esente},
      {QStringLiteral("Sconti"), Label_Sconti},         {QStringLiteral("Colli"), Label_Colli}};
  // Each total shows in a sunken box of its own beside its caption, so that the six captions
  // read with their six values and apart from the four rows of the VAT summary.
  int r = 0;
  for (const auto& [titolo, valore] : righe) {
    valore->setFrameShape(QFrame::Panel);
    valore->setFrameShadow(QFrame::Sunken);
    valore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valore->setMinimumWidth(90);
    totali->addWidget(new QLabel(titolo, p), r, 0);
    totali->addWidget(valore, r, 1);
    ++r;
  }
  auto* riepilogo = new QGridLayout;
  // The arrays are used from 1 to 4, to match the numbers in the control names, while the layout
  // counts its rows from 0. The third line is therefore Edit_Aliq[3], named "Edit_Aliq3", in row
  // 2.
  for (int i = 1; i <= 4; ++i) {
    // The joined names are temporaries whose characters live until the end of the full statement,
    // long enough for the call that uses them. Keeping the result of constData() in a variable for
    // a later statement would leave a dangling pointer.
    const QByteArray n = QByteArray::number(i);
    // A rate or nature code ("22", "N2.2"), and amounts up to the tens of millions.
    Edit_Aliq[i] = CasellaTotale(p, ("Edit_Aliq" + n).constData(), QStringLiteral("N6.9"));
    // The rate may grow by no more than 24 pixels over its minimum, so that the width left over
    // goes to the two amounts. This line relies on the minimum that CasellaTotale has just set: 40
    // would give a maximum of 64.
    Edit_Aliq[i]->setMaximumWidth(Edit_Aliq[i]->minimumWidth() + 24);
    Edit_ImpIva[i] =
        CasellaTotale(p, ("Edit_ImpIva" + n).constData(), QStringLiteral("-99.999.999,99"));
    Edit_Iva[i] = CasellaTotale(p, ("Edit_Iva" + n).constData(), QStringLiteral("-9.999.999,99"));
    riepilogo->addWidget(Edit_Aliq[i], i - 1, 0);
    riepilogo->addWidget(Edit_ImpIva[i], i - 1, 1);
    riepilogo->addWidget(Edit_Iva[i], i - 1, 2);
  }
  Label_Prezzo = etichetta("Label_Prezzo");
  Label_PrezzoScontato = etichetta("Label_PrezzoScontato");
  Label_Restano = etichetta("Label_Restano");
  Label_QtaMag = etichetta("Label_QtaMag", QStringLiteral("Qtà in Mag."));
  Label_QtaMag->setToolTip(QStringLiteral("Indica la quantità attuale esistente in Magazzino"));
  Label_Mag = etichetta("Label_Mag", QStringLiteral("Mag."));
  Label_InfoCli1 = etichetta("Label_InfoCli1");
  Label_InfoCli2 = etichetta("Label_InfoCli2");
  Label_Contrassegno = etichetta("Label_Contrassegno");
  Label_Fido = etichetta("Label_Fido");
  Label_Fido->setToolTip(QStringLiteral(
      "Visualizza il saldo dell'Estratto Conto considerando anche l'eventuale Fido Concesso"));
  Label_LungDescr = etichetta("Label_LungDescr");
  Label_LungDescr->setToolTip(QStringLiteral("Lunghezza descrizione in caratteri"));
  GroupBox_Analisi =
      CreaControllo<QGroupBox>(p, "GroupBox_Analisi", QStringLiteral(" Per l'analisi dei dati "));
  auto* analisi = new QGridLayout(GroupBox_Analisi);
  // Also counted from 1, with n - 1 as the layout row. Label and list belong to the group box, so
  // hiding or disabling the group acts on all four pairs at once.
  for (int n = 1; n <= 4; ++n) {
    const QByteArray k = QByteArray::number(n);
    Label_Cat[n] = CreaControllo<QLabel>(GroupBox_Analisi, ("Label_Cat" + k).constData());
    ComboBox_Cat[n] = CreaControllo<QComboBox>(GroupBox_Analisi, ("ComboBox_Cat" + k).constData());
    analisi->addWidget(Label_Cat[n], n - 1, 0);
    analisi->addWidget(ComboBox_Cat[n], n - 1, 1);
  }
  Panel_Foto = CreaControllo<QWidget>(p, "Panel_Foto");
  // Hidden from the start, so the page opens without an empty area where the photo would be.
  Panel_Foto->hide();
  CheckBox_Nascondi =
      CreaControllo<QCheckBox>(p, "CheckBox_Nascondi", QStringLiteral("Nascondi dati"));
  CheckBox_Nascondi->setToolTip(QStringLiteral(
      "Nasconde tutti i dati relativi agli articoli presi dall'anagrafica Articoli"));
  CheckBox_Foto = CreaControllo<QCheckBox>(p, "CheckBox_Foto", QStringLiteral("Foto"));
  CheckBox_Colori = CreaControllo<QCheckBox>(p, "CheckBox_Colori", QStringLiteral("Colori"));
  CheckBox_Colori->setToolTip(QStringLiteral("Visualizzare Colore Articolo"));
  CheckBox_Sottoscorta =
      CreaControllo<QCheckBox>(p, "CheckBox_Sottoscorta", QStringLiteral("Sottoscorta"));
  CheckBox_Sottoscorta->setToolTip(QStringLiteral("Evidenzia il sottoscorta e la giacenza < 0"));
  CheckBox_Iva = CreaControllo<QCheckBox>(p, "CheckBox_Iva", QStringLiteral("IVA"));
  // The one box of this page that starts ticked. It is set before the constructor connects the
  // pages' handlers, so they do not run for this change.
  CheckBox_Iva->setChecked(true);
  // A vertical sunken line that keeps the totals apart from the VAT summary, whose amounts would
  // otherwise stand right beside them.
  auto* separatore = new QFrame(p);
  separatore->setFrameShape(QFrame::VLine);
  separatore->setFrameShadow(QFrame::Sunken);
  LayoutPaginaScorrevole(
      p, LayoutRiga({LayoutColonna({totali, Elastico{}}), separatore,
                     LayoutColonna({riepilogo, Elastico{}}),
                     LayoutColonna({Label_Prezzo, Label_PrezzoScontato, Label_QtaMag, Label_Restano,
                                    Label_Mag, Label_InfoCli1, Label_InfoCli2, Label_Contrassegno,
                                    Label_Fido, Label_LungDescr, Elastico{}}),
                     GroupBox_Analisi, Panel_Foto,
                     LayoutColonna({CheckBox_Nascondi, CheckBox_Foto, CheckBox_Colori,
                                    CheckBox_Sottoscorta, CheckBox_Iva, Elastico{}})}));
  // The analysis group and the photo take what room is left, 150 to 210.
  if (auto* area = p->findChild<QScrollArea*>())
    if (auto* riga = qobject_cast<QBoxLayout*>(area->widget()->layout())) {
      // The row lies inside the scroll area, so it is reached through that area's widget and not
      // through the page's own layout. A stretch factor is found only for direct items of the row:
      // with the group or the photo moved into a column, these calls would have no effect. While
      // the photo is hidden, the group gets its share of the room too.
      riga->setStretchFactor(GroupBox_Analisi, 150);
      riga->setStretchFactor(Panel_Foto, 210);
    }
}

void TFormMfat3::CreaPaginaInfo() {
  QWidget* p = TabSheet_Info;
  auto* prezzi = new QGridLayout;
  // Five price labels, again counted from 1 with the layout row one lower: Label_PrezzoInfo[5]
  // stands in row 4. They start without text.
  for (int n = 1; n <= 5; ++n) {
    Label_PrezzoInfo[n] =
        CreaControllo<QLabel>(p, ("Label_PrezzoInfo" + QByteArray::number(n)).constData());
    // The tooltip promises a double click, for which QLabel has no signal: the label's mouse event
    // has to be caught for the promise to hold. The same goes for the average price below.
    Label_PrezzoInfo[n]->setToolTip(
        QStringLiteral("Doppio clic se si vuole utilizzare questo prezzo"));
    prezzi->addWidget(Label_PrezzoInfo[n], n - 1, 0);
  }
  Label_PrezzoMedio = CreaControllo<QLabel>(p, "Label_PrezzoMedio");
  Label_PrezzoMedio->setToolTip(QStringLiteral("Doppio clic se si vuole utilizzare questo prezzo"));
  Label_PrezzoPers = CreaControllo<QLabel>(p, "Label_PrezzoPers");
  Button_Listino =
      CreaControllo<QPushButton>(p, "Button_Listino", QStringLiteral("Listino applicato"));
  Label_Listino = CreaControllo<QLabel>(p, "Label_Listino");
  Button_VisArt =
      CreaControllo<QPushButton>(p, "Button_VisArt", QStringLiteral("Visualizza Articolo"));
  Button_Lire = CreaControllo<QPushButton>(p, "Button_Lire", QStringLiteral("Lire"));
  Button_Lire->setToolTip(QStringLiteral("Converte gli importi in Lire"));
  Button_Euro = CreaControllo<QPushButton>(p, "Button_Euro", QStringLiteral("Euro"));
  Button_Euro->setToolTip(QStringLiteral("Converte gli importi in Euro"));
  LayoutPaginaScorrevole(
      p, LayoutRiga({prezzi, LayoutColonna({Label_PrezzoMedio, Label_PrezzoPers, Elastico{}}),
                     LayoutColonna({Button_Listino, Label_Listino, Button_VisArt, Button_Lire,
                                    Button_Euro, Elastico{}})}));
}

// Builds the page in groups: the totals the document must have, the roundings, the dates, what the
// posting updates, the attached files and the moving of rows. They are placed together in one
// layout at the end, so the order of creation does not fix where they appear.
void TFormMfat3::CreaPaginaVari() {
  QWidget* p = TabSheet_Vari;
  GroupBox_Totali = CreaControllo<QGroupBox>(p, "GroupBox_Totali", QStringLiteral(" Totali "));
  // Unlike the boxes of the VAT summary, these three stay open to typing: they take the figures
  // the document has to reach, not those computed from its rows.
  Edit_TotImp = CreaControllo<QLineEdit>(GroupBox_Totali, "Edit_TotImp");
  Edit_TotImp->setToolTip(QStringLiteral("L'imponibile che deve avere il documento"));
  Edit_TotIva = CreaControllo<QLineEdit>(GroupBox_Totali, "Edit_TotIva");
  Edit_TotIva->setToolTip(QStringLiteral("L'IVA che deve avere il documento"));
  Edit_TotDoc = CreaControllo<QLineEdit>(GroupBox_Totali, "Edit_TotDoc");
  Edit_TotDoc->setToolTip(QStringLiteral("Il totale che deve avere il documento"));
  CheckBox_blocca = CreaControllo<QCheckBox>(GroupBox_Totali, "CheckBox_blocca",
                                             QStringLiteral("Blocca i Totali"));
  CheckBox_Cent =
      CreaControllo<QCheckBox>(GroupBox_Totali, "CheckBox_Cent", QStringLiteral("+0.01 su IVA"));
  // Each entry is a row of the form made of two widgets, usually a caption and its box; the last
  // row pairs the two check boxes instead.
  GroupBox_Totali->setLayout(
      platform::LayoutModulo({{new QLabel(QStringLiteral("Imp."), GroupBox_Totali), Edit_TotImp},
                              {new QLabel(QStringLiteral("IVA"), GroupBox_Totali), Edit_TotIva},
                              {new QLabel(QStringLiteral("Tot."), GroupBox_Totali), Edit_TotDoc},
                              {CheckBox_blocca, CheckBox_Cent}}));

  auto* arrotondamenti = CreaControllo<QGroupBox>(
      p, "GroupBox_Arrotondamenti", QStringLiteral(" Arrotondamento sui diversi imponibili "));
  // The counts are given columns first, as for the rows grid: five columns and three rows, one row
  // for each of the three captions set below.
  JvSg_Arrot = new platform::Griglia(arrotondamenti, "JvSg_Arrot", 5, 3, 0, 1);
  // Of the grids created in this window, this is the one for which editing is switched on at
  // creation, because the roundings are typed straight into its cells.
  JvSg_Arrot->ImpostaModifica(true);
  JvSg_Arrot->ImpostaCella(0, 0, QStringLiteral("IVA %"));
  JvSg_Arrot->ImpostaCella(0, 1, QStringLiteral("Imponibile"));
  JvSg_Arrot->ImpostaCella(0, 2, QStringLiteral("Arrotond."));
  Edit_ArrtoTot = CreaControllo<QLineEdit>(arrotondamenti, "Edit_ArrtoTot");
  arrotondamenti->setLayout(LayoutColonna(
      {JvSg_Arrot, LayoutRiga({new QLabel(QStringLiteral("sul totale documento"), arrotondamenti),
                               Edit_ArrtoTot})}));

  GroupBox_Date = CreaControllo<QGroupBox>(p, "GroupBox_Date", QStringLiteral(" Date "));
  DateTimePicker2 = CreaControllo<QDateEdit>(GroupBox_Date, "DateTimePicker2");
  DateTimePicker3 = CreaControllo<QDateEdit>(GroupBox_Date, "DateTimePicker3");
  // Both dates get the same format and a drop-down calendar, so a change made here keeps them
  // alike. The payment date is not in the list: it is made by CreaCampoData.
  for (QDateEdit* d : {DateTimePicker2, DateTimePicker3}) {
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
  }
  Label_DataReg = CreaControllo<QLabel>(GroupBox_Date, "Label_DataReg",
                                        QStringLiteral("Data di Registrazione"));
  Label_DataComp =
      CreaControllo<QLabel>(GroupBox_Date, "Label_DataComp", QStringLiteral("Data di Competenza"));
  Button_DataReg = CreaControllo<QPushButton>(GroupBox_Date, "Button_DataReg", QStringLiteral("="));
  Button_DataComp =
      CreaControllo<QPushButton>(GroupBox_Date, "Button_DataComp", QStringLiteral("="));
  for (QPushButton* b : {Button_DataReg, Button_DataComp})
    b->setToolTip(QStringLiteral("Rendi uguale alla data del documento"));
  // A form row has room for one widget beside the caption, so Contenitore wraps the date and its
  // "=" button into a single one.
  GroupBox_Date->setLayout(platform::LayoutModulo(
      {{Label_DataReg, Contenitore(LayoutRiga({DateTimePicker2, Button_DataReg}))},
       {Label_DataComp, Contenitore(LayoutRiga({DateTimePicker3, Button_DataComp}))}}));

  // These boxes are the page's side of SceltePaginaContabilizzazione. The posting reads that
  // structure and not the boxes, so a tick changed without the window following it would not count
  // in the posting.
  CheckBox_Mag = CreaControllo<QCheckBox>(p, "CheckBox_Mag", QStringLiteral("Magazzino"));
  CheckBox_Mag->setToolTip(QStringLiteral("Se aggiornare il magazzino"));
  CheckBox_ec = CreaControllo<QCheckBox>(p, "CheckBox_ec", QStringLiteral("Estratto Conto"));
  CheckBox_Sc = CreaControllo<QCheckBox>(p, "CheckBox_Sc", QStringLiteral("Scadenze"));
  CheckBox_Sc->setToolTip(QStringLiteral("Per aggiornare le scadenze"));
  CheckBox_Pn = CreaControllo<QCheckBox>(p, "CheckBox_Pn", QStringLiteral("Prima nota contabile"));
  CheckBox_Pn->setToolTip(QStringLiteral("Per aggiornare la prima nota contabile."));
  Label_Contab = CreaControllo<QLabel>(p, "Label_Contab",
                                       QStringLiteral("Durante la contabilizzazione aggiornare:"));
  // Starts without text because the paid state is not known while the window is being built;
  // MostraStatoPagamento shows it later.
  Label_Pagato = CreaControllo<QLabel>(p, "Label_Pagato");
  Label_DataPag = CreaControllo<QLabel>(p, "Label_DataPag", QStringLiteral(" il "));
  DateTimePicker_Pag = platform::CreaCampoData(p, "DateTimePicker_Pag");

  SpinEdit_Posizione = CreaControllo<QSpinBox>(p, "SpinEdit_Posizione");
  // Without this call a spin box accepts 0 to 99. The new range also lifts the starting value from
  // 0 to 1, so the box opens on the first position.
  SpinEdit_Posizione->setRange(1, 999);
  Button_FileVis = CreaControllo<QPushButton>(p, "Button_FileVis", QStringLiteral("Visualizza"));
  Button_FileIns = CreaControllo<QPushButton>(p, "Button_FileIns", QStringLiteral("Inserisci"));
  Button_Pdf = CreaControllo<QPushButton>(p, "Button_Pdf", QStringLiteral("Doc.PDF"));
  Label_Collegati = CreaControllo<QLabel>(p, "Label_Collegati");
  Button_Ordina = CreaControllo<QPushButton>(p, "Button_Ordina", QStringLiteral("Ordina"));
  Button_Contrassegna =
      CreaControllo<QPushButton>(p, "Button_Contrassegna", QStringLiteral("Contrassegna"));
  Button_Cartella = CreaControllo<QPushButton>(p, "Button_Cartella", QStringLiteral("Cartella"));
  Button_Su = CreaControllo<QPushButton>(p, "Button_Su", QStringLiteral("Su"));
  Button_Su->setToolTip(QStringLiteral("Sposta la riga attuale nella posizione precedente"));
  Button_Giu = CreaControllo<QPushButton>(p, "Button_Giu", QStringLiteral("Giù"));
  Button_Giu->setToolTip(QStringLiteral("Sposta la riga attuale nella posizione successiva"));
  SpinEdit_Righe = CreaControllo<QSpinBox>(p, "SpinEdit_Righe");
  // The minimum of 1 also becomes the starting value, so the number of rows given to a move is at
  // least one.
  SpinEdit_Righe->setRange(1, 9999);
  auto* sposta = CreaControllo<QGroupBox>(p, "GroupBox_Sposta", QStringLiteral(" Sposta "));
  // The two arrows and the row count were created as children of the page; setting this layout
  // makes them children of the group, so they move and hide with it.
  sposta->setLayout(LayoutRiga(
      {Button_Su, Button_Giu, new QLabel(QStringLiteral("N. righe"), sposta), SpinEdit_Righe}));
  // Two bands, so that the page is as wide as the window and scrolls downwards only: the
  // totals, roundings and dates above; the posting choices and the attached files below.
  LayoutPaginaScorrevole(
      p,
      LayoutColonna(
          {LayoutRiga({GroupBox_Totali, arrotondamenti,
                       LayoutColonna({GroupBox_Date, sposta, Elastico{}}), Elastico{}}),
           LayoutRiga(
               {LayoutColonna(
                    {Label_Contab, CheckBox_Mag, CheckBox_ec, CheckBox_Sc, CheckBox_Pn,
                     LayoutRiga({Label_Pagato, Label_DataPag, DateTimePicker_Pag, Elastico{}}),
                     Elastico{}}),
                LayoutColonna(
                    {LayoutRiga({new QLabel(QStringLiteral("Posizione"), p), SpinEdit_Posizione,
                                 Button_FileVis, Button_FileIns, Button_Pdf, Elastico{}}),
                     LayoutRiga({Button_Ordina, Button_Contrassegna, Button_Cartella, Elastico{}}),
                     Label_Collegati, Elastico{}}),
                Elastico{}}),
           Elastico{}}));
}

// Puts the grid of instalments on the left and, beside it, what decides how they are computed: the
// payment code, automatic or manual calculation, the lock against recalculation, the way the tax
// is spread and the due-date book.
void TFormMfat3::CreaPaginaScadenze() {
  QWidget* p = TabSheet_Scadenze;
  JvSg_scad = new platform::Griglia(p, "JvSg_scad", 4, 13, 1, 1);
  Edit_CodPag = CreaControllo<QLineEdit>(p, "Edit_CodPag");
  Label_DescrPag = CreaControllo<QLabel>(p, "Label_DescrPag");
  CheckBox_BloccaScad = CreaControllo<QCheckBox>(
      p, "CheckBox_BloccaScad", QStringLiteral("Blocca il ricalcolo delle scadenze"));
  Button_Calcola = CreaControllo<QPushButton>(p, "Button_Calcola", QStringLiteral("Calcola"));
  Button_TabScad = CreaControllo<QPushButton>(p, "Button_TabScad", QStringLiteral("..."));
  Button_TabScad->setToolTip(QStringLiteral("Visualizza tabella associata alle scadenze"));
  Button_RiportaScad =
      CreaControllo<QPushButton>(p, "Button_RiportaScad", QStringLiteral("Riporta"));
  Button_RiportaScad->setToolTip(QStringLiteral("Riporta ..."));
  Button_AnnoSucc = CreaControllo<QPushButton>(p, "Button_AnnoSucc", QStringLiteral(">>"));
  Button_AnnoSucc->setToolTip(QStringLiteral("Sposta le rate nell'anno successivo"));
  ComboBox_IvaRate = CreaControllo<QComboBox>(p, "ComboBox_IvaRate");
  // The first item added to an empty list becomes the current one, so the choice starts at "su
  // tutte le rate". Code that reads the choice by index depends on this order: 0 for every
  // instalment, 1 for the first only, 2 for a first instalment equal to the tax.
  ComboBox_IvaRate->addItems({QStringLiteral("su tutte le rate"),
                              QStringLiteral("solo sulla prima rata"),
                              QStringLiteral("prima rata = imposta")});
  Label_IvaRate = CreaControllo<QLabel>(p, "Label_IvaRate", QStringLiteral("Riporta l’Imposta:"));
  SpinEdit_Scadenzario = CreaControllo<QSpinBox>(p, "SpinEdit_Scadenzario");
  // Zero has to stay allowed: in the posting choices it stands for the side's own book, while
  // other values name a given one.
  SpinEdit_Scadenzario->setRange(0, 9999);
  Label_Scadenzario = CreaControllo<QLabel>(p, "Label_Scadenzario");
  auto* calcolo =
      CreaControllo<QGroupBox>(p, "GroupBox_CalcoloRate", QStringLiteral(" Calcolo rate "));
  // The two radio buttons exclude each other because they share a parent, the group box. Ticking
  // "automatico" below is thus enough to start with "manuale" off.
  RadioButton_RateAuto =
      CreaControllo<QRadioButton>(calcolo, "RadioButton_RateAuto", QStringLiteral("automatico "));
  RadioButton_RateMan =
      CreaControllo<QRadioButton>(calcolo, "RadioButton_RateMan", QStringLiteral("manuale"));
  RadioButton_RateAuto->setChecked(true);
  calcolo->setLayout(LayoutColonna({RadioButton_RateAuto, RadioButton_RateMan}));
  LayoutPaginaScorrevole(
      p, LayoutRiga({JvSg_scad,
                     LayoutColonna({LayoutRiga({Edit_CodPag, Button_TabScad, Button_RiportaScad}),
                                    Label_DescrPag, calcolo, Button_Calcola, CheckBox_BloccaScad,
                                    LayoutRiga({Label_IvaRate, ComboBox_IvaRate}),
                                    LayoutRiga({new QLabel(QStringLiteral("Scadenzario"), p),
                                                SpinEdit_Scadenzario, Label_Scadenzario}),
                                    Button_AnnoSucc, Elastico{}})}));
}

// Builds the page of working options. Nothing is ticked here: the boxes show the stored parameters
// only once other code has set them.
void TFormMfat3::CreaPaginaParametri() {
  QWidget* p = TabSheet_Parametri;
  auto casella = [p](const char* nome, const QString& testo) {
    return CreaControllo<QCheckBox>(p, nome, testo);
  };
  CheckBox_RicCod = casella("CheckBox_RicCod",
                            QStringLiteral("Consenti la ricerca con parte del codice prodotto"));
  CheckBox_AggQta =
      casella("CheckBox_AggQta", QStringLiteral("Nella sostituzione aggiorna Q.tà, Sc%, ..."));
  CheckBox_RicDes = casella("CheckBox_RicDes",
                            QStringLiteral("Consenti la ricerca con parte della descrizione "));
  CheckBox_InsNvo =
      casella("CheckBox_InsNvo",
              QStringLiteral("Inserisci un nuovo prodotto se il codice digitato non esiste"));
  // This box and the three after it are placed on one line and read as a sentence: carry over to
  // the article, bar or supplier code. They are separate check boxes, so several targets can be
  // ticked together.
  CheckBox_Rip = casella("CheckBox_Rip", QStringLiteral("Riporta sul codice ..."));
  CheckBox_RipArt = casella("CheckBox_RipArt", QStringLiteral("articolo"));
  CheckBox_RipBar = casella("CheckBox_RipBar", QStringLiteral("a barre"));
  CheckBox_RipFor = casella("CheckBox_RipFor", QStringLiteral("fornitore"));
  CheckBox_Maiusc = casella("CheckBox_Maiusc",
                            QStringLiteral("Trasforma in maiuscolo codice e descrizione digitata"));
  CheckBox_QtaPos =
      casella("CheckBox_QtaPos", QStringLiteral("Ricerca solo i prodotti con quantità > 0"));
  CheckBox_Importo =
      casella("CheckBox_Importo", QStringLiteral("Quando si modifica l'importo ricalcolare ... "));
  // The pair says what is recalculated when the amount is changed, the discount or the price.
  // Sharing a parent makes them exclusive, but neither is ticked here, so until one is set both
  // can be off.
  RadioButton_Sconto =
      CreaControllo<QRadioButton>(p, "RadioButton_Sconto", QStringLiteral("lo Sconto"));
  RadioButton_Prezzo =
      CreaControllo<QRadioButton>(p, "RadioButton_Prezzo", QStringLiteral("il Prezzo"));
  CheckBox_ScPiu = casella("CheckBox_ScPiu", QStringLiteral("10+5..."));
  CheckBox_TotStampa =
      casella("CheckBox_TotStampa",
              QStringLiteral("Calcola il totale complessivo che si avrà nella stampa"));
  CheckBox_Conferma =
      casella("CheckBox_Conferma", QStringLiteral("Chiedi conferma prima della contabilizzazione"));
  ComboBox_Pagina = CreaControllo<QComboBox>(p, "ComboBox_Pagina");
  // The position in this list is not the position of the tab: "Prima Nota" is entry 3 here but tab
  // 6 in PageControl1, where "Riepilogo", "Scadenze" and "Parametri" come before it. An entry has
  // to be matched to its page widget and not used as a tab index.
  ComboBox_Pagina->addItems(
      {QStringLiteral("Totali"), QStringLiteral("Info"), QStringLiteral("Vari"),
       QStringLiteral("Prima Nota"), QStringLiteral("Totali"), QStringLiteral("Riepilogo"),
       QStringLiteral("Touch-screen"), QStringLiteral("Tastiera"), QStringLiteral("Note")});
  Button_SalvaPar =
      CreaControllo<QPushButton>(p, "Button_SalvaPar", QStringLiteral("Salva parametri"));
  RichEdit_Info = CreaControllo<QTextEdit>(p, "RichEdit_Info");
  RichEdit_Info->setReadOnly(true);
  LayoutPaginaScorrevole(
      p, LayoutRiga(
             {LayoutColonna(
                  {CheckBox_RicCod, CheckBox_RicDes, CheckBox_AggQta, CheckBox_InsNvo,
                   LayoutRiga({CheckBox_Rip, CheckBox_RipArt, CheckBox_RipBar, CheckBox_RipFor}),
                   CheckBox_Maiusc, CheckBox_QtaPos, Elastico{}}),
              LayoutColonna({CheckBox_Importo,
                             LayoutRiga({RadioButton_Sconto, RadioButton_Prezzo, CheckBox_ScPiu}),
                             CheckBox_TotStampa, CheckBox_Conferma, ComboBox_Pagina,
                             Button_SalvaPar, Elastico{}}),
              RichEdit_Info}));
}

// Builds one on-screen keyboard: the digits 1 to 9 between "Ricerca" and "Invio" above, the zeros,
// the signs and the editing keys below. Apart from "Stampa", each key sends a string to
// TastoTastieraClick, which therefore receives both characters and command words such as "Invio".
// The two keyboards share that method, so it is not told which of them was used.
void TFormMfat3::CreaPaginaTastiera(QWidget* pagina, const char* nome) {
  auto* pannello = CreaControllo<QWidget>(pagina, nome);
  // Only the first keyboard built is kept here; the second call finds the pointer set and leaves
  // it alone.
  if (Panel_Tastiera == nullptr) Panel_Tastiera = pannello;
  // The panel's name keeps the keys of the two keyboards apart: the digit 7 is "Panel_Tastiera_7"
  // on one and "Panel_Tastiera2_7" on the other.
  const QString prefisso = QString::fromLatin1(nome) + QLatin1Char('_');
  auto tasto = [this, pannello, &prefisso](const QString& testo, const QString& nomeTasto) {
    auto* b = new QPushButton(testo, pannello);
    b->setObjectName(prefisso + nomeTasto);
    // In a dialog push buttons are auto-default, so Enter could press a key of the keyboard.
    // Switching this off leaves Enter to the grid and the other controls.
    b->setAutoDefault(false);
    // An entry already present is kept: insert alone would replace it with the new button. The key
    // is the full object name, prefix included.
    if (!TastiTastiera.contains(prefisso + nomeTasto))
      TastiTastiera.insert(prefisso + nomeTasto, b);
    return b;
  };
  QPushButton* ricerca = tasto(QStringLiteral("Ricerca"), QStringLiteral("Ricerca"));
  auto* sopra = new QHBoxLayout;
  auto* sotto = new QHBoxLayout;
  sopra->addWidget(ricerca);
  for (int n = 1; n <= 9; ++n) {
    const QString c = QString::number(n);
    QPushButton* b = tasto(c, c);
    // The digit is captured by value because the click comes long after this pass of the loop,
    // when the local string no longer exists.
    connect(b, &QPushButton::clicked, this, [this, c] { TastoTastieraClick(c); });
    sopra->addWidget(b);
  }
  QPushButton* invio = tasto(QStringLiteral("Invio"), QStringLiteral("Invio"));
  sopra->addWidget(invio);
  for (const QString& c :
       {QStringLiteral("0"), QStringLiteral("000"), QStringLiteral(","), QStringLiteral("+"),
        QStringLiteral("-"), QStringLiteral("*"), QStringLiteral("/")}) {
    // Signs get a word for the object name, while "0" and "000" keep their own text. On the second
    // keyboard "+" is thus named "Panel_Tastiera2_Piu", but a click still sends "+".
    const QString nomeTasto = c == QLatin1String(",")   ? QStringLiteral("Virgola")
                              : c == QLatin1String("+") ? QStringLiteral("Piu")
                              : c == QLatin1String("-") ? QStringLiteral("Meno")
                              : c == QLatin1String("*") ? QStringLiteral("Per")
                              : c == QLatin1String("/") ? QStringLiteral("Diviso")
                                                        : c;
    QPushButton* b = tasto(c, nomeTasto);
    // Here c refers to an element of the loop's temporary list; the capture copies the string, so
    // the key keeps its own after the list is gone.
    connect(b, &QPushButton::clicked, this, [this, c] { TastoTastieraClick(c); });
    sotto->addWidget(b);
  }
  QPushButton* ultimo = tasto(QStringLiteral("<-"), QStringLiteral("CancellaUltimo"));
  ultimo->setToolTip(QStringLiteral("Cancella l’ultimo carattere"));
  QPushButton* cancella = tasto(QStringLiteral("C"), QStringLiteral("CancellaCella"));
  cancella->setToolTip(QStringLiteral("Cancella il dato nella cella attiva"));
  QPushButton* stampa = tasto(QStringLiteral("Stampa"), QStringLiteral("Stampa"));
  QPushButton* dati = tasto(QStringLiteral("Dati"), QStringLiteral("DatiAggiuntivi"));
  dati->setToolTip(QStringLiteral(
      "Aggiorna la data, l’orario e altri campi dei \"Dati Aggiuntivi\" della testata documento"));
  sotto->addWidget(ultimo);
  sotto->addWidget(cancella);
  sotto->addWidget(stampa);
  sotto->addWidget(dati);
  // The two rows have no owner until this call, which hands them and their keys to the panel. The
  // panel is then placed in the page's scrolling layout.
  pannello->setLayout(LayoutColonna({sopra, sotto}));
  LayoutPaginaScorrevole(pagina, LayoutColonna({pannello}));
  // The strings sent are written out here and not read from the button, so a caption can change
  // without changing what TastoTastieraClick receives. A string changed here must be changed there
  // as well.
  connect(ultimo, &QPushButton::clicked, this,
          [this] { TastoTastieraClick(QStringLiteral("<-")); });
  connect(cancella, &QPushButton::clicked, this,
          [this] { TastoTastieraClick(QStringLiteral("C")); });
  connect(invio, &QPushButton::clicked, this,
          [this] { TastoTastieraClick(QStringLiteral("Invio")); });
  connect(ricerca, &QPushButton::clicked, this,
          [this] { TastoTastieraClick(QStringLiteral("Ricerca")); });
  // Printing skips TastoTastieraClick and runs the same handler as the "Stampa..." button, so the
  // two cannot drift apart.
  connect(stampa, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  // Sends "Dati", the caption, and not "DatiAggiuntivi", which is only the last part of the
  // button's name.
  connect(dati, &QPushButton::clicked, this,
          [this] { TastoTastieraClick(QStringLiteral("Dati")); });
}

}  // namespace qo

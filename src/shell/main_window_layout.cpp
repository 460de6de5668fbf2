/*
 * Sizes and places the parts of the main window and moves the saved choices between the settings
 * and its menu items, tool buttons, colours and status bar. DisponiPagine runs the widest pass: it
 * fixes the page height and tab width, then AggiornaPannelliPrincipali applies the menu choices
 * and labels, and DisponiIntestazioniBarre sizes the section headers above the tool bars. The
 * order matters, because the headers are measured from the buttons left showing. Shared state sits
 * in Form1 and in program-wide settings, while the widget classes at the top supply the gradient,
 * the tab bar and the header strip.
 */
#include "shell/main_window_layout.h"

#include "admin/backup/periodic_backup.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/store_version.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_hooks.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/window_geometry.h"
#include "platform/colours.h"
#include "platform/display.h"
#include "receivables/statements.h"
#include "shell/main_window.h"
#include "shell/menu_visibility.h"

#include <QAction>
#include <QBoxLayout>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qo {

// --- TGradiente

TGradiente::TGradiente(QWidget* parent) : QWidget(parent) {
  // There is no paintEvent here: Qt fills the widget with the palette's Window brush only because
  // this flag is on.
  setAutoFillBackground(true);
  // As 0x00BBGGRR these are red 218, green 233, blue 250 at the top and 99, 138, 241 at the
  // bottom. AggiornaColoriPrincipale tests for the same two numbers, so a change here must be made
  // there too.
  ImpostaColori(16443866, 15829603);
}

void TGradiente::ImpostaColori(int inizio, int fine) {
  // A colour number of 10 or less is no colour set (the settings use it so): the gradient
  // keeps the colours it has.
  if (inizio <= 10 || fine <= 10) return;
  // In ObjectMode the coordinates are fractions of the painted area, so 0 to 1 runs from top to
  // bottom at whatever height the widget has, and a resize needs no new brush.
  QLinearGradient gradiente(0, 0, 0, 1);
  gradiente.setCoordinateMode(QGradient::ObjectMode);
  gradiente.setColorAt(0, ColoreDaNumero(inizio));
  gradiente.setColorAt(1, ColoreDaNumero(fine));
  QPalette p = palette();
  p.setBrush(QPalette::Window, QBrush(gradiente));
  setPalette(p);
}

namespace {

// The colour at one end of the widget's gradient brush (its plain colour without one).
int ColoreEstremo(const QWidget& w, bool inizio) {
  const QBrush& b = w.palette().brush(QPalette::Window);
  // gradient() is null for a plain brush, which other code may have put in the palette; the stops
  // are checked too, as first() and last() need a list that is not empty.
  if (const QGradient* g = b.gradient(); g && !g->stops().isEmpty())
    return platform::BgrDaColore(inizio ? g->stops().first().second : g->stops().last().second);
  return platform::BgrDaColore(b.color());
}

}  // namespace

int TGradiente::ColoreInizio() const {
  return ColoreEstremo(*this, true);
}
int TGradiente::ColoreFine() const {
  return ColoreEstremo(*this, false);
}

// --- TLinguette

TLinguette::TLinguette(QWidget* parent) : QTabBar(parent) {
  // With a shared width in force a tab can be squeezed below its caption, and the text then loses
  // its right end.
  setElideMode(Qt::ElideRight);
}

void TLinguette::ImpostaLarghezzaLinguette(int larghezza) {
  // DisponiPagine calls this on each pass, so an unchanged width must not cause another layout of
  // the tabs.
  if (larghezza == larghezza_) return;
  larghezza_ = larghezza;
  setElideMode(elideMode());  // lays the tabs out again with the new width
  updateGeometry();
}

// The shared width never cuts a caption: a tab whose caption needs more keeps its own width.
QSize TLinguette::tabSizeHint(int index) const {
  // With a shared width of 100, a caption needing 60 gets 100 and one needing 130 keeps 130; with
  // 0 the base class decides alone.
  QSize misura = QTabBar::tabSizeHint(index);
  if (larghezza_ > 0) misura.setWidth(std::max(larghezza_, misura.width()));
  return misura;
}

// Unlike tabSizeHint this takes the shared width as it is, even below the base minimum, so a long
// caption may shrink to the common width when room is short.
QSize TLinguette::minimumTabSizeHint(int index) const {
  QSize misura = QTabBar::minimumTabSizeHint(index);
  if (larghezza_ > 0) misura.setWidth(larghezza_);
  return misura;
}

// Qt requires the tab bar to be replaced before the first page is added, so it is done in the
// constructor; setTabBar is protected, hence the subclass.
TPageControl::TPageControl(QWidget* parent) : QTabWidget(parent) {
  setTabBar(new TLinguette(this));
}

// The unchecked cast holds only because the constructor installs a TLinguette; putting in another
// kind of tab bar would break it.
TLinguette* TPageControl::Linguette() const {
  return static_cast<TLinguette*>(tabBar());
}

// --- THeaderControl

THeaderControl::THeaderControl(int sezioni, QWidget* parent)
    : QWidget(parent), larghezze_(static_cast<std::size_t>(sezioni), 50) {
  // testi_ must have one entry for each entry of larghezze_, as ImpostaTesto checks its index
  // against the number of widths and then writes into testi_.
  for (int i = 0; i < sezioni; ++i) testi_ << QString();
  setFixedHeight(17);
}

// A section out of range has width 0 and the setters ignore it, so callers may pass an index
// without checking it first.
int THeaderControl::Larghezza(int sezione) const {
  if (sezione < 0 || sezione >= NumeroSezioni()) return 0;
  return larghezze_[static_cast<std::size_t>(sezione)];
}

void THeaderControl::ImpostaLarghezza(int sezione, int larghezza) {
  if (sezione < 0 || sezione >= NumeroSezioni()) return;
  larghezze_[static_cast<std::size_t>(sezione)] = larghezza;
  update();
}

QString THeaderControl::Testo(int sezione) const {
  // value() gives an empty string for an index out of range, which matches the tolerance of the
  // other accessors.
  return testi_.value(sezione);
}

void THeaderControl::ImpostaTesto(int sezione, const QString& testo) {
  if (sezione < 0 || sezione >= NumeroSezioni()) return;
  testi_[sezione] = testo;
  update();
}

// Paints the sections from left to right, with x as the running sum of the widths. Section 0 is
// neither captioned nor divided, but its width still shifts the others.
void THeaderControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor base = palette().color(QPalette::Button);
  QLinearGradient fondo(0, 0, 0, height());
  fondo.setColorAt(0, base.lighter(112));
  fondo.setColorAt(1, base.darker(104));
  p.fillRect(rect(), fondo);
  QFont carattere = font();
  carattere.setBold(true);
  p.setFont(carattere);
  int x = 0;
  for (int i = 0; i < NumeroSezioni(); ++i) {
    const int w = Larghezza(i);
    if (i > 0) {
      const QRect r(x, 0, w, height());
      p.setPen(palette().color(QPalette::Mid));
      p.drawLine(r.right(), 2, r.right(), height() - 3);
      p.setPen(QColor(0x1f, 0x3a, 0x68));
      // The 8 taken from the elision width is the 4 pixels of padding on both sides; the two must
      // change together or captions would touch the divider.
      p.drawText(r.adjusted(4, 0, -4, 0), Qt::AlignCenter,
                 p.fontMetrics().elidedText(testi_.value(i), Qt::ElideRight, w - 8));
    }
    x += w;
  }
  p.setPen(palette().color(QPalette::Mid));
  p.drawLine(0, height() - 1, width(), height() - 1);
}

// --- Geometry

void RipristinaPosizioneFinestra() {
  if (!Form1) return;
  int larghezza = 0, altezza = 0, alto = 0, sinistra = 0;
  // The flag is up only while the position is read, so it must be lowered again straight after the
  // call.
  PosizioneFinestraPrincipaleOk = true;
  LeggiPosizioneForm(Form1->objectName(), larghezza, altezza, alto, sinistra);
  PosizioneFinestraPrincipaleOk = false;
  // The values come back as width, height, top, left, while move() wants left before top.
  Form1->resize(larghezza, altezza);
  Form1->move(sinistra, alto);
  RapportoZoomLargPrincipale = 1;
  RapportoZoomAltPrincipale = 1;
  if (ZoomFormAttivo()) {
    // Multiplying before dividing keeps the integer result exact enough: 800 by 600 at 125 per
    // cent becomes 1000 by 750.
    const int nuovaLarghezza = larghezza * PercZoomFinestre / 100;
    const int nuovaAltezza = altezza * PercZoomFinestre / 100;
    Form1->resize(nuovaLarghezza, nuovaAltezza);
    // The ratio is formed from the size the window really took after resize(), which its minimum
    // or maximum size may have altered, and not from the size asked for.
    RapportoZoomLargPrincipale = DividiReale(larghezza, Form1->width());
    RapportoZoomAltPrincipale = DividiReale(altezza, Form1->height());
  }
  // With no window manager (the VNC start) nobody can move or resize the window: it takes
  // the whole screen, which is sized for it.
  if (platform::SchermoSenzaGestoreFinestre())
    if (const QScreen* schermo = Form1->screen()) Form1->setGeometry(schermo->availableGeometry());
}

void SalvaPosizioneFinestra() {
  if (!Form1) return;
  // The order is width, height, top, left, as in the reading. The zoom ratios set by
  // RipristinaPosizioneFinestra go with the size, so the figures on file are those of the window
  // as zoomed.
  ScriviFilePosizione(Form1->objectName(), Form1->width(), Form1->height(), Form1->y(), Form1->x(),
                      0, RapportoZoomLargPrincipale, RapportoZoomAltPrincipale);
}

// --- Pages and header panel

namespace {

// The height that the pages grew by to make room for a sideways scroll bar: kept on the page
// control, so that the height saved at the end is the person's own.
constexpr const char* kAggiuntaScorrimento = "AggiuntaScorrimento";

// A scroll bar's height when the current page's header and bar are wider than the page and
// scroll sideways, else 0.
int AggiuntaScorrimentoPagine() {
  // Form1 is used unchecked here: DisponiPagine, which calls this, has already tested it.
  const QTabWidget* pagine = Form1->PageControl1;
  const QWidget* pagina = pagine->currentWidget();
  // Only a scroll area placed directly on the page counts; one nested deeper in its contents is
  // not the holder of the header and bar.
  const auto* scorrimento =
      pagina ? pagina->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
  if (!scorrimento || !scorrimento->widget()) return 0;
  // The page's width inside the tab frame, also before the page was first laid out.
  const int disponibile = pagina->isVisible() ? pagina->width() : pagine->width() - 4;
  if (scorrimento->widget()->minimumSizeHint().width() <= disponibile) return 0;
  return scorrimento->horizontalScrollBar()->sizeHint().height();
}

}  // namespace

// Subtracts what DisponiPagine last added: a control 147 high with 17 for the scroll bar gives
// 130. Before the first pass the property is unset and reads as 0.
int AltezzaPaginePersona() {
  if (!Form1) return 0;
  return Form1->PageControl1->height() -
         Form1->PageControl1->property(kAggiuntaScorrimento).toInt();
}

// Must run again when the window or the current page changes size, since page height, tab width
// and picture visibility all derive from present sizes.
void DisponiPagine() {
  if (!Form1) return;
  QTabWidget* pagine = Form1->PageControl1;
  int altezza = AltezzaPagine;
  // A stored height below 70 counts as none: pages wider than 720 then get 90 and narrower ones
  // 130.
  if (altezza < 70) altezza = pagine->width() > 720 ? 90 : 130;
  const int aggiunta = AggiuntaScorrimentoPagine();
  // The property is written in the same pass that adds the extra height. If the two came apart,
  // AltezzaPaginePersona would return a height that creeps up or down from one run to the next.
  pagine->setProperty(kAggiuntaScorrimento, aggiunta);
  altezza += aggiunta;
  if (pagine->height() != altezza) pagine->setFixedHeight(altezza);

  // A window 1240 wide gives tabs of 133. One of 759 gives 79, which is under 80 and becomes 0, so
  // that the tabs follow their captions.
  int larghezzaLinguetta = (Form1->width() - 40) / 9;
  if (larghezzaLinguetta < 80) larghezzaLinguetta = 0;
  if (auto* linguette = qobject_cast<TLinguette*>(pagine->tabBar()))
    linguette->ImpostaLarghezzaLinguette(larghezzaLinguetta);

  // With a logo 50 high the threshold is 120: a header panel of 120 or less hides both pictures,
  // and one of 121 shows them.
  const int soglia = static_cast<int>(std::lround(Form1->ImageLogo->height() * 2.4));
  const bool immagini = Form1->Panel1->height() > soglia;
  Form1->Image1->setVisible(immagini);
  Form1->ImageLogo->setVisible(immagini);

  AggiornaPannelliPrincipali();
  DisponiIntestazioniBarre();
}

// Places everything from the panel's present size, so it has to be called again after a resize or
// a change of label text. The logo is placed before the picture, whose height ends 4 pixels above
// it: with a panel of 300 and a logo of 50, the logo sits at 242 and the picture is 238 high.
void DisponiPannelloTitolo() {
  if (!Form1) return;
  QWidget* pannello = Form1->Panel1;
  const int w = pannello->width();
  const int h = pannello->height();
  Form1->JvGradient1->setGeometry(0, 0, w, h);
  QPushButton* fine = Form1->BitBtn1;
  fine->move(w - fine->width() - 8, h - fine->height() - 8);
  QLabel* logo = Form1->ImageLogo;
  logo->move(8, h - logo->height() - 8);
  // On a low panel the logo's top can be less than 4 or negative; the picture then gets height 0
  // instead of a negative one.
  Form1->Image1->setGeometry(0, 0, w, std::max(0, logo->y() - 4));
  Form1->Label_Oggi->adjustSize();
  Form1->Label_Oggi->move(188, logo->y());
  QLabel* offLine = Form1->Label_Off_Line;
  // The label is fitted to its text first, because both the centring and the bottom margin use its
  // size.
  offLine->adjustSize();
  offLine->move((w - offLine->width()) / 2, h - offLine->height() - 6);
}

void CaricaImmagineTitolo(int tipo) {
  if (!Form1) return;
  QLabel* immagine = Form1->Image1;
  const int primaEtichetta = Form1->Label_Oggi->fontMetrics().height();
  // With a label font 16 high the limit is 504, so the larger file is chosen only for a picture
  // area of 505 or more.
  const bool grande = immagine->height() > 2 * primaEtichetta + 472;
  QString file = PercorsoHelpP(grande ? QStringLiteral("PaginaIniziale.jpg")
                                      : QStringLiteral("PaginaIniziale_p.jpg"));
  bool paginaIniziale = true;
  if (!QFileInfo::exists(file)) {
    file = DirProgramma + QLatin1Char('/') + NomeProdotto + QStringLiteral("-1.jpg");
    paginaIniziale = false;
  }
  // With neither file present, or one that cannot be read, the picture already shown stays.
  // TipoImmagineTitolo is not set either, so AggiornaImmagineTitolo tries again at its next call.
  if (!QFileInfo::exists(file)) return;
  QPixmap figura(file);
  if (figura.isNull()) return;
  // A start-page picture is centred at its own size, while the fallback picture is stretched to
  // the label.
  immagine->setScaledContents(!paginaIniziale);
  immagine->setAlignment(Qt::AlignCenter);
  immagine->setPixmap(figura);
  Form1->TipoImmagineTitolo = tipo;
  Form1->AltezzaImmagineTitolo = immagine->height();
}

void AggiornaImmagineTitolo() {
  if (!Form1) return;
  // The choice between the large and small file depends on the height, so a height other than the
  // one recorded at loading resets the type and forces a reload. At the same height a loaded
  // picture of type 1 is kept.
  if (Form1->Image1->height() != Form1->AltezzaImmagineTitolo) Form1->TipoImmagineTitolo = 0;
  if (Form1->TipoImmagineTitolo != 1) CaricaImmagineTitolo(1);
}

namespace {

// The light and dark colours of the windows as the settings loaded them.
int ColoreChiaroConfigurato() {
  return ColoreGradChiaro;
}
int ColoreScuroConfigurato() {
  return ColoreGradScuro;
}

}  // namespace

void AggiornaColoriPrincipale() {
  if (!Form1) return;
  TGradiente* testata = Form1->JvGradient1;
  const int chiaro = ColoreGradChiaro;
  const int scuro = ColoreGradScuro;
  const int inizio = testata->ColoreInizio();
  const int fine = testata->ColoreFine();
  // The header counts as set when each end holds either the settings' colour or the constructor's
  // default.
  const bool giaImpostata = (inizio == ColoreChiaroConfigurato() || inizio == 16443866) &&
                            (fine == ColoreScuroConfigurato() || fine == 15829603);
  // Leaving here also leaves ColorePannelli and the splitter as they are.
  if ((!ColoreFinestrePersOk || chiaro <= 10) && giaImpostata) return;
  if (chiaro == ColoreChiaroConfigurato() && scuro == ColoreScuroConfigurato()) {
    testata->ImpostaColori(15793151, 33023);
  } else {
    testata->ImpostaColori(chiaro, scuro);
    Form1->BitBtn1->setIcon(QIcon());
  }
  ColorePannelli = chiaro;
  Form1->Splitter1->ImpostaColori(chiaro, scuro);
}

void AggiornaPannelliPrincipali() {
  if (!Form1) return;
  Form1->PageControl1->show();
  Form1->Bevel1->setVisible(!Form1->PageControl1->isHidden());
  // These buttons are settled before ApplicaSpunteMenu, which ends by measuring the tool bars for
  // the section headers.
  for (const char* nome : {"ToolButton107", "ToolButton108"})
    if (QToolButton* b = Form1->Pulsante(QString::fromLatin1(nome)))
      b->setVisible(TastoRegMovimentoMenuOk);
  ApplicaSpunteMenu();
  DisponiPannelloTitolo();
  if (QAction* v = Form1->Voce(QStringLiteral("PrezzixQuantit1")))
    v->setVisible(TabellaPrezziQtaOk && !TabellaPrezziUnicaOk);

  const bool dataFissa = !DataPcOk && DataRiferimento > 999;
  Form1->Label_Oggi->setVisible(dataFissa);
  if (dataFissa) {
    Form1->Label_Oggi->setText(
        DateTimeInQDate(DataRiferimento).toString(QStringLiteral("dd/MM/yyyy")));
    Form1->Label_Oggi->adjustSize();
  }

  QLabel* offLine = Form1->Label_Off_Line;
  // Mode 1 shows "off-line" and mode 2 "on-line"; with other values the label is hidden.
  if (ModoOffLine == 1 || ModoOffLine == 2) {
    const QString testo = ModoOffLine == 1 ? QStringLiteral("off-line") : QStringLiteral("on-line");
    offLine->setText(testo);
    QFont f = offLine->font();
    f.setPointSize(24);
    f.setBold(false);
    f.setItalic(false);
    offLine->setFont(f);
    QPalette p = offLine->palette();
    // Colour number 255 has only the low byte set, which is pure red in 0x00BBGGRR.
    p.setColor(QPalette::WindowText, ColoreDaNumero(255));
    offLine->setPalette(p);
    offLine->setCursor(Qt::DragMoveCursor);
    offLine->setToolTip(QStringLiteral("Programma in modalità ") + testo);
    offLine->adjustSize();
    offLine->show();
  } else {
    offLine->hide();
  }
  if (QAction* v = Form1->Voce(QStringLiteral("CaricaDaticreatiinoffline1")))
    v->setVisible(ModoOffLine == 2);
  // The labels have changed text and font since the first placing, so their sizes and the centred
  // position must be worked out again.
  DisponiPannelloTitolo();
}

// --- Section headers over the tool bars

namespace {

// Ties a header to its tool bar. The header is a pointer to member, so the table holds no window
// pointer and stays valid whichever TForm1 is current. A list of n boundary names gives n - 1
// sections, numbered from 1 because section 0 is the margin.
struct IntestazioneBarra {
  THeaderControl* TForm1::*intestazione;
  const char* barra;
  int margine;
  std::vector<const char*> confini;  // first button, then the separator of each section
  // When true, empty groups shrink to nothing and the header hides once no group is left. When
  // false, only the widths are set and visibility is left alone.
  bool visibilitaDaSezioni;
};

// Boundary names must follow the order of the elements in the bar, as each width is the distance
// from one to the next: "ToolButton39" to "ToolButton49" is section 1, and "ToolButton49" to
// "ToolButton44" is section 2.
const std::vector<IntestazioneBarra>& Intestazioni() {
  static const std::vector<IntestazioneBarra> tabella = {
      {&TForm1::HeaderControl2_Anag,
       "ToolBar5",
       4,
       {"ToolButton39", "ToolButton49", "ToolButton44", "ToolButton35", "ToolButton66"},
       true},
      {&TForm1::HeaderControl1_Vend,
       "ToolBar6_Vend",
       4,
       {"ToolButton54", "ToolButton58", "ToolButton85", "ToolButton62", "ToolButton90"},
       true},
      {&TForm1::HeaderControl3_Acqu,
       "ToolBar4_Acqu",
       4,
       {"ToolButton36", "ToolButton32", "ToolButton84", "ToolButton103"},
       true},
      {&TForm1::HeaderControl4_Estc,
       "ToolBar3",
       4,
       {"ToolButton22", "ToolButton27", "ToolButton34"},
       true},
      {&TForm1::HeaderControl1_Mag, "ToolBar2", 4, {"ToolButton16", "ToolButton38"}, true},
      {&TForm1::HeaderControl2_Pnot, "ToolBar1", 6, {"ToolButton1", "ToolButton109"}, false},
      {&TForm1::HeaderControl3_Scad, "ToolBar7", 4, {"ToolButton69", "ToolButton110"}, false},
      {&TForm1::HeaderControl4_Anls, "ToolBar8", 4, {"ToolButton78", "ToolButton111"}, false},
      {&TForm1::HeaderControl_App,
       "ToolBar9",
       4,
       {"ToolButton_AppInizio", "ToolButton_AppFine"},
       false},
  };
  return tabella;
}

// Width that a tool bar's layout gives an element: its size hint within its limits.
int LarghezzaElemento(const QWidget* w) {
  return std::max(0,
                  w->sizeHint().expandedTo(w->minimumSize()).boundedTo(w->maximumSize()).width());
}

// Left edge of an element of a tool bar as its layout places it: the bar's margin plus
// the widths of the shown elements before it. Computed from the size hints, so that it
// holds also for the bars of tabs not shown.
int SinistraInBarra(const QWidget* elemento) {
  const QWidget* barra = elemento ? elemento->parentWidget() : nullptr;
  const QLayout* layout = barra ? barra->layout() : nullptr;
  if (!layout) return 0;
  int x = layout->contentsMargins().left();
  for (int i = 0; i < layout->count(); ++i) {
    const QWidget* w = layout->itemAt(i)->widget();
    if (!w) continue;
    if (w == elemento) return x;
    // isHidden() tells whether the element itself was switched off, whereas isVisible() would be
    // false for a whole bar on a tab not shown. The spacing may be negative when none is set,
    // hence the floor of 0.
    if (!w->isHidden()) x += LarghezzaElemento(w) + std::max(0, layout->spacing());
  }
  // An element absent from the layout gets the right end of the bar.
  return x;
}

// Whether every element between the start of a section and its closing separator is
// hidden (the section start itself is a marker or the previous separator).
bool SezioneVuota(const QWidget* inizio, const QWidget* separatore) {
  const QLayout* layout = inizio->parentWidget() ? inizio->parentWidget()->layout() : nullptr;
  if (!layout || separatore->parentWidget() != inizio->parentWidget()) return false;
  // The start element is never counted, since dentro turns true only after its own check; a
  // visible marker followed by hidden buttons therefore still makes an empty section.
  bool dentro = false;
  for (int i = 0; i < layout->count(); ++i) {
    const QWidget* w = layout->itemAt(i)->widget();
    if (w == separatore) return true;
    if (dentro && w && !w->isHidden()) return false;
    if (w == inizio) dentro = true;
  }
  return false;
}

}  // namespace

// visibile is only ever lowered, never raised, so one bad section in a series of calls marks the
// whole header.
int LarghezzaSezione(int larghezza, bool& visibile) {
  if (larghezza <= 0) {
    visibile = false;
    return 50;
  }
  return larghezza;
}

// Walks the table and turns the distance between neighbouring boundaries into section widths. It
// reads the hidden state of the buttons, so changes to that state must come before it.
void DisponiIntestazioniBarre() {
  if (!Form1) return;
  for (const IntestazioneBarra& riga : Intestazioni()) {
    THeaderControl* intestazione = Form1->*riga.intestazione;
    intestazione->ImpostaLarghezza(0, riga.margine);
    bool visibile = true;
    bool piene = false;
    std::vector<int> vuote;
    for (std::size_t k = 1; k < riga.confini.size(); ++k) {
      const QWidget* precedente =
          Form1->findChild<QWidget*>(QString::fromLatin1(riga.confini[k - 1]));
      const QWidget* separatore = Form1->findChild<QWidget*>(QString::fromLatin1(riga.confini[k]));
      // With a boundary missing from the window the section keeps its former width.
      if (!precedente || !separatore) continue;
      // A section starts at its first button: for the first section the marker at its
      // start, for the others the element after the previous separator.
      int inizio = SinistraInBarra(precedente);
      // A later section starts after the previous separator, whose width counts only while it is
      // shown. If that separator starts at 154 and is 8 wide, the section starts at 162; with the
      // next one at 262 its width is 262 - 162 - 1 = 99.
      if (k > 1) inizio += precedente->isHidden() ? 0 : LarghezzaElemento(precedente);
      const int larghezza = SinistraInBarra(separatore) - inizio - 1;
      if (!riga.visibilitaDaSezioni) {
        intestazione->ImpostaLarghezza(static_cast<int>(k), larghezza);
      } else if (SezioneVuota(precedente, separatore)) {
        // A group whose buttons are all switched off (the fourth registry, a document kind
        // the person does not use) takes no room and leaves the other captions in place.
        vuote.push_back(static_cast<int>(k));
        // The 0 is set directly: passed through LarghezzaSezione it would become 50 and hide the
        // whole header because of one unused group.
        intestazione->ImpostaLarghezza(static_cast<int>(k), 0);
      } else {
        intestazione->ImpostaLarghezza(static_cast<int>(k), LarghezzaSezione(larghezza, visibile));
        piene = true;
      }
    }
    // A header with no group left to name is hidden, its sections at the width of the unused.
    if (riga.visibilitaDaSezioni && !piene)
      for (int k : vuote) intestazione->ImpostaLarghezza(k, LarghezzaSezione(0, visibile));
    if (riga.visibilitaDaSezioni) intestazione->setVisible(visibile);
    // DisponiPagine fixes the page height before it calls this routine, so the minimum of 111
    // prevails over a smaller height.
    if (intestazione == Form1->HeaderControl1_Vend && !visibile &&
        Form1->PageControl1->height() < 111)
      Form1->PageControl1->setFixedHeight(111);
  }
}

// --- Status bar

QString SuffissoVersioneStore() {
  return VersioneStore() ? QStringLiteral(" App") : QString();
}

// Sets one panel to the width of its text plus 6 pixels and adds that width to totale, from which
// AggiornaTestiStato learns the room left over. A number outside 0 to 3 changes nothing, the total
// included.
void ImpostaPannelloStato(int pannello, const QString& testo, int& totale) {
  if (!Form1 || pannello < 0 || pannello > 3) return;
  QLabel* etichetta = Form1->PannelloStato[pannello];
  etichetta->setText(testo);
  const int larghezza = etichetta->fontMetrics().horizontalAdvance(testo) + 6;
  etichetta->setFixedWidth(larghezza);
  totale += larghezza;
}

void AggiornaTestiStato() {
  if (!Form1) return;
  int totale = 0;
  QString data;
  DataProgramma(data);
  ImpostaPannelloStato(0,
                       NomeProdotto + QStringLiteral("  ") +
                           TraduciTesto(QStringLiteral("aggiornato al ")) + data +
                           SuffissoVersioneStore(),
                       totale);
  ImpostaPannelloStato(1, QStringLiteral(" Origine: ") + DirProgramma, totale);
  // The program folder is shortened only as a whole folder: a sibling folder whose name
  // merely begins with the same letters is shown in full.
  QString lavoro = DirArchivi;
  // With the program in "/opt/qo", "/opt/qo/dati" is shown as ".../dati" and "/opt/qo2/dati" in
  // full. The empty folder is excluded first, as every text starts with an empty one, and the size
  // is compared before at() so that the index exists.
  if (!DirProgramma.isEmpty() && lavoro.startsWith(DirProgramma) &&
      (lavoro.size() == DirProgramma.size() || lavoro.at(DirProgramma.size()) == QLatin1Char('/') ||
       DirProgramma.endsWith(QLatin1Char('/'))))
    lavoro = QStringLiteral("...") + lavoro.mid(DirProgramma.size());
  ImpostaPannelloStato(2, TraduciTesto(QStringLiteral(" Lavoro: ")) + lavoro, totale);
  QString ultimo;
  if (ZoomFormAttivo())
    ultimo = QStringLiteral(" - zoom ") + QString::number(PercZoomFinestre) + QStringLiteral("%");
  if (SalvataggioPeriodicoOk) {
    // With start and daily saving on, exit saving off and confirmation off, this builds " <Bkao# "
    // followed by the last backup's text and ">".
    ultimo += QStringLiteral(" <Bk");
    if (SalvaAllAvvioOk) ultimo += QLatin1Char('a');
    if (SalvaAllUscitaOk) ultimo += QLatin1Char('u');
    if (SalvaOgniGiornoOk) ultimo += QLatin1Char('o');
    if (!ConfermaSalvataggioOk) ultimo += QLatin1Char('#');
    ultimo += QLatin1Char(' ') + UltimoSalvataggioTesto + QLatin1Char('>');
  }
  ImpostaPannelloStato(3, ultimo, totale);

  const int larghezzaBarra = Form1->StatusBar1->width();
  const int resto = larghezzaBarra - totale;
  // Spare room of 15 pixels or less is left alone, and the second test keeps the divisor above 0.
  if (resto > 15 && larghezzaBarra > 0) {
    for (int i = 0; i < 3; ++i) {
      QLabel* etichetta = Form1->PannelloStato[i];
      // Each of the first three panels grows by its share of the bar: with a bar of 1000, a total
      // of 800 and a panel of 400, it gains 200 * 400 / 1000 = 80. The shares together stay below
      // the spare room, so the panels never outgrow the bar.
      etichetta->setFixedWidth(etichetta->width() + resto * etichetta->width() / larghezzaBarra);
    }
  }

  QString fine = QStringLiteral("F i n e");
  // The mark on the exit button appears only if a backup is to be made on leaving and is due now.
  if (SalvataggioPeriodicoOk && SalvaAllUscitaOk && SalvataggioDovuto())
    fine = QStringLiteral("# ") + fine;
  Form1->BitBtn1->setText(fine);
}

// --- Tool-button choices

namespace {

// One checkable menu item and the tool buttons that are shown or hidden with its tick.
struct GruppoPulsanti {
  const char* voce;
  std::vector<const char*> pulsanti;
};

// Each name in voce must match a menu item and also stand in kVociBarre: an item that is not found
// counts as unticked, and its buttons would stay hidden.
const std::vector<GruppoPulsanti>& Gruppi() {
  static const std::vector<GruppoPulsanti> gruppi = {
      {"Incassi2v", {"ToolButton68"}},
      {"Preventivi3v", {"ToolButton55", "ToolButton93", "ToolButton56", "ToolButton57"}},
      {"Ordini3v", {"ToolButton86", "ToolButton87", "ToolButton88", "ToolButton89"}},
      {"DdT4v", {"ToolButton59", "ToolButton94", "ToolButton60", "ToolButton61"}},
      {"Fatture3v", {"ToolButton63", "ToolButton95", "ToolButton64", "ToolButton65"}},
      {"Pagamento3a", {"ToolButton101"}},
      {"Ordini4a", {"ToolButton120", "ToolButton121", "ToolButton122", "ToolButton123"}},
      {"DdT5a", {"ToolButton37", "ToolButton81", "ToolButton83", "ToolButton97"}},
      {"Fatture4a", {"ToolButton102", "ToolButton104", "ToolButton105"}},
  };
  return gruppi;
}

// Positions 2 to 6 and 8 to 11 of ScelteBarreSN; 1 and 7 belong to the settings window.
constexpr const char* kVociBarre[] = {nullptr,    "Incassi2v", "Preventivi3v", "Ordini3v",
                                      "DdT4v",    "Fatture3v", nullptr,        "Pagamento3a",
                                      "Ordini4a", "DdT5a",     "Fatture4a"};

// The order is the storage format: the n-th name takes position n of ScelteTrasferimentiSN, so
// moving a name would give it another item's stored choice.
constexpr const char* kTrasferimenti[] = {
    "TrasferiscinegliOrdini1v", "TrasferiscineiDdT1v",       "TrasferiscinelleFatture1v",
    "TrasferiscineiDdT2v",      "TrasferiscinelleFatture2v", "TrasferiscinelleFatture3v",
    "TrasferiscineiDdT2a",      "TrasferiscinelleFatture2a", "TrasferiscinelleFatture3a"};

bool Spuntata(const char* voce) {
  const QAction* a = Form1 ? Form1->Voce(QString::fromLatin1(voce)) : nullptr;
  return a && a->isChecked();
}

}  // namespace

bool LeggiSpuntaSN(const QString& scelte, int& posizione) {
  const bool no =
      posizione >= 1 && posizione <= scelte.size() && scelte.at(posizione - 1) == QLatin1Char('N');
  // The position advances even past the end, so a caller's loop stays in step. For "SNS", position
  // 2 gives false, while position 4 gives true because it does not exist.
  ++posizione;
  return !no;
}

bool LeggiAbilitazioneSN(const QString& scelte, int& posizione) {
  return LeggiSpuntaSN(scelte, posizione);
}

void AggiungiSpuntaSN(QString& scelte, bool flag) {
  scelte += flag ? QLatin1Char('S') : QLatin1Char('N');
}

void ApplicaSpunteMenu() {
  if (!Form1) return;
  const QString tutteSi = QStringLiteral("SSSSSSSSSSSSSSSS");
  // A string with no S, whether empty or all N, counts as no choice and becomes all S. The
  // transfers differ: only an empty string is replaced, so all N there disables every item in the
  // list.
  if (!ScelteBarreSN.contains(QLatin1Char('S'))) ScelteBarreSN = tutteSi;
  if (!ScelteMenuVerticaliSN.contains(QLatin1Char('S'))) ScelteMenuVerticaliSN = tutteSi;
  if (ScelteTrasferimentiSN.isEmpty()) ScelteTrasferimentiSN = tutteSi;

  int posizione = 1;
  for (const char* voce : kVociBarre) {
    // The position is read before the null entry is skipped; skipping first would shift the
    // choices that follow by one.
    const bool spunta = LeggiSpuntaSN(ScelteBarreSN, posizione);
    if (!voce) continue;
    if (QAction* a = Form1->Voce(QString::fromLatin1(voce))) a->setChecked(spunta);
  }
  posizione = 1;
  for (const char* voce : kTrasferimenti) {
    const bool abilita = LeggiAbilitazioneSN(ScelteTrasferimentiSN, posizione);
    if (QAction* a = Form1->Voce(QString::fromLatin1(voce))) a->setEnabled(abilita);
  }
  // Button visibility is derived from the ticks just set, so this has to come last.
  ApplicaSceltaPulsanti();
}

void ApplicaSceltaPulsanti() {
  if (!Form1) return;
  for (const GruppoPulsanti& gruppo : Gruppi()) {
    const bool mostra = Spuntata(gruppo.voce);
    for (const char* nome : gruppo.pulsanti)
      if (QToolButton* b = Form1->Pulsante(QString::fromLatin1(nome))) b->setVisible(mostra);
  }
  Form1->ToolBar6_Vend->update();
  Form1->ToolBar4_Acqu->update();
  // The electronic-invoice buttons follow the invoice groups: they are settled before the
  // headers measure the groups they belong to.
  ImpostaMenuFE();
  DisponiIntestazioniBarre();
}

void SalvaSpunteMenu() {
  if (!Form1) return;
  QString scelte;
  // Entries without a menu item are written as N to hold their place: with all nine items ticked
  // the string is "NSSSSSNSSSS".
  for (const char* voce : kVociBarre) AggiungiSpuntaSN(scelte, voce ? Spuntata(voce) : false);
  ScelteBarreSN = scelte;
  // Left empty, this string is filled with S again by the next ApplicaSpunteMenu.
  ScelteMenuVerticaliSN.clear();
}

}  // namespace qo

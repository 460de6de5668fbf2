/*
 * Shows the selected elements of an archive as pages of photo cells, prints them, and lets a click
 * on a photo pick one element. The controls of the "Parametri" page hold the parameters: they are
 * read back whenever a page is laid out, painted or printed. Laying out a page computes Layout
 * from the window width and fills Celle, and painting and clicks then work from these two, so they
 * must be rebuilt together. Photos are loaded while painting and kept in a cache tied to the cell
 * width and the photo choice. PrimoMostrato carries the paging position from one page to the next.
 */
#include "registry/windows/catalogue_window.h"

#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/windows/search_services.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>

#include <algorithm>
#include <cstdlib>

namespace qo {

using platform::CreaControllo;

namespace {

const char* const CatNomeFinestra = "FormCatMulti";
// The photos kept ready for the screen, in kilobytes.
constexpr int CatCacheFotoKb = 64 * 1024;

// Captions used until ImpostaEtichette finds a name for the field in the archive; a field without
// a name keeps the one given here.
const std::array<QString, DatiCatalogo> CatEtichettePredefinite = {
    QStringLiteral("C. articolo"), QStringLiteral("C. a barre"), QStringLiteral("Descrizione"),
    QStringLiteral("Prezzo 1"),    QStringLiteral("Prezzo 2"),   QStringLiteral("Prezzo 3"),
    QStringLiteral("Prezzo 4"),    QStringLiteral("Prezzo 5")};

// A count with the thousands separated by dots, whatever the number settings say.
QString CatNumero(int n) {
  // The sign is left out of the digits and put back at the end, so it can't upset the grouping.
  // For 1234567 dots go in at 4 and then at 1, giving "1.234.567"; for 123 the loop starts at 0
  // and adds none.
  QString cifre = QString::number(std::abs(n));
  for (qsizetype i = cifre.size() - 3; i > 0; i -= 3) cifre.insert(i, QLatin1Char('.'));
  return n < 0 ? QStringLiteral("-") + cifre : cifre;
}

}  // namespace

PaginaCatalogo::PaginaCatalogo(TFormCatMulti* finestra) : QWidget(nullptr), finestra_(finestra) {
  setObjectName(QStringLiteral("PaintBox1"));
  setAutoFillBackground(false);
  // Qt no longer clears the background with this attribute, so paintEvent has to fill the whole
  // exposed area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaginaCatalogo::paintEvent(QPaintEvent* evento) {
  QPainter pittore(this);
  pittore.fillRect(evento->rect(), Qt::white);
  TFormCatMulti& f = *finestra_;
  const LayoutCatalogo& l = f.Layout;
  QFont carattere = f.FontVis->font();
  // The same size ImpostaPaginaCatalogo measured the line height with; another size here would not
  // match the rows reserved under the photos.
  carattere.setPointSize(f.DimensioneVis);
  const ParametriCatalogo p = f.LeggiParametri();
  for (const CellaCatalogo& c : f.Celle) {
    // The cell's outline with a small margin around it: the image height plus the two text lines.
    // Cells outside the exposed area are skipped, which also keeps their photos from being read
    // before they are scrolled into view.
    const QRect area(
        QPoint(c.x - 1, c.y - 1),
        QPoint(c.x + l.larghezza + 2, c.y + l.altezzaImmagine + 2 * l.altezzaRiga + 1));
    if (!area.intersects(evento->rect())) continue;
    // FotoCella may read the photo from its file here, the first time the cell is painted or after
    // the cache has dropped it.
    DisegnaCellaCatalogo(pittore, carattere, f.Archivio, c.elemento, c.x, c.y, l, f.DimensioneVis,
                         p.datiVis, finestra_->FotoCella(c.elemento), false);
  }
}

void PaginaCatalogo::mousePressEvent(QMouseEvent* evento) {
  // The position is relative to the whole page, not to the scrolled view, so it compares directly
  // with the coordinates in Celle.
  if (evento->button() == Qt::LeftButton) finestra_->ClickPagina(evento->position().toPoint());
}

// Builds both pages and fills the controls with the default parameters. No cells are laid out yet:
// PreparaApertura sets the real parameters and FormShow makes the first page.
TFormCatMulti::TFormCatMulti(RecArchivio* archivio, int conteggio, QWidget* genitore)
    : FinestraModale(genitore, CatNomeFinestra, QStringLiteral("Elenco ricercato")),
      Archivio(archivio),
      Conteggio(conteggio),
      foto_(CatCacheFotoKb) {
  MantieniGeometria();
  resize(1000, 700);
  PageControl1 = CreaControllo<QStackedWidget>(this, "PageControl1");
  TabSheet_Vis = CreaControllo<QWidget>(PageControl1, "TabSheet_Vis", QStringLiteral("Visualizza"));
  TabSheet_Par = CreaControllo<QWidget>(PageControl1, "TabSheet_Par", QStringLiteral("Parametri"));
  PageControl1->addWidget(TabSheet_Vis);
  PageControl1->addWidget(TabSheet_Par);

  // The page of cells.
  ScrollBox1 = CreaControllo<QScrollArea>(TabSheet_Vis, "ScrollBox1");
  PaintBox1 = new PaginaCatalogo(this);
  ScrollBox1->setWidget(PaintBox1);
  // The page keeps the size ImpostaPaginaCatalogo gives it, and the area scrolls when that is
  // larger than the view.
  ScrollBox1->setWidgetResizable(false);
  ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // A hidden label that only carries the font: the layout, the painting and the printing all take
  // it from here and set their own size.
  FontVis = CreaControllo<QLabel>(TabSheet_Vis, "FontVis", QStringLiteral("FontVis"));
  FontVis->setFont(QFont(QStringLiteral("Arial"), 8));
  FontVis->hide();
  Panel1 = CreaControllo<QWidget>(TabSheet_Vis, "Panel1");
  Panel1->setFixedHeight(38);
  // The children of Panel1 are placed by hand, so its resizes are watched to place them again.
  Panel1->installEventFilter(this);
  BitBtn_Personalizza =
      CreaControllo<QPushButton>(Panel1, "BitBtn_Personalizza", QStringLiteral("Personalizza"));
  BitBtn_Personalizza->setToolTip(
      QStringLiteral("Visualizza i parametri relativi alla ricerca rapida"));
  BitBtn_Stampa = CreaControllo<QPushButton>(Panel1, "BitBtn_Stampa", QStringLiteral("Stampa"));
  BitBtn_Prec =
      CreaControllo<QPushButton>(Panel1, "BitBtn_Prec", QStringLiteral("Pagina precedente"));
  BitBtn_Succ =
      CreaControllo<QPushButton>(Panel1, "BitBtn_Succ", QStringLiteral("Pagina successiva"));
  Label_Pagina = CreaControllo<QLabel>(Panel1, "Label_Pagina");
  platform::LayoutFinestra(TabSheet_Vis, {ScrollBox1, Panel1});
  TabSheet_Vis->layout()->setContentsMargins(0, 0, 0, 0);

  // The parameters page.
  Label_Titolo =
      CreaControllo<QLabel>(TabSheet_Par, "Label_Titolo",
                            QStringLiteral("P a r a m e t r i    R i c e r c a    R a p i d a"));
  Label_Titolo->setAlignment(Qt::AlignCenter);
  QFont titolo = Label_Titolo->font();
  titolo.setBold(true);
  titolo.setPointSize(titolo.pointSize() + 2);
  Label_Titolo->setFont(titolo);
  GroupBox_Vis = CreaControllo<QGroupBox>(TabSheet_Par, "GroupBox_Vis",
                                          QStringLiteral(" Nella Visualizzazione "));
  GroupBox_St =
      CreaControllo<QGroupBox>(TabSheet_Par, "GroupBox_St", QStringLiteral(" Nella Stampa "));
  SpinEdit_ColVis = platform::CreaCasellaNumero(GroupBox_Vis, "SpinEdit_ColVis", 1, 50);
  // The lower bound is 0, unlike the other boxes, because 0 rows asks for as many as the elements
  // need.
  SpinEdit_RigheVis = platform::CreaCasellaNumero(GroupBox_Vis, "SpinEdit_RigheVis", 0, 999);
  SpinEdit_CarVis = platform::CreaCasellaNumero(GroupBox_Vis, "SpinEdit_CarVis", 1, 99);
  SpinEdit_ColSt = platform::CreaCasellaNumero(GroupBox_St, "SpinEdit_ColSt", 1, 50);
  SpinEdit_CarSt = platform::CreaCasellaNumero(GroupBox_St, "SpinEdit_CarSt", 1, 99);
  QVBoxLayout* datiVis = platform::LayoutColonna({});
  QVBoxLayout* datiSt = platform::LayoutColonna({});
  for (int k = 0; k < DatiCatalogo; ++k) {
    // The object names count from 1 while the arrays count from 0: k = 0 is "CheckBox_Vis1".
    const QByteArray vis = "CheckBox_Vis" + QByteArray::number(k + 1);
    const QByteArray st = "CheckBox_St" + QByteArray::number(k + 1);
    CheckBox_Vis[std::size_t(k)] = CreaControllo<QCheckBox>(
        GroupBox_Vis, vis.constData(), CatEtichettePredefinite[std::size_t(k)]);
    CheckBox_St[std::size_t(k)] = CreaControllo<QCheckBox>(GroupBox_St, st.constData(),
                                                           CatEtichettePredefinite[std::size_t(k)]);
    datiVis->addWidget(CheckBox_Vis[std::size_t(k)]);
    datiSt->addWidget(CheckBox_St[std::size_t(k)]);
  }
  const QString suggerimentoFoto =
      QStringLiteral("Indica se utilizzare nella stampa la seconda foto");
  CheckBox_FotoVis =
      CreaControllo<QCheckBox>(GroupBox_Vis, "CheckBox_FotoVis", QStringLiteral("Usa foto n° 2"));
  CheckBox_FotoVis->setToolTip(suggerimentoFoto);
  CheckBox_FotoSt =
      CreaControllo<QCheckBox>(GroupBox_St, "CheckBox_FotoSt", QStringLiteral("Usa foto n° 2"));
  CheckBox_FotoSt->setToolTip(suggerimentoFoto);
  datiVis->addWidget(CheckBox_FotoVis);
  datiSt->addWidget(CheckBox_FotoSt);
  const auto etichetta = [](QWidget* g, const char* nome, const QString& testo) {
    return CreaControllo<QLabel>(g, nome, testo);
  };
  platform::LayoutFinestra(
      GroupBox_Vis,
      {platform::LayoutModulo(
           {{etichetta(GroupBox_Vis, "Label_ColVis", QStringLiteral("Colonne")), SpinEdit_ColVis},
            {etichetta(GroupBox_Vis, "Label_RigheVis", QStringLiteral("Righe (0 = tutte)")),
             SpinEdit_RigheVis},
            {etichetta(GroupBox_Vis, "Label_CarVis", QStringLiteral("Dimensione caratteri")),
             SpinEdit_CarVis}}),
       datiVis, platform::Elastico{}});
  platform::LayoutFinestra(
      GroupBox_St,
      {platform::LayoutModulo(
           {{etichetta(GroupBox_St, "Label_ColSt", QStringLiteral("Colonne")), SpinEdit_ColSt},
            {etichetta(GroupBox_St, "Label_CarSt", QStringLiteral("Dimensione caratteri")),
             SpinEdit_CarSt}}),
       datiSt, platform::Elastico{}});
  BitBtn_OK = CreaControllo<QPushButton>(TabSheet_Par, "BitBtn_OK", QStringLiteral("OK"));
  BitBtn_LeggiConf = CreaControllo<QPushButton>(TabSheet_Par, "BitBtn_LeggiConf",
                                                QStringLiteral("Leggi Configurazione"));
  BitBtn_LeggiConf->setToolTip(
      QStringLiteral("Legge una configurazione dei parametri precedentemente salvata"));
  platform::LayoutFinestra(TabSheet_Par,
                           {Label_Titolo, platform::LayoutRiga({GroupBox_Vis, GroupBox_St}),
                            platform::RigaPulsanti({BitBtn_LeggiConf, BitBtn_OK})});

  platform::LayoutFinestra(this, {PageControl1});
  layout()->setContentsMargins(0, 0, 0, 0);

  connect(BitBtn_Succ, &QPushButton::clicked, this, [this] { PaginaSuccessivaClick(); });
  connect(BitBtn_Prec, &QPushButton::clicked, this, [this] { PaginaPrecedenteClick(); });
  connect(BitBtn_Personalizza, &QPushButton::clicked, this, [this] { PersonalizzaClick(); });
  connect(BitBtn_OK, &QPushButton::clicked, this, [this] { OKClick(); });
  connect(BitBtn_LeggiConf, &QPushButton::clicked, this, [this] { LeggiConfigurazioneClick(); });
  connect(BitBtn_Stampa, &QPushButton::clicked, this, [this] { StampaCatalogo(); });
  // Comes last because it writes to every parameter control, so all of them must exist by now.
  MostraParametri(ParametriCatalogo());
}

// The controls are the only place the window keeps its parameters; there is no second copy to
// bring up to date. The two photo boxes are not part of ParametriCatalogo and stay as they are.
void TFormCatMulti::MostraParametri(const ParametriCatalogo& p) {
  SpinEdit_ColVis->setValue(p.colonneVis);
  SpinEdit_RigheVis->setValue(p.righeVis);
  SpinEdit_CarVis->setValue(p.caratteriVis);
  SpinEdit_ColSt->setValue(p.colonneSt);
  SpinEdit_CarSt->setValue(p.caratteriSt);
  for (int k = 0; k < DatiCatalogo; ++k) {
    CheckBox_Vis[std::size_t(k)]->setChecked(p.datiVis[std::size_t(k)]);
    CheckBox_St[std::size_t(k)]->setChecked(p.datiSt[std::size_t(k)]);
  }
}

// Every field is read from its control, so changes on the "Parametri" page are seen by the next
// call without any further step.
ParametriCatalogo TFormCatMulti::LeggiParametri() const {
  ParametriCatalogo p;
  p.colonneVis = SpinEdit_ColVis->value();
  p.righeVis = SpinEdit_RigheVis->value();
  p.caratteriVis = SpinEdit_CarVis->value();
  p.colonneSt = SpinEdit_ColSt->value();
  p.caratteriSt = SpinEdit_CarSt->value();
  for (int k = 0; k < DatiCatalogo; ++k) {
    p.datiVis[std::size_t(k)] = CheckBox_Vis[std::size_t(k)]->isChecked();
    p.datiSt[std::size_t(k)] = CheckBox_St[std::size_t(k)]->isChecked();
  }
  return p;
}

// To be called before the window is shown: it sets parameters and captions but lays out no cells,
// which FormShow does from these values.
void TFormCatMulti::PreparaApertura(const ParametriCatalogo& p, bool stampa) {
  MostraParametri(p);
  ImpostaEtichette();
  BitBtn_Stampa->setVisible(stampa);
  QString caption;
  PrefissoCaption(windowTitle(), caption);
  setWindowTitle(caption);
  PageControl1->setCurrentWidget(TabSheet_Vis);
}

void TFormCatMulti::ImpostaEtichette() {
  const bool articoli = ArchivioArticoliCatalogo(Archivio);
  for (int k = 0; k < DatiCatalogo; ++k) {
    const int campo = CampoDatoCatalogo(articoli, k);
    QCheckBox* vis = CheckBox_Vis[std::size_t(k)];
    QCheckBox* st = CheckBox_St[std::size_t(k)];
    // A box with no field behind it in this kind of archive is hidden but keeps its tick, which
    // LeggiParametri still returns.
    vis->setVisible(campo > 0);
    st->setVisible(campo > 0);
    if (campo <= 0) continue;
    const QString nome = LeggiNomeCampoNum(Archivio, campo).trimmed();
    if (!nome.isEmpty()) vis->setText(nome);
    // The print box copies the display box, so both show the same caption whether it came from the
    // archive or is the default.
    st->setText(vis->text());
  }
}

void TFormCatMulti::PosizionaPulsantiPagina() {
  const int larghezza = Panel1->width();
  const int alto = (Panel1->height() - BitBtn_Prec->sizeHint().height()) / 2;
  // The sizes come first because the positions below are computed from the buttons' widths.
  for (QPushButton* b : {BitBtn_Prec, BitBtn_Succ, BitBtn_Stampa, BitBtn_Personalizza})
    b->resize(b->sizeHint());
  BitBtn_Personalizza->move(4, alto);
  BitBtn_Stampa->move(BitBtn_Personalizza->x() + BitBtn_Personalizza->width() + 4, alto);
  // The two paging buttons sit 3 pixels either side of the middle. In a panel 1000 wide with a
  // button 120 wide, "Pagina precedente" runs from 377 to 497 and "Pagina successiva" starts at
  // 503.
  BitBtn_Prec->move(larghezza / 2 - BitBtn_Prec->width() - 3, alto);
  BitBtn_Succ->move(larghezza / 2 + 3, alto);
  const int sinistra = larghezza / 2 + BitBtn_Prec->width() + 5;
  // With the same figures the label starts at 625 and is 1000 - 625 - 102 = 273 wide. In a narrow
  // panel the difference turns negative, so the width is held at 0.
  Label_Pagina->setGeometry(sinistra, alto, std::max(0, larghezza - sinistra - 102),
                            BitBtn_Prec->height());
}

// Recomputes Layout, the page's size and the state of the paging buttons from the controls, the
// window width and PrimoMostrato. It doesn't touch Celle, so cells filled under an older layout
// must be rebuilt after it, as MostraPaginaCatalogo does.
void TFormCatMulti::ImpostaPaginaCatalogo() {
  const ParametriCatalogo p = LeggiParametri();
  // The screen size is held between 4 and 30 although the box is created with an upper limit of
  // 99: a value of 50 is shown at 30. The control itself is not changed.
  DimensioneVis = std::clamp(p.caratteriVis, 4, 30);
  QFont carattere = FontVis->font();
  carattere.setPointSize(DimensioneVis);
  const int colonne = std::max(1, p.colonneVis);
  Layout = LayoutSchermoCatalogo(width(), colonne, p.righeVis, Conteggio,
                                 QFontMetrics(carattere).height());
  PaintBox1->resize(Layout.larghezzaPagina, Layout.altezzaPagina);
  const bool precedente = PaginaPrecedenteAttiva(PrimoMostrato);
  const bool successiva =
      PaginaSuccessivaAttiva(PrimoMostrato, Layout.colonne, Layout.righe, Conteggio);
  BitBtn_Prec->setEnabled(precedente);
  BitBtn_Succ->setEnabled(successiva);
  // When everything fits on one page both buttons disappear. Otherwise both stay visible and the
  // one with nowhere to go is just disabled, so the pair doesn't jump about while paging.
  BitBtn_Prec->setVisible(precedente || successiva);
  BitBtn_Succ->setVisible(precedente || successiva);
}

void TFormCatMulti::MostraPaginaCatalogo(bool dallInizio) {
  platform::CursoreAttesaGuardia attesa;
  Celle.clear();
  // Must come before the cells are filled: the count per page and each cell's position are taken
  // from the new Layout.
  ImpostaPaginaCatalogo();
  const bool secondaFoto = CheckBox_FotoVis->isChecked();
  // Cached photos were reduced for the old cell width and taken from the old photo choice, so a
  // change of either makes them useless and they are dropped.
  if (larghezzaFoto_ != Layout.larghezza || secondaFotoCache_ != secondaFoto) {
    foto_.clear();
    larghezzaFoto_ = Layout.larghezza;
    secondaFotoCache_ = secondaFoto;
  }
  const int perPagina = Layout.colonne * Layout.righe;
  int saltati = 0;
  int i = 0;
  // Walks the list from the archive's current element, passes over the first PrimoMostrato
  // selected ones and takes up to a page of the next. With 30 elements, 12 per page and
  // PrimoMostrato 12 it skips 12 and shows 13 to 24; with PrimoMostrato 24 it shows 25 to 30 and
  // stops.
  for (ELEM* e = Archivio->PElemtr; e != nullptr && i < perPagina; e = e->Psucc) {
    // Unselected elements count neither as skipped nor as shown, so PrimoMostrato is a position
    // among the selected ones alone.
    if (!e->ValidoSel) continue;
    if (saltati < PrimoMostrato) {
      ++saltati;
      continue;
    }
    // Only the counted elements are shown.
    if (PrimoMostrato + i >= Conteggio) break;
    // Raised before use because PosizioneCellaCatalogo numbers the cells from 1.
    ++i;
    const QPoint punto = PosizioneCellaCatalogo(Layout, i);
    Celle.push_back({punto.x(), punto.y(), e});
    // Rewritten for each cell, so it ends up with the number of the last one shown, such as
    // "24/30".
    Label_Pagina->setText(CatNumero(i + PrimoMostrato) + QStringLiteral("/") +
                          CatNumero(Conteggio));
  }
  PaintBox1->update();
  if (dallInizio) ScrollBox1->verticalScrollBar()->setValue(0);
}

// Gives the photo from the cache, or loads it at the size of the current cells and stores it.
// Elements without a photo are stored too, as a null picture, so their file isn't tried again at
// each repaint.
FotoCatalogo TFormCatMulti::FotoCella(const ELEM* elemento) {
  if (const FotoCatalogo* pronta = foto_.object(elemento)) return *pronta;
  auto* foto =
      new FotoCatalogo(CaricaFotoCatalogo(Archivio, elemento, CheckBox_FotoVis->isChecked(),
                                          QSize(Layout.larghezza, Layout.altezzaImmagine)));
  // The copy is taken before the insertion because QCache becomes the owner and may delete the
  // object at once if it costs more than the whole cache; foto must not be used afterwards.
  // Copying is cheap, as QImage shares its pixels.
  const FotoCatalogo copia = *foto;
  // The cost is in kilobytes, with 1 added so that a null picture still counts. A 200 by 150
  // picture of 4 bytes a pixel takes 120000 bytes and costs 117 + 1 = 118, so about 555 of them
  // fit.
  foto_.insert(elemento, foto, int(foto->immagine.sizeInBytes() / 1024) + 1);
  return copia;
}

void TFormCatMulti::PaginaSuccessivaClick() {
  // Layout still describes the page on screen here, so the step matches what the person has just
  // seen.
  PrimoMostrato = PrimoPaginaSuccessiva(PrimoMostrato, Layout.colonne, Layout.righe, Conteggio);
  MostraPaginaCatalogo();
}

void TFormCatMulti::PaginaPrecedenteClick() {
  PrimoMostrato = PrimoPaginaPrecedente(PrimoMostrato, Layout.colonne, Layout.righe);
  MostraPaginaCatalogo();
}

void TFormCatMulti::PersonalizzaClick() {
  PageControl1->setCurrentWidget(TabSheet_Par);
}

void TFormCatMulti::OKClick() {
  // The cell page comes to the front first, then is rebuilt with the new parameters. PrimoMostrato
  // is kept, so the new layout starts from the same element.
  PageControl1->setCurrentWidget(TabSheet_Vis);
  MostraPaginaCatalogo();
}

void TFormCatMulti::LeggiConfigurazioneClick() {
  const QString file = ServiziRicerca().GestioneConfigurazioni(
      QString(), QString(), QString(), TipoConfigurazioneCatalogo, QString(), QString(), QString(),
      false, false, false);
  // An empty name means no configuration was chosen, and nothing changes.
  if (file.trimmed().isEmpty()) return;
  // Starts from the values on screen because a line missing from the file leaves its value alone.
  // The cells follow when OK is pressed.
  ParametriCatalogo p = LeggiParametri();
  if (LeggiParametriCatalogo(file, p, windowTitle())) MostraParametri(p);
}

bool TFormCatMulti::ClickPagina(const QPoint& punto) {
  for (const CellaCatalogo& c : Celle) {
    // Both edges count as inside: a cell at x 10 and 200 wide takes clicks from 10 to 210. The two
    // text lines below the image don't pick.
    if (punto.x() < c.x || punto.x() > c.x + Layout.larghezza || punto.y() < c.y ||
        punto.y() > c.y + Layout.altezzaImmagine)
      continue;
    // All flags are cleared before the chosen element's are set; the other way round the choice
    // would be wiped as well. The archive is left with this element as its one selected, visible
    // and current element.
    ImpostaSelezioneTutti(Archivio->PE, false);
    ImpostaVisibiliTutti(Archivio->PE, false);
    c.elemento->ValidoSel = true;
    c.elemento->ValidoGrd = true;
    Archivio->PElemtr = c.elemento;
    Scelto = true;
    accept();
    return true;
  }
  return false;
}

// Prints with the print columns, size and photo choice of the controls, whatever page is on
// screen. Cancelling the dialog leaves everything as it was.
void TFormCatMulti::StampaCatalogo() {
  QPrinter stampante(QPrinter::HighResolution);
  QString titolo;
  TitoloStampa(QStringLiteral("Catalogo"), titolo);
  stampante.setDocName(titolo);
  QPrintDialog dialogo(&stampante, this);
  dialogo.setObjectName(QStringLiteral("PrintDialog1"));
  if (platform::MostraModale(dialogo) != QDialog::Accepted) return;
  platform::CursoreAttesaGuardia attesa;
  QPainter pittore;
  bool riuscita = pittore.begin(&stampante);
  if (riuscita) {
    const ParametriCatalogo p = LeggiParametri();
    riuscita = StampaCatalogoSu(
        stampante, pittore, FontVis->font(), Archivio, p, CheckBox_FotoSt->isChecked(),
        [this](int n) {
          // Shows the progress as the number printed over the total, such as "12/30".
          Label_Pagina->setText(CatNumero(n) + QStringLiteral("/") + CatNumero(Conteggio));
        });
    // end() stands first so that it runs even when printing has already failed; swapped, the &&
    // would skip it and leave the painter active on the printer.
    riuscita = pittore.end() && riuscita;
  }
  if (!riuscita) {
    stampante.abort();
    ErroreTradotto(QStringLiteral("Durante la stampa"));
    return;
  }
  Label_Pagina->setText(QStringLiteral("Stampa effettuata"));
}

// The first layout of the cells happens here, since resizeEvent ignores the cells while the window
// is hidden.
void TFormCatMulti::FormShow() {
  PosizionaPulsantiPagina();
  MostraPaginaCatalogo();
}

void TFormCatMulti::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  PosizionaPulsantiPagina();
  // The cells follow the window's width.
  if (isVisible() && PageControl1->currentWidget() == TabSheet_Vis) MostraPaginaCatalogo(false);
}

bool TFormCatMulti::eventFilter(QObject* oggetto, QEvent* evento) {
  // The event is only observed: it goes on to the base class in every case.
  if (oggetto == Panel1 && evento->type() == QEvent::Resize) PosizionaPulsantiPagina();
  return FinestraModale::eventFilter(oggetto, evento);
}

}  // namespace qo

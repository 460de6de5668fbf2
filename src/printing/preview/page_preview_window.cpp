/*
 * Shows a drawn page in a modal window and runs the commands on it. Mouse events on the picture
 * arrive through an event filter: a release stores the layout point in the shared globals, a
 * double click can ask for the layout to be modified, and the context menu offers the rest. With a
 * page source, the page keys replace the current picture, on which copy, save and print then work.
 * The caller reads the request and the point from the globals after the window has closed.
 */
#include "printing/preview/page_preview_window.h"

#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/window_geometry.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qo {

using platform::CreaControllo;

TFormAntpSt::TFormAntpSt(const QImage& pagina, const GeometriaAnteprima& geometria,
                         QWidget* parent)
    : QDialog(parent), pagina_(pagina), geometria_(geometria) {
  setObjectName(QStringLiteral("FormAntpSt"));
  setWindowTitle(QStringLiteral("Anteprima di Stampa"));
  ScrollBox1 = CreaControllo<QScrollArea>(this, "ScrollBox1");
  Image1 = CreaControllo<QLabel>(ScrollBox1, "Image1");
  Image1->setPixmap(QPixmap::fromImage(pagina_));
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The label has exactly the page's size, so a position in it is a pixel of the page, also when
  // scrolled.
  Image1->resize(pagina_.size());
  // QLabel has no signals for mouse release, double click or context menu, so the dialog watches
  // its events.
  Image1->installEventFilter(this);
  ScrollBox1->setWidget(Image1);
  // With a resizable widget the scroll area would fit the label to its viewport instead of keeping
  // the page's size and scrolling.
  ScrollBox1->setWidgetResizable(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ScrollBox1);
  // The window is the page plus 40 pixels, up to the default size: a page 600 wide asks for 640.
  resize(std::min(pagina_.width() + 40, LarghezzaFinestraPredefinita()),
         std::min(pagina_.height() + 40, AltezzaFinestraPredefinita()));

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  // Adds a menu item under its object name and ties its command to this window. The commands read
  // pagina_ when triggered, so they act on the page then shown, not on the first one.
  auto voce = [this](const char* nome, const QString& testo, auto comando) {
    QAction* a = PopupMenu1->addAction(testo);
    a->setObjectName(QString::fromLatin1(nome));
    connect(a, &QAction::triggered, this, comando);
    return a;
  };
  ModificaModulo1 = voce("ModificaModulo1", QStringLiteral("&Modifica Modulo"),
                         [this] { ModificaModulo1Click(); });
  CoordinatePunto1 = voce("CoordinatePunto1", QStringLiteral("C&oordinate punto"),
                          [this] { CoordinatePunto1Click(); });
  CopiaInAppunti1 = voce("CopiaInAppunti1", QStringLiteral("Copia in &appunti"),
                         [this] { CopiaInAppunti1Click(); });
  SalvaMonocromatica1 = voce("SalvaMonocromatica1", QStringLiteral("Salva immagine mo&nocromatica"),
                             [this] { SalvaImmagineAnteprimaConScelta(pagina_, ColoriImmagine::Monocromatica); });
  PopupMenu1->addSeparator();
  SalvaColori8Bit1 = voce("SalvaColori8Bit1", QStringLiteral("Salva immagine a colori (&8 bit)"),
                          [this] { SalvaImmagineAnteprimaConScelta(pagina_, ColoriImmagine::Bit8); });
  SalvaColori16Bit1 = voce("SalvaColori16Bit1", QStringLiteral("Salva immagine a colori (&16 bit)"),
                           [this] { SalvaImmagineAnteprimaConScelta(pagina_, ColoriImmagine::Bit16); });
  SalvaColori32Bit1 = voce("SalvaColori32Bit1", QStringLiteral("Salva immagine a colori (&32 bit)"),
                           [this] { SalvaImmagineAnteprimaConScelta(pagina_, ColoriImmagine::Bit32); });
  PopupMenu1->addSeparator();
  Stampa1 = voce("Stampa1", QStringLiteral("&Stampa"), [this] { Stampa1Click(); });
}

// A release is noted and still goes on to the label, while the double click and the context menu
// end here. The release of a double click's first press comes before the double click itself, so
// the point is already stored when the layout request is made.
bool TFormAntpSt::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto == Image1) {
    switch (evento->type()) {
      case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(evento);
        const QPoint p = mouse->position().toPoint();
        Image1MouseUp(p.x(), p.y());
        break;
      }
      case QEvent::MouseButtonDblClick:
        Image1DblClick();
        return true;
      case QEvent::ContextMenu:
        PopupMenu1->popup(static_cast<QContextMenuEvent*>(evento)->globalPos());
        return true;
      default:
        break;
    }
  }
  return QDialog::eventFilter(oggetto, evento);
}

void TFormAntpSt::Image1MouseUp(int x, int y) {
  const QPoint punto = PuntoLayoutAnteprima(geometria_, x, y);
  Image1->setToolTip(SuggerimentoPuntoAnteprima(punto));
  PuntoAnteprimaX = punto.x();
  PuntoAnteprimaY = punto.y();
}

void TFormAntpSt::Image1DblClick() {
  // This is the action's own visibility, not whether the menu is open: a double click works only
  // where the menu offers the command.
  if (ModificaModulo1->isVisible()) ModificaModulo1Click();
}

void TFormAntpSt::ModificaModulo1Click() {
  // Set before accept, because the caller looks at the flag once the modal window has ended.
  RichiestaModificaModulo = true;
  accept();
}

void TFormAntpSt::CoordinatePunto1Click() {
  // Shows the point of the last release on a picture, or 0, 0 when none has been stored since the
  // start or a reset.
  MostraTesto(TestoCoordinatePunto(QPoint(PuntoAnteprimaX, PuntoAnteprimaY)));
}

void TFormAntpSt::CopiaInAppunti1Click() {
  platform::CursoreAttesaGuardia clessidra;
  QGuiApplication::clipboard()->setImage(pagina_);
}

void TFormAntpSt::Stampa1Click() { StampaImmagineAnteprima(pagina_); }

void TFormAntpSt::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  FormShow();
}

void TFormAntpSt::FormShow() {
  // Show events can come more than once; restoring again would undo a move or resize made by the
  // user meanwhile.
  if (geometriaLetta_) return;
  geometriaLetta_ = true;
  RipristinaGeometriaForm(*this);
}

// Both accept and reject pass through here, so the geometry is saved however the dialog ends, and
// before it is hidden.
void TFormAntpSt::done(int risultato) {
  FormClose();
  QDialog::done(risultato);
}

void TFormAntpSt::FormClose() { SalvaGeometriaForm(*this); }

// Expects page 1 to be on show already, as it sets the number without drawing. A total below 1
// counts as 1.
void TFormAntpSt::ImpostaSorgentePagine(SorgentePagineAnteprima sorgente, int totale) {
  sorgente_ = std::move(sorgente);
  totalePagine_ = std::max(1, totale);
  paginaCorrente_ = 1;
}

void TFormAntpSt::MostraPagina(int n) {
  // Without a source, outside 1 to the total, or on the page already shown, nothing is drawn.
  if (!sorgente_ || n < 1 || n > totalePagine_ || n == paginaCorrente_) return;
  QImage pagina = sorgente_(n);
  // When the source gives no picture, the old page and its number stay together.
  if (pagina.isNull()) return;
  pagina_ = std::move(pagina);
  paginaCorrente_ = n;
  Image1->setPixmap(QPixmap::fromImage(pagina_));
  // The scroll area does not resize the label, so a page of another size needs this; the window
  // keeps its own size.
  Image1->resize(pagina_.size());
}

// With a source both keys are consumed even on the first or last page, where nothing changes;
// without one they go to the dialog.
void TFormAntpSt::keyPressEvent(QKeyEvent* evento) {
  if (sorgente_ && evento->key() == Qt::Key_PageDown) {
    MostraPagina(paginaCorrente_ + 1);
    return;
  }
  if (sorgente_ && evento->key() == Qt::Key_PageUp) {
    MostraPagina(paginaCorrente_ - 1);
    return;
  }
  QDialog::keyPressEvent(evento);
}

namespace {

void MostraFinestraAnteprima(const QImage& pagina, const SorgentePagineAnteprima& sorgente,
                             int totale, bool mostraModifica, const QString& caption,
                             int margine, double spazioIniziale, double spazioSinistro,
                             double scalaY, double scalaX) {
  // Cleared before the check for an empty page, so a caller never reads the request of an earlier
  // preview. One geometry serves all pages of the print.
  RichiestaModificaModulo = false;
  GeometriaAnteprima g;
  g.margine = MargineAnteprima(margine);
  g.scalaX = scalaX;
  g.scalaY = scalaY;
  g.spazioSinistro = spazioSinistro;
  g.spazioIniziale = spazioIniziale;
  if (pagina.isNull()) return;
  // The window is gone on return; what the caller needs survives in the globals.
  TFormAntpSt finestra(pagina, g);
  if (sorgente) finestra.ImpostaSorgentePagine(sorgente, totale);
  finestra.ModificaModulo1->setVisible(mostraModifica);
  QString titolo;
  PrefissoCaption(caption.isEmpty() ? QStringLiteral("Anteprima di Stampa") : caption, titolo);
  finestra.setWindowTitle(titolo);
  platform::MostraModale(finestra);
}

}  // namespace

void MostraAnteprimaStampa(const QImage& pagina, bool mostraModifica, const QString& caption,
                           int margine, double spazioIniziale, double spazioSinistro,
                           double scalaY, double scalaX) {
  // The empty source leaves the page keys without effect.
  MostraFinestraAnteprima(pagina, {}, 1, mostraModifica, caption, margine, spazioIniziale,
                          spazioSinistro, scalaY, scalaX);
}

void MostraAnteprimaPagine(const SorgentePagineAnteprima& sorgente, int totale,
                           bool mostraModifica, const QString& caption, int margine,
                           double spazioIniziale, double spazioSinistro, double scalaY,
                           double scalaX) {
  // The first page is drawn here because the window is built on a picture. An empty source gives a
  // null one, and no window opens.
  const QImage prima = sorgente ? sorgente(1) : QImage();
  MostraFinestraAnteprima(prima, sorgente, totale, mostraModifica, caption, margine,
                          spazioIniziale, spazioSinistro, scalaY, scalaX);
}

}  // namespace qo

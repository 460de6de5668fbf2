/*
 * Carries out the show and hide steps shared by the modal windows, and wraps layouts in plain or
 * scrolling widgets. The first show made by the program restores or scales the window, colours it,
 * translates its title and only then calls FormShow; mostrata_ keeps later shows from repeating
 * this. Title and layout changes pass through event, which raises the minimum width. The panel and
 * the geometry key must be set before that first show to have their effect.
 */
#include "foundation/windows/modal_window.h"

#include "foundation/text/text_hooks.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/window_geometry.h"

#include <QFontMetrics>
#include <QHideEvent>
#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QShowEvent>

#include <algorithm>

namespace qo {

QWidget* Contenitore(QLayout* layout) {
  auto* contenitore = new QWidget;
  layout->setContentsMargins(0, 0, 0, 0);
  contenitore->setLayout(layout);
  return contenitore;
}

// The content must be complete before the call: the minimum height is read once here, and rows
// added to it later do not raise it.
void LayoutPaginaScorrevole(QWidget* pagina, QLayout* contenuto) {
  auto* interno = new QWidget;
  interno->setLayout(contenuto);
  auto* scorre = new QScrollArea;
  scorre->setFrameShape(QFrame::NoFrame);
  scorre->setWidgetResizable(true);
  scorre->setWidget(interno);
  scorre->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  scorre->setMinimumHeight(interno->minimumSizeHint().height());
  auto* layout = new QVBoxLayout(pagina);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scorre);
}

FinestraModale::FinestraModale(QWidget* genitore, const char* nome, const QString& caption)
    : QDialog(genitore) {
  setObjectName(QLatin1String(nome));
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(caption);
}

void FinestraModale::MantieniGeometria(const QString& chiave) {
  geometria_ = true;
  chiave_ = chiave;
}

bool FinestraModale::event(QEvent* evento) {
  const bool gestito = QDialog::event(evento);
  // The layout has set its own minimum by now; a new title or a new content widens it again.
  if (evento->type() == QEvent::WindowTitleChange || evento->type() == QEvent::LayoutRequest)
    AdattaLarghezzaTitolo();
  return gestito;
}

void FinestraModale::AdattaLarghezzaTitolo() {
  // Room the title bar's icon and buttons take beside the title; the smallest screen the
  // program runs on (a 1024-pixel VNC screen) bounds the width a title may ask.
  constexpr int kPulsantiTitolo = 120;
  constexpr int kLarghezzaMassima = 1000;
  if (windowTitle().isEmpty()) return;
  // The cap binds the title alone: a title 300 pixels wide asks for 420 and one of 950 for 1000,
  // but a layout that needs 1100 still gets 1100. The minimum is only raised, so a shorter title
  // does not lower it.
  int larghezza = std::min(fontMetrics().horizontalAdvance(windowTitle()) + kPulsantiTitolo,
                           kLarghezzaMassima);
  if (layout()) larghezza = std::max(larghezza, layout()->totalMinimumSize().width());
  if (larghezza > minimumWidth()) setMinimumWidth(larghezza);
}

void FinestraModale::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  if (evento->spontaneous() || mostrata_) return;
  mostrata_ = true;
  if (geometria_)
    RipristinaGeometriaForm(*this, chiave_);
  else
    ScalaFinestraZoom(*this);
  ApplicaColoriFinestra(*this, pannello_);
  // Setting the title sends WindowTitleChange, so event widens the window to the translated text.
  if (TraduzioneAttiva()) setWindowTitle(TraduciTesto(windowTitle()));
  FormShow();
}

void FinestraModale::hideEvent(QHideEvent* evento) {
  QDialog::hideEvent(evento);
  if (!evento->spontaneous() && geometria_ && mostrata_) SalvaGeometriaForm(*this);
}

}  // namespace qo

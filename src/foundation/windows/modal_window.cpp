#include "foundation/windows/modal_window.h"

#include "foundation/text/text_hooks.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/window_geometry.h"

#include <QHideEvent>
#include <QLayout>
#include <QShowEvent>

namespace qo {

QWidget* Contenitore(QLayout* layout) {
  auto* contenitore = new QWidget;
  layout->setContentsMargins(0, 0, 0, 0);
  contenitore->setLayout(layout);
  return contenitore;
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

void FinestraModale::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  if (evento->spontaneous() || mostrata_) return;
  mostrata_ = true;
  if (geometria_)
    RipristinaGeometriaForm(*this, chiave_);
  else
    ScalaFinestraZoom(*this);
  ApplicaColoriFinestra(*this, pannello_);
  if (TraduzioneAttiva()) setWindowTitle(TraduciTesto(windowTitle()));
  FormShow();
}

void FinestraModale::hideEvent(QHideEvent* evento) {
  QDialog::hideEvent(evento);
  if (!evento->spontaneous() && geometria_ && mostrata_) SalvaGeometriaForm(*this);
}

}  // namespace qo

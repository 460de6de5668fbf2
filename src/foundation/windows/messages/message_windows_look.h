#pragma once

// The look shared by the question, memo and wait windows: the window colour scheme
// and the window zoom of the settings.

#include <QColor>

class QWidget;

namespace qo {

// A stored colour number (0xBBGGRR) as a colour; negative numbers give an invalid one.
QColor ColoreDaNumero(int numero);
// Background ColoreFinestre; the button panel, when given, in the gradient from
// ColoreGradChiaro to ColoreGradScuro (or ColorePannelli while no gradient is set).
void ApplicaColoriFinestra(QWidget& finestra, QWidget* pannello);
// Scales the window and its font by PercZoomFinestre percent when ZoomFormAttivo.
void ScalaFinestraZoom(QWidget& finestra);

}  // namespace qo

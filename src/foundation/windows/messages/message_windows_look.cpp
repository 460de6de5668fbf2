/*
 * Applies the colours and zoom from the settings to a window passed in by the caller. Colours go
 * through the palette, and a negative number leaves the window's own background in place. The zoom
 * multiplies the current size and font, so calling it twice on one window scales it twice.
 */
#include "foundation/windows/messages/message_windows_look.h"

#include "foundation/settings/system_settings.h"
#include "foundation/windows/window_geometry.h"
#include "platform/colours.h"

#include <QFont>
#include <QLinearGradient>
#include <QPalette>
#include <QWidget>

#include <cmath>

namespace qo {

QColor ColoreDaNumero(int numero) {
  if (numero < 0) return QColor();
  return platform::ColoreDaBgr(numero);
}

void ApplicaColoriFinestra(QWidget& finestra, QWidget* pannello) {
  const QColor sfondo = ColoreDaNumero(ColoreFinestre);
  if (sfondo.isValid()) {
    QPalette p = finestra.palette();
    p.setColor(QPalette::Window, sfondo);
    finestra.setPalette(p);
    finestra.setAutoFillBackground(true);
  }
  if (!pannello) return;
  QPalette p = pannello->palette();
  // A light colour of 10 or less means the gradient was never set.
  if (ColoreGradChiaro > 10) {
    QLinearGradient sfumatura(0, 0, 0, 1);
    // In this mode the coordinates are fractions of the painted object, so 0 to 1 runs from top to
    // bottom at any panel height.
    sfumatura.setCoordinateMode(QGradient::ObjectMode);
    sfumatura.setColorAt(0, ColoreDaNumero(ColoreGradChiaro));
    sfumatura.setColorAt(1, ColoreDaNumero(ColoreGradScuro));
    p.setBrush(QPalette::Window, QBrush(sfumatura));
  } else if (ColoreDaNumero(ColorePannelli).isValid()) {
    p.setColor(QPalette::Window, ColoreDaNumero(ColorePannelli));
  }
  pannello->setPalette(p);
  pannello->setAutoFillBackground(true);
}

void ScalaFinestraZoom(QWidget& finestra) {
  if (!ZoomFormAttivo()) return;
  const double fattore = PercZoomFinestre / 100.0;
  QFont carattere = finestra.font();
  // Qt reports -1 for a font sized in pixels; such a font keeps its size.
  if (carattere.pointSizeF() > 0) carattere.setPointSizeF(carattere.pointSizeF() * fattore);
  finestra.setFont(carattere);
  const QSize base = finestra.size();
  // A window of 520 x 360 at 125 percent becomes 650 x 450.
  finestra.resize(static_cast<int>(std::nearbyint(base.width() * fattore)),
                  static_cast<int>(std::nearbyint(base.height() * fattore)));
}

}  // namespace qo

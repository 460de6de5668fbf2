/*
 * Wraps a widget in a scroll area, the row variant adjusting what the general one returns.
 */
#include "platform/scroll_area.h"

#include <QScrollArea>
#include <QScrollBar>

namespace qo::platform {

QScrollArea* AreaScorrevole(QWidget* genitore, const char* nome, QWidget* contenuto) {
  auto* area = new QScrollArea(genitore);
  area->setObjectName(QLatin1String(nome));
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  // The area takes ownership of contenuto and deletes it with itself.
  area->setWidget(contenuto);
  return area;
}

QScrollArea* RigaScorrevole(QWidget* genitore, const char* nome, QWidget* riga) {
  QScrollArea* area = AreaScorrevole(genitore, nome, riga);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Measured once, so riga needs its controls already: hints of 30 and 14 fix 44.
  area->setFixedHeight(riga->sizeHint().height() + area->horizontalScrollBar()->sizeHint().height());
  return area;
}

}  // namespace qo::platform

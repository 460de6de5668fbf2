/*
 * Measures and paints the check box from a style option whose text is emptied, so the widget keeps
 * its caption while the style sees only the indicator.
 */
#include "platform/mark_only_check_box.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace qo::platform {

QSize CasellaSoloSegno::sizeHint() const {
  QStyleOptionButton opzione;
  initStyleOption(&opzione);
  opzione.text.clear();
  const QSize segno(style()->pixelMetric(QStyle::PM_IndicatorWidth, &opzione, this),
                    style()->pixelMetric(QStyle::PM_IndicatorHeight, &opzione, this));
  // The style may add its own margins to the bare indicator size.
  return style()->sizeFromContents(QStyle::CT_CheckBox, &opzione, segno, this);
}

void CasellaSoloSegno::paintEvent(QPaintEvent*) {
  QStylePainter pittore(this);
  QStyleOptionButton opzione;
  initStyleOption(&opzione);
  opzione.text.clear();
  pittore.drawControl(QStyle::CE_CheckBox, opzione);
}

}  // namespace qo::platform

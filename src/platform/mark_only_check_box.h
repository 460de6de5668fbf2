#pragma once

// A check box that shows only its box. Its caption stays its text, for the code that reads
// it, and a label beside the box shows the words (with more than the caption), as the
// forms' narrow check boxes did: the caption is never drawn twice or cut.

#include <QCheckBox>

namespace qo::platform {

class CasellaSoloSegno : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* evento) override;
  bool hitButton(const QPoint& punto) const override { return rect().contains(punto); }
};

}  // namespace qo::platform

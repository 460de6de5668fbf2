#pragma once

// A label that runs an action when clicked (the journal windows' period and kind labels).

#include <QLabel>
#include <QMouseEvent>

#include <functional>
#include <utility>

namespace qo {

class EtichettaCliccabile : public QLabel {
 public:
  EtichettaCliccabile(QWidget* genitore, const char* nome, const QString& testo,
                      std::function<void()> azione)
      : QLabel(testo, genitore), azione_(std::move(azione)) {
    setObjectName(QLatin1String(nome));
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* evento) override {
    QLabel::mouseReleaseEvent(evento);
    if (azione_) azione_();
  }

 private:
  std::function<void()> azione_;
};

}  // namespace qo

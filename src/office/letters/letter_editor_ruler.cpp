/*
 * Draws the indent ruler and turns mouse drags on its marks into new paragraph indents.
 * ImpostaRientri loads the values and PosizioneSegno converts them to pixels for painting and hit
 * testing. A press picks a mark, moves change only posizioneTrascinata_, and the release goes
 * through TrascinaSegno, which stores the indents and emits RientriCambiati. While trascinato_
 * names a mark, values from outside are ignored.
 */
#include "office/letters/letter_editor_ruler.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace qo {

TRighelloEditor::TRighelloEditor(QWidget* genitore) : QWidget(genitore) {
  setObjectName(QStringLiteral("Ruler"));
  setMinimumHeight(26);
  setMaximumHeight(26);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TRighelloEditor::sizeHint() const {
  return {400, 26};
}

void TRighelloEditor::ImpostaRientri(double primaRiga, double sinistro, double destro,
                                     double larghezza) {
  if (trascinato_ != Nessuno) return;  // the mark being dragged stays under the mouse
  primaRiga_ = primaRiga;
  sinistro_ = sinistro;
  destro_ = destro;
  larghezza_ = larghezza;
  update();
}

// A left indent of 30 units stands at 6 + 30 * 4/3 = 46 pixels; a first line of 15 more stands at
// 66.
double TRighelloEditor::PosizioneSegno(Segno segno) const {
  if (segno == trascinato_) return posizioneTrascinata_;
  switch (segno) {
    case PrimaRiga:
      return Margine + EditorARighello(sinistro_ + primaRiga_);
    case Sinistro:
      return Margine + EditorARighello(sinistro_);
    case Destro:
      return Margine + EditorARighello(larghezza_ - destro_);
    default:
      return 0;
  }
}

void TRighelloEditor::TrascinaSegno(Segno segno, double x) {
  if (segno == Nessuno) return;
  const double valore = std::max(0.0, RighelloAEditor(x - Margine));
  const double primaAssoluta = sinistro_ + primaRiga_;
  switch (segno) {
    case PrimaRiga:
      primaRiga_ = valore - sinistro_;
      break;
    case Sinistro:
      // The first line stays where it is; the other lines follow the mark.
      sinistro_ = valore;
      primaRiga_ = primaAssoluta - valore;
      break;
    case Destro:
      destro_ = std::max(0.0, larghezza_ - valore);
      break;
    default:
      break;
  }
  // Cleared before the signal, because a receiver that answers with ImpostaRientri would otherwise
  // be turned away.
  trascinato_ = Nessuno;
  update();
  emit RientriCambiati(primaRiga_, sinistro_, destro_);
}

TRighelloEditor::Segno TRighelloEditor::SegnoVicino(const QPointF& punto) const {
  // The first-line mark hangs from the top, the left and right marks stand on the bottom.
  const bool alto = punto.y() < height() / 2.0;
  Segno migliore = Nessuno;
  double distanza = 6;
  for (Segno s : {PrimaRiga, Sinistro, Destro}) {
    // The first-line mark answers in the upper half and the left mark in the lower, so they can be
    // told apart at the same x; the right mark answers in both.
    if ((s == PrimaRiga) != alto && s != Destro) continue;
    const double d = std::abs(PosizioneSegno(s) - punto.x());
    if (d <= distanza) {
      distanza = d;
      migliore = s;
    }
  }
  return migliore;
}

void TRighelloEditor::mousePressEvent(QMouseEvent* evento) {
  trascinato_ = Nessuno;
  const Segno s = SegnoVicino(evento->position());
  if (s == Nessuno) return;
  posizioneTrascinata_ = PosizioneSegno(s);
  trascinato_ = s;
}

void TRighelloEditor::mouseMoveEvent(QMouseEvent* evento) {
  if (trascinato_ == Nessuno) return;
  posizioneTrascinata_ = std::max(Margine, evento->position().x());
  update();
}

void TRighelloEditor::mouseReleaseEvent(QMouseEvent* evento) {
  if (trascinato_ == Nessuno) return;
  const Segno s = trascinato_;
  const double x = std::max(Margine, evento->position().x());
  trascinato_ = Nessuno;
  TrascinaSegno(s, x);
}

void TRighelloEditor::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  const double fine = Margine + EditorARighello(larghezza_);
  p.fillRect(QRectF(Margine, 4, std::max(0.0, fine - Margine), height() - 8), palette().base());
  p.setPen(palette().color(QPalette::WindowText));
  // A tick every quarter of a centimetre (96 pixels an inch), numbered at each centimetre.
  const double centimetro = 96.0 / 2.54;
  QFont carattere = font();
  carattere.setPointSizeF(7);
  p.setFont(carattere);
  // The number replaces the tick at whole centimetres; half centimetres get a 6 pixel tick and
  // quarters a 2 pixel one.
  for (int i = 1; Margine + i * centimetro / 4 < width(); ++i) {
    const double x = Margine + i * centimetro / 4;
    if (i % 4 == 0)
      p.drawText(QRectF(x - 10, 6, 20, 12), Qt::AlignCenter, QString::number(i / 4));
    else
      p.drawLine(QPointF(x, height() / 2.0 - (i % 2 ? 1 : 3)),
                 QPointF(x, height() / 2.0 + (i % 2 ? 1 : 3)));
  }
  p.setBrush(palette().button());
  const double h = height();
  const auto giu = [&](double x) {
    p.drawPolygon(QPolygonF({QPointF(x - 4, 0), QPointF(x + 4, 0), QPointF(x, 6)}));
  };
  const auto su = [&](double x) {
    p.drawPolygon(QPolygonF({QPointF(x - 4, h - 1), QPointF(x + 4, h - 1), QPointF(x, h - 7)}));
  };
  giu(PosizioneSegno(PrimaRiga));
  su(PosizioneSegno(Sinistro));
  su(PosizioneSegno(Destro));
}

}  // namespace qo

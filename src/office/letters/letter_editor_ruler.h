#pragma once

// The letter editor's ruler: a scale above the text with the current paragraph's first-line,
// left and right indent marks, each of which can be dragged. The ruler counts in its own
// units (screen pixels) and the editor in its own: one editor unit is 4/3 of a ruler unit.

#include <QWidget>

namespace qo {

class TRighelloEditor : public QWidget {
  Q_OBJECT

 public:
  enum Segno { Nessuno, PrimaRiga, Sinistro, Destro };
  // Pixels left of the text's start.
  static constexpr double Margine = 6.0;
  static double EditorARighello(double unita) { return unita * 4.0 / 3.0; }
  static double RighelloAEditor(double pixel) { return pixel * 3.0 / 4.0; }

  explicit TRighelloEditor(QWidget* genitore);

  // The indents of the current paragraph (editor units: first line relative to the left
  // indent, as the paragraph keeps it) and the width of the text in editor units.
  void ImpostaRientri(double primaRiga, double sinistro, double destro, double larghezza);
  // Where a mark stands, in ruler units from the ruler's left edge.
  double PosizioneSegno(Segno segno) const;
  // Drags a mark to a position of the ruler and drops it there (as the mouse does).
  void TrascinaSegno(Segno segno, double x);
  QSize sizeHint() const override;

 signals:
  // A mark was dropped: the paragraph's new indents in editor units.
  void RientriCambiati(double primaRiga, double sinistro, double destro);

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void mouseMoveEvent(QMouseEvent* evento) override;
  void mouseReleaseEvent(QMouseEvent* evento) override;

 private:
  Segno SegnoVicino(const QPointF& punto) const;

  double primaRiga_ = 0;  // editor units, relative to the left indent
  double sinistro_ = 0;
  double destro_ = 0;
  double larghezza_ = 0;
  Segno trascinato_ = Nessuno;
  double posizioneTrascinata_ = 0;
};

}  // namespace qo

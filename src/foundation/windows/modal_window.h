#pragma once

// The base of the shared modal windows: the object name and caption they are created with,
// and the protocol every window follows on showing and closing. On its first showing the
// window restores its saved geometry (when it keeps one), takes the program's colours (its
// button panel the gradient), passes its caption through the text hooks and then runs the
// window's own FormShow; on closing it saves its geometry. The window is never narrower than
// its title, so the title bar shows the caption whole.

#include <QDialog>

class QLayout;

namespace qo {

// A plain widget holding the layout without margins, to put a row where a form wants one
// control.
QWidget* Contenitore(QLayout* layout);

// Lays a tab page out with its content in a scroll area inside it: a window narrower than the
// content (a small screen) scrolls the page sideways, while the page stays the widget its tab
// shows. The page keeps the content's height.
void LayoutPaginaScorrevole(QWidget* pagina, QLayout* contenuto);

class FinestraModale : public QDialog {
  Q_OBJECT

 public:
  FinestraModale(QWidget* genitore, const char* nome, const QString& caption);

  // The panel painted with the gradient of the button panels (none by default).
  void ImpostaPannello(QWidget* pannello) { pannello_ = pannello; }
  // The geometry file key (the objectName when empty); unset: the window keeps no geometry
  // and only scales by the window zoom.
  void MantieniGeometria(const QString& chiave = QString());

 protected:
  bool event(QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void hideEvent(QHideEvent* evento) override;
  // The window's own show handler, after the common steps.
  virtual void FormShow() {}

 private:
  // Widens the window's minimum to its title, within the smallest screen.
  void AdattaLarghezzaTitolo();

  QWidget* pannello_ = nullptr;
  bool geometria_ = false;
  QString chiave_;
  bool mostrata_ = false;
};

}  // namespace qo

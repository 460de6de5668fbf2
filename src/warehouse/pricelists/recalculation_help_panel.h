#pragma once

// The inline information panel of the warehouse calculation windows: a check box that shows or
// hides a rich-text box, which shows the information text numbered by the tag of the control
// under the mouse (keyed by the window's name). Double-clicking the label "Help" or the box,
// or the enlarging button, opens the manual viewer on the text shown. Whether the panel is
// shown is remembered for the next opening.

#include <QObject>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;
class QWidget;

namespace qo {

// Whether the panel was left shown.
extern bool PannelloInfoMagazzinoAperto;
void AzzeraStatoPannelloInfoMagazzino();

class PannelloInfoMagazzino : public QObject {
  Q_OBJECT

 public:
  // base: the window's name, which keys its information texts.
  PannelloInfoMagazzino(QWidget* finestra, const QString& base);

  QCheckBox* CheckBox27;
  QLabel* Label50;
  QTextEdit* RichEdit1;
  QPushButton* Button_Ingr;
  QWidget* Pannello;  // the label, the enlarging button and the box

  // The control shows information text tag when the mouse moves over it.
  void ImpostaTag(QWidget* controllo, int tag);
  // The hint of a control from its information text: the text followed by " §" + the tag,
  // set only when the text has more than one line.
  void ImpostaSuggerimentoInfo(QWidget* controllo, int tag);
  // Shows information text n (nothing while the panel is hidden).
  void MostraInfo(int n);
  // Shows or hides the box as the check box says, and remembers it.
  void AggiornaVisibilita();

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  QString base_;
};

}  // namespace qo

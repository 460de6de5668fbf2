#pragma once

// The categories window (TFormCateg, caption "Personalizza Categorie"): the label and the
// 1000 names of one category kind.

#include "foundation/windows/modal_window.h"
#include "platform/grid.h"

class QLineEdit;
class QPushButton;

namespace qo {

class TFormCateg : public FinestraModale {
  Q_OBJECT

 public:
  TFormCateg(QWidget* genitore, int tipo);

  int Tipo;
  QLineEdit* Edit_Nome;  // the kind's label
  platform::Griglia* StringGrid1;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Annulla
  QPushButton* BitBtn3;  // Stampa
  QPushButton* BitBtn_Help;
  QPushButton* Button_Incolla;
  QPushButton* Button_CodMov;

  void BitBtn1Click();
  void Button_CodMovClick();

 protected:
  void resizeEvent(QResizeEvent* evento) override;
};

}  // namespace qo

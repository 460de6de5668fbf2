#pragma once

// TFormScTipo: one coded option from a titled radio list, "OK" or "Annulla".

#include "foundation/windows/modal_window.h"

class QLabel;
class QPushButton;
class QWidget;

namespace qo {

namespace platform {
class GruppoRadio;
}

class TFormScTipo : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormScTipo(QWidget* genitore = nullptr);

  // Fills the list for a kind (TipoSceltaCodice as its number) and selects the choice of
  // the code.
  void Riempi(int tipo, int codice);
  // The code of the chosen position.
  int Codice() const;

  platform::GruppoRadio* RadioGroup1;
  QLabel* Label1;  // the note of the date layouts
  QWidget* Panel1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 private:
  int tipo_ = 2;
};

}  // namespace qo

#pragma once

// The window "Calcolo listino prezzi": one price or cost field of the chosen articles
// recomputed from another of their fields.

#include "foundation/windows/modal_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace qo {

namespace platform {
class GruppoRadio;
}
class PannelloInfoMagazzino;
struct OpzioniCalcoloListino;

class TFormPnMLis : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormPnMLis(QWidget* genitore = nullptr);

  QLabel* Label1;
  platform::GruppoRadio* RadioGroup1;
  platform::GruppoRadio* RadioGroup3;
  platform::GruppoRadio* RadioGroup2;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QCheckBox* CheckBox33;
  QProgressBar* ProgressBar1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  PannelloInfoMagazzino* Info;

  // The field items from the articles archive's own field names ("-" for a field not in use).
  void RiempiCampi();
  // The choices of the controls; errore is set when an edit box holds no number.
  OpzioniCalcoloListino Opzioni(bool& errore) const;
  // Shows only the edit box of the chosen calculation.
  void MostraCasellaCalcolo();
  // The run on the chosen articles, with its messages.
  void CalcolaListinoPrezzi();

 public slots:
  void BitBtn1Click();
};

// Opens the window on the articles archive (its module and module 12), after the search of the
// articles when "Attiva Ricerca" is on.
void ApriFinestraCalcoloListino();

}  // namespace qo

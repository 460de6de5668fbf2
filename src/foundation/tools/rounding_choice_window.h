#pragma once

// The rounding choice window "Arrotondamento" (TFormArroSc): a number-format code chosen by
// describing it in words, with an example number showing the effect. It returns the code;
// the caller stores it.

#include "foundation/tools/rounding_choice.h"
#include "foundation/windows/modal_window.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace qo {

namespace platform {
class GruppoRadio;
}

// Opens the window on a code; the code chosen, or the given one when cancelled.
int ScegliArrotondamento(const QString& nomeImpostazione, int codice);

class TFormArroSc : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormArroSc(QWidget* genitore = nullptr);

  QTabWidget* PageControl1;
  QWidget* TabSheet_Interi;
  QWidget* TabSheet_Decimali;
  platform::GruppoRadio* RadioGroup_Interi;
  QLabel* Label_Multiplo;
  QLineEdit* Edit_Multiplo;
  platform::GruppoRadio* RadioGroup_Zeri;
  platform::GruppoRadio* RadioGroup_Cifre;
  platform::GruppoRadio* RadioGroup_Mostra;
  QCheckBox* CheckBox_Decimali;
  QLineEdit* Edit_Esempio;
  QLineEdit* Edit_Risultato;
  QPushButton* BitBtn_OK;
  QPushButton* BitBtn_Annulla;
  QPushButton* BitBtn_Nessuno;
  QPushButton* BitBtn_Due;
  QPushButton* BitBtn_Help;

  int Codice = 0;

  SceltaArrotondamento Scelta() const;
  void MostraCodiceArrotondamento(int codice);
  void AllineaInteri();
  void AggiornaCifre();
  void CalcolaEsempio();
};

}  // namespace qo

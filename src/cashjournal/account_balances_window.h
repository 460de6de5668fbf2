#pragma once

// The balances windows of the cash-journal accounts: "Saldi Mensili" (TFormpSalMen), the
// months or quarters of one account for a year, with the button that opens the card of a
// month, and "Saldi Totali" (TFormpSalTot), the entries, exits and balance of every account up
// to a month, summed into the groups A to G the person types in the "tot." column.

#include "foundation/windows/modal_window.h"
#include "platform/grid.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace qo::platform {
class GruppoRadio;
}

namespace qo {

class TFormpSalMen : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormpSalMen(QWidget* genitore = nullptr);

  QComboBox* ComboBox1;
  QComboBox* ComboBox2;
  QSpinBox* SpinEdit1;
  platform::Griglia* JvSg;
  QPushButton* BitBtn1;
  QPushButton* JvXPButton1;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* Button_calc;
  QPushButton* BitBtn2;

  void PreparaSaldiMensili();
  void Calcola();
  // The card button shown and captioned for the current row.
  void AggiornaPulsanteScheda();
  void ApriScheda();
  void Stampa();

 protected:
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void DividiColonne();
  QString configurazioneStampa_;
};

class TFormpSalTot : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormpSalTot(QWidget* genitore = nullptr);

  QSpinBox* SpinEdit1;
  platform::GruppoRadio* RadioGroup1;
  QCheckBox* CheckBox1;
  platform::Griglia* JvSg;
  QPushButton* BitBtn1;
  QPushButton* BitBtn3;
  QPushButton* Button_Ordina;
  QPushButton* Button_SavTot;
  QPushButton* Button_calc;
  QPushButton* BitBtn4;
  QPushButton* BitBtn2;
  // The group letters A..G and their sums.
  QLabel* LetteraGruppo[7];
  QLabel* ValoreGruppo[7];

  void PreparaSaldiTotali();
  // Titles, row numbers, descriptions and stored group letters from the accounts file.
  void RiempiTabella();
  void Calcola();
  void SommaGruppi();
  void SalvaGruppi();
  void Ordina();
  void Stampa();
  // The accounts read from the accounts file (rows 1 .. NumeroConti).
  int NumeroConti() const { return numeroConti_; }

 protected:
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void DividiColonne();
  int numeroConti_ = 0;
  QString configurazioneStampa_;
};

}  // namespace qo

#pragma once

// "Crea codice scadenze": the due-date code built from a few choices, with the due dates it
// gives from a trial date; "Riporta" brings the code back to the field that opened it.

#include "documents/store/due_date_code_builder.h"
#include "foundation/windows/modal_window.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace qo {

namespace platform {
class GruppoRadio;
}

class TFormCreaSc : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormCreaSc(QWidget* genitore = nullptr);

  platform::GruppoRadio* RadioGroup_Scadenza;  // "Con scadenza" / "Nessuna scadenza"
  QGroupBox* GroupBox_Parametri;
  QSpinBox* SpinEdit_Rate;
  platform::GruppoRadio* RadioGroup_Inizio;
  QComboBox* ComboBox_Giorni;
  QComboBox* ComboBox_Salta;
  QSpinBox* SpinEdit_GiorniAgg;
  QCheckBox* CheckBox_Anticipate;
  QPushButton* Button_Calcola;
  QLineEdit* Edit_Codice;
  QGroupBox* GroupBox_Prova;
  QDateEdit* DateTimePicker1;
  QLabel* Label_Scadenze;
  QPushButton* BitBtn_Riporta;
  QPushButton* BitBtn_Fine;
  QPushButton* BitBtn_Help;

  // "Riporta" may bring the code back.
  bool Riporta = false;
  // The code last built with "Calcola" (0 until the first), on which the trial runs.
  int CodiceProva = 0;

  SceltaCodiceScadenze Scelta() const;
  void Calcola();
  // Parameters, trial and "Riporta" shown as the choices and the code box say.
  void Aggiorna();
};

}  // namespace qo

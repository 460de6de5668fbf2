#pragma once

// The window of the deadline check of sent invoices (TFormContr_FE, "Controllo Invio Fatture
// entro i termini"): its choices, the list of the invoices found, search and print.

#include "einvoice/deadline_check.h"
#include "foundation/windows/modal_window.h"
#include "platform/grid.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace qo {

namespace platform {
class GruppoRadio;
}  // namespace platform

class TFormContr_FE : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormContr_FE(QWidget* genitore = nullptr);

  QCheckBox* CheckBox1;
  QSpinBox* SpinEdit1;
  platform::GruppoRadio* RadioGroup1;
  QDateEdit* DateTimePicker1;
  QGroupBox* GroupBox_Boll;
  QListWidget* CheckListBox_Boll;
  QPushButton* Button_Tutti;
  QLabel* Label_Conta;
  platform::Griglia* JvSg;
  QPushButton* BitBtn_Contr;
  QPushButton* SpeedButton_Cerca;
  QPushButton* SpeedButton_Continua;
  QPushButton* BitBtn_Stampa;
  QPushButton* BitBtn_Chiudi;

  // The stored settings into the controls, and back.
  void CaricaImpostazioni();
  void SalvaImpostazioni() const;
  // The choices as the scan takes them.
  ParametriControlloInvio Parametri() const;
  // Fills the table; the count is kept and returned.
  int EseguiControlloInvio();
  int Conteggio() const { return conteggio_; }

  void Button_TuttiClick();
  void CercaClick(bool continua);
  void StampaClick();

 private:
  void PreparaTabella();
  void ColoraCella(int colonna, int riga, platform::AspettoCella& aspetto) const;
  void AggiornaTutti();

  int conteggio_ = 0;
  bool tutti_ = false;
  QString configurazioneStampa_;
};

}  // namespace qo

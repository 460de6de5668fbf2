#pragma once

// The window of the export of electronic invoices for the accountant and of the zip archive
// for the exchange system (TFormExpComm): the documents to export, the folder and the options.
// Confirming closes it; the export runs afterwards (accountant_export_rules.h).

#include "einvoice/accountant/accountant_export_rules.h"
#include "foundation/windows/modal_window.h"

#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace qo {

namespace platform {
class GruppoRadio;
}  // namespace platform

class TFormExpComm : public FinestraModale {
  Q_OBJECT

 public:
  TFormExpComm(const std::vector<DocumentoDaEsportare>& documenti, bool modoSdi,
               QWidget* genitore = nullptr);

  QGroupBox* GroupBox_Doc;
  QListWidget* CheckListBox1;
  QPushButton* Button_Tutti;
  QPushButton* Button_Nessuno;
  QLabel* Label_Conta;
  QGroupBox* GroupBox_Perc;
  QLineEdit* Edit2_Perc;
  QPushButton* Button_Perc;
  QPushButton* Button_Apri;
  QPushButton* Button_Default;
  QCheckBox* CheckBox1_Crea;
  QLabel* Label_CartNew;
  QLineEdit* Edit1_CartNew;
  platform::GruppoRadio* RadioGroup1;
  QCheckBox* CheckBox2_Zip;
  QCheckBox* CheckBox_Mail;
  QCheckBox* CheckBox_pec;
  QLabel* Label_Mail;
  QLineEdit* Edit_Mail;
  QCheckBox* CheckBox_grp;
  QSpinBox* JvSpinEdit_grp;
  QLabel* Label_grp;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

  // The options into the controls, and back.
  void CaricaOpzioni(const OpzioniEsportazioneComm& o);
  OpzioniEsportazioneComm LeggiOpzioni() const;
  // The check of each document, in list order.
  std::vector<bool> Spuntati() const;
  int ContaSpuntati() const;
  // The person confirmed with the action button.
  bool Confermato() const { return confermato_; }

  void AggiornaAspetto();
  void AggiornaConteggio();
  void BitBtn1Click();

 private:
  OpzioniEsportazioneComm opzioni_;
  bool confermato_ = false;
  bool caricamento_ = false;
};

}  // namespace qo

#pragma once

// The balance by movement code (TFormpBilanc, "Bilancio"): the main account and further
// accounts, the year or the range, the code and annotation filters, the code groups, the
// table of totals per code, and its tools (sort, find, empty line, running sum, print, stored
// configurations).

#include "cashjournal/code_balance.h"
#include "foundation/windows/modal_window.h"
#include "platform/grid.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace qo {

struct ControlliPeriodoPn;

class TFormpBilanc : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormpBilanc(QWidget* genitore = nullptr);

  QComboBox* ComboBox1;
  QRadioButton* RadioButton_anno;
  QRadioButton* RadioButton_dal;
  QSpinBox* SpinEdit_anno;
  QDateEdit* DateTimePicker_dal;
  QLabel* Label_al;
  QDateEdit* DateTimePicker_al;
  QComboBox* ComboBox_Per;
  QLabel* Label7_gg;
  QLabel* Label7_mm;
  QLabel* Label7_aa;
  QCheckBox* CheckBox9_Altri;
  QCheckBox* CheckBox10_Tutti;
  QListWidget* CheckListBox1;
  QPushButton* Button_Sel;
  QPushButton* Button_Des;
  QCheckBox* CheckBox7c;
  QLineEdit* Edit1c;
  QCheckBox* CheckBox6c;
  QPushButton* BitBtn4_Cod;
  QPushButton* Button_RicGpp;
  QCheckBox* CheckBox7d;
  QLineEdit* Edit1d;
  QCheckBox* CheckBox6d;
  QCheckBox* CheckBox8;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QCheckBox* CheckBox3;
  QCheckBox* CheckBox4;
  QCheckBox* CheckBox5;
  QPushButton* BitBtn3;
  QPushButton* BitBtn2;
  QPushButton* Button_Ordina;
  QPushButton* Button_trov;
  QPushButton* Button_succ;
  QPushButton* Button_riga;
  QCheckBox* CheckBox_Somma;
  QLineEdit* Edit_Somma;
  QToolButton* SpeedButton3;
  QPushButton* Button_calc;
  QPushButton* JvXPButton5;
  QPushButton* JvXPButton6;
  QPushButton* BitBtn5;
  QPushButton* BitBtn1;
  platform::Griglia* JvSg;

  // The period controls, remembered between openings.
  ControlliPeriodoPn Periodo() const;
  void PreparaFinestraBilancio();
  void CalcolaBilancio(bool apertura);
  void AggiornaVisibilita();
  // The last line written (the closing line "~ Totali ~"); 0 when none.
  int UltimaRigaBilancio() const;
  void InserisciRigaVuotaBilancio();
  void JvSgClick();
  void StampaBilancio();
  void Button_OrdinaClick();
  ParametriBilancio LeggiParametri() const;
  void MostraParametri(const ParametriBilancio& p);
  void JvXPButton5Click();
  void JvXPButton6Click();
  void ScegliCodiceFiltro(bool gruppi);

 protected:
  void resizeEvent(QResizeEvent* evento) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void DividiColonne();
  QString configurazioneStampa_;
};

}  // namespace qo

#pragma once

// The window "Cancella Documenti" (TFormCancDc): deleting one document, a range or the whole
// year of a type and series, checking numbering, dates and tax codes, and rewriting derived
// header data, by the mode the main window opens it in.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace qo {

namespace platform {
class GruppoRadio;
}

class TFormCancDc : public QDialog {
  Q_OBJECT

 public:
  // modo 0 cancel, 1 update the questions, 2 update with a choice, 3 check.
  TFormCancDc(int tipo, int modo, QWidget* parent = nullptr);

  QSpinBox* SpinEdit3;
  platform::GruppoRadio* RadioGroup1;
  QRadioButton* RadioButton1;
  QSpinBox* SpinEdit4;
  QLabel* Label5;
  QRadioButton* RadioButton2;
  QSpinBox* SpinEdit1;
  QSpinBox* SpinEdit2;
  QRadioButton* RadioButton3;
  QLabel* Label4;
  QWidget* GroupBox1;
  QCheckBox* CheckBox_Piva;
  QCheckBox* CheckBox_Num;
  QCheckBox* CheckBox_Data;
  platform::GruppoRadio* RadioGroup2;
  QLineEdit* Edit_Ric;
  QLineEdit* Edit_Sost;
  QCheckBox* CheckBox_CancXml;
  QCheckBox* CheckBox_succ;
  QPushButton* BitBtn1;
  QPushButton* BitBtn3;
  QPushButton* Button_Contr;
  QPushButton* BitBtn2;
  QPushButton* BitBtn4;
  QProgressBar* ProgressBar1;

 public slots:
  void AggiornaNumeri();
  void MostraAnteprima();
  void BitBtn1Click();
  void BitBtn3Click();
  void Button_ContrClick();
  void BitBtn4Click();

 private:
  bool Intervallo(int& primo, int& ultimo) const;
  void DopoLavoro();
  void AggiornaTitolo();

  int tipo_;
  int modo_;
  int serie_ = 0;  // the store's series (RadioGroup1)
  bool pronta_ = false;
  int conteggio_ = 0;
};

// modo 0 cancellation, 1 and 2 update of the analysis data, 3 check.
void ApriCancellaDocumenti(int tipoDocumento, int modo);

}  // namespace qo

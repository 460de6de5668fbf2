#pragma once

// The transfer, copy and duplication window TFormTrasfD: which documents of the source type go
// (series, number and date ranges, counterparts, transferred state), where (destination series,
// first number, date) and how (grouping, references, copies, splitting). Its controls fill the
// engine's options (document_transfer.h); its settings are kept per kind in "TrasfDupl_NN.dat".

#include "document_output/transfer/document_transfer.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace qo::platform {
class GruppoRadio;
}

namespace qo {

// The settings file of a kind: "TrasfDupl_" + the kind with two digits + ".dat".
QString NomeFileTrasfDupl(int tipoTrasf);
// The quick-range widths of the five labels for the last number T.
std::array<int, 5> IntervalliRapidi(int ultimo);
// The default period: the working month, or the previous one up to the 14th (not in January).
void PeriodoPredefinito(QDate& da, QDate& a);

class TFormTrasfD : public QDialog {
  Q_OBJECT

 public:
  TFormTrasfD(int tipoTrasf, int modo, QWidget* genitore = nullptr);

  // The run's options as the controls say.
  OpzioniTrasferimento LeggiOpzioni() const;
  // Visibility rules and captions after a change.
  void ApplicaRegole();
  void ImpostaIntervalloPredefinito();
  void ProssimoNumeroDestinazione(int anno = 0);
  void AggiornaLabel7();
  void AggiornaPulsanti();
  bool CaricaParametriTrasf();
  bool SalvaParametriTrasf();
  // Runs the engine; true when the window may close.
  bool Esegui(bool manuale);

  void BitBtn1Click();
  void BitBtn4Click();
  void Button1Click();
  void Button1_defClick();
  void Button_CancClick();
  void QuickClick(int n);

  QLabel* Label5;
  platform::GruppoRadio* RadioGroup_Da;
  QGroupBox* GroupBox_Da;
  QListWidget* CheckListBox_Boll;
  platform::GruppoRadio* RadioGroupA;
  QGroupBox* GroupBox1;
  QRadioButton* RadioButton1_Tutti;
  QRadioButton* RadioButton2_Selez;
  QPushButton* Button1;
  QPlainTextEdit* Memo1;
  QCheckBox* CheckBox1_DaNum;
  QSpinBox* SpinEdit1_DaNum;
  QSpinBox* SpinEdit2_AData;
  QPushButton* Button_sel1;
  std::array<QPushButton*, 5> LabelRapide{};
  QCheckBox* CheckBox2_DaData;
  QDateEdit* DateTimePicker1;
  QDateEdit* DateTimePicker2;
  QComboBox* ComboBox_Per;
  QLabel* Label1;
  QSpinBox* SpinEdit4_Anno;
  platform::GruppoRadio* RadioGroup1;
  QGroupBox* GroupBox2;
  QLabel* Label3;
  QSpinBox* SpinEdit3;
  QLabel* Label6;
  QDateEdit* DateTimePicker3;
  QCheckBox* CheckBox_ModDt;
  QPushButton* Label8;
  QLabel* Label7;
  QLabel* Label9;
  QCheckBox* CheckBox_Agg;
  QCheckBox* CheckBox4;
  QCheckBox* CheckBox_Apri;
  QCheckBox* CheckBox6_Ord;
  QRadioButton* RadioButton_OrdNome;
  QRadioButton* RadioButton_OrdNumF;
  QRadioButton* RadioButton_OrdData;
  QCheckBox* CheckBox_Sudd2;
  QCheckBox* CheckBox_Inverti;
  QCheckBox* CheckBox3_Parz;
  QCheckBox* CheckBox4_Raggr;
  QCheckBox* CheckBox6_StCodScad;
  QCheckBox* CheckBox_Merce;
  QCheckBox* CheckBox_cp;
  QCheckBox* CheckBox_PiuBol;
  QCheckBox* CheckBox_BCD;
  QCheckBox* CheckBox_Sudd1;
  QCheckBox* CheckBox_Par;
  QGroupBox* GroupBox_Par;
  platform::GruppoRadio* RadioGroup4;
  QSpinBox* SpinEdit2_Riga;
  platform::GruppoRadio* RadioGroup7;
  QCheckBox* CheckBox5_Raggr;
  QPushButton* BitBtn1;
  QPushButton* BitBtn4;
  QCheckBox* CheckBox5;
  QPushButton* Button1_def;
  QPushButton* Button_Canc;
  QPushButton* BitBtn3;
  QPushButton* BitBtn2;

  int TipoTrasf = 0;
  int ModoTrasf = 0;
  bool InEsecuzione = false;
  int ControparteElencate = 0;
  std::set<std::int32_t> Selezionate;

 private:
  void MostraParametri();
  void Didascalie();
};

// The window for a kind, shown (mode 0) or run at once on one document (modes 1-4).
void TrasferisciDocumenti(int tipoTrasf, int modo, int numero, int anno, int serieDestinazione,
                          int serieOrigine);

}  // namespace qo

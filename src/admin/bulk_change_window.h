#pragma once

// The window of the quick change of one registry field ("Modifica rapida dell'anagrafica"):
// the field to change, the kind of change with one page each, and the run over the elements
// that the search selected.

#include "admin/bulk_change_engine.h"
#include "foundation/windows/modal_window.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace qo {

namespace platform {
class GruppoRadio;
}

class TFormArModR : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormArModR(RecArchivio* archivio, QWidget* genitore = nullptr);

  QComboBox* ComboBox1;
  QToolButton* SpeedButton1;
  platform::GruppoRadio* RadioGroup1;
  QTabWidget* PageControl1;
  std::array<QWidget*, 7> TabSheet{};
  std::array<QLabel*, 7> LabelPagina{};
  QLabel* Label_Archivio;
  QLineEdit* Edit_Costante;
  platform::GruppoRadio* RadioGroup2;
  QSpinBox* SpinEdit1;  // Numero iniziale
  QSpinBox* SpinEdit2;  // Incremento
  QSpinBox* SpinEdit3;  // Lunghezza minima (progressive)
  QLabel* Label_Iniziale;
  QLabel* Label_Incremento;
  QLabel* Label_LunghezzaProg;
  QSpinBox* SpinEdit5;  // Da numero
  QSpinBox* SpinEdit4;  // A numero
  QSpinBox* SpinEdit6;  // Lunghezza minima (random)
  QComboBox* ComboBox2;
  platform::GruppoRadio* RadioGroup3;
  QLabel* Label_Separatore;
  QLineEdit* Edit_Separatore;
  QLabel* Label_Prefisso;
  QLineEdit* Edit_Prefisso;
  QLabel* Label_Suffisso;
  QLineEdit* Edit_Suffisso;
  QCheckBox* CheckBox_Spazio;
  QCheckBox* CheckBox_TogliSpazi;
  QRadioButton* RadioButton1;  // Formula:
  QRadioButton* RadioButton2;  // Convertire in ...
  QLineEdit* Edit_Formula;
  QLabel* Label_Formula;
  QPushButton* Button_Campo;
  QPushButton* Button_TabForm;
  QPushButton* Button_calc;
  QCheckBox* CheckBox_Sost;
  QLineEdit* Edit_Ricercare;
  QLineEdit* Edit_Sostituire;
  QComboBox* ComboBox3;
  QCheckBox* CheckBox_succ;
  QPushButton* Label_succ;  // a flat caption that toggles CheckBox_succ
  QProgressBar* ProgressBar1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;

  // The parameters of a run as the controls hold them.
  ParametriModificaRapida LeggiParametri() const;
  // The field index of ComboBox1's entry, 0 for none.
  int CampoScelto() const;
  // CheckBox_Sost: remembered for the next quick change.
  bool SoloSostituzione() const;
  // The outcome of the last run.
  EsitoModificaRapida UltimoEsito;

 public slots:
  void RadioGroup1Click();
  void RadioGroup2Click();
  void RadioButton1Click();
  void PageChange(int pagina);
  void ComboBox1Change();
  void SpeedButton1Click();
  void Button_CampoClick();
  void Button_TabFormClick();
  void Button_calcClick();
  void SpinEdit4Exit();
  void Label_succClick();
  void BitBtn1Click();
  void BitBtn3Click();

 private:
  void AggiornaEtichette();
  void AggiornaVisibili();
  QString DescrizioneLog() const;
  bool ConfermaCampoChiave() const;

  RecArchivio* archivio_;
  int selezionati_ = 0;
  bool cambioPagina_ = false;  // a page change made by the radio item: no re-selection
};

}  // namespace qo

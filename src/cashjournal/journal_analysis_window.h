#pragma once

// The analysis of the cash journal by period (TFormpStat, "Analisi dati"): the period, the
// accounts, the grouping and the filters, the table of the result with its shares, and the
// output tools on it (charts, sorting, exclusions, print, saved parameters).

#include "cashjournal/journal_analysis.h"
#include "foundation/windows/modal_window.h"
#include "platform/grid.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class QAction;

namespace qo {

namespace platform {
class GruppoRadio;
}

class TFormpStat : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormpStat(QWidget* genitore = nullptr);

  QMenuBar* MainMenu1;
  QAction* aBarre1;
  QAction* Circolare1;
  QAction* Lineare1;
  QAction* Orizzontale1;
  QAction* Volumetrico1;
  QAction* aPunti1;
  QAction* Multiplo1;
  QAction* Multiplolineare1;
  QAction* Stampa1;
  QAction* Ordina1;
  QAction* CodiciMovimento1;
  QAction* Calcolatrice1;
  QAction* Esci1;
  QToolButton* ToolButton2;
  QToolButton* ToolButton4;
  QToolButton* ToolButton6;
  QToolButton* ToolButton8;
  QToolButton* ToolButton10;
  QToolButton* ToolButton12;
  QToolButton* ToolButton15;
  QToolButton* ToolButton17;
  QToolButton* ToolButton14;
  QToolButton* ToolButton16;
  QToolButton* ToolButton9;
  QToolButton* ToolButton18;
  QToolButton* ToolButton7;
  QTabWidget* PageControl1;
  // Page " Dati ".
  QDateEdit* DateTimePicker1;
  QDateEdit* DateTimePicker2;
  QSpinBox* SpinEdit_Anno;
  QComboBox* ComboBox_Per;
  platform::GruppoRadio* RadioGroup2;
  QLineEdit* Edit2;
  QCheckBox* CheckBox9;
  QCheckBox* CheckBox13;
  QCheckBox* CheckBox15;
  QRadioButton* RadioButton1;
  QLabel* Label5;
  QRadioButton* RadioButton2;
  QRadioButton* RadioButton3;
  QListWidget* CheckListBox1;
  // Page " Filtri ".
  QCheckBox* CheckBox2;
  QLineEdit* Edit1;
  QCheckBox* CheckBox3;
  QPushButton* Button_RicGpp;
  QCheckBox* CheckBox8;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox4;
  QCheckBox* CheckBox5;
  QCheckBox* CheckBox6;
  QCheckBox* CheckBox7;
  QCheckBox* CheckBox_Per;
  QSpinBox* SpinEdit_g1;
  QSpinBox* SpinEdit_m1;
  QSpinBox* SpinEdit_g2;
  QSpinBox* SpinEdit_m2;
  platform::GruppoRadio* RadioGroup1;
  platform::GruppoRadio* RadioGroup3;
  QCheckBox* CheckBox14;
  QSpinBox* SpinEdit2;
  // Page " Vari ".
  platform::GruppoRadio* RadioGroup4;
  QSpinBox* SpinEdit1;
  QCheckBox* CheckBox10;
  QLineEdit* Edit3;
  platform::GruppoRadio* RadioGroup5;
  QCheckBox* CheckBox11;
  QCheckBox* CheckBox12;
  QPushButton* BitBtn4;
  QCheckBox* CheckBox4aa;
  QGroupBox* GroupBox_perc;
  QLineEdit* Edit_Perc;
  QRadioButton* RadioButton_Perc;
  QRadioButton* RadioButton_Imp;
  QCheckBox* CheckBox_MaxDi;
  QPushButton* BitBtn_Perc;
  QCheckBox* CheckBox_Escl;
  QCheckBox* CheckBox_Vuote;
  // Below the pages.
  QLabel* Label13;
  QLabel* Label4;
  QLabel* Label3;
  QPushButton* BitBtn3;
  QPushButton* BitBtn2;
  QPushButton* BitBtn1;
  QPushButton* JvXPButton5;
  QPushButton* JvXPButton6;
  platform::Griglia* JvSg;

  // The movements loaded by the last analysis and their count.
  QList<MovAnalisi> Movimenti;
  int MovimentiAnalizzati = 0;

  void PreparaFinestra();
  void ElaboraAnalisi();
  // The automatic title: the measure, " x " the grouping, the period; "(a valori medi)".
  QString TitoloAnalisi() const;
  // The last row whose label or value is not blank (the total row after an analysis).
  int UltimaPosizioneUsata() const;
  void AggiornaVisibilita();
  void AggiornaModoGrafico();
  void AggiornaDidascalieEsclusione();
  // Writes the chart data; true when a row was written. n receives the values per series.
  bool ScriviDatiGrafico(bool multiplo, int& n);
  void GraficoSingolo(void (*mostra)());
  void GraficoMultiplo(bool linee);
  void OrdinaTabellaAnalisi();
  void BitBtn_PercClick();
  void JvSgDblClick();
  void ToolButton14Click();
  void CodiciMovimento1Click();
  void JvXPButton5Click();
  void JvXPButton6Click();
  ParametriAnalisiPn LeggiParametri() const;
  void MostraParametri(const ParametriAnalisiPn& p);
  // The options remembered in the last-used values, from the controls.
  void MemorizzaOpzioni();

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;

 private:
  void Edit1DblClick();
  void DividiColonne();
  // The grouping, the start date and the message allowance of the table held.
  TabellaAnalisi tabella_;
  int raggruppamento_ = RagMese;
  int giorno0_ = 1, mese0_ = 1, anno0_ = 2000;
  bool messaggioConsentito_ = true;
  QString configurazioneStampa_;
};

}  // namespace qo

#pragma once

// The current-quantity movements window TFormPnMqta: every change of an article's current
// quantity over a period, filtered and optionally grouped, with the quantities by kind and the
// average unloaded quantity; a listed movement opens in its editor.

#include "warehouse/journal/current_quantity_search.h"

#include <QDate>
#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace qo {

namespace platform {
class Griglia;
class GruppoRadio;
}  // namespace platform

// The period kept from the window's last closing while the program runs (invalid dates until
// the first closing).
extern QDate DataDaMovimentiQta;
extern QDate DataAMovimentiQta;
void AzzeraStatoMovimentiQtaAttuale();

class TFormPnMqta : public QDialog {
 public:
  explicit TFormPnMqta(QWidget* parent = nullptr);

  // Prepares the window for an opening on the code and party given.
  void Prepara(const QString& codice, const QString& cliFor, bool conPredefiniti);
  // The search parameters the controls set (kinds as the "tutti" switches leave them).
  ParametriMovimentiQta Parametri();
  void EseguiRicercaMovimentiQta();
  void MostraControlliFiltro();
  void AggiornaPulsanteModifica();
  void Button_ModClick();
  // Prints the listed movements (the checked columns) with the totals lines.
  void StampaMovimentiQta();
  void SalvaParametriMovimentiQta();
  void CaricaParametriMovimentiQta();
  // The saved-parameters record from the controls, and the controls from it.
  ValoriParametriQta ValoriParametri() const;
  void ImpostaValoriParametri(const ValoriParametriQta& v);

  QTabWidget* PageControl1;
  QWidget* TabSeleziona;
  QWidget* TabMovimenti;
  QWidget* TabTotali;
  QDateEdit* DateTimePicker1;
  QDateEdit* DateTimePicker2;
  QPushButton* Button_inz;
  QPushButton* Button_ug;
  QCheckBox* CheckBox8;
  QSpinBox* SpinEdit2;
  QLabel* Label7;
  QSpinBox* SpinEdit3;
  // The three text filters: switch, column, text, "inizia", "contiene", "non", lookup.
  std::array<QCheckBox*, 3> FiltroAttivo{};
  std::array<QComboBox*, 3> FiltroColonna{};
  std::array<QLineEdit*, 3> FiltroTesto{};
  std::array<QCheckBox*, 3> FiltroInizia{};
  std::array<QCheckBox*, 3> FiltroContiene{};
  std::array<QCheckBox*, 3> FiltroNon{};
  std::array<QToolButton*, 3> FiltroScegli{};
  platform::GruppoRadio* RadioGroup1;
  // Kind boxes by kind number.
  std::array<QCheckBox*, 14> BoxTipo{};
  QCheckBox* CheckBox_ttAcqu;
  QCheckBox* CheckBox_ttVend;
  QCheckBox* CheckBox35;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label34;
  QCheckBox* CheckBox01_01;
  QCheckBox* CheckBox21;
  QComboBox* ComboBox4;
  QCheckBox* CheckBox25;
  QCheckBox* CheckBox30;
  QCheckBox* CheckBox29;
  QCheckBox* CheckBox_QtaDaA;
  QPushButton* BitBtn2;  // "Ricerca"
  QPushButton* BitBtn1;  // "Chiudi"
  platform::Griglia* JvSg;
  QLabel* Label45;
  QPushButton* Button_Mod;
  // Totals: Label12..Label17 (kinds 0-5), Label51 (6), Label49 (7), Label_m1..Label_m4 (8-11).
  std::array<QLabel*, 12> LabelQuantita{};
  QLabel* Label48;
  QLabel* Label52;
  QLabel* Label19;
  QLabel* Label20;
  QLabel* Label_m5;
  QLabel* Label22;
  QLabel* Label37;
  QLabel* Label41;
  // Quick periods.
  QComboBox* ComboBox_Per;
  QLabel* Label7_gg;
  QLabel* Label7_mm;
  QLabel* Label7_aa;
  // Grid tools and saved parameters.
  QPushButton* Button_Ordina;
  QPushButton* Button_trov;
  QPushButton* Button_succ;
  QPushButton* JvXPButton5;
  QPushButton* JvXPButton6;
  // Page "Stampa".
  QWidget* TabStampa;
  QListWidget* CheckListBox1;
  QSpinBox* SpinEdit1;
  QCheckBox* CheckBox14;
  QCheckBox* CheckBox16;
  QCheckBox* CheckBox20;
  QSpinBox* SpinEdit4;
  QPushButton* BitBtn4;

 private:
  void Label3Click();
  void Label4Click();
  void Label34Click();
  void ScegliValoreFiltro(int filtro);
  void IntestazioniColonne(bool qtaDaA);

  TestiTotaliQta totaliTesti_;
  bool trovato_ = false;
  bool modificaAbilitata_ = true;
  int righe_ = 0;
};

// Opens the window (MostraMovimentiQtaAttuale calls it).
void VisualizzaMovimentiQtaAttuale(const QString& codice, const QString& cliFor,
                                   bool conPredefiniti);

}  // namespace qo

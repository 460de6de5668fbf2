#pragma once

// The warehouse journal viewer TFormPnotaM: one year of the journal ten movements a page in a
// 25-column grid, a scroll bar over the record numbers, the filters of its "Seleziona" page,
// and, with "Consentire la modifica" ticked, a row corrected or emptied in place.

#include "warehouse/journal/journal_viewer.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QToolButton;

namespace qo {

namespace platform {
class Griglia;
class GruppoRadio;
}  // namespace platform

class TFormPnotaM : public QDialog {
 public:
  explicit TFormPnotaM(QWidget* parent = nullptr);

  // The filter as the "Seleziona" page sets it.
  FiltroPnotaM Filtro() const;

  void PreparaPnotaM();
  void ImpostaScorrimentoPnota();
  void CaricaPaginaPnota();
  // Saves the current grid row in place; false when nothing was written.
  bool SalvaRigaPnota();
  void AdattaColonne();

  void BitBtn3Click();
  void CheckBox1Click();
  void BitBtn2Click();
  void BitBtn4Click();
  void RadioGroup1Click();
  void Label3Click();
  void Label4Click();
  void Button1Click();
  void CheckBox8Click();
  bool JvSgKeyDown(int tasto);
  void JvSgDblClick();
  void JvSgClick();

  QTabWidget* PageControl1;
  QWidget* TabVisualizza;
  QWidget* TabSeleziona;
  platform::Griglia* JvSg;
  QScrollBar* ScrollBar1;
  QCheckBox* CheckBox1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn4;
  platform::GruppoRadio* RadioGroup1;
  QLabel* Label1;
  QLabel* Label8;
  QTextEdit* RichEdit1;
  QCheckBox* CheckBox16;
  QPushButton* BitBtn5;
  QPushButton* JvXPButton1;
  // Kind boxes by kind number (8-11 none).
  std::array<QCheckBox*, 14> BoxTipo{};
  QLabel* Label3;
  QLabel* Label4;
  QCheckBox* CheckBox8;
  QSpinBox* SpinEdit2;
  QSpinBox* SpinEdit3;
  QCheckBox* CheckBox9;
  QDateEdit* DateTimePicker1;
  QDateEdit* DateTimePicker2;
  QPushButton* Button_ug;
  QCheckBox* CheckBox10;
  QLineEdit* Edit1;
  QToolButton* SpeedButton1;
  QCheckBox* CheckBox11;
  QLineEdit* Edit2;
  QCheckBox* CheckBox12;
  QLineEdit* Edit3;
  QToolButton* JvXPButton3;
  QCheckBox* CheckBox13;
  QLineEdit* Edit4;
  QToolButton* JvXPButton2;
  QPushButton* Button1;
  QPushButton* JvXPButton4;
  QSpinBox* SpinEdit1;
  QLabel* Label2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn1;

 private:
  void AggiornaDettagliRiga();
  void AggiornaPosizione();
  void CercaCodiceRiga(int riga);

  int scorrimentoMinimo_ = 1;
  int primoMostrato_ = 0;
};

// Opens the viewer on the year last viewed (the working year the first time).
void VisualizzaPnotaMagFinestra();

}  // namespace qo

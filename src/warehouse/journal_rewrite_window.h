#pragma once

// The journal-rewrite window TFormCanPnM, a long-lived window created once at start and kept
// until the end, so that its option boxes keep their state between uses within one run. In
// rewrite mode it rewrites both journals of a year (journal_rewrite.h) with the options
// chosen; in cancel mode it deletes the journal of the year.

#include "warehouse/journal_rewrite.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QToolButton;
class QWidget;

namespace qo {

namespace platform {
class GruppoRadio;
}

class TFormCanPnM : public QDialog {
  Q_OBJECT

 public:
  explicit TFormCanPnM(QWidget* parent = nullptr);

  // Sets the modes and prepares the window for an opening.
  void Prepara(bool riscrivi, bool quantita);
  // The options from the boxes, and the boxes from options.
  OpzioniRiscritturaPnotaMag Opzioni() const;
  void ImpostaOpzioni(const OpzioniRiscritturaPnotaMag& o);

  QSpinBox* SpinEdit1;
  QLabel* Label1;
  QLabel* Label3;
  QWidget* Panel3;
  QCheckBox* CheckBox4;
  QCheckBox* CheckBox1;
  platform::GruppoRadio* RadioGroup2;
  QCheckBox* CheckBox2;
  QDateEdit* DateTimePicker1;
  QLabel* Label5;
  QDateEdit* DateTimePicker2;
  QPushButton* Button_ug;
  QCheckBox* CheckBox11;
  QSpinBox* SpinEdit2;
  QLabel* Label4;
  QSpinBox* SpinEdit3;
  QCheckBox* CheckBox3;
  QLineEdit* Edit1;
  QToolButton* SpeedButton3;
  QCheckBox* CheckBox6;
  QLineEdit* Edit4;
  QCheckBox* CheckBox5;
  QLineEdit* Edit2;
  QLabel* Label6;
  QLineEdit* Edit3;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
  QCheckBox* CheckBox9;
  QCheckBox* CheckBox10;
  QCheckBox* CheckBox_AggCst;
  QCheckBox* CheckBox_CstZero;
  QCheckBox* CheckBox_Iva;
  QCheckBox* CheckBox_Qta;
  QCheckBox* CheckBox7;
  QCheckBox* CheckBox1av;
  QCheckBox* CheckBox2av;
  QCheckBox* CheckBox8;
  QLabel* Label_MsCanc;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QProgressBar* ProgressBar1;

 public slots:
  void AggiornaDescrizioni();
  void AggiornaVisibilita();
  void BitBtn1Click();
  void BitBtn3Click();

 private:
  void ScegliArticolo(QLineEdit* campo);

  bool riscrivi_ = true;
  bool quantita_ = false;
  bool aperta_ = false;  // first opening done
};

extern TFormCanPnM* FormCanPnM;

// The main window's entry: prepares the window (created when missing), shows it modally and
// remembers year and dates on return.
void ApriFinestraRiscritturaPnotaMag(bool riscrivi, bool quantita);

// The warehouse's globals back to their start values: the window is freed and its global is null
// again. The tests call it before each test. The subsystem's globals are all in this file so far: a
// new one gets its start value here, and a file of the folder that gets globals of its own gets a
// reset called from here.
void AzzeraStatoMagazzino();

}  // namespace qo

#pragma once

// The reference-date window TFormDataOggi ("Data di riferimento per il programma"): the
// program works on the computer's date or on a date fixed for the rest of the run.

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qo {

class TFormDataOggi : public QDialog {
  Q_OBJECT

 public:
  explicit TFormDataOggi(QWidget* genitore = nullptr);

  // Shows DateTimePicker1 exactly while RadioButton2 is chosen.
  void AggiornaDataOggi();

  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QRadioButton* RadioButton1;  // "Utilizzare la data rilevata sul pc"
  QRadioButton* RadioButton2;  // "Utilizzare una determinata data"
  QDateEdit* DateTimePicker1;
  QPushButton* BitBtn1;  // "OK"
  QPushButton* BitBtn2;  // "Annulla"

  bool Confermato = false;

 public slots:
  void BitBtn1Click();
  void BitBtn2Click();
  void RadioButton1Click();

 protected:
  void showEvent(QShowEvent* evento) override;
  void hideEvent(QHideEvent* evento) override;
  void FormCreate();
  void FormShow();
};

// Lets the person choose between the computer's date and a fixed date; true when confirmed,
// and then DataPcOk and DataRiferimento hold the choice (the caller runs ImpostaDataLavoro).
bool SceltaDataRiferimento();

}  // namespace qo

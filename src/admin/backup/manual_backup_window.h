#pragma once

// The manual backup window "Salvataggi Dati": a backup at once into one chosen folder, or a
// copy of the data into the exchange folder for another program. It runs the backup engine
// with settings of its own and puts the settings back afterwards.

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qo {

namespace platform {
class GruppoRadio;
}

// What the window asks: the values of its controls.
struct DatiSalvataggioManuale {
  int modo = 0;              // RadioGroup2: 0 backup copies, 1 exchange between programs
  bool ottimizza = false;    // CheckBox14
  int nuovaCartella = 0;     // RadioGroup1: 0 no, 1 folder name A, 2 folder name B (dated)
  bool cartella[3] = {false, false, false};  // RadioButton1..3
  QString percorso[3];       // Edit11..Edit13
  bool cartellePeriodiche = false;  // CheckBox1
};

// Folder name A ("Salvataggio " and the product name) and B (A, a blank and the working date
// as a sortable text).
QString NomeCartellaSalvataggioA();
QString NomeCartellaSalvataggioB();
// The exchange folder for another program and its parent.
QString CartellaScambioProgrammi();
QString CartellaScambioProgrammiSuperiore();

// The last folder typed for an ordinary manual backup (kept while the program runs).
extern QString CartellaSalvataggioManuale;

// Runs the backup the window asks for: the engine's settings are set for the run and put
// back afterwards in every case. Shows "Salvataggio Dati terminato" when the chosen folders
// were saved, else says that the backup did not succeed. Returns whether it succeeded.
bool EseguiSalvataggioManuale(const DatiSalvataggioManuale& dati);

class TFormSavPer : public QDialog {
  Q_OBJECT

 public:
  explicit TFormSavPer(QWidget* genitore = nullptr);

  void Riempi(const DatiSalvataggioManuale& dati);
  DatiSalvataggioManuale Leggi() const;

  platform::GruppoRadio* RadioGroup2;
  QLabel* Label1;
  QCheckBox* CheckBox14;
  platform::GruppoRadio* RadioGroup1;
  QRadioButton* RadioButton[3];
  QLineEdit* Edit[3];
  QPushButton* BitBtnSfoglia[3];
  QLabel* LabelData[3];
  QCheckBox* CheckBox1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QWidget* PanelPulsanti;

 public slots:
  void FormShow();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void Sfoglia(int indice);
  void RadioButton1Click();
  void RadioGroup2Click();

 protected:
  void showEvent(QShowEvent* evento) override;
};

// The entry of the "Utilità" menu: access check, the window, the backup.
void ApriSalvataggioDati();

}  // namespace qo

#pragma once

// The window "Calcola la media delle vendite": the average daily sales of the chosen articles
// up to a chosen date or to each article's last sale.

#include "foundation/windows/modal_window.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace qo {

class PannelloInfoMagazzino;
struct OpzioniMediaVendite;

class TFormPnMAgg : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormPnMAgg(QWidget* genitore = nullptr);

  QLabel* Label1;
  QGroupBox* GroupBox1;
  QRadioButton* RadioButton1;
  QDateEdit* DateTimePicker1;
  QRadioButton* RadioButton2;
  QLabel* Label2;
  QCheckBox* CheckBox33;
  QProgressBar* ProgressBar1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* Button_log;
  PannelloInfoMagazzino* Info;

  OpzioniMediaVendite Opzioni() const;
  // The run on the chosen articles, with its log lines and messages.
  void CalcolaMediaVendite();

 public slots:
  void BitBtn1Click();
};

// Opens the window on the articles archive (its module and module 12), after the search of the
// articles when "Ricerca degli Articoli" is on.
void ApriFinestraMediaVendite();

}  // namespace qo

#pragma once

// The interest calculator window "Calcolo degli interessi" (TFormCalcIn), opened from the
// calculator with its result as the amount.

#include "foundation/windows/modal_window.h"

#include <QDate>
#include <QString>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace qo {

// The dates last used, kept for the rest of the run (invalid until the first opening), and
// the text of the last result given back.
extern QDate DataDalInteressi;
extern QDate DataAlInteressi;
extern QString RisultatoCalcoloInteressi;
// Puts the three globals above back to their start values (AzzeraStatoFondamenta calls it); a
// global added to this file gets its start value there too.
void AzzeraStatoCalcoloInteressi();

// Opens the window on the amount text. accettato tells whether "Riporta" closed it;
// risultato is then the capital plus interest as shown, otherwise the amount as passed.
void ApriCalcoloInteressi(bool& accettato, const QString& importo, QString& risultato);

class TFormCalcIn : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormCalcIn(QWidget* genitore = nullptr);

  QLineEdit* Edit_Importo;
  QLineEdit* Edit_Tasso;
  QDateEdit* DateTimePicker1;
  QDateEdit* DateTimePicker2;
  QLabel* Label_Giorni;
  QLabel* Label_Anni;
  QLineEdit* Edit_Interessi;
  QLineEdit* Edit_Totale;
  QCheckBox* CheckBox_Capitalizza;
  QPushButton* Button_Calcola;
  QPushButton* Button_Riporta;
  QToolButton* SpeedButton_CopiaTotale;
  QToolButton* SpeedButton_CopiaInteressi;
  QPushButton* Button_Chiudi;

  bool Accettato = false;

  void CalcolaInteressiClick();
  void Button_RiportaClick();
  void Edit_ImportoExit();
  void Edit_TassoExit();
};

}  // namespace qo

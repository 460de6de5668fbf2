#pragma once

// The date calculator "Calcola date" (TFormCalcDate): the program's date picker and a small
// calculator of dates and spans.

#include "foundation/windows/modal_window.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
namespace qo::platform {
class Griglia;
}  // namespace qo::platform
class QToolButton;

namespace qo {

namespace platform {
class GruppoRadio;
}

// Opens the window. In picker mode (selezione) the answer is the day chosen ("" after
// "Cancella data"); otherwise, with riporta, the calculator's result field. The answer keeps
// the start text when the window is closed without confirming.
void CalcolaDate(const QString& inizio, bool riporta, bool selezione, QString& risultato);

class TFormCalcDate : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormCalcDate(QWidget* genitore = nullptr);

  QLabel* Panel_Data;
  QLabel* Label_GiornoAnno;
  QLabel* Label_Settimana;
  QToolButton* SpeedButton_CopiaGiorno;
  QToolButton* SpeedButton_CopiaSettimana;
  platform::Griglia* StringGrid_Calendario;
  QLabel* Panel_Mese;
  QLabel* Panel_Anno;
  QSpinBox* UpDown_Mese;
  QSpinBox* UpDown_Anno;
  QPushButton* Button_Oggi;
  platform::GruppoRadio* RadioGroup_Calcolo;
  QLabel* Label_DallaData;
  QLineEdit* Edit_Data1;
  QLabel* Label_Secondo;
  QLineEdit* Edit_Data2;
  platform::GruppoRadio* RadioGroup_Unita;
  platform::GruppoRadio* RadioGroup_Somma;
  QLabel* Label_Risultato;
  QLineEdit* Edit_Risultato;
  QToolButton* SpeedButton_CopiaRisultato;
  QPushButton* Button_Chiudi;
  QPushButton* Button_Help;
  QPushButton* Button_Conferma;
  QPushButton* Button_Calcola;
  QPushButton* Button_CancellaData;

  bool Selezione = false;
  bool Confermato = false;
  bool DisegnoAttivo = false;
  QString UltimaDataDisegnata;
  QString Oggi;
  bool SecondoCampoUltimo = false;  // the second field was the last one left

  bool ModoGiorni() const;  // "Giorni/Sett./Mesi"
  int Unita() const;
  void MostraGiornoSettimana(const QString& testo);
  void MostraCalendario(bool dalCampo);
  void AggiornaModoCalcolo(bool azzera);
  void Calcola();

  void StringGrid_CalendarioClick(int riga, int colonna);
  void UpDownRilascio();
  void Button_ConfermaClick();
  void Button_CancellaDataClick();
  void Button_OggiClick();
  void Edit_Data1Exit();
  void Edit_Data2Exit();
};

}  // namespace qo

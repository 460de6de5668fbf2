#pragma once

// The calculator window "Calcolatrice" (TFormCalc): an expression with memory, a paper roll
// and the way into the date and interest calculators.

#include "foundation/tools/calculator.h"
#include "foundation/windows/modal_window.h"

#include <QString>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace qo {

// Opens the calculator. With riporta the expression is calculated at once and "Riporta"
// gives the result back; the answer is the result field's text when the window was left
// with "Riporta" (or through the interest calculator's "Riporta"), otherwise the
// expression exactly as passed.
QString ApriCalcolatrice(const QString& espressione, bool riporta);
inline void ApriCalcolatrice(const QString& espressione, bool riporta, QString& risultato) {
  risultato = ApriCalcolatrice(espressione, riporta);
}

class TFormCalc : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormCalc(QWidget* genitore = nullptr);

  QComboBox* Edit_Espressione;
  QLineEdit* Edit_Risultato;
  QPushButton* Button_Calcola;
  QPushButton* Button_Uguale;
  QPushButton* Button_Riporta;
  QPushButton* Button_MPiu;
  QPushButton* Button_MMeno;
  QPushButton* Button_Mc;
  QPushButton* Button_Rm;
  QToolButton* SpeedButton_Funzione;
  QToolButton* SpeedButton_Risultato;
  QToolButton* SpeedButton_Cancella;
  QToolButton* SpeedButton_Incolla;
  QToolButton* SpeedButton_Copia;
  QPushButton* Button_Copy;
  QPushButton* Button_Date;
  QPushButton* Button_Interessi;
  QCheckBox* CheckBox_Scientifica;
  QCheckBox* CheckBox_Decimali;
  QComboBox* ComboBox_Decimali;
  QLabel* Label_Funzioni;
  QListWidget* ListBox_Funzioni;
  QPlainTextEdit* Memo_Rotolo;
  QPushButton* Label_Cancella;
  QPushButton* Button_Help;
  QPushButton* Button_Chiudi;

  // State of one opening.
  double MemoriaCalcolatrice = 0;
  double UltimoRisultato = 0;
  int ErroreCalcolo = 0;
  QString MessaggioCalcolo;
  bool Accettato = false;
  bool RotoloCambiato = false;
  bool Riporta = false;

  int CodiceRisultato() const;
  // The calculation step: the result field, UltimoRisultato and the error follow it.
  EsitoCalcolo Calcola();
  void AbilitaMemoria();
  void DisponiTasti();
  void MostraRotolo();
  void PortaInEspressione(const QString& valore);
  QString Espressione() const;
  void ImpostaEspressione(const QString& testo);

  void Button_CalcolaClick();
  void Button_RiportaClick();
  void Button_MPiuClick();
  void Button_MMenoClick();
  void Button_McClick();
  void Button_RmClick();
  void SpeedButton_FunzioneClick();
  void SpeedButton_RisultatoClick();
  void SpeedButton_CancellaClick();
  void SpeedButton_IncollaClick();
  void SpeedButton_CopiaClick();
  void Button_CopyClick();
  void Button_DateClick();
  void Button_InteressiClick();
  void CheckBox_ScientificaClick();
  void CheckBox_DecimaliClick();
  void Label_CancellaClick();
  void Button_HelpClick();

 private:
  std::vector<QPushButton*> tastiScientifici_;
};

}  // namespace qo

#pragma once

// The quick change and deletion of registrations (TFormpModDaa).

#include "cashjournal/quick_change.h"
#include "foundation/windows/modal_window.h"
#include "platform/grid.h"

#include <QDate>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qo {

// The period remembered between openings within one run (null: not opened yet).
extern QDate DataDalModificaRapida;
extern QDate DataAlModificaRapida;
void AzzeraStatoModificaRapida();

class TFormpModDaa : public FinestraModale {
  Q_OBJECT

 public:
  TFormpModDaa(QWidget* genitore, const QString& codice, bool sceltaConto, int modo);

  QLabel* Label1;
  QComboBox* ComboBox1;
  QDateEdit* DateTimePicker1;
  QDateEdit* DateTimePicker2;
  QRadioButton* RadioButton1;
  QLineEdit* Edit1;
  QLabel* Label5;
  QLineEdit* Edit2;
  QPushButton* Button_RicGpp1;
  QPushButton* Button_RicGpp2;
  QRadioButton* RadioButton4;
  QWidget* Panel_Tab;
  platform::Griglia* StringGrid1;
  QPushButton* BitBtn4;
  QCheckBox* CheckBox1;
  QPushButton* BitBtn5;
  QPushButton* BitBtn_SelCod;
  QPushButton* BitBtn7;
  QPushButton* BitBtn6;
  QRadioButton* RadioButton2;
  QRadioButton* RadioButton3;
  QPushButton* BitBtn1;
  QLabel* Label6;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;

  QString CodiceIniziale;
  QString CodiceRisultato;
  int Modo = 0;

  QList<RigaTabellaCodici> RigheTabella() const;
  void ImpostaRigheTabella(const QList<RigaTabellaCodici>& righe);
  void AggiornaAspetto();
  void BitBtn1Click();
  void BitBtn4Click();

 private:
  // The checks shared by the two commands; false when the command stops.
  bool Preparazione();
  void ScegliCodice(QLineEdit* campo);
};

}  // namespace qo

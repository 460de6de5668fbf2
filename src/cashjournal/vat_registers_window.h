#pragma once

// The window of the VAT registers and the settlement (TFormRegIVA): the choices, the
// calculation into one editable table, and its print.

#include "cashjournal/vat_registers.h"
#include "foundation/windows/modal_window.h"
#include "platform/grid.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace qo {

// The two texts kept in the last-used values: surcharge and previous credit, each cleaned and
// ended by "|"; and back.
QString ComponiParametriLiquidazione(const QString& maggiorazione, const QString& credito);
void LeggiParametriLiquidazione(const QString& testo, QString& maggiorazione, QString& credito);

class TFormRegIVA : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormRegIVA(QWidget* genitore = nullptr);

  QCheckBox* CheckBox_Vend;
  QCheckBox* CheckBox_Acqu;
  QCheckBox* CheckBox_Liqu;
  QLineEdit* Edit_Cred;
  QLineEdit* Edit_Magg;
  QGroupBox* GroupBox_Vend;
  QGroupBox* GroupBox_Acqu;
  QListWidget* CheckListBox_Vend;
  QListWidget* CheckListBox_Acqu;
  QPushButton* Button_AttDis_Vend;
  QPushButton* Button_AttDis_Acqu;
  QSpinBox* SpinEdit3_Anno;
  QComboBox* ComboBox_Per;
  QComboBox* ComboBox1;
  QLineEdit* Edit3_Titolo;
  QCheckBox* CheckBox_Crea;
  QToolButton* SpeedButton_Crea;
  QPushButton* Button_Calc;
  QPushButton* Button_St;
  QPushButton* BitBtn_Scad;
  QPushButton* Button_Calcolatrice;
  QPushButton* BitBtn2;
  QLabel* Label25;
  platform::Griglia* StringGrid3;

  // The choices of the window as the calculation takes them.
  ParametriRegistriIva Parametri() const;
  const RegistroIva& Registro() const { return registro_; }

  // Fills the window; the year proposed is anno, or the working year when anno is 0.
  void PreparaFinestraRegistri(int anno = 0);
  void CalcolaRegistriIva();
  void StampaRegistroIva();
  void CreaTitoloRegistro();
  void AggiornaVisibilita();
  void Button_AttDisClick(bool vendite);
  // The last row with any text in the descriptive to "Imposta" columns.
  int UltimaRigaRegistro() const;

 private:
  void MostraRegistro();
  void ColoraCella(int colonna, int riga, platform::AspettoCella& aspetto) const;

  RegistroIva registro_;
  bool tuttiVend_ = false;
  bool tuttiAcqu_ = false;
  QString configurazioneStampa_;
};

// Opens the window (modal) on the year anno (0: the working year) and keeps its surcharge and
// previous credit afterwards.
void ApriRegistriIva(int anno);

}  // namespace qo

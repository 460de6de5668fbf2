#pragma once

// The window in which the total a document (or one row) must reach is typed, or derived from
// the current total by quick rounding buttons, with what is to change to reach it: the price or
// the discount, of the current row or of every row.

#include "foundation/windows/modal_window.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qo {

namespace platform {
class GruppoRadio;
}

// The rounding buttons on a working total: "Togli" cuts down to the unit (1), the ten (2) or the
// hundred (3) below; "Arrotonda" rounds to them. The text as the edit box shows it.
QString TotaleTolto(double totale, int codice);
QString TotaleArrotondato(double totale, int codice);

// True when confirmed with "OK"; then totale, soloRigaAttuale, cambiaPrezzo and scontoInteri
// hold the choice (left as they were otherwise).
bool AdeguaTotaleDocumento(const QString& caption, const QString& messaggio, double& totale,
                           bool& soloRigaAttuale, bool& cambiaPrezzo, bool& scontoInteri,
                           bool ambitoAbilitato, bool ambitoVisibile, bool notaCentesimo);

class TFormLegTot : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormLegTot(QWidget* genitore = nullptr);

  QLabel* Label_Messaggio;
  QLineEdit* Edit_Totale;
  QPushButton* Button_TogliDecimali;
  QPushButton* Button_TogliUnita;
  QPushButton* Button_TogliDecine;
  QPushButton* Button_ArrDecimali;
  QPushButton* Button_ArrUnita;
  QPushButton* Button_ArrDecine;
  QPushButton* Button_Ripristina;
  QPushButton* Button_Calcolatrice;
  platform::GruppoRadio* RadioGroup_Ambito;  // " Modifica solo ... "
  platform::GruppoRadio* RadioGroup_Modo;    // " Modifica ... "
  QCheckBox* CheckBox_ScPiu;                 // "10+5..."
  QLabel* Label_Centesimo;
  QPushButton* BitBtn_OK;
  QPushButton* BitBtn_Annulla;

  double TotaleIniziale = 0.0;
  double TotaleLavoro = 0.0;

  void Prepara(const QString& caption, const QString& messaggio, double totale,
               bool ambitoAbilitato, bool ambitoVisibile, bool notaCentesimo);
  void Riformatta();

 protected:
  void FormShow() override;

 private:
  void MostraScPiu();
};

}  // namespace qo

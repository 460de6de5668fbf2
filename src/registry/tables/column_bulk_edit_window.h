#pragma once

// The dialog of the bulk column edit (TFormModCol, "Modifica rapida dei dati") and the routine
// through which the editors of document rows, goods loading, retail sale and the cash journal
// change a column of their grids in one go.

#include "foundation/windows/modal_window.h"
#include "registry/tables/column_bulk_edit.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace qo::platform {
class GruppoRadio;
}

namespace qo {

// What the dialog remembers during a run: the last operation confirmed, "qualsiasi", the
// operator, the new value, the number and the rounding code.
struct ScelteModificaColonna {
  int operazione = 0;
  bool qualsiasi = false;
  int operatore = 0;
  QString nuovoValore;
  QString numero;
  int codiceArrotondamento = 0;
};
extern ScelteModificaColonna ModificaColonnaRicordata;
// Back to the start values (AzzeraStatoArchivi calls it).
void AzzeraStatoModificaColonna();

class TFormModCol : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormModCol(QWidget* genitore = nullptr);

  QGroupBox* GroupBox1;
  QRadioButton* RadioButton[10];  // 1..9: the operations
  QLabel* Label_Vecchio;
  QLineEdit* Edit_Vecchio;  // Valore precedente / Valore da sostituire / separator
  QCheckBox* CheckBox_Qualsiasi;
  QLabel* Label_Nuovo;
  QLineEdit* Edit_Nuovo;  // a (nuovo valore) / replacement / value
  QLineEdit* Edit_Numero;
  QComboBox* ComboBox_Operatore;
  platform::GruppoRadio* RadioGroup_Arr;  // normale, per eccesso, per difetto
  QLineEdit* Edit_Prefisso;
  QLineEdit* Edit_Suffisso;
  QSpinBox* SpinEdit_Inizio;
  QSpinBox* SpinEdit_Incremento;
  QSpinBox* SpinEdit_Lunghezza;
  QCheckBox* CheckBox_Sostituisci;
  QLineEdit* Edit_Separatore;
  QCheckBox* CheckBox_Prefisso;
  QLineEdit* Edit_Arrotondamento;
  QPushButton* Button_Arrotondamento;
  platform::GruppoRadio* RadioGroup_Parte;
  QSpinBox* SpinEdit_N;
  QLineEdit* Edit_SepParte;
  QCheckBox* CheckBox_Tutte;  // Tutte le righe
  QSpinBox* SpinEdit_Da;
  QSpinBox* SpinEdit_A;
  QPushButton* BitBtn1;  // OK
  QPushButton* BitBtn2;  // Annulla

  // The fields of the chosen operation shown, the others hidden.
  void MostraCampi();
  int Operazione() const;

  QString TitoloColonna;
  int CodiceArrotondamento = 0;
};

// Shows the dialog for a column; true when confirmed and its checks passed, with the
// parameters in p.
bool ChiediModificaColonna(const QString& titoloColonna, const QString& valoreCorrente, bool testo,
                           int ultimaRiga, int rigaCorrente, ParametriModificaColonna& p);
// Edits a column of the rows over the used rows 1..ultimaRiga, the dialog headed with the
// column's text in row 0 and offering the current row's value: the columns of the set are
// texts, the others numbers read and written with the format code. True when the dialog was
// confirmed and passed its checks (also when the edit then stopped at "Valori da..a errati").
bool ModificaColonnaRighe(RigheDiCelle righe, int colonna, int rigaCorrente, int codiceFormato,
                          int ultimaRiga, const ColonneTesto& colonneTesto);
// The same on the grid's current column and row.
inline bool ModificaRapidaColonna(platform::Griglia& griglia, int codiceFormato, int ultimaRiga,
                                  const ColonneTesto& colonneTesto) {
  return ModificaColonnaRighe(griglia, griglia.currentColumn(), griglia.currentRow(), codiceFormato,
                              ultimaRiga, colonneTesto);
}
inline bool ModificaRapidaColonnaSg(platform::Griglia& griglia, int codiceFormato, int ultimaRiga,
                                    const ColonneTesto& colonneTesto) {
  return ModificaRapidaColonna(griglia, codiceFormato, ultimaRiga, colonneTesto);
}

}  // namespace qo

#pragma once

// The active warehouse of the windows that put articles into rows: the warehouse the articles
// searched and inserted are assigned to, and whether it is assigned at all. Each window keeps
// it as a stored code (the 0-based index, plus 1000 when no warehouse is assigned) and shows
// its caption; "Scelta Magazzino Attivo" lets the person choose it.

#include "foundation/windows/modal_window.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace qo {

// The 0-based warehouse and whether it is assigned to new rows.
extern int IndiceMagazzinoAttivo;
extern bool MagazzinoAttivoOk;
// Back to their start values (AzzeraStatoRigheDocumento calls it).
void AzzeraStatoMagazzinoAttivo();

// The state from a stored code: 0..999 assigned, from 1000 on not assigned (index code - 1000),
// the index kept within 0..NumMagazzini.
void ImpostaMagazzinoAttivo(int codice);
// The code to store (the locked warehouse while the origin-warehouse lock is on).
int CodiceMagazzinoAttivo();
// "Attivo: " + the warehouse's name, or "--> Nessun Magazzino Attivo <--".
QString TestoMagazzinoAttivo();
// The window; true when confirmed (never while the origin-warehouse lock is on).
bool ScegliMagazzinoAttivo();

class TFormMagDef : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormMagDef(QWidget* genitore = nullptr);

  QLabel* Label1;
  QComboBox* ComboBox_mm;
  QCheckBox* CheckBox_mm;
  QPushButton* Button1_si;
  QPushButton* Button4_annulla;
};

}  // namespace qo

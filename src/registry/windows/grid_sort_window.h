#pragma once

// The sort dialog of the grids (TFormTabOrd, caption "Ordinamento Dati"): any grid is sorted
// by one column, at once or after the person chose column, direction and column type.

#include "foundation/windows/modal_window.h"
#include "platform/grid.h"

#include <QString>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace qo::platform {
class GruppoRadio;
}

namespace qo {

// A sort ran on the last call (the rows were reordered).
extern bool OrdinamentoGrigliaFatto;
// The globals of this file back to their start values; AzzeraStatoArchivi calls it.
void AzzeraStatoOrdinamentoGriglia();

class TFormTabOrd : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormTabOrd(QWidget* genitore = nullptr);

  QLabel* Label1;
  QLabel* Label2;
  QComboBox* ComboBox1;
  platform::GruppoRadio* RadioGroup_Cre;
  platform::GruppoRadio* RadioGroup_Tp;
  QLabel* Label4;
  QProgressBar* ProgressBar1;
  QPushButton* BitBtn1;  // Ordina
  QPushButton* BitBtn2;  // Chiudi

  void BitBtn1Click();
};

// Sorts rows primaRiga .. ultimaRiga of the grid by a column, moving the columns from
// primaColonna on: at once with subito, else after the person chose in the dialog. Direction
// 0 descending, 1 ascending, 2 auto (numbers descending, texts ascending); numeric and date
// modes 0 no, 1 yes, 2 detect. A last row below the first row means the grid's last.
void OrdinaGriglia(platform::Griglia& griglia, const QString& titolo, const QString& sottotitolo,
                   int colonna, int primaColonna, int primaRiga, int ultimaRiga, int direzione,
                   int modoNumero, int modoData, bool subito);
inline void OrdinaGrigliaJv(platform::Griglia& griglia, const QString& titolo,
                            const QString& sottotitolo, int colonna, int primaColonna,
                            int primaRiga, int ultimaRiga, int direzione, int modoNumero,
                            int modoData, bool subito) {
  OrdinaGriglia(griglia, titolo, sottotitolo, colonna, primaColonna, primaRiga, ultimaRiga,
                direzione, modoNumero, modoData, subito);
}

}  // namespace qo

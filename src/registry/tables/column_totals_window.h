#pragma once

// The figures of one column of the search results (TFormArSomm, caption "Calcolo ..."): how
// many rows, the smallest and largest value, the mean and the sum, with the positive and the
// negative values apart; for a text column the number of rows and the longest text.

#include "foundation/windows/modal_window.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace qo {

// The figures the search window gathers: values above 0.000001 count as positive, below
// −0.000001 as negative, the others only in the row count. A missing positive minimum or
// negative maximum is 0. For a text column the longest text's length is in positivoMinimo.
struct TotaliColonna {
  double negativiSomma = 0, negativiMassimo = 0, negativiMinimo = 0, negativiConteggio = 0;
  double positiviSomma = 0, positiviMassimo = 0, positiviMinimo = 0, positiviConteggio = 0;
  double righe = 0;
};

// The smallest and the largest value of the column, whatever their signs (0 when it has no
// value apart from zero).
double MinimoComplessivo(const TotaliColonna& t);
double MassimoComplessivo(const TotaliColonna& t);

class TFormArSomm : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormArSomm(QWidget* genitore = nullptr);

  QTabWidget* PageControl1;  // "Totali", "Positivi", "Negativi"
  // Totali: the second label reads "Minimo", or "Lung. max" for a text column.
  QLabel* Label_TitMinimo;
  QLabel* Label_Elementi;
  QLabel* Label_Minimo;
  QLabel* Label_Massimo;
  QLabel* Label_Media;
  QLabel* Label_Somma;
  QLabel* Label_Negativi;
  QLabel* Label_Positivi;
  // Positivi and Negativi.
  QLabel* Label_PElementi;
  QLabel* Label_PMinimo;
  QLabel* Label_PMassimo;
  QLabel* Label_PMedia;
  QLabel* Label_PSomma;
  QLabel* Label_NElementi;
  QLabel* Label_NMinimo;
  QLabel* Label_NMassimo;
  QLabel* Label_NMedia;
  QLabel* Label_NSomma;
  QPushButton* BitBtn1;  // OK

  void Riempi(int codiceFormato, bool numerico, const TotaliColonna& t);

 private:
  QWidget* totaliNumerici_;
};

// Shows the figures of a column modally.
void MostraTotaliColonna(const QString& titolo, int codiceFormato, bool numerico,
                         const TotaliColonna& totali);

}  // namespace qo

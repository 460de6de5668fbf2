#pragma once

// The quantity summary of an article ("Riepilogo Quantità", TFormRp_Qta): the current,
// committed, incoming and available quantities of the article, each with the name the
// articles registry gives its field, and the one-line form shown beside the stock.

#include <QDialog>
#include <QString>

class QLabel;

namespace qo {

// The five texts of the summary, filled by the caller from the current article, already
// formatted: current (field 22), incoming (49), committed (47), available (68) and the code (3).
extern QString RiepilogoQtaAttuale;
extern QString RiepilogoQtaInArrivo;
extern QString RiepilogoQtaImpegnata;
extern QString RiepilogoQtaDisponibile;
extern QString RiepilogoQtaCodice;
void AzzeraStatoRiepilogoQuantita();
// The five texts from the current article of the rows editor.
void CaricaRiepilogoQuantitaArticolo();

// " (+incoming-committed=available)": empty when the available text is; no sign before a text
// that is empty or starts with "-".
QString TestoCalcoloDisponibile();
inline void TestoCalcoloDisponibile(QString& testo) {
  testo = TestoCalcoloDisponibile();
}

class TFormRp_Qta : public QDialog {
  Q_OBJECT

 public:
  explicit TFormRp_Qta(QWidget* genitore = nullptr);

  QLabel* Label_Articolo;
  // Value and field name of each quantity, in the window's order: current, committed,
  // incoming, available.
  QLabel* Label_Valore[4];
  QLabel* Label_Nome[4];

 public slots:
  void BitBtn_ChiudiClick();
  void Button_CalcolatriceClick();
};

// Opens the window on the five texts.
void RiepilogoQuantita();

}  // namespace qo

#pragma once

// The small input window "Leggi" (TFormLeggiStr), which asks for a single text or integer,
// and the phrase search of the grids built on it: a phrase is asked, the next cell holding it
// becomes the grid's current cell and is remembered so that the grid can paint it.

#include "foundation/windows/modal_window.h"

#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
namespace qo::platform {
class Griglia;
}  // namespace qo::platform
class QToolButton;

namespace qo {

// The text a field left out is given as.
inline const QString CampoNonVisualizzato = QStringLiteral("[...]");

// The phrase of the last search, in capitals, shared by every grid.
extern QString FraseRicercaGriglia;
// The cell found by the last search; −1, −1 when it found nothing.
struct Cella {
  int colonna = -1;
  int riga = -1;
  bool operator==(const Cella&) const = default;
};
extern Cella CellaTrovata;
extern bool TrovataInRigaZero;
// Puts the search state above back to their start values (AzzeraStatoFondamenta calls it); a
// global added to this file gets its start value there too.
void AzzeraStatoRicercaGriglia();

// Asks for a text; the initial text when cancelled (LeggiStringaConfermato tells whether the
// last one was confirmed). With offriCasella the box "Non visualizzare il campo" is offered and
// its answer is "[...]".
QString LeggiStringa(const QString& caption, const QString& etichetta, const QString& iniziale,
                     bool offriCasella);
inline void LeggiStringa(const QString& caption, const QString& etichetta, const QString& iniziale,
                         QString& risultato, bool offriCasella) {
  risultato = LeggiStringa(caption, etichetta, iniziale, offriCasella);
}
extern bool LeggiStringaConfermato;
// Asks for an integer; the initial value when cancelled. LeggiInteroConfermato tells whether
// the last one was confirmed.
int LeggiIntero(const QString& caption, const QString& etichetta, int iniziale);
extern bool LeggiInteroConfermato;

// Searches the phrase from the current cell on (or asks it and starts at the first row when
// chiedi is set or no phrase is remembered). The grid's cursor goes to the cell found, or
// just below the range when none; true when found.
bool CercaFraseGriglia(bool chiedi, platform::Griglia& griglia, int primaRiga, int ultimaRiga);
inline bool CercaFraseGrigliaJv(bool chiedi, platform::Griglia& griglia, int primaRiga,
                                int ultimaRiga) {
  return CercaFraseGriglia(chiedi, griglia, primaRiga, ultimaRiga);
}
// Records the grid's current cell (or none when trovata is false) in CellaTrovata; with
// ridisegna a changed cell repaints the grid and the answer is true.
bool EvidenziaCellaGriglia(platform::Griglia& griglia, bool trovata, bool ridisegna);
inline void EvidenziaCellaGrigliaJv(platform::Griglia& griglia, bool trovata, bool ridisegna) {
  EvidenziaCellaGriglia(griglia, trovata, ridisegna);
}

class TFormLeggiStr : public FinestraModale {
  Q_OBJECT

 public:
  explicit TFormLeggiStr(QWidget* genitore = nullptr);

  QLabel* Label1;
  QSpinBox* SpinEdit1;
  QLabel* Label2;
  QLineEdit* Edit1;
  QCheckBox* CheckBox1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton2;
};

}  // namespace qo

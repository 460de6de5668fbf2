#pragma once

// Parts the two windows on the warehouse journal (the analysis and the variation by year)
// build and read alike: the side of the movements, the text filters with their options and the
// customers' choice.

#include "analysis/frame/analysis_filters.h"

#include <QCheckBox>
#include <QLineEdit>

#include <array>
#include <cstddef>

class QGroupBox;
class QRadioButton;
class QWidget;

namespace qo {

// The group " Seleziona solo i movimenti relativi a ... " ("GroupBox_Lato") with
// "RadioButton_Vendite" (checked) and "RadioButton_Acquisti", side by side when inRiga, else one
// under the other.
QGroupBox* CreaSceltaLato(QWidget* genitore, bool inRiga, QRadioButton*& vendite,
                          QRadioButton*& acquisti);

// The text filters as their check boxes and boxes show them.
template <std::size_t N>
void LeggiFiltriTestoMag(const std::array<QCheckBox*, N>& attivi,
                         const std::array<QLineEdit*, N>& testi,
                         std::array<FiltroTestoAnalisi, N>& filtri) {
  for (std::size_t f = 0; f < N; ++f) {
    filtri[f].attivo = attivi[f]->isChecked();
    filtri[f].testo = testi[f]->text();
  }
}
// The four match options of the text filters.
OpzioniFiltroTesto LeggiOpzioniFiltroTesto(const QCheckBox* parziale, const QCheckBox* contenuto,
                                           const QCheckBox* ricLista, const QCheckBox* diverso);

// The customers' choice by the item of " Clienti ": 0 new, 1 regular, any other all.
SceltaClienti SceltaClientiDaVoce(int voce);

}  // namespace qo

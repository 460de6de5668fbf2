#pragma once

// The account combos of the cash-journal windows: filled with the accounts in use, copied,
// an item selected by account number or by text. Each works on the combo a window hands it.

#include <QString>

class QComboBox;

namespace qo {

// Fills the combo with CaricaVociConti (active_account.h).
void CaricaComboConti(QComboBox* combo, bool numerati);
// The target's items become a copy of the source's.
void CopiaComboItems(QComboBox* destinazione, const QComboBox* origine);
// Selects the first item whose account number is the code and gives 1; a blank code or no match
// selects nothing and gives 0.
int SelezionaComboCodice(const QString& codice, QComboBox* combo);
// Selects the item equal to the text (none when absent); the Ok form says whether it was found.
bool SelezionaComboTestoOk(QComboBox* combo, const QString& testo);
inline void SelezionaComboTesto(QComboBox* combo, const QString& testo) {
  SelezionaComboTestoOk(combo, testo);
}

}  // namespace qo

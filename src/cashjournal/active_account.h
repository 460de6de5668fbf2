#pragma once

// The active cash-journal account, kept by the cash-journal subsystem.

#include <QString>

class QComboBox;

namespace qo {

// The active account keeps all its movements in a single card (account kinds N, R, S).
extern bool SchedaUnicaOk;

// Makes the account with that description the active cash-journal account.
void ImpostaContoAttivo(const QString& descrizione);
// Fills the combo with the active accounts of "Conti.Dat" (numerati: with their numbers).
void CaricaComboConti(QComboBox* combo, bool numerati);

}  // namespace qo

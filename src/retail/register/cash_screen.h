#pragma once

// The touch receipt screen TFormCassa ("Stampa scontrino"): keypad, banknotes and coins,
// payment-kind buttons, vouchers and the printable preview of the receipt.

#include <QStringList>

namespace qo {

struct ValoriScontrino;

// Edits the receipt's values (payments, kinds, Abbuono, Resto, tax and lottery codes, check
// boxes) and hands them back; true when the receipt is to be printed.
bool ApriCassa(ValoriScontrino& valori);
// The non-fiscal receipt text of the preview.
QStringList ComponiAnteprimaScontrino(const ValoriScontrino& valori);

}  // namespace qo

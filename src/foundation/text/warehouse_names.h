#pragma once

// The names of the stock area and of its movement kinds, as lists and prints show them.

#include <QString>

namespace qo {

// The kind number, a blank and the kind's name; kinds 0 and 3 name a deferred invoice
// ("Fat.Diff.") when differita is set, a delivery note ("DdT") otherwise; an unknown kind
// gives the number and a blank.
void NomeMovimentoMagazzino(int tipo, bool differita, QString& testo);
void NomeMagazzino(QString& testo);  // "Movimenti"

}  // namespace qo

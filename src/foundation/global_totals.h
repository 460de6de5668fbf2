#pragma once

// The running totals and limits that the analyses keep for the whole run.

namespace qo {

// Running totals and limits of the analyses, reset at start by AzzeraTotaliGlobali.
extern long double TotaliGlobali[5];
extern double LimitiGlobali[2];

// Clears TotaliGlobali and sets LimitiGlobali to -1.
void AzzeraTotaliGlobali();

}  // namespace qo

#pragma once

// The batch code of production, built from a date by the coding chosen in the "Lotto"
// window.

#include <QString>

namespace qo {

// The settings of the "Lotto" window that CodiceLotto reads besides those kept in
// last_used_values.h (LottoSeparatore, LottoDopoCodiceOk, LottoAggiungiGiorniOk): the
// chosen coding (" Codifica ", 0 to 15), the days added to the start date and the start
// date itself (a date value; 1 or less means none, so the working date is used).
extern int LottoCodifica;
extern int LottoGiorni;
extern double LottoDataPartenza;

// The batch code of production: the date code of the "Lotto" settings (see LottoCodifica)
// and, with "Far precedere il lotto dal codice articolo" on and a prefix (the article
// code), the prefix, the chosen separator and the code.
void CodiceLotto(const QString& prefisso, QString& codice);

// The batch settings back to their start values (AzzeraStatoFondamenta calls it); a
// global added to this file gets its start value there too.
void AzzeraStatoCodificaLotti();

}  // namespace qo

#pragma once

// The daily takings TFormRpCorr ("Riepilogo giornaliero Incassi Vendita al Dettaglio"): the
// day's retail takings per payment kind read back from the cash journal, the cash drawer,
// their registration, print, RCH print and the register's closing.

namespace qo {

// True when the takings and withdrawal were registered.
bool ApriRiepilogoIncassi();

}  // namespace qo

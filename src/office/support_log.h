#pragma once

// The support-call log ("Hot Line") as the record editor opens it for a customer: the log
// window with its totals, and the search that prints a customer's summary.

#include "registry/windows/record_panel_services.h"

#include <QString>

namespace qo {

// TotaliHotLine, the totals the log computes for a customer, is declared with the registries'
// record panels' services (registry/windows/record_panel_services.h), which hand it to the
// record editor.

// Opens the log (modo 1 the log, 0 its search, 3 only the totals) for a customer; true when
// confirmed, the totals in totali.
bool ApriHotLine(int modo, int tipo, const QString& destinazione, const QString& utente,
                 const QString& campo6, const QString& codice, TotaliHotLine& totali);
// Searches the log of a customer and prints its summary; true when the summary was mailed.
bool RiepilogoHotLine(const QString& codice, const QString& destinazione, const QString& campo6,
                      bool stampa, const QString& campo15, const QString& utente);

}  // namespace qo

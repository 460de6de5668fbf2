#pragma once

// The statement summary window ("Riepilogo Estratti Conto"): the summary lines that the
// statement printing collected (RiepilogoEC), shown, sorted, searched and printed.

#include <QString>

namespace qo {

// Shows RiepilogoEC modally (with running balances per party when subtotali), then empties it.
void MostraRiepilogoEstrattiConto(const QString& paginaHelp, bool subtotali);

}  // namespace qo

#pragma once

// The statement summary window (TFormRpEstC, "Riepilogo Estratti Conto"): the summary lines
// that the statement printing collected (RiepilogoEC) with debit, credit and balance, shown
// and printed; it changes no file.

#include "receivables/statement_printing.h"

#include <QString>

namespace qo {

namespace platform {
class Griglia;
}

struct TotaliRiepilogoEC {
  double dare = 0.0, avere = 0.0, saldo = 0.0;
};
// One row per line in the order added (at least 100 rows). Without subtotali the balance of
// each line; with them a running balance that a totals line ("Totali ---> Dare ") shows and
// restarts, lines without amounts skipped.
TotaliRiepilogoEC RiempiGrigliaRiepilogoEC(platform::Griglia& griglia,
                                           const QList<VoceRiepilogoEC>& voci, bool subtotali);

// Shows RiepilogoEC modally, then empties it.
void MostraRiepilogoEstrattiConto(const QString& paginaHelp, bool subtotali);

}  // namespace qo

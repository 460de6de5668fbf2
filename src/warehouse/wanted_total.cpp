/*
 * Brings a set of rows to a target total purely through the caller's callbacks. The gap is first
 * spread in proportion to the amounts, then single rows absorb the remainder, with the total
 * measured again after each correction. A gap that diverso ignores leaves the rows untouched.
 */
#include "warehouse/wanted_total.h"

#include "foundation/text/numeric_helpers.h"

#include <algorithm>

namespace qo {

namespace {

// One row takes the difference up to passi times, the total measured again after each.
void CorreggiRigaTotale(const OperazioniTotaleRighe& op, int r, int passi, double obiettivo,
                        double& d) {
  if (!op.assegnabile(r)) return;
  for (int i = 0; i < passi && op.diverso(d); ++i) {
    op.aggiungiImporto(r, d);
    d = obiettivo - op.totale();
  }
}

}  // namespace

double PortaRigheAlTotale(const OperazioniTotaleRighe& op, double obiettivo, int rigaAttuale,
                          bool soloRigaAttuale) {
  const int n = op.righe;
  double d = obiettivo - op.totale();
  if (n < 1 || !op.diverso(d)) return d;
  int bersaglio = rigaAttuale;
  if (!soloRigaAttuale) {
    bersaglio = 1;
    double massimo = 0.0;
    // Total and gap stay fixed during this pass, so the shares do not depend on row order: amounts
    // 60 and 40 with 10 missing get 6 and 4.
    const double totale = op.totale();
    for (int r = 1; r <= n; ++r) {
      if (!op.assegnabile(r)) continue;
      const double v = op.riferimento(r);
      if (v > 0.0 && v > massimo) {
        massimo = v;
        bersaglio = r;
      }
      op.aggiungiImporto(r, DividiReale(op.importo(r), totale) * d);
    }
    d = obiettivo - op.totale();
  }
  CorreggiRigaTotale(op, bersaglio, 9, obiettivo, d);
  if (!soloRigaAttuale && op.diverso(d) && n > 1) {
    const int giri = std::clamp(n, 3, 15);
    for (int i = 0; i < giri && op.diverso(d); ++i)
      CorreggiRigaTotale(op, std::clamp(op.casuale(n), 1, n), 3, obiettivo, d);
  }
  return d;
}

}  // namespace qo

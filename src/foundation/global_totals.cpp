/*
 * Defines run-wide totals and limits; the reset must repeat the limits' initial -1.
 */
#include "foundation/global_totals.h"

namespace qo {

long double TotaliGlobali[5] = {};
double LimitiGlobali[2] = {-1.0, -1.0};

void AzzeraTotaliGlobali() {
  for (long double& totale : TotaliGlobali) totale = 0;
  LimitiGlobali[0] = -1.0;
  LimitiGlobali[1] = -1.0;
}

}  // namespace qo

/*
 * Turns layout measures into cell text with the program's shared formatter.
 */
#include "printing/layout/layout_measures.h"

#include "foundation/text/number_format.h"

namespace qo {

QString TestoMisura(double valore) {
  return FormattaNumero(11, true, valore);
}

}  // namespace qo

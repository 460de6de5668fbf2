/*
 * Gives MostraManuale a body that invokes the placeholder macro with the function's name.
 */
#include "foundation/windows/manual_viewer.h"

#include "platform/placeholder.h"

namespace qo {

void MostraManuale(const QString& titolo, const QString& file, bool stampa, bool modificabile,
                   bool pulsanteWord) {
  QO_NON_ANCORA_COSTRUITO("MostraManuale");
}

}  // namespace qo

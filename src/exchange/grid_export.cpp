#include "exchange/grid_export.h"

#include "platform/placeholder.h"

namespace qo {

void EsportaGriglia(const platform::Griglia&, int colonne, int ultimaRiga, int primaRiga,
                    const QString& titolo, const QString& colonneScelte, bool opzioni) {
  QO_NON_ANCORA_COSTRUITO("EsportaGriglia", colonne, ultimaRiga, primaRiga, titolo, colonneScelte,
                          opzioni);
}

}  // namespace qo

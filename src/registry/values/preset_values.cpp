#include "registry/values/preset_values.h"

#include "platform/placeholder.h"

namespace qo {

void AzzeraValoriPreimpostati() {
  QO_NON_ANCORA_COSTRUITO("AzzeraValoriPreimpostati");
}

void AggiungiValore(const QString& valore, int numero) {
  QO_NON_ANCORA_COSTRUITO("AggiungiValore");
}

}  // namespace qo

/*
 * Holds the four texts that carry a town's name, postal code, province and region to callers, and
 * empties them together in AzzeraStatoComuni.
 */
#include "registry/windows/municipalities.h"

#include "platform/placeholder.h"

namespace qo {

QString ComuneTrovato;
QString CapTrovato;
QString ProvinciaTrovata;
QString RegioneTrovata;

void AzzeraStatoComuni() {
  ComuneTrovato.clear();
  CapTrovato.clear();
  ProvinciaTrovata.clear();
  RegioneTrovata.clear();
}

bool CercaComune(const QString& citta, bool modoCap, bool forzaLista) {
  QO_NON_ANCORA_COSTRUITO("CercaComune", citta, modoCap, forzaLista);
  return false;
}

}  // namespace qo

/*
 * Holds the four result strings of a town lookup; the lookup leaves them empty and returns false
 * for whatever town and options it is given.
 */
#include "registry/values/municipalities.h"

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

// Without the municipalities tables no town is resolved.
bool CercaComune(const QString& citta, bool cap, bool forzaElenco) {
  QO_NON_ANCORA_COSTRUITO("CercaComune", citta, cap, forzaElenco);
  AzzeraStatoComuni();
  return false;
}

}  // namespace qo

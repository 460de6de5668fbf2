#include "registry/windows/search_window.h"

#include "platform/placeholder.h"

namespace qo {

bool RicercaElementi(RecArchivio* archivio, const QString& titolo, bool soloUno, bool tuttiOk,
                     bool nuovoOk, bool fotoOk, bool distintaOk, bool rapidaOk) {
  // No search window yet: nothing is chosen.
  QO_NON_ANCORA_COSTRUITO("RicercaElementi");
  if (archivio != nullptr) archivio->PElemtr = nullptr;
  return false;
}

}  // namespace qo

/*
 * Tells whether an archive really uses a logical field, turning its number into an active position
 * and checking the range before the name at that position is read.
 */
#include "registry/services/menu_names.h"

#include "registry/archive/archive_context.h"

namespace qo {

bool CampoLogicoPresente(const RecArchivio* archivio, int numero) {
  if (!archivio) return false;
  const int posizione = NumCampoAttivo(archivio, numero);
  if (posizione < 1 || posizione > archivio->Arita) return false;
  return !LeggiNomeCampo(archivio, posizione).trimmed().isEmpty();
}

}  // namespace qo

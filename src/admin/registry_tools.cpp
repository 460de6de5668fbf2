/*
 * Entry points for the administration windows of a registry. Each one hands its name and arguments
 * to QO_NON_ANCORA_COSTRUITO and changes nothing itself. Those returning bool answer false, which
 * a caller reads as "not confirmed" or "nothing created", so no follow-up work should start from
 * them.
 */
#include "admin/registry_tools.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

bool ParametriArchivio(RecArchivio* archivio) {
  QO_NON_ANCORA_COSTRUITO("ParametriArchivio", archivio);
  return false;
}

void PersonalizzazioneAnagrafica(RecArchivio* archivio) {
  QO_NON_ANCORA_COSTRUITO("PersonalizzazioneAnagrafica", archivio);
}

void ModificaRapidaAnagrafica(RecArchivio* archivio, bool serie) {
  QO_NON_ANCORA_COSTRUITO("ModificaRapidaAnagrafica", archivio, serie);
}

void OrdinaArchivio(RecArchivio* archivio) {
  QO_NON_ANCORA_COSTRUITO("OrdinaArchivio", archivio);
}

void ApriImportaDati(RecArchivio* archivio, int modo) {
  QO_NON_ANCORA_COSTRUITO("ApriImportaDati", archivio, modo);
}

bool ApriCreaArchivio() {
  QO_NON_ANCORA_COSTRUITO("ApriCreaArchivio");
  return false;
}

bool ApriDuplicaArchivio(int modo) {
  QO_NON_ANCORA_COSTRUITO("ApriDuplicaArchivio", modo);
  return false;
}

}  // namespace qo

#include "registry/services/registry_services.h"

#include "foundation/users/users.h"
#include "registry/archive/archive_structure.h"

namespace qo {

// The names of the three main registries (NomeElementiClienti, ...) are in
// registry_names.cpp.

bool HaCampoCosto(RecArchivio* archivio) {
  return EsistePaginaCosti(archivio);
}

void RicalcolaCampiVisibili(RecArchivio* archivio) {
  CalcolaCampiAttiviTutti(archivio);
}

int ModuloAccessoArchivio(Tarchivio tipo) {
  switch (tipo) {
    case AArticoli78:
      return 3;
    case AClienti7:
      return 1;
    case AFornitori7:
      return 2;
    default:
      return 23;
  }
}

int ModuloAccessoEstrattoConto(Tarchivio tipo) {
  switch (tipo) {
    case AArticoli78:
      return 3;
    case AClienti7:
      return 10;
    case AFornitori7:
      return 11;
    default:
      return 23;
  }
}

// The checks of LoginUtente do not change during its dialog loop, so ControlloAccessiAttivo
// answers here as it did there.
void AggiornaArchiviDopoLogin(bool entrato) {
  if (!ControlloAccessiAttivo()) return;
  ControlloCostiArticoli = 1;
  if (!entrato) return;
  ApplicaAccessoCostiArticoli(ArchivioArticoli);
  for (RecArchivio* archivio :
       {ArchivioArticoli, ArchivioClienti, ArchivioFornitori, ArchivioContatti})
    if (HaCampoCosto(archivio)) RicalcolaCampiVisibili(archivio);
}

}  // namespace qo

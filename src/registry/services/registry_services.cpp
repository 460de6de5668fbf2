#include "registry/services/registry_services.h"

#include <QCheckBox>

namespace qo {

// The names of the three main registries (NomeElementiClienti, ...) are in
// registry_names.cpp.

bool HaCampoCosto(RecArchivio* archivio) {
  return EsistePaginaCosti(archivio);
}

void RicalcolaCampiVisibili(RecArchivio* archivio) {
  CalcolaCampiAttiviTutti(archivio);
}

bool SpuntaAttiva(const QCheckBox& casella) {
  return !casella.isHidden() && casella.isChecked();
}

}  // namespace qo

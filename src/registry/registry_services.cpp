#include "registry/registry_services.h"

#include "platform/placeholder.h"
#include "registry/archive_record_file.h"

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

// Without the load's code allocation the next code is the highest one met plus one.
std::int32_t NuovoCodiceInterno(RecArchivio* archivio) {
  QO_NON_ANCORA_COSTRUITO("NuovoCodiceInterno");
  if (archivio == nullptr) return 1;
  return ++archivio->MAX_NUMCOD_EL;
}

// Without the formula recomputation: the text is stored and rewritten as it is.
void AggiornaElemento(RecArchivio* archivio, ELEM* elemento, const QString& testo) {
  QO_NON_ANCORA_COSTRUITO("AggiornaElemento");
  if (archivio == nullptr || elemento == nullptr) return;
  elemento->STR_ELEM.s = testo;
  AggiornaAnagrafica(archivio, elemento->NUM_REC, testo, true, elemento->CodiceInt);
}

bool SpuntaAttiva(const QCheckBox& casella) {
  QO_NON_ANCORA_COSTRUITO("SpuntaAttiva");
  return !casella.isHidden() && casella.isChecked();
}

}  // namespace qo

#include "registry/registry_services.h"

#include "platform/placeholder.h"

#include <QCheckBox>

namespace qo {

RecArchivio* ArchivioArticoli = nullptr;
RecArchivio* ArchivioClienti = nullptr;
RecArchivio* ArchivioFornitori = nullptr;
RecArchivio* ArchivioContatti = nullptr;

// With no registry options to read, each name is the registry's own title.
QString NomeElementiClienti() {
  QO_NON_ANCORA_COSTRUITO("NomeElementiClienti");
  return QStringLiteral("Clienti");
}

QString NomeElementiFornitori() {
  QO_NON_ANCORA_COSTRUITO("NomeElementiFornitori");
  return QStringLiteral("Fornitori");
}

QString NomeElementiArticoli() {
  QO_NON_ANCORA_COSTRUITO("NomeElementiArticoli");
  return QStringLiteral("Articoli");
}

// No registry is open yet, so none has a purchase-cost field to hide or list.
bool HaCampoCosto(RecArchivio* archivio) {
  QO_NON_ANCORA_COSTRUITO("HaCampoCosto");
  return false;
}

void RicalcolaCampiVisibili(RecArchivio* archivio) {
  QO_NON_ANCORA_COSTRUITO("RicalcolaCampiVisibili");
}

void NascondiCampiCosto(RecArchivio* archivio) {
  QO_NON_ANCORA_COSTRUITO("NascondiCampiCosto");
}

bool SpuntaAttiva(const QCheckBox& casella) {
  QO_NON_ANCORA_COSTRUITO("SpuntaAttiva");
  return !casella.isHidden() && casella.isChecked();
}

}  // namespace qo

#include "registry/registry_services.h"

#include "platform/placeholder.h"

#include <QCheckBox>

namespace qo {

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

bool HaCampoCosto(RecArchivio* archivio) {
  return EsistePaginaCosti(archivio);
}

void RicalcolaCampiVisibili(RecArchivio* archivio) {
  CalcolaCampiAttiviTutti(archivio);
}

void NascondiCampiCosto(RecArchivio* archivio) {
  QO_NON_ANCORA_COSTRUITO("NascondiCampiCosto");
}

bool SpuntaAttiva(const QCheckBox& casella) {
  QO_NON_ANCORA_COSTRUITO("SpuntaAttiva");
  return !casella.isHidden() && casella.isChecked();
}

}  // namespace qo

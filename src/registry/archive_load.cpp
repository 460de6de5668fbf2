/*
 * Answers a request to load an archive with false, without reading any file or changing the
 * context passed in.
 */
#include "registry/archive_load.h"

#include "platform/placeholder.h"

namespace qo {

bool CaricaArchivio(RecArchivio* archivio, const QString& nome, bool controlloRiscrittura,
                    bool mostraErrore) {
  QO_NON_ANCORA_COSTRUITO("CaricaArchivio");
  Q_UNUSED(archivio);
  Q_UNUSED(nome);
  Q_UNUSED(controlloRiscrittura);
  Q_UNUSED(mostraErrore);
  return false;
}

}  // namespace qo

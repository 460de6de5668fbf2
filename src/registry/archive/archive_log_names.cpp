/*
 * Builds the short texts naming an archive by NOME_ARCH7 and an element by NUM_REC.
 */
#include "registry/archive/archive_log_names.h"

namespace qo {

QString DescriviPerNonCostruito(const RecArchivio& archivio) {
  return archivio.NOME_ARCH7;
}

QString DescriviPerNonCostruito(const ELEM& elemento) {
  return QStringLiteral("elemento ") + QString::number(elemento.NUM_REC);
}

}  // namespace qo

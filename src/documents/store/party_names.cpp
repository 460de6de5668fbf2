/*
 * Builds the counterpart's name from the active header at each call, trimming after the
 * replacements so that a leading or trailing dash leaves no blank.
 */
#include "documents/store/party_names.h"

#include "documents/store/document_records.h"
#include "platform/placeholder.h"

namespace qo {

QString NomeIntestatarioDoc() {
  QO_NON_ANCORA_COSTRUITO("NomeIntestatarioDoc");
  QString nome =
      TestataDocAttiva.REC.DestFattNom1 + QLatin1Char(' ') + TestataDocAttiva.REC.DestFattNom2;
  nome.replace(QLatin1Char(':'), QLatin1Char(' ')).replace(QLatin1Char('-'), QLatin1Char(' '));
  return nome.trimmed();
}

}  // namespace qo

#include "receivables/statement_index.h"

#include "platform/placeholder.h"

#include <QtGlobal>

namespace qo {

void CaricaIndiceEstrattoConto(RecArchivio* archivio, bool compattazione, bool ripara) {
  QO_NON_ANCORA_COSTRUITO("CaricaIndiceEstrattoConto");
  Q_UNUSED(archivio);
  Q_UNUSED(compattazione);
  Q_UNUSED(ripara);
}

}  // namespace qo

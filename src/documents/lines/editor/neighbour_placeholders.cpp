#include "documents/lines/editor/neighbour_placeholders.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

RiportoDistinta RiportoDistintaBase;

void AzzeraStatoServiziMagazzinoDettaglio() {
  RiportoDistintaBase = RiportoDistinta{};
}

QString ListaMagazziniRighe() {
  QO_NON_ANCORA_COSTRUITO("ListaMagazziniRighe");
  return QString();
}

QString ScegliDaListinoPersonale(int codiceIntestatario) {
  QO_NON_ANCORA_COSTRUITO("ScegliDaListinoPersonale", codiceIntestatario);
  return QString();
}

bool ApriDistintaDocumento(RecArchivio* articoli, ELEM* articolo, int& record, int opzione) {
  QO_NON_ANCORA_COSTRUITO("ApriDistintaDocumento", articoli, record, opzione);
  (void)articolo;
  return false;
}

bool ApriDistintaArticolo(RecArchivio* articoli, int opzione, int opzione2) {
  QO_NON_ANCORA_COSTRUITO("ApriDistintaArticolo", articoli, opzione, opzione2);
  return false;
}

}  // namespace qo

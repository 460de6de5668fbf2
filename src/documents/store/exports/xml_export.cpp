#include "documents/store/exports/xml_export.h"

#include "documents/store/document.h"
#include "platform/placeholder.h"

namespace qo {

bool EsportaDocumentoXml(const Documento& doc, const RecArchivio* anagrafica,
                         const QString& file, int modo) {
  QO_NON_ANCORA_COSTRUITO("EsportaDocumentoXml", anagrafica != nullptr, file, modo);
  (void)doc;
  return false;
}

}  // namespace qo

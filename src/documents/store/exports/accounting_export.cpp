#include "documents/store/exports/accounting_export.h"

#include "documents/store/document.h"
#include "platform/placeholder.h"

namespace qo {

bool EsportaDocumentoTraf2000(Documento& doc, const RecArchivio* anagrafica, const QString& file,
                              bool accoda) {
  QO_NON_ANCORA_COSTRUITO("EsportaDocumentoTraf2000", anagrafica != nullptr, file, accoda);
  (void)doc;
  return false;
}

bool EsportaDocumentoContabile(const Documento& doc, const RecArchivio* anagrafica,
                               const QString& fileDocumenti, const QString& fileAnagrafiche,
                               bool accoda, int progressivo) {
  QO_NON_ANCORA_COSTRUITO("EsportaDocumentoContabile", anagrafica != nullptr, fileDocumenti,
                          fileAnagrafiche, accoda, progressivo);
  (void)doc;
  return false;
}

}  // namespace qo

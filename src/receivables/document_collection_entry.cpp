/*
 * Hands the arguments of a collection request to the placeholder macro and then returns false, so
 * a caller that tests the result goes on as if no collection had been posted.
 */
#include "receivables/document_collection_entry.h"

#include "platform/placeholder.h"

namespace qo {

bool IncassaDocumento(const QString& documento, const QString& numeroFattura, const QString& data,
                      const QString& nomeParte, const QString& importoDoc, const QString& giaPagato,
                      bool annulla, bool multiplo, bool clientiDiversi, bool tuttiContabilizzati) {
  QO_NON_ANCORA_COSTRUITO("IncassaDocumento", documento, numeroFattura, data, nomeParte, importoDoc,
                          giaPagato, annulla, multiplo, clientiDiversi, tuttiContabilizzati);
  return false;
}

}  // namespace qo

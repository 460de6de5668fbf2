#pragma once

// The entry of the collection window of a document or of a list of documents, as the
// document summaries call it.

#include <QString>

namespace qo {

// Opens the collection window for the current document type on one document (its number
// text) or on a list ("-n/yyyy/S-..."); true when the person confirmed and the collection was
// posted.
bool IncassaDocumento(const QString& documento, const QString& numeroFattura, const QString& data,
                      const QString& nomeParte, const QString& importoDoc, const QString& giaPagato,
                      bool annulla, bool multiplo, bool clientiDiversi, bool tuttiContabilizzati);

}  // namespace qo

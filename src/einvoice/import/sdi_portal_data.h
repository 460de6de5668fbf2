#pragma once

// The data downloaded from the exchange system's portal ("Leggi e Importa i dati scaricati dal
// Sistema di Interscambio"), imported into the documents of a summary.

#include <QList>
#include <QStringList>

namespace qo {

// Opens the import window on the summary's list (row 0 the titles, one row per document, as
// for the certified-mail reader); true when "Leggi e Importa" was pressed at least once, so
// that the summary reads its documents again. tipoDocumento: the store of the listed documents
// (issued or received invoices); the list comes back with the data imported.
bool ImportaDatiSdiPortale(QList<QStringList>& riepilogo, int tipoDocumento = 1);

}  // namespace qo

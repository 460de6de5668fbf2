#pragma once

// Deleting documents of one store (type, year and series): a range of numbers, each
// key, header and row marked deleted on the main files and on the mirror files under the
// store's shared lock, or the whole store of a year and series, its files removed under the
// store's exclusive lock. The last number used is set back so that no new document is numbered
// below a document that still exists.

#include <QString>

#include <vector>

namespace qo {

// Deletes the documents primo..ultimo of the store of tipo, anno and serie (nothing when ultimo <
// primo; the range is cut to the key file's last record). A document the user may not access is
// skipped. Each deleted document loses its PDF copies and, with fatturaElettronica, its e-invoice
// files. Afterwards, when the last number used lay in the range, it becomes the highest number
// still held by a document. Shows "Cancellato Documento N." / "Cancellati Documenti:" with the
// numbers, or "Nessun documento cancellato", and logs the deletion. Returns the numbers
// deleted.
std::vector<int> CancellaDocumentiIntervallo(int tipo, int anno, int serie, int primo, int ultimo,
                                             bool fatturaElettronica);

// Deletes the whole store of tipo, anno and serie after the question "Confermi la
// cancellazione di tutti i documenti relativi all'anno ...": with fatturaElettronica the
// documents' e-invoice files (their PDF copies stay), then the main files TST, KEY, DTT, DSV,
// NID, DAT and the mirror files TST, KEY, DTT, NID, DAT. Runs under the store's exclusive lock:
// false, with nothing removed, when another station holds the store or the answer is no.
bool CancellaTuttiDocumenti(int tipo, int anno, int serie, bool fatturaElettronica);

// The highest number of the store of tipo, anno and serie whose key is in use, up to massimo (0
// when none).
int UltimoNumeroPresente(int tipo, int anno, int serie, int massimo);

}  // namespace qo

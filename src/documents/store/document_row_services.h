#pragma once

// Row operations of the document store on the current document: the special row codes, the
// deletion of rows by criterion, the CONAI exemption of the header and the order references
// the rows cite.

#include <QString>

namespace qo {

// True for a code that marks a special row: the subtotal prefix of the type or a code
// starting with "NOTE_INT".
bool CodiceRigaSpeciale(const QString& codice);
// Deletes the rows of a kind: 1 with code and quantity 0, 2 without code and quantity 0, 3
// without code and description.
void EliminaRigheDettaglio(int modo);
// The header's CONAI exemption from the party's record.
void CalcolaEsenzioneConai();
// The order references ("ORDINE N.") the rows cite.
QString ElencoOrdiniCitati();

}  // namespace qo

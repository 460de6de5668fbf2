#pragma once

// Routines of the document store's header texts, document checks and XML export that its
// lists, names and numbering call.

#include <QString>

namespace qo {

// What the duplicate search compares: the type's setting when above 0, else 3 for orders
// (3, 7), 4 for quotes and 1 for the other types.
int CriterioDuplicatiDoc();
// " (" + "V" or "A" + NumDocAttivo + series letter + two-digit year + ")".
QString TestoRifDocumento();
// The short tag of the current document's sub-type.
QString SottotipoDocXml();
// The due dates of the current document as text within the width.
QString TestoScadenzeDoc(int larghezza);

}  // namespace qo

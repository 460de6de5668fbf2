#pragma once

// The elements of an archive by the text of one field, for the look-ups of a code typed or
// stored in a document row: one index per archive and field, built at the first look-up and
// built again after any change of an element list or an element's text (a load, a reload, an
// element added, changed or removed), so that a look-up costs the same with a thousand or a
// million elements.

#include <QString>

#include <cstdint>

namespace qo {

struct ELEM;
struct RecArchivio;

// Grows at every change of an element list or of an element's text, in any archive.
std::uint64_t VersioneElementi();
void SegnaElementiCambiati();

// The first element of the list whose field at posizione holds exactly codice followed by
// blanks only, the field upper-cased as QString::toUpper does unless numerico; null when none
// does. codice comes trimmed, and upper-cased unless numerico. The caller checks the element
// with its own comparison.
ELEM* ElementoConCodice(const RecArchivio* archivio, int posizione, bool numerico,
                        const QString& codice);

// The indexes dropped (AzzeraStatoArchivi calls it).
void AzzeraStatoIndiceCodici();

}  // namespace qo

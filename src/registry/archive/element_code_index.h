#pragma once

// The elements of an archive by the text of one field, for the look-ups of a code typed or
// stored in a document row: one index per archive and field, built at the first look-up and
// kept in step with the list's changes (an element added, changed or removed), built again
// after a load or reload or a change it cannot follow in place, so that a look-up costs the
// same with a thousand or a million elements. An index keeps no texts: about 24 bytes per
// element of the list.

#include <QString>

#include <cstdint>
#include <functional>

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

// The routines of the element lists keep the indexes in step with their changes:
// - a text set on an element: the change runs inside (cambia);
void CambiaTestoIndicizzato(ELEM* elemento, const std::function<void()>& cambia);
// - an element linked at the end of an archive's list (after the linking);
void IndiciElementoAccodato(const RecArchivio* archivio, ELEM* elemento);
// - an element about to be taken out of an archive's list (before the unlinking);
void IndiciElementoStaccato(const RecArchivio* archivio, const ELEM* elemento);
// - an archive's list freed or loaded, or an element overwritten whole (null: any archive).
void IndiciArchivioCambiato(const RecArchivio* archivio);

// Of the element lists' routines (archive_context.cpp), for the indexes: the walk's read-ahead
// of the element's text a few places on.
void PrelevaElementoAvanti(const ELEM* elemento);

// The answer of a look-up of an archive's elements that the indexes cannot give (a prefix of a
// field, a walk of the whole list), a miss included, remembered by the archive, the kind of
// look-up (tipo, the caller's) and the searched text while no element list or text changes
// (VersioneElementi): cerca runs only when that look-up has no answer remembered. So a code
// missing from a large registry, looked up again at each pass over a document's rows, walks
// the list once.
ELEM* RicercaRicordata(const RecArchivio* archivio, int tipo, const QString& testo,
                       const std::function<ELEM*()>& cerca);

// The indexes dropped (AzzeraStatoArchivi calls it).
void AzzeraStatoIndiceCodici();

}  // namespace qo

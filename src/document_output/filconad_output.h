#pragma once

// The Filconad file of the document of an output selection (the output window's Filconad
// page and its creation buttons, and the Filconad operation run without a window).

#include "document_output/filconad_export.h"

#include <QString>

#include <functional>

namespace qo {

struct DatiUscitaDoc;
struct Documento;

// The name part of the Filconad file of the document on show: the year, " DdT " for delivery
// notes (types 2 and 6) or " Fatt ", the number shown right-aligned with blanks in 4
// characters, and "-" with the series letter when the series is not the first.
QString ParteNomeFilconad(const DatiUscitaDoc& d, const QString& numeroMostrato);
// The same for the document of "Documento N.": the number it shows (NumeroDocStampa) when it
// can be read, else the number typed.
QString ParteNomeFilconad(const DatiUscitaDoc& d);
// The full name of that document's Filconad file (NomeFileFilconad).
QString FileFilconadDocumento(const DatiUscitaDoc& d);

// True when the supplier code the file needs is missing: one code for every document and no
// "Codice Fornitore" in the settings.
bool CodiceFornitoreFilconadMancante();

// The creation of the Filconad file of the document of "Documento N.": the print of the
// document is drawn with equal articles not grouped; without senzaAnteprima the preview shows
// first; then the file is written (silently with senzaAnteprima); with "Crea anche il PDF" the
// PDF copy follows. anteprima, when given, replaces the preview (tests).
EsitoFilconad CreaFilconadDocumento(
    const DatiUscitaDoc& d, bool senzaAnteprima,
    const std::function<void(const DatiUscitaDoc&)>& anteprima = nullptr);

// The Filconad operation without a window (operation 9, action 6): the file of the document
// written silently. Returns 1 when it was written, 0 otherwise (the reason is shown).
int CreaFilconadDocumenti(const DatiUscitaDoc& d);

}  // namespace qo

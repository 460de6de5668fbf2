#pragma once

// The registry element that the next e-mail concerns. A window that starts a print or a tool
// from a registry element (the record editor, the statement of account, a summary of one
// party) stores the element and its archive here and clears them when the work ends; the
// e-mail window, opened later from inside that work with no element of its own, takes them
// (its "Modelli" button and the placeholders of its models). The print that presets a
// recipient stores it here too. The reference lives with the registries it points into, so
// that the windows that set it reach it directly.

#include <QString>

namespace qo {

struct ELEM;
struct RecArchivio;

// The stored element and archive context (both null when none) and the recipient text a print
// preset (empty when none).
extern ELEM* ElementoEmail;
extern RecArchivio* ArchivioEmail;
extern QString DestinatarioEmail;

// Stores the element and its archive context for the e-mail window.
void ImpostaAnagraficaEmail(ELEM* elemento, RecArchivio* archivio);
// Clears the element, the archive context and the recipient text.
void AzzeraAnagraficaEmail();
// The recipient a print presets for the e-mail its preview sends (empty when none).
void ImpostaDestinatarioEmail(const QString& indirizzo);
QString DestinatarioEmailImpostato();

}  // namespace qo

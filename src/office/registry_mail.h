#pragma once

// The e-mail window as the registries open it on one element.

#include <QString>

namespace qo {

struct RecArchivio;
struct ELEM;

// The e-mail window addressed to a recipient, on a registry element.
void ApriFinestraEmail(const QString& destinatario, const QString& copia, const QString& nascosta,
                       RecArchivio* archivio, ELEM* elemento, int tipo, const QString& testo);
// The registry element the e-mail window takes its placeholders from, and its clearing.
void ImpostaAnagraficaEmail(ELEM* elemento, RecArchivio* archivio);
void AzzeraAnagraficaEmail();

}  // namespace qo

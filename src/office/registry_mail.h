#pragma once

// The e-mail window as the registries open it on one element.

#include <QString>

namespace qo {

struct RecArchivio;
struct ELEM;

// The e-mail window addressed to a recipient, on a registry element.
void ApriFinestraEmail(const QString& destinatario, const QString& copia, const QString& nascosta,
                       RecArchivio* archivio, ELEM* elemento, int tipo, const QString& testo);
// The registry element the e-mail window takes its placeholders from, and its clearing (the
// clearing also forgets the recipient a print preset).
void ImpostaAnagraficaEmail(ELEM* elemento, RecArchivio* archivio);
void AzzeraAnagraficaEmail();
// The recipient a print presets for the e-mail its preview sends (empty when none).
void ImpostaDestinatarioEmail(const QString& indirizzo);
QString DestinatarioEmailImpostato();

}  // namespace qo

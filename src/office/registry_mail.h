#pragma once

// The e-mail window as the registries open it on one element.

#include "registry/services/mail_reference.h"

#include <QString>

namespace qo {

struct RecArchivio;
struct ELEM;

// The e-mail window addressed to a recipient, on a registry element.
void ApriFinestraEmail(const QString& destinatario, const QString& copia, const QString& nascosta,
                       RecArchivio* archivio, ELEM* elemento, int tipo, const QString& testo);
// The registry element the e-mail window takes its placeholders from, its clearing and the
// recipient a print presets are registry/services/mail_reference.h.

}  // namespace qo

#pragma once

// Messages about files that several subsystems show in the same words.

#include "foundation/windows/messages/messages.h"

#include <QString>

namespace qo {

// "Errore nella scrittura del file:", the file's path on the next line and, when known, the
// reason on the line after.
inline void ErroreScritturaFile(const QString& percorso, const QString& motivo) {
  MostraErrore(QStringLiteral("Errore nella scrittura del file:") + QLatin1Char('\n') + percorso +
               (motivo.isEmpty() ? QString() : QLatin1Char('\n') + motivo));
}

}  // namespace qo

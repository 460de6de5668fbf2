#pragma once

// The tax-code calculator window: an Italian tax code computed from a person's data.

#include <QString>

namespace qo {

// Opens the calculator on the person's data; the computed code when the person pressed
// "Riporta" (offered only with puoRiportare), else the current code unchanged.
QString ApriCalcoloCodiceFiscale(const QString& cognome, const QString& nome,
                                 const QString& luogoNascita, bool puoRiportare,
                                 const QString& dataNascita, const QString& codiceCliente,
                                 const QString& codiceCorrente);

}  // namespace qo

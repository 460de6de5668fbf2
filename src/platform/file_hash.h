#pragma once

// Digests of whole files (the hash classes the preservation index lists its files with).

#include <QByteArray>
#include <QString>

namespace qo::platform {

// The SHA-256 digest of the whole file as upper-case hexadecimal digits. Empty, with the
// reason in Italian in errore and the I/O result set, when the file could not be opened or
// read to its end.
QByteArray ImprontaSha256File(const QString& percorso, QString& errore);

}  // namespace qo::platform

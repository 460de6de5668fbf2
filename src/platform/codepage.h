#pragma once

#include <QByteArray>
#include <QString>

namespace qo::platform {

// Stored single-byte texts are Windows-1252 (the euro sign is 0x80). These two routines
// are the only place where the conversion happens. A character that Windows-1252 cannot
// hold is written as "?".
QString DaWindows1252(const QByteArray& byte);
QByteArray AWindows1252(const QString& testo);

}  // namespace qo::platform

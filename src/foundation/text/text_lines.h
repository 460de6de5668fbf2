#pragma once

// The lines of a text held in memory (a paste, a text box, bytes already decoded), read as
// the program's text files are read.

#include <QString>
#include <QStringList>

namespace qo {

// The lines of a text: a line ends at CR LF, LF or a lone CR, and a line end at the very end
// closes the last line without opening another (an empty text has no lines).
inline QStringList RigheDiTesto(const QString& testo) {
  QString t = testo;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList righe = t.split(QLatin1Char('\n'));
  if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
  return righe;
}

}  // namespace qo

/*
 * Replaces characters one at a time to bring text down to plain ASCII. SoloAscii builds on
 * SenzaAccenti, and neither keeps state.
 */
#include "foundation/text/ascii_texts.h"

namespace qo {

QString SenzaAccenti(const QString& testo) {
  QString risultato;
  // Some letters grow to two characters; the margin of 8 spares a reallocation in texts with few
  // accents.
  risultato.reserve(testo.size() + 8);
  for (const QChar c : testo) {
    switch (c.unicode()) {
      case 0x00E0:  // à
        risultato += QStringLiteral("a'");
        break;
      case 0x00E8:  // è
      case 0x00E9:  // é
        risultato += QStringLiteral("e'");
        break;
      case 0x00EC:  // ì
        // Unlike the other letters, and unlike its own capital, ì gets no apostrophe.
        risultato += QLatin1Char('i');
        break;
      case 0x00F2:  // ò
        risultato += QStringLiteral("o'");
        break;
      case 0x00F9:  // ù
        risultato += QStringLiteral("u'");
        break;
      case 0x00C0:  // À
        risultato += QStringLiteral("A'");
        break;
      case 0x00C8:  // È
      case 0x00C9:  // É
        risultato += QStringLiteral("E'");
        break;
      case 0x00CC:  // Ì
        risultato += QStringLiteral("I'");
        break;
      case 0x00D2:  // Ò
        risultato += QStringLiteral("O'");
        break;
      case 0x00D9:  // Ù
        risultato += QStringLiteral("U'");
        break;
      default:
        risultato += c;
    }
  }
  return risultato;
}

QString SoloAscii(const QString& testo) {
  // The accents must go first, or the loop would turn them into blanks. The loop itself keeps the
  // length, one blank for each replaced QChar.
  QString risultato = SenzaAccenti(testo);
  for (QChar& c : risultato)
    if (c.unicode() < 32 || c.unicode() > 126) c = QLatin1Char(' ');
  return risultato;
}

}  // namespace qo

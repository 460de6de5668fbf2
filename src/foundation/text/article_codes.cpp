/*
 * Rewrites article codes according to the current settings, which are read anew at each call. One
 * routine changes letter case and order, the others remove the production suffix.
 */
#include "foundation/text/article_codes.h"

#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"

namespace qo {

void ConvertiMaiuscoleCodice(const QString& codice, QString& risultato) {
  if (ConversioneDescrizioni == 0) {
    risultato = codice.toUpper();
  } else if (ConversioneDescrizioni == 2) {
    // Both parts keep their inner order: ab12.c-3 gives "12-3" and "AB.C", joined as 12-3AB.C.
    QString altri;
    QString lettere;
    for (const QChar c : codice.toUpper()) {
      if (c.isLetter() || c == QLatin1Char('.')) {
        lettere += c;
      } else {
        altri += c;
      }
    }
    risultato = altri + lettere;
  } else {
    risultato = codice;
  }
}

void CodiceSenzaSuffisso(const QString& codice, QString& risultato) {
  risultato = PulisciTesto(codice);
  if (!ProduzioneAttiva()) return;
  // AB+10+2 becomes AB; a code that starts with "+" becomes empty.
  const qsizetype piu = risultato.indexOf(QLatin1Char('+'));
  if (piu >= 0) risultato.truncate(piu);
}

void CodiceSenzaSuffissoOpz(const QString& codice, bool togli, QString& risultato) {
  if (togli) {
    CodiceSenzaSuffisso(codice, risultato);
  } else {
    risultato = codice;
  }
}

}  // namespace qo

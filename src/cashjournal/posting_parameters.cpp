#include "cashjournal/posting_parameters.h"

#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/text/text_utils.h"
#include "foundation/text/field_lists.h"

namespace qo {

QString ParametriPnotaDefault() {
  return QStringLiteral("S|04|EIF01|S|05|EIF01|S|06|EIF01|");
}

// A list that holds nothing but "|" and blanks, or fewer than the 9 characters of three
// empty groups, posts nothing.
bool ParametriPnotaVuoti(const QString& lista) {
  return lista.size() < 9 || TestoVuoto(QString(lista).remove(QLatin1Char('|')));
}

QString ConvertiParametriPnota(const QString& lista, bool sempre) {
  // The earlier layout held the movement code where the account now stands: a second field
  // of 4 or more characters starting with "E", "U" or "X" beside a short third one.
  QString resto = lista;
  CampoSuccessivoPulito(resto);
  const QString secondo = CampoSuccessivoPulito(resto);
  const QString terzo = CampoSuccessivoPulito(resto);
  const bool vecchio = secondo.size() >= 4 &&
                       (secondo.startsWith(u'E') || secondo.startsWith(u'U') ||
                        secondo.startsWith(u'X')) &&
                       terzo.size() < 4;
  if (!sempre && !vecchio) return lista;
  resto = lista;
  QString risultato;
  for (int gruppo = 1; gruppo <= 4; ++gruppo) {
    if (gruppo == 4 && resto.isEmpty()) break;
    const QString flag = CampoSuccessivoPulito(resto);
    const QString conto = CampoSuccessivoPulito(resto);
    const QString codice = CampoSuccessivoPulito(resto);
    risultato += FormattaCampo(flag) + FormattaCampo(codice) + FormattaCampo(conto);
  }
  return risultato;
}

void ImpostaParametriPnotaDoc() {
  if (!TestoVuoto(QString(ParametriPnotaFatture).remove(QLatin1Char('|')))) return;
  // The local copy is written from the shared value, so it is normally in the current
  // layout: it is converted only when its own fields show the earlier one, never forced.
  ParametriPnotaFatture = ParametriPnotaVuoti(ParametriPnotaFattureLocale)
                              ? ParametriPnotaDefault()
                              : ConvertiParametriPnota(ParametriPnotaFattureLocale, false);
}

}  // namespace qo

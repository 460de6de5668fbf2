#include "cashjournal/posting_parameters.h"

#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/text/text_utils.h"
#include "platform/placeholder.h"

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
  QO_NON_ANCORA_COSTRUITO("ConvertiParametriPnota", sempre);
  return lista;
}

void ImpostaParametriPnotaDoc() {
  QO_NON_ANCORA_COSTRUITO("ImpostaParametriPnotaDoc");
  // Until the cash journal is built, the local copy is taken as it stands (the cash journal
  // also converts a copy written in the earlier field order).
  if (!TestoVuoto(QString(ParametriPnotaFatture).remove(QLatin1Char('|')))) return;
  ParametriPnotaFatture = ParametriPnotaVuoti(ParametriPnotaFattureLocale)
                              ? ParametriPnotaDefault()
                              : ParametriPnotaFattureLocale;
}

}  // namespace qo

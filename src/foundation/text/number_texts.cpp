/*
 * Turns texts into numbers and back, mostly through the routines of number_format.h under a chosen
 * code. LeggiNumeroEsp reports an unreadable text through errore and TestoNumeroErrato, while
 * NormalizzaInteroTesto shows a message itself. SeparatoreMigliaia is shared with the formatter
 * and changed here for the length of one call.
 */
#include "foundation/text/number_texts.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"

#include <QLocale>
#include <cmath>

namespace qo {

double LeggiNumeroEsp(const QString& testo, bool& errore) {
  const qsizetype e = testo.indexOf(QLatin1Char('E'));
  // A text without "E" gives -1 and takes this branch too; leading blanks count towards the 10.
  if (e < 10) return ConvertiRealeFlag(NormalizzaDecimali(testo), 30, errore);
  QString t = testo.trimmed();
  bool ok = false;
  double valore = QLocale::c().toDouble(t, &ok);
  if (!ok) {
    // "1,2345678901E+02" has its "E" at 12 and reads as 123.45678901 once the comma is a point.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    valore = QLocale::c().toDouble(t, &ok);
  }
  if (!ok || !std::isfinite(valore)) {
    errore = true;
    TestoNumeroErrato = testo;
    return 0.0;
  }
  return valore;
}

QString FormattaNumeroSenzaSep(double valore) {
  const int separatore = SeparatoreMigliaia;
  // FormattaNumero takes the separator from this global, so it must be put back before returning
  // or later texts would be written differently.
  SeparatoreMigliaia = 2;
  QString testo;
  FormattaNumero(30, true, testo, valore);
  SeparatoreMigliaia = separatore;
  return testo;
}

double ImportoDaTesto(const QString& testo) {
  return ConvertiReale(testo, 12);
}

QString InteroTestoVuoto(int n) {
  return n == 0 ? QString() : QString::number(n);
}

void RiformattaCodice20(const QString& testo, QString& risultato) {
  RiformattaNumeroAvvisa(testo, 20, risultato);
}

void IntervalloTesto(const QString& separatore, int codice, QString& testo, double b, double c) {
  QString testoB;
  QString testoC;
  FormattaNumero(codice, false, testoB, b);
  FormattaNumero(codice, false, testoC, c);
  testo = QStringLiteral(" (") + testoC + separatore + testoB + QLatin1Char(')');
}

QString NormalizzaInteroTesto(const QString& testo, int minimo, int massimo) {
  bool errore = false;
  const int valore = ConvertiInteroFlag(testo, errore);
  if (errore) {
    ErroreTradotto(QStringLiteral("Dati numerici errati"));
    return testo;
  }
  return InteroInTestoVuoto(LimitaValore(valore, minimo, massimo));
}

}  // namespace qo

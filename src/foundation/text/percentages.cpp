/*
 * Turns percentage rates into factors and shares, and writes ratios as percentage texts. Outside
 * FattorePercSemplice, a rate passes through NormalizzaPerc before it is used, so 122 acts as 22.
 * The text writers all end in PercentualeComune and differ in the base they divide by and in
 * whether zero is written.
 */
#include "foundation/text/percentages.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/windows/messages/messages.h"

#include <algorithm>
#include <cmath>

namespace qo {

namespace {

void PercentualeComune(bool conSimbolo, bool vuotoSeZero, QString& testo, double totale,
                       double valore) {
  // With a total of 100 the value is already the percentage, so it skips the multiplication and
  // division and their rounding.
  const double percentuale = totale == 100 ? valore : DividiReale(valore * 100, totale);
  FormattaNumero(CodFormatoPerc, vuotoSeZero, testo, percentuale);
  testo.remove(QLatin1Char(' '));
  if (conSimbolo && !testo.isEmpty()) testo += QLatin1Char('%');
}

}  // namespace

// 122 gives 122 - 100 = 22; 199.6 gives trunc(2.0009) = 2, then -0.4, which max lifts to 0.
double NormalizzaPerc(double p) {
  if (p <= 0) return 0;
  if (p < 100) return p;
  // Values just below a multiple of 100 round up to it and give 0, never a negative rate.
  return std::max(p - std::trunc((p + 0.49) / 100) * 100, 0.0);
}

double FattorePerc(double p) {
  return 1 + NormalizzaPerc(p) / 100;
}

double FattorePercSemplice(double p) {
  return 1 + p / 100;
}

double FattorePercDaTesto(const QString& testo) {
  return FattorePerc(ConvertiReale(testo, CodFormatoPerc));
}

double PercentualeDi(double p, double importo) {
  return NormalizzaPerc(p) * importo / 100;
}

// Undoes ApplicaPerc: 122 at a rate of 22 gives 122 / 1.22 = 100.
double ScorporaPerc(bool applica, double p, double importo) {
  return applica ? DividiReale(importo, FattorePerc(p)) : importo;
}

double ApplicaPerc(bool applica, double p, double importo) {
  return applica ? importo * FattorePerc(p) : importo;
}

void PercentualeTesto(bool conSimbolo, QString& testo, double totale, double valore) {
  PercentualeComune(conSimbolo, true, testo, totale, valore);
}

void PercentualeTestoZero(bool conSimbolo, QString& testo, double totale, double valore) {
  PercentualeComune(conSimbolo, false, testo, totale, valore);
}

// The absolute base keeps the sign of the change: from -50 to -25 is 25 over 50, so +50.
void VariazionePercZero(bool conSimbolo, QString& testo, double nuovo, double vecchio) {
  PercentualeTestoZero(conSimbolo, testo, std::fabs(vecchio), nuovo - vecchio);
}

void MarginePerc(bool conSimbolo, QString& testo, double prezzo, double costo) {
  PercentualeTesto(conSimbolo, testo, std::fabs(prezzo), prezzo - costo);
}

void ControllaValoriGrandi(double a, double b) {
  if (std::fabs(a) > 9999999 || std::fabs(b) > 9999999)
    Avvisa(QStringLiteral("Controllare i calcoli, valori numerici molto grandi"));
}

}  // namespace qo

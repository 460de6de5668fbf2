#pragma once

// Percentages: rates folded below one hundred, the factors and shares they give, the texts
// of a share of a total, of a change and of a margin, and the warning on values too large
// for the calculations to be trusted.

#include <QString>

namespace qo {

// p when 0 < p < 100; 0 when p <= 0; for p >= 100, p - trunc((p + 0.49) / 100) * 100.
double NormalizzaPerc(double p);
double FattorePerc(double p);          // 1 + NormalizzaPerc(p) / 100
double FattorePercSemplice(double p);  // 1 + p / 100
// FattorePerc of the text read with the percentage code CodFormatoPerc.
double FattorePercDaTesto(const QString& testo);
double PercentualeDi(double p, double importo);  // NormalizzaPerc(p) * importo / 100
// With the flag: importo / FattorePerc(p) (0 for a zero divisor); else importo.
double ScorporaPerc(bool applica, double p, double importo);
// With the flag: importo * FattorePerc(p); else importo.
double ApplicaPerc(bool applica, double p, double importo);
// valore * 100 / totale (valore itself when totale is 100; 0 when totale is 0) written
// with CodFormatoPerc, empty when zero, blanks removed, "%" added when conSimbolo is set
// and the text is not empty.
void PercentualeTesto(bool conSimbolo, QString& testo, double totale, double valore);
// As PercentualeTesto, but zero is written.
void PercentualeTestoZero(bool conSimbolo, QString& testo, double totale, double valore);
// PercentualeTestoZero of (nuovo - vecchio) over |vecchio|.
void VariazionePercZero(bool conSimbolo, QString& testo, double nuovo, double vecchio);
// PercentualeTesto of (prezzo - costo) over |prezzo|.
void MarginePerc(bool conSimbolo, QString& testo, double prezzo, double costo);
// Warns "Controllare i calcoli, valori numerici molto grandi" when |a| or |b| exceeds
// 9999999.
void ControllaValoriGrandi(double a, double b);

}  // namespace qo

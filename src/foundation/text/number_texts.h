#pragma once

// Numbers read from texts and written into them outside the number-format codes' own
// routines: the decimal numbers of the settings lines (with or without an exponent),
// amounts and integers of short fields, the range of two values written after a caption,
// and an integer typed by the person kept within limits.

#include <QString>

namespace qo {

// Numbers in settings lines: a text without the letter "E", or with it among its first
// 10 characters, is normalised and read with number-format code 30; any other text is
// read in exponent notation. A bad text gives 0, sets errore and is remembered in
// TestoNumeroErrato.
double LeggiNumeroEsp(const QString& testo, bool& errore);
// The value with number-format code 30, empty when zero, without thousands separator.
QString FormattaNumeroSenzaSep(double valore);
inline void FormattaNumeroSenzaSep(QString& testo, double valore) {
  testo = FormattaNumeroSenzaSep(valore);
}

double ImportoDaTesto(const QString& testo);   // read with format code 12
QString InteroTestoVuoto(int n);               // decimal digits, empty for 0
inline void InteroTestoVuoto(int n, QString& testo) {
  testo = InteroTestoVuoto(n);
}
// The numeric text written again with format code 20; a bad text is reported.
void RiformattaCodice20(const QString& testo, QString& risultato);
// " (" + c + separatore + b + ")" with both values in the format code.
void IntervalloTesto(const QString& separatore, int codice, QString& testo, double b, double c);
// The text read as an integer, clamped and written with thousands groups (empty for 0);
// a text that is not a number comes back unchanged with an error shown.
QString NormalizzaInteroTesto(const QString& testo, int minimo, int massimo);

}  // namespace qo

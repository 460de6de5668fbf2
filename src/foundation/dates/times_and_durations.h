#pragma once

// Times of day and durations read from texts and written as texts: hours and minutes, the
// minutes of a time value, spans in seconds or fractions of a day, and the stamp of the
// present moment used in file names. Time values are the platform's floating dates
// (dates.h): the fraction is the time of day.

#include <QString>
#include <QtGlobal>

namespace qo {

// The text split at ":": ore = first part mod 24, minuti = second part mod 60; a part
// that is not a number, or is negative, reads as 0.
void LeggiOraMinuti(const QString& testo, int& ore, int& minuti);
int MinutiDaTesto(const QString& testo);  // ore * 60 + minuti
// A date value on 30/09/2017 whose time is the text's hours and minutes.
double OraDaTesto(const QString& testo);
// Hours and minutes in two digits joined by ":" ("00" for 0 or less).
void OraMinutiTesto(int ore, int minuti, QString& testo);
void MinutiInTesto(int minuti, QString& testo);  // minuti div 60 mod 24, minuti mod 60
int MinutiDaOra(double ora);                     // whole minutes since midnight
// The time of h:m, every 60 minutes carried into the hours and the hours taken mod 24.
double OraDaOreMinuti(int ore, int minuti);
// The rounded seconds as minutes ":" seconds, each at least two digits; a negative
// duration counts as 0.
void MinutiSecondiTesto(double secondi, QString& testo);
// Hours, minutes and seconds joined by ":", each at least two digits.
void SecondiInOreTesto(qint64 secondi, QString& testo);
// SecondiInOreTesto of the span (a fraction of a day) in rounded seconds.
void DurataInTesto(double durata, QString& testo);
// The time of day of the value as hours, minutes, seconds and hundredths, two digits
// each, no separators.
void DurataCentesimiTesto(double durata, QString& testo);
// Now as "dd-mm-yyyy hh-nn-ss zzz" (giornoPrima) or "yyyy-mm-dd hh-nn-ss zzz".
void DataOraPerNomeFile(bool giornoPrima, QString& testo);

}  // namespace qo

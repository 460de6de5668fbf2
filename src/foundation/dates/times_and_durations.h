#pragma once

// Times of day and durations read from texts and written as texts: hours and minutes, the
// minutes of a time value, spans in seconds or fractions of a day, and the stamp of the
// present moment used in file names. Time values are the platform's floating dates
// (dates.h): the fraction is the time of day.

#include <QDateTime>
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

// The computer's local date and time now, the same moment and the same local time as
// QDateTime::currentDateTime gives, for stamps written many times a second (the logs, which
// have their own clock for tests): QDateTime::currentDateTime looks at the system's time-zone
// file again at every reading (system calls, most of a log line's time). Here the zone's offset
// from UTC is kept and read again at the first reading of each minute of UTC (a change of offset,
// summer time or a zone changed by the system's administrator, falls on a whole minute: it is
// seen from its first reading) and at once when the TZ variable changes. The result carries its
// offset (Qt::OffsetFromUTC), so that its date, time and texts need no zone either. Each thread
// keeps its own offset.
QDateTime OraLocaleSistema();

}  // namespace qo

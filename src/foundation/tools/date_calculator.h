#pragma once

// The date calculator's own calendar arithmetic: leap years by the Julian rule before 1582
// and the Gregorian one from then on, day steps, months and years added to a date, the
// days between two dates, the weekday of a month's first day, the day of the year and the
// week number, and the layout of the month calendar.

#include <QString>
#include <QStringList>

namespace qo {

// The leap years and the days of a month are AnnoBisestile and GiorniDelMese of
// foundation/dates/dates.h (months 0 and above 12 count like February).
void GiornoDopoCalcolaDate(int& giorno, int& mese, int& anno);
void GiornoPrimaCalcolaDate(int& giorno, int& mese, int& anno);
// Weekday of the month's first day, 0 Sunday to 6 Saturday, by the Julian calendar up to
// 1599 and the Gregorian from 1600; October 1582 gives 10 (no single answer).
int GiornoSettimanaMese(int mese, int anno);

// Whole months added with the years carried, then the fractional part × 31 (rounded) added
// to the day, spilling into the next month (or the previous one for a negative count).
void SommaMesi(int& giorno, int& mese, int& anno, double conta);
// 29 February becomes 28 February, then the count rounded is added to the year.
void SommaAnni(int& giorno, int& mese, int& anno, double conta);
// Days from the first date to the second, negative when the second is earlier.
int DifferenzaGiorni(int g1, int m1, int a1, int g2, int m2, int a2);

// Unit of a count: 0 days, 1 weeks, 2 months, 3 years.
QString NomeUnitaCalcoloDate(int unita);
// The start date moved by the count in the unit, as "dd/mm/yyyy"; an empty text and the
// reason in errore ("Data errata", "N° di giorni/mesi errato") for a bad start or count.
QString CalcolaDataFinale(const QString& inizio, const QString& conta, int unita, QString& errore);
// The span between two dates in the unit as the result field shows it; empty with
// "Data errata" when either is not a date.
QString CalcolaDifferenzaDate(const QString& data1, const QString& data2, int unita,
                              QString& errore);

// Day of the year (1 January is 1) and week number of a date.
int GiornoAnno(int giorno, int mese, int anno);
int SettimanaAnno(int giorno, int mese, int anno);

// The month's day numbers in the calendar grid: column 0 holds the weekday names
// "Lun" ... "Dom" in rows 0 to 6, columns 1 to 6 the weeks. cella(colonna, riga) gives the
// text of a cell; empty cells are empty texts. Invalid (empty) when the first day's weekday
// cannot be known.
struct CalendarioMese {
  bool valido = false;
  QString celle[7][7];  // [colonna][riga]
};
CalendarioMese CalcolaCalendario(int mese, int anno);

}  // namespace qo

#pragma once

// Payment-terms codes ("Codice Scadenze", a number kept on each customer, supplier and
// document) and their expansion into due dates and instalments. Nothing here reads or
// writes a file.
//
// The code's digits, counted from the right on its absolute value: units and tens the
// number of instalments (00: one due date, no interval); hundreds the day (0 the document's
// day, 1 the month's last day, 2 the 15th); thousands t the interval, t + 2 half-months;
// ten-thousands s the intervals skipped before the first instalment; above them g (0-15)
// extra days. A negative code puts every instalment one interval earlier. 400 has no due
// dates; so has every invalid code.

#include <QString>

namespace qo {

// Whether the code is a payment-terms code (400, the code without due dates, included).
bool CodiceScadenzeValido(int codice);

// The due dates of a code for a document of that date and total: the dates as dd/mm/yyyy
// separated by single blanks, the instalment amount as text (empty for a zero total) and
// the number of instalments (0 for 400 and invalid codes). With ultimaDiversa a last
// instalment whose amount differs stands in brackets before the last date.
void CalcolaScadenze(int giorno, int mese, int anno, int codice, double totale, bool ultimaDiversa,
                     QString& date, QString& rata, int& numero);
// The display text of the due dates of a code ("Euro 610,00 - 15/02/2024 15/03/2024"), cut
// to the width with " ..."; empty for an invalid code or a code without due dates.
QString TestoScadenzeCodice(int giorno, int mese, int anno, double totale, int larghezza,
                            int codice);

// Steps of the expansion, also used alone.
// Moves the date n half-months forward: months and half months of the calendar, the day
// kept within the month reached; with the setting of the real days, n * 15 days.
void AvanzaMezziMesi(int& giorno, int& mese, int& anno, int n);
// The December and August moves of the settings applied to a computed due date; a moved
// day beyond the target month's length becomes its last day.
void ApplicaSpostamentiScadenza(int& giorno, int& mese, int& anno);

}  // namespace qo

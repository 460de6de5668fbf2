#pragma once

// What the documents use of the due dates: the book list and the expansion of a payment-terms
// code into due dates.

#include <QString>

namespace qo {

// Reads the list of due-date books; frees it.
void CaricaScadenzari();
void LiberaScadenzari();
// The due dates of a payment-terms code for a document of that date and total: the dates
// separated by blanks, the instalment amount as text and the number of instalments; code 400
// has none.
void CalcolaScadenze(int giorno, int mese, int anno, int codice, double totale, bool ultimaDiversa,
                     QString& date, QString& rata, int& numero);
// The display text of the due dates of a code, cut to the width.
QString TestoScadenzeCodice(int giorno, int mese, int anno, double totale, int larghezza,
                            int codice);

}  // namespace qo

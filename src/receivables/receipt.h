#pragma once

// The payment receipt: a numbered receipt for money received, filled from the payer's
// registry element and printed through the document print engine with a print module.

#include <QString>

namespace qo {

struct RecArchivio;

// Opens the receipt window for the registry's current element (the payer), dated
// giorno/mese/anno, with the reason text and the sum. Returns the number of the last receipt
// printed, previewed or written as PDF from the window, 0 when none. The current document's
// header, type, year and rows are put back as they were before returning.
int ApriRicevuta(RecArchivio* archivio, int giorno, int mese, int anno, const QString& causale,
                 double somma);

}  // namespace qo

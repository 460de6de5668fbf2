#pragma once

// The rows and the articles registry kept in step: rows whose code is unknown marked "New"
// and articles created from rows, the quantities of one article summed, quantities changed in
// bulk (sign inverted, the stock quantity added or subtracted), and the articles of the rows
// selected in the registry.

#include <QString>

namespace qo {

// At least one row was marked "New" by the last marking.
extern bool ArticoliNuoviPresenti;
// The items chosen at the last update between rows and registry, one "S" or "N" each.
extern QString SceltaAggiornaDettaglio;
// Back to its start value (AzzeraStatoRigheDocumento calls it).
void AzzeraStatoRigheAnagrafica();

// The article field that holds the document's price: field 6 with discount bands, else by the
// header's list (2..5 fields 7..10, 7 field 28, any other field 6).
int CampoListinoArticolo();
// The two copies of the update between rows and registry, for the items whose flag in scelta is
// "S" (1-23 in the order of the update choice: description, default quantity, price, discounts,
// VAT, unit, categories 1-4, cost, extra columns 1-12), rows and articles matched by code
// (perCodice, search kind 6) or by description (kind 4). The rows from their articles: code and
// chosen cells taken again, each row recomputed.
void RigheDaAnagrafica(const QString& scelta, bool perCodice);
// The articles from the rows: each chosen cell that is not blank written into its article field
// (a numeric item only when not zero), the article stored when a field was written.
void AnagraficaDaRighe(const QString& scelta, bool perCodice);
// The rows' quantities plus segno (+1 or -1) times their article's stock quantity (field 22).
void AggiungiQuantitaArticolo(int segno);

}  // namespace qo

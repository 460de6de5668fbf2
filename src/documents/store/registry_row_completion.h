#pragma once

// The rows of the current document completed from the articles registry.

namespace qo {

// For each row of the current row list, its article (by code, else by description) fills
// every empty field of the row: code, description, a zero quantity, unit, a zero price (the
// document's price-list field), a zero VAT, a zero cost, zero categories, empty extra columns.
void CompletaRigheDaAnagrafica();

}  // namespace qo

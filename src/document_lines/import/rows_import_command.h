#pragma once

// "Importa Dati" of the rows editor: the rows of a text file appended after the grid's rows,
// with the document's price list and discounts, then shown in the grid.

namespace qo {

void ImportaRigheDaFileDoc();

}  // namespace qo

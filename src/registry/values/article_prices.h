#pragma once

// What the documents need of the article prices and costs of the registry: the price of an
// article for a price type and the article field that feeds each extra row column.

#include "registry/archive/archive_context.h"

#include <QString>

namespace qo {

// The article field that an extra row field (column 1..12) comes from: columns 1 to 6
// give 73 to 78, columns 7 to 11 give 89 to 93, column 12 and any other value 94.
int CampoArticoloColonnaAgg(int colonna);

// The price text of an article's record for a price type: fields 7-10 for the types 2-5,
// field 28 ("Costo Ultimo") for 7, an additional price list for 31-99 (the field that many
// positions after "Prezzo 5", within the archive's additional lists), field 6 ("Prezzo 1")
// for any other type; empty for type 6. With primoPrezzo the type is 1. For type 7 with
// conFattore, a non-zero conversion factor (field 69) multiplies the cost.
QString PrezzoArticoloListino(const RecArchivio* archivio, const REC_254& testo, int tipo,
                              bool conFattore = false, bool primoPrezzo = false);

}  // namespace qo

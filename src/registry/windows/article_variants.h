#pragma once

// The window of article variants by size and colour, as the record editor uses it when a new
// article is inserted with "Inserimento facilitato degli articoli con Taglie e Colori".

#include "platform/grid.h"
#include "registry/archive/archive_context.h"

#include <QString>

namespace qo {

// Remembers the archive and its size and colour fields; with puoUsare and the setting on, the
// window is active and its grids are set up (titles, empty cells) for the category suffix.
void PreparaInsMis(const QString& suffisso, bool puoUsare, RecArchivio* archivio);
// Shows the window; true when the person confirmed (the variants are then in the prepared
// rows).
bool InserisciMisureColori(const QString& suffisso, RecArchivio* archivio);
// The prepared-rows grid (StringGridk1_Arc): one column per field position (column p − 1),
// row 0 the template record, rows 1 and on one variant each.
platform::ModelloGriglia& RigheVariantiPreparate();
// Frees the prepared rows (AzzeraStatoArchivi calls it).
void AzzeraStatoVarianti();

}  // namespace qo

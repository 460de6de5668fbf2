#pragma once

// The standard archives of a new data folder: customers "CLIENTI", suppliers "FORNITOR"
// and articles "ARTICOLI" with every field of their default catalogue, and the fourth
// registry with the address and telephone fields that a new archive starts with.

#include "registry/archive/archive_context.h"

#include <QString>

namespace qo {

// Creates, in the archives folder, every standard archive of which neither the structure
// file ".A1K" nor the record file ".A1R" exists: an empty record file, the structure, the
// default names and the two option files. An archive with one of the two files is left
// alone (its load reports what is missing). False, after an error naming the archive,
// when one could not be created.
bool CreaArchiviPredefiniti();

// Fills a context with the default fields of a catalogue kind (0 articles, 1 customers, 2
// suppliers; any other kind the fields of a new archive) laid out one after the other,
// the size class of their total length and the default options. The context's kind and
// name are set by the caller.
void ImpostaCampiPredefiniti(RecArchivio* archivio, int tipoCatalogo);

}  // namespace qo

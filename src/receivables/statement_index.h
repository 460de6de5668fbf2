#pragma once

// The statement-of-account index of customers and suppliers, loaded at start.

namespace qo {

struct RecArchivio;

// Links the registry's elements to their statements of account; compattazione lets the load
// compact the files, ripara repairs the index.
void CaricaIndiceEstrattoConto(RecArchivio* archivio, bool compattazione, bool ripara);

}  // namespace qo

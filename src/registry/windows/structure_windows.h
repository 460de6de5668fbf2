#pragma once

// The windows that change a registry's structure and the description of its fields: the
// structure editor (field lengths, deletion, addition, moves, the choice of a field), the
// field options editor and the correspondence of the fields to the program's fields.

#include "registry/archive/archive_context.h"

namespace qo {

// operazione 1 modify lengths, 2 delete, 3 add, 4 move fields; 5 choose among all fields,
// 6 among those of the record editor, 7 among those of the search window.
void ModificaStrutturaArchivio(RecArchivio* archivio, int operazione);
// Lets the person choose a field and opens its lookup table.
void ApriTabellaCampoArchivio(RecArchivio* archivio);
// completo: the field data ("Dati Campi"); otherwise only the field names.
void ModificaDatiCampi(RecArchivio* archivio, bool completo);
// The correspondence between the registry's fields and the program's logical fields.
void ApriCorrispondenzeCampi(RecArchivio* archivio);

}  // namespace qo

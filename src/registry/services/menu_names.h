#pragma once

// What the main window's menus read of the registries: logical fields present, and the
// names of the category kinds with their load counter (categories.h).

#include "registry/windows/categories.h"

#include <QString>

namespace qo {

struct RecArchivio;

// True when the registry has the logical field assigned (its active position lies within
// 1 and the number of fields) and the assigned field has a non-blank name.
bool CampoLogicoPresente(const RecArchivio* archivio, int numero);

}  // namespace qo

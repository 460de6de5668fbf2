#pragma once

// The registry's long-lived windows: the record editor, the search window and the lookup-table
// window, created once at start and kept until the end.

#include "registry/tables/table_window.h"
#include "registry/windows/record_editor_window.h"
#include "registry/windows/search_window.h"

namespace qo {

// Frees the record editor window and puts the editor's state back to its start values
// (AzzeraStatoArchivi calls it); a global added to this file gets its start value there too.
void AzzeraStatoFinestreComuni();

}  // namespace qo

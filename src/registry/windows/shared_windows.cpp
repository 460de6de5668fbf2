/*
 * Frees the record editor window; a repeated call deletes only null.
 */
#include "registry/windows/shared_windows.h"

#include "registry/windows/record_editor.h"

namespace qo {

void AzzeraStatoFinestreComuni() {
  delete FormInser;
  FormInser = nullptr;
  AzzeraStatoEditorAnagrafica();
}

}  // namespace qo

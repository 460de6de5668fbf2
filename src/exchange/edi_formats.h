#pragma once

// The retail EDI formats as the main window reaches them: the format setting, the FILCONAD
// record layouts of a document type and the EURITMO sender data.

#include "exchange/edi/edi_sender_window.h"

namespace qo {

// EDI format setting of the EDI settings window: 9 selects the EURITMO files.
extern int FormatoEdi;

// Asks the series of the document type and opens its FILCONAD layouts, again while the
// series chooser's succession box was ticked.
void ApriListaTracciatiDaMenu(int tipoDocumento);

// The data exchange's globals back to their start values: FormatoEdi and the EURITMO
// run's (AzzeraStatoEuritmo). The tests call it
// before each test; a global added to the folder gets its start value here too.
void AzzeraStatoScambio();

}  // namespace qo

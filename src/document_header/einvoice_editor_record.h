#pragma once

// The e-invoice record of the document the editor holds: the one record of the e-invoice
// window opened from the editor, loaded from and stored into the editor's document header.
// It belongs to the editor; an engine that opens the e-invoice window on other documents (the
// batch XML creation) keeps a record of its own.

#include "einvoice/data/einvoice_data.h"

namespace qo {

extern DatiFatturaElettronica DatiFatturaElettronicaAttivi;
// Puts it back to its start value (AzzeraStatoTestataDocumento calls it); a global added to this
// file gets its start value there too.
void AzzeraStatoDatiFEEditor();

}  // namespace qo

#pragma once

// The document line editor's windows: the rows editor (rows_editor_window.h). The
// sizes-and-colours window is the registry's (registry/windows/article_variants_window.h).

#include "document_lines/editor/rows_editor_window.h"

#include <QDialog>

namespace qo {

// The document lines' globals back to their start values: the rows editor is freed and its
// global is null again, each file of the folder with globals of its own is reset, and so is
// the header editor (AzzeraStatoTestataDocumento).
void AzzeraStatoRigheDocumento();
// What of it belongs to the data of the company in use: the current row's article (an element
// of the company's articles registry), the party's VAT rate, the price table loaded last and
// the header editor's company part (AzzeraStatoTestataDocumentoAzienda) and the last PDF the
// document output made (AzzeraStatoUscitaDocumento).
// The company change calls it, so that none of them is taken for the new company; the rows
// editor's window and its session choices stay.
void AzzeraStatoRigheDocumentoAzienda();

}  // namespace qo

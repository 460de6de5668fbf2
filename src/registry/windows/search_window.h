#pragma once

// The registry search window as other areas open it.

#include "registry/archive/archive_context.h"

#include <QString>

namespace qo {

// Opens the search window on the archive; true when the user confirmed and at least one
// element has ValidoSel, PElemtr being the first chosen element.
bool RicercaElementi(RecArchivio* archivio, const QString& titolo, bool soloUno, bool tuttiOk,
                     bool nuovoOk, bool fotoOk, bool distintaOk, bool rapidaOk);

}  // namespace qo

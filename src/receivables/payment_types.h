#pragma once

// The collection and payment types of receivables and payables.

#include <QString>

namespace qo {

struct RecArchivio;

// Lets the person pick a collection (incassi) or payment type from its table; the value as
// the code followed by the description in square brackets, empty when none was picked.
QString ScegliTipoIncasso(RecArchivio* archivio, bool incassi, bool soloVisualizza);

}  // namespace qo

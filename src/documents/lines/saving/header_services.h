#pragma once

// What the header editor uses of the rows editor: the due dates recomputed from the party's
// payment terms.

#include <QString>

namespace qo {

// When the party's registry has "Codice Scadenze", puts it into the rows editor's due-date
// code and recomputes the document's due dates.
void RicalcolaScadenzeDaAnagrafica();

}  // namespace qo

#pragma once

// What the header editor uses of the rows editor: the document's returnables text made from a
// party's returnables balance, and the due dates recomputed from the party's payment terms.

#include <QString>

namespace qo {

// The party's returnables balance ("|" pairs of code and quantity) as the document's
// returnables text.
QString ConvertiRimanenzeVuoti(const QString& saldo);
// When the party's registry has "Codice Scadenze", puts it into the rows editor's due-date
// code and recomputes the document's due dates.
void RicalcolaScadenzeDaAnagrafica();

}  // namespace qo

#pragma once

// The cost column of the rows editor: plain costs (the net purchase price, else the article's
// last cost), commercial costs that spread the document's charges over the rows in proportion
// to their net amounts, the write-back of the rows' costs into the articles registry and the
// check of purchase costs risen above the articles' last costs.

#include <QString>

namespace qo {

// The cost cells completed (with azzeraPrima emptied first); a cell with a cost is kept.
void CompletaCostiRighe(bool azzeraPrima);
// The commercial costs of the rows (CompletaCostiRighe(false) outside the commercial-cost
// mode); the number of rows costed.
int DistribuisciCostiCommerciali();
// Colonna "Costo": the cost column computed again, with the count of rows changed told.
void RicalcolaCostiRighe();
// "Aggiorna Costo Ultimo in Anagrafica": the rows' net costs written as the articles' last
// costs (the older costs moved down when the cost changed).
void AggiornaCostiAnagrafica();
// "Controllo aumento dei Costi": purchase documents only; the rows stored, checked, shown.
void ControllaAumentoCosti();
// The check itself on the document's row list.
void VerificaAumentoCosti();

}  // namespace qo

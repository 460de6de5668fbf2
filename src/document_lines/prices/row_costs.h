#pragma once

// The cost column of the rows editor: plain costs (the net purchase price, else the article's
// last cost), commercial costs that spread the document's charges over the rows in proportion
// to their net amounts, the write-back of the rows' costs into the articles registry and the
// check of purchase costs risen above the articles' last costs.

#include "document_lines/totals/editor_totals.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace qo {

struct Documento;

// --- The engines, on the rows' records (LeggiRigheDettaglio); the costs they give are the
// cost column's texts as a person with access to costs sees them.

// The article's last cost of a code, in the costs format (empty when the article has none);
// nothing when no article has that code.
using CostoDelCodice = std::function<std::optional<QString>(const QString& codice)>;
// The cost column completed: with azzeraPrima every cost emptied first; a row whose cost column
// holds a text (costoScritto, "0,00" too: a document loaded shows its zero costs so) keeps it;
// on the purchase side (acquisto) an empty cost becomes discount factor x price in the costs
// format (blank when zero); a cost still empty takes the last cost of the row's article. errore
// is raised by a purchase row costed whose numbers could not be read.
std::vector<ModificaRigaDettaglio> CostiCompletati(const std::vector<LetturaRigaDettaglio>& righe,
                                                   const std::vector<bool>& costoScritto,
                                                   bool azzeraPrima, bool acquisto,
                                                   const CostoDelCodice& costoUltimo, bool& errore);
// The commercial costs, in format formato: every cost emptied; rows of one article take the
// average unit amount of the article in the document; then every row with a code gets that
// amount (or its net amount) x totale / the net amounts' sum, over its quantity.
std::vector<ModificaRigaDettaglio> CostiCommerciali(const std::vector<LetturaRigaDettaglio>& righe,
                                                    double totale, bool ivaInclusa, int formato,
                                                    bool& errore);
// Each row whose code finds an article takes the article's last cost.
std::vector<ModificaRigaDettaglio> CostiUltimiRighe(const std::vector<LetturaRigaDettaglio>& righe,
                                                    const CostoDelCodice& costoUltimo);

// --- The editor's commands, on its rows.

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
// The check itself on doc's rows: each row whose net price is above its article's last cost by
// more than the threshold is told (the person may stop the messages).
void VerificaAumentoCosti(const Documento& doc);

}  // namespace qo

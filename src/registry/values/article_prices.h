#pragma once

// Routines on the articles registry that documents, production and price lists call: the
// price of an article for a price type, the article field behind each extra row column, the
// cost history of an article, and the quantities of parent articles computed from the
// articles derived from them (codes of the form parent code + "+" + suffix).

#include "registry/archive/archive_context.h"

#include <QString>

namespace qo {

// The price text of an article's record for a price type: 1 and any other type "Prezzo 1",
// 2..5 "Prezzo 2".."Prezzo 5", 6 empty, 7 "Costo Ultimo" (times the conversion factor with
// conFattore, when the article has one that is not zero), 31..99 the additional price list
// type − 30 after "Prezzo 5" (limited to NumPrezziAgg). forzaPrimo makes every type 1.
QString PrezzoArticoloListino(const RecArchivio* archivio, const REC_254& record, int tipo,
                              bool conFattore = false, bool forzaPrimo = false);
inline void PrezzoArticoloListino(const RecArchivio* archivio, const REC_254& record, int tipo,
                                  QString& testo, bool conFattore, bool forzaPrimo) {
  testo = PrezzoArticoloListino(archivio, record, tipo, conFattore, forzaPrimo);
}

// The articles field that an extra row field (column 1..12) comes from: columns 1 to 6
// give 73 to 78, columns 7 to 11 give 89 to 93, column 12 and any other value 94.
int CampoArticoloColonnaAgg(int colonna);

// Records a new cost in an article's record text (of the articles registry): the history of
// costs, dates and (with "Legare i costi ultimi ai Fornitori") suppliers moves one step back
// when the cost differs from the last one; the last cost, the cost without discount and the
// commercial cost take the new cost, the date of the last supply the date (and the document
// number when the field has room).
void AggiornaCostiArticolo(REC_254& record, const QString& fornitore, const QString& numeroDoc,
                           int anno, int mese, int giorno, double costo);
// The same for a produced article, on its record file, with the supplier "Produzione" and the
// working date. False when nothing was written.
bool AggiornaCostiProduzione(RecArchivio* archivio, ELEM* elemento, double costo);

// Recomputes the quantity of every selected parent article (field 54 "S") as the sum of the
// current quantities of its derived articles, and copies into it the supply and cost history
// of the most recently supplied one. selezionaTutti selects every parent first. False when
// parent articles are not managed or the archive lacks field 54.
bool CalcolaQuantitaPadre(RecArchivio* archivio, bool selezionaTutti);

}  // namespace qo

#pragma once

// The summary's print of its list ("Stampa Riepilogo") and the grouping of the rows of one
// counterpart into one row ("Raggruppa").

#include "document_summaries/summary_rows.h"

#include <QString>

#include <vector>

namespace qo {

// Prints the rows shown through the text print preview, titled with the window's caption;
// with conEmail the preview's e-mail goes to the counterpart when every row names the same one.
void StampaRiepilogo(const SchemaColonneRiep& colonne, const std::vector<const RigaRiepilogo*>& righe,
                     int tipo, const QString& titolo, bool conEmail);

// Merges the rows shown that have the same text in a column into the first of them (amounts
// added, numbers joined with "+", other cells kept when equal); mostrate lists the rows shown,
// in grid order, and loses the merged ones.
void RaggruppaRigheRiepilogo(const SchemaColonneRiep& colonne, std::vector<RigaRiepilogo>& righe,
                             std::vector<int>& mostrate, ColonnaRiep colonna);

}  // namespace qo

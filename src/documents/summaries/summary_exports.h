#pragma once

// What the document summary hands on from its list: the Filconad summary file of the listed
// invoices for a retail chain ("Riepilogo GDO"), the electronic files of the listed documents
// to the export for the accountant or the zip archive ("Esporta x il Commercialista", "Invio
// file archivio FE (zip)"), and the list of the documents to the summary export ("Esporta").
// Each reads the rows in the order the grid shows them.

#include "documents/summaries/summary_rows.h"

#include <QString>

#include <vector>

namespace qo {

// Writes the Filconad summary file of the listed documents, after asking; the messages are
// the routine's own.
void EsportaRiepilogoFilconad(const SchemaColonneRiep& colonne,
                              const std::vector<const RigaRiepilogo*>& righe);

// Gathers the electronic file of every listed document and opens the export for the
// accountant (sottoModoFE 1) or of the zip archive for the exchange system (sottoModoFE 3);
// nomeEsportazione is the default name of the new folder, prepared by the window.
void EsportaPerCommercialista(const SchemaColonneRiep& colonne,
                              const std::vector<const RigaRiepilogo*>& righe, int tipo,
                              int sottoModoFE, const QString& nomeEsportazione);

// Hands the listed documents, in grid order, to the summary export window; titolo is the
// summary window's caption.
void EsportaListaDocumenti(const SchemaColonneRiep& colonne,
                           const std::vector<const RigaRiepilogo*>& righe, const QString& titolo);

}  // namespace qo

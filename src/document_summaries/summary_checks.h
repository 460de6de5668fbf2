#pragma once

// The checks the summary runs over the documents it lists: numbers strictly consecutive and
// dates never going backwards, the VAT number or tax code of each document matching its
// counterpart's registry entry, and no two documents sharing an e-invoice file name.

#include "document_summaries/summary_rows.h"

#include <QString>

#include <vector>

namespace qo {

// The numbering and date check over the rows in the order shown (inverso: the list runs
// backwards). The message to show: the inconsistencies found, or that all is right; ok is
// false when something was found.
QString ControllaNumerazione(const SchemaColonneRiep& c,
                             const std::vector<const RigaRiepilogo*>& righe, bool inverso,
                             bool& ok);
// The pairs "(a-b) " of rows whose cell in the column repeats a cell of an earlier row (the
// first later repeat of each row only). Blank cells and the mark of a missing file are never
// repeats.
QString ElencoDuplicati(const SchemaColonneRiep& c, ColonnaRiep colonna,
                        const std::vector<const RigaRiepilogo*>& righe);
// The check of the e-invoice file names; ok as above.
QString ControllaNomiFileFE(const SchemaColonneRiep& c,
                            const std::vector<const RigaRiepilogo*>& righe, bool& ok);

// The registry check: for each listed document the counterpart found in the customers'
// (sales types) or suppliers' registry by the document key's party code; its VAT number
// (field 9) or, when that is blank, its tax code (field 10) compared, trimmed and in upper
// case, with the row's "Partita IVA" or "Codice Fiscale". A document whose counterpart is
// missing or differs is listed "(Progr.) ". Documents the user may not open, or that cannot be
// read, are skipped. The current document is left as it was. ok as above.
QString ControllaNominativi(int tipo, const SchemaColonneRiep& c,
                            const std::vector<const RigaRiepilogo*>& righe, bool& ok);
// The check of the electronic documents' files: duplicates in "Documento Elettronico" and in
// "Documento da Conservare"; ok as above.
QString ControllaFileFE(const SchemaColonneRiep& c, const std::vector<const RigaRiepilogo*>& righe,
                        bool& ok);
// "Nome" of "Controlla": in the electronic-document modes (3 and 6) the files check, in the
// others the registry check followed, when the summary has the e-invoice columns, by the check
// of the e-invoice file names. Each result is shown: a warning when something was found, a
// message otherwise.
void EseguiControlli(int tipo, int modo, const SchemaColonneRiep& c,
                     const std::vector<const RigaRiepilogo*>& righe);

}  // namespace qo

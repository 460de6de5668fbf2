#pragma once

// The checks the summary runs over the documents it lists: numbers strictly consecutive and
// dates never going backwards, and no two documents sharing an e-invoice file name.

#include "documents/summaries/summary_rows.h"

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
// first later repeat of each row only).
QString ElencoDuplicati(const SchemaColonneRiep& c, ColonnaRiep colonna,
                        const std::vector<const RigaRiepilogo*>& righe);
// The check of the e-invoice file names; ok as above.
QString ControllaNomiFileFE(const SchemaColonneRiep& c,
                            const std::vector<const RigaRiepilogo*>& righe, bool& ok);

}  // namespace qo

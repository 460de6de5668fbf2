#pragma once

// The print of one registry record and the help file of a field, as the record editor asks
// for them.

#include "foundation/windows/grids/text_table.h"

#include <QString>

namespace qo {

// The table the record's print takes: row 0 the headings "N.", "Nome Campo", "Valore" (blank
// beyond the third column), then every row of the record's fields one row lower, in at least
// three columns.
TabellaTesto TabellaStampaRecord(const TabellaTesto& campi);
// The record's fields (number, field name, value) printed under those headings into the print
// preview, with the title (and the notes).
void AnteprimaGrigliaRecord(const TabellaTesto& campi, const QString& titolo, const QString& note);
// Shows a rich-text file in the text viewer.
void MostraTestoRtf(const QString& titolo, const QString& nomeFile, int flag);

}  // namespace qo

#pragma once

// The print of one registry record and the help file of a field, as the record editor asks
// for them.

#include "platform/grid.h"

#include <QString>

namespace qo {

// Copies a three-column record grid (number, field name, value) into the print preview under
// the headings "N.", "Nome Campo", "Valore" and shows it with the title (and the notes).
void AnteprimaGrigliaRecord(const platform::Griglia& griglia, const QString& titolo,
                            const QString& note);
// Shows a rich-text file in the text viewer.
void MostraTestoRtf(const QString& titolo, const QString& nomeFile, int flag);

}  // namespace qo

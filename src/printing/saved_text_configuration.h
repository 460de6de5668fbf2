#pragma once

// One line of text kept as a saved configuration of kind "~28" in the cash-journal folder: the
// "Salva in default" and "Leggi da default" buttons of the posting frame, the document print
// and the system settings use it.

#include <QString>

namespace qo {

// Asks for a configuration of kind "~28" (save mode, deletion allowed) and writes the text as
// the only line of the chosen file; nothing happens when the person cancels.
void SalvaTestoConfig(const QString& testo);
// Asks for a configuration of kind "~28" (load mode) and gives the first line of the chosen
// file; empty when cancelled.
void CaricaTestoConfig(QString& testo);

}  // namespace qo

#pragma once

// The print-layout tools that the windows of other subsystems open: the layout designer on
// a layout file and the choice of a pre-printed layout for a module.

#include <QString>

namespace qo {

// Opens the layout designer on a layout (its name and extension, "Pdp" for documents); with
// bloccaDatiAggiuntivi the additional-data labels of the layout are not taken over. True when
// the layout was saved.
bool ApriEditorModulo(const QString& nome, const QString& estensione, int opzioni,
                      bool bloccaDatiAggiuntivi);

// Lets the person choose or set up the layout of module n; true with the chosen name in
// risultato.
bool ParametriModuloPrestampato(bool anteprima, int modo, const QString& corrente,
                                QString& risultato, int modulo);

// Writes the key table of the customisable data ("Key_PdP.tab"), which the layout editor
// offers: "[CH n]" and the entry of each line of the data.
void ScriviTabellaChiavi();

}  // namespace qo

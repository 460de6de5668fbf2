#pragma once

// The print-layout tools that the windows of other subsystems open: the layout designer on
// a layout file and the choice of a pre-printed layout for a module.

#include <QString>

namespace qo {

struct Documento;

// Opens the layout designer on a layout (its name and extension, "Pdp" for documents) of the
// documents of type tipo and series serie, the ones being output: their parameters give the
// item names, the customer or supplier registry and the file the labels are saved into (a
// layout of another kind, opzioni 1 or 2, takes the invoices'). With bloccaDatiAggiuntivi the
// additional-data labels of the layout are not taken over. The parameters of the type the
// program held before are loaded again afterwards. True when the layout was saved.
bool ApriEditorModulo(const QString& nome, const QString& estensione, int opzioni,
                      bool bloccaDatiAggiuntivi, int tipo, int serie);

// The choice of a pre-printed module: with usaElenco the list of document models (the
// others flag chooses its family "Altri"), else a file dialog in the archives folder titled
// with titolo; true with the chosen name (from the file dialog the file's bare name with the
// extension ".Pdp") when the person confirmed, else scelto is the current name.
bool ParametriModuloPrestampato(bool usaElenco, bool altri, const QString& corrente,
                                QString& scelto, const QString& titolo);
// The same with the document that the list of models draws in its preview (the form above
// draws an empty one).
bool ParametriModuloPrestampato(const Documento& doc, bool usaElenco, bool altri,
                                const QString& corrente, QString& scelto, const QString& titolo);

// Writes the key table of the customisable data ("Key_PdP.tab"), which the layout editor
// offers: "[CH n]" and the entry of each line of the data.
void ScriviTabellaChiavi();

}  // namespace qo

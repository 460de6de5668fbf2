#pragma once

// The choice of a table file from the list of the tables of a folder, with a preview.

#include <QString>

namespace qo {

// The table chosen last (full name).
extern QString TabellaSceltaElenco;
// TabellaSceltaElenco back to its start value; AzzeraStatoArchivi calls it.
void AzzeraStatoSceltaTabella();
// Lets the person choose a table file (title, current table name, extension); true when one
// was chosen, its name in TabellaSceltaElenco.
bool ScegliTabellaDaElenco(const QString& titolo, const QString& tabella,
                           const QString& estensione);

}  // namespace qo

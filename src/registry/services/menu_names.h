#pragma once

// What the main window's menus read of the registries: logical fields present and the
// names of the category kinds.

#include <QString>

namespace qo {

struct RecArchivio;

// True when the registry has the logical field assigned (its active position lies within
// 1 and the number of fields) and the assigned field has a non-blank name.
bool CampoLogicoPresente(const RecArchivio* archivio, int numero);
// The label of a category kind 0 to 6 (the user's label, else the built-in one).
QString NomeTipoCategoria(int tipo);
// Raised by every counted load of the category tables (CaricaCategorie).
extern int ContatoreCaricamentoCategorie;
// Puts ContatoreCaricamentoCategorie back to its start value (AzzeraStatoArchivi calls it); a
// global added to this file gets its start value there too.
void AzzeraStatoNomiMenu();

}  // namespace qo

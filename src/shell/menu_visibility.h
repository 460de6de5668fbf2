#pragma once

// The main window's menus, tabs and tool buttons follow the settings, the registries'
// structure and names and the user's rights. Each routine gathers those values, works out the
// menus with the rules of menu_visibility_rules.h and has the one main window (Form1) apply
// the result; without the window they do nothing.

#include <QString>

namespace qo {

struct RecArchivio;

// Applies the area switches and refreshes status, picture and colours; true when the
// program must close (it then closes the main window).
bool ImpostaVisibilitaAree(bool controllo);
void AbilitaMenuPrincipali(bool abilita);
void AbilitaMenuArchivi();
void AbilitaComandiAnagrafica();
void AbilitaComandiMese();

void AggiornaNomiMenu();
void ImpostaMenuArchivioPersonale();
void ImpostaVociTabelle();
void ImpostaCaptionCategorie();
void ImpostaMenuScadenzeArchivi();
void ImpostaCaptionCodici();
void ImpostaMenuFE();
void ImpostaMenuAssistenza();
void ImpostaVociDatiEC();
void ImpostaCaptionMesi();

// Long title (two blanks + the registry's title, or the default when the registry is
// missing, cut to 30 characters) and short title (cut to 14).
void TitoloArchivioMenu(const RecArchivio* archivio, const QString& predefinito,
                        QString& titoloLungo, QString& titoloBreve);
// The registry is open and its options name a valid e-mail field.
bool ArchivioConEmail(const RecArchivio* archivio);

}  // namespace qo

#pragma once

// The cash journal's windows the main window opens: the choice of the active account and of
// a month card, the card itself, registrations, balances, analyses, searches, the VAT
// registers, the accounts and the movement codes, and the quick changes of registrations.

#include "cashjournal/journal_files.h"

#include <QString>

namespace qo {

// The account choice ("Scelta Conto Attivo" with titoloScelta, else "Conto da movimentare");
// true when the person chose one, which is then the active account.
bool ScegliContoAttivo(bool titoloScelta);
// The list of the accounts; true when it was saved.
bool ApriListaConti();
// The choice of the month card (with conConto also of the account); true when confirmed.
bool ScegliSchedaPnota(const QString& titolo, bool conConto);
// The card of the active account for the month and year of the card to open; true when the
// last card was closed through a save.
bool VisualizzaSchedaMensile();
void ApriRegistrazioniMultiple();
void ApriBilancio();
void ApriAnalisiPrimaNota();
// The journal search (journal_search_window.cpp); annoDocumento, the year of the document the
// person is on (0 before any: the working year), names the tags of sale and purchase
// documents that the number check looks for.
void ApriRicercaPrimaNota(int annoDocumento);
void ApriSaldiMensili();
void ApriSaldiTotali();
void ApriRiepilogoPrimaNota();
// The VAT registers and settlement (vat_registers_window.cpp).
void ApriRegistriIva(int anno);
// The movement codes; consentiCambioConto lets the person change the account. True when a
// code or group was chosen.
bool GestisciCodiciMov(bool consentiCambioConto);
// Quick change of registrations: modo 0 changes, 1 changes and deletions, 2 deletions.
// Returns the code chosen (codice when none).
QString ApriModificaRapida(const QString& codice, bool sceltaConto, int modo);

}  // namespace qo

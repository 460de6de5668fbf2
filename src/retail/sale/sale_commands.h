#pragma once

// The commands of the retail sale window: the main menu, the tool buttons, the grid's popup
// menu, the buttons and clickable labels of the pages and the option check boxes. Each command
// is a thin handler over the routines of the row entry, the totals, the work files, the
// completion and the window services; the commands without a routine of their own are here.

namespace qo {

class FinestraVendita;

// Builds the main menu (into MainMenu1), the extra tool buttons and the popup items, and
// connects the page controls. Called once by the window's constructor.
void CreaComandiVendita(FinestraVendita& f);
// Shows, hides and enables the commands for the window's state (rows present, off-line mode,
// register dialect, production, costs).
void AggiornaStatoComandiVendita(FinestraVendita& f);

// Rows.
void InserisciRigaVendita(FinestraVendita& f);
void CancellaRigaVendita(FinestraVendita& f);
// "Reso Merce" of the current row: its quantity's sign changed.
void ResoMerceRigaVendita(FinestraVendita& f);
// "Azzera tutto": asked when rows exist; rows, customer, voucher and points line cleared.
void AzzeraTuttoVendita(FinestraVendita& f);
// Touch "Azzera": the rows cleared without a question, the customer kept.
void AzzeraRigheVendita(FinestraVendita& f);
// "Aggiorna Magazzino" without a question (touch "Scarica").
void ScaricaVenditaSenzaDomanda(FinestraVendita& f);

// The customer search of "Ricerca Cliente" (menu, tool button, touch labels).
void RicercaClienteVendita(FinestraVendita& f);
// "Emetti ..." : type 1 invoice, 2 delivery note, 3 order, 4 quote.
void EmettiDocumentoVendita(FinestraVendita& f, int tipo);
// The receipt command (F11).
void StampaScontrinoVendita(FinestraVendita& f);
// "Chiusura Cassa giornaliera" and the lottery code field by the register dialect.
void AggiornaComandiRegistratore(FinestraVendita& f);

}  // namespace qo

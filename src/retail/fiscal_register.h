#pragma once

// The fiscal register as the retail sale window calls it: the fiscal receipt, the daily
// closings of the serial and RCH registers and the daily takings summary.

#include <QString>

namespace qo {

// Set when the touch receipt screen was closed after printing its preview; the sale window
// clears it before each receipt and afterwards treats it like a sent receipt.
extern bool ChiusoDaAnteprima;
// The receipt window's "Scarica magazzino" (a last-used value, default off).
extern bool ScontrinoScaricaMagazzinoOk;
// The register's globals back to their start values (AzzeraStatoVenditaDettaglio calls it).
void AzzeraStatoRegistratoreCassa();

// The fiscal receipt of the current row list (DocumentoAttivo's rows): testoTotale the sale
// total as the sale window shows it, tipoPagamento the payment kind chosen in the window or -1
// (in), the kind of the first payment after the window (out); chiamata 0 menu or tool bar, 1
// touch button, 2 daily closing. True when a receipt was sent. The current row list is freed
// on return; the payment block and FattoreBuono are left for the caller.
bool StampaScontrinoFiscale(const QString& testoTotale, const QString& codiceFiscale,
                            const QString& codiceLotteria, int& tipoPagamento, int chiamata);
// The daily closing of the serial register (dialect 10).
void ChiusuraGiornalieraCassa();
// The daily closing of the RCH register (dialect 13).
void ChiusuraGiornalieraRch();
// The daily takings summary; true when the takings and withdrawal were registered.
bool ApriRiepilogoIncassi();

}  // namespace qo

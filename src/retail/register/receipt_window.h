#pragma once

// The receipt window TFormRegCas ("Stampa scontrino fiscale") and the entry the sale window
// calls.

#include "retail/register/receipt.h"

#include <QString>

namespace qo {

struct StatoVendita;

// The register's globals back to their start values (AzzeraStatoVenditaDettaglio calls it).
void AzzeraStatoRegistratoreCassa();

// The fiscal receipt of the sale's rows: testoTotale the sale total as the sale window shows
// it, tipoPagamento the payment kind chosen in the window or -1 (in), the kind of the first
// payment after the window (out); chiamata 0 menu or tool bar, 1 touch button, 2 daily
// closing. True when a receipt was sent. The payment block of the sale state and FattoreBuono
// are filled for the caller; CassaScaricaMagazzinoOk holds "Scarica magazzino".
bool StampaScontrinoFiscale(StatoVendita& stato, const RigheDocumento& righe,
                            const QString& testoTotale, const QString& codiceFiscale,
                            const QString& codiceLotteria, int& tipoPagamento, int chiamata);

}  // namespace qo

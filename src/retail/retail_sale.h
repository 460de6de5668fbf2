#pragma once

// The retail sale window ("Vendita al dettaglio"), as the other subsystems open it.

#include <QDate>

namespace qo {

// The sale date kept when the window closed and its "blocca data": with it ticked the next
// opening starts from that date instead of the working date.
extern QDate DataVenditaTenuta;
extern bool BloccaDataVendita;
// Both back to none (AzzeraStatoVenditaDettaglio calls it).
void AzzeraStatoAperturaVendita();

// Opens the retail sale window "Vendita al dettaglio" in sale mode (vendita) or unloading mode
// ("Scarico Movimenti"); with scambio the sale starts from the rows that the rows editor wrote
// to "AppVendDett.tmp" in the temporary folder. A non-zero indice is the off-line import's
// direct call: on an on-line station with off-line sales they are all concluded without
// showing the window. True when a sale was concluded.
bool ApriVenditaDettaglio(bool vendita, bool scambio, int indice);

}  // namespace qo

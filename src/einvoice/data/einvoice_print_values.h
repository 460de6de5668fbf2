#pragma once

// The e-invoice data of a document as the print layouts read them (Elettronico entries 51 to
// 92): texts taken from the record, each trimmed.

#include "einvoice/data/einvoice_data.h"
#include "einvoice/data/einvoice_registry_fill.h"

#include <QString>

namespace qo {

// The state list's items: "da verificare   ", "Scartata    ", "Mancata consegna   ",
// "Consegnata  ", "Decorrenza termini".
QString TestoStatoFE(int posizione);
// Entry n (51 to 92) of the record; empty for the entries without a value.
QString ValoreElettronicoFE(const DatiFatturaElettronica& dati, int n, const SelezioneVociFE& voci);

}  // namespace qo

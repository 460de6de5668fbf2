#pragma once

// The recalculation of one price or cost field of the chosen articles from another of their
// fields: by the article's own mark-up (field 15), by a mark-up percentage, divided or
// multiplied by a number; with the VAT of field 5 taken out of and put back into the prices
// or costs that include it.

#include "warehouse/pricelists/chosen_articles_rewrite.h"

#include <array>
#include <functional>

namespace qo {

struct RecArchivio;

// The fields that can be read or written, by item: six costs, then the prices 1..5.
inline constexpr std::array<int, 11> CampiCalcoloListino = {28, 29, 30, 31, 52, 41, 6, 7, 8, 9, 10};
inline constexpr int CampoRicaricoArticolo = 15;
inline constexpr int CampoIvaArticolo = 5;

// The field number of an item (0 outside 0..10) and whether it is a price (items 6..10).
int CampoPrezzoScelto(int voce);
bool VoceEPrezzo(int voce);

// The calculation: 0 by the article's mark-up, 1 by a mark-up percentage, 2 dividing by,
// 3 multiplying by.
struct OpzioniCalcoloListino {
  int Sorgente = 0;      // item of the field read
  int Destinazione = 6;  // item of the field written
  int Calcolo = 0;
  double Valore = 0.0;  // the percentage, divisor or multiplier of calculations 1..3
};

// The values of one article.
struct ValoriCalcoloListino {
  double Sorgente = 0.0;
  double Iva = 0.0;       // field 5
  double Ricarico = 0.0;  // field 15 (calculation 0)
};

// The new value of the target field, or false when the article is left unchanged (its own
// mark-up is 0 or -100 under calculation 0). prezziIva and costiIva: sale prices and purchase
// costs include VAT. The VAT taken out of a source that includes it is put back only into a
// target whose own kind includes it: a cost never gets the VAT of the prices.
bool CalcolaValoreListino(const OpzioniCalcoloListino& o, const ValoriCalcoloListino& v,
                          bool prezziIva, bool costiIva, double& risultato);

// CampiDefiniti: source, target and (calculation 0) mark-up fields in use.
using EsitoCalcoloListino = EsitoRiscritturaArticoli;

// Rewrites the target field of every chosen article (ValidoSel) of the archive, in archive
// order, formatted with the target field's own number format (blank when zero). progresso,
// when given, is told each position and the end. No message is shown.
EsitoCalcoloListino CalcolaListinoPrezziArchivio(
    RecArchivio* archivio, const OpzioniCalcoloListino& o,
    const std::function<void(int, int)>& progresso = {});

}  // namespace qo

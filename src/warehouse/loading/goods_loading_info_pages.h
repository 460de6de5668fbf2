#pragma once

// The contents of the pages "Totali" and "Info" of the goods loading window: the totals, the
// current row's prices, stock and article figures, the group " Analisi Vendite " with the
// row's four categories, and the cost-increase warning. The labels are made the first time
// the pages are refreshed, inside the two page widgets the window gives.

#include "warehouse/loading/goods_loading_rows.h"

#include <QString>

namespace qo {

struct ELEM;

// The totals as the pages show them: taxable, VAT, exempt and discount rounded to the totals'
// format (blank when zero), the total of the three rounded ones (shown also when zero), and
// the sum text of the page "Info" ("100,00 + 22,00 = 122,00", blank parts left out).
struct TestiTotaliCarico {
  QString Imponibile, Iva, Esente, Sconto, Totale, Somma;
};
TestiTotaliCarico TestiTotali(TotaliCarico totali);

// The figures of the page "Info" that depend on the row: with costs including VAT the cost
// and amount without it, otherwise with it (F = 1 + VAT / 100; divisions by 0 give 0).
struct IvaRigaCarico {
  QString EtichettaCosto, Costo, EtichettaImporto, Importo;
};
IvaRigaCarico CostiIvaRiga(double importo, double quantita, double iva, bool costiIvaCompresa);

// The pages made (once) and filled.
void MostraTotaliCarico(FinestraCarico& f, const TestiTotaliCarico& testi);
void MostraRigaCarico(FinestraCarico& f, const RigaCarico& riga, const ELEM* articolo);
// The warning on a purchase cost above the article's last cost by more than the threshold,
// once per row entry.
// The article's notes shown when they ask for it in this window ("#C" or "#T"), once per
// article in a row.
void MostraNoteArticoloCarico(FinestraCarico& f, const ELEM* articolo);
void ControllaAumentoCosto(FinestraCarico& f, const RigaCarico& riga, int r, const ELEM* articolo);

}  // namespace qo

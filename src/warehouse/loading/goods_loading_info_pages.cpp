/*
 * Turns a load's amounts into display texts: one function formats the totals and joins them into a
 * sum line, the other restates a row's cost and amount on the opposite VAT basis.
 */
#include "warehouse/loading/goods_loading_info_pages.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "warehouse/journal_search/journal_search.h"

namespace qo {

TestiTotaliCarico TestiTotali(TotaliCarico t) {
  TestiTotaliCarico testi;
  ArrotondaFormatta(t.Imponibile, CodFormatoImporti, true, testi.Imponibile);
  ArrotondaFormatta(t.Imposta, CodFormatoImporti, true, testi.Iva);
  ArrotondaFormatta(t.Sconto, CodFormatoImporti, true, testi.Sconto);
  // An exempt amount that counts as zero keeps its text blank and is set to exactly 0.0, so
  // nothing of it enters the total.
  if (DiversoDaZero(t.Esente))
    ArrotondaFormatta(t.Esente, CodFormatoImporti, true, testi.Esente);
  else
    t.Esente = 0.0;
  // Must follow the calls above, which round the fields of the local copy, so that the total
  // matches the parts shown.
  testi.Totale = ImportoStd(t.Imponibile + t.Imposta + t.Esente);
  testi.Somma = ComponiSomma(testi.Imponibile, testi.Iva, testi.Totale);
  return testi;
}

IvaRigaCarico CostiIvaRiga(double importo, double quantita, double iva, bool costiIvaCompresa) {
  IvaRigaCarico r;
  const double f = 1.0 + iva / 100.0;
  double costo = 0.0;
  double totale = 0.0;
  if (costiIvaCompresa) {
    r.EtichettaCosto = QStringLiteral("Costo IVA esclusa");
    r.EtichettaImporto = QStringLiteral("Importo IVA esclusa");
    // With 122 for 2 pieces at 22%, f is 1.22: unit cost 122 / 2.44 = 50, amount 100.
    costo = DividiReale(importo, quantita * f);
    totale = DividiReale(importo, f);
  } else {
    r.EtichettaCosto = QStringLiteral("Costo IVA compresa");
    r.EtichettaImporto = QStringLiteral("Importo IVA compresa");
    // With 100 for 2 pieces at 22%: unit cost 122 / 2 = 61, amount 122.
    costo = DividiReale(importo * f, quantita);
    totale = importo * f;
  }
  r.Costo = FormattaNumero(CodFormatoPrezzi, true, costo);
  r.Importo = FormattaNumero(CodFormatoImportiRiga(), true, totale);
  return r;
}

}  // namespace qo

/*
 * Puts the voucher and payment block back to its start values and picks the rows that a list
 * command works on, without altering the sale's rows.
 */
#include "retail/sale/sale_state.h"

namespace qo {

void AzzeraBuonoEPagamenti(StatoVendita& stato) {
  stato.BuonoScelto = 0;
  stato.TestoBuonoScelto.clear();
  stato.BuonoApplicato = false;
  stato.NumeroPagamenti = 1;
  stato.TipoPagamento1 = stato.TipoPagamento2 = stato.TipoPagamento3 = 0;
  stato.ImportoPagamento1 = stato.ImportoPagamento2 = stato.ImportoPagamento3 = 0;
  stato.RestoPagamento = 0;
}

RigheDocumento RigheMarcateVendita(const Vendita& vendita) {
  const bool qualcunaMarcata = vendita.copia.contains(true);
  if (!qualcunaMarcata) return vendita.righe;
  RigheDocumento marcate;
  qsizetype i = 0;
  for (const ARTC& riga : vendita.righe) {
    // copia may be shorter than righe, so the bound is tested before the index.
    if (i < vendita.copia.size() && vendita.copia[i]) marcate.Accoda(riga);
    ++i;
  }
  return marcate;
}

}  // namespace qo

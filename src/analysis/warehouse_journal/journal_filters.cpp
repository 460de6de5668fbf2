/*
 * Decides by kind whether a movement counts and hands out its category code by group. The side
 * setter rewrites only kinds 0 to 5, so the switches 6, 7, 12 and 13 keep what the caller stored.
 */
#include "analysis/warehouse_journal/journal_filters.h"

#include "foundation/dates/dates.h"

namespace qo {

void InterruttoriMovimenti::ImpostaLato(bool vendite) {
  for (int k : {3, 4, 5}) attivo[k] = vendite;
  for (int k : {0, 1, 2}) attivo[k] = !vendite;
}

// The listed cases keep the index inside the 14 entries: kind 9 or 200 takes the default and
// passes without touching attivo.
bool InterruttoriMovimenti::Passa(int tipo) const {
  switch (tipo) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 12:
    case 13:
      return attivo[tipo];
    default:
      return true;
  }
}

int NumeroCategoriaMovimento(const REC_PNOT2v& r, int gruppo) {
  switch (gruppo) {
    case CatClienteA:
      return r.PnCodCli1;
    case CatClienteB:
      return r.PnCodCli2;
    case CatClienteC:
      return r.PnCodCli3;
    case CatArticoloA:
      return r.PnCodProd1;
    case CatArticoloB:
      return r.PnCodProd2;
    case CatArticoloC:
      return r.PnCodProd3;
    case CatMerceologica:
      return r.PnCodProd0;
    default:
      return 0;
  }
}

int TipoCategoriaGruppo(int gruppo) {
  // Customers A, B, C are kinds 0, 1, 2; articles A, B, C kinds 3, 4, 5; the commodity 6.
  return gruppo;
}

int ChiaveGiornoMese(int giorno, int mese) {
  return CodificaData31(giorno, mese, 2000);
}

}  // namespace qo

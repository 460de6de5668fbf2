/*
 * Works out a new price or cost for each chosen article and writes it into the target field.
 * CalcolaListinoPrezziArchivio turns the chosen items into active field numbers once, then gives
 * RiscriviArticoliScelti a callback that reads one record's values, passes them to
 * CalcolaValoreListino and stores the formatted result. The callback's return value tells the
 * rewrite whether the article was changed, left alone or unreadable.
 */
#include "warehouse/pricelists/recalculation_price_list.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/percentages.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "warehouse/pricelists/chosen_articles_rewrite.h"

namespace qo {

int CampoPrezzoScelto(int voce) {
  return voce >= 0 && voce < static_cast<int>(CampiCalcoloListino.size())
             ? CampiCalcoloListino[static_cast<std::size_t>(voce)]
             : 0;
}

bool VoceEPrezzo(int voce) {
  return voce >= 6 && voce <= 10;
}

// Takes VAT off the source, applies the factor, then adds VAT for the target. With prezziIva on, a
// VAT factor of 1.22 and a 20 % mark-up, a price of 122 becomes 100, then 120, and is stored as
// 146.4 in another price but as 120 in a cost when costiIva is off.
bool CalcolaValoreListino(const OpzioniCalcoloListino& o, const ValoriCalcoloListino& v,
                          bool prezziIva, bool costiIva, double& risultato) {
  double fattore = o.Calcolo == 0 || o.Calcolo == 1 ? o.Valore / 100.0 + 1.0 : o.Valore;
  if (o.Calcolo == 0) {
    if (!DiversoDaZero(v.Ricarico) || !DiversoDaZero(v.Ricarico + 100.0)) return false;
    // Replaces the factor built from Valore, which calculation 0 does not use. A mark-up of -100
    // would make it 0, hence the test above.
    fattore = v.Ricarico / 100.0 + 1.0;
  }
  const double f = FattorePerc(prezziIva || costiIva ? v.Iva : 0.0);
  const bool sorgentePrezzo = VoceEPrezzo(o.Sorgente);
  const bool destinazionePrezzo = VoceEPrezzo(o.Destinazione);
  double s = v.Sorgente;
  if ((prezziIva && sorgentePrezzo) || (costiIva && !sorgentePrezzo)) s /= f;
  double r = 0.0;
  // A zero divisor gives 0 instead of a division by zero, and the article still counts as
  // calculated.
  if (o.Calcolo == 2)
    r = DiversoDaZero(fattore) ? s / fattore : 0.0;
  else
    r = s * fattore;
  if ((prezziIva && destinazionePrezzo) || (costiIva && !destinazionePrezzo)) r *= f;
  risultato = r;
  return true;
}

EsitoCalcoloListino CalcolaListinoPrezziArchivio(RecArchivio* a, const OpzioniCalcoloListino& o,
                                                 const std::function<void(int, int)>& progresso) {
  EsitoCalcoloListino esito;
  if (a == nullptr) {
    esito.CampiDefiniti = false;
    return esito;
  }
  const int s = NumCampoAttivo(a, CampoPrezzoScelto(o.Sorgente));
  const int t = NumCampoAttivo(a, CampoPrezzoScelto(o.Destinazione));
  // Only calculation 0 needs the mark-up field; the 1 just lets the other calculations pass the
  // test below.
  const int k = o.Calcolo == 0 ? NumCampoAttivo(a, CampoRicaricoArticolo) : 1;
  if (s == 0 || t == 0 || k == 0) {
    esito.CampiDefiniti = false;
    return esito;
  }
  const int iva = NumCampoAttivo(a, CampoIvaArticolo);
  const bool conIva = PrezziIvaCompresaOk || CostiIvaCompresaOk;
  const int formato = a->DatiCampi[static_cast<std::size_t>(t)].ARRNM;
  RiscriviArticoliScelti(a, esito, progresso, [&](REC_254& record) {
    ValoriCalcoloListino v;
    bool letto = ValoreCampo(a, record, s, v.Sorgente);
    if (o.Calcolo == 0) letto = ValoreCampo(a, record, k, v.Ricarico) && letto;
    // If the VAT field is not in use, Iva stays 0 and the article is still calculated.
    if (conIva && iva != 0) letto = ValoreCampo(a, record, iva, v.Iva) && letto;
    // A value that cannot be read leaves the article as it was: a blank target would lose it.
    if (!letto) return EsitoArticolo::Illeggibile;
    double r = 0.0;
    if (!CalcolaValoreListino(o, v, PrezziIvaCompresaOk, CostiIvaCompresaOk, r))
      return EsitoArticolo::Invariato;
    ScriviCampo(a, record, FormattaNumero(formato, true, r), t);
    return EsitoArticolo::Cambiato;
  });
  return esito;
}

}  // namespace qo

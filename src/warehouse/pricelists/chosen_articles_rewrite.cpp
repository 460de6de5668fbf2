/*
 * Walks the archive twice: first to count the chosen articles, then to read, compute and write
 * each one. One failing article does not stop the others.
 */
#include "warehouse/pricelists/chosen_articles_rewrite.h"

#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"

#include <cstdint>

namespace qo {

// The counters are added to, not reset, so esito should arrive fresh.
void RiscriviArticoliScelti(RecArchivio* a, EsitoRiscritturaArticoli& esito,
                            const std::function<void(int, int)>& progresso,
                            const std::function<EsitoArticolo(REC_254& record)>& calcola) {
  // Counted before opening, because both the progress total and the failed-open result need it.
  for (const ELEM* e = a->PE; e != nullptr; e = e->Psucc)
    if (e->ValidoSel) ++esito.Scelti;
  if (!ApriArchivio(a, true, false)) {
    esito.NonScritti = esito.Scelti;
    return;
  }
  int posizione = 0;
  for (ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
    if (!e->ValidoSel) continue;
    if (progresso) progresso(++posizione, esito.Scelti);
    REC_254 record;
    std::int32_t codice = 0;
    char stato = 0;
    // A failed read skips calcola and shares its Illeggibile result, so the record is not written.
    const EsitoArticolo r = LeggiRecordArchivio(a, e->NUM_REC, codice, stato, record.s)
                                ? calcola(record)
                                : EsitoArticolo::Illeggibile;
    if (r == EsitoArticolo::Illeggibile) {
      esito.Errore = true;
      continue;
    }
    if (r == EsitoArticolo::Invariato) continue;
    if (!AggiornaElemento(a, e, record.s)) {
      ++esito.NonScritti;
      continue;
    }
    ++esito.Aggiornati;
  }
  ChiudiArchivio(a);
}

}  // namespace qo

#include "receivables/receipt.h"

#include "platform/placeholder.h"

namespace qo {

int ApriRicevuta(RecArchivio* archivio, int giorno, int mese, int anno, const QString& causale,
                 double somma) {
  (void)archivio;
  QO_NON_ANCORA_COSTRUITO("ApriRicevuta", giorno, mese, anno, causale, somma);
  return 0;
}

}  // namespace qo

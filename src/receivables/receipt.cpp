#include "receivables/receipt.h"

#include "platform/placeholder.h"

namespace qo {

int ApriRicevuta(RecArchivio* archivio, int giorno, int mese, int anno, const QString& causale,
                 double somma) {
  Q_UNUSED(archivio);
  Q_UNUSED(causale);
  // The receipt window is built on its own branch; until then no receipt is issued.
  QO_NON_ANCORA_COSTRUITO("ApriRicevuta", giorno, mese, anno, somma);
  return 0;
}

}  // namespace qo

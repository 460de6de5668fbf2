/*
 * Due-date calls that pass their own name to QO_NON_ANCORA_COSTRUITO and give back empty text or
 * no instalments where they have a result.
 */
#include "receivables/due_dates.h"

#include "platform/placeholder.h"

namespace qo {

void CaricaScadenzari() {
  QO_NON_ANCORA_COSTRUITO("CaricaScadenzari");
}

void LiberaScadenzari() {
  QO_NON_ANCORA_COSTRUITO("LiberaScadenzari");
}

// The payment-terms codes are not read yet: no due dates.
void CalcolaScadenze(int giorno, int mese, int anno, int codice, double totale, bool ultimaDiversa,
                     QString& date, QString& rata, int& numero) {
  QO_NON_ANCORA_COSTRUITO("CalcolaScadenze");
  // Clearing the three results keeps a caller that reuses its variables from seeing an earlier
  // document's dates.
  date.clear();
  rata.clear();
  numero = 0;
}

QString TestoScadenzeCodice(int giorno, int mese, int anno, double totale, int larghezza,
                            int codice) {
  QO_NON_ANCORA_COSTRUITO("TestoScadenzeCodice");
  return QString();
}

}  // namespace qo

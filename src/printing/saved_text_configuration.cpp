/*
 * Loading hands back an empty text whatever testo held before, and saving leaves its argument
 * untouched.
 */
#include "printing/saved_text_configuration.h"

#include "platform/placeholder.h"

namespace qo {

void SalvaTestoConfig(const QString& testo) {
  QO_NON_ANCORA_COSTRUITO("SalvaTestoConfig", testo);
}

void CaricaTestoConfig(QString& testo) {
  QO_NON_ANCORA_COSTRUITO("CaricaTestoConfig");
  testo.clear();
}

}  // namespace qo

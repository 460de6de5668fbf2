#include "cashjournal/active_account.h"

#include "platform/placeholder.h"

namespace qo {

bool SchedaUnicaOk = false;

void ImpostaContoAttivo(const QString& descrizione) {
  QO_NON_ANCORA_COSTRUITO("ImpostaContoAttivo", descrizione);
}

void CaricaComboConti(QComboBox* combo, bool numerati) {
  QO_NON_ANCORA_COSTRUITO("CaricaComboConti");
}

}  // namespace qo

#include "cashjournal/active_account.h"

#include "foundation/settings/last_used_values.h"
#include "platform/placeholder.h"

namespace qo {

bool SchedaUnicaOk = false;

void AzzeraStatoContoAttivo() {
  SchedaUnicaOk = false;
}

namespace {

constexpr int MarcaContoSalvato = 0x51435341;

}  // namespace

// Only the account's number and description are kept yet: kind, month and year are not.
void SalvaContoAttivo(TSaveContoAttivo& conto) {
  QO_NON_ANCORA_COSTRUITO("SalvaContoAttivo");
  conto.NumContoAttivo2 = NumContoAttivo;
  conto.DesContoAttivo2 = DesContoAttivo;
  conto.Controllo = MarcaContoSalvato;
}

void RipristinaContoAttivo(const TSaveContoAttivo& conto) {
  QO_NON_ANCORA_COSTRUITO("RipristinaContoAttivo");
  if (conto.Controllo != MarcaContoSalvato) return;
  NumContoAttivo = conto.NumContoAttivo2;
  DesContoAttivo = conto.DesContoAttivo2;
}

void ImpostaContoAttivo(const QString& descrizione) {
  QO_NON_ANCORA_COSTRUITO("ImpostaContoAttivo", descrizione);
}

void CaricaComboConti(QComboBox* combo, bool numerati) {
  QO_NON_ANCORA_COSTRUITO("CaricaComboConti");
}

}  // namespace qo

#include "cashjournal/journal_windows.h"

#include "platform/placeholder.h"

namespace qo {

bool ScegliContoAttivo(bool titoloScelta) {
  QO_NON_ANCORA_COSTRUITO("ScegliContoAttivo", titoloScelta);
  return false;
}

bool ApriListaConti() {
  QO_NON_ANCORA_COSTRUITO("ApriListaConti");
  return false;
}

bool ScegliSchedaPnota(const QString& titolo, bool conConto) {
  QO_NON_ANCORA_COSTRUITO("ScegliSchedaPnota", titolo, conConto);
  return false;
}

bool VisualizzaSchedaMensile() {
  QO_NON_ANCORA_COSTRUITO("VisualizzaSchedaMensile");
  return false;
}

void ApriRegistrazioniMultiple() {
  QO_NON_ANCORA_COSTRUITO("ApriRegistrazioniMultiple");
}

void ApriBilancio() {
  QO_NON_ANCORA_COSTRUITO("ApriBilancio");
}

void ApriAnalisiPrimaNota() {
  QO_NON_ANCORA_COSTRUITO("ApriAnalisiPrimaNota");
}

void ApriRicercaPrimaNota() {
  QO_NON_ANCORA_COSTRUITO("ApriRicercaPrimaNota");
}

void ApriSaldiMensili() {
  QO_NON_ANCORA_COSTRUITO("ApriSaldiMensili");
}

void ApriSaldiTotali() {
  QO_NON_ANCORA_COSTRUITO("ApriSaldiTotali");
}

void ApriRiepilogoPrimaNota() {
  QO_NON_ANCORA_COSTRUITO("ApriRiepilogoPrimaNota");
}

void ApriRegistriIva() {
  QO_NON_ANCORA_COSTRUITO("ApriRegistriIva");
}

bool GestisciCodiciMov(bool consentiCambioConto) {
  QO_NON_ANCORA_COSTRUITO("GestisciCodiciMov", consentiCambioConto);
  return false;
}

QString ApriModificaRapida(const QString& codice, bool sceltaConto, int modo) {
  QO_NON_ANCORA_COSTRUITO("ApriModificaRapida", codice, sceltaConto, modo);
  return codice;
}

}  // namespace qo

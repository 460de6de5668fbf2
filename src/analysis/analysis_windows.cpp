/*
 * Entry points for the analysis windows, each handing its own name, and its argument where it
 * takes one, to the placeholder macro; they share no state and need no order of calls.
 */
#include "analysis/analysis_windows.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

void ApriAnalisiMagazzino() {
  QO_NON_ANCORA_COSTRUITO("ApriAnalisiMagazzino");
}

// The document type is handed on as received, with no range check here; the other functions taking
// one do the same.
void ApriAnalisiDocumenti(int tipoDocumento) {
  QO_NON_ANCORA_COSTRUITO("ApriAnalisiDocumenti", tipoDocumento);
}

void AnalisiDatiArchivio(RecArchivio* archivio) {
  QO_NON_ANCORA_COSTRUITO("AnalisiDatiArchivio", archivio);
}

void ApriAnalisiVariazioneMagazzino() {
  QO_NON_ANCORA_COSTRUITO("ApriAnalisiVariazioneMagazzino");
}

void ApriAnalisiVariazioneDocumenti(int tipoDocumento) {
  QO_NON_ANCORA_COSTRUITO("ApriAnalisiVariazioneDocumenti", tipoDocumento);
}

void ApriConfronto2Anni(int tipoDocumento) {
  QO_NON_ANCORA_COSTRUITO("ApriConfronto2Anni", tipoDocumento);
}

void ApriConfrontoNAnni(int tipoDocumento) {
  QO_NON_ANCORA_COSTRUITO("ApriConfrontoNAnni", tipoDocumento);
}

void ApriRiepilogoMensileMagazzino() {
  QO_NON_ANCORA_COSTRUITO("ApriRiepilogoMensileMagazzino");
}

}  // namespace qo

#include "analysis/analysis_windows.h"

#include "platform/placeholder.h"

namespace qo {

void ApriAnalisiDocumenti(int tipoDocumento) {
  QO_NON_ANCORA_COSTRUITO("ApriAnalisiDocumenti", tipoDocumento);
}

void ApriAnalisiVariazioneDocumenti(int tipoDocumento) {
  QO_NON_ANCORA_COSTRUITO("ApriAnalisiVariazioneDocumenti", tipoDocumento);
}

}  // namespace qo

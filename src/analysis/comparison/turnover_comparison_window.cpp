#include "analysis/analysis_windows.h"

#include "platform/placeholder.h"

namespace qo {

void ApriConfronto2Anni(int tipoDocumento) {
  QO_NON_ANCORA_COSTRUITO("ApriConfronto2Anni", tipoDocumento);
}

void ApriConfrontoNAnni(int tipoDocumento) {
  QO_NON_ANCORA_COSTRUITO("ApriConfrontoNAnni", tipoDocumento);
}

}  // namespace qo

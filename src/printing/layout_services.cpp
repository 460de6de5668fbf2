#include "printing/layout_services.h"

#include "platform/placeholder.h"

namespace qo {

bool ApriEditorModulo(const QString& nome, const QString& estensione, int opzioni,
                      bool bloccaDatiAggiuntivi) {
  QO_NON_ANCORA_COSTRUITO("ApriEditorModulo", nome, estensione, opzioni, bloccaDatiAggiuntivi);
  return false;
}

void ScriviTabellaChiavi() {
  QO_NON_ANCORA_COSTRUITO("ScriviTabellaChiavi");
}

}  // namespace qo

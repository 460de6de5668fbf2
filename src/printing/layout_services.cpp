#include "printing/layout_services.h"

#include "platform/placeholder.h"

namespace qo {

bool ApriEditorModulo(const QString& nome, const QString& estensione, int opzioni,
                      bool bloccaDatiAggiuntivi) {
  QO_NON_ANCORA_COSTRUITO("ApriEditorModulo", nome, estensione, opzioni, bloccaDatiAggiuntivi);
  return false;
}

bool ParametriModuloPrestampato(bool anteprima, int modo, const QString& corrente,
                                QString& risultato, int modulo) {
  QO_NON_ANCORA_COSTRUITO("ParametriModuloPrestampato", anteprima, modo, corrente, modulo);
  risultato = corrente;
  return false;
}

void ScriviTabellaChiavi() {
  QO_NON_ANCORA_COSTRUITO("ScriviTabellaChiavi");
}

}  // namespace qo

#include "printing/print_layout_services.h"

#include "documents/types/document_type_parameters.h"
#include "platform/placeholder.h"

namespace qo {

// The print layouts are not read yet: the type keeps its names; only the module row is named.
int CaricaNomiDatiAggiuntivi(const QString& modulo, const QString& estensione, bool riempi) {
  QO_NON_ANCORA_COSTRUITO("CaricaNomiDatiAggiuntivi");
  if (modulo.trimmed().isEmpty() || BloccaDatiAggiuntivi) return 0;
  if (CampoNomeModulo >= 1 && CampoNomeModulo <= 33)
    NomeDatoAggiuntivo[CampoNomeModulo] = QStringLiteral("Modulo di Stampa");
  else
    CampoNomeModulo = 0;
  return 0;
}

}  // namespace qo

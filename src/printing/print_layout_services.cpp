/*
 * Loads a print module into the shared layout parameters and copies its additional-data names to
 * the current document type.
 */
#include "printing/print_layout_services.h"

#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "printing/layout/document_layout.h"
#include "printing/layout/document_layout_file.h"

namespace qo {

int CaricaNomiDatiAggiuntivi(const QString& modulo, const QString& estensione, bool riempi) {
  if (modulo.trimmed().isEmpty()) return 0;
  CaricaModuloDocumento(PercorsoConEstensione(DirArchivi, modulo, estensione));
  // The module stays loaded even when the type keeps its own names.
  if (BloccaDatiAggiuntivi) return 0;
  const TParametriDocumento& p = ParametriDocumento;
  bool nomi = false;
  for (int i = 1; i <= VociDatiAggiuntivi && !nomi; ++i)
    nomi = !p.NomiDatiAggiuntivi[i].isEmpty();
  // One name is enough to copy all entries, so the module's blank ones also clear the type's older
  // names.
  if (nomi)
    for (int i = 1; i <= VociDatiAggiuntivi; ++i) NomeDatoAggiuntivo[i] = p.NomiDatiAggiuntivi[i];
  const int esito = ImpostaRisposteStandard(riempi) ? 1 : 0;
  if (CampoNomeModulo >= 1 && CampoNomeModulo <= 33)
    NomeDatoAggiuntivo[CampoNomeModulo] = QStringLiteral("Modulo di Stampa");
  else
    CampoNomeModulo = 0;
  return esito;
}

}  // namespace qo

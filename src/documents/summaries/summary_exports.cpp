/*
 * Hands each export request to QO_NON_ANCORA_COSTRUITO under the name of its function. The rows
 * are represented by their count, converted to int, and the column layout is left unnamed because
 * none of the three functions uses it.
 */
#include "documents/summaries/summary_exports.h"

#include "platform/placeholder.h"

namespace qo {

void EsportaRiepilogoFilconad(const SchemaColonneRiep&, const std::vector<const RigaRiepilogo*>& righe) {
  QO_NON_ANCORA_COSTRUITO("EsportaRiepilogoFilconad", static_cast<int>(righe.size()));
}

void EsportaPerCommercialista(const SchemaColonneRiep&, const std::vector<const RigaRiepilogo*>& righe,
                              int tipo, int sottoModoFE, const QString& nomeEsportazione) {
  QO_NON_ANCORA_COSTRUITO("EsportaPerCommercialista", static_cast<int>(righe.size()), tipo,
                          sottoModoFE, nomeEsportazione);
}

void EsportaListaDocumenti(const SchemaColonneRiep&, const std::vector<const RigaRiepilogo*>& righe,
                           const QString& titolo) {
  QO_NON_ANCORA_COSTRUITO("EsportaListaDocumenti", static_cast<int>(righe.size()), titolo);
}

}  // namespace qo

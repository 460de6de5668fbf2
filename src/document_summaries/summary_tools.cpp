#include "document_summaries/summary_tools.h"

#include "platform/placeholder.h"

namespace qo {

void StampaRiepilogo(const SchemaColonneRiep&, const std::vector<const RigaRiepilogo*>& righe,
                     int tipo, const QString& titolo, bool conEmail) {
  QO_NON_ANCORA_COSTRUITO("StampaRiepilogo", static_cast<int>(righe.size()), tipo, titolo,
                          conEmail);
}

void RaggruppaRigheRiepilogo(const SchemaColonneRiep&, std::vector<RigaRiepilogo>& righe,
                             std::vector<int>& mostrate, ColonnaRiep colonna) {
  QO_NON_ANCORA_COSTRUITO("RaggruppaRigheRiepilogo", static_cast<int>(righe.size()),
                          static_cast<int>(mostrate.size()), static_cast<int>(colonna));
}

}  // namespace qo

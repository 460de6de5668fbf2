#include "analysis/charts/chart_data.h"

#include "platform/placeholder.h"

namespace qo {

bool LeggiDatiGrafico(const QString& percorso, DatiGrafico& dati) {
  QO_NON_ANCORA_COSTRUITO("LeggiDatiGrafico", percorso);
  dati = {};
  return false;
}

bool ScriviFileDatiGrafico(const QString& percorso, const QString& titolo,
                           const std::vector<std::pair<QString, QString>>& righe) {
  QO_NON_ANCORA_COSTRUITO("ScriviFileDatiGrafico", percorso, titolo);
  (void)righe;
  return false;
}

}  // namespace qo

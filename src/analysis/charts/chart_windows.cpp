#include "analysis/charts/chart_windows.h"

#include "platform/placeholder.h"

namespace qo {

void MostraGraficoBarre() {
  QO_NON_ANCORA_COSTRUITO("MostraGraficoBarre");
}
void MostraGraficoCircolare() {
  QO_NON_ANCORA_COSTRUITO("MostraGraficoCircolare");
}
void MostraGraficoLineare() {
  QO_NON_ANCORA_COSTRUITO("MostraGraficoLineare");
}
void MostraGraficoOrizzontale() {
  QO_NON_ANCORA_COSTRUITO("MostraGraficoOrizzontale");
}
void MostraGraficoVolumetrico() {
  QO_NON_ANCORA_COSTRUITO("MostraGraficoVolumetrico");
}
void MostraGraficoPunti() {
  QO_NON_ANCORA_COSTRUITO("MostraGraficoPunti");
}
void MostraGraficoMultiBarre(int puntiPerSerie) {
  QO_NON_ANCORA_COSTRUITO("MostraGraficoMultiBarre", puntiPerSerie);
}
void MostraGraficoMultiLinee(int puntiPerSerie) {
  QO_NON_ANCORA_COSTRUITO("MostraGraficoMultiLinee", puntiPerSerie);
}

}  // namespace qo

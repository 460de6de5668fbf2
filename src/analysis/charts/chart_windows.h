#pragma once

// The eight chart windows. Each reads the chart data file (chart_data.h) that its caller has
// just written, shows it modally and frees itself; nothing else passes between the caller and
// the window. The six single charts draw one series; the two comparison windows draw up to ten
// series of n points each (n = 0: the whole file is one series) and can add saved analyses.

namespace qo {

void MostraGraficoBarre();
void MostraGraficoCircolare();
void MostraGraficoLineare();
void MostraGraficoOrizzontale();
void MostraGraficoVolumetrico();
void MostraGraficoPunti();
void MostraGraficoMultiBarre(int puntiPerSerie);
void MostraGraficoMultiLinee(int puntiPerSerie);

}  // namespace qo

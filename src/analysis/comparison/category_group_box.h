#pragma once

// The category groups of the comparison and monthly summary windows are the analysis frame's
// (GruppoCategoriaAnalisi); these routines read them into the filters of a run and into the
// parameter record, and back.

#include "analysis/comparison/turnover_comparison_parameters.h"
#include "analysis/frame/analysis_filters.h"
#include "analysis/frame/analysis_frame_window.h"

namespace qo {

// The group's filter; a group that is not shown (its kind has no categories) filters nothing.
FiltroCategoriaAnalisi FiltroGruppoCategoria(const GruppoCategoriaAnalisi& gruppo);
SceltaCategoriaConfronto SceltaGruppoCategoria(const GruppoCategoriaAnalisi& gruppo);
void ImpostaSceltaGruppoCategoria(GruppoCategoriaAnalisi& gruppo,
                                  const SceltaCategoriaConfronto& scelta);
// The chosen category's combo text when the group is shown with "una sola cat. ", else empty;
// unaSola tells whether it is.
QString CategoriaUnaSola(const GruppoCategoriaAnalisi& gruppo, bool& unaSola);

}  // namespace qo

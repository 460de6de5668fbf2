#pragma once

// The periods of the reports as values: the working date, its month or its year, and the items
// of the period combos (months, quarters, the year, days around the working date, the last
// year, the previous year). The control helpers put them into a pair of date pickers.

#include <QStringList>

#include <optional>

namespace qo {

// A period as two dates in the program's date-time numbers (DataInDateTime).
struct PeriodoDate {
  double Da = 0;
  double A = 0;
};

// The items of the period combos, index 0 the placeholder.
QStringList VociPeriodo();
// 1 the working date in both, 2 the working month, 3 the working year; none for another kind.
std::optional<PeriodoDate> PeriodoDaTipo(int tipo);
// The period of item i of the period combos (1..24; none outside): months, quarters and the
// whole year of the year given, the other items from the working date.
std::optional<PeriodoDate> PeriodoDaVoce(int indice, int anno);

}  // namespace qo

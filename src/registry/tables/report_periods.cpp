/*
 * Turns a period chosen by kind or from a list into a first and last date. PeriodoDaVoce relies on
 * the order of VociPeriodo, so an entry added or moved there needs its ranges changed too. Months,
 * quarters and the whole year use the year passed in, while the later entries start from the
 * working date.
 */
#include "registry/tables/report_periods.h"

#include "foundation/dates/dates.h"

namespace qo {

namespace {

PeriodoDate Giorni(int g1, int m1, int a1, int g2, int m2, int a2) {
  return {DataInDateTime(g1, m1, a1), DataInDateTime(g2, m2, a2)};
}

}  // namespace

QStringList VociPeriodo() {
  return {QStringLiteral("  < Periodo >"),  QStringLiteral("Gennaio"),
          QStringLiteral("Febbraio"),       QStringLiteral("Marzo"),
          QStringLiteral("Aprile"),         QStringLiteral("Maggio"),
          QStringLiteral("Giugno"),         QStringLiteral("Luglio"),
          QStringLiteral("Agosto"),         QStringLiteral("Settembre"),
          QStringLiteral("Ottobre"),        QStringLiteral("Novembre"),
          QStringLiteral("Dicembre"),       QStringLiteral("I° Trimestre"),
          QStringLiteral("II° Trimestre"),  QStringLiteral("III° Trimestre"),
          QStringLiteral("IV° Trimestre"),  QStringLiteral("Intero Anno"),
          QStringLiteral("Avantieri"),      QStringLiteral("Ieri"),
          QStringLiteral("Oggi"),           QStringLiteral("Domani "),
          QStringLiteral("Dopodomani"),     QStringLiteral("Ultimo Anno"),
          QStringLiteral("Anno Precedente")};
}

std::optional<PeriodoDate> PeriodoDaTipo(int tipo) {
  switch (tipo) {
    // 1 is the working day, 2 its whole month, 3 its whole year; other kinds give no period.
    case 1:
      return Giorni(GiornoLavoro, MeseLavoro, AnnoLavoro, GiornoLavoro, MeseLavoro, AnnoLavoro);
    case 2:
      return Giorni(1, MeseLavoro, AnnoLavoro, GiorniDelMese(MeseLavoro, AnnoLavoro), MeseLavoro,
                    AnnoLavoro);
    case 3:
      return Giorni(1, 1, AnnoLavoro, 31, 12, AnnoLavoro);
    default:
      return std::nullopt;
  }
}

std::optional<PeriodoDate> PeriodoDaVoce(int i, int anno) {
  // Entry 0 is the list's heading and gives no period, as does a negative index when nothing is
  // selected.
  if (i <= 0 || i > 24) return std::nullopt;
  if (i <= 12) return Giorni(1, i, anno, GiorniDelMese(i, anno), i, anno);
  if (i <= 16) {
    // First month of the quarter: entry 15 gives (15 - 13) * 3 + 1 = 7, so July to September.
    const int primo = (i - 13) * 3 + 1;
    return Giorni(1, primo, anno, GiorniDelMese(primo + 2, anno), primo + 2, anno);
  }
  if (i == 17) return Giorni(1, 1, anno, 31, 12, anno);
  if (i <= 22) {
    int g = 0, m = 0, a = 0;
    // Entry 20 is the working day itself, so 18 gives -2 and 22 gives +2.
    DataLavoroPiuGiorni(i - 20, g, m, a);
    return Giorni(g, m, a, g, m, a);
  }
  if (i == 23)
    return Giorni(GiornoLavoro, MeseLavoro, AnnoLavoro - 1, GiornoLavoro, MeseLavoro, AnnoLavoro);
  return Giorni(1, 1, AnnoLavoro - 1, 31, 12, AnnoLavoro - 1);
}

}  // namespace qo

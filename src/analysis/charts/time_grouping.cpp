/*
 * Maps a dated row to a slot number and to the label of that slot. SlotTempo and EtichettaTempo
 * switch on the same grouping and share the quarter and half-year helpers, so number and label
 * split a year alike. No state is kept: the caller stores slots and labels and drops slots outside
 * its table.
 */
#include "analysis/charts/time_grouping.h"

#include "foundation/dates/dates.h"
#include "foundation/windows/captions_and_labels.h"

namespace qo {

namespace {

int TrimestreTempo(int mese) {
  return mese <= 3 ? 1 : mese <= 6 ? 2 : mese <= 9 ? 3 : 4;
}

int SemestreTempo(int mese) {
  return mese <= 6 ? 1 : 2;
}

QString TestoAnnoTempo(int anno, bool anno4Cifre) {
  if (anno4Cifre) return QString::number(anno);
  // The double modulo keeps the result in 0..99 for a negative year too: 2005 gives "05", -1 gives
  // "99".
  return QStringLiteral("%1").arg(((anno % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
}

}  // namespace

int SlotTempo(RaggruppamentoTempo tipo, int giorno, int mese, int anno,
              const PeriodoAnalisi& periodo, bool nuovoCliente) {
  // Only the start of the period is read, so a date before it gives a slot of 0 or less in the
  // groupings that count from the start.
  const int d0 = periodo.giornoDa, m0 = periodo.meseDa, y0 = periodo.annoDa;
  switch (tipo) {
    case RaggruppamentoTempo::TotaliMese:
      // The year is ignored here: March of two different years shares slot 3.
      return mese >= 1 && mese <= 12 ? mese : 0;
    case RaggruppamentoTempo::GiornoSettimana:
      return GiornoSettimana(giorno, mese, anno);
    case RaggruppamentoTempo::Quindicina:
      // The start day is not used, so slot 1 is the first half of the start month. Starting in
      // March 2023, 20 March 2023 gives 2 + 6 + 0 - 6 = 2 and 5 January 2024 gives 1 + 2 + 24 - 6
      // = 21.
      return (giorno <= 15 ? 1 : 2) + 2 * mese + 24 * (anno - y0) - 2 * m0;
    case RaggruppamentoTempo::Mese:
      return mese + 12 * (anno - y0) - m0 + 1;
    case RaggruppamentoTempo::Trimestre:
      // From May 2023 (quarter 2), February 2024 gives slot 4: quarters 2, 3 and 4 take slots 1 to
      // 3.
      return TrimestreTempo(mese) + 4 * anno - TrimestreTempo(m0) - 4 * y0 + 1;
    case RaggruppamentoTempo::Semestre:
      return SemestreTempo(mese) + 2 * anno - SemestreTempo(m0) - 2 * y0 + 1;
    case RaggruppamentoTempo::Anno:
      return anno - y0 + 1;
    case RaggruppamentoTempo::NuoviAbituali:
      return nuovoCliente ? 2 : 1;
    case RaggruppamentoTempo::Giorno:
      // Each month counts as 31 days and each year as 372, which keeps dates in order without
      // calendar arithmetic but leaves gaps: from 28 February, 1 March is slot 1 + 31 - 28 + 1 =
      // 5.
      return giorno + 31 * (mese - m0) + 372 * (anno - y0) - d0 + 1;
  }
  return 0;
}

QString EtichettaTempo(RaggruppamentoTempo tipo, int giorno, int mese, int anno, bool anno4Cifre,
                       bool nuovoCliente) {
  const QString punto = QStringLiteral(".");
  const QString annoTesto = TestoAnnoTempo(anno, anno4Cifre);
  switch (tipo) {
    case RaggruppamentoTempo::TotaliMese:
      return NomeMese(mese);
    case RaggruppamentoTempo::GiornoSettimana: {
      static const char* const giorni[] = {"Lun", "Mar", "Mer", "Gio", "Ven", "Sab", "Dom"};
      const int g = GiornoSettimana(giorno, mese, anno);
      return g >= 1 && g <= 7 ? QString::fromLatin1(giorni[g - 1]) : QString();
    }
    case RaggruppamentoTempo::Quindicina:
      return QString::number(giorno <= 15 ? 1 : 2) + punto + QString::number(mese) + punto +
             annoTesto;
    case RaggruppamentoTempo::Mese:
      return (anno4Cifre ? NomeMeseBreve(mese)
                         : QStringLiteral("%1").arg(mese, 2, 10, QLatin1Char('0'))) +
             punto + annoTesto;
    case RaggruppamentoTempo::Trimestre:
      return QString::number(TrimestreTempo(mese)) + punto + annoTesto;
    case RaggruppamentoTempo::Semestre:
      return QString::number(SemestreTempo(mese)) + punto + annoTesto;
    case RaggruppamentoTempo::Anno:
      return annoTesto;
    case RaggruppamentoTempo::NuoviAbituali: {
      QString testo;
      NomeTipoCliente(nuovoCliente, testo);
      return testo;
    }
    case RaggruppamentoTempo::Giorno:
      return QStringLiteral("%1/%2/%3")
          .arg(giorno, 2, 10, QLatin1Char('0'))
          .arg(mese, 2, 10, QLatin1Char('0'))
          .arg(anno, 4, 10, QLatin1Char('0'));
  }
  return {};
}

int ValoriSerieTempo(RaggruppamentoTempo tipo) {
  switch (tipo) {
    case RaggruppamentoTempo::Quindicina:
      return 24;
    case RaggruppamentoTempo::Mese:
      return 12;
    case RaggruppamentoTempo::Trimestre:
      return 4;
    case RaggruppamentoTempo::Semestre:
      return 2;
    case RaggruppamentoTempo::Giorno:
      // 12 months of 31 days, matching the day slots of SlotTempo.
      return 372;
    default:
      return 0;
  }
}

}  // namespace qo

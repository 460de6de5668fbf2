// The daily backup of the main window's timer: the 9-minute window after the set time,
// once a day per run, with a settable clock.

#include "shell/timed_jobs.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

TEST(OrarioSalvataggio, HourAndMinuteBecomeATimeOfDay) {
  struct Caso {
    const char* nome;
    int ore, minuti, oreAttese, minutiAttesi;
  };
  const Caso casi[] = {
      {"normale", 13, 30, 13, 30},
      {"minuti_75", 10, 75, 11, 15},
      {"minuti_130", 10, 130, 12, 10},
      {"ora_24", 24, 5, 0, 5},
      {"riporto_oltre_mezzanotte", 23, 75, 0, 15},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_DOUBLE_EQ(OrarioDaOreMinuti(c.ore, c.minuti),
                     (c.oreAttese * 60 + c.minutiAttesi) / 1440.0);
  }
}

// A run of the program through one or more days: each step sets the clock and runs the
// timer's test; the state of the run carries from step to step.
struct Passo {
  QDateTime quando;
  bool salvataggio;  // a backup is expected at this step
};

struct Giornata {
  const char* nome;
  int ore, minuti;
  std::vector<Passo> passi;
};

void PrintTo(const Giornata& g, std::ostream* os) {
  *os << g.nome;
}

class SalvataggioGiornaliero : public ::testing::TestWithParam<Giornata> {
 protected:
  void TearDown() override { ImpostaOrologioPc({}); }
};

QDateTime Il(int giorno, int ore, int minuti, int secondi = 0) {
  return QDateTime(QDate(2026, 3, giorno), QTime(ore, minuti, secondi));
}

TEST_P(SalvataggioGiornaliero, RunsOnceADayInsideItsWindow) {
  const Giornata& g = GetParam();
  SalvaOgniGiornoOk = true;
  OraSalvataggio = g.ore;
  MinutoSalvataggio = g.minuti;
  AvviaTimerSalvataggio();           // no main window: only the set time is computed
  UltimoSalvataggioGiornaliero = 0;  // as at every start
  for (const Passo& p : g.passi) {
    SCOPED_TRACE(p.quando.toString(Qt::ISODate).toStdString());
    ImpostaOrologioPc([q = p.quando] { return q; });
    const double prima = UltimoSalvataggioGiornaliero;
    ControllaOraSalvataggio();
    EXPECT_EQ(UltimoSalvataggioGiornaliero != prima, p.salvataggio);
    if (p.salvataggio)
      EXPECT_DOUBLE_EQ(UltimoSalvataggioGiornaliero,
                       QDateInDateTime(p.quando.date()) + TreSecondiGiorni);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Casi, SalvataggioGiornaliero,
    ::testing::Values(
        Giornata{"finestra_di_nove_minuti",
                 13,
                 30,
                 {{Il(10, 13, 29, 59), false},
                  {Il(10, 13, 39, 1), false},
                  {Il(10, 13, 39, 0), true},
                  {Il(10, 13, 35), false},  // already done today
                  {Il(11, 13, 30), true}}},
        Giornata{"inizio_finestra", 13, 30, {{Il(10, 13, 30), true}}},
        // The window of 23:58 ends at midnight: after it the time of day starts from 0.
        Giornata{"mezzanotte", 23, 58, {{Il(10, 0, 3), false}, {Il(10, 23, 59), true}}},
        Giornata{
            "minuti_oltre_sessanta", 10, 75, {{Il(10, 10, 20), false}, {Il(10, 11, 16), true}}}),
    [](const ::testing::TestParamInfo<Giornata>& info) { return std::string(info.param.nome); });

TEST(SalvataggioGiornalieroSpento, NothingWhenEveryDayIsOff) {
  SalvaOgniGiornoOk = true;
  OraSalvataggio = 13;
  MinutoSalvataggio = 30;
  AvviaTimerSalvataggio();
  SalvaOgniGiornoOk = false;
  UltimoSalvataggioGiornaliero = 0;
  ImpostaOrologioPc([] { return QDateTime(QDate(2026, 3, 10), QTime(13, 31)); });
  ControllaOraSalvataggio();
  EXPECT_EQ(UltimoSalvataggioGiornaliero, 0.0);
  ImpostaOrologioPc({});
}

}  // namespace
}  // namespace qo

// The cash journal's monthly card: opening the card window on a card of 5,000 rows (goal
// under 50 ms), against reading the card's bytes from disk in the same run.

#include "bench/bench_support.h"
#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/monthly_card_window.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "platform/file_io.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Saves one account's card for March 2024 in a temporary folder, then times the making of the
// window that shows it. The card passes through the global list ListaMovScheda, which is emptied,
// filled, saved and emptied again. The account in use is also held in globals, so Attiva must run
// before a card's path is asked for. The time to read the file's bytes is taken first and reported
// beside the window's.
class SchedaGrande {
 public:
  SchedaGrande() {
    qo::bench::PreparaCartellaBenchmark(dir_);
    QDir().mkpath(qo::DirPrimaNota);
    QDir().mkpath(qo::DirArchivi);
    if (!qo::platform::SalvaRigheTesto(qo::PercorsoConti(), {"CS001", "Cassa"})) std::abort();
    Attiva();
    qo::SvuotaMovScheda();
    for (int i = 0; i < 5000; ++i) {
      qo::RecMovPn m;
      // The date packed in one number that sorts by date: the day stays below 35, and day and
      // months together below 500. For i = 30 it is 3 + 105 + 1012000 = 1012108.
      m.ChiaveData = 1 + i % 28 + 3 * 35 + 2024 * 500;
      m.Codice = i % 3 == 0 ? QStringLiteral("U0001") : QStringLiteral("E0001");
      m.Descrizione = QStringLiteral("Registrazione numero %1 del cliente %2").arg(i).arg(i % 97);
      m.Importo = 10.0 + i * 0.37;
      m.NumReg = 1000 + i;
      qo::ListaMovScheda.append(m);
    }
    if (!qo::SalvaScheda(qo::PercorsoSchedaConto(3, 2024), 3, 2024)) std::abort();
    // Emptied so that the window cannot find the rows left over in memory.
    qo::SvuotaMovScheda();
    cartelle_.Ricorda();
  }
  void Attiva() const {
    cartelle_.Attiva();
    qo::NumContoAttivo = QStringLiteral("001");
    qo::DesContoAttivo = QStringLiteral("Cassa");
    qo::TipContoAttivo = QLatin1Char('C');
    qo::SchedaUnicaOk = false;
  }

 private:
  QTemporaryDir dir_;
  qo::bench::CartelleFixture cartelle_;
};

void BM_ApriSchedaMensile5000(benchmark::State& stato) {
  static SchedaGrande scheda;
  scheda.Attiva();
  const QString percorso = qo::PercorsoSchedaConto(3, 2024);
  const double pavimento = qo::bench::SecondiMinimi([&] {
    QByteArray dati;
    if (!qo::platform::LeggiFileIntero(percorso, dati)) std::abort();
    benchmark::DoNotOptimize(std::count(dati.cbegin(), dati.cend(), '\n'));
  });
  // Started after the floor is measured, so that those readings stay out of the window's time.
  qo::bench::CronometroGiri cronometro;
  for (auto _ : stato) {
    // Made and destroyed in every iteration, so the time includes closing the window.
    qo::TFormpScheda finestra(nullptr, 3, 2024);
    benchmark::DoNotOptimize(finestra.JvSg->rowCount());
  }
  cronometro.Riporta(stato, pavimento);
  stato.counters["righe"] = 5000;
}
BENCHMARK(BM_ApriSchedaMensile5000)->Unit(benchmark::kMillisecond);

}  // namespace

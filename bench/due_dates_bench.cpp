// Due dates: expanding the payment-terms codes of 10,000 documents, and loading a book of
// 100,000 due dates against reading its bytes from disk in the same run.

#include "bench/bench_support.h"
#include "foundation/globals.h"
#include "platform/file_io.h"
#include "receivables/due_date_entries.h"
#include "receivables/due_date_files.h"
#include "foundation/dates/due_dates.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

void BM_EspandiScadenze10000(benchmark::State& stato) {
  // The index i % 10 gives each of the ten codes 1,000 times per iteration, so the time is an
  // average over different kinds of terms. Changing the list changes what the figure means.
  const int codici[] = {0, 3, 103, 1003, 12103, -103, 100002, 300100, 2, 106};
  for (auto _ : stato) {
    int totale = 0;
    for (int i = 0; i < 10000; ++i) {
      // The outputs are new for each document, so no call finds the text or the count left by the
      // one before.
      QString date, rata;
      int numero = 0;
      qo::CalcolaScadenze(1 + i % 28, 1 + i % 12, 2024, codici[i % 10], 1000.0 + i, true, date,
                          rata, numero);
      totale += numero;
    }
    benchmark::DoNotOptimize(totale);
  }
  stato.SetItemsProcessed(stato.iterations() * 10000);
}
BENCHMARK(BM_EspandiScadenze10000)->Unit(benchmark::kMillisecond);

// Writes the book of due dates to disk once, then empties the list in memory, so that the
// benchmark loads it from the file.
class LibroGrande {
 public:
  LibroGrande() {
    qo::bench::PreparaCartellaBenchmark(dir_);
    QDir().mkpath(qo::DirArchivi);
    qo::ImpostaScadenzario(1);
    // Each of the 50,000 rounds adds two due dates, the two instalments of one document, which
    // makes 100,000.
    for (int d = 0; d < 50000; ++d) {
      qo::RecGSCA s;
      s.SG = uint16_t(1 + d % 28);
      s.SM = uint16_t(1 + d % 12);
      s.SA = uint16_t(2020 + d % 6);
      s.IMPORTO = 100.0 + d * 0.37;
      s.Annotz = QStringLiteral("1/2 F %1 del 15/01/2024 Cliente numero %2 (V%1A24)E").arg(d).arg(d % 977);
      s.TIPOSC = QStringLiteral("R.") + QString::number(d);
      qo::ElencoScadenze.append(s);
      s.SM = uint16_t(1 + (d + 1) % 12);
      // The same record serves for the second instalment: the first three characters, 1/2, become
      // 2/2, while amount, reference text and type stay equal to the first.
      s.Annotz.replace(0, 3, QStringLiteral("2/2"));
      qo::ElencoScadenze.append(s);
    }
    if (!qo::SalvaScadenze()) std::abort();
    qo::LiberaScadenze();
    cartelle_.Ricorda();
  }
  void Attiva() const { cartelle_.Attiva(); }

 private:
  QTemporaryDir dir_;
  qo::bench::CartelleFixture cartelle_;
};

void BM_CaricaScadenzario100000(benchmark::State& stato) {
  // Static, because the library may call this function several times while it settles the number
  // of iterations; the book is written only at the first call.
  static LibroGrande libro;
  libro.Attiva();
  // The book is chosen before its path is asked for, with the same number used when it was saved.
  qo::ImpostaScadenzario(1);
  const QString percorso = qo::PercorsoFileScadenze();
  qint64 byte = 0;
  const double pavimento = qo::bench::SecondiMinimi([&] {
    QByteArray dati;
    if (!qo::platform::LeggiFileIntero(percorso, dati)) std::abort();
    byte = dati.size();
    // Reading the bytes and finding their lines: the least any reading of the file does.
    benchmark::DoNotOptimize(std::count(dati.cbegin(), dati.cend(), '\n'));
  });
  qo::bench::CronometroGiri cronometro;
  for (auto _ : stato) {
    qo::CaricaScadenze();
    benchmark::DoNotOptimize(qo::ElencoScadenze.size());
  }
  cronometro.Riporta(stato, pavimento);
  // The size is read before the list is freed below; after that it would no longer describe the
  // load.
  stato.counters["scadenze"] = double(qo::ElencoScadenze.size());
  stato.counters["MB"] = double(byte) / 1e6;
  qo::LiberaScadenze();
}
BENCHMARK(BM_CaricaScadenzario100000)->Unit(benchmark::kMillisecond);

}  // namespace

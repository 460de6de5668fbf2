// The RiBa bank file of 10,000 receipts: the records built field by field in memory, and the
// whole file written, against reading the same bytes back from disk.

#include "bench/bench_support.h"
#include "foundation/globals.h"
#include "platform/file_io.h"
#include "receivables/riba_file.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Sizes the table, bounds the loop that fills it and scales the items counters, so the reported
// rate stays right when it changes.
constexpr int Ricevute = 10000;

// Builds the same input on every call: the values depend only on the row number, so the benchmarks
// in this file work on identical receipts.
qo::TabelleRiBa TabelleGrandi() {
  qo::TabelleRiBa t = qo::TabelleRiBaVuote(Ricevute);
  const char* banca[] = {"A1B2C",
                         "05428",
                         "",
                         "",
                         "05428",
                         "11101",
                         "123456",
                         "A1B2C",
                         "01234567890",
                         "SOCIETA' ALPHA SRL",
                         "",
                         "",
                         "",
                         "SOCIETA' ALPHA SRL      VIALE ROMA 543          07100 SASSARI SS"};
  // Table rows count from 1 and the array from 0, hence r - 1; the bound 14 must match the number
  // of strings in banca, or the loop would read past its end.
  for (int r = 1; r <= 14; ++r) t.DatiBanca[r] = QString::fromLatin1(banca[r - 1]);
  for (int r = 1; r <= Ricevute; ++r) {
    QStringList& c = t.Dettaglio[r];
    // The day stays within 1 to 28, so it exists in every month: r = 27 gives 28/4/2025, and r =
    // 28 gives 1/5/2025.
    c[qo::ColDataPagRiBa] = QStringLiteral("%1/%2/2025").arg(1 + r % 28).arg(1 + r % 12);
    c[qo::ColImportoRiBa] = QString::number(1000 + r * 37);
    c[qo::ColRiferimentiRiBa] = QStringLiteral("Fattura N.%1 del 15/12/2024").arg(r);
    // The remainder leaves 977 different codes, C0 to C976, so customers recur through the
    // receipts.
    c[qo::ColCodiceClienteRiBa] = QStringLiteral("C%1").arg(r % 977);
    c[qo::ColDebitoreRiBa] = QStringLiteral("Cliente numero %1 società à responsabilità").arg(r);
    c[qo::ColCodFiscaleRiBa] = QStringLiteral("0987654321%1").arg(r % 10);
    c[qo::ColIndirizzoRiBa] = QStringLiteral("Via Torino %1").arg(r % 200);
    c[qo::ColCapRiBa] = QStringLiteral("00145");
    c[qo::ColComuneRiBa] = QStringLiteral("Roma RM");
    c[qo::ColBancaRiBa] = QStringLiteral("Banca di Prova");
    c[qo::ColIbanRiBa] = QStringLiteral("IT60X0542811101000000123456");
    c[qo::ColNumRicevutaRiBa] = QStringLiteral("%12401").arg(r);
  }
  return t;
}

// The creation date and support name are constants, so they do not vary the composed data from run
// to run.
qo::ParametriFileRiBa Parametri(const QString& file) {
  qo::ParametriFileRiBa p;
  p.NomeFile = file;
  p.DataCreazione = QDate(2024, 12, 20);
  p.NomeSupporto = QStringLiteral("DISTINTA0001");
  return p;
}

void BM_ComponiFileRiBa10000(benchmark::State& stato) {
  qo::TabelleRiBa t = TabelleGrandi();
  // No file name is needed here, as the composed bytes are taken from f.Dati.
  const qo::ParametriFileRiBa p = Parametri(QString());
  for (auto _ : stato) {
    const qo::FileRiBaComposto f = qo::ComponiFileRiBa(t, p);
    if (!f.Errori.isEmpty()) stato.SkipWithError("errori nel file");
    benchmark::DoNotOptimize(f.Dati.size());
  }
  stato.SetItemsProcessed(stato.iterations() * Ricevute);
}
BENCHMARK(BM_ComponiFileRiBa10000)->Unit(benchmark::kMillisecond);

// Each pass composes the receipts again and writes them to the same path; the tables are built
// before the loop and stay out of the time.
void BM_CreaFileRiBa10000(benchmark::State& stato) {
  QTemporaryDir dir;
  qo::bench::PreparaCartellaBenchmark(dir);
  qo::TabelleRiBa t = TabelleGrandi();
  const QString file = dir.path() + QStringLiteral("/distinta.txt");
  const qo::ParametriFileRiBa p = Parametri(file);
  for (auto _ : stato)
    if (!qo::CreaFileRiBa(t, p)) stato.SkipWithError("file non scritto");
  stato.SetItemsProcessed(stato.iterations() * Ricevute);
}
BENCHMARK(BM_CreaFileRiBa10000)->Unit(benchmark::kMillisecond);

// The same bytes read back from disk, for comparison.
void BM_LeggiFileRiBa10000(benchmark::State& stato) {
  QTemporaryDir dir;
  qo::bench::PreparaCartellaBenchmark(dir);
  qo::TabelleRiBa t = TabelleGrandi();
  const QString file = dir.path() + QStringLiteral("/distinta.txt");
  // Written once ahead of the loop, so only the reading is timed.
  if (!qo::CreaFileRiBa(t, Parametri(file))) stato.SkipWithError("file non scritto");
  for (auto _ : stato) {
    // Declared inside the loop so that each pass starts from an empty buffer.
    QByteArray dati;
    qo::platform::LeggiFileIntero(file, dati);
    benchmark::DoNotOptimize(dati.size());
  }
}
BENCHMARK(BM_LeggiFileRiBa10000)->Unit(benchmark::kMillisecond);

}  // namespace

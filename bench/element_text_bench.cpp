// Writing the compact form of record texts (the inner step of a registry load), each way this
// processor has on its own (argument: 0 plain, 1 SSSE3, 2 AVX-512): the texts of 1,000
// customers' records a third filled, each copied into working room first as the load does.
// Beside the load (registry_load_bench.cpp) it tells how much of a record's time is the
// compaction.

#include "bench/bench_support.h"
#include "bench/registry_records.h"
#include "platform/codepage.h"
#include "registry/archive/element_text.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// The stored bytes of the records' texts, made once.
struct TestiRecord {
  TestiRecord() {
    qo::bench::PreparaCartellaBenchmark(dir);
    QDir().mkpath(qo::DirSys);
    qo::DirArchivi = qo::DirDati + QStringLiteral("/Archivi");
    QDir().mkpath(qo::DirArchivi);
    qo::ModoRete = false;
    if (!qo::CreaArchiviPredefiniti()) return;
    qo::RecArchivio* a = nullptr;
    qo::CreaContestoArchivio(a);
    std::unique_ptr<qo::RecArchivio> contesto(a);
    a->TipoArc7 = qo::AClienti7;
    if (!qo::CaricaArchivio(a, QStringLiteral("CLIENTI"), false, false)) return;
    for (int i = 1; i <= 1000; ++i)
      testi.push_back(qo::platform::AWindows1252(
          qo::bench::TestoRecordTerzoPieno(a, i, QStringLiteral("Cliente ") + QString::number(i))));
  }
  QTemporaryDir dir;
  std::vector<QByteArray> testi;
};

void BM_CompattaTesto(benchmark::State& state) {
  static TestiRecord prova;
  const auto via = qo::TestoCompatto::Via(state.range(0));
  if (!qo::TestoCompatto::ViaDisponibile(via) || prova.testi.empty()) {
    state.SkipWithError("via non disponibile");
    return;
  }
  std::vector<char> lavoro(16384);
  std::vector<std::uint8_t> uscita(40000);
  qint64 byte = 0;
  for (auto _ : state) {
    for (const QByteArray& t : prova.testi) {
      std::memcpy(lavoro.data(), t.constData(), std::size_t(t.size()));
      std::memset(lavoro.data() + t.size(), ' ', qo::TestoCompatto::MargineTesto);
      benchmark::DoNotOptimize(
          qo::TestoCompatto::CompattaCon(via, lavoro.data(), std::size_t(t.size()), uscita.data()));
      byte += t.size();
    }
  }
  state.SetBytesProcessed(byte);
  state.SetItemsProcessed(state.iterations() * qint64(prova.testi.size()));
}
BENCHMARK(BM_CompattaTesto)->Arg(0)->Arg(1)->Arg(2);

}  // namespace

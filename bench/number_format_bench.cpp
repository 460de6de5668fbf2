// Writing and reading numbers under each format code: FormattaNumero and ConvertiNumero
// over a million generated values per code (values per second in items_per_second).

#include "foundation/text/number_format.h"
#include "foundation/settings/system_settings.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <cmath>
#include <random>
#include <vector>

namespace {

constexpr int kValori = 1000000;

// Amounts as an office has them: mostly up to a few millions, with up to four decimals,
// a fifth of them negative.
const std::vector<double>& Valori() {
  static const std::vector<double> valori = [] {
    std::mt19937_64 rng(20240315u);
    std::uniform_int_distribution<long long> cifre(0, 999999999);
    std::uniform_int_distribution<int> decimali(0, 4);
    std::uniform_int_distribution<int> segno(0, 4);
    std::vector<double> v;
    v.reserve(kValori);
    for (int i = 0; i < kValori; ++i) {
      const double x = static_cast<double>(cifre(rng)) / std::pow(10.0, decimali(rng) + 2);
      v.push_back(segno(rng) == 0 ? -x : x);
    }
    return v;
  }();
  return valori;
}

void Impostazioni() {
  qo::SeparatoreMigliaia = 0;
  qo::TroncaDecimaliOk = true;
}

void BM_FormattaNumero(benchmark::State& state) {
  Impostazioni();
  const int codice = static_cast<int>(state.range(0));
  const auto& valori = Valori();
  QString testo;
  size_t i = 0;
  for (auto _ : state) {
    qo::FormattaNumero(codice, false, testo, valori[i]);
    benchmark::DoNotOptimize(testo);
    if (++i == valori.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_ConvertiNumero(benchmark::State& state) {
  Impostazioni();
  const int codice = static_cast<int>(state.range(0));
  // The texts are what FormattaNumero writes for the code, as entry fields hold them.
  std::vector<QString> testi;
  testi.reserve(Valori().size());
  for (double v : Valori()) {
    QString t;
    qo::FormattaNumero(codice, false, t, v);
    testi.push_back(t);
  }
  double valore = 0;
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(qo::ConvertiNumero(testi[i], valore, codice));
    benchmark::DoNotOptimize(valore);
    if (++i == testi.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

// Every code of the table (9 and 33 to 40 write like 1), and two negative codes.
void Codici(benchmark::internal::Benchmark* b) {
  b->DenseRange(0, 45)->Arg(-5)->Arg(-100)->Iterations(kValori);
}

BENCHMARK(BM_FormattaNumero)->Apply(Codici);
BENCHMARK(BM_ConvertiNumero)->Apply(Codici);

}  // namespace

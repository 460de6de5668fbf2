// Writing the compact form of record texts (the inner step of a registry load), each way this
// processor has on its own (argument: 0 plain, 1 SSSE3, 2 AVX-512): the texts of 1,000
// customers' records a third filled, each copied into working room first as the load does.
// Beside the load (registry_load_bench.cpp) it tells how much of a record's time is the
// compaction.

#include "bench/bench_support.h"
#include "bench/registry_records.h"
#include "platform/codepage.h"
#include "registry/archive/element_text.h"
#include "registry/archive/element_text_filter.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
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

// --- The search over all fields on the compact texts alone.

// The compact texts of the 1,000 records, one after the other at even addresses as a load
// places them, copied 1 time (small enough to stay in the processor's cache: what is measured
// is the search's own work) or 100 times (100,000 texts, read from memory as in a registry of
// that size), each searched for a text against the floor of memchr over the same bytes
// (counters pavimento_ms and volte_pavimento). Arguments: keeping only letters and digits (1)
// or not (0); with the vector instructions (1) or the other ways (0); the needle (0
// "bianchi", a surname no record has; 1 "0412873", part of a VAT number; 2 "mario", a name
// every record has; 3 "roma99", whose letters and digits nearly every record has, and 4 "firenze",
// with a rare letter: no record holds either, as the search keeping only letters and digits
// reads them); the copies; each text on its own (0, TrovatoIn) or the
// texts in groups of 512 as the search over a registry reads them (1, TrovatoInTesti).
struct TestiCompatti {
  explicit TestiCompatti(int copie) {
    static TestiRecord prova;
    std::vector<std::string> compatti;
    std::size_t totale = 0;
    for (const QByteArray& t : prova.testi) {
      qo::TestoCompatto c;
      c.ImpostaByte(t.constData(), std::size_t(t.size()));
      compatti.emplace_back(c.Compatto());
      totale += (compatti.back().size() + 1) & ~std::size_t(1);
    }
    memoria.assign(totale * std::size_t(copie) + 128 + qo::TestoCompatto::MargineLettura, 0);
    auto* p = reinterpret_cast<std::uint8_t*>(
        (reinterpret_cast<std::uintptr_t>(memoria.data()) + 63) & ~std::uintptr_t(63));
    const std::uint8_t* const inizio = p;
    for (int copia = 0; copia < copie; ++copia) {
      for (const std::string& c : compatti) {
        std::memcpy(p, c.data(), c.size());
        testi.emplace_back().Riferisci(p);
        p += (c.size() + 1) & ~std::size_t(1);
      }
    }
    std::array<std::size_t, 256> volte{};
    for (const std::uint8_t* q = inizio; q < p; ++q) ++volte[*q];
    const int raro = int(std::min_element(volte.begin(), volte.end()) - volte.begin());
    pavimento = qo::bench::SecondiMinimi(
        [&] {
          const auto* q = reinterpret_cast<const char*>(inizio);
          const auto* const fine = reinterpret_cast<const char*>(p);
          std::size_t trovati = 0;
          while ((q = static_cast<const char*>(std::memchr(q, raro, std::size_t(fine - q)))) !=
                 nullptr) {
            ++trovati;
            if (++q == fine) break;
          }
          benchmark::DoNotOptimize(trovati);
        },
        20);
  }
  std::vector<std::uint8_t> memoria;
  std::vector<qo::TestoCompatto> testi;
  double pavimento = 0;
};

void BM_CercaNeiTestiCompatti(benchmark::State& state) {
  static TestiCompatti una(1);
  static TestiCompatti cento(100);
  const TestiCompatti& prova = state.range(3) == 1 ? una : cento;
  const bool soloLettereCifre = state.range(0) != 0;
  const bool vettori = state.range(1) != 0;
  if (prova.testi.empty() || (vettori && !qo::FiltroLettereCifreDisponibile())) {
    state.SkipWithError("via non disponibile");
    return;
  }
  static const char16_t* const aghi[] = {u"BIANCHI", u"0412873", u"MARIO", u"ROMA99", u"FIRENZE"};
  const qo::TestoCercatoNelRecord cercato(QStringView(aghi[state.range(2)]), soloLettereCifre);
  qo::UsaFiltroLettereCifre(vettori);
  const bool gruppi = state.range(4) != 0;
  std::vector<const qo::TestoCompatto*> puntatori;
  for (const qo::TestoCompatto& t : prova.testi) puntatori.push_back(&t);
  std::vector<char> esiti(puntatori.size());
  int trovati = 0;
  const qo::bench::CronometroGiri cronometro;
  for (auto _ : state) {
    trovati = 0;
    if (gruppi) {
      for (std::size_t k = 0; k < puntatori.size(); k += 512) {
        const std::size_t n = std::min<std::size_t>(512, puntatori.size() - k);
        cercato.TrovatoInTesti(puntatori.data() + k, n, reinterpret_cast<bool*>(esiti.data() + k));
      }
      for (const char e : esiti) trovati += e != 0;
    } else {
      for (const qo::TestoCompatto& t : prova.testi) trovati += cercato.TrovatoIn(t);
    }
    benchmark::DoNotOptimize(trovati);
  }
  cronometro.Riporta(state, prova.pavimento);
  qo::UsaFiltroLettereCifre(true);
  state.counters["trovati"] = trovati;
  state.SetItemsProcessed(state.iterations() * qint64(prova.testi.size()));
}
BENCHMARK(BM_CercaNeiTestiCompatti)
    ->ArgNames({"lettere", "vettori", "ago", "copie", "gruppi"})
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1, 2, 3, 4}, {1, 100}, {0, 1}});

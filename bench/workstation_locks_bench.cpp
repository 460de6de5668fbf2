// Taking and releasing a lock slot of "InfoMu.dat" in multi-user mode: each call opens
// the file, takes the byte-range lock of the slot, reads and writes it and closes it.

#include "bench/bench_support.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "platform/interaction_port.h"

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// No window is shown while the slot is free; the port only has to exist.
class CartellaRete {
 public:
  CartellaRete() {
    qo::bench::PreparaCartellaBenchmark(dir_);
    QDir().mkpath(qo::DirSys);
    qo::ModoRete = true;
    qo::NumPostazione = 2;
    qo::NumPostazioni = 5;
    qo::NumTentativiRete = 6;
    qo::ProgrammaDaChiudere = false;
    ok_ = qo::CreaRecMultiUt(1);
  }
  bool Ok() const { return ok_; }

 private:
  QTemporaryDir dir_;
  bool ok_ = false;
};

void BM_BloccaSbloccaSlot(benchmark::State& state) {
  CartellaRete cartella;
  if (!cartella.Ok()) {
    state.SkipWithError("InfoMu.dat non creato");
    return;
  }
  const bool lettura = state.range(0) != 0;
  for (auto _ : state) {
    if (qo::BloccaFileMultiUt(180, lettura) != 0 ||
        qo::SbloccaFileMultiUt(180, false, false) != 0) {
      state.SkipWithError("slot non preso");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BloccaSbloccaSlot)->ArgName("lettura")->Arg(0)->Arg(1);

// A registry slot released after a write, marking the other four stations.
void BM_BloccaSbloccaSlotConSegni(benchmark::State& state) {
  CartellaRete cartella;
  if (!cartella.Ok()) {
    state.SkipWithError("InfoMu.dat non creato");
    return;
  }
  for (auto _ : state) {
    if (qo::BloccaFileMultiUt(101, false) != 0 || qo::SbloccaFileMultiUt(101, true, false) != 0) {
      state.SkipWithError("slot non preso");
      break;
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BloccaSbloccaSlotConSegni);

}  // namespace

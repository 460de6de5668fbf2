// Loading and saving the last-used values file "qoultima.dat" (826 lines), as start-up and
// the end of the program do: the load reads every line by its kind and applies the
// corrections; the save writes every line through one safe save, with or without the two
// safety copies.

#include "bench/bench_support.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_files.h"
#include "platform/interaction_port.h"

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

// No window is shown while the file is sound; the port only has to exist.
// Drops the debug lines (the placeholders of routines not built yet write one per load).
// A program folder with qoultima.dat holding a value away from its default on many lines.
class CartellaUltima {
 public:
  CartellaUltima() {
    qo::bench::PreparaCartellaBenchmark(dir_);
    QDir().mkpath(qo::DirSys);
    QDir().mkpath(qo::DirDati);
    qo::ImpostaDefaultInstallazione();
    for (int k = 1; k <= 80; ++k) qo::NomiModuliStampa[k] = QStringLiteral("Modulo %1").arg(k);
    for (int k = 1; k <= 3; ++k) {
      qo::AccountHostSmtp[k] = QStringLiteral("smtp.esempio.it");
      qo::AccountIndirizzo[k] = QStringLiteral("ufficio%1@esempio.it").arg(k);
      qo::AccountPassword[k] = QStringLiteral("  segreta%1 ").arg(k);
    }
    qo::SaldiTotaliColonne = QString(100, u'B');
    qo::VenditaUltimoNumero = 12345;
    qo::TassoInteressi = 3.75;
    qo::ControlloArchiviData = 45367.4375;
    ok_ = qo::SaveUltima();
  }
  bool Ok() const { return ok_; }

 private:
  QTemporaryDir dir_;
  bool ok_ = false;
};

void BM_CaricaUltima(benchmark::State& state) {
  CartellaUltima cartella;
  if (!cartella.Ok()) {
    state.SkipWithError("qoultima.dat non scritto");
    return;
  }
  for (auto _ : state) {
    if (!qo::RicaricaUltima()) {
      state.SkipWithError("qoultima.dat non caricato");
      return;
    }
    benchmark::DoNotOptimize(qo::VenditaUltimoNumero);
  }
  state.SetItemsProcessed(state.iterations() * qo::RigheFileUltima);
}
BENCHMARK(BM_CaricaUltima)->Unit(benchmark::kMicrosecond);

// Argument 1: the last load read the file itself, so every save first makes the ".Old" copy
// and one "Sv" copy.
void BM_SalvaUltima(benchmark::State& state) {
  CartellaUltima cartella;
  if (!cartella.Ok()) {
    state.SkipWithError("qoultima.dat non scritto");
    return;
  }
  const bool copie = state.range(0) != 0;
  for (auto _ : state) {
    qo::FileUltimaApertoOk = copie;
    if (!qo::SaveUltima()) {
      state.SkipWithError("qoultima.dat non salvato");
      return;
    }
  }
  state.SetItemsProcessed(state.iterations() * qo::RigheFileUltima);
}
BENCHMARK(BM_SalvaUltima)->ArgName("copie")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

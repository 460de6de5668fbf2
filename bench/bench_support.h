#pragma once

// What every benchmark needs around the code it measures: a program folder of its own in
// a temporary folder, an interaction port that never waits on a window, and warnings
// still printed while Qt's debug lines are not.

#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/default_archives.h"
#include "platform/interaction_port.h"
#include "platform/placeholder.h"

#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <memory>

namespace qo::bench {

class PortaMuta : public platform::PortaInterazione {
 public:
  int MostraModale(QDialog&) override { return 0; }
  QString ScegliFileDaAprire(const QString&, const QString&, const QString&) override { return {}; }
  QString ScegliFileDaSalvare(const QString&, const QString&, const QString&) override {
    return {};
  }
  QString ScegliCartella(const QString&, const QString&) override { return {}; }
  void Bip() override {}
  void CursoreAttesa(bool) override {}
  void ElaboraMessaggi() override {}
};

// The customers', suppliers' and articles' registries of the benchmark folder: their
// contexts made and their default files written; false when the files could not be written.
inline bool CreaArchiviStandard() {
  for (Tarchivio tipo : {AClienti7, AFornitori7, AArticoli78}) {
    RecArchivio*& globale = ArchivioStandard(tipo);
    CreaContestoArchivio(globale);
    globale->TipoArc7 = tipo;
    globale->NOME_ARCH7 = NomeArchivioStandard(tipo);
  }
  return CreaArchiviPredefiniti();
}

inline void SoloAvvisi(QtMsgType tipo, const QMessageLogContext&, const QString& testo) {
  if (tipo != QtDebugMsg) std::fprintf(stderr, "%s\n", qPrintable(testo));
}

// Points the program folders at "Quillbright" inside the temporary folder and installs
// the silent port; the lines of the routines not built yet go to a log, as the program's do.
inline void PreparaCartellaBenchmark(const QTemporaryDir& cartella) {
  qInstallMessageHandler(SoloAvvisi);
  platform::ImpostaRegistroNonCostruiti([](const QString&) {});
  platform::InstallaPorta(std::make_unique<PortaMuta>());
  ImpostaCartelleProgramma(cartella.path() + QStringLiteral("/Quillbright"));
}

// PreparaCartellaBenchmark, then the program folders and the archives folder made, the network
// off and the standard registries written; false when they could not be written.
inline bool PreparaCartelleArchivi(const QTemporaryDir& cartella) {
  PreparaCartellaBenchmark(cartella);
  for (const QString& d : {DirProgramma, DirDati, DirSys, DirBackup, DirAltri, DirTmp, DirModuli})
    QDir().mkpath(d);
  DirArchivi = DirDati + QStringLiteral("/Archivi");
  QDir().mkpath(DirArchivi);
  ModoRete = false;
  NomeArchivioContatti = QStringLiteral("CONTATTI");
  return CreaArchiviStandard();
}

// The program folders of one fixture: taken when the fixture has made them, put back each
// time a benchmark of the fixture runs, so that a fixture never reads another's files
// whatever the order of the benchmarks.
class CartelleFixture {
 public:
  void Ricorda() {
    valori_ = {DirProgramma, DirDati,         DirSys, DirBackup,
               DirAltri,     DirTmp,          DirModuli, DirArchivi,
               DirPrimaNota, DirPdf,          DirFattureElettroniche, DirScambio};
  }
  void Attiva() const {
    if (valori_[0].isEmpty()) return;
    QString* const globali[] = {&DirProgramma, &DirDati,   &DirSys,     &DirBackup,
                                &DirAltri,     &DirTmp,    &DirModuli,  &DirArchivi,
                                &DirPrimaNota, &DirPdf,    &DirFattureElettroniche, &DirScambio};
    for (std::size_t i = 0; i < valori_.size(); ++i) *globali[i] = valori_[i];
  }

 private:
  std::array<QString, 12> valori_;
};

// The processor seconds of the calling thread: the floors and the loops set against them are
// timed on it, so that the other work of a busy machine does not count.
inline double SecondiThread() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The seconds of the fastest of a few runs of f.
template <class F>
double SecondiMinimi(F&& f, int volte = 5) {
  double minimo = 1e30;
  for (int i = 0; i < volte; ++i) {
    const double inizio = SecondiThread();
    f();
    minimo = std::min(minimo, SecondiThread() - inizio);
  }
  return minimo;
}

// Times the benchmark's loop by hand, so that its time per iteration can be set against a
// floor measured in the same run: the floor in milliseconds and the ratio as counters.
class CronometroGiri {
 public:
  CronometroGiri() : inizio_(SecondiThread()) {}
  void Riporta(benchmark::State& stato, double secondiPavimento) const {
    const double durata = SecondiThread() - inizio_;
    if (stato.iterations() == 0 || secondiPavimento <= 0) return;
    const double perGiro = durata / double(stato.iterations());
    stato.counters["pavimento_ms"] = secondiPavimento * 1e3;
    stato.counters["volte_pavimento"] = perGiro / secondiPavimento;
  }

 private:
  double inizio_;
};

}  // namespace qo::bench

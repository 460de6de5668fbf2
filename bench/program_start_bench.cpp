// The real program started offscreen on a program folder whose four registries (articles,
// customers, suppliers, contacts) hold 100,000 records each, about a third of their
// characters filled. The program closes its main window as soon as it shows it
// (QUILLBRIGHT_CHIUDI_DOPO_MS, 50 ms after showing it): the time is the whole run, start
// to exit, less those 50 ms, so at most the time to the main window plus the exit; the
// peak memory is the process's largest resident size. The folder is made once: a first start
// on an empty folder writes the default registries, then their record files are filled.
// The baseline, measured in the same run: the program started on a folder whose default
// registries are empty (made by a first start as well); the counters give the ratio of the
// times and the memory over it.

#include "bench/bench_support.h"
#include "bench/registry_records.h"
#include "foundation/globals.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

constexpr int RecordPerArchivio = 100000;
constexpr int ChiudiDopoMs = 50;

// Runs the program on the folder; its exit status, wall seconds and peak resident bytes.
struct Esecuzione {
  int stato = -1;
  double secondi = 0.0;
  long piccoKiB = 0;
};

Esecuzione EseguiProgramma(const QString& home, int chiudiDopoMs) {
  std::vector<std::string> ambiente;
  for (char** v = environ; *v != nullptr; ++v) {
    const std::string voce = *v;
    if (voce.rfind("QUILLBRIGHT_", 0) == 0 || voce.rfind("QT_QPA_PLATFORM=", 0) == 0) continue;
    ambiente.push_back(voce);
  }
  ambiente.push_back("QUILLBRIGHT_HOME=" + home.toStdString());
  ambiente.push_back("QT_QPA_PLATFORM=offscreen");
  ambiente.push_back("QUILLBRIGHT_CHIUDI_DOPO_MS=" + std::to_string(chiudiDopoMs));
  std::vector<char*> env;
  for (std::string& v : ambiente) env.push_back(v.data());
  env.push_back(nullptr);
  std::string programma = QO_PROGRAMMA;
  char* argv[] = {programma.data(), nullptr};

  posix_spawn_file_actions_t azioni;
  posix_spawn_file_actions_init(&azioni);
  posix_spawn_file_actions_addopen(&azioni, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&azioni, 2, "/dev/null", O_WRONLY, 0);
  Esecuzione e;
  const auto inizio = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, programma.c_str(), &azioni, nullptr, argv, env.data()) == 0) {
    int stato = 0;
    struct rusage uso {};
    if (wait4(pid, &stato, 0, &uso) == pid) {
      e.stato = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
      e.piccoKiB = uso.ru_maxrss;
    }
  }
  e.secondi = std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
  posix_spawn_file_actions_destroy(&azioni);
  return e;
}

class CartellaQuattroArchivi {
 public:
  static CartellaQuattroArchivi& Unica() {
    static CartellaQuattroArchivi c;
    return c;
  }
  bool Ok() const { return ok_; }
  QString Home() const { return dir_.path() + QStringLiteral("/Quillbright"); }
  QString HomeVuota() const { return vuota_.path() + QStringLiteral("/Quillbright"); }

 private:
  CartellaQuattroArchivi() {
    qo::bench::PreparaCartellaBenchmark(dir_);
    if (EseguiProgramma(HomeVuota(), ChiudiDopoMs).stato != 0) return;
    if (EseguiProgramma(Home(), ChiudiDopoMs).stato != 0) return;
    qo::DirArchivi = Home() + QStringLiteral("/Dati/Archivi");
    qo::ModoRete = false;
    for (const char* nome : {"ARTICOLI", "CLIENTI", "FORNITOR", "CONTATTI"})
      if (!Riempi(QString::fromLatin1(nome))) return;
    ok_ = true;
  }

  static bool Riempi(const QString& nome) {
    qo::RecArchivio* a = nullptr;
    qo::CreaContestoArchivio(a);
    std::unique_ptr<qo::RecArchivio> contesto(a);
    if (!qo::CaricaArchivio(a, nome, false, false)) return false;
    QFile file(qo::DirArchivi + u'/' + nome + QStringLiteral(".A1R"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QByteArray blocco;
    for (int i = 1; i <= RecordPerArchivio; ++i) {
      const QString testo =
          qo::bench::TestoRecordTerzoPieno(a, i, nome + QStringLiteral(" ") + QString::number(i));
      blocco += qo::ComponiRecordArchivio(a->TP_ARC, i, qo::StatoRecordValido, testo);
      if (blocco.size() > (1 << 22) || i == RecordPerArchivio) {
        if (file.write(blocco) != blocco.size()) return false;
        blocco.resize(0);
      }
    }
    qo::LiberaElementi(a);
    return true;
  }

  QTemporaryDir dir_;
  QTemporaryDir vuota_;
  bool ok_ = false;
};

void BM_AvvioQuattroArchivi(benchmark::State& state) {
  CartellaQuattroArchivi& cartella = CartellaQuattroArchivi::Unica();
  if (!cartella.Ok()) return state.SkipWithError("cartella non preparata");
  // The baseline: the fastest of three starts on the folder of empty registries.
  double base = 1e30;
  long piccoBase = 0;
  for (int i = 0; i < 3; ++i) {
    const Esecuzione e = EseguiProgramma(cartella.HomeVuota(), ChiudiDopoMs);
    if (e.stato != 0) return state.SkipWithError("il programma non si e' chiuso da solo");
    base = std::min(base, e.secondi - ChiudiDopoMs / 1000.0);
    piccoBase = std::max(piccoBase, e.piccoKiB);
  }
  long picco = 0;
  double totale = 0;
  for (auto _ : state) {
    const Esecuzione e = EseguiProgramma(cartella.Home(), ChiudiDopoMs);
    if (e.stato != 0) return state.SkipWithError("il programma non si e' chiuso da solo");
    state.SetIterationTime(e.secondi - ChiudiDopoMs / 1000.0);
    totale += e.secondi - ChiudiDopoMs / 1000.0;
    picco = std::max(picco, e.piccoKiB);
  }
  state.counters["picco_MB"] = double(picco) / 1024.0;
  state.counters["vuota_ms"] = base * 1e3;
  state.counters["vuota_picco_MB"] = double(piccoBase) / 1024.0;
  if (state.iterations() > 0 && base > 0)
    state.counters["volte_vuota"] = totale / double(state.iterations()) / base;
}
BENCHMARK(BM_AvvioQuattroArchivi)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

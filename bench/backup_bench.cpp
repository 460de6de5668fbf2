// The manual backup of a data folder against `cp -a` of the same folder on the same disk, in
// the same run. The folder holds QO_BENCH_BACKUP_MB megabytes (default 500) in
// QO_BENCH_BACKUP_FILE files (default 2,000); set them smaller for a quick run. The goal is
// a backup within 1.5 times the time of `cp -a` writing the same bytes: every .Dat file also
// gets its .Da- safety copy, so the backup writes the tree twice, and the row
// BM_CopiaCpAStessiByte copies it twice with `cp -a`; compare that row with the backup.

#include "admin/backup/manual_backup_window.h"
#include "admin/backup/periodic_backup.h"
#include "bench/bench_support.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/messages/messages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

#include <unistd.h>

namespace {

int ValoreAmbiente(const char* nome, int predefinito) {
  const char* v = std::getenv(nome);
  const int n = v ? std::atoi(v) : 0;
  return n > 0 ? n : predefinito;
}

class AlberoDati {
 public:
  AlberoDati() {
    qo::bench::PreparaCartellaBenchmark(dir_);
    for (const QString& d : {qo::DirDati, qo::DirSys, qo::DirBackup}) QDir().mkpath(d);
    archivi_ = qo::DirDati + QStringLiteral("/Archivi");
    QDir().mkpath(archivi_);
    qo::DirArchivi = QStringLiteral(".Archivi");
    const int mb = ValoreAmbiente("QO_BENCH_BACKUP_MB", 500);
    const int file = ValoreAmbiente("QO_BENCH_BACKUP_FILE", 2000);
    const qint64 dimensione = qint64(mb) * 1024 * 1024 / file;
    QByteArray dati(dimensione, Qt::Uninitialized);
    auto* generatore = QRandomGenerator::global();
    for (int i = 0; i < file; ++i) {
      generatore->fillRange(reinterpret_cast<quint32*>(dati.data()), int(dati.size() / 4));
      QFile f(archivi_ + QStringLiteral("/ARCH%1.Dat").arg(i, 5, 10, QLatin1Char('0')));
      if (!f.open(QIODevice::WriteOnly) || f.write(dati) != dati.size()) std::abort();
    }
    qo::SalvaFileAccessori = 2;
    qo::SalvataggioOttimizzatoOk = false;
    // The tree's own write-back, and the page cache's first growth to hold a copy, would
    // otherwise slow down whichever row runs first: one untimed copy, then all on the disk.
    ::sync();
    const QString prova = dir_.path() + QStringLiteral("/prova");
    if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-a"), archivi_, prova}) != 0)
      std::abort();
    QDir(prova).removeRecursively();
    ::sync();
  }
  QString Archivi() const { return archivi_; }
  QString Destinazione(int n) const { return dir_.path() + QStringLiteral("/copia%1").arg(n); }

 private:
  QTemporaryDir dir_;
  QString archivi_;
};

AlberoDati& Albero() {
  static AlberoDati albero;
  return albero;
}

void BM_SalvataggioManuale(benchmark::State& stato) {
  AlberoDati& albero = Albero();
  int n = 0;
  for (auto _ : stato) {
    qo::DataSalvataggio1 = 0;
    qo::DatiSalvataggioManuale dati;
    dati.cartella[0] = true;
    dati.percorso[0] = albero.Destinazione(++n);
    if (!qo::EseguiSalvataggioManuale(dati)) stato.SkipWithError("backup failed");
    stato.PauseTiming();
    QDir(albero.Destinazione(n)).removeRecursively();
    ::sync();  // each iteration starts with no write-back pending from the one before
    stato.ResumeTiming();
  }
}
BENCHMARK(BM_SalvataggioManuale)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_CopiaCpA(benchmark::State& stato) {
  AlberoDati& albero = Albero();
  int n = 0;
  for (auto _ : stato) {
    const QString destinazione = albero.Destinazione(1000 + ++n);
    if (QProcess::execute(QStringLiteral("cp"),
                          {QStringLiteral("-a"), albero.Archivi(), destinazione}) != 0)
      stato.SkipWithError("cp -a failed");
    stato.PauseTiming();
    QDir(destinazione).removeRecursively();
    ::sync();
    stato.ResumeTiming();
  }
}
BENCHMARK(BM_CopiaCpA)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The bytes the backup writes: the tree and its safety copies, as two `cp -a` of the tree.
void BM_CopiaCpAStessiByte(benchmark::State& stato) {
  AlberoDati& albero = Albero();
  int n = 0;
  for (auto _ : stato) {
    const QString copia = albero.Destinazione(2000 + ++n);
    const QString riserva = copia + QStringLiteral("-riserva");
    for (const QString& destinazione : {copia, riserva})
      if (QProcess::execute(QStringLiteral("cp"),
                            {QStringLiteral("-a"), albero.Archivi(), destinazione}) != 0)
        stato.SkipWithError("cp -a failed");
    stato.PauseTiming();
    QDir(copia).removeRecursively();
    QDir(riserva).removeRecursively();
    ::sync();
    stato.ResumeTiming();
  }
}
BENCHMARK(BM_CopiaCpAStessiByte)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

namespace {

// The progress list of a backup: one line every fifth file of a folder of 2,000 files.
void BM_RigheProgressoSalvataggio(benchmark::State& stato) {
  static QTemporaryDir cartella;
  qo::bench::PreparaCartellaBenchmark(cartella);
  for (auto _ : stato) {
    qo::ApriMessaggioMemo(qo::TitoloProgressoSalvataggio);
    for (int i = 0; i < 400; ++i)
      qo::AggiungiRigaMemo(QStringLiteral("Copia di: ARCH%1.Dat").arg(i * 5, 5, 10, QLatin1Char('0')));
    qo::ChiudiMessaggioMemo();
  }
}
BENCHMARK(BM_RigheProgressoSalvataggio)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

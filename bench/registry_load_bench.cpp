// Loading a customers archive of 100,000 records (1,535 bytes each, about a third of their
// characters filled) into its element list, searching the list by a field, and reading
// the same record file's bytes sequentially as the floor that the load cannot beat. The
// archive is generated once, with the default customers catalogue, in a temporary folder.
// The load reports the memory it keeps per element, and that memory less the record's
// characters that are not blanks, and less its characters outside the blank padding. Each
// load follows the freeing of the one before, as a reload does (the room of its blocks is
// used again). The load reads the file with as many threads as the benchmark's argument
// (an office computer runs four at once), so it and the floor are timed on the clock; the
// processor time of every thread of the load is reported beside it (cpu_ms).

#include "bench/bench_support.h"
#include "bench/registry_records.h"
#include "foundation/globals.h"
#include "platform/interaction_port.h"
#include "platform/large_blocks.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/default_archives.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <time.h>

#include <memory>

namespace {

constexpr int NumeroClienti = 100000;

QString NomeCliente(int i) {
  return QStringLiteral("Cliente ") + QString::number(i);
}

// The generated archive, made at the first use and kept for the whole run.
class ArchivioClienti {
 public:
  static ArchivioClienti& Istanza() {
    static ArchivioClienti archivio;
    return archivio;
  }
  // True when the archive was made; its folders become the program's.
  bool Ok() const {
    cartelle_.Attiva();
    return ok_;
  }
  // The file read front to back in chunks of 1 MiB, nothing decoded; the bytes read.
  qint64 LeggiFile() const {
    QByteArray buffer(1 << 20, '\0');
    QFile file(FileDati());
    if (!file.open(QIODevice::ReadOnly)) return -1;
    qint64 letti = 0;
    qint64 n = 0;
    while ((n = file.read(buffer.data(), buffer.size())) > 0) letti += n;
    return letti;
  }
  QString FileDati() const { return qo::DirArchivi + QStringLiteral("/CLIENTI.A1R"); }
  qint64 Byte() const { return QFile(FileDati()).size(); }
  double NonSpaziPerRecord() const { return nonSpaziPerRecord_; }
  double ContenutoPerRecord() const { return contenutoPerRecord_; }
  int Capacita() const { return capacita_; }

 private:
  ArchivioClienti() {
    qo::bench::PreparaCartellaBenchmark(dir_);
    QDir().mkpath(qo::DirSys);
    qo::DirArchivi = qo::DirDati + QStringLiteral("/Archivi");
    QDir().mkpath(qo::DirArchivi);
    cartelle_.Ricorda();
    qo::ModoRete = false;
    if (!qo::CreaArchiviPredefiniti()) return;
    qo::RecArchivio* a = nullptr;
    qo::CreaContestoArchivio(a);
    std::unique_ptr<qo::RecArchivio> contesto(a);
    a->TipoArc7 = qo::AClienti7;
    if (!qo::CaricaArchivio(a, QStringLiteral("CLIENTI"), false, false)) return;
    QFile file(FileDati());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QByteArray blocco;
    blocco.reserve((1 << 22) + (1 << 16));
    qint64 nonSpazi = 0;
    qint64 contenuto = 0;
    for (int i = 1; i <= NumeroClienti; ++i) {
      const QString testo = qo::bench::TestoRecordTerzoPieno(a, i, NomeCliente(i));
      nonSpazi += qo::bench::NonSpazi(testo);
      contenuto += qo::bench::Contenuto(testo);
      blocco += qo::ComponiRecordArchivio(a->TP_ARC, i, qo::StatoRecordValido, testo);
      if (blocco.size() > (1 << 22) || i == NumeroClienti) {
        if (file.write(blocco) != blocco.size()) return;
        blocco.resize(0);
      }
    }
    nonSpaziPerRecord_ = double(nonSpazi) / NumeroClienti;
    contenutoPerRecord_ = double(contenuto) / NumeroClienti;
    capacita_ = qo::CapacitaTesto(a->TP_ARC);
    ok_ = true;
  }

  QTemporaryDir dir_;
  qo::bench::CartelleFixture cartelle_;
  bool ok_ = false;
  double nonSpaziPerRecord_ = 0.0;
  double contenutoPerRecord_ = 0.0;
  int capacita_ = 0;
};

// Seconds on the clock, and the processor seconds of every thread of the program.
double SecondiParete() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
double SecondiProcesso() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The heap in use and the large blocks mapped beside it (a load's elements and texts).
std::size_t MemoriaInUso() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd + qo::platform::ByteBlocchiGrandi();
}

void BM_CaricaArchivioClienti(benchmark::State& state) {
  ArchivioClienti& archivio = ArchivioClienti::Istanza();
  if (!archivio.Ok()) {
    state.SkipWithError("archivio non generato");
    return;
  }
  qo::RecArchivio* a = nullptr;
  qo::CreaContestoArchivio(a);
  a->TipoArc7 = qo::AClienti7;
  qo::ImpostaThreadCaricamento(int(state.range(0)));
  // The floor in the same run: the fastest of five reads of the file, on the clock.
  double pavimento = 1e30;
  for (int i = 0; i < 5; ++i) {
    const double inizio = SecondiParete();
    benchmark::DoNotOptimize(archivio.LeggiFile());
    pavimento = std::min(pavimento, SecondiParete() - inizio);
  }
  // One load first, untimed: every timed one follows the freeing of another, as a reload.
  if (!qo::CaricaArchivio(a, QStringLiteral("CLIENTI"), false, false)) {
    state.SkipWithError("caricamento fallito");
    delete a;
    return;
  }
  double totale = 0;
  double processore = 0;
  for (auto _ : state) {
    // The previous load's elements go first, untimed: the time is one load's.
    qo::LiberaElementi(a);
    const std::size_t prima = MemoriaInUso();
    const double inizioProcessore = SecondiProcesso();
    const double inizio = SecondiParete();
    const bool caricato = qo::CaricaArchivio(a, QStringLiteral("CLIENTI"), false, false);
    const double secondi = SecondiParete() - inizio;
    processore += SecondiProcesso() - inizioProcessore;
    state.SetIterationTime(secondi);
    totale += secondi;
    if (!caricato || a->NUM_EL_ARCH != NumeroClienti) {
      state.SkipWithError("caricamento fallito");
      break;
    }
    const double perElemento = double(MemoriaInUso() - prima) / NumeroClienti;
    state.counters["byte_per_elemento"] = perElemento;
    state.counters["oltre_i_non_spazi"] = perElemento - archivio.NonSpaziPerRecord();
    state.counters["oltre_il_contenuto"] = perElemento - archivio.ContenutoPerRecord();
  }
  double compatti = 0;
  for (const qo::ELEM* e = a->PE; e != nullptr; e = e->Psucc)
    compatti += double(e->TestoMemorizzato().ByteCompatti());
  state.counters["byte_testo"] = compatti / NumeroClienti;
  if (state.iterations() > 0) {
    state.counters["pavimento_ms"] = pavimento * 1e3;
    state.counters["volte_pavimento"] = totale / double(state.iterations()) / pavimento;
    state.counters["cpu_ms"] = processore / double(state.iterations()) * 1e3;
  }
  state.counters["non_spazi_per_record"] = archivio.NonSpaziPerRecord();
  state.counters["riempimento"] = archivio.NonSpaziPerRecord() / archivio.Capacita();
  state.SetItemsProcessed(state.iterations() * NumeroClienti);
  state.SetBytesProcessed(state.iterations() * archivio.Byte());
  qo::LiberaElementi(a);
  qo::ImpostaThreadCaricamento(0);
  delete a;
}
BENCHMARK(BM_CaricaArchivioClienti)
    ->Arg(1)
    ->Arg(4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The last customer by name (field 1): a walk of the whole list.
void BM_CercaElementoCampo(benchmark::State& state) {
  ArchivioClienti& archivio = ArchivioClienti::Istanza();
  qo::RecArchivio* a = nullptr;
  qo::CreaContestoArchivio(a);
  a->TipoArc7 = qo::AClienti7;
  if (!archivio.Ok() || !qo::CaricaArchivio(a, QStringLiteral("CLIENTI"), false, false)) {
    state.SkipWithError("archivio non caricato");
    delete a;
    return;
  }
  const QString cercato = NomeCliente(NumeroClienti).toLower();
  for (auto _ : state) {
    const qo::ELEM* e = qo::CercaElementoCampo(a, cercato, 1);
    if (e == nullptr || e->CodiceInt != NumeroClienti) {
      state.SkipWithError("cliente non trovato");
      break;
    }
    benchmark::DoNotOptimize(e);
  }
  state.SetItemsProcessed(state.iterations() * NumeroClienti);
  qo::LiberaElementi(a);
  delete a;
}
BENCHMARK(BM_CercaElementoCampo)->Unit(benchmark::kMillisecond);

// The same file read front to back in chunks of 1 MiB, nothing decoded.
void BM_LetturaSequenzialeArchivio(benchmark::State& state) {
  ArchivioClienti& archivio = ArchivioClienti::Istanza();
  if (!archivio.Ok()) {
    state.SkipWithError("archivio non generato");
    return;
  }
  for (auto _ : state) {
    const qint64 letti = archivio.LeggiFile();
    if (letti < 0) {
      state.SkipWithError("file non aperto");
      break;
    }
    benchmark::DoNotOptimize(letti);
  }
  state.SetItemsProcessed(state.iterations() * NumeroClienti);
  state.SetBytesProcessed(state.iterations() * archivio.Byte());
}
BENCHMARK(BM_LetturaSequenzialeArchivio)->Unit(benchmark::kMillisecond);

}  // namespace

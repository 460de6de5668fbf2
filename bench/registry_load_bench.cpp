// Loading a customers archive of 100,000 or 1,000,000 records (1,535 bytes each, about a
// third of their characters filled) into its element list, searching the list by a field,
// and reading the same record file's bytes sequentially as the floor that the load cannot
// beat. Each archive is generated once, with the default customers catalogue, in a
// temporary folder. The load reports the memory it keeps per element, and that memory less
// the record's characters that are not blanks, and less its characters outside the blank
// padding, and the growth of the resident memory at its peak (mb_picco). The first load (as at
// the start) is reported apart (primo_ms, mb_picco_primo), and against the read of the file
// (volte_pavimento_primo): it takes its memory fresh from the system, which on a virtual
// machine may cost more than the load's own work (the pages a repetition before gave back
// are given again for less). It is the first load of the process's first run of the
// arguments, reported again by the runs after it: compare it over fresh processes, each
// running one archive size. The timed loads are reloads, each freeing the list of the one
// before as a reload does.
//
// The goal is set on one core: the load with one thread against one thread reading the file
// (volte_pavimento, on the clock, and volte_pavimento_cpu, the processor time of the load
// against that of the read). The load with four threads (an office computer runs four at
// once) is reported beside it on the clock and in processor time (cpu_ms, every thread of the
// load), against the same one-thread floor.
//
// Beside them, the least a load that keeps the texts in their compact form does on one core:
// the file read as for the floor and each record's text compacted from its blocks (as the load
// does) into one reused room, no element made and nothing kept (volte_pavimento_compattazione, in
// processor time against the floor's). When it is above the goal, no load of this form of the
// texts can meet it, however its other steps are made.
//
// Beside the times, what the memory costs: the page faults of the first load (fault_primo) and
// of a reload (fault), the first load's processor time and its part in the system
// (primo_cpu_ms, primo_sistema_ms: taking and clearing fresh pages), and the large pages the
// system gave at its faults (primo_pagine_grandi, primo_pagine_grandi_mancate where it gave
// small ones instead, primo_attese_compattazione where a fault waited for memory to be
// compacted; counters of the whole system). A reload whose faults are a few hundred writes in
// pages it already has: its time is not the first touch of its memory.

#include "bench/bench_support.h"
#include "bench/registry_records.h"
#include "foundation/globals.h"
#include "platform/interaction_port.h"
#include "platform/large_blocks.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/default_archives.h"
#include "registry/archive/element_text.h"
#include "registry/archive/element_text_compaction.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

QString NomeCliente(int i) {
  return QStringLiteral("Cliente ") + QString::number(i);
}

// A generated archive of a number of records, made at the first use and kept for the whole
// run.
class ArchivioClienti {
 public:
  static ArchivioClienti& Istanza(int record) {
    static std::map<int, std::unique_ptr<ArchivioClienti>> archivi;
    std::unique_ptr<ArchivioClienti>& a = archivi[record];
    if (!a) a.reset(new ArchivioClienti(record));
    return *a;
  }
  int Record() const { return record_; }
  // True when the archive was made; its folders become the program's.
  bool Ok() const {
    cartelle_.Attiva();
    return ok_;
  }
  // The file read front to back in chunks of 1 MiB by one thread, nothing decoded; the
  // bytes read.
  qint64 LeggiFile() const {
    QByteArray buffer(1 << 20, '\0');
    QFile file(FileDati());
    if (!file.open(QIODevice::ReadOnly)) return -1;
    qint64 letti = 0;
    qint64 n = 0;
    while ((n = file.read(buffer.data(), buffer.size())) > 0) letti += n;
    return letti;
  }
  // The file read as LeggiFile does (in whole records, about 1 MiB at a time), and the text of
  // each record of the size class compacted from its blocks as the load does, each into the
  // same room: the records compacted, -1 when the file cannot be read.
  qint64 LeggiECompatta(int classe) const {
    const std::vector<int> blocchi = qo::BlocchiClasse(classe);
    const int dimensione = qo::DimensioneRecord(classe);
    if (blocchi.empty() || dimensione <= 0) return -1;
    const std::size_t capacita = std::size_t(qo::CapacitaTesto(classe));
    const qint64 perLettura = std::max(1, (1 << 20) / dimensione);
    QByteArray buffer(qsizetype(perLettura * dimensione), '\0');
    std::vector<char> testo(capacita + qo::TestoCompatto::MargineTesto);
    std::vector<std::uint8_t> uscita(qo::TestoCompatto::ByteMassimi(capacita) +
                                     qo::TestoCompatto::MargineUscita);
    QFile file(FileDati());
    if (!file.open(QIODevice::ReadOnly)) return -1;
    qint64 compattati = 0;
    qint64 n = 0;
    // The text compacted straight from its blocks, as the load does with a sound record.
    buffer.append(QByteArray(qsizetype(qo::MargineBlocchi), '\0'));
    const qint64 lettura = perLettura * dimensione;
    while ((n = file.read(buffer.data(), lettura)) > 0) {
      for (qint64 inizio = 0; inizio + dimensione <= n; inizio += dimensione) {
        const char* record = buffer.constData() + inizio;
        std::size_t lunghezza = 0;
        int pos = 5;  // past the internal code and the status
        for (int capacitaBlocco : blocchi) {
          lunghezza += std::min<std::size_t>(quint8(record[pos]), capacitaBlocco);
          pos += 1 + capacitaBlocco;
        }
        benchmark::DoNotOptimize(
            qo::CompattaTestoBlocchi(record + 6, lunghezza, 254, testo.data(), uscita.data()));
        ++compattati;
      }
    }
    return compattati;
  }
  QString FileDati() const { return qo::DirArchivi + QStringLiteral("/CLIENTI.A1R"); }
  qint64 Byte() const { return QFile(FileDati()).size(); }
  double NonSpaziPerRecord() const { return nonSpaziPerRecord_; }
  double ContenutoPerRecord() const { return contenutoPerRecord_; }
  int Capacita() const { return capacita_; }

 private:
  explicit ArchivioClienti(int record) : record_(record) {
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
    for (int i = 1; i <= record_; ++i) {
      const QString testo = qo::bench::TestoRecordTerzoPieno(a, i, NomeCliente(i));
      nonSpazi += qo::bench::NonSpazi(testo);
      contenuto += qo::bench::Contenuto(testo);
      blocco += qo::ComponiRecordArchivio(a->TP_ARC, i, qo::StatoRecordValido, testo);
      if (blocco.size() > (1 << 22) || i == record_) {
        if (file.write(blocco) != blocco.size()) return;
        blocco.resize(0);
      }
    }
    nonSpaziPerRecord_ = double(nonSpazi) / record_;
    contenutoPerRecord_ = double(contenuto) / record_;
    capacita_ = qo::CapacitaTesto(a->TP_ARC);
    ok_ = true;
  }

  int record_;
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

// The page faults the program has taken so far (every thread): a page of memory written for
// the first time is one (a large page, one for 2 MiB), a page already given is none.
long FaultProcesso() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt + u.ru_majflt;
}

// The processor seconds of the program in the system (taking and clearing pages, reading files).
double SecondiSistema() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) * 1e-6;
}

// A counter of the whole system's memory (/proc/vmstat: "thp_fault_alloc", "compact_stall"):
// how many large pages were given at a fault, how often a fault waited for memory to be
// compacted into a large page.
long ContatoreMemoria(const char* voce) {
  QFile f(QStringLiteral("/proc/vmstat"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QByteArray nome = QByteArray(voce) + ' ';
  for (const QByteArray& riga : f.readAll().split('\n'))
    if (riga.startsWith(nome)) return riga.mid(nome.size()).trimmed().toLong();
  return 0;
}

// The heap in use and the large blocks mapped beside it (a load's elements and texts).
std::size_t MemoriaInUso() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd + qo::platform::ByteBlocchiGrandi();
}

// A value in kB of /proc/self/status ("VmRSS:", "VmHWM:").
long KbStato(const char* voce) {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& riga : f.readAll().split('\n'))
    if (riga.startsWith(voce))
      return riga.mid(int(std::strlen(voce))).trimmed().split(' ').value(0).toLong();
  return 0;
}

// Sets the peak of the resident memory back to the resident memory now.
void AzzeraPicco() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// Arguments: threads of the load, records of the archive.
void BM_CaricaArchivioClienti(benchmark::State& state) {
  const int record = int(state.range(1));
  ArchivioClienti& archivio = ArchivioClienti::Istanza(record);
  if (!archivio.Ok()) {
    state.SkipWithError("archivio non generato");
    return;
  }
  qo::RecArchivio* a = nullptr;
  qo::CreaContestoArchivio(a);
  a->TipoArc7 = qo::AClienti7;
  qo::ImpostaThreadCaricamento(int(state.range(0)));
  // The floor in the same run: the fastest of five reads of the file by one thread, on the
  // clock and in processor time.
  double pavimento = 1e30;
  double pavimentoCpu = 1e30;
  for (int i = 0; i < 5; ++i) {
    const double inizioCpu = SecondiProcesso();
    const double inizio = SecondiParete();
    benchmark::DoNotOptimize(archivio.LeggiFile());
    pavimento = std::min(pavimento, SecondiParete() - inizio);
    pavimentoCpu = std::min(pavimentoCpu, SecondiProcesso() - inizioCpu);
  }
  // The first load, as at the start: its time and the growth of the resident memory at its
  // peak apart.
  const std::size_t prima = MemoriaInUso();
  const long residentiPrimo = KbStato("VmRSS:");
  AzzeraPicco();
  const long faultPrima = FaultProcesso();
  const long grandiPrima = ContatoreMemoria("thp_fault_alloc");
  const long grandiMancatePrima = ContatoreMemoria("thp_fault_fallback");
  const long compattazioniPrima = ContatoreMemoria("compact_stall");
  const double sistemaPrima = SecondiSistema();
  const double processorePrima = SecondiProcesso();
  const double inizioPrimo = SecondiParete();
  if (!qo::CaricaArchivio(a, QStringLiteral("CLIENTI"), false, false)) {
    state.SkipWithError("caricamento fallito");
    delete a;
    return;
  }
  const double primo = SecondiParete() - inizioPrimo;
  const long faultPrimo = FaultProcesso() - faultPrima;
  const double sistemaPrimo = SecondiSistema() - sistemaPrima;
  const double processorePrimo = SecondiProcesso() - processorePrima;
  const long grandiPrimo = ContatoreMemoria("thp_fault_alloc") - grandiPrima;
  const long grandiMancatePrimo = ContatoreMemoria("thp_fault_fallback") - grandiMancatePrima;
  const long compattazioniPrimo = ContatoreMemoria("compact_stall") - compattazioniPrima;
  const double piccoPrimo = double(KbStato("VmHWM:") - residentiPrimo) / 1024.0;
  // The read and the compaction alone, on one core: the fastest of three in processor time.
  double compattazioneCpu = 1e30;
  for (int i = 0; i < 3; ++i) {
    const double inizioCpu = SecondiProcesso();
    if (archivio.LeggiECompatta(a->TP_ARC) != record) {
      state.SkipWithError("compattazione dei record non riuscita");
      delete a;
      return;
    }
    compattazioneCpu = std::min(compattazioneCpu, SecondiProcesso() - inizioCpu);
  }
  // Each timed load is a reload, as when another workstation changed the registry: the load
  // frees the list before it and reads the file again.
  double totale = 0;
  double processore = 0;
  double picco = 0;
  long fault = 0;
  for (auto _ : state) {
    const long residentiPrima = KbStato("VmRSS:");
    AzzeraPicco();
    const long faultInizio = FaultProcesso();
    const double inizioProcessore = SecondiProcesso();
    const double inizio = SecondiParete();
    const bool caricato = qo::CaricaArchivio(a, QStringLiteral("CLIENTI"), false, false);
    const double secondi = SecondiParete() - inizio;
    processore += SecondiProcesso() - inizioProcessore;
    fault += FaultProcesso() - faultInizio;
    state.SetIterationTime(secondi);
    totale += secondi;
    picco = std::max(picco, double(KbStato("VmHWM:") - residentiPrima) / 1024.0);
    if (!caricato || a->NUM_EL_ARCH != record) {
      state.SkipWithError("caricamento fallito");
      break;
    }
    const double perElemento = double(MemoriaInUso() - prima) / record;
    state.counters["byte_per_elemento"] = perElemento;
    state.counters["oltre_i_non_spazi"] = perElemento - archivio.NonSpaziPerRecord();
    state.counters["oltre_il_contenuto"] = perElemento - archivio.ContenutoPerRecord();
  }
  // The first load of the process's first run of these arguments: the runs after it (the
  // benchmark library runs a benchmark several times) find the memory of the one before kept
  // for reuse, as a reload does, and their first load is no longer the start's.
  static std::map<std::pair<int, int>, std::map<std::string, double>> primi;
  std::map<std::string, double>& primoRiportato = primi[{int(state.range(0)), record}];
  if (primoRiportato.empty())
    primoRiportato = {
        {"primo_ms", primo * 1e3},
        {"mb_picco_primo", piccoPrimo},
        {"fault_primo", double(faultPrimo)},
        {"primo_cpu_ms", processorePrimo * 1e3},
        {"primo_sistema_ms", sistemaPrimo * 1e3},
        {"primo_pagine_grandi", double(grandiPrimo)},
        {"primo_pagine_grandi_mancate", double(grandiMancatePrimo)},
        {"primo_attese_compattazione", double(compattazioniPrimo)},
        // The first load, as the person meets it at the start, against the read of the file.
        {"volte_pavimento_primo", primo / pavimento},
    };
  for (const auto& [nome, valore] : primoRiportato) state.counters[nome] = valore;
  double compatti = 0;
  for (const qo::ELEM* e = a->PE; e != nullptr; e = e->Psucc)
    compatti += double(e->TestoMemorizzato().ByteCompatti());
  state.counters["byte_testo"] = compatti / record;
  if (state.iterations() > 0) {
    const double giri = double(state.iterations());
    state.counters["pavimento_ms"] = pavimento * 1e3;
    state.counters["pavimento_cpu_ms"] = pavimentoCpu * 1e3;
    state.counters["volte_pavimento"] = totale / giri / pavimento;
    state.counters["cpu_ms"] = processore / giri * 1e3;
    state.counters["volte_pavimento_cpu"] = processore / giri / pavimentoCpu;
    state.counters["mb_picco"] = picco;
    state.counters["fault"] = double(fault) / giri;
    state.counters["compattazione_cpu_ms"] = compattazioneCpu * 1e3;
    state.counters["volte_pavimento_compattazione"] = compattazioneCpu / pavimentoCpu;
  }
  state.counters["non_spazi_per_record"] = archivio.NonSpaziPerRecord();
  state.counters["riempimento"] = archivio.NonSpaziPerRecord() / archivio.Capacita();
  state.SetItemsProcessed(state.iterations() * record);
  state.SetBytesProcessed(state.iterations() * archivio.Byte());
  qo::LiberaElementi(a);
  qo::ImpostaThreadCaricamento(0);
  delete a;
}
BENCHMARK(BM_CaricaArchivioClienti)
    ->ArgNames({"thread", "record"})
    ->Args({1, 100000})
    ->Args({4, 100000})
    ->Args({1, 1000000})
    ->Args({4, 1000000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The last customer by name (field 1): a walk of the whole list.
void BM_CercaElementoCampo(benchmark::State& state) {
  constexpr int record = 100000;
  ArchivioClienti& archivio = ArchivioClienti::Istanza(record);
  qo::RecArchivio* a = nullptr;
  qo::CreaContestoArchivio(a);
  a->TipoArc7 = qo::AClienti7;
  if (!archivio.Ok() || !qo::CaricaArchivio(a, QStringLiteral("CLIENTI"), false, false)) {
    state.SkipWithError("archivio non caricato");
    delete a;
    return;
  }
  const QString cercato = NomeCliente(record).toLower();
  for (auto _ : state) {
    const qo::ELEM* e = qo::CercaElementoCampo(a, cercato, 1);
    if (e == nullptr || e->CodiceInt != record) {
      state.SkipWithError("cliente non trovato");
      break;
    }
    benchmark::DoNotOptimize(e);
  }
  state.SetItemsProcessed(state.iterations() * record);
  qo::LiberaElementi(a);
  delete a;
}
BENCHMARK(BM_CercaElementoCampo)->Unit(benchmark::kMillisecond);

// The same file read front to back in chunks of 1 MiB, nothing decoded.
void BM_LetturaSequenzialeArchivio(benchmark::State& state) {
  const int record = int(state.range(0));
  ArchivioClienti& archivio = ArchivioClienti::Istanza(record);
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
  state.SetItemsProcessed(state.iterations() * record);
  state.SetBytesProcessed(state.iterations() * archivio.Byte());
}
BENCHMARK(BM_LetturaSequenzialeArchivio)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

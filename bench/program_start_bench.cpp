// The real program started offscreen on a program folder whose four registries (articles,
// customers, suppliers, contacts) hold 100,000 records each, about a third of their
// characters filled. The program closes its main window as soon as it shows it
// (QUILLBRIGHT_CHIUDI_DOPO_MS, 50 ms after showing it): the time is the whole run, start
// to exit, less those 50 ms, so at most the time to the main window plus the exit; the
// peak memory is the process's largest resident size. The folder is made once: a first start
// on an empty folder writes the default registries, then their record files are filled.
// The start is set against its floor, reading the same four record files (as cat does,
// measured in the same run; lettura_ms, the fastest of five readings): avvio_ms is the whole
// start as the person waits for it (the time above, the mean of the runs) and
// volte_lettura_avvio its ratio to the reading; in_piu_ms is what the registries add to it,
// the time over the program started on a folder whose default registries are empty (made by
// a first start as well, vuota_ms), and volte_lettura its ratio to the reading; picco_MB the
// peak memory. The memory the registries add is timed alone too (memoria_nuova_ms, its first
// fill in a fresh mapping, as the load fills its blocks): a machine that charges much for
// fresh memory (a virtual machine, which takes it from its host) has that in every start,
// whatever the start does with it; volte_lettura_e_memoria sets what the registries add
// against the reading and that memory together. QO_PROGRAMMA_AVVIO names another build of the
// program to start in place of this build's (an older one, to compare them in the same minute).
// Where the registries' memory goes, from the same four archives loaded in the benchmark's own
// process: testi_MB the compact texts, elementi_MB the elements, non_spazi_MB the records'
// characters that are not blanks; pavimento_picco_MB is the empty start's peak with the elements
// and a byte for each of those characters, the least peak any in-memory form of the texts that
// keeps a byte per such character can reach.

#include "bench/bench_support.h"
#include "bench/registry_records.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "receivables/statement_index.h"
#include "receivables/statement_invoice_column.h"
#include "receivables/statements_ledger.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int RecordPerArchivio = 100000;
constexpr int ChiudiDopoMs = 50;
const char* const NomiArchivi[] = {"ARTICOLI", "CLIENTI", "FORNITOR", "CONTATTI"};

// Runs the program on the folder; its exit status, wall seconds and peak resident bytes.
struct Esecuzione {
  int stato = -1;
  double secondi = 0.0;
  long piccoKiB = 0;
  bool bloccato = false;  // not ended by itself within LimiteSecondi: ended by the benchmark
};

// Far longer than a start on this folder takes on a loaded machine: a run that has not ended
// by then waits for something that never comes, and would hold the whole benchmark.
constexpr double LimiteSecondi = 60.0;

// The peak resident memory of a running process so far, in KiB; 0 once it has ended.
long PiccoKiB(pid_t pid) {
  QFile stato(QStringLiteral("/proc/%1/status").arg(pid));
  if (!stato.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& riga : stato.readAll().split('\n'))
    if (riga.startsWith("VmHWM:")) return riga.mid(6).trimmed().split(' ').value(0).toLong();
  return 0;
}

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
  std::string programma = qEnvironmentVariableIsSet("QO_PROGRAMMA_AVVIO")
                              ? qEnvironmentVariable("QO_PROGRAMMA_AVVIO").toStdString()
                              : std::string(QO_PROGRAMMA);
  char* argv[] = {programma.data(), nullptr};

  posix_spawn_file_actions_t azioni;
  posix_spawn_file_actions_init(&azioni);
  posix_spawn_file_actions_addopen(&azioni, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&azioni, 2, "/dev/null", O_WRONLY, 0);
  Esecuzione e;
  const auto inizio = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, programma.c_str(), &azioni, nullptr, argv, env.data()) == 0) {
    // The peak is read from the running process (VmHWM of its own memory): the exit's
    // rusage would report the benchmark's own peak when it is larger, which the child took
    // over at its spawn. The end is seen at once through a descriptor of the process.
    const int descrittore = int(syscall(SYS_pidfd_open, pid, 0));
    for (;;) {
      e.piccoKiB = std::max(e.piccoKiB, PiccoKiB(pid));
      pollfd attesa{descrittore, POLLIN, 0};
      if (descrittore < 0 || poll(&attesa, 1, 2) != 0) break;
      if (std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count() >
          LimiteSecondi) {
        e.bloccato = true;
        ::kill(pid, SIGKILL);
        break;
      }
    }
    int stato = 0;
    if (waitpid(pid, &stato, 0) == pid && !e.bloccato)
      e.stato = WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
    if (descrittore >= 0) ::close(descrittore);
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
    // QO_TIENI_CARTELLE_AVVIO kept the two folders after the run, their paths written to the
    // standard error: a profiler can then start the program on them alone.
    if (qEnvironmentVariableIsSet("QO_TIENI_CARTELLE_AVVIO")) {
      dir_.setAutoRemove(false);
      vuota_.setAutoRemove(false);
      std::fprintf(stderr, "Cartella quattro archivi: %s\nCartella vuota: %s\n", qPrintable(Home()),
                   qPrintable(HomeVuota()));
    }
    qo::bench::PreparaCartellaBenchmark(dir_);
    if (EseguiProgramma(HomeVuota(), ChiudiDopoMs).stato != 0) return;
    if (EseguiProgramma(Home(), ChiudiDopoMs).stato != 0) return;
    qo::DirArchivi = Home() + QStringLiteral("/Dati/Archivi");
    qo::ModoRete = false;
    for (const char* nome : NomiArchivi)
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

// The seconds of the fastest of five readings of the four record files, start to end, into a
// buffer of 128 KiB as cat reads them.
double SecondiLetturaFile(const QString& home) {
  std::vector<char> buffer(std::size_t(1) << 17);
  double minimo = 1e30;
  for (int volta = 0; volta < 5; ++volta) {
    const auto inizio = std::chrono::steady_clock::now();
    for (const char* nome : NomiArchivi) {
      const QByteArray percorso =
          QFile::encodeName(home + QStringLiteral("/Dati/Archivi/") + QString::fromLatin1(nome) +
                            QStringLiteral(".A1R"));
      const int fd = ::open(percorso.constData(), O_RDONLY);
      if (fd < 0) return 0;
      while (::read(fd, buffer.data(), buffer.size()) > 0) {
      }
      ::close(fd);
    }
    minimo = std::min(
        minimo, std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count());
  }
  return minimo;
}

// The seconds of the first fill of byte bytes of fresh memory by four
// threads, as the load's threads fill their blocks: in large pages where the system gives
// them, each thread asking for the memory of its part in one request. What the system charges
// for the memory the registries take, whatever the program does with it (on a virtual machine
// it may be most of the start).
double SecondiMemoriaNuova(std::size_t byte) {
  constexpr std::size_t Thread = 4;
  constexpr std::size_t PaginaGrande = std::size_t(2) << 20;
  const std::size_t parte = (byte / Thread + PaginaGrande - 1) / PaginaGrande * PaginaGrande;
  // The first fill alone, a few seconds after the last start ended, as a start meets its
  // memory: pages given back a moment before (those of the next fills, or of the start just
  // ended) are given again for much less, while a virtual machine hands the pages given back
  // to its host after a while, and taking them again then costs most.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  double minimo = 1e30;
  for (int volta = 0; volta < 1; ++volta) {
    const auto inizio = std::chrono::steady_clock::now();
    const std::size_t mappati = parte * Thread + PaginaGrande;
    void* mappa =
        mmap(nullptr, mappati, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mappa == MAP_FAILED) return 0;
    auto* base = reinterpret_cast<char*>(
        (reinterpret_cast<std::uintptr_t>(mappa) + PaginaGrande - 1) / PaginaGrande * PaginaGrande);
#ifdef MADV_HUGEPAGE
    madvise(base, parte * Thread, MADV_HUGEPAGE);
#endif
    std::vector<std::thread> thread;
    for (std::size_t t = 0; t < Thread; ++t)
      thread.emplace_back([=] {
        char* p = base + t * parte;
#ifdef MADV_POPULATE_WRITE
        madvise(p, parte, MADV_POPULATE_WRITE);
#endif
        const std::size_t pagina = std::size_t(sysconf(_SC_PAGESIZE));
        for (std::size_t i = 0; i < parte; i += pagina) static_cast<volatile char*>(p)[i] = 1;
      });
    for (std::thread& t : thread) t.join();
    munmap(mappa, mappati);
    minimo = std::min(
        minimo, std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count());
  }
  return minimo;
}

// The memory the four registries of the folder hold once loaded, in MiB: their compact texts,
// their elements, and the characters of their records that are not blanks; false when one
// could not be loaded.
struct MemoriaArchivi {
  double testi = 0;
  double elementi = 0;
  double nonSpazi = 0;
};

bool MisuraMemoriaArchivi(const QString& home, MemoriaArchivi& m) {
  qo::DirArchivi = home + QStringLiteral("/Dati/Archivi");
  qo::ModoRete = false;
  constexpr double MiB = double(1 << 20);
  for (const char* nome : NomiArchivi) {
    qo::RecArchivio* a = nullptr;
    qo::CreaContestoArchivio(a);
    std::unique_ptr<qo::RecArchivio> contesto(a);
    if (!qo::CaricaArchivio(a, QString::fromLatin1(nome), false, false)) return false;
    for (const qo::ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
      m.testi += double(e->TestoMemorizzato().ByteCompatti()) / MiB;
      m.elementi += double(sizeof(qo::ELEM)) / MiB;
      m.nonSpazi += double(qo::bench::NonSpazi(e->TestoMemorizzato().Testo())) / MiB;
    }
    qo::LiberaElementi(a);
  }
  return true;
}

void BM_AvvioQuattroArchivi(benchmark::State& state) {
  CartellaQuattroArchivi& cartella = CartellaQuattroArchivi::Unica();
  if (!cartella.Ok()) return state.SkipWithError("cartella non preparata");
  const double lettura = SecondiLetturaFile(cartella.Home());
  if (lettura <= 0) return state.SkipWithError("file degli archivi non letti");
  // The baseline: the fastest of three starts on the folder of empty registries.
  double base = 1e30;
  long piccoBase = 0;
  for (int i = 0; i < 3; ++i) {
    const Esecuzione e = EseguiProgramma(cartella.HomeVuota(), ChiudiDopoMs);
    if (e.bloccato) return state.SkipWithError("avvio bloccato: terminato dopo il limite");
    if (e.stato != 0) return state.SkipWithError("il programma non si e' chiuso da solo");
    base = std::min(base, e.secondi - ChiudiDopoMs / 1000.0);
    piccoBase = std::max(piccoBase, e.piccoKiB);
  }
  long picco = 0;
  double totale = 0;
  for (auto _ : state) {
    const Esecuzione e = EseguiProgramma(cartella.Home(), ChiudiDopoMs);
    if (e.bloccato) return state.SkipWithError("avvio bloccato: terminato dopo il limite");
    if (e.stato != 0) return state.SkipWithError("il programma non si e' chiuso da solo");
    state.SetIterationTime(e.secondi - ChiudiDopoMs / 1000.0);
    totale += e.secondi - ChiudiDopoMs / 1000.0;
    picco = std::max(picco, e.piccoKiB);
  }
  state.counters["picco_MB"] = double(picco) / 1024.0;
  state.counters["vuota_ms"] = base * 1e3;
  state.counters["vuota_picco_MB"] = double(piccoBase) / 1024.0;
  state.counters["lettura_ms"] = lettura * 1e3;
  MemoriaArchivi memoria;
  if (!MisuraMemoriaArchivi(cartella.Home(), memoria))
    return state.SkipWithError("archivi non caricati per misurarne la memoria");
  state.counters["testi_MB"] = memoria.testi;
  state.counters["elementi_MB"] = memoria.elementi;
  state.counters["non_spazi_MB"] = memoria.nonSpazi;
  state.counters["pavimento_picco_MB"] =
      double(piccoBase) / 1024.0 + memoria.elementi + memoria.nonSpazi;
  if (state.iterations() > 0) {
    const double avvio = totale / double(state.iterations());
    state.counters["avvio_ms"] = avvio * 1e3;
    state.counters["volte_lettura_avvio"] = avvio / lettura;
    const double inPiu = avvio - base;
    state.counters["in_piu_ms"] = inPiu * 1e3;
    state.counters["volte_lettura"] = inPiu / lettura;
    // The fresh memory the registries take, timed alone: with the reading, a floor no start
    // can go under on this machine.
    if (picco > piccoBase) {
      const double memoria = SecondiMemoriaNuova(std::size_t(picco - piccoBase) * 1024);
      state.counters["memoria_nuova_ms"] = memoria * 1e3;
      if (memoria > 0) state.counters["volte_lettura_e_memoria"] = inPiu / (lettura + memoria);
    }
  }
}
BENCHMARK(BM_AvvioQuattroArchivi)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The statements' part of the start on the customers' registry of the folder above (100,000
// customers), each with a statement of MovimentiPerCliente movements, none of them an invoice
// in "Avere" (the usual case): the index of the statements (CaricaIndiceEstrattoConto, with its
// compaction check) and the pass over the movements that looks for invoices in "Avere"
// (ControllaFattureClientiInAvere), as the start runs them. Its floor is reading the same two
// files (key file and movement file) as cat does, in the same run: volte_lettura. The first
// index (the start's) is reported apart: its time (primo_ms, the index alone) and the memory
// it keeps per customer (byte_per_cliente).
constexpr int MovimentiPerCliente = 2;

QByteArray MovimentoProva(std::int32_t codice, std::int32_t successivo, int n) {
  qo::FileRec_EstrConto r;
  r.Mov.Giorno = std::uint16_t(1 + n % 28);
  r.Mov.Mese = std::uint16_t(1 + n % 12);
  r.Mov.Anno = 2026;
  r.Mov.Dare = 100.0 + n % 997;
  r.Mov.NumDoc = n + 1;
  r.Mov.AnnoDoc = 2026;
  r.Mov.Descrizione = QStringLiteral("Fattura");
  r.Mov.Note = QStringLiteral("Ns fatt. n. %1 (V1)E").arg(n + 1);
  r.NRecSucc = successivo;
  r.CodiceElemento = codice;
  return qo::CodificaMovimentoEC(r);
}

void BM_IndiceEstrattoContoAvvio(benchmark::State& state) {
  CartellaQuattroArchivi& cartella = CartellaQuattroArchivi::Unica();
  if (!cartella.Ok()) return state.SkipWithError("cartella non preparata");
  qo::ModoRete = false;
  qo::DirArchivi = cartella.Home() + QStringLiteral("/Dati/Archivi");
  qo::RecArchivio* a = nullptr;
  qo::CreaContestoArchivio(a);
  std::unique_ptr<qo::RecArchivio> contesto(a);
  a->TipoArc7 = qo::AClienti7;
  if (!qo::CaricaArchivio(a, QStringLiteral("CLIENTI"), false, false))
    return state.SkipWithError("clienti non caricati");
  // The statements in a folder of their own: the start benchmark's folder stays without them.
  QTemporaryDir estratti;
  qo::DirArchivi = estratti.path();
  QByteArray chiavi, movimenti;
  int n = 0;
  for (qo::ELEM* e = a->PE; e != nullptr; e = e->Psucc) {
    qo::KEY_EstrConto k;
    k.CodiceElemento = e->CodiceInt;
    k.PrimoMovimento = n;
    chiavi += qo::CodificaChiaveEC(k);
    for (int m = 0; m < MovimentiPerCliente; ++m, ++n)
      movimenti +=
          MovimentoProva(e->CodiceInt, m + 1 < MovimentiPerCliente ? n + 1 : qo::NessunRecordEC, n);
  }
  const QString fileChiavi = qo::NomeFileEstrattoConto(a->NUMARCH, QStringLiteral("KEY"));
  const QString fileMovimenti = qo::NomeFileEstrattoConto(a->NUMARCH, QStringLiteral("ARC"));
  for (const auto& [nome, dati] : {std::pair{fileChiavi, chiavi}, {fileMovimenti, movimenti}}) {
    QFile f(nome);
    if (!f.open(QIODevice::WriteOnly) || f.write(dati) != dati.size())
      return state.SkipWithError("file degli estratti conto non scritti");
  }
  std::vector<char> buffer(std::size_t(1) << 17);
  double lettura = 1e30;
  for (int volta = 0; volta < 5; ++volta) {
    const auto inizio = std::chrono::steady_clock::now();
    for (const QString& nome : {fileChiavi, fileMovimenti}) {
      const int fd = ::open(QFile::encodeName(nome).constData(), O_RDONLY);
      if (fd < 0) return state.SkipWithError("file non letti");
      while (::read(fd, buffer.data(), buffer.size()) > 0) {
      }
      ::close(fd);
    }
    lettura = std::min(
        lettura, std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count());
  }
  // The first index, as at the start, apart: its time and the memory it keeps for each
  // customer (the heap's growth; the keys read and sorted are given back at its end).
  const auto heap = [] {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
  };
  const double heapPrima = heap();
  const auto inizioPrimo = std::chrono::steady_clock::now();
  qo::CaricaIndiceEstrattoConto(a, true, false);
  const double primo =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - inizioPrimo).count();
  state.counters["primo_ms"] = primo * 1e3;
  state.counters["byte_per_cliente"] = (heap() - heapPrima) / RecordPerArchivio;
  double totale = 0;
  for (auto _ : state) {
    const auto inizio = std::chrono::steady_clock::now();
    qo::CaricaIndiceEstrattoConto(a, true, false);
    const qo::EsitoFattureInAvere esito = qo::ControllaFattureClientiInAvere(a);
    const double secondi =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
    if (esito.trovate != 0 || qo::ChiaveElementoEC(a->PE) != 0)
      return state.SkipWithError("indice non costruito come atteso");
    state.SetIterationTime(secondi);
    totale += secondi;
  }
  state.counters["lettura_ms"] = lettura * 1e3;
  if (state.iterations() > 0)
    state.counters["volte_lettura"] = totale / double(state.iterations()) / lettura;
  qo::LiberaElementi(a);
}
BENCHMARK(BM_IndiceEstrattoContoAvvio)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The start's trace ("L_Avvio.txt"): for the first three minutes of a run every checked read
// appends one stamped line to it, so a job run then (a batch of documents) pays a line for each
// file it reads. Lines per second of TracciaLettura (items_per_second, a fresh trace every 1,000
// lines as at each start), set against the floor of the same bytes: each line appended with
// one write to a file kept open (pavimento_righe_s, and volte_pavimento the ratio).
void BM_RigheTracciaAvvio(benchmark::State& state) {
  QTemporaryDir cartella;
  qo::bench::PreparaCartellaBenchmark(cartella);
  if (!QDir().mkpath(qo::DirProgramma)) return state.SkipWithError("cartella non creata");
  const QString etichetta = QStringLiteral("LoadDatiArchMulti >>> ") + qo::DirDati +
                            QStringLiteral("/Archivi/CLIENTI.DAT");
  constexpr int RighePerGiro = 1000;
  // The floor: the same lines, stamped, each appended by one write.
  const QByteArray riga = (qo::TimbroLog(QDateTime::currentDateTime()) + QStringLiteral(" - ") +
                           etichetta + QStringLiteral("\r\n"))
                              .toLatin1();
  const QByteArray pavimento =
      QFile::encodeName(cartella.filePath(QStringLiteral("pavimento.txt")));
  double secondiPavimento = 1e30;
  for (int volta = 0; volta < 5; ++volta) {
    ::unlink(pavimento.constData());
    const int fd = ::open(pavimento.constData(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd < 0) return state.SkipWithError("file del pavimento non creato");
    const auto inizio = std::chrono::steady_clock::now();
    for (int i = 0; i < RighePerGiro; ++i)
      if (::write(fd, riga.constData(), std::size_t(riga.size())) != riga.size()) break;
    secondiPavimento =
        std::min(secondiPavimento,
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count());
    ::close(fd);
  }
  double secondi = 0;
  for (auto _ : state) {
    qo::TracciaAvvioAttiva = true;
    qo::InizioTracciaAvvio = QDateTime();
    const auto inizio = std::chrono::steady_clock::now();
    for (int i = 0; i < RighePerGiro; ++i) qo::TracciaLettura(etichetta, true);
    secondi += std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
  }
  qo::TracciaAvvioAttiva = false;
  QFile traccia(qo::PercorsoTracciaAvvio());
  if (!traccia.open(QIODevice::ReadOnly) || !traccia.readAll().endsWith(riga.mid(26)))
    return state.SkipWithError("la traccia non contiene le righe attese");
  state.SetItemsProcessed(state.iterations() * RighePerGiro);
  state.counters["pavimento_righe_s"] = RighePerGiro / secondiPavimento;
  if (secondi > 0)
    state.counters["volte_pavimento"] = secondi / double(state.iterations()) / secondiPavimento;
}
BENCHMARK(BM_RigheTracciaAvvio)->Unit(benchmark::kMillisecond);

}  // namespace

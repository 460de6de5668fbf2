// Saving and reading back a document of 1,000 rows (one row in ten with a description that
// overflows into the strings file) as a person meets it: in a store that already holds
// thousands of documents of an office's years (a few to sixty rows each, long texts in the
// strings file), through the complete save (main files, mirror, in-progress mark, row
// history) and the complete read.
// - a new document appended to that store (its data put on the disk before its key, each
//   file synced, on both sides);
// - a stored document of that store, opened, changed (a row's quantity and price, a
//   description, the header's total) and saved again in place;
// - the same document read back.
// Each reports the processor time of the saving thread per save, the wall time (which
// holds the waits on the disk), the syncs per save and the time of one sync of this disk
// measured in the same run (an append of one page and its fdatasync): a save that must
// sync n files waits at least n times that on the disk, whatever the program does.
// The store is built in memory (/dev/shm, where a sync costs nothing) and copied to the
// disk folder of the benchmark, so that thousands of durable saves do not make the set-up
// last minutes.

#include "bench/bench_support.h"
#include "document_header/current_document.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "platform/interaction_port.h"
#include "platform/io_events.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int NumRighe = 1000;
// The documents of the store before the long one, and after it.
constexpr int DocumentiPrima = 2000;
constexpr int DocumentiDopo = 1000;
constexpr int NumeroLungo = DocumentiPrima + 1;

// A row as the editor fills it; one in ten with a description beyond its record.
qo::ARTC* NuovaRiga(int n, int i) {
  auto* riga = new qo::ARTC;
  qo::AzzeraRiga(*riga);
  riga->REC.CodArt = QStringLiteral("ART%1").arg((n * 7 + i) % 997);
  riga->REC.DSCR = QStringLiteral("Articolo numero %1 del documento %2").arg(i).arg(n);
  if (i % 10 == 0) riga->REC.DSCR += QString(150, QLatin1Char('x'));
  riga->REC.UM3 = QStringLiteral("pz");
  riga->REC.QTA1 = i;
  riga->REC.PRZ = 1.25 * i + n % 13;
  riga->REC.IVA3 = 22;
  return riga;
}

// Document n of the store as the current one, new (key cleared), with that many rows.
void ImpostaDocumentoNuovo(int n, int righe) {
  qo::LiberaRigheDoc();
  qo::NumDocAttivo = n;
  qo::AzzeraChiaveDoc();
  qo::FileRec_TestFatt2v testata;
  qo::Rec_TestFatt2v& t = testata.REC;
  t.NumDoc = n;
  t.NUM_FATT = n;
  t.NOMECLIFATT = 1 + n % 400;
  t.DGG = static_cast<std::uint16_t>(1 + n % 28);
  t.DMM = static_cast<std::uint16_t>(1 + n % 12);
  t.DAA = 2024;
  t.TOT_FATTURA = n * 10.0 + 0.25;
  t.DestFattNom1 = QStringLiteral("Cliente di prova %1").arg(n % 400);
  t.DestFattInd = QStringLiteral("Via dei Mille %1").arg(n % 90);
  // One document in three carries its e-invoice beyond the header's record.
  if (n % 3 == 0) t.sFattutaPa = QStringLiteral("<FE>") + QString(5000, QLatin1Char('f'));
  qo::TestataDocAttiva = testata;
  qo::ChiaveDocAttiva.REC.NOMECLIFATT = t.NOMECLIFATT;
  for (int i = 1; i <= righe; ++i) qo::AccodaRiga(NuovaRiga(n, i));
}

// The rows of the ordinary documents: 1 to 60, most of them short.
int RigheDocumentoComune(int n) {
  return 1 + (n * 37) % 60 / ((n % 4) + 1);
}

// Copies the files of one folder into another (the store's files have no subfolders).
bool CopiaCartella(const QString& da, const QString& a) {
  QDir().mkpath(a);
  for (const QFileInfo& f : QDir(da).entryInfoList(QDir::Files)) {
    QFile::remove(a + u'/' + f.fileName());
    if (!QFile::copy(f.absoluteFilePath(), a + u'/' + f.fileName())) return false;
  }
  return true;
}

// The seconds of one append of a page and its fdatasync in the folder, the fastest of a few:
// what a sync of a store file costs on this disk now.
double SecondiSincronizzazione(const QString& cartella) {
  const QByteArray nome = QFile::encodeName(cartella + QStringLiteral("/prova_sync"));
  const int fd = ::open(nome.constData(), O_CREAT | O_RDWR | O_TRUNC, 0644);
  if (fd < 0) return 0;
  char pagina[4096] = {1};
  double minimo = 1e30;
  for (int i = 0; i < 5; ++i) {
    const auto inizio = std::chrono::steady_clock::now();
    if (::write(fd, pagina, sizeof pagina) != sizeof pagina || ::fdatasync(fd) != 0) break;
    minimo = std::min(
        minimo, std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count());
  }
  ::close(fd);
  ::unlink(nome.constData());
  return minimo < 1e29 ? minimo : 0;
}

// The seconds the calling thread spent in the program (user) and in the system for it.
struct TempiThread {
  double utente = 0, sistema = 0;
  static TempiThread Adesso() {
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return {double(u.ru_utime.tv_sec) + double(u.ru_utime.tv_usec) * 1e-6,
            double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) * 1e-6};
  }
};

// The syncs of the store's files while it lives.
class ContaSincronizzazioni {
 public:
  ContaSincronizzazioni() {
    qo::platform::ImpostaOsservatoreIO([this](qo::platform::OperazioneIO op, const QString&) {
      if (op == qo::platform::OperazioneIO::Sincronizzazione) ++numero_;
      return 0;
    });
  }
  ~ContaSincronizzazioni() { qo::platform::ImpostaOsservatoreIO({}); }
  long Numero() const { return numero_; }

 private:
  long numero_ = 0;
};

// A store of DocumentiPrima + 1 + DocumentiDopo invoices of one year, document NumeroLungo of
// 1,000 rows among them, with its mirror and row history, on the disk.
class Archivio {
 public:
  static Archivio& Unico() {
    static Archivio archivio;
    return archivio;
  }
  // True when the store was made; its folders become the program's, with the parameters of
  // the invoices loaded, as the editor has them while a person saves an invoice.
  bool Ok() const {
    cartelle_.Attiva();
    qo::ModoRete = false;
    qo::TipoDocAttivo = qo::TipoDocFattura;
    qo::AnnoDocAttivo = 2024;
    if (!qo::SerieParametriCaricati(qo::TipoDocFattura, 0))
      qo::CaricaParamDoc(qo::TipoDocFattura, 0, qo::NomeFileSysDoc(qo::TipoDocFattura, 0));
    return ok_;
  }
  const QString& Cartella() const { return qo::DirArchivi; }
  int ProssimoNuovo() { return ++ultimo_; }

 private:
  Archivio() {
    qo::bench::PreparaCartellaBenchmark(dir_);
    // A program past its first minutes: the start-up trace of every read is over.
    qo::TracciaAvvioAttiva = false;
    const QString suDisco = dir_.path() + QStringLiteral("/Archivi");
    // Built where a sync costs nothing, when there is such a place.
    QTemporaryDir inMemoria(QStringLiteral("/dev/shm/qo_bench_archivio_XXXXXX"));
    qo::DirArchivi = inMemoria.isValid() ? inMemoria.path() : suDisco;
    QDir().mkpath(qo::DirArchivi);
    cartelle_.Ricorda();
    Ok();
    // The files of a year's store, as its first document finds them.
    for (const char* est : {"KEY", "TST", "DTT"}) {
      QFile f(qo::NomeFileDoc(QString::fromLatin1(est), false));
      f.open(QIODevice::WriteOnly);
    }
    bool ok = true;
    const int totale = DocumentiPrima + 1 + DocumentiDopo;
    for (int n = 1; n <= totale && ok; ++n) {
      ImpostaDocumentoNuovo(n, n == NumeroLungo ? NumRighe : RigheDocumentoComune(n));
      ok = qo::SalvaDocumentoCompleto(false);
    }
    qo::LiberaRigheDoc();
    ultimo_ = totale;
    if (ok && inMemoria.isValid()) {
      ok = CopiaCartella(inMemoria.path(), suDisco);
      qo::DirArchivi = suDisco;
      cartelle_.Ricorda();
    }
    ::sync();  // the copy on the disk before anything is timed
    ok_ = ok;
  }

  QTemporaryDir dir_;
  qo::bench::CartelleFixture cartelle_;
  bool ok_ = false;
  int ultimo_ = 0;
};

void RiportaTempi(benchmark::State& stato, double secondiThread, double secondiMuro,
                  long sincronizzazioni, double secondiSync, const TempiThread& parti) {
  if (stato.iterations() == 0) return;
  const double giri = double(stato.iterations());
  // The processor time split: the program's own work, and the system's (copies into the
  // page cache, new pages of the files, the writing out that a sync starts).
  stato.counters["utente_ms"] = parti.utente / giri * 1e3;
  stato.counters["sistema_ms"] = parti.sistema / giri * 1e3;
  stato.counters["cpu_ms"] = secondiThread / giri * 1e3;
  stato.counters["muro_ms"] = secondiMuro / giri * 1e3;
  stato.counters["sync"] = double(sincronizzazioni) / giri;
  stato.counters["un_sync_ms"] = secondiSync * 1e3;
}

// A new document of 1,000 rows appended to the store: header, rows, chains and key past the
// ends, on both sides, and the history of its rows.
void BM_SalvaNuovoDocumento1000Righe(benchmark::State& stato) {
  Archivio& a = Archivio::Unico();
  if (!a.Ok()) {
    stato.SkipWithError("archivio non creato");
    return;
  }
  const double secondiSync = SecondiSincronizzazione(a.Cartella());
  double cpu = 0, muro = 0;
  TempiThread parti;
  long sync = 0;
  for (auto _ : stato) {
    stato.PauseTiming();
    ImpostaDocumentoNuovo(a.ProssimoNuovo(), NumRighe);
    ContaSincronizzazioni conta;
    const double inizioCpu = qo::bench::SecondiThread();
    const TempiThread inizioParti = TempiThread::Adesso();
    const auto inizio = std::chrono::steady_clock::now();
    stato.ResumeTiming();
    if (!qo::SalvaDocumentoCompleto(false)) stato.SkipWithError("salvataggio fallito");
    stato.PauseTiming();
    cpu += qo::bench::SecondiThread() - inizioCpu;
    const TempiThread fineParti = TempiThread::Adesso();
    parti.utente += fineParti.utente - inizioParti.utente;
    parti.sistema += fineParti.sistema - inizioParti.sistema;
    muro += std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
    sync += conta.Numero();
    stato.ResumeTiming();
  }
  RiportaTempi(stato, cpu, muro, sync, secondiSync, parti);
  stato.SetItemsProcessed(stato.iterations() * NumRighe);
}
BENCHMARK(BM_SalvaNuovoDocumento1000Righe)->Iterations(30)->Unit(benchmark::kMillisecond);
// Fixed counts of saves, for counting system calls from outside: the calls of
// "strace -f -c -e 'trace=!clock_gettime,getrusage'" (without the benchmark's own clocks) on
// the second, less those on the first, are those of ten saves.
BENCHMARK(BM_SalvaNuovoDocumento1000Righe)->Name("ContaChiamate/Nuovo1")->Iterations(1);
BENCHMARK(BM_SalvaNuovoDocumento1000Righe)->Name("ContaChiamate/Nuovo11")->Iterations(11);

// The 1,000-row document of the store, opened, then changed and saved again at each turn: a
// row's quantity and price, another row's description, the header's total.
void BM_SalvaDocumentoModificato1000Righe(benchmark::State& stato) {
  Archivio& a = Archivio::Unico();
  if (!a.Ok()) {
    stato.SkipWithError("archivio non creato");
    return;
  }
  qo::NumDocAttivo = NumeroLungo;
  if (!qo::LeggiDocumentoCompleto() || qo::ContaRighe() != NumRighe) {
    stato.SkipWithError("lettura errata");
    return;
  }
  const double secondiSync = SecondiSincronizzazione(a.Cartella());
  static int giro = 0;
  double cpu = 0, muro = 0;
  TempiThread parti;
  long sync = 0;
  for (auto _ : stato) {
    stato.PauseTiming();
    ++giro;
    int i = 0;
    for (qo::ARTC* r = qo::DocumentoAttivo().Righe.Testa; r; r = r->Pasucc, ++i) {
      if (i == (giro * 37) % NumRighe) {
        r->REC.QTA1 += 1;
        r->REC.PRZ += 0.5;
      } else if (i == (giro * 91 + 5) % NumRighe) {
        r->REC.DSCR = QStringLiteral("Descrizione cambiata al giro %1").arg(giro);
      }
    }
    qo::TestataDocAttiva.REC.TOT_FATTURA += 1.5;
    ContaSincronizzazioni conta;
    const double inizioCpu = qo::bench::SecondiThread();
    const TempiThread inizioParti = TempiThread::Adesso();
    const auto inizio = std::chrono::steady_clock::now();
    stato.ResumeTiming();
    if (!qo::SalvaDocumentoCompleto(false)) stato.SkipWithError("salvataggio fallito");
    stato.PauseTiming();
    cpu += qo::bench::SecondiThread() - inizioCpu;
    const TempiThread fineParti = TempiThread::Adesso();
    parti.utente += fineParti.utente - inizioParti.utente;
    parti.sistema += fineParti.sistema - inizioParti.sistema;
    muro += std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
    sync += conta.Numero();
    stato.ResumeTiming();
  }
  RiportaTempi(stato, cpu, muro, sync, secondiSync, parti);
  stato.SetItemsProcessed(stato.iterations() * NumRighe);
}
BENCHMARK(BM_SalvaDocumentoModificato1000Righe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalvaDocumentoModificato1000Righe)->Name("ContaChiamate/Modificato1")->Iterations(1);
BENCHMARK(BM_SalvaDocumentoModificato1000Righe)->Name("ContaChiamate/Modificato11")->Iterations(11);

// The 1,000-row document read back from the store. The floor: the bytes of its header and
// rows read in one call each.
void BM_LeggiDocumento1000Righe(benchmark::State& stato) {
  Archivio& a = Archivio::Unico();
  if (!a.Ok()) {
    stato.SkipWithError("archivio non creato");
    return;
  }
  qo::NumDocAttivo = NumeroLungo;
  if (!qo::LeggiDocumentoCompleto()) {
    stato.SkipWithError("lettura errata");
    return;
  }
  const qint64 recTestata = qo::ChiaveDocAttiva.REC.NUMRECTEST;
  const qint64 recRighe = qo::ChiaveDocAttiva.REC.NUMRECDETT3;
  const double pavimento = qo::bench::SecondiMinimi([&] {
    QFile t(qo::NomeFileDoc(QStringLiteral("TST"), false));
    QFile d(qo::NomeFileDoc(QStringLiteral("DTT"), false));
    if (t.open(QIODevice::ReadOnly) && d.open(QIODevice::ReadOnly)) {
      t.seek(recTestata * qo::DimRecTestataDoc);
      d.seek(recRighe * qo::DimRecDettaglioDoc);
      benchmark::DoNotOptimize(t.read(qo::DimRecTestataDoc).size() +
                               d.read(qint64(NumRighe) * qo::DimRecDettaglioDoc).size());
    }
  });
  const qo::bench::CronometroGiri cronometro;
  for (auto _ : stato) {
    qo::NumDocAttivo = NumeroLungo;
    if (!qo::LeggiDocumentoCompleto() || qo::ContaRighe() != NumRighe)
      stato.SkipWithError("lettura errata");
  }
  cronometro.Riporta(stato, pavimento);
  stato.SetItemsProcessed(stato.iterations() * NumRighe);
}
BENCHMARK(BM_LeggiDocumento1000Righe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeggiDocumento1000Righe)->Name("ContaChiamate/Leggi1")->Iterations(1);
BENCHMARK(BM_LeggiDocumento1000Righe)->Name("ContaChiamate/Leggi11")->Iterations(11);

}  // namespace

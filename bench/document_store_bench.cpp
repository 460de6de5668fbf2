// Saving and reading back one document of 1,000 rows (one row in ten with a description
// that overflows into the strings file), through the complete save (main files, mirror,
// in-progress mark) and the complete read. The floor is reading the bytes of the same
// store files, main and mirror.

#include "bench/bench_support.h"
#include "documents/store/document_io.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "platform/interaction_port.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int RigheDocumento = 1000;

// A store holding document 1 of 1,000 rows, saved once.
class Archivio {
 public:
  static Archivio& Unico() {
    static Archivio archivio;
    return archivio;
  }
  // True when the store was made; its folders become the program's.
  bool Ok() const {
    cartelle_.Attiva();
    return ok_;
  }

  void ImpostaDocumento() const {
    qo::LiberaRigheDoc();
    qo::NumDocAttivo = 1;
    qo::TestataDocAttiva = testata_;
    for (int i = 1; i <= RigheDocumento; ++i) {
      auto* riga = new qo::ARTC;
      qo::AzzeraRiga(*riga);
      riga->REC.CodArt = QStringLiteral("ART%1").arg(i % 97);
      riga->REC.DSCR = QStringLiteral("Articolo numero %1").arg(i);
      if (i % 10 == 0) riga->REC.DSCR += QString(150, QLatin1Char('x'));
      riga->REC.UM3 = QStringLiteral("pz");
      riga->REC.QTA1 = i;
      riga->REC.PRZ = 1.25 * i;
      riga->REC.IVA3 = 22;
      qo::AccodaRiga(riga);
    }
  }

  qint64 LeggiByte() const {
    qint64 totale = 0;
    for (const char* est : {"KEY", "TST", "DTT", "STR"}) {
      for (bool specchio : {false, true}) {
        QFile f(qo::NomeFileDoc(QString::fromLatin1(est), specchio));
        if (f.open(QIODevice::ReadOnly)) totale += f.readAll().size();
      }
    }
    return totale;
  }

 private:
  Archivio() {
    qo::bench::PreparaCartellaBenchmark(dir_);
    // A program past its first minutes: the start-up trace of every read is over.
    qo::TracciaAvvioAttiva = false;
    qo::DirArchivi = dir_.path() + QStringLiteral("/Archivi");
    QDir().mkpath(qo::DirArchivi);
    cartelle_.Ricorda();
    qo::ModoRete = false;
    qo::TipoDocAttivo = qo::TipoDocFattura;
    qo::AnnoDocAttivo = 2024;
    for (const char* est : {"KEY", "TST", "DTT"}) {
      QFile f(qo::NomeFileDoc(QString::fromLatin1(est), false));
      f.open(QIODevice::WriteOnly);
    }
    testata_.REC.DestFattNom1 = QStringLiteral("Cliente di prova");
    testata_.REC.NOMECLIFATT = 7;
    testata_.REC.DGG = 1, testata_.REC.DMM = 2, testata_.REC.DAA = 2024;
    qo::AzzeraChiaveDoc();
    ImpostaDocumento();
    qo::ChiaveDocAttiva.REC.NOMECLIFATT = 7;
    ok_ = qo::SalvaDocumentoCompleto(false);
  }

  QTemporaryDir dir_;
  qo::bench::CartelleFixture cartelle_;
  qo::FileRec_TestFatt2v testata_;
  bool ok_ = false;
};

void BM_SalvaDocumento1000Righe(benchmark::State& stato) {
  Archivio& a = Archivio::Unico();
  if (!a.Ok()) {
    stato.SkipWithError("archivio non creato");
    return;
  }
  qo::NumDocAttivo = 1;
  qo::LeggiDocumentoCompleto();
  const double pavimento = qo::bench::SecondiMinimi([&] { benchmark::DoNotOptimize(a.LeggiByte()); });
  const qo::bench::CronometroGiri cronometro;
  for (auto _ : stato) {
    if (!qo::SalvaDocumentoCompleto(false)) stato.SkipWithError("salvataggio fallito");
  }
  cronometro.Riporta(stato, pavimento);
  stato.SetItemsProcessed(stato.iterations() * RigheDocumento);
}
BENCHMARK(BM_SalvaDocumento1000Righe)->Unit(benchmark::kMillisecond);
// Fixed counts of saves, for counting system calls from outside: the calls of
// "strace -f -c" on the second, less those on the first, are those of ten saves.
BENCHMARK(BM_SalvaDocumento1000Righe)->Name("ContaChiamate/Salva1")->Iterations(1);
BENCHMARK(BM_SalvaDocumento1000Righe)->Name("ContaChiamate/Salva11")->Iterations(11);

void BM_LeggiDocumento1000Righe(benchmark::State& stato) {
  Archivio& a = Archivio::Unico();
  if (!a.Ok()) {
    stato.SkipWithError("archivio non creato");
    return;
  }
  const double pavimento = qo::bench::SecondiMinimi([&] { benchmark::DoNotOptimize(a.LeggiByte()); });
  const qo::bench::CronometroGiri cronometro;
  for (auto _ : stato) {
    qo::NumDocAttivo = 1;
    if (!qo::LeggiDocumentoCompleto() || qo::ContaRighe() != RigheDocumento)
      stato.SkipWithError("lettura errata");
  }
  cronometro.Riporta(stato, pavimento);
  stato.SetItemsProcessed(stato.iterations() * RigheDocumento);
}
BENCHMARK(BM_LeggiDocumento1000Righe)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LeggiDocumento1000Righe)->Name("ContaChiamate/Leggi1")->Iterations(1);
BENCHMARK(BM_LeggiDocumento1000Righe)->Name("ContaChiamate/Leggi11")->Iterations(11);

// The floor: the bytes of the same files, main and mirror, read whole.
void BM_LetturaByteFileArchivio(benchmark::State& stato) {
  Archivio& a = Archivio::Unico();
  if (!a.Ok()) {
    stato.SkipWithError("archivio non creato");
    return;
  }
  qint64 byte = 0;
  for (auto _ : stato) byte = a.LeggiByte();
  stato.SetBytesProcessed(stato.iterations() * byte);
}
BENCHMARK(BM_LetturaByteFileArchivio)->Unit(benchmark::kMillisecond);

// New documents of 1,000 rows, each appended to the store: header, rows, chains and key
// past the ends, and the history of their rows. Registered last, as they grow the store
// that the benchmarks above read; timed (50 documents) and counted (strace as above).
void BM_SalvaNuovoDocumento1000Righe(benchmark::State& stato) {
  Archivio& a = Archivio::Unico();
  if (!a.Ok()) {
    stato.SkipWithError("archivio non creato");
    return;
  }
  static std::int32_t ultimo = 1;
  for (auto _ : stato) {
    stato.PauseTiming();
    a.ImpostaDocumento();
    qo::AzzeraChiaveDoc();
    qo::ChiaveDocAttiva.REC.NOMECLIFATT = 7;
    qo::NumDocAttivo = ++ultimo;
    stato.ResumeTiming();
    if (!qo::SalvaDocumentoCompleto(false)) stato.SkipWithError("salvataggio fallito");
  }
  stato.SetItemsProcessed(stato.iterations() * RigheDocumento);
}
BENCHMARK(BM_SalvaNuovoDocumento1000Righe)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalvaNuovoDocumento1000Righe)->Name("ContaChiamate/Nuovo1")->Iterations(1);
BENCHMARK(BM_SalvaNuovoDocumento1000Righe)->Name("ContaChiamate/Nuovo11")->Iterations(11);

}  // namespace

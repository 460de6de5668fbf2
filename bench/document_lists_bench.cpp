// Lists over a document book of 100,000 invoices of one year and series, generated once
// with the store's own record writers: the keys listed with a filter on the party and the
// date, and the headers listed with a filter on their texts. The floor is reading the same
// KEY and TST bytes.

#include "bench/bench_support.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int NumDocumenti = 100000;
constexpr int AnnoLibro = 2024;

// The book: document n belongs to party n mod 50, dated on day n mod 28 + 1 of month
// n mod 12 + 1; one document in ten is called "ROSSI".
class Libro {
 public:
  static Libro& Unico() {
    static Libro libro;
    return libro;
  }
  bool Ok() const { return ok_; }
  // The seconds of reading the KEY file (and the TST file) whole in 1 MB blocks.
  static qint64 LeggiFile(bool conTestate) {
    QStringList nomi{qo::NomeFileDoc(QStringLiteral("KEY"), false)};
    if (conTestate) nomi << qo::NomeFileDoc(QStringLiteral("TST"), false);
    QByteArray blocco(1 << 20, '\0');
    qint64 totale = 0;
    for (const QString& nome : nomi) {
      QFile f(nome);
      if (!f.open(QIODevice::ReadOnly)) continue;
      qint64 letti;
      while ((letti = f.read(blocco.data(), blocco.size())) > 0) totale += letti;
    }
    return totale;
  }
  static double Pavimento(bool conTestate) {
    return qo::bench::SecondiMinimi([&] { benchmark::DoNotOptimize(LeggiFile(conTestate)); });
  }
  void Seleziona() const {
    cartelle_.Attiva();
    qo::TipoDocAttivo = qo::TipoDocFattura;
    qo::AnnoDocAttivo = AnnoLibro;
    qo::ImpostaBollettario(0);
  }

 private:
  Libro() {
    qo::bench::PreparaCartellaBenchmark(dir_);
    QDir().mkpath(qo::DirArchivi);
    cartelle_.Ricorda();
    qo::ModoRete = false;
    Seleziona();
    ok_ = Genera();
  }

  bool Genera() {
    namespace p = qo::platform;
    p::FileDati chiavi, testate;
    if (!chiavi.Apri(qo::NomeFileDoc(QStringLiteral("KEY"), false), p::FileDati::Modo::Crea) ||
        !testate.Apri(qo::NomeFileDoc(QStringLiteral("TST"), false), p::FileDati::Modo::Crea))
      return false;
    const QString nomeStr = qo::NomeFileStringheDoc(false);
    if (!qo::ScriviChiaveRec(chiavi, 0, qo::ChiaveDocAzzerata())) return false;
    for (int n = 1; n <= NumDocumenti; ++n) {
      qo::FileRec_TestFatt2v t;
      qo::Rec_TestFatt2v& r = t.REC;
      r.NumDoc = n;
      r.NUM_FATT = n;
      r.NOMECLIFATT = n % 50;
      r.DGG = static_cast<std::uint16_t>(n % 28 + 1);
      r.DMM = static_cast<std::uint16_t>(n % 12 + 1);
      r.DAA = AnnoLibro;
      r.DestFattNom1 = n % 10 == 0 ? QStringLiteral("ROSSI MARIO") : QStringLiteral("BIANCHI SPA");
      r.DestFattInd = QStringLiteral("Via Roma %1").arg(n % 300);
      r.DestFattCit = QStringLiteral("TORINO");
      r.PartitaIva = QStringLiteral("%1").arg(n, 11, 10, QLatin1Char('0'));
      r.ALFN_FATT2 = QString::number(n);
      t.NumDoc = n;
      t.Stato2 = 'N';
      const std::int32_t nessuno = 0;
      if (!qo::ScriviTestataRec(testate, n - 1, t, nomeStr, nessuno)) return false;
      qo::FILEKEY_TESTFATT2f k = qo::ChiaveDocAzzerata();
      k.NumDocu = n;
      k.NumFatt = n;
      k.DataDoc = qo::CodificaData31(r.DGG, r.DMM, r.DAA);
      k.STATO1 = 'N';
      k.REC.NOMECLIFATT = r.NOMECLIFATT;
      k.REC.NUMRECTEST = n - 1;
      k.REC.NUMRECDETT3 = qo::NessunRecordDoc;
      if (!qo::ScriviChiaveRec(chiavi, n, k)) return false;
    }
    return true;
  }

  QTemporaryDir dir_;
  qo::bench::CartelleFixture cartelle_;
  bool ok_ = false;
};

// Keys of party 7 from March to May: 1 document in 200.
void BM_ElencoChiaviFiltrate(benchmark::State& state) {
  Libro& libro = Libro::Unico();
  if (!libro.Ok()) return state.SkipWithError("libro non generato");
  libro.Seleziona();
  qo::ElemElencoDoc* lista = nullptr;
  const int da = qo::CodificaData31(1, 3, AnnoLibro);
  const int a = qo::CodificaData31(31, 5, AnnoLibro);
  const double pavimento = Libro::Pavimento(false);
  const qo::bench::CronometroGiri cronometro;
  for (auto _ : state) {
    qo::CaricaElencoDocumenti(lista, 1, NumDocumenti, QString(), true, false, 7, AnnoLibro,
                              AnnoLibro, 0, 0, 0, 0, 0, 0, 0, da, a);
    benchmark::DoNotOptimize(lista);
  }
  cronometro.Riporta(state, pavimento);
  state.counters["elencati"] = qo::ContaElemElenco(lista);
  state.SetItemsProcessed(state.iterations() * NumDocumenti);
  qo::LiberaLista(lista);
}
BENCHMARK(BM_ElencoChiaviFiltrate)->Unit(benchmark::kMillisecond);

// Every document listed with the credit-note flag of its header.
void BM_ElencoConNoteCredito(benchmark::State& state) {
  Libro& libro = Libro::Unico();
  if (!libro.Ok()) return state.SkipWithError("libro non generato");
  libro.Seleziona();
  qo::ElemElencoDoc* lista = nullptr;
  const double pavimento = Libro::Pavimento(true);
  const qo::bench::CronometroGiri cronometro;
  for (auto _ : state) {
    qo::CaricaElencoDocumenti(lista, 1, NumDocumenti, QString(), true, true, 0, AnnoLibro,
                              AnnoLibro, 0, 0, 0, 0, 0, 0, 0, 0, 99999999);
    benchmark::DoNotOptimize(lista);
  }
  cronometro.Riporta(state, pavimento);
  state.SetItemsProcessed(state.iterations() * NumDocumenti);
  qo::LiberaLista(lista);
}
BENCHMARK(BM_ElencoConNoteCredito)->Unit(benchmark::kMillisecond);

// Every document listed with the text filter "ROSSI" on the name (one in ten matches) and
// the credit-note flag, in the one pass over the headers of the list.
void ElencoConFiltro(benchmark::State& state, int campi) {
  Libro& libro = Libro::Unico();
  if (!libro.Ok()) return state.SkipWithError("libro non generato");
  libro.Seleziona();
  qo::ElemElencoDoc* lista = nullptr;
  qo::FiltroTestataDoc filtro;
  filtro.filtro = QStringLiteral("ROSSI");
  filtro.numeriCampo = campi;
  const double pavimento = Libro::Pavimento(true);
  const qo::bench::CronometroGiri cronometro;
  for (auto _ : state) {
    qo::CaricaElencoDocumenti(lista, 1, NumDocumenti, QString(), true, true, 0, AnnoLibro,
                              AnnoLibro, 0, 0, 0, 0, 0, 0, 0, 0, 99999999, &filtro);
    benchmark::DoNotOptimize(lista);
  }
  cronometro.Riporta(state, pavimento);
  state.counters["trovati"] = qo::ContaElemElenco(lista);
  state.SetItemsProcessed(state.iterations() * NumDocumenti);
  qo::LiberaLista(lista);
}
void BM_ElencoTestateFiltrate(benchmark::State& state) {
  ElencoConFiltro(state, 1);
}
BENCHMARK(BM_ElencoTestateFiltrate)->Unit(benchmark::kMillisecond);
// The same filter on every field of the header: the fields made from the whole header
// (due dates, sub-type) have each header that does not match unpacked whole.
void BM_ElencoTestateFiltrateTuttiICampi(benchmark::State& state) {
  ElencoConFiltro(state, 0);
}
BENCHMARK(BM_ElencoTestateFiltrateTuttiICampi)->Unit(benchmark::kMillisecond);

// The floor: the bytes of the KEY file, and of the KEY and TST files, read in 1 MB blocks.
void LeggiByte(benchmark::State& state, bool conTestate) {
  Libro& libro = Libro::Unico();
  if (!libro.Ok()) return state.SkipWithError("libro non generato");
  libro.Seleziona();
  QStringList nomi{qo::NomeFileDoc(QStringLiteral("KEY"), false)};
  if (conTestate) nomi << qo::NomeFileDoc(QStringLiteral("TST"), false);
  QByteArray blocco(1 << 20, '\0');
  for (auto _ : state) {
    qint64 totale = 0;
    for (const QString& nome : nomi) {
      QFile f(nome);
      f.open(QIODevice::ReadOnly);
      qint64 letti;
      while ((letti = f.read(blocco.data(), blocco.size())) > 0) totale += letti;
    }
    benchmark::DoNotOptimize(totale);
  }
  state.SetItemsProcessed(state.iterations() * NumDocumenti);
}
void BM_PavimentoByteChiavi(benchmark::State& state) {
  LeggiByte(state, false);
}
void BM_PavimentoByteChiaviTestate(benchmark::State& state) {
  LeggiByte(state, true);
}
BENCHMARK(BM_PavimentoByteChiavi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PavimentoByteChiaviTestate)->Unit(benchmark::kMillisecond);

}  // namespace

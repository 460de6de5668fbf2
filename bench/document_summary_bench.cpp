// The document summary over a book of 100,000 invoices of one year and series, generated
// once with the store's own record writers: loading the summary with a text filter on the
// name (one document in ten), measured against reading the KEY and TST bytes in the same run,
// and the totals of the list loaded.

#include "bench/bench_support.h"
#include "document_header/current_document.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "document_summaries/summary_rows.h"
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
// n mod 12 + 1; one document in ten is called "ROSSI"; amounts of 100 at 22%.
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
      r.TOT_IMPONIBILE = 100;
      r.TOT_IMPOSTA = 22;
      r.TOT_FATTURA = 122;
      r.TOTALI_IMP[1] = 100;
      r.ALQ_IVA[1] = 22;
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

qo::SceltaRiepilogo SceltaLibro(const QString& testo) {
  qo::SceltaRiepilogo s;
  s.AnnoDa = s.AnnoA = AnnoLibro;
  s.Bollettari = QStringLiteral("A");
  s.TestoRicerca = testo;
  s.CampiRicerca = 1;
  return s;
}

// The summary of the documents named "ROSSI": 10,000 rows out of 100,000 headers.
void BM_RiepilogoConFiltroTesto(benchmark::State& state) {
  Libro& libro = Libro::Unico();
  if (!libro.Ok()) return state.SkipWithError("libro non generato");
  libro.Seleziona();
  const qo::SceltaRiepilogo s = SceltaLibro(QStringLiteral("ROSSI"));
  const double pavimento = Libro::Pavimento(true);
  const qo::bench::CronometroGiri cronometro;
  std::size_t righe = 0;
  for (auto _ : state) {
    qo::RisultatoCaricamento esito =
        qo::CaricaRiepilogo(qo::TipoDocFattura, qo::RiepilogoDocumenti, s, qo::OpzioniRiepilogo());
    righe = esito.righe.size();
    benchmark::DoNotOptimize(esito);
  }
  cronometro.Riporta(state, pavimento);
  state.counters["righe"] = static_cast<double>(righe);
  state.SetItemsProcessed(state.iterations() * NumDocumenti);
}
BENCHMARK(BM_RiepilogoConFiltroTesto)->Unit(benchmark::kMillisecond);

// The totals of the whole book's summary (100,000 rows).
void BM_TotaliRiepilogo(benchmark::State& state) {
  Libro& libro = Libro::Unico();
  if (!libro.Ok()) return state.SkipWithError("libro non generato");
  libro.Seleziona();
  qo::RisultatoCaricamento esito = qo::CaricaRiepilogo(
      qo::TipoDocFattura, qo::RiepilogoDocumenti, SceltaLibro(QString()), qo::OpzioniRiepilogo());
  const qo::SchemaColonneRiep colonne =
      qo::ImpostaColonneRiepilogo(qo::TipoDocFattura, qo::RiepilogoDocumenti, false);
  for (auto _ : state) {
    qo::TotaliRiepilogo t = qo::CalcolaTotali(colonne, esito.righe);
    benchmark::DoNotOptimize(t);
  }
  state.counters["righe"] = static_cast<double>(esito.righe.size());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(esito.righe.size()));
}
BENCHMARK(BM_TotaliRiepilogo)->Unit(benchmark::kMillisecond);

}  // namespace

// A quarter's VAT register and settlement over 100,000 invoices (sales and purchases of one
// year, one series each, generated once with the store's own record writers), measured in the
// same run against reading the same headers from the store (each header decoded, in the
// order of the books) and against reading the KEY and TST bytes.

#include "bench/bench_support.h"
#include "document_header/current_document.h"
#include "cashjournal/vat_registers.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "platform/file_io.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int NumDocumenti = 100000;  // 50,000 sales and 50,000 purchase invoices
constexpr int AnnoLibri = 2024;

// Document n of each book is dated on day n mod 28 + 1 of month n mod 12 + 1; amounts at four
// rates, one document in seven a credit note, one in eleven split payment.
class LibriIva {
 public:
  static LibriIva& Unico() {
    static LibriIva libri;
    return libri;
  }
  bool Ok() const { return ok_; }
  void Seleziona() const { cartelle_.Attiva(); }

  // Every header of both books decoded, as the register reads them.
  static double LeggiTestate() {
    double somma = 0;
    for (const int tipo : {1, 5}) {
      qo::platform::FileDati f;
      const QString nome = qo::NomeFileDoc(tipo, AnnoLibri, 0, QStringLiteral("TST"), false);
      const QString str = qo::NomeFileDoc(tipo, AnnoLibri, 0, QStringLiteral("STR"), false);
      if (!f.Apri(nome, qo::platform::FileDati::Modo::Lettura)) continue;
      const qint64 n = qo::NumeroRecord(f, qo::DimRecTestataDoc);
      qo::FileRec_TestFatt2v t;
      for (qint64 r = 0; r < n; ++r)
        if (qo::LeggiTestataDoc(f, r, str, t)) somma += t.REC.TOT_IMPOSTA;
      f.Chiudi();
    }
    return somma;
  }
  static qint64 LeggiByte() {
    QByteArray blocco(1 << 20, '\0');
    qint64 totale = 0;
    for (const int tipo : {1, 5})
      for (const char* est : {"KEY", "TST"}) {
        QFile f(qo::NomeFileDoc(tipo, AnnoLibri, 0, QString::fromLatin1(est), false));
        if (!f.open(QIODevice::ReadOnly)) continue;
        qint64 letti;
        while ((letti = f.read(blocco.data(), blocco.size())) > 0) totale += letti;
      }
    return totale;
  }

 private:
  LibriIva() {
    qo::bench::PreparaCartellaBenchmark(dir_);
    QDir().mkpath(qo::DirArchivi);
    cartelle_.Ricorda();
    qo::ModoRete = false;
    ok_ = Genera(1) && Genera(5);
  }

  static bool Genera(int tipo) {
    namespace p = qo::platform;
    p::FileDati chiavi, testate;
    if (!chiavi.Apri(qo::NomeFileDoc(tipo, AnnoLibri, 0, QStringLiteral("KEY"), false),
                     p::FileDati::Modo::Crea) ||
        !testate.Apri(qo::NomeFileDoc(tipo, AnnoLibri, 0, QStringLiteral("TST"), false),
                      p::FileDati::Modo::Crea))
      return false;
    const QString nomeStr = qo::NomeFileDoc(tipo, AnnoLibri, 0, QStringLiteral("STR"), false);
    if (!qo::ScriviChiaveRec(chiavi, 0, qo::ChiaveDocAzzerata())) return false;
    static const double aliquote[] = {22, 10, 4, 5};
    for (int n = 1; n <= NumDocumenti / 2; ++n) {
      qo::FileRec_TestFatt2v t;
      qo::Rec_TestFatt2v& r = t.REC;
      r.NumDoc = n;
      r.NUM_FATT = n;
      r.NOMECLIFATT = n % 50;
      r.DGG = static_cast<std::uint16_t>(n % 28 + 1);
      r.DMM = static_cast<std::uint16_t>(n % 12 + 1);
      r.DAA = AnnoLibri;
      r.DestFattNom1 = QStringLiteral("Cliente %1 Srl").arg(n % 50);
      r.ALFN_FATT2 = QString::number(n);
      r.TOTALI_IMP[1] = 100 + n % 97;
      r.ALQ_IVA[1] = aliquote[n % 4];
      if (n % 3 == 0) {
        r.TOTALI_IMP[2] = 50;
        r.ALQ_IVA[2] = aliquote[(n + 1) % 4];
      }
      if (n % 5 == 0) r.TOT_NON_SOGG = 15;
      r.NotaCreditoOk = n % 7 == 0;
      r.SplitPaymentOk = tipo == 1 && n % 11 == 0;
      r.TOT_IMPONIBILE = r.TOTALI_IMP[1] + r.TOTALI_IMP[2];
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

qo::ParametriRegistriIva Trimestre() {
  qo::ParametriRegistriIva p;
  p.Anno = AnnoLibri;
  p.Periodo = 13;  // I° Trimestre: a quarter of the documents
  p.DataLavoro = QDate(AnnoLibri, 6, 15);
  return p;
}

// The register of the sales and purchases of a quarter with the settlement; its time per
// iteration set against decoding every header of both books ("volte_pavimento", the goal is 3)
// and against reading the files' bytes ("volte_byte").
void BM_RegistroIvaTrimestre(benchmark::State& state) {
  LibriIva& libri = LibriIva::Unico();
  if (!libri.Ok()) return state.SkipWithError("libri non generati");
  libri.Seleziona();
  const double testate =
      qo::bench::SecondiMinimi([] { benchmark::DoNotOptimize(LibriIva::LeggiTestate()); }, 3);
  const double byte =
      qo::bench::SecondiMinimi([] { benchmark::DoNotOptimize(LibriIva::LeggiByte()); }, 3);
  const qo::ParametriRegistriIva p = Trimestre();
  const qo::bench::CronometroGiri cronometro;
  std::size_t righe = 0;
  for (auto _ : state) {
    qo::RegistroIva r = qo::CompilaRegistriIva(p);
    righe = static_cast<std::size_t>(r.UltimaRiga);
    benchmark::DoNotOptimize(r);
  }
  cronometro.Riporta(state, testate);
  if (state.iterations() > 0 && byte > 0)
    state.counters["volte_byte"] =
        state.counters["volte_pavimento"] * testate / byte;
  state.counters["righe"] = static_cast<double>(righe);
  state.SetItemsProcessed(state.iterations() * NumDocumenti);
}
BENCHMARK(BM_RegistroIvaTrimestre)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

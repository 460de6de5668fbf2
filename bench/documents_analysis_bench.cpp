// The issued-documents analysis over 100,000 sales invoices of one year and series (generated
// once with the store's own record writers, outside the timed loops): one run grouped by
// customer with the taxable totals of the headers, and one grouped by town with a header
// condition. The floor is decoding the same headers: the KEY file read and every header
// unpacked from the TST file.

#include "analysis/documents/documents_analysis.h"
#include "bench/bench_support.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "platform/file_io.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Sets the size of the generated book and also the item count given for each timed iteration, so
// the rates reported are documents per second.
constexpr int NumDocumenti = 100000;
constexpr int AnnoLibro = 2024;

// A header as an office fills it: counterpart, town, addresses, payment, questions and
// answers and the e-invoice texts (about 1,000 characters); 50 customers in 10 towns.
void CompilaTestata(qo::Rec_TestFatt2v& r, int n) {
  // The same remainder gives the customer code in Genera (n % 50 + 1), so name and code stay
  // paired: document 103 is customer 4 with suffix 3. As 10 divides 50, each customer also keeps
  // one town: that document is in CITTA 3, like those of suffixes 13, 23, 33 and 43.
  const QString parte = QString::number(n % 50);
  r.DestFattNom1 = QStringLiteral("CLIENTE FORNITURE INDUSTRIALI S.P.A. ") + parte;
  r.DestFattNom2 = QStringLiteral("Ufficio amministrazione e contabilità");
  r.DestFattInd = QStringLiteral("Via Giuseppe Garibaldi, %1/B").arg(n % 300);
  r.DestFattCit = QStringLiteral("CITTA %1").arg(n % 10);
  r.Prov = QStringLiteral("TO");
  r.Cap = QStringLiteral("10122");
  r.Zona = QStringLiteral("NORD");
  r.DestMercNom = QStringLiteral("Magazzino centrale di Collegno ") + parte;
  r.DestMercInd = QStringLiteral("Corso Francia %1, capannone 4").arg(n % 200);
  r.TipoIncasso = QStringLiteral("Ri.Ba. 30/60 gg data fattura fine mese");
  r.NomeDoc = QStringLiteral("Fattura differita");
  r.ALFN_FATT2 = QString::number(n) + QStringLiteral("/A");
  r.PartitaIva = QStringLiteral("%1").arg(n, 11, 10, QLatin1Char('0'));
  // The same text for every document, there for its length: its amounts do not follow the totals
  // set further down.
  r.sScadDoc = QStringLiteral("2|30/04/2024|610,00|31/05/2024|610,00|");
  for (int i = 1; i <= 6; ++i) {
    r.DOMANDE3[i] = QStringLiteral("Domanda aggiuntiva %1").arg(i);
    r.RISPOSTE3[i] = QStringLiteral("Risposta %1 del documento %2").arg(i).arg(n);
  }
  // Five base 36 digits are enough to keep the names distinct over the whole book: document 100000
  // gives 0255s.
  r.nf_Xml = QStringLiteral("IT01234567890_%1.xml").arg(n, 5, 36, QLatin1Char('0'));
  r.sFattutaPa = QStringLiteral("TD01|0000000|fatture@pec.esempio.it|IT|01234567890|") +
                 QString::number(n) +
                 QStringLiteral("|MP12|TP02|IT60X0542811101000000123456|Banca di Torino|");
  // Taxable amounts run from 100 to 1096 and start again every 997 documents: document 1000 has
  // 100 + 3 = 103, and a total of 125.66.
  r.TOT_IMPONIBILE = 100 + n % 997;
  r.TOT_FATTURA = r.TOT_IMPONIBILE * 1.22;
  r.NotaCreditoOk = n % 25 == 0;
}

// The book on disk, shared by the benchmarks below. Building it writes a KEY and a TST file in a
// temporary folder, without document rows; a failure is kept in ok_, which each benchmark has to
// check before reading the files.
class Libro {
 public:
  // The static local is built at the first call, so the 100,000 documents are written once,
  // however many benchmarks run and however often the library calls them again.
  static Libro& Unico() {
    static Libro libro;
    return libro;
  }
  bool Ok() const { return ok_; }
  // The folders are globals of the process, so each benchmark takes back those of this book before
  // it reads.
  void Seleziona() const { cartelle_.Attiva(); }

 private:
  Libro() {
    // The order counts: the benchmark folder is prepared before DirArchivi is used, the folders
    // are recorded once they are in place, and Genera comes last because its file names depend on
    // them.
    qo::bench::PreparaCartellaBenchmark(dir_);
    QDir().mkpath(qo::DirArchivi);
    cartelle_.Ricorda();
    qo::ModoRete = false;
    ok_ = Genera();
  }

  // Keeps both files open over the whole book and stops at the first write that fails. The result
  // is then false and the partial book is not measured.
  static bool Genera() {
    namespace p = qo::platform;
    const int tipo = qo::TipoDocFattura;
    p::FileDati chiavi, testate;
    if (!chiavi.Apri(qo::NomeFileDoc(tipo, AnnoLibro, 0, QStringLiteral("KEY"), false),
                     p::FileDati::Modo::Crea) ||
        !testate.Apri(qo::NomeFileDoc(tipo, AnnoLibro, 0, QStringLiteral("TST"), false),
                      p::FileDati::Modo::Crea))
      return false;
    const QString nomeStr = qo::NomeFileDoc(tipo, AnnoLibro, 0, QStringLiteral("STR"), false);
    // Record 0 of the KEY file takes a zeroed key, so the key of document n sits at record n and
    // readers start from 1.
    if (!qo::ScriviChiaveRec(chiavi, 0, qo::ChiaveDocAzzerata())) return false;
    for (int n = 1; n <= NumDocumenti; ++n) {
      qo::FileRec_TestFatt2v t;
      qo::Rec_TestFatt2v& r = t.REC;
      r.NumDoc = n;
      r.NUM_FATT = n;
      r.NOMECLIFATT = n % 50 + 1;
      // Days stop at 28, so every date exists in any month: document 59 falls on 59 % 28 + 1 = 4
      // and 59 % 12 + 1 = 12, the 4th of December.
      r.DGG = static_cast<std::uint16_t>(n % 28 + 1);
      r.DMM = static_cast<std::uint16_t>(n % 12 + 1);
      r.DAA = AnnoLibro;
      CompilaTestata(r, n);
      t.NumDoc = n;
      t.Stato2 = 'N';
      // Headers count from 0 while keys count from 1: document 1 has its header in record 0 and
      // its key in record 1. NUMRECTEST below carries this n - 1, and it must change together with
      // the position written here.
      if (!qo::ScriviTestataRec(testate, n - 1, t, nomeStr, 0, n)) return false;
      qo::FILEKEY_TESTFATT2f k = qo::ChiaveDocAzzerata();
      k.NumDocu = n;
      k.NumFatt = n;
      k.DataDoc = qo::CodificaData31(r.DGG, r.DMM, r.DAA);
      k.STATO1 = 'N';
      k.REC.NOMECLIFATT = r.NOMECLIFATT;
      k.REC.NUMRECTEST = n - 1;
      // The documents have no rows, and this value says so in the key; no rows file is created for
      // the book.
      k.REC.NUMRECDETT3 = qo::NessunRecordDoc;
      if (!qo::ScriviChiaveRec(chiavi, n, k)) return false;
    }
    // Both files are closed before anything reads them, and a close that fails counts as a failed
    // generation.
    return chiavi.Chiudi() && testate.Chiudi();
  }

  QTemporaryDir dir_;
  qo::bench::CartelleFixture cartelle_;
  bool ok_ = false;
};

// The floor: every key read and every header decoded (key and header files opened once).
int DecodificaTestate() {
  namespace p = qo::platform;
  const int tipo = qo::TipoDocFattura;
  std::vector<qo::FILEKEY_TESTFATT2f> chiavi;
  qo::LeggiChiaviArchivio(tipo, AnnoLibro, 0, chiavi);
  p::FileDati tst;
  tst.Apri(qo::NomeFileDoc(tipo, AnnoLibro, 0, QStringLiteral("TST"), false),
           p::FileDati::Modo::Lettura);
  const QString nomeStr = qo::NomeFileDoc(tipo, AnnoLibro, 0, QStringLiteral("STR"), false);
  int letti = 0;
  // One header object serves all the reads, so the floor does not include building a new one per
  // document.
  qo::FileRec_TestFatt2v t;
  // Starts at 1 to skip the zeroed key. The header is reached through the record number held in
  // the key, not through the position of the key itself.
  for (std::size_t n = 1; n < chiavi.size(); ++n)
    if (qo::LeggiTestataDoc(tst, chiavi[n].REC.NUMRECTEST, nomeStr, t)) ++letti;
  tst.Chiudi();
  return letti;
}

double Pavimento() {
  return qo::bench::SecondiMinimi([] { benchmark::DoNotOptimize(DecodificaTestate()); });
}

void BM_PavimentoDecodificaTestate(benchmark::State& state) {
  Libro& libro = Libro::Unico();
  if (!libro.Ok()) return state.SkipWithError("libro non generato");
  libro.Seleziona();
  // Holds the count of the last iteration, reported as a counter: it should equal NumDocumenti
  // when the whole book has been decoded.
  int letti = 0;
  for (auto _ : state) benchmark::DoNotOptimize(letti = DecodificaTestate());
  state.counters["testate"] = letti;
  state.SetItemsProcessed(state.iterations() * NumDocumenti);
}
BENCHMARK(BM_PavimentoDecodificaTestate)->Unit(benchmark::kMillisecond);

// Selects the whole book: series 0 and the single year match the file names used by Genera. The
// callers choose the grouping and may add conditions.
qo::analisi_doc::ParametriAnalisiDocumenti Parametri(int raggruppamento) {
  qo::analisi_doc::ParametriAnalisiDocumenti p;
  p.scansione.tipo = qo::TipoDocFattura;
  p.scansione.serie = {0};
  p.scansione.annoDa = p.scansione.annoA = AnnoLibro;
  p.raggruppamento = raggruppamento;
  return p;
}

// The common body of the analysis benchmarks. The floor is measured after the book is ready and
// before the stopwatch is created, so neither the generation nor the floor falls in the time
// reported.
void Analisi(benchmark::State& state, const qo::analisi_doc::ParametriAnalisiDocumenti& p) {
  Libro& libro = Libro::Unico();
  if (!libro.Ok()) return state.SkipWithError("libro non generato");
  libro.Seleziona();
  const double pavimento = Pavimento();
  // Declared outside the loop because the counters after it read the movements and groups of the
  // last run.
  qo::analisi_doc::StatoAnalisiDocumenti stato;
  const qo::bench::CronometroGiri cronometro;
  for (auto _ : state) {
    qo::analisi_doc::EseguiAnalisiDocumenti(p, stato);
    benchmark::DoNotOptimize(stato.tabella.valore[1]);
  }
  cronometro.Riporta(state, pavimento);
  state.counters["movimenti"] = stato.movimenti;
  state.counters["gruppi"] = stato.tabella.NumeroSlot();
  state.SetItemsProcessed(state.iterations() * NumDocumenti);
}

// Taxable totals by customer (the grouping by the counterpart's code).
void BM_AnalisiDocumentiPerCliente(benchmark::State& state) {
  Analisi(state, Parametri(qo::analisi_doc::RaggrControparteDoc));
}
BENCHMARK(BM_AnalisiDocumentiPerCliente)->Unit(benchmark::kMillisecond);

// By town, with a header condition on the town ("CITTA 3" contained).
void BM_AnalisiDocumentiPerCittaConFiltro(benchmark::State& state) {
  auto p = Parametri(1);
  // The towns are CITTA 0 to CITTA 9, so the contained text matches one town only: 10,000 of the
  // 100,000 documents, belonging to five customers.
  p.scansione.condizioni.prima = {true, 4, QStringLiteral("CITTA 3"), false, false};
  Analisi(state, p);
}
BENCHMARK(BM_AnalisiDocumentiPerCittaConFiltro)->Unit(benchmark::kMillisecond);

}  // namespace

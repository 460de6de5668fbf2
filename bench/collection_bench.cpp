// Collecting 1,000 sales invoices at once (goal under 2 s): one multiple collection over the
// list of the documents, grouped into one registration or with a journal line and a statement
// movement per document; against reading the same documents' store files from disk. The
// times are wall-clock: the ledgers sync each file they write.

#include "bench/bench_support.h"
#include "document_header/current_document.h"
#include "cashjournal/journal_files.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "receivables/collection_posting.h"
#include "receivables/statements.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/default_archives.h"
#include "shell/service_installation.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace {

constexpr int NumeroFatture = 1000;

// Wall-clock seconds: the collection's cost is mostly its file writes and syncs, which the
// thread's processor time would not count.
double SecondiMuro() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The wall-clock seconds of the fastest of a few runs of f.
template <class F>
double SecondiMuroMinimi(F&& f, int volte = 5) {
  double minimo = 1e30;
  for (int i = 0; i < volte; ++i) {
    const double inizio = SecondiMuro();
    f();
    minimo = std::min(minimo, SecondiMuro() - inizio);
  }
  return minimo;
}

class MilleFatture {
 public:
  MilleFatture() {
    qo::bench::PreparaCartellaBenchmark(dir_);
    // The routines the program installs at start for the folders below them (the current
    // type's parameter file name among them), so that the collection runs as in the program.
    qo::InstallaServiziSuperioriArchivi();
    qo::InstallaServiziDocumenti();
    qo::InstallaServiziStampa();
    qo::DirArchivi = qo::DirDati + QStringLiteral("/Archivi");
    QDir().mkpath(qo::DirArchivi);
    QDir().mkpath(qo::DirPrimaNota);
    qo::ModoRete = false;
    qo::AnnoLavoro = 2024;
    qo::MeseLavoro = 5;
    qo::GiornoLavoro = 3;
    qo::AnnoDocAttivo = 2024;
    for (int& n : qo::NumBollettari) n = 1;
    for (std::int32_t& s : qo::BollettariCorrenti) s = 0;
    if (!qo::bench::CreaArchiviStandard()) std::abort();
    for (qo::Tarchivio tipo : {qo::AClienti7, qo::AFornitori7, qo::AArticoli78})
      if (!qo::ControllaArchivioEsiste(tipo)) std::abort();
    qo::REC_254 testo;
    qo::PreparaTestoRecord(testo, true);
    qo::ScriviCampoNum(testo, QStringLiteral("Rossi Srl"), qo::ArchivioClienti, 1);
    std::int32_t codice = qo::NuovoCodiceInterno(qo::ArchivioClienti);
    if (qo::SalvaNuovaAnagrafica(qo::ArchivioClienti, testo.s, codice) < 0) std::abort();
    if (qo::RicaricaArchiviVariati(4, true, true) || qo::ArchivioClienti->PE == nullptr)
      std::abort();
    qo::ArchivioClienti->DAT.CreatoEC_Ok = true;
    if (!qo::platform::SalvaRigheTesto(qo::PercorsoConti(), {"CS001", "Cassa", "CS002", "Incassi"}))
      std::abort();
    qo::ContoIncassiPagamenti = 2;
    qo::CodMovIncassi = QStringLiteral("EIF01");
    qo::TipoDocAttivo = 1;
    qo::ImpostaBollettario(0);
    cartelle_.Ricorda();
    Ripristina();
  }

  // The documents back to not collected, the journal and the statement emptied.
  void Ripristina() {
    cartelle_.Attiva();
    qo::TipoDocAttivo = 1;
    qo::ImpostaBollettario(0);
    for (const char* est : {"KEY", "TST", "DTT"}) {
      QFile::remove(qo::NomeFileDoc(QString::fromLatin1(est), true));
      if (!qo::platform::SalvaFileIntero(qo::NomeFileDoc(QString::fromLatin1(est), false), {}))
        std::abort();
    }
    for (const QString& f :
         QDir(qo::DirPrimaNota).entryList({QStringLiteral("M*"), QStringLiteral("SLD*")}))
      QFile::remove(qo::DirPrimaNota + QLatin1Char('/') + f);
    for (const QString& f : QDir(qo::DirArchivi).entryList({QStringLiteral("EstCon_*")}))
      QFile::remove(qo::DirArchivi + QLatin1Char('/') + f);
    lista_.clear();
    for (int n = 1; n <= NumeroFatture; ++n) {
      qo::Documento d;
      d.Tipo = 1;
      d.Anno = 2024;
      d.Numero = n;
      d.Chiave = qo::ChiaveDocAzzerata();
      d.Chiave.REC.NOMECLIFATT = qo::ArchivioClienti->PE->CodiceInt;
      d.Testata = qo::TestataDocNuova();
      qo::Rec_TestFatt2v& t = d.Testata.REC;
      t.DGG = 15;
      t.DMM = 4;
      t.DAA = 2024;
      t.NUM_FATT = n;
      t.ALFN_FATT2 = QString::number(n);
      t.DestFattNom1 = QStringLiteral("Rossi Srl");
      t.NOMECLIFATT = qo::ArchivioClienti->PE->CodiceInt;
      t.TOT_FATTURA = 122.0;
      t.TOT_IMPOSTA = 22.0;
      if (!qo::ScriviDocumento(d, false, false)) std::abort();
      lista_ += QStringLiteral("-%1/2024/A").arg(n);
    }
  }

  qo::DatiIncasso Dati() const {
    qo::DatiIncasso d;
    d.Incasso = true;
    d.Multiplo = true;
    d.Documenti = lista_;
    d.AnnoDoc = 2024;
    d.NumeroFattura = QStringLiteral("-1-...-1000");
    d.NomeParte = QStringLiteral("Rossi Srl");
    d.Importo = QStringLiteral("122.000,00");
    d.Giorno = 10;
    d.Mese = 5;
    d.Anno = 2024;
    d.TipoIncasso = QStringLiteral("Bonifico");
    d.AggiornaPrimaNota = true;
    d.AggiornaEstratto = true;
    d.DescrConto1 = QStringLiteral("Cassa");
    d.NumConto1 = 1;
    d.Codice1 = QStringLiteral("E0001");
    d.Importo1 = d.Importo;
    return d;
  }

 private:
  QTemporaryDir dir_;
  qo::bench::CartelleFixture cartelle_;
  QString lista_;
};

// raggruppa: the documents grouped into one registration (one journal line and one statement
// movement for the whole list, each header written back); otherwise a journal line and a
// statement movement per document, then the total lines.
void BM_IncassoMilleFatture(benchmark::State& stato) {
  static MilleFatture fatture;
  const bool raggruppa = stato.range(0) != 0;
  const double pavimento = SecondiMuroMinimi([&] {
    qint64 byte = 0;
    for (const char* est : {"KEY", "TST"}) {
      QByteArray dati;
      if (!qo::platform::LeggiFileIntero(qo::NomeFileDoc(QString::fromLatin1(est), false), dati))
        std::abort();
      byte += dati.size();
    }
    benchmark::DoNotOptimize(byte);
  });
  double secondi = 0;
  for (auto _ : stato) {
    stato.PauseTiming();
    fatture.Ripristina();
    qo::DatiIncasso dati = fatture.Dati();
    dati.Raggruppa = raggruppa;
    stato.ResumeTiming();
    const double inizio = SecondiMuro();
    const qo::EsitoIncasso esito = qo::RegistraIncasso(dati);
    secondi += SecondiMuro() - inizio;
    if (!esito.Riuscito()) std::abort();
  }
  if (stato.iterations() > 0) {
    stato.counters["pavimento_ms"] = pavimento * 1e3;
    stato.counters["volte_pavimento"] = secondi / double(stato.iterations()) / pavimento;
    stato.counters["secondi_incasso"] = secondi / double(stato.iterations());
  }
  stato.counters["documenti"] = NumeroFatture;
}
BENCHMARK(BM_IncassoMilleFatture)
    ->ArgName("raggruppa")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

}  // namespace

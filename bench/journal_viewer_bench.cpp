// Opening a year's warehouse journal of 200,000 movements in the journal viewer, as a person
// opens it from the menu: the window made and prepared, the movements counted, the last page
// read and shown, the columns fitted (goal: under 100 ms). Beside it the floor: the same file
// read whole from the system, and a filter that no movement passes, which reads every record
// to the end (goal: at most three times the floor).

#include "bench/bench_support.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/number_format.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "warehouse/journal/journal_viewer.h"
#include "warehouse/journal/journal_viewer_window.h"
#include "warehouse/warehouse_journal.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int MovimentiGiornale = 200000;
constexpr int AnnoGiornale = 2024;

[[noreturn]] void FermaGiornale(const char* passo) {
  std::fprintf(stderr, "journal_viewer_bench: %s non riuscito\n", passo);
  std::abort();
}

// A data folder with the articles registry and a journal of 2024 of 200,000 movements of
// every kind, with the texts a posting writes.
class GiornaleGrande {
 public:
  GiornaleGrande() {
    qo::bench::PreparaCartellaBenchmark(dir_);
    for (const QString& d : {qo::DirProgramma, qo::DirDati, qo::DirSys, qo::DirBackup, qo::DirAltri,
                             qo::DirTmp, qo::DirModuli})
      QDir().mkpath(d);
    qo::DirArchivi = qo::DirDati + QStringLiteral("/Archivi");
    QDir().mkpath(qo::DirArchivi);
    cartelle_.Ricorda();
    qo::ModoRete = false;
    qo::NomeArchivioContatti = QStringLiteral("CONTATTI");
    if (!qo::bench::CreaArchiviStandard()) FermaGiornale("CreaArchiviPredefiniti");
    QByteArray dati(qsizetype(MovimentiGiornale + 1) * qo::DimRecPnotaMag, '\0');
    dati[qo::DimRecPnotaMag - 1] = 'N';
    qo::REC_PNOT2v r;
    r.PNA = AnnoGiornale;
    r.UM = QStringLiteral("PZ");
    r.PnIva = 22;
    for (int i = 1; i <= MovimentiGiornale; ++i) {
      r.NumPN = i;
      r.TpMovPN = static_cast<uint16_t>(i % 6);
      r.PNG = static_cast<uint16_t>(1 + i % 28);
      r.PNM = static_cast<uint16_t>(1 + (i * 12 / (MovimentiGiornale + 1)));
      r.QTA = 1 + i % 7;
      r.PnImporto = r.TpMovPN >= 3 ? 2.5 * (i % 40 + 1) : 0;
      r.PnCosto = 1.25 * (i % 40 + 1);
      r.CodArt3 = QStringLiteral("ART%1").arg(i % 5000, 5, 10, QLatin1Char('0'));
      r.Descr3 = QStringLiteral("Articolo numero %1 della prova di carico").arg(i % 5000);
      r.nBolFat = QStringLiteral("%1(A)").arg(i / 10);
      r.ForCli = QStringLiteral("Cliente %1 S.r.l.").arg(i % 300);
      r.PnCitta = QStringLiteral("Roma");
      r.PnProv = QStringLiteral("RM");
      const QByteArray b = qo::CompattaRecPnota(r);
      std::copy(b.cbegin(), b.cend(), dati.begin() + qsizetype(i) * qo::DimRecPnotaMag);
    }
    if (!qo::platform::SalvaFileIntero(qo::NomeFilePnotaMag(AnnoGiornale, false), dati))
      FermaGiornale("SalvaFileIntero");
  }
  void Attiva() const {
    cartelle_.Attiva();
    qo::AnnoLavoro = AnnoGiornale;
    qo::AnnoPnotaMag = AnnoGiornale;
  }

 private:
  QTemporaryDir dir_;
  qo::bench::CartelleFixture cartelle_;
};

GiornaleGrande& Giornale() {
  static GiornaleGrande giornale;
  giornale.Attiva();
  return giornale;
}

// The floor: the journal file read whole.
void BM_LetturaFileGiornale(benchmark::State& stato) {
  Giornale();
  const QString percorso = qo::NomeFilePnotaMag(AnnoGiornale, false);
  for (auto _ : stato) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) FermaGiornale("apertura");
    const QByteArray dati = f.readAll();
    if (dati.size() != qsizetype(MovimentiGiornale + 1) * qo::DimRecPnotaMag)
      FermaGiornale("lettura");
    benchmark::DoNotOptimize(dati.constData());
  }
  stato.SetItemsProcessed(stato.iterations() * MovimentiGiornale);
}
BENCHMARK(BM_LetturaFileGiornale)->Unit(benchmark::kMillisecond);

// The person's case: the viewer opened on the year, the newest page shown.
void BM_AperturaVisualizzaPnotaMag(benchmark::State& stato) {
  Giornale();
  for (auto _ : stato) {
    qo::TFormPnotaM finestra;
    finestra.SpinEdit1->setValue(AnnoGiornale);
    finestra.PreparaPnotaM();
    qo::AggiornaScorrimentoOk = true;
    finestra.CaricaPaginaPnota();
    finestra.AdattaColonne();
    qo::AggiornaScorrimentoOk = false;
    if (!finestra.JvSg->Cella(0, 10).startsWith(qo::FormattaNumero(1, false, MovimentiGiornale)))
      FermaGiornale("ultima pagina");
  }
}
BENCHMARK(BM_AperturaVisualizzaPnotaMag)->Unit(benchmark::kMillisecond);

// A filter that no movement passes: the page load reads every record of the year.
void BM_PaginaFiltrataSenzaRisultati(benchmark::State& stato) {
  Giornale();
  qo::FiltroPnotaM filtro;
  filtro.parte = true;
  filtro.testoParte = QStringLiteral("NESSUNO");
  for (auto _ : stato) {
    const qo::PaginaPnotaM p = qo::CaricaPaginaPnota(AnnoGiornale, 1, filtro);
    if (!p.aperto || !p.righe.empty()) FermaGiornale("pagina filtrata");
  }
  stato.SetItemsProcessed(stato.iterations() * MovimentiGiornale);
}
BENCHMARK(BM_PaginaFiltrataSenzaRisultati)->Unit(benchmark::kMillisecond);

}  // namespace

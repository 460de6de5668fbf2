// Opening a year's warehouse journal of 200,000 movements in the journal viewer, as a person
// opens it from the menu: the window made and prepared, the movements counted, the last page
// read and shown, the columns fitted (goal: under 100 ms). Beside it the floor: the same file
// read whole from the system, and a filter that no movement passes, which reads every record
// to the end (goal: at most three times the floor).

#include "bench/bench_support.h"
#include "bench/warehouse_journal_fixture.h"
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
    if (!qo::bench::PreparaCartelleArchivi(dir_)) FermaGiornale("CreaArchiviPredefiniti");
    cartelle_.Ricorda();
    if (!qo::bench::ScriviGiornaleMagazzino(AnnoGiornale, MovimentiGiornale))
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

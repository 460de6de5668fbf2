// The warehouse-journal analysis of a person's period over 1,000,000 journal rows (four years
// of 250,000 movements of every kind, the texts a posting writes, 5,000 articles and 300
// parties): sales grouped by party, summed as amounts, and the same grouped by month; beside
// them the floor, the same four files read whole from the system (goal: the analysis at most
// three times the floor).

#include "analysis/warehouse_journal/journal_analysis.h"
#include "bench/bench_support.h"
#include "bench/warehouse_journal_fixture.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "platform/grid.h"
#include "warehouse/warehouse_journal.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int MovimentiAnnoAn = 250000;
constexpr int PrimoAnnoAn = 2021;
constexpr int AnniAn = 4;

[[noreturn]] void FermaAnalisi(const char* passo) {
  std::fprintf(stderr, "warehouse_analysis_bench: %s non riuscito\n", passo);
  std::abort();
}

class GiornaliAnalisi {
 public:
  GiornaliAnalisi() {
    if (!qo::bench::PreparaCartelleArchivi(dir_)) FermaAnalisi("CreaArchiviPredefiniti");
    cartelle_.Ricorda();
    for (int anno = PrimoAnnoAn; anno < PrimoAnnoAn + AnniAn; ++anno)
      if (!qo::bench::ScriviGiornaleMagazzino(anno, MovimentiAnnoAn))
        FermaAnalisi("SalvaFileIntero");
  }
  void Attiva() const {
    cartelle_.Attiva();
    qo::AnnoLavoro = PrimoAnnoAn + AnniAn - 1;
    qo::MeseLavoro = 12;
    qo::GiornoLavoro = 31;
  }

 private:
  QTemporaryDir dir_;
  qo::bench::CartelleFixture cartelle_;
};

GiornaliAnalisi& Giornali() {
  static GiornaliAnalisi giornali;
  giornali.Attiva();
  return giornali;
}

// The floor: the four journal files read whole.
void BM_LetturaGiornaliAnalisi(benchmark::State& stato) {
  Giornali();
  for (auto _ : stato) {
    for (int anno = PrimoAnnoAn; anno < PrimoAnnoAn + AnniAn; ++anno) {
      QFile f(qo::NomeFilePnotaMag(anno, false));
      if (!f.open(QIODevice::ReadOnly)) FermaAnalisi("apertura");
      const QByteArray dati = f.readAll();
      if (dati.size() != qsizetype(MovimentiAnnoAn + 1) * qo::DimRecPnotaMag)
        FermaAnalisi("lettura");
      benchmark::DoNotOptimize(dati.constData());
    }
  }
  stato.SetItemsProcessed(stato.iterations() * MovimentiAnnoAn * AnniAn);
}
BENCHMARK(BM_LetturaGiornaliAnalisi)->Unit(benchmark::kMillisecond);

// "Elabora" on the four years: sales (half the rows) into the working list, grouped and the
// grid filled.
void Analisi(benchmark::State& stato, int raggruppamento) {
  Giornali();
  qo::ParametriAnalisiMagazzino p;
  p.da = QDate(PrimoAnnoAn, 1, 1);
  p.a = QDate(PrimoAnnoAn + AnniAn - 1, 12, 31);
  p.raggruppamento = raggruppamento;
  p.misura = qo::MisPrezzo;
  for (auto _ : stato) {
    qo::StatoAnalisiMagazzino analisi;
    qo::platform::ModelloGriglia griglia;
    if (!qo::EseguiAnalisiMagazzino(griglia, p, analisi)) FermaAnalisi("analisi");
    if (analisi.movimenti != MovimentiAnnoAn * AnniAn / 2) FermaAnalisi("movimenti");
    benchmark::DoNotOptimize(griglia.Cella(1, 1));
  }
  stato.SetItemsProcessed(stato.iterations() * MovimentiAnnoAn * AnniAn);
}

void BM_AnalisiPerCliente(benchmark::State& stato) {
  Analisi(stato, qo::RagCliente);
}
BENCHMARK(BM_AnalisiPerCliente)->Unit(benchmark::kMillisecond);

void BM_AnalisiPerMese(benchmark::State& stato) {
  Analisi(stato, qo::RagMese);
}
BENCHMARK(BM_AnalisiPerMese)->Unit(benchmark::kMillisecond);

}  // namespace

// A search of the warehouse journal over 5 years of 200,000 movements each, as a person runs it
// from the search window: the period of the five years and one article's code (the search
// opened from a document or a registry), every record of every year read and tested; and the
// same five years listed whole. Beside them the floor: the five files read whole from the
// system (goal: the search at most three times the floor).

#include "bench/bench_support.h"
#include "bench/warehouse_journal_fixture.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "warehouse/journal_search/journal_search.h"
#include "warehouse/journal_search/journal_search_window.h"
#include "warehouse/warehouse_journal.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int MovimentiAnnoRic = 200000;
constexpr int PrimoAnnoRic = 2020;
constexpr int AnniRic = 5;

[[noreturn]] void FermaRicerca(const char* passo) {
  std::fprintf(stderr, "journal_search_bench: %s non riuscito\n", passo);
  std::abort();
}

// A data folder with the standard registries and the journals of 2020 to 2024, each of
// 200,000 movements of every kind with the texts a posting writes; 5,000 articles.
class GiornaliRicerca {
 public:
  GiornaliRicerca() {
    if (!qo::bench::PreparaCartelleArchivi(dir_)) FermaRicerca("CreaArchiviPredefiniti");
    cartelle_.Ricorda();
    for (int anno = PrimoAnnoRic; anno < PrimoAnnoRic + AnniRic; ++anno)
      if (!qo::bench::ScriviGiornaleMagazzino(anno, MovimentiAnnoRic)) FermaRicerca("SalvaFileIntero");
  }
  void Attiva() const {
    cartelle_.Attiva();
    qo::AnnoLavoro = PrimoAnnoRic + AnniRic - 1;
    qo::MeseLavoro = 12;
    qo::GiornoLavoro = 31;
  }

 private:
  QTemporaryDir dir_;
  qo::bench::CartelleFixture cartelle_;
};

GiornaliRicerca& Giornali() {
  static GiornaliRicerca giornali;
  giornali.Attiva();
  return giornali;
}

// The floor: the five journal files read whole.
void BM_LetturaFileCinqueAnni(benchmark::State& stato) {
  Giornali();
  for (auto _ : stato) {
    for (int anno = PrimoAnnoRic; anno < PrimoAnnoRic + AnniRic; ++anno) {
      QFile f(qo::NomeFilePnotaMag(anno, false));
      if (!f.open(QIODevice::ReadOnly)) FermaRicerca("apertura");
      const QByteArray dati = f.readAll();
      if (dati.size() != qsizetype(MovimentiAnnoRic + 1) * qo::DimRecPnotaMag)
        FermaRicerca("lettura");
      benchmark::DoNotOptimize(dati.constData());
    }
  }
  stato.SetItemsProcessed(stato.iterations() * MovimentiAnnoRic * AnniRic);
}
BENCHMARK(BM_LetturaFileCinqueAnni)->Unit(benchmark::kMillisecond);

// The person's case: the window on one article, the five years, "Ricerca".
void BM_RicercaArticoloCinqueAnni(benchmark::State& stato) {
  Giornali();
  for (auto _ : stato) {
    qo::TFormPnMric finestra;
    finestra.Prepara(QStringLiteral("ART00042"), QString(), false);
    finestra.DateTimePicker1->setDate(QDate(PrimoAnnoRic, 1, 1));
    finestra.DateTimePicker2->setDate(QDate(PrimoAnnoRic + AnniRic - 1, 12, 31));
    finestra.BitBtn2Click();
    // 40 movements of the article a year.
    if (finestra.RigheTrovate != 40 * AnniRic) FermaRicerca("ricerca articolo");
  }
  stato.SetItemsProcessed(stato.iterations() * MovimentiAnnoRic * AnniRic);
}
BENCHMARK(BM_RicercaArticoloCinqueAnni)->Unit(benchmark::kMillisecond);

// Every movement of the five years listed, with its totals.
void BM_RicercaTuttoCinqueAnni(benchmark::State& stato) {
  Giornali();
  qo::ParametriCercaPnota p;
  p.daGiorno = 1;
  p.daMese = 1;
  p.daAnno = PrimoAnnoRic;
  p.aGiorno = 31;
  p.aMese = 12;
  p.aAnno = PrimoAnnoRic + AnniRic - 1;
  qo::ApplicaTuttiTipiPnota(p, false);
  for (auto _ : stato) {
    const qo::RisultatoRicercaPnota r = qo::CercaMovimentiPnota(p);
    if (r.Righe() != MovimentiAnnoRic * AnniRic) FermaRicerca("ricerca completa");
  }
  stato.SetItemsProcessed(stato.iterations() * MovimentiAnnoRic * AnniRic);
}
BENCHMARK(BM_RicercaTuttoCinqueAnni)->Unit(benchmark::kMillisecond);

}  // namespace

// Posting a goods load of 1,000 rows as a person does it: the rows' totals computed from the
// grid's texts, then the load posted as one act (every article's record rewritten, a journal
// row and a current-quantity movement per row) on a journal that already holds a year of
// 200,000 movements. Goal: under 100 ms.

#include "bench/bench_support.h"
#include "bench/warehouse_journal_fixture.h"
#include "documents/store/document.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "warehouse/loading/goods_loading_rows.h"
#include "warehouse/loading/goods_loading_update.h"
#include "warehouse/warehouse_journal.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Prepares a registry of 1,000 articles and a year's journal on disk, then times the totals with
// the posting, and the totals alone. The grid's texts are made first and the rows to post are
// converted from them, so both calculations start from the same goods. The posting needs the
// fixture built and activated before it runs. A step that fails ends the process with its name on
// stderr, so no time is reported for a load that was not posted.
constexpr int RigheCarico = 1000;

[[noreturn]] void FermaCarico(const char* passo) {
  std::fprintf(stderr, "goods_loading_bench: %s non riuscito\n", passo);
  std::abort();
}

class MagazzinoCarico {
 public:
  MagazzinoCarico() {
    if (!qo::bench::PreparaCartelleArchivi(dir_)) FermaCarico("CreaArchiviPredefiniti");
    cartelle_.Ricorda();
    qo::RecArchivio* a = qo::ArchivioArticoli;
    // True means failure here, the reverse of the helpers around it, which return true when they
    // succeed.
    if (qo::RicaricaArchiviVariati(4, true, true)) FermaCarico("CaricaArchivio");
    if (!qo::bench::AggiungiArticoliNumerati(RigheCarico, QStringLiteral("10"), QStringLiteral("1,25")))
      FermaCarico("SalvaNuovaAnagrafica");
    qo::LiberaElementi(a);
    // The count must be exactly 1,000 after the reload, because the grid names the articles
    // numbered 1 to 1,000.
    if (qo::RicaricaArchiviVariati(4, true, true) || a->NUM_EL_ARCH != RigheCarico)
      FermaCarico("RicaricaArchiviVariati");
    // The year has to match the posting's date, 3 May 2024, for the load to meet these movements.
    if (!qo::bench::ScriviGiornaleMagazzino(2024, 200000)) FermaCarico("ScriviGiornaleMagazzino");
  }
  void Attiva() const { cartelle_.Attiva(); }

 private:
  QTemporaryDir dir_;
  qo::bench::CartelleFixture cartelle_;
};

// The grid's rows as the person typed them, and the same rows as the posting takes them.
qo::RigheCarico RigheGriglia() {
  using namespace qo::colcarico;
  qo::RigheCarico righe(RigheCarico);
  for (int i = 1; i <= RigheCarico; ++i) {
    qo::RigaCarico& r = righe[static_cast<std::size_t>(i - 1)];
    r[Codice] = qo::bench::CodiceArticoloNumerato(i);
    r[Descrizione] = QStringLiteral("Articolo numero %1").arg(i);
    r[Quantita] = QString::number(1 + i % 5);
    // The cost runs from 0.25 to 10.00 in steps of 0.25: row 39 gets 0.25 * 40 = 10.00 and row 40
    // starts again at 0.25. It is written with the cost format code because RigheDaPostare reads
    // it back with the same code.
    r[Costo] = qo::FormattaNumero(qo::CodFormatoCosti, true, 0.25 * (i % 40 + 1));
    // Rows 3, 6, 9 and so on, 333 in all, carry the compound discount and the others an empty
    // text, so the totals meet both cases.
    r[Sconto] = i % 3 == 0 ? QStringLiteral("10+5") : QString();
    r[Iva] = QStringLiteral("22");
    r[Um] = QStringLiteral("PZ");
  }
  return righe;
}

qo::RigheDocumento RigheDaPostare(const qo::RigheCarico& griglia) {
  using namespace qo::colcarico;
  qo::RigheDocumento righe;
  for (const qo::RigaCarico& r : griglia) {
    qo::Rec_DettFatt2v rec;
    rec.CodArt = r[Codice];
    rec.DSCR = r[Descrizione];
    rec.UM3 = r[Um];
    // The grid wrote this quantity without a format code; whole numbers from 1 to 5 need no
    // separator, so the text reads back the same.
    rec.QTA1 = qo::ConvertiReale(r[Quantita], qo::CodFormatoQuantita);
    rec.PRZ = qo::ConvertiReale(r[Costo], qo::CodFormatoCosti);
    rec.IVA3 = 22;
    rec.CstUlt = rec.PRZ;
    righe.Accoda(rec);
  }
  return righe;
}

void BM_RegistraCarico1000Righe(benchmark::State& stato) {
  // Static because the library may call this function several times while it settles the iteration
  // count, and the registry and journal are costly to build. The journal is therefore not reset
  // between calls: each iteration adds its movements to those already posted.
  static MagazzinoCarico magazzino;
  magazzino.Attiva();
  qo::NumPostazioni = 1;
  qo::RigheCarico griglia = RigheGriglia();
  // Converted before the loop, so that turning texts into numbers for the posting is not timed.
  qo::RigheDocumento righe = RigheDaPostare(griglia);
  qo::DatiCarico d;
  d.NumeroCampo = QStringLiteral("1");
  d.Data = QDate(2024, 5, 3);
  d.Riferimento = QStringLiteral("da Inventario");
  const qo::ParametriCalcoloCarico p = qo::ParametriCalcoloCaricoInUso(0);
  for (auto _ : stato) {
    bool errore = false;
    benchmark::DoNotOptimize(qo::CalcolaTotaliRighe(griglia, p, errore));
    if (qo::RegistraCaricoRighe(righe, d, 0, QStringLiteral("Carico Movimenti")) !=
        qo::EsitoCarico::Registrato)
      FermaCarico("RegistraCaricoRighe");
  }
  stato.SetItemsProcessed(stato.iterations() * RigheCarico);
}
BENCHMARK(BM_RegistraCarico1000Righe)->Unit(benchmark::kMillisecond);

// The totals alone, as every refresh of the pages computes them.
void BM_TotaliCarico1000Righe(benchmark::State& stato) {
  // No MagazzinoCarico is needed here, since the calculation takes only the grid's texts and the
  // parameters.
  qo::RigheCarico griglia = RigheGriglia();
  const qo::ParametriCalcoloCarico p = qo::ParametriCalcoloCaricoInUso(0);
  for (auto _ : stato) {
    bool errore = false;
    benchmark::DoNotOptimize(qo::CalcolaTotaliRighe(griglia, p, errore));
  }
  stato.SetItemsProcessed(stato.iterations() * RigheCarico);
}
BENCHMARK(BM_TotaliCarico1000Righe)->Unit(benchmark::kMillisecond);

}  // namespace

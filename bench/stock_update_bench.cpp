// The stock update of a 1,000-row sale on a warehouse journal that already holds 100,000
// rows (and on an empty one, for comparison): every article's record rewritten, a journal row and a
// current-quantity movement per row. Its time must not depend on the journal's size.

#include "bench/bench_support.h"
#include "bench/warehouse_journal_fixture.h"
#include "document_header/current_document.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/default_archives.h"
#include "warehouse/stock/stock_update.h"
#include "warehouse/warehouse_journal.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int NumArticoliMagazzino = 1000;

[[noreturn]] void FermaMagazzino(const char* passo) {
  std::fprintf(stderr, "stock_update_bench: %s non riuscito\n", passo);
  std::abort();
}

class Magazzino {
 public:
  explicit Magazzino(int righeGiornale) {
    if (!qo::bench::PreparaCartelleArchivi(dir_)) FermaMagazzino("CreaArchiviPredefiniti");
    cartelle_.Ricorda();
    qo::RecArchivio* a = qo::ArchivioArticoli;
    // The structure loaded first: the records are written with its fields.
    if (qo::RicaricaArchiviVariati(4, true, true)) FermaMagazzino("CaricaArchivio");
    if (!qo::bench::AggiungiArticoliNumerati(NumArticoliMagazzino, QStringLiteral("100000")))
      FermaMagazzino("SalvaNuovaAnagrafica");
    qo::LiberaElementi(a);
    if (qo::RicaricaArchiviVariati(4, true, true) || a->NUM_EL_ARCH != NumArticoliMagazzino)
      FermaMagazzino("RicaricaArchiviVariati");
    // The journal of the year and its current-quantity file with that many rows each.
    for (bool quantita : {false, true}) {
      QByteArray dati(qsizetype(righeGiornale + 1) * qo::DimRecPnotaMag, '\0');
      dati[qo::DimRecPnotaMag - 1] = 'N';
      qo::REC_PNOT2v r;
      r.PNA = 2024;
      r.TpMovPN = 3;
      r.QTA = 1;
      r.CodArt3 = qo::bench::CodiceArticoloNumerato(1);
      for (int i = 1; i <= righeGiornale; ++i) {
        r.NumPN = i;
        const QByteArray b = qo::CompattaRecPnota(r);
        std::copy(b.cbegin(), b.cend(), dati.begin() + qsizetype(i) * qo::DimRecPnotaMag);
      }
      if (!qo::platform::SalvaFileIntero(qo::NomeFilePnotaMag(2024, quantita), dati))
        FermaMagazzino("SalvaFileIntero");
    }
  }
  void Attiva() const { cartelle_.Attiva(); }

 private:
  QTemporaryDir dir_;
  qo::bench::CartelleFixture cartelle_;
};

// The same update on an empty journal and on one of 100,000 rows: the two times must match.
void BM_AggiornaGiacenzeDocumento1000Righe(benchmark::State& stato) {
  static Magazzino vuoto(0);
  static Magazzino pieno(100000);
  (stato.range(0) == 0 ? vuoto : pieno).Attiva();
  qo::TipoDocAttivo = qo::TipoDocFattura;
  qo::LiberaRigheDoc();
  for (int i = 1; i <= NumArticoliMagazzino; ++i) {
    auto* riga = new qo::ARTC;
    riga->REC.CodArt = qo::bench::CodiceArticoloNumerato(i);
    riga->REC.DSCR = QStringLiteral("Articolo numero %1").arg(i);
    riga->REC.UM3 = QStringLiteral("PZ");
    riga->REC.QTA1 = 1 + i % 5;
    riga->REC.PRZ = 0.25 * (i % 40 + 1);
    riga->REC.IVA3 = 22;
    qo::AccodaRiga(riga);
  }
  qo::DatiAggiornamentoGiacenze d;
  d.NomeParte = QStringLiteral("Rossi Srl");
  d.RifDoc = QStringLiteral("1/A");
  d.TipoDoc = qo::TipoDocFattura;
  d.Totali = d.Pnota = d.Quantita = true;
  d.Anno = 2024;
  d.Mese = 5;
  d.Giorno = 3;
  d.TipoMov = 3;
  for (auto _ : stato)
    if (!qo::AggiornaGiacenzeDocumento(qo::RigheDocAttivo, d)) FermaMagazzino("AggiornaGiacenzeDocumento");
  qo::LiberaRigheDoc();
  stato.SetItemsProcessed(stato.iterations() * NumArticoliMagazzino);
}
BENCHMARK(BM_AggiornaGiacenzeDocumento1000Righe)
    ->Arg(0)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Retail sales as a shop posts them, on a registry of 1,000 articles and a customer with a
// loyalty card: concluding a sale of 100 rows with the cash journal's postings, change and
// points (goal: under 50 ms), and the posting of the sales an off-line station left in the
// off-line folder, each a pair of files read, concluded and deleted in an act (goal: 10,000
// sales under 10 s). The off-line posting is measured on 1,000, 4,000 and 10,000 pairs, which
// shows how the time grows with the folder (writing the 10,000 pairs, outside the timing,
// takes about ten seconds).

#include "bench/bench_support.h"
#include "bench/warehouse_journal_fixture.h"
#include "cashjournal/journal_files.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "retail/completion/loyalty_points.h"
#include "retail/completion/sale_completion.h"
#include "retail/completion/sale_files.h"
#include "warehouse/goods_settings/editor_settings.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int ArticoliVendita = 1000;

[[noreturn]] void FermaVendita(const char* passo) {
  std::fprintf(stderr, "retail_sale_bench: %s non riuscito\n", passo);
  std::abort();
}

// A data folder with 1,000 articles, a customer with a card, the cash journal's accounts and
// the settings of a shop that posts its sales with points and payment kinds.
class Negozio {
 public:
  Negozio() {
    if (!qo::bench::PreparaCartelleArchivi(dir_)) FermaVendita("CreaArchiviPredefiniti");
    QDir().mkpath(qo::DirPrimaNota);
    cartelle_.Ricorda();
    qo::RecArchivio* a = qo::ArchivioArticoli;
    if (qo::RicaricaArchiviVariati(4, true, true)) FermaVendita("CaricaArchivio");
    if (!qo::bench::AggiungiArticoliNumerati(ArticoliVendita, QStringLiteral("1000000")))
      FermaVendita("SalvaNuovaAnagrafica");
    qo::RecArchivio* c = qo::ArchivioClienti;
    qo::REC_254 cliente;
    qo::PreparaTestoRecord(cliente, true);
    qo::ScriviCampoNum(cliente, QStringLiteral("Rossi"), c, 1);
    qo::ScriviCampoNum(cliente, QStringLiteral("Mario"), c, 2);
    qo::ScriviCampoNum(cliente, QStringLiteral("RSSMRA80A01H501U"), c, 10);
    qo::ScriviCampoNum(cliente, QStringLiteral("100"), c, qo::CampoPuntiCliente);
    std::int32_t codice = qo::NuovoCodiceInterno(c);
    if (qo::SalvaNuovaAnagrafica(c, cliente.s, codice) < 0) FermaVendita("SalvaNuovaAnagrafica");
    qo::LiberaElementi(a);
    qo::LiberaElementi(c);
    if (qo::RicaricaArchiviVariati(4, true, true) || a->NUM_EL_ARCH != ArticoliVendita)
      FermaVendita("RicaricaArchiviVariati");

    QStringList conti;
    const char* nomi[] = {"Cassa", "Incassi", "Carta", "Vendite", "IVA", "Totale", "Punti"};
    for (int n = 1; n <= 7; ++n)
      conti += qo::RigheConto(QStringLiteral("C"), true, n, 0, QString::fromLatin1(nomi[n - 1]));
    if (!qo::platform::SalvaRigheTesto(qo::PercorsoConti(), conti)) FermaVendita("Conti");
  }
  void Attiva() const {
    cartelle_.Attiva();
    qo::GiornoLavoro = 15;
    qo::MeseLavoro = 3;
    qo::AnnoLavoro = 2024;
    qo::ContoIncassiPagamenti = 2;
    qo::CodMovIncassi = QStringLiteral("EIF01");
    qo::CodMovPagamenti = QStringLiteral("UPF01");
    qo::PrezziIvaCompresaOk = true;
    qo::PuntiFedeltaOk = true;
    qo::PuntiInteriOk = true;
    qo::SogliaImportoPunti = 10;
    qo::SogliaPunti = 1;
    qo::PassoImportoPunti = 10;
    qo::PassoPunti = 1;
    qo::ContoTesseraPunti = 7;
    qo::CodMovPuntiMaturati = QStringLiteral("EPM01");
    qo::ImpostaDefaultParametri(qo::TipoEditorVendita);
    qo::TipoParametriEditor = qo::TipoEditorVendita;
    qo::ParametriEditor.ContiTipiPagamentoOk = true;
    qo::ParametriEditor.ContoTipoPagamento = {1, 3, 0, 0, 0, 0};
    qo::ParametriEditor.CodMovTipoPagamento = {QStringLiteral("EVC01"),
                                               QStringLiteral("EVK01"),
                                               QString(),
                                               QString(),
                                               QString(),
                                               QString()};
    qo::CartellaOffLine = qo::DirDati + QStringLiteral("/OffLine");
    QDir().mkpath(qo::CartellaOffLine);
  }

 private:
  QTemporaryDir dir_;
  qo::bench::CartelleFixture cartelle_;
};

// A sale of n rows to the card holder, paid by card and cash with change, with the four
// cash-journal lines.
qo::Vendita VenditaDi(int righe, int numero, int primo) {
  qo::Vendita v;
  qo::StatoVendita& s = v.stato;
  s.Riferimento = QStringLiteral("Rossi Mario");
  s.CodiceFiscale = QStringLiteral("RSSMRA80A01H501U");
  s.AggiornaPunti = true;
  s.Numero = numero;
  s.Data = QDate(2024, 3, 15);
  s.AggiornaQuantita = true;
  s.AggiornaPrezzi = true;
  s.ContiPrimaNota = true;
  s.PrimaNota[qo::RigaPnImponibile] = {true, 3, QStringLiteral("04  Vendite"),
                                       QStringLiteral("EIV01")};
  s.PrimaNota[qo::RigaPnImposta] = {true, 4, QStringLiteral("05  IVA"), QStringLiteral("EIV02")};
  s.PrimaNota[qo::RigaPnTotale] = {true, 5, QStringLiteral("06  Totale"), QStringLiteral("EIV03")};
  s.PrimaNota[qo::RigaPnPagamento] = {true, 0, QStringLiteral("01  Cassa"),
                                      QStringLiteral("EV101")};
  double totale = 0;
  for (int i = 0; i < righe; ++i) {
    qo::Rec_DettFatt2v r;
    r.CodArt = qo::bench::CodiceArticoloNumerato((primo + i) % ArticoliVendita + 1);
    r.DSCR = QStringLiteral("Articolo");
    r.QTA1 = 1 + i % 3;
    r.PRZ = 1.22 * (1 + i % 7);
    r.IVA3 = 22;
    totale += r.QTA1 * r.PRZ;
    v.righe.Accoda(r);
  }
  s.NumeroPagamenti = 2;
  s.TipoPagamento1 = 1;
  s.ImportoPagamento1 = 10;
  s.TipoPagamento2 = 0;
  s.ImportoPagamento2 = totale;
  s.RestoPagamento = 10;
  return v;
}

void BM_ConcludiVendita100Righe(benchmark::State& stato) {
  static Negozio negozio;
  negozio.Attiva();
  int numero = 1;
  for (auto _ : stato) {
    stato.PauseTiming();
    qo::Vendita v = VenditaDi(100, numero, numero * 7);
    stato.ResumeTiming();
    if (!qo::ConcludiVendita(v)) FermaVendita("ConcludiVendita");
    ++numero;
  }
  stato.SetItemsProcessed(stato.iterations() * 100);
}
BENCHMARK(BM_ConcludiVendita100Righe)->Unit(benchmark::kMillisecond);

// n off-line pairs of 5 rows each written by an off-line station, then all posted at once.
void BM_ContabilizzaVenditeOffLine(benchmark::State& stato) {
  static Negozio negozio;
  negozio.Attiva();
  const int quante = static_cast<int>(stato.range(0));
  int numero = 1;
  for (auto _ : stato) {
    stato.PauseTiming();
    qo::ModoOffLine = 1;
    for (int i = 0; i < quante; ++i, ++numero)
      if (qo::SalvaVenditaSuFile(VenditaDi(5, numero, numero), false).isEmpty())
        FermaVendita("SalvaVenditaSuFile");
    qo::ModoOffLine = 2;
    // The pairs on the disk before the posting starts, as those an off-line station brought
    // long before: their write-back is no part of the posting's time.
    if (!qo::platform::SincronizzaFileSystem(qo::CartellaOffLine)) FermaVendita("sync");
    stato.ResumeTiming();
    const int contabilizzate = qo::ContabilizzaVenditeOffLine();
    if (contabilizzate != quante) {
      std::fprintf(stderr, "%d di %d; ultimo errore: %s\n", contabilizzate, quante,
                   qPrintable(qo::UltimoErrore));
      FermaVendita("ContabilizzaVenditeOffLine");
    }
  }
  stato.SetItemsProcessed(stato.iterations() * quante);
}
BENCHMARK(BM_ContabilizzaVenditeOffLine)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(10000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// A code read at the counter becoming its row on screen, on an articles registry of 1,000,000
// articles (goal: under 1 ms of processing per code): the retail sale window open offscreen,
// a code typed into the code cell of the next row and Enter pressed, as a bar-code reader
// does, then the panels of the row refreshed. Measured by the article's own code and by its
// bar code, on codes spread over the whole registry. Every 40 codes the rows are emptied
// (outside the timing), so the sale never holds more than 40 rows.
//
// The registry is made once per run: the record file of 1,000,000 articles is written
// directly in its stored form (the records a save would write, in blocks of 4 MiB), which
// takes seconds where a million single saves would take hours (each save of a new article
// walks the list to its end). Its load into the element list is measured apart
// (BM_CaricaArticoli1M, with the first look-ups of a code and of a bar code, which build the
// indexes of the two fields, and the memory those keep).

#include "bench/bench_support.h"
#include "documents/store/document_articles.h"
#include "foundation/globals.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "retail/retail_sale.h"
#include "retail/sale/sale_entry.h"
#include "retail/sale/sale_totals.h"
#include "retail/sale/sale_window.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int ArticoliLettura = 1'000'000;
constexpr int RigheLettura = 40;

[[noreturn]] void FermaLettura(const char* passo) {
  std::fprintf(stderr, "retail_scan_bench: %s non riuscito\n", passo);
  std::abort();
}

QString CodiceLetto(int i) {
  return QStringLiteral("AR%1").arg(i, 7, 10, QLatin1Char('0'));
}
QString BarreLetto(int i) {
  return QStringLiteral("80%1").arg(i, 11, 10, QLatin1Char('0'));
}

// The interaction port of the benchmark: the sale window is shown (offscreen) and handed to
// the work set for it; every other window answers 0.
class PortaLettura : public qo::bench::PortaMuta {
 public:
  std::function<void(qo::FinestraVendita&)> lavoro;
  int MostraModale(QDialog& d) override {
    if (d.objectName() != QLatin1String("TFormVenDet") || !lavoro) return 0;
    d.setModal(false);
    d.show();
    QCoreApplication::processEvents();
    lavoro(static_cast<qo::FinestraVendita&>(d));
    d.hide();
    return 0;
  }
};

// The data folder with the registry of 1,000,000 articles, made at the first use.
class NegozioGrande {
 public:
  static NegozioGrande& Istanza() {
    static NegozioGrande negozio;
    return negozio;
  }
  void Attiva() const { cartelle_.Attiva(); }

 private:
  NegozioGrande() {
    if (!qo::bench::PreparaCartelleArchivi(dir_)) FermaLettura("CreaArchiviPredefiniti");
    cartelle_.Ricorda();
    qo::RecArchivio* a = qo::ArchivioArticoli;
    if (qo::RicaricaArchiviVariati(0, true, true)) FermaLettura("CaricaArchivio");
    QFile file(qo::DirArchivi + QLatin1Char('/') + a->NOME_ARCH7 + QStringLiteral(".A1R"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) FermaLettura("A1R");
    QByteArray blocco;
    blocco.reserve((1 << 22) + (1 << 16));
    qo::REC_254 testo;
    for (int i = 1; i <= ArticoliLettura; ++i) {
      qo::PreparaTestoRecord(testo, true);
      qo::ScriviCampoNum(testo, CodiceLetto(i), a, 1);
      qo::ScriviCampoNum(testo, BarreLetto(i), a, 2);
      qo::ScriviCampoNum(testo, QStringLiteral("Articolo in vendita numero %1").arg(i), a, 3);
      qo::ScriviCampoNum(testo, QStringLiteral("PZ"), a, 4);
      qo::ScriviCampoNum(testo, QStringLiteral("22"), a, 5);
      qo::ScriviCampoNum(testo, QString::number(1 + i % 97) + QStringLiteral(",50"), a, 6);
      qo::ScriviCampoNum(testo, QStringLiteral("100"), a, 22);
      blocco += qo::ComponiRecordArchivio(a->TP_ARC, i, qo::StatoRecordValido, testo.s);
      if (blocco.size() > (1 << 22) || i == ArticoliLettura) {
        if (file.write(blocco) != blocco.size()) FermaLettura("A1R");
        blocco.resize(0);
      }
    }
    if (!file.flush()) FermaLettura("A1R");
    file.close();
    Ricarica();
  }

 public:
  // The registry loaded again from its file; false when it did not hold every article.
  static bool Ricarica() {
    qo::RecArchivio* a = qo::ArchivioArticoli;
    qo::LiberaElementi(a);
    return !qo::RicaricaArchiviVariati(0, true, true) && a->NUM_EL_ARCH == ArticoliLettura;
  }

 private:
  QTemporaryDir dir_;
  qo::bench::CartelleFixture cartelle_;
};

// The bytes the allocator has given out, large blocks (mapped apart) included.
std::size_t MemoriaAllocata() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// The load, then the first look-up of a code and of a bar code, which build the indexes of the
// two fields: ms_carico, the load alone; ms_indici, the two look-ups; mb_indici, the memory
// those look-ups kept (the indexes), in MiB.
void BM_CaricaArticoli1M(benchmark::State& stato) {
  NegozioGrande::Istanza().Attiva();
  double carico = 0;
  double indici = 0;
  double memoria = 0;
  for (auto _ : stato) {
    const auto inizio = std::chrono::steady_clock::now();
    if (!NegozioGrande::Ricarica()) FermaLettura("RicaricaArchiviVariati");
    const auto caricato = std::chrono::steady_clock::now();
    const std::size_t prima = MemoriaAllocata();
    if (qo::CercaArticoloCodice(CodiceLetto(ArticoliLettura / 2), 1) == nullptr ||
        !qo::CercaArticoloLetto(BarreLetto(ArticoliLettura / 3)))
      FermaLettura("CercaArticoloCodice");
    const auto cercato = std::chrono::steady_clock::now();
    memoria = (double(MemoriaAllocata()) - double(prima)) / (1 << 20);
    carico = std::chrono::duration<double, std::milli>(caricato - inizio).count();
    indici = std::chrono::duration<double, std::milli>(cercato - caricato).count();
  }
  stato.counters["articoli"] = ArticoliLettura;
  stato.counters["ms_carico"] = carico;
  stato.counters["ms_indici"] = indici;
  stato.counters["mb_indici"] = memoria;
}
BENCHMARK(BM_CaricaArticoli1M)->Unit(benchmark::kMillisecond)->Iterations(1);

// Arg 0: the article's own code; 1: its bar code.
void BM_CodiceLettoInRiga1M(benchmark::State& stato) {
  NegozioGrande::Istanza().Attiva();
  const bool barre = stato.range(0) == 1;
  std::vector<QString> codici;
  std::uint32_t seme = 12345;
  for (int i = 0; i < 4096; ++i) {
    seme = seme * 1103515245u + 12345u;
    const int n = 1 + int((seme >> 4) % ArticoliLettura);
    codici.push_back(barre ? BarreLetto(n) : CodiceLetto(n));
  }
  // The look-ups ready, as after the first code of the day.
  if (qo::CercaArticoloCodice(CodiceLetto(1), 1) == nullptr) FermaLettura("CercaArticoloCodice");

  bool righeGiuste = true;
  auto porta = std::make_unique<PortaLettura>();
  porta->lavoro = [&](qo::FinestraVendita& f) {
    qo::platform::Griglia& g = *f.Griglia();
    const int colCodice = f.Col(qo::KvCodice);
    auto svuota = [&] {
      for (int r = 1; r <= RigheLettura + 1 && r < g.rowCount(); ++r)
        for (int c = 1; c < g.columnCount(); ++c) g.ImpostaCella(c, r, QString());
    };
    std::size_t n = 0;
    for (auto _ : stato) {
      const int riga = int(n % RigheLettura) + 1;
      if (riga == 1 && n > 0) {
        stato.PauseTiming();
        svuota();
        stato.ResumeTiming();
      }
      const QString& codice = codici[n % codici.size()];
      g.setCurrentCell(riga, colCodice);
      g.ImpostaCella(colCodice, riga, codice);
      QKeyEvent invio(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QCoreApplication::sendEvent(&g, &invio);
      qo::AggiornaInfoRiga(f);
      if (n < 64 && g.Cella(f.Col(qo::KvDescrizione), riga).isEmpty()) righeGiuste = false;
      ++n;
    }
    svuota();
  };
  qo::platform::InstallaPorta(std::move(porta));
  qo::ApriVenditaDettaglio(true, false, 0);
  qo::platform::InstallaPorta(std::make_unique<qo::bench::PortaMuta>());
  if (!righeGiuste) FermaLettura("ElaboraCodiceLetto (riga senza articolo)");
}
BENCHMARK(BM_CodiceLettoInRiga1M)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

}  // namespace

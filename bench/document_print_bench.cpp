// The document print engine: an invoice of 300 rows written to PDF through its layout (goal:
// under 150 ms) and the preview of one page (goal: under 30 ms). The floor of the PDF is
// reading the same bytes back from disk.

#include "bench/bench_support.h"
#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/globals.h"
#include "foundation/files/paths.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "printing/engine/document_print.h"
#include "printing/layout/document_layout.h"
#include "printing/layout/document_layout_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace qo;

// Ends the run with status 1 at the first failed step, so no figures come from a document that was
// not produced. Being noreturn, it lets callers go on without an error branch.
[[noreturn]] void FermaStampa(const char* passo) {
  std::fprintf(stderr, "document_print_bench: %s non riuscito\n", passo);
  std::exit(1);
}

// Sets position, length, size and font only; the item's other fields stay as
// AzzeraParametriDocumento left them, so that reset has to come first.
void Voce(RecParDoc2& v, double x, double y, double lunghezza, int dimensione = 9) {
  v.x1 = x;
  v.y1 = y;
  v.Lung1 = lunghezza;
  v.Size1 = dimensione;
  v.Cart1 = QStringLiteral("Arial");
}

struct Ambiente {
  QTemporaryDir cartella;
  bench::CartelleFixture cartelle;
  Documento doc;
  QString modulo;

  Ambiente() {
    bench::PreparaCartellaBenchmark(cartella);
    cartelle.Ricorda();
    AzzeraParametriDocumento();
    TParametriDocumento& p = ParametriDocumento;
    p.LarghezzaFoglio = 210;
    p.AltezzaFoglio = 297;
    // The detail band is (205 - 100) / 5 = 21 steps high, so 300 rows cannot fit on one page and
    // the print has to break pages.
    p.YInizioDettaglio = 100;
    p.YFineDettaglio = 205;
    p.PassoDettaglio = 5;
    Voce(p.SezTestata[1], 110, 40, 90, 11);
    Voce(p.SezTestata[3], 110, 46, 90);
    Voce(p.SezTestata[4], 110, 52, 90);
    Voce(p.SezTestata[9], 20, 80, 30);
    Voce(p.SezTestata[10], 60, 80, 30);
    Voce(p.SezTestata[13], 150, 285, 20);
    Voce(p.SezTestata[14], 80, 215, 60);
    // Each column ends before the next begins: 10 + 25 = 35 before 40, 40 + 70 = 110 before 112,
    // and the last ends at 160 + 35 = 195, inside the stripes' limit of 200.
    Voce(p.SezDettaglio[1], 10, 0, 25);
    Voce(p.SezDettaglio[2], 40, 0, 70);
    Voce(p.SezDettaglio[3], 112, 0, 15);
    Voce(p.SezDettaglio[5], 128, 0, 25);
    Voce(p.SezDettaglio[9], 160, 0, 35);
    // The three items stack 6 apart, at 225, 231 and 237, below the detail band's end at 205.
    for (int i : {13, 14, 15}) Voce(p.SezTotali[i], 160, 225 + 6 * (i - 13), 35);
    p.FigureSchema[1] = {1, 0, 0, 1, 8, 200, 95, 207};
    p.RigheAlterneOk = true;
    p.RigheAlterneX1 = 8;
    p.RigheAlterneX2 = 200;
    p.RigheAlterneColore = 0xEEEEEE;
    QDir().mkpath(CartellaArchivi());
    modulo = PercorsoArchivi(QStringLiteral("Fattura.Pdp"));
    // The layout goes through a file because both benchmarks take it by path; the folder must
    // exist before this save.
    if (!SalvaParametriDocumento(modulo)) FermaStampa("salvataggio del modello");

    doc.Tipo = TipoDocFattura;
    doc.Anno = 2024;
    doc.Numero = 7;
    Rec_TestFatt2v& t = doc.Testata.REC;
    t.DGG = 15;
    t.DMM = 6;
    t.DAA = 2024;
    t.NUM_FATT = 7;
    t.DestFattNom1 = QStringLiteral("Bianchi Forniture srl");
    t.DestFattInd = QStringLiteral("Via Roma 12");
    t.Cap = QStringLiteral("20100");
    t.DestFattCit = QStringLiteral("Milano");
    t.Prov = QStringLiteral("MI");
    for (int i = 1; i <= 300; ++i) {
      Rec_DettFatt2v rec;
      rec.CodArt = QStringLiteral("ART%1").arg(i, 5, 10, QLatin1Char('0'));
      rec.DSCR = QStringLiteral("Articolo di prova numero %1 con una descrizione lunga").arg(i);
      rec.UM3 = QStringLiteral("pz");
      // Quantities cycle from 1 to 7 while prices grow with the row: row 300 has 1 + 300 % 7 = 7
      // pieces at 1050.
      rec.QTA1 = 1 + i % 7;
      rec.PRZ = 3.5 * i;
      rec.IVA3 = 22;
      doc.Righe.Accoda(rec);
    }
    // Runs after the last row is appended, since the totals depend on the rows.
    CalcolaTotaliDocumento(doc);
  }
};

// Built once, on the first call, which both benchmarks make before their timed loop. The folders
// are made current again at each call, as the paths built afterwards depend on them.
Ambiente& A() {
  static Ambiente a;
  a.cartelle.Attiva();
  return a;
}

void BM_FatturaPdf300Righe(benchmark::State& stato) {
  Ambiente& a = A();
  NomeFilePdfStampa = PercorsoArchivi(QStringLiteral("fattura.pdf"));
  for (auto _ : stato) {
    if (!StampaConModulo(a.doc, a.modulo, false, true, 0, false, false)) FermaStampa("stampa PDF");
  }
  // Taken after the loop, so it measures the file left by the last print.
  const qint64 byte = QFile(NomeFilePdfStampa).size();
  stato.counters["pagine"] = PagineStampate;
  stato.counters["kB"] = double(byte) / 1024;
  // Reading the same bytes from disk.
  const double lettura = bench::SecondiMinimi([&] {
    QByteArray dati;
    platform::LeggiFileIntero(NomeFilePdfStampa, dati);
    benchmark::DoNotOptimize(dati);
  });
  stato.counters["lettura_ms"] = lettura * 1e3;
}
BENCHMARK(BM_FatturaPdf300Righe)->Unit(benchmark::kMillisecond);

void BM_AnteprimaPagina(benchmark::State& stato) {
  Ambiente& a = A();
  // Loaded once outside the loop, so the timing covers drawing the page and not reading the layout
  // file.
  CaricaModuloDocumento(a.modulo);
  for (auto _ : stato) {
    const QImage pagina = DisegnaPaginaAnteprima(a.doc, 1);
    if (pagina.isNull()) FermaStampa("anteprima");
    benchmark::DoNotOptimize(pagina);
  }
  stato.counters["pagine"] = TotalePagineAnteprima;
}
BENCHMARK(BM_AnteprimaPagina)->Unit(benchmark::kMillisecond);

}  // namespace

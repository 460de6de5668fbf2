// The registry listing of 100,000 customers written as a PDF, the person's case: every
// customer chosen, eight fields of a customers' record filled as real ones are (name,
// address, town, province, postcode, telephone, VAT number, e-mail), the listing's grid filled
// from the elements, then the table print's grids prepared and the pages written through the
// PDF writer, as "Stampa" with the table print and the PDF button does. The goal is under 5
// seconds for the whole.

#include "bench/bench_support.h"
#include "documents/test_registries.h"
#include "platform/grid.h"
#include "printing/listing/registry_listing.h"
#include "printing/text/grid_print.h"
#include "printing/text/text_print.h"
#include "registry/archive/archive_context.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using qo::test::RegistroProva;

constexpr int ClientiElenco = 100000;

RegistroProva& ClientiBench() {
  static RegistroProva* r = [] {
    auto* reg = new RegistroProva(
        qo::AClienti7, {{1, 40}, {3, 40}, {4, 30}, {5, 2}, {6, 5}, {9, 20}, {15, 11}, {30, 40}});
    const char* nomi[] = {"Ragione Sociale", "Indirizzo",   "Località", "Prov.", "CAP",
                          "Telefono",        "Partita IVA", "Email"};
    for (int i = 1; i <= reg->a.Arita; ++i)
      reg->a.DatiCampi[std::size_t(i)].NomeCampo = QString::fromUtf8(nomi[i - 1]);
    qo::CalcolaCampiAttivi(&reg->a, 0);
    for (int i = 1; i <= ClientiElenco; ++i) {
      const QByteArray nome = "Cliente " + QByteArray::number(i) + " Srl";
      const QByteArray via = "Via Roma " + QByteArray::number(i % 300 + 1);
      const QByteArray cap = QByteArray::number(40100 + i % 90);
      const QByteArray tel = "051 " + QByteArray::number(100000 + i);
      const QByteArray iva = QByteArray::number(10000000000LL + i);
      const QByteArray mail = "info" + QByteArray::number(i) + "@esempio.it";
      qo::ELEM* e = reg->Aggiungi({{1, nome.constData()},
                                   {3, via.constData()},
                                   {4, "Bologna"},
                                   {5, "BO"},
                                   {6, cap.constData()},
                                   {9, tel.constData()},
                                   {15, iva.constData()},
                                   {30, mail.constData()}});
      e->ValidoSel = true;
    }
    reg->a.PElemtr = reg->a.PE;
    return reg;
  }();
  return *r;
}

using ScritturaPdfGriglia = bool (*)(const qo::GrigliaStampaGrafica&, int, int,
                                     const qo::ParametriStampaGriglia&, const QString&, QString&);

void ElencoClientiPdf(benchmark::State& stato, ScritturaPdfGriglia scrivi) {
  QTemporaryDir cartella;
  qo::bench::PreparaCartellaBenchmark(cartella);
  RegistroProva& r = ClientiBench();
  const QString pdf = QDir(cartella.path()).filePath(QStringLiteral("elenco.pdf"));
  qint64 byte = 0;
  int pagine = 0;
  double riempimento = 0, preparazione = 0, scrittura = 0;
  for (auto _ : stato) {
    const double t0 = qo::bench::SecondiThread();
    qo::platform::Griglia griglia(nullptr, "StringGrid1", 2, 2, 1, 1);
    qo::FormaGrigliaAnagrafica(griglia, &r.a);
    qo::RiempiGrigliaAnagrafica(griglia, &r.a, {});
    const double t1 = qo::bench::SecondiThread();
    QString maschera(griglia.columnCount(), u'S');
    qo::InsiemeColonne testo;
    for (int c = 1; c < griglia.columnCount(); ++c) testo.set(std::size_t(c));
    qo::ParametriStampaGriglia p;
    p.titolo = QStringLiteral("Anagrafica Clienti");
    qo::GrigliaLavoro lavoro = qo::GrigliaLavoroDa(qo::TabellaDaGriglia(griglia));
    int ultima = griglia.rowCount() - 1;
    qo::GrigliaStampaGrafica g = qo::PreparaGrigliaStampa(
        lavoro, ultima, maschera, testo, qo::InsiemeColonne(), qo::InsiemeColonne(), false, p);
    const double t2 = qo::bench::SecondiThread();
    QString errore;
    if (!scrivi(g, ultima, 0, p, pdf, errore)) {
      stato.SkipWithError(errore.toStdString().c_str());
      break;
    }
    riempimento = t1 - t0;
    preparazione = t2 - t1;
    scrittura = qo::bench::SecondiThread() - t2;
    byte = QFileInfo(pdf).size();
    pagine = griglia.rowCount();
  }
  stato.counters["righe"] = pagine;
  stato.counters["mb_pdf"] = double(byte) / 1e6;
  // Processor time of each step: the listing's grid, the print grids, the PDF pages.
  stato.counters["griglia_ms"] = riempimento * 1e3;
  stato.counters["prepara_ms"] = preparazione * 1e3;
  stato.counters["pdf_ms"] = scrittura * 1e3;
}

void BM_ElencoClientiPdf100000(benchmark::State& stato) {
  ElencoClientiPdf(stato, qo::ScriviPdfGriglia);
}
BENCHMARK(BM_ElencoClientiPdf100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same pages through Qt's PDF writer (the fonts embedded), the way every listing was
// written before the grid's own writer: the figure the one above is compared with.
void BM_ElencoClientiPdf100000Qt(benchmark::State& stato) {
  ElencoClientiPdf(stato, qo::ScriviPdfGrigliaQt);
}
BENCHMARK(BM_ElencoClientiPdf100000Qt)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

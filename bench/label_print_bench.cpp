// 1,000 article labels with their EAN-13 code, description and code written as a PDF file
// (goal: under a second). The articles are made here: 1,000 elements of a hand-built
// registry, each selected once, on sheets of 3 x 8 labels.

#include "bench/bench_support.h"
#include "printing/labels/label_layout.h"
#include "printing/labels/label_print.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <deque>

namespace {

// Builds a registry by hand and times the writing of its labels to one PDF path, the same in every
// iteration. The elements form a chain of raw pointers that starts at PE and goes on through
// Psucc, while the deque owns them, so this object must outlive the print job that points into it.
// The label settings are a global, which the constructor resets and fills before the job is made.
struct AmbienteEtichette {
  QTemporaryDir cartella;
  qo::RecArchivio archivio;
  std::deque<qo::ELEM> elementi;

  AmbienteEtichette() {
    qo::bench::PreparaCartellaBenchmark(cartella);
    // Fields: 1 code (10), 2 EAN (13), 3 description (30).
    const int lunghezze[] = {10, 13, 30};
    // Field starts count from 1 and follow one another without gaps: 1, 11 and 24, for a text of
    // 53 characters.
    int inizio = 1;
    for (int pos = 1; pos <= 3; ++pos) {
      qo::INF_CAMPI& d = archivio.DatiCampi[pos];
      d.NomeCampo = QStringLiteral("Campo %1").arg(pos);
      d.InizioCampo = inizio;
      d.LunghCampo = lunghezze[pos - 1];
      inizio += d.LunghCampo;
      archivio.Arita = pos;
    }
    qo::ELEM* ultimo = nullptr;
    for (int i = 0; i < 1000; ++i) {
      // 12 digits and the EAN check digit: weights 1 and 3 from the left.
      QString cifre = QStringLiteral("800%1").arg(i, 9, 10, QLatin1Char('0'));
      // The last digit brings the weighted sum to a multiple of 10. For i = 0 the sum is 8 and the
      // digit 2; for i = 4 it is 8 + 3 * 4 = 20, and the outer remainder turns 10 into 0.
      int somma = 0;
      for (int k = 0; k < 12; ++k) somma += (cifre[k].unicode() - '0') * (k % 2 ? 3 : 1);
      cifre += QChar(u'0' + (10 - somma % 10) % 10);
      // The parts must keep the widths declared above, 10 + 13 + 30, because the fields are found
      // by position alone.
      const QString testo = QStringLiteral("A%1").arg(i, 9, 10, QLatin1Char('0')) + cifre +
                            QStringLiteral("Articolo numero %1").arg(i).leftJustified(30);
      // Adding at the end of a deque leaves the earlier elements where they are, so PE and Psucc
      // stay valid; a growing vector could move them.
      qo::ELEM& e = elementi.emplace_back();
      e.CodiceInt = i + 1;
      qo::ImpostaTestoElemento(&e, testo);
      e.ValidoSel = true;
      if (ultimo == nullptr)
        archivio.PE = &e;
      else
        ultimo->Psucc = &e;
      ultimo = &e;
    }
    archivio.PElemtr = archivio.PE;
    qo::AzzeraParametriEtichette();
    qo::TParametriEtichette& p = qo::ParametriEtichette;
    p.StampaCodice = true;
    p.CampoCodice = 2;
    p.CodiceXEtic = 8;
    p.CodiceYEtic = 14;
    p.CodiceAltezza = 15;
    // Field 2 is left out because it is printed as the code, through CampoCodice.
    for (int n : {1, 3}) {
      p.VociCampi[n].Lung1 = 60;
      p.VociCampi[n].x1 = 5;
      p.VociCampi[n].y1 = n == 1 ? 5 : 10;
      p.VociCampi[n].Size1 = 9;
      p.VociCampi[n].Cart1 = QStringLiteral("Arial");
    }
  }
};

void BM_MilleEtichetteEanSuPdf(benchmark::State& state) {
  AmbienteEtichette a;
  qo::LavoroEtichette lavoro;
  lavoro.archivio = &a.archivio;
  lavoro.elementi = qo::ElementiSelezionati(&a.archivio, false);
  const QString file = a.cartella.filePath(QStringLiteral("etichette.pdf"));
  for (auto _ : state) {
    const qo::EsitoStampaEtichette esito =
        qo::StampaEtichettePdf(lavoro, qo::OpzioniStampaEtichette{}, file);
    if (!esito.ok || esito.etichette != 1000) state.SkipWithError("labels not written");
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_MilleEtichetteEanSuPdf)->Unit(benchmark::kMillisecond);

}  // namespace

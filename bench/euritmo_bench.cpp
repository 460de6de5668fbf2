// The EURITMO writer: 10,000 invoices of 5 rows each written as INVOIC messages, the goal
// under one second for the lot. Measured two ways a person meets them: every invoice appended
// to the one common file (the batch output with "one file for all documents"), and each
// invoice in a file of its own (written whole under a temporary name, then renamed).

#include "bench_support.h"

#include "document_output/filconad_settings.h"
#include "documents/store/document.h"
#include "exchange/edi/euritmo_writer.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"

#include <QDir>
#include <QTemporaryDir>

#include <vector>

namespace {

// Builds a fixed set of invoices in memory once, then times ScriviDocumentoEuritmo over the whole
// set in each iteration. One routine serves both benchmarks, which differ only in the flag it
// copies to the global FilconadUnicoOk before the loop. The output folder is a global too and
// changes with every iteration, so a round does not append to or replace the files of the round
// before.
constexpr int kFattureEuritmo = 10000;

std::vector<qo::Documento> FattureEuritmo() {
  std::vector<qo::Documento> docs(kFattureEuritmo);
  for (int i = 0; i < kFattureEuritmo; ++i) {
    qo::Documento& d = docs[i];
    d.Tipo = 1;
    d.Anno = 2024;
    qo::Rec_TestFatt2v& t = d.Testata.REC;
    t.NUM_FATT = i + 1;
    // The day stops at 28, so it is valid in every month: index 59 gives day 1 + 3 = 4 and month 1
    // + 11 = 12.
    t.DGG = 1 + i % 28;
    t.DMM = 1 + i % 12;
    t.DAA = 2024;
    t.DestFattNom1 = QStringLiteral("Cliente %1").arg(i % 300);
    t.DestFattInd = QStringLiteral("Via Roma %1").arg(i % 90);
    t.DestFattCit = QStringLiteral("Milano");
    t.PartitaIva = QStringLiteral("01234567890");
    t.RISPOSTE3[1] = QStringLiteral("Bonifico 30gg");
    t.RISPOSTE3[20] = QStringLiteral("8001234000009$14");
    t.sScadDoc = QStringLiteral("1|30/04/2024|122,00|");
    t.ALQ_IVA[1] = 22;
    // The totals are set by hand and not summed from the rows: 100 at 22% gives 22 of tax and 122
    // in all, the amount in sScadDoc.
    t.TOTALI_IMP[1] = 100;
    t.TOT_IMPONIBILE = 100;
    t.TOT_IMPOSTA = 22;
    t.TOT_FATTURA = 122;
    for (int r = 0; r < 5; ++r) {
      qo::Rec_DettFatt2v rec;
      rec.CodArt = QStringLiteral("ART%1").arg(r);
      rec.DSCR = QStringLiteral("Articolo di prova numero %1").arg(r);
      rec.UM3 = QStringLiteral("PZ");
      rec.QTA1 = 2 + r;
      rec.PRZ = 10 + r * 0.5;
      rec.IVA3 = 22;
      // Only the third row is discounted, so every invoice has rows with and without a discount.
      rec.SC1 = r == 2 ? 10 : 0;
      d.Righe.Accoda(rec);
    }
  }
  return docs;
}

qo::ImpostazioniEuritmo ImpostazioniBench() {
  qo::ImpostazioniEuritmo imp;
  imp.mittente.Edit_Edi_Mitt_1 = QStringLiteral("8009999000001");
  imp.mittente.Edit_RAGSOCF = QStringLiteral("Ufficio Bianchi S.r.l.");
  for (int t = 0; t < 3; ++t) imp.corrispondenze[t] = qo::ListaCorrispondenzeDefaultEdi(t);
  imp.codiceFornitore = QStringLiteral("F123");
  // QString::arg replaces %1 and leaves the last percent sign alone, so 22 gives "Iva 22%".
  imp.descrizioneIva = [](double a) { return QStringLiteral("Iva %1%").arg(a); };
  return imp;
}

void ScriviFattureEuritmo(benchmark::State& stato, bool fileUnico) {
  QTemporaryDir dir;
  qo::bench::PreparaCartellaBenchmark(dir);
  const std::vector<qo::Documento> docs = FattureEuritmo();
  const qo::ImpostazioniEuritmo imp = ImpostazioniBench();
  qo::FilconadUnicoOk = fileUnico;
  int giro = 0;
  for (auto _ : stato) {
    qo::UltimaCartellaUscitaDoc = dir.path() + QStringLiteral("/uscita%1").arg(giro++);
    for (const qo::Documento& d : docs)
      if (!qo::ScriviDocumentoEuritmo(d, qo::MessaggioInvoic, imp, true)) {
        stato.SkipWithError("a message was not written");
        return;
      }
  }
  qo::FilconadUnicoOk = false;
  stato.SetItemsProcessed(stato.iterations() * kFattureEuritmo);
}

void BM_EuritmoFattureFileUnico(benchmark::State& stato) {
  ScriviFattureEuritmo(stato, true);
}
void BM_EuritmoFattureUnFileCiascuna(benchmark::State& stato) {
  ScriviFattureEuritmo(stato, false);
}

}  // namespace

// The count is fixed at three, because the library would otherwise choose it from the time a round
// takes.
BENCHMARK(BM_EuritmoFattureFileUnico)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EuritmoFattureUnFileCiascuna)->Unit(benchmark::kMillisecond)->Iterations(3);

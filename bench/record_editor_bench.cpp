// The record editor's save on a customers archive of 100,000 elements: 10,000 new customers
// inserted one by one through the editor's save routine (the queued values of another area
// and InserisciAnagrafica without the window: the checks, the duplicate test, the append to
// the record file and the element list), and the duplicate test of one insertion alone.

#include "bench/bench_support.h"
#include "foundation/globals.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/default_archives.h"
#include "registry/values/field_queries.h"
#include "registry/values/preset_values.h"
#include "registry/windows/record_editor.h"
#include "registry/windows/record_editor_window.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int NumeroElementi = 100000;
constexpr int Inserimenti = 10000;

// A customers archive of 100,000 elements in a folder of its own, loaded as the registry.
class ArchivioEditor {
 public:
  // The archive is loaded twice: the first load of the default archive gives the context that the
  // field writes and TP_ARC rely on, the second reads the records written here. Any step that
  // fails returns with ok_ still false.
  ArchivioEditor() {
    qo::bench::PreparaCartellaBenchmark(dir_);
    QDir().mkpath(qo::DirSys);
    qo::DirArchivi = qo::DirDati + QStringLiteral("/Archivi");
    QDir().mkpath(qo::DirArchivi);
    qo::ModoRete = false;
    if (!qo::CreaArchiviPredefiniti()) return;
    qo::CreaContestoArchivio(qo::ArchivioClienti);
    qo::RecArchivio* a = qo::ArchivioClienti;
    a->TipoArc7 = qo::AClienti7;
    a->NOME_ARCH7 = QStringLiteral("CLIENTI");
    if (!qo::CaricaArchivio(a, a->NOME_ARCH7, false, false)) return;
    QFile file(qo::DirArchivi + QStringLiteral("/CLIENTI.A1R"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QByteArray blocco;
    for (int i = 1; i <= NumeroElementi; ++i) {
      qo::REC_254 testo;
      qo::PreparaTestoRecord(testo, true);
      qo::ScriviCampoNum(testo, QStringLiteral("Cliente %1").arg(i), a, 1);
      qo::ScriviCampoNum(testo, QStringLiteral("Via Roma ") + QString::number(i), a, 3);
      qo::ScriviCampoNum(testo, QStringLiteral("Bologna"), a, 4);
      qo::ScriviCampoNum(testo, QString::number(i), a, 8);
      blocco += qo::ComponiRecordArchivio(a->TP_ARC, i, qo::StatoRecordValido, testo.s);
      // Records go out in blocks just over 4 MiB (1 << 22 bytes); the test on the last index
      // writes the remainder, which would otherwise be lost.
      if (blocco.size() > (1 << 22) || i == NumeroElementi) {
        if (file.write(blocco) != blocco.size()) return;
        blocco.resize(0);
      }
    }
    // Closing flushes what QFile still buffers, so the reload below, which goes by name, finds the
    // whole file.
    file.close();
    qo::LiberaElementi(a);
    ok_ = qo::CaricaArchivio(a, a->NOME_ARCH7, false, false);
    a->DAT.InserCodAutoOk = false;
  }
  // Null when the setup stopped early, which both benchmarks check before using the registry.
  qo::RecArchivio* Archivio() const { return ok_ ? qo::ArchivioClienti : nullptr; }

 private:
  QTemporaryDir dir_;
  bool ok_ = false;
};

// Built at the first call and shared by both benchmarks, so customers inserted by one stay in the
// list the other sees.
ArchivioEditor& Archivio() {
  static ArchivioEditor archivio;
  return archivio;
}

void InserimentoDaEditor(benchmark::State& state) {
  qo::RecArchivio* a = Archivio().Archivio();
  if (a == nullptr) {
    state.SkipWithError("archivio non creato");
    return;
  }
  qo::FinestraEditor();
  // A value that is not an integer reads as 0, and the loop then inserts nothing.
  const int quanti = qEnvironmentVariableIsSet("QO_BENCH_INSERIMENTI")
                         ? qEnvironmentVariableIntValue("QO_BENCH_INSERIMENTI")
                         : Inserimenti;
  // Never reset between passes, so each name is new: "Nuovo cliente 0", then "Nuovo cliente 1",
  // none equal to a "Cliente N" of the setup.
  int inseriti = 0;
  for (auto _ : state) {
    for (int i = 0; i < quanti; ++i) {
      qo::AzzeraValoriPreimpostati();
      qo::AggiungiValore(QStringLiteral("Nuovo cliente %1").arg(inseriti), 1);
      qo::AggiungiValore(QStringLiteral("Via Verdi %1").arg(inseriti), 3);
      qo::AggiungiValore(QStringLiteral("Modena"), 4);
      qo::InserisciAnagrafica(a, true, false, nullptr, true, false);
      if (!qo::AnagraficaVariata) {
        state.SkipWithError("inserimento non riuscito");
        return;
      }
      ++inseriti;
    }
  }
  state.counters["elementi_finali"] = qo::ContaElementi(a->PE);
  state.SetItemsProcessed(inseriti);
}

void ControlloDuplicati(benchmark::State& state) {
  qo::RecArchivio* a = Archivio().Archivio();
  if (a == nullptr) {
    state.SkipWithError("archivio non creato");
    return;
  }
  bool trovato = false;
  // The name matches none of the setup's records, so no match can end the search early.
  for (auto _ : state)
    benchmark::DoNotOptimize(trovato = qo::EsisteDuplicatoControllo(
                                 a, QStringLiteral("Cliente che non esiste"), QString()));
  state.counters["elementi"] = qo::ContaElementi(a->PE);
  // The rate is in elements, not tests: 10 iterations on 100,000 elements count as 1,000,000
  // items.
  state.SetItemsProcessed(state.iterations() * qo::ContaElementi(a->PE));
}

// Registered first, so by default it runs before the insertions lengthen the list.
BENCHMARK(ControlloDuplicati)->Unit(benchmark::kMillisecond);
// One pass only, since each leaves its customers behind: with the default count the list grows
// from 100,000 to 110,000, and a second pass would start from there.
BENCHMARK(InserimentoDaEditor)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

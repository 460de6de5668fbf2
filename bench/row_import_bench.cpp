// Importing 10,000 rows from a CSV file into a document (goal: under 200 ms), each row naming
// one of 10,000 articles of an articles registry held in memory, so that every row is looked
// up and completed from its article (unit, VAT, cost, price from the list when the file has
// none). BM_LetturaStessiByte reads the same file's bytes, the floor of the import.

#include "bench/bench_support.h"
#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/store/row_import.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "registry/archive/archive_context.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <deque>
#include <vector>

namespace {

constexpr int NumeroRighe = 10000;
constexpr int NumeroArticoli = 10000;

// An articles registry laid out by hand: code, description, unit, VAT, price, cost.
class ArticoliMemoria {
 public:
  ArticoliMemoria() {
    a.TipoArc7 = qo::AArticoli78;
    const struct {
      int numero, lunghezza, numok, formato;
    } campi[] = {{1, 12, 0, 0}, {3, 30, 0, 0}, {4, 3, 0, 0}, {5, 5, 1, 14}, {6, 10, 1, 12},
                 {28, 10, 1, 12}};
    int inizio = 1;
    for (const auto& c : campi) {
      const int pos = ++a.Arita;
      qo::INF_CAMPI& d = a.DatiCampi[pos];
      d.NomeCampo = QStringLiteral("Campo %1").arg(c.numero);
      d.InizioCampo = inizio;
      d.LunghCampo = c.lunghezza;
      d.NUMOK = c.numok;
      d.ARRNM = c.formato;
      a.DAT.CorrCampiDef3[c.numero] = pos;
      inizio += c.lunghezza;
    }
    qo::ELEM* ultimo = nullptr;
    for (int i = 0; i < NumeroArticoli; ++i) {
      const QString testo = QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0')).leftJustified(12) +
                            QStringLiteral("ARTICOLO %1").arg(i).leftJustified(30) +
                            QStringLiteral("PZ ") + QStringLiteral("22   ") +
                            QStringLiteral("12,50").leftJustified(10) +
                            QStringLiteral("7,25").leftJustified(10);
      qo::ELEM& e = elementi.emplace_back();
      e.CodiceInt = i + 1;
      qo::ImpostaTestoElemento(&e, testo);
      if (ultimo == nullptr) {
        a.PE = &e;
      } else {
        ultimo->Psucc = &e;
        e.Pprec = ultimo;
      }
      ultimo = &e;
    }
  }
  qo::RecArchivio a;
  std::deque<qo::ELEM> elementi;
};

class Ambiente {
 public:
  Ambiente() {
    qo::bench::PreparaCartellaBenchmark(dir_);
    qo::CodFormatoPrezzi = 12;
    qo::CodFormatoCosti = 12;
    qo::CodFormatoImporti = 12;
    qo::CodFormatoPerc = 14;
    qo::ImportaDettPosizioni = QStringLiteral("1|2|3|4|");
    qo::ImportaDettDefaultOk = true;
    qo::ImportaDettRigheSalta = 1;
    qo::ImportaDettDopo = 0;
    file_ = dir_.path() + QStringLiteral("/righe.csv");
    QByteArray testo = "Codice;Descrizione;Quantita;Prezzo\r\n";
    for (int i = 0; i < NumeroRighe; ++i) {
      const int articolo = (i * 7919) % NumeroArticoli;
      testo += QStringLiteral("ART%1;Riga importata %2;%3;%4\r\n")
                   .arg(articolo, 6, 10, QLatin1Char('0'))
                   .arg(i)
                   .arg(1 + i % 9)
                   .arg(i % 3 == 0 ? QStringLiteral("0") : QStringLiteral("3,75"))
                   .toLatin1();
    }
    QFile f(file_);
    if (!f.open(QIODevice::WriteOnly) || f.write(testo) != testo.size()) std::abort();
  }
  const QString& File() const { return file_; }
  qo::RecArchivio* Articoli() { return &articoli_.a; }

 private:
  QTemporaryDir dir_;
  ArticoliMemoria articoli_;
  QString file_;
};

Ambiente& Dati() {
  static Ambiente ambiente;
  return ambiente;
}

// The articles registry of the import is the benchmark's own, its elements held in a deque: it
// is the program's registry only while the import runs. Left in place, the next benchmark that
// builds the program's data would free those elements as if the load had made them.
class ArticoliDelBenchmark {
 public:
  explicit ArticoliDelBenchmark(Ambiente& dati) : prima_(qo::ArchivioArticoli) {
    qo::ArchivioArticoli = dati.Articoli();
  }
  ~ArticoliDelBenchmark() { qo::ArchivioArticoli = prima_; }
  ArticoliDelBenchmark(const ArticoliDelBenchmark&) = delete;
  ArticoliDelBenchmark& operator=(const ArticoliDelBenchmark&) = delete;

 private:
  qo::RecArchivio* prima_;
};

void BM_ImportaDiecimilaRigheCsv(benchmark::State& stato) {
  Ambiente& dati = Dati();
  const ArticoliDelBenchmark articoli(dati);
  qo::ContestoImportRighe contesto;
  contesto.separatore = QStringLiteral(";");
  contesto.codifica = 1;
  contesto.listino = 1;
  for (auto _ : stato) {
    qo::RigheDocumento righe;
    const qo::RisultatoImportRighe r = qo::ImportaDettaglioDaFile(righe, dati.File(), contesto);
    if (r.righeAggiunte != NumeroRighe) stato.SkipWithError("righe mancanti");
    benchmark::DoNotOptimize(righe.Testa);
  }
  stato.counters["righe_al_secondo"] =
      benchmark::Counter(static_cast<double>(NumeroRighe), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ImportaDiecimilaRigheCsv)->Unit(benchmark::kMillisecond);

void BM_LetturaStessiByte(benchmark::State& stato) {
  Ambiente& dati = Dati();
  for (auto _ : stato) {
    QFile f(dati.File());
    if (!f.open(QIODevice::ReadOnly)) stato.SkipWithError("file");
    benchmark::DoNotOptimize(f.readAll());
  }
}
BENCHMARK(BM_LetturaStessiByte)->Unit(benchmark::kMillisecond);

}  // namespace

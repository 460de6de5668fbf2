// The web-shop export of 100,000 articles (eight of their fields by a field specification,
// delimited by ";" with the double-quote qualifier and the title row, a numeric price
// normalised to the decimal point) against the floor: writing the same bytes to the same file
// with the program's whole-file save. Goal: at most three times the floor (volte_pavimento).
// sorgenti_ms is the registry's side alone (the elements made current and their fields read);
// the rest of the run is the engine's row writer.

#include "bench/bench_support.h"
#include "exchange/web_shop_run.h"
#include "platform/file_io.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>

namespace {

using qo::ELEM;
using qo::EsportazioneWebShop;
using qo::RecArchivio;

constexpr int NumeroArticoliBenchWs = 100000;

// One column of the synthetic record: its title, its width in characters and the numeric flag
// copied into NUMOK, set here for the price and the stock.
struct CampoBenchWs {
  const char* nome;
  int lunghezza;
  int numok;
};
// The fields lie end to end, so each start is one plus the widths before it: "Prezzo" begins at 1
// + 13 + 13 + 60 + 20 + 3 = 110. Order and widths must match the pieces of text joined in the
// constructor, or the fields would be cut at the wrong characters.
const CampoBenchWs CampiBenchWs[] = {
    {"Codice", 13, 0},      {"Codice a barre", 13, 0},  {"Descrizione", 60, 0},
    {"Marca", 20, 0},       {"Unita' di misura", 3, 0}, {"Prezzo", 12, 1},
    {"Aliquota IVA", 3, 0}, {"Giacenza", 10, 1},        {"Note", 120, 0},
    {"Fornitore", 30, 0},
};

// The articles registry of the benchmark, made once.
struct ArticoliBenchWs {
  RecArchivio a;
  // A deque leaves its elements where they are when it grows at the end, so the links between them
  // and the registry's PE stay valid; a vector would move them.
  std::deque<ELEM> elementi;
  ArticoliBenchWs() {
    a.TipoArc7 = qo::AArticoli78;
    a.NUMARCH = 1;
    a.DAT.NomeElementi2p = QStringLiteral("Articoli");
    int inizio = 1;
    for (const CampoBenchWs& c : CampiBenchWs) {
      // Positions start from 1, and Arita ends up as the number of the last field.
      const int pos = ++a.Arita;
      qo::INF_CAMPI& d = a.DatiCampi[pos];
      d.NomeCampo = QString::fromLatin1(c.nome);
      d.InizioCampo = inizio;
      d.LunghCampo = c.lunghezza;
      d.NUMOK = c.numok;
      inizio += c.lunghezza;
    }
    a.DAT.CorrCampiDef3[1] = 1;
    ELEM* ultimo = nullptr;
    for (int i = 0; i < NumeroArticoliBenchWs; ++i) {
      // For i = 123 this gives code "ART000123", barcode "8000000000123", price "123,23" and stock
      // "123". The description holds a semicolon and double quotes, so the writer meets both the
      // delimiter and the qualifier inside a value. leftJustified pads but does not cut: a longer
      // piece would shift the fields after it.
      const QString testo =
          QStringLiteral("ART%1").arg(i, 6, 10, QLatin1Char('0')).leftJustified(13) +
          QStringLiteral("80%1").arg(i, 11, 10, QLatin1Char('0')).leftJustified(13) +
          QStringLiteral("Vite a testa esagonale; zincata \"M%1\" € conf. 100")
              .arg(i % 20)
              .leftJustified(60) +
          QStringLiteral("Ferramenta Rossi").leftJustified(20) + QStringLiteral("PZ ") +
          QStringLiteral("%1,%2")
              .arg(i % 500)
              .arg(i % 100, 2, 10, QLatin1Char('0'))
              .leftJustified(12) +
          QStringLiteral("22 ") + QString::number(i % 1000).leftJustified(10) +
          QString().leftJustified(120) + QStringLiteral("Bulloneria Srl").leftJustified(30);
      ELEM& e = elementi.emplace_back();
      e.CodiceInt = i + 1;
      qo::ImpostaTestoElemento(&e, testo);
      e.ValidoSel = true;
      // The first element becomes the head of the list; each later one is tied to its predecessor
      // in both directions.
      if (ultimo == nullptr)
        a.PE = &e;
      else {
        ultimo->Psucc = &e;
        e.Pprec = ultimo;
      }
      ultimo = &e;
    }
  }
};

ArticoliBenchWs& RegistroBenchWs() {
  // Built at the first call and then kept, so making the 100,000 elements falls outside the
  // measured times.
  static ArticoliBenchWs r;
  return r;
}

void BM_EsportazioneWebShop(benchmark::State& stato) {
  QTemporaryDir cartella;
  qo::bench::PreparaCartellaBenchmark(cartella);
  const QString uscita = cartella.path() + QStringLiteral("/uscita");
  qo::platform::CreaCartella(uscita);
  // The global registry pointer is lent the static registry for the run and set back to null after
  // the loop, which a failed export also reaches through its break.
  qo::ArchivioArticoli = &RegistroBenchWs().a;
  double esportazione = 0.0;
  double pavimento = 0.0;
  double sorgenti = 0.0;
  qint64 byte = 0;
  for (auto _ : stato) {
    EsportazioneWebShop e(1, 0, true);
    qo::PreparaEsportazioneWebShop(e);
    // The initial settings come first, because the assignments below replace some of them.
    qo::ImpostazioniInizialiWebShop(e);
    qo::ImpostazioniCampi& i = e.motore.imp;
    i.nomeFile = QStringLiteral("articoli.txt");
    i.cartella = uscita;
    i.tipoRiga = 0;
    i.qualificatore = 2;
    i.delimitatore = 3;
    i.numerici = 2;
    i.nomiCampi = true;
    i.standard = false;
    qo::TabellaCampi* t = e.motore.Tabella(qo::TabellaCampiArchivio);
    const int campi[] = {1, 2, 3, 4, 5, 6, 7, 10};
    int p = 0;
    for (int c : campi) {
      // The table row is the field's number and the position is its place in the output: field 10
      // goes out eighth, since 8 and 9 are left out.
      t->ImpostaCella(qo::CampiColPosizione, c, QString::number(++p));
      t->ImpostaCella(qo::CampiColEsporta, c, QStringLiteral("S"));
    }
    t->ImpostaCella(qo::CampiColTipo, 6, QStringLiteral("N"));
    const auto inizio = std::chrono::steady_clock::now();
    const bool ok = qo::ScriviFileEsportazioneWebShop(e);
    const auto meta = std::chrono::steady_clock::now();
    if (!ok) {
      stato.SkipWithError("esportazione non riuscita");
      break;
    }
    // The exported bytes are read back between the two timings, so the floor writes the same
    // content without its reading being counted.
    QFile f(uscita + QStringLiteral("/articoli.txt"));
    f.open(QIODevice::ReadOnly);
    const QByteArray dati = f.readAll();
    f.close();
    byte = dati.size();
    const auto inizioPavimento = std::chrono::steady_clock::now();
    qo::platform::SalvaFileIntero(uscita + QStringLiteral("/pavimento.txt"), dati);
    const auto fine = std::chrono::steady_clock::now();
    // The registry's side alone: every element made current and its eight fields read.
    const auto inizioSorgenti = std::chrono::steady_clock::now();
    qsizetype caratteri = 0;
    for (const ELEM* el = e.archivio->PE; el != nullptr; el = el->Psucc) {
      e.ImpostaElemento(el);
      for (int c : campi) caratteri += e.ValoreCampoElemento(c).size();
    }
    // The sum of the lengths is handed to the library so that the compiler cannot drop the reads
    // as unused.
    benchmark::DoNotOptimize(caratteri);
    sorgenti +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inizioSorgenti)
            .count();
    esportazione += std::chrono::duration<double, std::milli>(meta - inizio).count();
    pavimento += std::chrono::duration<double, std::milli>(fine - inizioPavimento).count();
    // The library wants seconds here, while the counters add up milliseconds. Export time alone is
    // reported; the floor and the sources appear as counters.
    stato.SetIterationTime(std::chrono::duration<double>(meta - inizio).count());
  }
  qo::ArchivioArticoli = nullptr;
  const double n = double(stato.iterations());
  stato.counters["esportazione_ms"] = esportazione / n;
  stato.counters["pavimento_ms"] = pavimento / n;
  stato.counters["sorgenti_ms"] = sorgenti / n;
  // The ratio of the two totals, not a mean of ratios: 300 ms of export over 100 ms of floor gives
  // 3, the limit of the goal.
  stato.counters["volte_pavimento"] = pavimento > 0 ? esportazione / pavimento : 0.0;
  stato.counters["mb"] = double(byte) / (1024.0 * 1024.0);
}
BENCHMARK(BM_EsportazioneWebShop)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

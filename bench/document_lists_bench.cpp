// Lists over a document book of 100,000 invoices of one year and series, generated once
// with the store's own record writers: the keys listed with a filter on the party and the
// date, and the headers listed with a filter on their texts. The floor is reading the same
// KEY and TST bytes.

#include "bench/bench_support.h"
#include "document_header/current_document.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int NumDocumenti = 100000;
constexpr int AnnoLibro = 2024;

// The texts of an invoice header as an office has them: counterpart and goods destination,
// payment, the transport questions and answers, due dates, postings, the e-invoice file and
// data block and the exchange system's answer (about 1,300 characters of the 4,572 the
// record holds, a third of them, besides the fields the program fills); the counterpart of
// one document in ten is called "ROSSI".
void CompilaTestata(qo::Rec_TestFatt2v& r, int n) {
  const QString numero = QString::number(n);
  const QString parte = QString::number(n % 50);
  r.DestFattNom1 = n % 10 == 0 ? QStringLiteral("ROSSI MARIO & FIGLI S.N.C.")
                               : QStringLiteral("BIANCHI FORNITURE INDUSTRIALI S.P.A. ") + parte;
  r.DestFattNom2 = QStringLiteral("Ufficio amministrazione e contabilità");
  r.DestFattInd = QStringLiteral("Via Giuseppe Garibaldi, %1/B").arg(n % 300);
  r.DestFattCit = QStringLiteral("TORINO");
  r.Prov = QStringLiteral("TO");
  r.Cap = QStringLiteral("10122");
  r.Zona = QStringLiteral("Piemonte nord-ovest");
  r.DestMercNom = QStringLiteral("Magazzino centrale di Collegno ") + parte;
  r.DestMercInd = QStringLiteral("Corso Francia %1, capannone 4").arg(n % 200);
  r.DestMercCit = QStringLiteral("10093 COLLEGNO (TO)");
  r.TipoIncasso = QStringLiteral("Ri.Ba. 30/60 gg data fattura fine mese");
  r.NomeDoc = QStringLiteral("Fattura differita");
  r.ALFN_FATT2 = numero + QStringLiteral("/A");
  r.PartitaIva = QStringLiteral("%1").arg(n, 11, 10, QLatin1Char('0'));
  r.CodiceFisc = QStringLiteral("%1").arg(n, 11, 10, QLatin1Char('0'));
  r.sRegPnotaDoc2 = QStringLiteral("PN %1/2024 del 15/03/2024; PN %2/2024").arg(n).arg(n + 1);
  r.sScadDoc = QStringLiteral("2|30/04/2024|610,00|31/05/2024|610,00|");
  const char* domande[] = {"Vettore",          "Causale del trasporto", "Porto",
                           "Aspetto dei beni", "Numero colli",          "Peso lordo kg",
                           "Data ritiro",      "Riferimento ordine"};
  const QString risposte[] = {QStringLiteral("Trasporti Rapidi Piemontesi S.r.l."),
                              QStringLiteral("Vendita"),
                              QStringLiteral("Franco destino"),
                              QStringLiteral("Scatole di cartone su bancale"),
                              QString::number(n % 40 + 1),
                              QString::number(n % 900 + 12) + QStringLiteral(",50"),
                              QStringLiteral("14/03/2024 ore 9:30"),
                              QStringLiteral("Ordine cliente n. %1 del 01/03/2024").arg(n)};
  for (int i = 0; i < 8; ++i) {
    r.DOMANDE3[i + 1] = QString::fromUtf8(domande[i]);
    r.RISPOSTE3[i + 1] = risposte[i];
  }
  r.nf_Xml = QStringLiteral("IT01234567890_%1.xml").arg(n, 5, 36, QLatin1Char('0'));
  r.sFattutaPa = QStringLiteral("TD01|0000000|fatture@pec.bianchi-forniture.it|IT|01234567890|") +
                 numero +
                 QStringLiteral(
                     "|MP12|TP02|IT60X0542811101000000123456|Banca Popolare di Torino, "
                     "filiale 12|BPTOIT21XXX|CIG Z1A2B3C4D5|CUP J11B22000010005|Contratto "
                     "quadro fornitura materiali di consumo 2024|Ordine d'acquisto ") +
                 numero +
                 QStringLiteral(
                     "|Riferimento amministrazione UFF-AMM-07|Esigibilità IVA immediata|Causale: "
                     "fornitura di materiale di cancelleria e di consumo per uffici come da "
                     "documenti di trasporto allegati|Bollo virtuale assolto|");
  r.sDati_SdI = QStringLiteral("RC/12345%1/15/03/2024 10:42/Consegnata/Esito positivo").arg(n);
}

// The book: document n belongs to party n mod 50, dated on day n mod 28 + 1 of month
// n mod 12 + 1, its header's texts filled as CompilaTestata says.
class Libro {
 public:
  static Libro& Unico() {
    static Libro libro;
    return libro;
  }
  bool Ok() const { return ok_; }
  // The seconds of reading the KEY file (and the TST file) whole in 1 MB blocks.
  static qint64 LeggiFile(bool conTestate) {
    QStringList nomi{qo::NomeFileDoc(QStringLiteral("KEY"), false)};
    if (conTestate) nomi << qo::NomeFileDoc(QStringLiteral("TST"), false);
    QByteArray blocco(1 << 20, '\0');
    qint64 totale = 0;
    for (const QString& nome : nomi) {
      QFile f(nome);
      if (!f.open(QIODevice::ReadOnly)) continue;
      qint64 letti;
      while ((letti = f.read(blocco.data(), blocco.size())) > 0) totale += letti;
    }
    return totale;
  }
  static double Pavimento(bool conTestate) {
    return qo::bench::SecondiMinimi([&] { benchmark::DoNotOptimize(LeggiFile(conTestate)); });
  }
  void Seleziona() const {
    cartelle_.Attiva();
    qo::TipoDocAttivo = qo::TipoDocFattura;
    qo::AnnoDocAttivo = AnnoLibro;
    qo::ImpostaBollettario(0);
  }

 private:
  Libro() {
    qo::bench::PreparaCartellaBenchmark(dir_);
    QDir().mkpath(qo::DirArchivi);
    cartelle_.Ricorda();
    qo::ModoRete = false;
    Seleziona();
    ok_ = Genera();
  }

  bool Genera() {
    namespace p = qo::platform;
    p::FileDati chiavi, testate;
    if (!chiavi.Apri(qo::NomeFileDoc(QStringLiteral("KEY"), false), p::FileDati::Modo::Crea) ||
        !testate.Apri(qo::NomeFileDoc(QStringLiteral("TST"), false), p::FileDati::Modo::Crea))
      return false;
    const QString nomeStr = qo::NomeFileStringheDoc(false);
    if (!qo::ScriviChiaveRec(chiavi, 0, qo::ChiaveDocAzzerata())) return false;
    for (int n = 1; n <= NumDocumenti; ++n) {
      qo::FileRec_TestFatt2v t;
      qo::Rec_TestFatt2v& r = t.REC;
      r.NumDoc = n;
      r.NUM_FATT = n;
      r.NOMECLIFATT = n % 50;
      r.DGG = static_cast<std::uint16_t>(n % 28 + 1);
      r.DMM = static_cast<std::uint16_t>(n % 12 + 1);
      r.DAA = AnnoLibro;
      CompilaTestata(r, n);
      t.NumDoc = n;
      t.Stato2 = 'N';
      const std::int32_t nessuno = 0;
      if (!qo::ScriviTestataRec(testate, n - 1, t, nomeStr, nessuno)) return false;
      qo::FILEKEY_TESTFATT2f k = qo::ChiaveDocAzzerata();
      k.NumDocu = n;
      k.NumFatt = n;
      k.DataDoc = qo::CodificaData31(r.DGG, r.DMM, r.DAA);
      k.STATO1 = 'N';
      k.REC.NOMECLIFATT = r.NOMECLIFATT;
      k.REC.NUMRECTEST = n - 1;
      k.REC.NUMRECDETT3 = qo::NessunRecordDoc;
      if (!qo::ScriviChiaveRec(chiavi, n, k)) return false;
    }
    return true;
  }

  QTemporaryDir dir_;
  qo::bench::CartelleFixture cartelle_;
  bool ok_ = false;
};

// Keys of party 7 from March to May: 1 document in 200.
void BM_ElencoChiaviFiltrate(benchmark::State& state) {
  Libro& libro = Libro::Unico();
  if (!libro.Ok()) return state.SkipWithError("libro non generato");
  libro.Seleziona();
  qo::ElemElencoDoc* lista = nullptr;
  const int da = qo::CodificaData31(1, 3, AnnoLibro);
  const int a = qo::CodificaData31(31, 5, AnnoLibro);
  const double pavimento = Libro::Pavimento(false);
  const qo::bench::CronometroGiri cronometro;
  for (auto _ : state) {
    qo::CaricaElencoDocumenti(lista, 1, NumDocumenti, QString(), true, false, 7, AnnoLibro,
                              AnnoLibro, 0, 0, 0, 0, 0, 0, 0, da, a);
    benchmark::DoNotOptimize(lista);
  }
  cronometro.Riporta(state, pavimento);
  state.counters["elencati"] = qo::ContaElemElenco(lista);
  state.SetItemsProcessed(state.iterations() * NumDocumenti);
  qo::LiberaLista(lista);
}
BENCHMARK(BM_ElencoChiaviFiltrate)->Unit(benchmark::kMillisecond);

// Every document listed with the credit-note flag of its header.
void BM_ElencoConNoteCredito(benchmark::State& state) {
  Libro& libro = Libro::Unico();
  if (!libro.Ok()) return state.SkipWithError("libro non generato");
  libro.Seleziona();
  qo::ElemElencoDoc* lista = nullptr;
  const double pavimento = Libro::Pavimento(true);
  const qo::bench::CronometroGiri cronometro;
  for (auto _ : state) {
    qo::CaricaElencoDocumenti(lista, 1, NumDocumenti, QString(), true, true, 0, AnnoLibro,
                              AnnoLibro, 0, 0, 0, 0, 0, 0, 0, 0, 99999999);
    benchmark::DoNotOptimize(lista);
  }
  cronometro.Riporta(state, pavimento);
  state.SetItemsProcessed(state.iterations() * NumDocumenti);
  qo::LiberaLista(lista);
}
BENCHMARK(BM_ElencoConNoteCredito)->Unit(benchmark::kMillisecond);

// Every document listed with the text filter "ROSSI" on the name (one in ten matches) and
// the credit-note flag, in the one pass over the headers of the list.
void ElencoConFiltro(benchmark::State& state, int campi) {
  Libro& libro = Libro::Unico();
  if (!libro.Ok()) return state.SkipWithError("libro non generato");
  libro.Seleziona();
  qo::ElemElencoDoc* lista = nullptr;
  qo::FiltroTestataDoc filtro;
  filtro.filtro = QStringLiteral("ROSSI");
  filtro.numeriCampo = campi;
  const double pavimento = Libro::Pavimento(true);
  const qo::bench::CronometroGiri cronometro;
  for (auto _ : state) {
    qo::CaricaElencoDocumenti(lista, 1, NumDocumenti, QString(), true, true, 0, AnnoLibro,
                              AnnoLibro, 0, 0, 0, 0, 0, 0, 0, 0, 99999999, &filtro);
    benchmark::DoNotOptimize(lista);
  }
  cronometro.Riporta(state, pavimento);
  state.counters["trovati"] = qo::ContaElemElenco(lista);
  state.SetItemsProcessed(state.iterations() * NumDocumenti);
  qo::LiberaLista(lista);
}
void BM_ElencoTestateFiltrate(benchmark::State& state) {
  ElencoConFiltro(state, 1);
}
BENCHMARK(BM_ElencoTestateFiltrate)->Unit(benchmark::kMillisecond);
// The same filter on every field of the header: the fields made from the whole header
// (due dates, sub-type) have each header that does not match unpacked whole.
void BM_ElencoTestateFiltrateTuttiICampi(benchmark::State& state) {
  ElencoConFiltro(state, 0);
}
BENCHMARK(BM_ElencoTestateFiltrateTuttiICampi)->Unit(benchmark::kMillisecond);

// The floor: the bytes of the KEY file, and of the KEY and TST files, read in 1 MB blocks.
void LeggiByte(benchmark::State& state, bool conTestate) {
  Libro& libro = Libro::Unico();
  if (!libro.Ok()) return state.SkipWithError("libro non generato");
  libro.Seleziona();
  QStringList nomi{qo::NomeFileDoc(QStringLiteral("KEY"), false)};
  if (conTestate) nomi << qo::NomeFileDoc(QStringLiteral("TST"), false);
  QByteArray blocco(1 << 20, '\0');
  for (auto _ : state) {
    qint64 totale = 0;
    for (const QString& nome : nomi) {
      QFile f(nome);
      f.open(QIODevice::ReadOnly);
      qint64 letti;
      while ((letti = f.read(blocco.data(), blocco.size())) > 0) totale += letti;
    }
    benchmark::DoNotOptimize(totale);
  }
  state.SetItemsProcessed(state.iterations() * NumDocumenti);
}
void BM_PavimentoByteChiavi(benchmark::State& state) {
  LeggiByte(state, false);
}
void BM_PavimentoByteChiaviTestate(benchmark::State& state) {
  LeggiByte(state, true);
}
BENCHMARK(BM_PavimentoByteChiavi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PavimentoByteChiaviTestate)->Unit(benchmark::kMillisecond);

}  // namespace

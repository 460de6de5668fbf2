// The two summaries that read the rows of the listed documents, each on a book of invoices
// saved once through the store's own writer (main and mirror files): the summary by category
// on 3,000 invoices of 8 rows, and the detail-row summary's grid on 8,000 invoices of 5 rows.
// Each is set against reading the same book's main KEY, TST, DTT and STR bytes from the page
// cache in the same run.

#include "bench/bench_support.h"
#include "document_header/current_document.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/store/store_files.h"
#include "document_summaries/summary_by_category.h"
#include "document_summaries/summary_detail_rows.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "platform/grid.h"
#include "registry/windows/categories.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int AnnoCategorie = 2023;
constexpr int DocumentiCategorie = 3000;
constexpr int RigheCategorie = 8;
constexpr int AnnoDettaglio = 2024;
constexpr int DocumentiDettaglio = 8000;
constexpr int RigheDettaglio = 5;

// Invoice n of a year with its rows: party n mod 50, one in twenty a credit note; row i of
// article category i mod 5 (0 none) and goods category i mod 3, quantities, prices and costs
// that vary with n and i.
qo::Documento Fattura(int anno, int n, int righe) {
  qo::Documento doc;
  doc.Tipo = qo::TipoDocFattura;
  doc.Anno = anno;
  doc.Numero = n;
  doc.Chiave = qo::ChiaveDocAzzerata();
  doc.Chiave.REC.NOMECLIFATT = n % 50;
  doc.Testata = qo::TestataDocNuova();
  qo::Rec_TestFatt2v& t = doc.Testata.REC;
  t.NomeDoc = QStringLiteral("Fattura");
  t.NOMECLIFATT = n % 50;
  t.NUM_FATT = n;
  t.ALFN_FATT2 = QString::number(n);
  t.DGG = static_cast<std::uint16_t>(n % 28 + 1);
  t.DMM = static_cast<std::uint16_t>(n % 12 + 1);
  t.DAA = static_cast<std::uint16_t>(anno);
  t.DestFattNom1 = QStringLiteral("Cliente %1 S.r.l.").arg(n % 50);
  t.DestFattInd = QStringLiteral("Via Roma %1").arg(n % 300);
  t.DestFattCit = QStringLiteral("TORINO");
  t.CodCli1 = n % 4;
  t.NotaCreditoOk = n % 20 == 0;
  double imponibile = 0;
  for (int i = 1; i <= righe; ++i) {
    qo::Rec_DettFatt2v r;
    r.CodArt = QStringLiteral("ART%1").arg((n * 7 + i) % 997);
    r.DSCR = QStringLiteral("Articolo di prova numero %1").arg((n * 7 + i) % 997);
    r.UM3 = QStringLiteral("pz");
    r.QTA1 = 1 + (n + i) % 9;
    r.PRZ = 2.5 * (1 + (n * i) % 40);
    r.CstUlt = r.PRZ * 0.6;
    r.Ncolli = 1 + i % 3;
    r.IVA3 = 22;
    r.CodProd1 = i % 5;
    r.CodProd0 = i % 3;
    imponibile += r.QTA1 * r.PRZ;
    doc.Righe.Accoda(r);
  }
  t.TOTALI_IMP[1] = imponibile;
  t.ALQ_IVA[1] = 22;
  t.TOT_IMPONIBILE = imponibile;
  t.TOT_IMPOSTA = imponibile * 0.22;
  t.TOT_FATTURA = imponibile * 1.22;
  return doc;
}

// The two books in one program folder, generated once.
class Libri {
 public:
  static Libri& Unici() {
    static Libri libri;
    return libri;
  }
  bool Ok() const { return ok_; }
  // The book of a year becomes the current store; the categories named.
  void Seleziona(int anno) const {
    cartelle_.Attiva();
    qo::ModoRete = false;
    qo::TipoDocAttivo = qo::TipoDocFattura;
    qo::AnnoDocAttivo = anno;
    qo::ImpostaBollettario(0);
  }
  // Every document of the year, as the summaries' callers list them.
  qo::ElemElencoDoc* Elenco(int anno) const {
    Seleziona(anno);
    qo::ElemElencoDoc* lista = nullptr;
    qo::CaricaElencoDocumenti(lista, 1, 99999999, QStringLiteral("A"), true, false, 0, anno, anno,
                              0, 0, 0, 0, 0, 0, 0, 0, 99999999);
    Seleziona(anno);
    return lista;
  }
  // The bytes of the year's main KEY, TST, DTT and STR files, read in 1 MB blocks.
  qint64 LeggiByte(int anno) const {
    Seleziona(anno);
    QByteArray blocco(1 << 20, '\0');
    qint64 totale = 0;
    for (const QString& nome :
         {qo::NomeFileDoc(QStringLiteral("KEY"), false), qo::NomeFileDoc(QStringLiteral("TST"), false),
          qo::NomeFileDoc(QStringLiteral("DTT"), false), qo::NomeFileStringheDoc(false)}) {
      QFile f(nome);
      if (!f.open(QIODevice::ReadOnly)) continue;
      qint64 letti;
      while ((letti = f.read(blocco.data(), blocco.size())) > 0) totale += letti;
    }
    return totale;
  }
  double Pavimento(int anno) const {
    return qo::bench::SecondiMinimi([&] { benchmark::DoNotOptimize(LeggiByte(anno)); });
  }

 private:
  Libri() {
    qo::bench::PreparaCartellaBenchmark(dir_);
    qo::TracciaAvvioAttiva = false;
    qo::DirArchivi = dir_.path() + QStringLiteral("/Archivi");
    QDir().mkpath(qo::DirArchivi);
    cartelle_.Ricorda();
    ok_ = Genera(AnnoCategorie, DocumentiCategorie, RigheCategorie) &&
          Genera(AnnoDettaglio, DocumentiDettaglio, RigheDettaglio);
  }

  bool Genera(int anno, int documenti, int righe) const {
    Seleziona(anno);
    for (const char* est : {"KEY", "TST", "DTT"}) {
      QFile f(qo::NomeFileDoc(QString::fromLatin1(est), false));
      if (!f.open(QIODevice::WriteOnly)) return false;
    }
    for (int n = 1; n <= documenti; ++n) {
      qo::Documento doc = Fattura(anno, n, righe);
      if (!qo::ScriviDocumento(doc, false, true)) return false;
    }
    return true;
  }

  QTemporaryDir dir_;
  qo::bench::CartelleFixture cartelle_;
  bool ok_ = false;
};

void NominaCategorie() {
  for (auto& tipo : qo::TabellaCategorie) tipo.fill(QString());
  qo::TabellaCategorie[3][1] = QStringLiteral("Ferro");
  qo::TabellaCategorie[3][2] = QStringLiteral("Legno");
  qo::TabellaCategorie[3][3] = QStringLiteral("Vernici");
  qo::TabellaCategorie[3][4] = QStringLiteral("Utensili");
}

// The summary by category of amounts per article category A: every document read with its
// rows, the three tables computed and completed.
void BM_RiepilogoPerCategoria3000x8(benchmark::State& state) {
  Libri& libri = Libri::Unici();
  if (!libri.Ok()) return state.SkipWithError("libri non generati");
  NominaCategorie();
  qo::ElemElencoDoc* lista = libri.Elenco(AnnoCategorie);
  const double pavimento = libri.Pavimento(AnnoCategorie);
  libri.Seleziona(AnnoCategorie);
  int righe = 0;
  const qo::bench::CronometroGiri cronometro;
  for (auto _ : state) {
    qo::CalcoloRiepilogoCategorie c(qo::TipoDocFattura, 3, 0, false);
    qo::LeggiDocumentiRiepilogoCategorie(lista, c);
    righe = c.Concludi().documenti.celle.Righe();
    benchmark::DoNotOptimize(righe);
  }
  cronometro.Riporta(state, pavimento);
  state.counters["righe_tabella"] = righe;
  state.SetItemsProcessed(state.iterations() * DocumentiCategorie);
  qo::LiberaLista(lista);
}
BENCHMARK(BM_RiepilogoPerCategoria3000x8)->Unit(benchmark::kMillisecond);

// The detail-row summary's grid, with the cost columns, on every row of the year.
void BM_RiepilogoDettaglio8000x5(benchmark::State& state) {
  Libri& libri = Libri::Unici();
  if (!libri.Ok()) return state.SkipWithError("libri non generati");
  qo::ElemElencoDoc* lista = libri.Elenco(AnnoDettaglio);
  const double pavimento = libri.Pavimento(AnnoDettaglio);
  libri.Seleziona(AnnoDettaglio);
  qo::DatiRiepDett d;
  d.Bollettari = QStringLiteral("A");
  d.AnnoDa = d.AnnoA = AnnoDettaglio;
  d.CostiVisibili = true;
  d.Vendita = true;
  qo::platform::Griglia griglia;
  const qo::bench::CronometroGiri cronometro;
  for (auto _ : state) {
    const QStringList avvisi = qo::CaricaRiepilogoDettaglio(griglia, lista, d);
    if (!avvisi.isEmpty()) state.SkipWithError(qPrintable(avvisi.join(u'\n')));
    benchmark::DoNotOptimize(griglia.rowCount());
  }
  cronometro.Riporta(state, pavimento);
  state.counters["righe_griglia"] = griglia.rowCount();
  state.SetItemsProcessed(state.iterations() * DocumentiDettaglio * RigheDettaglio);
  qo::LiberaLista(lista);
}
BENCHMARK(BM_RiepilogoDettaglio8000x5)->Unit(benchmark::kMillisecond);

}  // namespace

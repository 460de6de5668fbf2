// The rows editor of an invoice, shown offscreen with an articles registry of 100,000
// articles (and of 1,000, to show that typing costs the same with a small registry and a large
// one), and for the typing of a cell of 1,000,000 as well (its file written for the run;
// QO_BENCH_MILIONE_ARTICOLI=0 leaves it out). The program is started first as the program
// starts (the main window made, created, shown and activated on a new program folder, its
// menus' accelerator letters kept up to date by the filter the start installs, the long-lived
// windows made after it), and the rows editor works inside it:
//  - a grid of 1,000 rows stored into the document's rows and the document's totals computed
//    (what the totals panel and the save do with the grid), with every row read again (the
//    grid just shown) and with the rows kept from the pass before; and the same with one row in
//    ten whose code is not in the registry, the articles decoded by description too (each such
//    row is looked up by code, then by description); and the document shown and then stored
//    into its rows, both timed (the person's case of the grid just shown);
//  - the same grid summed by the editor's own totals;
//  - one cell finished by the person: a quantity typed and Enter pressed (the row recomputed,
//    the cursor moved on, the totals panel refreshed), and an article code typed and Enter
//    pressed (the article looked up and the row filled), on documents of 20 and of 1,000
//    rows: the panel's totals read again only the rows that changed.
// The runs with the larger registries report "volte_1000_articoli": their time per iteration
// over the same benchmark's with 1,000 articles, measured earlier in the same run (processor
// time of the thread).

#include "bench/bench_support.h"
#include "document_header/header_editor_window.h"
#include "document_header/party_binding.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/article_lookups.h"
#include "document_lines/entry/line_entry.h"
#include "document_lines/entry/row_formulas.h"
#include "document_lines/grid/column_positions.h"
#include "document_lines/grid/document_rows_display.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/saving/editing_loop.h"
#include "document_lines/totals/editor_totals.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/grid.h"
#include "platform/placeholder.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/default_archives.h"
#include "shell/main_window.h"
#include "shell/program_entry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int NumRighe = 1000;
constexpr int NumArticoli = 100000;
constexpr int PochiArticoli = 1000;
constexpr int MilioneArticoli = 1000000;

// The articles of the registry loaded now.
int ArticoliCaricati = NumArticoli;

QString CodiceArticolo(int i) {
  return QStringLiteral("A%1").arg(i, 6, 10, QLatin1Char('0'));
}

// The articles written straight into the registry's record file, in blocks.
bool ScriviArticoli(qo::RecArchivio* a, int numero) {
  QFile file(qo::DirArchivi + QStringLiteral("/ARTICOLI.A1R"));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QByteArray blocco;
  for (int i = 1; i <= numero; ++i) {
    qo::REC_254 testo;
    qo::PreparaTestoRecord(testo, true);
    qo::ScriviCampoNum(testo, CodiceArticolo(i), a, 1);
    qo::ScriviCampoNum(testo, QStringLiteral("Articolo %1").arg(i), a, 3);
    qo::ScriviCampoNum(testo, QStringLiteral("PZ"), a, 4);
    qo::ScriviCampoNum(testo, i % 3 == 0 ? QStringLiteral("10") : QStringLiteral("22"), a, 5);
    qo::ScriviCampoNum(testo, QStringLiteral("%1,50").arg(i % 20), a, 6);
    blocco += qo::ComponiRecordArchivio(a->TP_ARC, i, qo::StatoRecordValido, testo.s);
    if (blocco.size() > (1 << 22) || i == numero) {
      if (file.write(blocco) != blocco.size()) return false;
      blocco.resize(0);
    }
  }
  return file.flush();
}

// One record written straight into a registry's record file (the registries the start made
// are empty): its fields by number.
bool ScriviAnagrafica(qo::RecArchivio* a, const QString& nomeFile,
                      const std::vector<std::pair<int, QString>>& campi) {
  qo::REC_254 testo;
  qo::PreparaTestoRecord(testo, true);
  for (const auto& [numero, valore] : campi) qo::ScriviCampoNum(testo, valore, a, numero);
  QFile file(qo::DirArchivi + u'/' + nomeFile);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray record = qo::ComponiRecordArchivio(a->TP_ARC, 1, qo::StatoRecordValido, testo.s);
  return file.write(record) == record.size() && file.flush();
}

// The program's folders, the three registries, and the rows editor prepared for a new invoice
// of the customer, as the editing loop prepares it.
class Editor {
 public:
  static Editor& Unico() {
    static Editor editor;
    return editor;
  }
  // Empty when the editor is ready; else what failed. Its folders become the program's.
  const char* Errore() const {
    cartelle_.Attiva();
    return errore_;
  }

  // A document of article rows shown in the grid; the cursor on row 1. With mancanti, every
  // tenth row has a code that is not in the registry.
  void MostraDocumento(int righe = NumRighe, bool mancanti = false) const {
    qo::LiberaRigheDoc();
    for (int i = 1; i <= righe; ++i) {
      auto* riga = new qo::ARTC;
      qo::AzzeraRiga(*riga);
      riga->REC.CodArt = mancanti && i % 10 == 0
                             ? QStringLiteral("Z%1").arg(i, 6, 10, QLatin1Char('0'))
                             : CodiceArticolo(1 + (i - 1) % ArticoliCaricati);
      riga->REC.DSCR = QStringLiteral("Articolo numero %1").arg(i);
      riga->REC.UM3 = QStringLiteral("PZ");
      riga->REC.QTA1 = i % 50 + 1;
      riga->REC.PRZ = 0.25 * (i % 40 + 1);
      riga->REC.IVA3 = i % 3 == 0 ? 10 : 22;
      qo::AccodaRiga(riga);
    }
    qo::MostraRigheDettaglio(false, false);
    qo::GrigliaDettaglio().setCurrentCell(1, qo::ColCodice());
  }

  // The articles registry rewritten with numero articles and loaded again, unless it has
  // them; false when that failed.
  bool UsaArticoli(int numero) const {
    cartelle_.Attiva();
    if (ArticoliCaricati == numero && qo::ArchivioArticoli->NUM_EL_ARCH == numero) return true;
    qo::LiberaElementi(qo::ArchivioArticoli);
    if (!ScriviArticoli(qo::ArchivioArticoli, numero)) return false;
    if (qo::RicaricaArchiviVariati(4, true, true) || qo::ArchivioArticoli->PE == nullptr)
      return false;
    ArticoliCaricati = numero;
    return qo::ArchivioArticoli->NUM_EL_ARCH == numero;
  }

 private:
  Editor() {
    qo::bench::PreparaCartellaBenchmark(dir_);
    qo::platform::ImpostaRegistroNonCostruiti([](const QString&) {});
    qo::TracciaAvvioAttiva = false;
    // The program's start, as the program runs it on a new program folder: the main window
    // made (with the filter that keeps every menu's accelerator letters) and created (the
    // folder tree, the settings, the lock of the running copy), the long-lived windows, the
    // window shown (the registries loaded) and its first activation; the benchmark's port
    // answers the start's windows. Then the registries are filled and loaded again.
    qputenv("QUILLBRIGHT_HOME", QFile::encodeName(dir_.path() + QStringLiteral("/Quillbright")));
    principale_ = std::make_unique<qo::TForm1>();
    principale_->FormCreate();
    qo::CreaFinestreStabili();
    principale_->show();
    QCoreApplication::processEvents();
    errore_ = "avvio del programma non riuscito";
    if (qo::ProgrammaDaChiudere || principale_->ChiusuraEseguita || !principale_->isVisible())
      return;
    qo::DirArchivi = qo::DirDati + QStringLiteral("/Archivi");
    cartelle_.Ricorda();
    qo::ModoRete = false;
    qo::GestioneUtentiAttiva = false;
    qo::AnnoLavoro = qo::AnnoAttivo = qo::AnnoDocAttivo = 2024;
    qo::MeseLavoro = 5;
    qo::GiornoLavoro = 3;
    qo::NomeArchivioContatti = QStringLiteral("CONTATTI");
    for (int& n : qo::NumBollettari) n = 1;
    errore_ = "archivi non creati dall'avvio";
    for (qo::RecArchivio* a : {qo::ArchivioClienti, qo::ArchivioFornitori, qo::ArchivioArticoli})
      if (a == nullptr) return;
    errore_ = "anagrafiche non scritte";
    if (!ScriviAnagrafica(qo::ArchivioClienti, QStringLiteral("CLIENTI.A1R"),
                          {{1, QStringLiteral("Rossi Srl")}}) ||
        !ScriviAnagrafica(qo::ArchivioFornitori, QStringLiteral("FORNITOR.A1R"),
                          {{1, QStringLiteral("Ferramenta Spa")}}))
      return;
    if (!ScriviArticoli(qo::ArchivioArticoli, NumArticoli)) return;
    for (qo::RecArchivio* a : {qo::ArchivioClienti, qo::ArchivioFornitori, qo::ArchivioArticoli})
      qo::LiberaElementi(a);
    errore_ = "archivi non caricati";
    if (qo::RicaricaArchiviVariati(4, true, true) || qo::ArchivioClienti->PE == nullptr) return;
    if (qo::ArchivioArticoli->PE == nullptr) return;

    qo::TipoDocAttivo = qo::TipoDocFattura;
    qo::ImpostaBollettario(0);
    qo::CaricaParamDocCorrente();
    qo::ImpostaColonneDettaglio();
    qo::AzzeraTestataDoc();
    qo::Rec_TestFatt2v& t = qo::TestataDocAttiva.REC;
    t.DGG = 3;
    t.DMM = 5;
    t.DAA = 2024;
    t.Listino = 1;
    qo::ArchivioIntestatario = qo::ArchivioClienti;
    qo::ArchivioIntestatario->PElemtr = qo::ArchivioIntestatario->PE;
    t.NOMECLIFATT = qo::ArchivioIntestatario->PE->CodiceInt;
    qo::NuovoDocumento = true;
    qo::DocModificabileOk = true;
    qo::UltimaColonnaDigitata = qo::DigitaFinoA;
    qo::AttivaFormuleColonne();
    qo::MostraInfoCliente();
    qo::PreparaDettaglioDocumento();
    MostraDocumento();
    qo::AbilitaComandiDettaglio();
    qo::DettaglioApertoOk = true;
    qo::FinestraDettaglio().show();
    QCoreApplication::processEvents();
    errore_ = qo::RigheUsateDettaglio() == NumRighe ? "" : "righe non mostrate nella griglia";
  }

  QTemporaryDir dir_;
  qo::bench::CartelleFixture cartelle_;
  std::unique_ptr<qo::TForm1> principale_;
  const char* errore_ = "";

 public:
  // The editor is a static, destroyed when the process ends, after main's application object:
  // a window destroyed then crashes the run at its very end (and the run is reported failed),
  // so the main window is left to the process's end; the program folder is removed.
  ~Editor() { (void)principale_.release(); }
};

// The processor time per iteration of each benchmark run with 1,000 articles, by its name
// without the registry's size.
std::map<std::string, double>& TempiPochiArticoli() {
  static std::map<std::string, double> tempi;
  return tempi;
}

// Prepares the run of a benchmark whose argument numbered argomento is the registry's size:
// the editor with that registry, or the error that skips it.
bool PreparaArticoli(benchmark::State& stato, Editor& e, int argomento) {
  if (*e.Errore() != '\0') {
    stato.SkipWithError(e.Errore());
    return false;
  }
  const int articoli = static_cast<int>(stato.range(argomento));
  if (!e.UsaArticoli(articoli)) {
    stato.SkipWithError("registro degli articoli non caricato");
    return false;
  }
  return true;
}

// Times the loop on the thread's processor time; with 1,000 articles notes the time per
// iteration, with more reports it over that noted one.
class TempoPerArticoli {
 public:
  TempoPerArticoli(const char* nome, int righe)
      : chiave_(std::string(nome) + "/" + std::to_string(righe)),
        inizio_(qo::bench::SecondiThread()) {}
  // fuori: seconds per iteration spent outside what is measured (taken off).
  void Riporta(benchmark::State& stato, double fuori = 0) const {
    if (stato.iterations() == 0) return;
    const double perGiro =
        (qo::bench::SecondiThread() - inizio_) / double(stato.iterations()) - fuori;
    stato.counters["articoli"] = ArticoliCaricati;
    if (ArticoliCaricati == PochiArticoli) {
      TempiPochiArticoli()[chiave_] = perGiro;
      return;
    }
    const auto pochi = TempiPochiArticoli().find(chiave_);
    if (pochi != TempiPochiArticoli().end() && pochi->second > 0)
      stato.counters["volte_1000_articoli"] = perGiro / pochi->second;
  }

 private:
  std::string chiave_;
  double inizio_;
};

// The registry sizes of the runs: 1,000 first (the reference of the ratio), then 100,000,
// then 1,000,000 unless QO_BENCH_MILIONE_ARTICOLI=0.
std::vector<std::int64_t> ArticoliDeiGiri() {
  std::vector<std::int64_t> numeri{PochiArticoli, NumArticoli};
  const char* milione = std::getenv("QO_BENCH_MILIONE_ARTICOLI");
  if (milione == nullptr || std::string(milione) != "0") numeri.push_back(MilioneArticoli);
  return numeri;
}

// Not inlined, so that a profiler can be limited to it.
[[gnu::noinline]] void Invio() {
  QKeyEvent premuto(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(&qo::GrigliaDettaglio(), &premuto);
  QKeyEvent rilasciato(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(&qo::GrigliaDettaglio(), &rilasciato);
}

// range(0) 1: every row read again (the document shown anew before each pass, out of the
// time); 0: the rows kept from the pass before. range(1): the articles in the registry.
void BM_GrigliaInRigheETotali1000(benchmark::State& stato) {
  Editor& e = Editor::Unico();
  if (!PreparaArticoli(stato, e, 1)) return;
  const bool rilette = stato.range(0) != 0;
  e.MostraDocumento();
  const TempoPerArticoli tempo(rilette ? "griglia_rilette" : "griglia_tenute", NumRighe);
  // The grid rows read from their cells by the timed save (the show's totals panel reads the
  // rows too, and the save takes those readings).
  std::int64_t lette = 0;
  for (auto _ : stato) {
    if (rilette) {
      stato.PauseTiming();
      e.MostraDocumento();
      stato.ResumeTiming();
    }
    const int prima = qo::RigheLetteDallaGriglia();
    qo::SalvaGrigliaInRighe(false);
    lette += qo::RigheLetteDallaGriglia() - prima;
    qo::CalcolaTotaliDocumento();
  }
  stato.counters["righe_lette"] =
      benchmark::Counter(static_cast<double>(lette), benchmark::Counter::kAvgIterations);
  // The pauses are out of the thread's time too only when nothing runs in them: the shown
  // document is timed on its own below and taken off.
  double mostra = 0;
  if (rilette) {
    const double inizio = qo::bench::SecondiThread();
    for (int i = 0; i < 20; ++i) e.MostraDocumento();
    mostra = (qo::bench::SecondiThread() - inizio) / 20;
  }
  tempo.Riporta(stato, mostra);
  if (qo::ContaRighe() != NumRighe) stato.SkipWithError("righe perse");
  int collegate = 0;
  for (qo::ARTC* r = qo::RigheDocAttivo; r != nullptr; r = r->Pasucc)
    collegate += qo::ArticoloMemorizzato(r) != nullptr ? 1 : 0;
  stato.counters["righe_con_articolo"] = collegate;
  stato.SetItemsProcessed(stato.iterations() * NumRighe);
}

// The person's case of BM_GrigliaInRigheETotali1000 with every row read again: the document
// shown in the grid and then stored into its rows with the totals computed, both timed, so that
// work moved from the show into the save (or back) is seen. range(0): the articles in the
// registry.
void BM_MostraEGrigliaInRighe1000(benchmark::State& stato) {
  Editor& e = Editor::Unico();
  if (!PreparaArticoli(stato, e, 0)) return;
  const TempoPerArticoli tempo("mostra_e_griglia", NumRighe);
  std::int64_t lette = 0;
  for (auto _ : stato) {
    const int prima = qo::RigheLetteDallaGriglia();
    e.MostraDocumento();
    lette += qo::RigheLetteDallaGriglia() - prima;
    qo::SalvaGrigliaInRighe(false);
    qo::CalcolaTotaliDocumento();
  }
  // The grid rows read from their cells by the show (its totals panel), which the save takes.
  stato.counters["righe_lette_mostra"] =
      benchmark::Counter(static_cast<double>(lette), benchmark::Counter::kAvgIterations);
  tempo.Riporta(stato);
  if (qo::ContaRighe() != NumRighe) stato.SkipWithError("righe perse");
  stato.SetItemsProcessed(stato.iterations() * NumRighe);
}

// As BM_GrigliaInRigheETotali1000, with one row in ten whose code is missing from the registry
// and the articles decoded by description: those rows are looked up by code and description.
void BM_GrigliaInRigheCodiciMancanti1000(benchmark::State& stato) {
  Editor& e = Editor::Unico();
  if (!PreparaArticoli(stato, e, 1)) return;
  const bool rilette = stato.range(0) != 0;
  const bool decodifica = qo::DecodificaPerDescrizioneOk;
  qo::DecodificaPerDescrizioneOk = true;
  e.MostraDocumento(NumRighe, true);
  const TempoPerArticoli tempo(rilette ? "mancanti_rilette" : "mancanti_tenute", NumRighe);
  for (auto _ : stato) {
    if (rilette) {
      stato.PauseTiming();
      e.MostraDocumento(NumRighe, true);
      stato.ResumeTiming();
    }
    qo::SalvaGrigliaInRighe(false);
    qo::CalcolaTotaliDocumento();
  }
  double mostra = 0;
  if (rilette) {
    const double inizio = qo::bench::SecondiThread();
    for (int i = 0; i < 20; ++i) e.MostraDocumento(NumRighe, true);
    mostra = (qo::bench::SecondiThread() - inizio) / 20;
  }
  tempo.Riporta(stato, mostra);
  if (qo::ContaRighe() != NumRighe) stato.SkipWithError("righe perse");
  int collegate = 0;
  for (qo::ARTC* r = qo::RigheDocAttivo; r != nullptr; r = r->Pasucc)
    collegate += qo::ArticoloDellaRiga(r) != nullptr ? 1 : 0;
  stato.counters["righe_con_articolo"] = collegate;
  stato.SetItemsProcessed(stato.iterations() * NumRighe);
  qo::DecodificaPerDescrizioneOk = decodifica;
}

void BM_TotaliEditor1000(benchmark::State& stato) {
  Editor& e = Editor::Unico();
  if (*e.Errore() != '\0') {
    stato.SkipWithError(e.Errore());
    return;
  }
  e.MostraDocumento();
  for (auto _ : stato) qo::CalcolaTotaliDettaglio();
  stato.SetItemsProcessed(stato.iterations() * NumRighe);
}
BENCHMARK(BM_TotaliEditor1000)->Unit(benchmark::kMillisecond);

// A quantity typed in the middle row of a document of range(0) rows and Enter pressed;
// range(1) articles in the registry.
void BM_CellaQuantita(benchmark::State& stato) {
  Editor& e = Editor::Unico();
  if (!PreparaArticoli(stato, e, 1)) return;
  const int righe = static_cast<int>(stato.range(0));
  e.MostraDocumento(righe);
  qo::platform::Griglia& g = qo::GrigliaDettaglio();
  const int riga = (righe + 1) / 2;
  int n = 0;
  const TempoPerArticoli tempo("quantita", righe);
  for (auto _ : stato) {
    qo::PosizionaCellaSenzaEventi(qo::ColQuantita(), riga);
    g.ImpostaCella(qo::ColQuantita(), riga, QString::number(1 + n++ % 90));
    Invio();
  }
  tempo.Riporta(stato);
  if (g.currentColumn() == qo::ColQuantita()) stato.SkipWithError("il cursore non e' avanzato");
}

// An article code typed in the middle row of a document of range(0) rows and Enter pressed: the
// article found among range(1) and the row filled from it.
void BM_CellaCodice(benchmark::State& stato) {
  Editor& e = Editor::Unico();
  if (!PreparaArticoli(stato, e, 1)) return;
  const int righe = static_cast<int>(stato.range(0));
  e.MostraDocumento(righe);
  qo::platform::Griglia& g = qo::GrigliaDettaglio();
  const int riga = (righe + 1) / 2;
  int n = 0;
  const TempoPerArticoli tempo("codice", righe);
  for (auto _ : stato) {
    qo::PosizionaCellaSenzaEventi(qo::ColCodice(), riga);
    // A code typed on a row without description is looked up; one with it is kept as typed.
    g.ImpostaCella(qo::ColDescrizione(), riga, QString());
    g.ImpostaCella(qo::ColCodice(), riga, CodiceArticolo(1 + (n++ * 37) % ArticoliCaricati));
    Invio();
  }
  tempo.Riporta(stato);
  if (g.Cella(qo::ColDescrizione(), riga).isEmpty()) stato.SkipWithError("riga non riempita");
}

// Every benchmark with one registry size before the next size, so that each registry is
// written and loaded once a run.
const bool Registrati = [] {
  for (const std::int64_t articoli : ArticoliDeiGiri()) {
    if (articoli != MilioneArticoli) {
      benchmark::RegisterBenchmark("BM_GrigliaInRigheETotali1000", BM_GrigliaInRigheETotali1000)
          ->ArgNames({"rilette", "articoli"})
          ->Args({1, articoli})
          ->Args({0, articoli})
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("BM_MostraEGrigliaInRighe1000", BM_MostraEGrigliaInRighe1000)
          ->ArgNames({"articoli"})
          ->Args({articoli})
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("BM_GrigliaInRigheCodiciMancanti1000",
                                   BM_GrigliaInRigheCodiciMancanti1000)
          ->ArgNames({"rilette", "articoli"})
          ->Args({1, articoli})
          ->Args({0, articoli})
          ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("BM_CellaQuantita", BM_CellaQuantita)
        ->ArgNames({"righe", "articoli"})
        ->Args({20, articoli})
        ->Args({NumRighe, articoli})
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_CellaCodice", BM_CellaCodice)
        ->ArgNames({"righe", "articoli"})
        ->Args({20, articoli})
        ->Args({NumRighe, articoli})
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace

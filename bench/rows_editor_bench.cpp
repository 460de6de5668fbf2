// The rows editor of an invoice, shown offscreen with an articles registry of 100,000
// articles:
//  - a grid of 1,000 rows stored into the document's rows and the document's totals computed
//    (what the totals panel and the save do with the grid), with every row read again (the
//    grid just shown) and with the rows kept from the pass before;
//  - the same grid summed by the editor's own totals;
//  - one cell finished by the person: a quantity typed and Enter pressed (the row recomputed,
//    the cursor moved on, the totals panel refreshed), and an article code typed and Enter
//    pressed (the article looked up and the row filled), on documents of 20 and of 1,000
//    rows: the panel's totals read again only the rows that changed.

#include "bench/bench_support.h"
#include "documents/lines/entry/article_lookups.h"
#include "documents/lines/grid/column_positions.h"
#include "documents/lines/grid/document_rows_display.h"
#include "documents/lines/saving/editing_loop.h"
#include "documents/lines/totals/editor_totals.h"
#include "documents/lines/grid/grid_to_rows.h"
#include "documents/lines/entry/line_entry.h"
#include "documents/lines/entry/row_formulas.h"
#include "documents/lines/editor/rows_editor_preparation.h"
#include "documents/lines/editor/rows_editor_window.h"
#include "documents/lines/grid/rows_grid_columns.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/header/party_binding.h"
#include "documents/header/header_editor_window.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "platform/grid.h"
#include "platform/placeholder.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/default_archives.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

constexpr int NumRighe = 1000;
constexpr int NumArticoli = 100000;

QString CodiceArticolo(int i) {
  return QStringLiteral("A%1").arg(i, 6, 10, QLatin1Char('0'));
}

// The articles written straight into the registry's record file, in blocks.
bool ScriviArticoli(qo::RecArchivio* a) {
  QFile file(qo::DirArchivi + QStringLiteral("/ARTICOLI.A1R"));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QByteArray blocco;
  for (int i = 1; i <= NumArticoli; ++i) {
    qo::REC_254 testo;
    qo::PreparaTestoRecord(testo, true);
    qo::ScriviCampoNum(testo, CodiceArticolo(i), a, 1);
    qo::ScriviCampoNum(testo, QStringLiteral("Articolo %1").arg(i), a, 3);
    qo::ScriviCampoNum(testo, QStringLiteral("PZ"), a, 4);
    qo::ScriviCampoNum(testo, i % 3 == 0 ? QStringLiteral("10") : QStringLiteral("22"), a, 5);
    qo::ScriviCampoNum(testo, QStringLiteral("%1,50").arg(i % 20), a, 6);
    blocco += qo::ComponiRecordArchivio(a->TP_ARC, i, qo::StatoRecordValido, testo.s);
    if (blocco.size() > (1 << 22) || i == NumArticoli) {
      if (file.write(blocco) != blocco.size()) return false;
      blocco.resize(0);
    }
  }
  return file.flush();
}

bool ScriviAnagrafica(qo::RecArchivio* a, const std::vector<std::pair<int, QString>>& campi) {
  qo::REC_254 testo;
  qo::PreparaTestoRecord(testo, true);
  for (const auto& [numero, valore] : campi) qo::ScriviCampoNum(testo, valore, a, numero);
  std::int32_t codice = qo::NuovoCodiceInterno(a);
  return qo::SalvaNuovaAnagrafica(a, testo.s, codice) >= 0;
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

  // A document of article rows shown in the grid; the cursor on row 1.
  void MostraDocumento(int righe = NumRighe) const {
    qo::LiberaRigheDoc();
    for (int i = 1; i <= righe; ++i) {
      auto* riga = new qo::ARTC;
      qo::AzzeraRiga(*riga);
      riga->REC.CodArt = CodiceArticolo(1 + (i - 1) % NumArticoli);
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

 private:
  Editor() {
    qo::bench::PreparaCartellaBenchmark(dir_);
    qo::platform::ImpostaRegistroNonCostruiti([](const QString&) {});
    qo::TracciaAvvioAttiva = false;
    for (const QString& d : {qo::DirProgramma, qo::DirDati, qo::DirSys, qo::DirBackup, qo::DirAltri,
                             qo::DirTmp, qo::DirModuli})
      QDir().mkpath(d);
    qo::DirArchivi = qo::DirDati + QStringLiteral("/Archivi");
    QDir().mkpath(qo::DirArchivi);
    cartelle_.Ricorda();
    qo::ModoRete = false;
    qo::GestioneUtentiAttiva = false;
    qo::AnnoLavoro = qo::AnnoAttivo = qo::AnnoDocAttivo = 2024;
    qo::MeseLavoro = 5;
    qo::GiornoLavoro = 3;
    qo::NomeArchivioContatti = QStringLiteral("CONTATTI");
    for (int& n : qo::NumBollettari) n = 1;
    for (qo::Tarchivio tipo : {qo::AClienti7, qo::AFornitori7, qo::AArticoli78}) {
      qo::RecArchivio*& globale = qo::ArchivioStandard(tipo);
      qo::CreaContestoArchivio(globale);
      globale->TipoArc7 = tipo;
      globale->NOME_ARCH7 = qo::NomeArchivioStandard(tipo);
    }
    errore_ = "archivi non creati";
    if (!qo::CreaArchiviPredefiniti()) return;
    for (qo::Tarchivio tipo : {qo::AClienti7, qo::AFornitori7, qo::AArticoli78})
      if (!qo::ControllaArchivioEsiste(tipo)) return;
    errore_ = "anagrafiche non scritte";
    if (!ScriviAnagrafica(qo::ArchivioClienti, {{1, QStringLiteral("Rossi Srl")}}) ||
        !ScriviAnagrafica(qo::ArchivioFornitori, {{1, QStringLiteral("Ferramenta Spa")}}))
      return;
    if (!ScriviArticoli(qo::ArchivioArticoli)) return;
    qo::LiberaElementi(qo::ArchivioArticoli);
    errore_ = "archivi non caricati";
    if (qo::RicaricaArchiviVariati(4, true, true) || qo::ArchivioClienti->PE == nullptr) return;
    if (qo::ArchivioArticoli->PE == nullptr) return;

    qo::FormMfat3 = new qo::TFormMfat3;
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
  const char* errore_ = "";
};

void Invio() {
  QKeyEvent premuto(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(&qo::GrigliaDettaglio(), &premuto);
  QKeyEvent rilasciato(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(&qo::GrigliaDettaglio(), &rilasciato);
}

// range(0) 1: every row read again (the document shown anew before each pass, out of the
// time); 0: the rows kept from the pass before.
void BM_GrigliaInRigheETotali1000(benchmark::State& stato) {
  Editor& e = Editor::Unico();
  if (*e.Errore() != '\0') {
    stato.SkipWithError(e.Errore());
    return;
  }
  const bool rilette = stato.range(0) != 0;
  e.MostraDocumento();
  for (auto _ : stato) {
    if (rilette) {
      stato.PauseTiming();
      e.MostraDocumento();
      stato.ResumeTiming();
    }
    qo::SalvaGrigliaInRighe(false);
    qo::CalcolaTotaliDocumento();
  }
  if (qo::ContaRighe() != NumRighe) stato.SkipWithError("righe perse");
  int collegate = 0;
  for (qo::ARTC* r = qo::RigheDocAttivo; r != nullptr; r = r->Pasucc)
    collegate += qo::ArticoloMemorizzato(r) != nullptr ? 1 : 0;
  stato.counters["righe_con_articolo"] = collegate;
  stato.counters["articoli"] = qo::ArchivioArticoli->NUM_EL_ARCH;
  stato.SetItemsProcessed(stato.iterations() * NumRighe);
}
BENCHMARK(BM_GrigliaInRigheETotali1000)
    ->ArgName("rilette")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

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

// A quantity typed in the middle row of a document of range(0) rows and Enter pressed.
void BM_CellaQuantita(benchmark::State& stato) {
  Editor& e = Editor::Unico();
  if (*e.Errore() != '\0') {
    stato.SkipWithError(e.Errore());
    return;
  }
  const int righe = static_cast<int>(stato.range(0));
  e.MostraDocumento(righe);
  qo::platform::Griglia& g = qo::GrigliaDettaglio();
  const int riga = (righe + 1) / 2;
  int n = 0;
  for (auto _ : stato) {
    qo::PosizionaCellaSenzaEventi(qo::ColQuantita(), riga);
    g.ImpostaCella(qo::ColQuantita(), riga, QString::number(1 + n++ % 90));
    Invio();
  }
  if (g.currentColumn() == qo::ColQuantita()) stato.SkipWithError("il cursore non e' avanzato");
}
BENCHMARK(BM_CellaQuantita)->Arg(20)->Arg(NumRighe)->Unit(benchmark::kMicrosecond);

// An article code typed in the middle row of a document of range(0) rows and Enter pressed: the
// article found among 100,000 and the row filled from it.
void BM_CellaCodice(benchmark::State& stato) {
  Editor& e = Editor::Unico();
  if (*e.Errore() != '\0') {
    stato.SkipWithError(e.Errore());
    return;
  }
  const int righe = static_cast<int>(stato.range(0));
  e.MostraDocumento(righe);
  qo::platform::Griglia& g = qo::GrigliaDettaglio();
  const int riga = (righe + 1) / 2;
  int n = 0;
  for (auto _ : stato) {
    qo::PosizionaCellaSenzaEventi(qo::ColCodice(), riga);
    // A code typed on a row without description is looked up; one with it is kept as typed.
    g.ImpostaCella(qo::ColDescrizione(), riga, QString());
    g.ImpostaCella(qo::ColCodice(), riga, CodiceArticolo(1 + (n++ * 37) % NumArticoli));
    Invio();
  }
  if (g.Cella(qo::ColDescrizione(), riga).isEmpty()) stato.SkipWithError("riga non riempita");
}
BENCHMARK(BM_CellaCodice)->Arg(20)->Arg(NumRighe)->Unit(benchmark::kMicrosecond);

}  // namespace

// Posting a purchase invoice of 1,000 rows from the rows editor into every ledger
// (ContabilizzaDocumentoEditor): the stock of each article with a journal row and a
// current-quantity movement, the supplier's statement, the due dates and the cash journal. On a
// warehouse journal that already holds 100,000 rows and on an empty one: the two times must
// match (goal: under 20 ms).
//
// The posting runs as one act of the transaction journal, as the editor's posting does: before
// each write of the layer the journal appends what it replaces (the articles' old records, the
// sizes of the files appended to), without a sync, and empties itself at the end.
//
// Where the time goes (callgrind, instructions of the first posting of a run: 66M in all, of
// which 64M moving the articles): the stock fields formatted (FormattaNumero, 14M), the
// element packed from the record's bytes (6.4M), the record's formulas (5M), the journal rows
// composed and appended (4.8M), the records read in runs and decoded (4.4M), the rows'
// articles found (3.9M, once per run of the program) and the records written in runs (1.9M);
// the statement takes 0.8M, the cash journal 1M and the due dates 0.3M. The record's text is
// encoded once per write; its ASCII runs are encoded and decoded sixteen characters at a time.
//
// On a virtual machine the first touch of a fresh memory page costs more than a row's work:
// the update's journal rows are kept in deques and written a few dozen records at a time, so
// that a posting takes no new pages from the system. The articles' records are read in runs
// before the rows move and written back in runs when they have all moved: a system call costs
// more than a row's work too. The wall time also holds the syncs: the registration counter,
// written once for the statement movement and the cash-journal entries together, and each
// account's balances, replaced through a synced new file; on a machine whose disk is busy they
// are most of the difference from the CPU time.
//
// The supplier's statement holds 100 movements and is put back as it was after each posting
// (outside the timing): the statement is read and rewritten whole at each posting, so a
// statement that grew by one movement per iteration would make the time depend on how long
// the benchmark ran rather than on the posting.

#include "bench/bench_support.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/registration_numbers.h"
#include "document_header/current_document.h"
#include "document_header/header_store.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/instalments/instalments.h"
#include "document_lines/posting/document_posting.h"
#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/files/transaction_journal.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "platform/file_io.h"
#include "receivables/statements_ledger.h"
#include "receivables/statements_posting.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/default_archives.h"
#include "warehouse/warehouse_journal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr int NumRigheContabilizzazione = 1000;

[[noreturn]] void FermaContabilizzazione(const char* passo) {
  std::fprintf(stderr, "document_posting_bench: %s non riuscito\n", passo);
  std::abort();
}

QString Codice(int i) {
  return QStringLiteral("ART%1").arg(i, 5, 10, QLatin1Char('0'));
}

bool Aggiungi(qo::RecArchivio* a, const QString& nome, int campoNome) {
  qo::REC_254 testo;
  qo::PreparaTestoRecord(testo, true);
  qo::ScriviCampoNum(testo, nome, a, campoNome);
  std::int32_t codice = qo::NuovoCodiceInterno(a);
  return qo::SalvaNuovaAnagrafica(a, testo.s, codice) >= 0;
}

// A data folder with one supplier, 1,000 articles, the cash journal's accounts 1 to 3 and the
// year's warehouse journal and current-quantity file holding that many rows each.
class Archivi {
 public:
  explicit Archivi(int righeGiornale) {
    qo::bench::PreparaCartellaBenchmark(dir_);
    for (const QString& d : {qo::DirProgramma, qo::DirDati, qo::DirSys, qo::DirBackup, qo::DirAltri,
                             qo::DirTmp, qo::DirModuli, qo::DirPrimaNota})
      QDir().mkpath(d);
    qo::DirArchivi = qo::DirDati + QStringLiteral("/Archivi");
    QDir().mkpath(qo::DirArchivi);
    cartelle_.Ricorda();
    qo::ModoRete = false;
    qo::GestioneUtentiAttiva = false;
    qo::AnnoLavoro = qo::AnnoAttivo = qo::AnnoDocAttivo = 2024;
    qo::NomeArchivioContatti = QStringLiteral("CONTATTI");
    if (!qo::bench::CreaArchiviStandard()) FermaContabilizzazione("CreaArchiviPredefiniti");
    if (qo::RicaricaArchiviVariati(4, true, true)) FermaContabilizzazione("CaricaArchivio");
    if (!Aggiungi(qo::ArchivioFornitori, QStringLiteral("Ferramenta Spa"), 1))
      FermaContabilizzazione("SalvaNuovaAnagrafica");
    qo::RecArchivio* a = qo::ArchivioArticoli;
    for (int i = 1; i <= NumRigheContabilizzazione; ++i) {
      qo::REC_254 testo;
      qo::PreparaTestoRecord(testo, true);
      qo::ScriviCampoNum(testo, Codice(i), a, 1);
      qo::ScriviCampoNum(testo, QStringLiteral("Articolo numero %1").arg(i), a, 3);
      qo::ScriviCampoNum(testo, QStringLiteral("100"), a, 22);
      std::int32_t codice = qo::NuovoCodiceInterno(a);
      if (qo::SalvaNuovaAnagrafica(a, testo.s, codice) < 0)
        FermaContabilizzazione("SalvaNuovaAnagrafica");
    }
    qo::LiberaElementi(a);
    qo::LiberaElementi(qo::ArchivioFornitori);
    if (qo::RicaricaArchiviVariati(4, true, true) || a->NUM_EL_ARCH != NumRigheContabilizzazione ||
        qo::ArchivioFornitori->PE == nullptr)
      FermaContabilizzazione("RicaricaArchiviVariati");
    qo::ArchivioFornitori->DAT.CreatoEC_Ok = true;
    QStringList conti;
    conti << qo::RigheConto(QStringLiteral("C"), true, 1, 0, QStringLiteral("Acquisti"))
          << qo::RigheConto(QStringLiteral("C"), true, 2, 0, QStringLiteral("IVA su acquisti"))
          << qo::RigheConto(QStringLiteral("C"), true, 3, 0, QStringLiteral("Fornitori"));
    if (!qo::platform::SalvaFileIntero(
            qo::PercorsoConti(),
            (conti.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1()))
      FermaContabilizzazione("Conti.Dat");
    for (bool quantita : {false, true}) {
      QByteArray dati(qsizetype(righeGiornale + 1) * qo::DimRecPnotaMag, '\0');
      dati[qo::DimRecPnotaMag - 1] = 'N';
      qo::REC_PNOT2v r;
      r.PNA = 2024;
      r.TpMovPN = 1;
      r.QTA = 1;
      r.CodArt3 = Codice(1);
      for (int i = 1; i <= righeGiornale; ++i) {
        r.NumPN = i;
        const QByteArray b = qo::CompattaRecPnota(r);
        std::copy(b.cbegin(), b.cend(), dati.begin() + qsizetype(i) * qo::DimRecPnotaMag);
      }
      if (!qo::platform::SalvaFileIntero(qo::NomeFilePnotaMag(2024, quantita), dati))
        FermaContabilizzazione("SalvaFileIntero");
    }
    fornitori_ = qo::ArchivioFornitori->PE->CodiceInt;
    // The supplier's statement: 100 movements of earlier invoices, then kept as it is now.
    qo::IniziaSerieNumeri();
    qo::IniziaSerieEstrattiConto();
    for (int i = 1; i <= 100; ++i) {
      qo::Documento fattura;
      fattura.Tipo = qo::TipoDocFatturaAcquisto;
      fattura.Anno = 2024;
      fattura.Numero = i;
      if (!qo::AggiornaEstrattoConto(fattura, qo::ArchivioFornitori, qo::ArchivioFornitori->PE,
                                     1 + i % 28, 1 + i % 2, 2024, QStringLiteral("V/s Fattura"),
                                     QString::number(i), 0.0, 100.0 + i, 1))
        FermaContabilizzazione("AggiornaEstrattoConto");
    }
    if (!qo::ConcludiSerieEstrattiConto(true) || !qo::ConcludiSerieNumeri())
      FermaContabilizzazione("ConcludiSerieEstrattiConto");
    for (const QString& estensione : {QStringLiteral("ARC"), QStringLiteral("KEY")}) {
      const QString percorso =
          qo::NomeFileEstrattoConto(qo::ArchivioFornitori->NUMARCH, estensione);
      QByteArray dati;
      if (!qo::platform::LeggiFileIntero(percorso, dati)) FermaContabilizzazione("LeggiFileIntero");
      estratto_.emplace_back(percorso, dati);
    }
  }
  void Attiva() const { cartelle_.Attiva(); }
  // The statement put back as it was before the posting.
  void RipristinaEstratto() const {
    for (const auto& [percorso, dati] : estratto_) {
      QFile file(percorso);
      if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(dati) != dati.size())
        FermaContabilizzazione("RipristinaEstratto");
    }
  }
  std::int32_t Fornitore() const { return fornitori_; }

 private:
  QTemporaryDir dir_;
  qo::bench::CartelleFixture cartelle_;
  std::int32_t fornitori_ = 0;
  std::vector<std::pair<QString, QByteArray>> estratto_;
};

// The invoice in the editor: its header, its 1,000 rows and three instalments in the grid.
void PreparaFattura(const Archivi& archivi) {
  if (qo::FormMfat3 == nullptr) qo::FormMfat3 = new qo::TFormMfat3;
  qo::TipoDocAttivo = qo::TipoDocFatturaAcquisto;
  qo::NumDocAttivo = 12;
  qo::AnnoDocAttivo = 2024;
  qo::Rec_TestFatt2v& t = qo::TestataDocAttiva.REC;
  t = qo::Rec_TestFatt2v{};
  t.DGG = 15;
  t.DMM = 3;
  t.DAA = 2024;
  t.NUM_FATT = 12;
  t.ALFN_FATT2 = QStringLiteral("12");
  t.NomeDoc = QStringLiteral("Fattura");
  t.TipoDocForn2 = 11;  // delivered with the invoice: journal rows and current quantity
  t.NOMECLIFATT = archivi.Fornitore();
  if (!qo::CaricaTabellaScadenze(
          QStringLiteral("3|30/04/2024|4.000,00|31/05/2024|4.000,00|30/06/2024|4.000,00|")))
    FermaContabilizzazione("CaricaTabellaScadenze");
  qo::LiberaRigheDoc();
  for (int i = 1; i <= NumRigheContabilizzazione; ++i) {
    auto* riga = new qo::ARTC;
    qo::AzzeraRiga(*riga);
    riga->REC.CodArt = Codice(i);
    riga->REC.DSCR = QStringLiteral("Articolo numero %1").arg(i);
    riga->REC.UM3 = QStringLiteral("PZ");
    riga->REC.QTA1 = 1 + i % 5;
    riga->REC.PRZ = 0.25 * (i % 40 + 1);
    riga->REC.CstUlt = riga->REC.PRZ;
    riga->REC.IVA3 = 22;
    qo::AccodaRiga(riga);
  }
}

qo::OpzioniContabilizzazione TutteLeVoci() {
  qo::OpzioniContabilizzazione op;
  op.Magazzino = op.EstrattoConto = op.Scadenze = op.PrimaNota = true;
  op.Imponibile = QStringLiteral("10.000,00");
  op.Imposta = QStringLiteral("2.200,00");
  op.Totale = QStringLiteral("12.200,00");
  op.Righe = qo::RigheDaListaPnota(QStringLiteral("S|01|EAF01|S|02|EIV01|S|03|ETF01|N|01|E0001|"));
  return op;
}

void BM_ContabilizzaFatturaAcquisto1000Righe(benchmark::State& stato) {
  static Archivi vuoto(0);
  static Archivi pieno(100000);
  const Archivi& archivi = stato.range(0) == 0 ? vuoto : pieno;
  archivi.Attiva();
  qo::ConversioneDescrizioni = 1;
  qo::AggiornaAnagraficaDaEC = 0;
  qo::ScadenzeInEstrattoConto = 0;
  qo::IvaPerCassaOk = false;
  PreparaFattura(archivi);
  const qo::OpzioniContabilizzazione op = TutteLeVoci();
  constexpr std::uint8_t tutti = qo::AggiornatoMagazzino | qo::AggiornatoEstrattoConto |
                                 qo::AggiornatoScadenze | qo::AggiornatoPrimaNota;
  for (auto _ : stato) {
    qo::StatoScaricatoTestata = 0;
    // One act, as the editor posts it: the journal records what each write replaces first.
    qo::AttoUnico atto(QStringLiteral("Contabilizzazione"));
    if (qo::ContabilizzaDocumentoEditor(qo::DocumentoAttivoInSerie(), false, op) != tutti)
      FermaContabilizzazione("ContabilizzaDocumentoEditor");
    if (!atto.Concludi()) FermaContabilizzazione("Concludi");
    stato.PauseTiming();
    archivi.RipristinaEstratto();
    stato.ResumeTiming();
  }
  qo::LiberaRigheDoc();
  stato.SetItemsProcessed(stato.iterations() * NumRigheContabilizzazione);
}
BENCHMARK(BM_ContabilizzaFatturaAcquisto1000Righe)
    ->Arg(0)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

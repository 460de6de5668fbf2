// Turning 1,000 delivery notes of 20 rows each into deferred invoices through the transfer
// engine (one invoice per delivery note): every note read and marked, every invoice written
// with its reference row, its totals and the last-number file (goal: under 2 s). The rows'
// articles are in an articles registry of 1,000 records, as in an office.
//
// What remains is mostly opening each store file again for every document (about twenty
// opens per note and invoice); the rows file's last size is written in place, without the
// sync per document that a replaced file needed.

#include "bench/bench_support.h"
#include "document_header/current_document.h"
#include "document_output/transfer/document_transfer.h"
#include "documents/store/document.h"
#include "documents/store/document_io.h"
#include "documents/store/document_totals.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_codes.h"
#include "foundation/files/logs.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "platform/file_io.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/default_archives.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr int NumDdt = 1000;
constexpr int RighePerDdt = 20;
constexpr int NumArticoliTrasferimento = 1000;

[[noreturn]] void FermaTrasferimento(const char* passo) {
  std::fprintf(stderr, "document_transfer_bench: %s non riuscito\n", passo);
  std::abort();
}

class ArchivioDdt {
 public:
  ArchivioDdt() {
    qo::bench::PreparaCartellaBenchmark(dir_);
    for (const QString& d : {qo::DirProgramma, qo::DirDati, qo::DirSys, qo::DirAltri, qo::DirTmp})
      QDir().mkpath(d);
    qo::DirArchivi = qo::DirDati + QStringLiteral("/Archivi");
    QDir().mkpath(qo::DirArchivi);
    qo::ModoRete = false;
    // The startup trace covers only the first minutes after the program starts; a transfer of
    // a month's notes runs later, so the trace line per file read is not part of it.
    qo::TracciaAvvioAttiva = false;
    qo::AnnoLavoro = qo::AnnoAttivo = qo::AnnoDocAttivo = 2024;
    qo::MeseLavoro = 5;
    qo::GiornoLavoro = 3;
    cartelle_.Ricorda();
    // The registries of this fixture, the articles holding the rows' codes among 1,000.
    qo::NomeArchivioContatti = QStringLiteral("CONTATTI");
    if (!qo::bench::CreaArchiviStandard()) FermaTrasferimento("CreaArchiviPredefiniti");
    if (qo::RicaricaArchiviVariati(4, true, true)) FermaTrasferimento("CaricaArchivio");
    qo::RecArchivio* a = qo::ArchivioArticoli;
    for (int i = 1; i <= NumArticoliTrasferimento; ++i) {
      qo::REC_254 testo;
      qo::PreparaTestoRecord(testo, true);
      qo::ScriviCampoNum(testo, QStringLiteral("ART%1").arg(i, 4, 10, QLatin1Char('0')), a, 1);
      qo::ScriviCampoNum(testo, QStringLiteral("Articolo numero %1").arg(i), a, 3);
      std::int32_t codice = qo::NuovoCodiceInterno(a);
      if (qo::SalvaNuovaAnagrafica(a, testo.s, codice) < 0) FermaTrasferimento("SalvaNuovaAnagrafica");
    }
    qo::LiberaElementi(a);
    if (qo::RicaricaArchiviVariati(4, true, true) || a->NUM_EL_ARCH != NumArticoliTrasferimento)
      FermaTrasferimento("RicaricaArchiviVariati");
    for (qo::Tarchivio tipo : {qo::AClienti7, qo::AFornitori7, qo::AArticoli78})
      archivi_.push_back({tipo, qo::ArchivioStandard(tipo)});
    // The books of the year, empty, so that no save asks to create them.
    for (int tipo : {qo::TipoDocFattura, qo::TipoDocDdt})
      for (const char* est : {"KEY", "TST", "DTT"})
        if (!qo::platform::SalvaFileIntero(
                qo::NomeFileDoc(tipo, 2024, 0, QString::fromLatin1(est), false), {}))
          FermaTrasferimento("SalvaFileIntero");
    for (int n = 1; n <= NumDdt; ++n) {
      qo::Documento d;
      d.Tipo = qo::TipoDocDdt;
      d.Anno = 2024;
      d.Numero = n;
      d.Chiave = qo::ChiaveDocAzzerata();
      d.Testata = qo::TestataDocNuova();
      qo::Rec_TestFatt2v& t = d.Testata.REC;
      t.DGG = static_cast<std::uint16_t>(1 + n % 28);
      t.DMM = 3;
      t.DAA = 2024;
      t.NUM_FATT = n;
      t.NOMECLIFATT = 1 + n % 50;
      t.DestFattNom1 = QStringLiteral("Cliente %1").arg(t.NOMECLIFATT);
      d.Chiave.REC.NOMECLIFATT = t.NOMECLIFATT;
      d.Chiave.DataDoc = qo::CodificaData(t.DGG, 3, 2024);
      for (int r = 1; r <= RighePerDdt; ++r) {
        qo::Rec_DettFatt2v rec;
        rec.CodArt = QStringLiteral("ART%1").arg(r, 4, 10, QLatin1Char('0'));
        rec.DSCR = QStringLiteral("Articolo %1 del documento %2").arg(r).arg(n);
        rec.QTA1 = r;
        rec.PRZ = 1.25 * r;
        rec.IVA3 = 22;
        d.Righe.Accoda(rec);
      }
      qo::CalcolaTotaliDocumento(d);
      if (!qo::ScriviDocumento(d, false, true)) FermaTrasferimento("ScriviDocumento");
    }
    copia_ = dir_.path() + QStringLiteral("/copia");
    QDir().mkpath(copia_);
    for (const QFileInfo& f : QDir(qo::DirArchivi).entryInfoList(QDir::Files))
      if (!QFile::copy(f.absoluteFilePath(), copia_ + QLatin1Char('/') + f.fileName()))
        FermaTrasferimento("copia");
  }
  // The store as it was before any transfer, with this fixture's folders and registries.
  void Ripristina() const {
    cartelle_.Attiva();
    for (const auto& [tipo, archivio] : archivi_) qo::ArchivioStandard(tipo) = archivio;
    QDir archivi(qo::DirArchivi);
    for (const QFileInfo& f : archivi.entryInfoList(QDir::Files))
      QFile::remove(f.absoluteFilePath());
    for (const QFileInfo& f : QDir(copia_).entryInfoList(QDir::Files))
      QFile::copy(f.absoluteFilePath(), archivi.filePath(f.fileName()));
  }

 private:
  QTemporaryDir dir_;
  QString copia_;
  qo::bench::CartelleFixture cartelle_;
  std::vector<std::pair<qo::Tarchivio, qo::RecArchivio*>> archivi_;
};

void BM_Trasferisci1000DdtInFatture(benchmark::State& stato) {
  static ArchivioDdt archivio;
  qo::OpzioniTrasferimento o;
  o.TipoTrasf = 5;
  o.SpinEdit4_Anno = 2024;
  o.SpinEdit3 = 1;
  o.DateTimePicker3 = QDate(2024, 5, 3);
  o.RadioGroup1 = 2;
  // The invoices are reopened by the document editor after the run (its own save, not the
  // engine's); the bench has no editor, and the default service's notice per document would
  // be measured instead.
  qo::ServiziTrasferimenti().GestioneDocumento = [](int, int, int, int, int) {};
  for (auto _ : stato) {
    stato.PauseTiming();
    archivio.Ripristina();
    stato.ResumeTiming();
    const qo::EsitoTrasferimento esito = qo::EseguiTrasferimento(o, false);
    if (esito.Ultimo != NumDdt) FermaTrasferimento("EseguiTrasferimento");
  }
  stato.SetItemsProcessed(stato.iterations() * NumDdt);
}

BENCHMARK(BM_Trasferisci1000DdtInFatture)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

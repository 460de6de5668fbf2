// Importing 1,000 received e-invoices (FPR12, five rows each, twenty suppliers already in the
// registry) into the purchase invoices of a year in one run, as the import window makes of the
// files chosen together, each as a new document with its acquisition record (goal: under 5
// seconds for the thousand). The floor is reading the
// bytes of the same files.

#include "bench/bench_support.h"
#include "document_header/current_document.h"
#include "documents/store/document_io.h"
#include "documents/store/store_files.h"
#include "documents/types/document_type_codes.h"
#include "einvoice/import/document_import.h"
#include "einvoice/import/duplicate_index.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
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

namespace {

// With 20 suppliers taken in turn by n % NumFornitori, each one issues 50 of the 1,000 invoices.
constexpr int NumFatture = 1000;
constexpr int NumFornitori = 20;

// Ends the process when the fixture cannot be built, naming the failed step: the constructor has
// no benchmark state on which to report an error.
[[noreturn]] void FermaImport(const char* passo) {
  std::fprintf(stderr, "einvoice_import_bench: %s non riuscito\n", passo);
  std::abort();
}

// Eleven digits, the leading zero included: supplier 3 gets 01234567003. The registry, the XML and
// the file names all take the number from here, so the supplier in an invoice agrees with the one
// in the registry.
QString PartitaIva(int f) { return QStringLiteral("0%1").arg(1234567000 + f); }

// Builds the whole invoice n in memory. The supplier, date, prices and article codes are all
// derived from n, so every run of the benchmark imports the same content.
QByteArray XmlFattura(int n) {
  const int f = n % NumFornitori;
  QString righe;
  double imponibile = 0;
  for (int r = 1; r <= 5; ++r) {
    // Each row has quantity 2, so the taxable total is 300 + 10 * (n % 7). Invoice 1 has prices
    // 11, 21, 31, 41 and 51, a total of 310, 68.20 of tax and 378.20 to pay.
    const double prezzo = 10.0 * r + n % 7;
    imponibile += 2 * prezzo;
    // The second marker occurs twice, so the article code and the description carry the same
    // number: row 3 of invoice 7 has 3 * 100 + 7 = 307. Prices are written with a point and two
    // decimals.
    righe += QStringLiteral("<DettaglioLinee><NumeroLinea>%1</NumeroLinea><CodiceArticolo><CodiceTipo>FORN</CodiceTipo>"
                            "<CodiceValore>C%2</CodiceValore></CodiceArticolo><Descrizione>Articolo %2 della fattura %3"
                            "</Descrizione><Quantita>2.00</Quantita><UnitaMisura>PZ</UnitaMisura><PrezzoUnitario>%4"
                            "</PrezzoUnitario><PrezzoTotale>%5</PrezzoTotale><AliquotaIVA>22.00</AliquotaIVA></DettaglioLinee>")
                 .arg(r)
                 .arg(r * 100 + n % 50)
                 .arg(n)
                 .arg(prezzo, 0, 'f', 2)
                 .arg(2 * prezzo, 0, 'f', 2);
  }
  // The taxable total is a multiple of ten, so 22% of it fits in two decimals and the amounts
  // written below agree with each other without rounding differences.
  const double imposta = imponibile * 0.22;
  // Each arg fills every occurrence of the lowest marker left, so the order of the calls is the
  // order of the numbers, and one call serves the repeated %1, %2 and %6. The rows go in as %7
  // before %8 and %9 are filled: they must not contain a percent sign followed by a digit, or the
  // later calls would write into them.
  return QStringLiteral(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><p:FatturaElettronica versione=\"FPR12\" "
             "xmlns:p=\"http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2\"><FatturaElettronicaHeader>"
             "<DatiTrasmissione><IdTrasmittente><IdPaese>IT</IdPaese><IdCodice>%1</IdCodice></IdTrasmittente>"
             "<ProgressivoInvio>%2</ProgressivoInvio><FormatoTrasmissione>FPR12</FormatoTrasmissione>"
             "<CodiceDestinatario>0000000</CodiceDestinatario></DatiTrasmissione><CedentePrestatore><DatiAnagrafici>"
             "<IdFiscaleIVA><IdPaese>IT</IdPaese><IdCodice>%1</IdCodice></IdFiscaleIVA><Anagrafica><Denominazione>"
             "Fornitore %3 Srl</Denominazione></Anagrafica><RegimeFiscale>RF01</RegimeFiscale></DatiAnagrafici><Sede>"
             "<Indirizzo>Via Roma 1</Indirizzo><CAP>20100</CAP><Comune>Milano</Comune><Provincia>MI</Provincia>"
             "<Nazione>IT</Nazione></Sede></CedentePrestatore><CessionarioCommittente><DatiAnagrafici><CodiceFiscale>"
             "RSSMRA80A01F205X</CodiceFiscale><Anagrafica><Denominazione>Cartoleria</Denominazione></Anagrafica>"
             "</DatiAnagrafici><Sede><Indirizzo>Via Po 2</Indirizzo><CAP>10100</CAP><Comune>Torino</Comune>"
             "<Nazione>IT</Nazione></Sede></CessionarioCommittente></FatturaElettronicaHeader><FatturaElettronicaBody>"
             "<DatiGenerali><DatiGeneraliDocumento><TipoDocumento>TD01</TipoDocumento><Divisa>EUR</Divisa>"
             "<Data>2024-%4-%5</Data><Numero>%2</Numero><ImportoTotaleDocumento>%6</ImportoTotaleDocumento>"
             "</DatiGeneraliDocumento></DatiGenerali><DatiBeniServizi>%7<DatiRiepilogo><AliquotaIVA>22.00</AliquotaIVA>"
             "<ImponibileImporto>%8</ImponibileImporto><Imposta>%9</Imposta></DatiRiepilogo></DatiBeniServizi>"
             "<DatiPagamento><CondizioniPagamento>TP02</CondizioniPagamento><DettaglioPagamento><ModalitaPagamento>MP05"
             "</ModalitaPagamento><DataScadenzaPagamento>2024-12-31</DataScadenzaPagamento><ImportoPagamento>%6"
             "</ImportoPagamento></DettaglioPagamento></DatiPagamento></FatturaElettronicaBody></p:FatturaElettronica>")
      .arg(PartitaIva(f))
      .arg(n)
      .arg(f)
      .arg(1 + n % 12, 2, 10, QLatin1Char('0'))
      .arg(1 + n % 28, 2, 10, QLatin1Char('0'))
      .arg(imponibile + imposta, 0, 'f', 2)
      .arg(righe)
      .arg(imponibile, 0, 'f', 2)
      .arg(imposta, 0, 'f', 2)
      .toUtf8();
}

// The office the invoices arrive at: folders, registries with the twenty suppliers, and the XML
// files on disk. It is built once; StoreVuoto then brings back the empty purchase store before
// each import, while suppliers and files remain.
class Ambiente {
 public:
  Ambiente() {
    qo::bench::PreparaCartellaBenchmark(dir_);
    for (const QString& d : {qo::DirProgramma, qo::DirDati, qo::DirSys, qo::DirBackup, qo::DirAltri, qo::DirTmp,
                             qo::DirModuli, qo::DirPrimaNota})
      QDir().mkpath(d);
    // These two folders are derived from DirDati, so they are set after the benchmark folder has
    // been prepared, and before the registries are created in them.
    qo::DirArchivi = qo::DirDati + QStringLiteral("/Archivi");
    qo::DirFattureElettroniche = qo::DirDati + QStringLiteral("/FattureXml");
    QDir().mkpath(qo::DirArchivi);
    QDir().mkpath(qo::DirFattureElettroniche);
    ricevute_ = dir_.path() + QStringLiteral("/Ricevute");
    QDir().mkpath(ricevute_);
    qo::ModoRete = false;
    qo::AnnoLavoro = qo::AnnoDocAttivo = 2024;
    qo::NomeArchivioContatti = QStringLiteral("CONTATTI");
    if (!qo::bench::CreaArchiviStandard()) FermaImport("CreaArchiviPredefiniti");
    qo::RecArchivio* a = qo::ArchivioFornitori;
    // The structure loaded first: the records are written with its fields and size class
    // (without it they come out of the wrong length and the registry reads as damaged).
    if (!qo::CaricaArchivio(a, a->NOME_ARCH7, false, true)) FermaImport("CaricaArchivio");
    for (int f = 0; f < NumFornitori; ++f) {
      qo::REC_254 testo;
      qo::PreparaTestoRecord(testo, true);
      // The name written here is the one XmlFattura gives to the same f, just as the VAT number
      // comes from the same function.
      qo::ScriviCampoNum(testo, QStringLiteral("Fornitore %1 Srl").arg(f), a, 1);
      qo::ScriviCampoNum(testo, PartitaIva(f), a, 9);
      std::int32_t codice = qo::NuovoCodiceInterno(a);
      if (qo::SalvaNuovaAnagrafica(a, testo.s, codice) < 0) FermaImport("SalvaNuovaAnagrafica");
    }
    // The registry is emptied from memory and loaded again from its file; the count proves that
    // all the suppliers were really written and can be read back.
    qo::LiberaElementi(a);
    if (!qo::CaricaArchivio(a, a->NOME_ARCH7, false, true) || a->NUM_EL_ARCH != NumFornitori)
      FermaImport("CaricaArchivio");
    for (int n = 1; n <= NumFatture; ++n) {
      // The name joins the supplier's number and the invoice number on five digits: invoice 1
      // becomes IT01234567001_00001.xml. The number keeps the names distinct among the 50 files of
      // one supplier.
      QFile f(ricevute_ + QStringLiteral("/IT%1_%2.xml").arg(PartitaIva(n % NumFornitori)).arg(n, 5, 10, QLatin1Char('0')));
      if (!f.open(QIODevice::WriteOnly) || f.write(XmlFattura(n)) < 0) FermaImport("file");
      file_ << f.fileName();
    }
    // Recorded last, when every folder has its final value, since Attiva goes back to what is
    // recorded here.
    cartelle_.Ricorda();
  }
  void Attiva() const { cartelle_.Attiva(); }
  const QStringList& File() const { return file_; }
  // An empty store of the year's purchase invoices, and no year folder.
  void StoreVuoto() const {
    // Type, year and series are set first because the file names below are asked for without them
    // and depend on the active document.
    qo::TipoDocAttivo = qo::TipoDocFatturaAcquisto;
    qo::AnnoDocAttivo = 2024;
    qo::ImpostaBollettario(0);
    // Removes both variants of each name, so nothing of the previous iteration is left: otherwise
    // the invoices would meet documents already imported.
    for (const char* est : {"KEY", "TST", "DTT", "STR", "NID"}) {
      QFile::remove(qo::NomeFileDoc(QString::fromLatin1(est), false));
      QFile::remove(qo::NomeFileDoc(QString::fromLatin1(est), true));
    }
    // Opening for writing is enough to create an empty file. The three main files must exist
    // before the import, while STR and NID are left absent.
    for (const char* est : {"KEY", "TST", "DTT"}) {
      QFile f(qo::NomeFileDoc(QString::fromLatin1(est), false));
      if (!f.open(QIODevice::WriteOnly)) FermaImport("archivio");
    }
    QDir(qo::DirFattureElettroniche + QStringLiteral("/Anno_2024")).removeRecursively();
  }

 private:
  QTemporaryDir dir_;
  qo::bench::CartelleFixture cartelle_;
  QString ricevute_;
  QStringList file_;
};

// Both benchmarks use this one environment, so the floor reads exactly the files that the import
// reads, whichever of the two runs first.
Ambiente& Unico() {
  static Ambiente a;
  return a;
}

void BM_ImportaMilleFattureRicevute(benchmark::State& state) {
  Ambiente& a = Unico();
  a.Attiva();
  // Starts from the default parameters and changes only the three options below, so the result
  // also depends on those defaults.
  qo::ParametriImportazioneDoc p = qo::ParametriImportazionePredefiniti();
  p.RadioGroup3 = 0;
  p.RadioGroup5 = 2;
  p.CheckBox_CpXml = false;
  qo::ContestoImportazioneDoc c;
  c.tipo = qo::TipoDocFatturaAcquisto;
  c.anno = 2024;
  for (auto _ : state) {
    // Emptying the store is preparation and stays out of the time measured.
    state.PauseTiming();
    a.StoreVuoto();
    state.ResumeTiming();
    // The session lives in the inner block, so its end is included in the timed part and comes
    // before the store is read back for the check.
    int importati = 0;
    {
      // One run, as the import window makes of the files chosen together.
      qo::SessioneImportazioneDoc sessione;
      // The comparison counts as 1 for an imported invoice and 0 for any other outcome, so the sum
      // reaches NumFatture only if every file became a document.
      for (const QString& f : a.File())
        importati += qo::ImportaFatturaElettronica(f, p, c).esito == qo::EsitoImportazioneDoc::Importato;
    }
    if (importati != NumFatture) state.SkipWithError("non tutte le fatture importate");
    // The suppliers are those of the registry, never the code of a new one.
    state.PauseTiming();
    // The store was empty, so number 1 of series 0 is the first document of this run. The check is
    // done with the timer paused.
    const std::optional<qo::Documento> primo = qo::LeggiDocumento(qo::TipoDocFatturaAcquisto, 2024, 0, 1);
    // The presence of the document is tested first, because the other conditions read its header.
    if (!primo || primo->Testata.REC.NOMECLIFATT <= 0 || primo->Testata.REC.NOMECLIFATT == 9999993)
      state.SkipWithError("fornitore non trovato nell'archivio");
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * NumFatture);
}
// The number of iterations is fixed because each one imports a thousand files and needs an untimed
// cleaning before it; the library would otherwise choose the count by itself.
BENCHMARK(BM_ImportaMilleFattureRicevute)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor: the same files read from disk.
void BM_LeggiMilleFattureRicevute(benchmark::State& state) {
  Ambiente& a = Unico();
  a.Attiva();
  for (auto _ : state) {
    qint64 totale = 0;
    for (const QString& f : a.File()) {
      QFile file(f);
      if (file.open(QIODevice::ReadOnly)) totale += file.readAll().size();
    }
    // Using the sum keeps the compiler from dropping the reads as work without a result.
    benchmark::DoNotOptimize(totale);
  }
  state.SetItemsProcessed(state.iterations() * NumFatture);
}
BENCHMARK(BM_LeggiMilleFattureRicevute)->Unit(benchmark::kMillisecond);

}  // namespace

// The FatturaPA writer: 1,000 invoices of 20 rows each written in memory (invoices per second
// in items_per_second), the same written to their files durably (the goal is at least 2,000 a
// second on the clock), one by one as the program's save writes one and in one batch, and the
// same written and then validated with the official schema when the reference data are beside
// the checkout. The files go to one year folder that fills as a person's does (every round
// writes 1,000 new ones); the floor in the same run is an atomic save with a sync of each
// file's same bytes, and of the folder after each file saved alone (atomico_al_secondo); for the
// batch also the same bytes with one sync of the disk for the whole batch (lotto_al_secondo):
// what the disk allows. The program's own "crea XML" batch of the output window is measured too
// (BM_CreaXmlDalleUscite): invoices stored in the year's document store, read back, each shown
// in its e-invoice window and created as a person's click creates it, against the floor of the
// same bytes saved through the platform's batch whole-file save in the same run.

#include "einvoice/writer/fatturapa_writer.h"

#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "document_output/batch_output.h"
#include "documents/store/document_io.h"
#include "documents/store/store_files.h"
#include "documents/test_registries.h"
#include "documents/types/document_type_codes.h"
#include "einvoice/data/einvoice_data_text.h"
#include "einvoice/einvoice_windows.h"
#include "einvoice/window/document_xml_window.h"
#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/settings/company_identity.h"
#include "foundation/settings/last_used_values.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <vector>

namespace {

constexpr int kFatture = 1000;
constexpr int kRighe = 20;

struct FatturaProva {
  qo::Documento doc;
  qo::DatiFatturaElettronica dati;
};

qo::RecDatiMittenteFE Azienda() {
  qo::RecDatiMittenteFE a;
  a.IdPaeseTrasmittente = a.IdPaese = a.NazioneSede = "IT";
  a.IdCodiceTrasmittente = a.IdCodice = "00743110157";
  a.Denominazione = "Cartoleria Rossi & C. S.r.l.";
  a.IndirizzoSede = "Via Roma 12";
  a.CapSede = "20121";
  a.ComuneSede = "Milano";
  a.ProvinciaSede = "MI";
  return a;
}

const std::vector<FatturaProva>& Fatture() {
  static const std::vector<FatturaProva> fatture = [] {
    std::vector<FatturaProva> v(kFatture);
    for (int n = 0; n < kFatture; ++n) {
      FatturaProva& f = v[static_cast<std::size_t>(n)];
      qo::Rec_TestFatt2v& t = f.doc.Testata.REC;
      t.NumDoc = t.NUM_FATT = n + 1;
      t.ALFN_FATT2 = QString::number(n + 1);
      t.DGG = 15;
      t.DMM = 3;
      t.DAA = 2024;
      t.DestFattNom1 = "Bianchi Forniture S.p.A.";
      t.DestFattInd = "Corso Italia 5";
      t.DestFattCit = "Forlì";
      t.Cap = "47121";
      t.Prov = "FC";
      t.PartitaIva = "IT01234560157";
      double imponibile = 0;
      for (int r = 0; r < kRighe; ++r) {
        qo::Rec_DettFatt2v rec;
        rec.CodArt = QStringLiteral("ART%1").arg(r);
        rec.DSCR = QStringLiteral("Articolo di cancelleria numero %1 & accessori").arg(r);
        rec.UM3 = "pz";
        rec.QTA1 = 1 + r % 5;
        rec.PRZ = 2.5 + r;
        rec.IVA3 = 22;
        imponibile += rec.QTA1 * rec.PRZ;
        f.doc.Righe.Accoda(rec);
      }
      t.ALQ_IVA[1] = 22;
      t.TOTALI_IMP[1] = imponibile;
      t.TOT_IMPONIBILE = imponibile;
      t.TOT_IMPOSTA = imponibile * 0.22;
      t.TOT_FATTURA = imponibile * 1.22;
      f.dati.Ed_CodUf1 = "ABC1234";
      f.dati.Ed_NumInvio1 = QString::number(n + 1);
      f.dati.Ed_ProgrFile1 = QStringLiteral("%1").arg(n + 1, 5, 10, QLatin1Char('0'));
      f.dati.RadioButton_UPA6 = false;
      f.dati.RadioButton_Prv6 = true;
    }
    return v;
  }();
  return fatture;
}

void BM_ScritturaFatture(benchmark::State& state) {
  std::vector<FatturaProva> fatture = Fatture();
  qo::RecDatiMittenteFE azienda = Azienda();
  qo::ImpostazioniFatturaXml imp;
  imp.titoloFinestra = QStringLiteral("FatturaProva elettronica");
  qint64 byte = 0;
  for (auto _ : state) {
    for (FatturaProva& f : fatture) {
      const qo::EsitoFatturaXml e = qo::ScriviFatturaXml(f.doc, f.dati, azienda, imp);
      byte += e.xml.size();
      benchmark::DoNotOptimize(e.errori);
    }
  }
  state.SetItemsProcessed(state.iterations() * kFatture);
  state.SetBytesProcessed(byte);
}
BENCHMARK(BM_ScritturaFatture)->Unit(benchmark::kMillisecond);

void BM_ScritturaEValidazioneFatture(benchmark::State& state) {
  const QString xsd = QStringLiteral(QO_ORACOLI_XSD "/Schema_del_file_xml_FatturaPA_v1.2.2.xsd");
  if (!QFileInfo::exists(xsd)) {
    state.SkipWithError("schemi ufficiali assenti");
    return;
  }
  xmlLoadCatalog(QO_ORACOLI_XSD "/catalog.xml");
  xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(xsd.toUtf8().constData());
  xmlSchemaPtr schema = xmlSchemaParse(pc);
  xmlSchemaFreeParserCtxt(pc);
  xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(schema);
  std::vector<FatturaProva> fatture = Fatture();
  qo::RecDatiMittenteFE azienda = Azienda();
  qo::ImpostazioniFatturaXml imp;
  imp.titoloFinestra = QStringLiteral("FatturaProva elettronica");
  int nonValide = 0;
  for (auto _ : state) {
    for (FatturaProva& f : fatture) {
      const qo::EsitoFatturaXml e = qo::ScriviFatturaXml(f.doc, f.dati, azienda, imp);
      xmlDocPtr d = xmlReadMemory(e.xml.constData(), static_cast<int>(e.xml.size()), "f.xml",
                                  nullptr, XML_PARSE_NONET);
      if (!d || xmlSchemaValidateDoc(vc, d) != 0) ++nonValide;
      xmlFreeDoc(d);
    }
  }
  state.counters["non_valide"] = nonValide;
  state.SetItemsProcessed(state.iterations() * kFatture);
  xmlSchemaFreeValidCtxt(vc);
  xmlSchemaFree(schema);
}
BENCHMARK(BM_ScritturaEValidazioneFatture)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A progressive of five letters and digits, different for every file of a run.
QString Progressivo(int n) {
  QString p = QString::number(n, 36).toUpper();
  return QString(5 - std::min<qsizetype>(5, p.size()), QLatin1Char('0')) + p.right(5);
}

// The floor: the same bytes saved atomically as new files, each synced before its rename, and
// the folder synced after each rename when each file is saved on its own (a file saved alone
// is on the disk only once its name is: what the program's single save does) or once at the
// end for a batch; seconds.
double SecondiSalvataggioAtomico(const QString& cartella, const std::vector<QByteArray>& xml,
                                 bool cartellaOgniFile) {
  static int giro = 0;
  ++giro;
  const auto inizio = std::chrono::steady_clock::now();
  for (std::size_t i = 0; i < xml.size(); ++i) {
    const QByteArray nome =
        QFile::encodeName(cartella + QStringLiteral("/atomico_%1_%2.xml").arg(giro).arg(i));
    const QByteArray temporaneo = nome + ".tmp";
    const int fd = ::open(temporaneo.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    const bool ok = ::write(fd, xml[i].constData(), std::size_t(xml[i].size())) == xml[i].size() &&
                    ::fdatasync(fd) == 0;
    if (::close(fd) != 0 || !ok || std::rename(temporaneo.constData(), nome.constData()) != 0)
      return -1;
    if (cartellaOgniFile && !qo::platform::SincronizzaSuDisco(cartella)) return -1;
  }
  if (!qo::platform::SincronizzaSuDisco(cartella)) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
}

// What the disk allows for a batch: the same bytes written under temporary names, the whole
// file system synced once (syncfs), each file renamed to its name, the folder synced once;
// seconds.
double SecondiLottoSincronizzatoUnaVolta(const QString& cartella,
                                         const std::vector<QByteArray>& xml) {
  static int giro = 0;
  ++giro;
  const auto inizio = std::chrono::steady_clock::now();
  std::vector<std::pair<QByteArray, QByteArray>> nomi;
  for (std::size_t i = 0; i < xml.size(); ++i) {
    const QByteArray nome =
        QFile::encodeName(cartella + QStringLiteral("/lotto_%1_%2.xml").arg(giro).arg(i));
    const QByteArray temporaneo = nome + ".tmp";
    const int fd = ::open(temporaneo.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    const bool ok = ::write(fd, xml[i].constData(), std::size_t(xml[i].size())) == xml[i].size();
    if (::close(fd) != 0 || !ok) return -1;
    nomi.emplace_back(temporaneo, nome);
  }
  const int fd = ::open(QFile::encodeName(cartella).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return -1;
  const bool sincronizzato = ::syncfs(fd) == 0;
  ::close(fd);
  if (!sincronizzato) return -1;
  for (const auto& [temporaneo, nome] : nomi)
    if (std::rename(temporaneo.constData(), nome.constData()) != 0) return -1;
  if (!qo::platform::SincronizzaSuDisco(cartella)) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
}

// Argument 0: each invoice written to its file by the program's own save; 1: in one batch.
void BM_FattureScritteSulDisco(benchmark::State& state) {
  const bool lotto = state.range(0) == 1;
  std::vector<FatturaProva> fatture = Fatture();
  qo::RecDatiMittenteFE azienda = Azienda();
  // One year folder for the whole run, that fills as a person's does: nothing is removed from
  // it until the run ends.
  static QTemporaryDir dir;
  const QString cartella = dir.path() + QStringLiteral("/2024");
  QDir().mkpath(cartella);
  qo::ImpostazioniFatturaXml imp;
  imp.titoloFinestra = QStringLiteral("Fattura elettronica");
  imp.cartella = cartella;
  static int progressivo = 0;
  int scritte = 0;
  std::vector<QByteArray> xml;
  for (auto _ : state) {
    for (FatturaProva& f : fatture) f.dati.Ed_ProgrFile1 = Progressivo(++progressivo);
    if (lotto) {
      std::vector<qo::FatturaDaScrivere> daScrivere;
      for (FatturaProva& f : fatture) daScrivere.push_back({&f.doc, &f.dati, imp});
      for (const qo::EsitoFatturaXml& e : qo::ScriviFattureXml(daScrivere, azienda)) {
        scritte += e.scritto;
        if (xml.size() < fatture.size()) xml.push_back(e.xml);
      }
    } else {
      for (FatturaProva& f : fatture) {
        const qo::EsitoFatturaXml e = qo::ScriviFatturaXml(f.doc, f.dati, azienda, imp);
        scritte += e.scritto;
        if (xml.size() < fatture.size()) xml.push_back(e.xml);
      }
    }
  }
  if (scritte != int(state.iterations()) * kFatture) state.SkipWithError("fatture non scritte");
  // The floor after the timed rounds, in the same folder.
  double atomico = 1e30;
  for (int i = 0; i < 3; ++i)
    atomico = std::min(atomico, SecondiSalvataggioAtomico(cartella, xml, !lotto));
  state.counters["atomico_al_secondo"] = atomico > 0 ? double(xml.size()) / atomico : 0;
  // For a batch, also the floor of one sync for the whole batch.
  if (lotto) {
    double unaVolta = 1e30;
    for (int i = 0; i < 3; ++i)
      unaVolta = std::min(unaVolta, SecondiLottoSincronizzatoUnaVolta(cartella, xml));
    state.counters["lotto_al_secondo"] = unaVolta > 0 ? double(xml.size()) / unaVolta : 0;
  }
  state.counters["file_nella_cartella"] = double(QDir(cartella).count());
  state.SetItemsProcessed(state.iterations() * kFatture);
}
BENCHMARK(BM_FattureScritteSulDisco)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// --- The program's own batch: "crea XML" of the output window over stored invoices.

// The port of the batch: each e-invoice window is answered as a person answers it, by its
// create command (the window closes by itself once its file is written); any other window
// answers 0.
class PortaCreaXml : public qo::bench::PortaMuta {
 public:
  int MostraModale(QDialog& d) override {
    if (d.objectName() != QLatin1String("FormDocXml")) return 0;
    // The button is found once for its window, as a person knows where it is: a search through
    // the window's whole tree for each invoice is the benchmark's own cost, not the program's.
    if (finestra_ != &d || crea_.isNull()) {
      finestra_ = &d;
      crea_ = d.findChild<QAbstractButton*>(QStringLiteral("BitBtn1_CreaXml"));
    }
    if (crea_.isNull()) return 0;
    crea_->click();
    return d.result();
  }

 private:
  QPointer<QDialog> finestra_;
  QPointer<QAbstractButton> crea_;
};

constexpr int kFattureUscite = 200;

// An invoice of the store as a person's: a customer of the registry, 20 rows at 22% with its
// header's totals, its e-invoice data in its header.
qo::Documento FatturaDelNegozio(int numero) {
  qo::Documento d;
  d.Tipo = qo::TipoDocFattura;
  d.Anno = 2024;
  d.Numero = numero;
  d.Testata = qo::TestataDocNuova();
  qo::Rec_TestFatt2v& t = d.Testata.REC;
  t.NumDoc = t.NUM_FATT = numero;
  t.ALFN_FATT2 = QString::number(numero);
  t.DGG = 15;
  t.DMM = 3;
  t.DAA = 2024;
  t.NOMECLIFATT = 1;
  t.NomeDoc = QStringLiteral("Fattura");
  t.DestFattNom1 = QStringLiteral("Bianchi Forniture");
  t.DestFattNom2 = QStringLiteral("S.p.A.");
  t.DestFattInd = QStringLiteral("Corso Italia 5");
  t.DestFattCit = QStringLiteral("Forl\u00ec");
  t.Cap = QStringLiteral("47121");
  t.Prov = QStringLiteral("FC");
  t.PartitaIva = QStringLiteral("IT01234560157");
  double imponibile = 0;
  for (int r = 0; r < kRighe; ++r) {
    qo::Rec_DettFatt2v rec;
    rec.CodArt = QStringLiteral("ART%1").arg(r);
    rec.DSCR = QStringLiteral("Articolo di cancelleria numero %1 & accessori").arg(r);
    rec.UM3 = QStringLiteral("pz");
    rec.QTA1 = 1 + r % 5;
    rec.PRZ = 2.5 + r;
    rec.IVA3 = 22;
    imponibile += rec.QTA1 * rec.PRZ;
    d.Righe.Accoda(rec);
  }
  t.ALQ_IVA[1] = 22;
  t.TOTALI_IMP[1] = imponibile;
  t.TOT_IMPONIBILE = imponibile;
  t.TOT_IMPOSTA = std::round(imponibile * 22.0) / 100.0;
  t.TOT_FATTURA = imponibile + t.TOT_IMPOSTA;
  qo::DatiFatturaElettronica dati;
  dati.Ed_IT6 = QStringLiteral("IT");
  dati.Ed_CodUf1 = QStringLiteral("ABC1234");
  dati.Ed_NumInvio1 = QStringLiteral("00001");
  dati.Ed_ProgrFile1 = QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0'));
  dati.RadioButton_UPA6 = false;
  dati.RadioButton_Prv6 = true;
  t.sFattutaPa = qo::ComponiDatiFatturaElettronica(dati, 2);
  return d;
}

// The company folder of the batch: the program's folders, the customers' registry, the
// company's sender data and the year's invoice store, made once.
class NegozioFatture {
 public:
  static NegozioFatture& Istanza() {
    static NegozioFatture n;
    return n;
  }
  bool pronto = false;
  qo::test::RegistroProva clienti{qo::AClienti7, {{1, 40}}};

 private:
  NegozioFatture() {
    if (!qo::bench::PreparaCartelleArchivi(dir_)) return;
    // A program past its first minutes, as a person's batch runs: the start-up trace of every
    // read is over.
    qo::TracciaAvvioAttiva = false;
    qo::platform::InstallaPorta(std::make_unique<PortaCreaXml>());
    qo::DirFattureElettroniche = qo::DirDati + QStringLiteral("/FattureXml");
    QDir().mkpath(qo::DirFattureElettroniche);
    qo::VersioneFatturaPa = 2;
    // The working date as the program's start sets it (today's date): after the invoices', so
    // that no invoice is warned as dated in the future.
    qo::GiornoLavoro = 31;
    qo::MeseLavoro = 12;
    qo::AnnoLavoro = 2024;
    qo::ChiaveDataLavoro = qo::CodificaData(qo::GiornoLavoro, qo::MeseLavoro, qo::AnnoLavoro);
    qo::DatiMittenteFE = Azienda();
    qo::DatiMittenteFE.NumeroCivicoSede = QStringLiteral("12");
    qo::XmlMessaggioOkOk = false;
    qo::XmlTipoAnteprima = 5;  // "Nessuna anteprima"
    clienti.Aggiungi({{1, "Bianchi Forniture"}});
    qo::ArchivioClienti = &clienti.a;
    for (const char* est : {"KEY", "TST", "DTT"})
      if (!qo::platform::SalvaFileIntero(
              qo::NomeFileDoc(qo::TipoDocFattura, 2024, 0, QString::fromLatin1(est), false), {}))
        return;
    // The e-invoice window exists before any batch, as the program's start creates it: the
    // rounds measure the batch, not the window's one construction.
    if (qo::FormDocXml == nullptr) qo::FormDocXml = new qo::TFormDocXml;
    pronto = true;
  }
  QTemporaryDir dir_;
};

// The program's "crea XML" batch over kFattureUscite new invoices a round (stored before the
// round, outside the time), each read from the store, shown in its window and created; the
// floor in the same run is the same files' bytes saved as new files through the platform's batch
// whole-file save (lotto_al_secondo), its ratio in rapporto_sul_lotto.
void BM_CreaXmlDalleUscite(benchmark::State& state) {
  NegozioFatture& negozio = NegozioFatture::Istanza();
  if (!negozio.pronto) {
    state.SkipWithError("cartella dell'azienda non preparata");
    return;
  }
  static int ultimo = 0;
  int creati = 0;
  std::vector<QByteArray> xml;
  for (auto _ : state) {
    state.PauseTiming();
    const int primo = ultimo + 1;
    for (int n = primo; n < primo + kFattureUscite; ++n) {
      qo::Documento doc = FatturaDelNegozio(n);
      if (!qo::ScriviDocumento(doc, false, true)) {
        state.SkipWithError("documento non salvato");
        return;
      }
    }
    ultimo += kFattureUscite;
    qo::DatiUscitaDoc uscita;
    uscita.Tipo = qo::TipoDocFattura;
    uscita.Anno = 2024;
    uscita.Modo = 3;
    uscita.UnSoloDocumento = false;
    uscita.DaNumero = primo;
    uscita.ANumero = ultimo;
    state.ResumeTiming();
    creati += int(qo::CreaXmlDocumenti(uscita).size());
  }
  if (creati != int(state.iterations()) * kFattureUscite) {
    state.SkipWithError("fatture non create");
    return;
  }
  // The floor: the bytes of the last round's files, saved again as new files in one batch.
  const QDir cartella(qo::DirFattureElettroniche);
  std::vector<QByteArray> ultimi;
  for (int n = ultimo - kFattureUscite + 1; n <= ultimo; ++n) {
    QFile f(
        cartella.filePath(QStringLiteral("IT00743110157_%1.xml").arg(n, 5, 10, QLatin1Char('0'))));
    if (!f.open(QIODevice::ReadOnly)) {
      state.SkipWithError("file creato non trovato");
      return;
    }
    ultimi.push_back(f.readAll());
  }
  static int giro = 0;
  double lotto = 1e30;
  for (int i = 0; i < 3; ++i) {
    ++giro;
    std::vector<qo::platform::FileIntero> file;
    for (std::size_t k = 0; k < ultimi.size(); ++k)
      file.push_back(
          {cartella.filePath(QStringLiteral("pavimento_%1_%2.xml").arg(giro).arg(k)), ultimi[k]});
    const auto inizio = std::chrono::steady_clock::now();
    for (const QString& motivo : qo::platform::SalvaFileInteriDurevoli(file))
      if (!motivo.isEmpty()) {
        state.SkipWithError("pavimento non salvato");
        return;
      }
    lotto = std::min(
        lotto, std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count());
  }
  const double alSecondo = double(kFattureUscite) / lotto;
  state.counters["lotto_al_secondo"] = alSecondo;
  state.counters["rapporto_sul_lotto"] = benchmark::Counter(
      double(creati) / alSecondo, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.SetItemsProcessed(creati);
}
BENCHMARK(BM_CreaXmlDalleUscite)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

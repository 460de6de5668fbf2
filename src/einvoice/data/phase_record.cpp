/*
 * Keeps one text record per issued e-invoice, saying how far the document has come through its
 * five phases, and stores it in a year folder beside the XML, the signed file and the notices. The
 * usual path is to load the record by a name built from the document, change the shared
 * FasiDocCorrente, and write it back as a list of lines. CartellaAnnoXml and PartiFasi are shared
 * as well: loading a document's record sets them, and later path building relies on them, so
 * loading has to come first. The rest chooses and copies files into the year folder, recognises
 * notice kinds from file names, and removes or sets aside a cancelled invoice's files.
 */
#include "einvoice/data/phase_record.h"

#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/einvoice_file_names.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/io_checks.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/settings_files.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "registry/tables/file_helpers.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace qo {

RecFasiDocXml FasiDocCorrente;
QString CartellaAnnoXml;
// Turns true as soon as a preparation has been tried, even if the folder could not be created.
// CancellaFileFattElettronica reads it to decide whether CartellaAnnoXml still has to be set.
bool CartellaAnnoXmlPreparata = false;
const QString CartellaFEAnnullate = QStringLiteral("Annullate");

namespace {

// First line of every record written. A different value on reading raises a message, but the rest
// of the lines are still loaded.
const QString kVersioneFasi = QStringLiteral("$cFe#1");
// Closes the fixed part and each notice row. The reader skips forward to it rather than counting
// the empty lines, so the text must stay identical or existing records would no longer be read in
// step.
const QString kMarcatoreFasi = QStringLiteral("ScNfilVx9Ukj");
constexpr int kMassimoRigheNotifiche = 998;  // 999 with the title row
constexpr int kMinimoRigheNotifiche = 5;
// Upper limit on the lines passed over while looking for the marker.
constexpr int kSaltoMassimo = 1000;

// The pieces 4 to 8 of the record's name, remembered when a document's record is loaded or its
// files deleted.
struct PartiNomeFasi {
  // PartiDaDocumento fills these by position, so the order here must match its braces. The order
  // in the file name is a different one: there the name comes before the date.
  QString numero, dataCifre, nome, partitaIva, codiceFiscale;
};
PartiNomeFasi PartiFasi;

// Each value takes exactly one line of the record, so a line break left inside a text would shift
// every value after it.
QString TestoRiga(const QString& t) {
  return PulisciTesto(TogliControlli(t));
}
// Zero becomes an empty line, and LeggiRigheFasiDocXml turns an empty line back into 0, so the
// value survives the round trip.
QString InteroRiga(int n) { return n == 0 ? QString() : QString::number(n); }

QString DataDocumento(const Rec_TestFatt2v& t) {
  return InteroDueCifre(t.DGG) + QLatin1Char('/') + InteroDueCifre(t.DMM) + QLatin1Char('/') +
         QString::number(t.DAA);
}

PartiNomeFasi PartiDaDocumento(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  return {NumeroDocStampa(t),
          InteroDueCifre(t.DGG) + InteroDueCifre(t.DMM) + QString::number(t.DAA),
          NomeIntestatarioDoc(t), t.PartitaIva, t.CodiceFisc};
}

// The name is the only link between a document and its record, so changing the order or the
// filtering would leave records already on disk unfound. Each part brings its own closing "-", and
// a blank part still leaves one: sign "A", year 2024, series "B" and number 12 start the name with
// "A-2024-B-12-".
QString NomeFasi(const QString& sigla, int anno, QChar serie, const PartiNomeFasi& p) {
  // A year below 10 gets a leading zero, so 7 gives "07".
  const QString annoTesto = anno < 10 ? QStringLiteral("0") + QString::number(anno)
                                      : QString::number(anno);
  return NormalizzaParteNomeFasi(sigla) + NormalizzaParteNomeFasi(annoTesto) +
         NormalizzaParteNomeFasi(QString(serie)) + NormalizzaParteNomeFasi(p.numero) +
         NormalizzaParteNomeFasi(p.nome) + NormalizzaParteNomeFasi(p.dataCifre) +
         NormalizzaParteNomeFasi(p.partitaIva) + NormalizzaParteNomeFasi(p.codiceFiscale) +
         QStringLiteral(".cdx");
}

void NumeraNotifiche(std::vector<RigaNotificaFE>& righe) {
  for (std::size_t i = 0; i < righe.size(); ++i) righe[i].numero = QString::number(i + 1);
}

// A blank name gives an empty path instead of the folder itself; FileDaFirmareDoc tests for that.
QString InCartellaAnno(const QString& nome) {
  return nome.trimmed().isEmpty() ? QString() : PercorsoInCartella(CartellaAnnoXml, nome);
}

// Copies a file into a folder under its own name; returns the copy's name (no folder).
QString CopiaInCartella(const QString& percorso, const QString& cartella) {
  const QString nome = NomeFileSenzaCartella(percorso);
  const QString destinazione = PercorsoInCartella(cartella, nome);
  // A file already lying in the folder is left alone, so it is not copied onto itself.
  if (QFileInfo(percorso).absoluteFilePath() != QFileInfo(destinazione).absoluteFilePath())
    platform::CopiaFileConAttributi(percorso, {destinazione}, true);
  return nome;
}

}  // namespace

void AzzeraStatoFasiFE() {
  FasiDocCorrente = RecFasiDocXml();
  CartellaAnnoXml.clear();
  CartellaAnnoXmlPreparata = false;
  PartiFasi = PartiNomeFasi();
}

// The row number is left out of the test because NumeraNotifiche gives numbers to empty rows too.
bool RigaNotificaFE::Vuota() const {
  return TestoVuoto(data) && TestoVuoto(esito) && TestoVuoto(file) && TestoVuoto(annotazioni);
}

// The order must mirror LeggiRigheFasiDocXml line by line. The fixed part takes 47 lines: the
// version, 14 values, 30 empty lines, the marker and the count. Each notice row adds 16, so a
// record with two notices has 47 + 32 = 79 lines.
QStringList RigheFasiDocXml(const RecFasiDocXml& r) {
  QStringList l;
  l << kVersioneFasi << RigaFlag(r.fase1) << TestoRiga(r.numero) << TestoRiga(r.data)
    << TestoRiga(r.fileXml) << RigaFlag(r.fase2) << TestoRiga(r.fileFirmato)
    << TestoRiga(r.dataFirma) << RigaFlag(r.fase3) << TestoRiga(r.dataTrasmissione)
    << InteroRiga(r.canale) << RigaFlag(r.fase4) << RigaFlag(r.fase5) << TestoRiga(r.fileFase5)
    << TestoRiga(r.dataFase5);
  for (int i = 0; i < 30; ++i) l << QString();
  l << kMarcatoreFasi;
  int n = 0;
  // Counts up to the last filled row, so blank rows in between are kept: with only rows 1 and 3
  // filled, n is 3.
  for (std::size_t i = 0; i < r.notifiche.size(); ++i)
    if (!r.notifiche[i].Vuota()) n = static_cast<int>(i) + 1;
  l << InteroRiga(n);
  for (int i = 0; i < n; ++i) {
    const RigaNotificaFE& x = r.notifiche[static_cast<std::size_t>(i)];
    l << TestoRiga(x.numero) << TestoRiga(x.data) << TestoRiga(x.esito) << TestoRiga(x.file)
      << TestoRiga(x.annotazioni);
    for (int k = 0; k < 10; ++k) l << QString();
    l << kMarcatoreFasi;
  }
  return l;
}

// Works only on its arguments and shows no messages; errors come back in the result for the caller
// to report.
EsitoLetturaFasi LeggiRigheFasiDocXml(const QStringList& righe, int canalePredefinito,
                                      RecFasiDocXml& r) {
  EsitoLetturaFasi esito;
  r = RecFasiDocXml();
  r.canale = canalePredefinito;
  qsizetype i = 0;
  // Past the end it returns an empty text, so a short or empty file gives blank values and phases
  // not done instead of an out-of-range access.
  auto riga = [&]() { return i < righe.size() ? righe[i++] : QString(); };
  auto flag = [&]() { return riga() == QLatin1String("1"); };
  // Moves to just after the next marker and stops early at the end of the lines or at the limit.
  auto salta = [&]() {
    for (int k = 0; k < kSaltoMassimo && i < righe.size(); ++k)
      if (righe[i++] == kMarcatoreFasi) return;
  };
  const QString versione = riga();
  // A missing first line is not an error, so an empty file does not raise the version message.
  esito.versioneErrata = !versione.isEmpty() && versione != kVersioneFasi;
  r.fase1 = flag();
  r.numero = riga();
  r.data = riga();
  r.fileXml = riga();
  r.fase2 = flag();
  r.fileFirmato = riga();
  r.dataFirma = riga();
  r.fase3 = flag();
  r.dataTrasmissione = riga();
  {
    bool errore = false;
    const QString t = riga();
    // An empty line is channel 0, as InteroRiga writes it, and not the default channel passed in.
    // An unreadable number also gives 0, but is reported.
    r.canale = t.isEmpty() ? 0 : ConvertiInteroFlag(t, errore);
    if (errore) {
      esito.numeroErrato = true;
      r.canale = 0;
    }
  }
  r.fase4 = flag();
  r.fase5 = flag();
  r.fileFase5 = riga();
  r.dataFase5 = riga();
  salta();
  int n = 0;
  {
    bool errore = false;
    const QString t = riga();
    n = t.isEmpty() ? 0 : ConvertiInteroFlag(t, errore);
    // A negative count is treated as no notices, but only an unreadable one is flagged as an
    // error.
    if (errore || n < 0) {
      esito.numeroErrato = esito.numeroErrato || errore;
      n = 0;
    }
  }
  // Leaves eight free rows after the stored ones, up to the limit: a count of 0 gives 8 rows, 12
  // gives 20, and 995 gives 998.
  const int dati = std::max(kMinimoRigheNotifiche, std::min(n + 8, kMassimoRigheNotifiche));
  r.notifiche.assign(static_cast<std::size_t>(dati), RigaNotificaFE());
  // Numbers the whole grid first; the rows read below then replace theirs with the number stored
  // in the file.
  NumeraNotifiche(r.notifiche);
  // A count larger than the rows really present ends with the lines.
  for (int k = 0; k < n && i < righe.size(); ++k) {
    RigaNotificaFE x;
    x.numero = riga();
    x.data = riga();
    x.esito = riga();
    x.file = riga();
    x.annotazioni = riga();
    if (k < dati) r.notifiche[static_cast<std::size_t>(k)] = x;
    salta();
  }
  return esito;
}

bool ScriviFasiDocXml(const QString& percorso) {
  if (TestoVuoto(percorso)) return false;
  // Writes whatever FasiDocCorrente holds at this moment, so the caller must have loaded the right
  // record before changing it.
  const bool scritto = platform::SalvaRigheTesto(percorso, RigheFasiDocXml(FasiDocCorrente));
  // The I/O check stands left of && so that it runs even when the save has already reported a
  // failure.
  if (ControllaIOScrittura(QStringLiteral("SalvaIn")) && scritto) return true;
  // A phase the person believes recorded must not be lost without a word (a full disk).
  MostraErrore(QStringLiteral("Nella scrittura del file ") + percorso);
  return false;
}

// The global record is reset before the path is even looked at, so unsaved changes are lost on
// every call, including one with a blank path.
bool LeggiFasiDocXml(const QString& percorso, const Documento* doc) {
  FasiDocCorrente = RecFasiDocXml();
  FasiDocCorrente.canale = CanaleTrasmissioneFe;
  if (TestoVuoto(percorso)) return false;
  QStringList righe;
  const bool aperto = platform::EsisteFile(percorso) && platform::LeggiRigheTesto(percorso, righe);
  ControllaIOLettura(QStringLiteral("CaricaDa >>> ") + percorso);
  if (!aperto) {
    LeggiRigheFasiDocXml(QStringList(), CanaleTrasmissioneFe, FasiDocCorrente);
    // Reading an empty list leaves the channel at 0, since an empty line counts as 0, so the
    // default has to be put back.
    FasiDocCorrente.canale = CanaleTrasmissioneFe;
    // Only a record that did not open is filled from the document; one that was read keeps its own
    // values.
    if (doc != nullptr) CompilaFase1DaDocumento(*doc);
    return false;
  }
  const EsitoLetturaFasi esito = LeggiRigheFasiDocXml(righe, CanaleTrasmissioneFe, FasiDocCorrente);
  // Both errors are only shown. The record stays loaded as far as it could be read, and the result
  // is still true.
  if (esito.versioneErrata)
    ErroreTradotto(QStringLiteral("Versione File Archiviazione Fattura Elettronica Emessa errato"));
  if (esito.numeroErrato)
    ErroreConSuffisso(QStringLiteral("Dati numerici errati"), QStringLiteral(" -> ") + percorso);
  return true;
}

// The "-" inside a value becomes a blank because "-" separates the parts of the name. Accented
// letters, "/" and "." are dropped: "12/A-3" becomes "12A 3-".
QString NormalizzaParteNomeFasi(const QString& testo) {
  QString t = testo;
  t.replace(QLatin1Char('-'), QLatin1Char(' '));
  QString tenuti;
  tenuti.reserve(t.size());
  for (QChar c : t) {
    const char16_t u = c.unicode();
    if (u == u' ' || u == u'-' || u == u'_' || (u >= u'0' && u <= u'9') ||
        (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
      tenuti += c;
  }
  return PulisciTesto(tenuti) + QLatin1Char('-');
}

// Takes the parts from the document itself and the folder from the argument, so it neither needs
// nor changes the shared state.
QString NomeFileFasiDoc(const Documento& doc, const QString& cartellaAnno) {
  return PercorsoInCartella(cartellaAnno, NomeFasi(SiglaTipoDoc(doc.Tipo), doc.Anno,
                                                   LetteraBollettario(doc.Bollettario),
                                                   PartiDaDocumento(doc)));
}

QString CartellaAnnoFE(int anno) {
  return PercorsoInCartella(CartellaFattureElettroniche(), QStringLiteral("Anno_") + QString::number(anno));
}

// Sets the shared folder path before touching the disk, so paths can be built from it even when
// the result is false.
bool PreparaCartellaAnnoXml(int anno) {
  CartellaAnnoXml = CartellaAnnoFE(anno);
  CartellaAnnoXmlPreparata = true;
  const bool esisteva = QFileInfo(CartellaAnnoXml).isDir();
  bool pronta = esisteva || platform::CreaCartella(CartellaAnnoXml);
  // This one sheet stands for the whole set: while it is present nothing is copied. It is also the
  // last of the list below, so a pass cut short before it is repeated next time.
  if (pronta && !QFileInfo::exists(PercorsoInCartella(CartellaAnnoXml, QStringLiteral("AT_v1.1.xsl")))) {
    // A new year folder gets the style sheets that show the invoice and its notices.
    QStringList fogli = {QStringLiteral("fatturapa_v1.") + QString::number(VersioneFatturaPa) +
                         QStringLiteral(".xsl")};
    if (AnnoLavoro == 2015) fogli << QStringLiteral("fatturapa_v1.0.xsl");
    // Kinds 6 and 11 are left out because they use the same sheets as 5 and 10.
    for (int tipo : {1, 2, 3, 4, 5, 7, 8, 9, 10}) fogli << FoglioStileNotifica(tipo);
    // Without a Help folder there is nothing to copy: one look instead of one per sheet (the
    // output window's batch prepares the folder for each of its documents).
    const QString cartellaHelp = QFileInfo(PercorsoHelp(fogli.front())).path();
    if (!QFileInfo(platform::TrovaPercorso(cartellaHelp)).isDir()) fogli.clear();
    for (const QString& f : fogli) {
      // Found under another letter case too (a Help folder that came from Windows).
      const QString sorgente = platform::TrovaPercorso(PercorsoHelp(f));
      if (platform::EsisteFile(sorgente))
        platform::CopiaFileConAttributi(sorgente, {PercorsoInCartella(CartellaAnnoXml, f)}, true);
    }
  }
  // Looks at the disk again, with a second attempt at creating the folder, before an error is
  // shown.
  pronta = QFileInfo(CartellaAnnoXml).isDir() || platform::CreaCartella(CartellaAnnoXml);
  if (!pronta) MostraErrore(QStringLiteral("Nella creazione della cartella ") + CartellaAnnoXml);
  return pronta;
}

// An XML name already in the record wins over nf_Xml, so callers that know the real name set it
// after this call. Phase 1 is only ever switched on here, not off.
void CompilaFase1DaDocumento(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  FasiDocCorrente.numero = NumeroDocStampa(t);
  FasiDocCorrente.data = DataDocumento(t);
  if (TestoVuoto(FasiDocCorrente.fileXml) && !TestoVuoto(t.nf_Xml))
    FasiDocCorrente.fileXml = AggiungiEstensione(t.nf_Xml.trimmed(), QStringLiteral("xml"));
  if (!TestoVuoto(FasiDocCorrente.numero)) FasiDocCorrente.fase1 = true;
}

// Unlike the overload with a folder, this one reads PartiFasi and CartellaAnnoXml, so both must
// already belong to the same document.
QString NomeFileFasiDoc(const Documento& doc) {
  return InCartellaAnno(
      NomeFasi(SiglaTipoDoc(doc.Tipo), doc.Anno, LetteraBollettario(doc.Bollettario), PartiFasi));
}

// Replaces FasiDocCorrente and sets the shared name parts and folder, which must be done before
// the path is built. The adjustments after reading are made in memory only and reach the disk when
// a caller writes the record.
QString CaricaFasiDoc(const Documento& doc, bool cartellaPronta) {
  PartiFasi = PartiDaDocumento(doc);
  // Only the path is set here; nothing is created and no style sheets are copied, which spares a
  // batch the disk work for each document.
  if (cartellaPronta)
    CartellaAnnoXml = CartellaAnnoFE(doc.Anno);
  else
    PreparaCartellaAnnoXml(doc.Anno);
  const QString percorso = NomeFileFasiDoc(doc);
  LeggiFasiDocXml(percorso, &doc);
  RecFasiDocXml& f = FasiDocCorrente;
  if (!FeFirmaDigitaleOk && TestoVuoto(f.fileFirmato) && !TestoVuoto(f.fileXml)) {
    // Without the signature the XML itself is the file that goes out.
    f.fase2 = true;
    f.fileFirmato = f.fileXml;
    // Without a signature the document date stands in for the signing date.
    f.dataFirma = f.data;
  }
  if (!FeConservazioneOk) f.fase5 = false;
  return percorso;
}

// Copies no invoice files and does not write the record. It loads the record, brings it to phase 1
// and returns what there is to copy and write.
Fase1XmlDaRegistrare PreparaFase1Xml(const Documento& doc, const QString& percorsoXml,
                                     const QString& etichetta, bool privati, bool cartellaPronta) {
  Fase1XmlDaRegistrare f;
  f.fileFasi = CaricaFasiDoc(doc, cartellaPronta);
  const QString nome = NomeFileSenzaCartella(percorsoXml);
  // With the option off the name stays empty, and no HTML copies are listed.
  const QString html = XmlCopiaHtmlOk ? NomeFileVisualizza(percorsoXml, etichetta) : QString();
  const bool conHtml = !html.isEmpty() && platform::EsisteFile(html);
  for (const QString& cartella : DuplicaFattureElScambioOk
                                     ? QStringList{CartellaAnnoXml, DirScambio}
                                     : QStringList{CartellaAnnoXml}) {
    const QString destinazione = PercorsoInCartella(cartella, nome);
    // An XML made directly in this folder needs no copy there.
    if (QFileInfo(percorsoXml).absoluteFilePath() != QFileInfo(destinazione).absoluteFilePath())
      f.copieXml << destinazione;
    if (conHtml) f.copieHtml.emplace_back(html, NomeFileVisualizza(destinazione, etichetta));
  }
  FasiDocCorrente.fase1 = true;
  // Cleared so that no name from an earlier emission survives; the name of the file just made is
  // set after the call below.
  FasiDocCorrente.fileXml.clear();
  CompilaFase1DaDocumento(doc);
  FasiDocCorrente.fileXml = nome;
  // An invoice that takes no signature goes out as the XML itself, so the same name serves for
  // both.
  if (privati || !FeFirmaDigitaleOk) FasiDocCorrente.fileFirmato = nome;
  // Taken last, because the lines are a snapshot and would miss any later change to the record.
  f.righe = RigheFasiDocXml(FasiDocCorrente);
  return f;
}

bool RegistraFase1Xml(const Documento& doc, const QString& percorsoXml, const QString& etichetta,
                      bool privati) {
  const Fase1XmlDaRegistrare f = PreparaFase1Xml(doc, percorsoXml, etichetta, privati);
  // The record names the copy in the year folder: a copy that failed is reported and no phase
  // is recorded, so that no record names a file that is not there.
  for (const QString& copia : f.copieXml) {
    // An empty text means the copy worked; otherwise it goes into the message.
    const QString motivo = platform::CopiaFileConAttributi(percorsoXml, {copia}, true);
    if (!motivo.isEmpty()) {
      MostraErrore(QStringLiteral("Nella copia del file ") + motivo);
      return false;
    }
  }
  // The HTML view is an aid beside the file: its failure is reported, the phase still recorded.
  for (const auto& [da, a] : f.copieHtml) {
    const QString motivo = platform::CopiaFileConAttributi(da, {a}, true);
    if (!motivo.isEmpty()) MostraErrore(QStringLiteral("Nella copia del file ") + motivo);
  }
  return ScriviFasiDocXml(f.fileFasi);
}

// Records emission and signature in one step for a pair of files that already exist, copying both
// into the year folder.
void RegistraFasi12Xml(const Documento& doc, const QString& percorsoXml,
                       const QString& percorsoFirmato) {
  const QString percorso = CaricaFasiDoc(doc);
  const QString nome = CopiaInCartella(percorsoXml, CartellaAnnoXml);
  FasiDocCorrente.fase1 = true;
  CompilaFase1DaDocumento(doc);
  FasiDocCorrente.fileXml = nome;
  FasiDocCorrente.fileFirmato = CopiaInCartella(percorsoFirmato, CartellaAnnoXml);
  FasiDocCorrente.fase2 = true;
  // Must follow CompilaFase1DaDocumento, which sets the document date used here as the signing
  // date.
  FasiDocCorrente.dataFirma = FasiDocCorrente.data;
  ScriviFasiDocXml(percorso);
}

QString ScegliECopiaFileAnno(const QString& titolo, const QString& attuale, const QString& cartella,
                             const QString& filtro, bool copia, const QString& destinazione,
                             bool tipoNotifica, bool& scelto, int& tipo) {
  // With a current name the dialog starts on that file, otherwise in the folder.
  const QString iniziale = TestoVuoto(attuale) ? cartella : PercorsoInCartella(cartella, attuale.trimmed());
  const QString scelta = platform::Porta().ScegliFileDaAprire(titolo, iniziale, FiltroDialogo(filtro));
  scelto = !scelta.isEmpty();
  if (!scelto) return NomeFileSenzaCartella(attuale);
  QString risultato = scelta;
  if (copia) {
    AttendiSecondi(1.0);
    // A blank destination means the year folder, so CartellaAnnoXml must have been set by an
    // earlier load or preparation.
    const QString copiaIn = TestoVuoto(destinazione)
                                ? PercorsoInCartella(CartellaAnnoXml, NomeFileSenzaCartella(scelta))
                                : destinazione;
    if (QFileInfo(scelta).absoluteFilePath() != QFileInfo(copiaIn).absoluteFilePath()) {
      const QString errore = platform::CopiaFileConAttributi(scelta, {copiaIn}, true);
      if (!errore.isEmpty()) {
        // A file that is not in the year folder must not be recorded as if it were.
        MostraErrore(errore);
        scelto = false;
        return NomeFileSenzaCartella(attuale);
      }
    }
    risultato = copiaIn;
  }
  // The kind is written only on this path; after a cancelled choice, a failed copy or without
  // tipoNotifica, the caller's value stays as it was.
  if (tipoNotifica) tipo = TipoNotificaDaNome(NomeFileSenzaCartella(risultato));
  return NomeFileSenzaCartella(risultato);
}

QString ScegliFileFirmato(bool fatturaElettronica, bool& scelto) {
  const RecFasiDocXml& f = FasiDocCorrente;
  const QString b = NomeFileNudo(f.fileXml.trimmed());
  QString filtro;
  // The filter alternates labels and patterns divided by "|". When the XML name is known, two
  // pairs narrowed to it come before the general ones.
  if (!b.isEmpty())
    filtro = QStringLiteral("FatturaPA.p7m|") + b + QStringLiteral("*.p7m|FatturaPA.*|") + b +
             QStringLiteral("*.*|");
  filtro += QStringLiteral("File p7m|*.p7m|Tutti *.*|*.*|File Xml|*.xml|File pdf|*.pdf");
  int tipo = 0;
  return ScegliECopiaFileAnno(
      QStringLiteral("File dopo l’eventuale firma digitale del documento"), f.fileFirmato,
      fatturaElettronica ? CartellaFattureElettroniche() : CartellaDocumentiPdf(), filtro, true,
      QString(), false, scelto, tipo);
}

// Does not load the record: FasiDocCorrente must already be the one belonging to percorso. A
// cancelled choice leaves it untouched.
bool RegistraFase2Xml(bool fatturaElettronica, const QString& percorso) {
  bool scelto = false;
  const QString nome = ScegliFileFirmato(fatturaElettronica, scelto);
  if (!scelto) return false;
  RecFasiDocXml& f = FasiDocCorrente;
  f.fase2 = true;
  DataOggiTesto(f.dataFirma);
  f.fileFirmato = nome;
  ScriviFasiDocXml(percorso);
  return true;
}

// Changes only the file name in memory; RegistraFase5Xml sets the phase and writes the record.
bool ScegliFileFase5(const QString& cartella) {
  bool scelto = false;
  int tipo = 0;
  const QString nome = ScegliECopiaFileAnno(
      QStringLiteral("File contenente la validazione temporale"), FasiDocCorrente.fileFase5,
      cartella, QStringLiteral("Tutti *.*|*.*|File Xml|*.xml|File p7m|*.p7m|File pdf|*.pdf"), true,
      QString(), false, scelto, tipo);
  FasiDocCorrente.fileFase5 = nome;
  return scelto;
}

void RegistraFase3Xml(const Documento& doc) {
  const QString percorso = CaricaFasiDoc(doc);
  FasiDocCorrente.fase3 = true;
  DataOggiTesto(FasiDocCorrente.dataTrasmissione);
  // Channel 0 is certified mail in TestoCanaleTrasmissione and is stored as an empty line.
  FasiDocCorrente.canale = 0;
  ScriviFasiDocXml(percorso);
}

bool RegistraFase5Xml(const QString& percorso, const QString& file) {
  // Starts again from the file on disk, so changes not yet written are dropped. No document is
  // passed, so a record that does not open comes back without phase 1.
  LeggiFasiDocXml(percorso);
  FasiDocCorrente.fase5 = true;
  DataOggiTesto(FasiDocCorrente.dataFase5);
  FasiDocCorrente.fileFase5 = file;
  return ScriviFasiDocXml(percorso);
}

void FileDaFirmareDoc(const Documento& doc, QString& percorsoFasi, QString& percorsoXml) {
  percorsoFasi = CaricaFasiDoc(doc);
  percorsoXml = InCartellaAnno(FasiDocCorrente.fileXml);
  if (percorsoXml.isEmpty()) percorsoFasi.clear();
}

void FileFasi12Doc(const Documento& doc, QString& percorsoXml, QString& percorsoFirmato) {
  CaricaFasiDoc(doc);
  percorsoXml = InCartellaAnno(FasiDocCorrente.fileXml);
  percorsoFirmato = InCartellaAnno(FasiDocCorrente.fileFirmato);
}

// The signed file comes first; the plain XML is the fallback unless soloFirmato rules it out.
// trovato says that the record names a file, not that the file is on the disk.
void FileFasiPerConservazione(const Documento& doc, bool soloFirmato, QString& file,
                              QString& percorsoFasi, QString& nomeXml, bool& fase5, bool& trovato) {
  percorsoFasi = CaricaFasiDoc(doc);
  const RecFasiDocXml& f = FasiDocCorrente;
  file.clear();
  trovato = false;
  if (f.fase2 && !TestoVuoto(f.fileFirmato)) {
    file = InCartellaAnno(f.fileFirmato);
    trovato = true;
  } else if (!soloFirmato && f.fase1 && !TestoVuoto(f.fileXml)) {
    file = InCartellaAnno(f.fileXml);
    trovato = true;
  }
  nomeXml = f.fileXml;
  fase5 = f.fase5;
}

// Changes only the record in memory, so the caller has to write it. The search stops at the first
// free row or at the same name: with "a", "b" and a free row, "b" stops at the second row and is
// refused, while "c" goes into the third.
bool AggiungiNotificaDoc(const QString& nomeFile, const QString& data) {
  const QString nome = nomeFile.trimmed();
  if (nome.isEmpty()) return false;
  auto& righe = FasiDocCorrente.notifiche;
  std::size_t r = 0;
  while (r < righe.size() && !TestoVuoto(righe[r].file) && righe[r].file.trimmed() != nome) ++r;
  if (r >= righe.size()) {
    // A full grid grows by nine rows up to the limit: 8 rows become 17. At 998 it no longer grows
    // and the notice is refused.
    righe.resize(std::min<std::size_t>(r + 9, kMassimoRigheNotifiche));
    NumeraNotifiche(righe);
    if (r >= righe.size()) return false;  // the grid is full
  }
  // A filled row reached here can only be the one with the same name.
  if (!TestoVuoto(righe[r].file)) return false;
  // The reference is taken after the resize, which may move the rows in memory.
  RigaNotificaFE& x = righe[r];
  x.file = nome;
  x.data = data;
  const int tipo = TipoNotificaDaNome(nome);
  // A name with no known sign is still added, with kind "0" and an empty description.
  x.esito = QString::number(tipo);
  if (TestoVuoto(x.annotazioni)) x.annotazioni = DescrizioneNotifica(tipo);
  FasiDocCorrente.fase4 = true;
  return true;
}

// Expects the document's record to be loaded already and leaves the writing to the caller. Files
// already listed are refused by AggiungiNotificaDoc, so the search can be repeated.
bool CercaNotificheDoc(const Documento& doc) {
  const QString nf = doc.Testata.REC.nf_Xml.trimmed();
  if (nf.isEmpty() || CartellaAnnoXml.isEmpty()) return false;
  QString oggi;
  DataOggiTesto(oggi);
  bool aggiunte = false;
  const QStringList file = QDir(CartellaAnnoXml)
                               .entryList({nf + QStringLiteral("_*.xml")},
                                          QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  // A notice gets today's date, the day it was found, not a date from its content.
  for (const QString& f : file)
    if (AggiungiNotificaDoc(f, oggi)) aggiunte = true;
  return aggiunte;
}

// Loads the record, so it replaces FasiDocCorrente. With phases 1, 2 and 4 done the first field is
// "1-2-4".
QString TestoFasiDoc(const Documento& doc) {
  CaricaFasiDoc(doc);
  const RecFasiDocXml& f = FasiDocCorrente;
  QStringList fatte;
  const bool fasi[] = {f.fase1, f.fase2, f.fase3, f.fase4, f.fase5};
  for (int i = 0; i < 5; ++i)
    if (fasi[i]) fatte << QString::number(i + 1);
  return FormattaCampo(fatte.join(QLatin1Char('-'))) + FormattaCampo(f.fileXml) +
         FormattaCampo(f.fileFirmato);
}

void CancellaFileFattElettronica(const Documento& doc) {
  const Rec_TestFatt2v& t = doc.Testata.REC;
  const QString nf = t.nf_Xml.trimmed();
  // Leaves at once unless this is an electronic invoice with a file name; a blank name would build
  // paths that belong to no document.
  if (!t.FatturaPaOk || !DocTipoFattura(doc.Tipo) || nf.isEmpty()) return;
  if (!CartellaAnnoXmlPreparata) PreparaCartellaAnnoXml(doc.Anno);
  // The record's path on the next line is built from these parts.
  PartiFasi = PartiDaDocumento(doc);
  const QString percorsoFasi = NomeFileFasiDoc(doc);

  QStringList file;
  // Lists every place where a file may lie, present or not: two folders by three extensions give
  // six paths, and two HTML views and the record bring them to nine.
  for (const QString& cartella : {CartellaFattureElettroniche(), CartellaAnnoXml})
    for (const char* est : {"xml", "p7m", "xml.p7m"})
      file << AggiungiEstensione(PercorsoInCartella(cartella, nf), QString::fromLatin1(est));
  const QString etichetta = NomeFileFatturaXml(t, doc.Anno);
  for (const QString& cartella : {CartellaFattureElettroniche(), CartellaAnnoXml})
    file << NomeFileVisualizza(PercorsoInCartella(cartella, nf), etichetta);

  // Whether the invoice already went to the exchange system: its files are then evidence
  // that must not go by a mere cancellation.
  RecFasiDocXml fasi;
  QStringList righe;
  // Reads into a local record, so FasiDocCorrente is not disturbed.
  if (platform::EsisteFile(percorsoFasi) && platform::LeggiRigheTesto(percorsoFasi, righe))
    LeggiRigheFasiDocXml(righe, CanaleTrasmissioneFe, fasi);
  ControllaIOLettura(QStringLiteral("CaricaDa >>> ") + percorsoFasi);
  // The header's flag is a single bit, so other bits may be set too: 12 counts as sent, 4 does
  // not.
  const bool inviata = fasi.fase3 || fasi.fase4 || (t.StampatoDoc3 & 8) != 0;

  file << percorsoFasi;
  if (!inviata) {
    ConservaRisultatoIO conserva;
    for (const QString& f : file) CancellaFileSeEsiste(f);
    return;
  }
  if (!ConfermaTradotto(QStringLiteral("La fattura elettronica ") + nf +
                        QStringLiteral(" risulta già trasmessa. Spostare i suoi file nella "
                                       "cartella \"") +
                        CartellaFEAnnullate + QStringLiteral("\" dell'anno?")))
    return;
  const QString annullate = PercorsoInCartella(CartellaAnnoXml, CartellaFEAnnullate);
  if (!platform::CreaCartella(annullate)) {
    MostraErrore(QStringLiteral("Nella creazione della cartella ") + annullate);
    return;
  }
  for (const QString& f : file) {
    if (!QFileInfo::exists(f)) continue;
    const QString destinazione = PercorsoInCartella(annullate, NomeFileSenzaCartella(f));
    // QFile::rename does not overwrite, so a file left there by an earlier cancellation has to go
    // first.
    QFile::remove(destinazione);
    if (!QFile::rename(f, destinazione)) {
      // A copy that could not be moved stays where it was: nothing is lost.
      const QString errore = platform::CopiaFileConAttributi(f, {destinazione}, true);
      // The original is deleted only once the copy has reported no error.
      if (errore.isEmpty())
        QFile::remove(f);
      else
        MostraErrore(errore);
    }
  }
}

void CancellaPdfDocumento(const Documento& doc) {
  const QString b = NomeFileDocumento(doc, 0);
  // Without a name the paths below would end in a bare ".pdf".
  if (TestoVuoto(b)) return;
  ConservaRisultatoIO conserva;
  CancellaFileSeEsiste(PercorsoInCartella(DirScambio, b + QStringLiteral(".pdf")));
  CancellaFileSeEsiste(PercorsoInCartella(CartellaDocumentiPdf(), b + QStringLiteral(".pdf")));
}

namespace {

struct TipoNotifica {
  const char* testo;
  const char* sigla;  // searched in the upper-cased file name
  const char* descrizione;
  const char* foglio;
};

// The position is the kind number that records store as text in esito, so rows must not be
// reordered. A null sign marks a kind that cannot be recognised from a file name.
const TipoNotifica kNotifiche[12] = {
    {"", nullptr, "", ""},
    {"Notifica di scarto", "_NS_", "NS - Notifica di scarto", "NS_v1.1.xsl"},
    {"Notifica metadati", "_MT_", "MT - File dei metadati", "MT_v1.1.xsl"},
    {"Ricevuta di consegna", "_RC_", "RC - Ricevuta di consegna", "RC_v1.1.xsl"},
    {"Notifica di mancata consegna", "_MC_", "MC - Notifica di mancata consegna", "MC_v1.1.xsl"},
    {"Notifica esito accettazione/scarto", "_SE_",
     "SE - Notifica di scarto esito cessionario/committente", "SE_v1.0.xsl"},
    {"Notifica esito rifiuto", nullptr, "", "SE_v1.0.xsl"},
    {"Notifica esito", "_NE_", "NE - Notifica esito cedente/prestatore", "NE_v1.0.xsl"},
    {"Notifica esito committente", "_EC_", "EC - Notifica di esito cessionario/committente",
     "EC_v1.0.xsl"},
    {"Notifica decorrenza termini", "_DT_", "DT - Notifica decorrenza termini", "DT_v1.0.xsl"},
    {"Attestazione impossibilità recapito", "_AT_",
     "AT - Attestazione di avvenuta trasmissione della fattura con impossibilità di recapito",
     "AT_v1.1.xsl"},
    {"Altro ...", nullptr, "", "AT_v1.1.xsl"},
};

}  // namespace

// Compares in upper case and returns the lowest matching kind: "x_rc_001.xml" contains "_RC_" and
// gives 3. A name without a known sign gives 0.
int TipoNotificaDaNome(const QString& nomeFile) {
  const QString n = nomeFile.toUpper();
  for (int tipo = 1; tipo < 12; ++tipo)
    if (kNotifiche[tipo].sigla != nullptr && n.contains(QLatin1String(kNotifiche[tipo].sigla)))
      return tipo;
  return 0;
}

QString DescrizioneNotifica(int tipo) {
  // Out-of-range numbers give an empty text, and so do kinds 0, 6 and 11, whose description is
  // blank.
  return tipo >= 0 && tipo < 12 ? QString::fromUtf8(kNotifiche[tipo].descrizione) : QString();
}

QString DescrizioneNotificaDaNome(const QString& nomeFile) {
  return DescrizioneNotifica(TipoNotificaDaNome(nomeFile));
}

QString FoglioStileNotifica(int tipo) {
  return tipo >= 0 && tipo < 12 ? QString::fromUtf8(kNotifiche[tipo].foglio) : QString();
}

QString TestoTipoNotifica(int tipo) {
  return tipo >= 0 && tipo < 12 ? QString::fromUtf8(kNotifiche[tipo].testo) : QString();
}

QString TestoCanaleTrasmissione(int canale) {
  static const char* const canali[] = {
      "Posta Elettronica Certificata (PEC)", "Invio tramite portale web",
      "Servizio SDICoop - Trasmissione",     "Servizio SDIFTP",
      "Servizio SPCoop - Trasmissione",      "Caricamento diretto sul SdI",
      "",                                    ""};
  // The bound must match the number of entries. A record without a channel holds -1 and gives an
  // empty text, as do 6 and 7.
  return canale >= 0 && canale < 8 ? QString::fromUtf8(canali[canale]) : QString();
}

}  // namespace qo

/*
 * Builds the files that document a batch of preserved invoices: the archival index, as XML or as
 * fixed-width text, and the XML deposit report. The three Crea functions pass a composing lambda
 * to one shared writer, which hashes the invoice files, gives the lambda the pairs of invoice and
 * digest, and saves the bytes that come back. The XML composers take the digests as given and work
 * in memory, emitting elements in call order through a small wrapper over libxml2 whose opening
 * and closing calls must balance. The name helpers derive the batch identifier and the file names
 * from side, year and batch number.
 */
#include "einvoice/preservation/preservation_index.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"
#include "platform/file_hash.h"
#include "platform/file_io.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QTimeZone>

#include <libxml/xmlwriter.h>

#include <cstdlib>
#include <memory>

namespace qo {

namespace {

// The writer treats the prefix "sincro:" in the tag names as plain text; declaring this value on
// the root element is what binds the prefix. The same value fills the root's url attribute.
const char* const kNamespaceSincro = "http://www.uni.com/U3011/sincro/";

// libxml2 takes unsigned bytes in UTF-8, so the cast changes the type and not the content: what is
// passed must already be UTF-8 or plain ASCII.
const xmlChar* CaratteriXml(const char* testo) {
  return reinterpret_cast<const xmlChar*>(testo);
}

// A text value as XML accepts it: characters below 32 (never part of these one-line values,
// and not allowed in XML 1.0) are dropped; the writer escapes the rest.
QByteArray ValoreXml(const QString& testo, int massimo = -1) {
  QString t = TogliControlli(testo);
  // The limit counts QString characters and is applied before the conversion, so a cut cannot
  // split a UTF-8 sequence: with a limit of 40, forty accented letters stay whole although they
  // take 80 bytes. A negative limit means no limit.
  if (massimo >= 0 && t.size() > massimo) t.truncate(massimo);
  return t.toUtf8();
}

// One XML document written through libxml2's text writer into memory, indented by two blanks.
class ScrittoreXml {
 public:
  // buffer_ is created first because w_ writes into it. Members are initialised in the order of
  // their declaration, so buffer_ must stay declared before w_.
  ScrittoreXml() : buffer_(xmlBufferCreate()), w_(xmlNewTextWriterMemory(buffer_, 0)) {
    xmlTextWriterSetIndent(w_, 1);
    xmlTextWriterSetIndentString(w_, CaratteriXml("  "));
    xmlTextWriterStartDocument(w_, "1.0", "UTF-8", nullptr);
  }
  // The writer goes first: freeing it can still push pending text into the buffer, which must
  // exist at that moment.
  ~ScrittoreXml() {
    if (w_) xmlFreeTextWriter(w_);
    if (buffer_) xmlBufferFree(buffer_);
  }
  // Both pointers are owned, so a copy would free them twice.
  ScrittoreXml(const ScrittoreXml&) = delete;
  ScrittoreXml& operator=(const ScrittoreXml&) = delete;

  // Apri and Chiudi are paired by hand. Chiudi closes the innermost open element and takes no
  // name, so a missing or extra call shifts the nesting of what follows.
  void Apri(const char* tag) { xmlTextWriterStartElement(w_, CaratteriXml(tag)); }
  void Chiudi() { xmlTextWriterEndElement(w_); }
  // An attribute has to be written right after Apri, before any text or child element, because the
  // start tag is completed as soon as content begins.
  void Attributo(const char* nome, const QByteArray& valore) {
    xmlTextWriterWriteAttribute(w_, CaratteriXml(nome), CaratteriXml(valore.constData()));
  }
  void Testo(const QByteArray& valore) {
    xmlTextWriterWriteString(w_, CaratteriXml(valore.constData()));
  }
  // An element always written, even when empty (the schema requires it).
  void Elemento(const char* tag, const QByteArray& valore) {
    xmlTextWriterWriteElement(w_, CaratteriXml(tag), CaratteriXml(valore.constData()));
  }
  // An element left out when its value is empty.
  void ElementoSeValore(const char* tag, const QString& valore, int massimo = -1) {
    // The cut comes before the blank test, and the test trims only a copy: a value of spaces alone
    // is left out, while a value with text keeps its outer spaces.
    const QByteArray v = ValoreXml(valore, massimo);
    if (!v.trimmed().isEmpty()) Elemento(tag, v);
  }
  QByteArray Fine() {
    // Ending the document closes whatever is still open. The flush must come before the buffer is
    // read, since the writer may still hold text of its own.
    xmlTextWriterEndDocument(w_);
    xmlTextWriterFlush(w_);
    // The bytes are copied into the QByteArray, so the result stays valid after the destructor
    // frees the buffer.
    return QByteArray(reinterpret_cast<const char*>(xmlBufferContent(buffer_)),
                      xmlBufferLength(buffer_));
  }

 private:
  xmlBufferPtr buffer_;
  xmlTextWriterPtr w_;
};

// Three digits are a minimum and not a limit: 1 gives "001", 12 gives "012" and 10000 stays
// "10000".
QString Lotto3(int lotto) { return QStringLiteral("%1").arg(lotto, 3, 10, QLatin1Char('0')); }

// The MIME type of a preserved file, which the index must state for each file.
QByteArray FormatoFile(const QString& percorso) {
  // Only the last suffix counts, whatever its case: "fattura.xml.P7M" is reported as
  // application/pkcs7-mime and not as text/xml. An unlisted or absent suffix falls through to the
  // generic binary type.
  const QString e = QFileInfo(percorso).suffix().toLower();
  if (e == QLatin1String("p7m")) return "application/pkcs7-mime";
  if (e == QLatin1String("xml")) return "text/xml";
  if (e == QLatin1String("pdf")) return "application/pdf";
  if (e == QLatin1String("p7s")) return "application/pkcs7-signature";
  return "application/octet-stream";
}

// The trailing blank belongs to the word, so callers can join it between two pieces of text and
// get no double space when it is absent.
QString TestoElettroniche(bool soloElettroniche) {
  return soloElettroniche ? QStringLiteral("Elettroniche ") : QString();
}

// The creation date of the report as yyyy-mm-ddThh:mm:00; empty when the date is blank or is
// not a date.
QString DataCreazioneRapporto(const LottoConservazione& l) {
  const QString d = l.dataCreazione.trimmed();
  if (d.isEmpty()) return {};
  // The strict two-digit form is tried first, then the one that accepts single digits. "5/3/2024"
  // with hour "9" and minute "5" becomes "2024-03-05T09:05:00". The empty result for a bad date
  // makes the report omit its DataCreazione element.
  QDate data = QDate::fromString(d, QStringLiteral("dd/MM/yyyy"));
  if (!data.isValid()) data = QDate::fromString(d, QStringLiteral("d/M/yyyy"));
  if (!data.isValid()) return {};
  // A blank, non-numeric or negative hour or minute counts as "00", so a valid date is still
  // written when the time is not filled in.
  auto dueCifreDa = [](const QString& t) {
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok && n >= 0 ? InteroDueCifre(n) : QStringLiteral("00");
  };
  return data.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') + dueCifreDa(l.ora) +
         QLatin1Char(':') + dueCifreDa(l.minuti) + QStringLiteral(":00");
}

// The last argument of leftJustified also cuts text longer than the width. Each column therefore
// has exactly its width and the ones after it stay aligned.
QString Riempi(const QString& t, int larghezza) {
  return t.leftJustified(larghezza, QLatin1Char(' '), true);
}

QString ElencoRighe(const std::vector<int>& righe, const QString& separatore) {
  QStringList l;
  for (int r : righe) l << QString::number(r);
  return l.join(separatore);
}

// The invoices whose file exists, with their digests; the others are collected as missing.
// False, with the error shown, when a digest could not be computed.
bool CalcolaImpronte(const std::vector<DocumentoConservazione>& documenti,
                     std::vector<FileConservazione>& files, EsitoFileConservazione& esito) {
  for (const DocumentoConservazione& d : documenti) {
    // A blank path and a missing file are treated alike: the row number is noted and the batch
    // goes on. Only a file that exists but yields no digest stops it.
    if (d.file.trimmed().isEmpty() || !platform::EsisteFile(d.file)) {
      esito.mancanti.push_back(d.riga);
      continue;
    }
    QString errore;
    const QByteArray impronta = platform::ImprontaSha256File(d.file, errore);
    platform::LeggiRisultatoIO();
    // An empty digest is the sign of failure. The loop ends here with earlier rows already in
    // esito.inclusi, which the caller has to clear.
    if (impronta.isEmpty()) {
      esito.errore = QStringLiteral("Nella lettura del file ") + d.file + QStringLiteral(": ") +
                     errore + QStringLiteral(". Il file non è stato creato");
      MostraErrore(esito.errore);
      return false;
    }
    // The pair holds a pointer into documenti and not a copy, so that vector must stay alive and
    // unchanged for as long as files is used.
    files.push_back({&d, impronta});
    esito.inclusi.push_back(d.riga);
  }
  return true;
}

void SegnalaMancanti(const EsitoFileConservazione& esito) {
  if (esito.mancanti.empty()) return;
  MostraErrore(QStringLiteral("Per i seguenti numeri progressivi (") +
               ElencoRighe(esito.mancanti, QStringLiteral("  - ")) +
               QStringLiteral(") non è stato trovato il file documento"));
}

// Computes the digests, builds the file with componi and saves it whole.
template <typename Componi>
EsitoFileConservazione ScriviFileConservazione(const std::vector<DocumentoConservazione>& documenti,
                                               const QString& percorso, Componi componi) {
  // On return esito.inclusi has rows only when scritto is true: two of the failure paths clear it,
  // and the one with no files finds it empty. esito.mancanti is kept in every case, so a caller
  // can still tell which rows had no file.
  EsitoFileConservazione esito;
  std::vector<FileConservazione> files;
  if (!CalcolaImpronte(documenti, files, esito)) {
    esito.inclusi.clear();
    return esito;
  }
  if (files.empty()) {
    // An index or a report that lists no file preserves nothing (and the index would not be
    // a valid SInCRO index): nothing is written.
    SegnalaMancanti(esito);
    esito.errore = QStringLiteral("Nessun file documento trovato: il file ") +
                   NomeFileSenzaCartella(percorso) + QStringLiteral(" non è stato creato");
    MostraErrore(esito.errore);
    return esito;
  }
  QString errore;
  // componi runs here, after all the digests are known and before the save, so a digest failure
  // never gets as far as composing.
  if (!platform::SalvaFileIntero(percorso, componi(files), &errore)) {
    platform::LeggiRisultatoIO();
    esito.errore = QStringLiteral("Nella scrittura del file ") + percorso + QStringLiteral(": ") + errore;
    esito.inclusi.clear();
    MostraErrore(esito.errore);
    return esito;
  }
  esito.scritto = true;
  // The missing rows are reported after the save, when the file that leaves them out really
  // exists.
  SegnalaMancanti(esito);
  return esito;
}

}  // namespace

// With purchases, 2024 and batch 1 this gives "_ID_A2024-001",
// "File_di_chiusura_Acquisti_001_Anno_2024" and "Rapporto_di_Versamento_Acquisti_001_Anno_2024".
// The identifier takes the first letter of the side, so sales and purchases with the same year and
// batch number stay distinct.
NomiConservazione NomiFileConservazione(bool acquisti, int anno, int lotto) {
  const QString lato = acquisti ? QStringLiteral("Acquisti_") : QStringLiteral("Vendite_");
  const QString l = Lotto3(lotto);
  const QString a = QString::number(anno);
  NomiConservazione n;
  n.identificativo = QStringLiteral("_ID_") + lato.left(1) + a + QLatin1Char('-') + l;
  n.nomeIndice = QStringLiteral("File_di_chiusura_") + lato + l + QStringLiteral("_Anno_") + a;
  n.nomeRapporto = QStringLiteral("Rapporto_di_Versamento_") + lato + l + QStringLiteral("_Anno_") + a;
  return n;
}

QString EstensioneIndice(bool xml) { return xml ? QStringLiteral("Xml") : QStringLiteral("txt"); }

QString PercorsoIndiceConservazione(const QString& cartella, const QString& nome, bool xml) {
  return PercorsoInCartella(cartella, nome + QLatin1Char('.') + EstensioneIndice(xml));
}

QString PercorsoRapportoVersamento(const QString& cartella, const QString& nome) {
  return PercorsoInCartella(cartella, nome + QStringLiteral(".Xml"));
}

QString TestoRiferimentoTemporale(const QDateTime& locale) {
  const QDateTime t = locale.toLocalTime();
  const int offset = t.offsetFromUtc();
  // The sign is taken from offset and the digits from its absolute value, so that the remainder
  // cannot be negative. An offset of -12600 seconds is 210 minutes and gives "-03:30".
  const int minuti = std::abs(offset) / 60;
  return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
         (offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) + InteroDueCifre(minuti / 60) +
         QLatin1Char(':') + InteroDueCifre(minuti % 60);
}

QByteArray XmlIndiceConservazione(const LottoConservazione& l,
                                  const std::vector<FileConservazione>& files) {
  const NomiConservazione nomi = NomiFileConservazione(l.acquisti, l.anno, l.lotto);
  const QString id = nomi.identificativo;
  const QString elettroniche = TestoElettroniche(l.soloElettroniche);
  ScrittoreXml x;
  x.Apri("sincro:IdC");
  x.Attributo("xmlns:sincro", kNamespaceSincro);
  x.Attributo("sincro:version", "1.0");
  x.Attributo("sincro:url", kNamespaceSincro);

  x.Apri("sincro:SelfDescription");
  // The three identifiers of the index share the batch identifier and differ in their prefix: for
  // batch 1 of the 2024 sales they are "IDC_ID_V2024-001", "VDC_ID_V2024-001" and
  // "F_ID_V2024-001".
  x.Elemento("sincro:ID", ValoreXml(QStringLiteral("IDC") + id));
  x.Apri("sincro:CreatingApplication");
  x.Elemento("sincro:Name", ValoreXml(NomeProdotto));
  x.Elemento("sincro:Version", ValoreXml(VersioneProdotto));
  x.Elemento("sincro:Producer", ValoreXml(NomeProdotto));
  x.Chiudi();
  x.Chiudi();

  x.Apri("sincro:VdC");
  x.Elemento("sincro:ID", ValoreXml(QStringLiteral("VDC") + id));
  x.Apri("sincro:VdCGroup");
  x.Elemento("sincro:Label", "FatturaPA");
  x.Elemento("sincro:ID", ValoreXml(QStringLiteral("F") + id));
  x.Elemento("sincro:Description",
             ValoreXml(QStringLiteral("Conservazione Fatture ") + elettroniche +
                       (l.acquisti ? QStringLiteral("di Acquisti") : QStringLiteral("di Vendita")) +
                       QStringLiteral(" anno ") + QString::number(l.anno) + QStringLiteral(" lotto ") +
                       Lotto3(l.lotto)));
  x.Chiudi();
  x.Chiudi();

  x.Apri("sincro:FileGroup");
  x.Elemento("sincro:Label", ValoreXml(QStringLiteral("Fatture ") + elettroniche));
  for (const FileConservazione& f : files) {
    const DocumentoConservazione& d = *f.documento;
    // The bare file name serves both as the ID of the file element and as IDDocumento in its
    // metadata, which ties the two together. The folder is left out, so the index does not depend
    // on where the files lie.
    const QByteArray nome = ValoreXml(NomeFileSenzaCartella(d.file));
    x.Apri("sincro:File");
    x.Attributo("sincro:format", FormatoFile(d.file));
    x.Elemento("sincro:ID", nome);
    x.Apri("sincro:Hash");
    x.Attributo("sincro:function", AlgoritmoImprontaConservazione.toLatin1());
    x.Testo(f.impronta);
    x.Chiudi();
    x.Apri("sincro:MoreInfo");
    x.Attributo("sincro:XMLScheme", "local");
    x.Apri("sincro:EmbeddedMetadata");
    x.Apri("Documento");
    x.Attributo("IDDocumento", nome);
    x.ElementoSeValore("datachiusura", l.dataChiusura);
    // Example: "Fattura Elettronica N. 12 del 03/02/2024". In a batch of electronic invoices alone
    // the batch flag is enough for the word; in a mixed batch the invoice's own flag decides.
    x.ElementoSeValore("oggettodocumento",
                       QStringLiteral("Fattura ") +
                           ((l.soloElettroniche || d.elettronico) ? QStringLiteral("Elettronica ")
                                                                  : QString()) +
                           QStringLiteral("N. ") + d.numero + QStringLiteral(" del ") + d.data,
                       100);
    x.Apri("soggettoproduttore");
    x.ElementoSeValore("nome", d.nomeMittente, 40);
    x.ElementoSeValore("cognome", d.cognomeMittente, 40);
    x.ElementoSeValore("codicefiscale", d.codiceMittente, 16);
    x.Chiudi();
    x.Apri("destinatario");
    x.ElementoSeValore("nome", d.nomeDestinatario, 40);
    x.ElementoSeValore("cognome", d.cognomeDestinatario, 40);
    x.ElementoSeValore("codicefiscale", d.codiceDestinatario, 16);
    x.Chiudi();
    x.Chiudi();  // Documento
    x.Chiudi();  // EmbeddedMetadata
    x.Chiudi();  // MoreInfo
    x.Chiudi();  // File
  }
  x.Chiudi();

  const ResponsabileConservazione& r = l.responsabile;
  // Shared by the two cases below. Name and surname go through Elemento, so both tags are present
  // even when a field is blank.
  auto agentePersona = [&] {
    x.Apri("sincro:Agent");
    x.Attributo("sincro:type", "person");
    x.Attributo("sincro:role", "PreservationManager");
    x.Apri("sincro:AgentName");
    x.Apri("sincro:NameAndSurname");
    x.Elemento("sincro:FirstName", ValoreXml(r.nome, 40));
    x.Elemento("sincro:LastName", ValoreXml(r.cognome, 40));
    x.Chiudi();
    x.Chiudi();
    x.Chiudi();
  };
  const QByteArray ente = ValoreXml(r.ente, 40);
  x.Apri("sincro:Process");
  // A blank organisation name falls back to the person even when the natural-person flag is off,
  // so the index never holds an organisation agent without a name.
  if (r.personaFisica || ente.trimmed().isEmpty()) {
    agentePersona();
  } else {
    // An organisation is named by its formal name; the person who acts for it, when given,
    // follows as a second agent of the same role (an agent holds one name or the other).
    x.Apri("sincro:Agent");
    x.Attributo("sincro:type", "organization");
    x.Attributo("sincro:role", "PreservationManager");
    x.Apri("sincro:AgentName");
    x.Elemento("sincro:FormalName", ente);
    x.Chiudi();
    x.Chiudi();
    if (!r.nome.trimmed().isEmpty() || !r.cognome.trimmed().isEmpty()) agentePersona();
  }
  x.Apri("sincro:TimeReference");
  x.Elemento("sincro:TimeInfo", ValoreXml(TestoRiferimentoTemporale(l.riferimentoTemporale)));
  x.Chiudi();
  x.Chiudi();
  x.Chiudi();  // IdC
  return x.Fine();
}

QByteArray XmlRapportoVersamento(const LottoConservazione& l,
                                 const std::vector<FileConservazione>& files) {
  const NomiConservazione nomi = NomiFileConservazione(l.acquisti, l.anno, l.lotto);
  ScrittoreXml x;
  x.Apri("RdV");
  x.Apri("Dati");
  x.Elemento("ID", ValoreXml(QStringLiteral("RDV") + nomi.identificativo));
  // A missing date or producer drops its element, whereas ID and Software are written in every
  // report.
  x.ElementoSeValore("DataCreazione", DataCreazioneRapporto(l));
  x.ElementoSeValore("Produttore", l.produttore);
  x.Elemento("Software", ValoreXml(NomeProdotto + QLatin1Char(' ') + VersioneProdotto));
  x.Chiudi();
  x.Apri("PdV_FileGroup");
  for (const FileConservazione& f : files) {
    x.Apri("File");
    x.Elemento("NomeFile", ValoreXml(NomeFileSenzaCartella(f.documento->file)));
    x.Elemento("AlgoritmoHash", AlgoritmoImprontaConservazione.toLatin1());
    x.Elemento("Hash", f.impronta);
    x.Chiudi();
  }
  x.Chiudi();
  x.Chiudi();
  return x.Fine();
}

QString DataEDimensioneFile(const QString& percorso) {
  const QFileInfo info(platform::TrovaPercorso(percorso));
  // The 23 blanks equal the two columns returned below, 12 for the date and 11 for the size, so a
  // file that cannot be read does not shift the digest after them.
  if (!info.exists() || !info.lastModified().isValid()) return QString(23, QLatin1Char(' '));
  return Riempi(info.lastModified().date().toString(QStringLiteral("dd/MM/yyyy")), 12) +
         Riempi(QString::number(info.size()), 11);
}

QStringList RigheIndiceTesto(const std::vector<FileConservazione>& files,
                             const QStringList& dateEDimensioni) {
  QStringList righe;
  righe << Riempi(QStringLiteral("Nome File"), 45) + Riempi(QStringLiteral("  Data"), 12) +
               Riempi(QStringLiteral("byte"), 11) +
               QStringLiteral("Indice calcolato con algoritmo SHA 256");
  for (std::size_t i = 0; i < files.size(); ++i) {
    // The two lists are matched by position. If the second is shorter, blanks fill the gap, so
    // every digest starts after 45 + 23 = 68 characters.
    const QString colonne =
        i < static_cast<std::size_t>(dateEDimensioni.size()) ? dateEDimensioni[static_cast<qsizetype>(i)]
                                                             : QString(23, QLatin1Char(' '));
    righe << Riempi(NomeFileSenzaCartella(files[i].documento->file).trimmed(), 45) + colonne +
                 QString::fromLatin1(files[i].impronta);
  }
  return righe;
}

EsitoFileConservazione CreaIndiceConservazione(const LottoConservazione& lotto,
                                               const std::vector<DocumentoConservazione>& documenti,
                                               const QString& percorso) {
  // The lambda captures lotto by reference, which is fine because ScriviFileConservazione calls it
  // before returning and does not keep it.
  return ScriviFileConservazione(documenti, percorso, [&](const std::vector<FileConservazione>& f) {
    return XmlIndiceConservazione(lotto, f);
  });
}

EsitoFileConservazione CreaRapportoVersamento(const LottoConservazione& lotto,
                                              const std::vector<DocumentoConservazione>& documenti,
                                              const QString& percorso) {
  return ScriviFileConservazione(documenti, percorso, [&](const std::vector<FileConservazione>& f) {
    return XmlRapportoVersamento(lotto, f);
  });
}

// The batch values are not used, since the text form lists only files. The parameter keeps the
// signature equal to that of the other two functions.
EsitoFileConservazione CreaIndiceTesto(const LottoConservazione&,
                                       const std::vector<DocumentoConservazione>& documenti,
                                       const QString& percorso) {
  return ScriviFileConservazione(documenti, percorso, [&](const std::vector<FileConservazione>& f) {
    QStringList colonne;
    // Dates and sizes are collected in the order of f, which RigheIndiceTesto relies on to pair
    // them with the files.
    for (const FileConservazione& x : f) colonne << DataEDimensioneFile(x.documento->file);
    QStringList righe = RigheIndiceTesto(f, colonne);
    // The text index keeps the program's text files' form: Windows-1252 with CR LF.
    QByteArray testo;
    for (const QString& r : righe) testo += platform::AWindows1252(r) + "\r\n";
    return testo;
  });
}

}  // namespace qo

#include "einvoice/writer/fatturapa_writer.h"

#include "documents/store/texts/header_texts.h"
#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/data/phase_record.h"
#include "einvoice/tables/einvoice_code_tables.h"
#include "einvoice/writer/writer_frame.h"
#include "einvoice/writer/xml_values.h"
#include "foundation/files/io_checks.h"
#include "foundation/text/check_character.h"
#include "platform/external_programs.h"
#include "platform/file_io.h"

#include <QDir>
#include <QFileInfo>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

namespace qo {

namespace scrittura_fe {

namespace {

const xmlChar* X(const char* s) {
  return reinterpret_cast<const xmlChar*>(s);
}

// An invoice of a few dozen rows fits: one allocation for its whole text.
constexpr qsizetype CapienzaUscita = 64 * 1024;

// Whether the writer's text nests as it was written: one root, each end tag closing the last
// element still open, nothing but blanks outside the root, and the processing instructions
// (the declaration, the style sheet) before it. libxml2 does not report a start it could not
// put on its stack of open nodes, and the text then nests wrongly; this is what such a failure
// leaves. Read by the tags alone: libxml2 writes no "<" and no ">" inside a text or an
// attribute's value (they become "&lt;" and "&gt;"), and writes no comment nor CDATA here.
bool AnnidamentoCorretto(const QByteArray& xml) {
  const char* p = xml.constData();
  const char* const fine = p + xml.size();
  std::vector<std::string_view> aperti;
  aperti.reserve(16);
  bool radiceChiusa = false;
  const auto soloSpazi = [](const char* da, const char* a) {
    for (; da < a; ++da)
      if (*da != ' ' && *da != '\t' && *da != '\r' && *da != '\n') return false;
    return true;
  };
  while (p < fine) {
    const char* apre = static_cast<const char*>(std::memchr(p, '<', std::size_t(fine - p)));
    const char* testoFine = apre != nullptr ? apre : fine;
    if (aperti.empty() && !soloSpazi(p, testoFine)) return false;
    if (apre == nullptr) break;
    const char* chiude = static_cast<const char*>(std::memchr(apre, '>', std::size_t(fine - apre)));
    if (chiude == nullptr || chiude - apre < 2) return false;
    // A tag holds no other "<": one cut short runs into the next.
    if (std::memchr(apre + 1, '<', std::size_t(chiude - apre - 1)) != nullptr) return false;
    if (apre[1] == '?') {
      if (!aperti.empty() || radiceChiusa || chiude[-1] != '?' || chiude - apre < 3) return false;
    } else if (apre[1] == '/') {
      const std::string_view nome(apre + 2, std::size_t(chiude - apre - 2));
      if (aperti.empty() || aperti.back() != nome) return false;
      aperti.pop_back();
      if (aperti.empty()) radiceChiusa = true;
    } else {
      if (aperti.empty() && radiceChiusa) return false;  // a second root
      const char* n = apre + 1;
      while (n < chiude && *n != ' ' && *n != '\t' && *n != '\r' && *n != '\n' && *n != '/') ++n;
      if (n == apre + 1) return false;
      if (chiude[-1] == '/') {
        if (aperti.empty()) radiceChiusa = true;
      } else {
        aperti.emplace_back(apre + 1, std::size_t(n - apre - 1));
      }
    }
    p = chiude + 1;
  }
  return radiceChiusa && aperti.empty();
}

// libxml2's output callback: the bytes appended to the writer's text.
int AccodaUscita(void* contesto, const char* byte, int lunghezza) {
  static_cast<QByteArray*>(contesto)->append(byte, lunghezza);
  return lunghezza;
}

}  // namespace

Scrittore::Scrittore(const Documento& documento, DatiFatturaElettronica& datiFE,
                     RecDatiMittenteFE& datiAzienda, const ImpostazioniFatturaXml& imp)
    : doc(documento),
      testata(documento.Testata.REC),
      dati(datiFE),
      azienda(datiAzienda),
      impostazioni(imp) {
  uscita_.reserve(CapienzaUscita);
  valore_.reserve(256);
  // The writer's output goes straight to uscita_, as libxml2's memory writer sends it to its
  // own buffer (the same callback and flushes): the bytes are the same.
  xmlOutputBufferPtr uscita = xmlOutputBufferCreateIO(AccodaUscita, nullptr, &uscita_, nullptr);
  w = uscita ? xmlNewTextWriter(uscita) : nullptr;
  if (w == nullptr && uscita) xmlOutputBufferClose(uscita);
  if (w != nullptr) uscitaXml_ = uscita;
  // Without a writer (no memory for it) every call fails and the run is marked failed: the
  // invoice is reported not written, and the program goes on.
  Controlla(w == nullptr ? -1 : 0);
  // One element per line, two blanks for every level of nesting.
  Controlla(xmlTextWriterSetIndent(w, 1));
  Controlla(xmlTextWriterSetIndentString(w, X("  ")));
}

Scrittore::~Scrittore() {
  // The writer closes its output buffer with it.
  if (w) xmlFreeTextWriter(w);
}

QByteArray Scrittore::Termina() {
  Controlla(xmlTextWriterEndDocument(w));
  Controlla(xmlTextWriterFlush(w));
  // libxml2 does not report every allocation it could not make through its results: its
  // output must also be clean, all flushed, and every byte it counts as written here.
  if (uscitaXml_ == nullptr || uscitaXml_->error != 0 || xmlOutputBufferGetSize(uscitaXml_) != 0 ||
      qsizetype(uscitaXml_->written) != uscita_.size() || uscita_.isEmpty())
    guasto = true;
  // Nor does it report a start it could not put on its stack of open nodes: the text would then
  // nest wrongly. What it made is read back once by its tags.
  if (!guasto && !AnnidamentoCorretto(uscita_)) guasto = true;
  // Line ends as CR LF, in one pass into a text of its final size.
  const char* p = uscita_.constData();
  const qsizetype n = uscita_.size();
  const qsizetype righe = std::count(p, p + n, '\n');
  QByteArray xml(n + righe, Qt::Uninitialized);
  char* o = xml.data();
  // Each line copied whole up to its LF, a CR put before the LF.
  const char* const fine = p + n;
  while (p < fine) {
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', std::size_t(fine - p)));
    const char* fineRiga = lf != nullptr ? lf : fine;
    std::memcpy(o, p, std::size_t(fineRiga - p));
    o += fineRiga - p;
    if (lf == nullptr) break;
    *o++ = '\r';
    *o++ = '\n';
    p = lf + 1;
  }
  return xml;
}

void Scrittore::Apri(const char* tag, const QString& nuovaEtichetta) {
  Controlla(xmlTextWriterStartElement(w, X(tag)));
  if (!nuovaEtichetta.isEmpty()) etichetta = nuovaEtichetta;
}

void Scrittore::Chiudi() {
  Controlla(xmlTextWriterEndElement(w));
}

void Scrittore::Errore(const QString& messaggio) {
  ++errori;
  QString riga = QString::number(errori) + QStringLiteral(" -> ") + etichetta +
                 QStringLiteral(" - ") + messaggio;
  if (lineaDettaglio && numeroLinea > 0)
    riga += QStringLiteral(" sulla linea ") + QString::number(numeroLinea);
  righeErrori << riga;
}

void Scrittore::Avviso(const QString& messaggio) {
  righeErrori << QStringLiteral("Attenzione! -> ") + etichetta + QStringLiteral(" - ") + messaggio;
}

QString Scrittore::Prepara(const char* nome, const QString& valore, int massimo, int minimo,
                           bool obbligatorio) {
  QString v = PreparaValoreXml(valore);
  if (v.isEmpty()) {
    if (obbligatorio) Errore(QStringLiteral("Dato obbligatorio -> ") + QString::fromLatin1(nome));
    return v;
  }
  // The bounds count the characters of the value as the schema counts them, before the
  // escaping that libxml2 does (an "&" is one character, never cut inside "&amp;").
  auto erroreDimensione = [&](const char* messaggio) {
    Errore(QString::fromLatin1(messaggio) + QStringLiteral(" -> ") + QString::fromLatin1(nome) +
           QStringLiteral(" (") + v + QStringLiteral(") [") + QString::number(minimo) +
           QStringLiteral("...") + QString::number(massimo) + QLatin1Char(']'));
  };
  if (minimo > massimo)
    erroreDimensione("Dimensioni min > max");
  else if (v.size() < minimo)
    erroreDimensione("Dimensione minima errata");
  else if (v.size() > massimo)
    erroreDimensione("Dimensione max errata");
  if (obbligatorio && v.size() > massimo) v = v.left(massimo).trimmed();
  return v;
}

void Scrittore::Scrivi(const char* nome, const QString& valore) {
  // The prepared values are plain ASCII: their bytes are their characters, put into one
  // reused buffer; any other text goes through UTF-8.
  valore_.clear();
  for (const QChar c : valore) {
    if (c.unicode() >= 0x80) {
      const QByteArray utf8 = valore.toUtf8();
      ScriviElementoXml(nome, utf8.constData());
      return;
    }
    valore_.push_back(char(c.unicode()));
  }
  ScriviElementoXml(nome, valore_.c_str());
}

std::size_t Scrittore::ByteProdotti() const {
  // Those handed to the output, those in libxml2's buffer and those in its encoder's.
  if (uscitaXml_ == nullptr) return 0;
  return std::size_t(uscitaXml_->written) + xmlBufUse(uscitaXml_->buffer) +
         (uscitaXml_->conv ? xmlBufUse(uscitaXml_->conv) : 0);
}

void Scrittore::ScriviElementoXml(const char* nome, const char* testo) {
  // What xmlTextWriterWriteElement does, with the text checked: libxml2 leaves the text out,
  // and reports no error, when it cannot allocate its escaped copy; a text written adds at
  // least the ">" that closes the start tag.
  Controlla(xmlTextWriterStartElement(w, X(nome)));
  const std::size_t prima = ByteProdotti();
  Controlla(xmlTextWriterWriteString(w, X(testo)));
  if (ByteProdotti() == prima) guasto = true;
  Controlla(xmlTextWriterEndElement(w));
}

void Scrittore::Elemento(const char* nome, const QString& valore, int massimo, int minimo) {
  Scrivi(nome, Prepara(nome, valore, massimo, minimo, true));
}

void Scrittore::ElementoOpz(const char* nome, const QString& valore, int massimo, int minimo) {
  const QString v = Prepara(nome, valore, massimo, minimo, false);
  if (!v.isEmpty()) Scrivi(nome, v);
}

void Scrittore::ElementoBase64(const char* nome, const QByteArray& contenuto) {
  constexpr qsizetype Massimo = 30408704;
  const QByteArray testo = contenuto.toBase64();
  if (testo.isEmpty())
    Errore(QStringLiteral("Dato obbligatorio -> ") + QString::fromLatin1(nome));
  else if (testo.size() > Massimo)
    Errore(QStringLiteral("Dimensione max errata -> ") + QString::fromLatin1(nome));
  ScriviElementoXml(nome, testo.constData());
}

void Scrittore::ControllaPartitaIva(const QString& nazione, const QString& numero) {
  if (PartitaIvaErrata(nazione, numero)) Errore(MessaggioPartitaIvaErrata(numero));
}

void Scrittore::ControllaCodiceFiscale(const QString& nazione, const QString& codice) {
  if (CodiceFiscaleErrato(nazione, codice)) Errore(MessaggioCodiceFiscaleErrato(codice));
}

void Scrittore::ControllaCognome(const QString& cognome) {
  const qsizetype n = cognome.trimmed().size();
  if (n == 1 || n == 2)
    Avviso(QStringLiteral("Controllare il Cognome (") + cognome + QLatin1Char(')'));
}

QString Scrittore::Data(const QString& testo) {
  QString r;
  if (!DataXml(testo, r)) Errore(QStringLiteral("Data errata (") + testo + QLatin1Char(')'));
  return r;
}

namespace {

bool SoloLettereCifreAscii(const QString& t) {
  for (QChar c : t)
    if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
      return false;
  return true;
}

bool PecAccettabile(const QString& pec) {
  if (!pec.contains(QLatin1Char('@')) || pec.size() < 6) return false;
  const QChar primo = pec.front();
  const QChar ultimo = pec.back();
  const bool primoOk = (primo >= u'a' && primo <= u'z') || (primo >= u'A' && primo <= u'Z') ||
                       (primo >= u'0' && primo <= u'9');
  return primoOk && ultimo.isLetter();
}

void ScriviRadice(Scrittore& s) {
  const int v = s.impostazioni.versione;
  if (s.semplificata) {
    s.Controlla(xmlTextWriterStartElement(s.w, X("p:FatturaElettronicaSemplificata")));
    s.Controlla(xmlTextWriterWriteAttribute(s.w, X("xmlns:p"), X(NamespaceSemplificata10)));
    s.Controlla(xmlTextWriterWriteAttribute(s.w, X("xmlns:ds"), X(NamespaceXmlDsig)));
    s.Controlla(xmlTextWriterWriteAttribute(s.w, X("versione"), X("FSM10")));
    return;
  }
  const QByteArray href = "fatturapa_v1." + QByteArray::number(v) + ".xsl";
  s.Controlla(xmlTextWriterWritePI(s.w, X("xml-stylesheet"),
                                   X(("type=\"text/xsl\" href=\"" + href + "\"").constData())));
  s.Controlla(xmlTextWriterStartElement(s.w, X("p:FatturaElettronica")));
  const char* versione = v == 0                    ? "1.0"
                         : v == 1                  ? "1.1"
                         : s.dati.RadioButton_UPA6 ? "FPA12"
                                                   : "FPR12";
  s.Controlla(xmlTextWriterWriteAttribute(s.w, X("versione"), X(versione)));
  s.Controlla(xmlTextWriterWriteAttribute(s.w, X("xmlns:ds"), X(NamespaceXmlDsig)));
  if (v >= 2) {
    s.Controlla(xmlTextWriterWriteAttribute(s.w, X("xmlns:p"), X(NamespaceFatturaPA12)));
    s.Controlla(xmlTextWriterWriteAttribute(s.w, X("xmlns:xsi"), X(NamespaceXsi)));
    const QByteArray posizione = QByteArray(NamespaceFatturaPA12) + " fatturaordinaria_v1.2.xsd ";
    s.Controlla(
        xmlTextWriterWriteAttribute(s.w, X("xsi:schemaLocation"), X(posizione.constData())));
  } else {
    const QByteArray ns = "http://www.fatturapa.gov.it/sdi/fatturapa/v1." + QByteArray::number(v);
    s.Controlla(xmlTextWriterWriteAttribute(s.w, X("xmlns:p"), X(ns.constData())));
    s.Controlla(xmlTextWriterWriteAttribute(s.w, X("xmlns:xsi"), X(NamespaceXsi)));
  }
}

void ScriviDatiTrasmissione(Scrittore& s) {
  const RecDatiMittenteFE& az = s.azienda;
  const int v = s.impostazioni.versione;
  s.Apri("DatiTrasmissione");
  s.Apri("IdTrasmittente", QStringLiteral("1.1.1"));
  s.Elemento("IdPaese", az.IdPaeseTrasmittente, 2, 2);
  const QString codice = az.IdCodiceTrasmittente;
  s.Elemento("IdCodice", SenzaSpazi(codice), 28, 1);
  if (codice.size() < 14)
    s.ControllaPartitaIva(az.IdPaeseTrasmittente, codice);
  else
    s.ControllaCodiceFiscale(az.IdPaeseTrasmittente, codice);
  s.Chiudi();
  s.Elemento("ProgressivoInvio", s.dati.Ed_NumInvio1, 10, 1);
  QString formato;
  if (s.semplificata)
    formato = QStringLiteral("FSM10");
  else if (v == 0)
    formato = QStringLiteral("SDI10");
  else if (v == 1)
    formato = QStringLiteral("SDI11");
  else
    formato = s.dati.RadioButton_UPA6 ? QStringLiteral("FPA12") : QStringLiteral("FPR12");
  s.Elemento("FormatoTrasmissione", formato, 5, 5);
  const int lunghezza = s.dati.RadioButton_UPA6 ? 6 : 7;
  s.Elemento("CodiceDestinatario", s.dati.Ed_CodUf1, lunghezza, lunghezza);
  if (!s.semplificata && !(az.TelefonoTrasmittente + az.EmailTrasmittente).trimmed().isEmpty()) {
    s.Apri("ContattiTrasmittente", QStringLiteral("1.1.5"));
    s.ElementoOpz("Telefono", az.TelefonoTrasmittente, 12, 5);
    s.ElementoOpz("Email", az.EmailTrasmittente, 256, 7);
    s.Chiudi();
  }
  const QString pec = SenzaSpazi(s.dati.Ed_PecCl1);
  if (s.dati.RadioButton_Prv6 && !pec.trimmed().isEmpty()) {
    if (!PecAccettabile(pec)) s.Errore(QStringLiteral("Controllare l'indirizzo pec del cliente"));
    s.ElementoOpz("PECDestinatario", pec, 256, 7);
  }
  s.Chiudi();
}

void ControlliFinali(Scrittore& s) {
  if (!s.semplificata && !s.riepilogoScritto) s.Errore(QStringLiteral("Manca il riepilogo IVA"));
  if (s.testata.SplitPaymentOk && s.dati.RadioButton_Prv6)
    s.Avviso(
        QString::fromUtf8("E’ stato applicato lo Split Payment su un Privato (non Ente Pubblico)"));
  // The credit note is the fourth item of the ordinary list only.
  if (!s.semplificata) {
    const bool td04 = s.dati.Cb_TipDoc4 == 3;
    if (td04 && !s.testata.NotaCreditoOk)
      s.Errore(QString::fromUtf8("\"Tipo Documento\" errato è impostato su Nota di Credito"));
    else if (!td04 && s.testata.NotaCreditoOk)
      s.Errore(QString::fromUtf8("\"Tipo Documento\" errato non è impostato su Nota di Credito"));
  }
  if (s.lineeScritte == 0) s.Errore(QStringLiteral("Non vi sono righe dettaglio"));
}

}  // namespace

}  // namespace scrittura_fe

namespace {

// Saves the file of a written invoice: an empty text when it is on the disk, else the reason.
using SalvaFileFattura = std::function<QString(const QString& percorso, const QByteArray& xml)>;

// The folder's path of the file of a document whose data the writer has normalised.
QString PercorsoFileFattura(const Documento& doc, const DatiFatturaElettronica& dati,
                            const RecDatiMittenteFE& azienda,
                            const ImpostazioniFatturaXml& impostazioni) {
  return QDir(impostazioni.cartella)
      .filePath(NomeFileXml(doc, dati, azienda, impostazioni.nomeFileAnnoSerie, false) +
                QStringLiteral(".xml"));
}

EsitoFatturaXml ScriviFattura(const Documento& doc, DatiFatturaElettronica& dati,
                              RecDatiMittenteFE& azienda,
                              const ImpostazioniFatturaXml& impostazioni,
                              const SalvaFileFattura& salva) {
  using namespace scrittura_fe;
  Scrittore s(doc, dati, azienda, impostazioni);
  s.semplificata = doc.Testata.REC.FE_SemplificataOk;

  dati.Ed_IT6 = CodiceNazioneDef(dati.Ed_IT6);
  s.estero = dati.Ed_IT6 != QLatin1String("IT");
  s.righeErrori << impostazioni.titoloFinestra << QString() << QString();

  if (impostazioni.controparteNonTrovata) {
    const QString nome =
        dati.CheckBox_Fis6
            ? NomeIntestatarioDoc(s.testata)
            : (s.testata.DestFattNom1 + QLatin1Char(' ') + s.testata.DestFattNom2).trimmed();
    s.Errore(QStringLiteral("Destinatario documento \"") + nome + QStringLiteral("\" non trovato"));
  }
  if (!impostazioni.nomeFileAnnoSerie) {
    dati.Ed_ProgrFile1 = SenzaSpazi(dati.Ed_ProgrFile1);
    if (dati.Ed_ProgrFile1.isEmpty())
      s.Errore(QStringLiteral("Manca il \"Progressivo File\""));
    else if (!SoloLettereCifreAscii(dati.Ed_ProgrFile1))
      s.Errore(QStringLiteral("Il \"Progressivo File\" può contenere solo lettere e numeri (") +
               dati.Ed_ProgrFile1 + QLatin1Char(')'));
  }

  s.Controlla(xmlTextWriterStartDocument(s.w, nullptr, "UTF-8", nullptr));
  s.ruoliScambiati = dati.RadioGroup_16 == 1 && dati.CheckBox_Autofat;
  if (s.semplificata) {
    dati.RadioButton_Prv6 = true;
    dati.RadioButton_UPA6 = false;
  }

  ScriviRadice(s);
  s.Apri("FatturaElettronicaHeader");
  ScriviDatiTrasmissione(s);
  ScriviSoggetti(s);
  s.Chiudi();
  s.Apri("FatturaElettronicaBody");
  ScriviCorpo(s);
  s.Chiudi();
  s.Chiudi();  // the root

  EsitoFatturaXml esito;
  esito.xml = s.Termina();
  ControlliFinali(s);

  if (s.guasto) {
    // libxml2 failed (out of memory): the text is not the invoice, and no file is written.
    const QString nome =
        impostazioni.cartella.isEmpty()
            ? NomeFileXml(doc, dati, azienda, impostazioni.nomeFileAnnoSerie, false) +
                  QStringLiteral(".xml")
            : PercorsoFileFattura(doc, dati, azienda, impostazioni);
    s.Errore(QStringLiteral("Impossibile scrivere il file ") + nome + QStringLiteral(": ") +
             QString::fromUtf8(MotivoScritturaXmlFallita));
  } else if (s.errori == 0 && !impostazioni.cartella.isEmpty()) {
    const QString percorso = PercorsoFileFattura(doc, dati, azienda, impostazioni);
    const QString motivo = salva(percorso, esito.xml);
    if (motivo.isEmpty()) {
      esito.percorso = percorso;
      esito.scritto = true;
    } else {
      s.Errore(QStringLiteral("Impossibile scrivere il file ") + percorso + QStringLiteral(": ") +
               motivo);
    }
  }
  // The warning that errors were found belongs to whoever shows the list: the window shows it
  // once the "Errori" page holds them (MessaggioErroriXml).
  if (s.errori == 0)
    s.righeErrori << QString()
                  << QStringLiteral(
                         "Nessun errore riscontrato nella creazione del formato elettronico del "
                         "documento");
  esito.righeErrori = s.righeErrori;
  esito.errori = s.errori;
  return esito;
}

}  // namespace

EsitoFatturaXml ScriviFatturaXml(const Documento& doc, DatiFatturaElettronica& dati,
                                 RecDatiMittenteFE& azienda,
                                 const ImpostazioniFatturaXml& impostazioni) {
  return ScriviFattura(doc, dati, azienda, impostazioni,
                       [](const QString& percorso, const QByteArray& xml) {
                         return platform::SalvaFileInteriDurevoli({{percorso, xml}}).front();
                       });
}

EsitoFatturaXml ScriviFatturaXmlSenzaFile(const Documento& doc, DatiFatturaElettronica& dati,
                                          RecDatiMittenteFE& azienda,
                                          const ImpostazioniFatturaXml& impostazioni) {
  EsitoFatturaXml esito =
      ScriviFattura(doc, dati, azienda, impostazioni,
                    [](const QString&, const QByteArray&) { return QString(); });
  esito.scritto = false;
  return esito;
}

EsitoFatturaXml ScriviFatturaXmlNonSalvata(const Documento& doc, DatiFatturaElettronica& dati,
                                           RecDatiMittenteFE& azienda,
                                           const ImpostazioniFatturaXml& impostazioni,
                                           const QString& motivo) {
  return ScriviFattura(doc, dati, azienda, impostazioni,
                       [&motivo](const QString&, const QByteArray&) { return motivo; });
}

std::vector<EsitoFatturaXml> ScriviFattureXml(const std::vector<FatturaDaScrivere>& fatture,
                                              RecDatiMittenteFE& azienda) {
  // Each written in memory first, as without a folder; then the files of those without
  // errors saved together.
  std::vector<EsitoFatturaXml> esiti;
  esiti.reserve(fatture.size());
  std::vector<platform::FileIntero> file;
  std::vector<std::size_t> daSalvare;
  for (std::size_t i = 0; i < fatture.size(); ++i) {
    const FatturaDaScrivere& f = fatture[i];
    esiti.push_back(ScriviFatturaXmlSenzaFile(*f.doc, *f.dati, azienda, f.impostazioni));
    EsitoFatturaXml& e = esiti.back();
    if (!e.percorso.isEmpty()) {
      file.push_back({e.percorso, e.xml});
      e.percorso.clear();  // named once it is on the disk
      daSalvare.push_back(i);
    }
  }
  const std::vector<QString> motivi = platform::SalvaFileInteriDurevoli(file);
  for (std::size_t k = 0; k < daSalvare.size(); ++k) {
    const std::size_t i = daSalvare[k];
    if (motivi[k].isEmpty()) {
      esiti[i].percorso = file[k].percorso;
      esiti[i].scritto = true;
      continue;
    }
    // A file not saved: the invoice written again, its save failing for the same reason, so
    // that its list says so as when it is written alone.
    const FatturaDaScrivere& f = fatture[i];
    esiti[i] =
        ScriviFattura(*f.doc, *f.dati, azienda, f.impostazioni,
                      [&motivo = motivi[k]](const QString&, const QByteArray&) { return motivo; });
  }
  return esiti;
}

EsitoRimozioneParziali RimuoviParzialiAbbandonatiFE(const QString& cartella, bool postazioneUnica,
                                                    const QDateTime& adesso) {
  // A save renames its temporary within seconds of the last write, also for a batch on a slow
  // network disk; an hour leaves room for clocks that differ between workstations.
  constexpr qint64 EtaAbbandonoSecondi = 3600;
  // The process that wrote a temporary of the whole-file save (".<name>.<pid>.<n>" and the
  // suffix); 0 for one that holds none (the copy's ".<name>" and the suffix).
  const auto processoScrittore = [](const QString& nome) -> qint64 {
    const QStringList parti = nome.chopped(platform::SuffissoCopiaParziale.size()).split(u'.');
    bool numero = false, processo = false;
    if (parti.size() < 4) return 0;
    parti.last().toULongLong(&numero);
    const qint64 pid = parti.at(parti.size() - 2).toLongLong(&processo);
    return numero && processo && pid > 0 ? pid : 0;
  };
  const auto abbandonato = [&](const QFileInfo& info) {
    const QDateTime scritto = info.lastModified();
    if (scritto.isValid() && scritto.secsTo(adesso) > EtaAbbandonoSecondi) return true;
    if (!postazioneUnica) return false;
    // No save of this process runs now: its own number is a previous run's.
    const qint64 pid = processoScrittore(info.fileName());
    if (pid == 0) return false;
    if (pid == platform::NumeroProcessoCorrente()) return true;
    return platform::ProcessoTerminato(pid);
  };

  EsitoRimozioneParziali esito;
  // A failure is told in the result: the I/O result pending before stays as it was.
  const ConservaRisultatoIO conserva;
  platform::ImpostaRisultatoIO(platform::IO_OK);
  if (cartella.trimmed().isEmpty() || !QFileInfo(cartella).isDir()) return esito;
  const QDir radice(QDir::cleanPath(cartella));
  QStringList cartelle{radice.path()};
  for (const QString& anno :
       radice.entryList({QStringLiteral("Anno_*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
    bool numero = false;  // "Anno_" and the year
    anno.mid(5).toInt(&numero);
    if (!numero) continue;
    cartelle << radice.filePath(anno);
    const QString annullate = radice.filePath(anno) + u'/' + CartellaFEAnnullate;
    if (QFileInfo(annullate).isDir()) cartelle << annullate;
  }
  for (const QString& c : cartelle) {
    const QFileInfoList parziali =
        QDir(c).entryInfoList({QLatin1Char('*') + platform::SuffissoCopiaParziale},
                              QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::CaseSensitive);
    for (const QFileInfo& info : parziali) {
      const QString nome = info.fileName();
      if (!nome.startsWith(u'.') || !nome.endsWith(platform::SuffissoCopiaParziale) ||
          !abbandonato(info))
        continue;
      // A temporary renamed meanwhile by its save is gone: no failure.
      if (platform::RimuoviFile(info.filePath())) {
        ++esito.rimossi;
        continue;
      }
      esito.nonRimossi << info.filePath() + QStringLiteral(": ") +
                              platform::TestoCodiceIO(platform::LeggiRisultatoIO());
    }
  }
  return esito;
}

}  // namespace qo

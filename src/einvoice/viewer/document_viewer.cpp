/*
 * Shows an electronic invoice to the person: it finds out what a file holds, takes the XML out of
 * a signed or Base64 envelope, applies a style sheet with libxslt and presents the result in a
 * window with its source, element tree and attachments. Control runs from VisualizzaFileFattura
 * through VisualizzaDocumentoXml, which picks the sheet and repeats while the person asks for the
 * other format, to TFormVsXml3::Carica, which fills the pages. XML from outside is parsed through
 * LeggiXmlEsterno under one size limit. The path of the last exported attachment is the state
 * shared between windows.
 */
#include "einvoice/viewer/document_viewer.h"

#include "documents/store/document_records.h"
#include "einvoice/data/phase_record.h"
#include "einvoice/import/fatturapa_reader.h"
#include "einvoice/safe_xml.h"
#include "einvoice/viewer/signed_file_reader.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/messages/messages.h"
#include "platform/external_programs.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

namespace qo {

// Full path of the last attachment exported with success; its folder is where the next export
// dialog opens, also in a later window.
QString UltimoAllegatoVisualizzatore;

void AzzeraStatoVisualizzatore() { UltimoAllegatoVisualizzatore.clear(); }

// --- Versions and style sheets.

QString NomeFoglioStileFattura(const QString& versione) {
  // The version is just the digit after "1.", so "2" gives "fatturapa_v1.2.xsl".
  return QStringLiteral("fatturapa_v1.") + versione + QStringLiteral(".xsl");
}

// The tabular sheet is one file for all versions, so versione does not matter when tabellare is
// true.
QString PercorsoFoglioStileFattura(const QString& versione, bool tabellare) {
  return PercorsoHelp(tabellare ? QStringLiteral("FoglioStileTabellare.xsl")
                                : NomeFoglioStileFattura(versione));
}

// Gives "0", "1" or "2" for formats 1.0, 1.1 and 1.2. A blank path, an unreadable file or a file
// with no known mark falls back to "2", so the caller gets a usable sheet name in every case.
QString VersioneFatturaPaFile(const QString& percorso, bool forzaUltima) {
  if (forzaUltima || percorso.trimmed().isEmpty()) return QStringLiteral("2");
  QStringList righe;
  if (!platform::EsisteFile(percorso) || !platform::LeggiRigheTesto(percorso, righe))
    return QStringLiteral("2");
  static const QStringList V12{"fatturapa_v1.2.xsl", "versione=\"1.2\"", "version=\"1.2\"",
                               "http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2",
                               "FPA12", "/v1.2\""};
  // The mark is "versione", not "version": the ordinary XML prolog carries version="1.0", and
  // accepting that here would make invoices of other formats look like 1.0.
  static const QStringList V10{"fatturapa_v1.0.xsl", "versione=\"1.0\"",
                               "http://www.fatturapa.gov.it/sdi/fatturapa/v1.0"};
  static const QStringList V11{"fatturapa_v1.1.xsl", "version=\"1.1\"", "versione=\"1.1\"",
                               "http://www.fatturapa.gov.it/sdi/fatturapa/v1.1"};
  auto contiene = [](const QString& riga, const QStringList& segni) {
    for (const QString& s : segni)
      if (riga.contains(s)) return true;
    return false;
  };
  for (const QString& riga : righe) {
    if (contiene(riga, V12)) return QStringLiteral("2");
    if (contiene(riga, V10)) return QStringLiteral("0");
    if (contiene(riga, V11)) return QStringLiteral("1");
  }
  return QStringLiteral("2");
}

QString FoglioStileFileXml(const QString& percorso, bool tabellare) {
  // The tabular flag is also passed as forzaUltima: that sheet does not depend on the version, so
  // the file need not be read.
  return PercorsoFoglioStileFattura(VersioneFatturaPaFile(percorso, tabellare), tabellare);
}

// --- What a file holds.

bool FileSembraXml(const QString& percorso) {
  // Looks for signs of XML in the text and does not parse, so a damaged invoice can still be
  // recognised as XML.
  QByteArray dati;
  if (!platform::EsisteFile(percorso) || !platform::LeggiFileIntero(platform::TrovaPercorso(percorso), dati))
    return false;
  int contate = 0;
  for (const QByteArray& grezza : dati.split('\n')) {
    QByteArray r = grezza;
    // Blanks are removed and letters raised before the search, so a prolog such as "<?xml version"
    // becomes "<?XMLVERSION" and the marks below must be written in capitals without spaces.
    r.replace(' ', "").replace('\t', "").replace('\r', "");
    if (r.isEmpty()) continue;
    r = r.toUpper();
    if (r.contains("<?XML") || r.contains("XMLNS:") || r.contains(":FATTURAELETTRONICA") ||
        r.contains("<FATTURAELETTRONICAHEADER>"))
      return true;
    // Gives up after 31 non-blank lines without a mark; blank lines are not counted.
    if (++contate >= 31) return false;
  }
  return false;
}

bool FileSembraBase64(const QString& percorso) {
  QByteArray dati;
  if (!platform::EsisteFile(percorso) || !platform::LeggiFileIntero(platform::TrovaPercorso(percorso), dati))
    return false;
  // The test is the decoding itself: an empty result means that the file is not Base64.
  // EstraiContenutoP7m makes the same call, so the two agree on a file.
  return !DecodificaBase64Firmato(dati, true).isEmpty();
}

namespace {

// Parses the bytes with the viewer's size limit and drops both the tree and the reason; only
// success or failure is wanted here.
bool XmlBenFormato(const QByteArray& dati) {
  QString errore;
  return static_cast<bool>(LeggiXmlEsterno(dati, DimensioneMassimaXmlVisualizzato, errore));
}

// libxml2 holds its strings in UTF-8 and uses null for a missing one, which becomes an empty text.
QString DaXmlChar(const xmlChar* t) {
  return t == nullptr ? QString() : QString::fromUtf8(reinterpret_cast<const char*>(t));
}

// An element's own text (its text and CDATA children).
QString TestoElemento(xmlNode* elemento) {
  // Only direct children are joined, so the text of nested elements is left out. A value split
  // into several text and CDATA nodes comes back whole.
  QString testo;
  for (xmlNode* c = elemento->children; c != nullptr; c = c->next)
    if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE)
      testo += DaXmlChar(c->content);
  return testo;
}

// The attachments under an element, depth first (the depth is libxml2's bounded one).
void RaccogliAllegati(xmlNode* nodo, std::vector<AllegatoXml>& r) {
  for (xmlNode* n = nodo; n != nullptr; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    // n->name is the local name without the namespace prefix, so a prefixed element matches too.
    if (xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>("Allegati")) == 0) {
      AllegatoXml a;
      // The children may come in any order and any of them may be absent; the matching field then
      // stays empty.
      for (xmlNode* c = n->children; c != nullptr; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        const QString nome = DaXmlChar(c->name);
        if (nome == QLatin1String("NomeAttachment"))
          a.nome = TestoElemento(c);
        else if (nome == QLatin1String("DescrizioneAttachment"))
          a.descrizione = TestoElemento(c);
        else if (nome == QLatin1String("FormatoAttachment"))
          a.formato = TestoElemento(c);
        else if (nome == QLatin1String("AlgoritmoCompressione"))
          a.algoritmo = TestoElemento(c);
        else if (nome == QLatin1String("Attachment"))
          a.contenuto = DecodificaBase64(TestoElemento(c));
      }
      // The entry is added even without content, so that it still appears in the grid; the search
      // does not go down into an attachment element.
      r.push_back(std::move(a));
    } else {
      RaccogliAllegati(n->children, r);
    }
  }
}

// The element tree of the viewer's "XML" page: "<name>" with the first characters of its
// text, children under their parent.
void RiempiAlberoXml(xmlNode* nodo, QTreeWidgetItem* padre) {
  // Recurses into children and loops over siblings, so the depth of the calls follows the nesting
  // of the document and not its length.
  for (xmlNode* n = nodo; n != nullptr; n = n->next) {
    if (n->type != XML_ELEMENT_NODE) continue;
    QString nome = DaXmlChar(n->name);
    if (n->ns != nullptr && n->ns->prefix != nullptr) nome = DaXmlChar(n->ns->prefix) + u':' + nome;
    QString testo = QLatin1Char('<') + nome + QLatin1Char('>');
    const QString valore = TestoElemento(n).trimmed();
    // Cut to 30 characters because a value can be very long, as an attachment in Base64 is; the
    // full text is on the source page.
    if (!valore.isEmpty()) testo += valore.left(30);
    // The new item belongs to padre, which deletes it with the tree. An element without children
    // makes a call that ends at once on null.
    RiempiAlberoXml(n->children, new QTreeWidgetItem(padre, {testo}));
  }
}

}  // namespace

// Cuts out what lies between the start of a document and the last '>', dropping bytes around it.
// For "abc<a>x</a>zz" the start is 3 and the last '>' is at 10, so 8 bytes remain, "<a>x</a>".
QByteArray EstraiXmlDaTesto(const QByteArray& dati) {
  // A file over the viewer's limit is refused before any search through its bytes.
  if (dati.size() > DimensioneMassimaXmlVisualizzato) return {};
  int inizio = dati.indexOf("<?xml");
  if (inizio < 0) {
    static const QRegularExpression Elemento(QStringLiteral("<[A-Za-z_][\\w.:-]*"));
    // Latin-1 maps each byte to one character, so the position of the match is also a byte offset
    // in dati. With UTF-8 decoding an accented letter before the tag would shift it.
    const auto m = Elemento.match(QString::fromLatin1(dati));
    if (!m.hasMatch()) return {};
    inizio = static_cast<int>(m.capturedStart());
  }
  const int fine = dati.lastIndexOf('>');
  if (fine <= inizio) return {};
  // Only a whole document counts: the text of a damaged file is not shown as an invoice.
  const QByteArray xml = dati.mid(inizio, fine - inizio + 1);
  return XmlBenFormato(xml) ? xml : QByteArray();
}

// Writes the inner document to uscita, trying in turn: the raw bytes as PKCS#7, the Base64-decoded
// bytes as PKCS#7, XML inside the decoded bytes, XML inside the raw bytes. The decoded bytes are
// also left in a second file named uscita plus "2". False means that uscita was not written in
// full.
bool EstraiContenutoP7m(const QString& firmato, const QString& uscita) {
  // A failed extraction must never leave the content of an earlier file behind.
  QFile::remove(uscita);
  QFile::remove(uscita + QLatin1Char('2'));
  InizializzaOpenSSL();
  QByteArray dati;
  if (!platform::EsisteFile(firmato) || !platform::LeggiFileIntero(platform::TrovaPercorso(firmato), dati))
    return false;
  // Content reports failure by throwing EOpenSSL; it is turned into false here so that the next
  // way of reading the file can be tried.
  auto contenutoFirmato = [](const QByteArray& grezzi, QByteArray& contenuto) {
    TPKCS7 p;
    p.OpenDati(grezzi);
    if (!p.Aperto()) return false;
    try {
      contenuto = p.Content();
      return true;
    } catch (const EOpenSSL&) {
      return false;
    }
  };
  QByteArray contenuto;
  bool trovato = contenutoFirmato(dati, contenuto);
  if (!trovato) {
    const QByteArray decodificati = DecodificaBase64Firmato(dati, true);
    if (!decodificati.isEmpty()) {
      if (!platform::SalvaFileIntero(uscita + QLatin1Char('2'), decodificati)) return false;
      trovato = contenutoFirmato(decodificati, contenuto);
      if (!trovato) {
        contenuto = EstraiXmlDaTesto(decodificati);
        trovato = !contenuto.isEmpty();
      }
    }
  }
  if (!trovato) {
    contenuto = EstraiXmlDaTesto(dati);
    trovato = !contenuto.isEmpty();
  }
  // Fails without a message, because the caller knows how to describe the file; only a write error
  // is reported here.
  if (!trovato) return false;
  QString motivo;
  if (!platform::SalvaFileIntero(uscita, contenuto, &motivo)) {
    MostraErrore(QStringLiteral("Impossibile scrivere il file ") + uscita + QStringLiteral(": ") + motivo);
    return false;
  }
  return true;
}

// --- Transformation.

QByteArray TrasformaXml(const QByteArray& xml, const QString& foglio, QString& errore) {
  // Returns the transformed bytes, or an empty array with the reason in errore. An empty output
  // counts as a failure, so a caller can test the result alone.
  errore.clear();
  // The file shown comes from outside: read by the routine for every such file, before the
  // style sheet is even opened.
  QString motivo;
  const DocXmlEsterno doc = LeggiXmlEsterno(xml, DimensioneMassimaXmlVisualizzato, motivo);
  if (!doc) {
    errore = QStringLiteral("File Xml non leggibile: ") + motivo;
    return {};
  }
  QByteArray datiFoglio;
  if (!platform::LeggiFileIntero(platform::TrovaPercorso(foglio), datiFoglio)) {
    errore = QStringLiteral("File Xsl non trovato (") + foglio + QLatin1Char(')');
    return {};
  }
  // No network access while the sheet is read, and libxml2 does not print its own warnings and
  // errors; the failure is told through errore.
  constexpr int Opzioni = XML_PARSE_NONET | XML_PARSE_NOWARNING | XML_PARSE_NOERROR;
  xmlDocPtr docFoglio = xmlReadMemory(datiFoglio.constData(), static_cast<int>(datiFoglio.size()),
                                      foglio.toUtf8().constData(), nullptr, Opzioni);
  if (docFoglio == nullptr) {
    errore = QStringLiteral("Foglio di stile non leggibile (") + foglio + QLatin1Char(')');
    return {};
  }
  // On success the style sheet takes over docFoglio and frees it in xsltFreeStylesheet. On failure
  // it stays with the caller, hence the xmlFreeDoc in the error branch alone; freeing it in both
  // cases would be a double free.
  xsltStylesheetPtr stile = xsltParseStylesheetDoc(docFoglio);
  if (stile == nullptr) {
    xmlFreeDoc(docFoglio);
    errore = QStringLiteral("Foglio di stile non valido (") + foglio + QLatin1Char(')');
    return {};
  }
  QByteArray risultato;
  // The transformation writes no file, makes no folder and reaches no network.
  xsltSecurityPrefsPtr sicurezza = xsltNewSecurityPrefs();
  for (xsltSecurityOption o : {XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                               XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
    xsltSetSecurityPrefs(sicurezza, o, xsltSecurityForbid);
  xsltTransformContextPtr contesto = xsltNewTransformContext(stile, doc.get());
  // The transformation runs only if the restrictions were attached to the context; otherwise the
  // result stays empty and ends as an error.
  if (contesto != nullptr && xsltSetCtxtSecurityPrefs(sicurezza, contesto) == 0) {
    if (xmlDocPtr uscita =
            xsltApplyStylesheetUser(stile, doc.get(), nullptr, nullptr, nullptr, contesto)) {
      xmlChar* testo = nullptr;
      int n = 0;
      // Saving through the style sheet applies its output settings, such as method and encoding.
      // The bytes are copied into risultato before libxml2's buffer is released.
      if (xsltSaveResultToString(&testo, &n, uscita, stile) == 0 && testo != nullptr)
        risultato = QByteArray(reinterpret_cast<const char*>(testo), n);
      xmlFree(testo);
      xmlFreeDoc(uscita);
    }
  }
  // The context refers to the style sheet and the preferences, so it is freed before both of them.
  if (contesto != nullptr) xsltFreeTransformContext(contesto);
  xsltFreeSecurityPrefs(sicurezza);
  if (risultato.isEmpty()) errore = QStringLiteral("Nella trasformazione");
  xsltFreeStylesheet(stile);
  return risultato;
}

QByteArray DecodificaBase64(const QString& testo) {
  // Line breaks are removed first; fromBase64 by default also skips other characters outside the
  // alphabet, so damaged text gives some bytes and not an error.
  QByteArray b = testo.toLatin1();
  b.replace('\r', "").replace('\n', "");
  return QByteArray::fromBase64(b);
}

QString CodificaBase64(const QByteArray& dati) {
  const QByteArray b = dati.toBase64();
  QStringList righe;
  // Lines of 76 characters joined with CR LF, with none after the last: 60 bytes give 80
  // characters, so one line of 76 and one of 4. Empty data gives an empty text.
  for (qsizetype i = 0; i < b.size(); i += 76) righe << QString::fromLatin1(b.mid(i, 76));
  return righe.join(QStringLiteral("\r\n"));
}

std::vector<AllegatoXml> AllegatiXml(const QByteArray& xml) {
  std::vector<AllegatoXml> r;
  QString errore;
  // Parses the bytes anew, so it can be used apart from the window. Unreadable XML gives an empty
  // list without a message.
  const DocXmlEsterno doc = LeggiXmlEsterno(xml, DimensioneMassimaXmlVisualizzato, errore);
  if (doc) RaccogliAllegati(xmlDocGetRootElement(doc.get()), r);
  return r;
}

// --- Showing.

QString PercorsoCopiaHtml(const QString& xml, const QString& etichetta) {
  return NomeFileVisualizza(xml, etichetta);
}

void ApriFileSeEsiste(const QString& percorso) {
  // A missing file is passed over in silence; a caller that wants a message must test for the file
  // itself.
  if (platform::EsisteFile(percorso))
    platform::ApriConProgrammaAssociato(QUrl::fromLocalFile(platform::TrovaPercorso(percorso)));
}

void ApriFileCartellaAnno(const QString& nome) {
  // A blank name would leave only the folder of the year as the path, so it ends here.
  if (nome.trimmed().isEmpty()) return;
  ApriFileSeEsiste(PercorsoInCartella(CartellaAnnoXml, nome));
}

void MostraXmlConFoglioStile(const QString& percorso, bool tabellare) {
  VisualizzaDocumentoXml(percorso, tabellare, QString(), false, true);
}

// Entry point for a file of any kind. A PDF goes straight to its associated program; a signed
// file, or one without signs of XML, is first unpacked into a temporary file, which then takes the
// place of the original.
void VisualizzaFileFattura(const QString& percorsoDato) {
  QString percorso = percorsoDato;
  if (percorso.trimmed().isEmpty()) {
    MostraErrore(QStringLiteral("Nessun file da visualizzare"));
    return;
  }
  if (!platform::EsisteFile(percorso)) {
    MostraErrore(QStringLiteral("File fattura [") + NomeFileSenzaCartella(percorso) +
                 QStringLiteral("] non trovato"));
    return;
  }
  const QString estensione = EstensioneFile(percorso).toUpper();
  if (estensione == QStringLiteral("PDF")) {
    ApriFileSeEsiste(percorso);
    return;
  }
  if (estensione == QStringLiteral("P7M") || estensione == QStringLiteral("P7C") || !FileSembraXml(percorso)) {
    // The extension under the signature names the temporary file: "a.pdf.p7m" gives "Temp.pdf" and
    // "a.xml.p7m" gives "Temp.xml". With none, as in "a.p7m", XML is assumed. It matters because a
    // file that is not XML is opened by the program associated with its extension.
    QString interna = EstensioneFile(TogliEstensione(NomeFileSenzaCartella(percorso)));
    if (interna.isEmpty() || interna.contains(QStringLiteral("xml"), Qt::CaseInsensitive))
      interna = QStringLiteral("xml");
    const QString temporaneo = PercorsoFileTmp(QStringLiteral("Temp.") + interna);
    // The extraction deletes the earlier temporary file first, so what is found there afterwards
    // comes from this file.
    const bool estratto = EstraiContenutoP7m(percorso, temporaneo);
    // A signed file that cannot be unpacked stops here with a message, since nothing readable
    // would be left to show.
    if (!estratto && (estensione == QStringLiteral("P7M") || estensione == QStringLiteral("P7C"))) {
      MostraErrore(QStringLiteral("Il file firmato ") + NomeFileSenzaCartella(percorso) +
                   QStringLiteral(" è danneggiato o non contiene un documento firmato leggibile"));
      return;
    }
    if (!platform::EsisteFile(temporaneo) && FileSembraXml(percorso)) {
      QByteArray dati;
      if (platform::LeggiFileIntero(platform::TrovaPercorso(percorso), dati))
        platform::SalvaFileIntero(temporaneo, dati);
    }
    percorso = temporaneo;
  }
  // The content decides, not the extension: signed XML goes to the viewer and other unpacked
  // documents to their associated program.
  if (FileSembraXml(percorso))
    MostraXmlConFoglioStile(percorso, AnteprimaTabellareFeOk);
  else
    ApriFileSeEsiste(percorso);
}

// Returns true when the window was closed with "Cambia Formato", which tells the caller to come
// back with the other style sheet.
bool VisualizzaXmlConFoglioStile(const QString& xml, const QString& foglio,
                                 const QString& etichetta, bool copiaHtml, bool mostra,
                                 bool cambioFormato) {
  TFormVsXml3 finestra;
  finestra.setWindowTitle(QStringLiteral("Documento Elettronico : ") +
                          TogliEstensione(NomeFileSenzaCartella(xml)));
  // Loading happens before the window is shown and does not depend on mostra, so the HTML copy can
  // be made without showing anything.
  const bool caricato = finestra.Carica(xml, foglio);
  // Carica also returns true for a damaged invoice or a failed transformation, so the result must
  // be tested too, or an empty copy would be written.
  if (caricato && copiaHtml && !finestra.Risultato().isEmpty()) {
    QString motivo;
    if (!platform::SalvaFileIntero(PercorsoCopiaHtml(xml, etichetta), finestra.Risultato(), &motivo))
      MostraErrore(QStringLiteral("Impossibile scrivere il file ") + PercorsoCopiaHtml(xml, etichetta) +
                   QStringLiteral(": ") + motivo);
  }
  finestra.ImpostaCambioFormato(cambioFormato);
  // The window is shown even when loading failed; the person has then already seen the error.
  if (mostra) platform::MostraModale(finestra);
  return finestra.CambiaFormato();
}

void VisualizzaDocumentoXml(const QString& percorso, bool tabellare, const QString& etichetta,
                            bool copiaHtml, bool mostra) {
  // "Cambia Formato" closes the viewer asking for the other style sheet; two switches at most
  // bring the person back where they started, so the loop is bounded. A simplified invoice has
  // no other format.
  QByteArray dati;
  // An unreadable file counts as not simplified; the error about it is left to the window that
  // loads it.
  const bool semplificata =
      platform::LeggiFileIntero(percorso, dati) && FileFatturaSemplificata(dati);
  platform::LeggiRisultatoIO();
  for (int giro = 0; giro < 100; ++giro) {
    // Chosen again at each turn, because tabellare has changed. The XML is loaded anew as well,
    // since each turn builds its own window.
    const QString foglio = FoglioStileFileXml(percorso, tabellare);
    if (!VisualizzaXmlConFoglioStile(percorso, foglio, etichetta, copiaHtml, mostra, !semplificata))
      return;
    tabellare = !tabellare;
  }
}

// --- The window.

TFormVsXml3::TFormVsXml3(QWidget* parent) : QDialog(parent) {
  using platform::CreaControllo;
  // The pages and the format button are looked up later by these object names through findChild,
  // and the result is used without a null test; a renamed control must be renamed in Carica and
  // ImpostaCambioFormato too.
  setObjectName(QStringLiteral("FormVsXml3"));
  setWindowTitle(QStringLiteral("Visualizza Documento Elettronico"));
  pgcStylesheets = CreaControllo<QTabWidget>(this, "pgcStylesheets");
  // Adds an empty page to the tab control, which owns it; the caller then places the controls on
  // the returned widget.
  auto pagina = [&](const char* nome, const QString& titolo) {
    auto* p = CreaControllo<QWidget>(pgcStylesheets, nome);
    pgcStylesheets->addTab(p, titolo);
    return p;
  };
  {
    // The source and tree pages stay visible in every case, while the other pages are hidden by
    // Carica until they have something to show.
    QWidget* p = pagina("tabXML", QStringLiteral("XML sorgente"));
    memXML = CreaControllo<QPlainTextEdit>(p, "memXML");
    memXML->setReadOnly(true);
    memXML->setLineWrapMode(QPlainTextEdit::NoWrap);
    platform::LayoutFinestra(p, {memXML});
  }
  {
    QWidget* p = pagina("tabDOM", QStringLiteral("XML"));
    trvDOM = CreaControllo<QTreeWidget>(p, "trvDOM");
    trvDOM->setHeaderHidden(true);
    platform::LayoutFinestra(p, {trvDOM});
  }
  {
    QWidget* p = pagina("tabXSLT", QStringLiteral("XSLT Stylesheet"));
    memXSLT = CreaControllo<QPlainTextEdit>(p, "memXSLT");
    memXSLT->setReadOnly(true);
    platform::LayoutFinestra(p, {memXSLT});
  }
  {
    QWidget* p = pagina("tabHTML", QStringLiteral("Documento"));
    // The print buttons sit on this page and work on brsOutput, so they are within reach only when
    // the result is HTML.
    brsOutput = CreaControllo<QTextBrowser>(p, "brsOutput");
    auto* cambia = CreaControllo<QPushButton>(p, "Button_Formato", QStringLiteral("Cambia Formato"));
    auto* stampa = CreaControllo<QPushButton>(p, "Button_Stampa", QStringLiteral("Stampa"));
    auto* anteprima = CreaControllo<QPushButton>(p, "Button_Anteprima", QStringLiteral("Anteprima di Stampa"));
    auto* salva = CreaControllo<QPushButton>(p, "Button_SalvaHtml", QStringLiteral("Salva"));
    connect(cambia, &QPushButton::clicked, this, &TFormVsXml3::CambiaFormatoClick);
    connect(stampa, &QPushButton::clicked, this, &TFormVsXml3::StampaClick);
    connect(anteprima, &QPushButton::clicked, this, &TFormVsXml3::AnteprimaStampaClick);
    connect(salva, &QPushButton::clicked, this, &TFormVsXml3::SalvaClick);
    platform::LayoutFinestra(p, {brsOutput, platform::LayoutRiga({cambia, stampa, anteprima, salva, platform::Elastico{}})});
  }
  {
    QWidget* p = pagina("tabRTF", QStringLiteral("Documento"));
    memOutput = CreaControllo<QPlainTextEdit>(p, "memOutput");
    memOutput->setReadOnly(true);
    platform::LayoutFinestra(p, {memOutput});
  }
  {
    QWidget* p = pagina("Tab_Alleg", QStringLiteral("Allegati"));
    // Row 0 holds the titles, so attachment i is in row i + 1; Carica and both attachment buttons
    // count on this.
    StringGrid_25 = new platform::Griglia(p, "StringGrid_25", 5, 2, 1, 0);
    const QStringList titoli{"Nome allegato", "Descrizione del documento", "Formattazione", "Algoritmo ",
                             "Nome file"};
    for (int c = 0; c < titoli.size(); ++c) StringGrid_25->ImpostaCella(c, 0, titoli[c]);
    auto* vis = CreaControllo<QPushButton>(p, "Button_VisAll", QStringLiteral("Visualizza allegato"));
    auto* esp = CreaControllo<QPushButton>(p, "Button_EspAll", QStringLiteral("Esporta allegato"));
    connect(vis, &QPushButton::clicked, this, &TFormVsXml3::VisualizzaAllegatoClick);
    connect(esp, &QPushButton::clicked, this, &TFormVsXml3::EsportaAllegatoClick);
    platform::LayoutFinestra(p, {StringGrid_25, platform::LayoutRiga({vis, esp, platform::Elastico{}})});
  }
  platform::LayoutFinestra(this, {pgcStylesheets});
  resize(1050, 740);
}

void TFormVsXml3::ImpostaCambioFormato(bool visibile) {
  findChild<QPushButton*>(QStringLiteral("Button_Formato"))->setVisible(visibile);
}

// Returns false when one of the two files is missing or the XML cannot be read from disk. A
// refused document or a failed transformation returns true with an empty result, so that the
// source text can still be looked at.
bool TFormVsXml3::Carica(const QString& xml, const QString& foglio) {
  // Hidden first, so that an early return leaves just the source and tree pages; each hidden page
  // comes back when its content is ready.
  for (const char* p : {"tabXSLT", "tabHTML", "tabRTF", "Tab_Alleg"})
    pgcStylesheets->setTabVisible(pgcStylesheets->indexOf(findChild<QWidget*>(QLatin1String(p))), false);
  if (ErroreConSuffissoSe(!platform::EsisteFile(xml), QStringLiteral("File Xml non trovato ("),
                          NomeFileSenzaCartella(xml) + QLatin1Char(')')))
    return false;
  if (ErroreConSuffissoSe(!platform::EsisteFile(foglio), QStringLiteral("File Xsl non trovato ("),
                          NomeFileSenzaCartella(foglio) + QLatin1Char(')')))
    return false;
  // The results of an earlier load are dropped before reading, so a failure cannot leave old
  // attachments or an old result behind.
  xml_.clear();
  risultato_.clear();
  allegati_.clear();
  if (!platform::LeggiFileIntero(platform::TrovaPercorso(xml), xml_)) {
    MostraErrore(QStringLiteral("File Xml non leggibile (") + NomeFileSenzaCartella(xml) +
                 QLatin1Char(')'));
    return false;
  }
  // A file from outside is read once by the routine for every such file: a refused or damaged
  // file shows only its text, with the reason.
  trvDOM->clear();
  QString motivo;
  const DocXmlEsterno doc = LeggiXmlEsterno(xml_, DimensioneMassimaXmlVisualizzato, motivo);
  if (!doc) {
    // A file over the limit shows no text at all, because filling the text control with it would
    // be too heavy; a smaller damaged one shows its text.
    memXML->setPlainText(xml_.size() > DimensioneMassimaXmlVisualizzato ? QString()
                                                                        : QString::fromUtf8(xml_));
    MostraErrore(QStringLiteral("File Xml non leggibile (") + NomeFileSenzaCartella(xml) +
                 QStringLiteral("): ") + motivo);
    return true;
  }
  memXML->setPlainText(QString::fromUtf8(xml_));
  // The tree is built from doc while it is alive; the items hold copies of the texts, so nothing
  // points into it after the return.
  RiempiAlberoXml(xmlDocGetRootElement(doc.get()),
                  new QTreeWidgetItem(trvDOM, {QStringLiteral("#document")}));
  trvDOM->expandAll();
  QByteArray testoFoglio;
  platform::LeggiFileIntero(platform::TrovaPercorso(foglio), testoFoglio);
  memXSLT->setPlainText(QString::fromUtf8(testoFoglio));
  // The kind of result is judged from the style sheet, not from the output: a bare "<html>" tag,
  // all lower or all upper case, selects the browser page, anything else the plain-text page.
  const bool html = testoFoglio.contains("<html>") || testoFoglio.contains("<HTML>");
  QString errore;
  risultato_ = TrasformaXml(xml_, platform::TrovaPercorso(foglio), errore);
  if (risultato_.isEmpty()) {
    MostraErrore(errore.isEmpty() ? QStringLiteral("Nella trasformazione") : errore);
    // After a failed transformation the style-sheet page is shown, so that the sheet which failed
    // can be read.
    pgcStylesheets->setTabVisible(pgcStylesheets->indexOf(findChild<QWidget*>(QStringLiteral("tabXSLT"))), true);
    return true;
  }
  memOutput->setPlainText(QString::fromUtf8(risultato_));
  const int paginaRisultato = pgcStylesheets->indexOf(findChild<QWidget*>(html ? QStringLiteral("tabHTML")
                                                                               : QStringLiteral("tabRTF")));
  pgcStylesheets->setTabVisible(paginaRisultato, true);
  if (html) brsOutput->setHtml(QString::fromUtf8(risultato_));
  pgcStylesheets->setCurrentIndex(paginaRisultato);
  // The attachments carried inside the invoice.
  allegati_ = AllegatiXml(xml_);
  if (!allegati_.empty()) {
    // One row more than the attachments, for the titles: two attachments need three rows.
    StringGrid_25->setRowCount(static_cast<int>(allegati_.size()) + 1);
    for (int i = 0; i < static_cast<int>(allegati_.size()); ++i) {
      const AllegatoXml& a = allegati_[static_cast<std::size_t>(i)];
      StringGrid_25->ImpostaCella(0, i + 1, a.nome);
      StringGrid_25->ImpostaCella(1, i + 1, a.descrizione);
      StringGrid_25->ImpostaCella(2, i + 1, a.formato);
      StringGrid_25->ImpostaCella(3, i + 1, a.algoritmo);
    }
    StringGrid_25->resizeColumnsToContents();
    pgcStylesheets->setTabVisible(pgcStylesheets->indexOf(findChild<QWidget*>(QStringLiteral("Tab_Alleg"))), true);
  }
  return true;
}

void TFormVsXml3::StampaClick() {
  QPrinter stampante;
  QPrintDialog dialogo(&stampante, this);
  // Prints the document of the browser control, that is, the invoice as laid out by Qt from the
  // HTML.
  if (platform::MostraModale(dialogo) == QDialog::Accepted) brsOutput->document()->print(&stampante);
}

void TFormVsXml3::AnteprimaStampaClick() {
  QPrinter stampante;
  QPrintPreviewDialog anteprima(&stampante, this);
  // Qt emits paintRequested again whenever the preview must be redrawn, for example after a change
  // of page layout, so the document is printed anew each time to the printer it passes.
  connect(&anteprima, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* p) { brsOutput->document()->print(p); });
  platform::MostraModale(anteprima);
}

void TFormVsXml3::SalvaClick() {
  // Proposes Fattura.html in the exchange folder; an empty answer means that the person cancelled.
  const QString scelto = platform::Porta().ScegliFileDaSalvare(
      QStringLiteral("Salvare su:"), PercorsoInCartella(DirScambio, QStringLiteral("Fattura.html")),
      QStringLiteral("Html (*.html *.htm)"));
  if (scelto.isEmpty()) return;
  QString motivo;
  // Writes the bytes of the transformation as they are, not the browser's rendering, so the
  // encoding chosen by the style sheet is kept.
  if (!platform::SalvaFileIntero(scelto, risultato_, &motivo))
    MostraErrore(QStringLiteral("Impossibile scrivere il file ") + scelto + QStringLiteral(": ") + motivo);
}

void TFormVsXml3::CambiaFormatoClick() {
  // The flag must be set before accept closes the window: VisualizzaXmlConFoglioStile reads it
  // once the modal loop has ended.
  cambiaFormato_ = true;
  accept();
}

namespace {

QString NomeProposto(const AllegatoXml& a) {
  // The name comes from inside the invoice, so any folder in it is dropped. The declared format
  // serves as extension only when the name has none: "Nota" with format "PDF" gives "Nota.PDF",
  // while "Nota.txt" stays as it is.
  QString nome = NomeFileSenzaCartella(a.nome);
  if (EstensioneFile(nome).isEmpty() && !a.formato.trimmed().isEmpty()) nome += QLatin1Char('.') + a.formato.trimmed();
  return nome;
}

}  // namespace

void TFormVsXml3::VisualizzaAllegatoClick() {
  const int r = StringGrid_25->currentRow();
  // Row 0 is the title row and a grid without selection gives a negative row; both end here, as
  // does a row beyond the list, before r - 1 is used as an index.
  if (r < 1 || r > static_cast<int>(allegati_.size())) return;
  const AllegatoXml& a = allegati_[static_cast<std::size_t>(r - 1)];
  const QString percorso = PercorsoFileTmp(NomeProposto(a));
  // An earlier file of the same name is removed first, so that a failed write cannot end in the
  // old content being opened.
  QFile::remove(percorso);
  // An attachment that is absent or could not be decoded has no content and gets the message in
  // place of an empty file.
  if (a.contenuto.isEmpty() || !platform::SalvaFileIntero(percorso, a.contenuto)) {
    MostraErrore(QStringLiteral("Nessun file da visualizzare"));
    return;
  }
  ApriFileSeEsiste(percorso);
}

void TFormVsXml3::EsportaAllegatoClick() {
  const int r = StringGrid_25->currentRow();
  if (r < 1 || r > static_cast<int>(allegati_.size())) return;
  const AllegatoXml& a = allegati_[static_cast<std::size_t>(r - 1)];
  // The first export starts in the exchange folder, later ones in the folder of the last file
  // exported.
  const QString cartella = UltimoAllegatoVisualizzatore.isEmpty()
                               ? CartellaScambio()
                               : CartellaFile(UltimoAllegatoVisualizzatore);
  const QString scelto = platform::Porta().ScegliFileDaSalvare(
      QStringLiteral("Salvare su:"), PercorsoInCartella(cartella, NomeProposto(a)), QStringLiteral("Tutti (*.*)"));
  if (scelto.isEmpty()) return;
  QString motivo;
  if (!platform::SalvaFileIntero(scelto, a.contenuto, &motivo)) {
    MostraErrore(QStringLiteral("Nessun file da visualizzare"));
    return;
  }
  // Remembered only after a successful write, so a cancelled or failed export leaves the previous
  // folder as the starting point.
  UltimoAllegatoVisualizzatore = scelto;
}

}  // namespace qo

/*
 * Supplies the writer's tests with ready documents, with readers and validators for the XML
 * produced, and with a way to make libxml2 run out of memory. The XML is parsed afresh by each
 * function that needs it, through LeggiXmlFattura, and is freed before that function returns. The
 * failing allocations work by swapping libxml2's global memory functions for wrappers that count
 * requests in the one shared memoriaLibxml. For that reason only one MemoriaLibxmlEsaurita may
 * live at a time: a second would save the wrappers as if they were the originals, and they would
 * then call themselves.
 */
#include "writer_support.h"

#include "documents/types/document_type_codes.h"
#include "support/test_environment.h"

#include <QFileInfo>
#include <QProcess>

#include <libxml/catalog.h>
#include <libxml/parser.h>
#include <libxml/xmlmemory.h>
#include <libxml/xmlschemas.h>
#include <libxml/xpath.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

namespace qo::test {

RecDatiMittenteFE AziendaDiProva() {
  RecDatiMittenteFE a;
  a.IdPaeseTrasmittente = "IT";
  a.IdCodiceTrasmittente = "00743110157";
  a.IdPaese = "IT";
  a.IdCodice = "00743110157";
  // The ampersand must be escaped in XML; a writer that copied it raw would give a file BenFormato
  // refuses.
  a.Denominazione = "Cartoleria Rossi & C. S.r.l.";
  a.IndirizzoSede = "Via Roma";
  a.NumeroCivicoSede = "12";
  a.CapSede = "20121";
  a.ComuneSede = "Milano";
  a.ProvinciaSede = "MI";
  a.NazioneSede = "IT";
  a.RegimeFiscale = 0;
  return a;
}

Documento FatturaDiProva() {
  Documento d;
  d.Tipo = TipoDocFattura;
  d.Anno = 2024;
  d.Numero = 7;
  Rec_TestFatt2v& t = d.Testata.REC;
  t.NumDoc = 7;
  t.NUM_FATT = 7;
  t.ALFN_FATT2 = "7";
  t.DGG = 15;
  t.DMM = 3;
  t.DAA = 2024;
  t.DestFattNom1 = "Bianchi Forniture";
  t.DestFattNom2 = "S.p.A.";
  t.DestFattInd = "Corso Italia 5";
  // The accented letter takes two bytes in UTF-8, so tests with this document also exercise the
  // encoding.
  t.DestFattCit = "Forlì";
  t.Cap = "47121";
  t.Prov = "FC";
  t.PartitaIva = "IT01234560157";
  return d;
}

DatiFatturaElettronica DatiFEDiProva() {
  DatiFatturaElettronica f;
  f.Ed_IT6 = "IT";
  f.Ed_CodUf1 = "ABC1234";
  f.Ed_NumInvio1 = "00001";
  f.Ed_ProgrFile1 = "00007";
  f.RadioButton_UPA6 = false;
  f.RadioButton_Prv6 = true;
  f.Cb_TipDoc4 = 0;
  return f;
}

namespace {

// Returns null when the bytes are not well formed, otherwise a document the caller must release
// with xmlFreeDoc. The options forbid network access and keep parser messages off the test output;
// the file name only labels the document.
xmlDocPtr LeggiXmlFattura(const QByteArray& xml) {
  return xmlReadMemory(xml.constData(), static_cast<int>(xml.size()), "fattura.xml", nullptr,
                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
}

}  // namespace

bool BenFormato(const QByteArray& xml) {
  xmlDocPtr doc = LeggiXmlFattura(xml);
  if (!doc) return false;
  xmlFreeDoc(doc);
  return true;
}

// No namespace prefix is registered, so an expression that uses one fails to evaluate and gives an
// empty list, just like one that selects nothing. Expressions that yield a number or a string,
// such as count(...), have no node set and give an empty list too.
QStringList ValoriXPath(const QByteArray& xml, const char* xpath) {
  QStringList valori;
  xmlDocPtr doc = LeggiXmlFattura(xml);
  if (!doc) return valori;
  xmlXPathContextPtr ctx = xmlXPathNewContext(doc);
  xmlXPathObjectPtr r = xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(xpath), ctx);
  if (r && r->nodesetval) {
    for (int i = 0; i < r->nodesetval->nodeNr; ++i) {
      // xmlNodeGetContent returns a fresh copy that belongs to the caller, hence the xmlFree
      // below.
      xmlChar* c = xmlNodeGetContent(r->nodesetval->nodeTab[i]);
      valori << QString::fromUtf8(reinterpret_cast<const char*>(c));
      xmlFree(c);
    }
  }
  if (r) xmlXPathFreeObject(r);
  xmlXPathFreeContext(ctx);
  xmlFreeDoc(doc);
  return valori;
}

// The marker keeps a node that is missing apart from one that is there but empty, which gives an
// empty string.
QString ValoreXPath(const QByteArray& xml, const char* xpath) {
  const QStringList v = ValoriXPath(xml, xpath);
  return v.isEmpty() ? QStringLiteral("<assente>") : v.first();
}

namespace {

// Has the shape of libxml2's variadic error callback; ctx is the address of the QStringList passed
// to xmlSchemaSetValidErrors. Messages over 1023 bytes are cut, and the line break at their end is
// trimmed.
void RaccogliErrore(void* ctx, const char* fmt, ...) {
  auto* errori = static_cast<QStringList*>(ctx);
  char testo[1024];
  va_list args;
  va_start(args, fmt);
  vsnprintf(testo, sizeof testo, fmt, args);
  va_end(args);
  errori->append(QString::fromUtf8(testo).trimmed());
}

}  // namespace

QString ErroriValidatoreFatturaPA(const QString& percorso) {
  const QString strumento = PercorsoOracolo(QStringLiteral("../tools/validate-fatturapa"));
  // A missing tool is returned as an error text, so a test that expects an empty string fails
  // instead of passing unchecked.
  if (!QFileInfo::exists(strumento))
    return QStringLiteral("validate-fatturapa assente: ") + strumento;
  QProcess p;
  p.start(strumento, {percorso});
  // waitForFinished is false also when the process could not start, not just after the 60 seconds.
  if (!p.waitForFinished(60000)) return QStringLiteral("validate-fatturapa non risponde");
  const QString uscita = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 ? QString() : uscita;
}

QStringList ErroriSchema(const QByteArray& xml) {
  QStringList errori;
  static bool catalogo = false;
  const QString cartella = PercorsoOracolo(QStringLiteral("fatturapa/xsd"));
  // Loaded once per process, and before the schema is parsed, so that what the schema imports can
  // be looked up in the local catalog.
  if (!catalogo) {
    xmlInitializeCatalog();
    xmlLoadCatalog((cartella + QStringLiteral("/catalog.xml")).toUtf8().constData());
    catalogo = true;
  }
  const bool semplificata = xml.contains(NamespaceSemplificata10);
  const QString schema = cartella + (semplificata ? QStringLiteral("/Schema_VFSM10.xsd")
                                                  : QStringLiteral(
                                                        "/Schema_del_file_xml_FatturaPA_v1.2.2.xsd"));
  xmlSchemaParserCtxtPtr pc = xmlSchemaNewParserCtxt(schema.toUtf8().constData());
  xmlSchemaPtr s = xmlSchemaParse(pc);
  xmlSchemaFreeParserCtxt(pc);
  if (!s) return {QStringLiteral("schema non leggibile")};
  xmlDocPtr doc = LeggiXmlFattura(xml);
  if (!doc) {
    xmlSchemaFree(s);
    return {QStringLiteral("XML non ben formato")};
  }
  xmlSchemaValidCtxtPtr vc = xmlSchemaNewValidCtxt(s);
  xmlSchemaSetValidErrors(vc, RaccogliErrore, RaccogliErrore, &errori);
  const int esito = xmlSchemaValidateDoc(vc, doc);
  // A negative result is an internal error that may come without a message; this entry keeps it
  // from passing for a valid document.
  if (esito != 0 && errori.isEmpty()) errori << QStringLiteral("non valido");
  xmlSchemaFreeValidCtxt(vc);
  xmlSchemaFree(s);
  xmlFreeDoc(doc);
  return errori;
}

QString HtmlFoglioDiStile(const QByteArray& xml) {
  const bool semplificata = xml.contains(NamespaceSemplificata10);
  const QString foglio = PercorsoOracolo(
      semplificata ? QStringLiteral("fatturapa/xsl/fatturasemplificata_v1.0.xsl")
                   : QStringLiteral("fatturapa/xsl/Foglio_di_stile_fatturaordinaria_v1.2.2.xsl"));
  xsltStylesheetPtr stile = xsltParseStylesheetFile(
      reinterpret_cast<const xmlChar*>(foglio.toUtf8().constData()));
  if (stile == nullptr) return QString();
  QString html;
  if (xmlDocPtr doc = LeggiXmlFattura(xml)) {
    if (xmlDocPtr risultato = xsltApplyStylesheet(stile, doc, nullptr)) {
      xmlChar* testo = nullptr;
      int n = 0;
      if (xsltSaveResultToString(&testo, &n, risultato, stile) == 0 && testo != nullptr)
        html = QString::fromUtf8(reinterpret_cast<const char*>(testo), n);
      // testo is still null when the saving failed; freeing null does nothing.
      xmlFree(testo);
      xmlFreeDoc(risultato);
    }
    xmlFreeDoc(doc);
  }
  xsltFreeStylesheet(stile);
  return html;
}

namespace {

// The counters and the original functions stand in a global because libxml2's memory callbacks
// take no context argument.
struct StatoMemoriaLibxml {
  xmlFreeFunc libera = nullptr;
  xmlMallocFunc assegna = nullptr;
  xmlReallocFunc riassegna = nullptr;
  xmlStrdupFunc duplica = nullptr;
  long n = 0;
  bool dallaEnnesimaInPoi = false;
  long chieste = 0;
  long fallite = 0;
};
StatoMemoriaLibxml memoriaLibxml;

// Whether the allocation now asked fails.
bool AllocazioneFallita() {
  StatoMemoriaLibxml& m = memoriaLibxml;
  ++m.chieste;
  // With n = 3 the first form fails requests 3, 4, 5 and so on, the second only request 3. With n
  // = 0 the second form never fails, since the count is already 1 at the first request, and the
  // object merely counts.
  const bool fallita = m.dallaEnnesimaInPoi ? m.chieste >= m.n : m.chieste == m.n;
  if (fallita) ++m.fallite;
  return fallita;
}
void* AllocaOFallisce(std::size_t n) {
  return AllocazioneFallita() ? nullptr : memoriaLibxml.assegna(n);
}
// On failure the block p is left as it was and still belongs to the caller, as with realloc.
void* RiallocaOFallisce(void* p, std::size_t n) {
  return AllocazioneFallita() ? nullptr : memoriaLibxml.riassegna(p, n);
}
char* DuplicaOFallisce(const char* t) {
  return AllocazioneFallita() ? nullptr : memoriaLibxml.duplica(t);
}

}  // namespace

MemoriaLibxmlEsaurita::MemoriaLibxmlEsaurita(long n, bool dallaEnnesimaInPoi) {
  StatoMemoriaLibxml& m = memoriaLibxml;
  // The originals must be saved before xmlMemSetup puts the wrappers in, because the wrappers call
  // them and the destructor restores them.
  xmlMemGet(&m.libera, &m.assegna, &m.riassegna, &m.duplica);
  m.n = n;
  m.dallaEnnesimaInPoi = dallaEnnesimaInPoi;
  m.chieste = m.fallite = 0;
  // Memory still comes from libxml2's own allocator: what was allocated before is freed by
  // the same free.
  xmlMemSetup(m.libera, AllocaOFallisce, RiallocaOFallisce, DuplicaOFallisce);
}

MemoriaLibxmlEsaurita::~MemoriaLibxmlEsaurita() {
  const StatoMemoriaLibxml& m = memoriaLibxml;
  xmlMemSetup(m.libera, m.assegna, m.riassegna, m.duplica);
}

long MemoriaLibxmlEsaurita::Chieste() const {
  return memoriaLibxml.chieste;
}

long MemoriaLibxmlEsaurita::Fallite() const {
  return memoriaLibxml.fallite;
}

}  // namespace qo::test

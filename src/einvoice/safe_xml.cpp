#include "einvoice/safe_xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace qo {

void LiberaDocXml::operator()(_xmlDoc* doc) const {
  if (doc != nullptr) xmlFreeDoc(doc);
}

namespace {

// The parser reaches these as soon as it has read "<!DOCTYPE name", before any declaration
// inside it: the parse stops there, so no entity is ever declared. The context the callbacks get
// is the parser's own (its user data, which nothing here replaces); the stop leaves its mark in
// the context's error number, which only these callbacks set.
void RifiutaSottoinsieme(void* contesto, const xmlChar*, const xmlChar*, const xmlChar*) {
  xmlStopParser(static_cast<xmlParserCtxtPtr>(contesto));
}
void RifiutaEntita(void* contesto, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
  xmlStopParser(static_cast<xmlParserCtxtPtr>(contesto));
}

// A declaration in the bytes as they stand (the common encodings); the parser's stop above
// catches the others.
bool HaDichiarazioneTipo(const QByteArray& dati) {
  return dati.contains("<!DOCTYPE") || dati.contains("<!ENTITY") || dati.contains("<!doctype") ||
         dati.contains("<!entity");
}

QString RifiutoDichiarazione() {
  return QStringLiteral("il file contiene una dichiarazione DOCTYPE o ENTITY, non ammessa");
}

}  // namespace

DocXmlEsterno LeggiXmlEsterno(const QByteArray& dati, qint64 dimensioneMassima, QString& errore) {
  errore.clear();
  if (dati.size() > dimensioneMassima) {
    errore = QStringLiteral("il file è troppo grande (%1 byte, al massimo %2)")
                 .arg(dati.size())
                 .arg(dimensioneMassima);
    return {};
  }
  if (HaDichiarazioneTipo(dati)) {
    errore = RifiutoDichiarazione();
    return {};
  }
  xmlParserCtxtPtr contesto = xmlNewParserCtxt();
  if (contesto == nullptr || contesto->sax == nullptr) {
    if (contesto != nullptr) xmlFreeParserCtxt(contesto);
    errore = QStringLiteral("memoria insufficiente per leggere il file");
    return {};
  }
  contesto->sax->internalSubset = RifiutaSottoinsieme;
  contesto->sax->externalSubset = RifiutaSottoinsieme;
  contesto->sax->entityDecl = RifiutaEntita;
  // No entity substitution (no XML_PARSE_NOENT), no DTD loading, no network; libxml2's own
  // limits on depth and text size stay on (no XML_PARSE_HUGE).
  const int opzioni = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
  DocXmlEsterno doc(xmlCtxtReadMemory(contesto, dati.constData(), static_cast<int>(dati.size()),
                                      nullptr, nullptr, opzioni));
  const bool fermato = contesto->errNo == XML_ERR_USER_STOP;
  if (fermato || (doc && (doc->intSubset != nullptr || doc->extSubset != nullptr))) {
    xmlFreeParserCtxt(contesto);
    errore = RifiutoDichiarazione();
    return {};
  }
  if (!doc || !contesto->wellFormed) {
    const xmlError* e = xmlCtxtGetLastError(contesto);
    QString dettaglio = e != nullptr && e->message != nullptr
                            ? QString::fromUtf8(e->message).trimmed()
                            : QStringLiteral("errore sconosciuto");
    if (e != nullptr && e->line > 0) dettaglio += QStringLiteral(" (riga %1)").arg(e->line);
    xmlFreeParserCtxt(contesto);
    errore = QStringLiteral("il file non è un XML ben formato: ") + dettaglio;
    return {};
  }
  xmlFreeParserCtxt(contesto);
  if (xmlDocGetRootElement(doc.get()) == nullptr) {
    errore = QStringLiteral("il file non contiene elementi XML");
    return {};
  }
  return doc;
}

}  // namespace qo

/*
 * Turns the bytes of an XML document into a flat vector of nodes and answers path queries on it.
 * Carica parses the bytes with libxml2 and has Costruttore copy the elements depth first, linked
 * by index through padre and figli. Node 0 is an artificial parent, so the document's root is node
 * 1. The libxml2 document lives only during Carica, and queries read the copied nodes; a new
 * Carica or Svuota therefore makes indices held by callers meaningless.
 */
#include "einvoice/import/received_xml.h"

#include "einvoice/safe_xml.h"
#include "foundation/text/text_utils.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace qo {

QString PulisciValoreXml(const QString& testo) {
  return TogliControlli(testo).trimmed();
}

namespace {

QString DaXml(const xmlChar* t) {
  return t == nullptr ? QString() : QString::fromUtf8(reinterpret_cast<const char*>(t));
}

class Costruttore {
 public:
  explicit Costruttore(std::vector<NodoXmlRicevuto>& nodi) : nodi_(nodi) {}

  // Adds the element under padre; false with the reason when a limit is passed.
  bool Aggiungi(xmlNode* elemento, int padre, QString& motivo) {
    NodoXmlRicevuto n;
    n.nome = DaXml(elemento->name);
    n.padre = padre;
    QString testo;
    for (xmlNode* c = elemento->children; c != nullptr; c = c->next)
      if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && !xmlIsBlankNode(c)) {
        // The blanks between child elements are layout, not a value: only text counts.
        testo += DaXml(c->content);
        // The length is that of the raw text gathered so far from the element's text and CDATA
        // pieces, before cleaning: 10000 characters pass, 10001 refuse the file. Attachment is
        // exempt.
        if (testo.size() > LunghezzaMassimaValoreXml && n.nome != QLatin1String("Attachment")) {
          motivo = QStringLiteral("il valore dell'elemento <%1> è troppo lungo (oltre %2 caratteri)")
                       .arg(n.nome)
                       .arg(LunghezzaMassimaValoreXml);
          return false;
        }
      }
    n.valore = PulisciValoreXml(testo);
    QStringList attr;
    for (xmlAttr* a = elemento->properties; a != nullptr; a = a->next) {
      // xmlNodeListGetString allocates the value it returns, so it has to be released with xmlFree
      // once copied.
      xmlChar* v = xmlNodeListGetString(elemento->doc, a->children, 1);
      attr << DaXml(a->name) + QStringLiteral("=\"") + DaXml(v) + QLatin1Char('"');
      xmlFree(v);
    }
    if (!attr.isEmpty()) n.attributi = QStringLiteral(" (") + attr.join(QLatin1Char(' ')) + QLatin1Char(')');
    // The position is taken before the push, and the parent is reached by index afterwards:
    // push_back may move the vector, which would leave a kept reference to a node dangling.
    const int indice = static_cast<int>(nodi_.size());
    nodi_.push_back(std::move(n));
    if (padre >= 0) nodi_[static_cast<std::size_t>(padre)].figli.push_back(indice);
    QHash<QString, int> conteggi;
    for (xmlNode* c = elemento->children; c != nullptr; c = c->next) {
      if (c->type != XML_ELEMENT_NODE) continue;
      const QString nome = DaXml(c->name);
      // Counts are per parent and checked before descending: the 10001st sibling of an ordinary
      // name stops the whole load before its subtree is copied.
      const int quanti = ++conteggi[nome];
      const int massimo =
          nome == QLatin1String("DatiDDT") || nome == QLatin1String("Causale") ? FratelliMassimiDdtXml
                                                                                : FratelliMassimiXml;
      if (quanti > massimo) {
        motivo = QStringLiteral("l'elemento <%1> è ripetuto più di %2 volte").arg(nome).arg(massimo);
        return false;
      }
      if (!Aggiungi(c, indice, motivo)) return false;
    }
    return true;
  }

 private:
  std::vector<NodoXmlRicevuto>& nodi_;
};

}  // namespace

void AlberoXmlRicevuto::Svuota() {
  nodi_.clear();
  versione_.clear();
  namespaceRadice_.clear();
}

QString AlberoXmlRicevuto::Carica(const QByteArray& dati) {
  Svuota();
  QString errore;
  const DocXmlEsterno doc = LeggiXmlEsterno(dati, DimensioneMassimaXmlRicevuto, errore);
  if (!doc) return errore;
  xmlNode* radice = xmlDocGetRootElement(doc.get());
  if (radice->ns != nullptr) namespaceRadice_ = DaXml(radice->ns->href);
  NodoXmlRicevuto inizio;
  inizio.nome = QStringLiteral("Inizio_Xml");
  nodi_.push_back(inizio);
  QString motivo;
  Costruttore c(nodi_);
  // A refused load leaves nothing half built: the nodes copied so far and the namespace are
  // dropped together.
  if (!c.Aggiungi(radice, 0, motivo)) {
    Svuota();
    return motivo;
  }
  for (xmlAttr* a = radice->properties; a != nullptr; a = a->next) {
    xmlChar* v = xmlNodeListGetString(doc.get(), a->children, 1);
    // Attributes are keyed by local name, so of two that differ only by prefix the later one
    // stays.
    versione_.insert(DaXml(a->name), DaXml(v).trimmed());
    xmlFree(v);
  }
  return QString();
}

QString AlberoXmlRicevuto::TestoNodo(int i) const {
  const NodoXmlRicevuto& n = Nodo(i);
  QString t = n.nome;
  if (!n.valore.isEmpty()) t += QLatin1Char('=') + n.valore;
  return t + n.attributi;
}

QStringList AlberoXmlRicevuto::RigheAlbero() const {
  QStringList righe;
  righe.reserve(NumeroNodi());
  for (int i = 0; i < NumeroNodi(); ++i) {
    int livello = 0;
    // Depth is the number of steps up to node 0, whose padre is -1: the root element gets two
    // blanks, its children four.
    for (int p = Nodo(i).padre; p >= 0; p = Nodo(p).padre) ++livello;
    righe << QString(2 * livello, QLatin1Char(' ')) + TestoNodo(i);
  }
  return righe;
}

int AlberoXmlRicevuto::FiglioDiNome(int nodo, const QString& nome, int indice) const {
  int trovati = 0;
  for (const int f : Nodo(nodo).figli)
    if (Nodo(f).nome == nome && ++trovati == indice) return f;
  return -1;
}

int AlberoXmlRicevuto::TrovaDa(int base, const QString& percorso) const {
  if (base < 0 || base >= NumeroNodi()) return -1;
  int nodo = base;
  for (const QString& parte : percorso.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    QString nome = parte.trimmed();
    int indice = 1;
    const int cancelletto = nome.indexOf(QLatin1Char('#'));
    if (cancelletto >= 0) {
      // With "A#2,B" the second A is entered, then its first B. A suffix that is no number reads
      // as 0 and, like "#0", becomes 1.
      indice = nome.mid(cancelletto + 1, 10).toInt();
      if (indice < 1) indice = 1;
      nome.truncate(cancelletto);
    }
    nodo = FiglioDiNome(nodo, nome, indice);
    if (nodo < 0) return -1;
  }
  // A path without names never leaves base and counts as not found.
  return nodo == base ? -1 : nodo;
}

int AlberoXmlRicevuto::Trova(const QString& percorso) const {
  return NumeroNodi() == 0 ? -1 : TrovaDa(0, percorso);
}

QString AlberoXmlRicevuto::ValoreNodo(int nodo) const {
  // The first child's value stands for an element with no text of its own (a bounded walk:
  // the depth of the tree).
  while (nodo >= 0) {
    // Only first children are followed: when that chain ends in an empty leaf the result is empty,
    // even if a later sibling has text.
    const NodoXmlRicevuto& n = Nodo(nodo);
    if (!n.valore.isEmpty() || n.figli.empty()) return n.valore;
    nodo = n.figli.front();
  }
  return QString();
}

QString AlberoXmlRicevuto::Valore(const QString& percorso, const QString& predefinito) const {
  const int n = Trova(percorso);
  // The default covers a missing element only; one that is present but empty gives an empty text.
  return n < 0 ? predefinito : ValoreNodo(n);
}

QString AlberoXmlRicevuto::ValoreDa(int base, const QString& percorso,
                                    const QString& predefinito) const {
  const int n = TrovaDa(base, percorso);
  return n < 0 ? predefinito : ValoreNodo(n);
}

std::vector<int> AlberoXmlRicevuto::FigliDiNome(int nodo, const QString& nome) const {
  std::vector<int> figli;
  if (nodo < 0 || nodo >= NumeroNodi()) return figli;
  for (const int f : Nodo(nodo).figli)
    if (Nodo(f).nome == nome) figli.push_back(f);
  return figli;
}

QString AlberoXmlRicevuto::NomeRadice() const {
  if (NumeroNodi() < 2) return QString();
  return Nodo(0).figli.empty() ? QString() : Nodo(Nodo(0).figli.front()).nome;
}

}  // namespace qo

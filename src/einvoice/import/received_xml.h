#pragma once

// The element tree of a received XML file (an e-invoice decoded from its signature): every
// element with its name (namespace prefix dropped), its value (trimmed, control characters
// removed) and its attributes, children in document order, under a first node "Inizio_Xml".
// Paths are element names joined by ","; a name may end in "#n" to select the n-th sibling of
// that name. Received files are untrusted: the reader refuses document type declarations
// (entities, external files), never reaches the network, and limits the file size, the length
// of a value and the number of same-named siblings, so that a hostile file is refused at once
// instead of filling the memory (the parsing itself is safe_xml.h's).

#include "einvoice/safe_xml.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

// Largest received XML accepted: the exchange system's own limit for a file.
inline constexpr qint64 DimensioneMassimaXmlRicevuto = DimensioneMassimaXmlEsterno;
// Longest value of an element other than an attachment's content.
inline constexpr int LunghezzaMassimaValoreXml = 10000;
// Most siblings of one name under one element. Delivery-note blocks and the lines of the
// document's reason (Causale, up to 200 characters each, as many as the schema allows) may be
// more; the size limit of the file still bounds them.
inline constexpr int FratelliMassimiXml = 10000;
inline constexpr int FratelliMassimiDdtXml = 100000;

struct NodoXmlRicevuto {
  QString nome;        // element name without prefix ("Inizio_Xml" for the first node)
  QString valore;      // own text, trimmed, characters below 32 removed
  QString attributi;   // ' (a="v" b="w")' or empty
  int padre = -1;
  std::vector<int> figli;
};

class AlberoXmlRicevuto {
 public:
  // Parses the bytes; on failure the tree is empty and the reason, in the program's words,
  // is returned. An empty text means success.
  QString Carica(const QByteArray& dati);
  void Svuota();

  int NumeroNodi() const { return static_cast<int>(nodi_.size()); }
  const NodoXmlRicevuto& Nodo(int i) const { return nodi_[static_cast<std::size_t>(i)]; }
  // The node text shown in the tree: name, "=" and value when there is one, then attributes.
  QString TestoNodo(int i) const;
  // The tree as indented lines (two blanks per level), for the "XML" page.
  QStringList RigheAlbero() const;

  // The node of a path from the first node's children; -1 when missing.
  int Trova(const QString& percorso) const;
  // The node of a path below a node (its children first); -1 when missing.
  int TrovaDa(int base, const QString& percorso) const;
  // The node's value; when empty and the node has children, the value of its first child.
  QString ValoreNodo(int nodo) const;
  // The value of a path, or the default when the element is missing.
  QString Valore(const QString& percorso, const QString& predefinito = QString()) const;
  QString ValoreDa(int base, const QString& percorso, const QString& predefinito = QString()) const;
  // Every child of a node with the given name, in order.
  std::vector<int> FigliDiNome(int nodo, const QString& nome) const;
  // Name of the document's root element (the first node's first child), empty when none.
  QString NomeRadice() const;
  // An attribute of the root element ("versione"), empty when absent.
  QString AttributoRadice(const QString& nome) const { return versione_.value(nome); }
  // The namespace of the root element, empty when it has none.
  QString NamespaceRadice() const { return namespaceRadice_; }

 private:
  int FiglioDiNome(int nodo, const QString& nome, int indice) const;
  std::vector<NodoXmlRicevuto> nodi_;
  QHash<QString, QString> versione_;
  QString namespaceRadice_;
};

// The value rules of a node text: control characters below 32 removed, then trimmed.
QString PulisciValoreXml(const QString& testo);

}  // namespace qo

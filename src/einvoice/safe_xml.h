#pragma once

// The one reading routine for XML that comes from outside the program (received invoices,
// the exchange system's notices and metadata, files shown in the viewer). Such files are
// untrusted: a document type declaration (the way in for entity expansion and for reading
// other files) is refused before and while parsing, whatever the file's encoding; no entity is
// substituted, nothing is fetched from the network, and a file above the size limit is refused
// before it is parsed. libxml2's own limits on nesting depth and text size stay on.

#include <QByteArray>
#include <QString>

#include <memory>

struct _xmlDoc;

namespace qo {

struct LiberaDocXml {
  void operator()(_xmlDoc* doc) const;
};
using DocXmlEsterno = std::unique_ptr<_xmlDoc, LiberaDocXml>;

// The largest received e-invoice or notice: the exchange system's own limit for a file.
inline constexpr qint64 DimensioneMassimaXmlEsterno = 5 * 1024 * 1024;

// Parses the bytes into a document; on refusal or failure a null document and the reason in
// the program's words ("il file è troppo grande ...", "il file contiene una dichiarazione
// DOCTYPE o ENTITY, non ammessa", "il file non è un XML ben formato: ...").
DocXmlEsterno LeggiXmlEsterno(const QByteArray& dati, qint64 dimensioneMassima, QString& errore);

}  // namespace qo

#pragma once

// Documents, e-invoice data and company data built in the tests of the FatturaPA writer,
// and the reading of the written XML through libxml2 (XPath and schema validation).

#include "documents/store/document.h"
#include "einvoice/data/einvoice_data.h"
#include "einvoice/writer/fatturapa_writer.h"
#include "foundation/settings/company_identity.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qo::test {

// A company with valid Italian identifiers, seat and tax regime RF01.
RecDatiMittenteFE AziendaDiProva();
// An invoice to an Italian company customer (valid VAT number), with no rows.
Documento FatturaDiProva();
// The e-invoice data of a private customer: recipient code of 7 characters, send and file
// progressives, document type TD01.
DatiFatturaElettronica DatiFEDiProva();

// The texts of the nodes an XPath expression selects in the XML (empty when it is not well
// formed); Ben formato tells whether libxml2 reads the bytes as XML at all.
QStringList ValoriXPath(const QByteArray& xml, const char* xpath);
QString ValoreXPath(const QByteArray& xml, const char* xpath);
bool BenFormato(const QByteArray& xml);
// Validates the XML against the official schema its root names (catalog of the oracles);
// the errors, or empty when it validates.
QStringList ErroriSchema(const QByteArray& xml);
// The file checked by the project's outside validator (../shared/tools/validate-fatturapa,
// xmllint with the official schemas): empty when it validates, else what the tool said.
QString ErroriValidatoreFatturaPA(const QString& percorso);
// The XML rendered as HTML by the official style sheet of its kind (ordinary or simplified),
// through libxslt; empty when the sheet or the XML cannot be read.
QString HtmlFoglioDiStile(const QByteArray& xml);

// libxml2's allocations failing while it lives, as when memory runs out: the n-th one asked
// after it was made (counted from 1), or every one from the n-th on. The others go to
// libxml2's own allocator.
class MemoriaLibxmlEsaurita {
 public:
  explicit MemoriaLibxmlEsaurita(long n, bool dallaEnnesimaInPoi = false);
  ~MemoriaLibxmlEsaurita();
  MemoriaLibxmlEsaurita(const MemoriaLibxmlEsaurita&) = delete;
  MemoriaLibxmlEsaurita& operator=(const MemoriaLibxmlEsaurita&) = delete;
  // The allocations asked since it was made, and how many of them failed.
  long Chieste() const;
  long Fallite() const;
};

}  // namespace qo::test

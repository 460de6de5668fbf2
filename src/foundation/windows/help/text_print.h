#pragma once

// Printing of a rich text: the print dialog (through the interaction port) and, when it is
// confirmed, the whole text printed under the job title.

class QTextDocument;
class QString;

namespace qo {

// True when the dialog was confirmed and the text sent to the printer.
bool StampaDocumentoTesto(const QTextDocument& documento, const QString& titolo);

}  // namespace qo

#pragma once

// Plain lines printed one under the other on pages: the printer or a PDF file, as the result
// viewer prints a text box.

#include <QFont>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QPrinter;

namespace qo {

// Draws each line as one printed line in the font, starting a new page when the next line
// does not fit (a line wider than the page is cut at its edge). False with the reason in
// errore when the device cannot be painted on or the output cannot be finished.
bool StampaRigheTesto(QPagedPaintDevice& dispositivo, const QStringList& righe,
                      const QFont& carattere, QString* errore = nullptr);

// The print dialog (object name "PrintDialog1", through the interaction port) with the job
// title, then the lines on the chosen printer under an hourglass. False when the person
// cancelled or the print failed (the failure is shown).
bool StampaRigheConDialogo(const QStringList& righe, const QFont& carattere, const QString& titolo);

}  // namespace qo

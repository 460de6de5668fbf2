/*
 * Puts lines of text on paper: the dialog function obtains a printer and hands it to the drawing
 * function, which fills pages from top to bottom and passes any failure back as text for the error
 * message.
 */
#include "printing/text/plain_text_print.h"

#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace qo {

bool StampaRigheTesto(QPagedPaintDevice& dispositivo, const QStringList& righe,
                      const QFont& carattere, QString* errore) {
  QPainter pittore;
  if (!pittore.begin(&dispositivo)) {
    if (errore) *errore = QStringLiteral("la stampante o il file non possono essere aperti");
    return false;
  }
  // The font is bound to the device, so that its point size and the metrics below follow the
  // printer's resolution.
  pittore.setFont(QFont(carattere, &dispositivo));
  const QFontMetrics metriche(pittore.font(), &dispositivo);
  const QRect area = pittore.viewport();
  const int altezzaRiga = std::max(1, metriche.lineSpacing());
  int y = 0;
  for (const QString& riga : righe) {
    // Lines of 300 on a height of 1000 start at 0, 300 and 600; 900 + 300 passes 1000 and opens a
    // page. A line taller than the page is still drawn at the top, without a blank page before it.
    if (y + altezzaRiga > area.height() && y > 0) {
      if (!dispositivo.newPage()) {
        pittore.end();
        if (errore) *errore = QStringLiteral("una nuova pagina non può essere aggiunta");
        return false;
      }
      y = 0;
    }
    pittore.drawText(QRect(0, y, area.width(), altezzaRiga), Qt::AlignLeft | Qt::TextSingleLine,
                     riga);
    y += altezzaRiga;
  }
  if (!pittore.end()) {
    if (errore) *errore = QStringLiteral("la stampa non può essere completata");
    return false;
  }
  return true;
}

bool StampaRigheConDialogo(const QStringList& righe, const QFont& carattere,
                           const QString& titolo) {
  QPrinter stampante;
  stampante.setDocName(titolo);
  QPrintDialog dialogo(&stampante);
  dialogo.setObjectName(QStringLiteral("PrintDialog1"));
  if (platform::MostraModale(dialogo) != QDialog::Accepted) return false;
  QString errore;
  bool ok;
  {
    // The block ends the hourglass before an error is shown.
    platform::CursoreAttesaGuardia attesa;
    ok = StampaRigheTesto(stampante, righe, carattere, &errore);
  }
  if (!ok) {
    stampante.abort();
    MostraErrore(QStringLiteral("Errore durante la stampa: ") + errore);
  }
  return ok;
}

}  // namespace qo

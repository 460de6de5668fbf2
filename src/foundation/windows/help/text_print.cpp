/*
 * Prints a rich text on the printer the person picks in a modal dialog. The dialog and the print
 * call share one QPrinter, so the choices made there apply to the job.
 */
#include "foundation/windows/help/text_print.h"

#include "platform/interaction_port.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace qo {

bool StampaDocumentoTesto(const QTextDocument& documento, const QString& titolo) {
  QPrinter stampante;
  stampante.setDocName(titolo);
  QPrintDialog dialogo(&stampante);
  dialogo.setObjectName(QStringLiteral("PrintDialog1"));
  if (platform::MostraModale(dialogo) != QDialog::Accepted) return false;
  documento.print(&stampante);
  return true;
}

}  // namespace qo

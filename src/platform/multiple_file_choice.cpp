/*
 * Asks for several files, through Qt's own dialog when the installed port is a PortaQt, otherwise
 * by splitting the port's single answer into lines.
 */
#include "platform/multiple_file_choice.h"

#include "platform/interaction_port.h"

#include <QApplication>
#include <QFileDialog>

namespace qo::platform {

QStringList ScegliFileMultipliDaAprire(const QString& titolo, const QString& cartella,
                                       const QString& filtri, const QString& filtroScelto) {
  if (dynamic_cast<PortaQt*>(&Porta()) != nullptr) {
    // Qt also writes the filter finally used through this pointer, hence the local copy.
    QString scelto = filtroScelto;
    return QFileDialog::getOpenFileNames(QApplication::activeWindow(), titolo, cartella, filtri,
                                         filtroScelto.isEmpty() ? nullptr : &scelto);
  }
  QStringList file;
  // Blank lines are dropped, so an empty answer gives an empty list.
  for (const QString& f : Porta().ScegliFileDaAprire(titolo, cartella, filtri).split(u'\n'))
    if (!f.trimmed().isEmpty()) file << f.trimmed();
  return file;
}

}  // namespace qo::platform

/*
 * Turns a program filter into the form of the file dialogs and asks for a folder, through the
 * folder dialog or by way of a chosen file's folder; both dialogs open where CartellaOData points,
 * while a cancel gives back the caller's own text.
 */
#include "foundation/windows/dialogs/folder_choice.h"

#include "foundation/files/file_names.h"
#include "foundation/settings/system_settings.h"
#include "platform/interaction_port.h"

#include <QFileInfo>
#include <QStringList>

namespace qo {

QString FiltroDialogo(const QString& filtro) {
  const QStringList parti = filtro.split(QLatin1Char('|'));
  QStringList voci;
  // Fields are taken in pairs, so a last field without a partner is dropped: "A|*.a;*.b" becomes
  // "A (*.a *.b)".
  for (qsizetype i = 0; i + 1 < parti.size(); i += 2) {
    QString modello = parti[i + 1].trimmed();
    modello.replace(QLatin1Char(';'), QLatin1Char(' '));
    voci << parti[i].trimmed() + QStringLiteral(" (") + modello + u')';
  }
  return voci.join(QStringLiteral(";;"));
}

QString ScegliCartella(const QString& cartellaIniziale, const QString& titolo) {
  const QString iniziale = CartellaOData(cartellaIniziale);
  if (SelezioneCartellePrecedenteOk) {
    const QString scelto = platform::Porta().ScegliFileDaAprire(
        titolo, iniziale,
        FiltroDialogo(QStringLiteral("Tutti i file *.*|*.*|Solo le Cartelle |*.")));
    return scelto.isEmpty() ? cartellaIniziale : QFileInfo(scelto).absolutePath();
  }
  const QString scelta = platform::Porta().ScegliCartella(titolo, iniziale);
  return scelta.isEmpty() ? cartellaIniziale : scelta;
}

}  // namespace qo

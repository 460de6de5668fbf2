#include "exchange/export_file_choice.h"

#include "foundation/files/file_names.h"
#include "platform/interaction_port.h"
#include "registry/tables/file_helpers.h"

#include <QFileInfo>
#include <QLineEdit>

namespace qo {

void ScegliFileEsportazione(QLineEdit& nome, QLineEdit& cartella, const QString& titolo,
                            const QString& partenza) {
  const QString scelto =
      platform::Porta().ScegliFileDaAprire(titolo, partenza, FiltroFileEsportazione);
  if (scelto.isEmpty()) return;
  const QString percorso = AggiungiEstensione(scelto, QStringLiteral("txt"));
  if (percorso.contains(QLatin1Char('/'))) {
    const QFileInfo info(percorso);
    nome.setText(info.fileName());
    cartella.setText(info.path());
  } else {
    nome.setText(percorso);
  }
}

void ScegliCartellaEsportazione(QLineEdit& cartella, const QString& titolo) {
  const QString scelta = ScegliCartella(cartella.text(), titolo);
  if (!scelta.isEmpty()) cartella.setText(scelta);
}

}  // namespace qo

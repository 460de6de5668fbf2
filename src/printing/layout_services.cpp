#include "printing/layout_services.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/placeholder.h"
#include "printing/custom_data.h"

#include <QStringList>

namespace qo {

bool ApriEditorModulo(const QString& nome, const QString& estensione, int opzioni,
                      bool bloccaDatiAggiuntivi) {
  QO_NON_ANCORA_COSTRUITO("ApriEditorModulo", nome, estensione, opzioni, bloccaDatiAggiuntivi);
  return false;
}

void ScriviTabellaChiavi() {
  // One entry a published name: "[CH" + n + "]" and the name, n from 1.
  QStringList righe;
  const QStringList nomi = NomiPersonalizzati.split(QLatin1Char('|'));
  // The list ends with "|": its last piece is not an entry.
  for (qsizetype i = 0; i + 1 < nomi.size(); ++i) {
    righe << ChiaveDati(QString::number(i + 1));
    righe << nomi.at(i);
  }
  const QString file = PercorsoInCartella(CartellaArchivi(), QStringLiteral("Key_PdP.tab"));
  QString errore;
  if (!platform::SalvaRigheTesto(file, righe, &errore))
    MostraErrore(QStringLiteral("Impossibile scrivere la tabella delle chiavi \"") + file +
                 QStringLiteral("\": ") + errore);
}

}  // namespace qo

#include "registry/windows/search_window.h"

#include "platform/placeholder.h"

namespace qo {

TFormRicer* FormRicer = nullptr;

TFormRicer::TFormRicer(QWidget* parent) : QDialog(parent) {
  QO_NON_ANCORA_COSTRUITO("TFormRicer");
  setObjectName(QStringLiteral("FormRicer"));
  setWindowTitle(QStringLiteral("Ricerca"));
}

bool RicercaElementi(RecArchivio* archivio, const QString& titolo, bool soloUno, bool tuttiOk,
                     bool nuovoOk, bool fotoOk, bool distintaOk, bool rapidaOk) {
  // No search window yet: nothing is chosen.
  QO_NON_ANCORA_COSTRUITO("RicercaElementi");
  if (archivio != nullptr) archivio->PElemtr = nullptr;
  return false;
}

}  // namespace qo

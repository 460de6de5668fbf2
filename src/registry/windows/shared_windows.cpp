#include "registry/windows/shared_windows.h"

#include "platform/placeholder.h"

namespace qo {

TFormInser* FormInser = nullptr;

TFormInser::TFormInser(QWidget* parent) : QDialog(parent) {
  QO_NON_ANCORA_COSTRUITO("TFormInser");
  setObjectName(QStringLiteral("FormInser"));
  setWindowTitle(QStringLiteral("Inserisci"));
}

void AzzeraStatoFinestreComuni() {
  delete FormInser;
  FormInser = nullptr;
}

}  // namespace qo

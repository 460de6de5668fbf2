#include "documents/store/header_editor_window.h"

#include "platform/placeholder.h"

namespace qo {

TFormMfat1* FormMfat1 = nullptr;

void AzzeraStatoFinestraTestata() {
  delete FormMfat1;
  FormMfat1 = nullptr;
}

TFormMfat1::TFormMfat1(QWidget* parent) : QDialog(parent) {
  QO_NON_ANCORA_COSTRUITO("TFormMfat1");
  setObjectName(QStringLiteral("FormMfat1"));
  setWindowTitle(QStringLiteral("Dati testata documento"));
}

}  // namespace qo

#include "documents/lines/line_editor_windows.h"

#include "platform/placeholder.h"

namespace qo {

TFormMfat3* FormMfat3 = nullptr;

TFormMfat3::TFormMfat3(QWidget* parent) : QDialog(parent) {
  QO_NON_ANCORA_COSTRUITO("TFormMfat3");
  setObjectName(QStringLiteral("FormMfat3"));
  setWindowTitle(QStringLiteral("Dati dettaglio documento"));
}

void AzzeraStatoRigheDocumento() {
  delete FormMfat3;
  FormMfat3 = nullptr;
}

}  // namespace qo

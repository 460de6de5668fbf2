#include "printing/print_windows.h"

#include "platform/placeholder.h"
#include "printing/custom_data.h"

namespace qo {

TFormModPdP* FormModPdP = nullptr;

TFormModPdP::TFormModPdP(QWidget* parent) : QDialog(parent) {
  QO_NON_ANCORA_COSTRUITO("TFormModPdP");
  setObjectName(QStringLiteral("FormModPdP"));
  setWindowTitle(QStringLiteral("Modifica Parametri"));
}

TFormAnteprimaSt* FormAnteprimaSt = nullptr;

TFormAnteprimaSt::TFormAnteprimaSt(QWidget* parent) : QDialog(parent) {
  QO_NON_ANCORA_COSTRUITO("TFormAnteprimaSt");
  setObjectName(QStringLiteral("FormAnteprimaSt"));
  setWindowTitle(QStringLiteral("-"));
}

void AzzeraStatoStampa() {
  AzzeraStatoDatiPersonalizzati();
  delete FormAnteprimaSt;
  FormAnteprimaSt = nullptr;
  delete FormModPdP;
  FormModPdP = nullptr;
}

}  // namespace qo

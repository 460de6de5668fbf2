#include "printing/print_windows.h"

#include "platform/placeholder.h"
#include "printing/configurations/saved_configurations.h"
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
  AzzeraStatoConfigurazioni();
  delete FormAnteprimaSt;
  FormAnteprimaSt = nullptr;
  delete FormModPdP;
  FormModPdP = nullptr;
}

void CopiaGrigliaAnteprima(const platform::Griglia& griglia) {
  QO_NON_ANCORA_COSTRUITO("CopiaGrigliaAnteprima");
  (void)griglia;
}

void StampaGrigliaTesto(const platform::Griglia& griglia, int numero, const QString& titolo,
                        const QList<int>& colonne, int colonnaUltima, int primaRiga,
                        int ultimaRiga) {
  QO_NON_ANCORA_COSTRUITO("StampaGrigliaTesto", numero, titolo, colonnaUltima, primaRiga,
                          ultimaRiga);
  (void)griglia;
  (void)colonne;
}

}  // namespace qo

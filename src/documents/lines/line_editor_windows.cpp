#include "documents/lines/line_editor_windows.h"

#include "documents/lines/column_positions.h"
#include "documents/lines/editing_loop.h"
#include "platform/placeholder.h"

namespace qo {

TFormMfat3* FormMfat3 = nullptr;

TFormMfat3::TFormMfat3(QWidget* parent) : QDialog(parent) {
  QO_NON_ANCORA_COSTRUITO("TFormMfat3");
  setObjectName(QStringLiteral("FormMfat3"));
  setWindowTitle(QStringLiteral("Dati dettaglio documento"));
}

TFormInsMis* FormInsMis = nullptr;

TFormInsMis::TFormInsMis(QWidget* parent) : QDialog(parent) {
  QO_NON_ANCORA_COSTRUITO("TFormInsMis");
  setObjectName(QStringLiteral("FormInsMis"));
  setWindowTitle(QStringLiteral("Inserimento Misure e Colori"));
}

void AzzeraStatoRigheDocumento() {
  AzzeraStatoCicloDocumento();
  AzzeraStatoPosizioniColonne();
  delete FormInsMis;
  FormInsMis = nullptr;
  delete FormMfat3;
  FormMfat3 = nullptr;
}

}  // namespace qo

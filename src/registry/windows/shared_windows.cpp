#include "registry/windows/shared_windows.h"

#include "platform/placeholder.h"

#include <QTableWidget>
#include <QVBoxLayout>

namespace qo {

TFormInser* FormInser = nullptr;

TFormInser::TFormInser(QWidget* parent) : QDialog(parent) {
  QO_NON_ANCORA_COSTRUITO("TFormInser");
  setObjectName(QStringLiteral("FormInser"));
  setWindowTitle(QStringLiteral("Inserisci"));
}

TFormRicer* FormRicer = nullptr;

TFormRicer::TFormRicer(QWidget* parent) : QDialog(parent) {
  QO_NON_ANCORA_COSTRUITO("TFormRicer");
  setObjectName(QStringLiteral("FormRicer"));
  setWindowTitle(QStringLiteral("Ricerca"));
}

TFormTabell* FormTabell = nullptr;

TFormTabell::TFormTabell(QWidget* parent) : QDialog(parent) {
  QO_NON_ANCORA_COSTRUITO("TFormTabell");
  setObjectName(QStringLiteral("FormTabell"));
  setWindowTitle(QStringLiteral("Tabella"));
  StringGrid1 = new QTableWidget(this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(StringGrid1);
}

void AzzeraStatoFinestreComuni() {
  delete FormTabell;
  FormTabell = nullptr;
  delete FormRicer;
  FormRicer = nullptr;
  delete FormInser;
  FormInser = nullptr;
}

}  // namespace qo

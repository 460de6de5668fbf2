#include "registry/windows/shared_windows.h"

#include "platform/grid.h"
#include "platform/placeholder.h"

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
  StringGrid1 = new platform::Griglia(this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(StringGrid1);
}

}  // namespace qo

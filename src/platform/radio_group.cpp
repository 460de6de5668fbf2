/*
 * Lays out exclusive radio buttons whose id in the QButtonGroup is their position in voci_, so the
 * chosen index is read from the group alone, and rebuilds them all through ImpostaVoci whenever
 * items or columns change.
 */
#include "platform/radio_group.h"

#include <QGridLayout>
#include <QRadioButton>

namespace qo::platform {

GruppoRadio::GruppoRadio(QWidget* genitore, const char* nome, const QString& titolo,
                         const QStringList& voci, int colonne)
    : QGroupBox(titolo, genitore), colonne_(std::max(colonne, 1)) {
  setObjectName(QLatin1String(nome));
  gruppo_ = new QButtonGroup(this);
  gruppo_->setExclusive(true);
  griglia_ = new QGridLayout(this);
  connect(gruppo_, &QButtonGroup::idClicked, this, &GruppoRadio::Cliccato);
  ImpostaVoci(voci);
}

void GruppoRadio::ImpostaVoci(const QStringList& voci) {
  for (QAbstractButton* b : gruppo_->buttons()) {
    gruppo_->removeButton(b);
    delete b;
  }
  voci_ = voci;
  // Rounded up, so that items fill column by column: 7 items in 3 columns give 3 rows, and item 4
  // lands in row 1, column 1.
  const int righe = (int(voci.size()) + colonne_ - 1) / colonne_;
  for (int i = 0; i < voci.size(); ++i) {
    auto* b = new QRadioButton(voci[i], this);
    b->setObjectName(objectName() + u'_' + QString::number(i));
    gruppo_->addButton(b, i);
    griglia_->addWidget(b, righe > 0 ? i % righe : 0, righe > 0 ? i / righe : 0);
  }
}

void GruppoRadio::ImpostaColonne(int colonne) {
  colonne = std::max(colonne, 1);
  if (colonne == colonne_) return;
  colonne_ = colonne;
  // Read before ImpostaVoci, which deletes the buttons and with them the choice; -1 comes back as
  // no choice.
  const int scelto = ItemIndex();
  ImpostaVoci(QStringList(voci_));
  ImpostaItemIndex(scelto);
}

int GruppoRadio::ItemIndex() const {
  return gruppo_->checkedId();
}

void GruppoRadio::ImpostaItemIndex(int indice) {
  if (indice >= 0 && indice < voci_.size()) {
    gruppo_->button(indice)->setChecked(true);
    return;
  }
  // An exclusive group cannot uncheck its checked button by itself.
  if (QAbstractButton* scelto = gruppo_->checkedButton()) {
    gruppo_->setExclusive(false);
    scelto->setChecked(false);
    gruppo_->setExclusive(true);
  }
}

}  // namespace qo::platform

#pragma once

// A titled group of radio buttons chosen by index, as the settings windows use them: the
// items can be replaced as a whole, ItemIndex is -1 while none is chosen, and Cliccato is
// emitted when the person picks an item (not when the code sets one).

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

class QGridLayout;

namespace qo::platform {

class GruppoRadio : public QGroupBox {
  Q_OBJECT

 public:
  GruppoRadio(QWidget* genitore, const char* nome, const QString& titolo,
              const QStringList& voci = {}, int colonne = 1);

  // Replaces the items (their radio buttons are named nome + "_" + index); none is chosen.
  void ImpostaVoci(const QStringList& voci);
  QStringList Voci() const { return voci_; }
  int Conta() const { return int(voci_.size()); }
  // Columns of the items (Columns); the items are laid out again.
  void ImpostaColonne(int colonne);
  int Colonne() const { return colonne_; }
  int ItemIndex() const;
  // Chooses the item (−1 or an index out of range: none).
  void ImpostaItemIndex(int indice);
  // The radio button of an item, for tests and hints.
  QAbstractButton* Pulsante(int indice) const { return gruppo_->button(indice); }

 signals:
  void Cliccato(int indice);

 private:
  QButtonGroup* gruppo_;
  QGridLayout* griglia_;
  QStringList voci_;
  int colonne_;
};

}  // namespace qo::platform

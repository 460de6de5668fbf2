/*
 * Copies the state of a category group's controls into a run's filter or a parameter record, and
 * from a record back into the controls.
 */
#include "analysis/comparison/category_group_box.h"

#include "foundation/text/limits_flags.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace qo {

FiltroCategoriaAnalisi FiltroGruppoCategoria(const GruppoCategoriaAnalisi& gruppo) {
  FiltroCategoriaAnalisi f;
  // A hidden group yields the default filter whatever its controls still hold. isHidden is true
  // only for a widget hidden itself, so a group inside a window not yet on screen is still read.
  if (gruppo.isHidden()) return f;
  f.scelta = static_cast<SceltaCategoria>(gruppo.Scelta());
  f.testo = gruppo.TestoFiltro();
  f.diverso = gruppo.CheckBox_Diverso->isChecked();
  return f;
}

SceltaCategoriaConfronto SceltaGruppoCategoria(const GruppoCategoriaAnalisi& gruppo) {
  SceltaCategoriaConfronto s;
  s.scelta = gruppo.Scelta();
  // An empty combo reports index -1, which is stored as 0.
  s.indiceCombo = std::max(gruppo.ComboBox_Categoria->currentIndex(), 0);
  s.elenco = gruppo.Edit_Elenco->text();
  s.diverso = gruppo.CheckBox_Diverso->isChecked();
  return s;
}

void ImpostaSceltaGruppoCategoria(GruppoCategoriaAnalisi& gruppo,
                                  const SceltaCategoriaConfronto& scelta) {
  QComboBox& combo = *gruppo.ComboBox_Categoria;
  // A stored index may exceed the present list, so it is limited to the entries there are; an
  // empty combo is left alone.
  if (combo.count() > 0) combo.setCurrentIndex(LimitaIndice(scelta.indiceCombo, combo.count()));
  gruppo.Edit_Elenco->setText(scelta.elenco);
  gruppo.CheckBox_Diverso->setChecked(scelta.diverso);
  gruppo.ImpostaScelta(scelta.scelta);
}

QString CategoriaUnaSola(const GruppoCategoriaAnalisi& gruppo, bool& unaSola) {
  unaSola = !gruppo.isHidden() && gruppo.Scelta() == 1;
  return unaSola ? gruppo.ComboBox_Categoria->currentText() : QString();
}

}  // namespace qo

/*
 * Puts the account texts into the combos and finds items in them, while the texts and the matching
 * rule come from value-only helpers. A null combo changes nothing.
 */
#include "cashjournal/account_combos.h"

#include "cashjournal/account_combo_items.h"
#include "cashjournal/active_account.h"

#include <QComboBox>

namespace qo {

void CaricaComboConti(QComboBox* combo, bool numerati) {
  if (combo == nullptr) return;
  combo->clear();
  combo->addItems(CaricaVociConti(numerati));
}

void CopiaComboItems(QComboBox* destinazione, const QComboBox* origine) {
  if (destinazione == nullptr || origine == nullptr) return;
  destinazione->clear();
  // Only the item texts are copied; the same combo given as source and target would end up empty.
  for (int i = 0; i < origine->count(); ++i) destinazione->addItem(origine->itemText(i));
}

int SelezionaComboCodice(const QString& codice, QComboBox* combo) {
  if (combo == nullptr) return 0;
  QStringList voci;
  for (int i = 0; i < combo->count(); ++i) voci << combo->itemText(i);
  const int indice = IndiceVoceCodice(voci, codice);
  // Nothing selected first, as before any search: a found item is selected anew.
  combo->setCurrentIndex(-1);
  if (indice < 0) return 0;
  combo->setCurrentIndex(indice);
  return 1;
}

bool SelezionaComboTestoOk(QComboBox* combo, const QString& testo) {
  if (combo == nullptr) return false;
  // findText gives -1 for an absent text, and setting that index clears the selection.
  const int indice = combo->findText(testo, Qt::MatchExactly);
  combo->setCurrentIndex(indice);
  return indice >= 0;
}

}  // namespace qo

/*
 * Builds the choice between sales and purchases and turns check boxes and a radio item into the
 * values the filters use. The two radio buttons come back through the reference parameters, so
 * that the window can connect and read them.
 */
#include "analysis/warehouse_journal/journal_window_parts.h"

#include "platform/window_helpers.h"

#include <QGroupBox>
#include <QRadioButton>

namespace qo {

QGroupBox* CreaSceltaLato(QWidget* genitore, bool inRiga, QRadioButton*& vendite,
                          QRadioButton*& acquisti) {
  using platform::CreaControllo;
  auto* lato = CreaControllo<QGroupBox>(
      genitore, "GroupBox_Lato", QStringLiteral(" Seleziona solo i movimenti relativi a ... "));
  vendite = CreaControllo<QRadioButton>(lato, "RadioButton_Vendite", QStringLiteral("Vendite"));
  acquisti = CreaControllo<QRadioButton>(lato, "RadioButton_Acquisti", QStringLiteral("Acquisti"));
  // One side is chosen from the start, so reading the pair finds a definite answer.
  vendite->setChecked(true);
  if (inRiga)
    platform::LayoutFinestra(lato, {platform::LayoutRiga({vendite, acquisti})});
  else
    platform::LayoutFinestra(lato, {vendite, acquisti});
  return lato;
}

OpzioniFiltroTesto LeggiOpzioniFiltroTesto(const QCheckBox* parziale, const QCheckBox* contenuto,
                                           const QCheckBox* ricLista, const QCheckBox* diverso) {
  // The four check boxes must exist already; none is tested for null.
  OpzioniFiltroTesto o;
  o.parziale = parziale->isChecked();
  o.contenuto = contenuto->isChecked();
  o.ricLista = ricLista->isChecked();
  o.diverso = diverso->isChecked();
  return o;
}

SceltaClienti SceltaClientiDaVoce(int voce) {
  switch (voce) {
    case 0:
      return SceltaClienti::Nuovi;
    case 1:
      return SceltaClienti::Abituali;
    // Also covers -1, the usual index when no item is selected.
    default:
      return SceltaClienti::Tutti;
  }
}

}  // namespace qo

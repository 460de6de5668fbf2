/*
 * Links a run and the article search setting to a window's controls. The bar stays visible after a
 * run, and hiding it is left to the caller.
 */
#include "warehouse/pricelists/chosen_articles_controls.h"

#include "foundation/settings/system_settings.h"
#include "platform/interaction_port.h"
#include "registry/tables/control_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QProgressBar>

namespace qo {

void EseguiConProgresso(QProgressBar& barra,
                        const std::function<void(const ProgressoArticoli&)>& esegui) {
  barra.setValue(0);
  barra.setVisible(true);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  esegui([&barra](int posizione, int fine) {
    // The range is set only when the count changes, normally at the first call.
    if (barra.maximum() != fine) barra.setRange(0, fine);
    AvanzaProgresso(barra, posizione);
  });
  QApplication::restoreOverrideCursor();
}

void MostraConRicercaArticoli(QDialog& finestra, QCheckBox& ricerca) {
  ricerca.setChecked(RicercaArticoliMagazzinoOk);
  platform::MostraModale(finestra);
  // Copied back however the window was closed, cancelling included.
  RicercaArticoliMagazzinoOk = ricerca.isChecked();
}

}  // namespace qo

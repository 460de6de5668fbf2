#include "warehouse/journal_rewrite_window.h"

#include "warehouse/loading/warehouse_moves.h"
#include "warehouse/pricelists/personal_price_list_grid.h"
#include "warehouse/pricelists/personal_price_lists.h"
#include "warehouse/production/bill_of_materials_editor.h"
#include "warehouse/production/production_window.h"
#include "warehouse/production/bill_of_materials_archive.h"

#include "platform/placeholder.h"
#include "warehouse/warehouse_journal.h"

namespace qo {

TFormCanPnM* FormCanPnM = nullptr;

TFormCanPnM::TFormCanPnM(QWidget* parent) : QDialog(parent) {
  QO_NON_ANCORA_COSTRUITO("TFormCanPnM");
  setObjectName(QStringLiteral("FormCanPnM"));
  setWindowTitle(QStringLiteral("Riscrivi Prima Nota"));
}

void AzzeraStatoMagazzino() {
  delete FormCanPnM;
  FormCanPnM = nullptr;
  AzzeraStatoPnotaMag();
  AzzeraStatoDistinte();
  AzzeraStatoListiniPersonali();
  AzzeraStatoMovimentiMagazzini();
  AzzeraStatoEditorDistinta();
  AzzeraStatoFinestraListinoPersonale();
  AzzeraStatoProduzione();
}

}  // namespace qo

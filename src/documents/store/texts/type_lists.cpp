/*
 * Refills a combo box with the document types; type 3 selects item 2.
 */
#include "documents/store/texts/type_lists.h"

#include "documents/store/texts/type_names.h"

#include <QComboBox>

namespace qo {

void RiempiTipiDocumento(QComboBox& elenco, int tipo) {
  elenco.clear();
  elenco.addItems(VociTipiDocumento());
  elenco.setCurrentIndex(tipo - 1);
}

}  // namespace qo

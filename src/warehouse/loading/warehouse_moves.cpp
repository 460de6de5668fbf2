#include "warehouse/loading/warehouse_moves.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "foundation/text/field_lists.h"

namespace qo {

QString MagazziniRighe;

void ListaMagazziniRighe(const RigheDocumento& righe) {
  QString lista;
  for (const ARTC& r : righe) lista += FormattaCampo(QString::number(r.REC.CodProd3));
  MagazziniRighe = lista;
}

void AzzeraStatoMovimentiMagazzini() {
  MagazziniRighe.clear();
}

}  // namespace qo

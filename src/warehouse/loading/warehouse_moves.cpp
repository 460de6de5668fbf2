#include "warehouse/loading/warehouse_moves.h"

#include "documents/store/document_records.h"
#include "foundation/text/field_lists.h"

namespace qo {

QString MagazziniRighe;

void ListaMagazziniRighe() {
  QString lista;
  for (const ARTC* r = RigheDocAttivo; r != nullptr; r = r->Pasucc)
    lista += FormattaCampo(QString::number(r->REC.CodProd3));
  MagazziniRighe = lista;
}

void AzzeraStatoMovimentiMagazzini() {
  MagazziniRighe.clear();
}

}  // namespace qo

// The rows' warehouse list: one "|"-terminated warehouse number per row of the current
// document, in list order.

#include "warehouse/loading/warehouse_moves.h"

#include "documents/store/document_records.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

TEST(MagazziniRighe, OneWarehouseNumberPerRowInOrder) {
  struct Caso {
    const char* nome;
    std::vector<int> magazzini;
    const char* lista;
  } casi[] = {
      {"no rows", {}, ""},
      {"three rows", {2, 0, 11}, "2|0|11|"},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    LiberaRigheDoc();
    for (int m : c.magazzini) {
      ARTC* r = new ARTC;
      r->REC.CodProd3 = m;
      AccodaRiga(r);
    }
    MagazziniRighe = QStringLiteral("vecchio|");
    ListaMagazziniRighe();
    EXPECT_EQ(MagazziniRighe, QLatin1String(c.lista));
  }
  LiberaRigheDoc();
}

}  // namespace
}  // namespace qo

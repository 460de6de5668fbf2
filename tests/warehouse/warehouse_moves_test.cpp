// The rows' warehouse list: one "|"-terminated warehouse number per row of a document's rows,
// in list order.

#include "warehouse/loading/warehouse_moves.h"

#include "documents/store/document.h"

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
    RigheDocumento righe;
    for (int m : c.magazzini) {
      ARTC r;
      r.REC.CodProd3 = m;
      righe.Accoda(r);
    }
    MagazziniRighe = QStringLiteral("vecchio|");
    ListaMagazziniRighe(righe);
    EXPECT_EQ(MagazziniRighe, QLatin1String(c.lista));
  }
}

}  // namespace
}  // namespace qo

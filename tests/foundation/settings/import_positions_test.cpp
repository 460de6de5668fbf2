/*
 * Checks the default import positions by type: a blank text gets the default of its type and the
 * types tried above 1 become 1, while a given text leaves both as they are.
 */
#include "foundation/settings/import_positions.h"

#include "foundation/settings/last_used_values.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

TEST(PosizioniImport, ImportPositionsDefaultOnlyWhenBlank) {
  struct Caso {
    int tipo;
    const char* posizioni;
    int tipoDopo;
  } casi[] = {{0, "1|2|3|4|", 0}, {1, "1|2|3|4|", 1}, {2, "1|0|2|3|", 1}, {3, "1|0|2|0|", 1},
              {4, "1|0|0|0|", 1}, {5, "0|1|0|0|", 1}, {9, "1|2|3|4|", 1}};
  for (const auto& caso : casi) {
    ImportaDettTipo = caso.tipo;
    // Two spaces count as blank; they are set in each round because the one before left a filled
    // text.
    ImportaDettPosizioni = QStringLiteral("  ");
    PosizioniImportPredefinite();
    EXPECT_EQ(ImportaDettPosizioni, QString::fromUtf8(caso.posizioni)) << caso.tipo;
    EXPECT_EQ(ImportaDettTipo, caso.tipoDopo) << caso.tipo;
  }
  ImportaDettTipo = 4;
  ImportaDettPosizioni = QStringLiteral("2|1|0|0|");
  PosizioniImportPredefinite();
  EXPECT_EQ(ImportaDettPosizioni, QStringLiteral("2|1|0|0|"));
  EXPECT_EQ(ImportaDettTipo, 4);
}

}  // namespace
}  // namespace qo

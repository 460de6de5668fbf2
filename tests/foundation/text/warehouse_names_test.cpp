/*
 * Checks the labels of the warehouse movement kinds, each made of the kind's number, a blank and a
 * name. For kinds 0 and 3 the deferred flag changes the name, while numbers without a name, such
 * as 14 and -1, keep number and blank.
 */
#include "foundation/text/warehouse_names.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

TEST(NomiMagazzino, MovementNamesCarryTheKindNumber) {
  struct Caso {
    int tipo;
    bool differita;
    const char* atteso;
  } casi[] = {
      {0, true, "0 Carico Fat.Diff."},
      {0, false, "0 Carico DdT"},
      {3, true, "3 Scarico Fat.Diff."},
      {3, false, "3 Scarico DdT"},
      {1, false, "1 Carico Fat.Imm."},
      {5, true, "5 Vend.al dettaglio"},
      {11, false, "11 Ricalcolata"},
      {13, false, "13 Scarico Sp.Merce"},
      {14, false, "14 "},
      {-1, false, "-1 "},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.atteso);
    QString testo;
    NomeMovimentoMagazzino(caso.tipo, caso.differita, testo);
    EXPECT_EQ(testo, QString::fromUtf8(caso.atteso));
  }
  QString testo;
  NomeMagazzino(testo);
  EXPECT_EQ(testo, QStringLiteral("Movimenti"));
}

}  // namespace
}  // namespace qo

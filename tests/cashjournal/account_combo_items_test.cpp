#include "cashjournal/account_combo_items.h"
#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace qo {
namespace {

// Accounts of "Conti.Dat": account n at index n - 1. The second character of the code is the
// active mark ("N" deactivated); a blank description leaves the account out of the lists.
QList<RecContoPn> ContiDiProva() {
  return {
      {QStringLiteral("CS"), QString(), QStringLiteral("Cassa")},            // 1
      {QStringLiteral("BN"), QString(), QStringLiteral("Banca chiusa")},     // 2: deactivated
      {QStringLiteral("BS"), QString(), QStringLiteral("   ")},              // 3: blank
      {QStringLiteral("BS"), QStringLiteral("1"), QStringLiteral("Banca")},  // 4
      {QStringLiteral("P"), QString(), QStringLiteral("Posta")},             // 5: no mark, active
      {},
      {},
      {},
      {},
      {QStringLiteral("RS"), QString(), QStringLiteral("Carta")},  // 10
  };
}

TEST(VociComboConti, ActiveAccountsWithDescriptionNumberedByTheirPlaceInTheFile) {
  // "04" + two blanks + description: the number is the account's, not the item's.
  EXPECT_EQ(VociComboConti(ContiDiProva(), true),
            (QStringList{QStringLiteral("01  Cassa"), QStringLiteral("04  Banca"),
                         QStringLiteral("05  Posta"), QStringLiteral("10  Carta")}));
  EXPECT_EQ(VociComboConti(ContiDiProva(), false),
            (QStringList{QStringLiteral("Cassa"), QStringLiteral("Banca"), QStringLiteral("Posta"),
                         QStringLiteral("Carta")}));
  EXPECT_TRUE(VociComboConti({}, true).isEmpty());
}

TEST(IndiceVoceCodice, FirstItemWhoseFirstThreeCharactersAreTheCode) {
  const QStringList voci{QStringLiteral("01  Cassa"), QStringLiteral("04  Banca"),
                         QStringLiteral("04  Banca bis"), QStringLiteral("10  Carta")};
  struct Caso {
    const char* nome;
    QString codice;
    int indice;
  };
  const Caso casi[] = {
      {"first", QStringLiteral("01"), 0},
      {"first of two equal numbers", QStringLiteral("04"), 1},
      {"code with blanks around", QStringLiteral(" 10 "), 3},
      {"a number written otherwise is no match", QStringLiteral("4"), -1},
      {"absent", QStringLiteral("99"), -1},
      {"blank code selects nothing", QStringLiteral("   "), -1},
      {"empty code selects nothing", QString(), -1},
  };
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(IndiceVoceCodice(voci, c.codice), c.indice);
  }
}

TEST(SelezionaComboCodice, SelectsTheFoundItemOrNothing) {
  QComboBox combo;
  combo.addItems(VociComboConti(ContiDiProva(), true));
  combo.setCurrentIndex(0);
  EXPECT_EQ(SelezionaComboCodice(QStringLiteral("10"), &combo), 1);
  EXPECT_EQ(combo.currentText(), QStringLiteral("10  Carta"));
  // No match leaves nothing selected, not the item selected before.
  EXPECT_EQ(SelezionaComboCodice(QStringLiteral("02"), &combo), 0);
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_EQ(SelezionaComboCodice(QStringLiteral("04"), &combo), 1);
  EXPECT_EQ(SelezionaComboCodice(QString(), &combo), 0);
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_EQ(SelezionaComboCodice(QStringLiteral("01"), nullptr), 0);
}

}  // namespace
}  // namespace qo

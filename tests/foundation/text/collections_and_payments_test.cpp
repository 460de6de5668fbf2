/*
 * Checks the texts that describe collections and payments, and which payment codes have due dates.
 * The prefixes and templates are global settings with built-in defaults, so each test sets or
 * clears them before calling.
 */
#include "foundation/text/collections_and_payments.h"

#include "foundation/settings/system_settings.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

TEST(NomiIncassi, PrefixesFallBackWhenBlank) {
  // A blank and an empty prefix both count as missing and give the default.
  PrefissoIncassiPn = QStringLiteral(" ");
  PrefissoPagamentiPn = QStringLiteral("Pagato");
  PrefissoIncassiEc = QStringLiteral("Riscosso");
  PrefissoPagamentiEc.clear();
  QString testo;
  PrefissoIncPagPn(true, testo);
  EXPECT_EQ(testo, QStringLiteral("Inc."));
  PrefissoIncPagPn(false, testo);
  EXPECT_EQ(testo, QStringLiteral("Pagato"));
  PrefissoIncPagEc(true, testo);
  EXPECT_EQ(testo, QStringLiteral("Riscosso"));
  PrefissoIncPagEc(false, testo);
  EXPECT_EQ(testo, QStringLiteral("Pag."));
}

TEST(NomiIncassi, DescriptionFillsTheTemplateOnce) {
  PrefissoIncassiPn.clear();
  PrefissoPagamentiPn.clear();
  PrefissoIncassiEc.clear();
  PrefissoPagamentiEc.clear();
  OrdineIncPagPn.clear();
  OrdineIncPagEc.clear();
  const QString t2 = QStringLiteral("12"), t3 = QStringLiteral("03/04/2024"),
                t4 = QStringLiteral("Rossi"), t5 = QStringLiteral("Banca 5"),
                t6 = QStringLiteral("rif 6");
  // In a template, 1 stands for the prefix and 2 to 6 for the variables with those numbers; note
  // that the call takes t6 before t5.
  QString testo;
  // Statement template "1 2 3 4": the digits of "12" are not replaced again.
  DescrizioneIncassoPagamento(t2, t3, t4, testo, false, true, t6, t5);
  EXPECT_EQ(testo, QStringLiteral("Inc. 12 03/04/2024 Rossi"));
  DescrizioneIncassoPagamento(t2, t3, t4, testo, true, false, t6, t5);
  EXPECT_EQ(testo, QStringLiteral("Pag. F 12 del 03/04/2024 Rossi - Banca 5 rif 6"));
  // Outer blanks are dropped, and 7, which has no value, stays as written.
  OrdineIncPagEc = QStringLiteral("  6/5 (1) 7  ");
  DescrizioneIncassoPagamento(t2, t3, t4, testo, false, false, t6, t5);
  EXPECT_EQ(testo, QStringLiteral("rif 6/Banca 5 (Pag.) 7"));
  OrdineIncPagEc.clear();
}

TEST(NomiIncassi, PaymentCodesWithoutDueDates) {
  // Codes 300 and 400 are exact exceptions, not the start of a range: 301 has due dates.
  EXPECT_FALSE(PagamentoConScadenze(300));
  EXPECT_FALSE(PagamentoConScadenze(400));
  EXPECT_TRUE(PagamentoConScadenze(0));
  EXPECT_TRUE(PagamentoConScadenze(301));
}

}  // namespace
}  // namespace qo

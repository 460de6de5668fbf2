/*
 * Checks how article codes are re-cased and stripped of the suffix that starts at a plus sign.
 * Both results depend on global settings, so each step sets the setting before the call that reads
 * it.
 */
#include "foundation/text/article_codes.h"

#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

TEST(CodiciArticolo, CaseAndSuffixOfCodes) {
  QString t;
  ConversioneDescrizioni = 0;
  ConvertiMaiuscoleCodice(QStringLiteral("ab.12c"), t);
  EXPECT_EQ(t, QStringLiteral("AB.12C"));
  // Mode 2 moves digits and hyphens to the front in their order, then adds the rest in capitals:
  // 12-3 followed by AB.C.
  ConversioneDescrizioni = 2;
  ConvertiMaiuscoleCodice(QStringLiteral("ab.12c-3"), t);
  EXPECT_EQ(t, QStringLiteral("12-3AB.C"));
  ConversioneDescrizioni = 1;
  ConvertiMaiuscoleCodice(QStringLiteral("ab.12c"), t);
  EXPECT_EQ(t, QStringLiteral("ab.12c"));

  ProduzioneDisattivataOk = false;
  EXPECT_TRUE(ProduzioneAttiva());
  CodiceSenzaSuffisso(QStringLiteral(" ART+L01+2 "), t);
  EXPECT_EQ(t, QStringLiteral("ART"));
  CodiceSenzaSuffissoOpz(QStringLiteral(" ART+L01 "), false, t);
  EXPECT_EQ(t, QStringLiteral(" ART+L01 "));
  // With production off the plus sign is part of the code, so only the outer blanks go.
  ProduzioneDisattivataOk = true;
  CodiceSenzaSuffisso(QStringLiteral(" ART+L01 "), t);
  EXPECT_EQ(t, QStringLiteral("ART+L01"));
  ProduzioneDisattivataOk = false;
}

}  // namespace
}  // namespace qo

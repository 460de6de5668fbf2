// The measures of the print layouts as their windows show them: at most two decimals, only
// those needed, a blank cell for a zero.

#include "printing/layout/layout_measures.h"

#include "foundation/settings/system_settings.h"

#include <gtest/gtest.h>

#include <vector>

namespace qo {
namespace {

TEST(MisureLayout, DueDecimaliSoloSeServonoEVuotoPerLoZero) {
  struct Riga {
    double valore;
    const char* atteso;
  };
  const std::vector<Riga> righe = {
      {12.5, "12,5"},         {10, "10"},   {0, ""},     {0.25, "0,25"}, {-3.1, "-3,1"},
      {1234.567, "1.234,57"}, {2.999, "3"}, {0.004, ""},
  };
  const int prima = SeparatoreMigliaia;
  SeparatoreMigliaia = 0;  // the point groups the thousands
  for (const auto& r : righe) {
    SCOPED_TRACE(testing::Message() << "valore " << r.valore);
    EXPECT_EQ(TestoMisura(r.valore), QString::fromUtf8(r.atteso));
  }
  SeparatoreMigliaia = prima;
}

}  // namespace
}  // namespace qo

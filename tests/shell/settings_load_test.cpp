// The start-up loads of the settings, with what the subsystems above the foundation derive
// from them once the foundation has read its files.

#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "shell/program_data_fixture.h"

namespace qo {
namespace {

using CaricamentoImpostazioniTest = test::DatiProgrammaTest;

TEST_F(CaricamentoImpostazioniTest, StartCompletesThePostingParametersOfIssuedInvoices) {
  ParametriPnotaFatture.clear();
  ParametriPnotaFattureLocale.clear();

  IniziaDatiProgr();

  EXPECT_EQ(ParametriPnotaFatture, QStringLiteral("S|04|EIF01|S|05|EIF01|S|06|EIF01|"));
}

}  // namespace
}  // namespace qo

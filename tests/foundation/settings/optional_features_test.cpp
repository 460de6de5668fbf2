/*
 * Exercises three global switches that gate optional behaviour: a production warning, the
 * visibility of reserved commands and the additional archives. Because they are globals, the test
 * sets each one before use and leaves it false.
 */
#include "foundation/settings/optional_features.h"

#include "foundation/settings/system_settings.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

class FunzioniOpzionaliTest : public test::AmbienteTest {};

TEST_F(FunzioniOpzionaliTest, SwitchesAndTheProductionWarning) {
  ProduzioneDisattivataOk = false;
  AvvisoProduzioneNonAttiva();
  EXPECT_TRUE(porta().messaggi.empty());
  ProduzioneDisattivataOk = true;
  AvvisoProduzioneNonAttiva();
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("Attenzione: Gestione della Produzione non attiva"));
  ProduzioneDisattivataOk = false;

  // With the switch off the argument alone decides; with it on, even false gives a visible
  // command.
  ComandiRiservatiOk = false;
  EXPECT_FALSE(ComandoRiservatoVisibile(false));
  EXPECT_TRUE(ComandoRiservatoVisibile(true));
  ComandiRiservatiOk = true;
  EXPECT_TRUE(ComandoRiservatoVisibile(false));
  ComandiRiservatiOk = false;

  ArchiviPersonalizzabiliOk = true;
  EXPECT_TRUE(ArchiviAggiuntiviAttivi());
  ArchiviPersonalizzabiliOk = false;
  EXPECT_FALSE(ArchiviAggiuntiviAttivi());
}

}  // namespace
}  // namespace qo

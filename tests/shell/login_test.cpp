/*
 * Runs LoginConArchivi on scripted login attempts against a saved users file, checking its result
 * and the ControlloCostiArticoli value it leaves.
 */
#include "shell/main_window_commands.h"

#include "foundation/users/users_file.h"
#include "registry/archive/archive_context.h"
#include "support/users_fixture.h"

namespace qo {
namespace {

using test::Tentativo;

// The shell's login: LoginUtente, then the registries' side of it.
class LoginConArchiviTest : public test::UtentiTest {
 protected:
  void SetUp() override {
    UtentiTest::SetUp();
    ImpostaUtente(1, QStringLiteral("MARIO"), QStringLiteral("PW"), QString(26, QLatin1Char('L')));
    GestioneUtentiAttiva = true;
    ASSERT_TRUE(SalvaUtenti());
  }
  void TearDown() override {
    // This global outlives the test: a 1 left by one login would break the last test, which
    // expects 0.
    ControlloCostiArticoli = 0;
    UtentiTest::TearDown();
  }
};

TEST_F(LoginConArchiviTest, DopoLEntrataIlControlloDeiCostiEInAttesa) {
  // The user is stored as MARIO with PW, so this lowercase attempt passes only if case is ignored.
  tentativi = {Tentativo{.nome = QStringLiteral("mario"), .password = QStringLiteral("pw")}};
  EXPECT_TRUE(LoginConArchivi(false));
  EXPECT_EQ(NumUtenteAttivo, 1);
  // No articles registry is open: the check waits for its load.
  EXPECT_EQ(ControlloCostiArticoli, 1);
}

TEST_F(LoginConArchiviTest, UnLoginAnnullatoChiudeEIlControlloResta) {
  tentativi = {Tentativo{.annulla = true}};
  EXPECT_FALSE(LoginConArchivi(true));
  // Even a cancelled login leaves the check pending at 1.
  EXPECT_EQ(ControlloCostiArticoli, 1);
}

TEST_F(LoginConArchiviTest, SenzaGestioneUtentiGliArchiviNonCambiano) {
  GestioneUtentiAttiva = false;
  // SetUp saved with user management on, so the users are saved again with it off.
  ASSERT_TRUE(SalvaUtenti());
  EXPECT_TRUE(LoginConArchivi(false));
  EXPECT_EQ(aperture, 0);
  EXPECT_EQ(ControlloCostiArticoli, 0);
}

}  // namespace
}  // namespace qo

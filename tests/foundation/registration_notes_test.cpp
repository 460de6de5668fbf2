/*
 * Checks the cash journal notes, which treat NumProgrPNota as the next number to give out: with
 * 1010 set, a registration that began at 1005 covers 1005 to 1009.
 */
#include "foundation/registration_notes.h"

#include "foundation/settings/system_settings.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

namespace qo {
namespace {

class NotePrimaNotaTest : public test::AmbienteTest {};

TEST_F(NotePrimaNotaTest, CashJournalRegistrationNotes) {
  NumProgrPNota = 1010;
  QString t;
  NotaRegPrimaNota(1005, t);
  EXPECT_EQ(t, QStringLiteral(" {PN=1005-1009}"));
  NotaRegPrimaNotaUltima(t);
  EXPECT_EQ(t, QStringLiteral(" {PN=1009}"));

  // With the flag off the notice returns false and shows nothing: the list compared below holds
  // only the two later texts.
  ProgressivoFineRegistrazioneOk = false;
  EXPECT_FALSE(AvvisoRegPrimaNota(1005));
  ProgressivoFineRegistrazioneOk = true;
  EXPECT_FALSE(AvvisoRegPrimaNota(1010));  // nothing registered
  EXPECT_TRUE(AvvisoRegPrimaNota(1009));
  EXPECT_TRUE(AvvisoRegPrimaNota(1005));
  EXPECT_EQ(
      porta().testiMostrati(),
      (QStringList{QStringLiteral("Registrazione di Prima Nota effettuata 1009"),
                   QStringLiteral("Registrazioni di Prima Nota effettuate dal 1005 al 1009")}));
  ProgressivoFineRegistrazioneOk = false;
  NumProgrPNota = 1000;
}

}  // namespace
}  // namespace qo

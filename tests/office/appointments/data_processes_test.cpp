// Two stations booking in one month at once: the test binary starts copies of itself, each
// running the disabled test StazionePrenotazioni.DISABLED_Esegui as one station that books its
// own slots one after the other, the way the book does (the month read again, the slot read,
// the booking written under the month's lock). No booking of either station may be lost.

#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "office/appointments/appointment_data.h"
#include "support/child_processes.h"
#include "support/test_environment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace qo {
namespace {

constexpr int AnnoProva = 2025;
constexpr int MeseProva = 6;

QString TestoPrenotazione(int stazione, int i) {
  return QString::number(stazione * 100 + i) + QStringLiteral("|Stazione ") +
         QString::number(stazione) + QStringLiteral("||||");
}

// Station s books slot i + 1 of day i + 1 (and of day i + 2) for doctor s - 2.
void FasciaDi(int stazione, int i, int& fascia, int& giorno, int& medico) {
  fascia = i % 20 + 1;
  giorno = i / 20 + 1;
  medico = stazione - 2;
}

class StazionePrenotazioni : public test::AmbienteTest {};

TEST_F(StazionePrenotazioni, DISABLED_Esegui) {
  DirArchivi = qEnvironmentVariable("QO_AGENDA_ARCHIVI");
  ASSERT_FALSE(DirArchivi.isEmpty());
  ModoRete = true;
  NumPostazione = qEnvironmentVariableIntValue("QO_AGENDA_POSTAZIONE");
  NumPostazioni = 9;
  NomeUtentePostazione = QStringLiteral("U") + QString::number(NumPostazione);
  NumTentativiRete = 400;
  ScalaAttesaTentativi = 0.002;
  {
    // "Archivio occupato, riprovare": yes, however many the race brings.
    auto facoltativo = porta().Facoltativo();
    for (int i = 0; i < 100000; ++i) porta().Rispondi(1);
  }
  const int giri = qEnvironmentVariableIntValue("QO_AGENDA_GIRI");
  TabellaPrenotazioni t;
  t.anno = AnnoProva;
  t.mese = MeseProva;
  for (int i = 0; i < giri; ++i) {
    int fascia = 0, giorno = 0, medico = 0;
    FasciaDi(NumPostazione, i, fascia, giorno, medico);
    // What the book does on a double click: the month read again, the slot shown on the card.
    CaricaPrenotazioni(t, NomeFilePrenotazioni(t));
    const QString atteso = LeggiCellaPrenotazione(t, fascia, giorno, medico);
    ASSERT_EQ(
        ScriviPrenotazione(t, fascia, giorno, medico, atteso, TestoPrenotazione(NumPostazione, i)),
        EsitoModificaPrenotazioni::Salvata)
        << i;
  }
}

class PrenotazioniProcessiTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    DirArchivi = CartellaArchivi();
    ASSERT_TRUE(QDir().mkpath(DirArchivi));
    ModoRete = true;
    NumPostazione = 2;
    NumPostazioni = 9;
    NumTentativiRete = 3;
    ScalaAttesaTentativi = 0.01;
    NomeUtentePostazione = QStringLiteral("Mario");
    ASSERT_TRUE(CreaRecMultiUt(1));
    AzzeraBlocchiArchivi();
  }
  void TearDown() override {
    figli_.TerminaTutti();
    AmbienteTest::TearDown();
  }
  test::ProcessiFigli figli_;
};

TEST_F(PrenotazioniProcessiTest, TwoStationsBookingOneMonthLoseNothing) {
  constexpr int Giri = 30;
  for (int s : {3, 4})
    figli_.Avvia(QStringLiteral("StazionePrenotazioni.DISABLED_Esegui"),
                 {{QStringLiteral("QO_AGENDA_ARCHIVI"), DirArchivi},
                  {QStringLiteral("QO_AGENDA_POSTAZIONE"), QString::number(s)},
                  {QStringLiteral("QO_AGENDA_GIRI"), QString::number(Giri)}});
  figli_.AttendiTutti(120000);
  TabellaPrenotazioni t;
  t.anno = AnnoProva;
  t.mese = MeseProva;
  ASSERT_TRUE(CaricaPrenotazioni(t, NomeFilePrenotazioni(t)));
  for (int s : {3, 4})
    for (int i = 0; i < Giri; ++i) {
      int fascia = 0, giorno = 0, medico = 0;
      FasciaDi(s, i, fascia, giorno, medico);
      EXPECT_EQ(LeggiCellaPrenotazione(t, fascia, giorno, medico), TestoPrenotazione(s, i))
          << "stazione " << s << " prenotazione " << i;
    }
}

// A slot changed by another station since this one showed it is not overwritten.
TEST_F(PrenotazioniProcessiTest, SlotChangedByAnotherStationIsNotOverwritten) {
  TabellaPrenotazioni altra;
  altra.anno = AnnoProva;
  altra.mese = MeseProva;
  TabellaPrenotazioni questa = altra;
  CaricaPrenotazioni(questa, NomeFilePrenotazioni(questa));
  ASSERT_EQ(ScriviPrenotazione(altra, 3, 10, 1, QString(), QStringLiteral("1|Prima||||")),
            EsitoModificaPrenotazioni::Salvata);
  // This station still shows the slot free and books it: refused, the other booking kept.
  EXPECT_EQ(ScriviPrenotazione(questa, 3, 10, 1, QString(), QStringLiteral("2|Seconda||||")),
            EsitoModificaPrenotazioni::Cambiata);
  ASSERT_EQ(test::Porta().messaggi.size(), 1u);
  EXPECT_EQ(LeggiCellaPrenotazione(questa, 3, 10, 1), QStringLiteral("1|Prima||||"));
  TabellaPrenotazioni letta = altra;
  ASSERT_TRUE(CaricaPrenotazioni(letta, NomeFilePrenotazioni(letta)));
  EXPECT_EQ(LeggiCellaPrenotazione(letta, 3, 10, 1), QStringLiteral("1|Prima||||"));
  // A move takes the booking out of one slot and into another in one save.
  EXPECT_EQ(SpostaPrenotazione(questa, 3, 10, 1, 4, 11, 2, QStringLiteral("1|Prima||||")),
            EsitoModificaPrenotazioni::Salvata);
  ASSERT_TRUE(CaricaPrenotazioni(letta, NomeFilePrenotazioni(letta)));
  EXPECT_EQ(LeggiCellaPrenotazione(letta, 3, 10, 1), QString());
  EXPECT_EQ(LeggiCellaPrenotazione(letta, 4, 11, 2), QStringLiteral("1|Prima||||"));
}

}  // namespace
}  // namespace qo

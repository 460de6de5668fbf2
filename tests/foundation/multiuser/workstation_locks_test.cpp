#include "foundation/multiuser/workstation_locks.h"

#include "foundation/globals.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "support/test_environment.h"

#include <QDateTime>
#include <QFile>
#include <QTime>
#include <QtEndian>

#include <gtest/gtest.h>

#include <chrono>
#include <set>

namespace qo {
namespace {

// A station of a multi-user installation working on the test's data folder.
class SlotPostazioniTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    ModoRete = true;
    NumPostazione = 2;
    NumPostazioni = 5;
    PostazioneServer = false;
    NumTentativiRete = 3;
    ProgrammaDaChiudere = false;
    ChiusuraForzataOk = false;
    ContrassegnoPostazione = 0;
    StatoDataInfoMu = 0;
    ProssimoControlloCodice = 0;
    ScalaAttesaTentativi = 0.01;
    AttesaBloccoSistemaMs = 5000;
  }

  QString File() const { return PercorsoArchivi(NomeInfoMu); }

  QByteArray Byte() const {
    QFile f(File());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  qint32 Slot(int n) const {
    const QByteArray b = Byte();
    if (b.size() < (n + 1) * 4) return -999;
    return qFromLittleEndian<qint32>(b.constData() + n * 4);
  }

  void ScriviSlot(int n, qint32 v) {
    QFile f(File());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray b(4, '\0');
    qToLittleEndian<qint32>(v, b.data());
    ASSERT_TRUE(f.seek(n * 4));
    ASSERT_EQ(f.write(b), 4);
  }

  void ScriviFile(const QByteArray& dati) {
    QFile f(File());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(dati), dati.size());
  }

  QString LogDebug() const {
    QFile f(DirSys + QStringLiteral("/") + FileErrDebug);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
  }

  // Runs one operation as another station.
  template <typename F>
  auto ComePostazione(int postazione, F&& f) {
    const int prima = NumPostazione;
    NumPostazione = postazione;
    auto r = f();
    NumPostazione = prima;
    return r;
  }
};

TEST_F(SlotPostazioniTest, SingleUserModeDoesNothingAndSucceeds) {
  ModoRete = false;
  EXPECT_EQ(BloccaFileMultiUt(101, false), 0);
  EXPECT_EQ(SbloccaFileMultiUt(101, true, true), 0);
  EXPECT_FALSE(ControllaVariatoDaAltri(101));
  quint8 rivendica = 1;
  EXPECT_FALSE(ControllaCodiceUtenteUnico(rivendica));
  QString elenco = QStringLiteral("x");
  ElencoUtentiCollegati(elenco);
  EXPECT_TRUE(elenco.isEmpty());
  EXPECT_FALSE(ControllaSoloServer());
  EXPECT_FALSE(QFile::exists(File()));
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(SlotPostazioniTest, CreateWritesTheLayoutAndClearKeepsStationSlots) {
  ScriviFile(QByteArray(40000, '\x7f'));  // an old, oversized file is replaced whole
  ASSERT_TRUE(CreaRecMultiUt(1));
  QByteArray atteso(NumRecInfoMu * 4, '\0');
  atteso[0] = 13;
  EXPECT_EQ(Byte(), atteso);
  EXPECT_EQ(NumRecInfoMu, 703 + 6 * 99);

  ScriviSlot(2, 777);
  ScriviSlot(99, 5);
  ScriviSlot(101, 10000);
  ScriviSlot(702, 1);
  ScriviSlot(SegnoModifica(106, 99), 3);
  ASSERT_TRUE(CreaRecMultiUt(0));
  EXPECT_EQ(Slot(0), 13);
  EXPECT_EQ(Slot(2), 777);
  EXPECT_EQ(Slot(99), 5);
  for (int n : {101, 702, SegnoModifica(106, 99)}) EXPECT_EQ(Slot(n), 0) << n;
}

TEST_F(SlotPostazioniTest, ClearOfAMissingFileShowsTheError) {
  EXPECT_FALSE(CreaRecMultiUt(0));
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo, QStringLiteral("Errore: Apertura file ") + File());
}

// A reader writes 1 and a writer 10000, and either one keeps every other taker out.
TEST_F(SlotPostazioniTest, ReaderAndWriterExcludeEachOther) {
  ASSERT_TRUE(CreaRecMultiUt(1));
  struct Caso {
    const char* nome;
    bool primoLettore;
    bool secondoLettore;
  };
  const Caso casi[] = {{"writer then writer", false, false},
                       {"writer then reader", false, true},
                       {"reader then writer", true, false},
                       {"reader then reader", true, true}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    porta().messaggi.clear();
    ASSERT_EQ(BloccaFileMultiUt(180, c.primoLettore), 0);
    EXPECT_EQ(Slot(180), c.primoLettore ? 1 : 10000);
    porta().Rispondi(2);  // "Archivio occupato, riprovare": no
    EXPECT_EQ(ComePostazione(3, [&] { return BloccaFileMultiUt(180, c.secondoLettore); }), 1);
    ASSERT_EQ(porta().messaggi.size(), 1u);
    EXPECT_EQ(porta().messaggi[0].testo, QStringLiteral("Archivio occupato, riprovare"));
    EXPECT_EQ(Slot(180), c.primoLettore ? 1 : 10000);
    EXPECT_EQ(SbloccaFileMultiUt(180, false, false), 0);
    EXPECT_EQ(Slot(180), 0);
  }
  EXPECT_FALSE(ProgrammaDaChiudere);
}

TEST_F(SlotPostazioniTest, ReleaseMarksTheOtherStationsOnlyAfterAWrite) {
  ASSERT_TRUE(CreaRecMultiUt(1));
  // A read lock never marks, whatever the flag says.
  ASSERT_EQ(BloccaFileMultiUt(101, true), 0);
  ASSERT_EQ(SbloccaFileMultiUt(101, true, false), 0);
  for (int s = 1; s <= NumPostazioni; ++s) EXPECT_EQ(Slot(SegnoModifica(101, s)), 0) << s;

  // A write lock released with the flag marks every other station, not this one.
  ScriviSlot(SegnoModifica(101, 2), 3);
  ASSERT_EQ(BloccaFileMultiUt(101, false), 0);
  ASSERT_EQ(SbloccaFileMultiUt(101, true, false), 0);
  for (int s = 1; s <= NumPostazioni; ++s) EXPECT_EQ(Slot(SegnoModifica(101, s)), 3) << s;
  EXPECT_EQ(Slot(SegnoModifica(101, 6)), 0);  // beyond the installation's stations

  // The clear flag also clears this station's own mark.
  ASSERT_EQ(BloccaFileMultiUt(101, false), 0);
  ASSERT_EQ(SbloccaFileMultiUt(101, true, true), 0);
  EXPECT_EQ(Slot(SegnoModifica(101, 2)), 0);
  EXPECT_EQ(Slot(SegnoModifica(101, 1)), 3);

  // Testing a mark clears it: the first test says changed, the next one not.
  EXPECT_TRUE(ComePostazione(3, [] { return ControllaVariatoDaAltri(101); }));
  EXPECT_FALSE(ComePostazione(3, [] { return ControllaVariatoDaAltri(101); }));
  EXPECT_TRUE(ComePostazione(1, [] { return ControllaVariatoDaAltri(101); }));
}

// Each pair of lock slot and station has a mark of its own: the customers' mark of
// station 3 is never the statements' mark of station 2.
TEST_F(SlotPostazioniTest, ChangeMarksOfDifferentSlotsNeverCollide) {
  std::set<int> visti;
  for (int slot = PrimoSlotSegnato; slot <= UltimoSlotSegnato; ++slot) {
    for (int s = 1; s <= 99; ++s) {
      const int m = SegnoModifica(slot, s);
      EXPECT_GT(m, UltimoSlotMultiUt);
      EXPECT_LT(m, NumRecInfoMu);
      EXPECT_TRUE(visti.insert(m).second) << slot << " " << s;
    }
  }
  EXPECT_EQ(SegnoModifica(107, 1), -1);
  EXPECT_EQ(SegnoModifica(101, 100), -1);

  ASSERT_TRUE(CreaRecMultiUt(1));
  NumPostazioni = 3;
  ComePostazione(1, [] {
    EXPECT_EQ(BloccaFileMultiUt(101, false), 0);
    return SbloccaFileMultiUt(101, true, false);
  });
  EXPECT_FALSE(ComePostazione(2, [] { return ControllaVariatoDaAltri(105); }));
  EXPECT_TRUE(ComePostazione(3, [] { return ControllaVariatoDaAltri(101); }));
  // A slot without marks cannot be tested: the caller is told to reload.
  EXPECT_TRUE(ControllaVariatoDaAltri(110));
}

TEST_F(SlotPostazioniTest, RetriesThenAsksAndStopsOnNo) {
  ASSERT_TRUE(CreaRecMultiUt(1));
  ScriviSlot(120, 10000);
  porta().Rispondi(1);  // retry once more
  porta().Rispondi(2);
  EXPECT_EQ(BloccaFileMultiUt(120, false), 1);
  EXPECT_EQ(porta().testiMostrati(), QStringList({QStringLiteral("Archivio occupato, riprovare"),
                                                  QStringLiteral("Archivio occupato, riprovare")}));
  EXPECT_EQ(porta().cursoreAttesa, 0);
  EXPECT_FALSE(ProgrammaDaChiudere);
}

TEST_F(SlotPostazioniTest, WaitsGrowByTheAttemptNumber) {
  ASSERT_TRUE(CreaRecMultiUt(1));
  ScriviSlot(120, 10000);
  ScalaAttesaTentativi = 0.25;  // 0.03 + 0.06 + 0.09 + 0.12 = 0.3 seconds before the question
  porta().Rispondi(2);
  const auto inizio = std::chrono::steady_clock::now();
  EXPECT_EQ(BloccaFileMultiUt(120, false), 1);
  const double secondi =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - inizio).count();
  EXPECT_GE(secondi, 0.29);
  EXPECT_LT(secondi, 2.0);
}

TEST_F(SlotPostazioniTest, AMissingFileAsksToRetryThenToLeave) {
  porta().Rispondi(2);  // "Rete non disponibile, riprovare (1)": no
  porta().Rispondi(1);  // leave the program: yes
  EXPECT_EQ(BloccaFileMultiUt(101, false), 1);
  EXPECT_EQ(porta().testiMostrati(),
            QStringList({QStringLiteral("Rete non disponibile, riprovare (1)"),
                         QStringLiteral("La rete potrebbe essere non attiva. Vuoi uscire dal "
                                        "programma")}));
  EXPECT_TRUE(ProgrammaDaChiudere);
  EXPECT_TRUE(LogDebug().contains(QStringLiteral("@ read GestFileMultiUt   >>> ") + File()));
  // While the program is to close every operation returns at once.
  porta().messaggi.clear();
  EXPECT_EQ(BloccaFileMultiUt(101, false), 1);
  EXPECT_TRUE(ControllaVariatoDaAltri(101));
  EXPECT_TRUE(porta().messaggi.empty());
}

// During a forced close every question answers yes by itself; a slot that never frees
// is given up after a bounded number of rounds, so the program never waits for ever.
TEST_F(SlotPostazioniTest, ForcedCloseGivesUpAfterBoundedRounds) {
  ASSERT_TRUE(CreaRecMultiUt(1));
  ScriviSlot(120, 10000);
  ChiusuraForzataOk = true;
  EXPECT_EQ(BloccaFileMultiUt(120, false), 1);
  EXPECT_TRUE(porta().messaggi.empty());
  EXPECT_FALSE(ProgrammaDaChiudere);

  QFile::remove(File());
  EXPECT_EQ(BloccaFileMultiUt(120, false), 1);
  EXPECT_TRUE(ProgrammaDaChiudere);  // "Vuoi uscire dal programma" answered yes
  EXPECT_TRUE(porta().messaggi.empty());
}

TEST_F(SlotPostazioniTest, OutOfRangeSlotsAndFreeReleasesAreLogged) {
  ASSERT_TRUE(CreaRecMultiUt(1));
  const QByteArray prima = Byte();
  EXPECT_EQ(BloccaFileMultiUt(703, false), 1);
  EXPECT_EQ(Byte(), prima);
  EXPECT_TRUE(LogDebug().contains(QStringLiteral("@05 ContrMaxRecMultiUt = 703")));
  EXPECT_TRUE(ContrMaxRecMultiUt(800));
  EXPECT_FALSE(ContrMaxRecMultiUt(702));

  EXPECT_EQ(SbloccaFileMultiUt(130, true, false), 0);
  EXPECT_TRUE(LogDebug().contains(QStringLiteral("@06 Chiusura file = 130")));
  EXPECT_EQ(Slot(130), 0);
  EXPECT_TRUE(porta().messaggi.empty());
}

// A short file reads its missing records as free and grows when one is written; a long
// one keeps what lies beyond the records in use. Neither crashes nor loses a slot.
TEST_F(SlotPostazioniTest, TruncatedOrOversizedFileIsHandled) {
  struct Caso {
    const char* nome;
    QByteArray dati;
  };
  QByteArray lungo(20000, '\0');
  lungo[0] = 13;
  lungo[3 * 4] = 9;  // station 3 connected
  const Caso casi[] = {{"empty", QByteArray()},
                       {"half a record", QByteArray("\x0d\x00\x00\x00\x09\x00", 6)},
                       {"old layout", QByteArray(703 * 4, '\0')},
                       {"oversized", lungo}};
  for (const Caso& c : casi) {
    SCOPED_TRACE(c.nome);
    ScriviFile(c.dati);
    ContrassegnoPostazione = 0;
    ProssimoControlloCodice = 0;
    EXPECT_EQ(BloccaFileMultiUt(106, false), 0);
    EXPECT_EQ(Slot(106), 10000);
    EXPECT_EQ(SbloccaFileMultiUt(106, true, false), 0);
    EXPECT_EQ(Slot(SegnoModifica(106, 1)), 3);
    EXPECT_FALSE(ControllaVariatoDaAltri(106));
    quint8 rivendica = 1;
    EXPECT_FALSE(ControllaCodiceUtenteUnico(rivendica));
    QString elenco;
    ElencoUtentiCollegati(elenco);
    EXPECT_TRUE(elenco.contains(QStringLiteral("2")));
    LiberaPostazione();
    EXPECT_EQ(Slot(2), 0);
    if (c.dati.size() > 20000 - 1) {
      EXPECT_EQ(Byte().size(), 20000);
      EXPECT_EQ(Slot(3), 9);
    }
    EXPECT_TRUE(porta().messaggi.empty());
  }
}

TEST_F(SlotPostazioniTest, StationTokenClaimsAndDetectsASecondCopy) {
  ASSERT_TRUE(CreaRecMultiUt(1));
  quint8 rivendica = 1;  // the first check claims without looking
  ScriviSlot(2, 55);
  EXPECT_FALSE(ControllaCodiceUtenteUnico(rivendica));
  EXPECT_EQ(rivendica, 0);
  EXPECT_NE(ContrassegnoPostazione, 0);
  EXPECT_EQ(Slot(2), ContrassegnoPostazione);

  // The claim did not move the check time: the next call tests, finds its own token and
  // schedules the next check; within 30 seconds nothing more is tested.
  EXPECT_FALSE(ControllaCodiceUtenteUnico(rivendica));
  ScriviSlot(2, ContrassegnoPostazione + 1);
  if (ProssimoControlloCodice != 0)  // 0 when the next check falls past midnight
    EXPECT_FALSE(ControllaCodiceUtenteUnico(rivendica));
  ProssimoControlloCodice = 0;
  EXPECT_TRUE(ControllaCodiceUtenteUnico(rivendica));

  // A slot found free is claimed again with a fresh token.
  ScriviSlot(2, 0);
  ProssimoControlloCodice = 0;
  EXPECT_FALSE(ControllaCodiceUtenteUnico(rivendica));
  EXPECT_EQ(Slot(2), ContrassegnoPostazione);
  EXPECT_NE(ContrassegnoPostazione, 0);
  ProssimoControlloCodice = 0;
  EXPECT_FALSE(ControllaCodiceUtenteUnico(rivendica));
}

TEST_F(SlotPostazioniTest, CheckTimeMovesOnlyWithoutAPendingClaim) {
  ProssimoControlloCodice = 1.0;  // no time of day is past it
  EXPECT_FALSE(TempoControlloCodice(0));
  EXPECT_EQ(ProssimoControlloCodice, 1.0);

  ProssimoControlloCodice = -1;
  EXPECT_TRUE(TempoControlloCodice(1));
  EXPECT_EQ(ProssimoControlloCodice, -1);  // a pending claim keeps the time

  const double ora = QTime::currentTime().msecsSinceStartOfDay() / 86400000.0;
  EXPECT_TRUE(TempoControlloCodice(0));
  if (ProssimoControlloCodice != 0) {  // 0 past midnight
    EXPECT_NEAR(ProssimoControlloCodice, ora + 30.0 / 86400.0, 2.0 / 86400.0);
  }
}

TEST_F(SlotPostazioniTest, ConnectedStationsAreListedAndWarnedAbout) {
  ASSERT_TRUE(CreaRecMultiUt(1));
  NumPostazioni = 20;
  QString elenco;
  ElencoUtentiCollegati(elenco);
  EXPECT_EQ(elenco, QString());

  NumPostazione = 1;
  ScriviSlot(1, 11);
  AvvisaUtentiCollegati();  // only this station: nothing to say
  EXPECT_TRUE(porta().messaggi.empty());

  ScriviSlot(3, 33);
  ScriviSlot(12, 1212);
  ScriviSlot(21, 2121);  // beyond the installation's stations
  ElencoUtentiCollegati(elenco);
  EXPECT_EQ(elenco, QStringLiteral("1  - 3  - 12"));

  // This station's number is left out as a number: 12 stays 12.
  AvvisaUtentiCollegati();
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("Attenzione! Per questioni di integrità dei dati fare uscire dal "
                           "programma gli altri Utenti (utenti collegati 3  - 12)"));

  LiberaPostazione();
  EXPECT_EQ(Slot(1), 0);
  EXPECT_EQ(Slot(3), 33);
}

TEST_F(SlotPostazioniTest, FileDateTellsTheFirstStartOfTheDay) {
  PostazioneServer = true;
  NumPostazione = 1;
  ControllaDataInfoMu();
  EXPECT_EQ(StatoDataInfoMu, 2);  // missing
  EXPECT_FALSE(PrimoAvvioGiornoServer());

  ASSERT_TRUE(CreaRecMultiUt(1));
  for (const int giorni : {0, -1, -40}) {
    SCOPED_TRACE(giorni);
    QFile f(File());
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addDays(giorni),
                              QFileDevice::FileModificationTime));
    f.close();
    StatoDataInfoMu = 0;
    QString percorso;
    NomeFileInfoMu(percorso);  // the first call works the state out
    EXPECT_EQ(percorso, File());
    EXPECT_EQ(StatoDataInfoMu, giorni == 0 ? 2 : 1);
    EXPECT_EQ(PrimoAvvioGiornoServer(), giorni != 0);
  }
  PostazioneServer = false;
  EXPECT_FALSE(PrimoAvvioGiornoServer());
}

TEST_F(SlotPostazioniTest, ServerOnlyOptionsAndLeavingTheProgram) {
  EXPECT_TRUE(ControllaSoloServer());
  EXPECT_EQ(porta().testiMostrati(),
            QStringList({QStringLiteral("Errore: Opzione utilizzabile solo dal Server")}));
  PostazioneServer = true;
  EXPECT_FALSE(ControllaSoloServer());

  porta().Rispondi(2);
  ChiediUscitaRete();
  EXPECT_FALSE(ProgrammaDaChiudere);
  porta().Rispondi(1);
  ChiediUscitaRete();
  EXPECT_TRUE(ProgrammaDaChiudere);
}

}  // namespace
}  // namespace qo

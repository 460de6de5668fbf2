#include "foundation/dates/times_and_durations.h"

#include "foundation/dates/dates.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace qo {
namespace {

QDateTime Istante(int giorno, int mese, int anno, int ore = 10, int minuti = 30) {
  return QDateTime(QDate(anno, mese, giorno), QTime(ore, minuti, 15, 42));
}

class OreEDurateTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    ImpostaOrologioPc([] { return Istante(15, 3, 2024); });
  }
  void TearDown() override {
    ImpostaOrologioPc({});
    AmbienteTest::TearDown();
  }
};

TEST(OreEDurate, HoursAndMinutesAreReadModuloTheirRange) {
  struct Caso {
    const char* testo;
    int ore, minuti;
  } casi[] = {{"25:70", 1, 10}, {"10:30", 10, 30}, {"8", 8, 0},          {"", 0, 0},
              {"ab:15", 0, 15}, {"-3:-4", 0, 0},   {"23:59:59", 23, 59}, {" 7 : 5 ", 7, 5}};
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.testo);
    int ore = -1, minuti = -1;
    LeggiOraMinuti(QString::fromUtf8(caso.testo), ore, minuti);
    EXPECT_EQ(ore, caso.ore);
    EXPECT_EQ(minuti, caso.minuti);
    EXPECT_EQ(MinutiDaTesto(QString::fromUtf8(caso.testo)), caso.ore * 60 + caso.minuti);
  }
  const double ora = OraDaTesto(QStringLiteral("10:30"));
  EXPECT_EQ(DateTimeInQDate(ora), QDate(2017, 9, 30));
  EXPECT_EQ(MinutiDaOra(ora), 630);
  EXPECT_EQ(MinutiDaOra(OraDaOreMinuti(25, 70)), 2 * 60 + 10);
  EXPECT_EQ(MinutiDaOra(OraDaOreMinuti(23, 59)), 23 * 60 + 59);
}

TEST(OreEDurate, TimeTexts) {
  QString testo;
  OraMinutiTesto(7, 5, testo);
  EXPECT_EQ(testo, QStringLiteral("07:05"));
  OraMinutiTesto(0, -3, testo);
  EXPECT_EQ(testo, QStringLiteral("00:00"));
  MinutiInTesto(25 * 60 + 7, testo);
  EXPECT_EQ(testo, QStringLiteral("01:07"));
  MinutiSecondiTesto(125, testo);
  EXPECT_EQ(testo, QStringLiteral("02:05"));
  MinutiSecondiTesto(6000, testo);
  EXPECT_EQ(testo, QStringLiteral("100:00"));
  MinutiSecondiTesto(-4, testo);
  EXPECT_EQ(testo, QStringLiteral("00:00"));
  SecondiInOreTesto(3 * 3600 + 4 * 60 + 5, testo);
  EXPECT_EQ(testo, QStringLiteral("03:04:05"));
  SecondiInOreTesto(100 * 3600, testo);
  EXPECT_EQ(testo, QStringLiteral("100:00:00"));
  DurataInTesto(1.5, testo);  // a day and a half
  EXPECT_EQ(testo, QStringLiteral("36:00:00"));
  DurataCentesimiTesto((13 * 3600 + 4 * 60 + 5.27) / 86400.0, testo);
  EXPECT_EQ(testo, QStringLiteral("13040527"));
  DurataCentesimiTesto(45000 + (23 * 3600 + 59 * 60 + 59.999) / 86400.0, testo);
  EXPECT_EQ(testo, QStringLiteral("23595999"));  // never the next day's 24
}

TEST_F(OreEDurateTest, FileNameStampUsesTheClock) {
  QString testo;
  DataOraPerNomeFile(true, testo);
  EXPECT_EQ(testo, QStringLiteral("15-03-2024 10-30-15 042"));
  DataOraPerNomeFile(false, testo);
  EXPECT_EQ(testo, QStringLiteral("2024-03-15 10-30-15 042"));
}

// The fast local time is the C library's local time of the same second, with its offset from
// UTC, in zones ahead of and behind UTC by whole, half and three-quarter hours (Lord Howe's
// summer time is half an hour), a zone written as a rule, and the system's own zone (no TZ);
// each zone is taken from the reading right after the TZ variable changes, within the same minute.
TEST(OreEDurate, SystemLocalTimeFollowsTheZoneAtOnce) {
  const bool cera = qEnvironmentVariableIsSet("TZ");
  const QByteArray prima = qgetenv("TZ");
  const char* const zone[] = {
      "Europe/Rome",    "UTC",      "America/St_Johns", "Australia/Lord_Howe", nullptr,
      "Asia/Kathmandu", "QOT+2:30", "Europe/Rome"};
  for (const char* zona : zone) {
    SCOPED_TRACE(zona != nullptr ? zona : "(TZ tolta)");
    if (zona != nullptr)
      qputenv("TZ", zona);
    else
      qunsetenv("TZ");
    ::tzset();
    QDateTime ora;
    std::time_t adesso = 0;
    // The same second on both sides (a second's turn between the two readings: again).
    for (int prova = 0; prova < 5; ++prova) {
      const std::time_t a = std::time(nullptr);
      ora = OraLocaleSistema();
      adesso = std::time(nullptr);
      if (a == adesso) break;
    }
    std::tm locale{};
    ASSERT_NE(::localtime_r(&adesso, &locale), nullptr);
    char atteso[32];
    std::strftime(atteso, sizeof atteso, "%d/%m/%Y %H:%M:%S", &locale);
    EXPECT_EQ(ora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")).toStdString(), atteso);
    EXPECT_EQ(ora.offsetFromUtc(), locale.tm_gmtoff);
    EXPECT_EQ(ora.toSecsSinceEpoch(), qint64(adesso));
    EXPECT_EQ(ora.offsetFromUtc(), QDateTime::currentDateTime().offsetFromUtc());
  }
  if (cera)
    qputenv("TZ", prima);
  else
    qunsetenv("TZ");
  ::tzset();
}

}  // namespace
}  // namespace qo

/*
 * Pins down small helpers for percentages, dates and times, batch codes, grid layout, short texts,
 * filters, document references and number lines, mostly through tables of inputs and worked
 * results. Many of these helpers take their settings from global variables, so a test sets the
 * globals first and then calls the helper. HelperTest cases get a fixed clock and a scripted
 * message port that records warnings and answers questions. The plain TEST cases have no such
 * fixture, and several put the globals they changed back by hand before ending.
 */
#include "foundation/text/layout_helpers.h"

#include "cashjournal/registration_numbers.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/windows/messages.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/settings/system_settings.h"
#include "support/test_environment.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <cmath>

namespace qo {
namespace {

// The 15 seconds and 42 milliseconds are fixed here; the file name stamp test expects them as "15
// 042".
QDateTime Istante(int giorno, int mese, int anno, int ore = 10, int minuti = 30) {
  return QDateTime(QDate(anno, mese, giorno), QTime(ore, minuti, 15, 42));
}

// Fixture for helpers that read the clock, the working date or the message port. Each test starts
// on 15/3/2024 at 10:30 with the computer's date chosen and no reference date, so a test of the
// fixed date must change both DataPcOk and DataRiferimento.
class HelperTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    ImpostaOrologioPc([] { return Istante(15, 3, 2024); });
    DataPcOk = true;
    DataRiferimento = 0;
    CodFormatoPerc = 14;
    SeparatoreMigliaia = 0;
  }
  // The fixed clock is dropped here so that its date does not carry over into later tests.
  void TearDown() override {
    ImpostaOrologioPc({});
    AmbienteTest::TearDown();
  }
};

// --- Percentages and amounts.

TEST(HelperPercentuali, NormalizzaPercFoldsRatesAboveOneHundred) {
  // From 100 up, the hundreds found in the rounded rate are taken off the unrounded one: 150.6
  // rounds to 151 and leaves 50.6, while 199.6 rounds to 200 and would leave -0.4, held at 0. A
  // rate under 100 is not folded, so 99.9 stays although it would round to 100.
  struct Caso {
    double p, atteso;
  } casi[] = {{122, 22},
              {100, 0},
              {150.6, 50.6},
              {-5, 0},
              {0, 0},
              {50, 50},
              {99.9, 99.9},
              // Just below 200 the rate rounds up to 200 and gives 0, never a negative rate.
              {199.6, 0},
              {299.51, 0},
              {300, 0}};
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.p);
    EXPECT_NEAR(NormalizzaPerc(caso.p), caso.atteso, 1e-9);
    EXPECT_NEAR(FattorePerc(caso.p), 1 + caso.atteso / 100, 1e-9);
  }
  // The plain factor does not fold, so 150 gives 2.5 where FattorePerc would give 1.5.
  // PercentualeDi does fold: 122 counts as 22, and 22% of 200 is 44.
  EXPECT_DOUBLE_EQ(FattorePercSemplice(150), 2.5);
  EXPECT_DOUBLE_EQ(PercentualeDi(122, 200), 44);
  EXPECT_DOUBLE_EQ(ApplicaPerc(true, 22, 100), 122);
  EXPECT_DOUBLE_EQ(ApplicaPerc(false, 22, 100), 100);
  // Takes out a percentage already included, by dividing: 122 / 1.22 = 100. With the flag off the
  // amount passes through.
  EXPECT_DOUBLE_EQ(ScorporaPerc(true, 22, 122), 100);
  EXPECT_DOUBLE_EQ(ScorporaPerc(false, 22, 122), 122);
}

TEST_F(HelperTest, PercentageTextsFollowTheTotal) {
  QString testo;
  PercentualeTesto(true, testo, 100, 22);  // total 100: the value itself
  EXPECT_EQ(testo, QStringLiteral("22%"));
  PercentualeTesto(false, testo, 200, 50);
  EXPECT_EQ(testo, QStringLiteral("25"));
  PercentualeTesto(true, testo, 0, 50);  // no total: nothing, and no "%" alone
  EXPECT_EQ(testo, QString());
  PercentualeTestoZero(true, testo, 0, 50);
  EXPECT_EQ(testo, QStringLiteral("0%"));
  // The change is (90 + 120) / 120 = 175%. Dividing by the old value with its sign would turn a
  // rise into a fall.
  VariazionePercZero(false, testo, 90, -120);  // over |old|
  EXPECT_EQ(testo, QStringLiteral("175"));
  PercentualeTesto(false, testo, 3, 1);
  EXPECT_EQ(testo, QStringLiteral("33,333"));
  // The margin is measured on the first amount: (200 - 150) / 200 = 25%, not 50 / 150.
  MarginePerc(false, testo, 200, 150);
  EXPECT_EQ(testo, QStringLiteral("25"));
  EXPECT_DOUBLE_EQ(FattorePercDaTesto(QStringLiteral("22")), 1.22);
}

TEST_F(HelperTest, LargeValuesAreReportedOnce) {
  // Seven digits are accepted with either sign; the warning starts at ten million, also for a
  // negative value in any position.
  ControllaValoriGrandi(9999999, -9999999);
  EXPECT_TRUE(porta().messaggi.empty());
  ControllaValoriGrandi(1, -10000000);
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("Attenzione: Controllare i calcoli, valori numerici molto grandi"));
}

TEST_F(HelperTest, SmallNumberConveniences) {
  QString testo;
  InteroTestoVuoto(0, testo);
  EXPECT_EQ(testo, QString());
  InteroTestoVuoto(-12, testo);
  EXPECT_EQ(testo, QStringLiteral("-12"));
  EXPECT_DOUBLE_EQ(ImportoDaTesto(QStringLiteral("12,5")), 12.5);
  double somma = 1.5;
  SommaReale(somma, 2.25);
  EXPECT_DOUBLE_EQ(somma, 3.75);
  int flag = 0;
  InvertiFlag(flag);
  EXPECT_EQ(flag, 1);
  // Any value other than zero counts as on, so 7 goes to 0 and not to a bitwise opposite.
  flag = 7;
  InvertiFlag(flag);
  EXPECT_EQ(flag, 0);

  // The tolerance is AbbuonoMax but never under 0.1, and a difference equal to it is still
  // accepted: with 0.5, 10.5 matches 10 and 10.51 does not.
  AbbuonoMax = 0.005;
  EXPECT_DOUBLE_EQ(ToleranzaConfronto(), 0.1);
  AbbuonoMax = 0.5;
  EXPECT_DOUBLE_EQ(ToleranzaConfronto(), 0.5);
  EXPECT_FALSE(DiversiOltreTolleranza(10.0, 10.5));
  EXPECT_TRUE(DiversiOltreTolleranza(10.0, 10.51));
}

// --- Times and dates.

TEST_F(HelperTest, WorkingDateIsTheFixedDateOnlyWhenItCounts) {
  const double oggi = DataInDateTime(15, 3, 2024);
  EXPECT_DOUBLE_EQ(DataLavoro(), oggi);
  DataRiferimento = DataInDateTime(1, 2, 2020);
  EXPECT_DOUBLE_EQ(DataLavoro(), oggi);  // the computer's date is chosen
  DataPcOk = false;
  EXPECT_DOUBLE_EQ(DataLavoro(), DataRiferimento);
  // A small number such as 998 is not taken as a real fixed date, so the computer's date is used
  // even with DataPcOk off.
  DataRiferimento = 998;  // never fixed
  EXPECT_DOUBLE_EQ(DataLavoro(), oggi);

  DataRiferimento = DataInDateTime(28, 2, 2024);
  QString testo;
  DataOggiTesto(testo);
  EXPECT_EQ(testo, QStringLiteral("28/02/2024"));
  // 2024 is a leap year, so two days after 28 February is 1 March. 28 February is the 59th day of
  // the year, so going back 59 days lands on 31 December.
  DataLavoroPiuGiorniTesto(2, testo);
  EXPECT_EQ(testo, QStringLiteral("01/03/2024"));
  DataLavoroPiuGiorniTesto(-59, testo);
  EXPECT_EQ(testo, QStringLiteral("31/12/2023"));
  StampaDataOggiOk = false;
  PrefissoDataStampa(testo);
  EXPECT_EQ(testo, QString());
  StampaDataOggiOk = true;
  PrefissoDataStampa(testo);
  EXPECT_EQ(testo, QStringLiteral("[28/02/2024] "));
}

TEST(HelperOre, HoursAndMinutesAreReadModuloTheirRange) {
  // Hours wrap at 24 and minutes at 60, each on its own: in 25:70 the 70 minutes become 10 without
  // adding an hour. Parts that are negative, missing or not numbers give 0, and anything after the
  // minutes is ignored.
  struct Caso {
    const char* testo;
    int ore, minuti;
  } casi[] = {{"25:70", 1, 10}, {"10:30", 10, 30}, {"8", 8, 0},          {"", 0, 0},
              {"ab:15", 0, 15}, {"-3:-4", 0, 0},   {"23:59:59", 23, 59}, {" 7 : 5 ", 7, 5}};
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.testo);
    // Starting at -1 shows up an output that the call leaves unset.
    int ore = -1, minuti = -1;
    LeggiOraMinuti(QString::fromUtf8(caso.testo), ore, minuti);
    EXPECT_EQ(ore, caso.ore);
    EXPECT_EQ(minuti, caso.minuti);
    EXPECT_EQ(MinutiDaTesto(QString::fromUtf8(caso.testo)), caso.ore * 60 + caso.minuti);
  }
  const double ora = OraDaTesto(QStringLiteral("10:30"));
  EXPECT_EQ(DateTimeInQDate(ora), QDate(2017, 9, 30));
  EXPECT_EQ(MinutiDaOra(ora), 630);
  // Here the extra minutes do carry, unlike in LeggiOraMinuti: 25 hours and 70 minutes are 26:10,
  // which is 2:10 on the next day.
  EXPECT_EQ(MinutiDaOra(OraDaOreMinuti(25, 70)), 2 * 60 + 10);
  EXPECT_EQ(MinutiDaOra(OraDaOreMinuti(23, 59)), 23 * 60 + 59);
}

TEST(HelperOre, TimeTexts) {
  QString testo;
  OraMinutiTesto(7, 5, testo);
  EXPECT_EQ(testo, QStringLiteral("07:05"));
  OraMinutiTesto(0, -3, testo);
  EXPECT_EQ(testo, QStringLiteral("00:00"));
  // A clock time wraps after 24 hours, so 25:07 shows as 01:07, while the duration texts below let
  // hours and minutes grow to 100 and beyond.
  MinutiInTesto(25 * 60 + 7, testo);
  EXPECT_EQ(testo, QStringLiteral("01:07"));
  GiornoMeseTesto(5, 3, testo);
  EXPECT_EQ(testo, QStringLiteral("05/03"));
  GiornoMeseTesto(32, 3, testo);
  EXPECT_EQ(testo, QString());
  GiornoMeseTesto(1, 13, testo);
  EXPECT_EQ(testo, QString());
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
  // The result is hours, minutes, seconds and hundredths with no separators; dividing by 86400
  // turns seconds into a fraction of a day.
  DurataCentesimiTesto((13 * 3600 + 4 * 60 + 5.27) / 86400.0, testo);
  EXPECT_EQ(testo, QStringLiteral("13040527"));
  // The whole days are ignored and the hundredths are cut, not rounded: 59.999 seconds gives 5999,
  // because rounding would reach 60 seconds and carry into hour 24.
  DurataCentesimiTesto(45000 + (23 * 3600 + 59 * 60 + 59.999) / 86400.0, testo);
  EXPECT_EQ(testo, QStringLiteral("23595999"));  // never the next day's 24
  EXPECT_TRUE(MeseValido(1));
  EXPECT_TRUE(MeseValido(12));
  EXPECT_FALSE(MeseValido(0));
  EXPECT_FALSE(MeseValido(13));
}

// The flag puts the day first; without it the year comes first, so names sort by time. Both forms
// avoid colons, which Windows does not allow in file names.
TEST_F(HelperTest, FileNameStampUsesTheClock) {
  QString testo;
  DataOraPerNomeFile(true, testo);
  EXPECT_EQ(testo, QStringLiteral("15-03-2024 10-30-15 042"));
  DataOraPerNomeFile(false, testo);
  EXPECT_EQ(testo, QStringLiteral("2024-03-15 10-30-15 042"));
}

TEST_F(HelperTest, BatchCodesFollowTheCoding) {
  LottoDataPartenza = DataInDateTime(5, 2, 2024);  // day of the year 036
  LottoAggiungiGiorniOk = false;
  LottoDopoCodiceOk = false;
  // Codings 0 to 5 put the year last and 6 to 11 put it first, each with two or four digits. 13 is
  // the day of the year alone, and 14 and 15 are year, day, month. 12 and the out of range 16 give
  // nothing.
  const char* attesi[] = {"050224", "05022024", "0224",     "022024", "03624", "0362024",
                          "240205", "20240205", "2402",     "202402", "24036", "2024036",
                          "",       "036",      "20240502", "240502", ""};
  for (int codifica = 0; codifica <= 16; ++codifica) {
    LottoCodifica = codifica;
    // The leftover text shows that codings 12 and 16 clear the result instead of leaving it as it
    // was.
    QString codice = QStringLiteral("x");
    CodiceLotto(QStringLiteral("ART1"), codice);
    EXPECT_EQ(codice, QString::fromUtf8(attesi[codifica])) << codifica;
  }
  // February 2024 has 29 days, so 5 February plus 30 days is 6 March, written 060324. Separator 3
  // is the slash between article and batch.
  LottoCodifica = 0;
  LottoAggiungiGiorniOk = true;
  LottoGiorni = 30;
  LottoDopoCodiceOk = true;
  LottoSeparatore = 3;
  QString codice;
  CodiceLotto(QStringLiteral("ART1"), codice);
  EXPECT_EQ(codice, QStringLiteral("ART1/060324"));
  CodiceLotto(QString(), codice);  // no article code: no separator either
  EXPECT_EQ(codice, QStringLiteral("060324"));
  // With no starting date the batch falls back to the working date, 15/3/2024 in this fixture, and
  // separator 0 joins the article code directly.
  LottoDataPartenza = 0;  // none: the working date
  LottoAggiungiGiorniOk = false;
  LottoSeparatore = 0;
  CodiceLotto(QStringLiteral("A"), codice);
  EXPECT_EQ(codice, QStringLiteral("A150324"));
}

// --- Grids, layout and short texts.

TEST(HelperLayout, ZoomCountsOnlyWithinItsRange) {
  // The zoom counts from 51 to 599 per cent and only when switched on; 100 is left out because it
  // changes nothing.
  struct Caso {
    bool acceso;
    int percentuale;
    bool atteso;
  } casi[] = {{true, 50, false},  {true, 51, true},    {true, 100, false}, {true, 599, true},
              {true, 600, false}, {false, 120, false}, {true, 120, true}};
  for (const auto& caso : casi) {
    ZoomFinestreOk = caso.acceso;
    PercZoomFinestre = caso.percentuale;
    EXPECT_EQ(ZoomFormAttivo(), caso.atteso) << caso.percentuale;
  }
  ZoomFinestreOk = false;
}

TEST(HelperLayout, ColumnWidthsLeaveTheRestToTheLastColumn) {
  // This call starts the running sum of widths, so it must come before the columns, and the
  // remainder must be asked for last. Here the columns take 683, and 1000 - 2 - 683 - 3 leaves
  // 312.
  InizioLarghCol(1000);
  EXPECT_EQ(LarghColFraz(0.25), 250);
  EXPECT_EQ(LarghColFraz(0.3333), 333);
  EXPECT_EQ(LarghColFraz(0.1), 100);
  EXPECT_EQ(LarghColResto(), 1000 - 2 - (250 + 333 + 100) - 3);
}

TEST(HelperLayout, ScreenWidthAndScaledSizes) {
  const QScreen* schermo = QGuiApplication::primaryScreen();
  ASSERT_NE(schermo, nullptr);
  EXPECT_EQ(LarghezzaSchermoMax(), std::min(schermo->geometry().width(), 1024));
  AumentoCarattereTabelle = 0;
  EXPECT_EQ(ScalaDimensione(100), 100);
  // An increase of 4 multiplies sizes by 1.5.
  AumentoCarattereTabelle = 4;
  EXPECT_EQ(ScalaDimensione(100), 150);
  EXPECT_EQ(ScalaDimensione(3), 4);  // 4.5 rounds to the even neighbour
  AumentoCarattereTabelle = 0;
}

TEST(HelperLayout, TextPlacementInACell) {
  MargineSxCelle = 1;
  MargineDxCelle = 2;
  // The expected values count the right edge as left plus width, 110, whereas QRect::right()
  // returns 109.
  const QRect cella(10, 20, 100, 30);  // left 10, top 20, right edge 110, bottom edge 50
  struct Caso {
    const char* nome;
    int larghezza, altezza;
    bool centrato, destra;
    int alto, sinistra;
  } casi[] = {
      {"sinistra", 40, 10, false, false, 30, 13},
      {"centrato", 40, 10, true, false, 30, 40},
      {"destra", 40, 10, false, true, 30, 110 - 40 - 2 - 3},
      {"troppo largo", 140, 10, true, true, 30, 13},
      {"troppo alto", 40, 50, false, false, 20, 13},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    int alto = 0, sinistra = 0;
    PosizioneTestoInRettangolo(cella, caso.larghezza, caso.altezza, alto, sinistra, caso.centrato,
                               caso.destra);
    EXPECT_EQ(alto, caso.alto);
    EXPECT_EQ(sinistra, caso.sinistra);
  }
  MargineSxCelle = MargineDxCelle = 0;
}

TEST(HelperLayout, PicturesKeepTheirProportions) {
  // Outputs are left, right, top and bottom, but the inputs run differently: picture height before
  // width, then the box as top, bottom, left and right. Swapping a pair still compiles, since all
  // are int.
  int s = 0, d = 0, a = 0, b = 0;
  // A 200 x 100 picture in a 100 x 100 box: the width decides.
  AdattaRettangolo(s, d, a, b, true, true, 100, 200, 0, 100, 0, 100);
  // Scaled to 100 wide the picture is 50 high, and the 50 left over is split into 25 above and 25
  // below. With the first flag off, the next call puts it at the top instead.
  EXPECT_EQ((std::array{s, d, a, b}), (std::array{0, 100, 25, 75}));
  AdattaRettangolo(s, d, a, b, false, true, 100, 200, 0, 100, 0, 100);
  EXPECT_EQ((std::array{s, d, a, b}), (std::array{0, 100, 0, 50}));
  // A 100 x 400 picture: the height decides, centred across.
  AdattaRettangolo(s, d, a, b, true, true, 400, 100, 10, 110, 20, 220);
  // A height of 100 out of 400 gives a width of 25; centring it in 200 starts at 20 + 87.5, cut to
  // 107.
  EXPECT_EQ((std::array{s, d, a, b}), (std::array{107, 132, 10, 110}));
  // Neither flag, or a picture without size: the box itself.
  AdattaRettangolo(s, d, a, b, false, false, 400, 100, 10, 110, 20, 220);
  EXPECT_EQ((std::array{s, d, a, b}), (std::array{20, 220, 10, 110}));
  // A picture without size has no proportions to divide by, so the box is returned even with both
  // flags on.
  AdattaRettangolo(s, d, a, b, true, true, 0, 0, 10, 110, 20, 220);
  EXPECT_EQ((std::array{s, d, a, b}), (std::array{20, 220, 10, 110}));
}

TEST(HelperTesti, ShortTextHelpers) {
  QString t;
  Spazi(3, t);
  EXPECT_EQ(t, QStringLiteral("   "));
  // Each control character becomes its own space, so the line break leaves two.
  SostituisciControlli(QStringLiteral("a\tb\r\nc"), t);
  EXPECT_EQ(t, QStringLiteral("a b  c"));
  PuntoEVirgolaInVirgola(QStringLiteral("a;b;"), t);
  EXPECT_EQ(t, QStringLiteral("a,b,"));
  CampoIsolato(QStringLiteral("  AB12 "), t);
  EXPECT_EQ(t, QStringLiteral("|AB12|"));
  EXPECT_TRUE(UgualiMaiuscoli(QStringLiteral(" rossi "), QStringLiteral("ROSSI")));
  EXPECT_FALSE(UgualiMaiuscoli(QStringLiteral("rossi"), QStringLiteral("rosso")));
  ScegliTestoSeUno(1, QStringLiteral("uno"), QStringLiteral("altri"), t);
  EXPECT_EQ(t, QStringLiteral("uno"));
  ScegliTestoSeUno(2, QStringLiteral("uno"), QStringLiteral("altri"), t);
  EXPECT_EQ(t, QStringLiteral("altri"));
  TestoSeFlag(false, QStringLiteral("si"), QStringLiteral("no"), t);
  EXPECT_EQ(t, QStringLiteral("no"));
  // Type 1 removes double quotes, type 2 single ones, and type 3 neither. At most one goes from
  // each end, so three quotes leave one, and a lone quote must not be removed twice.
  struct Virgolette {
    int tipo;
    const char *testo, *atteso;
  } virgolette[] = {{1, "\"abc\"", "abc"}, {1, "\"abc", "abc"}, {1, "abc\"", "abc"},
                    {1, "'abc'", "'abc'"}, {2, "'abc'", "abc"}, {3, "\"abc\"", "\"abc\""},
                    {1, "\"", ""},         {1, "\"\"\"", "\""}};
  for (const auto& v : virgolette) {
    TogliVirgolette(v.tipo, QString::fromUtf8(v.testo), t);
    EXPECT_EQ(t, QString::fromUtf8(v.atteso)) << v.testo;
  }
}

TEST(HelperFlag, FlagTextsAndFilters) {
  // An empty text counts as all active for FlagSAttivo but as nothing set for FlagSImpostato.
  // Positions start at 0, only a capital S counts, and a position outside the text is off.
  EXPECT_TRUE(FlagSAttivo(QString(), 5));
  EXPECT_TRUE(FlagSAttivo(QStringLiteral("NS"), 1));
  EXPECT_FALSE(FlagSAttivo(QStringLiteral("NS"), 0));
  EXPECT_FALSE(FlagSAttivo(QStringLiteral("NS"), 2));  // shorter text
  EXPECT_FALSE(FlagSAttivo(QStringLiteral("Ns"), 1));
  EXPECT_FALSE(FlagSImpostato(QString(), 0));
  EXPECT_TRUE(FlagSImpostato(QStringLiteral("NS"), 1));
  EXPECT_FALSE(FlagSImpostato(QStringLiteral("NS"), -1));
  for (bool flag : {false, true}) {
    // Filter 0 lets both through, 1 wants the flag on, 2 wants it off, and a value outside these
    // lets nothing through.
    EXPECT_TRUE(FiltroSiNo(0, flag));
    EXPECT_EQ(FiltroSiNo(1, flag), flag);
    EXPECT_EQ(FiltroSiNo(2, flag), !flag);
    EXPECT_FALSE(FiltroSiNo(3, flag));
  }
  // Bits are numbered from 1, so bit 3 is the one set in 0b100. Filter 1 wants it set and filter 2
  // wants it clear.
  EXPECT_TRUE(FiltroBit(1, 0b100, 3));
  EXPECT_FALSE(FiltroBit(2, 0b100, 3));
  EXPECT_TRUE(FiltroBit(2, 0b100, 1));
  EXPECT_TRUE(FiltroBit(0, 0, 1));
  EXPECT_FALSE(FiltroBit(-1, 0b100, 3));
  int a = 3, b = 1, c = 2;
  Ordina3(a, b, c);
  EXPECT_EQ((std::array{a, b, c}), (std::array{1, 2, 3}));
  a = 5, b = 5, c = -1;
  Ordina3(a, b, c);
  EXPECT_EQ((std::array{a, b, c}), (std::array{-1, 5, 5}));
}

TEST(HelperCodici, CaseAndSuffixOfCodes) {
  QString t;
  ConversioneDescrizioni = 0;
  ConvertiMaiuscoleCodice(QStringLiteral("ab.12c"), t);
  EXPECT_EQ(t, QStringLiteral("AB.12C"));
  ConversioneDescrizioni = 2;
  ConvertiMaiuscoleCodice(QStringLiteral("ab.12c-3"), t);
  // Mode 2 moves digits and the hyphen to the front and the rest, in capitals, behind them. Both
  // groups keep their order, so 12, - and 3 come before AB.C.
  EXPECT_EQ(t, QStringLiteral("12-3AB.C"));
  ConversioneDescrizioni = 1;
  ConvertiMaiuscoleCodice(QStringLiteral("ab.12c"), t);
  EXPECT_EQ(t, QStringLiteral("ab.12c"));

  ProduzioneDisattivataOk = false;
  EXPECT_TRUE(ProduzioneAttiva());
  // While production is active the code is trimmed and cut at its first plus sign; with production
  // off it is only trimmed, and the plus sign stays part of the code.
  CodiceSenzaSuffisso(QStringLiteral(" ART+L01+2 "), t);
  EXPECT_EQ(t, QStringLiteral("ART"));
  CodiceSenzaSuffissoOpz(QStringLiteral(" ART+L01 "), false, t);
  EXPECT_EQ(t, QStringLiteral(" ART+L01 "));
  ProduzioneDisattivataOk = true;
  CodiceSenzaSuffisso(QStringLiteral(" ART+L01 "), t);
  EXPECT_EQ(t, QStringLiteral("ART+L01"));
  ProduzioneDisattivataOk = false;
}

TEST_F(HelperTest, WarningsAndQuestions) {
  ProduzioneDisattivataOk = false;
  AvvisoProduzioneNonAttiva();
  EXPECT_TRUE(porta().messaggi.empty());
  ProduzioneDisattivataOk = true;
  AvvisoProduzioneNonAttiva();
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo,
            QStringLiteral("Attenzione: Gestione della Produzione non attiva"));
  ProduzioneDisattivataOk = false;

  // The result is true when the user declines, so a caller must read true as stop. Below 1500 it
  // returns false without asking, which is why the message count stays at 1.
  EXPECT_FALSE(ConfermaOrdinamentoLungo(1499));  // no question below 1500
  EXPECT_EQ(porta().messaggi.size(), 1u);
  porta().Rispondi(RispostaNo);
  EXPECT_TRUE(ConfermaOrdinamentoLungo(1500));
  porta().Rispondi(RispostaSi);
  EXPECT_FALSE(ConfermaOrdinamentoLungo(20000));
  EXPECT_EQ(porta().messaggi.back().testo,
            QStringLiteral("L'ordinamento può richiedere alcuni minuti. Continuo ?"));

  ComandiRiservatiOk = false;
  EXPECT_FALSE(ComandoRiservatoVisibile(false));
  EXPECT_TRUE(ComandoRiservatoVisibile(true));
  ComandiRiservatiOk = true;
  EXPECT_TRUE(ComandoRiservatoVisibile(false));
  ComandiRiservatiOk = false;
}

TEST_F(HelperTest, MailQuestionIsAskedOncePerBatch) {
  // MailInviataChiestaOk remembers that the question was put. Until it is cleared for a new batch,
  // a further call returns false without asking, even though the first answer was yes.
  MailInviataAutomaticaOk = false;
  MailInviataChiestaOk = false;
  porta().Rispondi(RispostaSi);
  EXPECT_TRUE(ChiediMailInviata(QString()));
  EXPECT_FALSE(ChiediMailInviata(QStringLiteral("Altra domanda?")));  // not asked again
  ASSERT_EQ(porta().messaggi.size(), 1u);
  EXPECT_EQ(porta().messaggi[0].testo, QStringLiteral("La mail è stata inviata con successo?"));

  MailInviataChiestaOk = false;
  porta().Rispondi(RispostaNo);
  EXPECT_FALSE(ChiediMailInviata(QStringLiteral("Inviata?")));
  EXPECT_EQ(porta().messaggi.back().testo, QStringLiteral("Inviata?"));

  // Unattended: yes without asking, then the same answer.
  MailInviataChiestaOk = false;
  MailInviataAutomaticaOk = true;
  EXPECT_TRUE(ChiediMailInviata(QString()));
  EXPECT_TRUE(ChiediMailInviata(QString()));
  // Still the two questions asked earlier: the unattended calls add no message.
  EXPECT_EQ(porta().messaggi.size(), 2u);
  MailInviataAutomaticaOk = false;
}

TEST_F(HelperTest, BalanceColours) {
  EXPECT_EQ(ColoreSaldo(QStringLiteral("0")), 32768);
  // Zero is coloured like a positive balance, and a blank text has its own value instead of being
  // read as zero.
  EXPECT_EQ(ColoreSaldo(QStringLiteral("12,50")), 32768);
  EXPECT_EQ(ColoreSaldo(QStringLiteral("-0,01")), 255);
  EXPECT_EQ(ColoreSaldo(QStringLiteral("  ")), 0);
}

TEST(HelperDocumenti, LastDocumentsTable) {
  // Each limit belongs to the lower band: 10000, 1500, 300 and 100 take the smaller table row, and
  // one more moves to the next. The counts are chosen on both sides of every limit.
  struct Caso {
    int conteggio;
    int attesi[5];  // kinds 2, 3, 4, 5 and another kind
  } casi[] = {{10001, {20, 50, 200, 1000, 3000}},
              {10000, {10, 30, 100, 200, 5000}},
              {1501, {10, 30, 100, 200, 5000}},
              {1500, {5, 15, 30, 50, 100}},
              {301, {5, 15, 30, 50, 100}},
              {300, {5, 10, 20, 30, 50}},
              {101, {5, 10, 20, 30, 50}},
              {100, {5, 10, 15, 20, 30}},
              {0, {5, 10, 15, 20, 30}}};
  const int tipi[5] = {2, 3, 4, 5, 1};
  for (const auto& caso : casi) {
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(NumeroUltimiDocumenti(tipi[i], caso.conteggio), caso.attesi[i])
          << caso.conteggio << " tipo " << tipi[i];
    }
  }
}

TEST_F(HelperTest, RangesAndEuroMarks) {
  QString t;
  // The last argument is written first, so 5 and 12 give (12 - 5).
  IntervalloTesto(QStringLiteral(" - "), 0, t, 5, 12);
  EXPECT_EQ(t, QStringLiteral(" (12 - 5)"));

  QString valore = QStringLiteral("12,50");
  MarcaValoreEuro(QStringLiteral("Consulenza "), valore, t);
  EXPECT_EQ(t, QStringLiteral("Consulenza {€12,50}"));
  // An earlier mark gives its value when none is given, and is replaced.
  valore.clear();
  MarcaValoreEuro(QStringLiteral("Consulenza {€7,25} resto"), valore, t);
  EXPECT_EQ(valore, QStringLiteral("7,25"));
  EXPECT_EQ(t, QStringLiteral("Consulenza {€7,25}"));
  valore = QStringLiteral("9");
  MarcaValoreEuro(QStringLiteral("Consulenza {€7,25}"), valore, t);
  EXPECT_EQ(t, QStringLiteral("Consulenza {€9}"));  // never two marks
  // A mark without its closing brace yields no value, and the new mark is written empty.
  valore.clear();
  MarcaValoreEuro(QStringLiteral("Consulenza {€abc"), valore, t);
  EXPECT_EQ(valore, QString());
  EXPECT_EQ(t, QStringLiteral("Consulenza {€}"));
}

TEST_F(HelperTest, CashJournalRegistrationNotes) {
  // This is the next free number, so the last registration is 1009 and a start of 1010 means that
  // nothing was registered.
  NumProgrPNota = 1010;
  QString t;
  NotaRegPrimaNota(1005, t);
  EXPECT_EQ(t, QStringLiteral(" {PN=1005-1009}"));
  NotaRegPrimaNotaUltima(t);
  EXPECT_EQ(t, QStringLiteral(" {PN=1009}"));

  ProgressivoFineRegistrazioneOk = false;
  // With the setting off there is no message, even though registrations were made.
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

TEST(HelperDocumenti, TransportDocumentReferences) {
  // The x and y outcomes show that numero and data are left untouched when no reference is read.
  // With digits only, 0012/A loses both its leading zeros and its suffix. The number must be set
  // apart by a space, so DDT N.12 is not read.
  struct Caso {
    const char* nome;
    const char* testo;
    const char* alternativa;
    bool soloCifre;
    int esito;
    const char *numero, *data;
  } casi[] = {
      {"con del", "ddt n. 12/A  del 03/04/2024", "", false, 1, "12/A", "03/04/2024"},
      {"solo cifre", "DDT N. 0012/A DEL 03/04/2024", "", true, 1, "12", "03/04/2024"},
      {"doc con spazio", "DOC N. 7 05/06/2024", "", false, 1, "7", "05/06/2024"},
      {"prefisso proprio", "Bolla nr 44 del 01/01/2024", "Bolla nr", false, 1, "44", "01/01/2024"},
      {"senza separatore", "DDT N.12", "", false, 0, "x", "y"},
      {"altro testo", "Fattura N. 3 del 01/01/2024", "", false, 0, "x", "y"},
  };
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.nome);
    AlternativaDdtN = QString::fromUtf8(caso.alternativa);
    QString data = QStringLiteral("y"), numero = QStringLiteral("x");
    EXPECT_EQ(LeggiRifDocumento(QString::fromUtf8(caso.testo), caso.soloCifre, false, data, numero),
              caso.esito);
    EXPECT_EQ(numero, QString::fromUtf8(caso.numero));
    EXPECT_EQ(data, QString::fromUtf8(caso.data));
    // This looser check accepts DDT N.12 as a reference although LeggiRifDocumento cannot read it,
    // so a true here does not promise a number and a date.
    EXPECT_EQ(RifDocumentoPresente(QString::fromUtf8(caso.testo)),
              QString::fromUtf8(caso.testo).toUpper().startsWith(QStringLiteral("D")) ||
                  caso.alternativa[0] != 0);
  }
  AlternativaDdtN.clear();
  QString data = QStringLiteral("y"), numero = QStringLiteral("x");
  // The fourth argument asks for the outputs to be emptied first, in contrast with the table
  // above.
  EXPECT_EQ(LeggiRifDocumento(QStringLiteral("nulla"), false, true, data, numero), 0);
  EXPECT_TRUE(data.isEmpty());  // cleared even without a reference
  EXPECT_TRUE(numero.isEmpty());
}

TEST(HelperDocumenti, ImportPositionsDefaultOnlyWhenBlank) {
  // Types 2 to 5 only choose which default positions are filled in, and the type then becomes 1.
  // An unlisted type such as 9 gets the full 1|2|3|4| and also becomes 1.
  struct Caso {
    int tipo;
    const char* posizioni;
    int tipoDopo;
  } casi[] = {{0, "1|2|3|4|", 0}, {1, "1|2|3|4|", 1}, {2, "1|0|2|3|", 1}, {3, "1|0|2|0|", 1},
              {4, "1|0|0|0|", 1}, {5, "0|1|0|0|", 1}, {9, "1|2|3|4|", 1}};
  for (const auto& caso : casi) {
    ImportaDettTipo = caso.tipo;
    ImportaDettPosizioni = QStringLiteral("  ");
    PosizioniImportPredefinite();
    EXPECT_EQ(ImportaDettPosizioni, QString::fromUtf8(caso.posizioni)) << caso.tipo;
    EXPECT_EQ(ImportaDettTipo, caso.tipoDopo) << caso.tipo;
  }
  // Positions already given are kept, and then the type is not reset to 1 either.
  ImportaDettTipo = 4;
  ImportaDettPosizioni = QStringLiteral("2|1|0|0|");
  PosizioniImportPredefinite();
  EXPECT_EQ(ImportaDettPosizioni, QStringLiteral("2|1|0|0|"));
  EXPECT_EQ(ImportaDettTipo, 4);
}

TEST(HelperTag, BracketMarkers) {
  int inizio = 0, fine = 0;
  EXPECT_TRUE(TrovaTagParentesi(inizio, fine, QStringLiteral("QT"), QStringLiteral("ab [qt12] c")));
  // Positions count from 0 and point at the brackets themselves, [ at 3 and ] at 8. The name
  // matches in any case, but a tag needs both brackets and something after the name.
  EXPECT_EQ(inizio, 3);
  EXPECT_EQ(fine, 8);
  EXPECT_FALSE(TrovaTagParentesi(inizio, fine, QStringLiteral("QT"), QStringLiteral("[QT]")));
  EXPECT_FALSE(TrovaTagParentesi(inizio, fine, QStringLiteral("QT"), QStringLiteral("[QT5")));
  EXPECT_FALSE(TrovaTagParentesi(inizio, fine, QStringLiteral("QT"), QStringLiteral("QT5]")));
  EXPECT_EQ(LeggiValoreTag(QStringLiteral("QT"), QStringLiteral("x [QT125] y")), 125);
  EXPECT_EQ(LeggiValoreTag(QStringLiteral("QT"), QStringLiteral("x [QT-4] y")), -4);
  // A value that is not a number and a missing tag both read as 0, so the result cannot tell them
  // from a real zero.
  EXPECT_EQ(LeggiValoreTag(QStringLiteral("QT"), QStringLiteral("x [QTab] y")), 0);
  EXPECT_EQ(LeggiValoreTag(QStringLiteral("QT"), QStringLiteral("nessun segno")), 0);
}

TEST(HelperVari, GlobalTotalsAreReset) {
  TotaliGlobali[2] = 5;
  LimitiGlobali[1] = 7;
  AzzeraTotaliGlobali();
  for (long double totale : TotaliGlobali) EXPECT_EQ(totale, 0);
  EXPECT_EQ(LimitiGlobali[0], -1.0);
  EXPECT_EQ(LimitiGlobali[1], -1.0);
  ArchiviPersonalizzabiliOk = true;
  EXPECT_TRUE(ArchiviAggiuntiviAttivi());
  ArchiviPersonalizzabiliOk = false;
}

TEST(HelperNumeriFile, ExponentLinesAndPlainLinesReadBack) {
  SeparatoreMigliaia = 0;
  // Writes each value without a thousands separator and reads it back, covering zero, a fraction
  // and a negative number.
  for (double valore : {0.0, 1234567.25, -0.5, 3.0}) {
    bool errore = false;
    EXPECT_DOUBLE_EQ(LeggiNumeroEsp(FormattaNumeroSenzaSep(valore), errore), valore);
    EXPECT_FALSE(errore);
  }
  EXPECT_EQ(SeparatoreMigliaia, 0);  // restored after the call
  bool errore = false;
  EXPECT_DOUBLE_EQ(LeggiNumeroEsp(QStringLiteral(" 1.50000000000000E+0003"), errore), 1500);
  EXPECT_FALSE(errore);
  // A trailing letter makes the whole line invalid: the result is 0, errore is set, and
  // TestoNumeroErrato keeps the text with its leading spaces.
  EXPECT_DOUBLE_EQ(LeggiNumeroEsp(QStringLiteral("           1E5x"), errore), 0);
  EXPECT_TRUE(errore);
  EXPECT_EQ(TestoNumeroErrato, QStringLiteral("           1E5x"));
  TestoNumeroErrato.clear();
}

}  // namespace
}  // namespace qo

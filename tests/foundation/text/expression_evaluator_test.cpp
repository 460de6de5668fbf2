/*
 * Checks the expression evaluator against tables of texts, each with its expected value and error
 * code, and then its stop position, its limits, its link with the number parser and its error
 * messages. The table cases share one body and a fixture that sets the global settings before each
 * case. The plain tests have no fixture: those that change a global set it themselves and put back
 * the separator or the flag at the end, because later tests in the same process read them.
 * Throughout, a text that fails is expected to return 0 together with a nonzero code.
 */
#include "foundation/text/expression_evaluator.h"

#include "foundation/text/number_format.h"
#include "foundation/settings/system_settings.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace qo {
namespace {

// One row of the tables. The name becomes part of the test's name, so it may hold only letters and
// digits and must be unique within its suite. Where errore is not 0, valore must be 0.
struct Caso {
  const char* nome;
  QString testo;
  double valore;
  int errore;
};

// GoogleTest finds this by its name and the argument's namespace. Without it, a failing case would
// be shown as the raw bytes of the struct.
void PrintTo(const Caso& caso, std::ostream* os) {
  *os << caso.nome;
}

class ValutaEspressioneCaso : public ::testing::TestWithParam<Caso> {
 protected:
  // These globals change how a text is read, and other tests assign some of them, so each case
  // starts from known values.
  void SetUp() override {
    SeparatoreMigliaia = 0;
    TroncaDecimaliOk = true;
    CambioLireEuro = 1936.27;
  }
};

// Some rows show rules that are easy to break. Powers group from the left: 2^3^2 is 8^2 = 64.
// After a plus or minus, a percentage applies to the last term only: 5+200+10% is 5 + 220 = 225. A
// minus before a number binds tighter than the power, so -2^2 is 4. Hours and minutes make one
// value: 1:30 is 1 + 30/60 = 1.5. The constant is joined to a digit before it, so 2PI reads as
// 23.1415926536.
TEST_P(ValutaEspressioneCaso, ValueAndErrorCode) {
  const Caso& caso = GetParam();
  int posizione = -1;
  int errore = -1;
  const double valore = ValutaEspressione(caso.testo, posizione, errore);
  EXPECT_EQ(errore, caso.errore) << caso.testo.toStdString();
  // The tolerance is 1e-9 for values up to 1 and grows with larger ones. For 193627 it is about
  // 0.0002; a fixed 1e-9 would be finer than a double can resolve for results such as FATT(170).
  EXPECT_NEAR(valore, caso.valore, 1e-9 * std::max(1.0, std::fabs(caso.valore)))
      << caso.testo.toStdString();
  EXPECT_TRUE(std::isfinite(valore));
  EXPECT_TRUE(ValutazioneLiberaOk);
}

const double kE = std::numbers::e;
// The tables are built before any SetUp runs, so their expected values cannot read CambioLireEuro.
// This must stay equal to the rate set there.
const double kCambio = 1936.27;

// The language as typed by the user.
INSTANTIATE_TEST_SUITE_P(
    Linguaggio, ValutaEspressioneCaso,
    ::testing::Values(
        Caso{"Vuoto", "", 0, 0}, Caso{"SoloSpazi", "   ", 0, 0},
        Caso{"VirgolaDecimale", "1,5+1,5", 3, 0}, Caso{"PuntoDecimale", "1.5*2", 3, 0},
        Caso{"PuntoIniziale", ".5+1", 1.5, 0}, Caso{"PiuIniziale", "+4", 4, 0},
        Caso{"Parentesi", "(2+3)*4", 20, 0}, Caso{"Graffe", "[2+3]*{4}", 20, 0},
        Caso{"ManoAperta", "2+3)", 0, 4}, Caso{"ChiusaInattesa", ")(", 0, 2},
        Caso{"MancaChiusa", "((2)", 0, 3}, Caso{"CoppiaVuota", "2*()", 0, 1},
        Caso{"PuntoEVirgola", "2;3", 0, 5}, Caso{"DuePuntiDoppi", "1:2:3", 0, 5},
        Caso{"LetteraH", "H2", 0, 5}, Caso{"DivisionePerZero", "10/0", 0, 0},
        Caso{"DivisionePerZeroPiuUno", "10/0+1", 1, 0}, Caso{"PercentualePiu", "200+10%", 220, 0},
        Caso{"PercentualeMeno", "200-10%", 180, 0}, Caso{"PercentualePer", "200*10%", 20, 0},
        Caso{"PercentualeSulTermine", "5+200+10%", 225, 0},
        Caso{"PercentualeDecimale", "200+2,5%", 205, 0}, Caso{"PercentualeSola", "10%", 0, 10},
        Caso{"PercentualeDopoDiviso", "200/10%", 0, 10}, Caso{"PotenzaDaSinistra", "2^3^2", 64, 0},
        Caso{"PotenzaNegativa", "2^-1", 0.5, 0}, Caso{"MenoParentesi", "-(2+3)", -5, 0},
        Caso{"PerMeno", "2*-3", -6, 0}, Caso{"DoppioMeno", "--3", 0, 10},
        Caso{"PerPiu", "2*+3", 0, 10}, Caso{"ArrPari", "ARR(2.5)", 2, 0},
        Caso{"ArrDispari", "ARR(3.5)", 4, 0}, Caso{"ArrNegativo", "ARR(-2.5)", -2, 0},
        Caso{"ArsIntero", "ARS(2)", 2, 0}, Caso{"ArsDecimale", "ARS(2.1)", 3, 0},
        Caso{"Trn", "TRN(-2.7)", -2, 0}, Caso{"Dcm", "DCM(-2.25)", -0.25, 0},
        Caso{"Pos", "POS(-3)", 0, 0}, Caso{"Abs", "ABS(-3)", 3, 0},
        Caso{"UzPiccolo", "UZ(0.0000005)", 0, 0}, Caso{"UzGrande", "UZ(3)", 1, 0},
        Caso{"ExpMinuscolo", "exp(1)", kE, 0}, Caso{"Esp", "ESP(1)", kE, 0},
        Caso{"Fatt", "FATT(5)", 120, 0}, Caso{"FattNegativo", "FATT(-3)", 1, 0},
        Caso{"Log", "LOG(1000)", 3, 0}, Caso{"Ln", "LN(ESP(2))", 2, 0},
        Caso{"Ssin", "SSIN(30)", 0.5, 0}, Caso{"Scos", "SCOS(60)", 0.5, 0},
        Caso{"Sqr", "SQR 3", 9, 0}, Caso{"Arctan", "4*ARCTAN1", std::numbers::pi, 0},
        Caso{"SinPi", "SIN PI", std::sin(3.1415926536), 0},
        Caso{"SqrtSenzaParentesi", "SQRT16+9", 13, 0}, Caso{"SqrtParentesi", "SQRT(16+9)", 5, 0},
        Caso{"DuePi", "2PI", 23.1415926536, 0}, Caso{"NumeriAccostati", "2 3", 23, 0},
        Caso{"PerConX", "2x3", 6, 0}, Caso{"ParolaIgnota", "ABC", 0, 10},
        Caso{"NumeroPrimaDiParentesi", "2(3)", 0, 10}, Caso{"Esponente", "1,5E3+1", 1501, 0},
        Caso{"EsponenteNegativo", "2E-2", 0.02, 0}, Caso{"NumeroIllegibile", "1E*5", 0, 6},
        Caso{"MigliaiaConPunti", "1.234.567+1", 1234568, 0},
        Caso{"Euro", "100*€", 100 * kCambio, 0}, Caso{"EuroParola", "eUrO", kCambio, 0},
        Caso{"TroppoPiccolo", "1E-400+1", 1, 0}),
    [](const auto& info) { return std::string(info.param.nome); });

// Faults of the old evaluator, mended: hours read as one value, powers through pow,
// results beyond a double or outside a function's domain reported as errors.
INSTANTIATE_TEST_SUITE_P(
    Correzioni, ValutaEspressioneCaso,
    ::testing::Values(
        Caso{"OreMinuti", "1:30", 1.5, 0}, Caso{"OreMinutiPerDue", "2*1:30", 3, 0},
        Caso{"OreMinutiDueVolte", "1:30+0:45", 0, 5}, Caso{"OreMinutiNegative", "-1:30", -1.5, 0},
        Caso{"SoloMinuti", ":30", 0.5, 0}, Caso{"OreSenzaMinuti", "2:", 2, 0},
        Caso{"OreDecimali", "1:30,5", 1 + 30.5 / 60, 0}, Caso{"BaseNegativaPari", "-2^2", 4, 0},
        Caso{"BaseNegativaDispari", "(-2)^3", -8, 0}, Caso{"ZeroAllaZero", "0^0", 1, 0},
        Caso{"ZeroAllaDue", "0^2", 0, 0}, Caso{"ZeroAllaMenoUno", "0^-1", 0, 7},
        Caso{"RadiceCubicaNegativa", "(-8)^(1/3)", 0, 7}, Caso{"RadiceNegativa", "SQRT(-1)", 0, 7},
        Caso{"LogaritmoZero", "LN 0", 0, 7}, Caso{"LogDecimaleNegativo", "LOG(-10)", 0, 7},
        Caso{"EsponenzialeEnorme", "ESP(1000)", 0, 9},
        Caso{"FattMassimo", "FATT(170)", 7.257415615307994e306, 0},
        Caso{"FattOltre", "FATT(171)", 0, 9}, Caso{"ProdottoEnorme", "1E308*10", 0, 9},
        Caso{"SommaEnorme", "1E308+1E308", 0, 9}, Caso{"QuadratoEnorme", "SQR(1E200)", 0, 9},
        Caso{"DivisioneEnorme", "1E300/1E-300", 0, 9}, Caso{"PotenzaEnorme", "10^400", 0, 9},
        Caso{"LetteraleEnorme", "1E400", 0, 9}, Caso{"CifreEnormi", QString(400, u'9'), 0, 9},
        Caso{"ErroreNelProdotto", "0*SQRT(-1)", 0, 7},
        Caso{"PercentualeGrande", "200*150000%", 300000, 0},
        Caso{"PercentualeMilleVolte", "1+100000%", 1001, 0}),
    [](const auto& info) { return std::string(info.param.nome); });

// On success the position is one past the end: "1+2" gives 4, while the empty text gives 0. On an
// error it may mark the place, as in "2(3)", which stops at 2, or stay 0, as for an unknown
// character or a missing parenthesis.
TEST(ValutaEspressione, StopPositionCountsFromOneInTheRewrittenText) {
  struct Posizione {
    QString testo;
    int posizione;
    int errore;
  } casi[] = {{"1+2", 4, 0},  {"ABC", 1, 10}, {"2(3)", 2, 10},      {"2;3", 0, 5},
              {"((2)", 0, 3}, {"10%", 3, 10}, {"", 0, 0},           {"1,5", 4, 0},
              {"2+", 3, 10},  {"1E*5", 5, 6}, {"1+SQRT(-4)", 11, 7}};
  for (const Posizione& caso : casi) {
    SCOPED_TRACE(caso.testo.toStdString());
    int posizione = -1;
    int errore = -1;
    // The value is ignored here; only the code and the position are compared.
    ValutaEspressione(caso.testo, posizione, errore);
    EXPECT_EQ(errore, caso.errore);
    EXPECT_EQ(posizione, caso.posizione);
  }
}

// The rate has a decimal part, so a wrong reading of its point as a thousands separator would
// change the result. The expected value is 100 * 1936.27 = 193627.
TEST(ValutaEspressione, EuroWhateverTheThousandsSeparator) {
  CambioLireEuro = 1936.27;
  for (int separatore : {0, 1, 2}) {
    SCOPED_TRACE(separatore);
    SeparatoreMigliaia = separatore;
    int posizione = 0;
    int errore = -1;
    EXPECT_NEAR(ValutaEspressione("100*€", posizione, errore), 193627, 1e-6);
    EXPECT_EQ(errore, 0);
    // A large percentage factor is read back as written, separators or not.
    EXPECT_NEAR(ValutaEspressione("200*150000%", posizione, errore), 300000, 1e-6);
    EXPECT_EQ(errore, 0);
  }
  SeparatoreMigliaia = 0;
}

TEST(ValutaEspressione, DeepOrLongTextsAreRefusedNotOverflowed) {
  int posizione = 0;
  int errore = -1;
  // One level below the limit must still evaluate, which pins the limit from the accepted side.
  const int consentite = ProfonditaMassimaEspressione - 1;
  const QString annidato = QString(consentite, u'(') + "7" + QString(consentite, u')');
  EXPECT_EQ(ValutaEspressione(annidato, posizione, errore), 7);
  EXPECT_EQ(errore, 0);

  // Far beyond the limit the evaluator has to answer with an error code and 0 rather than exhaust
  // the stack.
  const QString profondo = QString(5000, u'(') + "1" + QString(5000, u')');
  EXPECT_EQ(ValutaEspressione(profondo, posizione, errore), 0);
  EXPECT_EQ(errore, ERR_ESPR_FUORI_SCALA);
  // Function words need no parentheses, so they can nest without any: ABSABS1 is the absolute
  // value of an absolute value. A limit that counted only parentheses would miss this.
  QString parole;
  for (int i = 0; i < 3000; ++i) parole += "ABS";
  EXPECT_EQ(ValutaEspressione(parole + "1", posizione, errore), 0);
  EXPECT_EQ(errore, ERR_ESPR_FUORI_SCALA);

  // One character over the allowed length is refused, with no stop position.
  EXPECT_EQ(ValutaEspressione(QString(LunghezzaMassimaEspressione + 1, u'1'), posizione, errore),
            0);
  EXPECT_EQ(errore, ERR_ESPR_FUORI_SCALA);
  EXPECT_EQ(posizione, 0);
  EXPECT_TRUE(ValutazioneLiberaOk);
}

TEST(ValutaEspressione, NumberParserFallsBackToItOnlyWhenFree) {
  double valore = 0;
  ASSERT_TRUE(ValutazioneLiberaOk);
  // Plain number reading cannot handle these texts, so a result shows that the parser passed them
  // to the evaluator. Errors of the evaluator come back as false.
  EXPECT_TRUE(ConvertiNumero("-2^2", valore, 12));
  EXPECT_DOUBLE_EQ(valore, 4);
  EXPECT_TRUE(ConvertiNumero("(2+3)*4", valore, 12));
  EXPECT_DOUBLE_EQ(valore, 20);
  EXPECT_FALSE(ConvertiNumero("SQRT(-4)", valore, 12));
  EXPECT_FALSE(ConvertiNumero("ESP(1000)", valore, 12));

  // Stands for an evaluation already under way: the parser must then refuse an expression instead
  // of starting the evaluator again.
  ValutazioneLiberaOk = false;
  EXPECT_FALSE(ConvertiNumero("(2+3)*4", valore, 12));
  // A nested evaluation leaves the flag as the outer one set it.
  int posizione = 0;
  int errore = 0;
  // A direct call still works with the flag down, and must restore the value it found rather than
  // set it to true.
  EXPECT_EQ(ValutaEspressione("1+1", posizione, errore), 2);
  EXPECT_FALSE(ValutazioneLiberaOk);
  // The flag is global; left false, it would make the parser refuse expressions in later tests.
  ValutazioneLiberaOk = true;
}

TEST(MessaggioErroreEspressione, EveryCodeAndItsText) {
  // Codes 7 and 9 share one text, so the message alone does not tell them apart. Code 8 has its
  // own text, although the tables above expect 10/0 to give 0 without an error.
  const std::pair<int, const char*> testi[] = {{1, "coppia di parentesi nulla \"()\""},
                                               {2, " \")\" inattesa"},
                                               {3, "manca \")\""},
                                               {4, "manca \"(\""},
                                               {5, "carattere non riconosciuto"},
                                               {6, "valore numerico non corretto"},
                                               {7, "espressione errata"},
                                               {8, "divisione per 0"},
                                               {9, "espressione errata"},
                                               {10, "nell'espressione"}};
  for (const auto& [codice, testo] : testi) {
    // The starting text shows whether the call wrote anything.
    QString messaggio = "prima";
    MessaggioErroreEspressione(codice, messaggio);
    EXPECT_EQ(messaggio, QString::fromUtf8(testo)) << codice;
  }
  // Codes outside 1 to 10 leave the message as it was, so a caller that reuses a string keeps its
  // old text.
  for (int codice : {0, 11, -1}) {
    QString messaggio = "prima";
    MessaggioErroreEspressione(codice, messaggio);
    EXPECT_EQ(messaggio, "prima") << codice;
  }
}

}  // namespace
}  // namespace qo

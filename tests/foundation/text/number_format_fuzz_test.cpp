// Randomized checks of the number readers and of FormattaNumero: any text is read
// without a crash, a hang or a non-finite value reported as success, and every ordinary
// value written by a code reads back as the value rounded at that code's precision.
// The seed is fixed; QO_FUZZ_ITERAZIONI sets the number of iterations (default small
// enough for CI), QO_FUZZ_SEME another seed.

#include "foundation/fuzz_iterations.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/expression_evaluator.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace qo {
namespace {

using test::Iterazioni;

std::uint64_t SemeDaAmbiente() {
  bool ok = false;
  const std::uint64_t s = qEnvironmentVariable("QO_FUZZ_SEME").toULongLong(&ok);
  return ok ? s : 20240315u;
}

// The longest a single call may take before it counts as a hang.
constexpr auto TempoMassimo = std::chrono::seconds(2);

class GeneratoreTesti {
 public:
  explicit GeneratoreTesti(std::uint64_t seme) : rng_(seme) {}

  int Intero(int da, int a) { return std::uniform_int_distribution<int>(da, a)(rng_); }
  bool Caso(int percentuale) { return Intero(1, 100) <= percentuale; }

  // A text made of the pieces a number field may receive, or of anything at all.
  QString Testo() {
    static const std::vector<QString> pezzi = {
        "0",      "1",          "2",      "5",          "9",        "12",   "999",        "000",
        ".",      ",",          " ",      "-",          "+",        ":",    "%",          "*",
        "/",      "(",          ")",      "^",          "E",        "e",    "x",          "X",
        "SQRT",   "ARR",        "FATT",   "ESP",        "LN",       "LOG",  "PI",         "EURO",
        "\u20ac", "[",          "]",      "{",          "}",        "a",    "Z",          "\t",
        "\u00a0", "\u00e9",     "\u4e2d", "\U0001F600", "1.234,56", "8:30", "8:30-17:15", "20%",
        "1e308",  "9999999999", "++",     "--",         ",,",       "..",   "::"};
    // Now and then a long run of one piece: digits, "+" (three zeros each), separators.
    if (Caso(1)) {
      static const std::vector<QString> ripetuti = {"9", "+", "1.", " ", ":", "(", "%"};
      return ripetuti[static_cast<size_t>(Intero(0, 6))].repeated(Intero(1000, 60000)) +
             (Caso(50) ? QStringLiteral("5") : QString());
    }
    QString t;
    const int lunghezza = Caso(2) ? Intero(1000, 40000) : Intero(0, 14);
    while (t.size() < lunghezza) {
      switch (Intero(0, 9)) {
        case 0:
          t += QChar(static_cast<char16_t>(Intero(0, 0xFFFF)));  // lone surrogates included
          break;
        case 1:
          t += QChar(static_cast<char16_t>(Intero(0, 130)));
          break;
        default:
          t += pezzi[static_cast<size_t>(Intero(0, static_cast<int>(pezzi.size()) - 1))];
          break;
      }
    }
    return t;
  }

  // Any double: raw bits (NaN, infinities, denormals) or numbers of every magnitude.
  double QualsiasiReale() {
    switch (Intero(0, 5)) {
      case 0: {
        std::uint64_t bit = rng_();
        double d;
        std::memcpy(&d, &bit, sizeof d);
        return d;
      }
      case 1: {
        static const double speciali[] = {std::numeric_limits<double>::quiet_NaN(),
                                          std::numeric_limits<double>::infinity(),
                                          -std::numeric_limits<double>::infinity(),
                                          std::numeric_limits<double>::max(),
                                          std::numeric_limits<double>::lowest(),
                                          std::numeric_limits<double>::denorm_min(),
                                          std::numeric_limits<double>::min(),
                                          -0.0,
                                          2147483647.5,
                                          -2147483648.5,
                                          9007199254740993.0};
        return speciali[Intero(0, 10)];
      }
      default:
        return OrdinarioReale(Intero(-12, 24));
    }
  }

  // A value with up to about 14 significant digits around 10^esponente, sometimes a
  // short decimal (like a typed amount), sometimes close to a rounding boundary.
  double OrdinarioReale(int esponente) {
    const double segno = Caso(30) ? -1.0 : 1.0;
    if (Caso(40)) {
      const double intero = std::uniform_int_distribution<long long>(0, 99999999)(rng_);
      return segno * intero / std::pow(10.0, Intero(0, 8));
    }
    if (Caso(15)) {
      const double base = std::uniform_int_distribution<long long>(0, 9999999)(rng_);
      return segno * (base + 0.5 + (Intero(-3, 3) * 1e-6)) / std::pow(10.0, Intero(0, 6));
    }
    return segno * std::uniform_real_distribution<double>(0, 1)(rng_) * std::pow(10.0, esponente);
  }

  int Codice() {
    if (Caso(5)) return Intero(-1000000, 1000000);
    if (Caso(2))
      return Caso(50) ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    return Intero(-20, 50);
  }

 private:
  std::mt19937_64 rng_;
};

template <typename F>
void EntroIlTempo(const QString& testo, F&& chiamata) {
  const auto inizio = std::chrono::steady_clock::now();
  chiamata();
  const auto durata = std::chrono::steady_clock::now() - inizio;
  ASSERT_LT(durata, TempoMassimo) << "troppo lento su: " << testo.left(200).toStdString();
}

class FormatoNumeriCasuale : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    SeparatoreMigliaia = 0;
    TroncaDecimaliOk = true;
    ValutazioneLiberaOk = true;
    TestoNumeroErrato.clear();
  }
};

TEST_F(FormatoNumeriCasuale, OgniTestoSiLeggeSenzaValoriNonFiniti) {
  GeneratoreTesti g(SemeDaAmbiente());
  const long long n = Iterazioni(20000);
  for (long long i = 0; i < n; ++i) {
    SeparatoreMigliaia = g.Intero(0, 3);
    TroncaDecimaliOk = g.Caso(80);
    const QString testo = g.Testo();
    const int codice = g.Codice();
    EntroIlTempo(testo, [&] {
      double valore = 0;
      const bool ok = ConvertiNumero(testo, valore, codice);
      if (ok) {
        ASSERT_TRUE(std::isfinite(valore))
            << "codice " << codice << ": " << testo.left(200).toStdString();
      }
      ASSERT_TRUE(std::isfinite(ConvertiReale(testo, codice)));
      bool errore = false;
      ASSERT_TRUE(std::isfinite(ConvertiRealeFlag(testo, codice, errore)));
      ASSERT_EQ(errore, !ok);
      ConvertiIntero(testo);
      ConvertiInteroFlag(testo, errore);
      bool erroreCampo = false;
      ASSERT_TRUE(
          std::isfinite(LeggiNumeroCampoFisso(testo, g.Caso(50), erroreCampo, g.Intero(-2, 10))));
      NormalizzaDecimali(testo);
      ASSERT_TRUE(ValutazioneLiberaOk);
    });
    if (HasFatalFailure()) return;
    // The readers that show their error go through the messages: a sample of them.
    if (i < 300) {
      ASSERT_TRUE(std::isfinite(ConvertiRealeAvvisa(testo, codice)));
      QString uscita;
      RiformattaCampoNumero(testo, codice, uscita);
      porta().messaggi.clear();
    }
  }
}

TEST_F(FormatoNumeriCasuale, FormattaNumeroScriveSempreUnTesto) {
  GeneratoreTesti g(SemeDaAmbiente() + 1);
  const long long n = Iterazioni(20000);
  for (long long i = 0; i < n; ++i) {
    SeparatoreMigliaia = g.Intero(0, 3);
    TroncaDecimaliOk = g.Caso(80);
    const double valore = g.QualsiasiReale();
    const int codice = g.Codice();
    const bool vuoto = g.Caso(30);
    QString testo;
    EntroIlTempo(QString::number(valore), [&] {
      FormattaNumero(codice, vuoto, testo, valore);
      ArrotondaPerCodice(codice, g.Caso(50), valore);
      ArrotondaVerso(codice, g.Intero(0, 3), valore);
      NumeroCampoFisso(g.Caso(50), g.Intero(-2, 20), g.Intero(-2, 10), valore);
    });
    if (HasFatalFailure()) return;
    SCOPED_TRACE(testing::Message() << "codice " << codice << " valore " << valore);
    ASSERT_FALSE(testo.contains("nan", Qt::CaseInsensitive)) << testo.toStdString();
    ASSERT_FALSE(testo.contains("inf", Qt::CaseInsensitive)) << testo.toStdString();
    // Grouped numbers never pass the length limit by more than the decimals and ",00".
    if (codice != 0 && !(codice >= 41 && codice <= 45) && std::fabs(valore) < 1e20) {
      ASSERT_LE(testo.size(), 40) << testo.toStdString();
    }
  }
}

// The unit of the last digit a code writes; 0 for codes that do not read back.
double UnitaCodice(int codice) {
  switch (codice) {
    case 2:
    case 6:
      return 10;
    case 3:
    case 7:
      return 100;
    case 4:
    case 8:
      return 1000;
    case 19:
    case 21:
    case 22:
      return 0.1;
    case 10:
    case 11:
    case 12:
      return 0.01;
    case 20:
      return 1.0 / 60.0;
    case 13:
    case 14:
    case 15:
    case 23:
      return 0.001;
    case 16:
    case 17:
    case 18:
    case 24:
      return 0.0001;
    case 25:
    case 26:
    case 27:
    case 28:
      return 0.000001;
    case 29:
    case 30:
    case 31:
    case 32:
      return 0.00000001;
    default:
      // Negative codes keep the point as decimal separator when reading, so a grouped
      // text does not read back under them.
      return codice >= 0 ? 1 : 0;
  }
}

TEST_F(FormatoNumeriCasuale, OgniValoreScrittoSiRilegge) {
  GeneratoreTesti g(SemeDaAmbiente() + 2);
  const long long n = Iterazioni(20000);
  for (long long i = 0; i < n; ++i) {
    SeparatoreMigliaia = g.Intero(0, 2);
    TroncaDecimaliOk = true;
    const int codice = g.Intero(0, 50);
    const double unita = UnitaCodice(codice);
    if (unita == 0) continue;
    // At most 13 digits down to the code's unit, so that the double holds them all.
    const double valore =
        g.OrdinarioReale(g.Intero(-3, static_cast<int>(std::floor(std::log10(unita))) + 13));
    if (std::fabs(valore) / unita >= 1e13) continue;
    // Hours are read as 32-bit integers.
    if (codice == 20 && std::fabs(valore) >= 2e9) continue;
    QString testo;
    FormattaNumero(codice, false, testo, valore);
    double letto = 0;
    const bool ok = ConvertiNumero(testo, letto, codice);
    SCOPED_TRACE(testing::Message() << "codice " << codice << " valore " << valore << " testo "
                                    << testo.toStdString() << " separatore " << SeparatoreMigliaia);
    ASSERT_TRUE(ok);
    // The text is the value rounded to the unit, a half away from zero; within a
    // hundredth of a unit of a half either neighbour is right.
    const double q = std::fabs(valore) / unita;
    const double giu = std::floor(q);
    const double frazione = q - giu;
    double tolleranza =
        std::max(TolleranzaPerCodice(codice), 0.4 * unita) + std::fabs(valore) * 1e-14;
    if (codice == 20) tolleranza = unita + 0.005;  // minutes are cut, not rounded
    std::vector<double> attesi;
    if (std::fabs(frazione - 0.5) < 0.01) {
      attesi = {giu * unita, (giu + 1) * unita};
    } else {
      attesi = {std::round(q) * unita};
    }
    bool trovato = false;
    for (double atteso : attesi) {
      if (std::fabs(std::fabs(letto) - atteso) <= tolleranza) trovato = true;
    }
    ASSERT_TRUE(trovato) << "letto " << letto;
    if (letto != 0) {
      ASSERT_EQ(letto < 0, valore < 0) << "letto " << letto;
    }
  }
}

}  // namespace
}  // namespace qo

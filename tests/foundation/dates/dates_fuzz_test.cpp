// Randomized robustness test of the date readers and of the amounts in words: random
// texts and extreme values must never crash or hang, and what comes back must keep the
// shape the callers rely on. The seed is fixed; QO_FUZZ_ITERAZIONI sets the number of
// iterations (default 1500, so that the suite stays fast;
// every error shown builds a real message window).

#include "foundation/dates/dates.h"
#include "foundation/fuzz_iterations.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/amounts_in_words.h"
#include "foundation/windows/colours.h"
#include "support/test_environment.h"

#include <QRegularExpression>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <random>

namespace qo {
namespace {

using test::Iterazioni;

// Source of repeatable random input. All draws share one engine, so adding, removing or reordering
// a draw changes everything generated after it. The sequence a seed gives also depends on the
// standard library, because the distributions are not specified bit for bit.
class Generatore {
 public:
  explicit Generatore(uint32_t seme) : caso_(seme) {}

  // Both ends are included, which is why the table lookups below pass size - 1. The minimum must
  // not exceed the maximum.
  int Intero(int minimo, int massimo) {
    return std::uniform_int_distribution<int>(minimo, massimo)(caso_);
  }
  bool Moneta() { return Intero(0, 1) == 1; }

  // A text built from pieces that the readers treat specially, plus noise.
  QString Testo() {
    // Separators, month names whole and cut short, and numbers at the edges: 2899 is the highest
    // year the reader returns and 3000 lies beyond it, 999999999 fits an int while 99999999999
    // does not, and 0000000000012 is long but small.
    static const char* const pezzi[] = {
        "/",     "-",     ".",  " ",  "\t",   "12",   "1",         "31",          "02",
        "2024",  "0",     "00", "99", "2899", "3000", "marzo",     "GENNAIO",     "dicembre",
        "febbr", "Data:", "x",  "+",  ",",    ":",    "999999999", "99999999999", "0000000000012",
        "-1",    "1e9",   "%",  "(",  "€"};
    QString t;
    // Zero pieces is a possible draw, so the empty text is covered too.
    const int n = Intero(0, 12);
    for (int i = 0; i < n; ++i) {
      // The values 3 and 4 both fall to the default, so two pieces in five on average come from
      // the table.
      switch (Intero(0, 4)) {
        case 0:
          // Any UTF-16 unit may come out, including the null character and half of a surrogate
          // pair.
          t += QChar(static_cast<char16_t>(Intero(0, 0xFFFF)));
          break;
        case 1:
          t += QString::number(Intero(INT_MIN, INT_MAX));
          break;
        case 2:
          t += QString(Intero(1, 40), QChar(u'0' + Intero(0, 9)));
          break;
        default:
          t += QString::fromUtf8(pezzi[Intero(0, std::size(pezzi) - 1)]);
          break;
      }
    }
    return t;
  }

  double Valore() {
    // Values where conversions tend to break: not-a-number, the infinities, both ends of the
    // double range, amounts on either side of the 1e12 limit of the words, fractions that round up
    // to the next unit or cent, and plus and minus 2^63, the edge of a 64-bit integer.
    static const double speciali[] = {0.0,
                                      -0.0,
                                      std::numeric_limits<double>::quiet_NaN(),
                                      std::numeric_limits<double>::infinity(),
                                      -std::numeric_limits<double>::infinity(),
                                      DBL_MAX,
                                      -DBL_MAX,
                                      DBL_MIN,
                                      std::numeric_limits<double>::denorm_min(),
                                      1e12,
                                      1e12 - 1,
                                      999999999999.999,
                                      -1e12 + 0.5,
                                      0.9999999,
                                      0.99999999,
                                      0.995,
                                      -0.005,
                                      9.2233720368547758e18,
                                      -9.2233720368547758e18};
    switch (Intero(0, 3)) {
      case 0:
        return speciali[Intero(0, std::size(speciali) - 1)];
      case 1:
        // The fraction is a double, so the sum is made in double and cannot overflow even next to
        // INT_MAX.
        return Intero(INT_MIN, INT_MAX) + Intero(0, 1000) / 1000.0;
      case 2:
        // Scaling by a power of two spreads the magnitudes, from tiny fractions up to about 1000 *
        // 2^60, roughly 1.15e21.
        return std::ldexp(Intero(-1000000, 1000000) / 1000.0, Intero(-60, 60));
      default:
        // The range is twice the 1e12 limit of the words, so about half of these draws fall beyond
        // it.
        return std::uniform_real_distribution<double>(-2e12, 2e12)(caso_);
    }
  }

 private:
  std::mt19937 caso_;
};

class DateFuzzTest : public test::AmbienteTest {
 protected:
  void SetUp() override {
    AmbienteTest::SetUp();
    // Missing date parts are completed from the working date, so the clock is fixed before
    // ImpostaDataLavoro takes the date from it. With the real clock the same seed would give
    // different results from day to day.
    ImpostaOrologioPc([] { return QDateTime(QDate(2024, 5, 20), QTime(12, 0)); });
    DataPcOk = true;
    ImpostaDataLavoro();
  }
  void TearDown() override {
    ImpostaOrologioPc({});
    AmbienteTest::TearDown();
  }
};

TEST_F(DateFuzzTest, LettoriDiDateConTestiCasuali) {
  Generatore gen(0x51D47E);
  const QRegularExpression dataScritta(QStringLiteral("^\\d\\d/\\d\\d/\\d{2,4}$"));
  const int iterazioni = int(Iterazioni(1500));
  for (int i = 0; i < iterazioni; ++i) {
    // The three reading flags vary between iterations: completion is on three times in four, day
    // first seven in eight, two-digit years one in eight.
    CompletaDataOk = gen.Intero(0, 3) != 0;
    DataGiornoInTestaOk = gen.Intero(0, 7) != 0;
    AnnoDueCifreOk = gen.Intero(0, 7) == 0;
    const QString testo = gen.Testo();
    SCOPED_TRACE(testing::Message() << "iterazione " << i << ": " << testo.toStdString());

    int g = 0, m = 0, a = 0;
    if (LeggiData(testo, g, m, a)) {
      ASSERT_LE(a, 2899);
      // FormattaData writes the day first, so its text can be read back only while the reader also
      // expects the day first.
      if (DataGiornoInTestaOk) {
        const QString scritta = FormattaData(g, m, a);
        // A date written is a real date and reads back as itself.
        if (!scritta.isEmpty()) {
          ASSERT_TRUE(dataScritta.match(scritta).hasMatch()) << scritta.toStdString();
          int g2 = 0, m2 = 0, a2 = 0;
          ASSERT_TRUE(LeggiData(scritta, g2, m2, a2));
          // The texts are compared, not the numbers, because a two-digit year loses its century:
          // 2085 is written 85, reads back as 1985 and is written 85 again.
          ASSERT_EQ(FormattaData(g2, m2, a2), scritta);
        }
      }
    }
    const QString controllata = ControllaData(testo);
    // Three outcomes are allowed: an emptied field, the text left as it was, or a rewritten date.
    // The shape is not required while the year comes first.
    ASSERT_TRUE(controllata.isEmpty() || controllata == testo || !DataGiornoInTestaOk ||
                dataScritta.match(controllata).hasMatch())
        << controllata.toStdString();
    ControllaDataSePiena(testo);
    // ControllaData may already have reported this same text, so the count is taken here to single
    // out the messages of DataTestoInDateTime.
    const size_t mostrati = porta().messaggi.size();
    const double x = DataTestoInDateTime(testo);
    ASSERT_TRUE(x == 0 || (x >= -693593 && x <= 2958465));
    // A text that is not a date is reported in the program's own words.
    if (porta().messaggi.size() > mostrati) {
      ASSERT_EQ(x, 0);
      ASSERT_EQ(porta().messaggi.back().testo,
                QStringLiteral("Errore: Data \"") + testo + QStringLiteral("\" errata"));
    }
    // A blank text counts as valid but holds no day to compare, so it is left out.
    if (DataValidaTest(testo) && !testo.trimmed().isEmpty()) {
      LeggiData(testo, g, m, a);
      ASSERT_LE(g, GiorniDelMese(m, a));
    }
    // From here to DataDaChiaveTesto the results are ignored: these calls only have to return,
    // whatever the text.
    LeggiDataIso(testo, g, m, a);
    AnnoDaTesto(testo);
    AnnoTestoDaData(testo);
    AnnoDueCifreDaData(testo);
    DataInAAAAMMGG(testo);
    DataInGGMMAAAA(testo);
    DataTestoInIso(testo);
    DataInGGMMAA(testo);
    DataInGGMMAABarre(testo);
    DataInAAMMGG(testo);
    DataAAAAMMGGInTesto(testo);
    DataIsoInTesto(testo);
    DataAnnoBreve(testo, true);
    CodificaDataTesto(testo);
    CodificaData31Testo(testo);
    NomeGiornoTesto(testo);
    NomeGiornoLungo(testo);
    ChiaveDataTesto(testo);
    DataDaChiaveTesto(testo);

    // What the reader produced goes on through the calendar routines.
    LeggiData(testo, g, m, a);
    // The reader does not check ranges, so the day may be 1234567 or the month 0; the weekday must
    // still lie between 1 and 7.
    const int giorno = GiornoSettimana(g, m, a);
    ASSERT_GE(giorno, 1);
    ASSERT_LE(giorno, 7);
    NomeGiornoData(g, m, a);
    GiornoFestivo(g, m, a);
    EtichettaData(g, m, a);
    DataInDateTime(g, m, a);
    int d1 = 0, d2 = 0, d3 = 0;
    // Decoding goes into separate variables because an impossible date need not come back as
    // itself, and g, m and a are still needed below.
    DecodificaData(CodificaData(g, m, a), d1, d2, d3);
    DecodificaData31(CodificaData31(g, m, a), d1, d2, d3);
    CodiceDataInTesto(CodificaData(g, m, a));
    CodiceData31InTesto(CodificaData31(g, m, a));
    int gs = g, ms = m, as = a;
    SpostaGiorni(gs, ms, as, gen.Intero(-400, 400));
    AvanzaMese(gs, ms, as, gen.Moneta() ? 1 : -1);
  }
}

TEST_F(DateFuzzTest, ValoriEstremiInLettereEDateNumeriche) {
  Generatore gen(0xA11C0);
  // An optional minus, the words run together, then optionally a comma or slash with the decimals
  // in words or digits. The empty text matches too, as amounts out of range need.
  const QRegularExpression forma(QStringLiteral("^-?[a-z]*([,/](zero|[a-z]+|\\d+))?$"));
  const int iterazioni = int(Iterazioni(1500)) * 4;
  for (int i = 0; i < iterazioni; ++i) {
    const double valore = gen.Valore();
    const int codice = gen.Intero(-50, 60);
    const int stile = gen.Intero(-2, 5);
    SCOPED_TRACE(testing::Message()
                 << "iterazione " << i << ": " << codice << " " << stile << " " << valore);
    // The old text contains a space, which the pattern does not admit, so a routine that returned
    // without writing its result would fail the match.
    QString testo = QStringLiteral("testo precedente");
    ImportoInLettere(codice, stile, testo, valore);
    ASSERT_TRUE(forma.match(testo).hasMatch()) << testo.toStdString();
    InteroInLettere(testo, valore);
    // The words exist below 1e12 in absolute value. Beyond that, and for infinities and
    // not-a-number, the text must be emptied and not keep what ImportoInLettere left in it.
    if (std::isfinite(valore) && std::fabs(valore) < 1e12) {
      ASSERT_FALSE(testo.isEmpty());
    } else {
      ASSERT_TRUE(testo.isEmpty());
    }

    // The same values as date values and date parts.
    DateTimeInGGMMAAAA(valore);
    DateTimeInTesto(valore);
    OraMinutiDaDateTime(valore);
    CodificaDataTime(valore);
    CodificaData31Time(valore);
    AnnoDaDateTime(valore);
    // The warning may build a message window, so it is tried once in sixteen iterations to keep
    // the run short.
    if (i % 16 == 0) AvvisaDataAnte1980(valore);
    int g = 0, m = 0, a = 0;
    ScomponiDateTime(valore, g, m, a);
    const int n1 = gen.Intero(INT_MIN, INT_MAX);
    const int n2 = gen.Intero(INT_MIN, INT_MAX);
    const int n3 = gen.Intero(INT_MIN, INT_MAX);
    FormattaData(n1, n2, n3);
    GiornoSettimana(n1, n2, n3);
    DataInDateTime(n1, n2, n3);
    CodiceDataInTesto(n1);
    CodiceData31InTesto(n1);
    uint16_t b1 = 0, b2 = 0, b3 = 0;
    // The number can be INT_MIN, whose absolute value does not fit an int, and the parts come back
    // in 16 bits.
    DecodificaDataAssoluta(n1, b1, b2, b3);
    CodificaData(n1, n2, n3);
    CodificaData31(n1, n2, n3);
    CambiaLuminosita(n1, n2);
    GiorniEntro(n1, n2, gen.Intero(0, 2000));
  }
}

}  // namespace
}  // namespace qo

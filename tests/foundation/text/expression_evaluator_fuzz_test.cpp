// Randomized tests of the readers that take any text typed or stored: the expression
// evaluator (directly and through the number parser) and the field-list readers. Every
// text must give a value or a documented failure: no crash, no hang, no NaN or infinity
// returned as success. The seed is fixed; QO_FUZZ_ITERAZIONI sets how many texts each
// test tries (a few thousand by default, so that CI stays quick), and QO_FUZZ_SEME adds
// to the seeds, so that long runs in parallel try different texts.

#include "foundation/fuzz_iterations.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/expression_evaluator.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <random>

namespace qo {
namespace {

using Orologio = std::chrono::steady_clock;

// The slowest single call allowed: far above any real text, far below a hang.
constexpr double kSecondiMassimiPerTesto = 2.0;

using test::Iterazioni;

// toULongLong gives 0 when QO_FUZZ_SEME is unset or is not a number, so the plain base is then the
// seed and a run repeats its texts. The sum is unsigned and simply wraps if the variable is huge.
std::uint64_t Seme(std::uint64_t base) {
  return base + qgetenv("QO_FUZZ_SEME").toULongLong();
}

// Builds random texts from a single random engine. Each draw moves the same sequence on, so the
// texts of a test depend on its seed and on the order of all its calls; one added draw changes
// every text after it.
class GeneratoreEspressioni {
 public:
  explicit GeneratoreEspressioni(std::uint64_t seme) : caso_(Seme(seme)) {}

  // Both ends are included, and minimo must not exceed massimo, or the distribution has undefined
  // behaviour. Callers that compute a bound have to keep to this.
  int Intero(int minimo, int massimo) {
    return std::uniform_int_distribution<int>(minimo, massimo)(caso_);
  }
  // The draw runs from 1 to 100, so 0 percent never succeeds and 100 percent always does.
  bool Moneta(int percento) { return Intero(1, 100) <= percento; }
  // Returns a reference into the caller's array, which must outlive its use. The index is uniform,
  // so an entry written twice in a table is drawn twice as often.
  template <typename T, std::size_t N>
  const T& Uno(const T (&voci)[N]) {
    return voci[Intero(0, int(N) - 1)];
  }

  // A piece of an expression: mostly the language's own words and signs, sometimes
  // anything at all.
  QString PezzoEspressione() {
    // Pieces are joined with nothing between them, so neighbours can merge into new tokens: "1",
    // "E-" and "7" become the number 1E-7. Some entries are not ASCII, so the table has to be read
    // with fromUtf8.
    static const char* const kPezzi[] = {"0",
                                         "1",
                                         "2",
                                         "7",
                                         "9",
                                         "10",
                                         "100",
                                         "0.5",
                                         "1,5",
                                         ",",
                                         ".",
                                         "+",
                                         "-",
                                         "*",
                                         "/",
                                         "^",
                                         "(",
                                         ")",
                                         "[",
                                         "]",
                                         "{",
                                         "}",
                                         ":",
                                         "%",
                                         "€",
                                         "EURO",
                                         "euro",
                                         "E",
                                         "e",
                                         "E-",
                                         "E+",
                                         "x",
                                         "X",
                                         "PI",
                                         "pi",
                                         "ARR",
                                         "UZ",
                                         "DCM",
                                         "ARS",
                                         "TRN",
                                         "POS",
                                         "ABS",
                                         "SQRT",
                                         "SQR",
                                         "SIN",
                                         "COS",
                                         "ARCTAN",
                                         "LN",
                                         "ESP",
                                         "EXP",
                                         "FATT",
                                         "LOG",
                                         "SSIN",
                                         "SCOS",
                                         " ",
                                         "  ",
                                         "\t",
                                         ";",
                                         "H",
                                         "Z",
                                         "()",
                                         "--",
                                         "1E308",
                                         "1E400",
                                         "1E-400",
                                         "999999999999",
                                         "0:",
                                         ":30",
                                         "170",
                                         "171",
                                         "-0",
                                         "\xC3\xA8",
                                         "\xC3\x9F",
                                         "\xEF\xAC\x83",
                                         "\xF0\x9F\x98\x80"};
    // One draw from 0 to 99 picks the kind of piece: 85% from the table, 7% a printable ASCII
    // character, 4% a control character, 2% half of a surrogate pair and 2% some other code unit.
    // Each branch gives at least one character, and the long form in Espressione relies on that.
    const int scelta = Intero(0, 99);
    if (scelta < 85) return QString::fromUtf8(Uno(kPezzi));
    if (scelta < 92) return QString(QChar(char16_t(Intero(32, 126))));
    if (scelta < 96) return QString(QChar(char16_t(Intero(0, 31))));
    if (scelta < 98) return QString(QChar(char16_t(Intero(0xD800, 0xDFFF))));  // lone half
    // This range spans the surrogates as well, so a lone half can also come from here.
    return QString(QChar(char16_t(Intero(0x80, 0xFFFD))));
  }

  // The draw chooses the shape: 3% nested, 3% long and repeated, 84% up to 12 pieces and 10% up to
  // 80. Zero pieces are possible in the last two, so the empty text is tried too.
  QString Espressione() {
    const int forma = Intero(0, 99);
    if (forma < 3) {
      // Deeply nested parentheses or function words.
      const int profondita = Intero(1, 20000);
      // The same opening is repeated up to 20000 times, which with the five characters of "SQRT("
      // makes 100000 characters. The number of closing signs is drawn separately from 0 to the
      // depth, so most of these texts are unbalanced and test both the depth limit and the error
      // paths.
      const QString apertura = Moneta(50) ? QStringLiteral("(") : QStringLiteral("SQRT(");
      return apertura.repeated(profondita) + PezzoEspressione() +
             QStringLiteral(")").repeated(Intero(0, profondita));
    }
    if (forma < 6) {
      // A very long text made of a few pieces repeated.
      QString unita;
      // The count is drawn once, when the loop starts, and then runs down to zero.
      for (int i = Intero(1, 4); i > 0; --i) unita += PezzoEspressione();
      // The upper bound keeps the whole text within 12000 characters. It must stay at or above 100
      // for Intero: the longest piece has 12 characters, so four make 48 and 12000 / 48 = 250. A
      // table entry of more than 30 characters could break this, since 4 * 31 = 124 gives only 96.
      return unita.repeated(Intero(100, 12000 / std::max<int>(1, unita.size())));
    }
    QString testo;
    for (int i = Intero(0, forma < 90 ? 12 : 80); i > 0; --i) testo += PezzoEspressione();
    return testo;
  }

  // A well-formed expression of small integers with + - * and parentheses, and its value.
  QString Aritmetica(int profondita, double& valore) {
    // Recursion ends at depth 0, or earlier with a 35% chance, so the trees are uneven. Leaves are
    // never negative; negative values arise only from subtraction, and no unary minus is written.
    if (profondita <= 0 || Moneta(35)) {
      const int n = Intero(0, 50);
      valore = n;
      return QString::number(n);
    }
    double a = 0;
    double b = 0;
    // The two sides are drawn in separate statements, so the left one always takes its numbers
    // first. Inside a single expression the compiler could choose the order, and the same seed
    // could give other texts.
    const QString sinistra = Aritmetica(profondita - 1, a);
    const QString destra = Aritmetica(profondita - 1, b);
    // Every operand in parentheses, so that the evaluator rounds in the same order.
    const QString a1 = QStringLiteral("(") + sinistra + QStringLiteral(")");
    const QString b1 = QStringLiteral("(") + destra + QStringLiteral(")");
    // The expected value comes from the same double operation that the text asks for, on operands
    // already rounded in the same way, so the test can compare exactly. Without the parentheses,
    // 1+2 multiplied by 3 would be written 1+2*3 and give 7 instead of 9.
    switch (Intero(0, 2)) {
      case 0:
        valore = a + b;
        return a1 + QStringLiteral("+") + b1;
      case 1:
        valore = a - b;
        return a1 + QStringLiteral("-") + b1;
      default:
        valore = a * b;
        return a1 + QStringLiteral("*") + b1;
    }
  }

  // The bar is listed three times to make fields frequent, and the empty entry adds nothing. The
  // characters of "<i>" are also listed singly, so the tag can form from separate draws as well as
  // whole.
  QString PezzoLista() {
    static const char* const kPezzi[] = {"|",        "|",
                                         "|",        "~",
                                         "$",        "\t",
                                         "<i>",      "<",
                                         "i",        ">",
                                         "'",        "\"",
                                         ",",        ";",
                                         ":",        ".",
                                         "-",        " ",
                                         "  ",       "a",
                                         "B",        "iva",
                                         "IVA",      "0",
                                         "12",       "-3",
                                         "S",        "N",
                                         "s",        "Tel.",
                                         "0521",     "\r\n",
                                         "\xC3\xA8", "\xF0\x9F\x98\x80",
                                         ""};
    // The other 5% take any UTF-16 code unit, including the null character and lone surrogates.
    if (Moneta(95)) return QString::fromUtf8(Uno(kPezzi));
    return QString(QChar(char16_t(Intero(0, 0xFFFF))));
  }

  QString Lista() {
    QString testo;
    // About 3% of the lists are long, so that a reader whose cost grows too fast with the length
    // shows up in the time limit. The others have up to 30 pieces, and none at all gives the empty
    // list.
    const int pezzi = Moneta(3) ? Intero(1000, 20000) : Intero(0, 30);
    for (int i = 0; i < pezzi; ++i) testo += PezzoLista();
    return testo;
  }

  // Field numbers and lengths: one in five is an extreme, where adding or subtracting one inside a
  // reader could overflow an int. The rest stay near the number of fields in a short list, on both
  // sides of its ends.
  int Numero() {
    static const int kEstremi[] = {0, 1, -1, 2, 3, 1000, -1000, 2'000'000'000, INT_MIN, INT_MAX};
    return Moneta(20) ? Uno(kEstremi) : Intero(-3, 12);
  }

 private:
  // The engine's output for a seed is fixed by the C++ standard, but the mapping done by
  // uniform_int_distribution is not, so another standard library may give other texts for the same
  // seed.
  std::mt19937_64 caso_;
};

// Checks one evaluation and raises tempoMassimo if it was the slowest so far. A failed ASSERT
// leaves only this function, so the caller has to test HasFatalFailure before going on.
void ControllaValutazione(const QString& testo, double& tempoMassimo) {
  // Both start at -1, which the checks below reject, so an evaluator that leaves either one
  // unwritten is caught.
  int posizione = -1;
  int errore = -1;
  const auto inizio = Orologio::now();
  const double valore = ValutaEspressione(testo, posizione, errore);
  tempoMassimo =
      std::max(tempoMassimo, std::chrono::duration<double>(Orologio::now() - inizio).count());
  ASSERT_TRUE(std::isfinite(valore)) << testo.toStdString();
  ASSERT_TRUE(errore >= 0 && errore <= 10) << testo.toStdString();
  // A failure must return exactly 0, so a partial result can never be taken for a value.
  if (errore != 0) {
    ASSERT_EQ(valore, 0) << testo.toStdString();
  }
  ASSERT_GE(posizione, 0);
  // The number parser turns to the evaluator only while this shared flag is true. If an evaluation
  // left it false, the later ConvertiNumero calls would no longer reach the evaluator.
  ASSERT_TRUE(ValutazioneLiberaOk);
  QString messaggio;
  // Called for code 0 too, where only an orderly return is required.
  MessaggioErroreEspressione(errore, messaggio);
  if (errore != 0) {
    ASSERT_FALSE(messaggio.isEmpty()) << errore;
  }
}

TEST(FuzzValutaEspressione, AnyTextGivesAValueOrAnError) {
  SeparatoreMigliaia = 0;
  TroncaDecimaliOk = true;
  GeneratoreEspressioni gen(20240611);
  double tempoMassimo = 0;
  const long long n = Iterazioni(4000);
  for (long long i = 0; i < n; ++i) {
    // The separator setting is global and affects how numbers are read, so it is drawn again for
    // each text.
    SeparatoreMigliaia = gen.Intero(0, 2);
    const QString testo = gen.Espressione();
    ControllaValutazione(testo, tempoMassimo);
    // Stops at the first bad text; otherwise the loop would go on after the failure in the helper.
    if (HasFatalFailure()) return;
    // The same text through the number parser of the numeric fields.
    double valore = 0;
    const auto inizio = Orologio::now();
    // The last argument is drawn from below zero up to 46, so odd values of it are tried as well.
    // When the parser refuses the text, nothing is asked of valore.
    const bool letto = ConvertiNumero(testo, valore, gen.Intero(-5, 46));
    tempoMassimo =
        std::max(tempoMassimo, std::chrono::duration<double>(Orologio::now() - inizio).count());
    if (letto) {
      ASSERT_TRUE(std::isfinite(valore)) << testo.toStdString();
    }
    ASSERT_TRUE(ValutazioneLiberaOk);
  }
  // Puts the global back to its starting value for the tests that run later in the same process.
  SeparatoreMigliaia = 0;
  // The limit applies to the slowest call, not to the sum, so raising the number of iterations
  // does not bring the test closer to it.
  EXPECT_LT(tempoMassimo, kSecondiMassimiPerTesto);
  RecordProperty("SecondiMassimiPerTesto", std::to_string(tempoMassimo));
}

TEST(FuzzValutaEspressione, WellFormedArithmeticGivesItsValue) {
  GeneratoreEspressioni gen(77);
  const long long n = Iterazioni(2000);
  for (long long i = 0; i < n; ++i) {
    double atteso = 0;
    // Depth 7 allows at most 128 leaves of 50, and 50^128 is about 10^217, well within a double.
    // Depth 8 could reach 50^256, which overflows, and the expected value would be infinite.
    const QString testo = gen.Aritmetica(gen.Intero(0, 7), atteso);
    int posizione = 0;
    int errore = -1;
    const double valore = ValutaEspressione(testo, posizione, errore);
    ASSERT_EQ(errore, 0) << testo.toStdString();
    ASSERT_EQ(valore, atteso) << testo.toStdString();
    // A text read to its end stops one past its last character: "(1)+(2)" has 7 characters and
    // gives 8.
    ASSERT_EQ(posizione, testo.size() + 1) << testo.toStdString();
  }
}

// Sends each random list through the readers and checks properties that hold for any input, since
// no expected result is known. Calls whose result is not checked only have to return.
TEST(FuzzListeCampi, AnyListIsReadWithoutFault) {
  GeneratoreEspressioni gen(4242);
  // The same table supplies separators and quotes, so the quote may equal the separator, have
  // several characters or be empty.
  const QString separatori[] = {"|", "~", "$", "\t", "<i>", ",", ";;", "", "'"};
  // The last one is half of a surrogate pair, so a split may fall inside a character.
  const QChar caratteri[] = {u'|', u'~', u'\t', u';', u'x', QChar(0xD83D)};
  double tempoMassimo = 0;
  const long long n = Iterazioni(4000);
  for (long long i = 0; i < n; ++i) {
    // The clock covers the whole round, including the building of the lists and the checks, so
    // here the limit is on one round and not on one call.
    const auto inizio = Orologio::now();
    const QString testo = gen.Lista();
    const QString& separatore = gen.Uno(separatori);
    const QString& virgolette = gen.Uno(separatori);
    const QChar carattere = gen.Uno(caratteri);
    const int k = gen.Numero();
    SCOPED_TRACE(testo.left(200).toStdString());

    // The tokenizer: field, separator and rest give back the list.
    QString lista = testo;
    QString campo;
    EstraiFinoA(lista, separatore, campo);
    // With no separator to find, the field takes everything and the list is emptied. Otherwise the
    // cut loses and adds nothing.
    if (separatore.isEmpty() || !testo.contains(separatore)) {
      ASSERT_EQ(campo, testo);
      ASSERT_TRUE(lista.isEmpty());
    } else {
      ASSERT_EQ(campo + separatore + lista, testo);
    }
    PrimoCampoFinoAPulito(testo, separatore, campo);

    // Consuming a list always ends.
    lista = testo;
    // Rotates through eight readers with different terminators on one list. Each must remove at
    // least one character, so a list of n characters is used up in at most n steps; a reader that
    // removed nothing would loop for ever without the checks.
    for (int conta = 0; !lista.isEmpty(); ++conta) {
      ASSERT_LE(conta, testo.size());
      const qsizetype prima = lista.size();
      switch (conta % 8) {
        case 0:
          CampoSuccessivo(lista);
          break;
        case 1:
          CampoIntero(lista);
          break;
        case 2:
          CampoFlag(lista);
          break;
        case 3:
          CampoSuccessivoTilde(lista);
          break;
        case 4:
          CampoSuccessivoDollaro(lista);
          break;
        case 5:
          CampoSuccessivoTab(lista);
          break;
        case 6:
          CampoSuccessivoTag(lista);
          break;
        default:
          CampoCsv(lista, separatore, virgolette, campo);
          break;
      }
      ASSERT_LT(lista.size(), prima);
    }
    CampoCsvN(testo, separatore, virgolette, k, campo);
    EstraiCampoN(testo, k);
    CampoTildeN(testo, k);

    // Positions of fields.
    int fine = 0;
    int primo = 0;
    LimitiCampo(testo, carattere, k, fine, primo);
    // A negative start means that the field does not exist; fine is then left unchecked.
    if (primo >= 0) {
      ASSERT_LE(primo, fine);
      ASSERT_LE(fine, testo.size());
      // The comparison with the size must come first, because reading the character at the end of
      // the text is out of range.
      ASSERT_TRUE(fine == testo.size() || testo.at(fine) == carattere);
      ASSERT_TRUE(primo == 0 || testo.at(primo - 1) == carattere);
    }
    const QString perIndice = CampoPerIndiceSep(testo, carattere, k);
    ASSERT_FALSE(perIndice.contains(carattere));
    lista = testo;
    SostituisciCampo(lista, QStringLiteral("NUOVO"), carattere, k);
    // LimitiCampo and SostituisciCampo must agree on which fields exist. The new text holds none
    // of the characters in caratteri, so it reads back whole.
    if (primo >= 0) {
      ASSERT_EQ(CampoPerIndiceSep(lista, carattere, k), QStringLiteral("NUOVO"));
    } else {
      ASSERT_EQ(lista, testo);
    }
    lista = testo;
    SostituisciCampoTilde(lista, QStringLiteral("T"), k);

    // Made fields never break their list and read back unchanged but for the cleaning.
    const QString valore = gen.Lista();
    // Two made fields are joined so that a terminator left inside the first would show up as a
    // wrong second field.
    lista = FormattaCampo(valore) + FormattaCampo(testo);
    const QString letto = CampoSuccessivo(lista);
    ASSERT_FALSE(letto.contains(u'|'));
    ASSERT_EQ(CampoSuccessivo(lista) + QStringLiteral("|"), FormattaCampo(testo));
    ASSERT_TRUE(lista.isEmpty());
    const QString tilde = CampoTilde(valore, k);
    ASSERT_TRUE(tilde.endsWith(u'~'));
    ASSERT_FALSE(tilde.chopped(1).contains(u'~'));
    // A k of zero or less selects the default limit; the extra 1 is the terminator. The sum is
    // done in 64 bits because k can be INT_MAX.
    ASSERT_LE(tilde.size(), qint64(k > 0 ? k : LunghezzaMassimaCampoTilde) + 1);
    // The closing terminator, three characters here and one for the tab, is cut off first, so the
    // search covers only the content.
    ASSERT_FALSE(FormattaCampoTag(valore).chopped(3).contains(QStringLiteral("<i>")));
    ASSERT_FALSE(FormattaCampoTab(valore).chopped(1).contains(u'\t'));

    // Look-ups.
    QString trovato;
    ValorePerChiave(valore, testo, gen.Lista(), trovato);
    const int indice = IndiceInLista(valore, testo);
    // A missing value also gives 0, so the index is never negative.
    ASSERT_GE(indice, 0);
    QString prefisso;
    QString numero;
    DividiTelefono(prefisso, numero, testo);

    tempoMassimo =
        std::max(tempoMassimo, std::chrono::duration<double>(Orologio::now() - inizio).count());
  }
  EXPECT_LT(tempoMassimo, kSecondiMassimiPerTesto);
}

}  // namespace
}  // namespace qo

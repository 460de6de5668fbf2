/*
 * Supplies the small steps that other code builds on: division that tolerates a zero divisor,
 * comparisons within a tolerance, arithmetic on numeric texts, digit fields of fixed width, and
 * helpers for codes, case and words. The arithmetic on texts reads its operands with the routines
 * of number_format.h, computes in double and writes the result back with FormattaNumero.
 * NumeroCampoFisso and LeggiNumeroCampoFisso are a pair, one writing a field without a decimal
 * comma and the other splitting it again by position. No state is kept here, but the default
 * tolerance follows AbbuonoMax and the euro substitution follows CambioLireEuro.
 */
#include "foundation/text/numeric_helpers.h"

#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace qo {

namespace {

// The amount text with its "," removed, or with `zeri` appended when it has none.
QString SenzaVirgola(const QString& testo, const QString& zeri) {
  // Both shapes end with the same number of implied decimals: with "00", "12,34" gives "1234" and
  // "12" gives "1200". Only the comma is removed, so other separators stay.
  if (!testo.contains(QLatin1Char(','))) return testo + zeri;
  QString t = testo;
  t.remove(QLatin1Char(','));
  return t;
}

}  // namespace

// --- Division and tests.

double DividiReale(double a, double b) {
  // Only an exact zero is caught; a tiny divisor still gives a huge quotient.
  return b == 0.0 ? 0.0 : a / b;
}

int DividiIntero(int a, int b) {
  if (b == 0) return 0;
  // The one quotient that does not fit an int (and traps on x86) saturates.
  if (a == INT_MIN && b == -1) return INT_MAX;
  // The quotient is cut towards zero: -7 / 2 gives -3.
  return a / b;
}

double InteroInReale(int n) {
  return static_cast<double>(n);
}

bool UgualeAZero(double x) {
  return x >= -0.0000009 && x <= 0.0000009;
}

// The opposite of UgualeAZero for every number, but a NaN fails both tests, since its comparisons
// are false.
bool DiversoDaZero(double x) {
  return x < -0.0000009 || x > 0.0000009;
}

// A difference of exactly t still counts as equal. With a negative t even identical values differ,
// whereas DiversiInValoreAssoluto ignores the sign of t.
bool DiversiOltreTolleranza(double a, double b, double t) {
  return std::fabs(a - b) > t;
}

bool UgualiEntroTolleranza(double a, double b, double t) {
  return std::fabs(a - b) <= t;
}

// Signs are dropped first, so -100 and 100.004 are equal with a t of 0.01.
bool DiversiInValoreAssoluto(double a, double b, double t) {
  return std::fabs(std::fabs(a) - std::fabs(b)) > std::fabs(t);
}

bool TestiDiversiOltreTolleranza(const QString& testoA, const QString& testoB, double t) {
  return DiversiOltreTolleranza(ConvertiReale(testoA, 17), ConvertiReale(testoB, 17), t);
}

bool TestiDiversiInValoreAssoluto(const QString& testoA, const QString& testoB, double t) {
  return DiversiInValoreAssoluto(ConvertiReale(testoA, 17), ConvertiReale(testoB, 17), t);
}

// trunc cuts towards zero, so the part keeps the sign of x: -2.75 gives -0.75.
double ParteDecimale(double x) {
  const double parte = x - std::trunc(x);
  // A part this close to one comes from a whole number that binary arithmetic left slightly short:
  // 2.99999995 gives 0.
  return parte > 0.9999999 ? 0.0 : parte;
}

int ArrotondatoIntero(double x) {
  // Infinities give 0 like NaN, not the int limits used below for large finite values.
  if (!std::isfinite(x)) return 0;
  // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  const double r = std::nearbyint(x);
  // The limits are tested before the cast because converting a double outside the int range is
  // undefined behaviour.
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

double PotenzaDieci(int n) {
  // Zero or a negative n gives 1, which leaves values unscaled in the fixed fields without
  // decimals.
  double risultato = 1.0;
  // Past 10^308 the result is infinite: stop there rather than loop on.
  for (int i = 0; i < n && std::isfinite(risultato); ++i) risultato *= 10.0;
  return risultato;
}

QString TogliZeriFinali(const QString& testo) {
  // One character is kept, so "000" gives "0". The text is not examined for a comma: "1,500" gives
  // "1,5", but "1200" gives "12".
  qsizetype n = testo.size();
  while (n > 1 && testo[n - 1] == QLatin1Char('0')) --n;
  return testo.left(n);
}

QString TogliZeriFinaliMinimoDue(const QString& testo) {
  // Three characters are kept, enough for a comma and two decimals: ",5000" gives ",50" and
  // ",1250" gives ",125".
  qsizetype n = testo.size();
  while (n > 3 && testo[n - 1] == QLatin1Char('0')) --n;
  return testo.left(n);
}

void SommaReale(double& variabile, double valore) {
  variabile += valore;
}

double ToleranzaConfronto() {
  // A setting below 0.01, zero included, falls back to 0.1 rather than to 0.01.
  return AbbuonoMax >= 0.01 ? AbbuonoMax : 0.1;
}

bool DiversiOltreTolleranza(double a, double b) {
  return DiversiOltreTolleranza(a, b, ToleranzaConfronto());
}

// The first two exchanges bring the largest value to c, the third orders the other two: 3, 2, 1
// becomes 2, 1, 3 and then 1, 2, 3.
void Ordina3(int& a, int& b, int& c) {
  if (a > b) std::swap(a, b);
  if (b > c) std::swap(b, c);
  if (a > b) std::swap(a, b);
}

// --- Arithmetic on numeric texts.

QString SommaTestiNumerici(const QString& a, const QString& b, int codice) {
  // A result of zero is written as an empty text, here and in the operations that follow.
  return FormattaNumero(codice, true, ConvertiReale(a, codice) + ConvertiReale(b, codice));
}

QString SottraiTestiNumerici(const QString& a, const QString& b, int codice) {
  return FormattaNumero(codice, true, ConvertiReale(a, codice) - ConvertiReale(b, codice));
}

QString MoltiplicaTestiNumerici(const QString& a, const QString& b, int codice) {
  return FormattaNumero(codice, true, ConvertiReale(a, codice) * ConvertiReale(b, codice));
}

// A zero divisor gives 0 through DividiReale and therefore an empty text.
QString DividiTestiNumerici(const QString& a, const QString& b, int codice) {
  return FormattaNumero(codice, true,
                        DividiReale(ConvertiReale(a, codice), ConvertiReale(b, codice)));
}

QString SommaTestoNumerico(const QString& a, int codice, double x) {
  return FormattaNumero(codice, true, ConvertiReale(a, codice) + x);
}

QString MoltiplicaTestoNumerico(const QString& a, int codice, double x) {
  return FormattaNumero(codice, true, ConvertiReale(a, codice) * x);
}

QString SommaTestiNumericiFlag(const QString& a, const QString& b, int codice, bool& errore) {
  // Separate statements fix the reading order: if both texts are bad, TestoNumeroErrato holds b.
  // The sum is written even when errore is set.
  const double va = ConvertiRealeFlag(a, codice, errore);
  const double vb = ConvertiRealeFlag(b, codice, errore);
  return FormattaNumero(codice, true, va + vb);
}

QString SommaInteroTesto(const QString& a, int n) {
  // The addition is done in double, so it cannot overflow an int.
  return FormattaNumero(0, true, static_cast<double>(ConvertiIntero(a)) + n);
}

// --- Number texts for files and prints.

QString FormattaCentesimi(double x) {
  return SenzaVirgola(FormattaNumero(12, false, x), "00");
}

QString FormattaDecimi(double x) {
  return SenzaVirgola(FormattaNumero(22, false, x), "0");
}

QString FormattaMillesimi(double x) {
  return SenzaVirgola(FormattaNumero(15, false, x), "000");
}

QString FormattaCentomillesimi(double x) {
  const QString t = FormattaNumero(27, false, x);
  // The last character is cut, not rounded, before the comma goes: "1,234567" becomes "1,23456"
  // and then "123456".
  return SenzaVirgola(t.left(t.size() - 1), "00000");
}

QString InteroInTesto(int n) {
  return FormattaNumero(1, false, n);
}

QString InteroInTestoVuoto(int n) {
  return FormattaNumero(1, true, n);
}

QString InteroSenzaSepVuoto(int n) {
  return FormattaNumero(0, true, n);
}

QString NumeroDueCifre(int n) {
  const QString t = InteroInTesto(n);
  return n >= 0 && n <= 9 ? QLatin1Char('0') + t : t;
}

QString InteroDueCifre(int n) {
  const QString t = QString::number(n);
  return n >= 0 && n <= 9 ? QLatin1Char('0') + t : t;
}

QString InteroDueSpazi(int n) {
  // 7 gives a blank and "7"; for 0 the digits are empty and only the blank remains.
  const QString t = InteroInTestoVuoto(n);
  return n >= 0 && n <= 9 ? QLatin1Char(' ') + t : t;
}

QString GiornoMeseDueCifre(int n) {
  if (n <= 0) return QStringLiteral("00");
  const QString t = QString::number(n);
  return n < 10 ? QLatin1Char('0') + t : t;
}

QString AnnoDueCifre(int anno) {
  // The remainder drops the century: 2005 gives "05" and 2000 gives "00".
  return GiornoMeseDueCifre(anno % 100);
}

QString TestoDueCifre(const QString& testo) {
  if (testo.size() == 1 && testo[0] >= QLatin1Char('1') && testo[0] <= QLatin1Char('9'))
    return QLatin1Char('0') + testo;
  return testo;
}

QString RiempiZeriSinistra(const QString& testo, int n) {
  // A longer text comes back whole; AllineaZeri is the variant that also cuts.
  if (testo.size() >= n) return testo;
  return QString(n - testo.size(), QLatin1Char('0')) + testo;
}

QString AllineaZeri(const QString& testo, int n) {
  // Cutting keeps the leftmost characters: with n 3, "7" gives "007" and "12345" gives "123". The
  // max matters because left() with a negative length returns the whole text.
  return RiempiZeriSinistra(testo, n).left(std::max(n, 0));
}

QString RiempiSpaziSinistra(const QString& testo, int n) {
  if (testo.size() >= n) return testo;
  return QString(n - testo.size(), QLatin1Char(' ')) + testo;
}

QString InteroZeriLarghezza(int n, int larghezza) {
  return AllineaZeri(FormattaNumero(0, false, n), larghezza);
}

QString InteroQuattroCifre(int n) {
  return InteroZeriLarghezza(n, 4);
}

// --- Fixed-width digit fields.

QString NumeroCampoFisso(bool segno, int cifreIntere, int cifreDecimali, double x) {
  // Width of the blank field, sign place included. It does not limit a written number: a whole
  // part with more digits than cifreIntere is not cut and makes the field longer.
  const int larghezza = std::max(cifreIntere, 0) + std::max(cifreDecimali, 0) + (segno ? 1 : 0);
  // A value that is no number cannot go in a digit field: it is left blank, like zero.
  if (UgualeAZero(x) || !std::isfinite(x)) return QString(larghezza, QLatin1Char(' '));
  QString testoSegno;
  const bool negativo = x < 0;
  if (segno) testoSegno = negativo ? QStringLiteral("-") : QStringLiteral("+");
  const double assoluto = std::fabs(x);
  const int decimali = std::max(cifreDecimali, 0);
  // Rounded once at the field's precision, then split, so that 1.996 with two decimals
  // carries into the whole part ("2" "00") instead of writing 100 hundredths.
  QString intera;
  QString frazione;
  const double scala = PotenzaDieci(decimali);
  const double arrotondato = std::nearbyint(assoluto * scala);
  // Both bounds keep the scaled value and the divisor within 64 bits. For -12.5 with a sign, 5
  // whole digits and 2 decimals, unita is 1250, split into 12 and 50, and the field is "-0001250".
  if (decimali <= 15 && arrotondato < 9.0e18) {
    const auto unita = static_cast<std::int64_t>(arrotondato);
    const auto divisore = static_cast<std::int64_t>(scala);
    intera = QString::number(unita / divisore);
    frazione = QString::number(unita % divisore);
  } else {
    // Beyond 64-bit digits: the exact decimal expansion of the double, rounded by the C
    // library at the field's precision.
    const int cifre = std::min(decimali, 340);
    // The largest double has 309 whole digits, so 400 extra characters also hold the point and the
    // terminator.
    std::vector<char> buffer(static_cast<size_t>(cifre) + 400);
    std::snprintf(buffer.data(), buffer.size(), "%.*f", cifre, assoluto);
    const QString testo = QString::fromLatin1(buffer.data());
    const qsizetype punto = testo.indexOf(QLatin1Char('.'));
    intera = punto < 0 ? testo : testo.left(punto);
    // With no decimals "%.0f" writes no point, and the whole text is the integer part.
    frazione = punto < 0 ? QStringLiteral("0") : testo.mid(punto + 1);
    // Decimals past the 340 printed are filled on the right, where zeros do not change the value.
    frazione = frazione.leftJustified(decimali, QLatin1Char('0'));
  }
  if (!segno && negativo) intera.prepend(QLatin1Char('-'));
  QString testo = RiempiZeriSinistra(intera, cifreIntere);
  // The remainder has lost its leading zeros: 3.05 gives 5 hundredths, which must become "05".
  if (cifreDecimali > 0) testo += RiempiZeriSinistra(frazione, cifreDecimali);
  return testoSegno + testo;
}

double LeggiNumeroCampoFisso(const QString& testo, bool segno, bool& errore, int cifreDecimali) {
  // A blank field is how NumeroCampoFisso writes zero, so it reads as 0 and leaves errore alone.
  if (TestoVuoto(testo)) return 0.0;
  QString t = testo;
  double fattore = 1.0;
  if (segno) {
    if (t.startsWith(QLatin1Char('-'))) fattore = -1.0;
    // The first character is dropped whatever it is; only "-" changes the sign.
    t = t.mid(1);
  }
  const int decimali = std::max(cifreDecimali, 0);
  // The field holds no comma, so decimals are counted from the right end: "0001250" with 2 splits
  // into "00012" and "50", giving 12.5. A text shorter than decimali is all decimals.
  const qsizetype inizioDecimali = std::max<qsizetype>(t.size() - decimali, 0);
  const int intera = ConvertiInteroFlag(t.left(inizioDecimali), errore);
  const int frazione = ConvertiInteroFlag(t.mid(inizioDecimali), errore);
  // PotenzaDieci returns a double, so 50 / 100 is 0.5 and not an integer 0.
  return (intera + frazione / PotenzaDieci(decimali)) * fattore;
}

// --- Codes and captions.

QString CompattaCodice(const QString& testo, int larghezza, bool riempiZeri, bool togliPuntiSpazi) {
  QString t = testo;
  // Done before the cut, so that points and blanks use up none of larghezza.
  if (togliPuntiSpazi) t = TogliSpazi(TogliPunti(t));
  t = PulisciTesto(t).left(std::max(larghezza, 0));
  if (riempiZeri) t = AllineaZeri(t, larghezza);
  return t;
}

QString RaddoppiaAmpersand(const QString& testo) {
  QString t = testo;
  const qsizetype p = t.indexOf(QLatin1Char('&'));
  if (p >= 0) t.insert(p, QLatin1Char('&'));
  return t;
}

QString TogliAmpersand(const QString& testo) {
  return TogliCarattere(QLatin1Char('&'), testo);
}

int ContaOccorrenzeCarattere(QChar c, const QString& testo) {
  return ContaCarattere(testo, c);
}

QString TogliPuntiSpazi(const QString& testo) {
  return TogliSpazi(SostituisciCarattere(testo, QLatin1Char('.'), QLatin1Char(' ')));
}

QString TogliSeparatoriMigliaia(const QString& testo) {
  // The comma shows that the points are thousands separators: "1.234,56" gives "1234,56", while
  // "1234.56" stays as it is because its point may be the decimal one.
  return testo.contains(QLatin1Char(',')) ? TogliPuntiSpazi(testo) : testo;
}

QString SostituisciEuro(const QString& testo) {
  const QString cambio = FormattaNumero(10, false, CambioLireEuro);
  QString t = testo;
  qsizetype p = t.indexOf(QChar(0x20AC));
  if (p >= 0) t.replace(p, 1, cambio);
  // Searched again in t, since the first replacement may have moved the positions. Only the first
  // sign and the first word are replaced.
  p = t.indexOf(QLatin1String("EURO"), 0, Qt::CaseInsensitive);
  if (p >= 0) t.replace(p, 4, cambio);
  return t;
}

// --- Case and words.

QString Maiuscolo(const QString& testo) {
  // Character by character, so that the length never changes (no "SS" for the sharp s).
  QString t = testo;
  for (QChar& c : t) c = c.toUpper();
  return t;
}

QString MaiuscoloAscii(const QString& testo) {
  QString t = testo;
  // Accented letters are left alone: "città" gives "CITTà", where Maiuscolo gives "CITTÀ".
  for (QChar& c : t)
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 32);
  return t;
}

QString PulisciMaiuscolo(const QString& testo) {
  return Maiuscolo(PulisciTesto(testo));
}

QString PulisciMaiuscoloAscii(const QString& testo) {
  return MaiuscoloAscii(PulisciTesto(testo));
}

QString Minuscolo(const QString& testo) {
  QString t = testo;
  for (QChar& c : t) c = c.toLower();
  return t;
}

QString InizialeMaiuscola(const QString& testo) {
  // Lowering comes first, so "ROMA" gives "Roma"; an accented initial stays lowercase, as only a
  // to z are raised.
  return PrimaLetteraMaiuscola(Minuscolo(testo));
}

QString PrimaLetteraMaiuscola(const QString& testo) {
  QString t = testo;
  if (!t.isEmpty() && t[0] >= QLatin1Char('a') && t[0] <= QLatin1Char('z'))
    t[0] = QChar(t[0].unicode() - 32);
  return t;
}

QString PrimaParola(const QString& testo) {
  const QString t = PulisciTesto(testo);
  const qsizetype spazio = t.indexOf(QLatin1Char(' '));
  if (spazio < 0) return t;
  return PulisciTestoDestra(t.left(spazio));
}

QString EstraiPrimaParola(const QString& testo) {
  return PrimaParola(testo);
}

int NumeroPrimaParola(const QString& testo) {
  return ConvertiIntero(PrimaParola(testo));
}

QString DopoPrimaParola(const QString& testo) {
  const QString t = PulisciTesto(testo);
  const qsizetype spazio = t.indexOf(QLatin1Char(' '));
  // A single word is returned whole, not as an empty text, so PrimaParola and this function give
  // the same result for it.
  if (spazio < 0) return t;
  return PulisciTesto(t.mid(spazio));
}

}  // namespace qo

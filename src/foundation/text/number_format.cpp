#include "foundation/text/number_format.h"

#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/expression_evaluator.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/codepage.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace qo {

QString TestoNumeroErrato;

namespace {
// The innermost collector alive, if any.
DatiErratiRaccolti* RaccoltaAttiva = nullptr;
}  // namespace

void AzzeraStatoFormatoNumeri() {
  TestoNumeroErrato = {};
}

DatiErratiRaccolti::DatiErratiRaccolti() : precedente_(RaccoltaAttiva) {
  RaccoltaAttiva = this;
}

DatiErratiRaccolti::~DatiErratiRaccolti() {
  RaccoltaAttiva = precedente_;
}

namespace {

// Longest text FormattaNumero writes with thousands grouping; a longer number loses its
// separators, and one still too long becomes "Errore...".
constexpr qsizetype LunghezzaMassimaNumero = 24;
const QString TestoErrore = QStringLiteral("Errore...");

// What a decimal code writes when the rounded value has no decimal part.
QString DecimaliVuoti(int codice) {
  switch (codice) {
    case 12:
    case 19:
    case 23:
    case 24:
    case 28:
    case 32:
      return QStringLiteral(",00");
    case 15:
      return QStringLiteral(",000");
    case 18:
      return QStringLiteral(",0000");
    case 20:
      return QStringLiteral(":00");
    case 22:
      return QStringLiteral(",0");
    case 27:
      return QStringLiteral(",000000");
    case 31:
      return QStringLiteral(",00000000");
    default:
      return QString();
  }
}

// The divisor of the codes that round to tens, hundreds or thousands; 0 for the others.
double PassoCodice(int codice) {
  switch (codice) {
    case 2:
    case 6:
      return 10.0;
    case 3:
    case 7:
      return 100.0;
    case 4:
    case 8:
      return 1000.0;
    default:
      return 0.0;
  }
}

QString SeparatoreMigliaiaTesto() {
  switch (SeparatoreMigliaia) {
    case 1:
      return QStringLiteral(" ");
    case 2:
      return QString();
    default:
      return QStringLiteral(".");
  }
}

// The whole number nearest to x >= 0, a half rounding up. x - floor(x) is exact, so a
// half is never lost the way floor(x + 0.5) loses 0.49999999999999994.
double InteroPiuVicino(double x) {
  const double base = std::floor(x);
  return x - base >= 0.5 ? base + 1.0 : base;
}

// The decimal digits of a whole, non-negative double (exact, however large).
QString CifreIntere(double intero) {
  // A whole double below 2^63 is that integer exactly: its digits without the formatter.
  if (intero >= 0.0 && intero < 9223372036854775808.0 && intero == std::trunc(intero))
    return QString::number(static_cast<qint64>(intero));
  char buffer[400];
  const int n = std::snprintf(buffer, sizeof buffer, "%.0f", intero);
  if (n <= 0 || n >= static_cast<int>(sizeof buffer)) return QStringLiteral("0");
  return QString::fromLatin1(buffer, n);
}

// A text read as an integer the way ConvertiIntero does; the success goes to ok.
int InteroDaTesto(const QString& testo, bool& ok) {
  double v = 0.0;
  ok = ConvertiNumero(testo, v, 0);
  v = std::nearbyint(v);
  // A value outside the 32-bit range cannot be returned: it is no integer of ours.
  if (!ok || !(v >= INT_MIN && v <= INT_MAX)) {
    ok = false;
    return 0;
  }
  return static_cast<int>(v);
}

// The plain reading of ConvertiNumero, once the hour and percent shorthands are expanded:
// sign, trailing "+" as thousands, decimal separator, digits grouped by threes. False when
// the text is no plain number, so that the caller may try it as an expression.
bool LeggiNumeroSemplice(QString t, double& valore, int codice) {
  if (t.isEmpty()) {
    valore = 0.0;
    return true;
  }
  bool negativo = false;
  if (t.startsWith(QLatin1Char('-'))) {
    negativo = true;
    t.remove(0, 1);
  }
  // Each trailing "+" stands for three zeros.
  qsizetype piu = 0;
  while (piu < t.size() && t[t.size() - 1 - piu] == QLatin1Char('+')) ++piu;
  if (piu > 0) {
    t.chop(piu);
    t += QStringLiteral("000").repeated(piu);
  }
  if (codice == 20) t.replace(QLatin1Char(':'), QLatin1Char(','));
  if (codice >= 0) t = NormalizzaDecimali(t);

  // The decimal separator: the last "," or "." with one to eight characters after it
  // (eight, not seven: codes 29 to 32 write eight decimals, and "8.197,95814486" must
  // not lose its comma to the expression reading, which would take 819795814486).
  const qsizetype n = t.size();
  qsizetype separatore = -1;
  for (qsizetype i = n - 2; i >= 0 && i >= n - 9; --i) {
    if (t[i] == QLatin1Char(',') || t[i] == QLatin1Char('.')) {
      separatore = i;
      break;
    }
  }
  double decimali = 0.0;
  QString intera = t;
  if (separatore >= 0) {
    const QString cifre = t.mid(separatore + 1);
    if (!SoloCifreTest(cifre)) return false;
    double g = cifre.toInt();
    // With code 20 the digits after the comma are minutes.
    if (codice == 20) g = std::nearbyint(g * 100.0 / 60.0);
    decimali = g / PotenzaDieci(static_cast<int>(cifre.size()));
    intera = t.left(separatore);
  }

  // The whole part, read from the right: a blank or "." is allowed only where it closes a
  // group of three digits, and never as the first character.
  std::string cifre;
  cifre.reserve(static_cast<size_t>(intera.size()));
  for (qsizetype p = 1; p <= intera.size(); ++p) {
    const qsizetype i = intera.size() - p;
    const QChar c = intera[i];
    if (p % 4 == 0 && i > 0 && (c == QLatin1Char(' ') || c == QLatin1Char('.'))) continue;
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    cifre.push_back(static_cast<char>(c.unicode()));
  }
  std::reverse(cifre.begin(), cifre.end());
  const double parteIntera = cifre.empty() ? 0.0 : std::strtod(cifre.c_str(), nullptr);
  double v = ArrotondaPerCodice(codice, false, parteIntera + decimali);
  if (negativo) v = -v;
  // An amount is never infinite: a number too large for a double is no number.
  if (!std::isfinite(v)) return false;
  valore = v + 0.0;  // no negative zero
  return true;
}

// Pre-rounding and decimals of FormattaNumero for x >= 0: writes the decimal text of the
// code into testo and returns the whole part to write before it.
double DecimaliEParteIntera(int codice, double x, QString& testo) {
  if (const double passo = PassoCodice(codice); passo > 0)
    return InteroPiuVicino(Arrotonda(x / passo) * passo);
  if (codice < 0) {
    const double passo = -static_cast<double>(codice);
    return InteroPiuVicino(Arrotonda(DividiReale(x, passo)) * passo);
  }
  const int k = DecimaliCodice(codice);
  if (k < 0) return InteroPiuVicino(x);

  const double scala = PotenzaDieci(k);
  const double y = x + 5.0 / PotenzaDieci(k + 1);  // plus half a unit of the last digit
  const double e = ParteDecimale(y);
  if (e < 1.0 / scala) {
    testo = DecimaliVuoti(codice);
    return InteroPiuVicino(x);
  }
  const double intero = std::trunc(y);
  const double cifre = std::trunc(codice == 20 ? e * 60.0 + 0.0017 : e * scala + 0.001);
  if (cifre >= (codice == 20 ? 60.0 : scala)) {
    // Just below a rounding boundary the digits reach a whole unit: carry it into the
    // whole part rather than write 100 hundredths (or 60 minutes).
    testo = DecimaliVuoti(codice);
    return intero + 1.0;
  }
  testo = (codice == 20 ? QLatin1Char(':') : QLatin1Char(',')) +
          QString::number(static_cast<qint64>(cifre))
              .rightJustified(codice == 20 ? 2 : k, QLatin1Char('0'));
  switch (codice) {
    case 11:
    case 14:
    case 17:
    case 21:
    case 26:
    case 30:
      testo = TogliZeriFinali(testo);
      break;
    case 23:
    case 24:
    case 28:
    case 32:
      testo = TogliZeriFinaliMinimoDue(testo);
      break;
    case 19:
      testo += QLatin1Char('0');
      break;
    default:
      break;
  }
  return intero;
}

// Writes the whole part of FormattaNumero in front of the decimals in testo, grouped by
// thousands unless the code is 0 or the number is zero-padded.
void ScriviParteIntera(int codice, bool raggruppabile, double intero, QString& testo) {
  if (codice == 20 && intero < 10) {
    testo = QLatin1Char('0') + QString::number(static_cast<int>(intero)) + testo;
    return;
  }
  const QString cifre = CifreIntere(intero);
  const QString separatore = SeparatoreMigliaiaTesto();
  bool raggruppa = codice != 0 && raggruppabile;
  // A text that stays within the limit whole never meets the check of the loop below (the
  // text before each character is shorter than the whole): the digits and separators are put
  // in front in one go instead of one character at a time.
  const qsizetype n = cifre.size();
  const qsizetype separatori = raggruppa ? (n - 1) / 3 * separatore.size() : 0;
  if (!raggruppa || testo.size() + n + separatori <= LunghezzaMassimaNumero) {
    QString parte;
    parte.reserve(n + separatori + testo.size());
    for (qsizetype i = 0; i < n; ++i) {
      parte += cifre[i];
      const qsizetype restanti = n - 1 - i;
      if (raggruppa && restanti > 0 && restanti % 3 == 0) parte += separatore;
    }
    parte += testo;
    testo = std::move(parte);
    return;
  }
  int scritte = 0;
  for (qsizetype i = cifre.size() - 1; i >= 0; --i) {
    // A grouped number that reaches the limit loses its separators; one still too
    // long is an error. (At or past the limit: with four or eight decimals the text
    // jumps from 23 to 25 characters.)
    if (raggruppa && testo.size() >= LunghezzaMassimaNumero) {
      if (!separatore.isEmpty()) testo.remove(separatore);
      if (testo.size() >= LunghezzaMassimaNumero) {
        testo = TestoErrore;
        return;
      }
      raggruppa = false;
    }
    testo.prepend(cifre[i]);
    ++scritte;
    if (raggruppa && scritte % 3 == 0 && i > 0) testo.prepend(separatore);
  }
}

}  // namespace

int DecimaliCodice(int codice) {
  switch (codice) {
    case 19:
    case 21:
    case 22:
      return 1;
    case 10:
    case 11:
    case 12:
    case 20:
      return 2;
    case 13:
    case 14:
    case 15:
    case 23:
      return 3;
    case 16:
    case 17:
    case 18:
    case 24:
      return 4;
    case 25:
    case 26:
    case 27:
    case 28:
      return 6;
    case 29:
    case 30:
    case 31:
    case 32:
      return 8;
    default:
      return -1;
  }
}

// --- Formatting.

QString FormattaNumero(int codice, bool vuotoSeZero, double valore) {
  QString testo;
  if (vuotoSeZero && UgualeAZero(valore)) return testo;
  int larghezza = 0;
  if (codice >= 41 && codice <= 45) {
    larghezza = codice - 40;
    codice = 1;
  }
  const bool negativo = valore < 0;
  const double x = std::fabs(valore);
  // Infinity or not a number is as over-long as a number can be; so is a value that
  // rounding to a multiple pushes past the range.
  const double intero = std::isfinite(x) ? DecimaliEParteIntera(codice, x, testo) : x;
  if (std::isfinite(intero)) {
    ScriviParteIntera(codice, larghezza == 0, intero, testo);
  } else {
    testo = TestoErrore;
  }
  if (negativo && testo != QLatin1String("0")) testo.prepend(QLatin1Char('-'));
  if (vuotoSeZero && testo == QLatin1String("0")) testo.clear();
  if (codice >= 5 && codice <= 8) testo += QStringLiteral(",00");
  if (larghezza > 0) testo = RiempiZeriSinistra(testo, larghezza);
  return testo;
}

QString ImportoStd(double valore, bool vuotoSeZero) {
  return FormattaNumero(CodFormatoImporti, vuotoSeZero, valore);
}

void ArrotondaFormatta(double& valore, int codice, bool vuotoSeZero, QString& testo) {
  valore = ArrotondaPerCodice(codice, false, valore);
  FormattaNumero(codice, vuotoSeZero, testo, valore);
}

int CodiceDecimaliNecessari(int codice) {
  switch (codice) {
    case 10:
    case 11:
    case 12:
    case 20:
      return 11;
    case 13:
    case 14:
    case 15:
    case 23:
      return 14;
    case 16:
    case 17:
    case 18:
    case 24:
      return 17;
    case 19:
    case 21:
    case 22:
      return 21;
    case 25:
    case 26:
    case 27:
    case 28:
      return 26;
    case 29:
    case 30:
    case 31:
    case 32:
      return 30;
    default:
      return codice;
  }
}

// --- Rounding.

double Arrotonda(double x) {
  if (x > -2147483647.0 && x < 2147483648.0) return std::nearbyint(x + 0.00001);
  if (x > 0) return std::trunc(x + 0.49999);
  return std::trunc(x - 0.49999);
}

double ArrotondaPerCodice(int codice, bool forzato, double x) {
  if (!forzato && !TroncaDecimaliOk) return x;
  if (codice == 0 || codice == 1 || codice == 5 || (codice >= 41 && codice <= 45))
    return Arrotonda(x);
  if (const double passo = PassoCodice(codice); passo > 0) return Arrotonda(x / passo) * passo;
  if (const int k = DecimaliCodice(codice); k > 0) {
    const double scala = PotenzaDieci(k);
    return Arrotonda(x * scala) / scala;
  }
  if (codice < 0) {
    const double passo = -static_cast<double>(codice);
    return Arrotonda(DividiReale(x, passo)) * passo;
  }
  return x;
}

double ArrotondaVerso(int codice, int verso, double x) {
  if (verso != 1 && verso != 2) return x;
  double margine = 0.0;
  if (codice < 0) {
    margine = 0.499999 * -static_cast<double>(codice);
  } else if (codice <= 8) {
    margine = 0.499;
  } else {
    switch (codice) {
      case 21:
      case 22:
        margine = 0.0499;
        break;
      case 10:
      case 11:
      case 12:
      case 20:
        margine = 0.00499;
        break;
      case 13:
      case 14:
      case 15:
      case 23:
        margine = 0.000499;
        break;
      case 16:
      case 17:
      case 18:
      case 24:
        margine = 0.0000499;
        break;
      case 25:
      case 26:
      case 27:
      case 28:
        margine = 0.00000499;
        break;
      case 29:
      case 30:
      case 31:
      case 32:
        margine = 0.0000000499;
        break;
      default:  // 9, 19 and the codes above 32
        return x;
    }
  }
  const double d = verso == 1 ? 1.0 : -1.0;
  return ArrotondaPerCodice(codice, true, x + d * margine);
}

double TolleranzaPerCodice(int codice) {
  switch (codice) {
    case 0:
    case 1:
    case 5:
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
      return 0.4;
    case 2:
    case 6:
      return 4.0;
    case 3:
    case 7:
      return 40.0;
    case 4:
    case 8:
      return 400.0;
    case 19:
    case 21:
    case 22:
      return 0.04;
    case 10:
    case 11:
    case 12:
    case 20:
      return 0.004;
    case 13:
    case 14:
    case 15:
    case 23:
      return 0.0004;
    case 16:
    case 17:
    case 18:
    case 24:
      return 0.00004;
    case 25:
    case 26:
    case 27:
    case 28:
      return 0.0000004;
    case 29:
    case 30:
    case 31:
    case 32:
      return 0.000000004;
    default:
      return 0.0;
  }
}

// --- Parsing.

QString SoloCaratteriNumero(const QString& testo) {
  QString risultato;
  risultato.reserve(testo.size());
  for (QChar c : testo) {
    // Codes 32 to 127, and the euro sign, which is code 128 of the single-byte texts.
    if ((c.unicode() >= 32 && c.unicode() <= 127) || c.unicode() == 0x20AC) risultato.append(c);
  }
  return risultato;
}

QString EspandiOre(const QString& testo) {
  if (!testo.contains(QLatin1Char(':'))) return testo;
  const qsizetype duePunti = testo.count(QLatin1Char(':'));
  if (duePunti == 2 && testo.count(QLatin1Char('-')) == 1) {
    // A span of time h1:m1-h2:m2 becomes "h2,c2-h1,c1" in hundredths of an hour.
    const qsizetype p1 = testo.indexOf(QLatin1Char(':'));
    const qsizetype meno = testo.indexOf(QLatin1Char('-'));
    const qsizetype p2 = testo.indexOf(QLatin1Char(':'), p1 + 1);
    auto Leggi = [](const QString& t, int& n) {
      bool ok = false;
      n = InteroDaTesto(t, ok);
      return ok;
    };
    if (p1 < meno && meno < p2) {
      int h1 = 0, m1 = 0, h2 = 0, m2 = 0;
      if (Leggi(testo.left(p1), h1) && Leggi(testo.mid(p1 + 1, meno - p1 - 1), m1) &&
          Leggi(testo.mid(meno + 1, p2 - meno - 1), h2) && Leggi(testo.mid(p2 + 1), m2)) {
        qint64 fine = h2;
        if (h1 > h2) fine += 24;
        auto centesimi = [](int minuti) {
          return QString::number(static_cast<qint64>(std::nearbyint(minuti * 100.0 / 60.0)))
              .rightJustified(2, QLatin1Char('0'));
        };
        return QString::number(fine) + QLatin1Char(',') + centesimi(m2) + QLatin1Char('-') +
               QString::number(h1) + QLatin1Char(',') + centesimi(m1);
      }
    }
    return testo;
  }
  // h:m or h:m:s becomes the seconds over 3600. A part that still holds ":" (h:m:s:x)
  // counts as unreadable, which also bounds the reading to one level.
  auto parte = [](const QString& t) {
    if (t.contains(QLatin1Char(':'))) return 0;
    return ConvertiIntero(t);
  };
  const qsizetype p1 = testo.indexOf(QLatin1Char(':'));
  const qsizetype p2 = testo.indexOf(QLatin1Char(':'), p1 + 1);
  // Only plain whole numbers are hours, minutes and seconds: in "2*1:30" the hours are not
  // "2*1", and the expression goes whole to the evaluator, which reads 1:30 as a value.
  static const QRegularExpression interoSemplice(QStringLiteral("^\\s*[-+]?\\d*\\s*$"));
  const QStringList parti = testo.split(QLatin1Char(':'));
  if (parti.size() <= 3) {
    for (const QString& p : parti)
      if (!interoSemplice.match(p).hasMatch()) return testo;
  }
  const int ore = parte(testo.left(p1));
  const int minuti = parte(p2 < 0 ? testo.mid(p1 + 1) : testo.mid(p1 + 1, p2 - p1 - 1));
  const int secondi = p2 < 0 ? 0 : parte(testo.mid(p2 + 1));
  // Negative hours carry their sign to the minutes and seconds: "-07:07", as
  // FormattaNumero writes -7.125 with code 20, is minus seven hours and seven minutes.
  const qint64 segno = PulisciTesto(testo.left(p1)).startsWith(QLatin1Char('-')) ? -1 : 1;
  const qint64 totale = static_cast<qint64>(ore) * 3600 +
                        segno * (static_cast<qint64>(minuti) * 60 + static_cast<qint64>(secondi));
  return QString::number(totale) + QStringLiteral("/3600");
}

QString EspandiPercentuale(const QString& testo) {
  if (!testo.contains(QLatin1Char('%'))) return testo;
  for (QChar c : testo) {
    if (c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('/') ||
        c == QLatin1Char('*'))
      return testo;
  }
  QString t = testo;
  t.replace(QLatin1Char('%'), QStringLiteral("/100"));
  return t;
}

bool ConvertiNumero(const QString& testo, double& valore, int codice) {
  QString t = SoloCaratteriNumero(PulisciTesto(testo));
  t = EspandiPercentuale(EspandiOre(t));
  valore = 0.0;
  double letto = 0.0;
  if (LeggiNumeroSemplice(t, letto, codice)) {
    valore = letto;
    return true;
  }
  if (!ValutazioneLiberaOk) return false;
  int posizione = 0;
  int errore = 0;
  const double v = ValutaEspressione(t, posizione, errore);
  if (errore != 0 || !std::isfinite(v)) return false;
  valore = v + 0.0;
  return true;
}

double ConvertiReale(const QString& testo, int codice) {
  double valore = 0.0;
  return ConvertiNumero(testo, valore, codice) ? valore : 0.0;
}

bool LeggiNumeroSempliceByte(const char* byte, int n, int codice, double& valore) {
  const auto* b = reinterpret_cast<const unsigned char*>(byte);
  int da = 0;
  int a = std::max(n, 0);
  while (da < a && b[da] <= 32) ++da;
  while (a > da && b[a - 1] <= 32) --a;
  if (da == a) {
    valore = 0.0;
    return true;
  }
  // The plain form: an optional "-", one to fifteen digits with any points among them when
  // a comma follows (thousands points, which the reading drops), then optionally "," and one
  // to eight digits. It is read with the sums and the rounding of LeggiNumeroSemplice; a
  // whole part of up to fifteen digits is exact in a double, as strtod gives it.
  if (codice == 20) return false;  // minutes after the comma, hours with ":"
  int i = da;
  const bool negativo = b[i] == '-';
  if (negativo) ++i;
  double parteIntera = 0.0;
  int cifreIntere = 0;
  bool punti = false;
  for (; i < a && ((b[i] >= '0' && b[i] <= '9') || b[i] == '.'); ++i) {
    if (b[i] == '.') {
      punti = true;
      continue;
    }
    parteIntera = parteIntera * 10.0 + (b[i] - '0');
    ++cifreIntere;
  }
  if (cifreIntere < 1 || cifreIntere > 15) return false;
  double decimali = 0.0;
  if (i < a) {
    if (b[i] != ',') return false;
    const int inizioDecimali = ++i;
    int g = 0;
    while (i < a && b[i] >= '0' && b[i] <= '9') g = g * 10 + (b[i++] - '0');
    const int cifre = i - inizioDecimali;
    if (i != a || cifre < 1 || cifre > 8) return false;
    decimali = g / PotenzaDieci(cifre);
  } else if (punti) {
    return false;  // points without a comma: decimals or thousands by the settings
  }
  double v = ArrotondaPerCodice(codice, false, parteIntera + decimali);
  if (negativo) v = -v;
  if (!std::isfinite(v)) return false;
  valore = v + 0.0;  // no negative zero
  return true;
}

double ConvertiRealeByte(const char* byte, int n, int codice) {
  double valore = 0.0;
  if (LeggiNumeroSempliceByte(byte, n, codice, valore)) return valore;
  return ConvertiReale(platform::DaWindows1252(byte, std::max(n, 0)), codice);
}

double ConvertiRealeFlag(const QString& testo, int codice, bool& errore) {
  double valore = 0.0;
  if (ConvertiNumero(testo, valore, codice)) return valore;
  errore = true;
  TestoNumeroErrato = testo;
  return 0.0;
}

double ConvertiRealeAvvisa(const QString& testo, int codice) {
  double valore = 0.0;
  if (ConvertiNumero(testo, valore, codice)) return valore;
  ErroreTreParti(QStringLiteral("Valore numerico errato ("), testo, QStringLiteral(")"));
  return 0.0;
}

int ConvertiIntero(const QString& testo) {
  bool ok = false;
  return InteroDaTesto(testo, ok);
}

int ConvertiInteroFlag(const QString& testo, bool& errore) {
  bool ok = false;
  const int n = InteroDaTesto(testo, ok);
  if (!ok) {
    errore = true;
    TestoNumeroErrato = testo;
  }
  return n;
}

int ConvertiInteroAvvisa(const QString& testo) {
  bool ok = false;
  const int n = InteroDaTesto(testo, ok);
  if (!ok) ErroreTreParti(QStringLiteral("Valore numerico errato ("), testo, QStringLiteral(")"));
  return n;
}

void SegnalaDatiErrati(bool errore, const QString& nomeCampo) {
  if (RaccoltaAttiva != nullptr) {
    if (errore) {
      RaccoltaAttiva->errore = true;
      if (!TestoNumeroErrato.isEmpty()) RaccoltaAttiva->testo = TestoNumeroErrato;
    }
    TestoNumeroErrato.clear();
    return;
  }
  if (errore) {
    QString dettaglio = nomeCampo;
    if (!TestoNumeroErrato.isEmpty())
      dettaglio += QStringLiteral(" [") + TestoNumeroErrato + QLatin1Char(']');
    if (dettaglio.isEmpty()) {
      ErroreTradotto(QStringLiteral("Dati numerici errati"));
    } else {
      ErroreConSuffisso(QStringLiteral("Dati numerici errati"), QStringLiteral(" -> ") + dettaglio);
    }
  }
  TestoNumeroErrato.clear();
}

// --- Re-formatting entry fields.

void RiformattaNumero(const QString& testo, int codice, bool vuotoSeZero, QString& risultato) {
  bool errore = false;
  const double valore = ConvertiRealeFlag(testo, codice, errore);
  if (errore) {
    ErroreTradotto(QStringLiteral("dati numerici errati"));
    risultato = testo;
    return;
  }
  FormattaNumero(codice, vuotoSeZero, risultato, valore);
}

void RiformattaNumeroAvvisa(const QString& testo, int codice, QString& risultato) {
  double valore = 0.0;
  if (ConvertiNumero(testo, valore, codice)) {
    FormattaNumero(codice, true, risultato, valore);
    return;
  }
  risultato = testo;
  ErroreTreParti(QStringLiteral("Valore numerico errato ("), testo, QStringLiteral(")"));
}

void RiformattaCampoNumero(const QString& testo, int codice, QString& risultato) {
  const QString t = PulisciTesto(testo);
  if (t.isEmpty()) {
    risultato.clear();
    return;
  }
  double valore = 0.0;
  if (!ConvertiNumero(t, valore, codice)) {
    risultato = testo;
    ErroreTreParti(QStringLiteral("Numero \""), t, QStringLiteral("\" errato"));
    return;
  }
  bool scriviZero = false;
  switch (codice) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 10:
    case 13:
    case 16:
    case 21:
    case 25:
      scriviZero = true;
      break;
    default:
      break;
  }
  FormattaNumero(codice, !scriviZero, risultato, valore);
}

void FormattaTestoNumerico(const QString& testo, bool& errore, int codice, QString& risultato,
                           bool vuotoSeZero) {
  if (codice == 0) {
    risultato = testo;
    return;
  }
  const double valore = ConvertiRealeFlag(testo, codice, errore);
  FormattaNumero(codice, vuotoSeZero, risultato, valore);
}

void FormattaInteroLimitato(const QString& testo, int minimo, int massimo, QString& risultato) {
  bool errore = false;
  const int n = ConvertiInteroFlag(testo, errore);
  if (errore) {
    ErroreTradotto(QStringLiteral("dati numerici errati"));
    risultato = testo;
    return;
  }
  FormattaNumero(0, true, risultato, LimitaValore(n, minimo, massimo));
}

}  // namespace qo

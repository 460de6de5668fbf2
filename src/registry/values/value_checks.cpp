/*
 * Checks and rewrites single field values as text, keeping no state between calls. The lenient
 * entry points ControllaPartitaIva, ControllaCodiceFiscalePulito and ControllaEanNumero first
 * normalise their input and then hand it to stricter tests that take the text exactly as it
 * stands. The rewriting goes through TrasformaTesto: TrasformaCampo picks the type from the
 * archive's field description, ApplicaTrasformazione from the unit-of-measure setting. Blank text
 * leaves TrasformaTesto unchanged.
 */
#include "registry/values/value_checks.h"

#include "foundation/text/amounts_in_words.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "registry/values/search_conditions.h"

#include <QByteArray>

#include <array>
#include <cmath>

namespace qo {

namespace {

// Values of the characters at odd positions of the tax code (A or 0 .. Z).
constexpr std::array<int, 26> TabellaDispariCodFisc = {
    1, 0, 5, 7, 9, 13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};
// A digit of an even position of the VAT number, doubled and reduced to one digit.
constexpr std::array<int, 10> TabellaDoppiPartitaIva = {0, 2, 4, 6, 8, 1, 3, 5, 7, 9};

bool LetteraAZ(QChar c) {
  return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}
bool Vuoto(const QString& testo) {
  return PulisciTesto(testo).isEmpty();
}

}  // namespace

// Doubles every second digit, adds them all and compares the last digit with what is missing to
// the next ten. For 12345678903 the first ten give 1+4+3+8+5+3+7+7+9+0 = 47, so the check digit is
// 3.
bool ControllaCifraPartitaIva(const QString& testo) {
  if (Vuoto(testo)) return true;  // a blank number fails the office test instead
  if (testo.size() != 11) return false;
  for (QChar c : testo)
    if (!CifraAscii(c)) return false;
  int somma = 0;
  for (int i = 0; i < 10; ++i) {
    const int d = testo.at(i).unicode() - '0';
    somma += (i % 2 == 0) ? d : TabellaDoppiPartitaIva[d];
  }
  // The outer % 10 turns the 10 of a sum that is a multiple of ten into check digit 0.
  return (10 - somma % 10) % 10 == testo.at(10).unicode() - '0';
}

// The office is the eighth to tenth digits. Text too short or not numeric there becomes office 0
// and fails, which is how a blank number is refused. 12345678903 has office 890 and fails here
// although its check digit is right.
bool ControllaUfficioPartitaIva(const QString& testo) {
  bool ok = false;
  int ufficio = testo.mid(7, 3).toInt(&ok);
  if (!ok) ufficio = 0;
  return (ufficio >= 1 && ufficio <= 100) || ufficio == 120 || ufficio == 121 || ufficio == 888 ||
         ufficio == 999;
}

// A country prefix is recognised only on thirteen characters, two letters followed by a digit;
// other text goes whole to the Italian tests.
bool ControllaPartitaIva(const QString& testo) {
  QString t = Maiuscolo(TogliSpazi(testo));
  if (t.size() == 13 && LetteraAZ(t.at(0)) && LetteraAZ(t.at(1)) && CifraAscii(t.at(2))) {
    if (t.left(2) != QLatin1String("IT")) return true;  // foreign: not tested further
    t = t.mid(2);
  }
  return ControllaCifraPartitaIva(t) && ControllaUfficioPartitaIva(t);
}

// With default "IT", "de 123" gives "DE" and "123". If anything but digits follows the prefix, the
// split is dropped: "ab12c" gives the default country and "ab12c" in its typed case. paese must
// not be the same object as paeseDefault, because it is written before the default is read again.
void DividiPartitaIva(const QString& testo, const QString& paeseDefault, QString& paese,
                      QString& numero) {
  const QString senzaSpazi = TogliSpazi(testo);
  const QString maiuscolo = Maiuscolo(senzaSpazi);
  paese = paeseDefault;
  QString resto = maiuscolo;
  if (maiuscolo.size() >= 2 && LetteraAZ(maiuscolo.at(0)) && LetteraAZ(maiuscolo.at(1))) {
    paese = maiuscolo.left(2);
    resto = maiuscolo.mid(2);
  }
  bool soloCifre = true;
  for (QChar c : resto)
    if (!CifraAscii(c)) soloCifre = false;
  if (soloCifre) {
    numero = resto;
  } else {
    paese = paeseDefault;
    numero = senzaSpazi;
  }
}

// Needs upper-case text without blanks: any other character among the first fifteen gives "*".
// Letters and digits share the table index, A and 0 both being 0. Fifteen "A" add 1 at eight odd
// positions, so the sum is 8 and the result "I".
QChar CarattereControlloCodFisc(const QString& testo) {
  if (Vuoto(testo) || testo.size() < 15) return QLatin1Char('*');
  int somma = 0;
  for (int i = 0; i < 15; ++i) {
    const QChar c = testo.at(i);
    int valore = 0;
    if (LetteraAZ(c))
      valore = c.unicode() - 'A';
    else if (CifraAscii(c))
      valore = c.unicode() - '0';
    else
      return QLatin1Char('*');
    somma += (i % 2 == 0) ? TabellaDispariCodFisc[valore] : valore;  // i even: odd position
  }
  return QChar(static_cast<char16_t>('A' + somma % 26));
}

bool ControllaCodiceFiscale(const QString& testo) {
  if (testo.size() != 16) return false;
  // "*" says the first fifteen give no check character: it never matches a last "*".
  const QChar controllo = CarattereControlloCodFisc(testo);
  return controllo != QLatin1Char('*') && testo.at(15) == controllo;
}

bool ControllaCodiceFiscalePulito(const QString& testo) {
  return ControllaCodiceFiscale(Maiuscolo(TogliSpazi(testo)));
}

// For 12345670 the odd positions give 3 x (1+3+5+7) = 48 and the even ones 2+4+6 = 12; the sum 60
// leaves no remainder, so the check digit is 0.
bool ControllaEan(const QString& testo) {
  const QByteArray b = testo.toLatin1().left(24);
  const int n = b.size();
  if (n != 8 && n != 13) return false;
  int somma = 0;
  for (int i = 0; i < n - 1; ++i) {
    const int d = static_cast<unsigned char>(b.at(i)) - '0';
    const int posizione = i + 1;
    // EAN-13: even positions weigh 3; EAN-8: odd positions weigh 3.
    const bool triplo = (n == 13) ? (posizione % 2 == 0) : (posizione % 2 == 1);
    somma += triplo ? 3 * d : d;
  }
  const int resto = somma % 10;
  const int controllo = resto == 0 ? 0 : 10 - resto;
  return controllo == static_cast<unsigned char>(b.at(n - 1)) - '0';
}

bool ControllaEanNumero(double valore) {
  if (!std::isfinite(valore)) return false;
  // Fixed notation without decimals writes out all the digits, where an exponent would break the
  // length test.
  return ControllaEan(QString::number(std::round(valore), 'f', 0));
}

QString TrasformaTesto(const QString& testo, int tipo) {
  if (tipo <= 0 || tipo > 13 || Vuoto(testo)) return testo;
  auto maiuscolaSeAZ = [](QString& t, int i) {
    const QChar c = t.at(i);
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) t[i] = c.toUpper();
  };
  switch (tipo) {
    case TrasfMaiuscolo:
      return Maiuscolo(testo);
    case TrasfMinuscolo:
      return Minuscolo(testo);
    case TrasfPrimaMaiuscola: {
      QString t = Minuscolo(testo);
      if (!t.isEmpty()) maiuscolaSeAZ(t, 0);
      return t;
    }
    case TrasfParoleMaiuscole: {
      QString t = Minuscolo(testo);
      // Only a space starts a new word; a letter after an apostrophe or a hyphen stays lower-case.
      for (int i = 0; i < t.size(); ++i)
        if (i == 0 || t.at(i - 1) == QLatin1Char(' ')) maiuscolaSeAZ(t, i);
      return t;
    }
    case TrasfNomeProprio: {
      QString t;
      NormalizzaMaiuscole(MaiuscoloAscii(testo), t);
      return t;
    }
    case TrasfNomeProprioPrimaMinuscola: {
      QString t;
      NormalizzaMaiuscole(MaiuscoloAscii(testo), t);
      if (!t.isEmpty() && LetteraAZ(t.at(0))) t[0] = t.at(0).toLower();
      return t;
    }
    case TrasfNumeroPunto: {
      QString t = testo;
      // The dots must go before the comma becomes one, or the decimal point would be removed too:
      // "1.234,50" becomes "1234.50".
      t.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
      t.replace(QLatin1Char(','), QLatin1Char('.'));
      return t;
    }
    case TrasfNumeroSenzaSeparatori: {
      QString t = testo;
      return t.remove(QLatin1Char('.')).remove(QLatin1Char(' '));
    }
    case TrasfSoloCifre:
      return SoloCifre(testo);
    case TrasfAlfanumerici:
      return SoloAlfanumerici(testo);
    case TrasfAlfanumericiSpazi:
      return SoloAlfanumericiSpazi(testo);
    case TrasfCifreIniziali:
      return SoloCifreIniziali(testo);
    case TrasfSoloLettere:
      return SoloLettere(testo);
    default:
      return testo;
  }
}

QString TrasformaCampo(const RecArchivio* archivio, const QString& testo, int posizione) {
  if (archivio == nullptr || posizione < 1 || posizione > archivio->Arita ||
      posizione > MaxCampiArchivio)
    return testo;
  const INF_CAMPI& campo = archivio->DatiCampi[static_cast<std::size_t>(posizione)];
  // NUMOK is tested because ARRNM has another use on numeric fields: TastoCella passes it to the
  // number reformatting.
  if (campo.NUMOK != 0 || campo.ARRNM < 1 || campo.ARRNM > 6 || Vuoto(testo)) return testo;
  return TrasformaTesto(testo, campo.ARRNM);
}

QString ApplicaTrasformazione(const QString& testo) {
  return PulisciTesto(TrasformaTesto(testo, FormatoUnitaMisura));
}

// A blank country counts as Italy.
bool PaeseEstero(const QString& testo) {
  const QString t = Maiuscolo(PulisciTesto(testo));
  return !t.isEmpty() && t != QLatin1String("IT");
}

QString CapEstero(const QString& /*testo*/) {
  return QStringLiteral("00000");
}

QString TagliaCampoLungo(const QString& testo, int lunghezzaMassima) {
  QString t = PulisciTesto(testo);
  if (t.size() > lunghezzaMassima) {
    ErroreTradotto(QStringLiteral(" Campo troppo lungo"));
    // A negative maximum is treated as 0 and leaves an empty text.
    t.truncate(qMax(0, lunghezzaMassima));
  }
  return t;
}

}  // namespace qo

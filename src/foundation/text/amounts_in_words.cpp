/*
 * Writes numbers as Italian words and rewrites the capitals of names and titles. For an amount,
 * ImportoInLettere rounds the fraction to the decimals of the format code, carries into the
 * integer part if needed, and has InteroInLettere spell the integer in groups of up to three
 * digits through ScriviGruppo. For capitals, a first pass decides the initials of the words and
 * MinuscoleArticoli then lowers the articles and prepositions. The tables are constant and no
 * state is kept between calls; results come back through reference parameters.
 */
#include "foundation/text/amounts_in_words.h"

#include "foundation/files/file_names.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qo {

namespace {

// Indexed by the hundreds digit minus 1, since a zero digit has no word.
const char* const kCentinaia[9] = {"cento",        "duecento",    "trecento",
                                   "quattrocento", "cinquecento", "seicento",
                                   "settecento",   "ottocento",   "novecento"};
const char* const kDaDieciADiciannove[10] = {"dieci",       "undici",    "dodici", "tredici",
                                             "quattordici", "quindici",  "sedici", "diciassette",
                                             "diciotto",    "diciannove"};
// Starts at twenty, so the index is the tens digit minus 2; 10 to 19 have words of their own.
const char* const kDecine[8] = {"venti",    "trenta",   "quaranta", "cinquanta",
                                "sessanta", "settanta", "ottanta",  "novanta"};
const char* const kUnita[9] = {"uno", "due",   "tre",  "quattro", "cinque",
                               "sei", "sette", "otto", "nove"};

struct Grandezza {
  int64_t valore;
  const char* plurale;  // after a group above one
  const char* uno;      // in place of the group when it is one
};
// Largest first: InteroInLettere takes each group off the rest before it tries the next magnitude.
const Grandezza kGrandezze[3] = {{1000000000, "miliardi", "unmiliardo"},
                                 {1000000, "milioni", "unmilione"},
                                 {1000, "mila", "mille"}};

// Written with a capital initial, the form the passes before MinuscoleArticoli leave behind.
const char* const kArticoli[] = {"Il", "Lo",  "La", "I",   "Gli", "Le",  "Di",  "A",     "Da",
                                 "In", "Con", "Su", "Per", "Tra", "Fra", "Un",  "Una",   "Uno",
                                 "In", "E",   "O",  "U",   "Dal", "Dai", "Del", "Dagli", "Degli"};

bool Vocale(QChar c) {
  return c == u'a' || c == u'e' || c == u'i' || c == u'o' || c == u'u';
}

// Appends a word, dropping the last vowel of the text before a word that starts with a
// vowel (venti + otto = ventotto), but never after a magnitude word.
void AggiungiConElisione(QString& testo, const QString& parola) {
  // The emptiness tests come first because back() and front() need at least one character.
  if (!testo.isEmpty() && !parola.isEmpty() && !testo.endsWith(QLatin1String("miliardi")) &&
      !testo.endsWith(QLatin1String("milioni")) && !testo.endsWith(QLatin1String("mila")) &&
      Vocale(testo.back()) && Vocale(parola.front())) {
    testo.chop(1);
  }
  testo += parola;
}

// A group of 0 to 999 in words; empty for 0. Elision applies inside the group only, so
// the words of a group join a magnitude word whole (milleuno, unmilioneottocento).
QString ScriviGruppo(int gruppo) {
  QString testo;
  // The group must not exceed 999, or the index runs past the table. Traced for 128: "cento", then
  // "centoventi", then "centoventotto", the "i" dropped before "otto".
  if (gruppo >= 100) AggiungiConElisione(testo, QString::fromLatin1(kCentinaia[gruppo / 100 - 1]));
  const int resto = gruppo % 100;
  if (resto >= 10 && resto <= 19) {
    AggiungiConElisione(testo, QString::fromLatin1(kDaDieciADiciannove[resto - 10]));
  } else {
    if (resto >= 20) AggiungiConElisione(testo, QString::fromLatin1(kDecine[resto / 10 - 2]));
    if (resto % 10 != 0) AggiungiConElisione(testo, QString::fromLatin1(kUnita[resto % 10 - 1]));
  }
  return testo;
}

// What the digits form writes for an amount without a fraction; empty for none.
QString TestoZeroPerCodice(int codice) {
  switch (codice) {
    case 12:
    case 20:
      return QStringLiteral("00");
    case 15:
      return QStringLiteral("000");
    case 18:
      return QStringLiteral("0000");
    case 22:
      return QStringLiteral("0");
    case 27:
      return QStringLiteral("000000");
    case 31:
      return QStringLiteral("00000000");
    default:
      // An empty text tells ImportoInLettere to write the integer words alone, without separator.
      return QString();
  }
}

QString Parole(double valore) {
  QString testo;
  InteroInLettere(testo, valore);
  return testo;
}

// Rewrites the words gathered from capital letters and points.
QString ScriviParola(const QString& parola, bool romaniOk) {
  // Covers the empty runs that RiscriviMaiuscole passes between other characters, and single
  // letters, which keep their capital.
  if (parola.size() < 2) return parola;
  // Only the letters are tested, not whether they form a valid numeral. A point in the word makes
  // it an ordinary one.
  if (romaniOk) {
    bool romano = true;
    for (QChar c : parola) {
      if (c != u'I' && c != u'V' && c != u'X') {
        romano = false;
        break;
      }
    }
    if (romano) return parola;
  }
  QString risultato = parola;
  for (int i = 1; i < risultato.size(); ++i) {
    const QChar c = risultato.at(i);
    if (c >= u'A' && c <= u'Z') risultato[i] = QChar(c.unicode() + (u'a' - u'A'));
  }
  return risultato;
}

// Cuts the text into runs of A to Z and points; any other character ends a run and is copied as it
// is. D'ANGELO is therefore two runs and becomes D'Angelo, while S.R.L. is one run and becomes
// S.r.l.
QString RiscriviMaiuscole(const QString& testo, bool romaniOk) {
  QString risultato;
  QString parola;
  for (QChar c : testo) {
    if ((c >= u'A' && c <= u'Z') || c == u'.') {
      parola += c;
    } else {
      risultato += ScriviParola(parola, romaniOk);
      parola.clear();
      risultato += c;
    }
  }
  // A text that ends in a capital has no later character to close its last run; without this call
  // that word would be lost.
  risultato += ScriviParola(parola, romaniOk);
  return risultato;
}

// The letters a to z and à, è, é, ì, ò, ù. The accented ones count as the start of a word, but
// InizialiMaiuscole leaves them in lower case.
bool LetteraIniziale(QChar c) {
  return (c >= u'a' && c <= u'z') || c == QChar(0xE0) || c == QChar(0xE8) || c == QChar(0xE9) ||
         c == QChar(0xEC) || c == QChar(0xF2) || c == QChar(0xF9);
}

}  // namespace

void InteroInLettere(QString& testo, double valore) {
  testo.clear();
  // No words for an amount of 10^12 or more, nor for a value that is not a number.
  if (!std::isfinite(valore) || std::fabs(valore) >= 1e12) return;
  int64_t resto = static_cast<int64_t>(std::fabs(valore));
  QString parole;
  for (const Grandezza& g : kGrandezze) {
    const int64_t gruppo = resto / g.valore;
    if (gruppo >= 1) {
      // The singular word replaces the group: 1234 gives "mille" and then "duecentotrentaquattro",
      // while 2001 gives "due", "mila" and "uno".
      if (gruppo == 1) {
        parole += QString::fromLatin1(g.uno);
      } else {
        parole += ScriviGruppo(static_cast<int>(gruppo)) + QString::fromLatin1(g.plurale);
      }
      resto -= gruppo * g.valore;
    }
  }
  if (resto >= 1) parole += ScriviGruppo(static_cast<int>(resto));
  parole = PulisciTesto(parole);
  // Nothing was spelled, so the integer part is 0. A value such as -0.5 gets no sign here;
  // ImportoInLettere adds it.
  if (parole.isEmpty()) {
    testo = QStringLiteral("zero");
  } else {
    testo = (valore < 0 ? QStringLiteral("-") : QString()) + parole;
  }
}

void ImportoInLettere(int codice, int stile, QString& testo, double importo) {
  testo.clear();
  if (std::isnan(importo)) return;
  double intero = std::trunc(importo);
  double frazione = std::fabs(importo - intero);
  // The negated test also catches an infinite amount, whose fraction is not a number.
  if (!(frazione <= 0.9999999)) frazione = 0;

  const int decimali = std::max(0, DecimaliCodice(codice));
  // Half a unit of the last decimal, 0.005 for two decimals. A smaller fraction would round to
  // nothing, so the amount then counts as whole.
  const double minimo = decimali > 0 ? 5.0 / PotenzaDieci(decimali + 1) : 0;
  bool conFrazione = decimali > 0 && frazione >= minimo;
  int64_t n = 0;
  if (conFrazione) {
    const double scala = PotenzaDieci(decimali);
    // Adding the half before cutting rounds to the nearest unit: with two decimals 0.56 gives 56,
    // and 0.996 gives 100, which carries below.
    n = static_cast<int64_t>(std::floor((frazione + minimo) * scala));
    // A fraction that rounds up to a whole unit carries into the integer part.
    if (n >= static_cast<int64_t>(scala)) {
      intero += importo < 0 ? -1 : 1;
      conFrazione = false;
    }
  }

  QString parole = Parole(intero);
  // The sign of an amount between -1 and 0 is kept in front of "zero".
  if (importo < 0 && intero == 0 && conFrazione) parole = QStringLiteral("-") + parole;

  if (conFrazione) {
    // Counts the leading zeros that the number n has lost. With three decimals, n = 7 is below 10
    // and below 100, so two zeros go in front: 007.
    int zeri = 0;
    int64_t potenza = 10;
    for (int k = 1; k <= decimali - 1; ++k, potenza *= 10) {
      if (n < potenza) ++zeri;
    }
    const QString zeriParole = QStringLiteral("zero").repeated(zeri);
    const QString zeriCifre = QStringLiteral("0").repeated(zeri);
    // With two decimals, 1.05 gives "uno,zerocinque", "uno,05", "uno/zerocinque" and "uno/05" for
    // styles 1, 2, 3 and the others.
    switch (stile) {
      case 1:
        testo = parole + u',' + zeriParole + Parole(static_cast<double>(n));
        break;
      case 2:
        testo = parole + u',' + zeriCifre + QString::number(n);
        break;
      case 3:
        testo = parole + u'/' + zeriParole + Parole(static_cast<double>(n));
        break;
      default:
        testo = parole + u'/' + zeriCifre + QString::number(n);
        break;
    }
    return;
  }

  const QString zero = TestoZeroPerCodice(codice);
  if (zero.isEmpty()) {
    testo = parole;
    return;
  }
  // The styles in words write a single "zero" however many digits the code has; the digit styles
  // write the text of the table.
  switch (stile) {
    case 1:
      testo = parole + QStringLiteral(",zero");
      break;
    case 2:
      testo = parole + u',' + zero;
      break;
    case 3:
      testo = parole + QStringLiteral("/zero");
      break;
    default:
      testo = parole + u'/' + zero;
      break;
  }
}

void MinuscoleArticoli(const QString& testo, bool mantieniI, QString& risultato) {
  // Only words with a blank on both sides match, so the first and last word keep their capital:
  // "La Casa Di Carta" becomes "La Casa di Carta".
  QString t = testo;
  for (const char* articolo : kArticoli) {
    const QString parola = QString::fromLatin1(articolo);
    if (mantieniI && parola == QLatin1String("I")) continue;
    t = SostituisciTutto(t, u' ' + parola + u' ', u' ' + parola.toLower() + u' ');
  }
  risultato = t;
}

void NormalizzaMaiuscole(const QString& testo, QString& risultato) {
  MinuscoleArticoli(RiscriviMaiuscole(PulisciTesto(testo), true), true, risultato);
}

void TitoloDaMaiuscole(const QString& testo, QString& risultato) {
  // Upper-casing first makes each plain word one run, so capitals inside a word as typed do not
  // survive.
  MinuscoleArticoli(RiscriviMaiuscole(Maiuscolo(testo), false), false, risultato);
}

void InizialiMaiuscole(const QString& testo, QString& risultato) {
  if (testo.isEmpty()) {
    risultato.clear();
    return;
  }
  QString t = Minuscolo(testo);
  bool inizioParola = true;
  // Stops before the last character because the test below reads the one after it; a single letter
  // at the end stays lower case.
  for (int i = 0; i < t.size() - 1; ++i) {
    const QChar c = t.at(i);
    if (inizioParola && LetteraIniziale(c)) {
      // Testing i == 0 first keeps at(i - 1) inside the text. Elsewhere a capital needs a blank
      // before and none after, so the part behind a hyphen stays lower case: "rossi-bianchi"
      // becomes "Rossi-bianchi".
      const bool maiuscola = i == 0 || (t.at(i + 1) != u' ' && t.at(i - 1) == u' ');
      if (maiuscola && c >= u'a' && c <= u'z') t[i] = QChar(c.unicode() - (u'a' - u'A'));
      inizioParola = false;
    }
    if (c == u' ' || c == u',' || c == u'-' || c == u'.' || c == u'_') inizioParola = true;
  }
  MinuscoleArticoli(t, false, risultato);
}

void NomeFileTitolo(const QString& nomeFile, QString& risultato) {
  if (nomeFile.isEmpty()) {
    risultato.clear();
    return;
  }
  InizialiMaiuscole(NomeFileNudo(nomeFile), risultato);
}

}  // namespace qo

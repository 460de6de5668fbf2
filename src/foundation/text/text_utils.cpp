/*
 * Trims, pads, filters, splits, joins and compares short texts, one UTF-16 unit at a time. Two
 * thresholds run through it: codes up to 32 count as blank when trimming or testing for emptiness,
 * while codes below 32 count as controls. The filters share Tieni and the padding shares Spazi;
 * the aligners trim first, so widths apply to the trimmed text. No state is kept here, but
 * NormalizzaDecimali, ChiaveConfronto and CartellaFileODati read program-wide settings, so their
 * results change with them.
 */
#include "foundation/text/text_utils.h"

#include "foundation/globals.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/settings/system_settings.h"

#include <algorithm>

namespace qo {

namespace {

// Covers the blank itself (32) besides tab, CR and LF; a no-break space (160) is not included and
// survives trimming.
bool SottoTrentatre(QChar c) {
  return c.unicode() <= 32;
}
// Stops short of 32, so filters built on this test keep ordinary blanks.
bool Controllo(QChar c) {
  return c.unicode() < 32;
}
bool Alfanumerico(QChar c) {
  return LetteraAscii(c) || CifraAscii(c);
}
bool CarattereNumerico(QChar c) {
  const char16_t u = c.unicode();
  return u == ' ' || u == '+' || u == ',' || u == '-' || u == '.' || CifraAscii(c);
}

// Keeps the accepted characters in their order. The reserve covers the longest possible result, so
// appending does not reallocate.
template <typename Pred>
QString Tieni(const QString& testo, Pred tieni) {
  QString risultato;
  risultato.reserve(testo.size());
  for (QChar c : testo)
    if (tieni(c)) risultato.append(c);
  return risultato;
}

// A negative count gives an empty text, which lets the aligners pass width minus length without
// checking for texts wider than the field.
QString Spazi(qsizetype n) {
  return n > 0 ? QString(n, QLatin1Char(' ')) : QString();
}

}  // namespace

// --- Trimming and blank tests.

QString PulisciTesto(const QString& testo) {
  qsizetype inizio = 0;
  qsizetype fine = testo.size();
  while (inizio < fine && SottoTrentatre(testo[inizio])) ++inizio;
  while (fine > inizio && SottoTrentatre(testo[fine - 1])) --fine;
  // For a text of blanks the first loop runs up to fine, so the length here is 0 and the result is
  // empty.
  return testo.mid(inizio, fine - inizio);
}

QString PulisciTestoDestra(const QString& testo) {
  qsizetype fine = testo.size();
  while (fine > 0 && SottoTrentatre(testo[fine - 1])) --fine;
  return testo.left(fine);
}

// Stops at the first character other than code 32, so a leading tab stays, unlike in PulisciTesto.
QString TogliSpaziIniziali(const QString& testo) {
  qsizetype i = 0;
  while (i < testo.size() && testo[i] == QLatin1Char(' ')) ++i;
  return testo.mid(i);
}

// No zero is spared: "007" gives "7" and "000" gives an empty text.
QString TogliZeriIniziali(const QString& testo) {
  qsizetype i = 0;
  while (i < testo.size() && testo[i] == QLatin1Char('0')) ++i;
  return testo.mid(i);
}

QString TogliNonCifreIniziali(const QString& testo) {
  qsizetype i = 0;
  while (i < testo.size() && !CifraAscii(testo[i])) ++i;
  return testo.mid(i);
}

QString TogliNonCifreFinali(const QString& testo) {
  qsizetype fine = testo.size();
  while (fine > 0 && !CifraAscii(testo[fine - 1])) --fine;
  return testo.left(fine);
}

// Uses the same threshold as PulisciTesto, so it is true exactly when trimming would leave
// something.
bool TestoNonVuoto(const QString& testo) {
  return std::any_of(testo.begin(), testo.end(), [](QChar c) { return c.unicode() > 32; });
}

bool TestoVuoto(const QString& testo) {
  return !TestoNonVuoto(testo);
}

// Trimming first removes tabs and line ends at both ends; inside the text just code 32 goes, so an
// inner tab stays.
QString TogliSpazi(const QString& testo) {
  return Tieni(PulisciTesto(testo), [](QChar c) { return c != QLatin1Char(' '); });
}

QString RiduciSpazi(const QString& testo) {
  QString risultato;
  risultato.reserve(testo.size());
  for (qsizetype i = 0; i < testo.size(); ++i) {
    // Looks back in the source rather than in the result, so a run of blanks of whatever length
    // keeps its first one: "a   b" gives "a b".
    if (testo[i] == QLatin1Char(' ') && i > 0 && testo[i - 1] == QLatin1Char(' ')) continue;
    risultato.append(testo[i]);
  }
  return risultato;
}

QString TogliPunti(const QString& testo) {
  return TogliCarattere(QLatin1Char('.'), testo);
}

QString TogliCarattere(QChar carattere, const QString& testo) {
  return Tieni(testo, [carattere](QChar c) { return c != carattere; });
}

// Removes without leaving a blank, so two words parted by a tab are joined; SostituisciControlli
// keeps them apart.
QString TogliControlli(const QString& testo) {
  return Tieni(testo, [](QChar c) { return !Controllo(c); });
}

QString PulisciControlli(const QString& testo) {
  return PulisciTesto(TogliControlli(testo));
}

QString TroncaAlControllo(const QString& testo) {
  qsizetype i = 0;
  while (i < testo.size() && !Controllo(testo[i])) ++i;
  return testo.left(i);
}

// --- Alignment.

QString AllineaDestra(const QString& testo, int larghezza) {
  const QString t = PulisciTesto(testo).left(std::max(larghezza, 0));
  return Spazi(larghezza - t.size()) + t;
}

QString AllineaDestraLibero(const QString& testo, int larghezza) {
  const QString t = PulisciTesto(testo);
  return Spazi(larghezza - t.size()) + t;
}

QString AllineaSinistra(const QString& testo, int larghezza) {
  const QString t = PulisciTesto(testo);
  // Padding before cutting lets one expression serve both cases: a short text gains blanks, a long
  // one is cut, and a width of 0 or less gives an empty text.
  return (t + Spazi(larghezza - t.size())).left(std::max(larghezza, 0));
}

QString Centra(const QString& testo, int larghezza) {
  const QString t = PulisciTesto(testo).left(std::max(larghezza, 0));
  const qsizetype mancanti = larghezza - t.size();
  // An odd blank goes to the right: "abc" in width 6 has 3 missing, 1 on the left and 2 on the
  // right. The floor of 0 covers a negative width.
  const qsizetype sinistra = std::max<qsizetype>(mancanti / 2, 0);
  return Spazi(sinistra) + t + Spazi(mancanti - sinistra);
}

// Mode 1 fills on the left, mode 2 on both sides with the odd character on the right, and other
// values fill on the right. The text is cut to the width first.
QString AllineaConCarattere(const QString& testo, int larghezza, QChar carattere, int modo) {
  const QString t = PulisciTesto(testo).left(std::max(larghezza, 0));
  const qsizetype mancanti = std::max<qsizetype>(larghezza - t.size(), 0);
  auto riempi = [carattere](qsizetype n) { return n > 0 ? QString(n, carattere) : QString(); };
  if (modo == 1) return riempi(mancanti) + t;
  if (modo == 2) return riempi(mancanti / 2) + t + riempi(mancanti - mancanti / 2);
  return t + riempi(mancanti);
}

QString StringaSpazi(int n) {
  return Spazi(n);
}

QString RipetiTesto(const QString& testo, int n) {
  return n > 0 ? testo.repeated(n) : QString();
}

// --- Keeping classes of characters.

QString EstraiCifre(const QString& testo) {
  return Tieni(testo, CifraAscii);
}
QString SoloCifre(const QString& testo) {
  return Tieni(testo, CifraAscii);
}

// Stops at the first character that is not a digit, so "12a34" gives "12" where SoloCifre gives
// "1234".
QString SoloCifreIniziali(const QString& testo) {
  qsizetype i = 0;
  while (i < testo.size() && CifraAscii(testo[i])) ++i;
  return testo.left(i);
}

QString SoloCaratteriNumerici(const QString& testo) {
  return Tieni(testo, CarattereNumerico);
}

QString SoloCifreVirgolaMeno(const QString& testo) {
  return Tieni(testo, [](QChar c) {
    return CifraAscii(c) || c == QLatin1Char(',') || c == QLatin1Char('-');
  });
}

QString SoloAlfanumerici(const QString& testo) {
  return Tieni(testo, Alfanumerico);
}

QString SoloAlfanumericiMaiuscolo(const QString& testo) {
  return MaiuscoloAscii(SoloAlfanumerici(testo));
}

QString SoloAlfanumericiSpazi(const QString& testo) {
  return Tieni(testo, [](QChar c) { return Alfanumerico(c) || c == QLatin1Char(' '); });
}

QString SoloLettere(const QString& testo) {
  return Tieni(testo, LetteraAscii);
}

QString SoloLettereSpazi(const QString& testo) {
  return Tieni(testo, [](QChar c) { return LetteraAscii(c) || c == QLatin1Char(' '); });
}

QString SoloAsciiBase(const QString& testo) {
  // The range ends at "z" (122), so braces, the vertical bar, the tilde and accented letters are
  // dropped.
  return Tieni(testo, [](QChar c) { return c.unicode() >= 32 && c.unicode() <= 122; });
}

QString FiltraCaratteri(const QString& testo, const InsiemeCaratteri& insieme) {
  // The bound is tested before the lookup, so a code of 256 or more is dropped without indexing
  // the set.
  return Tieni(testo, [&insieme](QChar c) { return c.unicode() < 256 && insieme[c.unicode()]; });
}

// --- Testing texts.

bool ContieneCifre(const QString& testo) {
  return std::any_of(testo.begin(), testo.end(), CifraAscii);
}

// An empty text passes, because all_of holds over an empty range; the same goes for
// SoloCaratteriNumericiTest. Callers that need content must test for it separately.
bool SoloAlfanumericiTest(const QString& testo) {
  return std::all_of(testo.begin(), testo.end(), Alfanumerico);
}

bool SoloCaratteriNumericiTest(const QString& testo) {
  return std::all_of(testo.begin(), testo.end(), CarattereNumerico);
}

bool UgualiMaiuscoli(const QString& a, const QString& b) {
  return PulisciTesto(a).toUpper() == PulisciTesto(b).toUpper();
}

// --- Replacing.

QString SostituisciCarattere(const QString& testo, QChar vecchio, QChar nuovo) {
  QString risultato = testo;
  risultato.replace(vecchio, nuovo);
  return risultato;
}

QString SostituisciTutto(const QString& testo, const QString& cercato, const QString& sostituto) {
  // An empty search text is found at position 0 every time, so without this exit the replacement
  // would be inserted.
  if (cercato.isEmpty()) return testo;
  QString risultato = testo;
  // When the replacement holds the searched text, replacing again from the start would
  // never end: one replacement only.
  if (cercato == sostituto || sostituto.contains(cercato)) {
    const qsizetype p = risultato.indexOf(cercato);
    if (p >= 0) risultato.replace(p, cercato.size(), sostituto);
    return risultato;
  }
  // Each search starts again from the beginning, so a replacement that forms a new
  // occurrence is replaced in turn ("aaaa", "aa" -> "a" gives "a").
  for (int conta = 0; conta < 10001; ++conta) {
    // Each pass replaces the first occurrence still present. The count limit ends pairs that would
    // feed themselves without the replacement holding the searched text, such as "ab" -> "bbaa".
    const qsizetype p = risultato.indexOf(cercato);
    if (p < 0) break;
    risultato.replace(p, cercato.size(), sostituto);
  }
  return risultato;
}

// Works on the text alone, without reading a number: "12,50" gives "-12,50" and back again. A
// blank text stays empty instead of becoming a lone minus.
QString CambiaSegnoTesto(const QString& testo) {
  const QString t = PulisciTesto(testo);
  if (t.isEmpty()) return t;
  if (t.startsWith(QLatin1Char('-'))) return t.mid(1);
  return QLatin1Char('-') + t;
}

QString CodificaAmpersand(const QString& testo) {
  QString risultato = testo;
  // Runs in one pass, so the ampersands it inserts are not encoded again; an entity already in the
  // text is encoded a second time.
  risultato.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
  return risultato;
}

QString TestoTraParentesiQuadre(const QString& testo) {
  const qsizetype a = testo.indexOf(QLatin1Char('['));
  const qsizetype b = testo.indexOf(QLatin1Char(']'));
  // Compares the first "[" with the first "]", so "x]y[z]" gives an empty text although a pair
  // follows.
  if (a < 0 || b < 0 || a > b) return QString();
  return testo.mid(a + 1, b - a - 1);
}

QString TogliParentesiQuadre(const QString& testo) {
  QString t = PulisciTesto(testo);
  const qsizetype a = t.indexOf(QLatin1Char('['));
  const qsizetype b = t.indexOf(QLatin1Char(']'));
  // Removes the first pair together with what it encloses; a text without a "[" before its first
  // "]" is just trimmed.
  if (a >= 0 && b >= 0 && a < b) t.remove(a, b - a + 1);
  return t;
}

// Makes the comma the decimal mark and drops the thousands points. A point counts as decimal when
// there is no comma and it opens the text, follows a leading "0" or "-0", or stands before the
// last one or two characters: "12.5" gives "12,5" and "1.234.50" gives "1234,50".
QString NormalizzaDecimali(const QString& testo) {
  if (!testo.contains(QLatin1Char('.'))) return testo;
  QString t = testo;
  const qsizetype n = t.size();
  if (!t.contains(QLatin1Char(','))) {
    if (t.startsWith(QLatin1Char('.'))) {
      t = QStringLiteral("0,") + t.mid(1);
    } else if (t.startsWith(QLatin1String("0."))) {
      t[1] = QLatin1Char(',');
    } else if (t.startsWith(QLatin1String("-0."))) {
      t[2] = QLatin1Char(',');
    } else if (n > 2 && t[n - 2] == QLatin1Char('.')) {
      t[n - 2] = QLatin1Char(',');
    } else if (n > 3 && t[n - 3] == QLatin1Char('.')) {
      t[n - 3] = QLatin1Char(',');
    }
  }
  // The separator settings other than blank (1) and none (2) act as the point.
  const bool puntoMigliaia = SeparatoreMigliaia != 1 && SeparatoreMigliaia != 2;
  // Decides the points still left. "1.234,56" has a comma, so it gives "1234,56"; "1.234" gives
  // "1234" when the point separates thousands, but "1,234" when the setting is 1 or 2.
  if (puntoMigliaia || t.contains(QLatin1Char(','))) {
    t.remove(QLatin1Char('.'));
  } else {
    t.replace(QLatin1Char('.'), QLatin1Char(','));
  }
  return t;
}

QString InvertiTesto(const QString& testo) {
  QString risultato = testo;
  std::reverse(risultato.begin(), risultato.end());
  return risultato;
}

// Keeps the length, so character positions still match those of the source. The copy comes first
// and testo is not read again, so both arguments may be the same variable.
void SostituisciControlli(const QString& testo, QString& risultato) {
  risultato = testo;
  for (QChar& c : risultato) {
    if (c.unicode() < 32) c = QLatin1Char(' ');
  }
}

void PuntoEVirgolaInVirgola(const QString& testo, QString& risultato) {
  risultato = testo;
  risultato.replace(QLatin1Char(';'), QLatin1Char(','));
}

// Type 1 strips double quotes and type 2 single ones; another type returns the text as it is.
void TogliVirgolette(int tipo, const QString& testo, QString& risultato) {
  risultato = testo;
  QChar virgoletta;
  if (tipo == 1) {
    virgoletta = QLatin1Char('"');
  } else if (tipo == 2) {
    virgoletta = QLatin1Char('\'');
  } else {
    return;
  }
  if (risultato.startsWith(virgoletta)) risultato.remove(0, 1);
  // The ends are tested separately, so an unpaired quote goes too. A text made of one quote is
  // already empty here and nothing more is cut.
  if (risultato.endsWith(virgoletta)) risultato.chop(1);
}

// --- Joining and choosing.

QString UnisciConSpazio(const QString& a, const QString& b) {
  // Tests emptiness rather than blankness, so a text of blanks still counts as a part and gets the
  // joining blank; UnisciConSeparatore treats it as missing.
  if (!a.isEmpty() && !b.isEmpty()) return a + QLatin1Char(' ') + b;
  return a.isEmpty() ? b : a;
}

QString UnisciConSeparatore(const QString& a, const QString& separatore, const QString& b) {
  if (TestoNonVuoto(a) && TestoNonVuoto(b)) return a + separatore + b;
  // With a blank part the separator is left out, but the blanks of that part are kept.
  return a + b;
}

// The first text decides: when it is blank, b is dropped as well. UnisciSeSecondo does the same
// with the second text deciding.
QString UnisciSePrimo(const QString& a, const QString& b) {
  return TestoNonVuoto(a) ? a + QLatin1Char(' ') + b : QString();
}

void DividiInDueParti(QString& primo, QString& secondo, const QString& testo) {
  // Works on a copy, so primo or secondo may be the same variable as testo.
  QString resto = testo;
  // The cuts follow one another: what comes after the first colon is then cut after its first
  // point, which drops a leading caption. "Tel.: 06-123" leaves " 06-123".
  for (const QChar separatore : {QLatin1Char(':'), QLatin1Char('.')}) {
    const qsizetype i = resto.indexOf(separatore);
    if (i >= 0) resto = resto.mid(i + 1);
  }
  resto = resto.trimmed();
  // A hyphen wins over an earlier blank: "10 20-30" splits into "10 20" and "30". Without either,
  // the whole rest goes to primo.
  qsizetype taglio = resto.indexOf(QLatin1Char('-'));
  if (taglio < 0) taglio = resto.indexOf(QLatin1Char(' '));
  if (taglio < 0) {
    primo = resto;
    secondo.clear();
    return;
  }
  primo = resto.left(taglio).trimmed();
  secondo = resto.mid(taglio + 1).trimmed();
}

QString UnisciSeSecondo(const QString& a, const QString& b) {
  return TestoNonVuoto(b) ? a + QLatin1Char(' ') + b : QString();
}

QString PrefissoSePieno(const QString& prefisso, const QString& testo) {
  return TestoNonVuoto(testo) ? prefisso + testo : QString();
}

QString AccodaSePieno(const QString& testo, const QString& suffisso) {
  return TestoNonVuoto(testo) ? testo + suffisso : QString();
}

// Leaves out the signs of blank parts: "3", "4", "7" gives "3 + 4 = 7", and a blank b gives "3 =
// 7". When a and b are both blank, c comes back alone, without the equals sign.
QString ComponiSomma(const QString& a, const QString& b, const QString& c) {
  QString somma;
  if (TestoNonVuoto(a) && TestoNonVuoto(b)) {
    somma = a + QStringLiteral(" + ") + b;
  } else if (TestoNonVuoto(a)) {
    somma = a;
  } else if (TestoNonVuoto(b)) {
    somma = b;
  } else {
    return c;
  }
  if (TestoNonVuoto(c)) somma += QStringLiteral(" = ") + c;
  return somma;
}

// The separator follows the last character too, so "12" with a blank gives "1 2 " and each
// character takes the same width.
QString SpaziaCaratteri(const QString& testo, const QString& separatore) {
  QString risultato;
  risultato.reserve(testo.size() * (1 + separatore.size()));
  for (QChar c : testo) {
    risultato.append(c);
    risultato.append(separatore);
  }
  return risultato;
}

// Part 1 is what precedes the comma, part 2 what follows it, and other values take the whole
// amount with its comma. The filter has already removed thousands points: "1.234,50" gives "1 2 3
// 4 " for part 1 and "5 0 " for part 2. Without a comma, part 2 is empty.
QString CifreSpaziate(const QString& importo, int parte) {
  QString t = SoloCifreVirgolaMeno(importo);
  const qsizetype virgola = t.indexOf(QLatin1Char(','));
  if (parte == 1) {
    if (virgola >= 0) t = t.left(virgola);
  } else if (parte == 2) {
    t = virgola >= 0 ? t.mid(virgola + 1) : QString();
  }
  return SpaziaCaratteri(t, QStringLiteral(" "));
}

QString TestoODefault(const QString& testo, const QString& predefinito) {
  return TestoVuoto(testo) ? predefinito : testo;
}

// A blank path gives predefinito, while a bare file name, having no folder, gives DirDati.
QString CartellaFileODati(const QString& percorso, const QString& predefinito) {
  if (TestoVuoto(percorso)) return predefinito;
  // The folder part: up to the last path or drive separator, without the final
  // separator unless it is the root ("/", "C:\").
  auto separatore = [](QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':');
  };
  qsizetype i = percorso.size() - 1;
  while (i >= 0 && !separatore(percorso[i])) --i;
  if (i < 0) return DirDati;
  // Steps back over the final separator unless that would change the meaning: "C:\dati\a.txt"
  // gives "C:\dati", but "C:\a.txt" keeps "C:\" because a colon stands before the backslash, and
  // "C:a.txt" keeps "C:".
  if (i > 0 && percorso[i] != QLatin1Char(':') && !separatore(percorso[i - 1])) --i;
  const QString cartella = percorso.left(i + 1);
  return cartella.isEmpty() ? DirDati : cartella;
}

QString VuotoSe(const QString& testo, bool condizione) {
  return condizione ? QString() : testo;
}

QString TestoSe(const QString& testo, bool condizione) {
  return condizione ? testo : QString();
}

QString ScegliTesto(const QString& a, const QString& b, bool condizione) {
  return condizione ? a : b;
}

QString ScegliTestoSeUno(const QString& a, const QString& b, int n) {
  return n == 1 ? a : b;
}

int ScegliIntero(int a, int b, bool condizione) {
  return condizione ? a : b;
}

// The bars enclose the trimmed text, so a blank field gives "||".
void CampoIsolato(const QString& testo, QString& risultato) {
  risultato = QLatin1Char('|') + PulisciTesto(testo) + QLatin1Char('|');
}

// --- Wrapping and shortening.

void SpezzaRiga(QString& testo, int n, QString& riga) {
  testo = PulisciTesto(testo);
  if (n >= 2 && testo.size() <= n) {
    riga = testo;
    testo.clear();
    return;
  }
  // Here testo is left with its content, so a loop that waits for it to become empty needs n of 1
  // or more.
  if (n <= 0) {
    riga.clear();
    return;
  }
  // The last blank at a 1-based position up to n; without one the cut is n.
  qsizetype taglio = n;
  // The start is limited to the text's length, because with n = 1 an empty text also gets here.
  for (qsizetype i = std::min<qsizetype>(n, testo.size()) - 1; i >= 0; --i) {
    if (testo[i] == QLatin1Char(' ')) {
      taglio = i + 1;
      break;
    }
  }
  // The blank at the cut stays at the end of riga; further blanks at the start of testo go when
  // the next call trims it.
  riga = testo.left(taglio);
  testo = testo.mid(taglio);
}

// The three dots come on top of n, so the result can reach n + 3 characters. With n = 14, "Via
// Giuseppe Verdi" is cut at the blank in position 13 and gives "Via Giuseppe...".
QString AbbreviaTesto(const QString& testo, int n) {
  if (n <= 0) return QString();
  const QString t = RiduciSpazi(PulisciTesto(testo));
  if (t.size() <= n) return t;
  // A blank from position n down to n div 2 (1-based); else the cut is at n.
  qsizetype taglio = n;
  // Stopping at half of n avoids a very short result: with n = 10 the blank in position 4 is too
  // early, so the word is cut and gives "Via Giusep...". The text is longer than n here, so the
  // index stays within it.
  for (qsizetype p = n; p >= std::max(n / 2, 1); --p) {
    if (t[p - 1] == QLatin1Char(' ')) {
      taglio = p;
      break;
    }
  }
  return PulisciTesto(t.left(taglio)) + QStringLiteral("...");
}

// --- Numbered labels.

int ContaCarattere(const QString& testo, QChar carattere) {
  return static_cast<int>(testo.count(carattere));
}

QString PrefissoNumerazione(const QString& etichetta) {
  // Searching from the end lets the name itself hold the sign: "A#1 #7" has the prefix "A#1".
  const qsizetype cancelletto = etichetta.lastIndexOf(QLatin1Char('#'));
  const QString prefisso = PulisciTesto(cancelletto >= 0 ? etichetta.left(cancelletto) : etichetta);
  // A label of digits alone is itself the number, so it has no prefix; NumeroNumerazione then
  // reads the digits from the whole label.
  if (prefisso.isEmpty() || SoloCifre(prefisso).size() == prefisso.size()) return QString();
  return prefisso;
}

QString NumeroNumerazione(const QString& etichetta) {
  const qsizetype cancelletto = etichetta.lastIndexOf(QLatin1Char('#'));
  if (cancelletto < 0) return SoloCifre(etichetta);
  // Reads digits from at most 20 characters after the last sign, so digits in the prefix do not
  // mix with the number.
  return SoloCifre(etichetta.mid(cancelletto + 1, 20));
}

// Replaces an existing number instead of adding a second one, because the prefix ends before the
// last sign. A label without a prefix becomes the number alone.
QString NumeraEtichetta(const QString& etichetta, int n) {
  QString numero;
  FormattaNumero(0, true, numero, n);
  const QString prefisso = PrefissoNumerazione(etichetta);
  if (TestoNonVuoto(prefisso)) return prefisso + QStringLiteral("  #") + numero;
  return numero;
}

// --- A person's name.

int PosizioneCognome(QString& nome) {
  const qsizetype asterisco = nome.indexOf(QLatin1Char('*'));
  if (asterisco >= 0) {
    // The asterisk marks the cut explicitly and wins over the blanks. It is overwritten in the
    // caller's text, so a second call on the same variable goes by the blanks.
    nome[asterisco] = QLatin1Char(' ');
    return static_cast<int>(asterisco + 1);
  }
  const qsizetype primo = nome.indexOf(QLatin1Char(' '));
  const int p = static_cast<int>(primo + 1);  // 0 without a blank
  // p is the first word's length plus one, so below 4 means at most two letters; distanza likewise
  // counts one blank, so 4 means three letters.
  if (primo >= 0 && p < 4) {
    // A short first word (DE, DI, LA ...) belongs to the surname when the second word
    // has three letters or more.
    const qsizetype secondo = nome.indexOf(QLatin1Char(' '), primo + 1);
    if (secondo >= 0) {
      const int distanza = static_cast<int>(secondo - primo);
      if (distanza >= 4) return p + distanza - 1;
    }
  }
  return p;
}

// Alters nome just as PosizioneCognome does; without a marker or a blank the result is "0".
QString PosizioneCognomeTesto(QString& nome) {
  return QString::number(PosizioneCognome(nome));
}

// --- Sorting.

QString ChiaveConfronto(const QString& testo) {
  // Maiuscolo(SoloAlfanumerici) in one pass, for the sorts that make a key per element.
  const bool soloAlfanumerici = OrdinaSoloAlfanumericiOk;
  // The source length is enough room, since each character writes at most one unit, even through
  // QChar::toUpper. Positions from n on are uninitialized until truncate cuts them off.
  QString chiave(testo.size(), Qt::Uninitialized);
  QChar* uscita = chiave.data();
  qsizetype n = 0;
  for (const QChar c : testo) {
    // With the setting off, punctuation and blanks stay in the key and count in the order.
    if (soloAlfanumerici && !Alfanumerico(c)) continue;
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z') {
      uscita[n++] = QChar(char16_t(u - 32));
    } else if (u < 0x80) {
      uscita[n++] = c;
    } else {
      uscita[n++] = c.toUpper();
    }
  }
  chiave.truncate(n);
  return chiave;
}

bool ConfrontaTesti(bool numerico, bool crescente, const QString& a, const QString& b) {
  if (numerico) {
    bool errore = false;
    // Filtering first lets a value with a unit or symbol be read as a number: "12,50 kg" is read
    // from "12,50 ".
    const double va = ConvertiRealeFlag(SoloCaratteriNumerici(a), 17, errore);
    const double vb = ConvertiRealeFlag(SoloCaratteriNumerici(b), 17, errore);
    // Equal values answer false in both directions, as a sort's strict comparison requires. When
    // errore is set, the text keys below decide instead.
    if (!errore) return crescente ? !(va >= vb) : va > vb;
  }
  const QString ka = ChiaveConfronto(a);
  const QString kb = ChiaveConfronto(b);
  // QString compares code unit by code unit, independent of the locale.
  return crescente ? ka < kb : ka > kb;
}

// Replaces the colour after the last "#" or adds one: "Rosso #255" with 128 gives "Rosso #128".
// What precedes the sign, if made of digits alone, counts as an old colour and is dropped, so
// "255" gives "128".
QString TestoConColore(const QString& testo, int colore) {
  const qsizetype cancelletto = testo.lastIndexOf(QLatin1Char('#'));
  QString resto = PulisciTesto(cancelletto >= 0 ? testo.left(cancelletto) : testo);
  if (std::all_of(resto.begin(), resto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
    resto.clear();
  if (resto.isEmpty()) return QString::number(colore);
  return resto + QStringLiteral(" #") + QString::number(colore);
}

}  // namespace qo

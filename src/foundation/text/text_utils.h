#pragma once

// Text routines used everywhere: trimming and blank tests, fixed-width alignment,
// character classes, replacing, joining, lines of a text, word wrap, numbered labels and the
// sort key.
// "Below 33" means a code of 32 or less (blank and control characters); letters are
// the ASCII letters only.

#include <QChar>
#include <QString>
#include <QStringList>

#include <bitset>

namespace qo {

// A set of the 256 single-byte characters, for FiltraCaratteri.
using InsiemeCaratteri = std::bitset<256>;

// --- Trimming and blank tests.
QString PulisciTesto(const QString& testo);
QString PulisciTestoDestra(const QString& testo);
QString TogliSpaziIniziali(const QString& testo);
QString TogliZeriIniziali(const QString& testo);
QString TogliNonCifreIniziali(const QString& testo);
QString TogliNonCifreFinali(const QString& testo);
bool TestoNonVuoto(const QString& testo);
bool TestoVuoto(const QString& testo);
QString TogliSpazi(const QString& testo);
QString RiduciSpazi(const QString& testo);
QString TogliPunti(const QString& testo);
QString TogliCarattere(QChar carattere, const QString& testo);
QString TogliControlli(const QString& testo);
QString PulisciControlli(const QString& testo);
QString TroncaAlControllo(const QString& testo);

// --- Alignment (each trims the text first).
QString AllineaDestra(const QString& testo, int larghezza);
QString AllineaDestraLibero(const QString& testo, int larghezza);
QString AllineaSinistra(const QString& testo, int larghezza);
QString Centra(const QString& testo, int larghezza);
// Mode 1 fills on the left, mode 2 on both sides (the odd one on the right), any other
// mode on the right.
QString AllineaConCarattere(const QString& testo, int larghezza, QChar carattere, int modo);
QString StringaSpazi(int n);
QString RipetiTesto(const QString& testo, int n);
inline void Spazi(int n, QString& testo) {  // n blanks
  testo = StringaSpazi(n);
}

// --- Classes of characters: the ASCII digits 0 to 9 and the ASCII letters only (accented
// letters and other scripts' digits are neither).
inline bool CifraAscii(QChar c) {
  return c >= u'0' && c <= u'9';
}
inline bool LetteraAscii(QChar c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// --- Keeping classes of characters.
QString EstraiCifre(const QString& testo);
QString SoloCifre(const QString& testo);
QString SoloCifreIniziali(const QString& testo);
QString SoloCaratteriNumerici(const QString& testo);
QString SoloCifreVirgolaMeno(const QString& testo);
QString SoloAlfanumerici(const QString& testo);
QString SoloAlfanumericiMaiuscolo(const QString& testo);
QString SoloAlfanumericiSpazi(const QString& testo);
QString SoloLettere(const QString& testo);
QString SoloLettereSpazi(const QString& testo);
QString SoloAsciiBase(const QString& testo);
QString FiltraCaratteri(const QString& testo, const InsiemeCaratteri& insieme);

// --- Testing texts.
bool ContieneCifre(const QString& testo);
bool SoloAlfanumericiTest(const QString& testo);
bool SoloCaratteriNumericiTest(const QString& testo);
// Equal once trimmed and upper-cased.
bool UgualiMaiuscoli(const QString& a, const QString& b);

// --- Replacing.
QString SostituisciCarattere(const QString& testo, QChar vecchio, QChar nuovo);
QString SostituisciTutto(const QString& testo, const QString& cercato, const QString& sostituto);
QString CambiaSegnoTesto(const QString& testo);
QString CodificaAmpersand(const QString& testo);
QString TestoTraParentesiQuadre(const QString& testo);
QString TogliParentesiQuadre(const QString& testo);
// Turns a decimal point typed in a number into the comma and drops the points used as
// thousands separators (reads SeparatoreMigliaia).
QString NormalizzaDecimali(const QString& testo);
QString InvertiTesto(const QString& testo);
void SostituisciControlli(const QString& testo, QString& risultato);  // below 32 -> blank
void PuntoEVirgolaInVirgola(const QString& testo, QString& risultato);
// Kind 1 removes a double quote at the start and then one at the end, kind 2 the same
// with the apostrophe; other kinds leave the text.
void TogliVirgolette(int tipo, const QString& testo, QString& risultato);

// --- Joining and choosing.
QString UnisciConSpazio(const QString& a, const QString& b);
QString UnisciConSeparatore(const QString& a, const QString& separatore, const QString& b);
QString UnisciSePrimo(const QString& a, const QString& b);
// The text after its first ":" and then after its first "." (each when present), trimmed,
// split at the first "-" or, without one, at the first blank; both parts trimmed (the
// second empty when there is no separator).
void DividiInDueParti(QString& primo, QString& secondo, const QString& testo);
QString UnisciSeSecondo(const QString& a, const QString& b);
QString PrefissoSePieno(const QString& prefisso, const QString& testo);
QString AccodaSePieno(const QString& testo, const QString& suffisso);
QString ComponiSomma(const QString& a, const QString& b, const QString& c);
QString SpaziaCaratteri(const QString& testo, const QString& separatore);
// Part 1 keeps the whole part of an amount text, part 2 the decimals, other values all.
QString CifreSpaziate(const QString& importo, int parte);
QString TestoODefault(const QString& testo, const QString& predefinito);
QString CartellaFileODati(const QString& percorso, const QString& predefinito);
QString VuotoSe(const QString& testo, bool condizione);
QString TestoSe(const QString& testo, bool condizione);
QString ScegliTesto(const QString& a, const QString& b, bool condizione);
QString ScegliTestoSeUno(const QString& a, const QString& b, int n);
int ScegliIntero(int a, int b, bool condizione);
void CampoIsolato(const QString& testo, QString& risultato);  // "|" + trimmed + "|"
// The first text when the selector is 1 (or the flag set), else the second.
inline void ScegliTestoSeUno(int selettore, const QString& primo, const QString& secondo,
                             QString& testo) {
  testo = ScegliTestoSeUno(primo, secondo, selettore);
}
inline void TestoSeFlag(bool flag, const QString& primo, const QString& secondo, QString& testo) {
  testo = ScegliTesto(primo, secondo, flag);
}

// --- Lines of a text held in memory (a paste, a text box, bytes already decoded), read as the
// program's text files are read: a line ends at CR LF, LF or a lone CR, and a line end at the
// very end closes the last line without opening another (an empty text has no lines).
inline QStringList RigheDiTesto(const QString& testo) {
  QString t = testo;
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList righe = t.split(QLatin1Char('\n'));
  if (!righe.isEmpty() && righe.last().isEmpty()) righe.removeLast();
  return righe;
}

// --- Wrapping and shortening.
// Takes the next line of at most n characters (cut at a blank when there is one) out of
// testo, for word wrap over repeated calls.
void SpezzaRiga(QString& testo, int n, QString& riga);
QString AbbreviaTesto(const QString& testo, int n);

// --- Numbered labels ("label  #n").
int ContaCarattere(const QString& testo, QChar carattere);
QString PrefissoNumerazione(const QString& etichetta);
QString NumeroNumerazione(const QString& etichetta);
QString NumeraEtichetta(const QString& etichetta, int n);

// --- A person's name: the 1-based position that ends the surname; a "*" in the name
// marks it and is replaced by a blank.
int PosizioneCognome(QString& nome);
QString PosizioneCognomeTesto(QString& nome);

// --- Sorting (reads OrdinaSoloAlfanumericiOk).
QString ChiaveConfronto(const QString& testo);
// Whether a comes before b.
bool ConfrontaTesti(bool numerico, bool crescente, const QString& a, const QString& b);

// --- A colour number in a text: the text before its last "#" (dropped when only digits),
// trimmed, then " #" and the colour; only the number when no text remains.
QString TestoConColore(const QString& testo, int colore);

}  // namespace qo

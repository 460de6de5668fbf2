/*
 * Clamps numbers, converts flags between their stored forms (bytes, integers, "S"/"N" letters,
 * bits) and bool, and asks yes/no questions. Most routines are pure functions of their arguments.
 * The confirmations all end in Conferma, the one place that calls PoniDomanda, so its shortcut
 * during a forced close applies to them too. The only state defined here is the pair of batch-mail
 * flags, which ChiediMailInviata reads and AzzeraStatoLimitiFlag puts back.
 */
#include "foundation/text/limits_flags.h"

#include "foundation/globals.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_hooks.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"

#include <algorithm>
#include <climits>

namespace qo {

namespace {

// Tests the first character as it stands, without trimming: " S" gives false.
bool IniziaConS(const QString& testo) {
  return !testo.isEmpty() && (testo.at(0) == u'S' || testo.at(0) == u's');
}

}  // namespace

// --- Limits.

int LimitaValore(int valore, int minimo, int massimo) {
  // The lower limit is applied last, so it wins when the limits are crossed: value 5 with minimum
  // 10 and maximum 3 gives 10. std::clamp would be undefined there.
  return std::max(minimo, std::min(valore, massimo));
}

double LimitaReale(double valore, double minimo, double massimo) {
  return std::max(minimo, std::min(valore, massimo));
}

int MinimoIntero(int a, int b) {
  return std::min(a, b);
}
int MassimoIntero(int a, int b) {
  return std::max(a, b);
}
double MassimoReale(double a, double b) {
  return std::max(a, b);
}

int PositivoODefault(int valore, int predefinito) {
  return valore >= 1 ? valore : predefinito;
}

// Both limits are exclusive, and a value at or below the lower one also gives superiore, not
// inferiore: with limits 0 and 10, 4 stays 4 while -3 gives 10.
int EntroLimitiOMassimo(int valore, int inferiore, int superiore) {
  return (inferiore < valore && valore < superiore) ? valore : superiore;
}

int LimitaIndice(int indice, int conteggio) {
  if (indice <= 0) return 0;
  if (indice < conteggio) return indice;
  return conteggio - 1;
}

// A window of 600 in a space of 1000 starting at 0 goes to 200. One of 1000 in 800 would start at
// -100 and is put at 1. With a negative inizio the negative result is kept, since such an area
// really lies there: -1920, 1920 and 800 give -1360.
int PosizioneCentrata(int inizio, int spazio, int dimensione) {
  // 64-bit arithmetic: extreme sizes must not wrap around.
  const qint64 posizione = qint64(inizio) + (qint64(spazio) - qint64(dimensione)) / 2;
  if (posizione <= 0 && inizio >= 0) return 1;
  return int(std::clamp<qint64>(posizione, INT_MIN, INT_MAX));
}

int NumeroUltimiDocumenti(int tipo, int conteggio) {
  // Rows: above 10000, 1501..10000, 301..1500, 101..300, 100 or less; columns: kinds 2 to
  // 5, then any other kind.
  static const int kTabella[5][5] = {
      {20, 50, 200, 1000, 3000}, {10, 30, 100, 200, 5000}, {5, 15, 30, 50, 100},
      {5, 10, 20, 30, 50},       {5, 10, 15, 20, 30},
  };
  // The comparisons are strict and run from the largest threshold down, so exactly 10000 falls in
  // row 1 and exactly 100 stays in row 4. For example, kind 3 with 1200 documents reads row 2,
  // column 1: 15.
  int riga = 4;
  if (conteggio > 10000) {
    riga = 0;
  } else if (conteggio > 1500) {
    riga = 1;
  } else if (conteggio > 300) {
    riga = 2;
  } else if (conteggio > 100) {
    riga = 3;
  }
  const int colonna = tipo >= 2 && tipo <= 5 ? tipo - 2 : 4;
  return kTabella[riga][colonna];
}

// --- Flags.

bool FlagDaByte(quint8 valore) {
  return valore != 0;
}
bool FlagDaIntero(int valore) {
  return valore != 0;
}
QString FlagInSN(bool flag) {
  return flag ? QStringLiteral("S") : QStringLiteral("N");
}
QString FlagInSSpazio(bool flag) {
  return flag ? QStringLiteral("S") : QStringLiteral(" ");
}
int FlagInUnoDue(bool flag) {
  return flag ? 1 : 2;
}
int FlagInZeroDieci(bool flag) {
  return flag ? 0 : 10;
}

bool SNInFlag(const QString& testo) {
  return IniziaConS(testo);
}

// Positions count from 1; 0 and negative ones are read as the first character. Past the end the
// flag is off.
bool SNInFlagPosizione(const QString& testo, int posizione) {
  const int indice = std::max(posizione, 1) - 1;
  if (indice >= testo.size()) return false;
  return testo.at(indice) == u'S' || testo.at(indice) == u's';
}

// Empty or starting with a blank means yes, but any other letter than S means no; SNInFlagSalvoNo
// differs in taking such a letter as yes.
bool SNInFlagDefaultSi(const QString& testo) {
  if (testo.isEmpty() || testo.at(0) == u' ') return true;
  return IniziaConS(testo);
}

bool SNInFlagSalvoNo(const QString& testo) {
  return testo.isEmpty() || (testo.at(0) != u'N' && testo.at(0) != u'n');
}

// Three outcomes: a text starting with neither letter gives an empty string, so callers can tell
// "not answered" from "N".
QString NormalizzaSN(const QString& testo) {
  const QString t = PulisciMaiuscolo(testo);
  if (t.startsWith(u'S')) return QStringLiteral("S");
  if (t.startsWith(u'N')) return QStringLiteral("N");
  return QString();
}

QString NormalizzaSNDefaultNo(const QString& testo) {
  return PulisciMaiuscolo(testo).startsWith(u'S') ? QStringLiteral("S") : QStringLiteral("N");
}

// Pads a short text with blanks up to the position, even when the flag is being cleared: "S" with
// position 4 set becomes "S", two blanks, "S". Off is written as a blank, not "N". Positions
// outside 1 to 999 leave the text untouched.
void ImpostaFlagPosizione(QString& testo, int posizione, bool valore) {
  if (posizione < 1 || posizione > 999) return;
  if (testo.size() < posizione) testo.append(QString(posizione - testo.size(), u' '));
  testo[posizione - 1] = valore ? u'S' : u' ';
}

void InvertiFlag(int& flag) {
  flag = flag == 0 ? 1 : 0;
}

// Unlike the SN readers above, n counts from 0 and only a capital S matches.
bool FlagSAttivo(const QString& flags, int n) {
  if (flags.isEmpty()) return true;
  return n >= 0 && n < flags.size() && flags[n] == QLatin1Char('S');
}

bool FlagSImpostato(const QString& flags, int n) {
  return n >= 0 && n < flags.size() && flags[n] == QLatin1Char('S');
}

bool FiltroSiNo(int modo, bool flag) {
  switch (modo) {
    case 0:
      return true;
    case 1:
      return flag;
    case 2:
      return !flag;
    default:
      return false;
  }
}

// --- Bits.

qint32 PotenzaDiDue(int n) {
  // An n outside 0 to 31 gives an empty mask instead of an undefined shift. The shift is done
  // unsigned because 1 moved to bit 31 does not fit a signed int.
  if (n < 0 || n > 31) return 0;
  return static_cast<qint32>(quint32(1) << n);
}

// Bits are numbered from 1, hence n - 1: bit 2 of 6 tests mask 2 and is set, bit 1 tests mask 1
// and is clear. Bit 0 gets an empty mask and reads as clear.
bool BitAttivo(qint32 valore, int n) {
  return (valore & PotenzaDiDue(n - 1)) > 0;
}

qint32 BitSe(bool flag, int n) {
  return flag ? PotenzaDiDue(n - 1) : 0;
}

// Returns just the mask of bit n, not valore with the bit added: without the flag, valore 6 gives
// 2 for bit 2 and 0 for bit 1. The other bits of valore are dropped.
qint32 BitForzato(bool flag, qint32 valore, int n) {
  return (flag || BitAttivo(valore, n)) ? PotenzaDiDue(n - 1) : 0;
}

bool FiltroBit(int modo, int valore, int bit) {
  switch (modo) {
    case 0:
      return true;
    case 1:
      return BitAttivo(valore, bit);
    case 2:
      return !BitAttivo(valore, bit);
    default:
      return false;
  }
}

// --- Confirmations.

bool Conferma(const QString& domanda) {
  // During a forced close the answer is yes at once, so no question holds up the closing. Callers
  // must therefore expect a yes that nobody gave.
  if (ChiusuraForzataOk) return true;
  return PoniDomanda(QString(), domanda, false, false) == RispostaSi;
}

bool ConfermaTradotto(const QString& domanda) {
  return Conferma(TraduciTesto(domanda));
}

// Only domanda goes through TraduciTesto; the suffix is appended afterwards and so reaches the
// question as passed.
bool ConfermaConSuffisso(const QString& domanda, const QString& suffisso) {
  return Conferma(TraduciTesto(domanda) + suffisso);
}

bool ConfermaTreParti(const QString& prima, const QString& mezzo, const QString& ultima) {
  return Conferma(TraduciTesto(prima) + mezzo + TraduciTesto(ultima));
}

bool ConfermaCancellaRighe() {
  return ConfermaTradotto(QStringLiteral("Confermi la cancellazione di tutte le righe"));
}

bool ConfermaRiscrittura(const QString& nomeFile) {
  // With no file to overwrite there is nothing to ask, and the answer is yes.
  if (!platform::EsisteFile(nomeFile)) return true;
  // The name is put in place of "%s" as an argument, so a "%" in it stays as it is.
  QString domanda = TraduciFrase(QStringLiteral("Confermi riscrittura")) + QStringLiteral(" %s");
  // The last "%s" is the one just appended, so the name goes to the end even if the translated
  // phrase holds a "%s" of its own.
  domanda.replace(domanda.lastIndexOf(QStringLiteral("%s")), 2, nomeFile);
  return Conferma(domanda);
}

// --- Questions.

bool MailInviataChiestaOk = false;
bool MailInviataAutomaticaOk = false;

// The sense is reversed from Conferma: true means stop. During a forced close Conferma says yes,
// so this gives false and the sorting goes on.
bool ConfermaOrdinamentoLungo(int elementi) {
  if (elementi < 1500) return false;
  return !Conferma(QStringLiteral("L'ordinamento può richiedere alcuni minuti. Continuo ?"));
}

bool ChiediMailInviata(const QString& domanda) {
  if (MailInviataChiestaOk) return MailInviataAutomaticaOk;
  bool inviata = true;
  // In automatic mode no question is put and inviata keeps its initial true. A blank domanda falls
  // back to the standard wording.
  if (!MailInviataAutomaticaOk) {
    inviata = Conferma(TestoVuoto(domanda) ? QStringLiteral("La mail è stata inviata con successo?")
                                           : domanda);
  }
  // Set in automatic mode as well, so the first call of a batch closes the matter whether or not a
  // person was asked.
  MailInviataChiestaOk = true;
  return inviata;
}

// Repeats the start values given at the definitions above; a change to one must be made in the
// other.
void AzzeraStatoLimitiFlag() {
  MailInviataChiestaOk = false;
  MailInviataAutomaticaOk = false;
}

}  // namespace qo

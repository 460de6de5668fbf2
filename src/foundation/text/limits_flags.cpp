#include "foundation/text/limits_flags.h"

#include "foundation/globals.h"
#include "foundation/windows/messages.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_hooks.h"
#include "platform/file_io.h"

#include <algorithm>
#include <climits>

namespace qo {

namespace {

bool IniziaConS(const QString& testo) {
  return !testo.isEmpty() && (testo.at(0) == u'S' || testo.at(0) == u's');
}

}  // namespace

// --- Limits.

int LimitaValore(int valore, int minimo, int massimo) {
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

int EntroLimitiOMassimo(int valore, int inferiore, int superiore) {
  return (inferiore < valore && valore < superiore) ? valore : superiore;
}

int LimitaIndice(int indice, int conteggio) {
  if (indice <= 0) return 0;
  if (indice < conteggio) return indice;
  return conteggio - 1;
}

int PosizioneCentrata(int inizio, int spazio, int dimensione) {
  // 64-bit arithmetic: extreme sizes must not wrap around.
  const qint64 posizione = qint64(inizio) + (qint64(spazio) - qint64(dimensione)) / 2;
  if (posizione <= 0 && inizio >= 0) return 1;
  return int(std::clamp<qint64>(posizione, INT_MIN, INT_MAX));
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

bool SNInFlagPosizione(const QString& testo, int posizione) {
  const int indice = std::max(posizione, 1) - 1;
  if (indice >= testo.size()) return false;
  return testo.at(indice) == u'S' || testo.at(indice) == u's';
}

bool SNInFlagDefaultSi(const QString& testo) {
  if (testo.isEmpty() || testo.at(0) == u' ') return true;
  return IniziaConS(testo);
}

bool SNInFlagSalvoNo(const QString& testo) {
  return testo.isEmpty() || (testo.at(0) != u'N' && testo.at(0) != u'n');
}

QString NormalizzaSN(const QString& testo) {
  const QString t = PulisciMaiuscolo(testo);
  if (t.startsWith(u'S')) return QStringLiteral("S");
  if (t.startsWith(u'N')) return QStringLiteral("N");
  return QString();
}

QString NormalizzaSNDefaultNo(const QString& testo) {
  return PulisciMaiuscolo(testo).startsWith(u'S') ? QStringLiteral("S") : QStringLiteral("N");
}

void ImpostaFlagPosizione(QString& testo, int posizione, bool valore) {
  if (posizione < 1 || posizione > 999) return;
  if (testo.size() < posizione) testo.append(QString(posizione - testo.size(), u' '));
  testo[posizione - 1] = valore ? u'S' : u' ';
}

// --- Bits.

qint32 PotenzaDiDue(int n) {
  if (n < 0 || n > 31) return 0;
  return static_cast<qint32>(quint32(1) << n);
}

bool BitAttivo(qint32 valore, int n) {
  return (valore & PotenzaDiDue(n - 1)) > 0;
}

qint32 BitSe(bool flag, int n) {
  return flag ? PotenzaDiDue(n - 1) : 0;
}

qint32 BitForzato(bool flag, qint32 valore, int n) {
  return (flag || BitAttivo(valore, n)) ? PotenzaDiDue(n - 1) : 0;
}

// --- Confirmations.

bool Conferma(const QString& domanda) {
  if (ChiusuraForzataOk) return true;
  return PoniDomanda(QString(), domanda, false, false) == RispostaSi;
}

bool ConfermaTradotto(const QString& domanda) {
  return Conferma(TraduciTesto(domanda));
}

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
  if (!platform::EsisteFile(nomeFile)) return true;
  // The name is put in place of "%s" as an argument, so a "%" in it stays as it is.
  QString domanda = TraduciFrase(QStringLiteral("Confermi riscrittura")) + QStringLiteral(" %s");
  domanda.replace(domanda.lastIndexOf(QStringLiteral("%s")), 2, nomeFile);
  return Conferma(domanda);
}

}  // namespace qo

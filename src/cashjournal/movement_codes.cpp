#include "cashjournal/movement_codes.h"

#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/numeric_helpers.h"
#include "platform/placeholder.h"

namespace qo {

bool TabellaCodiciRiscritta = false;
QString CondivisioneCodici;

void AzzeraStatoCodiciMovimento() {
  TabellaCodiciRiscritta = false;
  CondivisioneCodici.clear();
}

void RegistraCondivisioneCodici(const QList<RecContoPn>& conti) {
  CondivisioneCodici = QStringLiteral("|");
  for (qsizetype i = 0; i < conti.size(); ++i)
    if (!conti.at(i).Condiviso.isEmpty())
      CondivisioneCodici +=
          QString::number(i + 1) + QLatin1Char('-') + conti.at(i).Condiviso + QLatin1Char('|');
}

int ContoCodiciCondivisi(int n) {
  const QString chiave = QLatin1Char('|') + QString::number(n) + QLatin1Char('-');
  const qsizetype pos = CondivisioneCodici.indexOf(chiave);
  if (pos < 0) return n;
  const qsizetype inizio = pos + chiave.size();
  const qsizetype fine = CondivisioneCodici.indexOf(QLatin1Char('|'), inizio);
  bool ok = false;
  const int m = CondivisioneCodici.mid(inizio, fine < 0 ? -1 : fine - inizio).trimmed().toInt(&ok);
  return ok && m >= 1 && m <= 999 ? m : 0;
}

QString PercorsoCodiciMov() {
  QString nome;
  const QChar tipo = TipContoAttivo.toUpper();
  if (tipo == QLatin1Char('B') || tipo == QLatin1Char('N')) {
    nome = QStringLiteral("CodBanca.cmv");
  } else if (tipo == QLatin1Char('P') || tipo == QLatin1Char('R')) {
    const int condiviso = ContoCodiciCondivisi(NumContoAttivo.trimmed().toInt());
    QString numero;
    if (condiviso >= 1 && condiviso <= 999) {
      numero = GiornoMeseDueCifre(condiviso);
    } else {
      numero = NumContoAttivo.trimmed();
      if (numero.size() == 3 && numero.startsWith(QLatin1Char('0'))) numero.remove(0, 1);
    }
    nome = QStringLiteral("Conto_") + numero + QStringLiteral(".cmv");
  } else {
    nome = QStringLiteral("CodCassa.cmv");
  }
  return DirPrimaNota + QLatin1Char('/') + nome;
}

QString CodMovDaGruppo(const QString& chiave) {
  QString codice;
  for (qsizetype i = chiave.size() - 1; i >= 0; --i) codice += chiave.at(i);
  codice = (codice + QStringLiteral("00000")).left(5);
  codice.replace(QLatin1Char('*'), QLatin1Char('0'));
  if (codice.at(4) == QLatin1Char('0')) codice[4] = QLatin1Char('1');
  const QChar primo = codice.at(0);
  if (primo != QLatin1Char('*') && primo != QLatin1Char('E') && primo != QLatin1Char('U') &&
      primo != QLatin1Char('X'))
    codice[0] = QLatin1Char('X');
  return codice;
}

QString ScegliCodMov(bool primo, bool secondo, bool terzo) {
  // The movement-code tables of the cash journal are not built yet: nothing is chosen.
  QO_NON_ANCORA_COSTRUITO("ScegliCodMov");
  return QString();
}

}  // namespace qo

#include "cashjournal/movement_codes.h"

#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "platform/placeholder.h"

namespace qo {

bool TabellaCodiciRiscritta = false;

void AzzeraStatoCodiciMovimento() {
  TabellaCodiciRiscritta = false;
}

QString PercorsoCodiciMov() {
  QString nome;
  const QChar tipo = TipContoAttivo.toUpper();
  if (tipo == QLatin1Char('B') || tipo == QLatin1Char('N')) {
    nome = QStringLiteral("CodBanca.cmv");
  } else if (tipo == QLatin1Char('P') || tipo == QLatin1Char('R')) {
    // The account whose codes it shares is an option of the accounts, not built yet: the
    // account's own number stands for it.
    QO_NON_ANCORA_COSTRUITO("ContoCodiciCondivisi");
    QString numero = NumContoAttivo.trimmed();
    if (numero.size() == 3 && numero.startsWith(QLatin1Char('0'))) numero.remove(0, 1);
    nome = QStringLiteral("Conto_") + numero.rightJustified(2, QLatin1Char('0')) +
           QStringLiteral(".cmv");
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

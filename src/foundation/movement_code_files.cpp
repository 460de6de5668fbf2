/*
 * Works out the movement-codes file from the active account's kind and number. For kinds P and R
 * the number first goes through the sharing map, so accounts that share codes reach the same file.
 */
#include "foundation/movement_code_files.h"

#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/numeric_helpers.h"

namespace qo {

QString CondivisioneCodici;

int ContoCodiciCondivisi(int n) {
  // The leading bar and the dash make the match exact: in "|13-2|3-1|", account 3 searches "|3-",
  // skips 13 and yields 1.
  const QString chiave = QLatin1Char('|') + QString::number(n) + QLatin1Char('-');
  const qsizetype pos = CondivisioneCodici.indexOf(chiave);
  if (pos < 0) return n;
  const qsizetype inizio = pos + chiave.size();
  // Without a closing bar the value runs to the end of the text.
  const qsizetype fine = CondivisioneCodici.indexOf(QLatin1Char('|'), inizio);
  bool ok = false;
  const int m = CondivisioneCodici.mid(inizio, fine < 0 ? -1 : fine - inizio).trimmed().toInt(&ok);
  return ok && m >= 1 && m <= 999 ? m : 0;
}

QString PercorsoCodiciMov() {
  QString nome;
  const QChar tipo = TipContoAttivo.toUpper();
  if (tipo == QLatin1Char('B') || tipo == QLatin1Char('N')) {
    nome = FileCodiciBanca;
  } else if (tipo == QLatin1Char('P') || tipo == QLatin1Char('R')) {
    const int condiviso = ContoCodiciCondivisi(NumContoAttivo.trimmed().toInt());
    QString numero;
    if (condiviso >= 1 && condiviso <= 999) {
      numero = GiornoMeseDueCifre(condiviso);
    } else {
      numero = NumContoAttivo.trimmed();
      // A three-character number loses one leading zero: "005" gives "05", hence "Conto_05.cmv".
      if (numero.size() == 3 && numero.startsWith(QLatin1Char('0'))) numero.remove(0, 1);
    }
    nome = QStringLiteral("Conto_") + numero + QStringLiteral(".cmv");
  } else {
    nome = FileCodiciCassa;
  }
  return PercorsoCompleto(DirPrimaNota, nome);
}

}  // namespace qo

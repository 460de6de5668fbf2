/*
 * Builds the column-position text of the line import, deriving it from the import kind when none
 * is stored.
 */
#include "foundation/settings/import_positions.h"

#include "foundation/settings/last_used_values.h"
#include "foundation/text/text_utils.h"

namespace qo {

void ImpostaPosizioniImport(int a, int b, int c, int d) {
  ImportaDettPosizioni = QString::number(a) + QLatin1Char('|') + QString::number(b) +
                         QLatin1Char('|') + QString::number(c) + QLatin1Char('|') +
                         QString::number(d) + QLatin1Char('|');
}

void PosizioniImportPredefinite() {
  // Stored positions win, and the kind then stays as it is.
  if (TestoNonVuoto(ImportaDettPosizioni)) return;
  switch (ImportaDettTipo) {
    case 2:
      ImpostaPosizioniImport(1, 0, 2, 3);
      break;
    case 3:
      ImpostaPosizioniImport(1, 0, 2, 0);
      break;
    case 4:
      ImpostaPosizioniImport(1, 0, 0, 0);
      break;
    case 5:
      ImpostaPosizioniImport(0, 1, 0, 0);
      break;
    default:
      ImpostaPosizioniImport(1, 2, 3, 4);
      break;
  }
  // Must follow the switch, which needs the original kind: kind 3 stores "1|0|2|0|" and only then
  // becomes 1.
  if (ImportaDettTipo > 1) ImportaDettTipo = 1;
}

}  // namespace qo

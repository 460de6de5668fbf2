/*
 * Builds the caption of a stock movement from its kind number by picking the kind's name in a
 * switch and putting the formatted number in front.
 */
#include "foundation/text/warehouse_names.h"

#include "foundation/text/number_format.h"

namespace qo {

// Kind 0 with differita set ends in "Carico Fat.Diff.", without it in "Carico DdT"; kind 3 does
// the same with "Scarico ", and the other kinds ignore the flag.
void NomeMovimentoMagazzino(int tipo, bool differita, QString& testo) {
  const QString documento = differita ? QStringLiteral("Fat.Diff.") : QStringLiteral("DdT");
  QString nome;
  switch (tipo) {
    case 0:
      nome = QStringLiteral("Carico ") + documento;
      break;
    case 1:
      nome = QStringLiteral("Carico Fat.Imm.");
      break;
    case 2:
      nome = QStringLiteral("Carico Manuale");
      break;
    case 3:
      nome = QStringLiteral("Scarico ") + documento;
      break;
    case 4:
      nome = QStringLiteral("Scarico Fat.Imm.");
      break;
    case 5:
      nome = QStringLiteral("Vend.al dettaglio");
      break;
    case 6:
      nome = QStringLiteral("Carico da Prod.");
      break;
    case 7:
      nome = QStringLiteral("Scarico da Prod.");
      break;
    case 8:
      nome = QStringLiteral("Ins-Articolo");
      break;
    case 9:
      nome = QStringLiteral("Mod-Articolo");
      break;
    case 10:
      nome = QStringLiteral("Mod-Rapida");
      break;
    case 11:
      nome = QStringLiteral("Ricalcolata");
      break;
    case 12:
      nome = QStringLiteral("Carico Sp.Merce");
      break;
    case 13:
      nome = QStringLiteral("Scarico Sp.Merce");
      break;
    // An unknown kind leaves nome empty, so the text is still written, as the number followed by
    // one blank.
    default:
      break;
  }
  QString numero;
  FormattaNumero(1, false, numero, tipo);
  testo = numero + QLatin1Char(' ') + nome;
}

void NomeMagazzino(QString& testo) {
  testo = QStringLiteral("Movimenti");
}

}  // namespace qo

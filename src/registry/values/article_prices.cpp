#include "registry/values/article_prices.h"

#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"

#include <algorithm>

namespace qo {

int CampoArticoloColonnaAgg(int colonna) {
  if (colonna >= 1 && colonna <= 6) return 72 + colonna;
  if (colonna >= 7 && colonna <= 11) return 82 + colonna;
  return 94;
}

QString PrezzoArticoloListino(const RecArchivio* archivio, const REC_254& testo, int tipo,
                              bool conFattore, bool primoPrezzo) {
  if (primoPrezzo) tipo = 1;
  if (tipo == 6 || archivio == nullptr) return QString();
  QString prezzo;
  if (tipo >= 31 && tipo <= 99 && archivio->DAT.NumPrezziAgg > 0) {
    const int base = NumCampoAttivo(archivio, 10);
    const int aggiunta = std::clamp(tipo - 30, 0, archivio->DAT.NumPrezziAgg);
    prezzo = base > 0 ? LeggiCampoPulito(archivio, testo, base + aggiunta) : QString();
  } else {
    int campo = 6;
    if (tipo >= 2 && tipo <= 5)
      campo = tipo + 5;
    else if (tipo == 7)
      campo = 28;
    prezzo = LeggiCampoNumPulito(archivio, testo, campo);
  }
  if (tipo == 7 && conFattore && NumCampoAttivo(archivio, 69) > 0 && !prezzo.isEmpty()) {
    const double fattore = NumeroCampoNum(archivio, testo, 69);
    if (DiversoDaZero(fattore)) {
      FormattaNumero(CodFormatoCosti, true, prezzo,
                     ConvertiReale(prezzo, CodFormatoCosti) * fattore);
    }
  }
  return prezzo;
}

}  // namespace qo

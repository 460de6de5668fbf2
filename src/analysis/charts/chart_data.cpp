#include "analysis/charts/chart_data.h"

#include "foundation/files/io_checks.h"
#include "foundation/text/number_format.h"
#include "platform/file_io.h"

#include <QStringList>

namespace qo {

namespace {

// One line of the file: a line break inside a text would shift every pair after it, so it
// becomes a blank.
QString UnaRiga(QString testo) {
  testo.replace(QLatin1Char('\r'), QLatin1Char(' '));
  testo.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return testo;
}

}  // namespace

bool LeggiDatiGrafico(const QString& percorso, DatiGrafico& dati) {
  dati = {};
  QStringList righe;
  if (!platform::LeggiRigheTesto(percorso, righe)) {
    // A missing file is no fault here: the chart opens empty, without a message.
    ControllaIOLettura();
    return false;
  }
  if (righe.isEmpty()) return true;
  dati.titolo = righe.front();
  for (qsizetype i = 1; i < righe.size(); i += 2) {
    PuntoGrafico punto;
    punto.etichetta = righe[i];
    // A value that does not read, an empty or a missing value line count as 0.
    if (i + 1 < righe.size() && !ConvertiNumero(righe[i + 1], punto.valore, 1)) punto.valore = 0;
    dati.punti.push_back(punto);
  }
  return true;
}

bool ScriviFileDatiGrafico(const QString& percorso, const QString& titolo,
                           const std::vector<std::pair<QString, QString>>& righe) {
  QStringList linee;
  linee.reserve(1 + 2 * static_cast<qsizetype>(righe.size()));
  linee.append(UnaRiga(titolo));
  for (const auto& [etichetta, valore] : righe) {
    linee.append(UnaRiga(etichetta));
    linee.append(UnaRiga(valore));
  }
  if (!platform::SalvaRigheTesto(percorso, linee)) {
    ControllaIOScrittura(QStringLiteral("SalvaIn ") + percorso);
    return false;
  }
  return true;
}

}  // namespace qo

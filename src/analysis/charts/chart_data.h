#pragma once

// The chart data file "DGrafico.Tmp" in the program's temporary folder (PercorsoDGrafico):
// the one hand-off between every analysis and the chart windows. Plain text in the system's
// 8-bit code page, CR LF line ends: line 1 the title, then one pair of lines per point, the
// label and then the value in the program's number notation (FormattaNumero; read back with
// ConvertiNumero and format code 1, a value that does not parse counting as 0). Each writer
// rewrites it whole; each window reads it when it opens.

#include <QString>
#include <vector>

namespace qo {

struct PuntoGrafico {
  QString etichetta;
  double valore = 0;
};

struct DatiGrafico {
  QString titolo;
  std::vector<PuntoGrafico> punti;
};

// Reads the file; false when it cannot be opened (the data stay empty). A label on the last
// line without its value line is a point of value 0.
bool LeggiDatiGrafico(const QString& percorso, DatiGrafico& dati);
// The title and the (label, value text) pairs as they are, rewriting the file whole; false
// (and a report of the failed write) when it cannot be created or written completely.
bool ScriviFileDatiGrafico(const QString& percorso, const QString& titolo,
                           const std::vector<std::pair<QString, QString>>& righe);

}  // namespace qo

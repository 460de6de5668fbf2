#pragma once

// Grid column widths: columns sized to their contents and then stretched or shrunk so that
// the grid's client width is filled without a horizontal scroll bar when possible; and the
// person's own widths saved per grid ("LC_" + name, or "LCP_" + name while the third
// dimension is on, in the system-data folder with the company's suffix), restored and
// forgotten. The grid carries a mark of where its widths come from: 1 saved widths applied
// (or just saved), 2 forgotten or not loaded; the automatic fitting leaves a grid marked 1
// alone. The "Jv" twins serve the grids that stood for the extended grid of the component
// pack; they differ only where the saved widths are checked.

#include <QString>

#include <functional>
#include <vector>

class QTableWidget;

namespace qo {

// The fitting itself, on any grid: widths in pixels, cell texts and text widths through the
// functions. Returns the new widths.
struct MisuraColonne {
  int colonne = 0;
  int righe = 0;
  int larghezzaClient = 0;
  std::function<QString(int colonna, int riga)> testo;
  std::function<int(const QString&)> larghezzaTesto;
};
std::vector<int> CalcolaLarghezzeColonne(const MisuraColonne& griglia, std::vector<int> larghezze,
                                         int primaColonna, int ultimaColonna, int primaRiga,
                                         int ultimaRiga, int colonnaElastica, int limiteCaratteri,
                                         bool riempi);

void AdattaColonneGriglia(QTableWidget& griglia, int primaColonna, int ultimaColonna,
                          int primaRiga, int ultimaRiga, int colonnaElastica, int limiteCaratteri,
                          bool riempi);
void AdattaColonneIntervallo(QTableWidget& griglia, int primaColonna, int ultimaColonna,
                             int primaRiga, int ultimaRiga, int colonnaElastica, bool riempi);
void AdattaTutteColonne(QTableWidget& griglia);
void AdattaColonneAuto(QTableWidget& griglia);
inline void AdattaColonneGrigliaJv(QTableWidget& griglia, int primaColonna, int ultimaColonna,
                                   int primaRiga, int ultimaRiga, int colonnaElastica,
                                   int limiteCaratteri, bool riempi) {
  AdattaColonneGriglia(griglia, primaColonna, ultimaColonna, primaRiga, ultimaRiga,
                       colonnaElastica, limiteCaratteri, riempi);
}
inline void AdattaColonneIntervalloJv(QTableWidget& griglia, int primaColonna, int ultimaColonna,
                                      int primaRiga, int ultimaRiga, int colonnaElastica,
                                      bool riempi) {
  AdattaColonneIntervallo(griglia, primaColonna, ultimaColonna, primaRiga, ultimaRiga,
                          colonnaElastica, riempi);
}
inline void AdattaTutteColonneJv(QTableWidget& griglia) { AdattaTutteColonne(griglia); }
inline void AdattaColonneAutoJv(QTableWidget& griglia) { AdattaColonneAuto(griglia); }

// Mark of the grid's widths (0 none, 1 saved widths, 2 forgotten).
int MarcaColonne(const QTableWidget& griglia);
void ImpostaMarcaColonne(QTableWidget& griglia, int marca);

QString PercorsoFileColonne(const QString& nomeGriglia);
bool LoadColStringGrid(QTableWidget& griglia, const QString& nome);
bool LoadColJvSg(QTableWidget& griglia, const QString& nome);
void SaveColStringGrid(QTableWidget& griglia, const QString& nome);
void SaveColJvSg(QTableWidget& griglia, const QString& nome);
void CancellaColStringGrid(QTableWidget& griglia, const QString& nome);
void CancellaColJvSg(QTableWidget& griglia, const QString& nome);
void CancellaFileColonne(const QString& nome);

}  // namespace qo

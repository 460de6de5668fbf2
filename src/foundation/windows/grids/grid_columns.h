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

namespace qo::platform {
class Griglia;
}  // namespace qo::platform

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

void AdattaColonneGriglia(platform::Griglia& griglia, int primaColonna, int ultimaColonna,
                          int primaRiga, int ultimaRiga, int colonnaElastica, int limiteCaratteri,
                          bool riempi);
void AdattaColonneIntervallo(platform::Griglia& griglia, int primaColonna, int ultimaColonna,
                             int primaRiga, int ultimaRiga, int colonnaElastica, bool riempi);
void AdattaTutteColonne(platform::Griglia& griglia);
void AdattaColonneAuto(platform::Griglia& griglia);
inline void AdattaColonneGrigliaJv(platform::Griglia& griglia, int primaColonna, int ultimaColonna,
                                   int primaRiga, int ultimaRiga, int colonnaElastica,
                                   int limiteCaratteri, bool riempi) {
  AdattaColonneGriglia(griglia, primaColonna, ultimaColonna, primaRiga, ultimaRiga,
                       colonnaElastica, limiteCaratteri, riempi);
}
inline void AdattaColonneIntervalloJv(platform::Griglia& griglia, int primaColonna, int ultimaColonna,
                                      int primaRiga, int ultimaRiga, int colonnaElastica,
                                      bool riempi) {
  AdattaColonneIntervallo(griglia, primaColonna, ultimaColonna, primaRiga, ultimaRiga,
                          colonnaElastica, riempi);
}
inline void AdattaTutteColonneJv(platform::Griglia& griglia) { AdattaTutteColonne(griglia); }
inline void AdattaColonneAutoJv(platform::Griglia& griglia) { AdattaColonneAuto(griglia); }

// Mark of the grid's widths (0 none, 1 saved widths, 2 forgotten).
int MarcaColonne(const platform::Griglia& griglia);
void ImpostaMarcaColonne(platform::Griglia& griglia, int marca);

QString PercorsoFileColonne(const QString& nomeGriglia);
bool LoadColStringGrid(platform::Griglia& griglia, const QString& nome);
bool LoadColJvSg(platform::Griglia& griglia, const QString& nome);
void SaveColStringGrid(platform::Griglia& griglia, const QString& nome);
void SaveColJvSg(platform::Griglia& griglia, const QString& nome);
void CancellaColStringGrid(platform::Griglia& griglia, const QString& nome);
void CancellaColJvSg(platform::Griglia& griglia, const QString& nome);
void CancellaFileColonne(const QString& nome);

}  // namespace qo

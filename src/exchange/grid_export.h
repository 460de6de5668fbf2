#pragma once

// The export of a grid's rows to a file ("Esporta"), which the graphic grid print offers.

#include <QString>

namespace qo {

namespace platform {
class Griglia;
}

// The export window "Esporta" (caption prefix, "Esporta dati: " and the title) on the grid's
// rows primaRiga to ultimaRiga and its first colonne columns; without the options group the
// column choice comes from the "S"/"N" string.
void EsportaGriglia(const platform::Griglia& griglia, int colonne, int ultimaRiga, int primaRiga,
                    const QString& titolo, const QString& colonneScelte, bool opzioni);

}  // namespace qo

#pragma once

// Number-format codes described in words: the choices of the rounding window and the code
// they stand for, both ways, and the description of any code for the settings windows.

#include <QString>
#include <QStringList>

namespace qo {

// The window's choices. Indices are the radio items; −1 for none.
struct SceltaArrotondamento {
  bool decimali = false;  // the page "Decimali"
  int intero = -1;        // "Nessuno", "Unità", "Decine", "Centinaia", "Migliaia", "Altro"
  int zeri = -1;          // "Senza cifre decimali", "Con due zeri (...,00)", then the minimums
  int multiplo = 1;       // for "Altro"
  int cifre = -1;         // "uno", "due ", "tre  ", "quattro", "sei", "otto"
  int mostra = -1;        // item of the display list of the digits chosen
};

QStringList VociInteri();
// Seven items for "Unità", the first two for the other integer choices.
QStringList VociZeri(int intero);
QStringList VociCifre();
// The display items for the digits: "uno" three, "due " three, the others four.
QStringList VociMostraDecimali(int cifre);

int CodiceArrotondamentoScelto(const SceltaArrotondamento& scelta);
SceltaArrotondamento SceltaDaCodice(int codice);
QString DescrizioneArrotondamento(int codice);

}  // namespace qo

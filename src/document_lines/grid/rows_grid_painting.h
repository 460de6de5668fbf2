#pragma once

// How the rows editor paints its grids: the font and background colour of each cell of the
// rows grid (hidden columns white on white, delivery-note references, deposits and returns in
// their colours, a colour column or colour code per row), the alignment sets, the colours of
// the instalments and containers grids, the large-character mode and the upper-casing of code
// and description. Colours are colour numbers (red + green * 256 + blue * 65536).

#include "platform/grid.h"

#include <QString>

namespace qo {

// Background colours of the special rows and of the colour codes "1", "2" and "3" of column
// 28, and the switch that disables code "3".
extern int ColoreRigheRiferimentoDdt;
extern int ColoreRigheCauzioni;
extern int ColoreRigheResi;
extern int ColoreCodiceRiga1;
extern int ColoreCodiceRiga2;
extern int ColoreCodiceRiga3;
extern bool ColoreCodiceRiga3Disattivo;
// The state above back to its start values (AzzeraStatoRigheDocumento calls it).
void AzzeraStatoColoriDettaglio();

// True with the colour when the type names a colour column (1-12) and the text's digits read
// as an integer above 0.
bool ColoreDaColonna(const QString& testo, int& colore);
int ColoreCellaDettaglio(int colonna, int riga);
int ColoreSfondoDettaglio(int rigaCorrente, int colonna, int riga);
bool ColonnaCentrataDettaglio(int colonna);
bool ColonnaDestraDettaglio(int colonna);
// The whole look of a rows-grid cell, for the grid's cell hook.
void AspettoCellaDettaglio(const platform::Griglia& griglia, int colonna, int riga,
                           platform::AspettoCella& aspetto);
int ColoreTestoScadenze(int colonna);
int ColoreTestoVuoti(int colonna);
int ColoreSfondoGriglia(int colonna, int riga);
// The grids take the program's look; the rows grid's row height and font size are kept as
// its normal ones.
void ImpostaAspettoGriglieDettaglio();
void ImpostaCaratteriGrandi(bool attivo);
bool CaratteriGrandiAttivi();
// Code and description of the row cleaned and upper-cased when the option asks for it.
void MaiuscoloCodiceDescrizione(int riga);

}  // namespace qo

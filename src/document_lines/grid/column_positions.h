#pragma once

// The position of every kind of the rows-grid column catalogue (1 code, 2 description, 3
// quantity, ... 14 cost, 15-26 the additional columns, 27 the selection mark): every routine
// of the rows editor addresses a column through its kind's position.

namespace qo {

constexpr int NumVociCatalogoDettaglio = 27;

// Position of kind k (index 1..27; 0 unused) in the rows grid.
extern int PosColonnaDettaglio[NumVociCatalogoDettaglio + 1];
// Kinds in the catalogue (27 once positioned).
extern int NumColonneCatalogo;
// The positions back to their start values (every kind in its own column);
// AzzeraStatoRigheDocumento calls it.
void AzzeraStatoPosizioniColonne();

// Kind k goes to the position of its letter in the type's personalised column order, or
// stays in column k.
void ImpostaColonneDettaglio();

}  // namespace qo

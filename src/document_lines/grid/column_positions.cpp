/*
 * Keeps the table that turns a catalogue kind into its grid column: it starts with every kind in
 * its own column, is refilled for a document type's order, and can be put back.
 */
#include "document_lines/grid/column_positions.h"

#include "documents/store/texts/row_column_catalogue.h"

namespace qo {

int PosColonnaDettaglio[NumVociCatalogoDettaglio + 1] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                         10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                                         20, 21, 22, 23, 24, 25, 26, 27};
int NumColonneCatalogo = NumVociCatalogoDettaglio;

void AzzeraStatoPosizioniColonne() {
  for (int k = 0; k <= NumVociCatalogoDettaglio; ++k) PosColonnaDettaglio[k] = k;
  NumColonneCatalogo = NumVociCatalogoDettaglio;
}

void ImpostaColonneDettaglio() {
  // Starts at 1, so unused entry 0 keeps its value.
  for (int k = 1; k <= NumVociCatalogoDettaglio; ++k)
    PosColonnaDettaglio[k] = PosizioneColonnaDoc(k, k, NumVociCatalogoDettaglio);
  NumColonneCatalogo = NumVociCatalogoDettaglio;
}

}  // namespace qo

#pragma once

// The rows editor's "Riepilogo Vuoti" page: the document's returnable containers shown and
// edited in their grid, the deposit rows computed from the goods rows, the party's containers
// brought in, and the returned containers written into the rows.

namespace qo {

// The page's grid filled from the header's containers list, with its totals.
void CaricaVuotiDocumento();
// The page's grid written back into the header's containers list.
void SalvaVuotiDocumento();
// The page's totals under the grid.
void MostraTotaliVuoti();
// The deposit rows computed again from the grid's rows, then the page from the rows.
void CalcolaCauzioniDettaglio();
// "Consegn." and "Resi" from the container rows, the totals shown and the page's deposits
// total checked against the rows'.
void AggiornaRiepilogoVuoti();
// "Rimanenze Iniziali": the party's containers counted up to the document date, brought into
// the page, then the deposits computed.
void ControllaTotaleCauzioni();
// "Riporta nel dettaglio": the containers given back become rows of negative quantity at the
// end of the document, replacing those of an earlier run.
void RiepilogaVuotiRighe();

}  // namespace qo

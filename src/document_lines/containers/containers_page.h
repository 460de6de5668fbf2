#pragma once

// The rows editor's "Riepilogo Vuoti" page: the document's returnable containers shown and
// edited in their grid, the deposit rows computed from the goods rows, the party's containers
// brought in, and the returned containers written into the rows.

#include "document_lines/containers/container_lists.h"
#include "document_lines/entry/line_entry.h"

#include <QStringList>

namespace qo {

struct Documento;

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

// The settings "Riporta nel dettaglio" writes its rows with: the editor's choices for a row
// filled from an article, those of a finished cell (the default VAT, the recomputation), and
// whether code and description are upper-cased.
struct ParametriResiInRighe {
  ScelteArticoloRiga scelte;
  ParametriCella cella;
  bool maiuscolo = false;
};
// What the writing did: the rows it left as they were, the codes that found no article (their rows
// hold the code and the quantity only) and whether a number could not be read.
struct EsitoResiInRighe {
  int righeTenute = 0;  // the rows before those written
  QStringList nonTrovati;
  bool errore = false;
};
// "Riporta nel dettaglio" on doc's rows: the returned-container rows of an earlier run at the
// end of the rows removed (CalcolaResiVuotiRighe), then one row per container of vuoti with
// returns, as a person typing its code would get it (the row filled from the article, its key
// fields decoded, the repeat letters applied, the default VAT), with the quantity "- " and the
// returned quantity, and recomputed.
EsitoResiInRighe RiportaResiVuotiInRighe(Documento& doc, const RigheVuoti& vuoti,
                                         const ParametriResiInRighe& p);

}  // namespace qo

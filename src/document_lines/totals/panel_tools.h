#pragma once

// The tools of the panel under the rows grid: the colours of its labels from the articles
// registry, the "Modifica" unlock of a protected document, the current article's note copied
// into the rows, the conversion of the prices between euro and lire and the photo frame.

#include <QString>

#include <array>

namespace qo {

// The style sheets of the panel's labels: the stock, prices 1..5 of "Info" and the average
// price.
struct ColoriPannello {
  QString giacenza;
  std::array<QString, 6> prezzi;
  QString prezzoMedio;
};
// The labels' colours from their article fields: values blue, the first price (field 45) red.
ColoriPannello CalcolaColoriPannello();
// The panel's labels take the colours of their article fields when a document is shown.
void ImpostaColoriPannello();
// "Modifica" ticked on the header editor: the document may change again, its "New" rows are
// marked, the lock state and the commands follow, the cursor goes to the code column and the
// panel is refreshed with the totals.
void AbilitaModificaDocumento();
// "Riporta Nota nel dettaglio": the current article's notes into the notes box and, when they
// hold more than one character, as description rows below the current row (inserted before a
// row in use, never written over it). Nothing on a document that may not change.
void MostraNotaArticolo();
// Every price of the rows from euro to lire (inLire) or back at the fixed rate, written in the
// price format and the row recomputed; a price that cannot be read stays as it is and is
// reported with the field name "Importo". Nothing on a document that may not change.
void ConvertiValutaRighe(bool inLire);
// The photo frame shown while "Foto" is ticked, the analysis box and the widths following;
// with aggiorna and "Foto" the panel refreshed without the totals.
void MostraFotoRiga(bool aggiorna);

}  // namespace qo

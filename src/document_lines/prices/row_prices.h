#pragma once

// Prices and discounts of the rows of the rows editor: the discount an article brings to a
// row (header discounts, the article's discount field, discount bands, the party's personal
// list), the two quantity-discount modes, the prices taken again from the document's price
// list or price table, the choice of the list applied, a typed amount turned back into a
// discount or a price, and VAT removed from or added to the prices.

#include "document_lines/totals/editor_totals.h"

#include <QString>
#include <QStringList>

namespace qo {

struct Documento;
struct ParteDocumento;

// --- Rules on plain values (tested without the editor).

// The group of a fixed-quantity discount for quantity q and reference quantity b (b > 1):
// 1 to 4 by the type's grouping (1 three groups, 2 four groups, any other two groups).
int GruppoScontoQuantita(double q, double b, int gruppi);
// The discount word of the article's quantity thresholds and paired discounts (both lists of
// blank-separated words): the pair whose threshold is the first one not below q, the last
// pair when every threshold is below q. Empty when either list is empty. A threshold that is
// not a number raises errore.
QString ScontoSoglieQuantita(double q, const QString& soglie, const QString& sconti, bool& errore);
// The discount that makes quantity x price x factor equal the amount: empty when the amount
// gives a factor of 0 (or quantity x price is 0); one number, or with catena a chain of whole
// discounts.
QString ScontoDaImporto(double importo, double quantita, double prezzo, bool catena);
// The unit price that makes quantity x price x discount factor equal the amount (0 for a zero
// divisor).
double PrezzoDaImporto(double importo, double quantita, double fattoreSconto);

// The row's new price with its VAT taken off (togli) or put on, in the price format.
ModificaRigaDettaglio PrezzoScorporato(int riga, const Rec_DettFatt2v& rec, bool togli,
                                       int formatoPrezzo);
// An amount given to a row turned, by the amount mode, into its discount (modes 1 and 3, 1 as
// a chain of whole discounts) or its price (mode 2, in the price format); mode 0 changes nothing.
ModificaRigaDettaglio ImportoApplicato(int riga, const Rec_DettFatt2v& rec, double importo,
                                       int modo, int formatoPrezzo);
// The row's amount (as its amount column shows it) net of VAT when the prices include it.
double ImportoNettoRiga(const Rec_DettFatt2v& rec, bool ivaInclusa);

// --- The rows of the editor.

// The discount the current article brings to a row of code codice of doc (the article must be
// the current one): by the type's discount mode, doc's header discounts, the article's
// discount field of doc's side or its band word for doc's list, then the personal list of doc's
// party.
QString ScontoArticoloRiga(const Documento& doc, const ParteDocumento& parte,
                           const QString& codice);
// The quantity discounts, called when a quantity is committed (discount modes 5 and 4).
void ScontoQuantitaFisse(int riga);
void ScontoQuantitaArticolo(int riga);
// The row's price from its article again (the document's list, price table or personal
// list); with conSconto its discount too. A row whose code finds no article is left alone.
void RicalcolaPrezzoRiga(int riga, bool conSconto);
// The same on a quantity change: the price stays unless the price table by quantity gave one.
void RicalcolaPrezzoRigaTabella(int riga);
// "Prezzi x Quantità": every row priced again.
void RicalcolaPrezziRighe();
// "Listino applicato" / "Scelta Listino": the list (or band) chosen, and the rows priced again
// when asked.
void ApplicaListinoRighe();
// The name of the document's list (or band) beside "Listino applicato".
void MostraListinoApplicato();
// The amount typed in a row turned into a discount or a price by the amount mode.
void ApplicaImportoRiga(int riga);
// The VAT removed from (togli) or added to the row's price; riga <= 0 is the current row.
void ScorporaIvaRiga(int riga, bool togli, bool aggiorna);
void ScorporaIvaRighe(bool togli);
// The row's amount net of VAT when the type's prices include it, and its quantity; a cell
// that is not a number raises errore.
double ImportoNettoRiga(int riga, bool& errore);
double QuantitaRigaNum(int riga, bool& errore);

}  // namespace qo

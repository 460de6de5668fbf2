#pragma once

// The returnable containers of a document: the header's list (sVuotiDoc, five "|" fields per
// container: code, quantity the party held before, delivered, returned, unit value), the
// containers' rows that it becomes (which the "Riepilogo Vuoti" page's grid shows and edits),
// the columns computed from them, their totals and the label/value lines the print layouts
// read.

#include "registry/tables/row_cells.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qo {

struct Documento;

// Columns of a containers grid; the first five are fixed.
enum ColonnaVuoti : int {
  VuotiNumero = 0,
  VuotiCodice = 1,
  VuotiDescrizione = 2,
  VuotiRimanenza = 3,     // "Rim.Iniz."
  VuotiConsegnati = 4,    // "Consegn."
  VuotiResi = 5,          // "Resi"
  VuotiFatturati = 6,     // "Qtà Fatt." = delivered - returned
  VuotiTotale = 7,        // "Totale" = held + invoiced
  VuotiValore = 8,        // "Val.Unit."
  VuotiImporto = 9,       // "Imp.Fatt." = invoiced x value
  VuotiValoreTotale = 10  // "Val.Totale" = total x value
};
constexpr int ColonneGrigliaVuoti = 11;

// One container's row: the texts of the eleven columns above, as the page's grid shows them.
struct RigaVuoti {
  QString numero, codice, descrizione, rimanenza, consegnati, resi, fatturati, totale, valore,
      importo, valoreTotale;
  bool operator==(const RigaVuoti&) const = default;
};
// The field shown in a column, one of the eleven (ColonnaVuoti).
QString& CampoVuoti(RigaVuoti& riga, int colonna);
const QString& CampoVuoti(const RigaVuoti& riga, int colonna);
// The containers' rows: element i is row i + 1 of the page's grid, whose row 0 holds the
// headings. The routines below read and change them; the page's grid shows them and hands
// back what the person typed.
using RigheVuoti = std::vector<RigaVuoti>;
// The headings of the eleven columns, as row 0 of the page's grid shows them.
const QStringList& IntestazioniVuoti();

// The totals of the last containers grid totalled, and the amount of the container rows of
// the document's rows (AggiornaVuotiDaRighe).
struct TotaliVuoti {
  double rimanenze = 0.0, consegnati = 0.0, resi = 0.0;
  double valoreRimanenze = 0.0, valoreConsegnati = 0.0, valoreResi = 0.0;
  double importoFatturato = 0.0;
  double importoRighe = 0.0;
};
extern TotaliVuoti TotVuoti;
void AzzeraStatoListeVuoti();

// A party's containers table ("|" pairs of code and quantity held) as a document list: code,
// quantity and three empty fields each; an empty table gives one entry of five empty fields.
QString VuotiAnagraficaInDoc(const QString& tabella);

// The rows emptied (their count kept, at least one) and filled with one row per entry of the
// list (rows added as needed), then the computed columns; a field that is no number is
// reported. The unit values are in the price format of a document of type tipoDoc.
void CaricaVuotiDoc(const QString& lista, RigheVuoti& righe, int tipoDoc);
// The rows with a code as a list (code, held, delivered, returned, value).
QString SalvaVuotiDoc(const RigheVuoti& righe);
// Row numbers, descriptions, missing unit values from the article (in the price format of a
// document of type tipoDoc) and the computed columns.
void CalcolaColonneVuoti(RigheVuoti& righe, int tipoDoc);
// "Consegn." and "Resi" filled again from the container rows of the document's rows (their
// code, quantity and amount columns): a positive quantity is delivered, a negative one
// returned; the unit value is the row's amount over its quantity. TotVuoti.importoRighe gets
// the container rows' amount. The rows are those of a document of type tipoDoc.
void AggiornaVuotiDaRighe(int colonnaCodice, int colonnaQuantita, int colonnaImporto,
                          RigheVuoti& vuoti, RigheDiCelle righe, int tipoDoc);
// The containers with returns: their codes and returned quantities as "|" lists.
void ElencaVuotiResi(QString& quantita, const RigheVuoti& righe, QString& codici);
// "Riporta nel dettaglio" worked out on a document's rows and the page's containers. From the
// document's last row upwards, the rows of a container article (CodiceCauzione) with a negative
// quantity are the returned-container rows of an earlier run, which the command empties; the
// containers with returns (ElencaVuotiResi) are written from the row after the rows kept, one
// row each: the code and the quantity "- " followed by the returned quantity.
struct ResiVuotiInRighe {
  int righeTenute = 0;  // the document's rows before those of an earlier run
  QStringList codici;
  QStringList quantita;  // "- 3", one per code
};
ResiVuotiInRighe CalcolaResiVuotiRighe(const Documento& doc, const RigheVuoti& vuoti);
// Totals the rows of a document of type tipoDoc into TotVuoti (the rows' amount kept); returns
// the invoiced amount.
double TotaliVuotiDoc(const RigheVuoti& righe, int tipoDoc);
// The print lines of a document's list: ten totals, two separators, then "Tv" + row + "-" +
// column name for the first fifteen containers. The list is that of a document of type tipoDoc.
void PreparaStampaVuoti(const QString& lista, int tipoDoc);

}  // namespace qo

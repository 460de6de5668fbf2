#pragma once

// The returnable containers of a document: the header's list (sVuotiDoc, five "|" fields per
// container: code, quantity the party held before, delivered, returned, unit value), the grid
// that shows and edits it, the columns computed from it, its totals and the label/value lines
// the print layouts read.

#include <QString>

namespace qo {

namespace platform {
class Griglia;
}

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

// The grid set to the eleven columns with their headings and filled from the list, then its
// computed columns; a field that is no number is reported.
void CaricaVuotiDoc(const QString& lista, platform::Griglia& griglia);
// The grid's rows with a code as a list (code, held, delivered, returned, value).
QString SalvaVuotiDoc(const platform::Griglia& griglia);
// Row numbers, descriptions, missing unit values from the article and the computed columns.
void CalcolaColonneVuoti(platform::Griglia& griglia);
// "Consegn." and "Resi" filled again from the container rows of the document rows grid (its
// code, quantity and amount columns): a positive quantity is delivered, a negative one
// returned; the unit value is the row's amount over its quantity. TotVuoti.importoRighe gets
// the container rows' amount.
void AggiornaVuotiDaRighe(int colonnaCodice, int colonnaQuantita, int colonnaImporto,
                          platform::Griglia& vuoti, const platform::Griglia& righe);
// The containers with returns: their codes and returned quantities as "|" lists.
void ElencaVuotiResi(QString& quantita, const platform::Griglia& griglia, QString& codici);
// Totals the grid into TotVuoti (the rows' amount kept); returns the invoiced amount.
double TotaliVuotiDoc(const platform::Griglia& griglia);
// The print lines of a document's list: ten totals, two separators, then "Tv" + row + "-" +
// column name for the first fifteen containers.
void PreparaStampaVuoti(const QString& lista);

}  // namespace qo

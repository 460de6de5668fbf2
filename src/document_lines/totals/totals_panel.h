#pragma once

// The totals under the rows grid: refreshed after every change of the rows (from the store's
// computation when "Calcola il totale complessivo che si avrà nella stampa" is ticked, else
// from the records of the rows), with the current row's article kept as the current article, and
// the lock banner of the totals; the panel of the current row: its article's stock and what remains
// after the row, the row's colour code, the rise of a purchase cost, the party's credit line.

#include <QString>

namespace qo {

// The party's credit line: "Fido: " + limit + balance + this document (each with its sign), or
// "Saldo: " + balance + this document, followed by "=" + the amount available when at least two
// of the three are not zero.
struct LineaFido {
  QString testo;
  double disponibile = 0.0;
};
// segno: +1 or -1 as the balance counts for this side (sales or purchases, and the setting
// "Saldo Estratto Conto = Avere - Dare"); documento: what this document adds (0 when it does not
// count). Amounts in the amount format.
LineaFido CalcolaLineaFido(double fido, double saldo, double documento, int segno);

// The stock left after a row: the quantity available less the row's quantity (counted negative
// on purchases and credit notes, not counted when the document already moved the stock).
struct GiacenzaRiga {
  double restano = 0.0;
  bool negativa = false;     // below -0.000005
  bool sottoScorta = false;  // the minimum stock lies above what remains
};
GiacenzaRiga CalcolaGiacenzaRiga(double disponibile, double quantitaRiga, double scortaMinima,
                                 bool quantitaNegativa, bool giaMovimentato);

// The net unit cost of a purchase row against the article's last cost: true when their ratio
// exceeds the threshold factor (1 + p/100), with the rise in percent (0 when the last cost is 0).
bool AumentoCostoOltreSoglia(double costoNetto, double ultimoCosto, double fattoreSoglia,
                             double& aumentoPercentuale);

// The row the panel showed last (0 none).
extern int RigaPannelloMostrata;
// Back to its start value (AzzeraStatoRigheDocumento calls it).
void AzzeraStatoPannelloDettaglio();
// A document opens: its credit warning may be shown again.
void AzzeraAvvisiPannelloDocumento();

// A colour of the original's palette (blue, green, red bytes from the highest) as a style for a
// panel label: its text colour, or its background with sfondo.
QString StileColorePannello(int colore, bool sfondo);

// What the totals page and the three total boxes show: with totaleStampa ("Calcola il totale
// complessivo che si avrà nella stampa") the store's totals of the document, computed on its
// rows when it may change; otherwise the running totals of the rows. Computing them also
// refreshes the editor totals (TotaliEditor) and the document's contributions.
struct TotaliPannello {
  double imponibile = 0.0;
  double iva = 0.0;
  double totale = 0.0;
  double esente = 0.0;
  double sconti = 0.0;
  QString colli;  // the packages total, as its label shows it
};
TotaliPannello CalcolaTotaliPannello(bool totaleStampa);

// What the panel shows of the current row (filled by MostraDatiRigaPannello, shown by the
// window): the stock labels, the credit line, the delete command's caption, the row's mark.
// A style is a style sheet; an empty text where "left" is said leaves the control as it is.
struct VistaRigaPannello {
  QString giacenza;
  QString suggerimentoGiacenza;  // left when empty
  QString restano;
  QString stileRestano;
  bool fido = false;  // a party: the credit line shown (else cleared)
  QString testoFido;
  QString stileFido;
  QString cancellaRighe;      // left when empty
  bool contrassegno = false;  // the row's mark shown
  QString testoContrassegno;
};
// The lock banner, the totals box and the rounding by the totals' lock and the document.
struct VistaStatoBlocco {
  bool bloccati = false;
  QString stato;  // left when empty
  bool statoVisibile = false;
  QString titoloTotali;
  bool arrotondamento = false;  // the total's rounding shown (no lock at all)
  bool operator==(const VistaStatoBlocco&) const = default;
};
VistaStatoBlocco CalcolaStatoBlocco(int tipoBlocco, bool modificabile, int tipo, int scaricato);

void AggiornaPannelloDettaglio(bool totali);
// Every row recomputed, then the panel refreshed.
void RicalcolaImportiRighe();
void MostraStatoBlocco();
// On the description column, "Lung. " + its length + "/" + the line width (highlighted and with
// a beep when the description grew beyond the width); empty on the other columns.
void MostraDescrizioneRiga();

}  // namespace qo

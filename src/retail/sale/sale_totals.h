#pragma once

// The totals of the retail sale and the panels of its current row: the page "Totali" (totals,
// list price, discounted price, stock, stock left after the row, minimum stock, the two field
// lines) and the page "Info" (the five list prices, discounts, costs, mark-up, suppliers, the
// prices on the other VAT basis, the info text), the stock warnings that set the row marker,
// refreshed whenever the current row or its contents change.
//
// The texts are computed by plain routines (tested without the window); AggiornaInfoRiga puts
// them into the window's labels.

#include "retail/completion/sale_completion.h"

#include <QString>

class QWidget;

namespace qo {

class FinestraVendita;

// The totals as the panels show them: taxable, VAT and discount rounded to the totals' format
// (blank when zero), exempt (blank unless non-zero), the total of the sale (shown also when
// zero), the quantity line ("Qtà = " and the quantity total, blank when zero) and the sum line
// (taxable " + " VAT " = " total).
struct TestiTotaliVendita {
  QString Imponibile, Imposta, Sconto, Esente, Totale, Quantita, Somma;
};
TestiTotaliVendita ComponiTestiTotaliVendita(const TotaliVendita& totali);

// The stock figures of a row: available the article's available stock, quantita the row
// quantity as typed (negated on a return), minima the minimum stock, prodotto a produced
// article whose warnings leave the marker alone.
struct ScortaRigaVendita {
  bool RestanoVisibile = false;  // found article with a non-zero quantity
  double Restano = 0;            // available - quantity
  bool Mancanza = false;         // quantity beyond the available stock
  bool SottoMinima = false;      // left below a non-zero minimum stock
  QString Marcatore;             // "", "1" below minimum, "2" shortage, "3" code not found
};
ScortaRigaVendita ValutaScortaRigaVendita(bool trovato, bool codiceVuoto, double disponibile,
                                          double quantita, double minima, bool reso, bool prodotto);

// The stock text of "Qtà in Mag.": field 22, and, when committed quantities are kept and the
// available quantity is non-blank, " (" ordered committed "=" available ")".
QString TestoGiacenzaVendita(const QString& giacenza, const QString& ordinata,
                             const QString& impegnata, const QString& disponibile,
                             bool qtaImpegnata);

// The shortage warning for a row's code: only when production management is off, the sale
// setting asks for it and the code is not the one the window warned last; the box "Non
// visualizzare più questo messaggio" switches the setting off and saves the sale settings.
void AvvisaQuantitaNonDisponibile(FinestraVendita& f, const QString& codice);

// The panels made inside the page "Totali" (riquadro) and the page "Info".
void CreaPannelliRigaVendita(FinestraVendita& f, QWidget* riquadroTotali, QWidget* paginaInfo);
// The totals of the sale into the totals' labels (no row figures, no warnings).
void MostraTotaliVendita(FinestraVendita& f, const TotaliVendita& totali);
// Totals, panels, marker and commands for the current row (nothing when it is not > 0).
void AggiornaInfoRiga(FinestraVendita& f);

}  // namespace qo

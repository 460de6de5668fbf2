#pragma once

// The totals of the retail sale and the panels of its current row: the page "Totali" (totals,
// list price, discounted price, stock, stock left after the row, minimum stock, the two field
// lines) and the page "Info" (the five list prices, discounts, costs, mark-up, suppliers, the
// prices on the other VAT basis, the info text), the stock warnings that set the row marker,
// refreshed whenever the current row or its contents change.
//
// The texts are computed by plain routines from the row's values (tested without the window);
// the window's panels (sale_window_panels.cpp) show them.

#include "retail/completion/sale_completion.h"

#include <QString>

#include <array>

class QWidget;

namespace qo {

class FinestraVendita;
struct ELEM;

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

// The current row as the panels take it: its cells as the grid holds them (the numbers read
// with their formats).
struct RigaInfoVendita {
  QString Codice;
  QString Descrizione;
  QString Sconto;
  double Quantita = 0;
  double Prezzo = 0;
  double Importo = 0;
  double Iva = 0;
};
// What the panels of a row depend on besides the row and its article.
struct ContestoInfoVendita {
  int Listino = 1;  // the sale's price list
  bool Reso = false;
  bool CostoVisibile = true;
  bool PrezzoDaTabella = false;  // the row's price came from the quantity price table
  QString PrezzoListino;         // the article's price of the list for the row's quantity
  bool Produzione = false;       // production management is on
};
// The panels of the pages "Totali" and "Info" for a row: every text, the captions that change,
// what is shown and the stock warnings; the article null when the code is not found.
struct InfoRigaVendita {
  // "Totali".
  QString PrezzoListino;
  bool Scontato = false;  // "Prezzo scontato" shown
  QString PrezzoScontato;
  int ColoreCapListino = 0;  // colour of the "Prezzo Listino" caption (0x00BBGGRR)
  QString Giacenza;
  bool ConImpegni = false;  // the stock text carries the committed quantities
  QString Minima;           // with " <=== " when the row leaves the stock below it
  QString Restano;
  ScortaRigaVendita Scorta;
  QString Campo42, Campo45;  // field name and value
  // "Info".
  std::array<QString, 5> Prezzi;
  QString ScontoConsigliato, ScontoEffettivo;
  QString ListinoApplicato;  // caption of the button "Listino applicato"
  QString NomeListino, PrezzoMedio;
  std::array<QString, 3> Costi, Fornitori;
  QString CostoMedio, Ricarico;
  bool CuIvaVisibile = false;
  QString CuIva;
  QString Iva, CostiIva;
  bool CostiVisibili = false;  // the VAT-basis prices and the costs' VAT caption shown
  QString CapPrezzoIva, PrezzoIva, CapImportoIva, ImportoIva;
  QString Info;  // the article's info text, whole (the window cuts it to its width)
};
InfoRigaVendita ComponiInfoRigaVendita(const RigaInfoVendita& riga, const ELEM* articolo,
                                       const ContestoInfoVendita& contesto);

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

#pragma once

// "Assegna il totale uguale a ...": the rows brought to a total the person types, by changing
// their prices or their discounts through the amount conversion. Every eligible row first takes
// its proportional share of the difference; the row with the highest price then absorbs what is
// left, a few rows drawn at random after it, and the rounding cent on the VAT last when asked.

#include "document_lines/entry/row_formulas.h"
#include "document_lines/totals/editor_totals.h"

#include <vector>

class QRandomGenerator;

namespace qo {

struct Documento;

// The row of a document of type tipoDoc may take part: it has a quantity, a discount below 100
// (or none) and is not a gift (its price read as written in the type's price format).
bool RigaAdeguabile(const Rec_DettFatt2v& rec, int tipoDoc);
// The same for row riga of the editor's grid.
bool RigaAdeguabile(int riga);
// The eligible row (1-based) with the highest price, the first of equals; a price of 0 or less
// is never chosen; row 1 when none is. The rows are those of a document of type tipoDoc.
int RigaPrezzoMassimo(const std::vector<LetturaRigaDettaglio>& righe, int tipoDoc);
// A row's amount with its proportional share of the difference (amount / total x difference,
// no share when the total is 0).
double QuotaDifferenza(double importo, double totale, double differenza);
// The whole command on the editor's rows: the window asked, the rows given to
// AssegnaTotaleRighe, its changes written into the grid once at the end.
void AssegnaTotaleDocumento();

// A row of the editor as the assignment works on it: its cells as typed and their reading.
struct RigaDettaglio {
  CelleRigaDettaglio celle;
  LetturaRigaDettaglio lettura;
};
// What the person chose in the assignment's window, with the editor's state it starts from.
struct RichiestaAssegnazione {
  double obiettivo = 0.0;     // the total to reach
  int attuale = 1;            // the row the cursor is on (1-based)
  bool soloRiga = false;      // only that row changes
  int modoImporto = 3;        // how an amount becomes a discount or a price (ImportoApplicato)
  bool centesimo = false;     // "+0.01 su IVA" ticked: the rounding cent may go on the VAT
  bool bloccaTotali = false;  // the totals are locked (the header's lock code)
};
// The rows after the assignment (cells and readings), the cells written (one change per row that
// changed, holding every cell written into it), whether the cent went on the VAT, what is still
// missing to the target, and what the person is to be told: a number that could not be read
// (its text) and the first quantity and amount beyond the large-values threshold.
struct EsitoAssegnazione {
  std::vector<RigaDettaglio> righe;
  std::vector<ModificaRigaDettaglio> modifiche;
  bool centesimoIva = false;
  double differenza = 0.0;
  bool errore = false;
  QString testoErrato;
  bool valoriGrandi = false;
  double quantitaGrande = 0.0;
  double importoGrande = 0.0;
};
// "Assegna il totale uguale a ..." on the rows in use (righe, row 1 first) of the document doc
// (its header as the editor stores it; its rows are the same rows): every eligible row takes its
// share, the row with the highest price (or only the current one) absorbs what is left, then
// rows drawn by caso, then the cent on the VAT. Each step gives a row an amount, turns it into a
// discount or a price, recomputes the row and the document's totals. No window and no grid.
EsitoAssegnazione AssegnaTotaleRighe(std::vector<RigaDettaglio> righe, Documento doc,
                                     const RichiestaAssegnazione& richiesta,
                                     const ParametriRicalcolo& parametri, QRandomGenerator& caso);

}  // namespace qo

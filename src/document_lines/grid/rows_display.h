#pragma once
#include "document_header/current_document.h"

// The rows of the current document (or of several documents gathered in its row list) shown
// read-only in a grid of another window: the document summaries' detail, the transfer window,
// the statement's detail. The column layout follows the type's personalised letter order like
// the rows editor, without the cost column, with an optional pair "N.Doc"/"Anno" in front.

namespace qo {

namespace platform {
class Griglia;
}

// Fills the grid from RigheDocAttivo (at most 9,998 rows) and sets the display's column
// positions that the routines below use. conNumeriDoc adds the source document's number and
// year; prezziVendita heads the price column "Prezzo vend" (else "Costo acqu"); conLettera
// adds the series letter to the year even for a type with one series.
void MostraRigheDocumenti(platform::Griglia& griglia, bool conNumeriDoc, bool prezziVendita,
                          bool conLettera);
// The drawing handler's font colour (a BGR number) and background colour of a cell.
int ColoreCellaRighe(const platform::Griglia& griglia, int colonna, int riga);
int ColoreSfondoRighe(int colonna, int riga);
// Quantity, discount, price and amount: drawn right-aligned below the header.
bool ColonnaNumericaRighe(int colonna);
// Column 0, unit, VAT and the extra columns: drawn centred.
bool ColonnaCentrataRighe(int colonna);
// The row count clamped to 2..9999, every cell below the header emptied.
void AzzeraGrigliaRighe(platform::Griglia& griglia, int righe);
// Display position of extra column n (n outside 1-11 gives extra column 12).
int ColonnaAggiuntivaElenco(int n);

// The display's positions back to the start, and the first fit to do again.
void AzzeraStatoElencoRighe();

}  // namespace qo

#pragma once

// The rows editor's list operations worked on a document's rows, with no grid and no global:
// inserting and deleting a row, swapping two rows, moving a block of rows, deleting the rows
// equal in one column, grouping the rows or completing them from the registry, and the
// warehouse of each row from a list. Rows are numbered from 1, as the person sees them; a
// position below the last row stands for an empty row, as the grid's rows below the document
// are empty. The editor copies its grid into the rows, calls these and shows the rows again
// (row_operations.h).

#include <QString>
#include <QStringList>

namespace qo {

struct Documento;

// An empty row put at row riga, the rows from there moving one row down. Nothing for a row
// before 1 or below the last row (the rows there are empty already). True when a row went in.
bool InserisciRigaDocumento(Documento& doc, int riga);
// Row riga removed, the rows below moving one row up. Nothing for a row before 1 or below the
// last row. True when a row went.
bool EliminaRigaDocumento(Documento& doc, int riga);
// Rows riga and riga + 1 swapped (riga from 1). A row below the last is an empty row: the last
// row swapped with the one below it leaves an empty row in its place. Nothing when both are
// below the last row.
void ScambiaRigheDocumento(Documento& doc, int riga);
// The block of rows that ends at row riga, blocco rows long (at least row 1), moved one row
// down (giu) or up. Down, each row of the block from the last swaps with the row below it
// while it is above ultimaRiga (the last row a row may reach); up, each row from the first
// swaps with the row above it when it is below row 1, so a block that starts on row 1 leaves
// row 1 in place and the rest of the block passes it.
void SpostaBloccoRighe(Documento& doc, int riga, int blocco, bool giu, int ultimaRiga);
// "Cancella righe con": testi holds one text per row, the column's cell as the grid shows it
// (missing texts are empty). Every row whose text equals valore, both trimmed and in upper
// case, is emptied; then the rows with neither code nor description go, closing the gaps.
// Returns how many rows were emptied that held something (an empty row is not a row the
// person deleted).
int CancellaRigheConTesto(Documento& doc, const QStringList& testi, const QString& valore);
// "Raggruppa Articoli" (raggruppa): rows of equal article and prices merged (RaggruppaRighe
// with the prices kept, descriptions compared with conDescrizione, the grouping order and the
// code prefix given); "Dati dettaglio non valorizzati" (not raggruppa): the empty data of every
// row filled from its article (CompletaRigheDaArticoli).
void RaggruppaRigheDocumento(Documento& doc, bool raggruppa, bool conDescrizione, int ordine,
                             int prefisso);
// The warehouses of a "|" list (one item per row, as the multi-warehouse window leaves it)
// into the warehouse category (CodProd3) of the rows in order; a row past the list's end gets
// no warehouse (0), as an empty item reads.
void DistribuisciMagazziniRighe(Documento& doc, const QString& lista);

}  // namespace qo

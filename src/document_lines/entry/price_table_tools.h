#pragma once

// The editing tools of the price table window, on the table as held: sizing an empty table,
// changing every price by a percentage with a rounding, filling the table from pasted text
// and clearing its prices. The window reads its grid into the table, calls these and shows
// the table again.

#include "document_lines/entry/price_table.h"

#include <QPoint>
#include <QString>
#include <QStringList>

namespace qo {

// Columns = box + 1 and two rows, the headings written again; with svuota every other cell
// is cleared, otherwise the cells that remain are kept.
void DimensionaTabella(TabellaPrezziQta& tabella, int colonneBox, bool svuota);

// Every price (rows 1 on, columns 1 on) times the factor of the percentage, written with the
// rounding code and empty when zero. The factor is 1 for a percentage of 0 (the prices are
// only rounded again), 1 + p/100 for an increase, 1 - p/100 for a reduction and 0 when that
// is negative. A percentage that is not a number counts as 0; a price that is not a number
// stays as typed. False when either was met.
bool RicalcolaPrezziTabella(TabellaPrezziQta& tabella, const QString& percentuale, bool aumento,
                            int codiceArrotondamento);

// The fields of a pasted line split at the separator (a trailing separator adds none); 0
// for an empty line or more than 99,999 fields.
int ContaColonneImport(const QString& riga, const QString& separatore);
// The separator box's text, or the tab character when it is empty.
QString SeparatoreImport(const QString& testoBox);
// The size label of the paste area: "(" + fields of the first line + "x" + lines + ")".
QString DimensioneImport(const QStringList& righe, const QString& separatore);

// Fills the table from the lines. With crea the table gets as many columns as the first
// line has fields and line i fills row i from column 0 (its first field the heading);
// otherwise the table keeps its size and line i fills row i + 1 from column 1. Each line
// fills as many cells as the first line has fields (fewer fields leave the rest empty);
// what falls outside the table is dropped. The table always keeps its two rows. False
// (nothing changed) when there is no line or the first line has no field.
bool ImportaTabellaPrezzi(TabellaPrezziQta& tabella, const QStringList& righe,
                          const QString& separatore, bool crea);

// Clears every cell from row 1 and column 1 on.
void AzzeraPrezziTabella(TabellaPrezziQta& tabella);

// The column width and row height that fill a grid's client area: (width - columns - 2) /
// columns, at least 60; (height - rows - 2) / rows within 18..48.
int LarghezzaColonnaTabella(int larghezzaClient, int colonne);
int AltezzaRigaTabella(int altezzaClient, int righe);

// The cell the Enter key moves to from (colonna, riga): the next column; from the last one
// the first column after the fixed ones and, when there is one, the next row.
QPoint CellaDopoInvio(int colonna, int riga, int colonne, int righe, int colonneFisse);

}  // namespace qo

#pragma once

// The settings and state that the grid helpers (grid_helpers.h) share: the grids' font, the
// row height setting, the lines on the clipboard and the last search hit.

#include <QString>
#include <QStringList>

namespace qo {

// Base font size of the grids (taken at start-up from the table window's grid) and the font
// name of the grids (the table window's Label_font).
extern int CarattereBaseTabelle;
extern QString NomeCarattereTabelle;
// The grids' font and the last search hit back to their start values; AzzeraStatoArchivi calls
// it. A global added to this file gets its start value there too.
void AzzeraStatoGriglieTabelle();
// Base size + increment when the increment lies in 1..19, else the base size.
int DimensioneFontGriglia();
// The grid font name when the increment lies in 1..19, else the name given.
QString NomeFontGriglia(const QString& nome);
// True when the row height setting lies in 15..50.
bool AltezzaRigheImpostata();

// The clipboard's lines (fields separated by a tab), a last empty line dropped.
QStringList RigheAppunti();
// Tab-separated fields of the first line (1 without tabs); 0 for no line or more than 99999.
int ContaCampiAppunti();

// The remembered search hit (−1 when none): windows that paint their own cells colour it and
// its row.
extern int RigaTrovata;
extern int ColonnaTrovata;
void AzzeraCellaTrovata();

}  // namespace qo

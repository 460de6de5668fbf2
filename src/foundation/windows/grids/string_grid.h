#pragma once

// The plain grid of the shared windows: a QTableWidget whose row 0 holds the headings and
// whose first columns may be fixed, as the string grids of the program always were (so row
// and column numbers read as they do everywhere else). The program's shared grid will take
// its place; until then these small routines are the only way the windows touch its cells.

#include <QString>

class QTableWidget;

namespace qo {

// A new grid of the given size; row 0 and the first colonneFisse columns painted as headings
// and read-only, the platform's own headers hidden.
QTableWidget* CreaGriglia(QWidget* genitore, const char* nome, int colonne, int righe,
                          int colonneFisse);
// Fixed columns of a grid made by CreaGriglia.
int ColonneFisseGriglia(const QTableWidget& griglia);

QString TestoCella(const QTableWidget& griglia, int colonna, int riga);
void ImpostaCella(QTableWidget& griglia, int colonna, int riga, const QString& testo);
// Rows from primaRiga on emptied (the row count unchanged).
void SvuotaRigheGriglia(QTableWidget& griglia, int primaRiga);
// True when every cell of the row from primaColonna to ultimaColonna (−1 the last) holds no
// character above code 32.
bool RigaVuotaGriglia(const QTableWidget& griglia, int riga, int primaColonna, int ultimaColonna);
// The last row below row 0 whose cells in the column range are not all blank; 0 when none.
int UltimaRigaPiena(const QTableWidget& griglia, int primaColonna, int ultimaColonna);
// Sets the row count, painting and locking the heading cells of new rows.
void ImpostaRigheGriglia(QTableWidget& griglia, int righe);

}  // namespace qo

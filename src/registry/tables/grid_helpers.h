#pragma once

// The helpers every window uses on its grids: the program's look and cell drawing, the last
// used row, completion of typed cells ("+" copies the cell above, "++n" the cell of data row
// n), pasting from the clipboard, copying a column, searching, sorting by a column and moving
// rows. Each works on the grid it is given; the only state kept is the last search hit.
//
// The program once had two kinds of string grid and a twin of most helpers for each (the
// twin's name ends in "Jv"); there is one grid now, and each twin is the same helper except
// where noted.

#include "platform/grid.h"
#include "registry/tables/grid_settings.h"
#include "registry/tables/row_cells.h"

#include <QString>

#include <vector>

class QComboBox;

namespace qo {

// --- Look.
// The current cell's colour and the current row's colour (0xBBGGRR).
inline constexpr int ColoreCellaAttiva = 15780518;
inline constexpr int ColoreRigaAttiva = 15920870;

// The look of the settings: fixed cells in ColoreIntestazioniTabelle (bold with
// IntestazioniNeretteOk), the current row highlighted with EvidenziaRigaAttivaOk, the text
// margins of the cells; the row height when the setting lies in 15..50; base size +
// increment and the grid font name when the increment lies in 1..19.
void ImpostaAspettoGriglia(platform::Griglia& griglia);
// The same, except that an increment of 0 puts the base size and the grid font back.
void ImpostaAspettoGrigliaJv(platform::Griglia& griglia);

// The look of a cell by the program's rules, for a window that colours its own cells (its
// ColoraCella): font colour and background are the given ones (0xBBGGRR) unless the cell is
// fixed (ColoreIntestazioniTabelle, bold with IntestazioniNeretteOk), current
// (ColoreCellaAttiva) or, with EvidenziaRigaAttivaOk, on the current row (ColoreRigaAttiva);
// the flags centre or right-align the text. colonneFisse −1 takes the grid's own.
void DisegnaCellaGriglia(const platform::Griglia& griglia, int colonna, int riga, bool centro,
                         bool destra, platform::AspettoCella& aspetto, int sfondo, int testo,
                         int colonneFisse);
// The same without the current-row highlight.
void DisegnaCellaGrigliaJvSenzaRiga(const platform::Griglia& griglia, int colonna, int riga,
                                    bool centro, bool destra, platform::AspettoCella& aspetto,
                                    int sfondo, int testo, int colonneFisse);
inline void DisegnaCellaGrigliaJv(const platform::Griglia& griglia, int colonna, int riga,
                                  bool centro, bool destra, platform::AspettoCella& aspetto,
                                  int sfondo, int testo, int colonneFisse) {
  DisegnaCellaGriglia(griglia, colonna, riga, centro, destra, aspetto, sfondo, testo, colonneFisse);
}

// The column widened to show the text with 15 pixels to spare in the grid's font, never made
// narrower, at most 300 pixels wide ("New" in column 0 of the rows grids).
void AllargaColonnaPerTesto(platform::Griglia& griglia, int colonna, const QString& testo);

// --- Used and blank rows. A cell is blank when it holds no character above the blank.
// A negative last column means the grid's last; a last column below the first checks the
// first column only.
bool RigaVuota(const platform::Griglia& griglia, int riga, int primaColonna, int ultimaColonna);
// From the last row up to row 1, the first row not blank in the columns; 0 when none.
int UltimaRigaUsata(const platform::Griglia& griglia, int primaColonna, int ultimaColonna);
int UltimaRigaUsataMin1(const platform::Griglia& griglia, int primaColonna, int ultimaColonna);
// For a non-blank cell, how many non-blank cells its column has from row 1 to this row,
// with thousands separators; empty for a blank cell.
QString NumeroRigaPiena(const platform::Griglia& griglia, int colonna, int riga);

// --- Completion of a typed cell: CompletaCellaIndicata and RiferimentoRigaCella
// (row_cells.h) on a given cell; on the grid's current cell:
void CompletaCellaGriglia(platform::Griglia& griglia, int primaRiga);

// --- Pasting from the clipboard (its lines: RigheAppunti).
// The lines into columns a .. b (a negative a means 1, a negative b the last column) below the
// last used row; without aggiungi the grid is emptied first (column 0 kept).
void IncollaInGriglia(platform::Griglia& griglia, bool aggiungi, int primaColonna,
                      int ultimaColonna);
// The text before the first tab of each line into the column, from the row down.
void IncollaInColonna(platform::Griglia& griglia, int riga, int colonna);
void IncollaInCella(platform::Griglia& griglia);

// --- Copying.
// The column's cells from the row to its last used row, each with CR LF.
QString TestoColonnaGriglia(const platform::Griglia& griglia, int riga, int colonna);
void CopiaColonnaGriglia(const platform::Griglia& griglia);
// For each row from the given one to the key column's last used row, the cells of the
// columns of the "|" list, each as a "|" field.
QString ElencoCampiRigheJv(const platform::Griglia& griglia, int riga, int colonnaChiave,
                           const QString& colonne);

// --- Searching (the remembered hit is in grid_settings.h).
// Column by column from the start column, each from the start row (later ones from the first
// row), the first cell whose upper-cased text contains the combo's trimmed upper-cased text
// becomes current and is remembered; the combo turns light red when nothing matches.
bool CercaTestoGriglia(int primaRiga, int primaColonna, int rigaInizio, QComboBox& combo,
                       platform::Griglia& griglia, int& colonna, int colonnaInizio);
// The same with the text not trimmed and without remembering the hit.
bool CercaTestoGrigliaJv(int primaRiga, int primaColonna, int rigaInizio, QComboBox& combo,
                         platform::Griglia& griglia, int& colonna, int colonnaInizio);

// --- Sorting.
// Every non-blank cell from the row down holds only blanks, commas, minus signs, points and
// digits (at least one non-blank).
bool ColonnaNumerica(const platform::Griglia& griglia, int colonna, int daRiga);
// Every non-blank cell from the row down is a date written with two "/" (at least one).
bool ColonnaDate(const platform::Griglia& griglia, int colonna, int daRiga);

// One sort of rows primaRiga .. ultimaRiga by a column, moving the columns from primaColonna
// on. Numbers compare by value and texts by their sort key (ChiaveConfronto); in a numeric
// sort a cell that does not read as a number sorts with the texts, after the numbers when
// ascending and before them when descending. Dates are sorted by their date key and written
// back as dd/mm/yyyy (a cell that is not a date comes back empty). Equal keys keep their order.
struct OrdinamentoGriglia {
  int colonna = 0;
  int primaRiga = 1;
  int ultimaRiga = 0;
  int primaColonna = 0;
  bool numerico = false;
  bool date = false;
  bool crescente = true;
};
// The new order: element i is the offset from primaRiga of the row that goes to position i.
std::vector<int> OrdineRigheGriglia(const platform::Griglia& griglia,
                                    const OrdinamentoGriglia& ordinamento);
void OrdinaRigheGriglia(platform::Griglia& griglia, const OrdinamentoGriglia& ordinamento);
// Sorts rows primaRiga .. ultimaRiga by the column, moving whole rows (date and number modes 0
// no, 1 yes, 2 detect; direction 0 descending, 1 ascending, 2 auto: numbers descending,
// texts ascending). Asks first from 1500 rows on.
void OrdinaColonnaGriglia(platform::Griglia& griglia, int colonna, int primaRiga, int modoData,
                          int modoNumero, int direzione, int ultimaRiga);

// --- Rows.
// Swaps the current row with the next (giu) or the previous one; the selection follows.
void SpostaRigaGriglia(platform::Griglia& griglia, bool giu);
void ScambiaRigheGriglia(platform::Griglia& griglia, int a, int b);
inline void ScambiaRigheGrigliaJv(platform::Griglia& griglia, int a, int b) {
  ScambiaRigheGriglia(griglia, a, b);
}
// Reverses data rows 1..n in columns 1..last.
void InvertiRigheGrigliaJv(platform::Griglia& griglia, int n);
// 1, 2, ... into column 0 of rows 1..RowCount − 1.
void NumeraRigheGriglia(platform::Griglia& griglia);
// Below the threshold (a threshold below 1 or above the count means the count) the grid gets
// that many rows, the new ones empty.
void EstendiGriglia(platform::Griglia& griglia, int soglia, int righe);
// Every cell from the row and column to the end emptied; then row 1 selected.
void PulisciCelleGriglia(platform::Griglia& griglia, int riga, int colonna);
void PulisciGriglia(platform::Griglia& griglia, int colonna);

// --- Navigation.
// A click in the fixed column selects that row; in the fixed row, that column.
void SelezionaDaIntestazione(platform::Griglia& griglia, int colonna, int riga);
// Selects the cell and scrolls so that the row stays within a share (percent) of the visible
// rows (4 rows from the bottom for 0 or less).
void PosizionaCellaGrigliaJv(platform::Griglia& griglia, int riga, int colonna, int quota);

// --- The twins that are the same helper.
inline bool RigaVuotaJv(const platform::Griglia& g, int r, int a, int b) {
  return RigaVuota(g, r, a, b);
}
inline int UltimaRigaUsataJv(const platform::Griglia& g, int a, int b) {
  return UltimaRigaUsata(g, a, b);
}
inline int UltimaRigaUsataMin1Jv(const platform::Griglia& g, int a, int b) {
  return UltimaRigaUsataMin1(g, a, b);
}
inline void CompletaCellaCorrenteJv(platform::Griglia& g, int primaRiga) {
  CompletaCellaGriglia(g, primaRiga);
}
inline void CompletaCellaGrigliaJv(platform::Griglia& g, int colonna, int riga, int primaRiga) {
  CompletaCellaIndicata(g, colonna, riga, primaRiga);
}
inline bool RiferimentoRigaCellaJv(platform::Griglia& g, int colonna, int riga, int primaRiga) {
  return RiferimentoRigaCella(g, colonna, riga, primaRiga);
}
inline void IncollaInGrigliaJv(platform::Griglia& g, bool aggiungi, int a, int b) {
  IncollaInGriglia(g, aggiungi, a, b);
}
inline void IncollaInColonnaJv(platform::Griglia& g, int riga, int colonna) {
  IncollaInColonna(g, riga, colonna);
}
inline void IncollaInCellaJv(platform::Griglia& g) {
  IncollaInCella(g);
}
inline QString TestoColonnaGrigliaJv(const platform::Griglia& g, int riga, int colonna) {
  return TestoColonnaGriglia(g, riga, colonna);
}
inline void CopiaColonnaAppunti(const platform::Griglia& g) {
  CopiaColonnaGriglia(g);
}
inline void EstendiGrigliaJv(platform::Griglia& g, int soglia, int righe) {
  EstendiGriglia(g, soglia, righe);
}
inline void PulisciCelleGrigliaJv(platform::Griglia& g, int riga, int colonna) {
  PulisciCelleGriglia(g, riga, colonna);
}
inline void PulisciGrigliaJv(platform::Griglia& g, int colonna) {
  PulisciGriglia(g, colonna);
}
inline void NumeraRigheGrigliaJv(platform::Griglia& g) {
  NumeraRigheGriglia(g);
}

}  // namespace qo

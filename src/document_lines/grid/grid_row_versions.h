#pragma once

// What the totals read from the rows grid is kept row by row between two refreshes, so that a
// cell typed in a long document reads one row again, not the whole grid. The grid tells every
// change of a cell: each row has a version that changes with any of its cells (but the row's
// colour code and its number in column 0, which no reading reads), and every
// version changes at once when the whole grid does (bulk edits, sorting, rows added or
// removed, columns rebuilt, another window). A kept reading is used only while its row's
// version and the settings the reading depends on (ContestoLetturaRighe) are the ones it was
// made with.

#include "document_lines/grid/column_positions.h"

#include <array>
#include <cstdint>

namespace qo {

// The version of a row of the rows grid (never 0): any change of one of its cells, or of the
// whole grid, gives it a new one.
std::uint64_t VersioneRigaDettaglio(int riga);
// The version of the whole grid: the latest version given, so it changes with any cell of any
// row (the row numbers included) as well as with the whole grid.
std::uint64_t VersioneGrigliaDettaglio();
// Every row given a new version: the next readings read the whole grid again.
void InvalidaRigheDettaglio();

// The settings a reading of a row depends on besides its cells: column positions, number
// formats, VAT-inclusive prices, formulas and cost access, the document's protection.
struct ContestoLetturaRighe {
  std::array<int, NumVociCatalogoDettaglio + 1> colonne{};
  std::array<int, 6> formati{};
  std::array<bool, 10> opzioni{};
  bool operator==(const ContestoLetturaRighe&) const = default;
};
ContestoLetturaRighe ContestoAttualeRighe();
// The settings the reading of a row's cells into its record depends on: all of the above but
// the document's protection, which changes what the totals do with a row, not the row read
// from its cells (a posting protects the document between its reading of the rows and the
// save's).
ContestoLetturaRighe ContestoCelleRighe(const ContestoLetturaRighe& contesto);
// Whether a formula is in force: a row's recomputation may then read other rows (the row
// counter) and every row is recomputed at each refresh.
bool FormuleRigheAttive();

// Back to the start state (AzzeraStatoRigheDocumento calls it).
void AzzeraStatoVersioniRighe();

}  // namespace qo

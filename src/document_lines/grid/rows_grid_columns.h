#pragma once

// The column catalogue of the rows grid: 30 columns, column 0 the row number, the 27 kinds of
// the catalogue wherever the type's personalised order puts them (column_positions.h), and
// the two hidden working columns 28 (colour code) and 29 (bill-of-materials link). Every
// routine of the rows editor finds a kind through its position: ColCodice(), ColQuantita()...
// Also the headings, widths and the small look-ups on columns.

#include "document_lines/grid/column_positions.h"

#include <QString>

namespace qo {

// The kinds of the catalogue.
enum VoceDettaglio : int {
  VoceCodice = 1,
  VoceDescrizione = 2,
  VoceQuantita = 3,
  VoceSconto = 4,
  VocePrezzo = 5,
  VoceImporto = 6,
  VoceIva = 7,
  VoceUnita = 8,
  VoceColli = 9,
  VoceCategoria1 = 10,  // categories of kinds 6, 3, 4, 5
  VoceCosto = 14,
  VoceColonnaAgg1 = 15,  // the twelve extra columns, 15..26
  VoceSelezione = 27,
};

inline constexpr int NumColonneDettaglio = 30;
inline constexpr int ColonnaColoreRiga = 28;
inline constexpr int ColonnaDistintaRiga = 29;
// The category kinds of the four category columns and boxes.
inline constexpr int TipiCategoriaDettaglio[5] = {0, 6, 3, 4, 5};

inline int ColonnaVoce(int voce) {
  return voce >= 1 && voce <= NumVociCatalogoDettaglio ? PosColonnaDettaglio[voce] : voce;
}
inline int ColCodice() {
  return PosColonnaDettaglio[VoceCodice];
}
inline int ColDescrizione() {
  return PosColonnaDettaglio[VoceDescrizione];
}
inline int ColQuantita() {
  return PosColonnaDettaglio[VoceQuantita];
}
inline int ColSconto() {
  return PosColonnaDettaglio[VoceSconto];
}
inline int ColPrezzo() {
  return PosColonnaDettaglio[VocePrezzo];
}
inline int ColImporto() {
  return PosColonnaDettaglio[VoceImporto];
}
inline int ColIva() {
  return PosColonnaDettaglio[VoceIva];
}
inline int ColUnita() {
  return PosColonnaDettaglio[VoceUnita];
}
inline int ColColli() {
  return PosColonnaDettaglio[VoceColli];
}
// Category column n (1..4).
inline int ColCategoria(int n) {
  return PosColonnaDettaglio[VoceCategoria1 + n - 1];
}
inline int ColCosto() {
  return PosColonnaDettaglio[VoceCosto];
}
inline int ColSelezione() {
  return PosColonnaDettaglio[VoceSelezione];
}

// The position of extra column n (1..12); any other n gives extra column 12.
int ColonnaAggiuntiva(int n);
// The extra column (1..12) at a position; 0 for any other column.
int NumeroColonnaAggiuntiva(int colonna);
bool ColonnaAggiuntivaInsieme(int colonna);
// The columns whose change refreshes the totals: quantity, discount, price, amount, VAT,
// packages and the extra columns.
bool ColonnaRicalcoloTotali(int colonna);
// The number-format code of a column's cells (1 for the text columns) and of the column under
// the cursor.
int FormatoColonnaDettaglio(int colonna);
int FormatoColonnaAttiva();
// The numeric columns (quantity, discount, price, amount, VAT, cost).
bool ColonnaNumericaDettaglio(int colonna);

// The name of extra column n, "C" + n when it has none.
QString NomeColonnaAggiuntiva(int n);
// "Prezzo" on sales types, "Costo" on purchase types.
QString TestoPrezzoCosto();
// The heading of the price column.
QString TestoIntestazionePrezzo();
void IntestazionePrezzo();
// The heading of one column, with "*" before it on the last typed column.
void ImpostaIntestazioneColonna(int colonna, const QString& testo);
void ImpostaIntestazioniColonne();
// The column under the cursor becomes the last typed column.
void SegnaUltimaColonnaDigitata();
// Category labels, menu captions, headings and boxes; false when the categories did not
// change since the last refresh.
bool AggiornaColonneCategorie();
// The widths of the rows grid (the saved ones unless forced), the page tabs and the
// instalments grid.
void ImpostaLarghezzeColonne(bool forza);
// The name under which the grid's widths are saved: "FormMfat3_<type>_<series>".
QString NomeLarghezzeDettaglio();

// The remembered change counter of the categories (AzzeraStatoRigheDocumento resets it).
void AzzeraStatoColonneDettaglio();

}  // namespace qo

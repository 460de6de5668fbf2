#pragma once

// The tools of the journal search that work on the rows it found: the duplicate registrations,
// the check of the progression of the document numbers written in the annotations, and the
// collapsing of the rows into one per day, month, year or movement code. They rewrite only the
// result grid (columns 0 "Data", 1 "Cod", 2 "Annotazione", 3 "Entrate", 4 "Uscite", 5 "Saldo",
// 6 "N.Prog", 7 "N.Ord.", 8 "Conto", 9 scratch) and return the lines for the result memo.

#include "platform/grid.h"

#include <QString>
#include <QStringList>

namespace qo {

// The last grid row whose code cell is not blank, at least 1.
int UltimaRigaCodiceRicerca(const platform::ModelloGriglia& griglia);
// Removes a row: the rows below move up, the last row is emptied; numRighe drops by one when
// the row was a data row.
void EliminaRigaGrigliaRicerca(platform::ModelloGriglia& griglia, int riga, int& numRighe);

// Marks with "*" in the date cell every pair of rows whose annotations agree (letters and digits
// only, upper case) and whose "Entrate" and "Uscite" texts are equal, and keeps only the marked
// rows (the two total rows go first). Shows the outcome; true when a pair was found. numRighe
// follows the removals.
bool CercaRigheDuplicate(platform::ModelloGriglia& griglia, int& numRighe);

// The check of the document numbers. conteggio: the numbers 1 .. max are looked for as
// prefisso + number + suffisso (the sale or purchase tags), each row counted once; else each
// annotation's number between prefisso and suffisso is extracted and tallied. testoMax is the
// "Max N.doc" text (conteggio only; below 1 the rows found). False, with the error shown, when
// the check cannot run; memo receives the result lines (emptied first once the check starts).
bool ControllaNumeriDocumento(platform::ModelloGriglia& griglia, bool conteggio,
                              const QString& prefisso, const QString& suffisso,
                              const QString& testoMax, QStringList& memo);

// The rows summed by the key cell of colonna (0 the date, 1 the code) from the character
// inizio on (1-based; 0 the whole cell): one row per key with the summed amounts, a running
// balance, "*" in the number column and the row's order; the date groupings put "*" as the
// code and the weekday name (day grouping) or "*" as the annotation, the code grouping "*" as
// the date and the code's description (DescrizioneCodMov) as the annotation. numRighe becomes
// the rows left. False when an amount did not read ("Dati numerici errati" is for the caller).
bool RaggruppaRisultatiRicerca(platform::ModelloGriglia& griglia, int& numRighe, int colonna,
                               int inizio);

// The suffix of the sale and purchase tags for a document year: "A" + year mod 100 + ")".
QString SuffissoEtichettaDocumento(int annoDocumento);

}  // namespace qo

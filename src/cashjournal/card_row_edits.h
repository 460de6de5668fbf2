#pragma once

// The rules behind the editing of card rows: the day or date typed, a text turned into a
// movement code, moving a block of rows with the renumbering of the registration numbers, and
// the conversion of the amounts between lire and euro. They work on rows as values; the card
// window applies them to its grid.

#include "cashjournal/monthly_card.h"

#include <QList>
#include <QString>

namespace qo {

// The date cell as typed, checked. Monthly card: a day of 1..31 as two digits, 0 or less the
// working day; not a number or 32 and more stays as typed with "Giorno errato" (errore set).
// Single card: a date becomes "dd/mm/yyyy", anything else stays with the date error shown. An
// empty text stays empty.
QString ConvalidaGiornoScheda(const QString& testo, bool schedaUnica, bool& errore);

// A typed text as a code of the loaded code list: "X" the first comment code; 2 to 5
// characters starting with "+", "-", "E", "U" or "X" stay; otherwise the first code whose
// description contains the text, then the first code that contains it, else blank (texts
// compared upper-cased).
QString CercaCodMov(const QString& testo);

// Moves the block of n rows ending at the active row (a 0-based index into righe, the grid's
// data rows) one place down or up; the used rows' numbers are renumbered 1, 2, ..., and after a
// move up the numbers after the used rows are emptied. Returns the active row's new index.
int SpostaBloccoRighe(QList<RigaScheda>& righe, int attiva, int n, bool giu);

// Converts every non-blank amount of the rows (to euro, or to lire) and the two previous-month
// figures; a text that is no number counts 0 and sets numeroErrato.
void ConvertiImportiScheda(QList<RigaScheda>& righe, bool euro, double& entratePrecedenti,
                           double& uscitePrecedenti, bool& numeroErrato);

}  // namespace qo

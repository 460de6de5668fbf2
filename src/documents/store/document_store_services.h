#pragma once

// Routines of the document store's XML export that its lists and names call.

#include <QString>

namespace qo {

struct Rec_TestFatt2v;

// The sub-type letter of a document of type tipo with header t: for invoices (1 and 5) "N" for
// a credit note, else by the document name (blanks removed, upper case) "P" (parcella), "R"
// (ricevuta fiscale), "M" (autofattura), "O" (addebito), else "I" for the supplier kinds 2 and
// 10 and "F" for the others; "D", "C", "Q", "H", "E", "B" for types 2, 3, 4, 6, 7 and 30;
// empty for any other type.
QString SottotipoDoc(const Rec_TestFatt2v& t, int tipo);

}  // namespace qo

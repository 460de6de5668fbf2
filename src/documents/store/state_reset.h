#pragma once

// The document store's globals back to their start values. Each file of the store that
// holds globals (namespace-scope variables, statics that keep state between calls) has its
// own AzzeraStato… beside them, giving each the value it was declared with; the two
// routines below call them all. A new global gets its start value in its file's reset; a
// new file with globals gets a reset of its own, called from here (from the company part
// when its state belongs to the company's data).

namespace qo {

// What belongs to the data of the company in use: the current document and its rows, the
// current series, the warnings already given on its rows, the totals' accumulators, the VAT
// descriptions read from the company's table, the row codes and CONAI bands, the lock of the
// document left, the questions in use, the numbers of a batch and the labels of the type's
// cost lines, and the store files kept open between saves. The company change calls it once the
// data of the company left are closed, so that nothing of that company is read for the new one.
void AzzeraStatoDocumentiAzienda();

// Everything: the company part, the memory kept for the file sessions and the last choice of
// a destination or payment row. (The header editor's state has its own reset,
// document_header/state_reset.h.) The tests call it before each test.
void AzzeraStatoDocumenti();

}  // namespace qo

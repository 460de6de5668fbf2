#pragma once

// The export of a document summary ("Esporta" of the summary window, TFormRiepExp): the
// listed documents written to a text file laid out by field specifications.

#include <QString>

namespace qo {

struct ElemElencoDoc;

// Opens the summary export window on the documents of the list (each entry names a document
// of type tipo by year, series index and number), in list order; titolo is the summary's
// caption. Returns when the window closes; the caller owns the list and frees it.
void ApriEsportaRiepilogo(int tipo, const ElemElencoDoc* lista, const QString& titolo);

}  // namespace qo

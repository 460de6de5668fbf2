#pragma once

// The column positions of the document-line import, kept among the last-used values
// (ImportaDettPosizioni, ImportaDettTipo).

namespace qo {

// ImportaDettPosizioni := "a|b|c|d|".
void ImpostaPosizioniImport(int a, int b, int c, int d);
// When ImportaDettPosizioni is blank: the positions of the import kind ImportaDettTipo,
// then a kind above 1 becomes 1.
void PosizioniImportPredefinite();

}  // namespace qo

#pragma once

// The editor opened on one stored document named by its key, for the windows and engines that
// show or complete a document of theirs (the summaries, the statement of account, the transfer
// of documents, the import of documents).

namespace qo {

// The document of type, year, series and number opened in the editor without the number
// chooser: passo 3 shows it on the rows editor, 5 recomputes its totals and due dates and saves
// it. modifica opens it for changes (false: to look at it); riapri opens it at once, without the
// number chooser (false: the chooser shows the key preset and the person confirms it);
// contabilizza posts a purchase document as it opens and saves it at once. The caller's current
// type, year, series and number are current again when it returns, whatever way the editor was
// left.
void ApriDocumentoChiave(int tipo, int anno, int serie, int numero, int passo, bool modifica,
                         bool riapri, bool contabilizza);

}  // namespace qo

#pragma once

// The save phase of the editing loop: whether the document is saved, the save variant chosen
// in the rows editor (a copy as a new document, on another series, into another type, a
// duplicate with the same number), the committed quantities of orders, the preparation of the
// header and rows, the write into the store and the output the person asked for.

#include "documents/store/document_records.h"

#include <QString>

namespace qo {

// Party key of a document copied into a type of the other side: its party must be replaced.
inline constexpr int CodiceIntestatarioDaSostituire = 9999993;

enum class EsitoFaseSalvataggio {
  NonSalvato,  // nothing to save, or the person chose not to
  Salvato,
  // The store refused the save (it told why): the document keeps every change, no number was
  // taken, nothing was logged or output.
  Fallito,
};

// The save phase of the current document after the loop left its windows with passo;
// nonContabilizzato tells that the document was not posted when it was opened. After a save
// variant ContestoDaRiaprire names the copy as written.
EsitoFaseSalvataggio FaseSalvataggio(int passo, bool nonContabilizzato, const QString& paginaHelp);
// Header fields, due-date pickers, cost column, grid into rows, rows deleted by the type's
// rules, deposits, VAT and credit-note checks: the document as it will be stored.
void PreparaDocumentoPerSalvataggio();
// The due dates computed again for the document (unless the rows editor blocks it).
void AggiornaScadenzeSalvataggio();
// The log text of a save variant.
QString TestoVarianteSalvataggio(int variante);

}  // namespace qo

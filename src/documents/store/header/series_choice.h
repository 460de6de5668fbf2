#pragma once

// The choice of the numbering series (bollettario) of a document type.

namespace qo {

// The series for a save on another series: the type's automatic series when "Salvare-
// Duplicare su altro bollettario in modo automatico" is on and it lies in 0-11, else the
// choice window; false when cancelled.
bool ScegliBollettarioDoc();

}  // namespace qo

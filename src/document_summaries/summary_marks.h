#pragma once

// The marks the summary writes into a stored document header: the transfer, confirmation and
// total-lock marks ("Imposta come ...", "Blocca") and the processing type, phase and end of
// phases ("Lavorazioni").

#include "documents/store/document_records.h"

#include <QString>

#include <functional>

namespace qo {

// The mark of Button_Ev (inverti false), Button_Tr (inverti true) or Button_Blocca (blocca)
// on a header of the type, with "Inverti" ticked or not; true when the header changed.
bool ImpostaSegnoTestata(Rec_TestFatt2v& t, int tipo, bool inverti, bool blocca,
                         bool invertiSpuntato);
// The integer of a value chosen from a processing-type or phase table. A value that is not a
// whole number from 0 up is reported ("Valore numerico errato (...)") and gives false: the
// caller then changes nothing.
bool ValoreTabellaFasi(const QString& scelta, int& valore);

// The document of a summary row read from the store, changed by cambia (which says whether
// it changed anything) and saved. 1 changed and saved, 0 nothing to change (or access
// refused), -1 the document could not be read or saved (the store said why).
int ModificaTestataRiepilogo(int tipo, int anno, int serie, int numero,
                             const std::function<bool(Rec_TestFatt2v&)>& cambia,
                             Rec_TestFatt2v* salvata = nullptr);

// The word of a fulfilled document of a summary's type: the type's own word when it has one
// (its parameters loaded), else "Confermato" for quotes, "Evaso" for purchase types and
// "Ultimato" for the others.
QString ParolaEvaso(int tipo);

}  // namespace qo

#pragma once

// The expiry check of a registry's date field, kept by the printing subsystem.

namespace qo {

struct ELEM;
struct RecArchivio;

// silenzioso 0 from the menu (the person chooses the elements), 1 at start-up (every
// element, no questions). The elements due become the chosen ones and the listing of the
// elements in expiry opens on them; from the menu, none due is told.
void ControllaScadenzeArchivio(RecArchivio* archivio, int silenzioso);

// Whether an element is due: its date field (the registry's iNcScadenza) is not empty and its
// date key is below the limit (an unreadable date counts as 0) and, with a stock field
// (campoScorta above 0), that field holds a quantity above 0.
bool ElementoInScadenza(const RecArchivio* archivio, const ELEM* elemento, int limite,
                        int campoScorta);

}  // namespace qo

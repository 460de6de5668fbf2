#pragma once

// The expiry check of a registry's date field, kept by the printing subsystem.

namespace qo {

struct RecArchivio;

// silenzioso 0 from the menu (the person chooses the elements), 1 at start-up (every
// element, no questions).
void ControllaScadenzeArchivio(RecArchivio* archivio, int silenzioso);

}  // namespace qo

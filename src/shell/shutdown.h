#pragma once

// Closing the program: the close query and close-down of the main window (members of
// TForm1, in shutdown.cpp) and the closing of the program data, which a company change
// also runs before it opens the new company's data.

namespace qo {

struct RecArchivio;

// Set by the exit button "F i n e" before it closes the main window: no confirmation.
extern bool UscitaDaPulsanteFine;
// Set when a restore (or an import that restores) has replaced the data folder while the
// program ran: the close then writes none of the values it still holds from the data it loaded
// before (last-used values, cash-journal numbers, registry options, the web-shop export at
// exit), which would undo part of what was restored.
extern bool DatiSostituitiDaRipristino;
// Puts UscitaDaPulsanteFine and DatiSostituitiDaRipristino back to their start values
// (AzzeraStatoShell calls it); a global added to this file gets its start value there too.
void AzzeraStatoChiusura();

// Closes the program data: access-log end line, this station's slot, installation marker,
// last-used values, cash-journal numbers, changed registry options (these three not after a
// restore, see DatiSostituitiDaRipristino), the four registries,
// the wait and memo windows. Afterwards the registry pointers are null until the data are
// initialised again.
void ChiudiDatiProgramma();

// Saves the registry's options file only when its last barcode or last progressive code
// changed since it was loaded (or either value is not a number).
void SalvaOpzioniArchivioVariate(RecArchivio* archivio);

}  // namespace qo

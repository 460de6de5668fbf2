#pragma once

// Backup of the data into the backup folders, kept by the administration subsystem.

namespace qo {

// Backs the data up when SalvataggioPeriodicoOk is on; an automatic call (manuale false)
// does nothing while "NoSalvataggioPeriodico.txt" exists in the data folder.
void SalvataggioPeriodico(bool manuale);

}  // namespace qo

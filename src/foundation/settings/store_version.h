#pragma once

// The kind of installation and the external programs kept in the help folder, as far as
// the main window needs them.

#include <QString>

namespace qo {

// True when "VersStore.txt" exists in the Altri folder (an installation from an
// application store); looked up once per run.
bool VersioneStore();
// Not VersioneStore: on-line updates are offered.
bool AggiornamentiOnlineAmmessi();
// The remote-support program's standard file in the help folder; when that file does not
// exist, the customised one.
void PercorsoAssistenzaRemota(QString& percorso);

// Forgets the look-up of VersioneStore (AzzeraStatoFondamenta calls it); a global added to
// this file gets its start value there too.
void AzzeraStatoVersioneStore();

}  // namespace qo

#pragma once

// The operations of this layer that change the disk (a write, a sync, a rename, a removal, a
// folder or a link made), announced just before they happen to an observer that a test
// installs: to read the order of the writes and syncs of a save, to stop the program at any of
// them as a kill would, or to make every write from one on fail as on a full disk. The program
// installs none, and then an announcement costs the test of one pointer.

#include <QString>

#include <functional>

namespace qo::platform {

enum class OperazioneIO {
  Scrittura,         // bytes written into a file (a file created, grown, cut or copied)
  Sincronizzazione,  // what was written put on the disk (fsync, fdatasync, syncfs)
  Rinomina,          // a file or folder renamed, or two folders exchanged
  Rimozione,         // a file or folder removed
  Cartella,          // a folder made
  Collegamento,      // a second name (hard link) given to a file
};

// "scrittura", "sincronizzazione", ...
const char* NomeOperazioneIO(OperazioneIO operazione);

// The observer answers 0 to let the operation happen, or an errno value (ENOSPC) to make it
// fail as the system would have. An empty function removes it.
using OsservatoreIO = std::function<int(OperazioneIO operazione, const QString& percorso)>;
void ImpostaOsservatoreIO(OsservatoreIO osservatore);
// No observer, as at start (AzzeraStatoPiattaforma calls it).
void AzzeraOsservatoreIO();

namespace dettaglio {
extern OsservatoreIO* osservatoreIO;
int ChiamaOsservatoreIO(OperazioneIO operazione, const QString& percorso);
}  // namespace dettaglio

inline bool OsservatoreIOAttivo() {
  return dettaglio::osservatoreIO != nullptr;
}
// Announces the operation: 0 to go on, else the errno with which it must fail.
inline int AnnunciaIO(OperazioneIO operazione, const QString& percorso) {
  return OsservatoreIOAttivo() ? dettaglio::ChiamaOsservatoreIO(operazione, percorso) : 0;
}

}  // namespace qo::platform

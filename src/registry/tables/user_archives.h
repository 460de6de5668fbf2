#pragma once

// The archives the person makes besides the three standard registries: choosing the one the
// fourth registry shows and deleting one; and the import of another installation's settings.

namespace qo {

// Asks an archive of the archives folder (*.A1K) and loads it as the fourth registry; true when
// it was opened. An archive elsewhere, a standard registry or a missing one is refused.
bool ChiediArchivioDaAprire();
// Asks an archive of the archives folder and, once confirmed, deletes its files; true when
// deleted. The standard registries are refused before any question.
bool CancellaArchivio();
// sistema: the system settings, else the last-used values, read from another installation's
// file and saved as the program's own.
void ImportaParametri(bool sistema);

}  // namespace qo

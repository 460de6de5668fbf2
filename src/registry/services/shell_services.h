#pragma once

// Services of the registry subsystem that the shell calls at start and from its windows:
// the category tables, the file and folder helpers, the remote-support launcher, the choice
// of the fourth registry's archive and the import of another installation's settings.

#include "registry/windows/categories.h"

#include <QString>

namespace qo {

// Asks a folder, starting from the given one; the start folder when cancelled.
QString ScegliCartella(const QString& cartellaIniziale, const QString& titolo);

// Starts the remote-support program, or opens the remote-support address.
void AvviaTeleassistenza();

// Opens a file, program or address with the desktop's "open".
void EseguiFile(const QString& nome);
// Opens a folder in the file manager; a name starting with "." is relative to the data
// folder.
void EsploraCartella(const QString& cartella);

// Asks an archive of the archives folder and loads it as the fourth registry; true when
// opened.
bool ChiediArchivioDaAprire();
// Asks an archive of the archives folder and deletes its files; true when deleted.
bool CancellaArchivio();

// sistema: the system settings file, else the last-used values file, read from another
// installation's copy and saved as the program's own.
void ImportaParametri(bool sistema);

// The article of the code becomes the articles' current element and its photo is shown;
// false when no article has that code.
bool VisualizzaFotoArticolo(const QString& codice);
// The archive folder of the document named by the key, created when missing, opened in the
// file manager.
void ApriCartellaDocumento(const QString& chiave);

}  // namespace qo

#pragma once

// The statement-of-account index of customers and suppliers: the elements of an archive
// linked to their keys in "EstCon_" + n + ".KEY" (ELEM NREC_FILE1), and the compaction of
// the statement files.

#include <QString>

namespace qo {

struct RecArchivio;

// Links the registry's elements to their statements of account; compattazione lets the load
// compact the files (more than 300 cancelled keys, more than a fifth of all), ripara marks
// the keys of elements no longer in the registry cancelled.
void CaricaIndiceEstrattoConto(RecArchivio* archivio, bool compattazione, bool ripara);
// The same from the given key file. Returns the number of cancelled keys, -1 when the slot
// was busy or the file could not be read.
int CaricaChiaviEstrattoConto(RecArchivio* archivio, bool compattazione, bool ripara,
                              const QString& fileChiavi);
// Rewrites both files with only the valid keys of the registry's elements and their chains,
// each contiguous; the previous files stay as "SVK" and "SVA". True when done.
bool CompattaEstrattiConto(RecArchivio* archivio);

// The previous version's file names: "EstCon" + number + "." + extension (no underscore).
QString NomeFileEstrattoContoVecchio(int numero, const QString& estensione);
// Puts the previous version's "SVK" and "SVA" copies back under their names when the files
// themselves are missing.
void RipristinaEstrattiContoVecchi(RecArchivio* archivio);
// Copies the previous version's statements (151-byte movements) into the current files; with
// copie the old files are kept as "SVK" and "SVA". The report names the files and the keys
// copied; empty when nothing was converted.
QString ConvertiEstrattiConto(RecArchivio* archivio, bool copie);

}  // namespace qo

#pragma once

// ZIP archives through zlib's minizip: writing files into a new archive (deflate) and reading
// the entries of one back into a folder. Reasons are in the program's words (Italian).

#include <QString>
#include <QStringList>

#include <vector>

namespace qo::platform {

// A file to put into an archive under a name (its path inside the archive, "/" separated).
struct VoceZip {
  QString nome;
  QString file;
};

// Writes a new archive with the files, compressed with deflate. The archive is written under a
// temporary name and put in place only once complete, so that an archive of the same name is
// never left half written. False (with the reason) when a file cannot be read or the archive
// cannot be written; the previous archive, if any, is then as it was.
bool ScriviZip(const QString& zip, const std::vector<VoceZip>& voci, QString* errore = nullptr);

// The names of the entries of an archive; false when it is not a readable archive.
bool ElencoZip(const QString& zip, QStringList& nomi, QString* errore = nullptr);

// Whether an entry name stays inside the folder it is extracted to: not absolute (no leading
// "/" or "\", no drive letter) and without ".." among its parts.
bool NomeVoceZipSicuro(const QString& nome);

// Extracts every entry into the folder (subfolders made as needed). An entry whose name would
// lead outside the folder is never written: it is skipped and named in the reason. A damaged
// entry (a failed read or a wrong checksum) leaves no file behind. Each file is written under
// a temporary name and renamed when complete. estratti lists the files written. False (with
// the reason) when anything was skipped or could not be read or written.
bool EstraiZip(const QString& zip, const QString& cartella, QStringList* estratti = nullptr,
               QString* errore = nullptr);

}  // namespace qo::platform

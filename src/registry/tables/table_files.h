#pragma once

// Reading and writing the registry's small text files (lookup tables, the categories file,
// the group trees): one value per line, Windows-1252, CR LF when written, CR LF or LF when
// read. A file that is over 16 MB, holds a NUL byte (a binary file, not one of these) or is
// there but cannot be read is not read, and its caller keeps it from being written over.

#include <QString>
#include <QStringList>

namespace qo {

inline constexpr qint64 DimensioneMassimaFileTesto = 16 * 1024 * 1024;

enum class EsitoFileTesto {
  Letto,
  Mancante,     // not found: an empty list
  Danneggiato,  // too large, not text or not readable: not read, not to be written over
};

struct FileTestoLetto {
  EsitoFileTesto esito = EsitoFileTesto::Mancante;
  QStringList righe;
  bool ultimaChiusa = true;  // the last line ended with a line end
  QString problema;          // what is wrong with a damaged file, in the program's words
};

// Reads the lines of a text file, checking it first; the I/O check is logged under the label.
FileTestoLetto LeggiFileTestoRegistro(const QString& percorso, const QString& etichetta);
// Writes the lines (CR LF each) replacing the file as a whole; false with the reason.
bool ScriviFileTestoRegistro(const QString& percorso, const QStringList& righe,
                             const QString& etichetta, QString* errore = nullptr);

}  // namespace qo

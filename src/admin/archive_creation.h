#pragma once

// The creation of a new archive of the person's design: the fields a start choice proposes,
// the check of the record length and the writing of the new archive's files. The window is in
// archive_creation_window.h.

#include <QString>

#include <vector>

namespace qo {

struct RecArchivio;

// The longest record a new archive may have (the sum of its field lengths).
inline constexpr int LunghezzaMaxRecordNuovo = 14986;

// One field as the table holds it.
struct RigaCampoNuovo {
  QString nome;
  QString lunghezza;
};

// The fields the start choice puts in the table: 0 none, 1 address and telephone, 2 the
// customers' fields, 3 the fields of the archive altroArchivio (none when its structure
// cannot be read), 4 the articles' fields, 5 the fields of a METEL price list.
std::vector<RigaCampoNuovo> CampiInizialiNuovoArchivio(int scelta, const QString& altroArchivio);
// The number of rows up to the last one with a non-blank name.
int UltimaRigaConNome(const std::vector<RigaCampoNuovo>& righe);
// The sum of the lengths of those rows; errore is set by a length that is not a number (a
// blank length counts 0).
int SommaLunghezzeCampi(const std::vector<RigaCampoNuovo>& righe, bool& errore);
// The length label: "Lunghezza record: " + sum + "/14986".
QString TestoLunghezzaRecord(int somma);
// Whether the table may be created: no bad length, not more than 240 fields, and a total
// record length of at most 14986 characters; when it may not, the message is shown and the
// answer is false.
bool ControllaLunghezzaRecord(const std::vector<RigaCampoNuovo>& righe);

// Creates the archive's files from the table in the context (the default options, the fields,
// the size class of the total length, a new archive number, kind 6) and makes it the fourth
// registry. A table without named rows creates nothing and answers true. An existing archive
// of the name is replaced (the caller asked); the old files come back when a write fails.
// False, after the message, when the files could not be written.
bool CreaArchivio(RecArchivio* contesto, const QString& nome,
                  const std::vector<RigaCampoNuovo>& righe);

}  // namespace qo

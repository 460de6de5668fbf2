#pragma once

// Which field of an archive serves each predefined purpose of the program (tax code, province,
// prices...): the link is kept by name in NomeCampiDef3 and the ".NCD" file; these are the
// rules of its window that need no window.

#include "registry/archive/archive_context.h"

#include <QString>

namespace qo {

// The archive-field cell of a predefined field served by no field.
inline const QString NessunCampo = QStringLiteral("   < Nessuno >");
// The star in front of a predefined name that no field serves.
inline const QString SegnoMancante = QStringLiteral(" * ");

// A name reduced to its ASCII letters and digits, upper-cased: two names that differ only in
// case, blanks and punctuation have the same key.
QString ChiaveNomeCampo(const QString& nome);
// The field (1..Arita) that a predefined name finds: the first whose name equals it, else the
// first whose key equals its key; 0 when none.
int CercaCampoPerNome(const RecArchivio* archivio, const QString& nome);

}  // namespace qo

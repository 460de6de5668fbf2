#pragma once

// The Italian region of a two-letter province code, as the municipalities table shows it and
// as the registries store it in their "Regione" field.

#include <QString>

namespace qo {

// The region in capitals; "STATO ESTERO" for "EE" and "ST" (any case); empty when the code
// is not in the table. The text is upper-cased but not trimmed, and only its first two
// characters count (a missing character reads as a blank).
QString RegioneProvincia(const QString& testo);

}  // namespace qo

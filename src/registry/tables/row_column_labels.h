#pragma once

// Labels of the twelve additional columns of the document rows.

#include <QString>

namespace qo {

// Empty for n outside 1..12; the prefix and n when column n has no name; else "C" + n + "-"
// and the name.
QString EtichettaColonnaAgg(const QString& prefisso, int n);

}  // namespace qo

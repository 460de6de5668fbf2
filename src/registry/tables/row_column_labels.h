#pragma once

// Labels of the twelve additional columns of the document rows.

#include <QString>

namespace qo {

// Empty for n outside 1..12; the prefix and n when column n has no name; else "C" + n + "-"
// and the name.
QString EtichettaColonnaAgg(const QString& prefisso, int n);
// Empty for n outside 1..12; the name of column n, or the default followed by n when it has
// none.
QString NomeColonnaAggDefault(const QString& predefinito, int n);
// NomeColonnaAggDefault("C", n): the column's name or "C" + n. (The names themselves are the
// setting NomeColonnaAgg.)
QString NomeColonnaAggOppureC(int n);

}  // namespace qo

#pragma once

// The widest of many texts in a font, as fitting a column to its cells asks: the same width
// QFontMetrics::horizontalAdvance gives the widest text, without shaping every text.

#include <QList>
#include <QString>

class QFontMetrics;

namespace qo::platform {

// The largest QFontMetrics::horizontalAdvance of the texts (0 for none). Each text is first
// estimated from the advances of its characters, kept per character; the texts are then
// shaped from the largest estimate down, until no estimate left can reach the widest width
// found. A text with characters outside the Latin and punctuation blocks is always shaped
// (its characters may combine).
int LarghezzaMassimaTesti(const QFontMetrics& metrica, const QList<QString>& testi);

}  // namespace qo::platform

#pragma once

// Texts made plain ASCII for the files of other programs: Italian accented letters written
// as the plain letter and an apostrophe, every other character outside 32-126 as a blank.

#include <QString>

namespace qo {

// à a', è and é e', ì i, ò o', ù u', À A', È and É E', Ì I', Ò O', Ù U'; the rest unchanged.
QString SenzaAccenti(const QString& testo);
// SenzaAccenti, then every character outside 32 to 126 becomes a blank.
QString SoloAscii(const QString& testo);

}  // namespace qo

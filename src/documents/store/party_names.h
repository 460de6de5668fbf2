#pragma once

// Names of the current document's counterpart.

#include <QString>

namespace qo {

// The two name lines of the current header joined by a blank, every ":" and "-" turned
// into a blank, trimmed.
QString NomeIntestatarioDoc();

}  // namespace qo

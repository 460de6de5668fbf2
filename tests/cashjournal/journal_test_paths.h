#pragma once

// The path of a cash journal file in the test's program folder.

#include "foundation/globals.h"

#include <QString>

namespace qo::test {

inline QString InPrimaNota(const QString& nome) {
  return DirPrimaNota + QLatin1Char('/') + nome;
}

}  // namespace qo::test

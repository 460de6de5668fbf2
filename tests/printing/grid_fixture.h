#pragma once

// The grid print tests' grid, filled from rows of texts, and whether pdftotext is there to read
// their PDF back.

#include "platform/grid.h"

#include <QStandardPaths>
#include <QStringList>

#include <memory>
#include <vector>

namespace qo::test {

inline bool PdftotextPresente() {
  return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

inline std::unique_ptr<platform::Griglia> Griglia(const std::vector<QStringList>& righe) {
  auto g = std::make_unique<platform::Griglia>(nullptr, "g", int(righe[0].size()),
                                               int(righe.size()), 1, 0);
  for (int r = 0; r < int(righe.size()); ++r)
    for (int k = 0; k < int(righe[size_t(r)].size()); ++k)
      g->ImpostaCella(k, r, righe[size_t(r)][k]);
  return g;
}

}  // namespace qo::test

#pragma once

// What the documents need of the article costs and prices of the registry.

namespace qo {

// The articles field that an extra row field (column 1..12) comes from: columns 1 to 6
// give 73 to 78, columns 7 to 11 give 89 to 93, column 12 and any other value 94.
int CampoArticoloColonnaAgg(int colonna);

}  // namespace qo

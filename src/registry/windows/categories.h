#pragma once

// The registries' categories as the documents name them.

#include <QString>

namespace qo {

// The category's number, "-" and its name, or the number alone without a name; empty for 0.
QString CategoriaNumNome(int tipo, int n);

}  // namespace qo

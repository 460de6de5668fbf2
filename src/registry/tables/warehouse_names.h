#pragma once

// The names of the warehouses as the lists and combos show them.

#include <QString>

namespace qo {

// Category 5 number n, or the name of the articles field n places after field 22.
QString NomeMagazzinoNumero(int n, int modo);

}  // namespace qo

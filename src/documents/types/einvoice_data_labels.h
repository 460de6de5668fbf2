#pragma once

// The names of the e-invoice defaults of a document type (RispostaDatoFE, rows 1-38): the
// parameters window shows them beside the answers and the e-invoice writer reads them.

#include <QString>

namespace qo {

inline constexpr int NumDatiFEInUso = 38;

// The label of e-invoice default n (1-38); empty for any other n.
QString EtichettaDatoFE(int n);

}  // namespace qo

#pragma once

// The codes of the document types and the number of additional questions a type defines for
// its headers: what the document types, the store and every folder above them share.

#include <initializer_list>

namespace qo {

constexpr int NumDomandeDoc = 33;  // additional questions of a header

// Document type codes.
constexpr int TipoDocFattura = 1;
constexpr int TipoDocDdt = 2;
constexpr int TipoDocOrdineCliente = 3;
constexpr int TipoDocPreventivo = 4;
constexpr int TipoDocFatturaAcquisto = 5;
constexpr int TipoDocDdtAcquisto = 6;
constexpr int TipoDocOrdineFornitore = 7;
constexpr int TipoDocVenditaBanco = 30;

// The type is one of tipi.
inline bool TipoDocTra(int tipo, std::initializer_list<int> tipi) {
  for (int t : tipi)
    if (t == tipo) return true;
  return false;
}

}  // namespace qo

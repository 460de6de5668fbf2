#pragma once

// Font styles stored as an integer: bit 0 bold, bit 1 italic, bit 2 underline, bit 3
// strike-out.

namespace qo {

struct StileFont {
  bool grassetto = false;
  bool corsivo = false;
  bool sottolineato = false;
  bool barrato = false;
  friend bool operator==(const StileFont&, const StileFont&) = default;
};
int StileFontInIntero(const StileFont& stile);
// 1 to 15 give back their styles; any other value the empty set.
StileFont StileFontDaIntero(int valore);

}  // namespace qo

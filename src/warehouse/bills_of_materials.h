#pragma once

// The bills of materials of the articles, as other areas ask about them.

#include <cstdint>

namespace qo {

struct ELEM;
struct RecArchivio;

// True when the bill-of-materials key file holds the article of that internal code.
bool HaDistintaBase(std::int32_t codiceInterno);
// The bill-of-materials tree window ("Albero") of an article: VisualizzaAlbero in
// warehouse/production/explosion_tree_window.h.

}  // namespace qo

#pragma once

// The bills of materials of the articles, as other areas ask about them.

#include <cstdint>

namespace qo {

// True when the bill-of-materials key file holds the article of that internal code.
bool HaDistintaBase(std::int32_t codiceInterno);

}  // namespace qo

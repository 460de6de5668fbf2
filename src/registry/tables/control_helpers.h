#pragma once

// Controls filled from the registries' and the documents' settings.

#include "platform/radio_group.h"

namespace qo {

// --- Document series.
void RiempiRadioBollettari(platform::GruppoRadio& gruppo, int altezza, bool adatta);

}  // namespace qo

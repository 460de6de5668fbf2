#pragma once

// The settings that switch optional parts of the program on or off: production
// management, the additional archives and the reserved commands.

namespace qo {

bool ProduzioneAttiva();
bool ArchiviAggiuntiviAttivi();
void AvvisoProduzioneNonAttiva();  // warns when production management is off
// The flag, or ComandiRiservatiOk.
bool ComandoRiservatoVisibile(bool visibile);

}  // namespace qo

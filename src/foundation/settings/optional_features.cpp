/*
 * Derives the state of optional program parts from the current settings at each call, keeping no
 * copy of them.
 */
#include "foundation/settings/optional_features.h"

#include "foundation/settings/system_settings.h"
#include "foundation/windows/messages/messages.h"

namespace qo {

bool ProduzioneAttiva() {
  // The setting says "disabled", hence the negation.
  return !ProduzioneDisattivataOk;
}

bool ArchiviAggiuntiviAttivi() {
  return ArchiviPersonalizzabiliOk;
}

void AvvisoProduzioneNonAttiva() {
  if (!ProduzioneAttiva()) Avvisa(QStringLiteral("Gestione della Produzione non attiva"));
}

bool ComandoRiservatoVisibile(bool visibile) {
  return visibile || ComandiRiservatiOk;
}

}  // namespace qo

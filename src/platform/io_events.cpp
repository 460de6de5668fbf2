/*
 * Holds the one installed observer of disk operations and publishes its address in a raw pointer,
 * so that the inline test in the header needs no call when none is set.
 */
#include "platform/io_events.h"

#include <memory>

namespace qo::platform {

namespace {
std::unique_ptr<OsservatoreIO> osservatoreInstallato;
}  // namespace

namespace dettaglio {

OsservatoreIO* osservatoreIO = nullptr;

// The pointer must not be null here: AnnunciaIO tests it before calling.
int ChiamaOsservatoreIO(OperazioneIO operazione, const QString& percorso) {
  return (*osservatoreIO)(operazione, percorso);
}

}  // namespace dettaglio

const char* NomeOperazioneIO(OperazioneIO operazione) {
  switch (operazione) {
    case OperazioneIO::Scrittura:
      return "scrittura";
    case OperazioneIO::Sincronizzazione:
      return "sincronizzazione";
    case OperazioneIO::Rinomina:
      return "rinomina";
    case OperazioneIO::Rimozione:
      return "rimozione";
    case OperazioneIO::Cartella:
      return "cartella";
    case OperazioneIO::Collegamento:
      return "collegamento";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

void ImpostaOsservatoreIO(OsservatoreIO osservatore) {
  if (osservatore) {
    osservatoreInstallato = std::make_unique<OsservatoreIO>(std::move(osservatore));
    dettaglio::osservatoreIO = osservatoreInstallato.get();
  } else {
    AzzeraOsservatoreIO();
  }
}

void AzzeraOsservatoreIO() {
  // Cleared before the observer is destroyed, so that it does not point at a freed one.
  dettaglio::osservatoreIO = nullptr;
  osservatoreInstallato.reset();
}

}  // namespace qo::platform

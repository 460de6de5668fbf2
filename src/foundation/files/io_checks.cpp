#include "foundation/files/io_checks.h"

#include "foundation/globals.h"
#include "foundation/text/limits_flags.h"
#include "foundation/files/logs.h"
#include "foundation/text/text_hooks.h"
#include "platform/file_io.h"

namespace qo {

bool ControllaIOLettura(const QString& etichetta) {
  const int codice = platform::LeggiRisultatoIO();
  const bool riuscito = codice == platform::IO_OK;
  if (!etichetta.isEmpty()) {
    if (!riuscito)
      ScriviErroreDebug(QStringLiteral("@ read ") + etichetta + QStringLiteral(" Errore IO "),
                        codice);
    if (TracciaAvvioAttiva) TracciaLettura(etichetta, riuscito);
  }
  return riuscito;
}

bool ControllaIOScrittura(const QString& etichetta) {
  const int codice = platform::LeggiRisultatoIO();
  // Only 0 is success: a write whose file was not found (a folder gone, an archive opened
  // without creating it) wrote nothing, and counting it as done would lose the data.
  if (codice == platform::IO_OK) return true;
  if (!etichetta.isEmpty())
    ScriviErroreDebug(QStringLiteral("@ write ") + etichetta + QStringLiteral(" Errore IO "),
                      codice);
  return false;
}

bool ChiediCreaFileVuoto(int codiceIO, const QString& percorso, const QString& nomeVisualizzato,
                         bool senzaDomanda) {
  // On a shared folder a failed open other than "not found" may be another station
  // holding the file: creating it empty would wipe its data.
  if (ModoRete && codiceIO != platform::IO_FILE_NON_TROVATO) return false;
  if (platform::EsisteFile(percorso)) return false;
  if (senzaDomanda) return true;
  return Conferma(nomeVisualizzato + TraduciTesto(QStringLiteral(" vuoto, lo creo?")));
}

ConservaRisultatoIO::ConservaRisultatoIO() : risultato_(platform::RisultatoIOPendente()) {}

ConservaRisultatoIO::~ConservaRisultatoIO() {
  platform::ImpostaRisultatoIO(risultato_);
}

}  // namespace qo

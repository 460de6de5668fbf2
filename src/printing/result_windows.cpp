/*
 * Opens the saved-configurations window as a file chooser, mapping the flags onto its save mode
 * and onto a shared setting that governs the replace question.
 */
#include "printing/result_windows.h"

#include "platform/placeholder.h"
#include "registry/tables/file_helpers.h"

namespace qo {

bool ScegliFileConfigurazioni(const QString& titolo, const QString& pulsante,
                              const QString& nomeIniziale, int flags, const QString& filtro,
                              const QString& estensione, const QString& cartella) {
  // A choice that appends to an existing file asks nothing about replacing it.
  const bool confermaPrima = ConfermaRiscritturaOk;
  if (flags & SceltaFileSenzaSostituzione) ConfermaRiscritturaOk = false;
  const bool scelto =
      ScegliConfigurazione(titolo, pulsante, nomeIniziale, cartella, estensione, filtro, QString(),
                           QString(), (flags & SceltaFileSalva) != 0, true, false);
  // Put back whatever the choice was, since the setting is global and outlives this call.
  ConfermaRiscritturaOk = confermaPrima;
  return scelto;
}

}  // namespace qo

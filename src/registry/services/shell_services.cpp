/*
 * Answers the shell's requests by reporting each one through QO_NON_ANCORA_COSTRUITO; the
 * functions with a bool result then return false, so the caller sees nothing opened, deleted or
 * shown. ScegliCartella goes further and asks the interaction port for a folder.
 */
#include "registry/services/shell_services.h"

#include "platform/interaction_port.h"
#include "platform/placeholder.h"

namespace qo {

QString ScegliCartella(const QString& cartellaIniziale, const QString& titolo) {
  QO_NON_ANCORA_COSTRUITO("ScegliCartella");
  const QString scelta = platform::Porta().ScegliCartella(titolo, cartellaIniziale);
  // An empty answer from the port becomes the starting folder, so the result is empty only when
  // cartellaIniziale was empty too.
  return scelta.isEmpty() ? cartellaIniziale : scelta;
}

void AvviaTeleassistenza() {
  QO_NON_ANCORA_COSTRUITO("AvviaTeleassistenza");
}

void EseguiFile(const QString& nome) {
  QO_NON_ANCORA_COSTRUITO("EseguiFile", nome);
}

void EsploraCartella(const QString& cartella) {
  QO_NON_ANCORA_COSTRUITO("EsploraCartella", cartella);
}

bool ChiediArchivioDaAprire() {
  QO_NON_ANCORA_COSTRUITO("ChiediArchivioDaAprire");
  return false;
}

bool CancellaArchivio() {
  QO_NON_ANCORA_COSTRUITO("CancellaArchivio");
  return false;
}

void ImportaParametri(bool sistema) {
  QO_NON_ANCORA_COSTRUITO("ImportaParametri", sistema);
}

bool VisualizzaFotoArticolo(const QString& codice) {
  QO_NON_ANCORA_COSTRUITO("VisualizzaFotoArticolo", codice);
  return false;
}

void ApriCartellaDocumento(const QString& chiave) {
  QO_NON_ANCORA_COSTRUITO("ApriCartellaDocumento", chiave);
}

}  // namespace qo

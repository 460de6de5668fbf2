/*
 * Keeps one element, its archive and a recipient text in plain globals; the pointers are stored as
 * given and not owned, so whoever sets them must clear them before the element goes away.
 */
#include "registry/services/mail_reference.h"

namespace qo {

ELEM* ElementoEmail = nullptr;
RecArchivio* ArchivioEmail = nullptr;
QString DestinatarioEmail;

void ImpostaAnagraficaEmail(ELEM* elemento, RecArchivio* archivio) {
  ElementoEmail = elemento;
  ArchivioEmail = archivio;
}

void AzzeraAnagraficaEmail() {
  ElementoEmail = nullptr;
  ArchivioEmail = nullptr;
  DestinatarioEmail.clear();
}

void ImpostaDestinatarioEmail(const QString& indirizzo) {
  DestinatarioEmail = indirizzo;
}

QString DestinatarioEmailImpostato() {
  return DestinatarioEmail;
}

}  // namespace qo

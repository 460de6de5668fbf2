#pragma once

// The document editor that the booking card starts an invoice in. The editor sits above the
// office tools, so the shell installs it at start (InstallaServiziDocumenti). A service that is
// not installed says so and creates nothing.

#include <QString>

#include <functional>

namespace qo {

struct ELEM;

struct ServiziAgenda {
  // NuovoDocumentoCliente: the document editor on a new document of type tipoDoc from the step
  // passo of its editing loop, with the customer preset as the document's party
  // (ClienteDocPresetOk, ClienteDocPreset); the preset is switched off afterwards. The number
  // and date "dd/mm/yyyy" of the document saved come back in numero and data, both empty when
  // nothing was saved.
  std::function<void(int tipoDoc, int passo, ELEM* cliente, QString& numero, QString& data)>
      NuovoDocumentoCliente;
};

// The installed services; every member is callable.
ServiziAgenda& ServiziPrenotazioni();
// Every service back to its default body (AzzeraStatoPrenotazioni calls it).
void AzzeraServiziPrenotazioni();

}  // namespace qo

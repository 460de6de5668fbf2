#pragma once

// Routines of the folders above the document store that the store's tables window calls: the
// payment modes of the e-invoice (e-invoice). The store cannot include that folder, so the
// shell installs them at start (InstallaServiziDocumenti).
// A service that is not installed says so and gives the least result.

#include <QString>
#include <QStringList>

#include <functional>

namespace qo {

struct ServiziSuperioriArchivioDoc {
  // VociModalitaPagamentoFE: the payment modes of the e-invoice, "MP01   contanti" and so on.
  std::function<QStringList()> VociModalitaPagamentoFE;
};

// The installed services; every member is callable.
ServiziSuperioriArchivioDoc& ServiziArchivioDocumenti();
// Every service back to its default body (AzzeraStatoDocumenti calls it).
void AzzeraServiziArchivioDocumenti();

}  // namespace qo

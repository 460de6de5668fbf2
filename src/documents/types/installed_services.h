#pragma once

// The routine of a folder above the document types that the types' parameters call while they
// load a type's parameters: the additional-data names of a print module (printing). The type
// and series are handed to every routine of the types; nothing here reads the current
// document. The types cannot include the folders above them, so the shell installs it at start
// (InstallaServiziDocumenti). A service that is not installed says so
// and gives the least result.

#include <QString>
#include <QStringList>

#include <functional>

namespace qo {

struct ServiziSuperioriDocumenti {
  // --- Printing.
  // CaricaNomiDatiAggiuntivi: the additional-data names of a type's print module published to
  // the type's parameters, then their default answers asked for with riempi.
  std::function<int(const QString& modulo, const QString& estensione, bool riempi)>
      CaricaNomiDatiAggiuntivi;
};

// The installed services; every member is callable (a not-built service logs itself).
ServiziSuperioriDocumenti& ServiziDocumenti();
// Every service back to its default body (AzzeraStatoDocumenti calls it).
void AzzeraServiziDocumenti();

}  // namespace qo

#pragma once

// Routines of the folders above the document types that the types' parameters call while they
// load and check a type's parameters: two facts of a type that the store knows (whether it is
// a sales one, and its name) and the additional-data names of a print module (printing). The
// type and series are handed to every routine of the types; nothing here reads the current
// document. The types cannot include the folders above them, so the shell
// installs them at start (InstallaServiziDocumenti). A service that is not installed says so
// and gives the least result.

#include <QString>
#include <QStringList>

#include <functional>

namespace qo {

struct ServiziSuperioriDocumenti {
  // --- The document store: the facts of a type.
  // DocDiVendita: the type is a sales type.
  std::function<bool(int tipo)> DocDiVendita;
  // NomeTipoDocSottotipo: the name of a type (of a subtype of it, -1 the type's own).
  std::function<QString(int tipo, int sottotipo)> NomeTipoDocSottotipo;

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

#pragma once

// Routines of the folders above the document types that the types' parameters call while they
// load and check a type's parameters: the current document of the store (its type, whether it
// is a sales one, the type's name, the series text, the parameters file name of a type, and
// whether its header carries contributions or withholdings) and the additional-data names of
// a print module (printing). The types cannot include the folders above them, so the shell
// installs them at start (InstallaServiziDocumenti). A service that is not installed says so
// and gives the least result.

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

namespace qo {

struct ServiziSuperioriDocumenti {
  // --- The document store: the current document, as the type parameters read it.
  // The current type code (TipoDocAttivo) and whether it is a sales type (DocDiVendita).
  std::function<int()> TipoDocAttivo;
  std::function<bool()> DocDiVendita;
  // NomeTipoDocSottotipo: the name of the current type (of a subtype, -1 the current one).
  std::function<QString(int sottotipo)> NomeTipoDocSottotipo;
  // TestoSerieBollettario: the series text of the current series.
  std::function<QString()> TestoSerieBollettario;
  // NomeFileSysDoc: the parameters file name of a type.
  std::function<QString(int tipo)> NomeFileSysDoc;
  // The current header carries social-security contributions or withholdings.
  std::function<bool()> ContributiORitenuteTestata;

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

// The current type is one of tipi.
bool TipoDocAttivoTra(std::initializer_list<int> tipi);

}  // namespace qo

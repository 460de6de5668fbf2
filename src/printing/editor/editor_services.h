#pragma once

// What the layout editor needs of the document being worked on, which lives above printing:
// the current document type (its item names, its parameter file, sales or purchases) and
// its series. The shell installs them at start; until then the editor works on its own type,
// an invoice of series 1.

#include <functional>

namespace qo {

struct ServiziSuperioriEditorModulo {
  std::function<int()> TipoDocumento;
  std::function<void(int tipo)> ImpostaTipoDocumento;
  std::function<int(int tipo)> Serie;
};

ServiziSuperioriEditorModulo& ServiziEditorModulo();
// The services back to their defaults (AzzeraStatoEditorModulo calls it).
void AzzeraServiziEditorModulo();

}  // namespace qo

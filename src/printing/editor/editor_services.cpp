/*
 * Keeps one table of replaceable functions for the layout editor, with defaults that read and
 * write a type number held here.
 */
#include "printing/editor/editor_services.h"

namespace qo {

namespace {

int TipoProprioEditor = 1;

ServiziSuperioriEditorModulo ServiziEditorPredefiniti() {
  ServiziSuperioriEditorModulo s;
  s.TipoDocumento = [] { return TipoProprioEditor; };
  s.ImpostaTipoDocumento = [](int tipo) { TipoProprioEditor = tipo; };
  s.Serie = [](int) { return 1; };
  return s;
}

ServiziSuperioriEditorModulo& ServiziEditorInstallati() {
  static ServiziSuperioriEditorModulo servizi = ServiziEditorPredefiniti();
  return servizi;
}

}  // namespace

ServiziSuperioriEditorModulo& ServiziEditorModulo() {
  return ServiziEditorInstallati();
}

void AzzeraServiziEditorModulo() {
  TipoProprioEditor = 1;
  // Assigns into the same object, so references already obtained stay valid while the installed
  // functions are dropped.
  ServiziEditorInstallati() = ServiziEditorPredefiniti();
}

}  // namespace qo

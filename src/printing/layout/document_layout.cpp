/*
 * Keeps the single layout in memory, returns it and the related catalogue, value and service state
 * to their start values, and answers small questions about an item, the page and a figure's name.
 */
#include "printing/layout/document_layout.h"

#include "printing/layout/field_catalogues.h"
#include "printing/printing_services.h"
#include "printing/values/document_values.h"

namespace qo {

TParametriDocumento::TParametriDocumento() = default;

TParametriDocumento ParametriDocumento;

void AzzeraParametriDocumento() {
  ParametriDocumento = TParametriDocumento();
}

bool ParametroStampabile(const RecParDoc2& voce) {
  return !voce.DisParamOk && (voce.Lung1 > 0 || voce.Lung2 > 0);
}

bool ParametroVuoto(const RecParDoc2& voce) {
  return voce.Lung1 == 0 && voce.Lung2 == 0 && voce.x1 == 0 && voce.y1 == 0 && voce.x2 == 0 &&
         voce.y2 == 0;
}

bool ModuloOrizzontale() {
  const TParametriDocumento& p = ParametriDocumento;
  // The sizes are compared whatever the orientation: 210 tall and 297 wide gives true, while equal
  // sides, such as the 0 and 0 of a reset layout, do not make a page landscape by themselves.
  return p.Orientamento == 1 || p.StampaDoppiaOriz || p.AltezzaFoglio < p.LarghezzaFoglio;
}

QString NomeFigura(int tipo) {
  switch (tipo) {
    case 1:
      return QStringLiteral("1-Rettangolo");
    case 2:
      return QStringLiteral("2-Linea");
    case 3:
      return QStringLiteral("3-Rettangolo arrotondato");
    case 4:
      return QStringLiteral("4-Ellisse");
    case 5:
      return QStringLiteral("5-Rettangolo pieno");
    case 6:
      return QStringLiteral("6-Rettangolo arrotondato pieno");
    default:
      return QString();
  }
}

void AzzeraStatoModuloDocumento() {
  AzzeraParametriDocumento();
  AzzeraStatoCatalogoCampi();
  AzzeraStatoValoriStampa();
  AzzeraServiziStampa();
}

}  // namespace qo

/*
 * Holds the export lists as globals shared by the code that prepares them and the record builders,
 * so values stay until replaced or reset; AzzeraStatoCodiciExport must repeat each initial value
 * given here.
 */
#include "documents/store/exports/export_codes.h"

namespace qo {

QString CodiceDittaExport = QStringLiteral("00001");
QString CodiciIvaExport;
QString ValoriIvaExport;
QString SerieExport;
QString SezioniExport;
QString CodiciContiExport;
QString ContiExport;
QString DomandeCampiExport;
QString ElencoAnagraficheEsportate = QStringLiteral("|");

void AzzeraStatoCodiciExport() {
  CodiceDittaExport = QStringLiteral("00001");
  CodiciIvaExport.clear();
  ValoriIvaExport.clear();
  SerieExport.clear();
  SezioniExport.clear();
  CodiciContiExport.clear();
  ContiExport.clear();
  DomandeCampiExport.clear();
  ElencoAnagraficheEsportate = QStringLiteral("|");
}

}  // namespace qo

#include "einvoice/einvoice_windows.h"

#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/document_einvoice.h"
#include "einvoice/tables/einvoice_field_checks.h"
#include "platform/placeholder.h"

namespace qo {

TFormConXml* FormConXml = nullptr;

TFormConXml::TFormConXml(QWidget* parent) : QDialog(parent) {
  QO_NON_ANCORA_COSTRUITO("TFormConXml");
  setObjectName(QStringLiteral("FormConXml"));
  setWindowTitle(QStringLiteral("Dati relativi all’emissione e archiviazione del documento"));
}

TFormAcqXml* FormAcqXml = nullptr;

TFormAcqXml::TFormAcqXml(QWidget* parent) : QDialog(parent) {
  QO_NON_ANCORA_COSTRUITO("TFormAcqXml");
  setObjectName(QStringLiteral("FormAcqXml"));
  setWindowTitle(QStringLiteral("Dati relativi all’emissione e archiviazione del documento"));
}

TFormDocXml* FormDocXml = nullptr;

TFormDocXml::TFormDocXml(QWidget* parent) : QDialog(parent) {
  QO_NON_ANCORA_COSTRUITO("TFormDocXml");
  setObjectName(QStringLiteral("FormDocXml"));
  setWindowTitle(QStringLiteral("Creazione Documento Elettronico in formato Xml"));
}

void AzzeraStatoFattureElettroniche() {
  AzzeraStatoFEDocumento();
  AzzeraStatoDatiFE();
  AzzeraStatoControlliFE();
  delete FormDocXml;
  FormDocXml = nullptr;
  delete FormAcqXml;
  FormAcqXml = nullptr;
  delete FormConXml;
  FormConXml = nullptr;
}

}  // namespace qo

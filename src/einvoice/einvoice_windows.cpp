/*
 * Returns the electronic-invoicing globals to their start values in one call: the resets of the
 * single parts run first, then the windows held by global pointers are destroyed.
 */
#include "einvoice/einvoice_windows.h"

#include "einvoice/data/einvoice_document_data.h"
#include "einvoice/document_einvoice.h"
#include "einvoice/mailbox/pec_notices.h"
#include "einvoice/import/document_import.h"
#include "einvoice/tables/einvoice_field_checks.h"
#include "einvoice/phases/signature_dispatch.h"
#include "einvoice/viewer/document_viewer.h"
#include "einvoice/viewer/signed_file_reader.h"
#include "einvoice/window/document_xml_services.h"

namespace qo {

TFormAcqXml* FormAcqXml = nullptr;

void AzzeraStatoFattureElettroniche() {
  AzzeraStatoFEDocumento();
  AzzeraStatoDatiFE();
  AzzeraStatoControlliFE();
  AzzeraStatoFinestraDocXml();
  AzzeraStatoVisualizzatore();
  AzzeraStatoFileFirmati();
  AzzeraStatoFirmaInvio();
  AzzeraStatoFinestraFasi();
  AzzeraStatoLetturaPec();
  AzzeraStatoImportazioneDoc();
  AzzeraStatoFinestraAcquisti();
  // Deleting a null pointer does nothing, so a window not yet created needs no test; nulling each
  // pointer afterwards keeps a repeated call from freeing it twice.
  delete FormDocXml;
  FormDocXml = nullptr;
  delete FormAcqXml;
  FormAcqXml = nullptr;
  delete FormConXml;
  FormConXml = nullptr;
}

}  // namespace qo

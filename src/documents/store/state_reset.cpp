/*
 * Puts the store's globals back to their start values by calling the reset of each part, in two
 * layers. The company part closes the kept files first and then clears what depends on the
 * company's data; the full reset runs it and adds the session memory, the destination and payment
 * tables, the record viewer and the services.
 */
#include "documents/store/state_reset.h"

#include "documents/store/destination_payment_tables.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/store/document_record_viewer.h"
#include "documents/store/document_records.h"
#include "documents/store/document_row_services.h"
#include "documents/store/document_totals.h"
#include "documents/store/exports/export_codes.h"
#include "documents/store/row_codes.h"
#include "documents/store/store_file_session.h"
#include "documents/store/texts/document_mail_texts.h"
#include "documents/store/texts/header_texts.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/installed_services.h"

namespace qo {

void AzzeraStatoDocumentiAzienda() {
  // The store files of the company left are closed.
  ChiudiFileTenuti();
  AzzeraStatoBollettari();
  AzzeraStatoArticoliDoc();
  AzzeraStatoIODoc();
  AzzeraStatoTotaliDoc();
  AzzeraStatoCodiciRighe();
  AzzeraStatoFasceConai();
  AzzeraStatoTestiTestata();
  AzzeraStatoCatalogoColonne();
  AzzeraStatoTestiEmail();
  AzzeraStatoCodiciExport();
}

void AzzeraStatoDocumenti() {
  AzzeraStatoDocumentiAzienda();
  // Closes the kept files once more; on an empty list that does nothing.
  AzzeraStatoSessioniFile();
  AzzeraStatoTabelleDestPag();
  AzzeraStatoVisualizzaRecordDoc();
  AzzeraServiziDocumenti();
}

}  // namespace qo

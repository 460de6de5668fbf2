#include "documents/store/state_reset.h"

#include "documents/store/document_articles.h"
#include "documents/store/document_io.h"
#include "documents/store/document_records.h"
#include "documents/store/document_row_services.h"
#include "documents/store/document_totals.h"
#include "documents/store/header_editor_window.h"
#include "documents/store/store_file_session.h"

namespace qo {

void AzzeraStatoDocumentiAzienda() {
  AzzeraStatoDocumentoAttivo();
  AzzeraStatoBollettari();
  AzzeraStatoArticoliDoc();
  AzzeraStatoIODoc();
  AzzeraStatoTotaliDoc();
  AzzeraStatoCodiciRighe();
  AzzeraStatoFasceConai();
}

void AzzeraStatoDocumenti() {
  AzzeraStatoDocumentiAzienda();
  AzzeraStatoSessioniFile();
  AzzeraStatoFinestraTestata();
}

}  // namespace qo

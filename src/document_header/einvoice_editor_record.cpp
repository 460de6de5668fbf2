/*
 * Keeps one e-invoice record and resets it by assigning a fresh one.
 */
#include "document_header/einvoice_editor_record.h"

namespace qo {

DatiFatturaElettronica DatiFatturaElettronicaAttivi;

void AzzeraStatoDatiFEEditor() {
  DatiFatturaElettronicaAttivi = DatiFatturaElettronica();
}

}  // namespace qo

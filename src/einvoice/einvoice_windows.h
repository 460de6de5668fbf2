#pragma once

// The long-lived windows of electronic invoicing: the received-invoice data
// (import/received_invoice_window.h), the writer (window/document_xml_window.h) and the issued
// e-invoice window (phases/phase_window.h), created once at start and kept until the end.

#include <QDialog>

#include "einvoice/import/received_invoice_window.h"
#include "einvoice/phases/phase_window.h"
#include "einvoice/window/document_xml_window.h"

namespace qo {

extern TFormAcqXml* FormAcqXml;

class TFormDocXml;  // einvoice/window/document_xml_window.h
extern TFormDocXml* FormDocXml;

// The electronic invoices' globals back to their start values: the document's e-invoice flags
// through their file's reset, and the three windows freed, their globals null again. The tests
// call it before each test. A new global of this file gets its start value here, and a file of
// the folder that gets globals of its own gets a reset called from here.
void AzzeraStatoFattureElettroniche();

}  // namespace qo

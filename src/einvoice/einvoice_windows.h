#pragma once

// The long-lived windows of electronic invoicing: the received-invoice data and the writer
// (the issued e-invoice window is in phases/phase_window.h). Each is an empty window with its caption, created once at start and
// kept until the end.

#include <QDialog>

#include "einvoice/phases/phase_window.h"
#include "einvoice/window/document_xml_window.h"

namespace qo {

class TFormAcqXml : public QDialog {
  Q_OBJECT

 public:
  explicit TFormAcqXml(QWidget* parent = nullptr);
};

extern TFormAcqXml* FormAcqXml;

class TFormDocXml;  // einvoice/window/document_xml_window.h
extern TFormDocXml* FormDocXml;

// The electronic invoices' globals back to their start values: the document's e-invoice flags
// through their file's reset, and the three windows freed, their globals null again. The tests
// call it before each test. A new global of this file gets its start value here, and a file of
// the folder that gets globals of its own gets a reset called from here.
void AzzeraStatoFattureElettroniche();

}  // namespace qo

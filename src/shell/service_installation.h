#pragma once

// The services that the shell installs at start for the folders below it: the routines of the
// document store and editor, the ledgers, printing and the office tools that the registries'
// windows call (registry/windows/record_panel_services.h, record_editor_services.h,
// search_services.h, movement_code_services.h, registry/tables/table_services.h) and those
// that the document types, the
// document store and the header editor call (documents/types/installed_services.h).

namespace qo {

// Installs the registries' services of the subsystems above them.
void InstallaServiziSuperioriArchivi();
// The document editor's state and commands for the e-invoice window.
void InstallaServiziFattureElettroniche();
// Installs the services of the subsystems above the document types, store and header editor.
void InstallaServiziDocumenti();
// Installs the services of the warehouse and the e-invoice that printing calls.
// The document editor for the summaries (document_summaries/document_summaries.h).
void InstallaServiziRiepiloghi();
void InstallaServiziStampa();
// The data-exchange routines the document output and the print engine call.
void InstallaServiziScambioDati();

}  // namespace qo

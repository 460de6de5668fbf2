#pragma once

// The electronic-invoicing work the main window reaches directly: the public check page of
// an e-invoice, the legal preservation, the received invoices read from certified mail and
// the import of documents.

#include <QString>

namespace qo {

// Opens the check page chosen in the e-invoice window ("Nessuno" opens none).
void ApriLinkControllo();
// The preservation window for sales (1) or purchase (5) invoices of a year.
void ApriConservazione(int tipoDocumento, int anno);
// The received-invoices mode of the certified-mail reader, on the year given.
void ScaricaFeRicevuteDaPec(int anno);
// The import window for a document type: modo 0 from files, 1 the received invoices listed by
// the certified-mail reader, 2 the off-line export lists; paginaHelp empty for the type's own
// page; fatturaElettronica starts on the electronic-invoice source; conConferma asks before
// each listed file.
void ImportaDocumento(int tipoDocumento, int modo, const QString& paginaHelp,
                      bool fatturaElettronica, bool conConferma = false);

}  // namespace qo

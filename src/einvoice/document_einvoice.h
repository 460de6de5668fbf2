#pragma once

// What the document editor uses of the electronic invoice of the current document: its window,
// the total check against the XML file, the state of a copy, the signature and the dispatch,
// and the off-line copy of the document.

#include <QStringList>

#include <functional>

namespace qo {

struct DatiFatturaElettronica;
struct Documento;

// The kind of action 40 of the e-invoice window: on for "Invio -> pec", off for the signature.
extern bool TipoInvioDocXml;
// The e-invoice window changed the rows of the document (they are shown again).
extern bool RigheModificateDaXml;

// The e-invoice window's option "Se l'ultima modifica è successiva alla creazione del file
// XML": a document changed after its XML file was written asks before going on.
extern bool ControlloModificaDopoXmlOk;
// Puts the globals of this file back to their start values (AzzeraStatoFattureElettroniche
// calls it); a global added to this file gets its start value there too.
void AzzeraStatoFEDocumento();

// The payment modes of the e-invoice (the items of the e-invoice window's payment list): the
// code, three blanks and the description, "MP01   contanti" to "MP23   PagoPA".
QStringList VociModalitaPagamentoFE();

// Opens the e-invoice window on the document of the editor with the editor's record of its
// e-invoice data and adds its action code to azione (40 for the signature or the dispatch, 10
// for the PDF copy after setting PassoRipresa 4).
void ApriDocXmlDaDocumento(Documento& doc, DatiFatturaElettronica& dati, int& azione);
// The e-invoice window's setting "Quando si salva controllare se i totali sul documento
// corrispondono ai totali sul file xml".
bool ControlloTotaliXmlAttivo();
// Compares the totals of the document with those of its XML file.
void ControllaTotFat_Xml(const Documento& doc);
// The printable e-invoice entries (51-92: the document type, stamp duty, currency, reasons,
// references, payment, withholding and fund data, delivery and state) of a document, read by
// the reader returned: the document's own e-invoice data are made once into a record of the
// reader's own (its stored data, or, never prepared, the data its e-invoice will start from:
// the payment rows with the method and, for a transfer, the bank the invoice is paid into), so
// that a print never shows another document's data; the editor's data are not touched.
std::function<QString(int n)> DatiFEStampaDocumento(const Documento& doc);
// Sends the document's XML by certified mail; once the send succeeded the document is marked as
// sent (output-state bit 4) and saved. True when it was sent.
bool InviaXmlDoc(Documento& doc);
// The signature and sending window on a document in a mode (1 after a save, 8 to send at
// once); true when a signed file was archived or the document was sent or marked as sent.
bool ApriFirmaInvioXml(const Documento& doc, int modo);
// The same window in its set-up modes (6 the signature, 7 the certified mail), on a blank
// document of the working year.
bool ApriImpostazioniFirmaInvioXml(int modo);
// The off-line copy of the document (document export list, export_lists.cpp): written when
// forced, when the copy exists already, or when the installation works "in off-line" or as
// "storage"; false, with the person told,
// when it could not be written.
bool SalvaCopiaOffLine(const Documento& doc, bool forza);

}  // namespace qo

#pragma once

// The print-and-post loop of the document output: for each selected document it decides
// whether to post, posts in a fixed order (stock, the customer's statement of account, the
// customers' due dates, the cash journal), records in the header which ledgers took it, saves
// the header and prints the document. The print button, the two "Contabilizza" buttons, the
// stock-only button "Magazzino" and the posting that follows PDF, e-mail and certified-mail
// output all run it. Only sales invoices post whole, delivery notes post their stock only,
// every other type only prints.

#include "document_output/batch_output.h"

#include <QString>

#include <cstdint>
#include <vector>

class QPrinter;

namespace qo {

// The pause after each document posted in a run of several ("più documenti"), in seconds:
// the person sees the progress move. Tests set it to 0.
extern double PausaDocumentoContabilizzato;
// The pause back to its start value (AzzeraStatoUscitaDocumento calls it).
void AzzeraStatoContabilizzazioneUscita();

// The posting kind of a type: 4 for sales invoices (every ledger), 3 for delivery notes (the
// stock only), 0 for the others (nothing is posted).
int TipoContabilizzazioneUscita(int tipo);
// True when the ledger boxes show: sales invoices in operations 1 and 5, and 4 when the type
// parameter ContabilizzaInPec is set.
bool ContabilizzazioneVisibileUscita(int tipo, int modo);
// The ledger boxes from the type parameters: each is checked when its parameter is on, the
// box shows, and the bits are 255 or the ledger's bit of a document's ScaricatoMag is clear.
void ImpostaSpunteContabilizzazione(DatiUscitaDoc& d, int bitContabilizzati);

// The registrations list the "Prima Nota" page shows for a list: one with content (besides
// "|") is taken (converted from the earlier layout), else the user's default, else the
// built-in one.
QString CaricaParametriPnota(const QString& lista);
// True when posting may go on: the cash-journal box is off, or every checked registration
// has an account and a code and at least one is checked; otherwise the person is asked
// "Conti Prima Nota non definiti. Continuo".
bool ControllaContiPrimaNota(const DatiUscitaDoc& d);

// What a run of the loop does.
struct OpzioniStampaUscita {
  bool SenzaDialogo = false;             // no print dialog
  bool SoloMagazzino = false;            // the stock only; the document stays as stored
  bool SoloContabilizzazione = false;    // nothing printed
  bool ContabilizzazioneRichiesta = false;  // without it nothing is posted
  bool ModuloPerDocumento = false;       // the module name worked out for each document
  bool ModoContabilizzazione = false;    // the progress says "Aggiorno", else "Stampo"
  // With ModuloPerDocumento: the module number worked out for each document (0 the selected
  // one), as the extra modules of "Stampa" need.
  int NumeroModulo = 0;
};

// Runs the loop over the selection with the layout file modulo (a path). Returns the number of
// documents printed; -1 when the print dialog was cancelled and nothing was run.
int StampaDocumentiModulo(const DatiUscitaDoc& d, const QString& modulo,
                          const OpzioniStampaUscita& o, QPrinter* stampante = nullptr);
// The selected module (or one per document) through the loop with the given flags, then the
// PDF copies ("Crea anche il PDF"). Returns the documents printed, -1 when cancelled.
int EseguiStampaDocumenti(const DatiUscitaDoc& d, bool soloMagazzino, bool soloContabilizzazione,
                          bool richiesta, QPrinter* stampante = nullptr);
// "Stampa": the accounts check, the loop posting as the type parameter ContabilizzaInStampa
// says, then each checked extra module when something was printed, on the printer chosen in
// the print dialog, its layout worked out on each document's header. Returns the number of
// documents printed with the selected module.
int StampaDocumentiUscita(const DatiUscitaDoc& d, QPrinter* stampante = nullptr);
// "Contabilizza": false when the accounts check stops it; otherwise posts the selection
// without printing and returns true (the window then closes).
bool ContabilizzaDocumenti(const DatiUscitaDoc& d);
// "Magazzino": the stock of the selection only, without the accounts check.
void ContabilizzaSoloMagazzino(const DatiUscitaDoc& d);
// After the PDF, e-mail and certified-mail output: with the type parameter on and the posting
// button shown, posts the selection (after the accounts check).
void ContabilizzaDopoInvio(const DatiUscitaDoc& d, bool parametro);

// The statement-of-account description of a sales invoice: "Ns " and the document's name
// ("Ns Fattura", "Ns Nota di Credito" without one), with its due dates in brackets when the
// settings ask for them (never on a credit note).
QString DescrizioneEstrattoContoVendita(const Rec_TestFatt2v& testata);

// One cash-journal registration of a sales invoice.
struct RegistrazioneVendita {
  QString Conto;   // the account number as the list holds it
  QString Codice;  // movement code
  QString Descrizione;
  double Importo = 0.0;
};
// The registrations a sales invoice makes with a nine-field list: "(Imp)", "***IVA***" (and its
// negative split-payment twin; none with VAT on a cash basis), "(Tot)", in that order.
// The document reference of their descriptions takes the document's series.
std::vector<RegistrazioneVendita> RegistrazioniFatturaVendita(const Documento& doc,
                                                              const QString& lista);

// Posts a sales document into the ledgers of the bits (AggiornatoMagazzino ...): a sales
// invoice into every one, a delivery note into the stock only, other types into none. Each
// failure is reported and logged (the log line names the document); returns the bits of the
// ledgers that took it.
std::uint8_t ContabilizzaDocumentoUscita(Documento& doc, std::uint8_t registri,
                                         const QString& lista);
// Takes back what that posting wrote (the registrations found by the list the document was
// posted with); returns the bits of the ledgers taken back.
std::uint8_t AnnullaContabilizzazioneUscita(const Documento& doc, std::uint8_t registri,
                                            const QString& lista);

// " - ABI " + the customer's field 34 and " CAB " + field 35 (each only when not blank); empty
// when the document has no customer code or the customer is not found.
QString TestoBancaCliente(const Documento& doc);

}  // namespace qo

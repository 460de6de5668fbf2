#pragma once

// Posting a confirmed collection (sales invoices) or payment (purchase invoices) of one or
// several documents: the collection data into each header, the cash-journal registrations
// with the cash-basis VAT, the statement-of-account movement, the agent's commission, the
// party's collection type and the withholding-tax due date; and the cancellation of a
// collection, which takes back what these postings wrote.

#include "documents/store/document.h"

#include <QString>
#include <QStringList>

namespace qo {

// The values of the collection window when it closed: the caller's texts, the mode flags and
// the options as they stood.
struct DatiIncasso {
  // Mode.
  bool Incasso = true;             // collection (sales invoices, type 1) or payment (type 5)
  bool Multiplo = false;           // a list of documents
  bool Annulla = false;            // opened to cancel or edit a recorded collection
  bool ClientiDiversi = false;     // multiple: the documents belong to different parties
  bool CancellaRichiesta = false;  // "Cancella" pressed
  // From the caller.
  QString Documenti;      // single: the number text; multiple: "-n/yyyy/S-n/yyyy/S..."
  int AnnoDoc = 0;        // the year and series of the document (multiple: of the items
  int Serie = 0;          // that name none)
  QString NumeroFattura;  // "N. fatt."
  QString NomeParte;      // the party's name
  // The window.
  QString Importo;  // the amount, as typed
  int Giorno = 0;   // the collection date
  int Mese = 0;
  int Anno = 0;
  bool Saldo = true;    // "a Saldo" (single mode)
  QString TipoIncasso;  // "Incasso:"
  QString UltimoTipo;   // the last applied type, with its bracketed fields
  bool AggiornaPrimaNota = false;
  bool Conto2 = false;
  bool AggiornaEstratto = false;
  bool AggiornaProvvigioni = false;  // shown and ticked
  bool SegnaMovimenti = false;       // ">"
  bool Raggruppa = false;            // one registration for a multiple collection
  bool ImportoPerDocumento = true;   // "l’importo di ogni documento" (else the total)
  bool PagaScadenze = false;         // "Paga Scadenze" as remembered
  QString DescrConto1;
  int NumConto1 = 0;
  QString Codice1;
  QString Importo1;  // "Importo per la prima nota"
  QString DescrConto2;
  int NumConto2 = 0;
  QString Codice2;
  QString Importo2;
  bool Importo2Visibile = false;
};

// What a confirmation wrote: the steps that failed (one line each, in Italian), empty when
// every posting went through.
struct EsitoIncasso {
  QStringList PassiFalliti;
  bool Riuscito() const { return PassiFalliti.isEmpty(); }
};

// Posts every document of the confirmation (or cancels their collection), then tells the
// registrations made and logs the operation. Each document is read into a value of its own,
// changed there and its header saved (the editor's current document is not touched); a step
// that fails is listed and the next steps still run.
EsitoIncasso RegistraIncasso(const DatiIncasso& dati);

// The working state shared by the documents of one confirmation.
struct StatoIncasso {
  double Disponibile = 0;  // A: the amount not yet given to a document
  double Accumulato = 0;   // S: the per-document amounts already put on the statement
  QString Suffisso;        // the counter-entry suffix of the account-1 registration
  QStringList PassiFalliti;
  // The withholding-tax parameters of the type and series whose parameter file was read last
  // in this confirmation: the documents of a list share them, so the file is read once.
  QString FileParametri;
  bool GestioneRitenuta = false;
  bool ScadenzarioRitenuta = false;
  int CodScadenzaRitenuta = 0;
  // The identity (type, year, series, number) of the last document taken up, which the log
  // line names.
  Documento Ultimo;
};

// The type of the invoices a collection (sales) or a payment (purchases) is posted on.
int TipoDocIncasso(bool incasso);

// One document of the confirmation: the number text of that year and series.
void RegistraIncassoDocumento(const DatiIncasso& dati, int anno, int serie, const QString& numero,
                              bool primaNotaOra, bool perDocumento, bool ultimo,
                              StatoIncasso& stato);

// The quarter suffix of a date text: "-1T" for months 1-3 ... "-4T"; empty for a text that is
// no date.
QString SuffissoTrimestre(const QString& data);

// A multiple collection posts as one run, each ledger file written once (on by default; off,
// each posting writes its files at once, as a single collection does).
extern bool IncassoMultiploInSerie;

// The amounts typed on the second account since the program started (its list of choices).
extern QStringList ImportiConto2Usati;
void AzzeraStatoIncassi();

}  // namespace qo

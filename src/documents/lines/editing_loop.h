#pragma once

// The editing loop of one commercial document: from the menu entry (ApriGestioneDocumento)
// through the succession of documents (GestioneDocumento) to one document (CicloDocumento),
// which checks the access, binds the party, reads the document under its lock and moves
// between the header editor, the rows editor and the e-invoice window by the codes they close
// with, then saves (document_save.h) and opens the output asked for.
//
// Steps: 1 header, 2 the other window (3 after 1, else 1), 3 rows, 4 e-invoice data, 5 totals
// and due dates then save; 0 or less leaves without the save command, above 4 leaves and
// saves; after the save 30-39 open the output in print mode, 40 and more sign or send the
// e-invoice.

#include "documents/store/document_records.h"
#include "documents/store/document_types.h"

#include <QString>

#include <functional>

namespace qo {

struct ElemElencoDoc;
struct RecArchivio;

// --- State shared with the rows editor's commands.
extern bool DettaglioModificato;  // unsaved changes (SegnaDettaglioModificato)
extern double OraUltimaModifica;  // date value of the last change; 0 when none
extern bool NuovoDocumento;       // the document did not exist before
extern bool AperturaInModifica;   // the loop was opened to change a document
// Save variant chosen in the rows editor: 0 plain save, 1 copy as a new document, 2 copy on
// another series with a new number, 3 copy into another type, 4 duplicate with the same
// number and date, 5 grouped duplicate.
extern int VarianteSalvataggio;
// Step at which the loop resumes after a save (0 leave): 1 header, 3 rows, 4 PDF copy.
extern int PassoRipresa;
extern int CodiceChiusuraDettaglio;  // the rows editor's close code
extern bool SalvaSenzaConferma;      // leaving without the save command still saves
// Date key (day + month * 35 + year * 500) of the last document saved in a succession; -1.
extern int DataUltimoInserimento;
// The document the next pass of GestioneDocumento opens (a copy a save variant made);
// number 0 for none.
extern ContestoDoc ContestoDaRiaprire;
extern int EsitoSalvataggio;     // 1 plain save, 2 save variant
extern bool DocSalvato;          // set by every save (the retail sale reads it)
extern bool CaricaRigheAppunti;  // the rows come from the row clipboard file
extern bool SerieImpostata;      // the number chooser starts on the preset series
extern bool ApriAnagraficheAmmesso;
// A purchase invoice or delivery note is posted as soon as it is opened.
extern bool ContabilizzaAllApertura;
// Set by the rows editor's command that saves for the on-line copy.
extern bool EsportaOnLineOk;
// The PDF copy kept to be attached to the next mail of the document.
extern QString AllegatoInSospeso;
// The saved document's number and date ("dd/mm/yyyy") for a window that asked for them.
extern QString NumDocCreato;
extern QString DataDocCreato;
// Cost-increase check of purchase rows (factor 1 + p/100, on while p is not 0), commercial
// cost column (purchase types whose articles have field 84) and weight format of the rows.
extern double FattoreAumentoCosti;
extern bool ControlloAumentoCostiOk;
extern bool CostoCommercialeOk;
extern int FormatoPeso;
// The last column reached by typing a row (from the type's DigitaFinoA).
extern int UltimaColonnaDigitata;
// The registration and accrual dates of the rows editor follow the document date.
extern bool ForzaDateOk;

// --- The windows the loop goes through, each the entry routine of its owner. Tests put
// scripted ones in their place; AzzeraFinestreDocumento puts the owners' back.
struct FinestreDocumento {
  // The number chooser (modify, number set, succession allowed, help page, party code).
  std::function<bool(bool, bool, bool, const QString&, int)> SceltaNumero;
  // The party binding (registry, new-document flag, must exist, new header).
  std::function<bool(RecArchivio*, bool&, bool, bool)> Intestatario;
  // The header editor, adding its close code to the step.
  std::function<void(int&)> Testata;
  // The e-invoice window, adding its action code to the step.
  std::function<void(int&)> DatiFE;
  // The series of a save on another series.
  std::function<bool()> BollettarioSalvataggio;
  // The output window (type, number, operation, list, action).
  std::function<void(int, int, int, ElemElencoDoc*, int)> Uscita;
  // Dispatch and signature of the e-invoice.
  std::function<void()> InvioXml;
  std::function<void(int)> FirmaXml;
};
FinestreDocumento& FinestreEditor();
void AzzeraFinestreDocumento();
// Every global of the loop back to its start value, the owners' windows put back;
// AzzeraStatoRigheDocumento calls it. Each loop sets its own state as it starts and no loop is
// open across a company change, which leaves it alone. A global added to this file gets its
// start value there too.
void AzzeraStatoCicloDocumento();

// --- Entry points.
// The main window's entry (and the retail sale's, the appointments'): the loop for a type.
void ApriGestioneDocumento(int tipoDoc, int passo, int opzioneNumero, bool modifica, bool riapri,
                           bool numeroImpostato, bool apriAnagrafiche, bool inserimento,
                           bool serieImpostata, bool daAppunti);
// Documents one after another while a succession goes on or a copy waits to be opened.
void GestioneDocumento(int tipoDoc, int passo, int opzioneNumero, bool modifica, bool riapri,
                       bool numeroImpostato, bool apriAnagrafiche, bool inserimento,
                       bool contabilizzaAcquisto);
// One document from the access check to the save; true when it was saved.
bool CicloDocumento(int tipoDoc, int passo, int opzioneNumero, bool modifica, bool riapri,
                    bool numeroImpostato, bool apriAnagrafiche, bool inserimento,
                    bool contabilizzaAcquisto);
// One showing of the rows editor; its close code is added to passo.
void ApriDettaglioDocumento(int& passo);
// Ends a showing of the rows editor with a close code (-10 cancel, -2 header, 1 e-invoice
// data, 10 save, 30 save and output).
void ChiudiDettaglio(int codice);

// The changed state of the document, stamping the moment of the change.
void SegnaDettaglioModificato(bool modificato);
// A date moved into the document year; 29 February stays when that year has it.
void ImpostaAnnoData(int& giorno, int& mese, int& anno);
// ImpostaAnnoData on the document date and on the delivery (collection) date of the header.
void ImpostaAnnoDateTestata();
// The rows editor's registration and accrual dates from the document date.
void ImpostaDateDettaglio();
// The notices of the rows ("NOTE_INT" rows whose description starts "#P " or "#S ").
void MostraAvvisiRighe();

}  // namespace qo

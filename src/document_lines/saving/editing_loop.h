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

#include "document_header/editing_state.h"
#include "documents/store/document_records.h"
#include "documents/types/document_types.h"

#include <QString>

#include <functional>

namespace qo {

struct Documento;
struct RecArchivio;

// The state shared with the rows editor's commands and the header editor is declared in
// document_header/editing_state.h.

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
  // The output of the document just saved (operation, action), made from the document in hand.
  std::function<void(const Documento&, int, int)> UscitaSalvato;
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
// One document from the access check to the save; true when it was saved. The document it
// edited (or the copy a save variant made) is left current: GestioneDocumento puts its
// caller's back.
bool CicloDocumento(int tipoDoc, int passo, int opzioneNumero, bool modifica, bool riapri,
                    bool numeroImpostato, bool apriAnagrafiche, bool inserimento,
                    bool contabilizzaAcquisto);
// One showing of the rows editor; its close code is added to passo.
void ApriDettaglioDocumento(int& passo);
// Ends a showing of the rows editor with a close code (-10 cancel, -2 header, 1 e-invoice
// data, 10 save, 30 save and output).
void ChiudiDettaglio(int codice);

// A date moved into the document year; 29 February stays when that year has it.
void ImpostaAnnoData(int& giorno, int& mese, int& anno);
// ImpostaAnnoData on the document date and on the delivery (collection) date of the header.
void ImpostaAnnoDateTestata();
// The rows editor's registration and accrual dates from the document date.
void ImpostaDateDettaglio();
// The notices of the rows ("NOTE_INT" rows whose description starts "#P " or "#S ").
void MostraAvvisiRighe();

}  // namespace qo

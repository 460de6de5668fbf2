#pragma once

// The statements of account of customers and suppliers as the main window reaches them:
// editing, printing and searching them, the registration of a movement, the data they give
// back to the registry, and the rewriting of their files; the collection and payment kinds.

#include <QString>

namespace qo {

struct RecArchivio;

// Option of the payments window "Visualizza tasto nel menu principale": the main window
// shows the quick-movement buttons "Reg. mov." of its E/Conto tool bar.
extern bool TastoRegMovimentoMenuOk;

// True when the options of the customers or suppliers registry assign the
// statement-of-account field (program field 31 for customers, 41 for suppliers) within the
// registry's fields.
bool CampiEstrattoContoPresenti(const RecArchivio* archivio);

// The statements of the elements the person chooses, edited one after the other.
void ApriEstrattiConto(RecArchivio* archivio);
// modo 0 print, 1 search, 2 summary, 3 cancel, 4 one PDF per element; always false.
bool ApriStampaEstrattiConto(int modo, RecArchivio* archivio);
// The statement data written back into the registry's fields.
void AggiornaDatiECAnagrafica(RecArchivio* archivio);
// Asks, then rewrites the registry's statement file.
void RiscriviEstrattiConto(RecArchivio* archivio);
// A movement of a customer (tipo 1) or supplier (else); true when it was posted.
bool RegistraMovimentoCliFor(int tipo);

// The globals of receivables and payables back to their start values:
// TastoRegMovimentoMenuOk, the due-date books' lists and the statement in memory
// (ListaEstrConto). The tests call it before each test; a global added to the
// folder gets its start value here too.
void AzzeraStatoScadenze();

}  // namespace qo

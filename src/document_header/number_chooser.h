#pragma once
#include "document_header/current_document.h"

// The number chooser "Numero Documento": year, series and progressive number of the document
// about to be written or opened, with the checks on the number a person types.

#include <QString>

namespace qo {

// Several documents are inserted one after another, each keeping the party of the first.
extern bool InserimentoInSuccessioneOk;
extern bool StessoClienteOk;
// "Rapido": the party binding takes the preset party without a search.
extern bool InserimentoRapidoOk;
// The number the window proposed last: the reference of the jump check.
extern int UltimoNumeroMostrato;
// The chooser confirmed, for a new document, a number that held no document then. The party
// binding takes it (and clears it): a document found there meanwhile is another station's.
extern bool NumeroNuovoScelto;
// Series index and year kept for the next document of a succession; -1 when none.
extern int BollettarioSuccessione;
extern int AnnoSuccessione;
// Puts the globals above back to their start values (AzzeraStatoTestataDocumentoAzienda calls it);
// a global added to this file gets its start value there too.
void AzzeraStatoSceltaNumero();

// A number above this one is too large for a progressive number.
constexpr int NumeroProgressivoMassimo = 999999;
// A number this much above the one proposed is a jump to confirm.
constexpr int SaltoNumeroAvvisato = 100;

// The jump checks on a typed number: a number more than 100 above the one proposed, or above
// 999999, is asked about; answered no, the proposed number comes back. Returns the number to
// use.
int ControllaSaltoNumero(int numero);

// True when the person confirmed; NumDocAttivo, AnnoDocAttivo and the series hold the
// choice (the series shown stays the current one after a cancel too) and the type's
// parameters are those of the series.
bool SceltaNumeroDocumento(bool apertura, bool numeroImpostato, bool successione,
                           const QString& paginaHelp, int codiceIntestatario);

}  // namespace qo

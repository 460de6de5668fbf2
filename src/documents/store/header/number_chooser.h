#pragma once

// The number chooser "Numero Documento": year, series and progressive number of the document
// about to be written or opened.

#include <QString>

namespace qo {

// Several documents are inserted one after another, each keeping the party of the first.
extern bool InserimentoInSuccessioneOk;
extern bool StessoClienteOk;
// "Rapido": the party binding takes the preset party without a search.
extern bool InserimentoRapidoOk;
// The three flags back to their start values; AzzeraStatoDocumenti calls it.
void AzzeraStatoSceltaNumero();

// True when the person confirmed; NumDocAttivo, AnnoDocAttivo and the series hold the
// choice and the type's parameters are those of the series.
bool SceltaNumeroDocumento(bool apertura, bool numeroImpostato, bool successione,
                           const QString& paginaHelp, int codiceIntestatario);

}  // namespace qo

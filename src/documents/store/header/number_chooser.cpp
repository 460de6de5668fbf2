/*
 * Keeps the flags of the number choice and settles the active document number without asking, then
 * loads the type's parameters.
 */
#include "documents/store/header/number_chooser.h"

#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "platform/placeholder.h"

#include <algorithm>

namespace qo {

bool InserimentoInSuccessioneOk = false;
bool StessoClienteOk = false;
bool InserimentoRapidoOk = false;

void AzzeraStatoSceltaNumero() {
  InserimentoInSuccessioneOk = false;
  StessoClienteOk = false;
  InserimentoRapidoOk = false;
}

// Without the window: the next free number for a new document, the last one to open.
bool SceltaNumeroDocumento(bool apertura, bool numeroImpostato, bool successione,
                           const QString& paginaHelp, int codiceIntestatario) {
  QO_NON_ANCORA_COSTRUITO("SceltaNumeroDocumento", apertura, numeroImpostato, successione, paginaHelp,
                          codiceIntestatario);
  InserimentoRapidoOk = false;
  // A preset number stays in NumDocAttivo as it is; otherwise a failed numbering ends here, before
  // the parameters are loaded.
  if (!numeroImpostato && !ProssimoNumeroDoc()) return false;
  // The next free number less one is the last used: 16 gives 15, while 1 stays 1.
  if (apertura && !numeroImpostato) NumDocAttivo = std::max(1, NumDocAttivo - 1);
  CaricaParamDocCorrente();
  return true;
}

}  // namespace qo

/*
 * Passes the person's data to the placeholder macro, then returns codiceCorrente exactly as
 * received, so a caller that stores the result back keeps the code it had.
 */
#include "registry/windows/tax_code_calculator.h"

#include "platform/placeholder.h"

namespace qo {

QString ApriCalcoloCodiceFiscale(const QString& cognome, const QString& nome,
                                 const QString& luogoNascita, bool puoRiportare,
                                 const QString& dataNascita, const QString& codiceCliente,
                                 const QString& codiceCorrente) {
  QO_NON_ANCORA_COSTRUITO("ApriCalcoloCodiceFiscale", cognome, nome, luogoNascita, puoRiportare,
                          dataNascita, codiceCliente);
  return codiceCorrente;
}

}  // namespace qo

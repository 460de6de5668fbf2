#include "warehouse/registry_stock.h"

#include "platform/placeholder.h"

namespace qo {

void RegistraMovimentoAnagrafica(int tipo, int giorno, int mese, const QString& causale,
                                 const QString& unita, const QString& descrizione,
                                 const QString& codice, double quantita, double quantitaPrec,
                                 int anno) {
  QO_NON_ANCORA_COSTRUITO("RegistraMovimentoAnagrafica", tipo, codice, quantita, quantitaPrec);
}

void VisualizzaMovimentiArticolo(const QString& codice, const QString& nomeParte, bool flag) {
  QO_NON_ANCORA_COSTRUITO("VisualizzaMovimentiArticolo", codice, nomeParte, flag);
}

void ListinoPerCategorie(int codiceCliente, const QString& nomeCliente) {
  QO_NON_ANCORA_COSTRUITO("ListinoPerCategorie", codiceCliente, nomeCliente);
}

}  // namespace qo

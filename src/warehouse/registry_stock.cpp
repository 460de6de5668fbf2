#include "warehouse/registry_stock.h"

#include "warehouse/pricelists/category_price_list_window.h"
#include "warehouse/warehouse_journal.h"

namespace qo {

void RegistraMovimentoAnagrafica(int tipo, int giorno, int mese, const QString& causale,
                                 const QString& unita, const QString& descrizione,
                                 const QString& codice, double quantita, double quantitaPrec,
                                 int anno) {
  // The operation's name stands as the party of the movement; there is no document.
  RegistraMovimentoQta(tipo, giorno, mese, anno, quantita - quantitaPrec, quantitaPrec, quantita,
                       codice, descrizione, unita, QString(), causale, 0, 0, 0, 0);
}

void ListinoPerCategorie(int codiceCliente, const QString& nomeCliente) {
  ApriListinoCategorie(codiceCliente, nomeCliente);
}

}  // namespace qo

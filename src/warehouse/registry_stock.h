#pragma once

// What the record editor asks of the warehouse for the element it shows: the movement of the
// current quantity when a record changes it and the category price lists of a customer.

#include <QString>

namespace qo {

// Records a movement of the current quantity in the warehouse journal (tipo 8 insertion, 9
// change of the registry record).
void RegistraMovimentoAnagrafica(int tipo, int giorno, int mese, const QString& causale,
                                 const QString& unita, const QString& descrizione,
                                 const QString& codice, double quantita, double quantitaPrec,
                                 int anno);
// The stock movements of an article code or of a party name: VisualizzaMovimentiArticolo in
// warehouse/warehouse_windows.h.
// The category price lists of a customer.
void ListinoPerCategorie(int codiceCliente, const QString& nomeCliente);

}  // namespace qo

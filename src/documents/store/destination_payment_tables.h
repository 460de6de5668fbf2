#pragma once

// The goods-destination and payment-terms tables of the document headers.

#include <QString>

namespace qo {

// Whether the person chose a row in the last call.
extern bool SceltaTabellaDestPag;
// The destinations (tipo 1) or payments (tipo 2) table named tabella: the chosen row's line
// goes into risultato, which starts as the initial value.
void ApriTabellaDestPag(const QString& suffisso, const QString& tabella, const QString& iniziale,
                        QString& risultato, int tipo);
// The payments table "TabPag3.tab": the chosen row's line goes into risultato, which starts
// as the initial value.
void ApriTabPagamenti(const QString& iniziale, QString& risultato);

}  // namespace qo

#pragma once

// The goods-destination and payment-terms tables of the document headers.

#include <QString>

namespace qo {

// Whether the person chose a row in the last call.
extern bool SceltaTabellaDestPag;
// SceltaTabellaDestPag back to its start value; AzzeraStatoDocumenti calls it.
void AzzeraStatoTabelleDestPag();
// The payments table "TabPag3.tab": the chosen row's line goes into risultato, which starts
// as the initial value.
void ApriTabPagamenti(const QString& iniziale, QString& risultato);

}  // namespace qo

#pragma once

// What the record editor opens of receivables and payables for the element it shows: the
// statement of account, the due-date book filtered by the party and the payment-types window.

#include <QString>

namespace qo {

struct RecArchivio;
struct ELEM;

// The value the payment-types window chose last.
extern QString TipoPagamentoScelto;
// The global above back to its start value (AzzeraStatoScadenze calls it).
void AzzeraStatoServiziRegistri();

// The statement-of-account window of the customer or supplier element.
void ApriEstrattoConto(RecArchivio* archivio, ELEM* elemento, bool modifica, int dato,
                       bool conferma);
// The due-date book filtered by a party name (tipoParte 1 customer, 2 supplier, 0 none).
void ApriScadenzarioNome(bool incassi, bool pagamenti, bool soloAperte, const QString& nome,
                         int tipoParte, int modo);
// The payment-types window on a field's value; true when a value was chosen
// (TipoPagamentoScelto).
bool ApriTipiPagamento(const QString& nomeCampo, const QString& tabella, const QString& corrente,
                       int posizione, bool scelta);

}  // namespace qo

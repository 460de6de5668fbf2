#pragma once

// The queue of values known in advance for the record editor. The record editor is not
// built yet: each routine has the least body.

#include <QString>

namespace qo {

// Empties the queue.
void AzzeraValoriPreimpostati();
// Queues a value for a standard field number (also a blank value).
void AggiungiValore(const QString& valore, int numero);

}  // namespace qo

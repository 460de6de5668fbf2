#pragma once

// The queue of values known in advance for the record editor.

#include <QString>

namespace qo {

// Empties the queue.
void AzzeraValoriPreimpostati();
// Queues a value for a standard field number (also a blank value).
void AggiungiValore(const QString& valore, int numero);

}  // namespace qo

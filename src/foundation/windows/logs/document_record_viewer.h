#pragma once

// The raw view of the document records of a document book.

namespace qo {

void VisualizzaRecordDocumenti();

}  // namespace qo

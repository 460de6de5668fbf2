#pragma once

// The items of a list of documents as the summaries pass it to the collection: "-" + number,
// optionally "/" + year and "/" + series letter, one after the other ("-12/2024/A-13/2024/A").

#include <QString>

namespace qo {

// Takes the first item off the list (a leading "-" and blanks ignored) and returns its number
// text, leaving the rest in the list; the item's year and series (its letter's index) go into
// anno and serie, each left as it was when the item names none. An empty list gives an empty
// text. (The editor's form that makes them current is in document_header/current_document.h.)
QString EstraiDocumentoDaLista(QString& lista, int& anno, int& serie);

}  // namespace qo

#pragma once

// What the document types read of the print layouts.

#include <QString>

namespace qo {

// Publishes the additional-data names of a type's print module (the layout file of that
// name and extension in the archives folder) to the type's parameters, then asks for their
// default answers with riempi; returns what that gives. Nothing for a blank name.
int CaricaNomiDatiAggiuntivi(const QString& modulo, const QString& estensione, bool riempi);

}  // namespace qo

#pragma once

// What the document types read of the print layouts.

#include <QString>

namespace qo {

// Loads the print module of a type (the layout file of that bare name and extension in the
// archives folder) and, unless the type locks its names, publishes the module's additional-data
// names to the type (all 33, unless the module has none), asks for their default answers with
// riempi and names the type's module row "Modulo di Stampa" (a row outside 1-33 becomes 0);
// returns 1 when a default answer changed. Nothing, and 0, for a blank name.
int CaricaNomiDatiAggiuntivi(const QString& modulo, const QString& estensione, bool riempi);

}  // namespace qo

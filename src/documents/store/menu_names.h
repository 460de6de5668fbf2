#pragma once

// What the main window's menus read of the document store: the names used after
// "Trasferisci " and whether customers and suppliers share their categories.

#include <QString>

namespace qo {

// The name of a transfer's target type with its preposition, for the sales side (flag set)
// or the purchase side: into orders, delivery notes, invoices (InNomeOrdini, InNomeDdt,
// InNomeFatture).
QString NomeTrasfOrdini(bool vendite);
QString NomeTrasfDdt(bool vendite);
QString NomeTrasfFatture(bool vendite);
// True when customers and suppliers share their category tables (the suppliers registry
// has the program field 38 assigned).
bool CategorieComuniOk();

}  // namespace qo

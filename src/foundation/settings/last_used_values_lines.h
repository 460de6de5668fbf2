#pragma once

// The line layout of "qoultima.dat", shared by the files that define its values, one per topic
// (last_used_values_<topic>.cpp). Each line carries its number, its kind, the value it holds
// and that value's default, so that loading, saving and the defaults walk one table. Each
// topic adds its own lines; the table puts them in line order. Only the loader and saver use
// it.

#include "foundation/settings/settings_table.h"

#include <vector>

namespace qo::ultima {

// The lines of each topic, in their order.
void AggiungiRigheProgramma(TracciatoParametri& t);            // program, tools, grid layouts
void AggiungiRigheDocumenti(TracciatoParametri& t);            // documents and their output
void AggiungiRigheVenditaMagazzino(TracciatoParametri& t);     // retail sale and warehouse
void AggiungiRigheContabilita(TracciatoParametri& t);          // cash journal and receivables
void AggiungiRigheFattureElettroniche(TracciatoParametri& t);  // electronic invoices

// Lines 2 to 826, built once; a line added twice or left out stops the program at once
// instead of shifting every later value.
const std::vector<RigaParametri>& TracciatoFileUltima();

}  // namespace qo::ultima

#pragma once

// The program's own print layouts for the contracts: the contract on a single page
// ("ContrattoPgUnica") or on two ("ContrattoPg1", "ContrattoPg2"), with the same three under
// the names the activity presets give ("_av" travel agency, "_cm" trade). Every printed text
// is a reference to the contract's published fields ("[CH" + n + "]"): the captions of the
// fields as the window names them, the values, the tables with their titles and the totals.

#include "printing/layout/document_layout.h"

#include <QString>

#include <vector>

namespace qo {

// One contract layout the program installs: its bare file name and its page (0 the single
// page, 1 the first of two, 2 the second).
struct ModuloContrattoPredefinito {
  QString nome;
  int pagina = 0;
};
const std::vector<ModuloContrattoPredefinito>& ModuliContrattoPredefiniti();

// The layout of a page (0 single, 1 first of two, 2 second of two).
TParametriDocumento ModelloContrattoPredefinito(int pagina);

// Writes each contract layout into the program's modules folder when no layout of that name
// (in any letter case) exists there or in the archives folder; a layout a person has made or
// changed is never replaced. Returns the number of files written; the layout in memory is the
// same afterwards.
int InstallaModuliContratto();

}  // namespace qo

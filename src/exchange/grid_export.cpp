/*
 * Passes a grid export request on to EsportaRigheGriglia, whose parameters stand in another order:
 * the first row goes last.
 */
#include "exchange/grid_export.h"

#include "exchange/edi/grid_export_rows.h"

namespace qo {

void EsportaGriglia(const platform::Griglia& griglia, int colonne, int ultimaRiga, int primaRiga,
                    const QString& titolo, const QString& colonneScelte, bool opzioni) {
  EsportaRigheGriglia(griglia, colonne, ultimaRiga, opzioni, colonneScelte, titolo, primaRiga);
}

}  // namespace qo

#pragma once

// The choice of a document type's series.

#include <QString>

namespace qo {

// The series window in choice mode: forza shows it even when the type uses one series,
// modificaOk allows editing the series, successione shows the box that brings the person
// back to the choice after the parameters. True when a series was chosen (then the current
// series of the type).
bool ScegliBollettario(int tipoDocumento, bool forza, bool modificaOk, bool successione);
// Whether the box "Modifica in successione dei Parametri" was ticked at the last choice.
extern bool SuccessioneBollettarioOk;
// SuccessioneBollettarioOk back to its start value; AzzeraStatoDocumenti calls it.
void AzzeraStatoSceltaBollettario();

}  // namespace qo

#pragma once

// The due-date book choice and filter window in front of the due-date window.

#include <QString>

namespace qo {

// One opening of the book choice window: view or change, the deletion by filter, the direct
// run, the search phrase, the preset book, the preset paid filter ("tutte", "non pagate") and
// the run type. True when the person left it with "OK".
bool SceltaScadenzario(bool visualizza, bool cancella, bool diretto, const QString& frase,
                       int scadenzario, const QString& filtroPagate, int tipoEsecuzione);

}  // namespace qo

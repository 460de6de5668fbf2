#pragma once

// The article codes separated by "#" linked to an article, shown in the generic table window
// for the person to choose one.

#include <QString>

namespace qo {

// The code chosen, empty when none (or when the choice was cancelled).
QString ScegliArticoloCollegato(const QString& codici);

}  // namespace qo

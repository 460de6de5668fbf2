#pragma once

// The manual viewer: a modal viewer and small editor of one rich-text file.

#include <QString>

namespace qo {

void MostraManuale(const QString& titolo, const QString& file, bool stampa, bool modificabile,
                   bool pulsanteWord);

}  // namespace qo

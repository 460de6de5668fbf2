#pragma once

// Loading of an archive into its context.

#include "registry/archive_context.h"

#include <QString>

namespace qo {

bool CaricaArchivio(RecArchivio* archivio, const QString& nome, bool controlloRiscrittura,
                    bool mostraErrore);

}  // namespace qo

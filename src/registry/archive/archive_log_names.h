#pragma once

// How an archive and one of its elements are named in the debug-log line of a routine not
// built yet that received them (platform/placeholder.h).

#include "registry/archive/archive_context.h"

#include <QString>

namespace qo {

// The archive's file name (NOME_ARCH7).
QString DescriviPerNonCostruito(const RecArchivio& archivio);
// "elemento " and the element's record number.
QString DescriviPerNonCostruito(const ELEM& elemento);

}  // namespace qo

#pragma once

// Routines of the document store's XML export that its lists and names call.

#include <QString>

namespace qo {

// The short tag of the current document's sub-type.
QString SottotipoDocXml();

}  // namespace qo

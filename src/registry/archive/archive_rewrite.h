#pragma once

// The rewrite of an archive's record file without its deleted records. The new file is
// written beside the old one and swapped in by a rename, so that the record file is never
// missing or half written; the old file stays as a backup copy "<name>.Sr" + digit.

#include "registry/archive/archive_context.h"

#include <QString>

namespace qo {

// True when the new file was written and swapped in. It holds, in list order, the records
// of the archive's elements (read again from the file, not from memory) followed by the
// live records that no element refers to (appended by another workstation after this
// list was loaded); deleted records without an element are dropped. On any failure the
// old file and the elements' record numbers stay as they were.
bool RiscriviArchivio(RecArchivio* archivio);
// The command form: on a single-user installation or the server station asks, rewrites
// and confirms.
void RiscriviArchivioConferma(RecArchivio* archivio);
// Extension of the backup copy for a random value 0..8: "Sr", "Sr1" .. "Sr8".
QString EstensioneCopiaRiscrittura(int valore);

}  // namespace qo

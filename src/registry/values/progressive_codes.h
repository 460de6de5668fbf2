#pragma once

// Automatic codes and barcodes of new registry elements: the next integer after the highest
// code in use or the archive's progressive counter, and the next valid EAN after the last
// barcode issued. With several workstations the two counters of an archive also live in two
// one-line files in the archives folder, "CodBarProg_nnn.dat" for the code counter and
// "CodNumProg_nnn.dat" for the barcode counter (the names look swapped; stored data rely on
// them). Each issue reads, increases and writes its counter file under a named lock of that
// file, so two stations never issue the same number.

#include "registry/archive/archive_context.h"

#include <QString>

namespace qo {

// The highest numeric automatic code among the elements plus 1 (1 for an empty archive); 0
// when the archive has no valid automatic-code field. A code starting with a blank or a
// letter, or longer than maxCifre digits (2..12, anything else 12), counts as 1.
double MassimoCodiceNumerico(RecArchivio* archivio, int maxCifre);
// The next automatic code: MassimoCodiceNumerico, or with the progressive counter
// (CodiceNumProgOk) the counter plus 1 (seeded from the highest code when still 0). 0 when
// the archive has no valid automatic-code field or the counter could not be taken or stored
// (the person has been told).
double NuovoCodiceProgressivo(RecArchivio* archivio, int maxCifre);
// Advances UltimoCodBar to the next valid EAN-8 or EAN-13 (only from a value of 8 or 13
// digits); false when no barcode was issued (the counter is then as it was).
bool NuovoCodiceBarre(RecArchivio* archivio);
// The next valid EAN after the value (at most 100 tries, see the source).
void EanSuccessivo(double& valore);
// The counter files (network mode only; outside it both do nothing). Load sets the counter to
// 0 and reads the file into it; a missing file leaves 0. Save rewrites the file; false when it
// could not be written.
void Load_CodiceNumProg(RecArchivio* archivio, bool codiceBarre);
bool Save_CodiceNumProg(RecArchivio* archivio, bool codiceBarre);
// The counter file's full path ("CodNumProg_" with codiceBarre, "CodBarProg_" without).
QString NomeFileCodiceNumProg(const RecArchivio* archivio, bool codiceBarre);

}  // namespace qo

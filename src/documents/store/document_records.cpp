/*
 * Tests a type code against a set and resets row records to their defaults, with the default VAT
 * rate filled in.
 */
#include "documents/store/document_records.h"

#include "documents/store/document_totals.h"
#include "documents/types/document_types.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/settings/system_settings.h"

namespace qo {

bool TipoDocInInsieme(int tipo, const InsiemeTipiDoc& insieme) {
  // Checked first, because bitset::test throws for a position beyond 255.
  if (tipo < 0 || tipo > 255) return false;
  return insieme.bit.test(static_cast<std::size_t>(tipo));
}

void AzzeraRecRiga(Rec_DettFatt2v& rec) {
  rec = Rec_DettFatt2v();
  rec.IVA3 = IvaPredefinita;
}

void AzzeraRiga(ARTC& riga) {
  // This nulls the links without freeing the neighbours, so a node still in a list would cut it.
  riga = ARTC();
  riga.REC.IVA3 = IvaPredefinita;
}

}  // namespace qo

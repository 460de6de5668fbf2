/*
 * Tells other areas whether an article has a bill of materials, by passing its internal code to
 * EsisteDistinta.
 */
#include "warehouse/bills_of_materials.h"

#include "registry/archive/archive_context.h"
#include "registry/archive/archive_log_names.h"
#include "warehouse/production/bill_of_materials_archive.h"

namespace qo {

bool HaDistintaBase(std::int32_t codiceInterno) {
  return EsisteDistinta(codiceInterno);
}

}  // namespace qo

#pragma once

// What the users, the login and the long-description window need of the registry
// archives: the element names that name the access modules, the purchase-cost fields
// that the login hides, and the check-box test. The archive context itself is in
// archive_context.h, the element operations (NuovoCodiceInterno, AggiornaElemento) in
// archive_load.h.

#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"

#include <QString>

class QCheckBox;

namespace qo {

// Plural name of the elements of the open customers, suppliers or articles registry
// (registry_names.cpp); the usual name while that registry is not open.
QString NomeElementiClienti();
QString NomeElementiFornitori();
QString NomeElementiArticoli();

// The open registry has a field on the purchase-cost page (EsistePaginaCosti); false
// for no registry.
bool HaCampoCosto(RecArchivio* archivio);
// Rebuilds the registry's active fields in both modes (CalcolaCampiAttiviTutti).
void RicalcolaCampiVisibili(RecArchivio* archivio);

// A check box that is visible (not hidden) and ticked.
bool SpuntaAttiva(const QCheckBox& casella);

}  // namespace qo

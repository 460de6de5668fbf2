#pragma once

// The registries' part in the users' access: the element names that name the access
// modules and the document books, the access module of a registry and of its statement of
// account, and the purchase-cost fields shown or hidden again after a login. The archive
// context itself is in archive_context.h, the element operations (NuovoCodiceInterno,
// AggiornaElemento) in archive_load.h.

#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"

#include <QString>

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

// The access module of a registry: articles 3, customers 1, suppliers 2, any other 23.
int ModuloAccessoArchivio(Tarchivio tipo);
// The access module of a registry's statement of account: articles 3, customers 10,
// suppliers 11, any other 23.
int ModuloAccessoEstrattoConto(Tarchivio tipo);

// The registries' side of a login (LoginUtente), run by the shell right after it: while the
// access checks apply, the purchase-cost check of the articles is pending again
// (ControlloCostiArticoli 1) and, when a user has logged in, the registries show or hide
// their purchase-cost fields for him.
void AggiornaArchiviDopoLogin(bool entrato);

}  // namespace qo

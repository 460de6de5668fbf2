#pragma once

// What the users, the login and the long-description window need of the registry
// archives: the kinds of archive, the four open registries, the element names that name
// the access modules, the purchase-cost fields that the login hides, and the check-box
// test. The registry archives are not built yet: each routine here has the least body
// (see registry_services.cpp) until they replace it.

#include <QString>

#include <cstdint>

class QCheckBox;

namespace qo {

// Kind of an archive (a one-byte enumeration).
enum Tarchivio : std::uint8_t {
  AArticoli78 = 0,   // articles
  AClienti7 = 1,     // customers
  AFornitori7 = 2,   // suppliers
  AArtCli7 = 3,      // articles and customers (group)
  AArtCliFor7 = 4,   // articles, customers and suppliers (group)
  AArtFor7 = 5,      // articles and suppliers (group)
  APersonale78 = 6,  // the fourth registry and every archive the user creates
};

// The context of one open archive; defined with the registry archives.
struct RecArchivio;

// The four open registries; null while no registry is open.
extern RecArchivio* ArchivioArticoli;
extern RecArchivio* ArchivioClienti;
extern RecArchivio* ArchivioFornitori;
extern RecArchivio* ArchivioContatti;

// Plural name of the elements of the open customers, suppliers or articles registry.
QString NomeElementiClienti();
QString NomeElementiFornitori();
QString NomeElementiArticoli();

// The open registry has a field of the purchase-cost kind.
bool HaCampoCosto(RecArchivio* archivio);
// Rebuilds the registry's two lists of visible fields.
void RicalcolaCampiVisibili(RecArchivio* archivio);
// After a login: hides the purchase-cost fields of the articles registry from a user who
// may not see them (reads and sets StatoCampiCosto).
void NascondiCampiCosto(RecArchivio* archivio);

// A check box that is visible (not hidden) and ticked.
bool SpuntaAttiva(const QCheckBox& casella);

}  // namespace qo

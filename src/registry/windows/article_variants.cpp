#include "registry/windows/article_variants.h"

#include "platform/placeholder.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

namespace {

platform::ModelloGriglia* GrigliaVarianti = nullptr;

}  // namespace

void PreparaInsMis(const QString& suffisso, bool puoUsare, RecArchivio* archivio) {
  QO_NON_ANCORA_COSTRUITO("PreparaInsMis", suffisso, puoUsare, archivio);
  RigheVariantiPreparate().ImpostaRighe(1);
}

bool InserisciMisureColori(const QString& suffisso, RecArchivio* archivio) {
  QO_NON_ANCORA_COSTRUITO("InserisciMisureColori", suffisso, archivio);
  return false;
}

platform::ModelloGriglia& RigheVariantiPreparate() {
  if (GrigliaVarianti == nullptr) GrigliaVarianti = new platform::ModelloGriglia;
  return *GrigliaVarianti;
}

void AzzeraStatoVarianti() {
  delete GrigliaVarianti;
  GrigliaVarianti = nullptr;
}

}  // namespace qo

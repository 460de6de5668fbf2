/*
 * Keeps the single set of services that the data-copy code calls, created with its defaults on
 * first use and handed out by reference. Resetting assigns over that same object, so references
 * obtained earlier stay valid.
 */
#include "admin/data_copy_services.h"

#include "foundation/dates/dates.h"

namespace qo {

namespace {

ServiziSuperioriCopiaDati CopiaDatiServiziPredefiniti() {
  ServiziSuperioriCopiaDati s;
  s.AnnoDocumentoAttivo = [] { return AnnoLavoro; };
  s.ConContestoDocumento = [](const std::function<void()>& corpo) { corpo(); };
  s.ProdottoAttivo = [] { return 4; };
  return s;
}

ServiziSuperioriCopiaDati& CopiaDatiServiziInstallati() {
  static ServiziSuperioriCopiaDati s = CopiaDatiServiziPredefiniti();
  return s;
}

}  // namespace

ServiziSuperioriCopiaDati& ServiziCopiaDati() {
  return CopiaDatiServiziInstallati();
}

void AzzeraServiziCopiaDati() {
  CopiaDatiServiziInstallati() = CopiaDatiServiziPredefiniti();
}

}  // namespace qo

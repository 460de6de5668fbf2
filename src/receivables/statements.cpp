#include "receivables/statements.h"

#include "receivables/due_date_files.h"
#include "receivables/payment_types.h"
#include "receivables/registry_receivables.h"
#include "receivables/riba_window.h"
#include "receivables/statement_index.h"
#include "receivables/statements_ledger.h"

#include "foundation/text/limits_flags.h"
#include "foundation/windows/messages/messages.h"
#include "platform/placeholder.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

bool TastoRegMovimentoMenuOk = false;

bool CampiEstrattoContoPresenti(const RecArchivio* archivio) {
  QO_NON_ANCORA_COSTRUITO("CampiEstrattoContoPresenti");
  Q_UNUSED(archivio);
  return false;
}

void ApriEstrattiConto(RecArchivio* archivio) {
  QO_NON_ANCORA_COSTRUITO("ApriEstrattiConto", archivio);
}

bool ApriStampaEstrattiConto(int modo, RecArchivio* archivio) {
  QO_NON_ANCORA_COSTRUITO("ApriStampaEstrattiConto", modo, archivio);
  return false;
}

void AggiornaDatiECAnagrafica(RecArchivio* archivio) {
  QO_NON_ANCORA_COSTRUITO("AggiornaDatiECAnagrafica", archivio);
}

void RiscriviEstrattiConto(RecArchivio* archivio) {
  if (archivio == nullptr) return;
  if (!Conferma(QStringLiteral("ATTENZIONE! Confermi riscrittura archivio?"))) return;
  CaricaIndiceEstrattoConto(archivio, false, true);
  CompattaEstrattiConto(archivio);
  CaricaIndiceEstrattoConto(archivio, false, false);
  MostraTesto(QStringLiteral("Riscrittura ultimata"));
}

bool RegistraMovimentoCliFor(int tipo) {
  QO_NON_ANCORA_COSTRUITO("RegistraMovimentoCliFor", tipo);
  return false;
}

void AzzeraStatoScadenze() {
  TastoRegMovimentoMenuOk = false;
  AzzeraStatoServiziRegistri();
  AzzeraStatoFileScadenze();
  AzzeraStatoEstrattiConto();
  AzzeraStatoTipiIncasso();
  AzzeraStatoRiBa();
}

}  // namespace qo

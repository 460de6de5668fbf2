/*
 * Rewrites a registry's statement files on request and brings the receivables globals back to
 * their start values. The rewriting compacts the files between two loads of the statement index;
 * the reset clears the one flag kept here and then calls the reset functions of the related
 * modules.
 */
#include "receivables/statements.h"

#include "receivables/agent_commissions.h"
#include "receivables/collection_posting.h"
#include "receivables/due_date_choice.h"
#include "receivables/due_date_files.h"
#include "receivables/due_date_summary.h"
#include "receivables/installed_services.h"
#include "receivables/payment_types.h"
#include "receivables/registry_receivables.h"
#include "receivables/riba_window.h"
#include "receivables/statement_index.h"
#include "receivables/statement_printing.h"
#include "receivables/statements_ledger.h"

#include "foundation/text/limits_flags.h"
#include "foundation/windows/messages/messages.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

bool TastoRegMovimentoMenuOk = false;

// A null archive or a refused question ends the call before the index or the files are touched.
// The index is loaded again after the compaction, so the two loads cannot be merged.
void RiscriviEstrattiConto(RecArchivio* archivio) {
  if (archivio == nullptr) return;
  if (!Conferma(QStringLiteral("ATTENZIONE! Confermi riscrittura archivio?"))) return;
  CaricaIndiceEstrattoConto(archivio, false, true);
  CompattaEstrattiConto(archivio);
  CaricaIndiceEstrattoConto(archivio, false, false);
  MostraTesto(QStringLiteral("Riscrittura ultimata"));
}

void AzzeraStatoScadenze() {
  TastoRegMovimentoMenuOk = false;
  AzzeraStatoServiziRegistri();
  AzzeraStatoFileScadenze();
  AzzeraStatoEstrattiConto();
  AzzeraStatoTipiIncasso();
  AzzeraStatoSceltaScadenzario();
  AzzeraStatoRiepilogoScadenze();
  AzzeraStatoIncassi();
  AzzeraStatoStampaEstrattiConto();
  AzzeraStatoRiBa();
  AzzeraStatoProvvigioni();
  AzzeraServiziEstrattoConto();
}

}  // namespace qo

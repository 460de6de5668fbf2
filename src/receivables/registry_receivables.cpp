#include "receivables/registry_receivables.h"

#include "receivables/due_date_register.h"
#include "receivables/payment_types.h"
#include "registry/tables/lookup_tables.h"

#include "platform/placeholder.h"

namespace qo {

QString TipoPagamentoScelto;

void AzzeraStatoServiziRegistri() {
  TipoPagamentoScelto.clear();
}

void ApriScadenzarioNome(bool incassi, bool pagamenti, bool soloAperte, const QString& nome,
                         int tipoParte, int modo) {
  (void)incassi;
  (void)pagamenti;
  (void)soloAperte;
  (void)modo;
  // Editable, the party's name as the phrase, the customers' book (1) or the suppliers' (2),
  // the unpaid due dates.
  ApriScadenzarioFiltro(0, 0, 0, nome, tipoParte == 1 || tipoParte == 2 ? tipoParte : 0, 2);
}

bool ApriTipiPagamento(const QString& nomeCampo, const QString& tabella, const QString& corrente,
                       int posizione, bool scelta) {
  // The record editor's collection-type field: its own table under the field's name.
  const bool incasso = NomeBaseTabella(tabella).compare(QStringLiteral("TpPagame"),
                                                        Qt::CaseInsensitive) != 0;
  return ApriTabellaIncassiPagamenti(nomeCampo, tabella, corrente, TipoPagamentoScelto, scelta,
                                     incasso);
}

}  // namespace qo

#include "receivables/registry_receivables.h"

#include "platform/placeholder.h"

namespace qo {

QString TipoPagamentoScelto;
bool EstrattoContoAperto = false;

void AzzeraStatoServiziRegistri() {
  TipoPagamentoScelto.clear();
  EstrattoContoAperto = false;
}

void ApriEstrattoConto(RecArchivio* archivio, ELEM* elemento, bool modifica, int dato,
                       bool conferma) {
  QO_NON_ANCORA_COSTRUITO("ApriEstrattoConto", modifica, dato, conferma);
}

void ApriScadenzarioNome(bool incassi, bool pagamenti, bool soloAperte, const QString& nome,
                         int tipoParte, int modo) {
  QO_NON_ANCORA_COSTRUITO("ApriScadenzarioNome", nome, tipoParte, modo);
}

bool ApriTipiPagamento(const QString& nomeCampo, const QString& tabella, const QString& corrente,
                       int posizione, bool scelta) {
  QO_NON_ANCORA_COSTRUITO("ApriTipiPagamento", nomeCampo, tabella, corrente);
  TipoPagamentoScelto = corrente;
  return false;
}

}  // namespace qo

#include "receivables/statement_summary.h"

#include "receivables/statement_printing.h"

#include "platform/placeholder.h"

namespace qo {

void MostraRiepilogoEstrattiConto(const QString& paginaHelp, bool subtotali) {
  QO_NON_ANCORA_COSTRUITO("MostraRiepilogoEstrattiConto", paginaHelp, subtotali);
  LiberaRiepilogoEC();
}

}  // namespace qo

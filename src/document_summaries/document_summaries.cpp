/*
 * Holds the state shared by the document summaries: two global mode values and one replaceable set
 * of routines. ServiziRiepiloghi builds that set on first use from defaults that log the call and
 * report failure or do nothing. It hands it out by reference, so whoever installs a routine
 * changes what later callers get.
 */
#include "document_summaries/document_summaries.h"

#include "document_summaries/summary_by_category.h"
#include "document_summaries/summary_options.h"
#include "platform/placeholder.h"
#include "registry/archive/archive_log_names.h"

namespace qo {

int AzioneFE = 0;
int SottoModoFE = 0;

namespace {

// The defaults keep the function objects callable before anything is installed: the bool routines
// answer false and CancellaDocumenti gives an empty list.
ServiziRiepilogo ServiziRiepilogoPredefiniti() {
  ServiziRiepilogo s;
  s.ApriDocumento = [](int tipo, int anno, int serie, int numero) {
    QO_SERVIZIO_NON_INSTALLATO("ApriDocumento", tipo, anno, serie, numero);
    return false;
  };
  s.ContabilizzaDocumento = [](int tipo, int anno, int serie, int numero) {
    QO_SERVIZIO_NON_INSTALLATO("ContabilizzaDocumento", tipo, anno, serie, numero);
    return false;
  };
  s.NuovoDocumento = [](int tipo) { QO_SERVIZIO_NON_INSTALLATO("NuovoDocumento", tipo); };
  s.CancellaDocumenti = [](int tipo, int anno, int serie, int primo, int ultimo) {
    QO_SERVIZIO_NON_INSTALLATO("CancellaDocumenti", tipo, anno, serie, primo, ultimo);
    return std::vector<int>();
  };
  s.CancellaFattura = [](int tipo, bool soloAggiornamenti, bool, int numero, int, int) {
    QO_SERVIZIO_NON_INSTALLATO("CancellaFattura", tipo, soloAggiornamenti, numero);
  };
  s.CancellaDdt = [](int tipo, bool soloAggiornamenti, bool, int numero, int, int) {
    QO_SERVIZIO_NON_INSTALLATO("CancellaDdt", tipo, soloAggiornamenti, numero);
  };
  s.ApriEsportaRiepilogo = [](int tipo, const ElemElencoDoc*, const QString& titolo) {
    QO_SERVIZIO_NON_INSTALLATO("ApriEsportaRiepilogo", tipo, titolo);
  };
  return s;
}

}  // namespace

ServiziRiepilogo& ServiziRiepiloghi() {
  static ServiziRiepilogo servizi = ServiziRiepilogoPredefiniti();
  return servizi;
}

void AzzeraStatoRiepiloghi() {
  AzioneFE = 0;
  SottoModoFE = 0;
  // Assigning into the shared object also drops installed routines, so they must be installed
  // again after a reset, while references obtained earlier stay valid.
  ServiziRiepiloghi() = ServiziRiepilogoPredefiniti();
  AzzeraStatoOpzioniRiepilogo();
  AzzeraStatoRiepilogoCategorie();
}

}  // namespace qo

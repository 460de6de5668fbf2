// Row actions of the summary that hand a document to other windows: the posting question
// asked before a collection, the number list given to the output window, and the rows of the
// current document on the lower page "Dettaglio".

#include "document_output/transfer/document_transfer.h"
#include "document_summaries/summary_window.h"
#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/types/document_types.h"
#include "foundation/text/limits_flags.h"
#include "platform/grid.h"

#include <QTabWidget>

#include <set>
#include <tuple>

namespace qo {

bool TFormRiepil::ChiediContabilizzazione(int riga) {
  if (riga <= 0) riga = JvSg1v->currentRow();
  const RigaRiepilogo* r = RigaGriglia(riga);
  if (r == nullptr || r->Numero <= 0) return false;
  // The posting mark: a posted document is collected without a question.
  if (!TestoCellaRiepilogo(colonne_, ColonnaRiep::Segno2, *r).isEmpty()) return false;
  const bool vendita = DocDiVendita(tipo_);
  // The texts as stored, two blanks after the full stop.
  if (!ConfermaTradotto(vendita
                            ? QStringLiteral("Documento non ancora contabilizzato.  Vuoi scaricarlo ora")
                            : QStringLiteral("Documento non ancora contabilizzato.  Vuoi contabilizzato ora")))
    return false;
  const int anno = r->Anno, serie = r->Bollettario, numero = r->Numero;
  if (riga != JvSg1v->currentRow()) JvSg1v->setCurrentCell(riga, std::max(JvSg1v->currentColumn(), 1));
  // Sales documents are printed and posted from the output window; purchases are posted by
  // the rows editor when saved. Both read the list again afterwards.
  if (vendita)
    UscitaDocumentoRiga(1);
  else
    ApriDocumentoRiga(riga);
  // The collection that follows is for this document, wherever the reload put its row.
  for (std::size_t k = 0; k < mostrate_.size(); ++k) {
    const RigaRiepilogo& x = righe_[static_cast<std::size_t>(mostrate_[k])];
    if (x.Anno == anno && x.Bollettario == serie && x.Numero == numero) {
      JvSg1v->setCurrentCell(static_cast<int>(k) + 1, std::max(JvSg1v->currentColumn(), 1));
      break;
    }
  }
  return true;
}

ElemElencoDoc* TFormRiepil::ElencoNumeriRiepilogo() const {
  ElemElencoDoc* elenco = nullptr;
  ElemElencoDoc** coda = &elenco;
  // A document shown on one row per VAT rate is listed once.
  std::set<std::tuple<int, int, int>> visti;
  for (const int i : mostrate_) {
    const RigaRiepilogo& r = righe_[static_cast<std::size_t>(i)];
    if (r.Numero <= 0 || !visti.insert({r.Anno, r.Bollettario, r.Numero}).second) continue;
    auto* e = new ElemElencoDoc;
    e->NumDoc = r.Numero;
    e->Anno = r.Anno;
    e->Bollettario = r.Bollettario;
    *coda = e;
    coda = &e->Succ;
  }
  return elenco;
}

bool TFormRiepil::MostraDettaglioDoc(int anno, int serie, int numero) {
  platform::ModelloGriglia& m = JvSg2->Modello();
  m.ImpostaRighe(2);
  m.Svuota(1, 0);
  if (anno <= 0 || numero <= 0) return false;
  std::optional<Documento> doc = LeggiDocumento(tipo_, anno, serie, numero);
  if (!doc || !AccessoDocumento(doc->Testata.REC)) return false;
  const int n = doc->Righe.Conta();
  // The layout follows the document's type: a sales or a purchase document.
  ServiziTrasferimenti().MostraRighe(*JvSg2, *doc);
  PageControl2->setTabText(0, QStringLiteral("Dettaglio - ") + QString::number(n) +
                                  (n == 1 ? QStringLiteral(" riga") : QStringLiteral(" righe")));
  return true;
}

}  // namespace qo

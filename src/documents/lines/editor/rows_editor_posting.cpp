// The rows editor's posting commands: "Contabilizza Documento" and "Magazzino".

#include "documents/lines/editor/rows_editor_services.h"
#include "documents/lines/editor/rows_editor_window.h"
#include "documents/lines/grid/grid_to_rows.h"
#include "documents/lines/posting/document_posting.h"
#include "documents/lines/prices/row_costs.h"
#include "documents/lines/saving/editing_loop.h"

#include "cashjournal/posting.h"
#include "cashjournal/registration_notes.h"
#include "cashjournal/registration_numbers.h"
#include "documents/header/editing_state.h"
#include "documents/header/header_editor_window.h"
#include "documents/header/header_store.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/windows/messages/messages.h"

#include <QCheckBox>
#include <QLineEdit>

namespace qo {

namespace {

// The editor's choices for the posting: its check boxes and total boxes, and the posting
// lines of the document (else the default list).
OpzioniContabilizzazione OpzioniDaFinestra() {
  OpzioniContabilizzazione op;
  TFormMfat3& f = FinestraDettaglio();
  op.Magazzino = f.CheckBox_Mag->isChecked();
  op.EstrattoConto = f.CheckBox_ec->isChecked();
  op.Scadenze = f.CheckBox_Sc->isChecked();
  op.PrimaNota = f.CheckBox_Pn->isChecked();
  op.Imponibile = f.Edit_TotImp->text();
  op.Imposta = f.Edit_TotIva->text();
  op.Totale = f.Edit_TotDoc->text();
  const QString lista = TestataDocAttiva.REC.sRegPnotaDoc2.trimmed().isEmpty()
                            ? ParametriPnotaFatture
                            : TestataDocAttiva.REC.sRegPnotaDoc2;
  op.Righe = RigheDaListaPnota(lista);
  // The editor's frame has no "Pagamento" line for invoices and delivery notes.
  if (TipoDocAttivo == 1 || TipoDocAttivo == 2 || TipoDocAttivo == 5 || TipoDocAttivo == 6) {
    op.Righe[RigaPagamento].Visibile = false;
    op.Righe[RigaPagamento].Attiva = false;
  }
  return op;
}

}  // namespace

void ContabilizzaDocumento(bool soloMagazzino) {
  const int primoNumero = NumProgrPNota;
  ContiNonRegistrati.clear();
  DistribuisciCostiCommerciali();
  ChiudiModificaDettaglio();
  if (RigheDocAttivo == nullptr) return;
  const OpzioniContabilizzazione op = OpzioniDaFinestra();
  ContabilizzaDocumentoCorrente(soloMagazzino, op);
  LiberaRigheDoc();
  if (!soloMagazzino && FormMfat1 != nullptr) {
    FinestraTestata().CheckBox2->setChecked(true);
    AggiornaGruppoStato();
  }
  LogDocumento(soloMagazzino ? QStringLiteral("Carico del solo Magazzino")
                             : QStringLiteral("Contabilizzazione"));
  const bool avvisoPrimaNota = !ContabilizzaAllApertura && AvvisoRegPrimaNota(primoNumero);
  if (!avvisoPrimaNota && !ContabilizzaAllApertura)
    MostraTesto(QStringLiteral("Contabilizzazione effettuata"));
  if (!ContabilizzaAllApertura) ChiudiDettaglio(10);
}

}  // namespace qo

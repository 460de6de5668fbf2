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
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/warehouse_names.h"
#include "foundation/windows/messages/messages.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace qo {

// Whether the document counts as paid. MostraStatoPagamento sets it, and ControllaContiDettaglio
// reads it to decide if the payment line needs its accounts.
bool DocumentoPagatoDettaglio = false;

void AzzeraStatoContabilizzazioneDettaglio() {
  DocumentoPagatoDettaglio = false;
}

namespace {

// The posting lines of the document, else the default list.
std::array<RigaContabilizzazione, 4> RigheDocumento() {
  // A list holding only spaces counts as missing, so the default list is used for it as well.
  const QString& propria = TestataDocAttiva.REC.sRegPnotaDoc2;
  return RigheDaListaPnota(propria.trimmed().isEmpty() ? ParametriPnotaFatture : propria);
}

// The editor's choices for the posting: its check boxes and total boxes, and the posting
// lines of the document (else the default list).
OpzioniContabilizzazione OpzioniDaFinestra() {
  OpzioniContabilizzazione op;
  TFormMfat3& f = FinestraDettaglio();
  op.Magazzino = f.CheckBox_Mag->isChecked();
  op.EstrattoConto = f.CheckBox_ec->isChecked();
  op.Scadenze = f.CheckBox_Sc->isChecked();
  op.PrimaNota = f.CheckBox_Pn->isChecked();
  // The due dates go into the book the "Scadenzario" box names.
  if (f.SpinEdit_Scadenzario->value() > 0) op.Scadenzario = f.SpinEdit_Scadenzario->value();
  // The totals are taken as the text shown in the boxes, not recalculated, so the boxes must be up
  // to date before the options are read.
  op.Imponibile = f.Edit_TotImp->text();
  op.Imposta = f.Edit_TotIva->text();
  op.Totale = f.Edit_TotDoc->text();
  op.Righe = RigheDocumento();
  // The editor's frame has no "Pagamento" line for invoices and delivery notes.
  if (TipoDocAttivo == 1 || TipoDocAttivo == 2 || TipoDocAttivo == 5 || TipoDocAttivo == 6) {
    // For these four types the payment line is switched off whatever the posting list says; both
    // flags are cleared so that it is neither shown nor posted.
    op.Righe[RigaPagamento].Visibile = false;
    op.Righe[RigaPagamento].Attiva = false;
  }
  return op;
}

}  // namespace

// Posts the current document, or only its warehouse part when soloMagazzino is true. Costs are
// spread and the pending edit is closed before the options are read, so the posting works on
// finished rows and totals. With ContabilizzaAllApertura set, the same steps run without the
// closing messages and the editor stays open.
void ContabilizzaDocumento(bool soloMagazzino) {
  // Read before anything is posted, because the notice at the end needs the number that stood
  // before this run.
  const int primoNumero = NumProgrPNota;
  // Emptied so that accounts left over from an earlier posting are not mixed with those of this
  // one.
  ContiNonRegistrati.clear();
  DistribuisciCostiCommerciali();
  ChiudiModificaDettaglio();
  // Without rows nothing is posted, logged or announced, and the editor stays open.
  if (RigheDocAttivo == nullptr) return;
  const OpzioniContabilizzazione op = OpzioniDaFinestra();
  ContabilizzaDocumentoCorrente(soloMagazzino, op);
  LiberaRigheDoc();
  // Only a full posting ticks the header's box. A warehouse-only load leaves it alone, and so does
  // a run with no header window open.
  if (!soloMagazzino && FormMfat1 != nullptr) {
    FinestraTestata().CheckBox2->setChecked(true);
    AggiornaGruppoStato();
  }
  LogDocumento(soloMagazzino ? QStringLiteral("Carico del solo Magazzino")
                             : QStringLiteral("Contabilizzazione"));
  // The test on ContabilizzaAllApertura comes first, so a silent run never calls the notice. When
  // the notice is given, the plain "Contabilizzazione effettuata" message is left out, so the user
  // gets one or the other.
  const bool avvisoPrimaNota = !ContabilizzaAllApertura && AvvisoRegPrimaNota(primoNumero);
  if (!avvisoPrimaNota && !ContabilizzaAllApertura)
    MostraTesto(QStringLiteral("Contabilizzazione effettuata"));
  if (!ContabilizzaAllApertura) ChiudiDettaglio(10);
}

// The slash goes in only when a letter is already there: M followed by S gives "M/S", and S alone
// gives "S".
void AggiungiLetteraContabilizza(bool flag, QChar lettera, QString& testo) {
  if (!flag) return;
  if (!testo.isEmpty()) testo += QLatin1Char('/');
  testo += lettera;
}

// Brings the posting button, its menu entry and the warehouse caption in line with the check boxes
// and the document's state. It has to run again after any of these changes, since it reads them
// only when called.
void MostraPulsanteContabilizza() {
  if (FormMfat3 == nullptr) return;
  TFormMfat3& f = FinestraDettaglio();
  const int tipo = TipoDocAttivo;
  const bool contabilizzato = TestataDocAttiva.REC.ScaricatoMag != 0;
  // A document with ScaricatoMag set can't be posted again from here. Otherwise the warehouse box
  // is enough for any type, while the other three count only for type 5: with just CheckBox_Sc
  // ticked, type 5 enables the button and type 6 does not.
  const bool abilitato =
      !contabilizzato && (f.CheckBox_Mag->isChecked() ||
                          (tipo == 5 && (f.CheckBox_Sc->isChecked() || f.CheckBox_Pn->isChecked() ||
                                         f.CheckBox_ec->isChecked())));
  f.BitBtn7->setEnabled(abilitato);
  if (QAction* voce = f.Voce(QStringLiteral("MenuContabilizza"))) voce->setEnabled(abilitato);
  QString magazzino;
  NomeMagazzino(magazzino);
  // Qt reports a widget as not visible until its window is shown, so a call made earlier takes the
  // plain caption below. Once it is visible on type 5, ticking CheckBox_Mag and CheckBox_Sc gives
  // "Contabilizza doc. (M/S)".
  if (f.BitBtn7->isVisible() && tipo == 5) {
    QString lettere;
    AggiungiLetteraContabilizza(f.CheckBox_Mag->isChecked(), QLatin1Char('M'), lettere);
    AggiungiLetteraContabilizza(f.CheckBox_ec->isChecked(), QLatin1Char('E'), lettere);
    AggiungiLetteraContabilizza(f.CheckBox_Pn->isChecked(), QLatin1Char('P'), lettere);
    AggiungiLetteraContabilizza(f.CheckBox_Sc->isChecked(), QLatin1Char('S'), lettere);
    f.BitBtn7->setText(QStringLiteral("Contabilizza doc. (") + lettere + QLatin1Char(')'));
    f.CheckBox_Mag->setText(magazzino);
  } else {
    f.BitBtn7->setText(QStringLiteral("Contabilizza Documento"));
    f.CheckBox_Mag->setText(MagazzinoComeFattura ? QStringLiteral("Q.tà+") + magazzino
                                                 : QStringLiteral("Quantità Attuale"));
  }
}

// Overwrites the four boxes with the Contab settings, so choices the user made by hand are lost
// when it is called.
void ImpostaOpzioniContabilizzazione() {
  if (FormMfat3 == nullptr) return;
  TFormMfat3& f = FinestraDettaglio();
  f.CheckBox_Mag->setChecked(ContabMagazzino);
  f.CheckBox_Sc->setChecked(ContabScadenzario);
  f.CheckBox_Pn->setChecked(ContabPrimaNota);
  f.CheckBox_ec->setChecked(ContabEstrattoConto);
}

void MostraOpzioniContabilizzazione() {
  if (FormMfat3 == nullptr) return;
  TFormMfat3& f = FinestraDettaglio();
  const int tipo = TipoDocAttivo;
  // Type 6 shows the warehouse box alone, type 5 shows all four, and the other types show none.
  const bool acquisto = tipo == 5 || tipo == 6;
  f.CheckBox_Mag->setVisible(acquisto);
  f.CheckBox_ec->setVisible(tipo == 5);
  f.CheckBox_Pn->setVisible(tipo == 5);
  f.CheckBox_Sc->setVisible(tipo == 5);
  // The confirmation is offered while the options are shown and the stock can still change.
  const bool modificabile = TestataDocAttiva.REC.ScaricatoMag == 0;
  // For types outside this list the boxes keep the enabled state they had.
  if (tipo == 1 || tipo == 2 || tipo == 5 || tipo == 6)
    for (QCheckBox* c : {f.CheckBox_Mag, f.CheckBox_ec, f.CheckBox_Pn, f.CheckBox_Sc})
      c->setEnabled(modificabile);
  f.CheckBox_Conferma->setVisible(acquisto && modificabile);
  MostraDescrizioneCodiceScadenze();
}

// Returns true when posting may go on: the journal box is not ticked, no account is missing, or
// the user accepts the gap. Incomplete accounts therefore cause a question, not a refusal.
bool ControllaContiDettaglio() {
  if (FormMfat3 == nullptr || !FinestraDettaglio().CheckBox_Pn->isChecked()) return true;
  const std::array<RigaContabilizzazione, 4> righe = RigheDocumento();
  bool mancano = false;
  for (int i : {RigaImponibile, RigaImposta, RigaTotale, RigaPagamento}) {
    // An unpaid document has no payment to record, so missing accounts on that line don't matter.
    if (i == RigaPagamento && !DocumentoPagatoDettaglio) continue;
    const RigaContabilizzazione& r = righe[static_cast<size_t>(i)];
    // An active line needs both its account and its code; one blank field is enough to raise the
    // question, and inactive lines are ignored.
    if (r.Attiva && (r.Conto.trimmed().isEmpty() || r.Codice.trimmed().isEmpty())) mancano = true;
  }
  return !mancano || ConfermaTradotto(QStringLiteral("Conti Prima Nota non definiti. Continuo"));
}

void MostraStatoPagamento(bool pagato) {
  // The editor keeps the state; the window has no paid label to show it on.
  DocumentoPagatoDettaglio = pagato;
}

// The date is locked once ScaricatoMag is set, as the posting boxes are. TipoDocForn2 values 0 and
// 1 refuse it as well.
bool DataPagamentoModificabile() {
  return TipoDocAttivo == 5 && TestataDocAttiva.REC.TipoDocForn2 >= 2 &&
         TestataDocAttiva.REC.ScaricatoMag == 0;
}

}  // namespace qo

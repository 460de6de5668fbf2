// The rows editor's posting page ("Vari", "Prima Nota"): the records its rules compute shown on
// its controls, and the frame's rows read back for the check of the accounts.

#include "cashjournal/active_account.h"
#include "cashjournal/posting_frame.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/posting/document_posting.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qo {

// The button and its menu entry share the enabled state, but the new text goes only to the button;
// the entry keeps its own caption.
void TFormMfat3::ApplicaPulsanteContabilizza(const StatoPulsanteContabilizza& stato) {
  BitBtn7->setEnabled(stato.abilitato);
  if (QAction* voce = Voce(QStringLiteral("MenuContabilizza"))) voce->setEnabled(stato.abilitato);
  BitBtn7->setText(stato.testo);
  CheckBox_Mag->setText(stato.testoMagazzino);
}

bool TFormMfat3::PulsanteContabilizzaMostrato() const {
  return BitBtn7->isVisible();
}

// setChecked works on hidden and disabled boxes too, so the ticks can be set before or after
// ApplicaOpzioniContabilizzazione decides what is shown.
void TFormMfat3::MostraCaselleContabilizzazione(const SceltePaginaContabilizzazione& s) {
  CheckBox_Mag->setChecked(s.Magazzino);
  CheckBox_Sc->setChecked(s.Scadenze);
  CheckBox_Pn->setChecked(s.PrimaNota);
  CheckBox_ec->setChecked(s.EstrattoConto);
}

// The visibility is always written, but the enabled state only when impostaAbilitate is true;
// otherwise the four boxes keep the state given earlier, for example by
// ApplicaRigheFramePrimaNota.
void TFormMfat3::ApplicaOpzioniContabilizzazione(const VistaOpzioniContabilizzazione& v) {
  CheckBox_Mag->setVisible(v.magazzino);
  CheckBox_ec->setVisible(v.estrattoConto);
  CheckBox_Pn->setVisible(v.primaNota);
  CheckBox_Sc->setVisible(v.scadenze);
  if (v.impostaAbilitate)
    for (QCheckBox* c : {CheckBox_Mag, CheckBox_ec, CheckBox_Pn, CheckBox_Sc})
      c->setEnabled(v.abilitate);
  CheckBox_Conferma->setVisible(v.conferma);
}

// All four rows are returned in a fixed order, ticked or not, each with its frame index in riga,
// so the check can choose which ones matter. contiInUso is judged from the first row's list alone:
// an empty list there means false.
std::vector<RigaContoPrimaNota> TFormMfat3::RigheContiPrimaNota(bool& contiInUso) const {
  const TFrameDatPnco& frame = *Frame_Pnco;
  contiInUso = frame.ComboBox[RigaImponibile]->count() > 0;
  std::vector<RigaContoPrimaNota> righe;
  for (int i : {RigaImponibile, RigaImposta, RigaTotale, RigaPagamento}) {
    RigaContoPrimaNota r;
    r.riga = i;
    r.spuntata = frame.CheckBox[i]->isChecked();
    // A row counts as having an account only if an entry of the list is selected and a number can
    // be taken from its text. Text typed in an editable box with no entry selected (index -1) does
    // not count.
    r.conto = frame.ComboBox[i]->currentIndex() >= 0 &&
              !NumeroDaVoceConto(frame.ComboBox[i]->currentText()).isEmpty();
    r.codice = frame.Edit[i]->text();
    righe.push_back(r);
  }
  return righe;
}

void TFormMfat3::ApplicaStatoPagamento(const VistaStatoPagamento& v) {
  Label_Pagato->setText(v.testo);
  Label_Pagato->setStyleSheet(v.rosso ? QStringLiteral("color: red") : QString());
}

// The date follows Label_Pagato, whose visibility ApplicaPaginaPrimaNota sets, so that method has
// to run first. isHidden is used because isVisible would be false whenever another page is in
// front.
void TFormMfat3::ApplicaDataPagamento(bool pagataFattura, bool etichetta, bool data) {
  const bool visibile = !Label_Pagato->isHidden() && pagataFattura;
  Label_DataPag->setVisible(visibile);
  DateTimePicker_Pag->setVisible(visibile);
  Label_DataPag->setEnabled(etichetta);
  DateTimePicker_Pag->setEnabled(data);
}

// The tab and its menu entry appear or disappear together. The frame is told whether it can be
// changed only when the page is there, while the labels and the competence date are set in both
// cases.
void TFormMfat3::ApplicaPaginaPrimaNota(const VistaPrimaNota& v, bool modificabile) {
  MostraPagina(TabSheet_PrimaNota, v.pagina);
  if (QAction* voce = Voce(QStringLiteral("MenuDatiPrimaNota"))) voce->setVisible(v.pagina);
  if (v.pagina) Frame_Pnco->VisModifica(modificabile);
  Label_DataReg->setText(v.etichettaData);
  Label_DataComp->setText(QStringLiteral("Data di Competenza"));
  // The list's type is written out because the widgets are of different classes and the compiler
  // can't deduce a common one from the braces.
  for (QWidget* w : std::initializer_list<QWidget*>{Label_DataComp, Label_Pagato, DateTimePicker3,
                                                    Button_DataComp})
    w->setVisible(v.fattura);
}

void TFormMfat3::ApplicaRigheFramePrimaNota(bool caselle, bool frameVisibile, bool modificabile) {
  for (QCheckBox* c : {CheckBox_Mag, CheckBox_ec, CheckBox_Pn, CheckBox_Sc}) c->setEnabled(caselle);
  TFrameDatPnco& frame = *Frame_Pnco;
  frame.setVisible(frameVisibile);
  frame.setEnabled(modificabile);
  // Hiding a box does not untick it, and RigheContiPrimaNota reads the tick whatever the
  // visibility, so the payment row is unticked as well as hidden.
  frame.CheckBox[RigaPagamento]->setChecked(false);
  frame.CheckBox[RigaPagamento]->setVisible(false);
  frame.AbilitaCompPnota();
}

// The three totals of the record are not read here. Before handing it back to MostraDatiTestata
// with bloccaTotali true, a caller has to fill them, or the boxes would be overwritten with the
// default texts.
DatiTestataDettaglio TFormMfat3::LeggiDatiTestata() const {
  DatiTestataDettaglio d;
  d.date = !GroupBox_Date->isHidden();
  d.registrazione = DateTimePicker2->date();
  d.competenza = DateTimePicker3->date();
  d.etichettaRegistrazione = Label_DataReg->text();
  d.codicePagamento = Edit_CodPag->text();
  // Column 2 of row 1 is the first instalment's date (see MostraRigheScadenze), so the schedule
  // counts as filled once that date is not blank, even if its amount is.
  d.scadenzeRiempite = !JvSg_scad->Cella(2, 1).trimmed().isEmpty();
  d.bloccaTotali = CheckBox_blocca->isChecked();
  d.centesimo = CheckBox_Cent->isChecked();
  d.bloccaScadenze = CheckBox_BloccaScad->isChecked();
  return d;
}

void TFormMfat3::SegnalaTotaliManuali(bool diversi) {
  // Shown again at each change of the totals: a style given again polishes the box again.
  const QString stile =
      diversi ? QStringLiteral("background-color: rgb(255, 210, 210);") : QString();
  if (Edit_TotDoc->styleSheet() != stile) Edit_TotDoc->setStyleSheet(stile);
}

void TFormMfat3::MostraArrotondamentoTotale(const QString& testo) {
  Edit_ArrtoTot->setText(testo);
}

QString TFormMfat3::TestoArrotondamentoTotale() const {
  return Edit_ArrtoTot->text();
}

void TFormMfat3::MostraDatiTestata(const DatiTestataDettaglio& d) {
  // A QDateEdit ignores an invalid date, so an unset one in the record leaves the date already
  // shown.
  DateTimePicker2->setDate(d.registrazione);
  DateTimePicker3->setDate(d.competenza);
  CheckBox_blocca->setChecked(d.bloccaTotali);
  CheckBox_BloccaScad->setChecked(d.bloccaScadenze);
  CheckBox_Cent->setChecked(d.centesimo);
  // Only locked totals come from the record; with the lock off the three boxes are left alone.
  if (d.bloccaTotali) {
    Edit_TotImp->setText(d.imponibile);
    Edit_TotIva->setText(d.imposta);
    Edit_TotDoc->setText(d.totale);
  }
  Edit_CodPag->setText(d.codicePagamento);
}

void TFormMfat3::MostraFoto(bool visibile) {
  Panel_Foto->setVisible(visibile);
}

bool TFormMfat3::ColoriArticoli() const {
  return CheckBox_Colori->isChecked();
}

void TFormMfat3::MostraContrassegnoRiga(const QString& testo) {
  Label_Contrassegno->setText(testo);
}

// The same group title is also written by ApplicaStatoBlocco, so the later of the two calls
// decides it. An empty posting text keeps the one already shown.
void TFormMfat3::ApplicaTotaliPrimaNota(const VistaPrimaNota& v) {
  GroupBox_Totali->setTitle(v.titoloTotali);
  if (!v.testoContabilizzazione.isEmpty()) Label_Contab->setText(v.testoContabilizzazione);
}

}  // namespace qo

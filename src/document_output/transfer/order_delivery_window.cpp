/*
 * Lets the user choose an order, the document that delivered it and what to do with the order's
 * rows, then runs the update. The caller's options are written into the controls, the captions and
 * visible choices are adapted to them, and the controls are read back into a new record, once for
 * the run and once after closing to remember the choices. Visibility is part of the data: a hidden
 * price option reads as false, and a hidden action is not remembered.
 */
#include "document_output/transfer/order_delivery_window.h"

#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/help/help_window.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>
#include <optional>

namespace qo {

using platform::CreaControllo;
using platform::GruppoRadio;

namespace {

// The range has to be set before any value: a QSpinBox stops at 99 by default, so a year of 2020
// would be cut to 99.
QSpinBox* NumeroConsegna(QWidget* genitore, const char* nome, int massimo) {
  auto* s = CreaControllo<QSpinBox>(genitore, nome);
  s->setRange(0, massimo);
  return s;
}

}  // namespace

// The order type is fixed for the life of the window; no control shows it, so it is kept in
// tipoOrdine_ for reading back. The controls belong to their Qt parents and are freed with the
// dialog.
TFormMergDoc::TFormMergDoc(const OpzioniConsegnaOrdine& o, QWidget* genitore)
    : QDialog(genitore), tipoOrdine_(o.TipoOrdine) {
  setObjectName(QStringLiteral("FormMergDoc"));
  setWindowTitle(QStringLiteral("Elimina dagli ordini gli articoli già consegnati"));
  const bool clienti = o.TipoOrdine != TipoDocOrdineFornitore;
  auto* GroupBox1 = CreaControllo<QGroupBox>(this, "GroupBox1", QStringLiteral(" Ordine "));
  RadioGroup1_BolOrd =
      new GruppoRadio(GroupBox1, "RadioGroup1_BolOrd", QStringLiteral(" Bollettario Ordine "),
                      ElencoNomiBollettari(o.TipoOrdine), 6);
  SpinEdit1_nOrd = NumeroConsegna(GroupBox1, "SpinEdit1_nOrd", 99999999);
  SpinEdit2_AnnoOrd = NumeroConsegna(GroupBox1, "SpinEdit2_AnnoOrd", 9999);
  Label7 = CreaControllo<QLabel>(GroupBox1, "Label7");
  Label9 = CreaControllo<QLabel>(GroupBox1, "Label9");
  // Shown in place of RadioGroup3 when the settings keep a delivered quantity; AggiornaTesti
  // switches between the two.
  Label_Cons = CreaControllo<QLabel>(
      GroupBox1, "Label_Cons",
      QStringLiteral("N.B. Viene aggiornata la colonna \"Consegnato\" nell’ordine"));
  RadioGroup3 = new GruppoRadio(
      GroupBox1, "RadioGroup3", QStringLiteral(" Nell'Ordine: "),
      {QStringLiteral("Elimina gli articoli consegnati"),
       QStringLiteral("Sottrai gli articoli consegnati"), QStringLiteral("Non modificare niente")});
  CheckBox2 = CreaControllo<QCheckBox>(
      GroupBox1, "CheckBox2", QStringLiteral("Tieni conto del differente prezzo di vendita"));
  platform::LayoutFinestra(
      GroupBox1,
      {RadioGroup1_BolOrd,
       platform::LayoutRiga(
           {CreaControllo<QLabel>(GroupBox1, "Label1", QStringLiteral("Ordine N.")), SpinEdit1_nOrd,
            CreaControllo<QLabel>(GroupBox1, "Label2", QStringLiteral("Anno")), SpinEdit2_AnnoOrd,
            platform::Elastico{}}),
       Label7, Label9, Label_Cons, RadioGroup3, CheckBox2});

  GroupBox2 = CreaControllo<QGroupBox>(this, "GroupBox2", QStringLiteral(" DdT di consegna "));
  // Created without entries, since its series depend on whether a delivery note or an invoice is
  // chosen; AggiornaTesti fills it.
  RadioGroup2_BolDdt =
      new GruppoRadio(GroupBox2, "RadioGroup2_BolDdt", QStringLiteral(" Bollettario DdT "), {}, 6);
  Label6 = CreaControllo<QLabel>(GroupBox2, "Label6", QStringLiteral("DdT N."));
  SpinEdit3_nDdT = NumeroConsegna(GroupBox2, "SpinEdit3_nDdT", 99999999);
  SpinEdit4_AnnoDdt = NumeroConsegna(GroupBox2, "SpinEdit4_AnnoDdt", 9999);
  Label8 = CreaControllo<QLabel>(GroupBox2, "Label8");
  Label10 = CreaControllo<QLabel>(GroupBox2, "Label10");
  CheckBox1_VisCli = CreaControllo<QCheckBox>(GroupBox2, "CheckBox1_VisCli",
                                              QStringLiteral("Visualizza Ragione Sociale"));
  CheckBox1_VisCli->setVisible(false);
  platform::LayoutFinestra(
      GroupBox2,
      {RadioGroup2_BolDdt,
       platform::LayoutRiga({Label6, SpinEdit3_nDdT,
                             CreaControllo<QLabel>(GroupBox2, "Label3", QStringLiteral("Anno")),
                             SpinEdit4_AnnoDdt, platform::Elastico{}}),
       Label8, Label10});
  RadioGroup4_DocCons =
      new GruppoRadio(this, "RadioGroup4_DocCons", QStringLiteral(" Articoli consegnati con "),
                      {QStringLiteral("DdT"), QStringLiteral("Fattura")}, 2);
  // Its caption is left to AggiornaTesti, which names the action the button will run.
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1");
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn5 = CreaControllo<QPushButton>(this, "BitBtn5", QStringLiteral("Help"));
  auto* nota = CreaControllo<QLabel>(
      this, "Label4",
      QStringLiteral("Serve per l'evasione parziale dell'ordine. Infatti mette a confronto "
                     "l'ordine con il relativo documento ed elimina gli articoli già "
                     "consegnati ed elencati nel documento."));
  nota->setWordWrap(true);
  platform::LayoutFinestra(this, {nota, GroupBox1, RadioGroup4_DocCons, GroupBox2,
                                  platform::RigaPulsanti({BitBtn1, BitBtn5, BitBtn2})});
  (void)clienti;
  // Wide enough for the caption.
  setMinimumWidth(600);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormMergDoc::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormMergDoc::BitBtn2Click);
  connect(BitBtn5, &QPushButton::clicked, this, &TFormMergDoc::BitBtn5Click);
  // Both choices change texts and visibility elsewhere in the window, so each click recomputes
  // them all.
  connect(RadioGroup3, &GruppoRadio::Cliccato, this, [this](int) { AggiornaTesti(); });
  connect(RadioGroup4_DocCons, &GruppoRadio::Cliccato, this, [this](int) { AggiornaTesti(); });
  // Comes last because it writes to controls of both groups and needs them all to exist.
  Riempi(o);
}

// The order of the steps matters: the action and the document kind are set before AggiornaTesti,
// which reads them, and the delivering series after it.
void TFormMergDoc::Riempi(const OpzioniConsegnaOrdine& o) {
  RadioGroup1_BolOrd->ImpostaItemIndex(o.RadioGroup1_BolOrd);
  RadioGroup1_BolOrd->setVisible(!BollettarioUnico(o.TipoOrdine));
  SpinEdit1_nOrd->setValue(o.SpinEdit1_nOrd);
  SpinEdit2_AnnoOrd->setValue(o.SpinEdit2_AnnoOrd);
  RadioGroup3->ImpostaItemIndex(o.RadioGroup3);
  CheckBox2->setChecked(o.CheckBox2);
  RadioGroup4_DocCons->ImpostaItemIndex(o.RadioGroup4_DocCons);
  SpinEdit3_nDdT->setValue(o.SpinEdit3_nDdT);
  SpinEdit4_AnnoDdt->setValue(o.SpinEdit4_AnnoDdt);
  AggiornaTesti();
  // Set only now, because AggiornaTesti may have replaced the entries and selected the default
  // series, which would overwrite the caller's choice.
  RadioGroup2_BolDdt->ImpostaItemIndex(o.RadioGroup2_BolDdt);
}

// Also called after the window has closed, so it must depend only on state that survives closing.
// A negative index, meaning no choice, is read as 0.
OpzioniConsegnaOrdine TFormMergDoc::Leggi() const {
  OpzioniConsegnaOrdine o;
  o.TipoOrdine = tipoOrdine_;
  o.RadioGroup1_BolOrd = std::max(RadioGroup1_BolOrd->ItemIndex(), 0);
  o.SpinEdit1_nOrd = SpinEdit1_nOrd->value();
  o.SpinEdit2_AnnoOrd = SpinEdit2_AnnoOrd->value();
  o.RadioGroup3 = std::max(RadioGroup3->ItemIndex(), 0);
  // isHidden tells whether the box itself was hidden; isVisible would be false for every control
  // once the dialog is closed, and would lose the tick.
  o.CheckBox2 = CheckBox2->isChecked() && !CheckBox2->isHidden();
  o.RadioGroup4_DocCons = std::max(RadioGroup4_DocCons->ItemIndex(), 0);
  o.RadioGroup2_BolDdt = std::max(RadioGroup2_BolDdt->ItemIndex(), 0);
  o.SpinEdit3_nDdT = SpinEdit3_nDdT->value();
  o.SpinEdit4_AnnoDdt = SpinEdit4_AnnoDdt->value();
  return o;
}

// Can be run at any time and repeated, as it derives everything from the current choices and the
// settings.
void TFormMergDoc::AggiornaTesti() {
  const bool fattura = RadioGroup4_DocCons->ItemIndex() == 1;
  GroupBox2->setTitle(fattura ? QStringLiteral(" Fattura di consegna ")
                              : QStringLiteral(" DdT di consegna "));
  RadioGroup2_BolDdt->setTitle(fattura ? QStringLiteral(" Bollettario Fattura ")
                                       : QStringLiteral(" Bollettario DdT "));
  Label6->setText(fattura ? QStringLiteral("Fattura N.") : QStringLiteral("DdT N."));
  // A scratch record holding just the two fields TipoDocConsegna looks at, so window and update
  // agree on the type.
  OpzioniConsegnaOrdine o;
  o.TipoOrdine = tipoOrdine_;
  o.RadioGroup4_DocCons = fattura ? 1 : 0;
  const int tipoConsegna = TipoDocConsegna(o);
  // The entries are replaced only when they differ; otherwise a click on the action would throw
  // away the series the user had picked.
  if (RadioGroup2_BolDdt->Voci() != ElencoNomiBollettari(tipoConsegna)) {
    RadioGroup2_BolDdt->ImpostaVoci(ElencoNomiBollettari(tipoConsegna));
    RadioGroup2_BolDdt->ImpostaItemIndex(BollettarioPredefinito(tipoConsegna));
  }
  RadioGroup2_BolDdt->setVisible(!BollettarioUnico(tipoConsegna));
  const bool consegnato = QtaConsegnata != 0;
  Label_Cons->setVisible(consegnato);
  RadioGroup3->setVisible(!consegnato);
  // Price differences matter only when delivered rows are grouped away, which is action 0 without
  // a delivered quantity.
  CheckBox2->setVisible(!consegnato && RadioGroup3->ItemIndex() == 0);
  // The button repeats the text of the selected action, so that the user reads what is about to
  // happen to the order.
  if (consegnato)
    BitBtn1->setText(QStringLiteral("Aggiorna il consegnato nell’ordine"));
  else
    BitBtn1->setText(RadioGroup3->Voci().value(std::max(RadioGroup3->ItemIndex(), 0)));
}

// The update runs while the window is still open, so its questions and messages appear before it
// closes. The result is not used: the window closes whether or not the order was changed.
void TFormMergDoc::BitBtn1Click() {
  EseguiConsegnaOrdine(Leggi());
  accept();
}

// Closes without touching the order, though MostraConsegnaOrdine still remembers the choices made.
void TFormMergDoc::BitBtn2Click() {
  reject();
}

void TFormMergDoc::BitBtn5Click() {
  ApriHelp(tipoOrdine_ == TipoDocOrdineFornitore
               ? QStringLiteral("acquisti\\evasione_parziale_ac.html")
               : QStringLiteral("vendite\\evasione_parziale.html"));
}

// Blocks until the window is closed. Its outcome is not examined, so the choices are remembered
// after a cancel as well.
void MostraConsegnaOrdine(const OpzioniConsegnaOrdine& o) {
  OpzioniConsegnaOrdine iniziali = o;
  // While the action is offered, the remembered one replaces the caller's; the clamp keeps a
  // stored value outside 0 to 2 from selecting an entry that does not exist.
  if (QtaConsegnata == 0) iniziali.RadioGroup3 = std::clamp(UnisciDocOrdine, 0, 2);
  TFormMergDoc finestra(iniziali);
  platform::MostraModale(finestra);
  // The dialog is a local object, so its controls can still be read after it has closed.
  const OpzioniConsegnaOrdine scelte = finestra.Leggi();
  // With a delivered quantity kept the action was never offered, and the remembered one is left
  // for when it is.
  if (!finestra.RadioGroup3->isHidden()) UnisciDocOrdine = scelte.RadioGroup3;
  UnisciDocConsegnati = scelte.RadioGroup4_DocCons;
}

}  // namespace qo

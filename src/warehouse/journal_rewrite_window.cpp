/*
 * Lets the user rewrite or cancel the warehouse journal of one year.
 * ApriFinestraRiscritturaPnotaMag sets the two modes through Prepara, shows the dialog and
 * afterwards stores year and dates. One options structure stands between the boxes and the work:
 * Opzioni reads it from the widgets, ImpostaOpzioni writes it back, and the global OpzioniPnotaMag
 * carries it from one opening to the next. AggiornaVisibilita decides which boxes are shown, and
 * Opzioni drops some ticks whose box is hidden, so these two methods have to change together.
 * BitBtn1Click stores the options and then runs the rewrite or, after a confirmation, the
 * deletion.
 */
#include "warehouse/journal_rewrite_window.h"

#include "documents/store/bill_of_materials_archive.h"
#include "warehouse/installed_services.h"
#include "warehouse/journal/current_quantity_window.h"
#include "warehouse/journal/journal_viewer.h"
#include "warehouse/journal_search/journal_search_window.h"
#include "warehouse/loading/goods_loading_window_setup.h"
#include "warehouse/loading/warehouse_moves.h"
#include "warehouse/pricelists/category_price_lists.h"
#include "warehouse/pricelists/personal_price_list_grid.h"
#include "warehouse/pricelists/personal_price_lists.h"
#include "warehouse/pricelists/recalculation_help_panel.h"
#include "warehouse/production/bill_of_materials_editor.h"
#include "warehouse/production/production_window.h"

#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/windows/search_window.h"
#include "warehouse/warehouse_journal.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QToolButton>

namespace qo {

using platform::CreaControllo;
using platform::LayoutFinestra;
using platform::LayoutRiga;

// Null until ApriFinestraRiscritturaPnotaMag first needs the window, and null again after
// AzzeraStatoMagazzino. The window is created without a parent, so no other widget deletes it.
TFormCanPnM* FormCanPnM = nullptr;

namespace {

const QString NomeTuttiMovimenti = QStringLiteral("tutti i Movimenti");
const QString NomeMovimentiQta = QStringLiteral("tutti i movimenti relativi alla Quantità Attuale");

// The position of each entry equals the movement type in its brackets, because Opzioni stores the
// chosen index directly as Tipo. A new entry can therefore only go at the end, in number order.
QStringList VociTipiMovimento() {
  QStringList voci = {QStringLiteral("carico con fattura differita (0)"),
                      QStringLiteral("carico con fattura immediata (1)"),
                      QStringLiteral("carico manuale/inventario (2)"),
                      QStringLiteral("vendita con fattura differita (3)"),
                      QStringLiteral("vendita con fattura immediata (4)"),
                      QStringLiteral("vendita al dettaglio (5)")};
  // Prepara asks for this list once per window, so a later change of ProduzioneAttiva shows here
  // only after the window has been created anew.
  if (ProduzioneAttiva())
    voci << QStringLiteral("carico da produzione (6)")
         << QStringLiteral("scarico da produzione (7)");
  return voci;
}

}  // namespace

// Builds the widgets, lays them out and only then connects the signals, so no slot runs on a
// half-built window. Prepara must run before the window is shown, as it fills the movement types
// and sets the boxes.
TFormCanPnM::TFormCanPnM(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormCanPnM"));
  setWindowTitle(QStringLiteral("Riscrivi Prima Nota"));
  // Read once for the life of the window; the captions built from it below do not follow a later
  // change of the name.
  const QString articolo = NomeElementoArticoli();
  SpinEdit1 = CreaControllo<QSpinBox>(this, "SpinEdit1");
  // QSpinBox limits what setValue gives it, so a year outside this range becomes the nearest end.
  SpinEdit1->setRange(1900, 2999);
  Label1 = CreaControllo<QLabel>(this, "Label1");
  Label3 = CreaControllo<QLabel>(this, "Label3");
  Label3->setWordWrap(true);
  // The option boxes are children of this panel, so hiding it in cancel mode takes them all away
  // in one step and leaves their own hidden flags as they were.
  Panel3 = CreaControllo<QWidget>(this, "Panel3");
  CheckBox4 = CreaControllo<QCheckBox>(
      Panel3, "CheckBox4", QStringLiteral("Elimina anche le registrazioni (utilizzando AND)"));
  CheckBox1 = CreaControllo<QCheckBox>(Panel3, "CheckBox1", QStringLiteral("con tipo movimento:"));
  // Created without entries; Prepara fills them at the first opening, before ImpostaOpzioni
  // selects an index.
  RadioGroup2 = new platform::GruppoRadio(Panel3, "RadioGroup2", QString(), {}, 2);
  CheckBox2 = CreaControllo<QCheckBox>(Panel3, "CheckBox2", QStringLiteral("da data"));
  DateTimePicker1 = CreaControllo<QDateEdit>(Panel3, "DateTimePicker1");
  Label5 = CreaControllo<QLabel>(Panel3, "Label5", QStringLiteral("a data"));
  DateTimePicker2 = CreaControllo<QDateEdit>(Panel3, "DateTimePicker2");
  Button_ug = CreaControllo<QPushButton>(Panel3, "Button_ug", QStringLiteral("="));
  Button_ug->setToolTip(QStringLiteral("Rende uguale la seconda data"));
  CheckBox11 = CreaControllo<QCheckBox>(Panel3, "CheckBox11", QStringLiteral("da numero"));
  SpinEdit2 = CreaControllo<QSpinBox>(Panel3, "SpinEdit2");
  SpinEdit2->setRange(0, 99999999);
  Label4 = CreaControllo<QLabel>(Panel3, "Label4", QStringLiteral("a numero"));
  SpinEdit3 = CreaControllo<QSpinBox>(Panel3, "SpinEdit3");
  SpinEdit3->setRange(0, 99999999);
  CheckBox3 =
      CreaControllo<QCheckBox>(Panel3, "CheckBox3", QStringLiteral("con codice ") + articolo);
  Edit1 = CreaControllo<QLineEdit>(Panel3, "Edit1");
  SpeedButton3 = CreaControllo<QToolButton>(Panel3, "SpeedButton3", QStringLiteral("..."));
  CheckBox6 = CreaControllo<QCheckBox>(Panel3, "CheckBox6", QStringLiteral("con N. doc."));
  Edit4 = CreaControllo<QLineEdit>(Panel3, "Edit4");
  // At most 12 characters of the name go into this caption, which shares its row with two fields
  // and two buttons.
  CheckBox5 = CreaControllo<QCheckBox>(Panel3, "CheckBox5",
                                       QStringLiteral("Modifica il codice ") + articolo.left(12) +
                                           QStringLiteral(" delle registrazioni da"));
  Edit2 = CreaControllo<QLineEdit>(Panel3, "Edit2");
  Label6 = CreaControllo<QLabel>(Panel3, "Label6", QStringLiteral("a "));
  Edit3 = CreaControllo<QLineEdit>(Panel3, "Edit3");
  SpeedButton1 = CreaControllo<QToolButton>(Panel3, "SpeedButton1", QStringLiteral("..."));
  SpeedButton2 = CreaControllo<QToolButton>(Panel3, "SpeedButton2", QStringLiteral("..."));
  CheckBox9 = CreaControllo<QCheckBox>(Panel3, "CheckBox9",
                                       QStringLiteral("Aggiorna anche la descrizione"));
  CheckBox10 = CreaControllo<QCheckBox>(
      Panel3, "CheckBox10",
      QStringLiteral("Aggiorna le descrizioni ") + articolo + QStringLiteral(" vuote"));
  CheckBox_AggCst = CreaControllo<QCheckBox>(Panel3, "CheckBox_AggCst",
                                             QStringLiteral("Aggiorna i costi di acquisto"));
  CheckBox_CstZero = CreaControllo<QCheckBox>(
      Panel3, "CheckBox_CstZero", QStringLiteral("solo delle registrazioni con costo = 0"));
  CheckBox_Iva =
      CreaControllo<QCheckBox>(Panel3, "CheckBox_Iva", QStringLiteral("Aggiorna campo IVA"));
  CheckBox_Qta = CreaControllo<QCheckBox>(Panel3, "CheckBox_Qta",
                                          QStringLiteral("Modifica le Q.tà=0 in Q.tà=1"));
  CheckBox7 = CreaControllo<QCheckBox>(Panel3, "CheckBox7",
                                       QStringLiteral("Aggiorna Dati Analisi Vendite/Acquisti"));
  CheckBox1av =
      CreaControllo<QCheckBox>(Panel3, "CheckBox1av", NomeElementiArchivio(ArchivioArticoli));
  CheckBox2av =
      CreaControllo<QCheckBox>(Panel3, "CheckBox2av", QStringLiteral("Clienti/Fornitori"));
  CheckBox8 = CreaControllo<QCheckBox>(Panel3, "CheckBox8",
                                       QStringLiteral("Converti in ") + QStringLiteral("Lire"));
  LayoutFinestra(
      Panel3,
      {CheckBox4, LayoutRiga({CheckBox1, RadioGroup2, platform::Elastico{}}),
       LayoutRiga(
           {CheckBox2, DateTimePicker1, Label5, DateTimePicker2, Button_ug, platform::Elastico{}}),
       LayoutRiga({CheckBox11, SpinEdit2, Label4, SpinEdit3, platform::Elastico{}}),
       LayoutRiga({CheckBox3, Edit1, SpeedButton3, platform::Elastico{}}),
       LayoutRiga({CheckBox6, Edit4, platform::Elastico{}}),
       LayoutRiga(
           {CheckBox5, Edit2, SpeedButton1, Label6, Edit3, SpeedButton2, platform::Elastico{}}),
       CheckBox9, CheckBox10, LayoutRiga({CheckBox_AggCst, CheckBox_CstZero, platform::Elastico{}}),
       LayoutRiga({CheckBox_Iva, CheckBox_Qta, platform::Elastico{}}),
       LayoutRiga({CheckBox7, CheckBox1av, CheckBox2av, platform::Elastico{}}), CheckBox8});
  Label_MsCanc = CreaControllo<QLabel>(
      this, "Label_MsCanc",
      QStringLiteral("Attenzione!!!   Questa operazione verrà effettuata  sia sulla \"Prima Nota "
                     "Magazzino\"  che sui \"Movimenti della Quantità Attuale\""));
  Label_MsCanc->setWordWrap(true);
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Riscrivi"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Help"));
  ProgressBar1 = CreaControllo<QProgressBar>(this, "ProgressBar1");
  LayoutFinestra(this,
                 {LayoutRiga({CreaControllo<QLabel>(this, "LabelAnno", QStringLiteral("Anno")),
                              SpinEdit1, platform::Elastico{}}),
                  Label1, Label3, Panel3, Label_MsCanc, ProgressBar1,
                  platform::RigaPulsanti({BitBtn1, BitBtn2, BitBtn3})});

  // valueChanged fires only when the number really changes. A change of mode with the same year
  // does not reach the slot this way, which is why Prepara also calls it directly.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, &TFormCanPnM::AggiornaDescrizioni);
  // These are the boxes whose ticks AggiornaVisibilita reads. A new box that shows, hides or
  // enables others must join the list, or the window would not react to it.
  for (QCheckBox* c : {CheckBox4, CheckBox1, CheckBox2, CheckBox11, CheckBox3, CheckBox6, CheckBox5,
                       CheckBox10, CheckBox_AggCst, CheckBox7})
    connect(c, &QCheckBox::toggled, this, &TFormCanPnM::AggiornaVisibilita);
  connect(Button_ug, &QPushButton::clicked, this,
          [this] { DateTimePicker2->setDate(DateTimePicker1->date()); });
  // One picker serves the three code fields; each lambda only binds the field that receives the
  // choice.
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { ScegliArticolo(Edit1); });
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { ScegliArticolo(Edit2); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { ScegliArticolo(Edit3); });
  connect(BitBtn1, &QPushButton::clicked, this, &TFormCanPnM::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormCanPnM::BitBtn3Click);
}

// The order matters: the modes come first, because the slots triggered by the setters read them,
// then the remembered values, then the boxes, and last the texts and the visibility, which depend
// on all of these.
void TFormCanPnM::Prepara(bool riscrivi, bool quantita) {
  riscrivi_ = riscrivi;
  quantita_ = quantita;
  ProgressBar1->setVisible(false);
  // At the first opening both ends of the period become 1 January of the active year, for example
  // 1/1/2024 to 1/1/2024. Later openings skip this and find what the previous one left.
  if (!aperta_) {
    aperta_ = true;
    OpzioniPnotaMag.Anno = AnnoAttivo;
    OpzioniPnotaMag.DaG = OpzioniPnotaMag.AG = 1;
    OpzioniPnotaMag.DaM = OpzioniPnotaMag.AM = 1;
    OpzioniPnotaMag.DaA = OpzioniPnotaMag.AA = AnnoAttivo;
    RadioGroup2->ImpostaVoci(VociTipiMovimento());
  }
  // The boxes keep their state between openings; year and dates are the remembered ones.
  OpzioniRiscritturaPnotaMag o = Opzioni();
  // The options just read from the widgets get year and dates from the global instead. At the
  // first opening the widgets still hold Qt's own default dates, which would otherwise win over
  // the values set above.
  o.Anno = OpzioniPnotaMag.Anno;
  o.DaG = OpzioniPnotaMag.DaG;
  o.DaM = OpzioniPnotaMag.DaM;
  o.DaA = OpzioniPnotaMag.DaA;
  o.AG = OpzioniPnotaMag.AG;
  o.AM = OpzioniPnotaMag.AM;
  o.AA = OpzioniPnotaMag.AA;
  // The conversion is never carried over: the box starts unticked and has to be ticked again at
  // each opening.
  o.InLire = false;
  // The type and analysis boxes are hidden in this mode, and ticks left by an ordinary rewrite
  // would otherwise come along unseen. The filters, the deletion and the code replacement start
  // blank too; the date and number limits keep their values and only their switches go off.
  if (riscrivi && quantita) {
    o.Tipo = -1;
    o.ConTipo = o.ConDate = o.ConCodice = o.Elimina = o.SostituisciCodice = false;
    o.ConRiferimento = o.Analisi = o.ConNumeri = false;
    o.Codice.clear();
    o.CodiceDa.clear();
    o.CodiceA.clear();
    o.Riferimento.clear();
  }
  // The setters emit toggled signals, so AggiornaVisibilita may already run here with part of the
  // boxes set. The explicit call further down settles the final state.
  ImpostaOpzioni(o);
  Panel3->setVisible(riscrivi);
  BitBtn1->setText(riscrivi ? QStringLiteral("Riscrivi") : QStringLiteral("Cancella"));
  CheckBox8->setVisible(ComandiRiservatiOk);
  AggiornaDescrizioni();
  AggiornaVisibilita();
  adjustSize();
}

// Starts from the global, so a field without a widget keeps its value. It is also called while the
// window is closed, by Prepara and after the modal run.
OpzioniRiscritturaPnotaMag TFormCanPnM::Opzioni() const {
  OpzioniRiscritturaPnotaMag o = OpzioniPnotaMag;
  o.Anno = SpinEdit1->value();
  o.Elimina = CheckBox4->isChecked();
  // isHidden looks at the box's own flag, while isVisible would be false for every child as long
  // as the window is closed. In quantity mode the box is hidden, so a tick left in it does not
  // count.
  o.ConTipo = CheckBox1->isChecked() && !CheckBox1->isHidden();
  o.Tipo = RadioGroup2->ItemIndex();
  o.ConDate = CheckBox2->isChecked();
  const QDate da = DateTimePicker1->date(), a = DateTimePicker2->date();
  o.DaG = da.day();
  o.DaM = da.month();
  o.DaA = da.year();
  o.AG = a.day();
  o.AM = a.month();
  o.AA = a.year();
  o.ConNumeri = CheckBox11->isChecked();
  o.DaNumero = SpinEdit2->value();
  o.ANumero = SpinEdit3->value();
  o.ConCodice = CheckBox3->isChecked();
  o.Codice = Edit1->text();
  o.ConRiferimento = CheckBox6->isChecked();
  o.Riferimento = Edit4->text();
  // Replacing a code and filling empty descriptions exclude each other: AggiornaVisibilita hides
  // one box when the other is ticked, and a hidden box counts as off here.
  o.SostituisciCodice = CheckBox5->isChecked() && !CheckBox5->isHidden();
  o.CodiceDa = Edit2->text();
  o.CodiceA = Edit3->text();
  o.AncheDescrizione = CheckBox9->isChecked();
  o.DescrizioniVuote = CheckBox10->isChecked() && !CheckBox10->isHidden();
  o.Costi = CheckBox_AggCst->isChecked();
  o.SoloCostoZero = CheckBox_CstZero->isChecked();
  o.Iva = CheckBox_Iva->isChecked();
  o.QtaZeroInUno = CheckBox_Qta->isChecked();
  o.Analisi = CheckBox7->isChecked();
  o.AnalisiArticoli = CheckBox1av->isChecked();
  o.AnalisiParti = CheckBox2av->isChecked();
  o.InLire = CheckBox8->isChecked() && !CheckBox8->isHidden();
  return o;
}

void TFormCanPnM::ImpostaOpzioni(const OpzioniRiscritturaPnotaMag& o) {
  // A year of 0 or less means none was remembered, and the active year takes its place.
  SpinEdit1->setValue(o.Anno > 0 ? o.Anno : AnnoAttivo);
  CheckBox4->setChecked(o.Elimina);
  CheckBox1->setChecked(o.ConTipo);
  RadioGroup2->ImpostaItemIndex(o.Tipo);
  CheckBox2->setChecked(o.ConDate);
  // Only the year has a fallback. QDateEdit ignores an invalid date, so a day or month of 0 would
  // leave the field at its previous value.
  DateTimePicker1->setDate(QDate(o.DaA > 0 ? o.DaA : AnnoAttivo, o.DaM, o.DaG));
  DateTimePicker2->setDate(QDate(o.AA > 0 ? o.AA : AnnoAttivo, o.AM, o.AG));
  CheckBox11->setChecked(o.ConNumeri);
  SpinEdit2->setValue(o.DaNumero);
  SpinEdit3->setValue(o.ANumero);
  CheckBox3->setChecked(o.ConCodice);
  Edit1->setText(o.Codice);
  CheckBox6->setChecked(o.ConRiferimento);
  Edit4->setText(o.Riferimento);
  CheckBox5->setChecked(o.SostituisciCodice);
  Edit2->setText(o.CodiceDa);
  Edit3->setText(o.CodiceA);
  CheckBox9->setChecked(o.AncheDescrizione);
  CheckBox10->setChecked(o.DescrizioniVuote);
  CheckBox_AggCst->setChecked(o.Costi);
  CheckBox_CstZero->setChecked(o.SoloCostoZero);
  CheckBox_Iva->setChecked(o.Iva);
  CheckBox_Qta->setChecked(o.QtaZeroInUno);
  CheckBox7->setChecked(o.Analisi);
  CheckBox1av->setChecked(o.AnalisiArticoli);
  CheckBox2av->setChecked(o.AnalisiParti);
  CheckBox8->setChecked(o.InLire);
}

void TFormCanPnM::AggiornaDescrizioni() {
  const QString anno = QString::number(SpinEdit1->value());
  const QString quali = quantita_ ? NomeMovimentiQta : NomeTuttiMovimenti;
  // PrefissoCaption writes the finished title here, and both branches call it before the last line
  // uses the result. BitBtn1Click copies the window title into the log, so a change of wording
  // shows there as well.
  QString titolo;
  if (riscrivi_) {
    Label1->clear();
    Label3->setText(QStringLiteral("Consente la riscrittura di ") + quali +
                    QStringLiteral(" del ") + anno + QStringLiteral(" eliminando le righe vuote"));
    PrefissoCaption(QStringLiteral("Riscrivi ") +
                        (quantita_ ? QStringLiteral("i Movimenti relativi alla Quantità Attuale")
                                   : QStringLiteral("i Movimenti")),
                    titolo);
  } else {
    Label1->setText(QStringLiteral("Cancella ") + NomeTuttiMovimenti + QStringLiteral(" del ") +
                    anno);
    Label3->setText(QStringLiteral("ATTENZIONE! Cancella ") + quali + QStringLiteral(" del ") +
                    anno);
    PrefissoCaption(QStringLiteral("Cancella ") +
                        (quantita_ ? QStringLiteral("i Movimenti relativi alla Quantità Attuale")
                                   : QStringLiteral("i Movimenti relativi ai Servizi")),
                    titolo);
  }
  setWindowTitle(titolo);
}

// Works out the whole state from the ticks and quantita_, without looking at the previous state,
// so it can be called at any moment and repeatedly.
void TFormCanPnM::AggiornaVisibilita() {
  const bool elimina = CheckBox4->isChecked();
  // The filters are greyed out, not cleared, when deletion is off. Opzioni does not look at the
  // enabled state, so it still reports their ticks, together with Elimina as false.
  for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox11, CheckBox3, CheckBox6})
    c->setEnabled(elimina);
  // The broad rule comes first and the finer ones follow: RadioGroup2, CheckBox_CstZero,
  // CheckBox1av and CheckBox2av are shown here and may be hidden again by the lines below. With
  // the order turned round, they would appear without the tick they depend on.
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, RadioGroup2, CheckBox7, CheckBox1av,
                                                    CheckBox2av, CheckBox_AggCst, CheckBox_CstZero,
                                                    CheckBox_Iva, CheckBox_Qta})
    w->setVisible(!quantita_);
  RadioGroup2->setVisible(!quantita_ && CheckBox1->isChecked());
  for (QWidget* w :
       std::initializer_list<QWidget*>{DateTimePicker1, Label5, DateTimePicker2, Button_ug})
    w->setVisible(CheckBox2->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{SpinEdit2, Label4, SpinEdit3})
    w->setVisible(CheckBox11->isChecked());
  Edit1->setVisible(CheckBox3->isChecked());
  SpeedButton3->setVisible(CheckBox3->isChecked());
  Edit4->setVisible(CheckBox6->isChecked());
  // Ticking one of these two boxes hides the other, so the user cannot tick both.
  CheckBox5->setVisible(!CheckBox10->isChecked());
  CheckBox10->setVisible(!CheckBox5->isChecked());
  // Must follow the two lines above, since it reads the hidden flag they have just set.
  const bool sostituisci = CheckBox5->isChecked() && !CheckBox5->isHidden();
  for (QWidget* w :
       std::initializer_list<QWidget*>{Edit2, Label6, Edit3, SpeedButton1, SpeedButton2, CheckBox9})
    w->setVisible(sostituisci);
  CheckBox_CstZero->setVisible(!quantita_ && CheckBox_AggCst->isChecked());
  CheckBox1av->setVisible(!quantita_ && CheckBox7->isChecked());
  CheckBox2av->setVisible(!quantita_ && CheckBox7->isChecked());
}

void TFormCanPnM::ScegliArticolo(QLineEdit* campo) {
  QString scelto;
  // The field is touched only when a choice was made; otherwise the code typed by hand stays.
  if (ScegliElementoArchivio(1, ArchivioArticoli, campo->text(), scelto, false))
    campo->setText(scelto.trimmed());
}

void TFormCanPnM::BitBtn1Click() {
  const OpzioniRiscritturaPnotaMag o = Opzioni();
  // Stored before the work starts, so the next opening finds these choices whatever the outcome of
  // the run.
  OpzioniPnotaMag = o;
  if (riscrivi_) {
    // Set to zero first, so that the closing message does not report the count of an earlier run.
    RegistrazioniEliminatePnotaMag = 0;
    const platform::CursoreAttesaGuardia attesa;
    ProgressBar1->setVisible(true);
    // The callback moves the bar while the rewrite runs. A maximum of 0 would turn QProgressBar
    // into its endless busy display, so at least 1 is used, and it is set before the value because
    // the bar ignores values out of range.
    RiscriviPnotaMagDoc(o, false, true, QString(), [this](int valore, int massimo) {
      ProgressBar1->setMaximum(std::max(1, massimo));
      ProgressBar1->setValue(valore);
    });
    MostraTesto(RegistrazioniEliminatePnotaMag > 0
                    ? QStringLiteral("Riscrittura terminata (eliminate ") +
                          QString::number(RegistrazioniEliminatePnotaMag) + QStringLiteral(" reg.)")
                    : QStringLiteral("Riscrittura terminata"));
  } else if (Conferma(QStringLiteral("Confermi la cancellazione ") +
                      (quantita_ ? QStringLiteral("dei Movimenti")
                                 : QStringLiteral("della Prima Nota")))) {
    // Of the options only the year counts here, together with the quantity mode; the filters are
    // not passed on. The message appears only when the call reports success.
    if (CancellaPnotaMag(o.Anno, quantita_))
      MostraTesto(QStringLiteral("Cancellazione effettuata"));
  }
  ScriviLog(4, windowTitle() + QStringLiteral(" Anno") + QString::number(o.Anno), 17);
  // Reached from both modes, so the window also closes when the user declines the confirmation.
  accept();
}

void TFormCanPnM::BitBtn3Click() {
  if (quantita_)
    ApriHelp(riscrivi_ ? QStringLiteral("magazzino\\riscrivi_movimenti_Qta_attuale.html")
                       : QStringLiteral("magazzino\\cancella_movimenti_Qta_attuale.html"));
  else
    ApriHelp(riscrivi_ ? QStringLiteral("magazzino\\riscrivi_prima_nota.html")
                       : QStringLiteral("magazzino\\cancella_prima_nota.html"));
}

void ApriFinestraRiscritturaPnotaMag(bool riscrivi, bool quantita) {
  if (FormCanPnM == nullptr) FormCanPnM = new TFormCanPnM;
  FormCanPnM->Prepara(riscrivi, quantita);
  platform::MostraModale(*FormCanPnM);
  // Runs after a cancelled dialog as well, so year and dates are remembered whichever button
  // closed it. The other options reach the global only through BitBtn1Click.
  const OpzioniRiscritturaPnotaMag o = FormCanPnM->Opzioni();
  OpzioniPnotaMag.Anno = o.Anno;
  OpzioniPnotaMag.DaG = o.DaG;
  OpzioniPnotaMag.DaM = o.DaM;
  OpzioniPnotaMag.DaA = o.DaA;
  OpzioniPnotaMag.AG = o.AG;
  OpzioniPnotaMag.AM = o.AM;
  OpzioniPnotaMag.AA = o.AA;
}

void AzzeraStatoMagazzino() {
  // Deleting a null pointer does nothing, so this works before the first opening too. The flag
  // aperta_ goes with the window, so the next opening sets the period and the movement types
  // afresh.
  delete FormCanPnM;
  FormCanPnM = nullptr;
  AzzeraStatoPnotaMag();
  AzzeraStatoRiscritturaPnotaMag();
  AzzeraStatoDistinte();
  AzzeraStatoListiniPersonali();
  AzzeraStatoListiniCategoria();
  AzzeraStatoPannelloInfoMagazzino();
  AzzeraStatoMovimentiMagazzini();
  AzzeraStatoEditorDistinta();
  AzzeraStatoFinestraListinoPersonale();
  AzzeraStatoProduzione();
  AzzeraStatoRicercaPnota();
  AzzeraServiziMagazzino();
  AzzeraStatoVisualizzaPnota();
  AzzeraStatoMovimentiQtaAttuale();
  AzzeraStatoCaricoProdotti();
}

}  // namespace qo

/*
 * Lets the person pick a document by number, year and series and confirm its cancellation, with
 * one window for invoices and one for delivery notes. CancellaFattura and CancellaDdt follow the
 * same course: PreparaCancellazione checks access and finds the starting choice, the window is
 * built, Imposta fills it and draws the document, and after a confirmed run the values left in the
 * window go to the routine that cancels. A shared base holds the choice and redraws when it
 * changes, while the flag pronta_ holds redraws back as code sets the controls. The mode, full or
 * postings only, is fixed at construction.
 */
#include "document_cancel/invoice_cancel_window.h"

#include "cashjournal/active_account.h"
#include "cashjournal/movement_codes.h"
#include "documents/store/document.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_codes.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/warehouse_names.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_load.h"
#include "registry/tables/control_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

#include <optional>

namespace qo {

using platform::CreaControllo;
using platform::LayoutColonna;
using platform::LayoutFinestra;
using platform::LayoutRiga;
using platform::RigaPulsanti;

namespace {

// Only the first ampersand is doubled: "Alfa & Beta & C." becomes "Alfa && Beta & C.", and a text
// without one comes back unchanged.
QString RaddoppiaPrimaAmpersand(QString testo) {
  const qsizetype p = testo.indexOf(QLatin1Char('&'));
  if (p >= 0) testo.insert(p, QLatin1Char('&'));
  return testo;
}

// The last number used in a series (at least 1 shown).
int UltimoNumeroUsato(int tipo, int anno, int serie) {
  // Derived from the next free number: 58 gives 57. A next number of 1, or none at all, gives 0,
  // which DocumentoScelto takes as no document chosen.
  const std::optional<int> prossimo = ProssimoNumeroDoc(tipo, anno, serie);
  return prossimo ? std::max(0, *prossimo - 1) : 0;
}

}  // namespace

// --- The choice both windows share --------------------------------------------------------

SceltaDocCancellazione::SceltaDocCancellazione(int tipo, int anno, QWidget* parent)
    : QDialog(parent), tipo_(tipo) {
  SpinEdit4 = CreaControllo<QSpinBox>(this, "SpinEdit4");
  // Zero is allowed on purpose: it stands for no document chosen, and both windows can be drawn in
  // that state.
  SpinEdit4->setRange(0, 99999999);
  SpinEdit5 = CreaControllo<QSpinBox>(this, "SpinEdit5");
  SpinEdit5->setRange(1900, 2999);
  // Set before the signals are connected. A year of zero or less falls back to the working year.
  SpinEdit5->setValue(anno > 0 ? anno : AnnoLavoro);
  RadioGroup1 = new platform::GruppoRadio(this, "RadioGroup1", QStringLiteral(" Bollettario "));
  Label4 = CreaControllo<QLabel>(this, "Label4");
  // Until the window is ready (pronta_) a change shows nothing: the window is not built yet.
  const auto mostra = [this] {
    if (pronta_) MostraDocumento();
  };
  connect(SpinEdit4, &QSpinBox::valueChanged, this, mostra);
  connect(SpinEdit5, &QSpinBox::valueChanged, this, mostra);
  connect(RadioGroup1, &platform::GruppoRadio::Cliccato, this, [this](int serie) {
    if (!pronta_) return;
    CaricaParamDoc(tipo_, serie, NomeFileSysDoc(tipo_, serie));
    // setValue fires valueChanged when the number differs, but stays silent when it is the same,
    // as when both series end at 57. With the flag lowered, the single explicit draw below serves
    // both cases, so the document of the new series is shown exactly once.
    pronta_ = false;
    SpinEdit4->setValue(UltimoNumeroUsato(tipo_, SpinEdit5->value(), serie));
    pronta_ = true;
    MostraDocumento();
  });
}

// Called by the constructors of both windows once their own controls are laid out. The series
// buttons are filled before one is selected. A type with a single series hides the group, yet
// Serie still reads its selection from there.
void SceltaDocCancellazione::ImpostaApertura() {
  RiempiRadioBollettari(*RadioGroup1, ElencoNomiBollettari(tipo_), 155, true);
  RadioGroup1->setVisible(!BollettarioUnico(tipo_));
  RadioGroup1->ImpostaItemIndex(BollettarioPredefinito(tipo_));
  Label4->setText(NomeTipoDoc(tipo_));
  QString titolo;
  PrefissoCaption(QStringLiteral("Cancella ") + NomeTipoDocSottotipo(tipo_, -1), titolo);
  setWindowTitle(titolo);
}

// Changing three controls one by one would otherwise read and draw documents nobody asked for,
// such as the new year with the old number. The flag is lowered for the three changes, then one
// draw shows the final choice. It is left raised, so call this only on a fully built window.
void SceltaDocCancellazione::Imposta(int serie, int anno, int numero) {
  pronta_ = false;
  RadioGroup1->ImpostaItemIndex(serie);
  SpinEdit5->setValue(anno);
  SpinEdit4->setValue(numero);
  pronta_ = true;
  MostraDocumento();
}

int SceltaDocCancellazione::Numero() const {
  return SpinEdit4->value();
}
int SceltaDocCancellazione::Anno() const {
  return SpinEdit5->value();
}
int SceltaDocCancellazione::Serie() const {
  // A negative index, meaning no button selected, counts as series 0.
  return std::max(0, RadioGroup1->ItemIndex());
}

// Reads the document afresh at each call and gives nothing in three cases: the number is zero, the
// read fails, or the state 'A' stands in the header or in its key. The two state fields are tested
// separately, so either one is enough to leave the document out.
std::optional<Documento> SceltaDocCancellazione::DocumentoScelto() const {
  if (Numero() <= 0) return std::nullopt;
  std::optional<Documento> d = LeggiDocumento(tipo_, Anno(), Serie(), Numero());
  if (!d || d->Testata.Stato2 == 'A' || d->Chiave.STATO1 == 'A') return std::nullopt;
  return d;
}

// An empty result means that the window must not be opened: access to the module was refused or
// the archive check failed. These checks come before any parameters are loaded. With preimpostato
// the caller's series and number are used as given; otherwise the default series and its last used
// number are proposed.
std::optional<SceltaInizialeCancellazione> PreparaCancellazione(int tipo, bool preimpostato,
                                                                int numero, int anno, int serie) {
  if (!ControllaAccesso(ModuloAccessoDocumento(tipo), true, true)) return std::nullopt;
  if (!ControllaArchivioEsiste(4)) return std::nullopt;
  CaricaParamDoc(tipo, BollettarioPredefinito(tipo),
                 NomeFileSysDoc(tipo, BollettarioPredefinito(tipo)));
  SceltaInizialeCancellazione scelta;
  scelta.serie = preimpostato ? serie : BollettarioPredefinito(tipo);
  scelta.anno = anno > 0 ? anno : AnnoLavoro;
  scelta.numero = preimpostato ? numero : UltimoNumeroUsato(tipo, anno, scelta.serie);
  return scelta;
}

// --- TFormFtCanc -------------------------------------------------------------------------

TFormFtCanc::TFormFtCanc(int tipo, bool soloAggiornamenti, int anno, QWidget* parent)
    : SceltaDocCancellazione(tipo, anno, parent), soloAggiornamenti_(soloAggiornamenti) {
  setObjectName(QStringLiteral("FormFtCanc"));
  Label17 = CreaControllo<QLabel>(this, "Label17");
  Label1 = CreaControllo<QLabel>(this, "Label1");
  GroupBox1 = CreaControllo<QGroupBox>(
      this, "GroupBox1", QStringLiteral(" Aggiornamenti già effettuati da cancellare "));
  QString magazzino = QStringLiteral("Magazzino");
  NomeMagazzino(magazzino);
  CheckBox2_mg = CreaControllo<QCheckBox>(GroupBox1, "CheckBox2_mg", magazzino);
  CheckBox1_ec =
      CreaControllo<QCheckBox>(GroupBox1, "CheckBox1_ec", QStringLiteral("Estratto Conto"));
  CheckBox5_pn =
      CreaControllo<QCheckBox>(GroupBox1, "CheckBox5_pn", QStringLiteral("Prima Nota Contabile"));
  CheckBox4_sc = CreaControllo<QCheckBox>(GroupBox1, "CheckBox4_sc", QStringLiteral("Scadenzario"));
  LayoutFinestra(GroupBox1, {LayoutRiga({CheckBox2_mg, CheckBox1_ec, CheckBox5_pn, CheckBox4_sc})});
  CheckBox1 = CreaControllo<QCheckBox>(this, "CheckBox1", QStringLiteral("Modifica"));
  CheckBox6 =
      CreaControllo<QCheckBox>(this, "CheckBox6", QStringLiteral("Cancella solo aggiornamento"));
  CheckBox6->setVisible(false);
  CheckBox_CancXml = CreaControllo<QCheckBox>(this, "CheckBox_CancXml",
                                              QStringLiteral("Cancella anche il file XML"));
  GroupBox2 = CreaControllo<QGroupBox>(
      this, "GroupBox2",
      QStringLiteral(" Prima nota contabile che è stata aggiornata dal documento che si vuole "
                     "cancellare "));
  // Row i uses the same letter in all its object names, so row 0 has CheckBoxA, ComboBoxA and
  // EditA. The order taxable amount, tax, total must stay as it is, because registration lists are
  // read and written by position.
  const char* lettere[3] = {"A", "B", "C"};
  const QString titoli[3] = {QStringLiteral("Imponibile"), QStringLiteral("Imposta"),
                             QStringLiteral("Totale")};
  auto* griglia = new QGridLayout(GroupBox2);
  for (int i = 0; i < 3; ++i) {
    const QByteArray l(lettere[i]);
    CheckBoxReg[i] = CreaControllo<QCheckBox>(GroupBox2, ("CheckBox" + l).constData(), titoli[i]);
    ComboBoxReg[i] = CreaControllo<QComboBox>(GroupBox2, ("ComboBox" + l).constData());
    // Editable, so that an account missing from the list can still be shown by CaricaRegistrazioni
    // or typed by hand.
    ComboBoxReg[i]->setEditable(true);
    ComboBoxReg[i]->setMinimumContentsLength(18);
    EditReg[i] = CreaControllo<QLineEdit>(GroupBox2, ("Edit" + l).constData());
    EditReg[i]->setMaximumWidth(90);
    LabelReg[i] = CreaControllo<QLabel>(GroupBox2, ("Label" + l).constData());
    SpeedButtonReg[i] = CreaControllo<QToolButton>(GroupBox2, ("SpeedButton" + l).constData(),
                                                   QStringLiteral("..."));
    griglia->addWidget(CheckBoxReg[i], i, 0);
    griglia->addWidget(ComboBoxReg[i], i, 1);
    griglia->addWidget(EditReg[i], i, 2);
    griglia->addWidget(SpeedButtonReg[i], i, 3);
    griglia->addWidget(LabelReg[i], i, 4);
    connect(CheckBoxReg[i], &QCheckBox::toggled, this, &TFormFtCanc::AggiornaAbilitazioni);
    // editingFinished comes from the person's editing and not from setText, so the rewrite here
    // cannot call itself again. For the same reason, code that sets the field must refresh the
    // description on its own, as CaricaRegistrazioni and ScegliCodice do.
    connect(EditReg[i], &QLineEdit::editingFinished, this, [this, i] {
      EditReg[i]->setText(EditReg[i]->text().trimmed().toUpper());
      AggiornaEtichettaCodice(i);
    });
    connect(ComboBoxReg[i], &QComboBox::currentTextChanged, this,
            [this, i] { AggiornaEtichettaCodice(i); });
    connect(SpeedButtonReg[i], &QToolButton::clicked, this, [this, i] { ScegliCodice(i); });
  }
  Button5 = CreaControllo<QPushButton>(this, "Button5", QStringLiteral("Default"));
  BitBtn1_Canc =
      CreaControllo<QPushButton>(this, "BitBtn1_Canc", QStringLiteral("Cancella Documento"));
  BitBtn6 = CreaControllo<QPushButton>(this, "BitBtn6",
                                       QStringLiteral("Cancella solo gli aggiornamenti"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn5 = CreaControllo<QPushButton>(this, "BitBtn5", QStringLiteral("Help"));

  LayoutFinestra(
      this,
      {LayoutRiga({CreaControllo<QLabel>(this, "LabelNumero", QStringLiteral("N°")), SpinEdit4,
                   CreaControllo<QLabel>(this, "LabelAnno", QStringLiteral("Anno")), SpinEdit5,
                   platform::Elastico{}, Label4}),
       RadioGroup1, Label17, Label1, GroupBox1,
       LayoutRiga({CheckBox1, CheckBox6, CheckBox_CancXml, platform::Elastico{}}), GroupBox2,
       LayoutRiga({Button5, platform::Elastico{}}),
       RigaPulsanti({BitBtn1_Canc, BitBtn6, BitBtn2, BitBtn5})});

  // The "Modifica" box is in this list because it unlocks the others. The ledger and XML boxes are
  // there because their ticks decide whether the postings-only button and the cash-journal group
  // are shown.
  for (QCheckBox* c :
       {CheckBox2_mg, CheckBox1_ec, CheckBox5_pn, CheckBox4_sc, CheckBox1, CheckBox_CancXml})
    connect(c, &QCheckBox::toggled, this, &TFormFtCanc::AggiornaAbilitazioni);
  connect(Button5, &QPushButton::clicked, this, &TFormFtCanc::Button5Click);
  connect(BitBtn1_Canc, &QPushButton::clicked, this, &TFormFtCanc::BitBtn1_CancClick);
  connect(BitBtn6, &QPushButton::clicked, this, &TFormFtCanc::BitBtn6Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn5, &QPushButton::clicked, this, &TFormFtCanc::BitBtn5Click);

  // Opening: series list, type name and caption, the ledger boxes for invoices only.
  ImpostaApertura();
  // The ledger boxes belong to the two invoice types alone. Hiding them also takes them out of the
  // request: MostraDocumento leaves a hidden box unticked and Opzioni reads it as false.
  const bool fattura = tipo_ == TipoDocFattura || tipo_ == TipoDocFatturaAcquisto;
  for (QCheckBox* c : {CheckBox2_mg, CheckBox1_ec, CheckBox5_pn, CheckBox4_sc})
    c->setVisible(fattura);
  CheckBox_CancXml->setVisible(DocTipoFattura(tipo_));
  CheckBox6->setChecked(soloAggiornamenti_);
  // The accounts are loaded once, into the first combo, and copied from there to the other two.
  CaricaComboConti(ComboBoxReg[0], true);
  CopiaComboItems(ComboBoxReg[1], ComboBoxReg[0]);
  CopiaComboItems(ComboBoxReg[2], ComboBoxReg[0]);
  // Must stay after the creation of every control: ticking a row fires AggiornaAbilitazioni, which
  // is not held back by pronta_ and touches the buttons as well as the rows.
  CaricaRegistrazioni(RegistrazioniDaLista(ListaPnotaPredefinitaCancellazione(tipo_)));
  // Nothing is drawn for a document yet; the first draw comes with the call to Imposta.
  pronta_ = true;
  AggiornaAbilitazioni();
}

// Puts three registrations into the rows. For "S|04|UPF01|" at the start of a list, row 0 is
// ticked, with account 04 and code UPF01. Ticks, accounts and codes already on screen are
// overwritten, including those the person changed.
void TFormFtCanc::CaricaRegistrazioni(const std::array<RegistrazioneCancellazione, 3>& r) {
  for (int i = 0; i < 3; ++i) {
    CheckBoxReg[i]->setChecked(r[i].Attiva);
    // A result of 0 means that no entry of the combo matched, so the account is written as free
    // text instead of being lost.
    if (SelezionaComboCodice(r[i].Conto, ComboBoxReg[i]) == 0)
      ComboBoxReg[i]->setEditText(r[i].Conto);
    EditReg[i]->setText(r[i].Codice);
    // Setting the account may already have refreshed the description, but with the row's previous
    // code. This last call pairs the new account with the new code.
    AggiornaEtichettaCodice(i);
  }
}

// The description is looked up under the active account, a setting shared by the whole program, so
// the row's account is made active first. That side effect is why CancellaFattura saves the active
// account and restores it at the end. With the account or the code empty, the label is cleared and
// the active account is left alone.
void TFormFtCanc::AggiornaEtichettaCodice(int i) {
  const QString conto = ComboBoxReg[i]->currentText().trimmed();
  if (conto.isEmpty() || EditReg[i]->text().trimmed().isEmpty()) {
    LabelReg[i]->clear();
    return;
  }
  ImpostaContoAttivoDaTesto(conto);
  LabelReg[i]->setText(DescrizioneCodMov(EditReg[i]->text().trimmed()).trimmed());
}

// The row's account must be active before the choice opens, so a row without an account does
// nothing. An empty result leaves the present code in place.
void TFormFtCanc::ScegliCodice(int i) {
  if (ComboBoxReg[i]->currentText().trimmed().isEmpty()) return;
  ImpostaContoAttivoDaTesto(ComboBoxReg[i]->currentText());
  const QString codice = ScegliCodMov(true, true, false);
  if (codice.isEmpty()) return;
  EditReg[i]->setText(codice);
  AggiornaEtichettaCodice(i);
}

// Rebuilds everything that depends on the chosen document: name, posted note, registrations and
// ledger ticks. Changes the person made to rows or ledgers for the previous document are therefore
// replaced. The XML box is left as it stands.
void TFormFtCanc::MostraDocumento() {
  Label17->clear();
  Label1->clear();
  if (!pronta_) return;
  const std::optional<Documento> d = DocumentoScelto();
  Rec_TestFatt2v t;
  if (d) t = d->Testata.REC;
  // The name and the posted note appear only when the person has access to this document.
  if (d && AccessoDocumento(t)) {
    Label17->setText(RaddoppiaPrimaAmpersand(NomeIntestatarioDoc(t)));
    if (t.ScaricatoMag != 0) Label1->setText(QStringLiteral("Documento già CONTABILIZZATO"));
  }
  CaricaRegistrazioni(RegistrazioniDaLista(ListaPnotaCancellazione(tipo_, t)));
  const auto spunta = [&](QCheckBox* c, std::uint8_t bit) {
    // isHidden is used rather than isVisible because Imposta draws the document before the window
    // is on screen, when isVisible would be false for every box. A header marked for stock and due
    // dates ticks CheckBox2_mg and CheckBox4_sc and unticks the other two.
    c->setChecked(!c->isHidden() && (t.ScaricatoMag & bit) != 0);
  };
  spunta(CheckBox2_mg, AggiornatoMagazzino);
  spunta(CheckBox1_ec, AggiornatoEstrattoConto);
  spunta(CheckBox5_pn, AggiornatoPrimaNota);
  spunta(CheckBox4_sc, AggiornatoScadenze);
  AggiornaAbilitazioni();
}

// Runs after any tick changes, and again at the end of each draw. Without "Modifica" the ledger
// and XML boxes are locked, but their ticks still count, so a cancellation can go ahead with
// exactly the ledgers marked on the document.
void TFormFtCanc::AggiornaAbilitazioni() {
  const bool modifica = CheckBox1->isChecked();
  for (QCheckBox* c : {CheckBox2_mg, CheckBox1_ec, CheckBox5_pn, CheckBox4_sc, CheckBox_CancXml})
    c->setEnabled(modifica);
  GroupBox2->setVisible(CheckBox5_pn->isChecked());
  for (int i = 0; i < 3; ++i) {
    const bool su = CheckBoxReg[i]->isChecked();
    ComboBoxReg[i]->setVisible(su);
    EditReg[i]->setVisible(su);
    LabelReg[i]->setVisible(su);
    SpeedButtonReg[i]->setVisible(su);
  }
  const bool qualcuno = CheckBox2_mg->isChecked() || CheckBox1_ec->isChecked() ||
                        CheckBox5_pn->isChecked() || CheckBox4_sc->isChecked() ||
                        CheckBox_CancXml->isChecked();
  // In postings-only mode there must be something to take back, so the button disappears when no
  // box is ticked. Full mode needs no tick, since the document itself is deleted.
  BitBtn6->setVisible(soloAggiornamenti_ && qualcuno);
  BitBtn1_Canc->setVisible(!soloAggiornamenti_);
}

// Turns the controls into the request for EseguiCancellazioneFattura. CancellaFattura calls it
// after the window has closed, so here too the boxes are tested with isHidden: by then isVisible
// would be false for all of them.
OpzioniCancellazioneDoc TFormFtCanc::Opzioni() const {
  OpzioniCancellazioneDoc o;
  o.SoloAggiornamenti = soloAggiornamenti_;
  o.Magazzino = !CheckBox2_mg->isHidden() && CheckBox2_mg->isChecked();
  o.EstrattoConto = !CheckBox1_ec->isHidden() && CheckBox1_ec->isChecked();
  o.PrimaNota = !CheckBox5_pn->isHidden() && CheckBox5_pn->isChecked();
  o.Scadenze = !CheckBox4_sc->isHidden() && CheckBox4_sc->isChecked();
  o.CancellaXml = !CheckBox_CancXml->isHidden() && CheckBox_CancXml->isChecked();
  // The account is the first word of the combo's text, so "04 Clienti" gives "04". The rows are
  // copied even when the cash journal is not ticked; PrimaNota tells whether that ledger is to be
  // undone.
  for (int i = 0; i < 3; ++i)
    o.Registrazioni[static_cast<std::size_t>(i)] = {
        CheckBoxReg[i]->isChecked(),
        ComboBoxReg[i]->currentText().trimmed().section(QLatin1Char(' '), 0, 0),
        EditReg[i]->text().trimmed()};
  return o;
}

// The rows matter only when the cash journal is to be undone. The first ticked row lacking an
// account or a code raises the question, and its answer decides for all rows: it is asked once at
// most, and a yes lets incomplete rows through.
bool TFormFtCanc::ControllaConti() {
  if (!CheckBox5_pn->isChecked()) return true;
  for (int i = 0; i < 3; ++i)
    if (CheckBoxReg[i]->isChecked() && (ComboBoxReg[i]->currentText().trimmed().isEmpty() ||
                                        EditReg[i]->text().trimmed().isEmpty()))
      return Conferma(QStringLiteral("Conti Prima Nota non definiti. Continuo?"));
  return true;
}

// Loads the built-in registrations for the side of the type, not the list the document was posted
// with. The ledger ticks stay as they are.
void TFormFtCanc::Button5Click() {
  if (!Conferma(QStringLiteral("Confermi impostazionidi default"))) return;
  CaricaRegistrazioni(RegistrazioniDaLista(ListaPnotaPredefinitaCancellazione(tipo_)));
}

void TFormFtCanc::BitBtn1_CancClick() {
  if (!ControllaConti()) return;
  // Set only after the accounts are accepted; a refusal leaves the window open. CancellaFattura
  // looks at this flag after the modal run, so closing the window in another way cancels nothing.
  confermata_ = true;
  accept();
}

// Same path as the other button: the mode comes from soloAggiornamenti_ through Opzioni, not from
// the button pressed.
void TFormFtCanc::BitBtn6Click() {
  BitBtn1_CancClick();
}

void TFormFtCanc::BitBtn5Click() {
  ApriHelp(tipo_ == TipoDocFattura ? QStringLiteral("vendite\\cancella_fatture.html")
                                   : QStringLiteral("acquisti\\cancella_fat_ac.html"));
}

void CancellaFattura(int tipoDocumento, bool soloAggiornamenti, bool preimpostato, int numero,
                     int anno, int serie) {
  const std::optional<SceltaInizialeCancellazione> scelta =
      PreparaCancellazione(tipoDocumento, preimpostato, numero, anno, serie);
  if (!scelta) return;
  // Saved before the window is built, because its constructor already loads registrations and so
  // can change the active account. The restore at the end runs whether or not the person
  // confirmed.
  TSaveContoAttivo conto;
  SalvaContoAttivo(conto);
  TFormFtCanc finestra(tipoDocumento, soloAggiornamenti, scelta->anno);
  finestra.Imposta(scelta->serie, scelta->anno, scelta->numero);
  // The XML file is proposed for removal only when a sales invoice is deleted in full. In the
  // other cases the box starts unticked, and the person can tick it after "Modifica" where it is
  // shown.
  finestra.CheckBox_CancXml->setChecked(tipoDocumento == TipoDocFattura && !soloAggiornamenti);
  platform::MostraModale(finestra);
  if (finestra.Confermata()) {
    const platform::CursoreAttesaGuardia attesa;
    // Number, year and series are read back from the window, since the person may have moved to a
    // different document than the one first proposed.
    EseguiCancellazioneFattura(tipoDocumento, finestra.Numero(), finestra.Anno(), finestra.Serie(),
                               finestra.Opzioni());
  }
  RipristinaContoAttivo(conto);
}

// --- TFormDdtCan -------------------------------------------------------------------------

TFormDdtCan::TFormDdtCan(int tipo, bool soloAggiornamenti, int anno, QWidget* parent)
    : SceltaDocCancellazione(tipo, anno, parent), soloAggiornamenti_(soloAggiornamenti) {
  setObjectName(QStringLiteral("FormDdtCan"));
  CheckBox8 = CreaControllo<QCheckBox>(this, "CheckBox8", QStringLiteral("Visualizza"));
  // Ticked before its signal is connected, so this causes no draw on a window still being built.
  CheckBox8->setChecked(true);
  Label17 = CreaControllo<QLabel>(this, "Label17");
  Label1 = CreaControllo<QLabel>(this, "Label1");
  Label1_att = CreaControllo<QLabel>(this, "Label1_att");
  Label2_att = CreaControllo<QLabel>(this, "Label2_att");
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Cancella Documento"));
  BitBtn6 = CreaControllo<QPushButton>(this, "BitBtn6",
                                       QStringLiteral("Cancella solo gli aggiornamenti"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn5 = CreaControllo<QPushButton>(this, "BitBtn5", QStringLiteral("Help"));
  LayoutFinestra(
      this,
      {LayoutRiga({CreaControllo<QLabel>(this, "LabelNumero", QStringLiteral("N°")), SpinEdit4,
                   CreaControllo<QLabel>(this, "LabelAnno", QStringLiteral("Anno")), SpinEdit5,
                   CheckBox8, platform::Elastico{}, Label4}),
       RadioGroup1, Label17, Label1, Label1_att, Label2_att,
       RigaPulsanti({BitBtn1, BitBtn6, BitBtn2, BitBtn5})});
  // The wording depends on the mode alone and is set once. MostraDocumento then just hides both
  // lines when the document turns out to be posted.
  if (soloAggiornamenti_) {
    Label1_att->setText(
        QStringLiteral("Attenzione! Il documento non è stato ancora contabilizzato quindi"));
    Label2_att->setText(QStringLiteral("non è possibile cancellare gli aggiornamenti"));
  } else {
    Label1_att->setText(
        QStringLiteral("Attenzione! Viene cancellato solo il documento e non gli aggiornamenti "));
    Label2_att->setText(QStringLiteral("perché il documento non è stato ancora contabilizzato"));
  }
  connect(CheckBox8, &QCheckBox::toggled, this, &TFormDdtCan::MostraDocumento);
  // Both buttons share this confirmation: one of them is visible in each mode, and CancellaDdt
  // passes the mode on by itself.
  const auto conferma = [this] {
    confermata_ = true;
    accept();
  };
  connect(BitBtn1, &QPushButton::clicked, this, conferma);
  connect(BitBtn6, &QPushButton::clicked, this, conferma);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn5, &QPushButton::clicked, this, &TFormDdtCan::BitBtn5Click);

  ImpostaApertura();
  pronta_ = true;
  // The number is still 0 here, so no document is read and the window starts in its unposted
  // state. Imposta then draws the proposed document.
  MostraDocumento();
}

// Starts from the state of an unposted document, with both warning lines visible and the plain
// button text, and changes it only for what is found. With "Visualizza" off, nothing is read and
// the postings-only button stays enabled, because EseguiCancellazioneDdt checks the stock mark
// itself before it undoes anything.
void TFormDdtCan::MostraDocumento() {
  Label17->clear();
  Label1->clear();
  Label1_att->setVisible(true);
  Label2_att->setVisible(true);
  BitBtn1->setText(QStringLiteral("Cancella Documento"));
  BitBtn6->setEnabled(true);
  if (pronta_ && CheckBox8->isChecked()) {
    if (SpinEdit4->value() < 1) {
      // Without a number there is no document whose postings could be taken back.
      BitBtn6->setEnabled(false);
    } else {
      const std::optional<Documento> d = DocumentoScelto();
      const bool contabilizzato = d && d->Testata.REC.ScaricatoMag != 0;
      if (d && AccessoDocumento(d->Testata.REC)) {
        Label17->setText(RaddoppiaPrimaAmpersand(NomeIntestatarioDoc(d->Testata.REC)));
        if (contabilizzato) {
          Label1->setText(QStringLiteral("Documento già CONTABILIZZATO"));
          BitBtn1->setText(QStringLiteral("Cancella Documento e Aggiornamenti"));
          Label1_att->setVisible(false);
          Label2_att->setVisible(false);
        }
      }
      BitBtn6->setEnabled(contabilizzato);
    }
  }
  BitBtn6->setVisible(soloAggiornamenti_);
  BitBtn1->setVisible(!soloAggiornamenti_);
}

void TFormDdtCan::BitBtn5Click() {
  ApriHelp(tipo_ == TipoDocDdt ? QStringLiteral("vendite\\cancella_ddt.html")
                               : QStringLiteral("acquisti\\cancella_ddt_ac.html"));
}

// Same course as CancellaFattura, but this window has no registrations to edit and does not change
// the active account, so nothing has to be saved and restored. The mode goes straight to
// EseguiCancellazioneDdt.
void CancellaDdt(int tipoDocumento, bool soloAggiornamenti, bool preimpostato, int numero, int anno,
                 int serie) {
  const std::optional<SceltaInizialeCancellazione> scelta =
      PreparaCancellazione(tipoDocumento, preimpostato, numero, anno, serie);
  if (!scelta) return;
  TFormDdtCan finestra(tipoDocumento, soloAggiornamenti, scelta->anno);
  finestra.Imposta(scelta->serie, scelta->anno, scelta->numero);
  platform::MostraModale(finestra);
  if (finestra.Confermata()) {
    const platform::CursoreAttesaGuardia attesa;
    EseguiCancellazioneDdt(tipoDocumento, finestra.Numero(), finestra.Anno(), finestra.Serie(),
                           soloAggiornamenti);
  }
}

}  // namespace qo

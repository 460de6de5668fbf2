/*
 * Lets a person pick year, series and number while showing which document, if one is stored, sits
 * there. The controls are copied into the active-document globals on each refresh, because the
 * routines that read and number documents work from those globals. A new year or series asks for
 * the next number and then refreshes; a new number just refreshes. OK runs the jump questions,
 * loads the parameters of the series and marks the window confirmed. The entry function prepares
 * the window, shows it modally and keeps series and year for a succession of insertions.
 */
#include "document_header/number_chooser_window.h"

#include "document_header/current_document.h"
#include "document_header/installed_services.h"
#include "document_header/number_chooser.h"
#include "documents/store/document_access.h"
#include "documents/store/document_io.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_numbering.h"
#include "documents/store/document_records.h"
#include "documents/store/texts/header_texts.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/tables/control_helpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace qo {

using platform::CreaControllo;

namespace {

// Takes the place of the party's name when access is denied. Aggiorna also compares against it:
// the document still counts as existing, but OK stays disabled when opening without a given party.
const QString NomeNascosto = QStringLiteral(">>> ??? <<<");
const QString ColoreBlu = QStringLiteral("color: #0000FF;");
const QString StileColoreMarrone = QStringLiteral("color: #800000;");

}  // namespace

TFormNumFat::TFormNumFat(QWidget* genitore)
    : FinestraModale(genitore, "TFormNumFat", QStringLiteral("Numero Documento")) {
  NumberBox_Anno = CreaControllo<QSpinBox>(this, "NumberBox_Anno");
  NumberBox_Anno->setRange(0, 9999);
  NumberBox_Anno->setGroupSeparatorShown(false);
  NumberBox_Num = CreaControllo<QSpinBox>(this, "NumberBox_Num");
  // The minimum of 1 keeps 0 out of the box, while the maximum lies above NumeroProgressivoMassimo
  // so that a too large number can be typed and then asked about.
  NumberBox_Num->setRange(1, 10000000);
  NumberBox_Num->setGroupSeparatorShown(false);
  RadioGroup1 = new platform::GruppoRadio(this, "RadioGroup1", QStringLiteral(" Bollettario "));
  Button1_def = CreaControllo<QPushButton>(this, "Button1_def", QStringLiteral("Default"));
  CheckBox_Mod =
      CreaControllo<QCheckBox>(this, "CheckBox_Mod", QStringLiteral("cambia \"N. progressivo\""));
  BitBtn3 =
      CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Aggiorna \"N. progressivo\""));
  Label3_VisCli = CreaControllo<QLabel>(this, "Label3_VisCli");
  Label4 = CreaControllo<QLabel>(this, "Label4");
  Label_NomeDoc = CreaControllo<QLabel>(this, "Label_NomeDoc");
  Label_agg = CreaControllo<QLabel>(
      this, "Label_agg",
      QStringLiteral("ATTENZIONE! Il documento è già stato contabilizzato. Per modificarlo è "
                     "necessario cancellare gli aggiornamenti effettuati attraverso il tasto "
                     "\"Cancella Aggiornamenti\"."));
  Label_agg->setWordWrap(true);
  Label_agg->setStyleSheet(QStringLiteral("color: #FF0000;"));
  Button_CancAgg =
      CreaControllo<QPushButton>(this, "Button_CancAgg", QStringLiteral("Cancella  Aggiornamenti"));
  CheckBox2 = CreaControllo<QCheckBox>(this, "CheckBox2",
                                       QStringLiteral("Effettuare più inserimenti in successione"));
  CheckBox1 = CreaControllo<QCheckBox>(this, "CheckBox1",
                                       QStringLiteral("Utilizzando sempre lo stesso Cliente"));
  CheckBox3 = CreaControllo<QCheckBox>(this, "CheckBox3", QStringLiteral("Visualizza comunque"));
  Button_Rapido = CreaControllo<QPushButton>(this, "Button_Rapido", QStringLiteral("Rapido"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn1->setDefault(true);
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn4 = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Help"));

  using platform::Elastico;
  platform::LayoutFinestra(
      this,
      {platform::LayoutRiga(
           {platform::LayoutColonna(
                {platform::LayoutModulo(
                     {{CreaControllo<QLabel>(this, "Label1", QStringLiteral("Anno ")),
                       NumberBox_Anno},
                      {CreaControllo<QLabel>(this, "Label2", QStringLiteral("N. progressivo ")),
                       NumberBox_Num}}),
                 CheckBox_Mod, BitBtn3, Elastico{}}),
            platform::LayoutColonna({RadioGroup1, Button1_def, Elastico{}})}),
       Label4, Label3_VisCli, Label_NomeDoc, Label_agg, Button_CancAgg, CheckBox2, CheckBox1,
       CheckBox3, platform::RigaPulsanti({BitBtn4, Button_Rapido, BitBtn1, BitBtn2})});

  // valueChanged also fires when code sets a value, which is why the fills below block signals.
  // The check boxes use clicked, which setChecked does not emit, so code that ticks one must
  // refresh the dependent controls itself.
  connect(NumberBox_Num, &QSpinBox::valueChanged, this, &TFormNumFat::Aggiorna);
  connect(NumberBox_Anno, &QSpinBox::valueChanged, this, &TFormNumFat::BollettarioOAnnoCambiato);
  connect(RadioGroup1, &platform::GruppoRadio::Cliccato, this,
          &TFormNumFat::BollettarioOAnnoCambiato);
  connect(CheckBox3, &QCheckBox::clicked, this, &TFormNumFat::Aggiorna);
  connect(CheckBox_Mod, &QCheckBox::clicked, this, &TFormNumFat::AggiornaControlli);
  connect(CheckBox2, &QCheckBox::clicked, this, &TFormNumFat::AggiornaControlli);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormNumFat::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormNumFat::BitBtn3Click);
  // The page is read at the click, so it may be assigned after the window is built.
  connect(BitBtn4, &QPushButton::clicked, this, [this] { ApriHelp(PaginaHelp); });
  connect(Button1_def, &QPushButton::clicked, this, &TFormNumFat::Button1_defClick);
  connect(Button_CancAgg, &QPushButton::clicked, this, &TFormNumFat::Button_CancAggClick);
  connect(Button_Rapido, &QPushButton::clicked, this, &TFormNumFat::Button_RapidoClick);
}

void TFormNumFat::Riempi() {
  // While false, a change of year or series is ignored, so half-filled controls do not start a new
  // numbering.
  riempito_ = false;
  RiempiRadioBollettari(*RadioGroup1, ElencoNomiBollettari(TipoDocAttivo), 143, true);
  // An active number of 58 is proposed as 57 when opening, the document before the next free one,
  // and as 58 when inserting; 0 or 1 gives 1 in both cases.
  const int numero = Apertura ? std::max(1, NumDocAttivo - 1) : std::max(1, NumDocAttivo);
  // Without the block, the change would run Aggiorna, whose ScriviScelta copies the year box, not
  // filled yet, over AnnoDocAttivo; the year set just below would then be wrong.
  NumberBox_Num->blockSignals(true);
  NumberBox_Num->setValue(numero);
  NumberBox_Num->blockSignals(false);
  UltimoNumeroMostrato = numero;
  NumberBox_Anno->blockSignals(true);
  NumberBox_Anno->setValue(AnnoDocAttivo);
  NumberBox_Anno->blockSignals(false);
  RadioGroup1->setVisible(!BollettarioUnico());
  Button1_def->setVisible(!BollettarioUnico());
  // A preset number belongs to the current series, so that one stays selected; otherwise the
  // default is taken. An index outside the list falls back to the first series.
  int serie = NumeroImpostato ? BollettarioCorrente() : BollettarioPredefinito();
  if (serie < 0 || serie >= RadioGroup1->Conta()) serie = 0;
  RadioGroup1->ImpostaItemIndex(serie);
  QString caption;
  PrefissoCaption(QStringLiteral("Seleziona Anno e N. progressivo: ") +
                      NomeTipoDocSottotipo(TipoDocFornDefault()),
                  caption);
  setWindowTitle(caption);
  // Wide enough for the whole title beside the title bar's icon and buttons.
  setMinimumWidth(fontMetrics().horizontalAdvance(caption) + 120);
  if (TouchScreenOk) {
    for (QSpinBox* box : {NumberBox_Anno, NumberBox_Num}) {
      QFont font = box->font();
      font.setPointSize(24);
      box->setFont(font);
    }
  }
  riempito_ = true;
  // The number shown so far was worked out before this series was selected, so it is computed
  // again. This needs riempito_ already true.
  if (!NumeroImpostato) BollettarioOAnnoCambiato();
}

void TFormNumFat::ScriviScelta() {
  NumDocAttivo = NumberBox_Num->value();
  AnnoDocAttivo = NumberBox_Anno->value();
  // With a single series the group is hidden and index 0 is used; no selection, -1, becomes 0 too.
  ImpostaBollettario(BollettarioUnico() ? 0 : std::max(0, RadioGroup1->ItemIndex()));
}

// The choice is written first so that the next number is sought in the new year and series. The
// result then becomes both the number shown and the reference of the jump check.
void TFormNumFat::BollettarioOAnnoCambiato() {
  if (!riempito_) return;
  ScriviScelta();
  // When opening, the parameters are loaded at the confirmation instead.
  if (!Apertura) CaricaParamDocCorrente();
  ProssimoNumeroDoc();
  const int numero = Apertura ? std::max(1, NumDocAttivo - 1) : NumDocAttivo;
  // Blocked so that the refresh runs once, below, after the jump reference is up to date. That
  // refresh also copies the shown number back to NumDocAttivo, which matters when opening, where
  // it is one less.
  NumberBox_Num->blockSignals(true);
  NumberBox_Num->setValue(numero);
  NumberBox_Num->blockSignals(false);
  UltimoNumeroMostrato = numero;
  Aggiorna();
}

// Copies the controls to the globals, reads the document they point to and derives texts,
// visibility and enabled state from it. The steps are ordered: the labels decide the check boxes,
// the cancellation button decides the warning and "Rapido", and the warning decides the wording of
// OK.
void TFormNumFat::Aggiorna() {
  ScriviScelta();
  esisteDocumento_ = false;
  nomeIntestatario_.clear();
  QString nomeDoc;
  QString data;
  bool postato = false;
  bool accessoNegato = false;
  std::int32_t intestatario = 0;
  if (riempito_ && NumDocAttivo > 0 && LeggiDocumento()) {
    nomeIntestatario_ = NomeIntestatarioDoc();
    nomeDoc = TestataDocAttiva.REC.NomeDoc;
    data = TestoDataDoc();
    intestatario = TestataDocAttiva.REC.NOMECLIFATT;
    postato = TestataDocAttiva.REC.ScaricatoMag != 0;
    if (!nomeIntestatario_.isEmpty() && !AccessoDocumento()) {
      nomeIntestatario_ = NomeNascosto;
      accessoNegato = true;
    }
  }
  // Existence is judged by the party's name: a document read with a blank name counts as none,
  // while a hidden name is not blank and counts as present.
  esisteDocumento_ = !nomeIntestatario_.trimmed().isEmpty();
  Button_CancAgg->setEnabled(postato && !accessoNegato);
  QString etichetta = nomeIntestatario_;
  const qsizetype eCommerciale = etichetta.indexOf(QLatin1Char('&'));
  if (eCommerciale >= 0) etichetta.insert(eCommerciale, QLatin1Char('&'));
  Label3_VisCli->setText(etichetta);
  Label3_VisCli->setStyleSheet(ColoreBlu);
  Label4->setText(QStringLiteral("Doc. del ") + data + QStringLiteral(" intestato a:"));
  Label4->setVisible(esisteDocumento_);
  Label_NomeDoc->setText(nomeDoc);
  AggiornaControlli();

  Button_CancAgg->setVisible(TipoDocInInsieme(TipiDocFatture) && esisteDocumento_);
  // isHidden reports what was set on the control itself. isVisible would be false until the window
  // is on screen, and this method already runs before that.
  Label_agg->setVisible(!Button_CancAgg->isHidden() && Button_CancAgg->isEnabled());
  Button_Rapido->setVisible(Button_CancAgg->isHidden() && !Apertura && RicercaRapidaFornitore &&
                            !CodiceRicercaRapida.trimmed().isEmpty());

  if (esisteDocumento_) {
    // A visible warning means the document is posted, so the button offers to view it rather than
    // to change it.
    const QString azione =
        !Label_agg->isHidden() ? QStringLiteral("Visualizza") : QStringLiteral("Modifica");
    BitBtn1->setText(azione);
    BitBtn1->setToolTip(azione + QStringLiteral(" il documento"));
    CheckBox3->setText(azione + QStringLiteral(" comunque"));
  } else {
    BitBtn1->setText(QStringLiteral("Inserisci"));
    BitBtn1->setToolTip(QStringLiteral("Consente l'inserimento di un nuovo documento"));
    // A free number shows the date of the document before it, as a hint for dating the new one.
    // For 58 the global is lowered to 57 for the read and then put back, since the rest of the
    // window relies on it; number 1 has no predecessor.
    if (riempito_ && !Apertura && NumDocAttivo > 1) {
      const int numero = NumDocAttivo;
      NumDocAttivo = numero - 1;
      const bool letto = LeggiDocumento();
      const QString precedente = letto ? TestoDataDoc() : QString();
      NumDocAttivo = numero;
      Label3_VisCli->setText(QStringLiteral("Data doc. precedente :   ") + precedente);
      Label3_VisCli->setStyleSheet(StileColoreMarrone);
      Label4->setText(QString());
    }
  }

  // Hidden first, so that an insertion does not show it and the test on isHidden below sees this
  // refresh's state.
  CheckBox3->setVisible(false);
  if (Apertura) {
    CheckBox3->setVisible(CodiceIntestatario > 0 && intestatario != CodiceIntestatario);
    // With party 12 given, a document of party 15 keeps OK disabled until the box to proceed
    // anyway is ticked. Without a given party, the document must exist and be accessible.
    if (CodiceIntestatario > 0)
      BitBtn1->setEnabled(intestatario == CodiceIntestatario ||
                          (!CheckBox3->isHidden() && CheckBox3->isChecked()));
    else
      BitBtn1->setEnabled(esisteDocumento_ && nomeIntestatario_ != NomeNascosto);
  } else {
    BitBtn1->setEnabled(NumberBox_Num->value() >= 1 && NumberBox_Anno->value() > 0);
  }
}

void TFormNumFat::AggiornaControlli() {
  // Label4 is hidden when the number holds no document, so a succession is offered just for an
  // insertion at a free number. The same-party box depends on this one and is therefore set last.
  CheckBox2->setVisible(Label4->isHidden() && Successione);
  NumberBox_Num->setEnabled(CheckBox_Mod->isChecked() || Apertura);
  BitBtn3->setVisible(CheckBox_Mod->isChecked());
  CheckBox1->setVisible(!CheckBox2->isHidden() && CheckBox2->isChecked());
}

void TFormNumFat::ApplicaScelta() {
  const int numero = ControllaSaltoNumero(NumberBox_Num->value());
  // A refused question brings back the proposed number, and the caller goes on with that one. The
  // box is corrected without signals, so the choice is written explicitly afterwards.
  if (numero != NumberBox_Num->value()) {
    NumberBox_Num->blockSignals(true);
    NumberBox_Num->setValue(std::max(1, numero));
    NumberBox_Num->blockSignals(false);
  }
  ScriviScelta();
}

void TFormNumFat::BitBtn1Click() {
  ApplicaScelta();
  if (Successione && !CheckBox2->isHidden() && CheckBox2->isChecked()) {
    InserimentoInSuccessioneOk = true;
    StessoClienteOk = CheckBox1->isChecked();
  }
  CaricaParamDocCorrente();
  // Receives the number before the chosen one: 57 when 58 is being confirmed.
  if (ControlloBuchiNumerazione) ControllaBuchiNumerazione(NumDocAttivo - 1);
  // What the person saw: a new document at a free number (the store may change before the
  // document is read; the binding then keeps this one new).
  NumeroNuovoScelto = !Apertura && !esisteDocumento_;
  Confermato = true;
  accept();
}

void TFormNumFat::BitBtn3Click() {
  ApplicaScelta();
  // For an insertion the box holds the next number to use, so the last used one is one less: 58
  // shown stores 57. The global returns to the shown number afterwards.
  if (!Apertura) --NumDocAttivo;
  ScriviUltimoNumero();
  NumDocAttivo = NumberBox_Num->value();
}

void TFormNumFat::Button1_defClick() {
  const int serie = RadioGroup1->ItemIndex();
  // No selection, -1, leaves the stored default as it was.
  if (serie >= 0) BollettariPredefiniti[SlotTipoBollettario()] = serie;
}

void TFormNumFat::Button_CancAggClick() {
  const int numero = NumberBox_Num->value();
  const int anno = NumberBox_Anno->value();
  const int serie = BollettarioCorrente();
  if (TipoDocInInsieme(TipiDocFatture))
    ServiziDettaglioTestata().CancellaFattura(TipoDocAttivo, true, true, numero, anno, serie);
  else
    ServiziDettaglioTestata().CancellaDdt(TipoDocAttivo, true, true, numero, anno, serie);
  // The cancellation may have changed the posted state, so the document is read again to update
  // the warning and the buttons.
  Aggiorna();
}

void TFormNumFat::Button_RapidoClick() {
  BitBtn1Click();
  // Same confirmation as OK; the flag, cleared when the window was requested, tells the party
  // binding to skip the search.
  InserimentoRapidoOk = true;
}

bool SceltaNumeroDocumento(bool apertura, bool numeroImpostato, bool successione,
                           const QString& paginaHelp, int codiceIntestatario) {
  // Cleared before the window exists, so a cancelled choice cannot leave the flags of an earlier
  // one standing.
  InserimentoRapidoOk = false;
  NumeroNuovoScelto = false;
  TFormNumFat finestra;
  finestra.Apertura = apertura;
  finestra.NumeroImpostato = numeroImpostato;
  finestra.Successione = successione;
  finestra.CodiceIntestatario = codiceIntestatario;
  // Must come before Riempi, which takes its proposal from NumDocAttivo.
  if (!numeroImpostato) ProssimoNumeroDoc();
  finestra.CheckBox_Mod->setVisible(!apertura);
  finestra.Riempi();
  finestra.PaginaHelp = paginaHelp;
  finestra.Aggiorna();
  if (successione && !finestra.CheckBox2->isHidden() && InserimentoInSuccessioneOk)
    finestra.CheckBox2->setChecked(true);
  if (InserimentoInSuccessioneOk) {
    // The kept index is checked against the list, which may be shorter for another document type.
    // The series goes before the year, so that the numbering started by the year already uses it.
    if (BollettarioSuccessione != -1 && BollettarioSuccessione < finestra.RadioGroup1->Conta()) {
      finestra.RadioGroup1->ImpostaItemIndex(BollettarioSuccessione);
      finestra.BollettarioOAnnoCambiato();
    }
    // A different year fires valueChanged and so renumbers by itself; an equal one fires nothing
    // and needs nothing.
    if (AnnoSuccessione != -1) finestra.NumberBox_Anno->setValue(AnnoSuccessione);
  }
  finestra.CheckBox1->setChecked(StessoClienteOk);
  finestra.CheckBox1->setText(
      QStringLiteral("Utilizzando sempre lo stesso ") +
      (DocDiVendita() ? QStringLiteral("Cliente") : QStringLiteral("Fornitore")));
  // Ticking the boxes from code emitted no clicked signal, so the controls that depend on them are
  // updated here.
  finestra.AggiornaControlli();
  platform::MostraModale(finestra);
  if (!finestra.Confermato)
    ImpostaBollettario(BollettarioUnico() ? 0 : std::max(0, finestra.RadioGroup1->ItemIndex()));
  // Runs after a cancel too. During a succession, series 2 of 2024 is offered again by the next
  // window; outside one, -1 makes that window start from its usual series and year.
  if (InserimentoInSuccessioneOk) {
    BollettarioSuccessione = BollettarioCorrente();
    AnnoSuccessione = AnnoDocAttivo;
  } else {
    BollettarioSuccessione = -1;
    AnnoSuccessione = -1;
  }
  return finestra.Confermato;
}

}  // namespace qo

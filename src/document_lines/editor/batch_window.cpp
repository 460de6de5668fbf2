/*
 * Proposes a production batch name from the shared date-code settings and lets it be edited,
 * pasted or confirmed. LeggiLotto sets the start date, builds the window, fills it from the shared
 * settings and has Aggiorna compute the proposal; a confirmation then copies the name back to the
 * caller. The controls and the shared settings stay in step through signals: a change is stored at
 * once, and the changes that affect the name also rebuild it. A flag mutes those signals while the
 * code itself fills the controls.
 */
#include "document_lines/editor/batch_window.h"

#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/batch_codes.h"
#include "foundation/windows/captions_and_labels.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>

namespace qo {

using platform::CreaControllo;

QString LottoPrefissoNome;

void AzzeraStatoFinestraLotto() {
  LottoPrefissoNome.clear();
}

namespace {

// Where the batch goes: 0 "Descrizione", 1 "Codice", 2 "entrambi".
constexpr int PosizioneSoloCodice = 1;

// The position of the checked button is the stored setting value, so the order of the captions
// given to GruppoRadio must not change. With no button checked the result is 0.
int Scelta(QRadioButton* const* bottoni, int n) {
  for (int i = 0; i < n; ++i)
    if (bottoni[i]->isChecked()) return i;
  return 0;
}

// A stored value outside 0..n-1 selects the first button, so one choice is checked whatever the
// setting holds.
void Scegli(QRadioButton* const* bottoni, int n, int scelta) {
  bottoni[scelta >= 0 && scelta < n ? scelta : 0]->setChecked(true);
}

// Fills bottoni with one button per caption, so the array must have room for all of voci. The
// buttons are laid out row by row: with 4 columns, item 5 lands in row 1, column 1, counting from
// 0. Its object name comes from the group's, for example RadioGroup_Codifica gives
// RadioButton_Codifica_5.
QGroupBox* GruppoRadio(QWidget* genitore, const char* nome, const QString& titolo,
                       QRadioButton** bottoni, const QStringList& voci, int colonne) {
  auto* gruppo = CreaControllo<QGroupBox>(genitore, nome, titolo);
  auto* griglia = new QGridLayout(gruppo);
  for (int i = 0; i < voci.size(); ++i) {
    const QByteArray nomeVoce = QByteArray(nome).replace("RadioGroup", "RadioButton") + '_' +
                                QByteArray::number(i);
    bottoni[i] = CreaControllo<QRadioButton>(gruppo, nomeVoce.constData(), voci[i]);
    griglia->addWidget(bottoni[i], i / colonne, i % colonne);
  }
  return gruppo;
}

}  // namespace

// Creates the controls, arranges them and connects their signals, but does not load the settings.
// MostraImpostazioni and then Aggiorna have to follow before the window is shown, as LeggiLotto
// does.
TFormLeggiLotto::TFormLeggiLotto(int modo, QWidget* genitore)
    : FinestraModale(genitore, "FormLeggiLotto", QStringLiteral("Lotto")), modo_(modo) {
  QString caption;
  PrefissoCaption(QStringLiteral("Lotto"), caption);
  setWindowTitle(caption);
  Label_Nome = CreaControllo<QLabel>(this, "Label_Nome", QStringLiteral("Nome"));
  Edit_Nome = CreaControllo<QLineEdit>(this, "Edit_Nome");
  Label_Prefisso = CreaControllo<QLabel>(this, "Label_Prefisso", QStringLiteral("Prefisso"));
  Edit_Prefisso = CreaControllo<QLineEdit>(this, "Edit_Prefisso");
  // The position of a caption is the value kept in LottoCodifica, for example 4 for "ggg aa" and
  // 12 for "niente". The list has 16 entries, the size of RadioButton_Codifica and the count
  // passed to Scegli and Scelta; the three must change together.
  RadioGroup_Codifica = GruppoRadio(
      this, "RadioGroup_Codifica", QStringLiteral(" Codifica "), RadioButton_Codifica,
      {QStringLiteral("gg mm aa"), QStringLiteral("gg mm aaaa"), QStringLiteral("mm aa"),
       QStringLiteral("mm aaaa"), QStringLiteral("ggg aa"), QStringLiteral("ggg aaaa"),
       QStringLiteral("aa mm gg"), QStringLiteral("aaaa mm gg"), QStringLiteral("aa mm"),
       QStringLiteral("aaaa mm"), QStringLiteral("aa ggg"), QStringLiteral("aaaa ggg"),
       QStringLiteral("niente"), QStringLiteral("ggg"), QStringLiteral("aaaa gg mm"),
       QStringLiteral("aa gg mm")},
      4);
  CheckBox_Modifica =
      CreaControllo<QCheckBox>(this, "CheckBox_Modifica", QStringLiteral("Consenti modifica"));
  CheckBox_Modifica->setToolTip(
      QStringLiteral("Consente la modifica della codifica e dei parametri relativi al Lotto"));
  CheckBox_Spazio = CreaControllo<QCheckBox>(
      this, "CheckBox_Spazio", QStringLiteral("Lasciare uno spazio fra prefisso e lotto"));
  CheckBox_Codice = CreaControllo<QCheckBox>(
      this, "CheckBox_Codice", QStringLiteral("Far precedere il lotto dal codice articolo"));
  RadioGroup_Separatore = GruppoRadio(
      this, "RadioGroup_Separatore", QStringLiteral(" Fra codice articolo e lotto inserire ... "),
      RadioButton_Separatore,
      {QStringLiteral("niente"), QStringLiteral("uno spazio (   )"),
       QStringLiteral("un trattino ( - )"), QStringLiteral("una barra ( / )")},
      4);
  RadioGroup_Posizione = GruppoRadio(
      this, "RadioGroup_Posizione", QStringLiteral(" Inserire il lotto nella ... "),
      RadioButton_Posizione,
      {QStringLiteral("Descrizione"), QStringLiteral("Codice"), QStringLiteral("entrambi")}, 3);
  CheckBox_Giorni = CreaControllo<QCheckBox>(
      this, "CheckBox_Giorni", QStringLiteral("Aggiungere alla data di partenza giorni"));
  SpinEdit_Giorni = CreaControllo<QSpinBox>(this, "SpinEdit_Giorni");
  // Negative days are accepted, so the start date can also be moved back. A stored value outside
  // the range is clamped by the spin box when it is shown.
  SpinEdit_Giorni->setRange(-9999, 9999);
  Label_Lunghezza = CreaControllo<QLabel>(this, "Label_Lunghezza",
                                          QStringLiteral("Lunghezza massima della descrizione"));
  SpinEdit_Lunghezza = CreaControllo<QSpinBox>(this, "SpinEdit_Lunghezza");
  SpinEdit_Lunghezza->setRange(0, 999);
  const QString suggerimento = QStringLiteral(
      "Se specificata la lunghezza massima della descrizione, nel caso di superamento viene "
      "troncata la parte precedente al lotto");
  SpinEdit_Lunghezza->setToolTip(suggerimento);
  Label_Lunghezza->setToolTip(suggerimento);
  Button_Copia = CreaControllo<QPushButton>(this, "Button_Copia", QStringLiteral("Copia"));
  Button_Copia->setToolTip(QStringLiteral("Copia il Nome negli appunti"));
  Button_Incolla = CreaControllo<QPushButton>(this, "Button_Incolla", QStringLiteral("Incolla"));
  Button_Incolla->setToolTip(
      QStringLiteral("Incolla il contenuto degli appunti sul Nome e conferma con Ok"));
  BitBtn_OK = CreaControllo<QPushButton>(
      this, "BitBtn_OK", modo == LottoConfigurazione ? QStringLiteral("Salva") : QStringLiteral("OK"));
  BitBtn_Annulla = CreaControllo<QPushButton>(this, "BitBtn_Annulla", QStringLiteral("Annulla"));

  platform::LayoutFinestra(
      this,
      {platform::LayoutRiga({Label_Nome, Edit_Nome, Button_Copia, Button_Incolla}),
       platform::LayoutRiga({Label_Prefisso, Edit_Prefisso, CheckBox_Spazio}), RadioGroup_Codifica,
       CheckBox_Modifica, CheckBox_Codice, RadioGroup_Separatore, RadioGroup_Posizione,
       platform::LayoutRiga({CheckBox_Giorni, SpinEdit_Giorni, platform::Elastico{}}),
       platform::LayoutRiga({Label_Lunghezza, SpinEdit_Lunghezza, platform::Elastico{}}),
       platform::RigaPulsanti({BitBtn_OK, BitBtn_Annulla})});

  // These controls take part in the proposal or in what is visible, so a change goes through the
  // full Aggiorna and replaces a name typed by hand. Choosing another radio button toggles two of
  // them, the old one off and the new one on, so the update runs twice with the same result.
  const auto cambio = [this] {
    if (!riempimento_) Aggiorna(true);
  };
  for (QRadioButton* b : RadioButton_Codifica) connect(b, &QRadioButton::toggled, this, cambio);
  for (QRadioButton* b : RadioButton_Posizione) connect(b, &QRadioButton::toggled, this, cambio);
  for (QCheckBox* c : {CheckBox_Modifica, CheckBox_Codice, CheckBox_Giorni})
    connect(c, &QCheckBox::toggled, this, cambio);
  connect(SpinEdit_Giorni, &QSpinBox::valueChanged, this, cambio);
  // The settings that do not change the proposed name are stored as they change.
  const auto registra = [this] {
    if (!riempimento_) RegistraImpostazioni();
  };
  for (QRadioButton* b : RadioButton_Separatore) connect(b, &QRadioButton::toggled, this, registra);
  connect(CheckBox_Spazio, &QCheckBox::toggled, this, registra);
  connect(SpinEdit_Lunghezza, &QSpinBox::valueChanged, this, registra);

  connect(Button_Copia, &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(Edit_Nome->text()); });
  // Pasting replaces the whole name and confirms the window in the same step, with no chance to
  // correct the text.
  connect(Button_Incolla, &QPushButton::clicked, this, [this] {
    Edit_Nome->setText(QApplication::clipboard()->text());
    accept();
  });
  connect(Edit_Nome, &QLineEdit::returnPressed, this, &QDialog::accept);
  connect(Edit_Prefisso, &QLineEdit::returnPressed, this, &QDialog::accept);
  connect(BitBtn_OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
}

// The flag must be up before the first control changes. Otherwise the first toggle would run
// RegistraImpostazioni, which reads all the controls and would overwrite settings not yet shown
// with the controls' start values.
void TFormLeggiLotto::MostraImpostazioni() {
  riempimento_ = true;
  Scegli(RadioButton_Codifica, 16, LottoCodifica);
  Scegli(RadioButton_Separatore, 4, LottoSeparatore);
  Scegli(RadioButton_Posizione, 3, LottoPosizione);
  CheckBox_Spazio->setChecked(LottoSpazioOk);
  CheckBox_Codice->setChecked(LottoDopoCodiceOk);
  CheckBox_Giorni->setChecked(LottoAggiungiGiorniOk);
  SpinEdit_Giorni->setValue(LottoGiorni);
  SpinEdit_Lunghezza->setValue(LottoLunghezzaMax);
  riempimento_ = false;
}

// Writes straight to the settings shared by the program, with no copy of the former values; that
// is why cancelling cannot bring them back.
void TFormLeggiLotto::RegistraImpostazioni() {
  LottoCodifica = Scelta(RadioButton_Codifica, 16);
  LottoSeparatore = Scelta(RadioButton_Separatore, 4);
  LottoPosizione = Scelta(RadioButton_Posizione, 3);
  LottoSpazioOk = CheckBox_Spazio->isChecked();
  LottoDopoCodiceOk = CheckBox_Codice->isChecked();
  LottoAggiungiGiorniOk = CheckBox_Giorni->isChecked();
  LottoGiorni = SpinEdit_Giorni->value();
  // A batch that goes only into the code leaves the description alone.
  LottoLunghezzaMax = LottoPosizione == PosizioneSoloCodice ? 0 : SpinEdit_Lunghezza->value();
}

void TFormLeggiLotto::Aggiorna(bool nuovoNome) {
  // The box starts unticked in a new window, so the coding and its parameters are locked until the
  // person asks to change them. The name and the prefix stay editable.
  const bool modifica = CheckBox_Modifica->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{
           RadioGroup_Codifica, CheckBox_Spazio, CheckBox_Codice, RadioGroup_Separatore,
           RadioGroup_Posizione, CheckBox_Giorni, SpinEdit_Giorni, SpinEdit_Lunghezza})
    w->setEnabled(modifica);
  const bool nuovoArticolo = modo_ == LottoNuovoArticolo;
  CheckBox_Spazio->setVisible(!nuovoArticolo);
  CheckBox_Codice->setVisible(!nuovoArticolo);
  RadioGroup_Posizione->setVisible(!nuovoArticolo);
  // The separator stands between the article code and the batch, so it is offered just when the
  // code is put before the batch.
  RadioGroup_Separatore->setVisible(!nuovoArticolo && CheckBox_Codice->isChecked());
  const bool lunghezza = Scelta(RadioButton_Posizione, 3) != PosizioneSoloCodice;
  Label_Lunghezza->setVisible(lunghezza);
  SpinEdit_Lunghezza->setVisible(lunghezza);
  // Has to come before the proposal below: CodiceLotto is handed none of the settings, so they
  // must already be stored when it builds the code.
  RegistraImpostazioni();
  if (nuovoArticolo == false && !lunghezza) {
    // Brings the hidden box in line with the 0 just stored for a batch that goes into the code
    // alone. The flag keeps this change from storing the settings a second time.
    riempimento_ = true;
    SpinEdit_Lunghezza->setValue(0);
    riempimento_ = false;
  }
  if (!nuovoNome) return;
  QString codice;
  CodiceLotto(QString(), codice);
  Edit_Nome->setText(LottoPrefissoNome + codice);
}

// Returns the name through lotto after a confirmation; on cancel lotto and PrefissoLotto keep
// their values.
bool LeggiLotto(QString& lotto, const QString& etichetta, const QString& dataInizio, int modo) {
  // The start date of this call: the date given, else the one the caller set.
  const double partenzaPrima = LottoDataPartenza;
  if (!dataInizio.trimmed().isEmpty()) {
    const double data = DataTestoInDateTime(dataInizio.trimmed());
    // A text that does not give a usable date leaves the start date set by the caller in place.
    if (data > 1) LottoDataPartenza = data;
  }
  TFormLeggiLotto finestra(modo);
  finestra.Label_Nome->setText(etichetta);
  finestra.Edit_Nome->setText(lotto);
  finestra.MostraImpostazioni();
  const bool prefisso = modo == LottoRigaDocumento || modo == LottoConfigurazione;
  finestra.Label_Prefisso->setVisible(prefisso);
  finestra.Edit_Prefisso->setVisible(prefisso);
  finestra.Edit_Prefisso->setText(PrefissoLotto.isEmpty() ? QStringLiteral("Lotto") : PrefissoLotto);
  // The text before the date code belongs to new batch articles. In the other modes it is dropped
  // before Aggiorna, which would otherwise put it in front of the proposed name.
  if (modo != LottoNuovoArticolo) LottoPrefissoNome.clear();
  finestra.Aggiorna(true);
  finestra.Edit_Nome->setFocus();
  bool confermata = false;
  // The window object exists even when it is not shown, so the steps below read the proposal from
  // its controls in the same way. The configuration mode is left out of the test and opens the
  // window even with automatic batches.
  if (LottoAutomatico && (modo == LottoNuovoArticolo || modo == LottoRigaDocumento))
    confermata = true;
  else
    confermata = platform::MostraModale(finestra) == QDialog::Accepted;
  if (confermata) {
    finestra.RegistraImpostazioni();
    lotto = finestra.Edit_Nome->text();
    if (prefisso) PrefissoLotto = finestra.Edit_Prefisso->text();
  }
  // The start date is put back only now because a change of coding or days in the open window
  // computes the name again and needs the date of this call. It is restored after a cancel too.
  LottoDataPartenza = partenzaPrima;
  return confermata;
}

}  // namespace qo

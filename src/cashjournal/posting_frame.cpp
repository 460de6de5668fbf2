/*
 * Builds and runs a group box of four rows, each with a check box, an account, a movement code and
 * its description, which edits the posting parameters kept as one text list. The host fills it
 * with InizioFrameDatPnco and reads it back with FineFrameDatPnco; in between,
 * CaricaParametriFrame turns a list into rows and ListaDalleRighe turns the rows into a list.
 * Ticking "Modifica" enables the fields and shows the buttons for the defaults. Looking up a
 * description makes the row's account the active one, so the order of account and code matters.
 */
#include "cashjournal/posting_frame.h"

#include "cashjournal/active_account.h"
#include "cashjournal/movement_codes.h"
#include "cashjournal/posting.h"
#include "cashjournal/posting_parameters.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "platform/window_helpers.h"
#include "printing/configurations/configurations_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace qo {

using platform::CreaControllo;
using platform::Elastico;
using platform::LayoutColonna;
using platform::LayoutRiga;

namespace {

// The built-in default of the kind last prepared and the saved default, shared by every frame.
QString PredefinitoFrame;
// Being shared, these two follow the frame prepared last: preparing a second frame changes what
// the buttons of the first one load.
QString SalvatoFrame;

// A code edit that opens the code chooser on a double click.
class EditCodice : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  // Set by the frame after construction; while it is empty a double click just does what a line
  // edit does.
  std::function<void()> DoppioClic;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* evento) override {
    // The chooser runs before the base class handles the click, so the usual word selection then
    // applies to the text the chooser may have put in.
    if (DoppioClic) DoppioClic();
    QLineEdit::mouseDoubleClickEvent(evento);
  }
};

// An empty flag counts as on: "" and " s" give true, "N" gives false.
bool FlagAttivo(const QString& flag) {
  const QString f = flag.trimmed().toUpper();
  return f.isEmpty() || f == QLatin1String("S");
}

}  // namespace

// Four groups of flag, account and code, for rows A to D in order. "S|04|EIF01|" ticks the first
// row with account 04 and code EIF01; the closing "N|01|EVC01|" fills the payment row but leaves
// it unticked.
QString DefaultPnotaVendite() {
  return QStringLiteral("S|04|EIF01|S|05|EIF01|S|06|EIF01|N|01|EVC01|");
}

QString DefaultPnotaDettaglio() {
  return QStringLiteral("S|04|EIV01|S|05|EIV01|S|06|EIV01|S|09|EV101|");
}

// The payment group has an account but no code, and its empty field must stay so that each row
// still has three.
QString DefaultPnotaAcquisti() {
  return QStringLiteral("S|04|UPF01|S|05|UPF01|S|07|UPF01|N|01||");
}

// The flags stay "S" so that the emptied rows remain visible and can be filled in again.
QString ListaPnotaAzzerata() {
  return QStringLiteral("S|||S|||S|||S|||");
}

void AzzeraStatoFramePnota() {
  PredefinitoFrame.clear();
  SalvatoFrame.clear();
}

TFrameDatPnco::TFrameDatPnco(QWidget* genitore, const char* nome)
    : QGroupBox(QStringLiteral(" Conti e codici di prima nota da movimentare "), genitore) {
  setObjectName(QLatin1String(nome));
  static const char* const lettere[Righe] = {"A", "B", "C", "D"};
  static const char* const titoli[Righe] = {"Imponibile", "Imposta", "Totale", "Pagamento"};
  auto* righe = new QGridLayout;
  for (int i = 0; i < Righe; ++i) {
    const QByteArray l(lettere[i]);
    CheckBox[i] = CreaControllo<QCheckBox>(this, ("CheckBox" + l).constData(),
                                           QString::fromLatin1(titoli[i]));
    // Until a list is loaded just the first row is ticked, and so just that one is shown in full.
    CheckBox[i]->setChecked(i == 0);
    ComboBox[i] = CreaControllo<QComboBox>(this, ("ComboBox" + l).constData());
    ComboBox[i]->setToolTip(QStringLiteral("Conto da movimentare"));
    auto* edit = new EditCodice(this);
    edit->setObjectName(QString::fromLatin1("Edit" + l));
    edit->setToolTip(QStringLiteral("Codice movimento"));
    edit->setMaxLength(5);
    Edit[i] = edit;
    Label[i] = CreaControllo<QLabel>(this, ("Label" + l).constData());
    SpeedButton[i] = CreaControllo<QToolButton>(this, ("SpeedButton" + l).constData(),
                                                QStringLiteral("..."));
    SpeedButton[i]->setToolTip(QStringLiteral("Elenco codici movimento"));
    righe->addWidget(CheckBox[i], i, 0);
    righe->addWidget(ComboBox[i], i, 1);
    righe->addWidget(Edit[i], i, 2);
    righe->addWidget(SpeedButton[i], i, 3);
    righe->addWidget(Label[i], i, 4);
    righe->setColumnStretch(4, 1);

    connect(CheckBox[i], &QCheckBox::toggled, this, [this] { AbilitaCompPnota(); });
    // activated comes from the user's choice and not from a selection made by code, which is why
    // CaricaParametriFrame refreshes the descriptions itself.
    connect(ComboBox[i], &QComboBox::activated, this, [this, i] { AggiornaDescrizione(i); });
    // Leaving the field completes the code, so "+12" becomes "E0012" before its description is
    // looked up.
    connect(Edit[i], &QLineEdit::editingFinished, this, [this, i] {
      const QString normale = NormalizzaCodMov(Edit[i]->text(), true);
      if (normale != Edit[i]->text()) Edit[i]->setText(normale);
      AggiornaDescrizione(i);
    });
    // textEdited is not emitted by setText, so putting the upper-cased text back does not call
    // this again.
    connect(Edit[i], &QLineEdit::textEdited, this, [this, i](const QString& testo) {
      if (testo != testo.toUpper()) Edit[i]->setText(testo.toUpper());
    });
    connect(SpeedButton[i], &QToolButton::clicked, this, [this, i] { ScegliCodice(i); });
    edit->DoppioClic = [this, i] { ScegliCodice(i); };
  }
  CheckBox1 = CreaControllo<QCheckBox>(this, "CheckBox1", QStringLiteral("Modifica"));
  Button1 = CreaControllo<QPushButton>(this, "Button1", QStringLiteral("Leggi da default"));
  Button1->setToolTip(QStringLiteral("Legge ed assegna ai campi le impostazioni di default"));
  Button2 = CreaControllo<QPushButton>(this, "Button2", QStringLiteral("Azzera"));
  Button2->setToolTip(QStringLiteral("Cancella il contenuto di tutti i campi"));
  Button3 = CreaControllo<QPushButton>(this, "Button3", QStringLiteral("Salva in default"));
  Button3->setToolTip(
      QStringLiteral("Salva i dati contenuti nei campi nelle impostazioni di default"));
  Button_Iniz = CreaControllo<QPushButton>(this, "Button_Iniz", QStringLiteral("Inizializza"));
  Button_Iniz->setToolTip(QStringLiteral(
      "Inizializza tutti i campi con i valori impostati durante l\u2019installazione"));
  Label_H1 = CreaControllo<QLabel>(
      this, "Label_H1",
      QStringLiteral("Per utilizzare successivamente le eventuali variazioni apportate bisogna "
                     "salvarli con il tasto \"Salva in default\""));
  Label_H1->setWordWrap(true);
  setLayout(LayoutColonna({righe, LayoutRiga({CheckBox1, Button1, Button2, Button3, Button_Iniz,
                                              Elastico{}}),
                           Label_H1}));

  connect(CheckBox1, &QCheckBox::toggled, this, [this] { ApplicaModifica(); });
  connect(Button1, &QPushButton::clicked, this, [this] {
    // The saved default is read again at each click, so the shared copy is refreshed as well.
    SalvatoFrame = CaricaTestoConfig();
    CaricaParametriFrame(SalvatoFrame);
  });
  connect(Button2, &QPushButton::clicked, this, [this] {
    if (ConfermaTradotto(QStringLiteral("Confermi azzeramento campi?")))
      CaricaParametriFrame(ListaPnotaAzzerata());
  });
  connect(Button3, &QPushButton::clicked, this, [this] {
    // The list also becomes the shared saved default, which FineFrameDatPnco then hands to the
    // host.
    SalvatoFrame = ListaDalleRighe();
    SalvaTestoConfig(SalvatoFrame);
  });
  connect(Button_Iniz, &QPushButton::clicked, this,
          [this] { CaricaParametriFrame(PredefinitoFrame); });
  // Runs last because it touches all the controls created above.
  ApplicaModifica();
}

void TFrameDatPnco::InizioFrameDatPnco(const QString& sRegistraz, const QString& cRegDef,
                                       bool dettaglio, bool acquisti) {
  // dettaglio is tested first, so it prevails when both flags are true.
  PredefinitoFrame = dettaglio  ? DefaultPnotaDettaglio()
                     : acquisti ? DefaultPnotaAcquisti()
                                : DefaultPnotaVendite();
  SalvatoFrame = cRegDef;
  // The accounts are loaded once and copied to the other rows. This has to come before the
  // parameters, whose account numbers are selected among these items.
  CaricaComboConti(ComboBox[0], true);
  for (int i = 1; i < Righe; ++i) CopiaComboItems(ComboBox[i], ComboBox[0]);
  CaricaParametriFrame(sRegistraz);
  AbilitaCompPnota();
  ApplicaModifica();
}

void TFrameDatPnco::FineFrameDatPnco(QString& sRegisDef, QString& risultato) const {
  risultato = ListaDalleRighe();
  // With no saved default the host's own value is left as it was.
  if (!ParametriPnotaVuoti(SalvatoFrame)) sRegisDef = SalvatoFrame;
}

void TFrameDatPnco::CaricaParametriFrame(const QString& lista) {
  QString l = lista;
  // The list given comes first, then the saved default, then the built-in one.
  if (ParametriPnotaVuoti(l)) l = ParametriPnotaVuoti(SalvatoFrame) ? PredefinitoFrame : SalvatoFrame;
  l = ConvertiParametriPnota(l, false);
  // The hosts save and restore the active account around the frame; each description is
  // read from the codes file of its row's account.
  TSaveContoAttivo conto;
  SalvaContoAttivo(conto);
  // Each call takes the next field off the front of l, so flag, account and code must be read in
  // this order for each row.
  for (int i = 0; i < Righe; ++i) {
    const QString flag = CampoSuccessivoPulito(l);
    const QString numero = CampoSuccessivoPulito(l);
    const QString codice = CampoSuccessivoPulito(l);
    CheckBox[i]->setChecked(FlagAttivo(flag));
    SelezionaComboCodice(numero, ComboBox[i]);
    Edit[i]->setText(codice);
  }
  // Done after all rows are filled and before the account is restored, since each description
  // switches the active account.
  for (int i = 0; i < Righe; ++i) AggiornaDescrizione(i);
  RipristinaContoAttivo(conto);
  // Needed even though the check boxes are connected to it: toggled is not emitted for a box whose
  // state did not change.
  AbilitaCompPnota();
}

// Rows that are not ticked are written too, with their account and code, so unticking a row does
// not lose its values.
QString TFrameDatPnco::ListaDalleRighe() const {
  QString lista;
  for (int i = 0; i < Righe; ++i)
    lista += FormattaCampo(FlagInSN(CheckBox[i]->isChecked())) +
             FormattaCampo(ComboBox[i]->currentIndex() < 0
                               ? QString()
                               : NumeroDaVoceConto(ComboBox[i]->currentText())) +
             FormattaCampo(Edit[i]->text());
  return lista;
}

// The check box itself stays visible, so that a hidden row can be switched on again.
void TFrameDatPnco::AbilitaCompPnota() {
  for (int i = 0; i < Righe; ++i) {
    const bool attiva = CheckBox[i]->isChecked();
    Edit[i]->setVisible(attiva);
    ComboBox[i]->setVisible(attiva);
    Label[i]->setVisible(attiva);
    SpeedButton[i]->setVisible(attiva);
  }
}

void TFrameDatPnco::VisModifica(bool visibile) {
  CheckBox1->setVisible(visibile);
}

void TFrameDatPnco::SetModifica(bool modifica) {
  CheckBox1->setChecked(modifica);
  // Called directly because setChecked emits nothing when the box already has that state.
  ApplicaModifica();
}

// Enabling depends on "Modifica" and visibility on each row's check box, so a ticked row can be
// seen while it cannot be edited.
void TFrameDatPnco::ApplicaModifica() {
  const bool modifica = CheckBox1->isChecked();
  for (int i = 0; i < Righe; ++i)
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBox[i], ComboBox[i], Edit[i],
                                                      SpeedButton[i]})
      w->setEnabled(modifica);
  for (QWidget* w : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2),
                     static_cast<QWidget*>(Button3), static_cast<QWidget*>(Button_Iniz),
                     static_cast<QWidget*>(Label_H1)})
    w->setVisible(modifica);
  AbilitaCompPnota();
}

// Leaves the row's account active; a caller that needs the earlier one must save and restore it,
// as CaricaParametriFrame does.
void TFrameDatPnco::AggiornaDescrizione(int riga) {
  if (ComboBox[riga]->currentIndex() < 0) {
    Label[riga]->clear();
    return;
  }
  // The account goes first because the description is read from that account's codes.
  ImpostaContoAttivoDaTesto(ComboBox[riga]->currentText());
  Label[riga]->setText(DescrizioneCodMov(Edit[riga]->text()));
}

void TFrameDatPnco::ScegliCodice(int riga) {
  if (ComboBox[riga]->count() == 0) return;
  ImpostaContoAttivoDaTesto(ComboBox[riga]->currentText());
  const QString codice = ScegliCodMov(true, true, false);
  // No code chosen leaves the row as it was.
  if (codice.isEmpty()) return;
  Edit[riga]->setText(codice);
  // Setting the text by code does not emit editingFinished, so the description is refreshed here.
  Label[riga]->setText(DescrizioneCodMov(codice));
}

}  // namespace qo

/*
 * Runs one dialog in four modes over the documents of a store: deletion, two forms of update, and
 * checking. The constructor builds the controls for all modes and then hides those the current one
 * does not need; type and mode stay fixed, while year and series can change. Such a change goes
 * through AggiornaNumeri, which resets the number fields, and then MostraAnteprima, which
 * describes the single document chosen. The job buttons take their range from Intervallo, pass it
 * to the deletion or maintenance functions and end in DopoLavoro. ApriCancellaDocumenti prepares
 * series and parameters before the window is built.
 */
#include "document_cancel/batch_maintenance_window.h"

#include "document_cancel/batch_maintenance.h"
#include "document_cancel/document_deletion.h"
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
#include "foundation/globals.h"
#include "foundation/settings/document_type_names.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/tables/control_helpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>

#include <optional>

namespace qo {

using platform::CreaControllo;
using platform::LayoutFinestra;
using platform::LayoutRiga;

namespace {

// Types 1 to 3 and 5 to 7 are the same three kinds, told apart by the flag true or false; any
// other type, 4 included, takes the name from NomePreventivi.
QString NomePlurale(int tipo) {
  switch (tipo) {
    case 1:
      return NomeFatture(true);
    case 5:
      return NomeFatture(false);
    case 2:
      return NomeDdtOppure(QStringLiteral("Documenti di Trasporto"),
                           QStringLiteral("Fatture Proforma"), true);
    case 6:
      return NomeDdtOppure(QStringLiteral("Documenti di Trasporto"),
                           QStringLiteral("Fatture Proforma"), false);
    case 3:
      return NomeOrdini(true);
    case 7:
      return NomeOrdini(false);
    default:
      return NomePreventivi();
  }
}

QString DatiAggiuntivi() {
  return QStringLiteral("\"Dati Aggiuntivi Testata\"");
}

}  // namespace

// Initial values are set before the signals are connected, and pronta_ turns true last, so that
// half-built state does not trigger reads of the store.
TFormCancDc::TFormCancDc(int tipo, int modo, QWidget* parent)
    : QDialog(parent), tipo_(tipo), modo_(modo) {
  setObjectName(QStringLiteral("FormCancDc"));
  SpinEdit3 = CreaControllo<QSpinBox>(this, "SpinEdit3");
  // The range has to come before the value: a QSpinBox starts at 0 to 99 and clamps, so a year set
  // first would end up as 99.
  SpinEdit3->setRange(1900, 2999);
  RadioGroup1 = new platform::GruppoRadio(this, "RadioGroup1", QStringLiteral(" Bollettario "));
  RadioButton1 =
      CreaControllo<QRadioButton>(this, "RadioButton1", QStringLiteral("un solo documento"));
  SpinEdit4 = CreaControllo<QSpinBox>(this, "SpinEdit4");
  SpinEdit4->setRange(0, 99999999);
  Label5 = CreaControllo<QLabel>(this, "Label5");
  RadioButton2 = CreaControllo<QRadioButton>(this, "RadioButton2", QStringLiteral("più documenti"));
  SpinEdit1 = CreaControllo<QSpinBox>(this, "SpinEdit1");
  SpinEdit1->setRange(0, 99999999);
  SpinEdit2 = CreaControllo<QSpinBox>(this, "SpinEdit2");
  SpinEdit2->setRange(0, 99999999);
  RadioButton3 =
      CreaControllo<QRadioButton>(this, "RadioButton3", QStringLiteral("TUTTI   i  documenti"));
  Label4 = CreaControllo<QLabel>(this, "Label4");
  auto* gruppo = CreaControllo<QGroupBox>(this, "GroupBox1", QStringLiteral(" Controlla "));
  GroupBox1 = gruppo;
  CheckBox_Piva = CreaControllo<QCheckBox>(
      gruppo, "CheckBox_Piva", QStringLiteral("La presenza della P. IVA o del Codice Fiscale"));
  CheckBox_Num = CreaControllo<QCheckBox>(
      gruppo, "CheckBox_Num", QStringLiteral("Corrispondenza fra Numero Documento e Progressivo"));
  CheckBox_Data = CreaControllo<QCheckBox>(
      gruppo, "CheckBox_Data", QStringLiteral("La continuità della Data del Documento"));
  LayoutFinestra(gruppo, {CheckBox_Piva, CheckBox_Num, CheckBox_Data});
  // The order of these three entries is the update choice handed to AggiornaDocumenti (0, 1, 2),
  // so moving an entry changes what the job does.
  RadioGroup2 = new platform::GruppoRadio(
      this, "RadioGroup2", QString(),
      {QStringLiteral("Dati Analisi ") +
           (tipo_ <= 4 ? QStringLiteral("Vendite") : QStringLiteral("Acquisti")),
       QStringLiteral("Aggiorna con le nuove domande i ") + DatiAggiuntivi(),
       QStringLiteral("Nei ") + DatiAggiuntivi() + QStringLiteral(" decodifica le risposte ")});
  Edit_Ric = CreaControllo<QLineEdit>(this, "Edit_Ric");
  Edit_Sost = CreaControllo<QLineEdit>(this, "Edit_Sost");
  CheckBox_CancXml = CreaControllo<QCheckBox>(this, "CheckBox_CancXml",
                                              QStringLiteral("Cancella anche il file XML"));
  const QString parola = ParolaLavoro(modo_);
  CheckBox_succ = CreaControllo<QCheckBox>(
      this, "CheckBox_succ",
      QStringLiteral("Effettuare più ") + parola + QStringLiteral(" in successione"));
  CheckBox_succ->setToolTip(QStringLiteral("Consente di effettuare più ") + parola +
                            QStringLiteral(" in successione senza uscire da questa finestra"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Cancella"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Aggiorna"));
  Button_Contr = CreaControllo<QPushButton>(this, "Button_Contr", QStringLiteral("Controlla"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn4 = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Help"));
  ProgressBar1 = CreaControllo<QProgressBar>(this, "ProgressBar1");
  LayoutFinestra(
      this,
      {Label4,
       LayoutRiga({CreaControllo<QLabel>(this, "LabelAnno", QStringLiteral("relativi all'anno:")),
                   SpinEdit3, platform::Elastico{}}),
       RadioGroup1, LayoutRiga({RadioButton1, SpinEdit4, Label5, platform::Elastico{}}),
       LayoutRiga({RadioButton2, CreaControllo<QLabel>(this, "LabelDal", QStringLiteral("dal N.")),
                   SpinEdit1, CreaControllo<QLabel>(this, "LabelAl", QStringLiteral("al N.")),
                   SpinEdit2, platform::Elastico{}}),
       RadioButton3, GroupBox1, RadioGroup2, LayoutRiga({Edit_Ric, Edit_Sost}), CheckBox_CancXml,
       CheckBox_succ, ProgressBar1,
       platform::RigaPulsanti({BitBtn1, BitBtn3, Button_Contr, BitBtn2, BitBtn4})});

  // What the mode shows.
  BitBtn1->setVisible(modo_ == 0);
  BitBtn3->setVisible(modo_ == 1 || modo_ == 2);
  Button_Contr->setVisible(modo_ == 3);
  GroupBox1->setVisible(modo_ == 3);
  RadioGroup2->setVisible(modo_ == 2);
  // In mode 1 the group is hidden but BitBtn3Click still reads its index, so it is fixed at 1
  // here; mode 2 starts at 0 and leaves the choice to the user.
  RadioGroup2->ImpostaItemIndex(modo_ == 1 ? 1 : 0);
  Edit_Ric->setVisible(modo_ == 2);
  Edit_Sost->setVisible(modo_ == 2);
  CheckBox_CancXml->setVisible(modo_ == 0 && DocTipoFattura(tipo_));
  // The tick is set whether or not the box is shown, which is why BitBtn1Click also tests that the
  // box is not hidden.
  CheckBox_CancXml->setChecked(tipo_ == TipoDocFattura);
  const ControlliDocumenti c = ControlliPredefiniti(tipo_);
  CheckBox_Piva->setChecked(c.PartitaIva);
  CheckBox_Num->setChecked(c.Numero);
  CheckBox_Data->setChecked(c.Data);
  const QString verbo =
      modo_ == 0 ? QStringLiteral("Cancella ")
                 : (modo_ == 3 ? QStringLiteral("Controlla ") : QStringLiteral("Aggiorna "));
  Label4->setText(verbo + NomePlurale(tipo_));
  Label4->setStyleSheet(
      modo_ == 0 ? QStringLiteral("color: red")
                 : (modo_ == 3 ? QStringLiteral("color: maroon") : QStringLiteral("color: blue")));
  ProgressBar1->setVisible(false);

  RiempiRadioBollettari(*RadioGroup1, ElencoNomiBollettari(tipo_), 192, true);
  RadioGroup1->setVisible(!BollettarioUnico(tipo_));
  RadioGroup1->ImpostaItemIndex(BollettarioPredefinito(tipo_));
  // The click handler is not connected yet, so serie_ and the current series are set by hand to
  // match the radio selected above.
  serie_ = BollettarioPredefinito(tipo_);
  ImpostaBollettario(tipo_, serie_);
  // Deletion starts on a single document, checking on all of them and the updates on a range.
  SpinEdit3->setValue(AnnoAttivo);
  (modo_ == 0 ? RadioButton1 : (modo_ == 3 ? RadioButton3 : RadioButton2))->setChecked(true);

  connect(SpinEdit3, &QSpinBox::valueChanged, this, &TFormCancDc::AggiornaNumeri);
  // serie_ changes first because AggiornaNumeri reads it, and the new series' parameters are
  // loaded before the numbers are worked out again.
  connect(RadioGroup1, &platform::GruppoRadio::Cliccato, this, [this](int serie) {
    serie_ = serie;
    ImpostaBollettario(tipo_, serie);
    CaricaParamDoc(tipo_, serie, NomeFileSysDoc(tipo_));
    AggiornaNumeri();
  });
  connect(RadioGroup2, &platform::GruppoRadio::Cliccato, this, &TFormCancDc::AggiornaTitolo);
  connect(SpinEdit4, &QSpinBox::valueChanged, this, &TFormCancDc::MostraAnteprima);
  // Moving from one button to another emits toggled for both, so the preview may be built twice;
  // it starts from an empty label each time, so the last run decides.
  for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3})
    connect(r, &QRadioButton::toggled, this, &TFormCancDc::MostraAnteprima);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormCancDc::BitBtn1Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormCancDc::BitBtn3Click);
  connect(Button_Contr, &QPushButton::clicked, this, &TFormCancDc::Button_ContrClick);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn4, &QPushButton::clicked, this, &TFormCancDc::BitBtn4Click);
  // Must precede AggiornaNumeri, which returns at once while this is false.
  pronta_ = true;
  AggiornaTitolo();
  AggiornaNumeri();
}

// In mode 1 the constructor has already set the group's index to 1, so the caption for the
// additional data comes out without a case of its own. In mode 2 the title follows the chosen
// entry: index 0 gives the analysis caption, 1 and 2 the other.
void TFormCancDc::AggiornaTitolo() {
  QString caption;
  if (modo_ == 0)
    caption = QStringLiteral("Cancella Documenti");
  else if (modo_ == 3)
    caption = QStringLiteral("Controllo dei dati dei Documenti");
  else if (RadioGroup2->ItemIndex() >= 1)
    caption = QStringLiteral("Aggiorna Dati Aggiuntivi Testata");
  else
    caption = QStringLiteral("Aggiorna Dati Analisi ") +
              (tipo_ <= 4 ? QStringLiteral("Vendite") : QStringLiteral("Acquisti"));
  QString titolo;
  PrefissoCaption(caption, titolo);
  setWindowTitle(titolo);
}

// Derives the number fields and the count from the next free number. With a next number of 121 the
// fields show 120 and conteggio_ is 120. With 1, or when no number can be read, the fields show 1
// but conteggio_ is 0, which makes the choice of all documents an empty range.
void TFormCancDc::AggiornaNumeri() {
  if (!pronta_) return;
  const std::optional<int> prossimo = ProssimoNumeroDoc(tipo_, SpinEdit3->value(), serie_);
  const int ultimo = std::max(1, prossimo ? *prossimo - 1 : 1);
  conteggio_ = prossimo ? std::max(0, *prossimo - 1) : 0;
  // Setting SpinEdit4 emits valueChanged, which leads to MostraAnteprima; the flag holds that back
  // so that the document is read once, at the end, with all the fields updated.
  pronta_ = false;
  SpinEdit1->setValue(ultimo);
  SpinEdit2->setValue(ultimo);
  SpinEdit4->setValue(ultimo);
  pronta_ = true;
  RadioButton3->setText(QStringLiteral("TUTTI   i  documenti (") + QString::number(conteggio_) +
                        QLatin1Char(')'));
  MostraAnteprima();
}

void TFormCancDc::MostraAnteprima() {
  if (!pronta_) return;
  RadioButton1->setText(RadioButton1->isChecked() ? QStringLiteral("solo il documento N.")
                                                  : QStringLiteral("un solo documento"));
  Label5->clear();
  if (RadioButton1->isChecked()) {
    const std::optional<Documento> d =
        LeggiDocumento(tipo_, SpinEdit3->value(), serie_, SpinEdit4->value());
    // The document must carry the number asked for, and a mark 'A' in either the key or the header
    // means it is deleted; otherwise the label stays empty.
    if (d && d->Numero == SpinEdit4->value() && d->Chiave.STATO1 != 'A' &&
        d->Testata.Stato2 != 'A') {
      const Rec_TestFatt2v& t = d->Testata.REC;
      // The printed number is added just when NUM_FATT differs from the number in the store, so
      // that the user sees both before acting.
      const QString numero = t.NUM_FATT != d->Numero
                                 ? QStringLiteral("N.") + NumeroDocStampa(t) + QStringLiteral(" - ")
                                 : QString();
      Label5->setText(numero + NomeIntestatarioDoc(t));
    }
  }
  // For a single document the label's text is the test: empty, it keeps the delete button
  // disabled. A range or the whole store has no preview, so there the button stays enabled.
  BitBtn1->setEnabled(!RadioButton1->isChecked() || !Label5->text().isEmpty());
}

// Fills the range from the chosen radio button; the callers must stop on false. A range from 10 to
// 5 is refused, and so is the whole store when conteggio_ is 0, since it gives 1 to 0.
bool TFormCancDc::Intervallo(int& primo, int& ultimo) const {
  if (RadioButton2->isChecked()) {
    primo = SpinEdit1->value();
    ultimo = SpinEdit2->value();
  } else if (RadioButton3->isChecked()) {
    primo = 1;
    ultimo = conteggio_;
  } else {
    primo = ultimo = SpinEdit4->value();
  }
  // Asked for the whole store alone, because a refusal shows a message to the user.
  if (RadioButton3->isChecked() && !AccessoOperazioniGlobali()) return false;
  return ultimo >= primo;
}

// When the window stays open the numbers are read again, since a deletion may have lowered the
// last number used; otherwise accept closes the dialog.
void TFormCancDc::DopoLavoro() {
  if (CheckBox_succ->isChecked())
    AggiornaNumeri();
  else
    accept();
}

void TFormCancDc::BitBtn1Click() {
  int primo = 0, ultimo = 0;
  if (!Intervallo(primo, ultimo)) return;
  // A hidden box counts as no, whatever its tick. isHidden looks at the box's own flag, so the
  // answer does not depend on whether the window itself is on screen.
  const bool xml = !CheckBox_CancXml->isHidden() && CheckBox_CancXml->isChecked();
  // The whole store goes by removing its files, so primo and ultimo are not passed; Intervallo has
  // still served to refuse an empty store or a restricted user.
  if (RadioButton3->isChecked())
    CancellaTuttiDocumenti(tipo_, SpinEdit3->value(), serie_, xml);
  else
    CancellaDocumentiIntervallo(tipo_, SpinEdit3->value(), serie_, primo, ultimo, xml);
  DopoLavoro();
}

void TFormCancDc::BitBtn3Click() {
  int primo = 0, ultimo = 0;
  if (!Intervallo(primo, ultimo)) return;
  // The lower bound turns a negative index, should the group return one, into choice 0. The two
  // texts are passed for every choice, and in mode 1 their fields are hidden.
  AggiornaDocumenti(tipo_, SpinEdit3->value(), serie_, primo, ultimo,
                    std::max(0, RadioGroup2->ItemIndex()), Edit_Ric->text(), Edit_Sost->text());
  DopoLavoro();
}

void TFormCancDc::Button_ContrClick() {
  int primo = 0, ultimo = 0;
  if (!Intervallo(primo, ultimo)) return;
  // The boxes as they stand now are used, so the user's ticks replace the type's defaults set by
  // the constructor.
  ControlliDocumenti c;
  c.PartitaIva = CheckBox_Piva->isChecked();
  c.Numero = CheckBox_Num->isChecked();
  c.Data = CheckBox_Data->isChecked();
  ControllaDocumenti(tipo_, SpinEdit3->value(), serie_, primo, ultimo, c);
  DopoLavoro();
}

void TFormCancDc::BitBtn4Click() {
  ApriHelp(PaginaHelpCancellaDocumenti(modo_, tipo_));
}

void ApriCancellaDocumenti(int tipoDocumento, int modo) {
  if (!ControllaAccesso(ModuloAccessoDocumento(tipoDocumento), true, true)) return;
  // The window works on the store it shows (its type, the year and series chosen in it) and
  // loads that type's parameter set; the type's current series comes back at the end.
  const int serieIniziale = BollettarioCorrente(tipoDocumento);
  // The constructor selects this same series but does not load its parameters, so the load has to
  // happen here, before the window exists.
  const int serie = BollettarioPredefinito(tipoDocumento);
  ImpostaBollettario(tipoDocumento, serie);
  CaricaParamDoc(tipoDocumento, serie, NomeFileSysDoc(tipoDocumento));
  TFormCancDc finestra(tipoDocumento, modo);
  platform::MostraModale(finestra);
  ImpostaBollettario(tipoDocumento, serieIniziale);
}

}  // namespace qo

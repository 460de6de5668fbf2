/*
 * Runs a backup on demand by lending the periodic backup engine a temporary set of global
 * settings. ApriSalvataggioDati loads the system settings, fills the window through Riempi and
 * lets RadioGroup2Click bring the controls in line with the mode. The save button turns the
 * controls into a DatiSalvataggioManuale with Leggi and passes it to EseguiSalvataggioManuale,
 * which swaps the globals, calls the engine and swaps them back. The globals are the only channel
 * to the engine, so nothing else may rely on them during the run. The last ordinary folder
 * outlives the window in CartellaSalvataggioManuale.
 */
#include "admin/backup/manual_backup_window.h"

#include "admin/backup/periodic_backup.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/settings/system_settings_file.h"
#include "foundation/text/text_hooks.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

namespace qo {

// Blank until an ordinary backup window has been closed; RadioGroup2Click then proposes the
// exchange folder instead.
QString CartellaSalvataggioManuale;

namespace {

const QString TestoBackup = QStringLiteral(
    "Consente di effettuare delle copie di salvataggio (backup) dei dati del programma");
const QString TestoScambio =
    QStringLiteral("Consente di effettuare lo scambio dei dati fra programmi attraverso "
                   "un’opportuna cartella");
// Serves both as tooltip and as title of the folder choice. Read with fromLatin1, so a character
// outside Latin-1 would come out garbled.
const char* const TitoliSfoglia[3] = {"Prima directory di salvataggio",
                                      "Seconda directory di salvataggio",
                                      "Terza directory di salvataggio"};
constexpr int ModuloAmministrazione = 17;

QString Pulito(const QString& testo) {
  return PulisciControlli(testo);
}

// Adds the new folder's name for choice 1 or 2, with a separator only where the path lacks one:
// "/mnt/usb" and "/mnt/usb/" with 1 both give "/mnt/usb/" followed by name A. With 0 or another
// value the path comes back with just its control characters cleaned.
QString ConNomeCartella(QString percorso, int nuovaCartella) {
  percorso = Pulito(percorso);
  if (nuovaCartella < 1 || nuovaCartella > 2) return percorso;
  if (!percorso.endsWith(QLatin1Char('\\')) && !percorso.endsWith(QLatin1Char('/')))
    percorso += QLatin1Char('/');
  return percorso + (nuovaCartella == 1 ? NomeCartellaSalvataggioA() : NomeCartellaSalvataggioB());
}

// Decodes a date key built as year * 500 + month * 35 + day. For 1012120: 1012120 / 500 = 2024,
// remainder 120; 120 / 35 = 3, remainder 15, so "15/03/2024". Zero, a negative key or an
// impossible date gives an empty text, which leaves the label blank.
QString DataChiave(int chiave) {
  if (chiave <= 0) return QString();
  const int anno = chiave / 500;
  const int resto = chiave % 500;
  const QDate d(anno, resto / 35, resto % 35);
  return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

}  // namespace

QString NomeCartellaSalvataggioA() {
  return TraduciFrase(QStringLiteral("Salvataggio ")) + NomeProdotto;
}

// The name follows the working date, so backups made on different working dates go to separate
// folders, while a second one on the same date updates the first.
QString NomeCartellaSalvataggioB() {
  return NomeCartellaSalvataggioA() + QLatin1Char(' ') + EtichettaDataLavoro();
}

QString CartellaScambioProgrammiSuperiore() {
  // The folder that the Windows installations keep at "C:\Tovk\": in the home folder here.
  return QDir::homePath() + QStringLiteral("/Tovk/");
}

QString CartellaScambioProgrammi() {
  return CartellaScambioProgrammiSuperiore() + QStringLiteral("Scambio/");
}

bool EseguiSalvataggioManuale(const DatiSalvataggioManuale& dati) {
  // Files other stations are writing may be copied half written: the person is told which
  // stations are connected (the backup goes on, as a copy of what is there).
  AvvisaUtentiCollegati();
  // The engine's settings the run changes, kept to be put back.
  const bool salvataggio = SalvataggioPeriodicoOk;
  const bool conferma = ConfermaSalvataggioOk;
  const bool ottimizza = SalvataggioOttimizzatoOk;
  const int giorni[3] = {GiorniSalvataggio1, GiorniSalvataggio2, GiorniSalvataggio3};
  const bool attive[3] = {SalvaCartella1Ok, SalvaCartella2Ok, SalvaCartella3Ok};
  const QString cartelle[3] = {CartellaSalvataggio1, CartellaSalvataggio2, CartellaSalvataggio3};
  const int azienda = NumeroAzienda;

  // mkdir makes one level only, so the parent comes first. The engine makes a new destination
  // inside a parent that must already exist: without this step the first exchange copy would have
  // no "Scambio" folder to go into.
  if (dati.modo == 1 && !QFileInfo(CartellaScambioProgrammi()).isDir()) {
    QDir().mkdir(CartellaScambioProgrammiSuperiore());
    QDir().mkdir(CartellaScambioProgrammi());
  }
  // The engine returns at once when this is off. From here to the last restoring line there must
  // be no early return, or the settings of the run would stay in force.
  SalvataggioPeriodicoOk = true;
  // The person has already pressed the save button, so the engine's question for each destination
  // is skipped.
  ConfermaSalvataggioOk = false;
  SalvataggioOttimizzatoOk = dati.ottimizza;
  // The engine saves a folder when today - last date - days is not negative. A folder saved today
  // with an interval of 7 gives -7 and would be left out; with 0 it gives 0 and runs.
  GiorniSalvataggio1 = GiorniSalvataggio2 = GiorniSalvataggio3 = 0;
  NumeroAzienda = 0;
  // TipoSalvataggioCartella3 is not replaced, so a chosen third folder still follows it: 1 adds
  // the month to the folder name, 2 copies by the list file.
  SalvaCartella1Ok = dati.cartella[0];
  SalvaCartella2Ok = dati.cartella[1];
  SalvaCartella3Ok = dati.cartella[2];
  CartellaSalvataggio1 = ConNomeCartella(dati.percorso[0], dati.nuovaCartella);
  CartellaSalvataggio2 = ConNomeCartella(dati.percorso[1], dati.nuovaCartella);
  CartellaSalvataggio3 = ConNomeCartella(dati.percorso[2], dati.nuovaCartella);

  // The argument true marks a manual run, which goes ahead even when the file that blocks
  // automatic backups is present.
  const EsitoSalvataggioPeriodico esito = EseguiSalvataggioPeriodico(true);

  // Only the settings replaced above are put back. DataSalvataggio1..3 and UltimoSalvataggioTesto,
  // which the engine updates for a saved folder, keep their new values.
  SalvataggioPeriodicoOk = salvataggio;
  ConfermaSalvataggioOk = conferma;
  SalvataggioOttimizzatoOk = ottimizza;
  GiorniSalvataggio1 = giorni[0];
  GiorniSalvataggio2 = giorni[1];
  GiorniSalvataggio3 = giorni[2];
  SalvaCartella1Ok = attive[0];
  SalvaCartella2Ok = attive[1];
  SalvaCartella3Ok = attive[2];
  CartellaSalvataggio1 = cartelle[0];
  CartellaSalvataggio2 = cartelle[1];
  CartellaSalvataggio3 = cartelle[2];
  NumeroAzienda = azienda;

  // A run that could not save a chosen folder never ends as a finished backup.
  const bool riuscito = !esito.fallito && esito.salvate != 0;
  // salvate is a bit mask (1, 2 and 4 for folders 1, 2 and 3). It stays 0 without fallito when
  // there was nothing to do, for example with no folder chosen or a blank path, hence the two
  // conditions above.
  if (riuscito)
    MostraTesto(QStringLiteral("Salvataggio Dati terminato"));
  else
    MostraErrore(QStringLiteral("Salvataggio Dati non riuscito: nessuna copia completa è stata "
                                "fatta"));
  return riuscito;
}

// The radio buttons and check boxes are connected through clicked, which Qt emits for the person's
// action but not for setChecked. Code that changes them must therefore call RadioGroup2Click or
// RadioButton1Click itself.
TFormSavPer::TFormSavPer(QWidget* genitore) : QDialog(genitore) {
  using platform::CreaControllo;
  setObjectName(QStringLiteral("TFormSavPer"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QStringLiteral("Salvataggi Dati"));

  RadioGroup2 = new platform::GruppoRadio(
      this, "RadioGroup2", QString(),
      {QStringLiteral("Copie di salvataggio"), QStringLiteral("Scambio dati fra programmi")}, 2);
  Label1 = CreaControllo<QLabel>(this, "Label1", TestoBackup);
  Label1->setWordWrap(true);
  CheckBox14 = CreaControllo<QCheckBox>(this, "CheckBox14",
                                        QStringLiteral("Ottimizzare controllando la data di "
                                                       "archiviazione"));
  // Built without entries: they contain the folder names, which Riempi works out each time.
  RadioGroup1 = new platform::GruppoRadio(this, "RadioGroup1",
                                          QStringLiteral(" Creare una nuova cartella "));
  auto* GroupBox2 = CreaControllo<QGroupBox>(
      this, "GroupBox2", QStringLiteral(" Selezionare una cartella o un percorso di salvataggio  "));
  auto* griglia = new QGridLayout(GroupBox2);
  const char* nomiRadio[3] = {"RadioButton1", "RadioButton2", "RadioButton3"};
  const char* nomiEdit[3] = {"Edit11", "Edit12", "Edit13"};
  const char* nomiSfoglia[3] = {"BitBtn6", "BitBtn7", "BitBtn8"};
  const char* nomiData[3] = {"Label20", "Label21", "Label22"};
  for (int i = 0; i < 3; ++i) {
    // Sibling radio buttons exclude each other in Qt, so at most one of the three folders is
    // chosen for a run.
    RadioButton[i] = CreaControllo<QRadioButton>(GroupBox2, nomiRadio[i],
                                                 QStringLiteral("Cartella ") + QString::number(i + 1));
    Edit[i] = CreaControllo<QLineEdit>(GroupBox2, nomiEdit[i]);
    Edit[i]->setMinimumWidth(380);
    BitBtnSfoglia[i] = CreaControllo<QPushButton>(GroupBox2, nomiSfoglia[i], QStringLiteral("..."));
    BitBtnSfoglia[i]->setToolTip(QString::fromLatin1(TitoliSfoglia[i]));
    LabelData[i] = CreaControllo<QLabel>(GroupBox2, nomiData[i]);
    LabelData[i]->setMinimumWidth(80);
    griglia->addWidget(RadioButton[i], i, 0);
    griglia->addWidget(Edit[i], i, 1);
    griglia->addWidget(BitBtnSfoglia[i], i, 2);
    griglia->addWidget(LabelData[i], i, 3);
    connect(RadioButton[i], &QRadioButton::clicked, this, &TFormSavPer::RadioButton1Click);
    // i is captured by value because the click comes long after the loop has ended.
    connect(BitBtnSfoglia[i], &QPushButton::clicked, this, [this, i] { Sfoglia(i); });
  }
  CheckBox1 = CreaControllo<QCheckBox>(
      this, "CheckBox1", QStringLiteral("Visualizzare le cartelle di salvataggio periodico"));
  griglia->addWidget(CheckBox1, 3, 0, 1, 4);

  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Salva"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Help"));
  PanelPulsanti = CreaControllo<QWidget>(this, "Panel1");
  PanelPulsanti->setLayout(platform::RigaPulsanti({BitBtn3, BitBtn1, BitBtn2}));
  platform::LayoutFinestra(this, {RadioGroup2, Label1, CheckBox14, RadioGroup1, GroupBox2,
                                  platform::Elastico{}, PanelPulsanti});

  connect(BitBtn1, &QPushButton::clicked, this, &TFormSavPer::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormSavPer::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormSavPer::BitBtn3Click);
  connect(RadioGroup2, &platform::GruppoRadio::Cliccato, this, &TFormSavPer::RadioGroup2Click);
  // Shares the slot of the mode choice, since both decide which rows are visible and which path
  // the first one proposes.
  connect(CheckBox1, &QCheckBox::clicked, this, &TFormSavPer::RadioGroup2Click);
}

// Sets values only. RadioGroup2Click must follow, to settle visibility, the first path and the
// save button. If several flags in dati.cartella are on, the last one stays checked.
void TFormSavPer::Riempi(const DatiSalvataggioManuale& dati) {
  RadioGroup2->ImpostaItemIndex(dati.modo);
  CheckBox14->setChecked(dati.ottimizza);
  // The entries go in before the index, which refers to them.
  RadioGroup1->ImpostaVoci({QStringLiteral("No"),
                            QStringLiteral("Si, crea la cartella \"") + NomeCartellaSalvataggioA() +
                                QLatin1Char('"'),
                            QStringLiteral("Si, crea la cartella \"") + NomeCartellaSalvataggioB() +
                                QLatin1Char('"')});
  RadioGroup1->ImpostaItemIndex(dati.nuovaCartella);
  for (int i = 0; i < 3; ++i) {
    RadioButton[i]->setChecked(dati.cartella[i]);
    Edit[i]->setText(dati.percorso[i]);
  }
  CheckBox1->setChecked(dati.cartellePeriodiche);
}

DatiSalvataggioManuale TFormSavPer::Leggi() const {
  DatiSalvataggioManuale dati;
  dati.modo = RadioGroup2->ItemIndex();
  dati.ottimizza = CheckBox14->isChecked();
  // A negative index, with no entry selected, counts as 0: no new folder.
  dati.nuovaCartella = qMax(0, RadioGroup1->ItemIndex());
  for (int i = 0; i < 3; ++i) {
    dati.cartella[i] = RadioButton[i]->isChecked();
    // The paths of hidden or unchosen rows are read too; they do no harm because the engine skips
    // a folder whose flag is off.
    dati.percorso[i] = Edit[i]->text();
  }
  dati.cartellePeriodiche = CheckBox1->isChecked();
  return dati;
}

void TFormSavPer::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // A spontaneous event comes from the window system, such as a restore after minimising; skipping
  // it keeps the zoom from being applied again to a window already scaled.
  if (!evento->spontaneous()) FormShow();
}

void TFormSavPer::FormShow() {
  ApplicaColoriFinestra(*this, PanelPulsanti);
  ScalaFinestraZoom(*this);
}

// Shows the browse button just on the chosen row and enables saving only when a row is chosen.
void TFormSavPer::RadioButton1Click() {
  bool scelta = false;
  for (int i = 0; i < 3; ++i) {
    scelta = scelta || RadioButton[i]->isChecked();
    BitBtnSfoglia[i]->setVisible(RadioButton[i]->isChecked());
  }
  BitBtn1->setEnabled(scelta);
}

// Rows 2 and 3 appear only in backup mode with the periodic folders shown. Each call writes the
// first path again, so a text typed there is replaced when the mode or the check box changes.
void TFormSavPer::RadioGroup2Click() {
  const bool backup = RadioGroup2->ItemIndex() == 0;
  RadioGroup1->setEnabled(backup);
  CheckBox1->setVisible(backup);
  const bool periodiche = backup && CheckBox1->isChecked();
  for (int i = 1; i < 3; ++i) {
    RadioButton[i]->setVisible(periodiche);
    Edit[i]->setVisible(periodiche);
  }
  for (QLabel* l : LabelData) l->setVisible(periodiche);
  // The exchange copy has a fixed form: first row, exchange folder, new folder with name A.
  // RadioGroup1 is disabled but Leggi still reads its index, so it has to be set here.
  if (!backup) {
    Label1->setText(TestoScambio);
    RadioButton[0]->setChecked(true);
    Edit[0]->setText(CartellaScambioProgrammi());
    RadioGroup1->ImpostaItemIndex(1);
  } else {
    Label1->setText(TestoBackup);
  }
  // The first path is the periodic folder 1 when the periodic folders are shown, the exchange
  // folder in exchange mode, otherwise the last manual folder.
  if (CheckBox1->isChecked() && backup)
    Edit[0]->setText(CartellaSalvataggio1);
  else if (!backup)
    Edit[0]->setText(CartellaScambioProgrammi());
  else
    Edit[0]->setText(TestoVuoto(CartellaSalvataggioManuale) ? CartellaScambioProgrammi()
                                                            : CartellaSalvataggioManuale);
  // A folder hidden by the mode cannot stay chosen.
  for (int i = 1; i < 3; ++i)
    if (!periodiche && RadioButton[i]->isChecked()) RadioButton[0]->setChecked(true);
  // Comes last, because the checks changed above emit no clicked and the browse and save buttons
  // would keep their old state.
  RadioButton1Click();
}

void TFormSavPer::Sfoglia(int indice) {
  const QString scelta = platform::Porta().ScegliCartella(
      QString::fromLatin1(TitoliSfoglia[indice]), Edit[indice]->text());
  // An empty answer means no folder was picked, and the path already there stays.
  if (!scelta.isEmpty()) Edit[indice]->setText(scelta);
}

void TFormSavPer::BitBtn1Click() {
  // The progress lines of a run let events through, so a second click could start another run
  // inside the first, which would take the temporary settings for the real ones.
  BitBtn1->setEnabled(false);
  EseguiSalvataggioManuale(Leggi());
  // The window closes whether or not the backup succeeded; the outcome has already been shown.
  accept();
}

void TFormSavPer::BitBtn2Click() {
  reject();
}

void TFormSavPer::BitBtn3Click() {
  ApriHelp(QStringLiteral("utilita\\salvataggio_dati.html"));
}

void ApriSalvataggioDati() {
  if (!ControllaAccesso(ModuloAmministrazione, false, true)) return;
  TFormSavPer finestra;
  // Loads the settings before they are copied into dati, so the window shows the folders as
  // stored.
  LoadDatiSistema();
  DatiSalvataggioManuale dati;
  dati.percorso[0] = CartellaSalvataggio1;
  dati.percorso[1] = CartellaSalvataggio2;
  dati.percorso[2] = CartellaSalvataggio3;
  // With type 2 the window opens on the periodic folders with the third one chosen. With other
  // types no row is chosen, and saving stays disabled until the person picks one.
  dati.cartellePeriodiche = TipoSalvataggioCartella3 == 2;
  dati.cartella[2] = TipoSalvataggioCartella3 == 2;
  finestra.Riempi(dati);
  const int date[3] = {DataSalvataggio1, DataSalvataggio2, DataSalvataggio3};
  for (int i = 0; i < 3; ++i) finestra.LabelData[i]->setText(DataChiave(date[i]));
  // Replaces the first path set by Riempi where the mode calls for another, and hides the rows not
  // in use.
  finestra.RadioGroup2Click();
  QString titolo;
  PrefissoCaption(finestra.windowTitle(), titolo);
  finestra.setWindowTitle(titolo);
  platform::MostraModale(finestra);
  // Remembered even when the window was closed without saving. In the other modes the first field
  // holds the exchange folder or the periodic folder 1, which must not become the manual default.
  if (finestra.RadioGroup2->ItemIndex() == 0 && !finestra.CheckBox1->isChecked())
    CartellaSalvataggioManuale = finestra.Edit[0]->text();
}

}  // namespace qo

/*
 * Runs the window that reads a certified mailbox, either for the notices that update a summary of
 * invoices or for received invoices to import. The constructor builds the controls and fills them
 * from the mode's remembered values; after that the controls hold the state, and DatiFinestra
 * reads them afresh for each action. A download corrects those values by the visibility rules,
 * hands them to the reader, then shows and saves the log and may start the import. The same rules
 * serve the offline analysis of a saved log. ScaricaDatiPecSdi opens the window, copies the
 * summary rows back to the caller and reports whether the last run succeeded.
 */
#include "einvoice/mailbox/pec_reader_window.h"

#include "documents/store/document_records.h"
#include "documents/types/document_type_codes.h"
#include "einvoice/data/phase_record.h"
#include "einvoice/einvoice_commands.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/windows/search_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>

namespace qo {

using platform::CreaControllo;
using platform::LayoutColonna;
using platform::LayoutRiga;

namespace {

QString Ora() {
  return AdessoPc().time().toString(QStringLiteral("hh:mm:ss"));
}

// A QSpinBox starts with the range 0 to 99 and clamps what lies outside, so a message number such
// as 1500 would be changed without this wider range.
QSpinBox* CampoNumeroPec(QWidget* g, const char* nome) {
  auto* s = CreaControllo<QSpinBox>(g, nome);
  s->setRange(-99999999, 99999999);
  return s;
}

QDateEdit* Data(QWidget* g, const char* nome) {
  auto* d = CreaControllo<QDateEdit>(g, nome);
  d->setCalendarPopup(true);
  d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  return d;
}

// Saves a run's log in the temporary folder under the next free run number.
void SalvaLogRun(const QStringList& log) {
  // The counter lives outside the window, so its numbers go on when the window is opened again. It
  // is padded to two digits: 7 gives "Log_pec_SdI_07.tmp". That is a different name from the
  // "Log_pec_SdI.tmp" read by Button_DebugClick.
  ++ContatoreLogPec;
  const QString nome =
      QStringLiteral("Log_pec_SdI_%1.tmp").arg(ContatoreLogPec, 2, 10, QLatin1Char('0'));
  platform::SalvaRigheTesto(QDir(DirTmp).filePath(nome), log);
}

}  // namespace

// CreaControlli has to come first, because everything after it uses the control pointers it sets.
// riepilogo may be null, and the list then stays empty.
TFormDtPecSdi::TFormDtPecSdi(ModoLetturaPec modo, const QList<QStringList>* riepilogo, int anno,
                             QWidget* parent)
    : FinestraModale(parent, "TFormDtPecSdi", QString()), modo_(modo) {
  anno_ = anno;
  CreaControlli();
  QString caption;
  PrefissoCaption(modo == ModoLetturaPec::Notifiche
                      ? QStringLiteral("Scarica i dati delle FE dalla pec leggendo le mail "
                                       "inviate dal SdI")
                      : QStringLiteral("Scarica dalla pec le FE ricevute"),
                  caption);
  setWindowTitle(caption);
  // The runs work on elenco_, not on the caller's list; ScaricaDatiPecSdi copies the rows back
  // after the window closes.
  if (riepilogo) elenco_ = CopiaElencoRiepilogo(*riepilogo);
  MostraElenco();
  const bool notifiche = modo == ModoLetturaPec::Notifiche;
  // Hiding a tab keeps its widgets alive, so MostraLog and MostraElenco can fill them in either
  // mode.
  PageControl1->setTabVisible(PageControl1->indexOf(TabLog), false);
  PageControl1->setTabVisible(PageControl1->indexOf(TabDati), notifiche);
  CheckBox_Notif->setVisible(notifiche);
  Label_Dir->setText(QStringLiteral("Cartella: ") + CartellaFeRicevute);
  Label_Anno->setText(QStringLiteral("Anno: %1").arg(anno_));
  const bool seconda = SecondaPecOk;
  Label_pec12->setVisible(seconda);
  ComboBox_pec12->setVisible(seconda);
  // Accounts 2 and 3 become entries 0 and 1, the order NumeroContoPec relies on. Both are added
  // even when the box is hidden.
  for (int k : {2, 3}) {
    const QString base = k == 2 ? QStringLiteral("la pec 1") : QStringLiteral("la pec 2");
    ComboBox_pec12->addItem(AccountTipoInvio[k] == 3 ? base + QStringLiteral("   ") + AccountNome[k]
                                                     : base);
  }
  ComboBox_pec12->setCurrentIndex(0);
  // The file is looked for only here; one created while the window is open does not bring up the
  // button.
  Button_Debug->setVisible(QFileInfo::exists(QDir(DirTmp).filePath(QStringLiteral("Log_pec_SdI.tmp"))));
  Button_ListaCart->setVisible(true);
  ListBox1_Cart->setVisible(false);
  ParametriPec p = CaricaParametriPec(modo);
  GroupBox_Cartella->setTitle(notifiche
                                  ? QStringLiteral(" Cartella dalla pec da cui scaricare i dati ")
                                  : QStringLiteral(" Cartella dalla pec da cui scaricare le FE Ricevute "));
  Button_Scarica->setText(notifiche ? QStringLiteral("Scarica i dati dalla pec")
                                    : QStringLiteral("Scarica le FE dalla pec"));
  Button_Scarica->setToolTip(notifiche ? QStringLiteral("Scarica i dati delle FE dalla pec leggendo "
                                                        "le mail inviate dal SdI")
                                       : QStringLiteral("Scarica le FE Ricevute dalla pec"));
  // The purchase group: in notices mode only with one certified mailbox.
  if (notifiche) {
    // With two certified mailboxes the notices' reading takes no purchases, so the group is hidden
    // and the option cleared, whatever value was remembered.
    GroupBox_Acqu->setVisible(!seconda);
    if (seconda) p.scaricaAcquisti = false;
  } else {
    CheckBox_ScarAcqu->setVisible(false);
    // The box is hidden but its value still counts: in this mode AggiornaVisibilitaFiltri shows
    // the download button only when scaricaAcquisti is true.
    p.scaricaAcquisti = true;
  }
  if (p.cartella.trimmed().isEmpty()) p.cartella = QStringLiteral("INBOX");
  if (p.numeroUltime == 0) p.numeroUltime = 30;
  // The controls must be filled before the rules run, because ApplicaVisibilita reads its values
  // from them and not from p.
  ImpostaDatiFinestra(p);
  ApplicaVisibilita();
  ProgressBar1->setVisible(false);
  Memo_Og->setVisible(false);
  PageControl1->setCurrentWidget(TabParametri);
}

// Builds the controls and their layouts, and connects the signals at the end. No values are set
// here, so the constructor's later filling of the folder field already triggers the connected
// textChanged.
void TFormDtPecSdi::CreaControlli() {
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  TabParametri = CreaControllo<QWidget>(PageControl1, "TabParametri");
  TabDati = CreaControllo<QWidget>(PageControl1, "TabDati");
  TabLog = CreaControllo<QWidget>(PageControl1, "TabLog");
  TabHelp = CreaControllo<QWidget>(PageControl1, "TabHelp");
  PageControl1->addTab(TabParametri, QStringLiteral("Parametri"));
  PageControl1->addTab(TabDati, QStringLiteral("Dati"));
  PageControl1->addTab(TabLog, QStringLiteral("Log"));
  PageControl1->addTab(TabHelp, QStringLiteral("Help"));

  QWidget* t = TabParametri;
  GroupBox_Cartella = CreaControllo<QGroupBox>(t, "GroupBox_Cartella");
  auto* etichettaCartella = CreaControllo<QLabel>(GroupBox_Cartella, "Label_Cartella",
                                                  QStringLiteral("Cartella sulla pec"));
  Edit_InfoBox = CreaControllo<QLineEdit>(GroupBox_Cartella, "Edit_InfoBox");
  Button_ListaCart = CreaControllo<QPushButton>(GroupBox_Cartella, "Button_ListaCart",
                                                QStringLiteral("Mostra elenco cartelle pec"));
  ListBox1_Cart = CreaControllo<QListWidget>(GroupBox_Cartella, "ListBox1_Cart");
  ListBox1_Cart->setMaximumHeight(90);
  Button1 = CreaControllo<QPushButton>(GroupBox_Cartella, "Button1",
                                       QStringLiteral("Mostra il totale delle mail"));
  Label_Tot = CreaControllo<QLabel>(GroupBox_Cartella, "Label_Tot");
  Label_pec12 = CreaControllo<QLabel>(GroupBox_Cartella, "Label_pec12", QStringLiteral("Utilizzare"));
  ComboBox_pec12 = CreaControllo<QComboBox>(GroupBox_Cartella, "ComboBox_pec12");
  platform::LayoutFinestra(
      GroupBox_Cartella,
      {LayoutRiga({etichettaCartella, Edit_InfoBox, Label_pec12, ComboBox_pec12}),
       LayoutRiga({Button_ListaCart, Button1, Label_Tot, platform::Elastico{}}), ListBox1_Cart});

  GroupBox_Filtri = CreaControllo<QGroupBox>(
      t, "GroupBox_Filtri", QStringLiteral(" Filtri per velocizzare il controllo delle mail "));
  CheckBox_Ultm = CreaControllo<QCheckBox>(GroupBox_Filtri, "CheckBox_Ultm",
                                           QStringLiteral("Controlla le ultime ..."));
  Sp_Ultm = CampoNumeroPec(GroupBox_Filtri, "Sp_Ultm");
  Label_mail = CreaControllo<QLabel>(GroupBox_Filtri, "Label_mail", QStringLiteral("mail"));
  CheckBox_DaN = CreaControllo<QCheckBox>(GroupBox_Filtri, "CheckBox_DaN",
                                          QStringLiteral("Controlla da ..."));
  Sp_Da = CampoNumeroPec(GroupBox_Filtri, "Sp_Da");
  Label_a = CreaControllo<QLabel>(GroupBox_Filtri, "Label_a", QStringLiteral("   a  "));
  Sp_A = CampoNumeroPec(GroupBox_Filtri, "Sp_A");
  CheckBox_Dal = CreaControllo<QCheckBox>(GroupBox_Filtri, "CheckBox_Dal",
                                          QStringLiteral("Controlla dal ... "));
  DateTimePicker_Dal = Data(GroupBox_Filtri, "DateTimePicker_Dal");
  CheckBox_Al = CreaControllo<QCheckBox>(GroupBox_Filtri, "CheckBox_Al", QStringLiteral("al ... "));
  DateTimePicker_Al = Data(GroupBox_Filtri, "DateTimePicker_Al");
  Button_Oggi = CreaControllo<QPushButton>(GroupBox_Filtri, "Button_Oggi", QStringLiteral("Oggi"));
  CheckBox_Auto = CreaControllo<QCheckBox>(GroupBox_Filtri, "CheckBox_Auto",
                                           QStringLiteral("Auto incremento"));
  Sp_Auto = CampoNumeroPec(GroupBox_Filtri, "Sp_Auto");
  Label_Auto = CreaControllo<QLabel>(GroupBox_Filtri, "Label_Auto",
                                     QStringLiteral("giorni di anticipo"));
  platform::LayoutFinestra(
      GroupBox_Filtri,
      {LayoutRiga({CheckBox_Ultm, Sp_Ultm, Label_mail, platform::Elastico{}}),
       LayoutRiga({CheckBox_DaN, Sp_Da, Label_a, Sp_A, platform::Elastico{}}),
       LayoutRiga({CheckBox_Dal, DateTimePicker_Dal, CheckBox_Al, DateTimePicker_Al, Button_Oggi,
                   platform::Elastico{}}),
       LayoutRiga({CheckBox_Auto, Sp_Auto, Label_Auto, platform::Elastico{}})});

  CheckBox_Lette = CreaControllo<QCheckBox>(
      t, "CheckBox_Lette", QStringLiteral("Segna lette tutte le mail relative alle FE"));
  CheckBox_Notif = CreaControllo<QCheckBox>(t, "CheckBox_Notif", QStringLiteral("Scarica le Notifiche"));
  GroupBox_Acqu = CreaControllo<QGroupBox>(t, "GroupBox_Acqu");
  CheckBox_ScarAcqu = CreaControllo<QCheckBox>(GroupBox_Acqu, "CheckBox_ScarAcqu",
                                               QStringLiteral("Scaricare anche le Fatture di acquisto"));
  CheckBox_ImpAcqu = CreaControllo<QCheckBox>(
      GroupBox_Acqu, "CheckBox_ImpAcqu",
      QStringLiteral("Importa le fatture scaricate in modo automatico"));
  CheckBox_Conf = CreaControllo<QCheckBox>(GroupBox_Acqu, "CheckBox_Conf", QStringLiteral("con conferma"));
  Button_ImpFE = CreaControllo<QPushButton>(GroupBox_Acqu, "Button_ImpFE",
                                            QStringLiteral("Importa Fatture"));
  Label_Dir = CreaControllo<QLabel>(GroupBox_Acqu, "Label_Dir");
  Label_Anno = CreaControllo<QLabel>(GroupBox_Acqu, "Label_Anno");
  platform::LayoutFinestra(GroupBox_Acqu,
                           {CheckBox_ScarAcqu, LayoutRiga({CheckBox_ImpAcqu, CheckBox_Conf,
                                                           platform::Elastico{}}),
                            LayoutRiga({Button_ImpFE, Label_Dir, Label_Anno, platform::Elastico{}})});

  Button_Scarica = CreaControllo<QPushButton>(t, "Button_Scarica");
  Button_SalvaPar = CreaControllo<QPushButton>(t, "Button_SalvaPar", QStringLiteral("Salva Parametri"));
  Button_Debug = CreaControllo<QPushButton>(t, "Button_Debug", QStringLiteral("Debug"));
  Button_Debug->setToolTip(
      QStringLiteral("Analizza il file di log 'Log_pec_SdI.tmp' nella cartella tmp"));
  Button_SalvaConfig = CreaControllo<QPushButton>(t, "Button_SalvaConfig", QStringLiteral("Memorizza"));
  Button_SalvaConfig->setToolTip(
      QStringLiteral("Memorizza la configurazione dei parametri utilizzati nella finestra"));
  Button_CaricaConfig = CreaControllo<QPushButton>(t, "Button_CaricaConfig", QStringLiteral("Carica"));
  Button_CaricaConfig->setToolTip(
      QStringLiteral("Carica una configurazione precedentemente memorizzata"));
  ProgressBar1 = CreaControllo<QProgressBar>(t, "ProgressBar1");
  Memo_Og = CreaControllo<QPlainTextEdit>(t, "Memo_Og");
  Memo_Og->setReadOnly(true);
  platform::LayoutFinestra(
      t, {GroupBox_Cartella, GroupBox_Filtri, LayoutRiga({CheckBox_Lette, CheckBox_Notif,
                                                          platform::Elastico{}}),
          GroupBox_Acqu,
          LayoutRiga({Button_Scarica, Button_SalvaPar, Button_SalvaConfig, Button_CaricaConfig,
                      Button_Debug, platform::Elastico{}}),
          ProgressBar1, Memo_Og});

  // The size of one cell is only a start; MostraElenco fits the grid to the rows.
  JvSg = platform::CreaGriglia(TabDati, "JvSg", 1, 1, 0);
  platform::LayoutFinestra(TabDati, {JvSg});
  RichEdit_Log = CreaControllo<QPlainTextEdit>(TabLog, "RichEdit_Log");
  platform::LayoutFinestra(TabLog, {RichEdit_Log});
  RichEdit_Help = CreaControllo<QTextEdit>(TabHelp, "RichEdit_Help");
  RichEdit_Help->setReadOnly(true);
  platform::LayoutFinestra(TabHelp, {RichEdit_Help});

  Button_Help = CreaControllo<QPushButton>(this, "Button_Help", QStringLiteral("Help"));
  Button_Chiudi = CreaControllo<QPushButton>(this, "Button_Chiudi", QStringLiteral("&Chiudi"));
  platform::LayoutFinestra(this, {PageControl1, platform::RigaPulsanti({Button_Help, Button_Chiudi})});
  resize(900, 720);

  connect(Button_Scarica, &QPushButton::clicked, this, &TFormDtPecSdi::Button_ScaricaClick);
  connect(Button_ListaCart, &QPushButton::clicked, this, &TFormDtPecSdi::Button_ListaCartClick);
  // The explicit call is for a click on the folder already in the field: setting the same text
  // emits no textChanged.
  connect(ListBox1_Cart, &QListWidget::itemClicked, this, [this](QListWidgetItem* voce) {
    Edit_InfoBox->setText(voce->text());
    ApplicaVisibilita();
  });
  connect(Button1, &QPushButton::clicked, this, &TFormDtPecSdi::Button1Click);
  connect(Button_Oggi, &QPushButton::clicked, this, &TFormDtPecSdi::Button_OggiClick);
  connect(Button_ImpFE, &QPushButton::clicked, this, &TFormDtPecSdi::Button_ImpFEClick);
  connect(Button_SalvaPar, &QPushButton::clicked, this, &TFormDtPecSdi::Button_SalvaParClick);
  connect(Button_Debug, &QPushButton::clicked, this, &TFormDtPecSdi::Button_DebugClick);
  connect(Button_SalvaConfig, &QPushButton::clicked, this, &TFormDtPecSdi::Button_SalvaConfigClick);
  connect(Button_CaricaConfig, &QPushButton::clicked, this, &TFormDtPecSdi::Button_CaricaConfigClick);
  connect(Button_Help, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("vendite\\scarica_dati_pec_vendite.html")); });
  // The dialog's result is not used. ScaricaDatiPecSdi judges the outcome by RunAvviato and
  // ErroreRun, so closing the window this way does not by itself mean success.
  connect(Button_Chiudi, &QPushButton::clicked, this, &QDialog::accept);
  // The download button depends on the folder being filled in, so it must follow each change of
  // the text.
  connect(Edit_InfoBox, &QLineEdit::textChanged, this, [this] { ApplicaVisibilita(); });
  // The signal is clicked and not toggled: setChecked does not emit it, so the correction that
  // ApplicaVisibilita makes to CheckBox_Al does not call back into the rules.
  for (QCheckBox* c : {CheckBox_Ultm, CheckBox_Dal, CheckBox_Al, CheckBox_DaN, CheckBox_Auto,
                       CheckBox_ImpAcqu, CheckBox_ScarAcqu, CheckBox_Conf})
    connect(c, &QCheckBox::clicked, this, &TFormDtPecSdi::CheckBox_DalClick);
}

// Reads hidden controls as well, so a ticked box counts even if the user can't see it. Code that
// starts a run must pass the result through AggiornaVisibilitaFiltri and ParametriRun. The two
// dates are always valid here, since a QDateEdit has no empty state.
ParametriPec TFormDtPecSdi::DatiFinestra() const {
  ParametriPec p;
  p.cartella = Edit_InfoBox->text();
  // A box with no selection has index -1, which becomes the first mailbox.
  p.account = qMax(0, ComboBox_pec12->currentIndex());
  p.ultime = CheckBox_Ultm->isChecked();
  p.numeroUltime = Sp_Ultm->value();
  p.daNumero = CheckBox_DaN->isChecked();
  p.da = Sp_Da->value();
  p.a = Sp_A->value();
  p.dal = CheckBox_Dal->isChecked();
  p.dataDal = DateTimePicker_Dal->date();
  p.al = CheckBox_Al->isChecked();
  p.dataAl = DateTimePicker_Al->date();
  p.autoIncremento = CheckBox_Auto->isChecked();
  p.giorniAuto = Sp_Auto->value();
  p.segnaLette = CheckBox_Lette->isChecked();
  p.scaricaAcquisti = CheckBox_ScarAcqu->isChecked();
  p.importaAuto = CheckBox_ImpAcqu->isChecked();
  p.conferma = CheckBox_Conf->isChecked();
  p.notifiche = CheckBox_Notif->isChecked();
  return p;
}

// Fills the controls without applying the visibility rules, so callers follow it with
// ApplicaVisibilita.
void TFormDtPecSdi::ImpostaDatiFinestra(const ParametriPec& p) {
  // If the text changes, textChanged runs ApplicaVisibilita at once, while the other controls
  // still hold their old values. The lines below then set each of them from p, which that early
  // call can't alter.
  Edit_InfoBox->setText(p.cartella.trimmed());
  // A choice beyond the entries of the list leaves the current one selected.
  if (p.account < ComboBox_pec12->count()) ComboBox_pec12->setCurrentIndex(p.account);
  CheckBox_Ultm->setChecked(p.ultime);
  Sp_Ultm->setValue(p.numeroUltime);
  CheckBox_DaN->setChecked(p.daNumero);
  Sp_Da->setValue(p.da);
  Sp_A->setValue(p.a);
  CheckBox_Dal->setChecked(p.dal);
  // An invalid date means that none was stored; the field then keeps the date it shows.
  if (p.dataDal.isValid()) DateTimePicker_Dal->setDate(p.dataDal);
  CheckBox_Al->setChecked(p.al);
  if (p.dataAl.isValid()) DateTimePicker_Al->setDate(p.dataAl);
  CheckBox_Auto->setChecked(p.autoIncremento);
  Sp_Auto->setValue(p.giorniAuto);
  CheckBox_Lette->setChecked(p.segnaLette);
  CheckBox_ScarAcqu->setChecked(p.scaricaAcquisti);
  CheckBox_ImpAcqu->setChecked(p.importaAuto);
  CheckBox_Conf->setChecked(p.conferma);
  CheckBox_Notif->setChecked(p.notifiche);
}

void TFormDtPecSdi::ApplicaVisibilita() {
  ParametriPec p = DatiFinestra();
  const VisibilitaPec v = AggiornaVisibilitaFiltri(p, modo_);
  // The only correction the rules make to the values. With "dal" unticked, "al" is hidden and
  // unticked too, so ticking "dal" again brings it back empty. The other hidden boxes keep their
  // ticks.
  CheckBox_Al->setChecked(p.al);
  DateTimePicker_Dal->setVisible(v.dataDal);
  CheckBox_Al->setVisible(v.al);
  CheckBox_Auto->setVisible(v.autoIncremento);
  Label_Auto->setVisible(v.giorniAuto);
  Sp_Auto->setVisible(v.giorniAuto);
  Sp_Ultm->setVisible(v.numeroUltime);
  Label_mail->setVisible(v.numeroUltime);
  CheckBox_DaN->setVisible(v.daNumero);
  Sp_Da->setVisible(v.numeriDaA);
  Sp_A->setVisible(v.numeriDaA);
  Label_a->setVisible(v.numeriDaA);
  DateTimePicker_Al->setVisible(v.dataAl);
  Button_Oggi->setVisible(v.dataAl);
  CheckBox_ImpAcqu->setVisible(v.importaAuto);
  CheckBox_Conf->setVisible(v.conferma);
  Button_Scarica->setVisible(v.scarica);
  Button_ImpFE->setVisible(v.importaFe);
  Label_Dir->setVisible(v.etichettaCartella);
  Label_Anno->setVisible(v.etichettaAnno);
}

// The page is loaded only while the help text has fewer than ten paragraphs, so showing the window
// again does not reload a longer one.
void TFormDtPecSdi::FormShow() {
  // The numbered help page of the mode: 01 notices, 02 received invoices; no page, no tab.
  if (RichEdit_Help->document()->blockCount() < 10)
    CaricaInfoRtf(RichEdit_Help, true, QStringLiteral("TFormDtPecSdi"),
                  modo_ == ModoLetturaPec::Notifiche ? 1 : 2);
  PageControl1->setTabVisible(PageControl1->indexOf(TabHelp),
                              !RichEdit_Help->toPlainText().trimmed().isEmpty());
}

void TFormDtPecSdi::CheckBox_DalClick() {
  // Before the window is shown the constructor applies the rules itself, once all the values are
  // in place.
  if (isVisible()) ApplicaVisibilita();
}

void TFormDtPecSdi::MostraElenco() {
  // An empty list still leaves a grid of one row and one column.
  const int righe = qMax(1, int(elenco_.righe.size()));
  int colonne = 1;
  // Rows may differ in length, so the widest one sets the number of columns.
  for (const QStringList& r : elenco_.righe) colonne = qMax(colonne, int(r.size()));
  JvSg->setColumnCount(colonne);
  JvSg->setRowCount(righe);
  // ImpostaCella takes the column first, while the list is indexed by row first.
  for (int r = 0; r < elenco_.righe.size(); ++r)
    for (int c = 0; c < elenco_.righe[r].size(); ++c) JvSg->ImpostaCella(c, r, elenco_.righe[r][c]);
}

void TFormDtPecSdi::MostraLog() {
  RichEdit_Log->setPlainText(log_.join(u'\n'));
}

// Does one whole download. The steps depend on their order: values corrected by the rules, mailbox
// read, log copied from stato, list shown, and only then the import of the files that arrived.
void TFormDtPecSdi::Button_ScaricaClick() {
  // The progress callback processes window messages during the run, so an enabled button could
  // start a second run inside the first.
  Button_Scarica->setEnabled(false);
  runAvviato_ = true;
  // AggiornaVisibilitaFiltri may change par, so it has to run before ParametriRun copies the
  // values.
  ParametriPec par = DatiFinestra();
  const VisibilitaPec vis = AggiornaVisibilitaFiltri(par, modo_);
  ParametriLetturaPec p = ParametriRun(par, modo_, vis);
  // The two folders are not options of the window, so ParametriRun does not set them and they are
  // added here.
  p.cartellaFeRicevute = CartellaFeRicevute;
  p.cartellaNotifiche = CartellaAnnoXml;
  ProgressBar1->setValue(0);
  ProgressBar1->setVisible(true);
  Memo_Og->clear();
  Memo_Og->setVisible(true);
  QElapsedTimer tempo;
  tempo.start();
  platform::ClientImap client(ContoImapPec(NumeroContoPec(par.account)));
  StatoLetturaPec stato;
  platform::Porta().CursoreAttesa(true);
  // Only the notices' reading gets the list, which it may update in place; for received invoices
  // the pointer is null. stato gathers the log, the rejects and the problems used below.
  const bool ok = EseguiLetturaPec(
      client, p, modo_ == ModoLetturaPec::Notifiche ? &elenco_ : nullptr, stato,
      [this](int posizione, int massimo) {
        // The maximum is set first, because a QProgressBar ignores a value outside its range.
        ProgressBar1->setMaximum(massimo);
        ProgressBar1->setValue(posizione);
        // The reading runs in the window's own thread, so without this call neither the bar nor
        // the window would be redrawn until the end.
        platform::ElaboraMessaggi();
      });
  platform::Porta().CursoreAttesa(false);
  // Holds the result of the latest run only: a good run after a failed one clears the error.
  erroreRun_ = !ok;
  ProgressBar1->setValue(ProgressBar1->maximum());
  // Lists the subjects of the mails read. The marker is 8 characters long, so "Obj....=Fattura 12"
  // adds "Fattura 12".
  for (const QString& riga : stato.log)
    if (riga.startsWith(QStringLiteral("Obj....="))) Memo_Og->appendPlainText(riga.mid(8));
  const QString messaggio = ChiudiLetturaPec(p, stato);
  stato.Log(QString());
  stato.Log(QString());
  // The elapsed milliseconds are added to midnight to print them as a clock time: 65000 gives
  // 00:01:05.
  stato.Log(QStringLiteral(">>> Fine: ") + Ora() + QStringLiteral("  T ") +
            QTime(0, 0).addMSecs(int(tempo.elapsed())).toString(QStringLiteral("hh:mm:ss")) +
            QStringLiteral(" <<<"));
  log_ = stato.log;
  MostraLog();
  SalvaLogRun(log_);
  MostraElenco();
  // A failure always shows its message. After a good run the message is left out only when
  // received invoices are imported automatically and there are no rejects or problems, since the
  // import follows at once.
  if (!ok) {
    ProgressBar1->setVisible(false);
    MostraErrore(messaggio);
  } else if (modo_ == ModoLetturaPec::Notifiche || !par.importaAuto || !stato.scarti.isEmpty() ||
             !stato.problemi.isEmpty()) {
    MostraTesto(messaggio);
  }
  // The result of the run is not tested here, so files listed before a failure are imported as
  // well.
  if (par.importaAuto && !ListaFileFeRicevute.isEmpty()) ImportaFeScaricate();
  ProgressBar1->setVisible(false);
  // Enabled again only after the import, so a new run can't start from this button while the files
  // are being imported.
  Button_Scarica->setEnabled(true);
}

void TFormDtPecSdi::ImportaFeScaricate() {
  // A global that must be zeroed first, so that a value above zero after the import belongs to
  // this import and not to an earlier one.
  AnnoDocAltroAnno = 0;
  // The automatic import of the lists just filled, asking before each file when "con
  // conferma" is ticked.
  ImportaDocumento(TipoDocFatturaAcquisto, 1, QString(), true, CheckBox_Conf->isChecked());
  if (AnnoDocAltroAnno > 0)
    AvvisaConSuffisso(QStringLiteral("Sulle pec analizzate vi sono documenti riferiti all'anno "),
                      QString::number(AnnoDocAltroAnno));
}

void TFormDtPecSdi::Button_ListaCartClick() {
  QElapsedTimer tempo;
  tempo.start();
  ListBox1_Cart->clear();
  log_.clear();
  log_ << QStringLiteral("Inizio: ") + Ora();
  Button_ListaCart->setVisible(false);
  ListBox1_Cart->setVisible(true);
  // An index other than 1 selects the first mailbox. The connection is separate from the one of a
  // download run and lasts only for this click.
  platform::ClientImap client(ContoImapPec(NumeroContoPec(ComboBox_pec12->currentIndex())));
  QStringList cartelle;
  // The folders are asked for only if the connection succeeded, so the message shown belongs to
  // the step that failed.
  if (!client.Connetti() || !client.ElencaCartelle(cartelle)) {
    MostraTesto(client.Errore().messaggio);
    return;
  }
  log_ << QStringLiteral("Connessione ") + Ora();
  ListBox1_Cart->addItems(cartelle);
  client.Disconnetti();
  log_ << QStringLiteral("Fine: ") + Ora() + QStringLiteral("  T ") +
              QTime(0, 0).addMSecs(int(tempo.elapsed())).toString(QStringLiteral("hh:mm:ss"));
  MostraLog();
}

// Asks the server for the message counts of the folder typed in the field, without starting a
// reading.
void TFormDtPecSdi::Button1Click() {
  QElapsedTimer tempo;
  tempo.start();
  // Hidden until the new count arrives, so that an old total is not taken for that of another
  // folder or mailbox.
  Label_Tot->setVisible(false);
  log_.clear();
  log_ << QStringLiteral(">>> Inizio Vis. Totale mail <<<  -  ") + Ora();
  platform::ClientImap client(ContoImapPec(NumeroContoPec(ComboBox_pec12->currentIndex())));
  if (!client.Connetti()) {
    MostraTesto(client.Errore().messaggio);
    return;
  }
  log_ << QStringLiteral("Connessione ") + Ora();
  int totale = 0, nonLetti = 0;
  if (!client.StatoCartella(Edit_InfoBox->text().trimmed(), totale, nonLetti)) {
    MostraTesto(client.Errore().messaggio);
    return;
  }
  // Offers the total as the upper end of the "da ... a ..." range, but only while that is 0: with
  // 250 mails a 0 becomes 250, and a number already entered stays.
  if (Sp_A->value() == 0) Sp_A->setValue(totale);
  client.Disconnetti();
  // The number in brackets is the unread mails, as in "250 (12) mail".
  Label_Tot->setText(QStringLiteral("%1 (%2) mail").arg(totale).arg(nonLetti));
  Label_Tot->setVisible(true);
  log_ << Label_Tot->text() << QString()
       << QStringLiteral(">>> Fine: ") + Ora() + QStringLiteral("  T ") +
              QTime(0, 0).addMSecs(int(tempo.elapsed())).toString(QStringLiteral("hh:mm:ss")) +
              QStringLiteral(" <<<");
  MostraLog();
}

void TFormDtPecSdi::Button_SalvaParClick() {
  // Stores the values as they stand in the controls, hidden ones included. They go into the set of
  // the current mode, except the two options both modes share.
  MemorizzaParametriPec(modo_, DatiFinestra());
  MostraTesto(QStringLiteral("I parametri sono stati salvati"));
}

void TFormDtPecSdi::Button_OggiClick() {
  // The button is visible only together with the end date field, so "al" is already ticked when
  // this runs.
  DateTimePicker_Al->setDate(DateTimeInQDate(DataLavoro()));
}

void TFormDtPecSdi::Button_ImpFEClick() {
  // The import on request. The rules offer this button only while purchases are downloaded and the
  // automatic import is unticked, so the two ways are not on offer together.
  ImportaDocumento(TipoDocFatturaAcquisto, 0, QString(), true);
}

void TFormDtPecSdi::Button_SalvaConfigClick() {
  // The key "~30" must be the same as in Button_CaricaConfigClick. The first of the three flags is
  // what differs between the two calls: true here, false when loading.
  const QString file = ServiziRicerca().GestioneConfigurazioni(
      QString(), QString(), QString(), QStringLiteral("~30"), QString(), QString(), QString(), true,
      true, true);
  // An empty name ends the action with no message and nothing written.
  if (file.trimmed().isEmpty()) return;
  if (!SalvaConfigPec(file, DatiFinestra()))
    MostraErrore(QStringLiteral("Impossibile salvare la configurazione ") + file);
}

void TFormDtPecSdi::Button_CaricaConfigClick() {
  const QString file = ServiziRicerca().GestioneConfigurazioni(
      QString(), QString(), QString(), QStringLiteral("~30"), QString(), QString(), QString(),
      false, true, true);
  if (file.trimmed().isEmpty()) return;
  ParametriPec p = DatiFinestra();
  QString errore;
  // A file that can't be read leaves the window as it was, without a message.
  if (!CaricaConfigPec(file, p, errore)) return;
  // Wrong numbers only give a warning: they arrive as 0, and the rest of the file is still
  // applied.
  if (!errore.isEmpty()) AvvisaConSuffisso(errore, QStringLiteral(" (") + file + u')');
  // Both modes use the same kind of file, so one saved in the other mode may be loaded here. These
  // two lines restore the limits the constructor sets for the purchases, whatever the file says.
  if (modo_ == ModoLetturaPec::FeRicevute) p.scaricaAcquisti = true;
  if (modo_ == ModoLetturaPec::Notifiche && SecondaPecOk) p.scaricaAcquisti = false;
  ImpostaDatiFinestra(p);
  ApplicaVisibilita();
}

// Repeats the analysis of the notices from a log file in the temporary folder, without connecting
// to the mailbox. The filters now in the window decide which messages are taken.
void TFormDtPecSdi::Button_DebugClick() {
  QStringList log;
  if (!platform::LeggiRigheTesto(QDir(DirTmp).filePath(QStringLiteral("Log_pec_SdI.tmp")), log))
    return;
  ParametriPec par = DatiFinestra();
  const VisibilitaPec vis = AggiornaVisibilitaFiltri(par, modo_);
  StatoLetturaPec stato;
  RianalizzaLogPec(log, ParametriRun(par, modo_, vis), modo_ == ModoLetturaPec::Notifiche ? &elenco_ : nullptr,
                   stato);
  // The log shown is the one read from the file, followed by the lines this analysis added.
  log_ = log + stato.log;
  MostraLog();
  MostraElenco();
  MostraTesto(QStringLiteral("importazione terminata"));
}

// Cuts the log into one block per message, in ascending order of number, and passes each notice
// found to the functions that extract its data and update the list. elenco may be null, and
// nothing is updated then.
void RianalizzaLogPec(const QStringList& log, const ParametriLetturaPec& p,
                      ElencoFatturePec* elenco, StatoLetturaPec& stato) {
  int totale = 0;
  for (const QString& r : log)
    if (const qsizetype k = r.indexOf(QStringLiteral("Totale Messaggi = ")); k >= 0) {
      // The marker is 18 characters long. Only the first such line counts; without one, or with
      // text that is not a number, the total stays 0.
      totale = r.mid(k + 18).trimmed().toInt();
      break;
    }
  int primo = 0, ultimo = 0;
  IntervalloMessaggi(p, totale, primo, ultimo);
  const QString marca = QStringLiteral("Analizzo il messaggio N. ");
  int inizioRicerca = 0;
  // The bounds count from 0 and the log from 1: primo = 0 and ultimo = 9 look for messages 1 to
  // 10.
  for (int n = primo + 1; n <= ultimo + 1; ++n) {
    // The " del " after the number keeps message 1 from matching the line of message 12.
    const QString cercato = marca + QString::number(n) + QStringLiteral(" del ");
    int inizio = -1;
    for (int i = inizioRicerca; i < log.size(); ++i)
      if (log[i].contains(cercato)) {
        inizio = i;
        break;
      }
    // A message missing from the log (the date filter skipped it): the search for the next
    // one goes on from where this one started.
    if (inizio < 0) continue;
    // The block ends at the next message's line, whatever its number, or at the end of the log.
    int fine = int(log.size());
    for (int i = inizio + 1; i < log.size(); ++i)
      if (log[i].contains(marca)) {
        fine = i;
        break;
      }
    inizioRicerca = qMax(0, fine - 1);
    const QStringList blocco = log.mid(inizio, fine - inizio);
    QString indirizzo, nome, tipoTesto;
    // The first line with a value wins for each of the three, so similar lines further down the
    // message don't replace the sender or the type.
    for (const QString& r : blocco) {
      if (indirizzo.isEmpty() && r.startsWith(QStringLiteral("Address...="))) indirizzo = r.mid(11);
      if (nome.isEmpty() && r.startsWith(QStringLiteral("Name...="))) nome = r.mid(8);
      if (tipoTesto.isEmpty() && r.contains(QStringLiteral(" >>> Tp=")))
        tipoTesto = EstraiTraMarcatori({r}, QStringLiteral(" >>> Tp="), QStringLiteral(" < < < < < < < < < "));
    }
    // Mails whose sender does not pass this test are skipped before their type is looked at.
    if (!MittenteSdi(indirizzo, nome)) continue;
    const int tipo = tipoTesto.toInt();
    // A missing type reads as 0 and is dropped here. Received invoices stop here too, so in that
    // mode the list is not changed.
    if (tipo < 1 || tipo > 4 || !elenco || p.modo != ModoLetturaPec::Notifiche) continue;
    // The lines are joined again with the line ends of a mail, so the block goes to the extraction
    // as one text.
    const DatiNotificaPec d = EstraiDatiNotifica(blocco.join(QStringLiteral("\r\n")), tipo);
    AggiornaRigaDaNotifica(*elenco, d, tipo, stato);
  }
}

bool ScaricaDatiPecSdi(QList<QStringList>* riepilogo, bool notifiche, int anno) {
  const ModoLetturaPec modo = notifiche ? ModoLetturaPec::Notifiche : ModoLetturaPec::FeRicevute;
  // Must come before the window is built, because the constructor shows this folder in a label.
  // The global itself is changed, so the replacement remains after the window closes.
  if (CartellaFeRicevute.trimmed().isEmpty() || !QFileInfo(CartellaFeRicevute).isDir())
    CartellaFeRicevute = CartellaScambio();
  PreparaCartellaAnnoXml(anno);
  TFormDtPecSdi finestra(modo, notifiche ? riepilogo : nullptr, anno);
  platform::MostraModale(finestra);
  // False also when the window was closed without a run. After several runs only the last one
  // counts.
  const bool ok = finestra.RunAvviato() && !finestra.ErroreRun();
  // The rows are copied back whatever the result, so notices recorded before a failure are kept.
  if (notifiche && riepilogo) *riepilogo = finestra.Elenco().righe;
  if (ok && finestra.CheckBox_Auto->isVisible() && finestra.CheckBox_Auto->isChecked()) {
    ParametriPec p = finestra.DatiFinestra();
    p.dataDal = DateTimeInQDate(DataLavoro()).addDays(-p.giorniAuto);
    MemorizzaParametriPec(modo, p);
  }
  return ok;
}

// The notices' reading for callers that hold a summary; riepilogo is replaced even when the result
// is false.
bool ScaricaDatiPecDaRiepilogo(QList<QStringList>& riepilogo, int anno) {
  return ScaricaDatiPecSdi(&riepilogo, true, anno);
}

}  // namespace qo

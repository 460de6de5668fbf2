/*
 * Shows the documents and options of the export and gives them back as a mask and an options
 * record; the export itself is not done here. The caller loads the options, runs the window and
 * then reads options, checks and confirmation. Each toggled option box makes the window read its
 * own controls, ask AspettoEsportazione what should show and apply the answer. Checks in the list
 * go another way, to the count and the confirm button. Hidden controls keep their values and are
 * still read back.
 */
#include "einvoice/accountant/accountant_export_window.h"

#include "foundation/globals.h"
#include "platform/external_programs.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>

namespace qo {

namespace {

// The captions of the prefix group: "No" or "Si" followed by an example file name, taken
// from the first document when there is one.
QStringList VociPrefisso(const std::vector<DocumentoDaEsportare>& documenti) {
  QString file = QStringLiteral("IT01234567890_00001.xml");
  QString prefisso = QStringLiteral("2019-A-00001-");
  // Name and prefix are replaced together, so the example shows one real document and never mixes
  // it with the sample.
  if (!documenti.empty() && !documenti.front().file.trimmed().isEmpty()) {
    file = documenti.front().file.trimmed();
    prefisso = documenti.front().prefisso;
  }
  return {QStringLiteral("No   (es. ") + file + u')',
          QStringLiteral("Si   (es. ") + prefisso + file + u')'};
}

}  // namespace

// The order matters: the controls are made first, the signals are connected next, and the two
// refreshes come last, because they touch controls from all over the window.
TFormExpComm::TFormExpComm(const std::vector<DocumentoDaEsportare>& documenti, bool modoSdi,
                           QWidget* genitore)
    : FinestraModale(
          genitore, "FormExpComm",
          modoSdi ? QStringLiteral("Creazione file archivio compresso (.zip)")
                  : QStringLiteral("Esportazione Fatture Elettroniche per il Commercialista")) {
  using platform::CreaControllo;
  // Set before the refresh at the end, which reads the mode through LeggiOpzioni.
  opzioni_.modoSdi = modoSdi;

  GroupBox_Doc =
      CreaControllo<QGroupBox>(this, "GroupBox_Doc", QStringLiteral("Documenti da esportare"));
  CheckListBox1 = CreaControllo<QListWidget>(GroupBox_Doc, "CheckListBox1");
  // Rows follow the order of the documents, and Spuntati returns its mask by row. Sorting or
  // filtering the list would make the checks point to other documents.
  for (const DocumentoDaEsportare& d : documenti) {
    auto* voce = new QListWidgetItem(VoceDocumentoDaEsportare(d), CheckListBox1);
    voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
    // The item signal is not connected yet, so these checks do not call AggiornaConteggio before
    // its label and button exist.
    voce->setCheckState(Qt::Checked);
  }
  Button_Tutti =
      CreaControllo<QPushButton>(GroupBox_Doc, "Button_Tutti", QStringLiteral("Seleziona tutti"));
  Button_Nessuno = CreaControllo<QPushButton>(GroupBox_Doc, "Button_Nessuno",
                                              QStringLiteral("Deseleziona tutti"));
  Label_Conta = CreaControllo<QLabel>(GroupBox_Doc, "Label_Conta");
  platform::LayoutFinestra(
      GroupBox_Doc, {CheckListBox1, platform::LayoutRiga({Button_Tutti, Button_Nessuno,
                                                          platform::Elastico{}, Label_Conta})});

  GroupBox_Perc = CreaControllo<QGroupBox>(this, "GroupBox_Perc",
                                           QStringLiteral(" Cartella su cui esportare "));
  Edit2_Perc = CreaControllo<QLineEdit>(GroupBox_Perc, "Edit2_Perc");
  Button_Perc = CreaControllo<QPushButton>(GroupBox_Perc, "Button_Perc", QStringLiteral("..."));
  Button_Perc->setToolTip(QStringLiteral("Scegli la cartella"));
  Button_Apri = CreaControllo<QPushButton>(GroupBox_Perc, "Button_Apri", QStringLiteral("Apri"));
  Button_Default = CreaControllo<QPushButton>(GroupBox_Perc, "Button_Default",
                                              QStringLiteral("Riporta il percorso di Default"));
  platform::LayoutFinestra(
      GroupBox_Perc, {platform::LayoutRiga({Edit2_Perc, Button_Perc}),
                      platform::LayoutRiga({Button_Apri, Button_Default, platform::Elastico{}})});

  CheckBox1_Crea = CreaControllo<QCheckBox>(
      this, "CheckBox1_Crea",
      QStringLiteral("Creare una nuova cartella che contiene  i documenti "));
  Label_CartNew =
      CreaControllo<QLabel>(this, "Label_CartNew", QStringLiteral("Nome nuova cartella"));
  Edit1_CartNew = CreaControllo<QLineEdit>(this, "Edit1_CartNew");
  RadioGroup1 = new platform::GruppoRadio(
      this, "RadioGroup1", QStringLiteral(" Aggiungere un prefisso ai nomi dei file xml "),
      VociPrefisso(documenti));
  CheckBox2_Zip = CreaControllo<QCheckBox>(
      this, "CheckBox2_Zip", QStringLiteral("Creare un file compresso (.zip) con i documenti"));
  CheckBox_Mail = CreaControllo<QCheckBox>(
      this, "CheckBox_Mail",
      QStringLiteral("Inviare il file compresso per email al Commercialista"));
  CheckBox_pec = CreaControllo<QCheckBox>(this, "CheckBox_pec", QStringLiteral("x pec"));
  Label_Mail =
      CreaControllo<QLabel>(this, "Label_Mail", QStringLiteral("Indirizzo mail Commercialista"));
  Edit_Mail = CreaControllo<QLineEdit>(this, "Edit_Mail");
  CheckBox_grp = CreaControllo<QCheckBox>(this, "CheckBox_grp",
                                          QStringLiteral("Inviare i file a gruppi di ..."));
  JvSpinEdit_grp = CreaControllo<QSpinBox>(this, "JvSpinEdit_grp");
  // A spin box stops at 99 unless told otherwise, which would cut a larger remembered size. The 0
  // is allowed and means no groups.
  JvSpinEdit_grp->setRange(0, 9999);
  Label_grp = CreaControllo<QLabel>(this, "Label_grp", QStringLiteral("fatture"));

  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Esporta documenti"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  auto* pannello = new QWidget(this);
  pannello->setObjectName(QStringLiteral("Panel1"));
  pannello->setLayout(platform::LayoutRiga({platform::Elastico{}, BitBtn1, BitBtn2}));
  ImpostaPannello(pannello);

  platform::LayoutFinestra(
      this,
      {platform::LayoutRiga(
           {GroupBox_Doc,
            platform::LayoutColonna(
                {GroupBox_Perc, CheckBox1_Crea,
                 platform::LayoutRiga({Label_CartNew, Edit1_CartNew}), RadioGroup1, CheckBox2_Zip,
                 platform::LayoutRiga({CheckBox_Mail, CheckBox_pec, platform::Elastico{}}),
                 platform::LayoutRiga({Label_Mail, Edit_Mail}),
                 platform::LayoutRiga(
                     {CheckBox_grp, JvSpinEdit_grp, Label_grp, platform::Elastico{}}),
                 platform::Elastico{}})}),
       pannello});
  resize(900, 520);
  MantieniGeometria();

  // Each row whose check changes emits itemChanged, so the count and the button follow without a
  // call here.
  connect(Button_Tutti, &QPushButton::clicked, this, [this] {
    for (int i = 0; i < CheckListBox1->count(); ++i)
      CheckListBox1->item(i)->setCheckState(Qt::Checked);
  });
  connect(Button_Nessuno, &QPushButton::clicked, this, [this] {
    for (int i = 0; i < CheckListBox1->count(); ++i)
      CheckListBox1->item(i)->setCheckState(Qt::Unchecked);
  });
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { AggiornaConteggio(); });
  connect(Button_Perc, &QPushButton::clicked, this, [this] {
    // The dialog starts from the resolved folder, so a blank or relative text still opens where
    // the export would write. An empty answer leaves the text as it was.
    const QString scelta = platform::Porta().ScegliCartella(
        GroupBox_Perc->title().trimmed(), CartellaBaseEsportazione(Edit2_Perc->text()));
    if (!scelta.isEmpty()) Edit2_Perc->setText(scelta);
  });
  connect(Button_Apri, &QPushButton::clicked, this, [this] {
    platform::ApriConProgrammaAssociato(
        QUrl::fromLocalFile(CartellaBaseEsportazione(Edit2_Perc->text())));
  });
  connect(Button_Default, &QPushButton::clicked, this, [this] { Edit2_Perc->setText(DirScambio); });
  // These five boxes are the controls on which AspettoEsportazione depends; the texts, the prefix
  // and the group size change nothing in what shows. A new box that affects the layout must be
  // added here.
  for (QCheckBox* c : {CheckBox1_Crea, CheckBox2_Zip, CheckBox_Mail, CheckBox_pec, CheckBox_grp})
    connect(c, &QCheckBox::toggled, this, [this] { AggiornaAspetto(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  AggiornaAspetto();
  AggiornaConteggio();
}

// Setting a box emits toggled, which would refresh the window with half of the options still old.
// The flag holds those refreshes back until all values are in, and a single one follows.
void TFormExpComm::CaricaOpzioni(const OpzioniEsportazioneComm& o) {
  caricamento_ = true;
  // The whole record is kept because the mode, the side and the type have no control of their own.
  opzioni_ = o;
  CheckBox1_Crea->setChecked(o.creaCartella);
  Edit1_CartNew->setText(o.nomeCartella);
  // Index 1 is the "Si" entry, following the order in VociPrefisso; LeggiOpzioni relies on the
  // same order.
  RadioGroup1->ImpostaItemIndex(o.prefisso ? 1 : 0);
  CheckBox2_Zip->setChecked(o.zip);
  CheckBox_Mail->setChecked(o.mail);
  CheckBox_pec->setChecked(o.pec);
  Edit_Mail->setText(o.indirizzo);
  CheckBox_grp->setChecked(o.gruppi);
  JvSpinEdit_grp->setValue(o.gruppo);
  Edit2_Perc->setText(o.cartella);
  caricamento_ = false;
  AggiornaAspetto();
}

OpzioniEsportazioneComm TFormExpComm::LeggiOpzioni() const {
  // Starting from the loaded record carries over the fields without a control; the rest is
  // overwritten from the window. Values of hidden controls come back too, so users of the record
  // need MailScelta and GruppiScelti to know what applies.
  OpzioniEsportazioneComm o = opzioni_;
  o.creaCartella = CheckBox1_Crea->isChecked();
  o.nomeCartella = Edit1_CartNew->text();
  o.prefisso = RadioGroup1->ItemIndex() == 1;
  o.zip = CheckBox2_Zip->isChecked();
  o.mail = CheckBox_Mail->isChecked();
  o.pec = CheckBox_pec->isChecked();
  o.indirizzo = Edit_Mail->text();
  o.gruppi = CheckBox_grp->isChecked();
  o.gruppo = JvSpinEdit_grp->value();
  o.cartella = Edit2_Perc->text();
  return o;
}

std::vector<bool> TFormExpComm::Spuntati() const {
  std::vector<bool> spuntati;
  // Unchecked rows are included as false, so the mask is as long as the list.
  for (int i = 0; i < CheckListBox1->count(); ++i)
    spuntati.push_back(CheckListBox1->item(i)->checkState() == Qt::Checked);
  return spuntati;
}

int TFormExpComm::ContaSpuntati() const {
  int n = 0;
  for (bool s : Spuntati()) n += s ? 1 : 0;
  return n;
}

void TFormExpComm::AggiornaAspetto() {
  // Without this return, loading would refresh from a mix of old and new values.
  if (caricamento_) return;
  const AspettoEsportazioneComm a = AspettoEsportazione(LeggiOpzioni());
  // Changing visibility and texts does not emit toggled, so this does not call itself again. The
  // group box is left alone, since it shows in both modes.
  CheckBox1_Crea->setVisible(a.creaCartella);
  Label_CartNew->setVisible(a.nomeCartella);
  Edit1_CartNew->setVisible(a.nomeCartella);
  Label_CartNew->setText(a.etichettaNome);
  RadioGroup1->setVisible(a.prefisso);
  CheckBox2_Zip->setVisible(a.zip);
  CheckBox_Mail->setVisible(a.mail);
  CheckBox_Mail->setText(a.testoMail);
  CheckBox_pec->setVisible(a.pec);
  Label_Mail->setVisible(a.indirizzo);
  Edit_Mail->setVisible(a.indirizzo);
  Label_Mail->setText(a.etichettaIndirizzo);
  JvSpinEdit_grp->setVisible(a.gruppo);
  Label_grp->setVisible(a.gruppo);
  GroupBox_Perc->setTitle(a.titoloCartella);
  BitBtn1->setText(a.testoAzione);
  BitBtn1->setToolTip(a.suggerimentoAzione);
}

// Runs after each change in the list and keeps the confirm button off while nothing is checked.
void TFormExpComm::AggiornaConteggio() {
  const int n = ContaSpuntati();
  Label_Conta->setText(QString::number(n) + QStringLiteral(" doc."));
  BitBtn1->setEnabled(n > 0);
}

void TFormExpComm::BitBtn1Click() {
  // Repeats the button's condition, so an empty selection cannot be confirmed even if the click is
  // triggered another way.
  if (ContaSpuntati() <= 0) return;
  // This is what separates confirming from closing: the cancel button calls reject and does not
  // set it, and the caller exports only when it is set.
  confermato_ = true;
  accept();
}

}  // namespace qo

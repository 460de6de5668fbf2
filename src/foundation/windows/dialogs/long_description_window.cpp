/*
 * Implements the window that edits a text of several lines and also serves as line buffer for the
 * print notes and the grid copy. A single instance is created on first request and lives until
 * LiberaDescrizioneLunga, so its text outlasts each showing. For an edit, Apri sets choices and
 * lines before the window is shown, and the caller reads Confermato, Scelte and Righe after it
 * closes. Showing and hiding restore and save the geometry, with the zoomed state deciding whether
 * either happens.
 */
#include "foundation/windows/dialogs/long_description_window.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/globals.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/text_hooks.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/control_states.h"
#include "foundation/windows/control_translation.h"
#include "foundation/windows/dialogs/long_description.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/window_geometry.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qo {

namespace {

// The window has no parent widget, so nothing in Qt deletes it; LiberaDescrizioneLunga does.
TFormFtDesc* formFtDesc = nullptr;

const QString CaptionDescrizione = QStringLiteral("Inserisci descrizione lunga");
// "File di testo|*.txt|Tutti i file|*.*" in the form of the platform's file dialogs.
const QString FiltroTesti = QStringLiteral("File di testo (*.txt);;Tutti i file (*.*)");

// Starting folder of the file dialogs: that of the last file, else the exchange folder.
QString CartellaIniziale() {
  if (FileDescrizioneLunga.isEmpty()) return CartellaScambio();
  return QFileInfo(FileDescrizioneLunga).absolutePath();
}

}  // namespace

TFormFtDesc::TFormFtDesc(QWidget* genitore) : QDialog(genitore) {
  setObjectName(QStringLiteral("TFormFtDesc"));
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(CaptionDescrizione);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Label1 = new QLabel(Panel1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setToolTip(
      QStringLiteral("Numero di Linee e di caratteri di cui è composto il testo digitato"));
  Label2 = new QLabel(QStringLiteral("Max lunghezza righe"), Panel1);
  Label2->setObjectName(QStringLiteral("Label2"));
  SpinEdit1 = new QSpinBox(Panel1);
  SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
  // A length outside this range is clamped when Apri sets it: 12000 shows as 9999, and confirming
  // returns 9999 to the caller.
  SpinEdit1->setRange(0, 9999);
  Label2->setBuddy(SpinEdit1);
  CheckBox1 = platform::CreaControllo<QCheckBox>(Panel1, "CheckBox1", QStringLiteral("Mantieni il ritorno daccapo"));
  CheckBox2 = platform::CreaControllo<QCheckBox>(Panel1, "CheckBox2", QStringLiteral("Ripartisci"));
  CheckBox3 = platform::CreaControllo<QCheckBox>(Panel1, "CheckBox3", QStringLiteral("blocca"));
  BitBtn1 = platform::CreaControllo<QPushButton>(Panel1, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = platform::CreaControllo<QPushButton>(Panel1, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn3 = platform::CreaControllo<QPushButton>(Panel1, "BitBtn3", QStringLiteral("Leggi"));
  BitBtn4 = platform::CreaControllo<QPushButton>(Panel1, "BitBtn4", QStringLiteral("Salva"));
  BitBtn5 = platform::CreaControllo<QPushButton>(Panel1, "BitBtn5", QStringLiteral("Allinea"));
  BitBtn5->setToolTip(QStringLiteral("Allinea l’intero testo giustificandolo"));
  SpeedButton1 = new QToolButton(Panel1);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
  SpeedButton1->setToolTip(QStringLiteral("Copia il contenuto negli appunti di Windows"));
  SpeedButton2 = new QToolButton(Panel1);
  SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
  SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
  SpeedButton2->setToolTip(QStringLiteral("Incolla il contenuto negli appunti di Windows"));

  auto* opzioni = new QHBoxLayout;
  opzioni->addWidget(Label1);
  opzioni->addStretch();
  opzioni->addWidget(Label2);
  opzioni->addWidget(SpinEdit1);
  opzioni->addWidget(CheckBox1);
  opzioni->addWidget(CheckBox2);
  opzioni->addWidget(CheckBox3);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addWidget(SpeedButton1);
  pulsanti->addWidget(SpeedButton2);
  pulsanti->addWidget(BitBtn3);
  pulsanti->addWidget(BitBtn4);
  pulsanti->addWidget(BitBtn5);
  pulsanti->addStretch();
  pulsanti->addWidget(BitBtn1);
  pulsanti->addWidget(BitBtn2);
  auto* pannello = new QVBoxLayout(Panel1);
  pannello->addLayout(opzioni);
  pannello->addLayout(pulsanti);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Memo1, 1);
  layout->addWidget(Panel1);
  resize(600, 400);

  connect(BitBtn1, &QPushButton::clicked, this, &TFormFtDesc::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormFtDesc::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormFtDesc::BitBtn3Click);
  connect(BitBtn4, &QPushButton::clicked, this, &TFormFtDesc::BitBtn4Click);
  connect(BitBtn5, &QPushButton::clicked, this, &TFormFtDesc::BitBtn5Click);
  connect(SpeedButton1, &QToolButton::clicked, this, &TFormFtDesc::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TFormFtDesc::SpeedButton2Click);
  // clicked reacts to the user and not to setChecked, which is why Apri has to call ApplicaOpzioni
  // itself after setting the boxes.
  connect(CheckBox1, &QCheckBox::clicked, this, &TFormFtDesc::CheckBox1Click);
  connect(CheckBox2, &QCheckBox::clicked, this, &TFormFtDesc::CheckBox1Click);
  // textChanged also fires for setPlainText, so lines set by the program update the counter
  // without a further call.
  connect(Memo1, &QPlainTextEdit::textChanged, this, &TFormFtDesc::Memo1Change);
  AggiornaContatore();
}

// Lines as the text area holds them: a line break at the very end opens no further line, so
// an empty area has no line and an area holding one line break has one empty line.
QStringList TFormFtDesc::Righe() const {
  QStringList righe = Memo1->toPlainText().split(QLatin1Char('\n'));
  // split returns at least one element even for an empty text, so last() is valid. One empty
  // element is removed and no more: "a\n\n" still gives "a" and an empty line.
  if (righe.last().isEmpty()) righe.removeLast();
  return righe;
}

// The closing line break is what Righe strips again, so a list survives the round trip. Without
// it, a list holding one empty line would read back as no line.
void TFormFtDesc::ImpostaRighe(const QStringList& righe) {
  Memo1->setPlainText(righe.isEmpty() ? QString() : righe.join(QLatin1Char('\n')) + u'\n');
}

// Overwrites the text area, and the copied text ends with a line break unless the list is empty.
void TFormFtDesc::CopiaNegliAppunti(const QStringList& righe) {
  ImpostaRighe(righe);
  Memo1->selectAll();
  QApplication::clipboard()->setText(Memo1->toPlainText());
}

void TFormFtDesc::Apri(const ScelteDescrizioneLunga& scelte, const QStringList& righe,
                       const QString& caption) {
  // The instance is reused, so the answer of the previous showing must be cleared; closing the
  // window by any way other than "OK" then counts as a cancel.
  Confermato = false;
  CheckBox1->setChecked(scelte.daccapo);
  CheckBox2->setChecked(scelte.ripartisci);
  CheckBox3->setChecked(scelte.blocca);
  // Has to come before ApplicaOpzioni, which can show this box but never hides it; in the opposite
  // order a box just made visible for a ticked choice would vanish.
  CheckBox3->setVisible(scelte.blocca);
  ApplicaOpzioni();
  ImpostaRighe(righe);
  SpinEdit1->setValue(scelte.lunghezza);
  Memo1->setFocus();
  setWindowTitle(caption);
}

ScelteDescrizioneLunga TFormFtDesc::Scelte() const {
  ScelteDescrizioneLunga s;
  s.daccapo = CheckBox1->isChecked();
  // ApplicaOpzioni hides CheckBox2 without unticking it, so its bare tick may be stale;
  // SpuntaAttiva is asked instead of isChecked.
  s.ripartisci = SpuntaAttiva(*CheckBox2);
  s.blocca = CheckBox3->isChecked();
  s.lunghezza = SpinEdit1->value();
  return s;
}

void TFormFtDesc::ApplicaOpzioni() {
  // Wrapping is visual: it puts no line breaks into the text, so Righe and the counter are
  // unaffected by it.
  Memo1->setLineWrapMode(CheckBox1->isChecked() ? QPlainTextEdit::WidgetWidth
                                                : QPlainTextEdit::NoWrap);
  if (CheckBox1->isChecked() || CheckBox2->isChecked()) CheckBox3->setVisible(true);
  // Spreading has no meaning while the line breaks are kept, so the box disappears and returns
  // with its old tick once CheckBox1 is cleared.
  CheckBox2->setVisible(!CheckBox1->isChecked());
  AggiornaContatore();
}

// Line breaks count as characters: the lines "ab" and "cd" set through ImpostaRighe show as 2
// lines and 6 characters.
void TFormFtDesc::AggiornaContatore() {
  Label1->setText(QStringLiteral("Linee ") + QString::number(Righe().size()) +
                  QStringLiteral("   car. ") + QString::number(Memo1->toPlainText().size()));
}

void TFormFtDesc::BitBtn1Click() {
  // Callers look at this flag and not at the dialog's result, so it is set before accept() closes
  // the window.
  Confermato = true;
  accept();
}

void TFormFtDesc::BitBtn2Click() {
  reject();
}

void TFormFtDesc::BitBtn3Click() {
  const QString nome = platform::Porta().ScegliFileDaAprire(QStringLiteral("Leggi"),
                                                            CartellaIniziale(), FiltroTesti);
  if (nome.isEmpty()) return;
  QStringList righe;
  // On failure the text area and the remembered file both stay as they were.
  if (!platform::LeggiRigheTesto(nome, righe)) {
    platform::LeggiRisultatoIO();
    MostraErrore(QStringLiteral("Impossibile leggere il file ") + nome);
    return;
  }
  ImpostaRighe(righe);
  FileDescrizioneLunga = nome;
}

void TFormFtDesc::BitBtn4Click() {
  const QString scelto = platform::Porta().ScegliFileDaSalvare(
      QStringLiteral("Salva"),
      FileDescrizioneLunga.isEmpty() ? CartellaScambio() : FileDescrizioneLunga, FiltroTesti);
  if (scelto.isEmpty()) return;
  // The extension is settled before saving, so the name written, the name in the error message and
  // the name remembered are the same.
  const QString nome = AggiungiEstensione(scelto, QStringLiteral("txt"));
  QString errore;
  if (!platform::SalvaRigheTesto(nome, Righe(), &errore)) {
    platform::LeggiRisultatoIO();
    MostraErrore(QStringLiteral("Impossibile salvare il file ") + nome + QStringLiteral(" (") +
                 errore + QLatin1Char(')'));
    return;
  }
  // Reached after a successful save; the next file dialog starts from this name.
  FileDescrizioneLunga = nome;
}

void TFormFtDesc::BitBtn5Click() {
  QString testo;
  // Joins all lines into a single one, each cleaned and followed by a blank, so the former line
  // breaks are lost and the result ends with a blank. An empty area becomes one empty line.
  for (const QString& riga : Righe()) testo += RiduciSpazi(PulisciTesto(riga)) + u' ';
  ImpostaRighe({testo});
}

void TFormFtDesc::SpeedButton1Click() {
  QApplication::clipboard()->setText(Memo1->toPlainText());
}

void TFormFtDesc::SpeedButton2Click() {
  // Replaces the whole text instead of inserting at the cursor, and unlike ImpostaRighe adds no
  // closing line break.
  Memo1->setPlainText(QApplication::clipboard()->text());
}

void TFormFtDesc::CheckBox1Click() {
  ApplicaOpzioni();
}

void TFormFtDesc::Memo1Change() {
  AggiornaContatore();
}

void TFormFtDesc::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // Spontaneous events come from the window system, for example when a minimised window is
  // restored; they must not restore the geometry or translate the texts again.
  if (!evento->spontaneous()) FormShow();
}

void TFormFtDesc::hideEvent(QHideEvent* evento) {
  QDialog::hideEvent(evento);
  if (!evento->spontaneous()) FormClose();
}

void TFormFtDesc::resizeEvent(QResizeEvent* evento) {
  QDialog::resizeEvent(evento);
  AggiornaContatore();
  // FormShow resizes the window itself, and without this guard its own resizing would clear the
  // zoomed state.
  if (inMostra_) return;
  // A resize by the user ends the zoomed state: the next closing saves the geometry again.
  zoomato_ = false;
  // This call enters resizeEvent again, but the width then equals the minimum, so it does not
  // repeat.
  if (FinestraPrincipaleAperta && width() < LarghezzaMinimaDescrizione)
    resize(LarghezzaMinimaDescrizione, height());
}

// The geometry is restored only while the window has not been zoomed: a zoomed window keeps
// its current geometry at later showings.
void TFormFtDesc::FormShow() {
  inMostra_ = true;
  if (!zoomato_) {
    int larghezza = 0, altezza = 0, alto = 0, sinistra = 0;
    // When this returns false, the same four variables serve as the origin and extent in which the
    // window is centred at its present size.
    if (RipristinaPosizioneForm(objectName(), larghezza, altezza, alto, sinistra)) {
      larghezza = std::max(larghezza, LarghezzaMinimaDescrizione);
      resize(larghezza, altezza);
      move(sinistra, alto);
    } else {
      move(PosizioneCentrata(sinistra, larghezza, width()),
           PosizioneCentrata(alto, altezza, height()));
      // After centring, the variables are refilled with the real geometry, since the values stored
      // below must describe the window and not the area around it.
      larghezza = width();
      altezza = height();
      alto = y();
      sinistra = x();
    }
    larghezzaSalvata_ = larghezza;
    altezzaSalvata_ = altezza;
    altoSalvato_ = alto;
    sinistraSalvata_ = sinistra;
    rapportoLarghezza_ = 1;
    rapportoAltezza_ = 1;
    if (ZoomFormAttivo()) {
      ScalaFinestraZoom(*this);
      // The ratio is unzoomed size over zoomed size: a width of 600 scaled to 900 gives about
      // 0.67. It is handed to SalvaPosizioneForm if a resize by the user later ends the zoomed
      // state.
      rapportoLarghezza_ = width() > 0 ? static_cast<double>(larghezza) / width() : 1;
      rapportoAltezza_ = height() > 0 ? static_cast<double>(altezza) / height() : 1;
      zoomato_ = true;
    }
  }
  // Colours and translation are applied at every showing, outside the zoom test, because Apri sets
  // an untranslated title each time.
  ApplicaColoriFinestra(*this, Panel1);
  if (TraduzioneAttiva()) {
    setWindowTitle(TraduciTesto(windowTitle()));
    for (QCheckBox* casella : {CheckBox1, CheckBox2, CheckBox3}) TraduciCheckBox(*casella);
    for (QPushButton* pulsante : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5})
      TraduciBitBtn(*pulsante);
  }
  inMostra_ = false;
}

void TFormFtDesc::FormClose() {
  // A window still at its zoomed size is not saved, so the enlarged geometry does not replace the
  // stored one.
  if (zoomato_) return;
  SalvaPosizioneForm(objectName(), width(), height(), y(), x(), larghezzaSalvata_, altezzaSalvata_,
                     altoSalvato_, sinistraSalvata_, rapportoLarghezza_, rapportoAltezza_);
}

// Each call returns the same instance until it is freed, and the next call after that builds a
// new, empty one.
TFormFtDesc* FinestraDescrizioneLunga() {
  if (!formFtDesc) formFtDesc = new TFormFtDesc;
  return formFtDesc;
}

void LiberaDescrizioneLunga() {
  delete formFtDesc;
  // Without the reset, FinestraDescrizioneLunga would return the deleted window and a second call
  // here would delete it twice.
  formFtDesc = nullptr;
}

}  // namespace qo

/*
 * Builds and runs the modal window used for both questions and messages. The constructor creates
 * every control once; the Prepara methods then choose which buttons, icon and boxes are visible.
 * Colours, translation and zoom are applied when the window is shown, after the caller has set
 * everything up. Each button ends the dialog with its own result code, and the state of CheckBox1
 * decides whether the first button can be pressed.
 */
#include "foundation/windows/messages/question_window.h"

#include "foundation/text/text_hooks.h"
#include "foundation/windows/control_translation.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

namespace qo {

namespace {

QLabel* CreaIcona(QWidget* genitore, const char* nome, QStyle::StandardPixmap simbolo) {
  // The parent owns the label and deletes it; the object name equals the member name, so the icon
  // can be found by name.
  auto* icona = new QLabel(genitore);
  icona->setObjectName(QLatin1String(nome));
  icona->setPixmap(QApplication::style()->standardIcon(simbolo).pixmap(32, 32));
  icona->setAlignment(Qt::AlignCenter);
  return icona;
}

}  // namespace

int IconaPerTesto(const QString& testo) {
  const QString maiuscolo = testo.toUpper();
  // The error test comes first, so "Attenzione: errore di lettura" gets the error icon although it
  // also contains "ATTENZION". Upper-casing makes the match independent of case, and the cut stems
  // cover endings such as "errore" and "errori".
  if (maiuscolo.contains(QLatin1String("ERROR"))) return TFormDomand::IconaErrore;
  if (maiuscolo.contains(QLatin1String("ATTENZION"))) return TFormDomand::IconaAvviso;
  return TFormDomand::IconaInformazione;
}

TFormDomand::TFormDomand(QWidget* genitore) : QDialog(genitore) {
  setObjectName(QStringLiteral("TFormDomand"));
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  // The four icons share one cell, centred: only one is visible at a time.
  auto* icone = new QGridLayout;
  Image1_pi = CreaIcona(this, "Image1_pi", QStyle::SP_MessageBoxQuestion);
  Image_Ok = CreaIcona(this, "Image_Ok", QStyle::SP_MessageBoxInformation);
  Image_fr = CreaIcona(this, "Image_fr", QStyle::SP_MessageBoxWarning);
  Image_Er = CreaIcona(this, "Image_Er", QStyle::SP_MessageBoxCritical);
  for (QLabel* icona : {Image1_pi, Image_Ok, Image_fr, Image_Er})
    icone->addWidget(icona, 0, 0, Qt::AlignHCenter);

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  // Plain text keeps characters such as < and & in a message or file path from being read as
  // markup.
  Label1->setTextFormat(Qt::PlainText);
  Label1->setWordWrap(true);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setMinimumWidth(320);
  // Lets the person select the text with the mouse and copy it.
  Label1->setTextInteractionFlags(Qt::TextSelectableByMouse);

  CheckBox1 = new QCheckBox(QStringLiteral("Messaggio letto"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox2 = new QCheckBox(QStringLiteral("Non visualizzare più questo messaggio"), this);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  CheckBox2->setToolTip(QStringLiteral(
      "Se spuntato viene modificato il parametro che regola la visualizzazione di questo "
      "messaggio . Il messaggio non verrà più visualizzato finché non si riattiva il "
      "parametro."));

  Panel1n = new QFrame(this);
  Panel1n->setObjectName(QStringLiteral("Panel1n"));
  Button1_si = platform::CreaControllo<QPushButton>(Panel1n, "Button1_si", QStringLiteral("&Si"));
  Button2_no = platform::CreaControllo<QPushButton>(Panel1n, "Button2_no", QStringLiteral("&No"));
  Button3_tutti = platform::CreaControllo<QPushButton>(Panel1n, "Button3_tutti", QStringLiteral("&Tutti"));
  Button4_annulla = platform::CreaControllo<QPushButton>(Panel1n, "Button4_annulla", QStringLiteral("&Annulla"));
  // Enter presses this button, so it confirms both a question and a message.
  Button1_si->setDefault(true);
  // A hidden button leaves no gap; the right spacer is collapsed for a question so the
  // buttons close up to the right, and kept for a message so "&Ok" is centred.
  rigaPulsanti_ = new QHBoxLayout(Panel1n);
  // Both spacers expand at first and share the free width equally, which centres the visible
  // buttons.
  spazioSinistra_ = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
  spazioDestra_ = new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
  rigaPulsanti_->addSpacerItem(spazioSinistra_);
  for (QPushButton* b : {Button1_si, Button2_no, Button3_tutti, Button4_annulla})
    rigaPulsanti_->addWidget(b);
  rigaPulsanti_->addSpacerItem(spazioDestra_);

  auto* principale = new QVBoxLayout(this);
  principale->addLayout(icone);
  principale->addWidget(Label1, 1);
  principale->addWidget(CheckBox1, 0, Qt::AlignHCenter);
  principale->addWidget(CheckBox2, 0, Qt::AlignHCenter);
  principale->addWidget(Panel1n);
  // The box takes the size of its text and buttons and cannot be resized: a window manager
  // then draws no resize strip under it, which looked like a piece of the box cut off.
  principale->setSizeConstraint(QLayout::SetFixedSize);

  connect(Button1_si, &QPushButton::clicked, this, &TFormDomand::Button1Click);
  connect(Button2_no, &QPushButton::clicked, this, &TFormDomand::Button2Click);
  connect(Button3_tutti, &QPushButton::clicked, this, &TFormDomand::Button3Click);
  connect(Button4_annulla, &QPushButton::clicked, this, &TFormDomand::Button4Click);
  // Ticked by hand or by code, the box rules the "&Ok" button.
  connect(CheckBox1, &QCheckBox::toggled, this, &TFormDomand::CheckBox1Click);

  // Done after the connections: the box starts unticked, so this emits toggled and runs
  // AbilitaOkDomanda, which needs Button1_si to exist already.
  CheckBox1->setChecked(true);
  CheckBox2->setVisible(false);
}

void TFormDomand::PreparaDomanda(bool tutti, bool annulla) {
  Button1_si->setText(QStringLiteral("&Si"));
  Button2_no->setVisible(true);
  Button3_tutti->setVisible(tutti);
  Button4_annulla->setVisible(annulla);
  // With the right spacer fixed at zero, the left one takes all the free width and pushes the
  // buttons to the right edge.
  spazioDestra_->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
  // A layout does not notice changeSize on an item it already holds; without invalidate it could
  // go on using the old sizes.
  rigaPulsanti_->invalidate();
  MostraIconaDomanda(IconaDomanda);
  CheckBox1->setVisible(false);
  // The hidden box must be ticked, because an unticked one would leave "&Si" disabled with no way
  // to enable it.
  CheckBox1->setChecked(true);
}

void TFormDomand::PreparaMessaggio(bool conferma) {
  Button1_si->setText(QStringLiteral("&Ok"));
  Button2_no->setVisible(false);
  Button3_tutti->setVisible(false);
  Button4_annulla->setVisible(false);
  spazioDestra_->changeSize(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
  rigaPulsanti_->invalidate();
  // Reads the label, so with ImpostaTesto called later the icon would be chosen for the previous
  // text.
  MostraIconaDomanda(IconaPerTesto(Label1->text()));
  CheckBox1->setVisible(conferma);
  // With conferma true the box is visible and unticked, so "&Ok" stays disabled until it is
  // ticked. With conferma false it is hidden and ticked, so "&Ok" works at once.
  CheckBox1->setChecked(!conferma);
}

void TFormDomand::ImpostaTesto(const QString& caption, const QString& testo) {
  setWindowTitle(caption);
  Label1->setText(testo);
}

bool TFormDomand::NonVisualizzarePiu() const {
  // Still valid after the window has closed, as long as the object exists; MostraFinestraDomanda
  // reads it at that point.
  return CheckBox2->isChecked();
}

void TFormDomand::PreparaDisattivabile(bool disattivabile) {
  CheckBox2->setVisible(disattivabile);
  // Cleared even when the box is hidden, so NonVisualizzarePiu cannot report a tick nobody made.
  CheckBox2->setChecked(false);
}

void TFormDomand::MostraIconaDomanda(int tipo) {
  // The four tests exclude each other, so one icon at most is visible; a value outside TipoIcona
  // hides them all.
  Image1_pi->setVisible(tipo == IconaDomanda);
  Image_Ok->setVisible(tipo == IconaInformazione);
  Image_fr->setVisible(tipo == IconaAvviso);
  Image_Er->setVisible(tipo == IconaErrore);
}

void TFormDomand::AbilitaOkDomanda() {
  Button1_si->setEnabled(CheckBox1->isChecked());
}

void TFormDomand::TraduciDomanda() {
  // The message text in Label1 is left out: callers pass it already translated where it should be.
  if (!TraduzioneAttiva()) return;
  setWindowTitle(TraduciTesto(windowTitle()));
  for (QPushButton* b : {Button1_si, Button2_no, Button3_tutti, Button4_annulla}) TraduciButton(*b);
  TraduciCheckBox(*CheckBox1);
  TraduciCheckBox(*CheckBox2);
}

void TFormDomand::Button1Click() {
  // The codes passed to done must stay equal to the Risposta constants in messages.h: 1 Si, 2 No,
  // 3 Tutti, 0 Annulla. "&Ok" is this same button, so a confirmed message also gives 1. Escape and
  // the close box go through QDialog::reject, whose 0 equals RispostaAnnulla.
  done(1);
}
void TFormDomand::Button2Click() {
  done(2);
}
void TFormDomand::Button3Click() {
  done(3);
}
void TFormDomand::Button4Click() {
  done(0);
}
void TFormDomand::CheckBox1Click() {
  AbilitaOkDomanda();
}

void TFormDomand::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored; the set-up is not repeated for them.
  if (!evento->spontaneous()) FormShow();
}

void TFormDomand::FormShow() {
  ApplicaColoriFinestra(*this, Panel1n);
  TraduciDomanda();
  ScalaFinestraZoom(*this);
  // Brings the button in line with the box once more, since toggled is not emitted when setChecked
  // leaves the state unchanged.
  AbilitaOkDomanda();
}

}  // namespace qo

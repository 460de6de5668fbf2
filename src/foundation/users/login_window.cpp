/*
 * Shows the login dialog and hands back what was typed without judging it: the check of name and
 * password is left to the caller. ChiediPasswordUtente builds a new dialog for each request, fills
 * it through Prepara, runs it modally and reads its fields once it is confirmed. Prepara has to
 * run before the dialog is shown, because FormShow translates the title it has set and picks the
 * focus from the box it has ticked.
 */
#include "foundation/users/login_window.h"

#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_hooks.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/control_translation.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/window_geometry.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace qo {

namespace {

const QString CaptionLogin = QStringLiteral("Controllo");

}  // namespace

// The widgets are children of the dialog, so Qt deletes them with it and the public pointers last
// as long as the dialog does. Label_Ut and Label_Az stay empty until Prepara.
TFormPassWord::TFormPassWord(QWidget* genitore) : QDialog(genitore) {
  setObjectName(QStringLiteral("TFormPassWord"));
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(CaptionLogin);

  Label1 = new QLabel(QStringLiteral("Nome Utente"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Label1->setBuddy(Edit1);
  Label2 = new QLabel(QStringLiteral("Password"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName(QStringLiteral("Edit2"));
  Edit2->setEchoMode(QLineEdit::Password);
  Label2->setBuddy(Edit2);
  CheckBox1 = new QCheckBox(QStringLiteral("Amministratore"), this);
  CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
  CheckBox2 = new QCheckBox(QStringLiteral("Ricordati"), this);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  CheckBox2->setToolTip(QStringLiteral(
      "Indica se il Nome Utente deve essere memorizzato e riproposto al successivo accesso al "
      "programma"));
  Label_Ut = new QLabel(this);
  Label_Ut->setObjectName(QStringLiteral("Label_Ut"));
  Label_Az = new QLabel(this);
  Label_Az->setObjectName(QStringLiteral("Label_Az"));
  BitBtn1 = platform::CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = platform::CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));

  auto* campi = new QGridLayout;
  campi->addWidget(Label1, 0, 0);
  campi->addWidget(Edit1, 0, 1);
  campi->addWidget(Label2, 1, 0);
  campi->addWidget(Edit2, 1, 1);
  auto* caselle = new QHBoxLayout;
  caselle->addWidget(CheckBox1);
  caselle->addWidget(CheckBox2);
  caselle->addStretch();
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addWidget(Label_Ut);
  pulsanti->addStretch();
  pulsanti->addWidget(BitBtn1);
  pulsanti->addWidget(BitBtn2);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(campi);
  layout->addLayout(caselle);
  layout->addWidget(Label_Az);
  layout->addLayout(pulsanti);

  // The signal clicked comes from the user's action and not from setChecked, so Prepara calls the
  // slot itself after setting the box.
  connect(CheckBox1, &QCheckBox::clicked, this, &TFormPassWord::CheckBox1Click);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormPassWord::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormPassWord::BitBtn2Click);
  // Enter in the password field confirms like "OK".
  connect(Edit2, &QLineEdit::returnPressed, this, &TFormPassWord::BitBtn1Click);
}

void TFormPassWord::Prepara(const QString& nome) {
  // Stored before CheckBox1Click runs, which puts this name back in the field when the box is not
  // ticked.
  nomeDato_ = nome;
  Edit1->setText(nome);
  Edit2->clear();
  CheckBox1->setChecked(nome == NomeAmministratore);
  CheckBox2->setChecked(RicordaUtenteOk);
  CheckBox1Click();
  // Workstation 2 of 5 reads "Ut 2-5"; outside network mode the label is emptied.
  Label_Ut->setText(ModoRete ? QStringLiteral("Ut ") + QString::number(NumPostazione) +
                                   QLatin1Char('-') + QString::number(NumPostazioni)
                             : QString());
  Label_Az->setText(TestoNonVuoto(NomeAzienda)
                        ? QStringLiteral("Azienda: ") + AbbreviaTesto(NomeAzienda, 60)
                        : QString());
  QString caption;
  PrefissoCaption(CaptionLogin, caption);
  setWindowTitle(caption);
}

void TFormPassWord::CheckBox1Click() {
  if (CheckBox1->isChecked()) {
    Edit1->setText(NomeAmministratore);
    Edit2->setFocus();
  } else {
    // Clearing the box brings back the name given to Prepara, not one typed since; the
    // administrator's name is replaced by an empty field, as it belongs to the ticked box.
    Edit1->setText(nomeDato_ == NomeAmministratore ? QString() : nomeDato_);
  }
  Edit1->setEnabled(!CheckBox1->isChecked());
}

void TFormPassWord::BitBtn1Click() {
  // Closes the dialog whatever the fields hold; after a wrong password the loops in LoginUtente
  // and ChiediConfermaPassword can open a new one.
  accept();
}

void TFormPassWord::BitBtn2Click() {
  reject();
}

void TFormPassWord::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  // Spontaneous events come from the window system, as when a minimised window is restored;
  // skipping them keeps the title from being translated again and the focus from jumping.
  if (!evento->spontaneous()) FormShow();
}

void TFormPassWord::hideEvent(QHideEvent* evento) {
  QDialog::hideEvent(evento);
  // Both accept and reject hide the dialog, so its size and place are saved after a cancel too.
  if (!evento->spontaneous()) SalvaGeometriaForm(*this);
}

void TFormPassWord::FormShow() {
  ApplicaColoriFinestra(*this, nullptr);
  if (TraduzioneAttiva()) {
    setWindowTitle(TraduciTesto(windowTitle()));
    for (QCheckBox* casella : {CheckBox1, CheckBox2}) TraduciCheckBox(*casella);
    for (QPushButton* pulsante : {BitBtn1, BitBtn2}) TraduciBitBtn(*pulsante);
  }
  RipristinaGeometriaForm(*this);  // saved size and place, and the zoom
  if (CheckBox1->isChecked())
    Edit2->setFocus();
  else
    Edit1->setFocus();
}

bool ChiediPasswordUtente(QString& nome, QString& password) {
  password.clear();
  AccessoAmministratoreOk = false;
  TFormPassWord finestra;
  finestra.Prepara(nome);
  platform::ElaboraMessaggi();
  if (platform::MostraModale(finestra) != QDialog::Accepted) return false;
  // CercaNumeroUtente and the password checks compare exactly, so the text must reach them in the
  // capitals used by the table.
  nome = PulisciMaiuscolo(finestra.Edit1->text());
  password = PulisciMaiuscolo(finestra.Edit2->text());
  RicordaUtenteOk = finestra.CheckBox2->isChecked();
  AccessoAmministratoreOk = finestra.CheckBox1->isChecked();
  return true;
}

}  // namespace qo

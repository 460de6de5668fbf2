/*
 * Runs the modal dialog that asks for a counter user and gives its number back. ApriSceltaUtente
 * builds the dialog, lets Prepara fill it, shows it and reads the outcome once it has closed.
 * Prepara puts the same items into the list and the radio group and shows one of the two; from
 * then on their hidden flags tell the handlers and VoceScelta which one is in use. Both ways of
 * choosing end in BitBtn1Click, which marks the selection, while BitBtn2Click closes without the
 * mark.
 */
#include "warehouse/goods_settings/user_choice_window.h"

#include "foundation/settings/system_settings.h"
#include "foundation/windows/captions_and_labels.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/goods_settings/user_choice.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace qo {

using platform::CreaControllo;

TFormScUtente::TFormScUtente(QWidget* genitore)
    : FinestraModale(genitore, "TFormScUtente", QStringLiteral("Seleziona Utente")) {
  Label2 = CreaControllo<QLabel>(this, "Label2", QString());
  Label2->setWordWrap(true);
  Label2->setMinimumWidth(420);
  ComboBox1_Vis = CreaControllo<QComboBox>(this, "ComboBox1_Vis");
  ComboBox1_Vis->setToolTip(QStringLiteral("Elenco degli Utenti attivi"));
  ComboBox1_Vis->setMinimumWidth(260);
  CheckBox1 = CreaControllo<QCheckBox>(this, "CheckBox1", QStringLiteral("Auto"));
  CheckBox1->setToolTip(
      QStringLiteral("Indica se la selezione deve avvenire in modo automatico dopo la scelta"));
  RadioGroup1 = new platform::GruppoRadio(this, "RadioGroup1", QString());
  Panel1 = CreaControllo<QFrame>(this, "Panel1");
  JvGradient1 = CreaControllo<QWidget>(Panel1, "JvGradient1");
  BitBtn1 = CreaControllo<QPushButton>(JvGradient1, "BitBtn1", QStringLiteral("Seleziona"));
  BitBtn2 = CreaControllo<QPushButton>(JvGradient1, "BitBtn2", QStringLiteral("Chiudi"));
  platform::LayoutFinestra(JvGradient1, {platform::RigaPulsanti({BitBtn1, BitBtn2})});
  platform::LayoutFinestra(Panel1, {JvGradient1});
  ImpostaPannello(Panel1);
  platform::LayoutFinestra(
      this, {Label2, platform::LayoutRiga({ComboBox1_Vis, CheckBox1, platform::Elastico{}}),
             RadioGroup1, platform::Elastico{}, Panel1});

  connect(BitBtn1, &QPushButton::clicked, this, &TFormScUtente::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormScUtente::BitBtn2Click);
  connect(ComboBox1_Vis, &QComboBox::currentIndexChanged, this,
          &TFormScUtente::ComboBox1_VisChange);
  connect(RadioGroup1, &platform::GruppoRadio::Cliccato, this, &TFormScUtente::RadioGroup1Click);
}

void TFormScUtente::Prepara(int tipo, const RecParametriEditor& p) {
  const SceltaUtentePreparata s = PreparaSceltaUtente(tipo, p);
  Label2->setText(s.etichetta);
  {
    // Filling the list changes its index and would fire ComboBox1_VisChange; with "Auto" ticked
    // that could accept the dialog before it is shown.
    const QSignalBlocker blocco(ComboBox1_Vis);
    ComboBox1_Vis->clear();
    ComboBox1_Vis->addItems(s.voci);
    ComboBox1_Vis->setCurrentIndex(0);
  }
  RadioGroup1->ImpostaVoci(s.voci);
  ComboBox1_Vis->setVisible(s.elenco);
  CheckBox1->setVisible(s.elenco);
  BitBtn1->setVisible(s.elenco);
  RadioGroup1->setVisible(!s.elenco);
  // Set even while the box is hidden, because ApriSceltaUtente copies its state back on closing
  // and would otherwise lose the saved choice.
  CheckBox1->setChecked(SelezioneUtenteAuto);
  if (s.elenco) ComboBox1_Vis->setFocus();
  QString caption;
  PrefissoCaption(QStringLiteral("Seleziona Utente"), caption);
  setWindowTitle(caption);
  selezionato_ = false;
}

QString TFormScUtente::VoceScelta() const {
  // isHidden reads the control's own flag, which stays as Prepara set it. isVisible would be false
  // for both controls here, since ApriSceltaUtente calls this after the dialog has closed.
  if (!RadioGroup1->isHidden()) {
    const int i = RadioGroup1->ItemIndex();
    return i >= 0 && i < RadioGroup1->Conta() ? RadioGroup1->Voci().at(i) : QString();
  }
  return ComboBox1_Vis->currentText();
}

void TFormScUtente::BitBtn1Click() {
  selezionato_ = true;
  accept();
}

void TFormScUtente::BitBtn2Click() {
  reject();
}

void TFormScUtente::ComboBox1_VisChange() {
  if (!ComboBox1_Vis->isHidden() && CheckBox1->isChecked()) BitBtn1Click();
}

void TFormScUtente::RadioGroup1Click() {
  if (!RadioGroup1->isHidden()) BitBtn1Click();
}

bool ApriSceltaUtente(int tipo, int& utente) {
  TFormScUtente finestra(QApplication::activeWindow());
  finestra.Prepara(tipo, ParametriEditor);
  platform::MostraModale(finestra);
  // Read before the result is tested, so the state of "Auto" is kept after "Chiudi" too.
  SelezioneUtenteAuto = finestra.CheckBox1->isChecked();
  if (!finestra.Selezionato()) return false;
  // The settings that filled the items also serve to look the name up, so text and number match.
  utente = UtenteDaVoce(finestra.VoceScelta(), ParametriEditor);
  return true;
}

}  // namespace qo

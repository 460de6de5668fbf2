/*
 * Lets the user edit the name, active flag and optional custom folder of one company. DatiAzienda
 * fills the window, shows it modally and, only after a confirmation, copies the fields into three
 * globals that the caller reads next. The OK handler checks the input and sets confermato, which
 * is the link between the window and that copy. The folder helpers tell default folders from
 * custom ones and derive a company name from a path.
 */
#include "foundation/windows/dialogs/company_data_window.h"

#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/dialogs/folder_choice.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qo {

// These three change only on a confirmation. After a cancel they still hold the values of an
// earlier one, so read them only when DatiAzienda returned true.
QString NomeAziendaScelta;
QString CartellaAziendaScelta;
bool AziendaAttivaScelta = false;

void AzzeraStatoDatiAzienda() {
  NomeAziendaScelta = {};
  CartellaAziendaScelta = {};
  AziendaAttivaScelta = false;
}

namespace {

const QString CaptionDatiAz = QStringLiteral("Dati Azienda");
const QString TitoloSceltaCartella = QStringLiteral("Cartella di lavoro contenente i Dati");

}  // namespace

// For example 0 gives ".Archivi" and 3 gives ".Archivi_03". CartellaAziendaPersonalizzata
// recognises both by their common start, so a change of this pattern must be made there too.
QString NomeCartellaAzienda(int n) {
  if (n < 1) return QStringLiteral(".Archivi");
  return QStringLiteral(".Archivi_") + NumeroDueCifre(n);
}

bool CartellaAziendaPersonalizzata(const QString& cartella) {
  if (TestoVuoto(cartella)) return false;
  // The cut to seven characters comes before the trimming: " .Archivi" with a leading blank
  // becomes ".Archi" and counts as custom.
  return PulisciTesto(cartella.left(7)).toUpper() != QStringLiteral(".ARCHIV");
}

// Separators are unified on a copy, then the parts are tried from the end, so a trailing separator
// does no harm: "D:/Dati/Negozio/" gives "Negozio". A bare drive "D:\" gives "D:".
QString NomeDaCartella(const QString& cartella) {
  const QStringList parti =
      QString(cartella).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\'));
  for (auto it = parti.crbegin(); it != parti.crend(); ++it) {
    const QString parte = PulisciTesto(*it);
    if (!parte.isEmpty()) return parte;
  }
  return QString();
}

TFormDatiAz::TFormDatiAz(QWidget* genitore)
    : FinestraModale(genitore, "TFormDatiAz", CaptionDatiAz) {
  using platform::CreaControllo;
  Edit_Nome = CreaControllo<QLineEdit>(this, "Edit_Nome");
  Edit_Nome->setMinimumWidth(360);
  CheckBox_AttAz =
      CreaControllo<QCheckBox>(this, "CheckBox_AttAz", QStringLiteral("Azienda Attiva"));
  CheckBox_AttAz->setToolTip(
      QStringLiteral("Indica se l’Azienda risulta attiva oppure è disattivata"));
  CheckBox2 = CreaControllo<QCheckBox>(
      this, "CheckBox2", QStringLiteral("Utilizza una cartella di lavoro personalizzata"));
  Edit_Cart = CreaControllo<QLineEdit>(this, "Edit_Cart");
  BitBtn_Sel = CreaControllo<QPushButton>(this, "BitBtn_Sel", QStringLiteral("..."));
  BitBtn_Sel->setToolTip(QStringLiteral("Consente di selezionare la cartella di lavoro"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Nome"));
  BitBtn3->setToolTip(QStringLiteral("Ricava il nome azienda dal nome della cartella di lavoro"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));

  auto* etichettaNome = new QLabel(QStringLiteral("Nome Azienda "), this);
  etichettaNome->setBuddy(Edit_Nome);
  auto* etichetta = new QLabel(QStringLiteral("Cartella di Lavoro"), this);
  etichetta->setBuddy(Edit_Cart);
  // Kept as a member because the label has to be hidden and shown together with the folder edit.
  etichettaCartella_ = etichetta;
  platform::LayoutFinestra(this, {etichettaNome, Edit_Nome, CheckBox_AttAz, CheckBox2, etichetta,
                                  platform::LayoutRiga({Edit_Cart, BitBtn_Sel, BitBtn3}),
                                  platform::RigaPulsanti({BitBtn1, BitBtn2})});

  connect(BitBtn1, &QPushButton::clicked, this, &TFormDatiAz::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormDatiAz::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormDatiAz::BitBtn3Click);
  connect(BitBtn_Sel, &QPushButton::clicked, this, &TFormDatiAz::BitBtn_SelClick);
  // clicked is emitted for the user's clicks but not by setChecked, so code that sets the box must
  // call AggiornaCartellaDatiAz itself, as DatiAzienda does.
  connect(CheckBox2, &QCheckBox::clicked, this, &TFormDatiAz::CheckBox2Click);
}

// Only the visibility changes: a path already typed stays in Edit_Cart and is back when the box is
// ticked again.
void TFormDatiAz::AggiornaCartellaDatiAz() {
  const bool personalizzata = CheckBox2->isChecked();
  Edit_Cart->setVisible(personalizzata);
  etichettaCartella_->setVisible(personalizzata);
  BitBtn_Sel->setVisible(personalizzata);
  BitBtn3->setVisible(personalizzata);
}

void TFormDatiAz::NomeAziendaDaCartella() {
  // A name that is already there is never overwritten, so choosing another folder keeps what the
  // user typed.
  if (TestoVuoto(Edit_Nome->text()) && !TestoVuoto(Edit_Cart->text()))
    Edit_Nome->setText(NomeDaCartella(Edit_Cart->text()));
}

void TFormDatiAz::BitBtn1Click() {
  // The folder is required only while the custom box is ticked. Each failed check returns before
  // accept, so the window stays open with the input intact.
  if (CheckBox2->isChecked() && TestoVuoto(Edit_Cart->text())) {
    MostraErrore(
        QStringLiteral("Selezionare prima la Cartella di Lavoro o utilizzare quella di "
                       "default creata dal programma"));
    return;
  }
  if (TestoVuoto(Edit_Nome->text())) {
    MostraErrore(QStringLiteral("Inserire il Nome dell’Azienda"));
    return;
  }
  // DatiAzienda looks at this flag and not at the dialog's result, so it must be set before the
  // window closes. Closing in any other way leaves it false.
  confermato = true;
  accept();
}

void TFormDatiAz::BitBtn2Click() {
  reject();
}

void TFormDatiAz::BitBtn3Click() {
  // The name must be blank for NomeAziendaDaCartella to fill it. With a blank folder too, the name
  // stays empty.
  Edit_Nome->clear();
  NomeAziendaDaCartella();
}

void TFormDatiAz::BitBtn_SelClick() {
  // The current path is handed to the chooser, and whatever it returns replaces the field before
  // the name is derived from it.
  Edit_Cart->setText(ScegliCartella(Edit_Cart->text(), TitoloSceltaCartella));
  NomeAziendaDaCartella();
}

void TFormDatiAz::CheckBox2Click() {
  AggiornaCartellaDatiAz();
}

bool DatiAzienda(const QString& nome, const QString& cartella, bool attiva) {
  TFormDatiAz finestra;
  finestra.confermato = false;
  finestra.CheckBox_AttAz->setChecked(attiva);
  finestra.Edit_Nome->setText(nome);
  finestra.Edit_Cart->setText(cartella);
  // The tick is derived from the stored folder: a blank or default one opens with the box off and
  // the folder controls hidden.
  finestra.CheckBox2->setChecked(CartellaAziendaPersonalizzata(cartella));
  // Must follow the setChecked above, which does not trigger CheckBox2Click.
  finestra.AggiornaCartellaDatiAz();
  QString caption;
  PrefissoCaption(CaptionDatiAz, caption);
  finestra.setWindowTitle(caption);
  finestra.Edit_Nome->setFocus();
  platform::MostraModale(finestra);
  if (finestra.confermato) {
    NomeAziendaScelta = finestra.Edit_Nome->text();
    // An unticked box gives an empty folder even when the hidden edit still holds a path, such as
    // the default folder passed in.
    CartellaAziendaScelta =
        finestra.CheckBox2->isChecked() ? finestra.Edit_Cart->text() : QString();
    AziendaAttivaScelta = finestra.CheckBox_AttAz->isChecked();
  }
  return finestra.confermato;
}

}  // namespace qo

#include "foundation/windows/dialogs/company_data_window.h"

#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_hooks.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/dialogs/folder_choice.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace qo {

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

QPushButton* Pulsante(QWidget* genitore, const char* nome, const QString& testo,
                      const QString& suggerimento = QString()) {
  auto* p = new QPushButton(testo, genitore);
  p->setObjectName(QLatin1String(nome));
  p->setAutoDefault(false);
  if (!suggerimento.isEmpty()) p->setToolTip(suggerimento);
  return p;
}

}  // namespace

QString NomeCartellaAzienda(int n) {
  if (n < 1) return QStringLiteral(".Archivi");
  return QStringLiteral(".Archivi_") + NumeroDueCifre(n);
}

bool CartellaAziendaPersonalizzata(const QString& cartella) {
  if (TestoVuoto(cartella)) return false;
  return PulisciTesto(cartella.left(7)).toUpper() != QStringLiteral(".ARCHIV");
}

QString NomeDaCartella(const QString& cartella) {
  const QStringList parti =
      QString(cartella).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\'));
  for (auto it = parti.crbegin(); it != parti.crend(); ++it) {
    const QString parte = PulisciTesto(*it);
    if (!parte.isEmpty()) return parte;
  }
  return QString();
}

TFormDatiAz::TFormDatiAz(QWidget* genitore) : QDialog(genitore) {
  setObjectName(QStringLiteral("TFormDatiAz"));
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(CaptionDatiAz);

  Edit_Nome = new QLineEdit(this);
  Edit_Nome->setObjectName(QStringLiteral("Edit_Nome"));
  Edit_Nome->setMinimumWidth(360);
  CheckBox_AttAz = new QCheckBox(QStringLiteral("Azienda Attiva"), this);
  CheckBox_AttAz->setObjectName(QStringLiteral("CheckBox_AttAz"));
  CheckBox_AttAz->setToolTip(
      QStringLiteral("Indica se l’Azienda risulta attiva oppure è disattivata"));
  CheckBox2 = new QCheckBox(QStringLiteral("Utilizza una cartella di lavoro personalizzata"), this);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  Edit_Cart = new QLineEdit(this);
  Edit_Cart->setObjectName(QStringLiteral("Edit_Cart"));
  BitBtn_Sel = Pulsante(this, "BitBtn_Sel", QStringLiteral("..."),
                        QStringLiteral("Consente di selezionare la cartella di lavoro"));
  BitBtn3 = Pulsante(this, "BitBtn3", QStringLiteral("Nome"),
                     QStringLiteral("Ricava il nome azienda dal nome della cartella di lavoro"));
  BitBtn1 = Pulsante(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = Pulsante(this, "BitBtn2", QStringLiteral("Annulla"));

  auto* layout = new QVBoxLayout(this);
  auto* etichettaNome = new QLabel(QStringLiteral("Nome Azienda "), this);
  etichettaNome->setBuddy(Edit_Nome);
  layout->addWidget(etichettaNome);
  layout->addWidget(Edit_Nome);
  layout->addWidget(CheckBox_AttAz);
  layout->addWidget(CheckBox2);
  auto* etichetta = new QLabel(QStringLiteral("Cartella di Lavoro"), this);
  etichetta->setBuddy(Edit_Cart);
  etichettaCartella_ = etichetta;
  layout->addWidget(etichetta);
  auto* riga = new QHBoxLayout;
  riga->addWidget(Edit_Cart, 1);
  riga->addWidget(BitBtn_Sel);
  riga->addWidget(BitBtn3);
  layout->addLayout(riga);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(BitBtn1);
  pulsanti->addWidget(BitBtn2);
  layout->addLayout(pulsanti);

  connect(BitBtn1, &QPushButton::clicked, this, &TFormDatiAz::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormDatiAz::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormDatiAz::BitBtn3Click);
  connect(BitBtn_Sel, &QPushButton::clicked, this, &TFormDatiAz::BitBtn_SelClick);
  connect(CheckBox2, &QCheckBox::clicked, this, &TFormDatiAz::CheckBox2Click);
  ScalaFinestraZoom(*this);
}

void TFormDatiAz::AggiornaCartellaDatiAz() {
  const bool personalizzata = CheckBox2->isChecked();
  Edit_Cart->setVisible(personalizzata);
  etichettaCartella_->setVisible(personalizzata);
  BitBtn_Sel->setVisible(personalizzata);
  BitBtn3->setVisible(personalizzata);
}

void TFormDatiAz::NomeAziendaDaCartella() {
  if (TestoVuoto(Edit_Nome->text()) && !TestoVuoto(Edit_Cart->text()))
    Edit_Nome->setText(NomeDaCartella(Edit_Cart->text()));
}

void TFormDatiAz::BitBtn1Click() {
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
  confermato = true;
  accept();
}

void TFormDatiAz::BitBtn2Click() {
  reject();
}

void TFormDatiAz::BitBtn3Click() {
  Edit_Nome->clear();
  NomeAziendaDaCartella();
}

void TFormDatiAz::BitBtn_SelClick() {
  Edit_Cart->setText(ScegliCartella(Edit_Cart->text(), TitoloSceltaCartella));
  NomeAziendaDaCartella();
}

void TFormDatiAz::CheckBox2Click() {
  AggiornaCartellaDatiAz();
}

void TFormDatiAz::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  if (!evento->spontaneous() && !mostrata_) {
    mostrata_ = true;
    FormShow();
  }
}

void TFormDatiAz::FormShow() {
  ApplicaColoriFinestra(*this, nullptr);
  if (TraduzioneAttiva()) setWindowTitle(TraduciTesto(windowTitle()));
}

bool DatiAzienda(const QString& nome, const QString& cartella, bool attiva) {
  TFormDatiAz finestra;
  finestra.confermato = false;
  finestra.CheckBox_AttAz->setChecked(attiva);
  finestra.Edit_Nome->setText(nome);
  finestra.Edit_Cart->setText(cartella);
  finestra.CheckBox2->setChecked(CartellaAziendaPersonalizzata(cartella));
  finestra.AggiornaCartellaDatiAz();
  QString caption;
  PrefissoCaption(CaptionDatiAz, caption);
  finestra.setWindowTitle(caption);
  finestra.Edit_Nome->setFocus();
  platform::MostraModale(finestra);
  if (finestra.confermato) {
    NomeAziendaScelta = finestra.Edit_Nome->text();
    CartellaAziendaScelta =
        finestra.CheckBox2->isChecked() ? finestra.Edit_Cart->text() : QString();
    AziendaAttivaScelta = finestra.CheckBox_AttAz->isChecked();
  }
  return finestra.confermato;
}

}  // namespace qo

/*
 * Lets the user choose which date the program works on and stores the answer in the globals
 * DataPcOk and DataRiferimento. SceltaDataRiferimento drives it: it builds the window, presets the
 * choices from those globals, runs it modally and writes them back only after OK. The button slots
 * merely note the outcome and close the window, while the radio buttons show or hide the date
 * field. Window geometry is restored at each real show and saved at each real hide, so cancelling
 * keeps the geometry too.
 */
#include "foundation/dates/reference_date_window.h"

#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/text/text_hooks.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/window_geometry.h"
#include "platform/interaction_port.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace qo {

namespace {

const QString CaptionDataOggi = QStringLiteral("Data di riferimento per il programma");

QString DataBreve(const QDate& data) {
  return FormattaData(data.day(), data.month(), data.year());
}

}  // namespace

TFormDataOggi::TFormDataOggi(QWidget* genitore) : QDialog(genitore) {
  setObjectName(QStringLiteral("TFormDataOggi"));
  setModal(true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(CaptionDataOggi);

  // The label gets the dialog as its parent, which deletes it, so nothing here is freed by hand.
  const auto etichetta = [this](const char* nome, const QString& testo) {
    auto* label = new QLabel(testo, this);
    label->setObjectName(QLatin1String(nome));
    return label;
  };
  Label1 = etichetta("Label1", QStringLiteral("In questa finestra è possibile indicare quale "
                                              "data deve"));
  Label2 = etichetta("Label2", QStringLiteral("essere utilizzata come data di default dal "
                                              "programma"));
  Label3 = etichetta("Label3", QStringLiteral("e di conseguenza imposta anche l’anno contabile"));
  RadioButton1 = new QRadioButton(QStringLiteral("Utilizzare la data rilevata sul pc"), this);
  RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
  RadioButton2 = new QRadioButton(QStringLiteral("Utilizzare una determinata data"), this);
  RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
  DateTimePicker1 = new QDateEdit(this);
  DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
  DateTimePicker1->setCalendarPopup(true);
  DateTimePicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  // Qt makes push buttons in a dialog auto-default. With this off on both buttons, Enter in the
  // date field does not confirm or cancel the window.
  BitBtn1->setAutoDefault(false);
  BitBtn2 = new QPushButton(QStringLiteral("Annulla"), this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setAutoDefault(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(Label2);
  layout->addWidget(Label3);
  layout->addSpacing(8);
  layout->addWidget(RadioButton1);
  // This row is created without a parent; addLayout below hands it to the main layout.
  auto* riga = new QHBoxLayout;
  riga->addWidget(RadioButton2);
  riga->addWidget(DateTimePicker1);
  riga->addStretch();
  layout->addLayout(riga);
  auto* pulsanti = new QHBoxLayout;
  pulsanti->addStretch();
  pulsanti->addWidget(BitBtn1);
  pulsanti->addWidget(BitBtn2);
  layout->addLayout(pulsanti);

  connect(BitBtn1, &QPushButton::clicked, this, &TFormDataOggi::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormDataOggi::BitBtn2Click);
  // Both choices share one slot, which reads the state of RadioButton2. The clicked signal comes
  // from the user and not from setChecked, so code that presets a choice must call
  // AggiornaDataOggi itself.
  connect(RadioButton1, &QRadioButton::clicked, this, &TFormDataOggi::RadioButton1Click);
  connect(RadioButton2, &QRadioButton::clicked, this, &TFormDataOggi::RadioButton1Click);
  FormCreate();
}

void TFormDataOggi::FormCreate() {
  ScalaFinestraZoom(*this);
}

void TFormDataOggi::AggiornaDataOggi() {
  DateTimePicker1->setVisible(RadioButton2->isChecked());
}

// Confermato is what SceltaDataRiferimento tests after the modal run, so it has to be set before
// the window closes.
void TFormDataOggi::BitBtn1Click() {
  Confermato = true;
  accept();
}

void TFormDataOggi::BitBtn2Click() {
  reject();
}

void TFormDataOggi::RadioButton1Click() {
  AggiornaDataOggi();
}

// Spontaneous events come from the window system, for example when a minimised window is restored.
// Skipping them keeps FormShow from resetting the geometry while the window is in use.
void TFormDataOggi::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  if (!evento->spontaneous()) FormShow();
}

void TFormDataOggi::hideEvent(QHideEvent* evento) {
  QDialog::hideEvent(evento);
  if (!evento->spontaneous()) SalvaGeometriaForm(*this);
}

void TFormDataOggi::FormShow() {
  // Three lines and two choices: without saved geometry it opens at the size they need.
  RipristinaGeometriaFormProgettata(*this);
  ApplicaColoriFinestra(*this, nullptr);
  if (TraduzioneAttiva()) setWindowTitle(TraduciTesto(windowTitle()));
}

bool SceltaDataRiferimento() {
  TFormDataOggi finestra;
  finestra.Confermato = false;
  if (DataPcOk)
    finestra.RadioButton1->setChecked(true);
  else
    finestra.RadioButton2->setChecked(true);
  // Read once, so that the preset, the label and the comparison after OK agree even if midnight
  // passes while the window is open.
  const QDate oggi = OggiPc();
  const QDate fissata = DateTimeInQDate(DataRiferimento);
  // A stored value of 999 or less, or one that gives no valid date, opens the field on today.
  finestra.DateTimePicker1->setDate(DataRiferimento > 999 && fissata.isValid() ? fissata : oggi);
  finestra.RadioButton1->setText(QStringLiteral("Utilizzare la data rilevata sul pc   (") +
                                 DataBreve(oggi) + QLatin1Char(')'));
  finestra.AggiornaDataOggi();
  QString caption;
  PrefissoCaption(CaptionDataOggi, caption);
  finestra.setWindowTitle(caption);
  platform::MostraModale(finestra);

  if (finestra.Confermato) {
    const QDate scelta = finestra.DateTimePicker1->date();
    // Fixing today's date is the same as following the computer's date.
    DataPcOk = finestra.RadioButton1->isChecked() || scelta == oggi;
    DataRiferimento = QDateInDateTime(scelta);
    ScriviLog(LogVendite, QStringLiteral("Modifica della Data Contabile al ") + DataBreve(scelta),
              0);
  }
  return finestra.Confermato;
}

}  // namespace qo

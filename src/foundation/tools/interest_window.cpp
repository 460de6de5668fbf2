/*
 * Shows the interest calculator and carries its values from one opening to the next.
 * ApriCalcoloInteressi fills the fields from the remembered dates, rate and compounding choice,
 * runs the window, then reads the fields back into those same variables. Inside the window "C a l
 * c o l a" passes the fields to CalcolaInteressi and shows the texts it returns, and "Riporta"
 * hands the total over through RisultatoCalcoloInteressi. That text counts only when Accettato is
 * true.
 */
#include "foundation/tools/interest_window.h"

#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/tools/interest.h"
#include "foundation/windows/captions_and_labels.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace qo {

QDate DataDalInteressi;
QDate DataAlInteressi;
QString RisultatoCalcoloInteressi;

// Null dates are invalid, so the next opening starts again from the working date.
void AzzeraStatoCalcoloInteressi() {
  DataDalInteressi = {};
  DataAlInteressi = {};
  RisultatoCalcoloInteressi = {};
}

namespace {

using platform::CreaControllo;

const QString CaptionCalcIn = QStringLiteral("Calcolo degli interessi");

// Both date fields are made here so that they share the calendar popup and the day/month/year
// order.
QDateEdit* CampoData(QWidget* genitore, const char* nome) {
  auto* campo = CreaControllo<QDateEdit>(genitore, nome);
  campo->setCalendarPopup(true);
  campo->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  return campo;
}

}  // namespace

TFormCalcIn::TFormCalcIn(QWidget* genitore)
    : FinestraModale(genitore, "TFormCalcIn", CaptionCalcIn) {
  Edit_Importo = CreaControllo<QLineEdit>(this, "Edit_Importo");
  Edit_Tasso = CreaControllo<QLineEdit>(this, "Edit_Tasso");
  DateTimePicker1 = CampoData(this, "DateTimePicker1");
  DateTimePicker2 = CampoData(this, "DateTimePicker2");
  Label_Giorni = CreaControllo<QLabel>(this, "Label_Giorni");
  Label_Anni = CreaControllo<QLabel>(this, "Label_Anni");
  Edit_Interessi = CreaControllo<QLineEdit>(this, "Edit_Interessi");
  // The results are read-only: "Riporta" and the copy buttons take their text from these fields,
  // so it must come from the calculation and not from typing.
  Edit_Interessi->setReadOnly(true);
  Edit_Totale = CreaControllo<QLineEdit>(this, "Edit_Totale");
  Edit_Totale->setReadOnly(true);
  CheckBox_Capitalizza = CreaControllo<QCheckBox>(this, "CheckBox_Capitalizza",
                                                  QStringLiteral("capitalizzando gli interessi"));
  Button_Calcola = CreaControllo<QPushButton>(this, "Button_Calcola", QStringLiteral("C a l c o l a"));
  Button_Riporta = CreaControllo<QPushButton>(this, "Button_Riporta", QStringLiteral("Riporta"));
  SpeedButton_CopiaTotale = CreaControllo<QToolButton>(this, "SpeedButton_CopiaTotale", QStringLiteral("Copia"));
  SpeedButton_CopiaTotale->setToolTip(SuggerimentoCopia());
  SpeedButton_CopiaInteressi =
      CreaControllo<QToolButton>(this, "SpeedButton_CopiaInteressi", QStringLiteral("Copia"));
  SpeedButton_CopiaInteressi->setToolTip(SuggerimentoCopia());
  Button_Chiudi = CreaControllo<QPushButton>(this, "Button_Chiudi", QStringLiteral("Chiudi"));

  // The texts pass through fromUtf8 because one of them, "Capitale più interessi", has an accented
  // letter.
  const auto etichetta = [this](const char* nome, const char* testo) {
    return CreaControllo<QLabel>(this, nome, QString::fromUtf8(testo));
  };
  using platform::Elastico;
  platform::LayoutFinestra(
      this,
      {platform::LayoutModulo({{etichetta("Label_Importo", "Importo"), Edit_Importo},
                               {etichetta("Label_Tasso", "Tasso annuo %"), Edit_Tasso},
                               {etichetta("Label_Dal", "dalla data"), DateTimePicker1},
                               {etichetta("Label_Al", "alla data"), DateTimePicker2}}),
       platform::LayoutRiga({Label_Giorni, Label_Anni, Elastico{}}), CheckBox_Capitalizza,
       platform::LayoutModulo(
           {{etichetta("Label_Interessi", "Totale interessi"),
             Contenitore(platform::LayoutRiga({Edit_Interessi, SpeedButton_CopiaInteressi}))},
            {etichetta("Label_Totale", "Capitale più interessi"),
             Contenitore(platform::LayoutRiga({Edit_Totale, SpeedButton_CopiaTotale}))}}),
       platform::RigaPulsanti({Button_Calcola, Button_Riporta, Button_Chiudi})});

  connect(Button_Calcola, &QPushButton::clicked, this, &TFormCalcIn::CalcolaInteressiClick);
  connect(Button_Riporta, &QPushButton::clicked, this, &TFormCalcIn::Button_RiportaClick);
  // Closing this way leaves Accettato false, so the caller gets its own amount back.
  connect(Button_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  // editingFinished comes on Enter and on leaving the field. The handlers write back with setText,
  // which does not emit it again, so they cannot call themselves in a loop.
  connect(Edit_Importo, &QLineEdit::editingFinished, this, &TFormCalcIn::Edit_ImportoExit);
  connect(Edit_Tasso, &QLineEdit::editingFinished, this, &TFormCalcIn::Edit_TassoExit);
  connect(SpeedButton_CopiaTotale, &QToolButton::clicked, this,
          [this] { QApplication::clipboard()->setText(Edit_Totale->text()); });
  connect(SpeedButton_CopiaInteressi, &QToolButton::clicked, this,
          [this] { QApplication::clipboard()->setText(Edit_Interessi->text()); });
}

// The result fields are filled before SegnalaDatiErrati receives the error flag, so a text that
// could not be read does not stop them from being updated.
void TFormCalcIn::CalcolaInteressiClick() {
  DatiInteressi dati;
  dati.importo = Edit_Importo->text();
  dati.tasso = Edit_Tasso->text();
  dati.dal = DateTimePicker1->date();
  dati.al = DateTimePicker2->date();
  dati.capitalizza = CheckBox_Capitalizza->isChecked();
  const RisultatoInteressi r = CalcolaInteressi(dati);
  Label_Giorni->setText(r.testoGiorni);
  Label_Anni->setText(r.testoAnni);
  Edit_Totale->setText(r.testoTotale);
  Edit_Interessi->setText(r.testoInteressi);
  SegnalaDatiErrati(r.errore, QString());
}

// Hands back the total as it stands in the field, without calculating again. Accettato and the
// global must both be set before the window closes, since ApriCalcoloInteressi reads them right
// after.
void TFormCalcIn::Button_RiportaClick() {
  Accettato = true;
  RisultatoCalcoloInteressi = Edit_Totale->text();
  accept();
}

void TFormCalcIn::Edit_ImportoExit() {
  QString testo;
  RiformattaNumero(Edit_Importo->text(), CodFormatoImporti, true, testo);
  Edit_Importo->setText(testo);
}

// Code 30 is also the one used to read the rate in CalcolaInteressi and to show and store it in
// ApriCalcoloInteressi; the four uses must stay the same.
void TFormCalcIn::Edit_TassoExit() {
  QString testo;
  RiformattaNumero(Edit_Tasso->text(), 30, false, testo);
  Edit_Tasso->setText(testo);
}

void ApriCalcoloInteressi(bool& accettato, const QString& importo, QString& risultato) {
  // The answer for a window closed without "Riporta"; it is replaced further down only when
  // Accettato is true.
  risultato = importo;
  TFormCalcIn finestra;
  // Only the first date is tested, because the two are set together: at the first opening both
  // become the working date, a period of 0 days. Later openings find the dates left by the
  // previous one.
  if (!DataDalInteressi.isValid()) {
    int g = 0, m = 0, a = 0;
    ScomponiDateTime(DataLavoro(), g, m, a);
    DataDalInteressi = DataAlInteressi = QDate(a, m, g);
  }
  finestra.DateTimePicker1->setDate(DataDalInteressi);
  finestra.DateTimePicker2->setDate(DataAlInteressi);
  finestra.CheckBox_Capitalizza->setChecked(InteressiCapitalizzatiOk);
  finestra.Edit_Importo->setText(importo);
  QString tasso;
  FormattaNumero(30, false, tasso, TassoInteressi);
  finestra.Edit_Tasso->setText(tasso);
  QString caption;
  PrefissoCaption(CaptionCalcIn, caption);
  finestra.setWindowTitle(caption);
  platform::MostraModale(finestra);
  // The global still holds the text of an earlier accepted calculation, so it must not be read
  // without this test.
  if (finestra.Accettato) risultato = RisultatoCalcoloInteressi;
  // The window object outlives its closing, so its fields can still be read. Dates, compounding
  // choice and rate are kept even when the window was closed without "Riporta"; only the result
  // depends on it.
  DataDalInteressi = finestra.DateTimePicker1->date();
  DataAlInteressi = finestra.DateTimePicker2->date();
  accettato = finestra.Accettato;
  InteressiCapitalizzatiOk = finestra.CheckBox_Capitalizza->isChecked();
  TassoInteressi = ConvertiReale(finestra.Edit_Tasso->text(), 30);
}

}  // namespace qo

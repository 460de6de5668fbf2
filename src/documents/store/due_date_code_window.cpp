/*
 * Shows a modal window that turns a few choices into a due-date code and tries that code from a
 * sample date. CreaCodiceScadenze prepares the window, runs it and hands back the text of the code
 * box. Inside, Calcola reads the controls through Scelta, composes the number and keeps it in
 * CodiceProva, while Aggiorna decides which panels are visible and rewrites the trial text.
 * Aggiorna is connected to the controls' signals, so it may run at any moment after construction
 * and must cope with an empty code box.
 */
#include "documents/store/due_date_code_window.h"

#include "foundation/dates/dates.h"
#include "foundation/dates/due_dates.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace qo {

using platform::CreaControllo;

namespace {

// The longest text of the trial's due dates.
constexpr int LunghezzaProva = 240;

}  // namespace

TFormCreaSc::TFormCreaSc(QWidget* genitore)
    : FinestraModale(genitore, "TFormCreaSc", QStringLiteral("Crea codice scadenze")) {
  RadioGroup_Scadenza = new platform::GruppoRadio(
      this, "RadioGroup_Scadenza", QString(),
      {QStringLiteral("Con scadenza"), QStringLiteral("Nessuna scadenza")}, 2);
  GroupBox_Parametri = CreaControllo<QGroupBox>(this, "GroupBox_Parametri", QString());
  SpinEdit_Rate = CreaControllo<QSpinBox>(GroupBox_Parametri, "SpinEdit_Rate");
  // The upper limit of 90 keeps the instalments within the two lowest digits; 100 would be read as
  // a different start of the count.
  SpinEdit_Rate->setRange(0, 90);
  SpinEdit_Rate->setValue(1);
  RadioGroup_Inizio = new platform::GruppoRadio(GroupBox_Parametri, "RadioGroup_Inizio", QString(),
                                                InizioRate(), 3);
  ComboBox_Giorni = CreaControllo<QComboBox>(GroupBox_Parametri, "ComboBox_Giorni");
  // The list order is part of the code: Scelta stores the item's position, not its text, so item 2
  // (60 days) adds 2000. Reordering the items would change the meaning of codes already saved.
  ComboBox_Giorni->addItems(IntervalliRate());
  ComboBox_Salta = CreaControllo<QComboBox>(GroupBox_Parametri, "ComboBox_Salta");
  ComboBox_Salta->addItems(RateSaltate());
  SpinEdit_GiorniAgg = CreaControllo<QSpinBox>(GroupBox_Parametri, "SpinEdit_GiorniAgg");
  SpinEdit_GiorniAgg->setRange(0, 15);
  CheckBox_Anticipate = CreaControllo<QCheckBox>(GroupBox_Parametri, "CheckBox_Anticipate",
                                                 QStringLiteral("Anticipate"));
  Button_Calcola = CreaControllo<QPushButton>(this, "Button_Calcola", QStringLiteral("Calcola"));
  Edit_Codice = CreaControllo<QLineEdit>(this, "Edit_Codice");
  GroupBox_Prova = CreaControllo<QGroupBox>(this, "GroupBox_Prova", QStringLiteral(" Prova "));
  DateTimePicker1 = CreaControllo<QDateEdit>(GroupBox_Prova, "DateTimePicker1");
  DateTimePicker1->setCalendarPopup(true);
  DateTimePicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  Label_Scadenze = CreaControllo<QLabel>(GroupBox_Prova, "Label_Scadenze");
  Label_Scadenze->setWordWrap(true);
  BitBtn_Riporta = CreaControllo<QPushButton>(this, "BitBtn_Riporta", QStringLiteral("Riporta"));
  BitBtn_Fine = CreaControllo<QPushButton>(this, "BitBtn_Fine", QStringLiteral("Fine"));
  BitBtn_Help = CreaControllo<QPushButton>(this, "BitBtn_Help", QStringLiteral("Help"));

  const auto etichetta = [](QWidget* genitore, const char* nome, const QString& testo) {
    return CreaControllo<QLabel>(genitore, nome, testo);
  };
  using platform::Elastico;
  platform::LayoutFinestra(
      GroupBox_Parametri,
      {platform::LayoutModulo(
           {{etichetta(GroupBox_Parametri, "Label_Rate", QStringLiteral("Numero di rate")),
             SpinEdit_Rate},
            {nullptr, RadioGroup_Inizio},
            {etichetta(GroupBox_Parametri, "Label_Giorni", QStringLiteral(" Rata di giorni: ")),
             ComboBox_Giorni},
            {etichetta(GroupBox_Parametri, "Label_Salta", QStringLiteral(" Saltare le rate ")),
             ComboBox_Salta},
            {etichetta(GroupBox_Parametri, "Label_GiorniAgg",
                       QStringLiteral("Giorni aggiuntivi su ogni rata ")),
             SpinEdit_GiorniAgg}}),
       CheckBox_Anticipate});
  platform::LayoutFinestra(
      GroupBox_Prova,
      {platform::LayoutRiga({etichetta(GroupBox_Prova, "Label_Data", QStringLiteral("dalla data")),
                             DateTimePicker1, Elastico{}}),
       etichetta(GroupBox_Prova, "Label_Generate",
                 QStringLiteral("vengono generate le seguenti scadenze:")),
       Label_Scadenze});
  platform::LayoutFinestra(
      this,
      {RadioGroup_Scadenza, GroupBox_Parametri, platform::LayoutRiga({Button_Calcola, Edit_Codice}),
       GroupBox_Prova, platform::RigaPulsanti({BitBtn_Help, BitBtn_Riporta, BitBtn_Fine})});

  // Chosen before the connections below, so this first selection cannot run Aggiorna from the
  // constructor.
  RadioGroup_Scadenza->ImpostaItemIndex(0);
  connect(RadioGroup_Scadenza, &platform::GruppoRadio::Cliccato, this, &TFormCreaSc::Aggiorna);
  connect(Button_Calcola, &QPushButton::clicked, this, &TFormCreaSc::Calcola);
  connect(Edit_Codice, &QLineEdit::textChanged, this, &TFormCreaSc::Aggiorna);
  connect(DateTimePicker1, &QDateEdit::dateChanged, this, &TFormCreaSc::Aggiorna);
  // Accept and reject are what CreaCodiceScadenze tells apart at the end: closing with "Fine"
  // leaves the caller's text as it was.
  connect(BitBtn_Riporta, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn_Fine, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn_Help, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("utilita\\codici_scadenze.html")); });
}

SceltaCodiceScadenze TFormCreaSc::Scelta() const {
  SceltaCodiceScadenze s;
  s.nessunaScadenza = RadioGroup_Scadenza->ItemIndex() == 1;
  s.rate = SpinEdit_Rate->value();
  // An index of -1, which a combo box gives when nothing is selected, is raised to 0, since a
  // negative item would subtract from the code's other digits.
  s.inizio = std::max(0, RadioGroup_Inizio->ItemIndex());
  s.intervallo = std::max(0, ComboBox_Giorni->currentIndex());
  s.salta = std::max(0, ComboBox_Salta->currentIndex());
  s.giorniAggiunti = SpinEdit_GiorniAgg->value();
  s.anticipate = CheckBox_Anticipate->isChecked();
  return s;
}

void TFormCreaSc::Calcola() {
  // Stored before the text is set, because setText may emit textChanged and run Aggiorna at once,
  // which reads CodiceProva.
  CodiceProva = ComponiCodiceScadenze(Scelta());
  Edit_Codice->setText(QString::number(CodiceProva));
  // Needed although textChanged also leads here: Qt does not emit that signal when the text is
  // unchanged, for instance when the box already holds the number just computed.
  Aggiorna();
}

void TFormCreaSc::Aggiorna() {
  // Hiding the parameters does not reset them; Scelta still reads their values, but
  // ComponiCodiceScadenze returns 300 before using them.
  GroupBox_Parametri->setVisible(RadioGroup_Scadenza->ItemIndex() != 1);
  const bool codice = !Edit_Codice->text().trimmed().isEmpty();
  GroupBox_Prova->setVisible(codice);
  // Decided before the early return, so that emptying the code box also hides the button and a
  // blank code cannot be brought back with it.
  BitBtn_Riporta->setVisible(Riporta && codice);
  if (!codice) return;
  const QDate d = DateTimePicker1->date();
  Label_Scadenze->setText(
      TestoScadenzeCodice(d.day(), d.month(), d.year(), 0.0, LunghezzaProva, CodiceProva));
}

void CreaCodiceScadenze(const QString& iniziale, bool riporta, QString& risultato) {
  // Assigned first, so every way out other than an accepted "Riporta" gives back the initial text.
  risultato = iniziale;
  TFormCreaSc finestra;
  QString caption;
  PrefissoCaption(finestra.windowTitle(), caption);
  finestra.setWindowTitle(caption);
  // Must precede the Aggiorna call below, which reads it to show or hide the button.
  finestra.Riporta = riporta;
  finestra.RadioGroup_Inizio->ImpostaItemIndex(0);
  finestra.DateTimePicker1->setDate(DateTimeInQDate(DataLavoro()));
  // Called explicitly because setDate signals only a real change of date; without it the panels
  // could open in the wrong state.
  finestra.Aggiorna();
  if (platform::MostraModale(finestra) == QDialog::Accepted && riporta)
    risultato = finestra.Edit_Codice->text();
}

}  // namespace qo

/*
 * Modal date calculator with a clickable month calendar, which also serves as a plain date picker.
 * CalcolaDate fills the window, runs it and turns the way it was left into an answer. Edit_Data1
 * holds the working date: the day and week labels and the calculation follow it, while the spin
 * boxes can browse other months without changing it. DisegnoAttivo guards the loop between
 * calendar and spin boxes, since writing a spin box fires its signal; it must be true for a
 * redraw. The arithmetic comes from the date calculator functions; the window adds text clean-up,
 * error messages and visibility.
 */
#include "foundation/tools/date_calculator_window.h"

#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/text/number_format.h"
#include "foundation/tools/date_calculator.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace qo {

namespace {

using platform::CreaControllo;

const QString CaptionCalcDate = QStringLiteral("Calcola date");

// These are both the button captions and the counts written to Edit_Data2. SommaCalcoloDate keeps
// a position in this list between openings, so reordering or inserting entries changes what a
// remembered choice means.
const QStringList kSomme = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "12",
                            "15", "18", "20", "24", "30", "36", "40", "48", "50", "60"};

QToolButton* TastoCopia(QWidget* genitore, const char* nome) {
  auto* t = CreaControllo<QToolButton>(genitore, nome, QStringLiteral("Copia"));
  t->setToolTip(SuggerimentoCopia());
  return t;
}

}  // namespace

TFormCalcDate::TFormCalcDate(QWidget* genitore)
    : FinestraModale(genitore, "TFormCalcDate", CaptionCalcDate) {
  Panel_Data = CreaControllo<QLabel>(this, "Panel_Data");
  Label_GiornoAnno = CreaControllo<QLabel>(this, "Label_GiornoAnno");
  Label_Settimana = CreaControllo<QLabel>(this, "Label_Settimana");
  SpeedButton_CopiaGiorno = TastoCopia(this, "SpeedButton_CopiaGiorno");
  SpeedButton_CopiaSettimana = TastoCopia(this, "SpeedButton_CopiaSettimana");
  StringGrid_Calendario = new platform::Griglia(this, "StringGrid_Calendario", 7, 7, 0, 0);
  StringGrid_Calendario->setToolTip(QStringLiteral("clic aggiorna data"));
  StringGrid_Calendario->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  StringGrid_Calendario->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // Saturdays (row 5) and Sundays (row 6) in their colours, every day centred.
  StringGrid_Calendario->ColoraCella = [](int, int riga, platform::AspettoCella& a) {
    a.allineamento = Qt::AlignHCenter;
    if (a.corrente) return;
    if (riga == 5) {
      a.sfondo = QColor(0xFF, 0xF0, 0xEA);  // 15397375, blue-green-red
      a.testo = QColor(0x80, 0, 0);
    } else if (riga == 6) {
      a.sfondo = QColor(0xFF, 0xC4, 0xC4);  // 12895487
      a.testo = QColor(0xFF, 0, 0);
    }
  };
  Panel_Mese = CreaControllo<QLabel>(this, "Panel_Mese");
  Panel_Anno = CreaControllo<QLabel>(this, "Panel_Anno");
  UpDown_Mese = CreaControllo<QSpinBox>(this, "UpDown_Mese");
  // One step beyond each end of the year, so that an arrow can reach 0 or 13 and UpDownRilascio
  // can turn it into December or January of the neighbouring year.
  UpDown_Mese->setRange(0, 13);
  UpDown_Anno = CreaControllo<QSpinBox>(this, "UpDown_Anno");
  UpDown_Anno->setRange(0, 2899);
  Button_Oggi = CreaControllo<QPushButton>(this, "Button_Oggi", QStringLiteral("Oggi"));
  RadioGroup_Calcolo = new platform::GruppoRadio(
      this, "RadioGroup_Calcolo", QStringLiteral(" Calcolo "),
      {QStringLiteral("Data"), QStringLiteral("Giorni/Sett./Mesi")});
  Label_DallaData = CreaControllo<QLabel>(this, "Label_DallaData", QStringLiteral("dalla Data"));
  Edit_Data1 = CreaControllo<QLineEdit>(this, "Edit_Data1");
  Label_Secondo = CreaControllo<QLabel>(this, "Label_Secondo");
  Edit_Data2 = CreaControllo<QLineEdit>(this, "Edit_Data2");
  RadioGroup_Unita = new platform::GruppoRadio(
      this, "RadioGroup_Unita", QString(),
      {QStringLiteral("Giorni"), QStringLiteral("Settimane"), QStringLiteral("Mesi"),
       QStringLiteral("Anni")});
  RadioGroup_Somma = new platform::GruppoRadio(this, "RadioGroup_Somma", QString(), kSomme, 3);
  Label_Risultato = CreaControllo<QLabel>(this, "Label_Risultato");
  Edit_Risultato = CreaControllo<QLineEdit>(this, "Edit_Risultato");
  SpeedButton_CopiaRisultato = TastoCopia(this, "SpeedButton_CopiaRisultato");
  Button_Chiudi = CreaControllo<QPushButton>(this, "Button_Chiudi", QStringLiteral("&Chiudi"));
  Button_Help = CreaControllo<QPushButton>(this, "Button_Help", QStringLiteral("&Help"));
  Button_Conferma = CreaControllo<QPushButton>(this, "Button_Conferma", QStringLiteral("Calcola e riporta"));
  Button_Calcola = CreaControllo<QPushButton>(this, "Button_Calcola", QStringLiteral("Calcola data finale"));
  Button_CancellaData = CreaControllo<QPushButton>(this, "Button_CancellaData", QStringLiteral("Cancella data"));

  using platform::Elastico;
  platform::LayoutFinestra(
      this,
      {platform::LayoutRiga({Panel_Mese, UpDown_Mese, Panel_Anno, UpDown_Anno, Button_Oggi,
                             Elastico{}, Panel_Data, Label_GiornoAnno, SpeedButton_CopiaGiorno,
                             Label_Settimana, SpeedButton_CopiaSettimana}),
       StringGrid_Calendario,
       platform::LayoutRiga(
           {RadioGroup_Calcolo,
            platform::LayoutModulo({{Label_DallaData, Edit_Data1}, {Label_Secondo, Edit_Data2},
                                    {Label_Risultato, Edit_Risultato}}),
            SpeedButton_CopiaRisultato, RadioGroup_Unita, RadioGroup_Somma}),
       platform::LayoutRiga({Button_Help, Elastico{}, Button_CancellaData, Button_Calcola,
                             Button_Conferma, Button_Chiudi})});

  connect(StringGrid_Calendario, &platform::Griglia::cellClicked, this,
          &TFormCalcDate::StringGrid_CalendarioClick);
  // A double click takes the day again and confirms, but only where Button_Conferma is shown, that
  // is when the caller wants a value back.
  connect(StringGrid_Calendario, &platform::Griglia::cellDoubleClicked, this, [this](int r, int c) {
    StringGrid_CalendarioClick(r, c);
    if (Button_Conferma->isVisible()) Button_ConfermaClick();
  });
  connect(UpDown_Mese, &QSpinBox::valueChanged, this, &TFormCalcDate::UpDownRilascio);
  connect(UpDown_Anno, &QSpinBox::valueChanged, this, &TFormCalcDate::UpDownRilascio);
  connect(Button_Oggi, &QPushButton::clicked, this, &TFormCalcDate::Button_OggiClick);
  connect(RadioGroup_Calcolo, &platform::GruppoRadio::Cliccato, this, [this] {
    AggiornaModoCalcolo(true);
    MostraCalendario(true);
  });
  connect(RadioGroup_Unita, &platform::GruppoRadio::Cliccato, this, [this] {
    AggiornaModoCalcolo(false);
    MostraCalendario(true);
  });
  connect(RadioGroup_Somma, &platform::GruppoRadio::Cliccato, this,
          [this](int i) { Edit_Data2->setText(kSomme.value(i)); });
  connect(Edit_Data1, &QLineEdit::editingFinished, this, &TFormCalcDate::Edit_Data1Exit);
  connect(Edit_Data1, &QLineEdit::returnPressed, this, [this] { MostraCalendario(true); });
  connect(Edit_Data2, &QLineEdit::editingFinished, this, &TFormCalcDate::Edit_Data2Exit);
  connect(Button_Calcola, &QPushButton::clicked, this, &TFormCalcDate::Calcola);
  connect(Button_Conferma, &QPushButton::clicked, this, &TFormCalcDate::Button_ConfermaClick);
  connect(Button_CancellaData, &QPushButton::clicked, this, &TFormCalcDate::Button_CancellaDataClick);
  // Leaves Confermato untouched, so CalcolaDate answers with the start text as it was passed.
  connect(Button_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  connect(Button_Help, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("utilita/calcola_date.html")); });
  connect(SpeedButton_CopiaGiorno, &QToolButton::clicked, this,
          [this] { QApplication::clipboard()->setText(Label_GiornoAnno->text()); });
  connect(SpeedButton_CopiaSettimana, &QToolButton::clicked, this,
          [this] { QApplication::clipboard()->setText(Label_Settimana->text()); });
  connect(SpeedButton_CopiaRisultato, &QToolButton::clicked, this,
          [this] { QApplication::clipboard()->setText(Edit_Risultato->text()); });
}

bool TFormCalcDate::ModoGiorni() const { return RadioGroup_Calcolo->ItemIndex() == 1; }

// The button order must match the unit codes 0 days, 1 weeks, 2 months, 3 years used by the
// calculation functions and kept in UnitaCalcoloDate.
int TFormCalcDate::Unita() const { return RadioGroup_Unita->ItemIndex(); }

// The panel takes the text even when it is no valid date, because in selection mode CalcolaDate
// returns the panel's text. For an invalid date the day and week labels are hidden with their copy
// buttons, so numbers left from an earlier date are not seen.
void TFormCalcDate::MostraGiornoSettimana(const QString& testo) {
  Panel_Data->setText(testo);
  int g = 0, m = 0, a = 0;
  const bool valida = DataValidaTest(testo) && LeggiData(testo, g, m, a);
  for (QWidget* w : std::initializer_list<QWidget*>{Label_GiornoAnno, Label_Settimana,
                                                    SpeedButton_CopiaGiorno,
                                                    SpeedButton_CopiaSettimana})
    w->setVisible(valida);
  if (!valida) return;
  Label_GiornoAnno->setText(QString::number(GiornoAnno(g, m, a)));
  Label_Settimana->setText(QString::number(SettimanaAnno(g, m, a)));
}

// Draws the month of Edit_Data1, or with dalCampo false the month in the spin boxes. The grid is
// touched only after the month has proved valid, so after an error the previous month stays on
// show.
void TFormCalcDate::MostraCalendario(bool dalCampo) {
  if (!DisegnoAttivo) return;
  int mese = 0, anno = 0;
  if (dalCampo) {
    const QString testo = Edit_Data1->text();
    // A text already drawn is skipped, so recalculating the same date does not pull the calendar
    // back from a month browsed with the spin boxes. The text is remembered before the period is
    // checked, so a date in October 1582 is not reported again while it stays unchanged, whereas
    // an unreadable one is reported at every call.
    if (testo == UltimaDataDisegnata) return;
    int g = 0;
    if (!LeggiData(testo, g, mese, anno)) {
      MostraErrore(QStringLiteral("Data errata"));
      return;
    }
    UltimaDataDisegnata = testo;
  } else {
    mese = UpDown_Mese->value();
    anno = UpDown_Anno->value();
  }
  const CalendarioMese calendario = CalcolaCalendario(mese, anno);
  if (!calendario.valido) {
    MostraErrore(QStringLiteral("Periodo indefinito"));
    return;
  }
  DisegnoAttivo = false;
  for (int c = 0; c < 7; ++c)
    for (int r = 0; r < 7; ++r) StringGrid_Calendario->ImpostaCella(c, r, calendario.celle[c][r]);
  if (dalCampo) {
    UpDown_Mese->setValue(mese);
    UpDown_Anno->setValue(anno % 2899);
  }
  Panel_Mese->setText(NomeMese(mese));
  Panel_Anno->setText(QString::number(anno));
  DisegnoAttivo = true;
}

// Adapts captions, second field and sum buttons to the mode and unit, so both radio groups must be
// set first. The old result is cleared because it no longer matches them. With azzera the second
// field restarts from today's date or from 0.
void TFormCalcDate::AggiornaModoCalcolo(bool azzera) {
  const QString unita = NomeUnitaCalcoloDate(Unita());
  Edit_Risultato->clear();
  if (ModoGiorni()) {
    Label_Risultato->setText(unita);
    Label_Secondo->setText(QStringLiteral("alla Data"));
    Button_Calcola->setText(QStringLiteral("Calcola N° ") + unita);
    if (azzera) Edit_Data2->setText(Oggi);
  } else {
    Label_Secondo->setText(QStringLiteral("+ ") + unita);
    Label_Risultato->setText(QStringLiteral("Data finale"));
    Button_Calcola->setText(QStringLiteral("Calcola data finale"));
    if (azzera) Edit_Data2->setText(QStringLiteral("0"));
  }
  RadioGroup_Somma->setVisible(!ModoGiorni() && !Selezione);
  RadioGroup_Somma->setTitle(QStringLiteral(" Somma ") + unita + u' ');
  // A chosen sum wins over the 0 above and over a typed count: with button 2 selected the field
  // becomes 3.
  if (!ModoGiorni() && RadioGroup_Somma->ItemIndex() >= 0)
    Edit_Data2->setText(kSomme.value(RadioGroup_Somma->ItemIndex()));
}

void TFormCalcDate::Calcola() {
  QString errore;
  if (ModoGiorni()) {
    int g = 0, m = 0, a = 0;
    if (LeggiData(Edit_Data1->text(), g, m, a)) Edit_Data1->setText(FormattaData(g, m, a));
    if (LeggiData(Edit_Data2->text(), g, m, a)) Edit_Data2->setText(FormattaData(g, m, a));
    Edit_Risultato->setText(CalcolaDifferenzaDate(Edit_Data1->text(), Edit_Data2->text(), Unita(), errore));
  } else {
    Edit_Data1->setText(ControllaData(Edit_Data1->text()));
    Edit_Risultato->setText(CalcolaDataFinale(Edit_Data1->text(), Edit_Data2->text(), Unita(), errore));
  }
  if (!errore.isEmpty()) MostraErrore(errore);
  MostraGiornoSettimana(Edit_Data1->text());
  MostraCalendario(true);
}

// The signal gives the row before the column, while Cella takes the column first. Weekday names
// and empty cells are turned away. The date joins the clicked day to the month and year of the
// spin boxes, not those of Edit_Data1, since the calendar may have been browsed elsewhere.
void TFormCalcDate::StringGrid_CalendarioClick(int riga, int colonna) {
  bool ok = false;
  const int giorno = StringGrid_Calendario->Cella(colonna, riga).toInt(&ok);
  if (colonna < 1 || !ok || giorno < 1 || giorno > 31) return;
  const QString data = FormattaData(giorno, UpDown_Mese->value(), UpDown_Anno->value());
  // While a span is measured, the click goes to whichever date field was left last; Panel_Data and
  // its labels follow the first one only.
  if (SecondoCampoUltimo && ModoGiorni()) {
    Edit_Data2->setText(data);
  } else {
    Edit_Data1->setText(data);
    MostraGiornoSettimana(data);
  }
}

// Wraps the month after a spin box changes: in 2023 a 13 becomes January 2024 and a 0 becomes
// December 2022. At the limits of the year only the month wraps.
void TFormCalcDate::UpDownRilascio() {
  if (!DisegnoAttivo) return;
  DisegnoAttivo = false;
  int mese = UpDown_Mese->value();
  int anno = UpDown_Anno->value();
  if (mese <= 0) {
    mese = 12;
    if (anno > 1) --anno;
  } else if (mese > 12) {
    mese = 1;
    if (anno < 2899) ++anno;
  }
  UpDown_Mese->setValue(mese);
  UpDown_Anno->setValue(anno);
  // Must come before the redraw, which returns at once while the flag is off.
  DisegnoAttivo = true;
  MostraCalendario(false);
}

void TFormCalcDate::Button_ConfermaClick() {
  // In selection mode the result field is hidden, so nothing is calculated and Panel_Data is left
  // as it is.
  if (Edit_Risultato->isVisible()) Calcola();
  Confermato = true;
  accept();
}

void TFormCalcDate::Button_CancellaDataClick() {
  // An emptied panel makes CalcolaDate return an empty text. This works because the button is
  // shown only in selection mode, where confirming skips Calcola, which would fill the panel
  // again.
  Panel_Data->clear();
  Button_ConfermaClick();
}

void TFormCalcDate::Button_OggiClick() {
  Edit_Data1->setText(Oggi);
  MostraGiornoSettimana(Oggi);
  MostraCalendario(true);
}

void TFormCalcDate::Edit_Data1Exit() {
  SecondoCampoUltimo = false;
  Edit_Data1->setText(ControllaData(Edit_Data1->text()));
  MostraGiornoSettimana(Edit_Data1->text());
}

// The field holds a date or a count depending on the mode, and is cleaned up accordingly. The flag
// makes a later calendar click land here while a span is measured.
void TFormCalcDate::Edit_Data2Exit() {
  SecondoCampoUltimo = true;
  if (ModoGiorni()) {
    Edit_Data2->setText(ControllaData(Edit_Data2->text()));
  } else {
    QString testo;
    RiformattaNumero(Edit_Data2->text(), 17, false, testo);
    Edit_Data2->setText(testo);
  }
}

void CalcolaDate(const QString& inizio, bool riporta, bool selezione, QString& risultato) {
  risultato = inizio;
  TFormCalcDate finestra;
  finestra.Selezione = selezione;
  QString oggi;
  DataOggiTesto(oggi);
  finestra.Oggi = ControllaData(oggi);
  const QString inMano = inizio.isEmpty() ? finestra.Oggi : ControllaData(inizio);
  finestra.Edit_Data1->setText(inMano);
  finestra.MostraGiornoSettimana(inMano);
  finestra.Edit_Data2->setText(finestra.Oggi);
  finestra.Edit_Risultato->clear();
  // The window opens in final-date mode, with the unit and sum of the last use. They are set
  // before AggiornaModoCalcolo, which reads them and replaces the date just put in Edit_Data2 by 0
  // or by the chosen sum.
  finestra.RadioGroup_Calcolo->ImpostaItemIndex(0);
  finestra.RadioGroup_Unita->ImpostaItemIndex(UnitaCalcoloDate);
  finestra.RadioGroup_Somma->ImpostaItemIndex(SommaCalcoloDate);
  finestra.AggiornaModoCalcolo(true);
  finestra.DisegnoAttivo = true;
  finestra.MostraCalendario(true);

  for (QWidget* w : std::initializer_list<QWidget*>{
           finestra.Label_DallaData, finestra.Edit_Data1, finestra.Label_Secondo,
           finestra.Edit_Data2, finestra.Label_Risultato, finestra.Edit_Risultato,
           finestra.SpeedButton_CopiaRisultato, finestra.RadioGroup_Calcolo,
           finestra.RadioGroup_Unita, finestra.RadioGroup_Somma, finestra.Button_Calcola})
    w->setVisible(!selezione);
  finestra.Button_CancellaData->setVisible(selezione);
  finestra.Button_Conferma->setText(selezione ? QStringLiteral("Riporta data")
                                              : QStringLiteral("Calcola e riporta"));
  finestra.Button_Conferma->setVisible(selezione || riporta);
  QString caption;
  PrefissoCaption(CaptionCalcDate, caption);
  finestra.setWindowTitle(caption);
  platform::MostraModale(finestra);
  // Selection mode answers with the date in Panel_Data; otherwise the result field is taken, which
  // holds a date or a span depending on the mode.
  if (finestra.Confermato) {
    if (selezione)
      risultato = finestra.Panel_Data->text();
    else if (riporta)
      risultato = finestra.Edit_Risultato->text();
  }
  // Saved however the window was left, so closing without confirming still keeps the unit and sum
  // for the next opening.
  UnitaCalcoloDate = finestra.RadioGroup_Unita->ItemIndex();
  SommaCalcoloDate = finestra.RadioGroup_Somma->ItemIndex();
}

}  // namespace qo

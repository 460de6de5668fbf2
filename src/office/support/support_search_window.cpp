/*
 * Runs the search window: it builds its pages in code, reads the criteria from the controls and
 * shows what the search, print and chart routines produce. RicercaHotLine loads the log into
 * StringGrid_IO, has it scanned into StringGrid_Ric and leaves the sums in the global
 * TotaliRicHotLine. Printing and charts then work from StringGrid_Ric, so they need a search with
 * the table shown. gruppi_ holds the number of chart groups, and zero makes the next chart
 * recompute them. ApriRicercaHotLine creates the window, and the two date globals carry the period
 * from one opening to the next.
 */
#include "office/support/support_search_window.h"

#include "analysis/charts/chart_windows.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/users/users.h"
#include "foundation/windows/grids/cell_layout.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/messages/wait_window.h"
#include "office/letters/letter_merge.h"
#include "office/support/support_log_records.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/tables/table_window.h"
#include "registry/windows/categories.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace qo {

// The period boxes as they stood when the window last closed, in the platform's date values. Zero
// in both means that no period is remembered, and the constructor then starts from the working
// date.
double DataDaRicercaHotLine = 0;
double DataARicercaHotLine = 0;

// Returns the state that outlives the window to its starting values, so the next opening proposes
// the working date and the sums of an earlier search are gone.
void AzzeraStatoRicercaHotLine() {
  DataDaRicercaHotLine = 0;
  DataARicercaHotLine = 0;
  TotaliRicHotLine = TotaliRicercaHotLine{};
}

namespace {

using platform::CreaControllo;
using platform::Elastico;
using platform::LayoutColonna;
using platform::LayoutRiga;

QDate RicHlData(double x) {
  return DateTimeInQDate(x);
}

const QColor kRicHlVerde(0, 128, 0);

}  // namespace

// The controls must be created first, since the rest of the constructor writes into them. Program,
// contact and consultant are only proposed: their check boxes stay unticked, so those texts do not
// filter until they are ticked.
TFormHotRic::TFormHotRic(const QString& codice, const QString& nome, const QString& programma,
                         const QString& consulente, double fatturato, bool modoStampa)
    : FinestraModale(nullptr, "FormHotRic", QStringLiteral("Ricerca Hot Line")),
      fatturato_(fatturato),
      modoStampa_(modoStampa) {
  CreaControlli();
  MantieniGeometria();
  resize(1180, 720);

  // The texts are put in capitals because TestoCorrisponde compares them with cells in capitals
  // and does not convert the search text itself.
  Edit_Codice->setText(codice.toUpper());
  Programma.testo->setText(programma.toUpper());
  Nome.testo->setText(nome.toUpper());
  Consulente.testo->setText(consulente.toUpper());
  CheckBox_DaData->setChecked(true);
  CheckBox_Codice->setChecked(!codice.trimmed().isEmpty());
  for (int i = 0; i < CheckListBox_Tipi->count(); ++i) {
    QListWidgetItem* voce = CheckListBox_Tipi->item(i);
    // The meaning comes from the item's data and not from its position, which differs from the
    // type code after item 6.
    const int significato = voce->data(Qt::UserRole).toInt();
    // Print mode ticks the single item covering types 1 to 9, which leaves out type 0; otherwise
    // only types 6 and 9 start ticked.
    const bool scelto =
        modoStampa ? significato == kTipoDa1a9 : (significato == 6 || significato == 9);
    voce->setCheckState(scelto ? Qt::Checked : Qt::Unchecked);
  }
  double da = DataDaRicercaHotLine;
  double a = DataARicercaHotLine;
  // Both dates must be zero for the working date to be used; a remembered period is otherwise
  // taken as it is.
  if (da == 0 && a == 0) {
    da = DataInDateTime(GiornoLavoro, MeseLavoro, AnnoLavoro);
    a = da;
  }
  // With a customer code the start goes back to 1 January 2011, overriding the remembered one,
  // while the end date keeps its value. "a data" starts unticked, so that end does not filter
  // rows, but the averages still run up to it.
  if (!codice.isEmpty()) da = DataInDateTime(1, 1, 2011);
  DateEdit_Da->setDate(RicHlData(da));
  DateEdit_A->setDate(RicHlData(a));

  StringGrid_Ric->setColumnCount(kColonneRicercaHotLine);
  StringGrid_Ric->setRowCount(2);
  const auto& intestazioni = IntestazioniRicercaHotLine();
  for (int k = 0; k < kColonneRicercaHotLine; ++k)
    StringGrid_Ric->ImpostaCella(k, 0, intestazioni[k]);
  // The items are numbered from 1 while the combo box counts from 0, hence the minus one for the
  // initial choice. The chart code reads the number back from the start of the item text, so each
  // text has to begin with it.
  for (int n = 1; n <= 13; ++n) ComboBox_Raggruppa->addItem(VoceRaggruppamentoHotLine(n));
  ComboBox_Raggruppa->setCurrentIndex(kGrMese - 1);
  Label_Fatturato->setText(QStringLiteral("Fatturato       ") + ImportoStd(fatturato_));
  // The day is padded to two digits, so 5 is shown as 05.
  const QString giorno = QStringLiteral(" %1 ").arg(GiornoLavoro, 2, 10, QLatin1Char('0'));
  Label_Giorno->setText(giorno);
  Label_Mese->setText(NomeMese(MeseLavoro));
  Label_Anno->setText(QString::number(AnnoLavoro));
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet_Stampa), false);
  // The page is hidden, yet its grid is in use: it holds the log loaded by each search.
  PageControl_Ricerca->setTabVisible(PageControl_Ricerca->indexOf(TabSheet_IO), false);
  PageControl1->setCurrentWidget(TabSheet_Ricerca);
  PageControl_Ricerca->setCurrentWidget(TabSheet_Criteri);
  PageControl_Grafici->setCurrentWidget(TabSheet_Dati);
  // The handlers are connected to clicked, which setChecked does not emit, so the ticks set above
  // have not yet shown or hidden anything.
  ApplicaVisibilita();
}

// The outer tabs come first because the page builders use them as parents. The close button is
// created after the pages and laid out below them.
void TFormHotRic::CreaControlli() {
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  TabSheet_Ricerca = CreaControllo<QWidget>(PageControl1, "TabSheet_Ricerca");
  TabSheet_Totali = CreaControllo<QWidget>(PageControl1, "TabSheet_Totali");
  TabSheet_Stampa = CreaControllo<QWidget>(PageControl1, "TabSheet_Stampa");
  TabSheet_Grafici = CreaControllo<QWidget>(PageControl1, "TabSheet_Grafici");
  PageControl1->addTab(TabSheet_Ricerca, QStringLiteral("Ricerca"));
  PageControl1->addTab(TabSheet_Totali, QStringLiteral("Totali"));
  PageControl1->addTab(TabSheet_Stampa, QStringLiteral("Stampa"));
  PageControl1->addTab(TabSheet_Grafici, QStringLiteral("Grafici"));
  CreaPaginaRicerca();
  CreaPaginaTotali();
  CreaPaginaStampa();
  CreaPaginaGrafici();
  BitBtn_Chiudi = CreaControllo<QPushButton>(this, "BitBtn_Chiudi", QStringLiteral("Chiudi"));
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  platform::LayoutFinestra(this, {PageControl1, platform::RigaPulsanti({BitBtn_Chiudi})});
}

// Builds the criteria, the result grid and the hidden page with the log grid. Captions of the
// working-date buttons and the initial ticks of the type list are left to the constructor.
void TFormHotRic::CreaPaginaRicerca() {
  PageControl_Ricerca = CreaControllo<QTabWidget>(TabSheet_Ricerca, "PageControl_Ricerca");
  TabSheet_Criteri = CreaControllo<QWidget>(PageControl_Ricerca, "TabSheet_Criteri");
  TabSheet_IO = CreaControllo<QWidget>(PageControl_Ricerca, "TabSheet_IO");
  PageControl_Ricerca->addTab(TabSheet_Criteri, QStringLiteral("Ricerca"));
  PageControl_Ricerca->addTab(TabSheet_IO, QStringLiteral("I/O"));
  QWidget* p = TabSheet_Criteri;

  CheckBox_Codice = CreaControllo<QCheckBox>(p, "CheckBox_Codice", QStringLiteral("Codice"));
  Edit_Codice = CreaControllo<QLineEdit>(p, "Edit_Codice");
  Edit_Codice->setMaximumWidth(90);
  platform::ScriviInMaiuscolo(Edit_Codice);

  // One row of this table describes a text criterion: where its controls are stored, the base of
  // their object names, the caption, and the name passed to ApriTabella. A further criterion also
  // needs its place in LeggiCriteri and ApplicaVisibilita, which name the four one by one.
  struct DefTesto {
    ControlliTesto* c;
    const char* nome;
    const char* titolo;
    const char* tabella;
  };
  const DefTesto testi[] = {{&Programma, "Programma", "Programma", "ProgrammaInHL"},
                            {&Nome, "Nome", "Nome", "NomeInHL"},
                            {&Consulente, "Consulente", "Consulente", "ConsulenteInHL"},
                            {&Note, "Note", "Note", "NoteInHL"}};
  auto* righeTesti = new QGridLayout;
  int riga = 0;
  righeTesti->addWidget(CheckBox_Codice, riga, 0);
  righeTesti->addWidget(Edit_Codice, riga, 1);
  for (const DefTesto& d : testi) {
    ++riga;
    const QByteArray base(d.nome);
    d.c->attivo = CreaControllo<QCheckBox>(p, ("CheckBox_" + base).constData(),
                                           QString::fromLatin1(d.titolo));
    d.c->testo = CreaControllo<QLineEdit>(p, ("Edit_" + base).constData());
    platform::ScriviInMaiuscolo(d.c->testo);
    d.c->tabella =
        CreaControllo<QPushButton>(p, ("Button_Tab" + base).constData(), QStringLiteral("..."));
    d.c->tabella->setToolTip(QStringLiteral("Visualizza tabella associata al campo"));
    d.c->tabella->setMaximumWidth(30);
    d.c->inizia = CreaControllo<QCheckBox>(p, ("CheckBox_Inizia" + base).constData(),
                                           QStringLiteral("inizia"));
    d.c->contiene = CreaControllo<QCheckBox>(p, ("CheckBox_Contiene" + base).constData(),
                                             QStringLiteral("contiene"));
    // Matches the default of TestoRicercaHotLine: a new criterion looks for the text anywhere in
    // the cell.
    d.c->contiene->setChecked(true);
    d.c->non_ =
        CreaControllo<QCheckBox>(p, ("CheckBox_Non" + base).constData(), QStringLiteral("non"));
    righeTesti->addWidget(d.c->attivo, riga, 0);
    righeTesti->addWidget(d.c->testo, riga, 1);
    righeTesti->addWidget(d.c->tabella, riga, 2);
    righeTesti->addWidget(d.c->inizia, riga, 3);
    righeTesti->addWidget(d.c->contiene, riga, 4);
    righeTesti->addWidget(d.c->non_, riga, 5);
    connect(d.c->attivo, &QCheckBox::clicked, this, &TFormHotRic::ApplicaVisibilita);
    // The button is pressed long after this function has returned, so the lambda captures copies
    // of the strings and the pointer to the box. Capturing d by reference would leave it pointing
    // into a local array that no longer exists.
    const QString titolo = QString::fromLatin1(d.titolo);
    const QString tabella = QString::fromLatin1(d.tabella);
    QLineEdit* casella = d.c->testo;
    connect(d.c->tabella, &QPushButton::clicked, this, [titolo, tabella, casella] {
      QString valore = casella->text();
      ApriTabella(titolo, titolo, tabella, valore, -1, true, true, false, casella->text());
      // The value goes back into the box once the table window returns, again in capitals for the
      // comparison with the log.
      casella->setText(valore.toUpper());
    });
  }
  connect(CheckBox_Codice, &QCheckBox::clicked, this, &TFormHotRic::ApplicaVisibilita);

  CheckBox_DaData = CreaControllo<QCheckBox>(p, "CheckBox_DaData", QStringLiteral("da data"));
  CheckBox_AData = CreaControllo<QCheckBox>(p, "CheckBox_AData", QStringLiteral("a data"));
  DateEdit_Da = CreaControllo<QDateEdit>(p, "DateEdit_Da");
  DateEdit_A = CreaControllo<QDateEdit>(p, "DateEdit_A");
  DateEdit_Da->setCalendarPopup(true);
  DateEdit_A->setCalendarPopup(true);
  DateEdit_Da->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  DateEdit_A->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  Button_InizioAnno = CreaControllo<QPushButton>(p, "Button_InizioAnno", QStringLiteral("1/1"));
  Button_InizioAnno->setToolTip(QStringLiteral("Imposta l'inizio anno"));
  Button_Uguale = CreaControllo<QPushButton>(p, "Button_Uguale", QStringLiteral("="));
  Button_Uguale->setToolTip(QStringLiteral("Rende uguale la seconda data"));
  connect(CheckBox_DaData, &QCheckBox::clicked, this, &TFormHotRic::ApplicaVisibilita);
  connect(CheckBox_AData, &QCheckBox::clicked, this, &TFormHotRic::ApplicaVisibilita);
  // Uses the year of the working date at the moment of the click, which need not be the computer's
  // year.
  connect(Button_InizioAnno, &QPushButton::clicked, this,
          [this] { DateEdit_Da->setDate(QDate(AnnoLavoro, 1, 1)); });
  connect(Button_Uguale, &QPushButton::clicked, this,
          [this] { DateEdit_A->setDate(DateEdit_Da->date()); });
  Label_Giorno = CreaControllo<QPushButton>(p, "Label_Giorno");
  Label_Mese = CreaControllo<QPushButton>(p, "Label_Mese");
  Label_Anno = CreaControllo<QPushButton>(p, "Label_Anno");
  const char* nomiAnni[3] = {"Label_1", "Label_2", "Label_3"};
  // The buttons 1, 2 and 3 pass choices 3, 4 and 5 to ImpostaPeriodo, which reads them as that
  // many years back. The index is captured by value because the loop variable is gone when the
  // click comes.
  for (int i = 0; i < 3; ++i) {
    Label_Anni[std::size_t(i)] =
        CreaControllo<QPushButton>(p, nomiAnni[i], QStringLiteral(" %1 ").arg(i + 1));
    connect(Label_Anni[std::size_t(i)], &QPushButton::clicked, this,
            [this, i] { ImpostaPeriodo(3 + i); });
  }
  // These are push buttons made flat, so that they look like labels but can be clicked.
  for (QPushButton* b : {Label_Giorno, Label_Mese, Label_Anno}) b->setFlat(true);
  for (QPushButton* b : Label_Anni) b->setFlat(true);
  connect(Label_Giorno, &QPushButton::clicked, this, [this] { ImpostaPeriodo(0); });
  connect(Label_Mese, &QPushButton::clicked, this, [this] { ImpostaPeriodo(1); });
  connect(Label_Anno, &QPushButton::clicked, this, [this] { ImpostaPeriodo(2); });

  auto* gruppoTipi = CreaControllo<QGroupBox>(p, "GroupBox_Tipi", QStringLiteral(" Assistenza "));
  CheckListBox_Tipi = CreaControllo<QListWidget>(gruppoTipi, "CheckListBox_Tipi");
  for (const VoceListaTipi& v : VociTipiHotLine()) {
    auto* voce = new QListWidgetItem(v.testo, CheckListBox_Tipi);
    voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
    voce->setCheckState(Qt::Unchecked);
    // The meaning is stored with the item, so LeggiCriteri and the constructor do not depend on
    // the order of the list.
    voce->setData(Qt::UserRole, v.significato);
  }
  CheckListBox_Tipi->setMinimumHeight(200);
  platform::LayoutFinestra(gruppoTipi, {CheckListBox_Tipi});

  CheckBox_Tabella =
      CreaControllo<QCheckBox>(p, "CheckBox_Tabella", QStringLiteral("Visualizza in Tabella"));
  CheckBox_Tabella->setChecked(true);
  CheckBox_Ordina = CreaControllo<QCheckBox>(p, "CheckBox_Ordina", QStringLiteral("Ordina"));
  CheckBox_Ordina->setChecked(true);
  BitBtn_Ricerca = CreaControllo<QPushButton>(p, "BitBtn_Ricerca", QStringLiteral("Ricerca"));
  connect(BitBtn_Ricerca, &QPushButton::clicked, this, &TFormHotRic::RicercaHotLine);
  Label_Trovate = CreaControllo<QLabel>(p, "Label_Trovate");
  StringGrid_Ric = platform::CreaGriglia(p, "StringGrid_Ric", kColonneRicercaHotLine, 2, 0);
  // Eleven columns, because the scan reads log cells up to column 10, the one with the code.
  StringGrid_IO = platform::CreaGriglia(TabSheet_IO, "StringGrid_IO", 11, 2, 0);
  platform::LayoutFinestra(TabSheet_IO, {StringGrid_IO});

  auto* date = LayoutColonna(
      {LayoutRiga({Label_Giorno, Label_Mese, Label_Anno, Label_Anni[0], Label_Anni[1],
                   Label_Anni[2], Elastico{}}),
       LayoutRiga({CheckBox_DaData, DateEdit_Da, Button_InizioAnno, Button_Uguale, Elastico{}}),
       LayoutRiga({CheckBox_AData, DateEdit_A, Elastico{}}),
       LayoutRiga({CheckBox_Tabella, CheckBox_Ordina, Elastico{}}),
       LayoutRiga({BitBtn_Ricerca, Label_Trovate, Elastico{}}), Elastico{}});
  platform::LayoutFinestra(p, {LayoutRiga({righeTesti, date, gruppoTipi}), StringGrid_Ric});
  platform::LayoutFinestra(TabSheet_Ricerca, {PageControl_Ricerca});
}

// Builds the labels only; they stay empty until a search fills them. The turnover label is the
// exception, set once by the constructor, since it does not depend on the search.
void TFormHotRic::CreaPaginaTotali() {
  QWidget* p = TabSheet_Totali;
  Label_Fatturato = CreaControllo<QLabel>(p, "Label_Fatturato");
  // The captions are padded with spaces, so the figures line up only in a font of fixed width. The
  // style hint asks for another such font where this one is not installed.
  QFont fisso(QStringLiteral("Courier New"));
  fisso.setStyleHint(QFont::Monospace);
  auto* colonnaTotali = new QVBoxLayout;
  auto* colonnaPeriodo = new QVBoxLayout;
  // The position of each label is its meaning: MostraTotali writes its eight texts by index, and
  // index 6 is the one that gets the colour of the balance.
  for (std::size_t i = 0; i < Label_Totali.size(); ++i) {
    Label_Totali[i] = CreaControllo<QLabel>(
        p, QByteArray("Label_Totale" + QByteArray::number(int(i))).constData());
    Label_Totali[i]->setFont(fisso);
    colonnaTotali->addWidget(Label_Totali[i]);
  }
  // Filled by index too, in the order of the array of eleven texts in RicercaHotLine.
  for (std::size_t i = 0; i < Label_Periodo.size(); ++i) {
    Label_Periodo[i] = CreaControllo<QLabel>(
        p, QByteArray("Label_Periodo" + QByteArray::number(int(i))).constData());
    Label_Periodo[i]->setFont(fisso);
    colonnaPeriodo->addWidget(Label_Periodo[i]);
  }
  Label_Fatturato->setFont(fisso);
  colonnaPeriodo->addWidget(Label_Fatturato);
  colonnaTotali->addStretch();
  colonnaPeriodo->addStretch();
  platform::LayoutFinestra(
      p, {LayoutRiga({colonnaTotali, platform::Spazio{40}, colonnaPeriodo, Elastico{}})});
}

// The defaults set here are also those of the automatic print, where nobody touches the controls
// before printing.
void TFormHotRic::CreaPaginaStampa() {
  QWidget* p = TabSheet_Stampa;
  // The five radio buttons share this parent, which is what makes Qt treat them as mutually
  // exclusive.
  auto* gruppo =
      CreaControllo<QGroupBox>(p, "GroupBox_Righe", QStringLiteral(" Stampare le righe ... "));
  RadioButton_Tutte =
      CreaControllo<QRadioButton>(gruppo, "RadioButton_Tutte", QStringLiteral("tutte"));
  RadioButton_SaldoZero = CreaControllo<QRadioButton>(gruppo, "RadioButton_SaldoZero",
                                                      QStringLiteral("da \"Rimanenti\" = 0"));
  RadioButton_Ultime =
      CreaControllo<QRadioButton>(gruppo, "RadioButton_Ultime", QStringLiteral("le ultime "));
  RadioButton_APartire = CreaControllo<QRadioButton>(gruppo, "RadioButton_APartire",
                                                     QStringLiteral("a partire da riga"));
  RadioButton_DaRiga =
      CreaControllo<QRadioButton>(gruppo, "RadioButton_DaRiga", QStringLiteral("da riga"));
  RadioButton_Ultime->setChecked(true);
  SpinEdit_Ultime = platform::CreaCasellaNumero(gruppo, "SpinEdit_Ultime", 1, 99999, 18);
  SpinEdit_APartire = platform::CreaCasellaNumero(gruppo, "SpinEdit_APartire", 1, 99999, 1);
  SpinEdit_DaRiga = platform::CreaCasellaNumero(gruppo, "SpinEdit_DaRiga", 1, 99999, 1);
  SpinEdit_ARiga = platform::CreaCasellaNumero(gruppo, "SpinEdit_ARiga", 1, 99999, 1);
  auto* righe = CreaControllo<QLabel>(gruppo, "Label_Righe", QStringLiteral("righe"));
  auto* a = CreaControllo<QLabel>(gruppo, "Label_A", QStringLiteral(" a "));
  platform::LayoutFinestra(
      gruppo, {RadioButton_Tutte, RadioButton_SaldoZero,
               LayoutRiga({RadioButton_Ultime, SpinEdit_Ultime, righe, Elastico{}}),
               LayoutRiga({RadioButton_APartire, SpinEdit_APartire, Elastico{}}),
               LayoutRiga({RadioButton_DaRiga, SpinEdit_DaRiga, a, SpinEdit_ARiga, Elastico{}})});
  // Connected to clicked, so the initial choice above does not run SceltaRigheCambiata; the
  // carry-over box gets its first tick explicitly below.
  for (QRadioButton* b : {RadioButton_Tutte, RadioButton_SaldoZero, RadioButton_Ultime,
                          RadioButton_APartire, RadioButton_DaRiga})
    connect(b, &QRadioButton::clicked, this, &TFormHotRic::SceltaRigheCambiata);
  CheckBox_Riporta = CreaControllo<QCheckBox>(p, "CheckBox_Riporta",
                                              QStringLiteral("Riporta il saldo precedente"));
  CheckBox_Riporta->setChecked(true);
  CheckBox_Scadute =
      CreaControllo<QCheckBox>(p, "CheckBox_Scadute", QStringLiteral("Escludere le Scadute"));
  CheckBox_Scadute->setChecked(true);
  CheckBox_Gratuite = CreaControllo<QCheckBox>(p, "CheckBox_Gratuite",
                                               QStringLiteral("Evidenzia \">>> Gratuita <<<\""));
  CheckBox_Gratuite->setChecked(true);
  CheckBox_SostNome =
      CreaControllo<QCheckBox>(p, "CheckBox_SostNome", QStringLiteral("Sostituire il Nome"));
  CheckBox_SostNome->setChecked(true);
  CheckBox_DataOra =
      CreaControllo<QCheckBox>(p, "CheckBox_DataOra", QStringLiteral("Stampa Data e Ora"));
  BitBtn_Stampa = CreaControllo<QPushButton>(p, "BitBtn_Stampa", QStringLiteral("Stampa"));
  connect(BitBtn_Stampa, &QPushButton::clicked, this, &TFormHotRic::StampaRiepilogo);
  QFont fisso(QStringLiteral("Courier New"));
  fisso.setStyleHint(QFont::Monospace);
  auto* colonnaTotali = new QVBoxLayout;
  // A second set of the labels of the totals page, in the same order; MostraTotali writes both
  // sets together.
  for (std::size_t i = 0; i < Label_TotaliStampa.size(); ++i) {
    Label_TotaliStampa[i] = CreaControllo<QLabel>(
        p, QByteArray("Label_TotaleStampa" + QByteArray::number(int(i))).constData());
    Label_TotaliStampa[i]->setFont(fisso);
    colonnaTotali->addWidget(Label_TotaliStampa[i]);
  }
  colonnaTotali->addStretch();
  platform::LayoutFinestra(
      p, {LayoutRiga({LayoutColonna({gruppo, CheckBox_Riporta, CheckBox_Scadute, CheckBox_Gratuite,
                                     CheckBox_SostNome, CheckBox_DataOra,
                                     LayoutRiga({BitBtn_Stampa, Elastico{}}), Elastico{}}),
                      platform::Spazio{40}, colonnaTotali, Elastico{}})});
}

// Builds two inner pages, one with the grouping, the measure, the chart buttons and the data grid,
// the other with the divisor, the sorting and the text options. The settings of both are read only
// when a chart is worked out, sorted or shown.
void TFormHotRic::CreaPaginaGrafici() {
  PageControl_Grafici = CreaControllo<QTabWidget>(TabSheet_Grafici, "PageControl_Grafici");
  TabSheet_Dati = CreaControllo<QWidget>(PageControl_Grafici, "TabSheet_Dati");
  TabSheet_Vari = CreaControllo<QWidget>(PageControl_Grafici, "TabSheet_Vari");
  PageControl_Grafici->addTab(TabSheet_Dati, QStringLiteral("  Dati      "));
  PageControl_Grafici->addTab(TabSheet_Vari, QStringLiteral("  Vari       "));
  platform::LayoutFinestra(TabSheet_Grafici, {PageControl_Grafici});

  QWidget* p = TabSheet_Dati;
  auto* etichettaRaggruppa =
      CreaControllo<QLabel>(p, "Label_Raggruppa", QStringLiteral("Raggruppati per:"));
  ComboBox_Raggruppa = CreaControllo<QComboBox>(p, "ComboBox_Raggruppa");
  QStringList misure;
  // ElaboraGrafico casts the position of the chosen item straight to MisuraHotLine, so this order
  // must agree with the values of that enumeration.
  for (MisuraHotLine m :
       {MisuraHotLine::Durata, MisuraHotLine::Interventi, MisuraHotLine::MinRegalati,
        MisuraHotLine::Ricariche, MisuraHotLine::Addebitati, MisuraHotLine::Gratis})
    misure << VoceMisuraHotLine(m);
  RadioGroup_Misura =
      new platform::GruppoRadio(p, "RadioGroup_Misura", QStringLiteral(" Analizzare "), misure, 2);
  RadioGroup_Misura->ImpostaItemIndex(0);
  // The position is cast to ModoGrafico and also compared with plain numbers in ApplicaVisibilita:
  // 0 normal, 1 average values, 2 cumulative, 3 with average, 4 average of the last values. Moving
  // an item means changing both places.
  RadioGroup_Grafico = new platform::GruppoRadio(
      p, "RadioGroup_Grafico", QStringLiteral(" Grafico "),
      {QStringLiteral("normale"), QStringLiteral("valori medi"), QStringLiteral("cumulativo"),
       QStringLiteral("con media"), QStringLiteral("media ...")},
      1);
  RadioGroup_Grafico->ImpostaItemIndex(0);
  SpinEdit_Media = platform::CreaCasellaNumero(p, "SpinEdit_Media", 1, 100, 3);
  SpinEdit_Media->setToolTip(QStringLiteral(
      "Indica il numero degli ultimi valori che deve considerare nel calcolo della media"));
  CheckBox_Diff = CreaControllo<QCheckBox>(p, "CheckBox_Diff", QStringLiteral("Diff."));
  CheckBox_Diff->setToolTip(QStringLiteral("Effettua la differenza fra il valore e la media"));
  connect(RadioGroup_Grafico, &platform::GruppoRadio::Cliccato, this,
          &TFormHotRic::ApplicaVisibilita);
  auto* etichettaTitolo = CreaControllo<QLabel>(p, "Label_Titolo", QStringLiteral("Titolo"));
  Edit_Titolo = CreaControllo<QLineEdit>(p, "Edit_Titolo");
  BitBtn_Elabora = CreaControllo<QPushButton>(p, "BitBtn_Elabora", QStringLiteral("Elabora"));
  connect(BitBtn_Elabora, &QPushButton::clicked, this, &TFormHotRic::ElaboraGrafico);
  // The index of a button is the argument of MostraGrafico: the switch there and its test for the
  // multiple charts, 6 and above, rely on this order.
  const char* nomi[8] = {"BitBtn_Barre",       "BitBtn_Circolare",   "BitBtn_Lineare",
                         "BitBtn_Orizzontale", "BitBtn_Volumetrico", "BitBtn_Punti",
                         "BitBtn_MultiBarre",  "BitBtn_MultiLinee"};
  const char* testi[8] = {"Grafico a Barre", "Circolare", "Lineare",     "Orizzontale",
                          "Volumetrico",     "Punti",     "Multi Barre", "Multi Linee"};
  auto* rigaGrafici = new QHBoxLayout;
  for (int i = 0; i < 8; ++i) {
    BitBtn_Grafici[std::size_t(i)] =
        CreaControllo<QPushButton>(p, nomi[i], QString::fromUtf8(testi[i]));
    rigaGrafici->addWidget(BitBtn_Grafici[std::size_t(i)]);
    connect(BitBtn_Grafici[std::size_t(i)], &QPushButton::clicked, this,
            [this, i] { MostraGrafico(i); });
  }
  rigaGrafici->addStretch();
  StringGrid_Grafico = platform::CreaGriglia(p, "StringGrid_Grafico", 5, 15, 0);
  auto* etichettaTrovati = CreaControllo<QLabel>(p, "Label_Trovati", QStringLiteral("Trovati:"));
  Label_Gruppi = CreaControllo<QLabel>(p, "Label_Gruppi");
  Label_ModoGrafico = CreaControllo<QLabel>(p, "Label_ModoGrafico");
  platform::LayoutFinestra(
      p, {LayoutRiga({LayoutColonna({LayoutRiga({etichettaRaggruppa, ComboBox_Raggruppa}),
                                     LayoutRiga({etichettaTitolo, Edit_Titolo}),
                                     LayoutRiga({BitBtn_Elabora, Elastico{}}), Elastico{}}),
                      RadioGroup_Misura, RadioGroup_Grafico,
                      LayoutColonna({SpinEdit_Media, CheckBox_Diff, Elastico{}}), Elastico{}}),
          rigaGrafici, StringGrid_Grafico,
          LayoutRiga({etichettaTrovati, Label_Gruppi, platform::Spazio{30}, Label_ModoGrafico,
                      Elastico{}})});

  QWidget* v = TabSheet_Vari;
  CheckBox_Dividi = CreaControllo<QCheckBox>(v, "CheckBox_Dividi",
                                             QStringLiteral("Dividere i risultati per il valore"));
  Edit_Divisore = CreaControllo<QLineEdit>(v, "Edit_Divisore");
  Edit_Divisore->setMaximumWidth(110);
  // The order must match the array in OrdinaGrafico, and position 3, "nessuno", is the one
  // ApplicaVisibilita tests for to hide the sorting options.
  RadioGroup_Ordina =
      new platform::GruppoRadio(v, "RadioGroup_Ordina", QStringLiteral(" Ordinare per ... "),
                                {QStringLiteral("descrizione"), QStringLiteral("valore"),
                                 QStringLiteral("percentuale"), QStringLiteral("nessuno")},
                                1);
  RadioGroup_Ordina->ImpostaItemIndex(3);
  connect(RadioGroup_Ordina, &platform::GruppoRadio::Cliccato, this,
          &TFormHotRic::ApplicaVisibilita);
  CheckBox_Crescente =
      CreaControllo<QCheckBox>(v, "CheckBox_Crescente", QStringLiteral("ordinamento crescente"));
  CheckBox_Successive = CreaControllo<QCheckBox>(v, "CheckBox_Successive",
                                                 QStringLiteral("ordinare le successive analisi"));
  Button_Ordina = CreaControllo<QPushButton>(v, "Button_Ordina", QStringLiteral("Ordina"));
  connect(Button_Ordina, &QPushButton::clicked, this, &TFormHotRic::OrdinaGrafico);
  CheckBox_MaxCar = CreaControllo<QCheckBox>(
      v, "CheckBox_MaxCar", QStringLiteral("Utilizza nei grafici un numero max di caratteri"));
  SpinEdit_MaxCar = platform::CreaCasellaNumero(v, "SpinEdit_MaxCar", 0, 999, 0);
  CheckBox_Anno4 = CreaControllo<QCheckBox>(v, "CheckBox_Anno4", QStringLiteral("Anno a 4 cifre"));
  CheckBox_Anno4->setChecked(true);
  platform::LayoutFinestra(
      v, {LayoutRiga({CheckBox_Dividi, Edit_Divisore, Elastico{}}),
          LayoutRiga(
              {RadioGroup_Ordina,
               LayoutColonna({CheckBox_Crescente, CheckBox_Successive, Button_Ordina, Elastico{}}),
               Elastico{}}),
          LayoutRiga({CheckBox_MaxCar, SpinEdit_MaxCar, Elastico{}}), CheckBox_Anno4, Elastico{}});
}

// Takes a snapshot of the controls for one search, so later changes in the window do not affect a
// scan already started. The dates are copied even when their boxes are unticked; the two flags
// tell the filter whether to use them.
CriteriRicercaHotLine TFormHotRic::LeggiCriteri() const {
  CriteriRicercaHotLine c;
  c.codice = Edit_Codice->text();
  c.codiceAttivo = CheckBox_Codice->isChecked();
  auto leggi = [](const ControlliTesto& t) {
    TestoRicercaHotLine r;
    r.attivo = t.attivo->isChecked();
    r.testo = t.testo->text();
    r.inizia = t.inizia->isChecked();
    r.contiene = t.contiene->isChecked();
    r.non_ = t.non_->isChecked();
    return r;
  };
  c.programma = leggi(Programma);
  c.nome = leggi(Nome);
  c.consulente = leggi(Consulente);
  c.note = leggi(Note);
  c.daDataAttiva = CheckBox_DaData->isChecked();
  c.aDataAttiva = CheckBox_AData->isChecked();
  c.daData = QDateInDateTime(DateEdit_Da->date());
  c.aData = QDateInDateTime(DateEdit_A->date());
  for (int i = 0; i < CheckListBox_Tipi->count(); ++i) {
    const QListWidgetItem* voce = CheckListBox_Tipi->item(i);
    // Indexed by meaning, up to 11 in an array of 12. No item means 7, so that entry keeps its
    // initial false.
    c.tipi[std::size_t(voce->data(Qt::UserRole).toInt())] = voce->checkState() == Qt::Checked;
  }
  c.visualizzaTabella = CheckBox_Tabella->isChecked();
  c.ordina = CheckBox_Ordina->isChecked();
  return c;
}

// Also called by ApplicaVisibilita and SceltaRigheCambiata, which need only the choice of rows.
// The numbers of all the spin boxes are copied whatever the choice, so the choice in righe decides
// which of them count.
OpzioniStampaHotLine TFormHotRic::LeggiOpzioniStampa() const {
  OpzioniStampaHotLine o;
  if (RadioButton_Tutte->isChecked())
    o.righe = RigheStampaHotLine::Tutte;
  else if (RadioButton_SaldoZero->isChecked())
    o.righe = RigheStampaHotLine::DaSaldoZero;
  else if (RadioButton_Ultime->isChecked())
    o.righe = RigheStampaHotLine::Ultime;
  else if (RadioButton_APartire->isChecked())
    o.righe = RigheStampaHotLine::APartireDa;
  else
    o.righe = RigheStampaHotLine::DaRigaARiga;
  o.ultime = SpinEdit_Ultime->value();
  o.aPartireDa = SpinEdit_APartire->value();
  o.daRiga = SpinEdit_DaRiga->value();
  o.aRiga = SpinEdit_ARiga->value();
  o.riportaSaldo = CheckBox_Riporta->isChecked();
  o.escludiScadute = CheckBox_Scadute->isChecked();
  o.evidenziaGratuite = CheckBox_Gratuite->isChecked();
  o.sostituireNome = CheckBox_SostNome->isChecked();
  o.stampaDataOra = CheckBox_DataOra->isChecked();
  return o;
}

// Reads the controls as they stand at the time of printing, not the criteria kept from the last
// search.
RicercaPerStampaHotLine TFormHotRic::LeggiRicercaPerStampa() const {
  RicercaPerStampaHotLine r;
  r.codiceAttivo = CheckBox_Codice->isChecked();
  r.nomeAttivo = Nome.attivo->isChecked();
  r.nome = Nome.testo->text();
  r.daData = QDateInDateTime(DateEdit_Da->date());
  r.aData = QDateInDateTime(DateEdit_A->date());
  r.visualizzaTabella = CheckBox_Tabella->isChecked();
  r.modoStampa = modoStampa_;
  return r;
}

// The one place that decides what is shown, worked out afresh from the current ticks, so it can be
// called at any time and any number of times. Hiding a control does not clear it: its text or tick
// is still there when it comes back.
void TFormHotRic::ApplicaVisibilita() {
  Edit_Codice->setVisible(CheckBox_Codice->isChecked());
  for (ControlliTesto* t : {&Programma, &Nome, &Consulente, &Note}) {
    const bool v = t->attivo->isChecked();
    // The element type is spelled out because the controls belong to different classes, and a
    // plain braced list of their pointers could not be deduced.
    for (QWidget* w :
         std::initializer_list<QWidget*>{t->testo, t->tabella, t->inizia, t->contiene, t->non_})
      w->setVisible(v);
  }
  DateEdit_Da->setVisible(CheckBox_DaData->isChecked());
  Button_InizioAnno->setVisible(CheckBox_DaData->isChecked());
  DateEdit_A->setVisible(CheckBox_AData->isChecked());
  Button_Uguale->setVisible(CheckBox_DaData->isChecked() && CheckBox_AData->isChecked());
  // Depends on the last search and not on the present tick: the print needs the rows in the result
  // grid, and those change only when a search runs.
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet_Stampa), tabellaMostrata_);

  SpinEdit_Ultime->setVisible(RadioButton_Ultime->isChecked());
  SpinEdit_APartire->setVisible(RadioButton_APartire->isChecked());
  SpinEdit_DaRiga->setVisible(RadioButton_DaRiga->isChecked());
  SpinEdit_ARiga->setVisible(RadioButton_DaRiga->isChecked());
  CheckBox_Riporta->setVisible(RiportaSaldoVisibile(LeggiOpzioniStampa().righe));

  const int modo = RadioGroup_Grafico->ItemIndex();
  // Position 4 is the average of the last values, the only mode that needs their number. The
  // difference is offered in the modes that involve an average: 1, 3 and 4.
  SpinEdit_Media->setVisible(modo == 4);
  CheckBox_Diff->setVisible(modo == 1 || modo == 3 || modo == 4);
  const bool ordina = RadioGroup_Ordina->ItemIndex() != 3;
  CheckBox_Crescente->setVisible(ordina);
  CheckBox_Successive->setVisible(ordina);
}

// Each click on a choice of rows puts the carry-over tick back to the default for that choice,
// replacing what was set by hand. The visibility comes after, because it depends on the same
// choice.
void TFormHotRic::SceltaRigheCambiata() {
  CheckBox_Riporta->setChecked(RiportaSaldoPredefinito(LeggiOpzioniStampa().righe));
  ApplicaVisibilita();
}

// Fills the two date boxes from the working date: 0 the day, 1 the month, 2 the year, 3 to 5 the
// last one to three years. It does not tick "da data" or "a data", so a date still filters only if
// its box is ticked.
void TFormHotRic::ImpostaPeriodo(int scelta) {
  const QDate oggi(AnnoLavoro, MeseLavoro, GiornoLavoro);
  switch (scelta) {
    case 0:
      DateEdit_Da->setDate(oggi);
      DateEdit_A->setDate(oggi);
      break;
    case 1:
      DateEdit_Da->setDate(QDate(AnnoLavoro, MeseLavoro, 1));
      // The last day is computed from month and year, so February ends on the 29th in 2024 and on
      // the 28th in 2023.
      DateEdit_A->setDate(QDate(AnnoLavoro, MeseLavoro, GiorniDelMese(MeseLavoro, AnnoLavoro)));
      break;
    case 2:
      DateEdit_Da->setDate(QDate(AnnoLavoro, 1, 1));
      DateEdit_A->setDate(QDate(AnnoLavoro, 12, 31));
      break;
    // Choice 3 goes back 1 year, choice 5 goes back 3. With a working date of 29 February 2024,
    // choice 3 gives the year 2023 and the smaller of 29 and 28; without that limit the QDate
    // would be invalid.
    default: {
      // 29 February of a year that has none becomes 28 February.
      const int anno = AnnoLavoro - (scelta - 2);
      const int giorno = std::min(GiornoLavoro, GiorniDelMese(MeseLavoro, anno));
      DateEdit_Da->setDate(QDate(anno, MeseLavoro, giorno));
      DateEdit_A->setDate(oggi);
      break;
    }
  }
}

// The whole course of a search: load, scan, show the sums, work out the averages and choose the
// page to open. It serves both the button and the automatic print, and leaves the result in the
// grid and in TotaliRicHotLine for what follows.
void TFormHotRic::RicercaHotLine() {
  ApriMessaggioAttesa(QStringLiteral("Ricerco ..."));
  const CriteriRicercaHotLine criteri = LeggiCriteri();
  // Remembered for ApplicaVisibilita, which must know whether this search filled the table even if
  // the box is ticked or unticked afterwards.
  tabellaMostrata_ = criteri.visualizzaTabella;
  QStringList righeFile;
  // Sorting is asked for only when the table is shown: the running balance of each row depends on
  // the order, while the sums and the final balance do not.
  CaricaHotLine(StringGrid_IO->Modello(), righeFile, criteri.codice, false,
                criteri.visualizzaTabella && criteri.ordina);
  bool errore = false;
  CercaRigheHotLine(StringGrid_IO->Modello(), criteri, StringGrid_Ric->Modello(), TotaliRicHotLine,
                    errore);
  Label_Trovate->setText(TestoTrovateHotLine(TotaliRicHotLine.trovate));
  // The last row passed to the fitting of the columns is limited to 1000, as in resizeEvent.
  AdattaColonneGriglia(*StringGrid_Ric, 0, kColonneRicercaHotLine - 1, 0,
                       std::min(StringGrid_Ric->rowCount() - 1, 1000), -1, 0, false);
  MostraTotali();
  // Done after the scan, which has already used the criteria read above, so it changes only the
  // start of the averages. The box keeps this date, and ApriRicercaHotLine remembers it when the
  // window closes.
  if (!CheckBox_DaData->isChecked())
    DateEdit_Da->setDate(RicHlData(InizioPeriodoHotLineSenzaData()));
  // The averages run between the two date boxes whether or not they are ticked, so an unticked end
  // date still sets the length of the period.
  const TestiPeriodoHotLine periodo =
      CalcolaTestiPeriodoHotLine(TotaliRicHotLine, QDateInDateTime(DateEdit_Da->date()),
                                 QDateInDateTime(DateEdit_A->date()), fatturato_);
  const QString testi[11] = {periodo.giorni, periodo.mediaGgInterv, periodo.durataMediaGg,
                             periodo.mesi,   periodo.mediaMmInterv, periodo.durataMediaMm,
                             periodo.anni,   periodo.mediaAaInterv, periodo.durataMediaAa,
                             periodo.costo,  periodo.incidenza};
  for (std::size_t i = 0; i < Label_Periodo.size(); ++i) Label_Periodo[i]->setText(testi[i]);
  ChiudiMessaggio();
  // Must come before the change of page: the print page is hidden until this call sees that the
  // table was filled.
  ApplicaVisibilita();
  // The print page opens only when there are rows to print and the search was tied to a code or a
  // contact name; in the other cases the totals are shown.
  if (TotaliRicHotLine.trovate > 0 && tabellaMostrata_ &&
      (CheckBox_Codice->isChecked() || Nome.attivo->isChecked()))
    PageControl1->setCurrentWidget(TabSheet_Stampa);
  else
    PageControl1->setCurrentWidget(TabSheet_Totali);
  // The groups worked out from the previous result no longer apply; zero makes MostraGrafico
  // compute them again from the new rows.
  gruppi_ = 0;
  // Comes last, when the waiting message is closed and the page already shows the result, so
  // unreadable numbers do not stop the search.
  SegnalaDatiErrati(errore, QStringLiteral("Analisi HotLine"));
}

// Reads the global totals, so it has to be called again whenever they change: after a search, and
// after a print, which puts its own sums there.
void TFormHotRic::MostraTotali() {
  const TestiTotaliHotLine t = CalcolaTestiTotaliHotLine(TotaliRicHotLine);
  const QString testi[8] = {t.interventi, t.durata, t.ricariche, t.regalati,
                            t.addebitati, t.gratis, t.rimanenti, t.precedenti};
  const QColor colore = t.rimanentiNegativi ? QColor(Qt::red) : kRicHlVerde;
  for (std::size_t i = 0; i < 8; ++i) {
    for (QLabel* l : {Label_Totali[i], Label_TotaliStampa[i]}) {
      l->setText(testi[i]);
      QPalette tavolozza = l->palette();
      // Only entry 6, the remaining minutes, takes the red or green. The others get the window's
      // own text colour.
      tavolozza.setColor(QPalette::WindowText,
                         i == 6 ? colore : palette().color(QPalette::WindowText));
      l->setPalette(tavolozza);
    }
  }
}

// The options are kept in a variable because the carry-over setting is read back from them after
// the print, so the box shows the value the print ended with. The totals are shown again for the
// same reason.
void TFormHotRic::StampaRiepilogo() {
  OpzioniStampaHotLine opzioni = LeggiOpzioniStampa();
  StampaRiepilogoHotLine(StringGrid_Ric->Modello(), LeggiRicercaPerStampa(), opzioni);
  CheckBox_Riporta->setChecked(opzioni.riportaSaldo);
  MostraTotali();
}

// Searches and prints with the archive subfolder set to 0, then puts the previous value back. The
// variable is global, so a new way out of this function would have to restore it as well.
void TFormHotRic::StampaAutomatica() {
  const int storico = SottocartellaArchivioStorico;
  SottocartellaArchivioStorico = 0;
  RicercaHotLine();
  // Set between the search and the print, so the print finds "0" in each of these values unless it
  // writes its own.
  ValoriAssistenzaLettere.fill(QStringLiteral("0"));
  StampaRiepilogo();
  SottocartellaArchivioStorico = storico;
}

// Groups the rows of the result grid into the chart grid and keeps the number of groups in
// gruppi_, which the sorting and the charts use as the last row to read. It works on the last
// search, so changed criteria have no effect until a new one is run.
void TFormHotRic::ElaboraGrafico() {
  OpzioniGraficoHotLine o;
  o.raggruppamento = NumeroIniziale(ComboBox_Raggruppa->currentText());
  // ItemIndex can be negative when nothing is selected; the maximum turns that into the first
  // measure, so the cast does not get a negative number.
  o.misura = static_cast<MisuraHotLine>(std::max(0, RadioGroup_Misura->ItemIndex()));
  o.anno4Cifre = CheckBox_Anno4->isChecked();
  o.dividi = CheckBox_Dividi->isChecked();
  o.divisore = Edit_Divisore->text();
  gruppi_ = ElaboraGraficoHotLine(StringGrid_Ric->Modello(), o, StringGrid_Grafico->Modello());
  Label_Gruppi->setText(QString::number(gruppi_));
  Label_ModoGrafico->setText(
      TestoModoGrafico(static_cast<ModoGrafico>(std::max(0, RadioGroup_Grafico->ItemIndex()))));
  StringGrid_Grafico->setCurrentCell(1, 0);
  AdattaColonneGrafico();
}

void TFormHotRic::AdattaColonneGrafico() {
  // 20 %, 10 %, 8 % and 8 % of the width to the value, "%", "Grafico" and "N.", the rest to
  // the group.
  const int larghezza = StringGrid_Grafico->viewport()->width();
  const double frazioni[4] = {0.20, 0.10, 0.08, 0.08};
  int resto = larghezza;
  for (int c = 1; c <= 4; ++c) {
    const int w = static_cast<int>(larghezza * frazioni[c - 1]);
    StringGrid_Grafico->setColumnWidth(c, w);
    resto -= w;
  }
  // Subtracting the widths already cut to whole pixels gives this column what the rounding
  // dropped. A width of 1000 gives 200, 100, 80 and 80, leaves 540, and the group gets 536. In a
  // narrow window it keeps at least 60.
  StringGrid_Grafico->setColumnWidth(0, std::max(60, resto - 4));
}

// Sorts the groups in place, and only the first gruppi_ of them, so a following chart takes the
// new order. The array repeats the order of the radio buttons; the clamp keeps the index inside
// it, with no selection counting as the first.
void TFormHotRic::OrdinaGrafico() {
  const OrdineGraficoHotLine ordini[4] = {
      OrdineGraficoHotLine::Descrizione, OrdineGraficoHotLine::Valore,
      OrdineGraficoHotLine::Percentuale, OrdineGraficoHotLine::Nessuno};
  const int scelta = std::clamp(RadioGroup_Ordina->ItemIndex(), 0, 3);
  OrdinaGraficoHotLine(StringGrid_Grafico->Modello(), gruppi_, ordini[scelta],
                       CheckBox_Crescente->isChecked());
}

// Prepares the data and opens the chart numbered n. The functions that open the charts get no data
// as argument, so ScriviDatiGraficoHotLine has to run before the switch.
void TFormHotRic::MostraGrafico(int n) {
  // Covers the first chart after a search, when "Elabora" has not been pressed. Later changes of
  // grouping or measure do not reset gruppi_, so they need that button.
  if (gruppi_ == 0) ElaboraGrafico();
  const bool multiplo = n >= 6;
  OpzioniDatiGraficoHotLine o;
  o.titolo = Edit_Titolo->text();
  o.modo = static_cast<ModoGrafico>(std::max(0, RadioGroup_Grafico->ItemIndex()));
  o.ultimiValori = SpinEdit_Media->value();
  // A hidden box keeps its tick, so the tick counts only when the chosen mode shows the box.
  // isVisibleTo asks this relative to the window and does not require the window itself to be on
  // screen.
  o.differenza = CheckBox_Diff->isChecked() && CheckBox_Diff->isVisibleTo(this);
  o.multiplo = multiplo;
  // The spin box may hold 0, so -1 is what tells an unticked box apart from a limit of zero.
  o.lunghezzaMax = CheckBox_MaxCar->isChecked() ? SpinEdit_MaxCar->value() : -1;
  const int raggruppamento = NumeroIniziale(ComboBox_Raggruppa->currentText());
  const int coppie =
      ScriviDatiGraficoHotLine(StringGrid_Grafico->Modello(), gruppi_, raggruppamento, o);
  // Nothing was written for the chart, for example because no group qualifies, so no chart window
  // is opened.
  if (coppie <= 0) return;
  // Only the groups marked "Si" in column 3 go into the chart, so the length of a series is
  // computed from their number and not from gruppi_. Just the two multiple charts use it.
  int incluse = 0;
  for (int r = 1; r <= gruppi_; ++r)
    if (StringGrid_Grafico->Cella(3, r) == QStringLiteral("Si")) ++incluse;
  const int serie = LunghezzaSerieHotLine(o.modo, incluse, raggruppamento);
  switch (n) {
    case 0:
      MostraGraficoBarre();
      break;
    case 1:
      MostraGraficoCircolare();
      break;
    case 2:
      MostraGraficoLineare();
      break;
    case 3:
      MostraGraficoOrizzontale();
      break;
    case 4:
      MostraGraficoVolumetrico();
      break;
    case 5:
      MostraGraficoPunti();
      break;
    case 6:
      MostraGraficoMultiBarre(serie);
      break;
    default:
      MostraGraficoMultiLinee(serie);
      break;
  }
}

// Uses both grids without testing the pointers, which holds because the constructor creates the
// controls before it sets the size.
void TFormHotRic::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  const int ultima = std::min(StringGrid_Ric->rowCount() - 1, 1000);
  AdattaColonneGriglia(*StringGrid_Ric, 0, kColonneRicercaHotLine - 1, 0, ultima, -1, 0, false);
  AdattaColonneGrafico();
}

// Without access nothing happens, and the remembered dates stay as they were. The window is a
// local object, so it is destroyed on return; the dates have to be copied out before that.
void ApriRicercaHotLine(const QString& codice, const QString& nome, const QString& programma,
                        const QString& consulente, const QString& fatturato,
                        const QString& secondoImporto, bool modoStampa) {
  if (!ControllaAccesso(1, false, true)) return;
  // The division takes 22 % VAT off the turnover, and the second amount is added as it stands:
  // 1220 and 100 give 1000 + 100 = 1100.
  const double importo = ConvertiReale(fatturato, CodFormatoImporti) / 1.22 +
                         ConvertiReale(secondoImporto, CodFormatoImporti);
  TFormHotRic f(codice, nome, programma, consulente, importo, modoStampa);
  if (modoStampa) {
    // The print-mode course (search, print, close) runs at once, without the person.
    f.StampaAutomatica();
  } else {
    platform::MostraModale(f);
  }
  // Done in both modes, so an automatic print also changes the period proposed next. An opening
  // with a customer code takes only the end date from here.
  DataDaRicercaHotLine = QDateInDateTime(f.DateEdit_Da->date());
  DataARicercaHotLine = QDateInDateTime(f.DateEdit_A->date());
}

bool RiepilogoHotLine(const QString& codice, const QString& destinazione, const QString& campo6,
                      bool stampa, const QString& campo15, const QString& utente) {
  // The order of the arguments differs between the two functions: the user goes in as consultant,
  // campo6 as program and campo15 as turnover. The second amount is empty.
  ApriRicercaHotLine(codice, destinazione, campo6, utente, campo15, QString(), stampa);
  return false;
}

}  // namespace qo

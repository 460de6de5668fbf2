/*
 * Runs the modal window that analyses cash journal movements over a period, for the active
 * account, selected accounts or the whole account list. The constructor builds the controls,
 * PreparaFinestra fills them from shared settings, and ElaboraAnalisi turns the loaded movements
 * into tabella_ and then into the text rows of the grid JvSg. Charts, sorting, exclusion and
 * printing work from the grid's cells, not from tabella_, so they see what the user has changed
 * there. tabella_ and raggruppamento_ outlive a run so that a later run can add to them.
 * ApriAnalisiPrimaNota calls PreparaFinestra before showing the window and MemorizzaOpzioni after
 * it closes.
 */
#include "cashjournal/journal_analysis_window.h"

#include "analysis/charts/analysis_output.h"
#include "analysis/charts/chart_windows.h"
#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/journal_search.h"
#include "cashjournal/journal_window_parts.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/monthly_card.h"
#include "cashjournal/movement_codes.h"
#include "cashjournal/movement_codes_window.h"
#include "cashjournal/posting.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/configurations/configurations_window.h"
#include "printing/text/text_print.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/grid_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace qo {

namespace {

using platform::CreaControllo;
using platform::Elastico;
using platform::LayoutColonna;
using platform::LayoutRiga;

constexpr int NumColonneAnalisi = 5;
// Column positions shared by cell painting, sorting, charts and printing. The column order also
// matters to RigheGrigliaAnalisi, whose rows are written to the grid unchanged, so moving a column
// here alone would make those methods read the wrong cells.
constexpr int ColEtichettaAnalisi = 0, ColValoreAnalisi = 1, ColPercentualeAnalisi = 2,
              ColGraficoAnalisi = 3, ColNumeroAnalisi = 4;

// Gives the window caption and the analysis title the same date format.
QString TestoDataAnalisi(const QDate& d) {
  return FormattaData(d.day(), d.month(), d.year());
}

}  // namespace

// The sequence is build, set initial states, then connect the controls' change signals. Because
// the connections come last, the initial values do not trigger handlers; PreparaFinestra later
// calls the update methods itself, once the real values are in place.
TFormpStat::TFormpStat(QWidget* genitore)
    : FinestraModale(genitore, "TFormpStat", QStringLiteral("Analisi dati")) {
  // Menus and tool bar.
  MainMenu1 = CreaControllo<QMenuBar>(this, "MainMenu1");
  QMenu* grafici = MainMenu1->addMenu(QStringLiteral("&Grafici"));
  grafici->setObjectName(QStringLiteral("Grafici1"));
  // The chart entries differ just in the function pointer handed to GraficoSingolo, which writes
  // the data before calling it. The tool bar buttons below repeat the same commands, so a change
  // to one command usually has to be made in both places.
  aBarre1 = platform::VoceMenu(grafici, "aBarre1", QStringLiteral("a &Barre"), nullptr,
                               [this] { GraficoSingolo(MostraGraficoBarre); });
  Circolare1 = platform::VoceMenu(grafici, "Circolare1", QStringLiteral("&Circolare"), nullptr,
                                  [this] { GraficoSingolo(MostraGraficoCircolare); });
  Lineare1 = platform::VoceMenu(grafici, "Lineare1", QStringLiteral("&Lineare"), nullptr,
                                [this] { GraficoSingolo(MostraGraficoLineare); });
  Orizzontale1 = platform::VoceMenu(grafici, "Orizzontale1", QStringLiteral("&Orizzontale"),
                                    nullptr, [this] { GraficoSingolo(MostraGraficoOrizzontale); });
  Volumetrico1 = platform::VoceMenu(grafici, "Volumetrico1", QStringLiteral("&Volumetrico"),
                                    nullptr, [this] { GraficoSingolo(MostraGraficoVolumetrico); });
  aPunti1 = platform::VoceMenu(grafici, "aPunti1", QStringLiteral("a &Punti"), nullptr,
                               [this] { GraficoSingolo(MostraGraficoPunti); });
  Multiplo1 = platform::VoceMenu(grafici, "Multiplo1", QStringLiteral("&Multiplo a barre"), nullptr,
                                 [this] { GraficoMultiplo(false); });
  Multiplolineare1 =
      platform::VoceMenu(grafici, "Multiplolineare1", QStringLiteral("M&ultiplo lineare"), nullptr,
                         [this] { GraficoMultiplo(true); });
  QMenu* strumenti = MainMenu1->addMenu(QStringLiteral("&Analisi"));
  strumenti->setObjectName(QStringLiteral("Analisi1"));
  Stampa1 = platform::VoceMenu(strumenti, "Stampa1", QStringLiteral("&Stampa"), nullptr,
                               [this] { ToolButton14Click(); });
  Ordina1 = platform::VoceMenu(strumenti, "Ordina1", QStringLiteral("&Ordina"), nullptr,
                               [this] { OrdinaTabellaAnalisi(); });
  CodiciMovimento1 =
      platform::VoceMenu(strumenti, "CodiciMovimento1", QStringLiteral("&Codici Movimento"),
                         nullptr, [this] { CodiciMovimento1Click(); });
  Calcolatrice1 = platform::VoceMenu(strumenti, "Calcolatrice1", QStringLiteral("Calcolatrice"),
                                     nullptr, [] { ApriCalcolatrice(QString(), false); });
  Esci1 = platform::VoceMenu(strumenti, "Esci1", QStringLiteral("&Esci"), nullptr,
                             [this] { reject(); });

  auto* barra = CreaControllo<QToolBar>(this, "ToolBar1");
  // Creates a flat tool button, ties its click to the given command and appends it to the bar, so
  // the order of the calls below is the order on screen. It captures locals by reference and must
  // not be kept beyond the constructor; the command itself is moved into the connection.
  const auto pulsante = [&](const char* nome, const QString& suggerimento, const QString& testo,
                            std::function<void()> comando) {
    auto* b = CreaControllo<QToolButton>(barra, nome, testo);
    b->setToolTip(suggerimento);
    b->setAutoRaise(true);
    connect(b, &QToolButton::clicked, this, std::move(comando));
    barra->addWidget(b);
    return b;
  };
  ToolButton2 = pulsante("ToolButton2", QStringLiteral("Grafico a barre"), QStringLiteral("Barre"),
                         [this] { GraficoSingolo(MostraGraficoBarre); });
  ToolButton4 =
      pulsante("ToolButton4", QStringLiteral("Grafico circolare"), QStringLiteral("Circolare"),
               [this] { GraficoSingolo(MostraGraficoCircolare); });
  ToolButton6 =
      pulsante("ToolButton6", QStringLiteral("Grafico lineare"), QStringLiteral("Lineare"),
               [this] { GraficoSingolo(MostraGraficoLineare); });
  ToolButton8 =
      pulsante("ToolButton8", QStringLiteral("Grafico Orizzontale"), QStringLiteral("Orizzontale"),
               [this] { GraficoSingolo(MostraGraficoOrizzontale); });
  ToolButton10 =
      pulsante("ToolButton10", QStringLiteral("Grafico volumetrico"), QStringLiteral("Volumetrico"),
               [this] { GraficoSingolo(MostraGraficoVolumetrico); });
  ToolButton12 = pulsante("ToolButton12", QStringLiteral("Grafico a punti"),
                          QStringLiteral("Punti"), [this] { GraficoSingolo(MostraGraficoPunti); });
  ToolButton15 = pulsante("ToolButton15", QStringLiteral("Grafico multiplo a barre"),
                          QStringLiteral("Multi barre"), [this] { GraficoMultiplo(false); });
  ToolButton17 = pulsante("ToolButton17", QStringLiteral("Grafico multiplo lineare"),
                          QStringLiteral("Multi linee"), [this] { GraficoMultiplo(true); });
  barra->addSeparator();
  ToolButton14 = pulsante("ToolButton14", QStringLiteral("Stampa dati analisi"),
                          QStringLiteral("Stampa"), [this] { ToolButton14Click(); });
  ToolButton16 = pulsante("ToolButton16", QStringLiteral("Ordina dati"), QStringLiteral("Ordina"),
                          [this] { OrdinaTabellaAnalisi(); });
  ToolButton9 = pulsante("ToolButton9", QStringLiteral("Visualizza i Codici Movimento"),
                         QStringLiteral("Codici"), [this] { CodiciMovimento1Click(); });
  ToolButton18 =
      pulsante("ToolButton18", QStringLiteral("Visualizza la calcolatrice"),
               QStringLiteral("Calcolatrice"), [] { ApriCalcolatrice(QString(), false); });
  ToolButton7 =
      pulsante("ToolButton7", QStringLiteral("Esci"), QStringLiteral("Esci"), [this] { reject(); });

  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  PageControl1->setMinimumWidth(430);
  PageControl1->setMaximumWidth(470);

  // Page " Dati ".
  auto* dati = CreaControllo<QWidget>(PageControl1, "TabSheet1");
  DateTimePicker1 = CampoDataPeriodoPn(dati, "DateTimePicker1");
  DateTimePicker2 = CampoDataPeriodoPn(dati, "DateTimePicker2");
  SpinEdit_Anno = platform::CreaCasellaNumero(dati, "SpinEdit_Anno", 1900, 2400);
  ComboBox_Per = CreaControllo<QComboBox>(dati, "ComboBox_Per");
  ComboBox_Per->addItems(VociPeriodo());
  // The index of the chosen entry is compared with the Rag constants and passed to
  // RaggruppamentoValido, so the entries must stay in the order of those constants. Inserting one
  // in the middle would shift the meaning of those after it, including in saved configurations.
  // The final 2 is a layout argument, not the initial choice, which is set further down.
  RadioGroup2 = new platform::GruppoRadio(
      dati, "RadioGroup2", QStringLiteral(" Raggruppati per "),
      {QStringLiteral("Totali Mese"), QStringLiteral("gg Settimana"), QStringLiteral("Quindicina"),
       QStringLiteral("Mese"), QStringLiteral("Trimestre"), QStringLiteral("Semestre"),
       QStringLiteral("Anno"), QStringLiteral("Codici"), QStringLiteral("Conti"),
       QStringLiteral("Giorno")},
      2);
  Edit2 = CreaControllo<QLineEdit>(dati, "Edit2");
  CheckBox9 = CreaControllo<QCheckBox>(dati, "CheckBox9", QStringLiteral("crea "));
  CheckBox13 =
      CreaControllo<QCheckBox>(dati, "CheckBox13", QStringLiteral("Somma ai dati precedenti"));
  CheckBox15 = CreaControllo<QCheckBox>(dati, "CheckBox15", QStringLiteral("Media dei valori"));
  auto* conto = CreaControllo<QGroupBox>(dati, "GroupBox1", QStringLiteral(" Conto "));
  RadioButton1 = CreaControllo<QRadioButton>(conto, "RadioButton1", QStringLiteral("attivo"));
  Label5 = CreaControllo<QLabel>(conto, "Label5");
  RadioButton2 = CreaControllo<QRadioButton>(conto, "RadioButton2", QStringLiteral("tutti"));
  RadioButton3 = CreaControllo<QRadioButton>(conto, "RadioButton3", QStringLiteral("selezionati"));
  CheckListBox1 = CreaControllo<QListWidget>(conto, "CheckListBox1");
  CheckListBox1->setMaximumHeight(110);
  platform::LayoutFinestra(conto,
                           {LayoutRiga({RadioButton1, Label5, Elastico{}}),
                            LayoutRiga({RadioButton2, RadioButton3, Elastico{}}), CheckListBox1});
  platform::LayoutFinestra(
      dati,
      {LayoutRiga({CreaControllo<QLabel>(dati, "Label1", QStringLiteral("dal")), DateTimePicker1,
                   CreaControllo<QLabel>(dati, "Label2", QStringLiteral("al")), DateTimePicker2,
                   Elastico{}}),
       LayoutRiga({CreaControllo<QLabel>(dati, "Label6", QStringLiteral("Anno ")), SpinEdit_Anno,
                   ComboBox_Per, Elastico{}}),
       RadioGroup2,
       LayoutRiga(
           {CreaControllo<QLabel>(dati, "Label7", QStringLiteral("Titolo")), Edit2, CheckBox9}),
       LayoutRiga({CheckBox13, CheckBox15, Elastico{}}), conto, Elastico{}});
  PageControl1->addTab(dati, QStringLiteral(" Dati "));

  // Page " Filtri ".
  auto* filtri = CreaControllo<QWidget>(PageControl1, "TabSheet2");
  CheckBox2 = CreaControllo<QCheckBox>(filtri, "CheckBox2", QStringLiteral("utilizza filtro"));
  Edit1 = CreaControllo<QLineEdit>(filtri, "Edit1");
  Edit1->setMaximumWidth(90);
  CheckBox3 = CreaControllo<QCheckBox>(filtri, "CheckBox3", QStringLiteral("diversi"));
  Button_RicGpp = CreaControllo<QPushButton>(filtri, "Button_RicGpp", QStringLiteral("..."));
  Button_RicGpp->setMaximumWidth(32);
  // "Ragguppa" in the original caption: a plain misspelling of the word.
  CheckBox8 = CreaControllo<QCheckBox>(filtri, "CheckBox8", QStringLiteral("Raggruppa"));
  // These five boxes have no caption. Their states go to CaratteriUguali in the order CheckBox1,
  // 4, 5, 6, 7, which is also their order on screen, so the two sequences must stay aligned.
  CheckBox1 = CreaControllo<QCheckBox>(filtri, "CheckBox1");
  CheckBox4 = CreaControllo<QCheckBox>(filtri, "CheckBox4");
  CheckBox5 = CreaControllo<QCheckBox>(filtri, "CheckBox5");
  CheckBox6 = CreaControllo<QCheckBox>(filtri, "CheckBox6");
  CheckBox7 = CreaControllo<QCheckBox>(filtri, "CheckBox7");
  // When ticked, the day and month limits below are passed on as a second window inside the main
  // period. For example, 1/3 to 31/5 with a period of three years asks for spring in each of those
  // years.
  CheckBox_Per = CreaControllo<QCheckBox>(
      filtri, "CheckBox_Per", QStringLiteral("Analizzare, per ogni anno, il periodo dal"));
  SpinEdit_g1 = platform::CreaCasellaNumero(filtri, "SpinEdit_g1", 1, 31);
  SpinEdit_m1 = platform::CreaCasellaNumero(filtri, "SpinEdit_m1", 1, 12);
  SpinEdit_g2 = platform::CreaCasellaNumero(filtri, "SpinEdit_g2", 1, 31);
  SpinEdit_m2 = platform::CreaCasellaNumero(filtri, "SpinEdit_m2", 1, 12);
  // The index is the measure: it goes as it is to NomeMisuraAnalisi, to the analysis options and
  // to RigheGrigliaAnalisi.
  RadioGroup1 = new platform::GruppoRadio(filtri, "RadioGroup1", QStringLiteral(" Utilizzare "),
                                          {QStringLiteral("Entrate"), QStringLiteral("Uscite"),
                                           QStringLiteral("Saldo "), QStringLiteral("Saldo tot.")},
                                          2);
  // The index is cast directly to ModoGrafico, so the entries must follow the order of that
  // enumeration. AggiornaModoGrafico also relies on the positions 1, 3 and 4.
  RadioGroup3 = new platform::GruppoRadio(
      filtri, "RadioGroup3", QStringLiteral(" Grafico "),
      {QStringLiteral("normale"), QStringLiteral("valori medi"), QStringLiteral("cumulativo"),
       QStringLiteral("con media"), QStringLiteral("media ...")},
      2);
  CheckBox14 = CreaControllo<QCheckBox>(filtri, "CheckBox14", QStringLiteral("Diff."));
  SpinEdit2 = platform::CreaCasellaNumero(filtri, "SpinEdit2", 1, 100);
  platform::LayoutFinestra(
      filtri,
      {LayoutRiga({CheckBox2, Edit1, CheckBox3, Button_RicGpp, Elastico{}}),
       LayoutRiga({CheckBox8, CheckBox1, CheckBox4, CheckBox5, CheckBox6, CheckBox7, Elastico{}}),
       CheckBox_Per,
       LayoutRiga({SpinEdit_g1, CreaControllo<QLabel>(filtri, "Label8", QStringLiteral("/")),
                   SpinEdit_m1, CreaControllo<QLabel>(filtri, "Label9", QStringLiteral("al")),
                   SpinEdit_g2, CreaControllo<QLabel>(filtri, "Label10", QStringLiteral("/")),
                   SpinEdit_m2, Elastico{}}),
       RadioGroup1, RadioGroup3, LayoutRiga({CheckBox14, SpinEdit2, Elastico{}}), Elastico{}});
  PageControl1->addTab(filtri, QStringLiteral(" Filtri "));

  // Page " Vari ".
  auto* vari = CreaControllo<QWidget>(PageControl1, "TabSheet3");
  // Position 0 keeps the codes, while a higher position makes ElaboraAnalisi replace them with
  // descriptions when grouping by code or account. Position 2 also shows SpinEdit1, the maximum
  // length.
  RadioGroup4 = new platform::GruppoRadio(
      vari, "RadioGroup4", QStringLiteral(" Utilizzare nei grafici  "),
      {QStringLiteral("i codici"), QStringLiteral("le descrizioni intere"),
       QStringLiteral("le descrizioni con lunghezza max")});
  SpinEdit1 = platform::CreaCasellaNumero(vari, "SpinEdit1", 1, 250);
  CheckBox10 = CreaControllo<QCheckBox>(vari, "CheckBox10",
                                        QStringLiteral("Dividere gli importi per il valore"));
  Edit3 = CreaControllo<QLineEdit>(vari, "Edit3");
  Edit3->setMaximumWidth(110);
  // Positions 0 to 2 are sort keys, which OrdinaTabellaAnalisi maps to grid columns; position 3
  // means no key and sorts by the row number instead.
  RadioGroup5 =
      new platform::GruppoRadio(vari, "RadioGroup5", QStringLiteral(" Ordinare per ... "),
                                {QStringLiteral("descrizione"), QStringLiteral("valore"),
                                 QStringLiteral("percentuale"), QStringLiteral("nessuno")},
                                2);
  CheckBox11 =
      CreaControllo<QCheckBox>(vari, "CheckBox11", QStringLiteral("ordinamento crescente"));
  CheckBox12 = CreaControllo<QCheckBox>(vari, "CheckBox12",
                                        QStringLiteral("ordinare le successive analisi"));
  BitBtn4 = CreaControllo<QPushButton>(vari, "BitBtn4", QStringLiteral("Ordina"));
  CheckBox4aa = CreaControllo<QCheckBox>(vari, "CheckBox4aa", QStringLiteral("Anno a 4 cifre"));
  GroupBox_perc = CreaControllo<QGroupBox>(vari, "GroupBox_perc");
  Edit_Perc = CreaControllo<QLineEdit>(GroupBox_perc, "Edit_Perc");
  Edit_Perc->setMaximumWidth(90);
  RadioButton_Perc =
      CreaControllo<QRadioButton>(GroupBox_perc, "RadioButton_Perc", QStringLiteral("%"));
  RadioButton_Imp =
      CreaControllo<QRadioButton>(GroupBox_perc, "RadioButton_Imp", QStringLiteral("Importi"));
  CheckBox_MaxDi = CreaControllo<QCheckBox>(GroupBox_perc, "CheckBox_MaxDi", QStringLiteral("max"));
  BitBtn_Perc = CreaControllo<QPushButton>(GroupBox_perc, "BitBtn_Perc", QStringLiteral("Escludi"));
  CheckBox_Escl = CreaControllo<QCheckBox>(GroupBox_perc, "CheckBox_Escl",
                                           QStringLiteral("anche nelle successive analisi"));
  platform::LayoutFinestra(
      GroupBox_perc,
      {LayoutRiga({Edit_Perc, RadioButton_Perc, RadioButton_Imp, CheckBox_MaxDi, Elastico{}}),
       LayoutRiga({BitBtn_Perc, CheckBox_Escl, Elastico{}})});
  CheckBox_Vuote =
      CreaControllo<QCheckBox>(vari, "CheckBox_Vuote", QStringLiteral("Togli le righe vuote"));
  platform::LayoutFinestra(
      vari, {RadioGroup4, LayoutRiga({SpinEdit1, Elastico{}}),
             LayoutRiga({CheckBox10, Edit3, Elastico{}}), RadioGroup5,
             LayoutRiga({CheckBox11, CheckBox12}), LayoutRiga({BitBtn4, Elastico{}}), CheckBox4aa,
             GroupBox_perc, CheckBox_Vuote, Elastico{}});
  PageControl1->addTab(vari, QStringLiteral(" Vari "));

  // Starts with 21 rows, the same minimum that ElaboraAnalisi applies when it resizes the grid, so
  // a short result still fills the view. Row 0 is the heading.
  JvSg = new platform::Griglia(this, "JvSg", NumColonneAnalisi, 21, 1, 0);
  JvSg->ImpostaSelezioneRiga(true);
  ImpostaAspettoGrigliaJv(*JvSg);
  // Called for the look of a cell, so it must stay cheap and must not alter the grid. Odd rows are
  // white and even rows take ColoreRigheAlterne; the value and chart columns then have their
  // brightness changed by -6, so they stand out on both kinds of row.
  JvSg->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    int sfondo = riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
    if (colonna == ColValoreAnalisi || colonna == ColGraficoAnalisi)
      sfondo = CambiaLuminosita(sfondo, -6);
    const int testo = colonna == ColValoreAnalisi        ? 0x000080
                      : colonna == ColPercentualeAnalisi ? 0x800000
                      : colonna == ColGraficoAnalisi     ? 0x0000FF
                                                         : 0;
    // The heading row is centred in all columns. Below it, the chart flag and the number are
    // centred and the two amounts go to the right; the label is neither, since both flags are
    // false for it.
    const bool centro = riga == 0 || colonna == ColGraficoAnalisi || colonna == ColNumeroAnalisi;
    const bool destra =
        riga > 0 && (colonna == ColValoreAnalisi || colonna == ColPercentualeAnalisi);
    DisegnaCellaGrigliaJv(*JvSg, colonna, riga, centro, destra, a, sfondo, testo, -1);
  };

  Label13 = CreaControllo<QLabel>(this, "Label13", QStringLiteral("Movimenti analizzati:"));
  Label4 = CreaControllo<QLabel>(this, "Label4");
  Label3 = CreaControllo<QLabel>(this, "Label3");
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Elabora"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Chiudi"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Aiuto"));
  JvXPButton5 = CreaControllo<QPushButton>(this, "JvXPButton5", QStringLiteral("Memorizza"));
  JvXPButton5->setToolTip(
      QStringLiteral("Memorizza la configurazione dei parametri utilizzati nella finestra"));
  JvXPButton6 = CreaControllo<QPushButton>(this, "JvXPButton6", QStringLiteral("Carica"));
  JvXPButton6->setToolTip(QStringLiteral("Carica una configurazione precedentemente memorizzata"));

  auto* pannello = Contenitore(LayoutRiga(
      {Label13, Label4, Label3, Elastico{}, JvXPButton5, JvXPButton6, BitBtn3, BitBtn1, BitBtn2}));
  ImpostaPannello(pannello);
  auto* radice =
      platform::LayoutFinestra(this, {barra, LayoutRiga({PageControl1, JvSg}), pannello});
  radice->setMenuBar(MainMenu1);
  resize(1180, 720);

  // Initial states.
  RadioGroup2->ImpostaItemIndex(RagMese);
  CheckBox9->setChecked(true);
  RadioButton1->setChecked(true);
  RadioGroup1->ImpostaItemIndex(MisEntrate);
  RadioGroup3->ImpostaItemIndex(0);
  RadioGroup4->ImpostaItemIndex(0);
  RadioGroup5->ImpostaItemIndex(3);
  CheckBox4aa->setChecked(true);
  CheckBox_Vuote->setChecked(true);
  CheckBox5->setChecked(false);
  RadioButton_Perc->setChecked(true);
  SpinEdit2->setValue(3);
  SpinEdit1->setValue(15);

  connect(BitBtn3, &QPushButton::clicked, this, [this] { ElaboraAnalisi(); });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
  connect(BitBtn1, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("prima_nota\\grafici.html")); });
  // A new year discards the days chosen so far and selects the whole year: 2023 gives 1 January
  // 2023 to 31 December 2023. Code that sets the year without wanting this must block the signal,
  // as PreparaFinestra does.
  connect(SpinEdit_Anno, &QSpinBox::valueChanged, this, [this](int anno) {
    DateTimePicker1->setDate(QDate(anno, 1, 1));
    DateTimePicker2->setDate(QDate(anno, 12, 31));
  });
  // The chosen entry is applied to the year shown in SpinEdit_Anno. Qt emits this signal on a
  // change of index, so picking the current entry again does not reset dates edited by hand.
  connect(ComboBox_Per, &QComboBox::currentIndexChanged, this, [this] {
    ImpostaPeriodoDaCombo(*DateTimePicker1, *DateTimePicker2, *ComboBox_Per,
                          SpinEdit_Anno->value());
  });
  // Switching between radio buttons toggles two of them and runs the update twice. That is
  // harmless, because AggiornaVisibilita works out everything from the current states.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           RadioButton1, RadioButton2, RadioButton3, CheckBox8, CheckBox2, CheckBox13, CheckBox15})
    connect(b, &QAbstractButton::toggled, this, [this] { AggiornaVisibilita(); });
  connect(RadioGroup2, &platform::GruppoRadio::Cliccato, this, [this] { AggiornaVisibilita(); });
  connect(RadioGroup4, &platform::GruppoRadio::Cliccato, this, [this] { AggiornaVisibilita(); });
  connect(RadioGroup5, &platform::GruppoRadio::Cliccato, this, [this] { AggiornaVisibilita(); });
  connect(RadioGroup3, &platform::GruppoRadio::Cliccato, this, [this] { AggiornaModoGrafico(); });
  connect(RadioGroup1, &platform::GruppoRadio::Cliccato, this,
          [this] { AggiornaDidascalieEsclusione(); });
  // Ticking the box rebuilds the title at once; unticking leaves the text in place as a starting
  // point for a title typed by hand, which ElaboraAnalisi then no longer overwrites.
  connect(CheckBox9, &QCheckBox::toggled, this, [this](bool v) {
    if (v) Edit2->setText(TitoloAnalisi());
  });
  for (QAbstractButton* b :
       std::initializer_list<QAbstractButton*>{RadioButton_Perc, RadioButton_Imp, CheckBox_MaxDi})
    connect(b, &QAbstractButton::toggled, this, [this] { AggiornaDidascalieEsclusione(); });
  connect(Edit1, &QLineEdit::editingFinished, this,
          [this] { Edit1->setText(NormalizzaCodMov(Edit1->text(), false)); });
  // The pointer is captured by value because the loop variable is gone by the time the signal
  // fires. An empty field counts as 0. On a conversion error the typed text is left as it was, so
  // the user can correct it; otherwise it is rewritten in the standard number format.
  for (QLineEdit* e : {Edit3, Edit_Perc})
    connect(e, &QLineEdit::editingFinished, this, [e] {
      bool errore = false;
      const double v =
          e->text().trimmed().isEmpty() ? 0.0 : ConvertiRealeFlag(e->text(), 17, errore);
      if (errore) {
        ErroreTreParti(QStringLiteral("Valore numerico errato ("), e->text(), QStringLiteral(")"));
        return;
      }
      e->setText(FormattaNumero(17, true, v));
    });
  connect(Button_RicGpp, &QPushButton::clicked, this, [this] { Edit1DblClick(); });
  // QLineEdit has no double-click signal, so the event is picked up in eventFilter and given the
  // same effect as Button_RicGpp.
  Edit1->installEventFilter(this);
  connect(BitBtn4, &QPushButton::clicked, this, [this] { OrdinaTabellaAnalisi(); });
  connect(BitBtn_Perc, &QPushButton::clicked, this, [this] { BitBtn_PercClick(); });
  connect(JvSg, &QAbstractItemView::doubleClicked, this, [this] { JvSgDblClick(); });
  // Repaints the whole visible grid when the current cell moves, so the cells of both the old and
  // the new row are drawn again through ColoraCella.
  connect(JvSg, &platform::Griglia::currentCellChanged, this,
          [this] { JvSg->viewport()->update(); });
  connect(JvXPButton5, &QPushButton::clicked, this, [this] { JvXPButton5Click(); });
  connect(JvXPButton6, &QPushButton::clicked, this, [this] { JvXPButton6Click(); });
}

// Lets the user pick a filter pattern for the codes. It works just for the active account and
// while the filter field is on view; an empty answer keeps the filter already there.
void TFormpStat::Edit1DblClick() {
  if (!RadioButton1->isChecked() || !Edit1->isVisible()) return;
  const QString modello = ScegliCodMovGruppo(false, false, true);
  if (!modello.trimmed().isEmpty()) Edit1->setText(modello);
}

bool TFormpStat::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto == Edit1 && evento->type() == QEvent::MouseButtonDblClick) {
    Edit1DblClick();
    // The event stops here, so the field does not also carry out its own double-click action of
    // selecting a word.
    return true;
  }
  return FinestraModale::eventFilter(oggetto, evento);
}

void TFormpStat::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  DividiColonne();
}

// Shares the visible width among the columns. At 1000 pixels the value gets 200, the share 100,
// the last two 80 each and the label 1000 - 460 - 4 = 536.
void TFormpStat::DividiColonne() {
  // 0.2 the value, 0.1 the share, 0.08 each of the last two, the rest the label.
  const int larghezza = std::max(400, JvSg->viewport()->width());
  JvSg->ImpostaLarghezzaColonna(ColValoreAnalisi, larghezza * 20 / 100);
  JvSg->ImpostaLarghezzaColonna(ColPercentualeAnalisi, larghezza * 10 / 100);
  JvSg->ImpostaLarghezzaColonna(ColGraficoAnalisi, larghezza * 8 / 100);
  JvSg->ImpostaLarghezzaColonna(ColNumeroAnalisi, larghezza * 8 / 100);
  // The label takes what is left, after 46 percent in one rounding and a margin of 4 pixels. The
  // four single roundings can never add up to more than that 46 percent, so from 400 pixels up the
  // columns together stay within the view.
  JvSg->ImpostaLarghezzaColonna(ColEtichettaAnalisi, larghezza - larghezza * 46 / 100 - 4);
}

// Derives what is shown and enabled from the current choices alone, so it can be called at any
// time and repeatedly. Hiding a control does not clear it: ElaboraAnalisi still reads its state.
void TFormpStat::AggiornaVisibilita() {
  CheckListBox1->setVisible(RadioButton3->isChecked());
  Label5->setVisible(RadioButton1->isChecked());
  Label5->setText(DesContoAttivo);
  // Merging of similar codes is offered just when grouping by code, and its five character boxes
  // need the merge box as well.
  const bool codici = RadioGroup2->ItemIndex() == RagCodici;
  CheckBox8->setVisible(codici);
  for (QCheckBox* c : {CheckBox1, CheckBox4, CheckBox5, CheckBox6, CheckBox7})
    c->setVisible(codici && CheckBox8->isChecked());
  Edit1->setVisible(CheckBox2->isChecked());
  CheckBox3->setVisible(CheckBox2->isChecked());
  Button_RicGpp->setVisible(CheckBox2->isChecked() && GruppiCodMovDisponibili());
  // While results are being added to earlier ones, the two dates cannot be edited by hand, since
  // giorno0_, mese0_ and anno0_ are taken from the start date and used with the table already
  // built.
  DateTimePicker1->setEnabled(!CheckBox13->isChecked());
  DateTimePicker2->setEnabled(!CheckBox13->isChecked());
  SpinEdit1->setVisible(RadioGroup4->ItemIndex() == 2);
  // The direction and the automatic sort make sense just with a real key, so they disappear for
  // position 3 and when nothing is selected (-1).
  const bool chiave = RadioGroup5->ItemIndex() >= 0 && RadioGroup5->ItemIndex() <= 2;
  CheckBox11->setVisible(chiave);
  CheckBox12->setVisible(chiave);
}

// Refreshes the texts that depend on the chart mode, and also the count of analysed movements,
// which is why ElaboraAnalisi calls it at the end. A count of 0 is shown as blank.
void TFormpStat::AggiornaModoGrafico() {
  const int modo = std::max(0, RadioGroup3->ItemIndex());
  Label4->setText(MovimentiAnalizzati == 0 ? QString()
                                           : FormattaNumero(1, true, MovimentiAnalizzati));
  Label3->setText(TestoModoGrafico(static_cast<ModoGrafico>(modo)));
  // Mode 1 is the averages, 3 the values with their average, and 4 the average over a number of
  // values, which is entered in SpinEdit2. The difference option applies to these three.
  CheckBox14->setVisible(modo == 1 || modo == 3 || modo == 4);
  SpinEdit2->setVisible(modo == 4);
}

// The exclusion texts depend on the unit (percentage or amount), on the max box and on the
// measure, so a change to one of these must lead here. BitBtn_PercClick reuses the group title in
// its error message.
void TFormpStat::AggiornaDidascalieEsclusione() {
  const DidascalieEsclusione d =
      DidascalieEsclusioneAnalisi(RadioButton_Perc->isChecked(), CheckBox_MaxDi->isChecked(),
                                  NomeMisuraAnalisi(RadioGroup1->ItemIndex()));
  GroupBox_perc->setTitle(d.gruppo);
  CheckBox_Escl->setToolTip(d.suggerimentoSuccessive);
  BitBtn_Perc->setToolTip(d.suggerimentoEscludi);
}

// Must run once before the window is shown. It loads the headings, the period, the account list
// and the remembered options, and ends with the three update methods, which need those values in
// place.
void TFormpStat::PreparaFinestra() {
  JvSg->Modello().ImpostaRiga(0, {QString(), QStringLiteral("Valore"), QStringLiteral("%"),
                                  QStringLiteral("Grafico"), QStringLiteral("N.")});
  MovimentiAnalizzati = 0;
  // The first opening, or an invalid stored date, selects a full year: that of the active account,
  // or AnnoLavoro if the account has none. Later openings find the period left by
  // MemorizzaOpzioni.
  if (PrimaAperturaAnalisiOk || !DataDalAnalisi.isValid()) {
    const int anno = AnnoContoAttivo > 0 ? AnnoContoAttivo : AnnoLavoro;
    DataDalAnalisi = QDate(anno, 1, 1);
    DataAlAnalisi = QDate(anno, 12, 31);
    AnnoAnalisi = anno;
    PrimaAperturaAnalisiOk = false;
  }
  {
    // With signals blocked, setting the year does not push a whole-year period into the date
    // fields; the stored dates are set straight afterwards.
    const QSignalBlocker blocco(SpinEdit_Anno);
    SpinEdit_Anno->setValue(AnnoAnalisi);
  }
  DateTimePicker1->setDate(DataDalAnalisi);
  DateTimePicker2->setDate(DataAlAnalisi);
  DividiColonne();
  QList<RecContoPn> conti;
  CaricaConti(conti);
  RegistraCondivisioneCodici(conti);
  CheckListBox1->clear();
  for (const RecContoPn& c : std::as_const(conti)) {
    // Accounts without a description or not in use are left out, so a list position is not a
    // position in conti. From here on the accounts are identified by the text of the item, or by
    // its place in this list for saved configurations.
    if (TestoVuoto(c.Descrizione) || !ContoInUso(c.Codice)) continue;
    auto* voce = new QListWidgetItem(c.Descrizione.trimmed(), CheckListBox1);
    voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
    voce->setCheckState(Qt::Unchecked);
  }
  SpinEdit1->setValue(std::clamp(StatisticheNumeroElementi, 1, 250));
  // The double remainder brings a stored number, even a negative one, into 0 to 2: 5 gives 2, and
  // -1 gives (-1 + 3) % 3 = 2.
  RadioGroup4->ImpostaItemIndex(((StatisticheGrafici % 3) + 3) % 3);
  CheckBox10->setChecked(StatisticheDividiOk);
  Edit3->setText(FormattaNumero(17, true, StatisticheDivisore));
  // The yearly window starts as 1 January to the working day and month, which suits a comparison
  // of the year so far with the same stretch of earlier years.
  SpinEdit_g1->setValue(1);
  SpinEdit_m1->setValue(1);
  SpinEdit_g2->setValue(std::clamp(GiornoLavoro, 1, 31));
  SpinEdit_m2->setValue(std::clamp(MeseLavoro, 1, 12));
  QString caption;
  PrefissoCaption(QStringLiteral("Analisi"), caption);
  setWindowTitle(caption);
  AggiornaModoGrafico();
  AggiornaDidascalieEsclusione();
  AggiornaVisibilita();
  PageControl1->setCurrentIndex(0);
}

// Copies the options into the shared settings from which PreparaFinestra starts next time.
// ElaboraAnalisi calls it too, because it takes the divisor from StatisticheDivisore and not from
// the field.
void TFormpStat::MemorizzaOpzioni() {
  StatisticheNumeroElementi = SpinEdit1->value();
  StatisticheGrafici = std::max(0, RadioGroup4->ItemIndex());
  StatisticheDividiOk = CheckBox10->isChecked();
  bool errore = false;
  const double divisore =
      Edit3->text().trimmed().isEmpty() ? 0.0 : ConvertiRealeFlag(Edit3->text(), 10, errore);
  // A divisor that cannot be read is reported and the previous one stays in force; the other
  // options are stored all the same. An empty field counts as 0.
  if (errore)
    ErroreTreParti(QStringLiteral("Valore numerico errato ("), Edit3->text(), QStringLiteral(")"));
  else
    StatisticheDivisore = divisore;
  DataDalAnalisi = DateTimePicker1->date();
  DataAlAnalisi = DateTimePicker2->date();
  AnnoAnalisi = SpinEdit_Anno->value();
}

// Composes a title such as the measure name followed by " x Trimestre dal ... al ...". It reads
// the controls, so it describes the current choices and not necessarily the rows now in the grid.
QString TFormpStat::TitoloAnalisi() const {
  const QDate da = DateTimePicker1->date();
  const QDate a = DateTimePicker2->date();
  QString titolo = NomeMisuraAnalisi(std::max(0, RadioGroup1->ItemIndex()));
  // Position 0, the monthly totals, adds no grouping text; the other positions add their caption
  // from the radio group.
  if (RadioGroup2->ItemIndex() > 0)
    titolo += QStringLiteral(" x ") + RadioGroup2->Voci().value(RadioGroup2->ItemIndex());
  titolo = (titolo + QStringLiteral(" dal ") + TestoDataAnalisi(da) + QStringLiteral(" al ") +
            TestoDataAnalisi(a))
               .trimmed();
  if (CheckBox15->isChecked()) titolo += QStringLiteral("(a valori medi)");
  return titolo;
}

// Searches upwards from the bottom, since the grid has blank rows after the data. It returns 0 for
// an empty grid, because row 0 is the heading. Sorting, exclusion and charts leave the row found
// here out, as the closing row: with rows 1 to 12 filled they work on 1 to 11.
int TFormpStat::UltimaPosizioneUsata() const {
  for (int r = JvSg->rowCount() - 1; r >= 1; --r)
    if (!TestoVuoto(JvSg->Cella(ColEtichettaAnalisi, r)) ||
        !TestoVuoto(JvSg->Cella(ColValoreAnalisi, r)))
      return r;
  return 0;
}

// Carries out a whole analysis: check the period, store the options, load the movements,
// accumulate them in tabella_, then rewrite the grid. The early returns come before the options or
// the table are touched, so a refused run leaves the previous result usable.
void TFormpStat::ElaboraAnalisi() {
  const QDate da = DateTimePicker1->date();
  const QDate a = DateTimePicker2->date();
  // The difference is between year numbers, not exact dates: 2000 to 2030 runs straight away,
  // while 2000 to 2031 asks for confirmation.
  if (a.year() - da.year() > 30 &&
      PoniDomanda(QString(), QStringLiteral("Confermi elaborazione superiore a 30 anni"), false,
                  false) != RispostaSi)
    return;
  if (a < da) {
    MostraErrore(QStringLiteral("Intervallo errato"));
    return;
  }
  const QString periodo =
      QStringLiteral("dal ") + TestoDataAnalisi(da) + QStringLiteral(" al ") + TestoDataAnalisi(a);
  QString caption;
  PrefissoCaption(QStringLiteral("Analisi ") + periodo, caption);
  setWindowTitle(caption);
  // Must come before the options are filled below, because o.Divisore is read from the setting
  // stored here.
  MemorizzaOpzioni();
  const int misura = std::max(0, RadioGroup1->ItemIndex());
  if (CheckBox9->isChecked()) Edit2->setText(TitoloAnalisi());
  OpzioniAnalisi o;
  o.Modello = ModelloCodiceRicerca(Edit1->text());
  platform::CursoreAttesaGuardia attesa;
  // A fresh analysis empties the table and takes the grouping from the window. When adding to
  // earlier data, the old grouping is kept even if the user has selected another, because the rows
  // already in the table were built with it.
  if (!CheckBox13->isChecked()) {
    tabella_.Svuota();
    raggruppamento_ = RaggruppamentoValido(RadioGroup2->ItemIndex());
    messaggioConsentito_ = true;
  }
  if (a.year() < da.year() || a.year() - da.year() > 100) {
    MostraErrore(QStringLiteral("data errata"));
  } else {
    giorno0_ = da.day();
    mese0_ = da.month();
    anno0_ = da.year();
    // Emptied even when adding to earlier data: the previous movements are already summed in
    // tabella_ and would be counted a second time.
    Movimenti.clear();
    MovimentiAnalizzati = 0;
    // Both limits are encoded in the same year, so they stand for a day and month alone. 2000 is a
    // leap year, so 29 February has a valid key.
    const int chiaveDa = CodificaDataValida(SpinEdit_g1->value(), SpinEdit_m1->value(), 2000);
    const int chiaveA = CodificaDataValida(SpinEdit_g2->value(), SpinEdit_m2->value(), 2000);
    const bool finestra = CheckBox_Per->isChecked();
    if (RadioButton1->isChecked()) {
      MovimentiAnalizzati += CaricaMovimentiAnalisi(da, a, finestra, chiaveDa, chiaveA, Movimenti);
    } else {
      // Loading works on the active account, which is shared by the program, so it is saved,
      // switched for each account in turn and then restored. The loaded movements share one list,
      // so the accounts end up in a single table.
      TSaveContoAttivo salvato;
      SalvaContoAttivo(salvato);
      for (int i = 0; i < CheckListBox1->count(); ++i) {
        // The ticks count just for the selected accounts option; with all accounts the loop
        // ignores them and takes the full list.
        if (RadioButton3->isChecked() && CheckListBox1->item(i)->checkState() != Qt::Checked)
          continue;
        ImpostaContoAttivo(CheckListBox1->item(i)->text());
        MovimentiAnalizzati +=
            CaricaMovimentiAnalisi(da, a, finestra, chiaveDa, chiaveA, Movimenti);
      }
      RipristinaContoAttivo(salvato);
    }
  }
  // Uses the member and not the radio group, so that a run that adds to earlier data keeps the
  // grouping of the first one.
  o.Raggruppamento = raggruppamento_;
  o.Misura = misura;
  o.AnnoQuattroCifre = CheckBox4aa->isChecked();
  o.Giorno0 = giorno0_;
  o.Mese0 = mese0_;
  o.Anno0 = anno0_;
  o.FiltroCodice = CheckBox2->isChecked();
  o.Diversi = CheckBox3->isChecked();
  o.TogliVuote = CheckBox_Vuote->isChecked();
  o.UnisciCodici = CheckBox8->isChecked();
  o.CaratteriUguali = {CheckBox1->isChecked(), CheckBox4->isChecked(), CheckBox5->isChecked(),
                       CheckBox6->isChecked(), CheckBox7->isChecked()};
  o.Dividi = CheckBox10->isChecked();
  o.Divisore = StatisticheDivisore;
  o.Media = CheckBox15->isChecked();
  // Adds to what tabella_ already holds, which is how several runs are summed. The message flag
  // was reset above just for a fresh analysis, so a run that adds keeps the state left by the
  // earlier one.
  AccumulaMovimentiAnalisi(Movimenti, o, tabella_, messaggioConsentito_);
  ElaboraTabellaAnalisiPrima(tabella_, o);
  // Descriptions replace codes between the two processing passes, and just for the groupings by
  // code and by account; the other groupings have no codes to translate.
  if ((raggruppamento_ == RagCodici || raggruppamento_ == RagConti) &&
      RadioGroup4->ItemIndex() > 0) {
    // The names of the accounts analysed, used to look up the descriptions. The list stays empty
    // for the active account, which is therefore tested separately below; with selected accounts
    // and none ticked, no replacement takes place.
    QStringList conti;
    if (!RadioButton1->isChecked())
      for (int i = 0; i < CheckListBox1->count(); ++i)
        if (RadioButton2->isChecked() || CheckListBox1->item(i)->checkState() == Qt::Checked)
          conti << CheckListBox1->item(i)->text();
    if (RadioButton1->isChecked() || !conti.isEmpty())
      SostituisciDescrizioniAnalisi(tabella_, raggruppamento_, conti);
  }
  ElaboraTabellaAnalisiDopo(tabella_, o);

  const std::vector<QStringList> righe = RigheGrigliaAnalisi(tabella_, raggruppamento_, misura);
  {
    // Holds back grid updates while the rows are replaced. The inner block ends the guard before
    // the current cell is set and the later steps use the grid.
    platform::AggiornamentoGriglia blocco(*JvSg);
    const int n = int(righe.size()) - 2;
    // The result is one row more than the data, with a minimum of 21: 30 rows give n = 28 and a
    // grid of 31, while 10 rows give 21. Clearing from row 1 removes leftovers of a longer earlier
    // result.
    JvSg->setRowCount(std::max(n + 3, 21));
    SvuotaRigheGriglia(*JvSg, 1);
    for (int r = 0; r < int(righe.size()); ++r) JvSg->Modello().ImpostaRiga(r, righe[r]);
  }
  JvSg->setCurrentCell(1, 0);
  AggiornaModoGrafico();
  // The grid has just been rewritten from the table, so sorting and exclusions made earlier are
  // gone. These two options apply them again to the new rows.
  if (CheckBox12->isChecked() && RadioGroup5->ItemIndex() != 3) OrdinaTabellaAnalisi();
  if (CheckBox_Escl->isChecked()) BitBtn_PercClick();
}

// Writes the rows marked for charts in the form the chart windows read, and tells whether anything
// was written. n receives the number of values per series, which the multiple charts need.
bool TFormpStat::ScriviDatiGrafico(bool multiplo, int& n) {
  // With fewer than two filled rows there is nothing to draw apart from a closing row, so the
  // analysis is run first. It may still leave the grid empty, for instance when the period is
  // refused, and the row list is then empty.
  if (UltimaPosizioneUsata() < 2) ElaboraAnalisi();
  const int ultima = UltimaPosizioneUsata();
  std::vector<RigaGrafico> righe;
  for (int r = 1; r < ultima; ++r) {
    // The text in the cell is itself the state of the row: a double click or an exclusion changes
    // it, and the next chart follows.
    if (JvSg->Cella(ColGraficoAnalisi, r) != QLatin1String("Si")) continue;
    righe.push_back(
        {EtichettaGraficoAnalisi(JvSg->Cella(ColEtichettaAnalisi, r), RadioGroup4->ItemIndex(),
                                 raggruppamento_, SpinEdit1->value()),
         JvSg->Cella(ColValoreAnalisi, r)});
  }
  OpzioniDatiGrafico o;
  const int modo = std::max(0, RadioGroup3->ItemIndex());
  o.modo = static_cast<ModoGrafico>(modo);
  // Passed in each mode, although its field is on view just for mode 4.
  o.ultimiValori = std::clamp(SpinEdit2->value(), 1, 100);
  o.differenza = CheckBox14->isChecked();
  o.multiplo = multiplo;
  o.valoriPrimaDeiMedi = true;
  n = ValoriPerSerieGrafico(modo, int(righe.size()), raggruppamento_);
  return ScriviDatiGraficoAnalisi(Edit2->text(), righe, o) > 0;
}

// The chart function takes no arguments: it shows the data just written, so it must not be called
// when the writing produced nothing.
void TFormpStat::GraficoSingolo(void (*mostra)()) {
  int n = 0;
  if (ScriviDatiGrafico(false, n)) mostra();
}

// Same order as GraficoSingolo, but the series length must also reach the chart so that it can
// split the values into series.
void TFormpStat::GraficoMultiplo(bool linee) {
  int n = 0;
  if (!ScriviDatiGrafico(true, n)) return;
  if (linee)
    MostraGraficoMultiLinee(n);
  else
    MostraGraficoMultiBarre(n);
}

// Sorts the grid rows in place and leaves tabella_ alone, so a new analysis returns to the
// original order. It first brings the options page forward, where the sort key and direction are.
void TFormpStat::OrdinaTabellaAnalisi() {
  PageControl1->setCurrentIndex(2);
  const int chiave = RadioGroup5->ItemIndex() < 0 ? 3 : RadioGroup5->ItemIndex();
  // The closing row is left out and stays at the bottom. With a single filled row or none, the
  // method stops here.
  const int ultima = UltimaPosizioneUsata() - 1;
  if (ultima < 1) return;
  const int colonna = chiave == 0   ? ColEtichettaAnalisi
                      : chiave == 1 ? ColValoreAnalisi
                      : chiave == 2 ? ColPercentualeAnalisi
                                    : ColNumeroAnalisi;
  // Without a key the rows go back to the order of their numbers, always ascending whatever the
  // hidden direction box says. The description is the one key not flagged as numeric in the call
  // below.
  const bool crescente = chiave == 3 || CheckBox11->isChecked();
  OrdinaRigheAnalisi(JvSg->Modello(), ultima, colonna, chiave != 0, crescente);
}

// Marks the rows by comparing them with a threshold, read as a percentage or an amount; an empty
// field means 0. It works on the grid model and spares the closing row. The next analysis rewrites
// the grid, so ElaboraAnalisi repeats this when CheckBox_Escl is ticked.
void TFormpStat::BitBtn_PercClick() {
  bool errore = false;
  const double soglia = Edit_Perc->text().trimmed().isEmpty()
                            ? 0.0
                            : ConvertiRealeFlag(Edit_Perc->text(), 17, errore);
  const int ultima = UltimaPosizioneUsata() - 1;
  if (!SegnaEsclusioniAnalisi(JvSg->Modello(), ultima, soglia, RadioButton_Perc->isChecked(),
                              CheckBox_MaxDi->isChecked()))
    errore = true;
  SegnalaDatiErrati(errore, GroupBox_perc->title());
}

// Switches the chart flag of the current row. The guard covers the heading and the case of no
// current row, which Qt reports as -1.
void TFormpStat::JvSgDblClick() {
  const int riga = JvSg->currentRow();
  if (riga < 1) return;
  InvertiGraficoRiga(JvSg->Modello(), riga);
}

// Copies the grid to the preview grid and prints from that copy. Unlike charts and sorting,
// printing includes the last filled row; the chart flag and the row number are left out.
void TFormpStat::ToolButton14Click() {
  const int ultima = UltimaPosizioneUsata();
  if (ultima < 1) return;
  QString titolo;
  PrefissoDataStampa(titolo);
  CopiaGrigliaAnteprima(TabellaDaGriglia(*JvSg));
  StampaTesto(TabellaDaGriglia(GrigliaAnteprima()), 0, ColEtichettaAnalisi, ColPercentualeAnalisi,
              1, ultima, ultima - 1, InsiemeColonne(),
              Colonne({ColValoreAnalisi, ColPercentualeAnalisi}), InsiemeColonne(), true,
              configurazioneStampa_, titolo + QStringLiteral("Analisi ") + Edit2->text(),
              QString());
}

// Opens the list of codes for consultation from anywhere in the window. The chosen code becomes
// the filter just when the field is actually on view: isVisible is false also while another page
// is in front.
void TFormpStat::CodiciMovimento1Click() {
  const QString codice = ScegliCodMov(false, false, false);
  if (Edit1->isVisible() && !codice.trimmed().isEmpty()) Edit1->setText(codice);
}

// Takes a snapshot of the controls for saving. The year, the period list and the exclusion group
// are not part of it. MostraParametri is its counterpart, so a field added here must be added
// there too.
ParametriAnalisiPn TFormpStat::LeggiParametri() const {
  ParametriAnalisiPn p;
  p.CheckBox_Per = CheckBox_Per->isChecked();
  p.CheckBox1 = CheckBox1->isChecked();
  p.CheckBox10 = CheckBox10->isChecked();
  p.CheckBox11 = CheckBox11->isChecked();
  p.CheckBox12 = CheckBox12->isChecked();
  p.CheckBox13 = CheckBox13->isChecked();
  p.CheckBox14 = CheckBox14->isChecked();
  p.CheckBox2 = CheckBox2->isChecked();
  p.CheckBox3 = CheckBox3->isChecked();
  p.CheckBox4 = CheckBox4->isChecked();
  p.CheckBox4aa = CheckBox4aa->isChecked();
  p.CheckBox5 = CheckBox5->isChecked();
  p.CheckBox6 = CheckBox6->isChecked();
  p.CheckBox7 = CheckBox7->isChecked();
  p.CheckBox8 = CheckBox8->isChecked();
  p.CheckBox9 = CheckBox9->isChecked();
  // One letter per account in list order: with three accounts and just the second ticked, the text
  // is NSN.
  for (int i = 0; i < CheckListBox1->count(); ++i)
    p.Conti += CheckListBox1->item(i)->checkState() == Qt::Checked ? u'S' : u'N';
  p.Dal = NumeroDaData(DateTimePicker1->date());
  p.Al = NumeroDaData(DateTimePicker2->date());
  p.Edit1 = Edit1->text();
  p.Edit2 = Edit2->text();
  p.Edit3 = Edit3->text();
  p.RadioButton1 = RadioButton1->isChecked();
  p.RadioButton2 = RadioButton2->isChecked();
  p.RadioButton3 = RadioButton3->isChecked();
  p.RadioGroup1 = RadioGroup1->ItemIndex();
  p.RadioGroup2 = RadioGroup2->ItemIndex();
  p.RadioGroup3 = RadioGroup3->ItemIndex();
  p.RadioGroup4 = RadioGroup4->ItemIndex();
  p.RadioGroup5 = RadioGroup5->ItemIndex();
  p.SpinEdit_g1 = SpinEdit_g1->value();
  p.SpinEdit_g2 = SpinEdit_g2->value();
  p.SpinEdit_m1 = SpinEdit_m1->value();
  p.SpinEdit_m2 = SpinEdit_m2->value();
  p.SpinEdit1 = SpinEdit1->value();
  p.SpinEdit2 = SpinEdit2->value();
  p.CheckBox15 = CheckBox15->isChecked();
  p.CheckBox_Vuote = CheckBox_Vuote->isChecked();
  return p;
}

// Puts a saved snapshot back into the controls without running the analysis, so the grid keeps its
// current result until the user asks for a new one.
void TFormpStat::MostraParametri(const ParametriAnalisiPn& p) {
  // Blocked so that restoring this box does not compose a title from controls that are still only
  // partly loaded; the saved title is set further down.
  const QSignalBlocker blocco9(CheckBox9);
  CheckBox_Per->setChecked(p.CheckBox_Per);
  CheckBox1->setChecked(p.CheckBox1);
  CheckBox10->setChecked(p.CheckBox10);
  CheckBox11->setChecked(p.CheckBox11);
  CheckBox12->setChecked(p.CheckBox12);
  CheckBox13->setChecked(p.CheckBox13);
  CheckBox14->setChecked(p.CheckBox14);
  CheckBox2->setChecked(p.CheckBox2);
  CheckBox3->setChecked(p.CheckBox3);
  CheckBox4->setChecked(p.CheckBox4);
  CheckBox4aa->setChecked(p.CheckBox4aa);
  CheckBox5->setChecked(p.CheckBox5);
  CheckBox6->setChecked(p.CheckBox6);
  CheckBox7->setChecked(p.CheckBox7);
  CheckBox8->setChecked(p.CheckBox8);
  CheckBox9->setChecked(p.CheckBox9);
  for (int i = 0; i < CheckListBox1->count(); ++i) {
    // Accounts are matched by position. Those beyond the end of the saved text are unticked, as
    // are letters other than S in either case.
    const bool spuntato = i < p.Conti.size() && p.Conti.at(i).toUpper() == u'S';
    CheckListBox1->item(i)->setCheckState(spuntato ? Qt::Checked : Qt::Unchecked);
  }
  const QDate dal = DataDaNumero(p.Dal), al = DataDaNumero(p.Al);
  // A number that does not give a valid date leaves the field as it is.
  if (dal.isValid()) DateTimePicker1->setDate(dal);
  if (al.isValid()) DateTimePicker2->setDate(al);
  Edit1->setText(p.Edit1);
  Edit2->setText(p.Edit2);
  Edit3->setText(p.Edit3);
  // Qt ignores an attempt to switch off the checked button of an exclusive group, so it is the
  // button saved as true that turns the others off, whatever their order here.
  RadioButton1->setChecked(p.RadioButton1);
  RadioButton2->setChecked(p.RadioButton2);
  RadioButton3->setChecked(p.RadioButton3);
  RadioGroup1->ImpostaItemIndex(p.RadioGroup1);
  RadioGroup2->ImpostaItemIndex(p.RadioGroup2);
  RadioGroup3->ImpostaItemIndex(p.RadioGroup3);
  RadioGroup4->ImpostaItemIndex(p.RadioGroup4);
  RadioGroup5->ImpostaItemIndex(p.RadioGroup5);
  SpinEdit_g1->setValue(int(p.SpinEdit_g1));
  SpinEdit_g2->setValue(int(p.SpinEdit_g2));
  SpinEdit_m1->setValue(int(p.SpinEdit_m1));
  SpinEdit_m2->setValue(int(p.SpinEdit_m2));
  SpinEdit1->setValue(int(p.SpinEdit1));
  SpinEdit2->setValue(int(p.SpinEdit2));
  CheckBox15->setChecked(p.CheckBox15);
  CheckBox_Vuote->setChecked(p.CheckBox_Vuote);
  // Called once everything is loaded, so that visibility and captions reflect the complete set and
  // not an intermediate state.
  AggiornaVisibilita();
  AggiornaModoGrafico();
  AggiornaDidascalieEsclusione();
}

// Saves the current choices under a configuration picked by the user; an empty name stops the
// operation. The true argument is what sets this call apart from the one for loading, and the
// "~06" text must be the same in both.
void TFormpStat::JvXPButton5Click() {
  const QString file =
      GestioneConfigurazioni(QString(), QString(), QString(), QStringLiteral("~06"), QString(),
                             QString(), QString(), true, false, false);
  if (file.trimmed().isEmpty()) return;
  SalvaParametriAnalisiPn(file, LeggiParametri());
}

void TFormpStat::JvXPButton6Click() {
  const QString file =
      GestioneConfigurazioni(QString(), QString(), QString(), QStringLiteral("~06"), QString(),
                             QString(), QString(), false, false, false);
  if (file.trimmed().isEmpty()) return;
  // Starts from the values on screen, so a field that the loading does not fill keeps its present
  // value. If the loading fails, the controls are not touched.
  ParametriAnalisiPn p = LeggiParametri();
  if (CaricaParametriAnalisiPn(file, p)) MostraParametri(p);
}

// Opens the analysis if both access checks pass; the second is made just when the first succeeds.
// The active account is saved and restored around the window, so the caller finds the one it had.
void ApriAnalisiPrimaNota() {
  if (!ControllaAccesso(13, false, true) || !ControllaAccesso(15, false, true)) return;
  TSaveContoAttivo conto;
  SalvaContoAttivo(conto);
  {
    TFormpStat finestra;
    finestra.PreparaFinestra();
    platform::MostraModale(finestra);
    // Runs however the window was closed, so the options are remembered even without an analysis.
    // It reads the controls and so must stay inside the block, before the window is destroyed.
    finestra.MemorizzaOpzioni();
  }
  RipristinaContoAttivo(conto);
}

}  // namespace qo

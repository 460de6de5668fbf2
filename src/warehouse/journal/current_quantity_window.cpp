/*
 * Builds and drives the modal window that searches the movements of the current quantity. The
 * constructor creates and connects the controls, and Prepara then fills them and sets the period
 * and filters before the window is shown. A search goes from the controls through Parametri to
 * CercaMovimentiQta, and its result is spread over the grid, the totals labels and the print page.
 * The row count, the found flag and the formatted totals of the last search stay in members, which
 * sorting, finding, modifying and printing rely on. The period survives between openings in two
 * file-level dates, and the other choices can be written to and read from a configuration file.
 */
#include "warehouse/journal/current_quantity_window.h"
#include "platform/colours.h"
#include "warehouse/journal/clickable_label.h"

#include "warehouse/journal/journal_entry_editors.h"
#include "warehouse/journal/journal_grid_colours.h"

#include "foundation/dates/dates.h"
#include "foundation/files/io_checks.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/grids/text_table.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/window_geometry.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/grid_sort_window.h"
#include "registry/windows/record_panel_services.h"
#include "registry/windows/search_services.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace qo {

using platform::CreaControllo;
using platform::Elastico;
using platform::LayoutFinestra;
using platform::LayoutRiga;

// Period of the last closing. Both dates are null until a window has been closed once, and Prepara
// uses them just when it is called without defaults and both are valid.
QDate DataDaMovimentiQta;
QDate DataAMovimentiQta;

// Makes both dates null again, so the next opening without defaults starts from the first day of
// the working month and ends on 31 December of the working year.
void AzzeraStatoMovimentiQtaAttuale() {
  DataDaMovimentiQta = QDate();
  DataAMovimentiQta = QDate();
}

namespace {

// The kind number is the index into BoxTipo, while the object name is what ValoriParametri and
// ImpostaValoriParametri search for. Renaming a box whose name is in the saved list would
// therefore lose its saved state.
struct BoxTipoQta {
  int tipo;
  const char* nome;
  const char* testo;
};
// Entries follow the groups shown on the page, not the kind numbers, so the position must not be
// used as an index: the fourth entry fills BoxTipo[6]. Kinds 0 to 13 must all stay present,
// because Parametri reads all 14 slots without a null test.
constexpr BoxTipoQta BoxTipiQta[] = {{0, "CheckBox2", "ddt (0)"},
                                     {1, "CheckBox3", "fattura immediata (1)"},
                                     {2, "CheckBox4", "manuale (2)"},
                                     {6, "CheckBox22_p", "produzione (6)"},
                                     {12, "CheckBox22_m", "sposta merce (12)"},
                                     {3, "CheckBox5", "ddt (3)"},
                                     {4, "CheckBox6", "fattura immediata (4)"},
                                     {5, "CheckBox7", "al dettaglio (5)"},
                                     {7, "CheckBox23_p", "produzione (7)"},
                                     {13, "CheckBox23_m", "sposta merce (13)"},
                                     {8, "CheckBox24", "inserimento (8)"},
                                     {9, "CheckBox32", "modifica (9)"},
                                     {10, "CheckBox33", "modifica rapida (10)"},
                                     {11, "CheckBox34", "ricalcolo quantità (11)"}};
// Kinds switched together by Label3 and cleared when the user turns off CheckBox_ttAcqu.
// ScarichiQta has the same role for Label4 and CheckBox_ttVend.
constexpr int CarichiQta[] = {0, 1, 2, 6, 12};
constexpr int ScarichiQta[] = {3, 4, 5, 7, 13};

// The column of a combo item: the number of its first word plus one.
int ColonnaDaVoce(const QString& voce) {
  // An item starting with "07" gives column 8. An empty combo gives 1, since toInt returns 0 on a
  // text without a number; this happens while Prepara is still filling the combos and their
  // signals already call MostraControlliFiltro.
  return voce.section(QLatin1Char(' '), 0, 0).toInt() + 1;
}

}  // namespace

// Signals are connected at the end, so the values set while building run no handler. The filter
// combos, period and kind boxes are left without their starting values here, which is why Prepara
// must run before the window is shown.
TFormPnMqta::TFormPnMqta(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormPnMqta"));
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  TabSeleziona = CreaControllo<QWidget>(PageControl1, "TabSeleziona");
  TabMovimenti = CreaControllo<QWidget>(PageControl1, "TabMovimenti");
  TabTotali = CreaControllo<QWidget>(PageControl1, "TabTotali");
  PageControl1->addTab(TabSeleziona, QStringLiteral("Seleziona"));
  PageControl1->addTab(TabMovimenti, QStringLiteral("Movimenti"));
  PageControl1->addTab(TabTotali, QStringLiteral("Totali"));

  // --- Page "Seleziona".
  QWidget* s = TabSeleziona;
  DateTimePicker1 = CreaControllo<QDateEdit>(s, "DateTimePicker1");
  DateTimePicker2 = CreaControllo<QDateEdit>(s, "DateTimePicker2");
  for (QDateEdit* d : {DateTimePicker1, DateTimePicker2}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  Button_inz = CreaControllo<QPushButton>(s, "Button_inz", QStringLiteral("1/1"));
  Button_ug = CreaControllo<QPushButton>(s, "Button_ug", QStringLiteral("="));
  auto* movimenti = CreaControllo<QGroupBox>(s, "GroupBoxMovimenti", QStringLiteral(" Movimenti "));
  CheckBox8 = CreaControllo<QCheckBox>(movimenti, "CheckBox8", QStringLiteral("da numero"));
  SpinEdit2 = CreaControllo<QSpinBox>(movimenti, "SpinEdit2");
  Label7 = CreaControllo<QLabel>(movimenti, "Label7", QStringLiteral("a num."));
  SpinEdit3 = CreaControllo<QSpinBox>(movimenti, "SpinEdit3");
  // A QSpinBox stops at 99 by default; without this range the 99999999 set by Prepara would be cut
  // to 99.
  for (QSpinBox* n : {SpinEdit2, SpinEdit3}) n->setRange(0, 99999999);
  LayoutFinestra(movimenti, {LayoutRiga({CheckBox8, SpinEdit2, Label7, SpinEdit3, Elastico{}})});

  // One row per filter, in the order used by the loop below: switch, column, text, inizia,
  // contiene, non, chooser button. The names do not run in sequence, so they are listed instead of
  // being built from the index.
  const char* nomiFiltro[3][7] = {
      {"CheckBox10", "ComboBox1", "Edit1", "CheckBox1", "CheckBox17", "CheckBox26", "SpeedButton1"},
      {"CheckBox11", "ComboBox2", "Edit2", "CheckBox9", "CheckBox18", "CheckBox27", "SpeedButton2"},
      {"CheckBox12", "ComboBox3", "Edit3", "CheckBox13", "CheckBox19", "CheckBox28",
       "SpeedButton3"}};
  auto* filtri = CreaControllo<QGroupBox>(s, "GroupBoxFiltri", QStringLiteral(" Filtri "));
  auto* righeFiltri = new QVBoxLayout(filtri);
  for (std::size_t i = 0; i < 3; ++i) {
    FiltroAttivo[i] = CreaControllo<QCheckBox>(filtri, nomiFiltro[i][0]);
    FiltroColonna[i] = CreaControllo<QComboBox>(filtri, nomiFiltro[i][1]);
    FiltroTesto[i] = CreaControllo<QLineEdit>(filtri, nomiFiltro[i][2]);
    FiltroTesto[i]->setMinimumWidth(200);
    FiltroInizia[i] = CreaControllo<QCheckBox>(filtri, nomiFiltro[i][3], QStringLiteral("inizia"));
    FiltroContiene[i] =
        CreaControllo<QCheckBox>(filtri, nomiFiltro[i][4], QStringLiteral("contiene"));
    FiltroNon[i] = CreaControllo<QCheckBox>(filtri, nomiFiltro[i][5], QStringLiteral("non"));
    FiltroScegli[i] = CreaControllo<QToolButton>(filtri, nomiFiltro[i][6], QStringLiteral("..."));
    righeFiltri->addLayout(
        LayoutRiga({FiltroAttivo[i], FiltroColonna[i], FiltroTesto[i], FiltroScegli[i],
                    FiltroInizia[i], FiltroContiene[i], FiltroNon[i], Elastico{}}));
    platform::ScriviInMaiuscolo(FiltroTesto[i]);
  }
  // The item order matters: index 1 makes ScegliValoreFiltro open the suppliers, and any other
  // index the customers.
  RadioGroup1 =
      new platform::GruppoRadio(filtri, "RadioGroup1", QStringLiteral(" Seleziona "),
                                {QStringLiteral("Cliente"), QStringLiteral("Fornitore")}, 2);
  righeFiltri->addWidget(RadioGroup1);

  auto* tipi = CreaControllo<QGroupBox>(s, "GroupBoxTipi", QStringLiteral(" Tipo Movimento "));
  for (const BoxTipoQta& b : BoxTipiQta)
    BoxTipo[std::size_t(b.tipo)] =
        CreaControllo<QCheckBox>(tipi, b.nome, QString::fromUtf8(b.testo));
  CheckBox_ttAcqu = CreaControllo<QCheckBox>(tipi, "CheckBox_ttAcqu", QStringLiteral("tutti"));
  CheckBox_ttVend = CreaControllo<QCheckBox>(tipi, "CheckBox_ttVend", QStringLiteral("tutti"));
  CheckBox35 = CreaControllo<QCheckBox>(tipi, "CheckBox35", QStringLiteral("tutti"));
  Label3 = new EtichettaCliccabile(tipi, "Label3", QStringLiteral("Carico/Acquisto"),
                                   [this] { Label3Click(); });
  Label4 = new EtichettaCliccabile(tipi, "Label4", QStringLiteral("Scarico/Vendita"),
                                   [this] { Label4Click(); });
  Label34 = new EtichettaCliccabile(
      tipi, "Label34", QStringLiteral("Inserimento/Modifica Articolo"), [this] { Label34Click(); });
  LayoutFinestra(tipi, {LayoutRiga({Label3, CheckBox_ttAcqu, BoxTipo[0], BoxTipo[1], BoxTipo[2],
                                    BoxTipo[6], BoxTipo[12], Elastico{}}),
                        LayoutRiga({Label4, CheckBox_ttVend, BoxTipo[3], BoxTipo[4], BoxTipo[5],
                                    BoxTipo[7], BoxTipo[13], Elastico{}}),
                        LayoutRiga({Label34, CheckBox35, BoxTipo[8], BoxTipo[9], BoxTipo[10],
                                    BoxTipo[11], Elastico{}})});
  CheckBox01_01 = CreaControllo<QCheckBox>(s, "CheckBox01_01", QStringLiteral("Escludi i Saldi"));
  CheckBox21 = CreaControllo<QCheckBox>(s, "CheckBox21", QStringLiteral("raggruppa per ..."));
  ComboBox4 = CreaControllo<QComboBox>(s, "ComboBox4");
  CheckBox25 = CreaControllo<QCheckBox>(s, "CheckBox25", QStringLiteral("Separa i movimenti"));
  CheckBox30 = CreaControllo<QCheckBox>(s, "CheckBox30", QStringLiteral("Elenca dati raggruppati"));
  CheckBox_QtaDaA =
      CreaControllo<QCheckBox>(s, "CheckBox_QtaDaA", QStringLiteral("Vis. Quantità da ... a"));
  BitBtn2 = CreaControllo<QPushButton>(s, "BitBtn2", QStringLiteral("Ricerca"));
  ComboBox_Per = CreaControllo<QComboBox>(s, "ComboBox_Per");
  ComboBox_Per->addItems(VociPeriodo());
  // The three period labels start blank; Prepara writes the working day, month and year into them.
  Label7_gg = new EtichettaCliccabile(s, "Label7_gg", QString(), [this] {
    ImpostaPeriodoDate(*DateTimePicker1, *DateTimePicker2, 1);
  });
  Label7_mm = new EtichettaCliccabile(s, "Label7_mm", QString(), [this] {
    ImpostaPeriodoDate(*DateTimePicker1, *DateTimePicker2, 2);
  });
  Label7_aa = new EtichettaCliccabile(s, "Label7_aa", QString(), [this] {
    ImpostaPeriodoDate(*DateTimePicker1, *DateTimePicker2, 3);
  });
  JvXPButton5 = CreaControllo<QPushButton>(s, "JvXPButton5", QStringLiteral("Memorizza"));
  JvXPButton5->setToolTip(
      QStringLiteral("Memorizza la configurazione dei parametri utilizzati nella finestra"));
  JvXPButton6 = CreaControllo<QPushButton>(s, "JvXPButton6", QStringLiteral("Carica"));
  JvXPButton6->setToolTip(QStringLiteral("Carica una configurazione precedentemente memorizzata"));
  LayoutFinestra(
      s, {LayoutRiga({CreaControllo<QLabel>(s, "LabelDa", QStringLiteral("dal")), DateTimePicker1,
                      Button_inz, CreaControllo<QLabel>(s, "LabelA", QStringLiteral("al")),
                      DateTimePicker2, Button_ug, ComboBox_Per, Label7_gg, Label7_mm, Label7_aa,
                      Elastico{}, JvXPButton5, JvXPButton6}),
          movimenti, filtri, tipi,
          LayoutRiga({CheckBox21, ComboBox4, CheckBox25, CheckBox30, Elastico{}}),
          LayoutRiga({CheckBox01_01, CheckBox_QtaDaA, Elastico{}, BitBtn2}), Elastico{}});

  // --- Page "Movimenti".
  QWidget* m = TabMovimenti;
  // Row 0 holds the headers written by IntestazioniColonne, so the movements start at row 1 and
  // the row of a result is its index plus one.
  JvSg = platform::CreaGriglia(m, "JvSg", ColonneMovimentiQta, 30, 0);
  JvSg->ImpostaModifica(true);
  ImpostaAspettoGrigliaJv(*JvSg);
  Label45 = CreaControllo<QLabel>(m, "Label45");
  Button_Mod = CreaControllo<QPushButton>(m, "Button_Mod", QStringLiteral("Modifica Mov."));
  Button_Ordina = CreaControllo<QPushButton>(m, "Button_Ordina", QStringLiteral("Ordina"));
  Button_trov = CreaControllo<QPushButton>(m, "Button_trov", QStringLiteral("Trova"));
  Button_succ = CreaControllo<QPushButton>(m, "Button_succ", QStringLiteral("Successivo"));
  // Stays off until "Trova" has found something, because there is no search to continue before
  // that.
  Button_succ->setEnabled(false);
  LayoutFinestra(m, {JvSg, LayoutRiga({Label45, Elastico{}, Button_Ordina, Button_trov, Button_succ,
                                       Button_Mod})});
  for (int c : {0, 1, 4, 6, 7}) JvSg->ImpostaAllineamento(c, Qt::AlignHCenter);
  for (int c : {5, 9, 10, 11, 12}) JvSg->ImpostaAllineamento(c, Qt::AlignRight);
  JvSg->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    // Static, so the column lists are built once and not again for each cell painted.
    static const ColonneGiornaleMag colonne{
        {{5, 0xFF0000}, {12, 0xFF0000}, {9, 0x800000}, {11, 0x000080}}, {0, 4}, {7, 8}};
    ColoraCellaGiornaleMag(*JvSg, colonna, riga, a, colonne);
  };

  // --- Page "Totali".
  QWidget* t = TabTotali;
  for (std::size_t k = 0; k < 12; ++k) {
    // The position is the slot in TotaliMovimentiQta::quantita, so this order must follow the
    // kinds: Label51 is slot 6 and Label49 is slot 7, although their names suggest another place.
    static const char* const nomi[12] = {"Label12",  "Label13",  "Label14",  "Label15",
                                         "Label16",  "Label17",  "Label51",  "Label49",
                                         "Label_m1", "Label_m2", "Label_m3", "Label_m4"};
    LabelQuantita[k] = CreaControllo<QLabel>(t, nomi[k]);
    LabelQuantita[k]->setAlignment(Qt::AlignRight);
  }
  Label48 = CreaControllo<QLabel>(t, "Label48");
  Label52 = CreaControllo<QLabel>(t, "Label52");
  Label19 = CreaControllo<QLabel>(t, "Label19");
  Label20 = CreaControllo<QLabel>(t, "Label20");
  Label_m5 = CreaControllo<QLabel>(t, "Label_m5");
  Label22 = CreaControllo<QLabel>(t, "Label22");
  Label37 = CreaControllo<QLabel>(t, "Label37");
  Label41 = CreaControllo<QLabel>(t, "Label41");
  // No signal is connected to this box. A change reaches the averages at the next search, when
  // Parametri reads it.
  CheckBox29 = CreaControllo<QCheckBox>(
      t, "CheckBox29",
      QStringLiteral("Considera l’intervallo relativo alle sole registrazioni ricercate"));
  // Builds a titled box with captions in row 0 and value labels in row 1, paired by position, so
  // both lists need the same order. Adding the labels to the layout moves them from the page to
  // the group box, which then becomes their parent.
  auto gruppo = [t](const char* nome, const QString& titolo, std::initializer_list<QString> voci,
                    std::initializer_list<QLabel*> valori) {
    auto* g = CreaControllo<QGroupBox>(t, nome, titolo);
    auto* griglia = new QGridLayout(g);
    int c = 0;
    for (const QString& v : voci) griglia->addWidget(new QLabel(v, g), 0, c++);
    c = 0;
    for (QLabel* l : valori) griglia->addWidget(l, 1, c++);
    return g;
  };
  // Slots 6 and 7 are laid out apart from the groups, next to their own captions, because a search
  // hides each pair when its quantity is zero.
  auto& q = LabelQuantita;
  LayoutFinestra(
      t, {LayoutRiga({gruppo("GroupBoxCarico", QStringLiteral(" Carico (acquisti) con ... "),
                             {QStringLiteral("DdT"), QStringLiteral("Fatture Immediate"),
                              QStringLiteral("Carico Manuale")},
                             {q[0], q[1], q[2]}),
                      gruppo("GroupBoxScarico", QStringLiteral(" Scarico (Vendite) con ... "),
                             {QStringLiteral("DdT"), QStringLiteral("Fatture Immediate"),
                              QStringLiteral("Vend. al dettaglio")},
                             {q[3], q[4], q[5]})}),
          gruppo("GroupBoxModifiche", QStringLiteral(" Modifiche articolo "),
                 {QStringLiteral("Inserimento"), QStringLiteral("Modifica"),
                  QStringLiteral("Modifica Rapida"), QStringLiteral("Ricalcolo in P.N.Mag.")},
                 {q[8], q[9], q[10], q[11]}),
          gruppo("GroupBoxTotali", QStringLiteral(" Totali "),
                 {QStringLiteral("Carico"), QStringLiteral("Vendita"), QStringLiteral("Modifiche"),
                  QStringLiteral("Sommano")},
                 {Label19, Label20, Label_m5, Label22}),
          LayoutRiga({Label48, q[6], Label52, q[7], Elastico{}}), Label37, Label41, CheckBox29,
          Elastico{}});

  TabStampa = CreaControllo<QWidget>(PageControl1, "TabStampa");
  PageControl1->addTab(TabStampa, QStringLiteral("Stampa"));
  QWidget* st = TabStampa;
  CheckListBox1 = CreaControllo<QListWidget>(st, "CheckListBox1");
  SpinEdit1 = CreaControllo<QSpinBox>(st, "SpinEdit1");
  // The spin box also keeps loaded configurations within this range: a saved 0 becomes 4.
  SpinEdit1->setRange(4, 30);
  SpinEdit1->setValue(8);
  CheckBox14 = CreaControllo<QCheckBox>(st, "CheckBox14", QStringLiteral("Stampare i Totali"));
  CheckBox16 = CreaControllo<QCheckBox>(st, "CheckBox16",
                                        QStringLiteral("Stampare la Quantità Media Scaricata"));
  CheckBox20 = CreaControllo<QCheckBox>(st, "CheckBox20", QStringLiteral("Stampa solo le prime"));
  SpinEdit4 = CreaControllo<QSpinBox>(st, "SpinEdit4");
  SpinEdit4->setRange(0, 99999999);
  BitBtn4 = CreaControllo<QPushButton>(st, "BitBtn4", QStringLiteral("Stampa"));
  // Printing needs a result, so the button is enabled at the end of the first search.
  BitBtn4->setEnabled(false);
  LayoutFinestra(
      st, {LayoutRiga(
              {CheckListBox1,
               platform::LayoutColonna(
                   {LayoutRiga({CreaControllo<QLabel>(st, "LabelCarattere",
                                                      QStringLiteral("Carattere di stampa")),
                                SpinEdit1, Elastico{}}),
                    CheckBox14, CheckBox16,
                    LayoutRiga({CheckBox20, SpinEdit4,
                                CreaControllo<QLabel>(st, "LabelRighe", QStringLiteral("righe")),
                                Elastico{}}),
                    LayoutRiga({Elastico{}, BitBtn4}), Elastico{}})})});

  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Chiudi"));
  auto* aiuto = CreaControllo<QPushButton>(this, "BitBtn6", QStringLiteral("Help"));
  LayoutFinestra(this, {PageControl1, platform::RigaPulsanti({aiuto, BitBtn1})});
  resize(1180, 700);

  // --- Events.
  connect(BitBtn2, &QPushButton::clicked, this, [this] { EseguiRicercaMovimentiQta(); });
  // The dialog result is not used: the caller keeps the chosen period however the window is
  // closed.
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  connect(aiuto, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("magazzino\\visualizza_Qta_attuale.html")); });
  // toggled also fires when code changes a box, so Prepara and a loaded configuration refresh the
  // visible controls too. The modify button is updated as well because ticking CheckBox21 must
  // hide it.
  for (QCheckBox* c : {CheckBox8, FiltroAttivo[0], FiltroAttivo[1], FiltroAttivo[2], CheckBox21})
    connect(c, &QCheckBox::toggled, this, [this] {
      MostraControlliFiltro();
      AggiornaPulsanteModifica();
    });
  // The chosen column decides whether the chooser button and the customer or supplier choice are
  // shown, so a change of column needs a refresh.
  for (QComboBox* c : FiltroColonna)
    connect(c, &QComboBox::currentIndexChanged, this, [this] { MostraControlliFiltro(); });
  // clicked fires for user actions and not for setChecked, so loading saved values does not clear
  // the kind boxes. Turning "tutti" off leaves the group empty for a fresh choice; turning it on
  // ticks nothing here, as the kinds are applied in Parametri.
  connect(CheckBox_ttAcqu, &QCheckBox::clicked, this, [this](bool on) {
    if (!on)
      for (int k : CarichiQta) BoxTipo[std::size_t(k)]->setChecked(false);
    MostraControlliFiltro();
  });
  connect(CheckBox_ttVend, &QCheckBox::clicked, this, [this](bool on) {
    if (!on)
      for (int k : ScarichiQta) BoxTipo[std::size_t(k)]->setChecked(false);
    MostraControlliFiltro();
  });
  connect(CheckBox35, &QCheckBox::clicked, this, [this](bool on) {
    if (!on)
      for (int k = 8; k <= 11; ++k) BoxTipo[std::size_t(k)]->setChecked(false);
    MostraControlliFiltro();
  });
  connect(Button_inz, &QPushButton::clicked, this,
          [this] { DateTimePicker1->setDate(QDate(AnnoLavoro, 1, 1)); });
  // Copies the start date to the end date, giving a period of one day.
  connect(Button_ug, &QPushButton::clicked, this,
          [this] { DateTimePicker2->setDate(DateTimePicker1->date()); });
  // The index is captured by value, since the loop variable no longer exists when a button is
  // clicked.
  for (int i = 0; i < 3; ++i)
    connect(FiltroScegli[std::size_t(i)], &QToolButton::clicked, this,
            [this, i] { ScegliValoreFiltro(i); });
  // Clicking the cell that is already current does not emit currentCellChanged, so both signals
  // are needed to keep the modify button in step.
  connect(JvSg, &platform::Griglia::cellClicked, this, [this] { AggiornaPulsanteModifica(); });
  connect(JvSg, &platform::Griglia::currentCellChanged, this,
          [this] { AggiornaPulsanteModifica(); });
  connect(Button_Mod, &QPushButton::clicked, this, [this] { Button_ModClick(); });
  // activated comes from a user choice alone. Item 0 leaves the dates as they are.
  connect(ComboBox_Per, &QComboBox::activated, this, [this] {
    if (ComboBox_Per->currentIndex() > 0)
      ImpostaPeriodoDaCombo(*DateTimePicker1, *DateTimePicker2, *ComboBox_Per, 0);
  });
  connect(Button_Ordina, &QPushButton::clicked, this, [this] {
    if (righe_ < 1) return;
    // currentColumn is -1 when no cell is current; the first column is then proposed.
    const int colonna = std::max(JvSg->currentColumn(), 0);
    // Columns passed as numeric to the sort, because a text order would put 10 before 9. Column 1
    // has a flag of its own, as it holds the date that Button_ModClick reads.
    static const QList<int> numeriche = {0, 5, 9, 10, 11, 13, 14, 15, 16};
    // Sorting covers rows 1 to righe_, which keeps the header in place and leaves out the blank
    // rows that fill the grid up to its minimum of 30.
    OrdinaGrigliaJv(*JvSg, QStringLiteral("Ordina ") + windowTitle(), QString(), colonna, 0, 1,
                    righe_, 2, numeriche.contains(colonna) ? 1 : 0, colonna == 1 ? 1 : 0, false);
  });
  connect(Button_trov, &QPushButton::clicked, this, [this] {
    // With no rows the && skips the find altogether. Otherwise "Successivo" is enabled just when a
    // first match was found.
    Button_succ->setEnabled(righe_ >= 1 && CercaFraseGrigliaJv(true, *JvSg, 1, righe_));
  });
  // The button turns itself off as soon as a further match is not found.
  connect(Button_succ, &QPushButton::clicked, this,
          [this] { Button_succ->setEnabled(CercaFraseGrigliaJv(false, *JvSg, 1, righe_)); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { StampaMovimentiQta(); });
  connect(JvXPButton5, &QPushButton::clicked, this, [this] { SalvaParametriMovimentiQta(); });
  connect(JvXPButton6, &QPushButton::clicked, this, [this] { CaricaParametriMovimentiQta(); });
}

// The titles depend on whether quantities before and after are shown, so they are rewritten at
// each search as well as in Prepara.
void TFormPnMqta::IntestazioniColonne(bool qtaDaA) {
  for (int c = 0; c < ColonneMovimentiQta; ++c)
    JvSg->ImpostaCella(c, 0, TitoloColonnaMovimentiQta(c, qtaDaA));
}

// Sets the starting state from an article code and a customer or supplier, either of which may be
// blank. Call it once per window: addItems appends, so a second call would duplicate the combo
// items.
void TFormPnMqta::Prepara(const QString& codice, const QString& cliFor, bool conPredefiniti) {
  QString titolo;
  PrefissoCaption(QStringLiteral("Visualizza i movimenti relativi alla Quantità Attuale in "
                                 "magazzino"),
                  titolo);
  setWindowTitle(titolo);
  const QStringList voci = VociColonneMovimentiQta(true);
  for (QComboBox* c : FiltroColonna) c->addItems(voci);
  ComboBox4->addItems(voci);
  // Items start at column 2, so an index is the column minus 2: indexes 0, 5 and 6 choose columns
  // 2, 7 and 8. Column 2 suits the article code written into the first filter, and column 8 the
  // customer or supplier written into the third.
  FiltroColonna[0]->setCurrentIndex(0);
  FiltroColonna[1]->setCurrentIndex(5);
  FiltroColonna[2]->setCurrentIndex(6);
  ComboBox4->setCurrentIndex(0);
  SpinEdit2->setValue(1);
  SpinEdit3->setValue(99999999);
  // The period: the last months with the defaults, else the one kept from the last closing.
  if (conPredefiniti) {
    const int m = MesiAnalisiPnotaMag;
    // Whole years are taken off first and the remaining months below. With 14 months and working
    // month 3 of 2024, the year becomes 2023 and 2 months remain.
    int anno = AnnoLavoro - m / 12;
    int mese = 0;
    if (m % 12 < MeseLavoro) {
      // The remainder fits in the same year: 3 - 2 gives January 2023 in that example.
      mese = MeseLavoro - m % 12;
    } else {
      // The remainder crosses into the year before: with 5 months and working month 3 of 2024, 3 +
      // 12 - 5 gives October 2023. A remainder equal to the working month also comes here and
      // gives December, so the month is never 0.
      mese = MeseLavoro + 12 - m % 12;
      --anno;
    }
    DateTimePicker1->setDate(QDate(anno, mese, 1));
    // The period runs to the end of the working year and not to the working day, so movements
    // dated later in that year are included.
    DateTimePicker2->setDate(QDate(AnnoLavoro, 12, 31));
  } else if (DataDaMovimentiQta.isValid() && DataAMovimentiQta.isValid()) {
    DateTimePicker1->setDate(DataDaMovimentiQta);
    DateTimePicker2->setDate(DataAMovimentiQta);
  } else {
    DateTimePicker1->setDate(QDate(AnnoLavoro, MeseLavoro, 1));
    DateTimePicker2->setDate(QDate(AnnoLavoro, 12, 31));
  }
  // Upper case matches the filter test, which compares in upper case.
  FiltroTesto[0]->setText(codice.trimmed().toUpper());
  FiltroTesto[1]->clear();
  FiltroTesto[2]->setText(cliFor.trimmed().toUpper());
  for (std::size_t i = 0; i < 3; ++i) {
    FiltroInizia[i]->setChecked(false);
    FiltroContiene[i]->setChecked(true);
    FiltroNon[i]->setChecked(false);
  }
  // Opened on one article, its code is matched exactly.
  if (conPredefiniti) FiltroContiene[0]->setChecked(false);
  // Every kind box on but production and the moves, which the "tutti" switches set.
  for (std::size_t k = 0; k < BoxTipo.size(); ++k)
    BoxTipo[k]->setChecked(k != 6 && k != 7 && k != 12 && k != 13);
  // setChecked does not emit clicked, so the kind boxes just set are not cleared. While these
  // switches are on, the individual boxes are hidden and Parametri decides their state.
  CheckBox_ttAcqu->setChecked(true);
  CheckBox_ttVend->setChecked(true);
  CheckBox35->setChecked(true);
  CheckBox8->setChecked(false);
  // A filter starts on just when the caller gave a value for it; a blank or all-spaces argument
  // leaves it off.
  FiltroAttivo[0]->setChecked(!codice.trimmed().isEmpty());
  FiltroAttivo[1]->setChecked(false);
  FiltroAttivo[2]->setChecked(!cliFor.trimmed().isEmpty());
  CheckBox25->setChecked(true);
  CheckBox29->setChecked(true);
  CheckBox_QtaDaA->setChecked(false);
  RadioGroup1->ImpostaItemIndex(0);
  // Kinds 6 and 7 share the same value labels in both cases; only the captions change with
  // production.
  const bool produzione = ProduzioneAttiva();
  Label48->setText(produzione ? QStringLiteral("Carico da Produzione")
                              : QStringLiteral("Carico Magazzino"));
  Label52->setText(produzione ? QStringLiteral("Scarico per Prod.")
                              : QStringLiteral("Scarico Magazzino"));
  IntestazioniColonne(false);
  // Pads the day to two digits: 7 is shown as 07.
  Label7_gg->setText(QStringLiteral(" %1 ").arg(GiornoLavoro, 2, 10, QLatin1Char('0')));
  Label7_mm->setText(NomeMese(MeseLavoro));
  Label7_aa->setText(QString::number(AnnoLavoro));
  CheckListBox1->clear();
  // One item per grid column in the same order, so the item's row is the column number that
  // StampaMovimentiQta copies.
  for (int c = 0; c < ColonneMovimentiQta; ++c) {
    auto* voce = new QListWidgetItem(TitoloColonnaMovimentiQta(c, true), CheckListBox1);
    voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
    // Columns 0 to 11 are ticked for printing at first, and 12 to 16 are left to the user.
    voce->setCheckState(c < 12 ? Qt::Checked : Qt::Unchecked);
  }
  CheckBox14->setChecked(true);
  CheckBox16->setChecked(true);
  BitBtn4->setEnabled(false);
  Label45->hide();
  Button_Mod->hide();
  // Empty totals go through the same formatting as a real result, so the labels look alike before
  // and after a search.
  const TestiTotaliQta zero = MostraTotaliQta(TotaliMovimentiQta());
  for (std::size_t k = 0; k < 12; ++k) LabelQuantita[k]->setText(zero.quantita[k]);
  // Needed even though the boxes are connected: setting a box to the state it already has emits no
  // toggled signal, so the visibility may not have been worked out yet.
  MostraControlliFiltro();
  PageControl1->setCurrentWidget(TabSeleziona);
}

// Collects the search parameters from the controls, and is not const because it also writes back:
// the trimmed filter texts and the kinds that will really be searched.
ParametriMovimentiQta TFormPnMqta::Parametri() {
  ParametriMovimentiQta p;
  for (std::size_t i = 0; i < 3; ++i) {
    FiltroTesto[i]->setText(FiltroTesto[i]->text().trimmed());
    p.filtri[i].attivo = FiltroAttivo[i]->isChecked();
    // The column comes from the item's text and not from its index, since the list begins at
    // column 2.
    p.filtri[i].colonna = ColonnaDaVoce(FiltroColonna[i]->currentText());
    p.filtri[i].testo = FiltroTesto[i]->text();
    p.filtri[i].inizia = FiltroInizia[i]->isChecked();
    p.filtri[i].contiene = FiltroContiene[i]->isChecked();
    p.filtri[i].non = FiltroNon[i]->isChecked();
  }
  const QDate da = DateTimePicker1->date(), a = DateTimePicker2->date();
  p.giornoDa = da.day();
  p.meseDa = da.month();
  p.annoDa = da.year();
  p.giornoA = a.day();
  p.meseA = a.month();
  p.annoA = a.year();
  std::array<bool, 14> tipi{};
  // The individual boxes are read first, then ApplicaTuttiMovimentiQta adjusts the groups whose
  // "tutti" switch is on.
  for (std::size_t k = 0; k < 14; ++k) tipi[k] = BoxTipo[k]->isChecked();
  ApplicaTuttiMovimentiQta(tipi, CheckBox_ttAcqu->isChecked(), CheckBox_ttVend->isChecked(),
                           CheckBox35->isChecked(), ProduzioneAttiva());
  // The boxes show the kinds actually searched, and a configuration saved afterwards stores them.
  // No handler is connected to these boxes, so this starts nothing else.
  for (std::size_t k = 0; k < 14; ++k) BoxTipo[k]->setChecked(tipi[k]);
  p.tipi = tipi;
  p.escludiSaldi = CheckBox01_01->isChecked();
  p.numero = CheckBox8->isChecked();
  p.numeroDa = SpinEdit2->value();
  p.numeroA = SpinEdit3->value();
  p.soloRicercate = CheckBox29->isChecked();
  p.raggruppa = CheckBox21->isChecked();
  p.colonnaGruppo = ColonnaDaVoce(ComboBox4->currentText());
  p.separa = CheckBox25->isChecked();
  p.elenca = CheckBox30->isChecked();
  p.qtaDaA = CheckBox_QtaDaA->isChecked();
  return p;
}

// Runs the search and refreshes the three result areas. The parameters are read once into p, so
// the headers, the print choices and the modify button all follow the search that was run.
void TFormPnMqta::EseguiRicercaMovimentiQta() {
  const ParametriMovimentiQta p = Parametri();
  RisultatoMovimentiQta r;
  {
    // The inner block ends the wait cursor before the error message below can open.
    platform::CursoreAttesaGuardia attesa;
    r = CercaMovimentiQta(p);
  }
  // A wrong interval does not stop the method: the grid and totals are still replaced, so figures
  // from an earlier search do not stay on screen.
  if (r.intervalloErrato) ErroreTradotto(QStringLiteral("Intervallo errato"));
  {
    platform::AggiornamentoGriglia aggiornamento(*JvSg);
    // One row more than the results for the header, and never fewer than 30: 10 movements give 30
    // rows, 45 give 46.
    JvSg->setRowCount(std::max<int>(30, int(r.righe.size()) + 1));
    // Clears from row 1, because rows kept from a longer earlier result would otherwise show below
    // the new ones.
    platform::SvuotaRigheGriglia(*JvSg, 1);
    IntestazioniColonne(p.qtaDaA);
    for (std::size_t i = 0; i < r.righe.size(); ++i)
      JvSg->Modello().ImpostaRiga(int(i) + 1, r.righe[i]);
  }
  // This count, and not the grid's row count, marks the last real movement for sorting, finding
  // and printing.
  righe_ = int(r.righe.size());
  trovato_ = righe_ >= 1;
  Label45->setText(TestoRisultatoQta(righe_));
  Label45->show();
  const TestiTotaliQta t = MostraTotaliQta(r.totali);
  for (std::size_t k = 0; k < 12; ++k) LabelQuantita[k]->setText(t.quantita[k]);
  Label19->setText(t.carico);
  Label20->setText(t.vendita);
  Label_m5->setText(t.modifiche);
  Label22->setText(t.sommano);
  // Caption and value of kinds 6 and 7 appear together, and just when there is something to show.
  const bool produzioneCarico = r.totali.quantita[6] != 0.0;
  const bool produzioneScarico = r.totali.quantita[7] != 0.0;
  Label48->setVisible(produzioneCarico);
  LabelQuantita[6]->setVisible(produzioneCarico);
  Label52->setVisible(produzioneScarico);
  LabelQuantita[7]->setVisible(produzioneScarico);
  Label37->setText(t.media);
  Label41->setText(t.periodo);
  // The option chooses the period of the average unloaded quantity, so it has no use when nothing
  // was unloaded.
  CheckBox29->setVisible(r.totali.scaricata != 0.0);
  // Enabled even for an empty result; StampaMovimentiQta itself returns when there are no rows.
  BitBtn4->setEnabled(true);
  if (p.raggruppa) {
    // Only the group column is printed, without the totals.
    for (int c = 0; c < CheckListBox1->count(); ++c)
      CheckListBox1->item(c)->setCheckState(c == p.colonnaGruppo ? Qt::Checked : Qt::Unchecked);
    CheckBox14->setChecked(false);
  }
  // Kept as formatted text so that a print shows the same totals as the labels, even if the
  // controls are changed after the search.
  totaliTesti_ = t;
  // After a grouped search a movement can no longer be modified from this window.
  if (p.raggruppa) modificaAbilitata_ = false;
  Button_Mod->setEnabled(modificaAbilitata_);
  PageControl1->setCurrentWidget(TabMovimenti);
  JvSg->setFocus();
  JvSg->resizeColumnsToContents();
  // Comes last because it reads trovato_, modificaAbilitata_ and the cells of the current row,
  // which must all belong to the new result.
  AggiornaPulsanteModifica();
}

// Works out the visibility of the controls on the first page from the switches. It changes no
// check state, so it can be called from the toggled handlers without calling itself again.
void TFormPnMqta::MostraControlliFiltro() {
  SpinEdit2->setVisible(CheckBox8->isChecked());
  Label7->setVisible(CheckBox8->isChecked());
  SpinEdit3->setVisible(CheckBox8->isChecked());
  bool colonnaParte = false;
  for (std::size_t i = 0; i < 3; ++i) {
    const bool attivo = FiltroAttivo[i]->isChecked();
    // Filters appear one after another: the second switch shows once the first is on. A filter
    // that is on stays visible even if the one before it is off, so an active condition is not
    // hidden from the user.
    const bool switchVisibile = i == 0 || FiltroAttivo[i - 1]->isChecked() || attivo;
    FiltroAttivo[i]->setVisible(switchVisibile);
    for (QWidget* w : std::initializer_list<QWidget*>{
             FiltroColonna[i], FiltroTesto[i], FiltroInizia[i], FiltroContiene[i], FiltroNon[i]})
      w->setVisible(attivo);
    const int colonna = ColonnaDaVoce(FiltroColonna[i]->currentText());
    // These are the columns that ScegliValoreFiltro can look up in an archive; the two lists must
    // be changed together.
    FiltroScegli[i]->setVisible(attivo && (colonna == 2 || colonna == 3 || colonna == 8));
    // One active filter on column 8 is enough to show the customer or supplier choice, which all
    // three filters share.
    colonnaParte = colonnaParte || (attivo && colonna == 8);
  }
  RadioGroup1->setVisible(colonnaParte);
  ComboBox4->setVisible(CheckBox21->isChecked());
  CheckBox25->setVisible(CheckBox21->isChecked());
  CheckBox30->setVisible(CheckBox21->isChecked());
  CheckBox21->setText(CheckBox21->isChecked() ? QStringLiteral("raggruppa per")
                                              : QStringLiteral("raggruppa per ..."));
  // Kind boxes shown only while their "tutti" is off; moves between warehouses stay hidden.
  const bool produzione = ProduzioneAttiva();
  const bool carichi = !CheckBox_ttAcqu->isChecked();
  const bool scarichi = !CheckBox_ttVend->isChecked();
  for (int k : {0, 1, 2}) BoxTipo[std::size_t(k)]->setVisible(carichi);
  // Production boxes need both conditions: the group's "tutti" off and production managed.
  BoxTipo[6]->setVisible(carichi && produzione);
  for (int k : {3, 4, 5}) BoxTipo[std::size_t(k)]->setVisible(scarichi);
  BoxTipo[7]->setVisible(scarichi && produzione);
  BoxTipo[12]->hide();
  BoxTipo[13]->hide();
  for (int k = 8; k <= 11; ++k) BoxTipo[std::size_t(k)]->setVisible(!CheckBox35->isChecked());
}

// The button needs a row that names a movement. The number and date cells are tested because the
// grid holds blank filler rows, and currentRow is -1 when no cell is current. Ticking CheckBox21
// hides the button at once, before a new search.
void TFormPnMqta::AggiornaPulsanteModifica() {
  const int riga = JvSg->currentRow();
  const bool visibile = trovato_ && modificaAbilitata_ && !CheckBox21->isChecked() && riga >= 1 &&
                        !JvSg->Cella(0, riga).trimmed().isEmpty() &&
                        !JvSg->Cella(1, riga).trimmed().isEmpty();
  Button_Mod->setVisible(visibile);
}

// Identifies the movement by its number in column 0 and the year of its date in column 1, since
// the grid rows carry no other key.
void TFormPnMqta::Button_ModClick() {
  const int riga = JvSg->currentRow();
  if (riga < 1) return;
  int g = 0, m = 0, a = 0;
  if (!LeggiData(JvSg->Cella(1, riga), g, m, a)) {
    ErroreTradotto(QStringLiteral("Anno non corretto"));
    return;
  }
  QString cifre;
  // Keeps the digits and drops any other mark in the cell, so "*125" gives 125. A number too large
  // for int reads as 0 and is refused below.
  for (QChar c : JvSg->Cella(0, riga))
    if (c.isDigit()) cifre += c;
  const int numero = cifre.isEmpty() ? 0 : cifre.toInt();
  if (numero <= 0) {
    ErroreTradotto(QStringLiteral("Numero movimento non corretto"));
    return;
  }
  // The search is repeated after a successful change, because other rows and the totals may depend
  // on the modified movement.
  if (ModificaMovimentoQta(numero, a)) EseguiRicercaMovimentiQta();
}

// The first box decides for the whole group: if kind 0 is ticked all five are cleared, otherwise
// all are ticked. A mixed group therefore becomes uniform and is not inverted box by box.
void TFormPnMqta::Label3Click() {
  const bool stato = !BoxTipo[0]->isChecked();
  for (int k : CarichiQta) BoxTipo[std::size_t(k)]->setChecked(stato);
  MostraControlliFiltro();
}

void TFormPnMqta::Label4Click() {
  const bool stato = !BoxTipo[3]->isChecked();
  for (int k : ScarichiQta) BoxTipo[std::size_t(k)]->setChecked(stato);
  MostraControlliFiltro();
}

// Kinds 8 to 11 all take the opposite of the present state of kind 8.
void TFormPnMqta::Label34Click() {
  const bool stato = !BoxTipo[8]->isChecked();
  for (int k = 8; k <= 11; ++k) BoxTipo[std::size_t(k)]->setChecked(stato);
}

// Looks up a value for one filter. Column 2 uses field 1 of the articles, column 3 uses field 3 of
// the articles, and column 8 uses field 1 of the customers or suppliers; other columns return
// without opening anything.
void TFormPnMqta::ScegliValoreFiltro(int filtro) {
  const std::size_t i = std::size_t(filtro);
  const int colonna = ColonnaDaVoce(FiltroColonna[i]->currentText());
  RecArchivio* archivio = ArchivioArticoli;
  int campo = 1;
  if (colonna == 3) {
    campo = 3;
  } else if (colonna == 8) {
    archivio = RadioGroup1->ItemIndex() == 1 ? ArchivioFornitori : ArchivioClienti;
  } else if (colonna != 2) {
    return;
  }
  QString risultato;
  // The text already typed is passed to the choice, and it stays unchanged when nothing is chosen.
  if (ScegliElementoArchivio(campo, archivio, FiltroTesto[i]->text(), risultato, false))
    FiltroTesto[i]->setText(risultato.toUpper());
}

// Copies the ticked columns into a separate table and hands it to the preview, so the grid itself
// is not altered.
void TFormPnMqta::StampaMovimentiQta() {
  if (righe_ < 1) return;
  int righe = righe_;
  // The limit can shorten the print but not lengthen it: with 100 movements and a limit of 20, 20
  // are printed; a limit of 0 leaves the header alone.
  if (CheckBox20->isChecked()) righe = std::min(righe, SpinEdit4->value());
  QList<int> colonne;
  for (int c = 0; c < CheckListBox1->count(); ++c)
    if (CheckListBox1->item(c)->checkState() == Qt::Checked) colonne << c;
  if (colonne.isEmpty()) return;
  // The checked columns of rows 0..righe.
  TabellaTesto copia;
  copia.colonne = int(colonne.size());
  // The bound is inclusive because row 0 is the header: a limit of 20 copies 21 rows.
  for (int r = 0; r <= righe; ++r) {
    QStringList riga;
    for (const int c : colonne) riga << JvSg->Cella(c, r);
    copia.righe.push_back(riga);
  }
  // The totals are those of the whole search, even when just the first rows are printed. The notes
  // are laid out for lines of 80 characters.
  const QStringList note =
      RigheTotaliStampaQta(totaliTesti_, CheckBox14->isChecked(), CheckBox16->isChecked(), 80);
  QString prefisso;
  PrefissoDataStampa(prefisso);
  ServiziPannelli().AnteprimaGrigliaRecord(copia, prefisso + windowTitle(),
                                           note.join(QStringLiteral("\r\n")));
}

// Reads the controls into the form that is saved. The order of combos, dates, texts and spin boxes
// must match ImpostaValoriParametri, because the values are told apart by position.
ValoriParametriQta TFormPnMqta::ValoriParametri() const {
  ValoriParametriQta v;
  for (const QString& nome : NomiCaselleParametriQta()) {
    auto* c = findChild<QCheckBox*>(nome);
    // A name without a box is stored as off and not skipped; skipping it would shift the boxes
    // that follow.
    v.caselle.push_back(c != nullptr && c->isChecked());
  }
  v.combo = {FiltroColonna[0]->currentIndex(), FiltroColonna[1]->currentIndex(),
             FiltroColonna[2]->currentIndex(), ComboBox4->currentIndex()};
  v.date = {QDateInDateTime(DateTimePicker1->date()), QDateInDateTime(DateTimePicker2->date())};
  v.testi = {FiltroTesto[0]->text(), FiltroTesto[1]->text(), FiltroTesto[2]->text()};
  v.spin = {double(SpinEdit1->value()), double(SpinEdit2->value()), double(SpinEdit3->value()),
            double(SpinEdit4->value())};
  return v;
}

// Applies loaded values and tolerates a short or damaged file. The "tutti" switches are set
// without emitting clicked, so the kind boxes loaded with them are kept.
void TFormPnMqta::ImpostaValoriParametri(const ValoriParametriQta& v) {
  const QStringList& nomi = NomiCaselleParametriQta();
  for (int i = 0; i < nomi.size() && i < int(v.caselle.size()); ++i)
    if (auto* c = findChild<QCheckBox*>(nomi[i])) c->setChecked(v.caselle[std::size_t(i)]);
  const std::array<QComboBox*, 4> combo = {FiltroColonna[0], FiltroColonna[1], FiltroColonna[2],
                                           ComboBox4};
  // An index out of range is moved to the nearest valid item: 99 becomes 14 with the 15 columns
  // listed. For an empty combo the upper bound is held at 0, since clamp needs a range that is not
  // reversed.
  for (std::size_t i = 0; i < 4; ++i)
    combo[i]->setCurrentIndex(std::clamp(v.combo[i], 0, std::max(combo[i]->count() - 1, 0)));
  const QDate da = DateTimeInQDate(v.date[0]), a = DateTimeInQDate(v.date[1]);
  // A date that cannot be read leaves the picker on its present value.
  if (da.isValid()) DateTimePicker1->setDate(da);
  if (a.isValid()) DateTimePicker2->setDate(a);
  for (std::size_t i = 0; i < 3; ++i) FiltroTesto[i]->setText(v.testi[i]);
  const std::array<QSpinBox*, 4> spin = {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4};
  // Fractions are dropped, and setValue then limits the number to the range of its spin box.
  for (std::size_t i = 0; i < 4; ++i) spin[i]->setValue(int(v.spin[i]));
}

// Asks for a configuration of kind "~20" and writes the present controls to it. The eighth
// argument is true here and false when loading.
void TFormPnMqta::SalvaParametriMovimentiQta() {
  const QString file = ServiziRicerca().GestioneConfigurazioni(
      QString(), QString(), QString(), QStringLiteral("~20"), QString(), QString(), QString(), true,
      true, true);
  // An empty name means that no configuration was chosen, so nothing is written.
  if (file.trimmed().isEmpty()) return;
  if (!platform::SalvaRigheTesto(file, RigheParametriQta(ValoriParametri())))
    ControllaIOScrittura(QStringLiteral("SalvaIn"));
}

void TFormPnMqta::CaricaParametriMovimentiQta() {
  const QString file = ServiziRicerca().GestioneConfigurazioni(
      QString(), QString(), QString(), QStringLiteral("~20"), QString(), QString(), QString(),
      false, true, true);
  if (file.trimmed().isEmpty()) return;
  QStringList righe;
  // When the file cannot be read the method stops before touching the controls, so the present
  // choices remain.
  if (!platform::LeggiRigheTesto(file, righe)) {
    ControllaIOLettura(QStringLiteral("CaricaDa >>> ") + file);
    return;
  }
  ValoriParametriQta v;
  // Unreadable numbers are reported, but the rest is still applied, with 0 in place of those
  // values.
  if (!LeggiRigheParametriQta(righe, v)) SegnalaDatiErrati(true, file);
  ImpostaValoriParametri(v);
  // The "tutti" switches are connected to clicked, which loading does not emit, so the kind boxes
  // would keep their old visibility without this call.
  MostraControlliFiltro();
}

// Opens the window and returns when it is closed. Both checks come first, so without the article
// archive or the access right no window is built and the remembered period is unchanged.
void VisualizzaMovimentiQtaAttuale(const QString& codice, const QString& cliFor,
                                   bool conPredefiniti) {
  if (!ControllaArchivioEsiste(AArticoli78)) return;
  if (!ControllaAccesso(12, false, true)) return;
  TFormPnMqta finestra;
  finestra.Prepara(codice, cliFor, conPredefiniti);
  // The geometry is restored before showing and saved after closing, while the window object still
  // exists.
  RipristinaGeometriaForm(finestra);
  platform::MostraModale(finestra);
  SalvaGeometriaForm(finestra);
  // The period is remembered after every closing, including an opening with defaults, so a later
  // opening without defaults starts from it.
  DataDaMovimentiQta = finestra.DateTimePicker1->date();
  DataAMovimentiQta = finestra.DateTimePicker2->date();
}

}  // namespace qo

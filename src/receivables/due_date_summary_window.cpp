/*
 * Shows how many due dates, or what amounts, fall on the days of twelve months, gathered from the
 * ticked books. Prepara must run before the window is shown: it fills the controls from the values
 * remembered in the session and from the default filter file. Ricerca then loads the ticked books
 * one after another through the global list ElencoScadenze, and collects what passes the filter in
 * Lista and in the calendar grid. ElencaCella draws its detail list from Lista, and
 * ApriScadenzaElencata goes from a listed row back to its book. Chiusura has to follow the
 * closing, or the period choice is not remembered.
 */
#include "receivables/due_date_summary_window.h"

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/users/users.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/configurations/configurations_window.h"
#include "printing/text/text_print.h"
#include "receivables/due_date_register.h"
#include "receivables/due_date_window.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/table_window.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSpinBox>
#include <QTabWidget>

namespace qo {

namespace {

using platform::CreaControllo;

// Day zero of the day numbers in ParametriRiepilogo. 1 January 1900 is day 2 and 1 January 2024 is
// day 45292. Real dates are therefore positive, which lets ImpostaParametri treat 0 as "no date
// stored".
const QDate RpScadOrigine(1899, 12, 30);

// Built from the working date's globals at each call, so a change of working date is picked up the
// next time Prepara runs.
QDate RpScadPrimoDelMese() {
  return QDate(AnnoLavoro, MeseLavoro, 1);
}

}  // namespace

TFormRpScad::TFormRpScad(QWidget* genitore)
    : FinestraModale(genitore, "TFormRpScad", QStringLiteral("Riepilogo scadenze")) {
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  // Created without a parent: addTab hands both pages to the tab widget, which then owns them. The
  // order of the two calls fixes the indexes 0 and 1 used by MostraTabScadenze, Prepara and
  // ElencaCella.
  TabSheet_Parametri = new QWidget;
  TabSheet_Parametri->setObjectName(QStringLiteral("TabSheet_Parametri"));
  TabSheet_Scadenze = new QWidget;
  TabSheet_Scadenze->setObjectName(QStringLiteral("TabSheet_Scadenze"));
  PageControl1->addTab(TabSheet_Parametri, QStringLiteral("Parametri"));
  PageControl1->addTab(TabSheet_Scadenze, QStringLiteral("Scadenze"));
  QWidget* tp = TabSheet_Parametri;

  auto* gruppoLibri = CreaControllo<QGroupBox>(
      tp, "GroupBox_Scadenzari", QStringLiteral(" Scadenzari su cui effettuare la ricerca "));
  CheckListBox1 = CreaControllo<QListWidget>(gruppoLibri, "CheckListBox1");
  JvXPButton1 =
      CreaControllo<QPushButton>(gruppoLibri, "JvXPButton1", QStringLiteral("Seleziona tutti"));
  JvXPButton2 =
      CreaControllo<QPushButton>(gruppoLibri, "JvXPButton2", QStringLiteral("Deseleziona tutti"));
  platform::LayoutFinestra(gruppoLibri,
                           {CheckListBox1, platform::LayoutRiga({JvXPButton1, JvXPButton2})});

  RadioButton_anno = CreaControllo<QRadioButton>(tp, "RadioButton_anno", QStringLiteral("anno"));
  SpinEdit_anno = platform::CreaCasellaNumero(tp, "SpinEdit_anno", 1900, 2999);
  RadioButton_mese = CreaControllo<QRadioButton>(tp, "RadioButton_mese");
  RadioButton_dal = CreaControllo<QRadioButton>(tp, "RadioButton_dal", QStringLiteral("dal mese"));
  SpinEdit_mm = platform::CreaCasellaNumero(tp, "SpinEdit_mm", 1, 12);
  Label1 = CreaControllo<QLabel>(tp, "Label1", QStringLiteral(" / "));
  SpinEdit_aa = platform::CreaCasellaNumero(tp, "SpinEdit_aa", 1900, 2999);
  CheckBox_Filtri =
      CreaControllo<QCheckBox>(tp, "CheckBox_Filtri", QStringLiteral("Visualizza filtri"));

  GroupBox_Filtri = CreaControllo<QGroupBox>(tp, "GroupBox_Filtri", QStringLiteral(" Filtri  "));
  QWidget* gf = GroupBox_Filtri;
  Filtri.Crea(gf, "f");
  Filtri.Disponi(GroupBox_Filtri);
  // The order of the choices matters: Ricerca takes index 1 to mean amounts, and index 0 is the
  // fallback when nothing is selected.
  RadioGroup_NI =
      new platform::GruppoRadio(tp, "RadioGroup_NI", QStringLiteral(" Delle scadenze considerare "),
                                {QStringLiteral("il numero"), QStringLiteral("gli importi")}, 2);
  CheckBox_Auto = CreaControllo<QCheckBox>(tp, "CheckBox_Auto", QStringLiteral("Auto"));
  Button1_def = CreaControllo<QPushButton>(tp, "Button1_def", QStringLiteral("Default"));

  JvSg = new platform::Griglia(tp, "JvSg", RiepColonne, RiepRighe, 2, 1);
  JvSg->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Label4 = CreaControllo<QLabel>(tp, "Label4");
  Label2 = CreaControllo<QLabel>(tp, "Label2");

  auto* sinistra = new QWidget(tp);
  platform::LayoutFinestra(
      sinistra,
      {gruppoLibri, platform::LayoutRiga({RadioButton_anno, SpinEdit_anno, platform::Elastico{}}),
       platform::LayoutRiga({RadioButton_mese, platform::Elastico{}}),
       platform::LayoutRiga(
           {RadioButton_dal, SpinEdit_mm, Label1, SpinEdit_aa, platform::Elastico{}}),
       CheckBox_Filtri, GroupBox_Filtri, RadioGroup_NI,
       platform::LayoutRiga({CheckBox_Auto, Button1_def, platform::Elastico{}}),
       platform::Elastico{}});
  // The cap on the parameters' width leaves any further room to the calendar, whose columns
  // DimensionaCalendario stretches.
  sinistra->setMaximumWidth(420);
  platform::LayoutFinestra(
      tp, {platform::LayoutRiga({sinistra, platform::LayoutColonna(
                                               {JvSg, platform::LayoutRiga({Label4, Label2})})})});

  ImpostaAspettoGrigliaJv(*JvSg);
  // Runs for each painted cell and takes its facts from the cell's text, so the colours follow
  // whatever the search wrote there. Colours are written as blue, green, red: 0x0000FF is pure
  // red.
  JvSg->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    const QString cella = JvSg->Cella(colonna, riga);
    int sfondo = riga >= 2 && riga % 2 == 1 ? ColoreRigheAlterne : 0xFFFFFF;
    int testo = 0;
    // Rows 0 and 1 are headings, so day 1 stands in row 2 and day 31 in row 32. The totals row and
    // column 0 keep the plain text colour.
    if (colonna >= 1 && riga >= 2 && riga <= 32) {
      const bool sabato = cella.startsWith(QStringLiteral("Sab"));
      const bool domenica = cella.startsWith(QStringLiteral("Dom"));
      // A day with due dates turns green even on a Sunday; its text keeps the Sunday colour, so
      // both facts stay visible.
      if (CellaConScadenze(cella))
        sfondo = 0xA3FF9D;  // light green
      else if (domenica)
        sfondo = 0xE6E6FF;  // light red
      testo = sabato ? 0x000080 : domenica ? 0x0000FF : 0xFF0000;
    }
    // The shades add up: column 0 of the totals row is darkened by 9 here and by 15 on the next
    // line.
    if (colonna == 0 || riga <= 1) sfondo = CambiaLuminosita(sfondo, -9);
    if (riga == RiepRigaTotali) sfondo = CambiaLuminosita(sfondo, -15);
    DisegnaCellaGrigliaJvSenzaRiga(*JvSg, colonna, riga, true, false, a, sfondo, testo, -1);
  };

  JvSg_Dett = new platform::Griglia(TabSheet_Scadenze, "JvSg_Dett", 10, 2, 1, 0);
  ImpostaAspettoGrigliaJv(*JvSg_Dett);
  // Column numbers here follow the order of RigaListaRiepilogo's cells: 4 is the amount, 9 the
  // book's code. The same numbers return in ElencaCella, ApriScadenzaElencata and StampaGriglia,
  // so a new column means changing all of them.
  JvSg_Dett->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    int sfondo = riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
    if (colonna == 4) sfondo = CambiaLuminosita(sfondo, -6);
    int testo = 0;
    if (colonna == 2)
      testo = 0x800000;  // navy
    else if (colonna == 4)
      testo = 0x000080;  // maroon
    else if (colonna == 6 || colonna == 7)
      testo = 0x0000FF;
    const bool centro = riga == 0 || colonna == 0 || colonna == 1 || colonna == 2 || colonna == 5 ||
                        colonna == 6 || colonna == 7 || colonna == 9;
    DisegnaCellaGriglia(*JvSg_Dett, colonna, riga, centro, riga > 0 && colonna == 4, a, sfondo,
                        testo, -1);
  };
  JvSg_Dett->setEditTriggers(QAbstractItemView::NoEditTriggers);
  JvSg_Dett->ImpostaSelezioneRiga(true);
  platform::LayoutFinestra(TabSheet_Scadenze, {JvSg_Dett});
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("PopupMenu1"));
  QMenu* larghezze = menu->addMenu(QStringLiteral("Larghezza Colonne"));
  larghezze->setObjectName(QStringLiteral("LarghezzaColonne1"));
  // Gives each entry an object name and ties its action to this window, so the connection ends
  // when the window is destroyed.
  const auto voce = [&](const char* nome, const QString& testo, auto azione) {
    QAction* a = larghezze->addAction(testo);
    a->setObjectName(QLatin1String(nome));
    connect(a, &QAction::triggered, this, azione);
  };
  // Unlike "Ottimizza solo ora", this also calls CancellaColJvSg before fitting. ElencaCella fits
  // the columns by itself when LoadColJvSg returns false.
  voce("Automatica1", QStringLiteral("Automatica"), [this] {
    CancellaColJvSg(*JvSg_Dett, objectName());
    AdattaColonneIntervalloJv(*JvSg_Dett, 0, -1, 0, JvSg_Dett->rowCount() - 1, -1, false);
  });
  voce("BloccaeMemorizza1", QStringLiteral("Blocca e Memorizza"),
       [this] { SaveColJvSg(*JvSg_Dett, objectName()); });
  voce("Ottimizza1", QStringLiteral("Ottimizza solo ora"), [this] {
    AdattaColonneIntervalloJv(*JvSg_Dett, 0, -1, 0, JvSg_Dett->rowCount() - 1, -1, false);
  });
  JvSg_Dett->setContextMenuPolicy(Qt::CustomContextMenu);
  // Scroll areas report the position relative to their viewport, so it is mapped from there;
  // mapping it from the grid would shift the menu by the frame.
  connect(JvSg_Dett, &QWidget::customContextMenuRequested, this,
          [this, menu](const QPoint& p) { menu->popup(JvSg_Dett->viewport()->mapToGlobal(p)); });

  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Ricerca"));
  Button_VisRutti =
      CreaControllo<QPushButton>(this, "Button_VisRutti", QStringLiteral("Vis. tutti"));
  BitBtn2_StCalendario =
      CreaControllo<QPushButton>(this, "BitBtn2_StCalendario", QStringLiteral("Riepilogo"));
  BitBtn2_StScadenze =
      CreaControllo<QPushButton>(this, "BitBtn2_StScadenze", QStringLiteral("Scadenze"));
  JvXPButton5 = CreaControllo<QPushButton>(this, "JvXPButton5", QStringLiteral("Memorizza"));
  JvXPButton5->setToolTip(
      QStringLiteral("Memorizza la configurazione dei parametri utilizzati nella finestra"));
  JvXPButton6 = CreaControllo<QPushButton>(this, "JvXPButton6", QStringLiteral("Carica"));
  JvXPButton6->setToolTip(QStringLiteral("Carica una configurazione precedentemente memorizzata"));
  Button_calc = CreaControllo<QPushButton>(this, "Button_calc", QStringLiteral("Calc."));
  Button_calc->setToolTip(QStringLiteral("Visualizza la calcolatrice"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Chiudi"));
  auto* pannello = Contenitore(
      platform::LayoutRiga({JvXPButton5, JvXPButton6, BitBtn2_StCalendario, BitBtn2_StScadenze,
                            platform::Elastico{}, Button_VisRutti, BitBtn1, BitBtn3}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {PageControl1, pannello});
  resize(1200, 760);
  MantieniGeometria();

  // A change of choice fires twice, once for the button going off and once for the one going on.
  // AggiornaVisibilita derives everything from the current states, so the second run settles the
  // result.
  for (QRadioButton* r : {RadioButton_anno, RadioButton_mese, RadioButton_dal})
    connect(r, &QRadioButton::toggled, this, &TFormRpScad::AggiornaVisibilita);
  connect(CheckBox_Filtri, &QCheckBox::toggled, this, &TFormRpScad::AggiornaVisibilita);
  Filtri.QuandoCambia(this, [this] { AggiornaVisibilita(); });
  connect(JvXPButton1, &QPushButton::clicked, this, [this] {
    for (int i = 0; i < CheckListBox1->count(); ++i)
      CheckListBox1->item(i)->setCheckState(Qt::Checked);
  });
  connect(JvXPButton2, &QPushButton::clicked, this, [this] {
    for (int i = 0; i < CheckListBox1->count(); ++i)
      CheckListBox1->item(i)->setCheckState(Qt::Unchecked);
  });
  connect(BitBtn1, &QPushButton::clicked, this, &TFormRpScad::Ricerca);
  // Column 0 skips ElencaCella's test for an empty day, so the button works whatever the calendar
  // cells hold.
  connect(Button_VisRutti, &QPushButton::clicked, this, [this] { ElencaCella(0, 0); });
  // The signal gives row then column, while ElencaCella takes column then row; the lambda swaps
  // them.
  connect(JvSg, &platform::Griglia::cellClicked, this,
          [this](int riga, int colonna) { ElencaCella(colonna, riga); });
  connect(JvSg_Dett, &platform::Griglia::cellDoubleClicked, this,
          [this](int riga, int) { ApriScadenzaElencata(riga); });
  // Writes to the same path that Prepara reads, so the present choices become those of the next
  // opening.
  connect(Button1_def, &QPushButton::clicked, this,
          [this] { SalvaFiltriScadenze(PercorsoFiltriScadenze(), Parametri()); });
  // The first flag after the texts is true for storing and false for loading; otherwise both
  // buttons make the same call. A blank file name means nothing was chosen, and nothing is
  // written.
  connect(JvXPButton5, &QPushButton::clicked, this, [this] {
    const QString file =
        GestioneConfigurazioni(QString(), QString(), QString(), QStringLiteral("~11"), QString(),
                               QString(), QString(), true, false, false);
    if (!file.trimmed().isEmpty()) SalvaFiltriScadenze(file, Parametri());
  });
  connect(JvXPButton6, &QPushButton::clicked, this, [this] {
    const QString file =
        GestioneConfigurazioni(QString(), QString(), QString(), QStringLiteral("~11"), QString(),
                               QString(), QString(), false, false, false);
    // Starts from the window's present values and applies the result only if the file was read, so
    // a failed load leaves the controls as they are.
    ParametriRiepilogo p = Parametri();
    if (!file.trimmed().isEmpty() && CaricaFiltriScadenze(file, p)) ImpostaParametri(p);
  });
  connect(BitBtn2_StCalendario, &QPushButton::clicked, this,
          [this] { StampaGriglia(*JvSg, false); });
  connect(BitBtn2_StScadenze, &QPushButton::clicked, this,
          [this] { StampaGriglia(*JvSg_Dett, true); });
  connect(Button_calc, &QPushButton::clicked, this, [] { ApriCalcolatrice(QString(), false); });
  connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

// Hiding a control does not reset it. Ricerca still reads RadioGroup_NI, and Prepara still reads
// CheckBox_Auto, when "Visualizza filtri" is off.
void TFormRpScad::AggiornaVisibilita() {
  SpinEdit_anno->setVisible(RadioButton_anno->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{SpinEdit_mm, Label1, SpinEdit_aa})
    w->setVisible(RadioButton_dal->isChecked());
  const bool filtri = CheckBox_Filtri->isChecked();
  for (QWidget* w :
       std::initializer_list<QWidget*>{GroupBox_Filtri, Button1_def, RadioGroup_NI, CheckBox_Auto})
    w->setVisible(filtri);
  Filtri.AggiornaVisibilita();
}

// Fits the columns and rows to the present size; called when the window is resized and once more
// by Prepara.
void TFormRpScad::DimensionaCalendario() {
  const int larghezza = JvSg->viewport()->width();
  // Below 1100 pixels the columns keep readable fixed widths and the grid may scroll sideways
  // instead of squeezing the months.
  if (larghezza < 1100) {
    JvSg->ImpostaLarghezzaColonna(0, 36);
    for (int c = 1; c < RiepColonne; ++c) JvSg->ImpostaLarghezzaColonna(c, 90);
  } else {
    // Each month takes 8 percent, rounded down, and column 0 gets the rest, so the widths add up
    // exactly. At 1150 pixels a month is 92 and column 0 is 1150 - 1104 = 46.
    const int mese = larghezza * 8 / 100;
    JvSg->ImpostaLarghezzaColonna(0, larghezza - 12 * mese);
    for (int c = 1; c < RiepColonne; ++c) JvSg->ImpostaLarghezzaColonna(c, mese);
  }
  const int righe = JvSg->rowCount();
  // With 34 rows and a height of 717 this gives (717 - 34 - 3) / 34 = 20 pixels. The limits keep
  // rows legible in a low window and stop them growing past 60 in a tall one.
  JvSg->ImpostaAltezzaRighe(std::clamp((JvSg->height() - righe - 3) / righe, 18, 60));
}

void TFormRpScad::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  // The pointer is null until the constructor has built the grid, so an earlier resize is let
  // through without sizing.
  if (JvSg) DimensionaCalendario();
}

// The print button follows the tab, so the list can be printed only while it is on offer. The tab
// is hidden, not removed, and index 1 stays valid.
void TFormRpScad::MostraTabScadenze(bool mostra) {
  PageControl1->setTabVisible(1, mostra);
  BitBtn2_StScadenze->setVisible(mostra);
}

// Reads the controls into the form that the filter files store. Prepara and the load button also
// use it as the starting value before reading a file.
ParametriRiepilogo TFormRpScad::Parametri() const {
  ParametriRiepilogo p;
  p.automatico = CheckBox_Auto->isChecked();
  p.tipo = Filtri.tipo->isChecked();
  p.diverso = Filtri.diverso->isChecked();
  p.frase = Filtri.frase->isChecked();
  p.aData = Filtri.aData->isChecked();
  // Period codes: 0 is a whole year, 1 from the month named on the button, 2 from a given month.
  // Ricerca, Prepara and Chiusura use the same codes.
  p.periodo = RadioButton_anno->isChecked() ? 0 : RadioButton_dal->isChecked() ? 2 : 1;
  // Date codes: 1 from a date, 2 up to a date, 0 any date.
  p.date = Filtri.daData->isChecked() ? 1 : Filtri.finoAData->isChecked() ? 2 : 0;
  p.anno = SpinEdit_anno->value();
  p.mese = SpinEdit_mm->value();
  p.annoDal = SpinEdit_aa->value();
  p.daData = int(RpScadOrigine.daysTo(Filtri.dataDa->date()));
  p.aDataGiorni = int(RpScadOrigine.daysTo(Filtri.dataA->date()));
  p.finoData = int(RpScadOrigine.daysTo(Filtri.dataFino->date()));
  // With no choice selected the index is below zero; it is stored as the first choice.
  p.pagate = std::max(0, Filtri.pagate->ItemIndex());
  p.importi = std::max(0, RadioGroup_NI->ItemIndex());
  p.testoTipo = Filtri.testoTipo->text();
  p.testoFrase = Filtri.testoFrase->text();
  // Ticks are kept by position in the list, without names, so their meaning depends on the order
  // in which Prepara lists the books.
  for (int i = 0; i < CheckListBox1->count(); ++i)
    p.libri.append(CheckListBox1->item(i)->checkState() == Qt::Checked);
  return p;
}

// The reverse of Parametri. Connected controls update the visibility on their own as they change.
void TFormRpScad::ImpostaParametri(const ParametriRiepilogo& p) {
  // The texts first: setting them ticks their choices, and the stored ticks must win.
  Filtri.testoTipo->setText(p.testoTipo);
  Filtri.testoFrase->setText(p.testoFrase);
  CheckBox_Auto->setChecked(p.automatico);
  Filtri.tipo->setChecked(p.tipo);
  Filtri.diverso->setChecked(p.diverso);
  Filtri.frase->setChecked(p.frase);
  Filtri.aData->setChecked(p.aData);
  (p.periodo == 0   ? RadioButton_anno
   : p.periodo == 2 ? RadioButton_dal
                    : RadioButton_mese)
      ->setChecked(true);
  (p.date == 1   ? Filtri.daData
   : p.date == 2 ? Filtri.finoAData
                 : Filtri.qualsiasiData)
      ->setChecked(true);
  // Zero or less means the value is missing, and the control keeps what it shows. Without the
  // tests a missing year would be forced to the box's lower limit and a missing date would become
  // 30 December 1899.
  if (p.anno > 0) SpinEdit_anno->setValue(p.anno);
  if (p.mese > 0) SpinEdit_mm->setValue(p.mese);
  if (p.annoDal > 0) SpinEdit_aa->setValue(p.annoDal);
  if (p.daData > 0) Filtri.dataDa->setDate(RpScadOrigine.addDays(p.daData));
  if (p.aDataGiorni > 0) Filtri.dataA->setDate(RpScadOrigine.addDays(p.aDataGiorni));
  if (p.finoData > 0) Filtri.dataFino->setDate(RpScadOrigine.addDays(p.finoData));
  Filtri.pagate->ImpostaItemIndex(p.pagate);
  RadioGroup_NI->ImpostaItemIndex(p.importi);
  // Stops at the shorter of the two lists: books beyond the stored ticks keep their present state,
  // and surplus ticks are ignored.
  for (int i = 0; i < CheckListBox1->count() && i < p.libri.size(); ++i)
    CheckListBox1->item(i)->setCheckState(p.libri.at(i) ? Qt::Checked : Qt::Unchecked);
}

FiltroScadenze TFormRpScad::Filtro() const {
  return Filtri.Filtro();
}

// The steps build on one another: first the book list, then the remembered period, then the
// default file over both, and last the automatic search, which reads the finished controls.
void TFormRpScad::Prepara() {
  MostraTabScadenze(false);
  CheckBox_Filtri->setChecked(RiepScadenzeFiltriOk);
  CaricaScadenzari();
  CheckListBox1->clear();
  for (const CodS& s : std::as_const(ElencoScadenzari)) {
    // Ricerca skips blank descriptions in the same way; the two tests must stay alike or the ticks
    // would be matched to the wrong books.
    if (s.Descr.trimmed().isEmpty()) continue;
    auto* voce = new QListWidgetItem(s.Descr, CheckListBox1);
    voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
    // An item shows its box only once it has a check state, so the unticked state is set
    // explicitly.
    voce->setCheckState(Qt::Unchecked);
  }
  MemoriaRiepilogo& m = MemoriaRiepilogoScadenze;
  int mesePrec = 0, annoPrec = 0;
  MesePrecedenteLavoro(mesePrec, annoPrec);
  // First opening of the session: start from the month before the working month. That month has
  // its own year, because the month before January lies in the previous year. Later openings keep
  // what Chiusura stored.
  if (!m.iniziata) {
    m.iniziata = true;
    m.periodo = 1;
    m.anno = AnnoLavoro;
    m.mese = mesePrec;
    m.annoDal = annoPrec;
  }
  RadioButton_mese->setText(QStringLiteral("da ") + NomeMese(mesePrec) + QStringLiteral(" in poi"));
  (m.periodo == 0   ? RadioButton_anno
   : m.periodo == 2 ? RadioButton_dal
                    : RadioButton_mese)
      ->setChecked(true);
  SpinEdit_anno->setValue(m.anno);
  SpinEdit_mm->setValue(m.mese);
  SpinEdit_aa->setValue(m.annoDal);
  Filtri.qualsiasiData->setChecked(true);
  Filtri.pagate->ImpostaItemIndex(0);
  RadioGroup_NI->ImpostaItemIndex(0);
  Filtri.dataDa->setDate(RpScadPrimoDelMese());
  Filtri.dataA->setDate(DataLavoroQ());
  Filtri.dataFino->setDate(DataLavoroQ());

  // Draws an empty calendar for the remembered period. The start month and year are kept in
  // members, and Ricerca works them out again from the controls.
  InizioPeriodoRiepilogo(m.periodo, m.anno, m.mese, m.annoDal, meseInizio_, annoInizio_);
  PreparaCalendarioScadenze(*JvSg, meseInizio_, annoInizio_);
  Lista.clear();
  // Until a search finds something, clicks on the calendar are ignored.
  Calcolato = false;
  // The book in use is ticked by default; ticks stored in the filter file, applied below, can
  // replace this.
  for (int i = 0; i < CheckListBox1->count(); ++i)
    if (CheckListBox1->item(i)->text() == DescrScadenzarioCorrente)
      CheckListBox1->item(i)->setCheckState(Qt::Checked);

  ParametriRiepilogo p = Parametri();
  if (CaricaFiltriScadenze(PercorsoFiltriScadenze(), p)) ImpostaParametri(p);
  // The file's numbers count only for the period it selects. The boxes of the other choices go
  // back to the remembered values, so switching to them offers the last period used.
  if (!RadioButton_anno->isChecked()) SpinEdit_anno->setValue(m.anno);
  if (!RadioButton_dal->isChecked()) {
    SpinEdit_mm->setValue(m.mese);
    SpinEdit_aa->setValue(m.annoDal);
  }
  // Dates that the loaded filter does not use start at the first of the working month. The end
  // date counts as used only when both the "from" choice and its own tick are on.
  if (!Filtri.daData->isChecked()) Filtri.dataDa->setDate(RpScadPrimoDelMese());
  if (!(Filtri.daData->isChecked() && Filtri.aData->isChecked()))
    Filtri.dataA->setDate(RpScadPrimoDelMese());
  if (!Filtri.finoAData->isChecked()) Filtri.dataFino->setDate(RpScadPrimoDelMese());

  // Needed even though the controls are connected: setting a control to the state it already has
  // sends no signal, and the first layout would stay unadjusted.
  AggiornaVisibilita();
  Label4->clear();
  Label2->clear();
  DimensionaCalendario();
  // Comes after the labels are cleared, since the search writes its result into them.
  if (CheckBox_Auto->isChecked()) Ricerca();
  setWindowTitle(PrefissoFinestre + QStringLiteral("Riepilogo scadenze"));
  PageControl1->setCurrentIndex(0);
  JvSg->setFocus();
}

// Rebuilds everything from the controls, so it can be run repeatedly. The results of earlier
// searches are dropped before the first book is read.
void TFormRpScad::Ricerca() {
  const int scelta = RadioButton_anno->isChecked() ? 0 : RadioButton_dal->isChecked() ? 2 : 1;
  InizioPeriodoRiepilogo(scelta, SpinEdit_anno->value(), SpinEdit_mm->value(), SpinEdit_aa->value(),
                         meseInizio_, annoInizio_);
  PreparaCalendarioScadenze(*JvSg, meseInizio_, annoInizio_);
  Label4->clear();
  Label2->clear();
  // Must be emptied before the loop, because CollocaScadenzeRiepilogo is handed the same list for
  // each book.
  Lista.clear();
  MostraTabScadenze(false);
  Calcolato = false;
  const bool importi = RadioGroup_NI->ItemIndex() == 1;
  const FiltroScadenze filtro = Filtro();
  int trovate = 0;
  // Looping over a copy keeps the loop steady even if a call inside it changes the global list.
  const QList<CodS> libri = ElencoScadenzari;
  int voce = 0;
  for (const CodS& s : libri) {
    if (s.Descr.trimmed().isEmpty()) continue;
    // The item index counts only books with a description. With books "A", blank and "B", the list
    // has two items and "B" is matched to item 1, because the blank one is skipped before the
    // counter moves.
    const bool spuntato =
        voce < CheckListBox1->count() && CheckListBox1->item(voce)->checkState() == Qt::Checked;
    ++voce;
    if (!spuntato) continue;
    // CaricaScadenze takes no argument and works on the current book, so the book has to be set
    // first. The search leaves the last ticked book as current and its filtered entries in
    // ElencoScadenze.
    ImpostaScadenzarioCorrente(s);
    CaricaScadenze();
    FiltraScadenze(filtro, false);
    if (!ElencoScadenze.isEmpty())
      trovate += CollocaScadenzeRiepilogo(*JvSg, Lista, meseInizio_, annoInizio_, importi, s);
  }
  // Calcolato stays false here, so neither a cell click nor "Vis. tutti" opens an empty list.
  if (trovate == 0) {
    Label4->setText(QStringLiteral("Nessuna scadenza trovata"));
  } else {
    Label4->setText(QStringLiteral("Trovate ") + FormattaNumero(1, false, trovate) +
                    QStringLiteral(" scadenze"));
    // Called for counts as well, since it works on the calendar itself; only the label is reserved
    // for amounts.
    const double totale = TotaliCalendarioScadenze(*JvSg, importi);
    if (importi)
      Label2->setText(QStringLiteral("Totale ") +
                      FormattaNumero(CodFormatoScadenze, false, totale));
    Calcolato = true;
  }
  // Done last, after the entries are placed and totalled, and also when nothing was found.
  PrefissiGiorniCalendario(*JvSg, meseInizio_, annoInizio_);
  JvSg->viewport()->update();
}

// Fills the detail list from Lista without reading the books again, so it shows the state at the
// last search.
void TFormRpScad::ElencaCella(int colonna, int riga) {
  if (!Calcolato) return;
  // A day without due dates leaves one blank row in the list and does not change the tab.
  // ApriScadenzaElencata ignores such a row, as it has no code.
  if (colonna >= 1 && !CellaConScadenze(JvSg->Cella(colonna, riga))) {
    JvSg_Dett->setRowCount(2);
    for (int c = 0; c < JvSg_Dett->columnCount(); ++c) JvSg_Dett->ImpostaCella(c, 1, QString());
    return;
  }
  const QList<VoceRiepilogo> voci = VociDellaCella(Lista, colonna, riga);
  const QStringList titoli = TitoliListaRiepilogo();
  JvSg_Dett->setColumnCount(int(titoli.size()));
  // One heading row plus the entries, but at least one row below the heading: 0 entries give 2
  // rows, 5 give 6. Row 1 is blanked below so that nothing old remains when there are no entries.
  JvSg_Dett->setRowCount(std::max(2, int(voci.size()) + 1));
  for (int c = 0; c < titoli.size(); ++c) {
    JvSg_Dett->ImpostaCella(c, 0, titoli.at(c));
    JvSg_Dett->ImpostaCella(c, 1, QString());
  }
  for (int i = 0; i < voci.size(); ++i) {
    // The running number starts at 1 and entry i goes to row i + 1, below the heading. This riga
    // is the row's texts and hides the parameter of the same name.
    const QStringList riga = RigaListaRiepilogo(i + 1, voci.at(i));
    for (int c = 0; c < riga.size(); ++c) JvSg_Dett->ImpostaCella(c, i + 1, riga.at(c));
  }
  JvSg_Dett->ImpostaAllineamento(4, Qt::AlignRight | Qt::AlignVCenter);
  for (int c : {0, 1, 2, 5, 6, 7, 9}) JvSg_Dett->ImpostaAllineamento(c, Qt::AlignCenter);
  // The tab may still be hidden from the last search, so it is shown before it is selected.
  MostraTabScadenze(true);
  PageControl1->setCurrentIndex(1);
  if (!LoadColJvSg(*JvSg_Dett, objectName()))
    AdattaColonneIntervalloJv(*JvSg_Dett, 0, -1, 0, JvSg_Dett->rowCount() - 1, -1, false);
}

// Rebuilds the book from the row's texts: column 9 gives the code and column 1 the description.
// The heading and blank rows are turned away.
void TFormRpScad::ApriScadenzaElencata(int riga) {
  if (riga < 1 || riga >= JvSg_Dett->rowCount()) return;
  const QString codice = JvSg_Dett->Cella(9, riga).trimmed();
  const QString descr = JvSg_Dett->Cella(1, riga);
  if (codice.isEmpty() || descr.trimmed().isEmpty()) return;
  CodS libro;
  libro.Codice = codice.toInt();
  libro.Descr = descr;
  ImpostaScadenzarioCorrente(libro);
  // The lock comes before the load, so the entries edited are those read while the lock was held.
  // If it is refused, nothing is opened.
  if (!BloccaScadenzario()) return;
  // The search left another book's or filtered entries in ElencoScadenze, and the window saves
  // from what it is given, so the book is loaded afresh.
  CaricaScadenze();
  MostraScadenze(true, false, QStringLiteral("scadenze\\in_scadenza.html"));
  // Released whether or not anything was saved. The calendar and Lista keep the old results until
  // Ricerca runs again.
  SbloccaScadenzario();
}

void TFormRpScad::StampaGriglia(const platform::Griglia& griglia, bool lista) {
  QString titolo;
  PrefissoDataStampa(titolo);
  titolo += windowTitle();
  QString maschera;
  // In the list "Importo" is right-aligned and the short columns centred, as on screen.
  InsiemeColonne destra, centro;
  // These sets repeat the alignments made in ElencaCella and must change with them. For the
  // calendar both stay empty.
  if (lista) {
    destra = Colonne({4});
    centro = Colonne({0, 1, 2, 5, 6, 7, 9});
  }
  StampaTesto(TabellaDaGriglia(griglia), 0, 0, griglia.columnCount() - 1, 0, griglia.rowCount() - 1,
              0, InsiemeColonne(), destra, centro, lista, maschera, titolo, QString());
}

// Uses the period codes that Prepara reads back. The boxes are stored even when their choice is
// not selected, so their numbers return at the next opening.
void TFormRpScad::Chiusura() {
  MemoriaRiepilogo& m = MemoriaRiepilogoScadenze;
  m.periodo = RadioButton_anno->isChecked() ? 0 : RadioButton_dal->isChecked() ? 2 : 1;
  m.anno = SpinEdit_anno->value();
  m.mese = SpinEdit_mm->value();
  m.annoDal = SpinEdit_aa->value();
  RiepScadenzeFiltriOk = CheckBox_Filtri->isChecked();
}

// Access is checked before the window is built. MostraModale returns once the window is closed, in
// whatever way, so Chiusura runs after "Chiudi" too.
void ApriRiepilogoScadenze() {
  if (!ControllaAccesso(14, false, true)) return;
  TFormRpScad finestra;
  finestra.Prepara();
  platform::MostraModale(finestra);
  finestra.Chiusura();
}

}  // namespace qo

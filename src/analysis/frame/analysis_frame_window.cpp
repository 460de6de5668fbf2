/*
 * Provides the common window of the analyses: filter controls, a grid of results, and the commands
 * that chart, print, sort, exclude, save and load. A run checks the period, lets the derived
 * window read its rows and group them into tabella_, then copies that table to the grid. From
 * there on charts, print, sorting and exclusion work on the grid, with ultimaRigaDati_ marking the
 * last result row. The derived window places the shared controls on its pages, supplies the
 * groupings and overrides the virtual steps. PreparaFinestra has to come after that placing,
 * because it hides what was left out.
 */
#include "analysis/frame/analysis_frame_window.h"

#include "analysis/charts/chart_windows.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/grids/cell_layout.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/window_geometry.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/configurations/configurations_window.h"
#include "printing/text/text_print.h"
#include "registry/archive/registry_names.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/categories.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace qo {

using platform::CreaControllo;
using platform::LayoutColonna;
using platform::LayoutRiga;

namespace {

// Colours as the settings keep them (red in the lowest byte).
constexpr int RossoScuro = 0x000080;
// With red in the lowest byte, blue sits in the highest: 0x800000 is a dark blue here, although it
// would be a dark red in the usual RRGGBB order.
constexpr int BluMarino = 0x800000;
constexpr int Rosso = 0x0000FF;
constexpr int Bianco = 0xFFFFFF;

}  // namespace

// --- Category groups.

GruppoCategoriaAnalisi::GruppoCategoriaAnalisi(QWidget* genitore, const char* nome,
                                               int tipoCategoria)
    : QGroupBox(genitore), tipo_(tipoCategoria) {
  setObjectName(QLatin1String(nome));
  RadioButton_Tutte =
      CreaControllo<QRadioButton>(this, "RadioButton_Tutte", QStringLiteral("tutte"));
  RadioButton_Una =
      CreaControllo<QRadioButton>(this, "RadioButton_Una", QStringLiteral("una sola cat. "));
  RadioButton_Elenco = CreaControllo<QRadioButton>(this, "RadioButton_Elenco",
                                                   QStringLiteral("solo le categorie elencate"));
  ComboBox_Categoria = CreaControllo<QComboBox>(this, "ComboBox_Categoria");
  Edit_Elenco = CreaControllo<QLineEdit>(this, "Edit_Elenco");
  CheckBox_Diverso = CreaControllo<QCheckBox>(this, "CheckBox_Diverso", QStringLiteral("diverso"));
  RadioButton_Tutte->setChecked(true);
  platform::LayoutFinestra(this,
                           {LayoutRiga({RadioButton_Tutte, CheckBox_Diverso, platform::Elastico{}}),
                            LayoutRiga({RadioButton_Una, ComboBox_Categoria}),
                            LayoutRiga({RadioButton_Elenco, Edit_Elenco})});
  for (QRadioButton* r : {RadioButton_Tutte, RadioButton_Una, RadioButton_Elenco})
    connect(r, &QRadioButton::toggled, this, [this] { AggiornaControlli(); });
  // The tick on "tutte" was set before the signals were connected, so nothing has brought the
  // dependent controls into line yet.
  AggiornaControlli();
}

// Reloads the title and the combo from the category type and hides the whole group when the type
// has no entries. The result tells PreparaGruppiCategorie whether the group is on show; the choice
// made with the radio buttons is not touched.
bool GruppoCategoriaAnalisi::Prepara(bool conCodice) {
  (void)conCodice;  // the combo always shows the number: the filter takes its first word
  setTitle(NomeTipoCategoria(tipo_));
  RiempiComboCategorie(*ComboBox_Categoria, tipo_, 0, false, false);
  if (ComboBox_Categoria->count() > 0) ComboBox_Categoria->setCurrentIndex(0);
  const bool mostra = ComboBox_Categoria->count() > 0;
  setVisible(mostra);
  return mostra;
}

// The position in the span decides the side: indices 0 to 2, up to CatClienteC, are customer
// groups and later ones article groups, so the caller must keep the order of
// IndiceCategoriaAnalisi. Each message appears when its side shows no group at all, and a null
// label is skipped. The group pointers themselves must not be null.
GruppiCategorieMostrati PreparaGruppiCategorie(std::span<GruppoCategoriaAnalisi* const> gruppi,
                                               QLabel* msgClienti, QLabel* msgArticoli) {
  GruppiCategorieMostrati mostrati;
  for (std::size_t g = 0; g < gruppi.size(); ++g) {
    const bool mostrato = gruppi[g]->Prepara(false);
    (g <= CatClienteC ? mostrati.clienti : mostrati.articoli) |= mostrato;
  }
  if (msgClienti) {
    msgClienti->setText(MsgFiltroCategorieClienti());
    msgClienti->setVisible(!mostrati.clienti);
  }
  if (msgArticoli) {
    msgArticoli->setText(MsgFiltroCategorieArticoli());
    msgArticoli->setVisible(!mostrati.articoli);
  }
  return mostrati;
}

// The numbers are those of SceltaCategoria, which PassaFiltroCategoria compares as plain integers,
// so this method, ImpostaScelta and the enumeration must change together.
int GruppoCategoriaAnalisi::Scelta() const {
  if (RadioButton_Una->isChecked()) return 1;
  if (RadioButton_Elenco->isChecked()) return 2;
  return 0;
}

// A number other than 1 or 2 selects "tutte", so an unexpected value ends in no filtering instead
// of a group without a choice.
void GruppoCategoriaAnalisi::ImpostaScelta(int scelta) {
  (scelta == 1   ? RadioButton_Una
   : scelta == 2 ? RadioButton_Elenco
                 : RadioButton_Tutte)
      ->setChecked(true);
  // setChecked sends no signal when the button was already ticked, so the refresh is also done
  // directly.
  AggiornaControlli();
}

// For a single category the filter is the first word of the combo entry, so the entries have to
// begin with the number: "05 Vini" gives "05". The typed list is passed on whole, and "tutte"
// needs no text.
QString GruppoCategoriaAnalisi::TestoFiltro() const {
  switch (Scelta()) {
    case 1:
      return PrimaParola(ComboBox_Categoria->currentText());
    case 2:
      return Edit_Elenco->text();
    default:
      return {};
  }
}

// The controls are read again at every call, so a change made between two rows would count from
// the next row on.
bool GruppoCategoriaAnalisi::Passa(int numero) const {
  return PassaFiltroCategoria(Scelta(), TestoFiltro(), CheckBox_Diverso->isChecked(), numero);
}

void GruppoCategoriaAnalisi::AggiornaControlli() {
  ComboBox_Categoria->setEnabled(RadioButton_Una->isChecked());
  Edit_Elenco->setEnabled(RadioButton_Elenco->isChecked());
  // The box keeps its tick while hidden. That has no effect with "tutte", because
  // PassaFiltroCategoria returns before it looks at "diverso", and the tick counts again once
  // another choice is made.
  CheckBox_Diverso->setVisible(!RadioButton_Tutte->isChecked());
}

QString TestoCategoriaAnalisi(int tipoCategoria, int numero, bool conCodice) {
  return CategoriaConNumero(tipoCategoria, numero, conCodice ? 0 : 2);
}

// Builds the grouping key from the ticked categories, in the fixed order of TipiMultiCategorie, so
// rows with equal numbers in those categories share a key. With the first and fourth ticked the
// key is the first text, " + ", then the fourth; with none ticked it is empty. Both arrays must
// follow that same order.
QString ChiaveMultiCategorie(const std::array<bool, 7>& spuntati, const std::array<int, 7>& numeri,
                             bool conCodice) {
  QStringList testi;
  for (std::size_t i = 0; i < 7; ++i)
    if (spuntati[i]) testi << TestoCategoriaAnalisi(TipiMultiCategorie[i], numeri[i], conCodice);
  return testi.join(QStringLiteral(" + "));
}

// --- Period controls.

PeriodoAnalisiControlli::PeriodoAnalisiControlli(QWidget* genitore) : QWidget(genitore) {
  setObjectName(QStringLiteral("PeriodoAnalisi"));
  SpinEdit_Anno = CreaControllo<QSpinBox>(this, "SpinEdit_Anno");
  SpinEdit_Anno->setRange(1900, 2400);
  ComboBox_Periodo = CreaControllo<QComboBox>(this, "ComboBox_Periodo");
  ComboBox_Periodo->addItems(VociPeriodo());
  ComboBox_Periodo->setCurrentIndex(0);
  DateTimePicker_Da = CreaControllo<QDateEdit>(this, "DateTimePicker_Da");
  DateTimePicker_A = CreaControllo<QDateEdit>(this, "DateTimePicker_A");
  for (QDateEdit* d : {DateTimePicker_Da, DateTimePicker_A}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setMinimumDate(QDate(1800, 1, 1));
  }
  // The controls open on the whole current year. These values are set before the signals are
  // connected, so the handlers below do not run for them.
  const int anno = AnnoOggi();
  SpinEdit_Anno->setValue(anno);
  DateTimePicker_Da->setDate(QDate(anno, 1, 1));
  DateTimePicker_A->setDate(QDate(anno, 12, 31));
  auto* layout = LayoutRiga({SpinEdit_Anno, ComboBox_Periodo, DateTimePicker_Da,
                             CreaControllo<QLabel>(this, "Label_Al", QStringLiteral("al")),
                             DateTimePicker_A, platform::Elastico{}});
  layout->setContentsMargins(0, 0, 0, 0);
  setLayout(layout);
  // A new year, typed or set by code, resets both dates to 1 January and 31 December. Code that
  // wants another period must therefore set the year first and the dates afterwards.
  connect(SpinEdit_Anno, &QSpinBox::valueChanged, this, [this](int a) {
    DateTimePicker_Da->setDate(QDate(a, 1, 1));
    DateTimePicker_A->setDate(QDate(a, 12, 31));
  });
  // activated is sent when a person picks an entry, even the one already shown, and not when code
  // changes the index. Entry 0 leaves the dates as they are.
  connect(ComboBox_Periodo, &QComboBox::activated, this, [this] {
    if (ComboBox_Periodo->currentIndex() > 0)
      ImpostaPeriodoDaCombo(*DateTimePicker_Da, *DateTimePicker_A, *ComboBox_Periodo,
                            SpinEdit_Anno->value());
  });
}

QDate PeriodoAnalisiControlli::Da() const {
  return DateTimePicker_Da->date();
}

QDate PeriodoAnalisiControlli::A() const {
  return DateTimePicker_A->date();
}

// Each date is taken on its own, and an invalid one leaves its picker unchanged. The year box is
// not moved to match, since its handler would overwrite the dates just set.
void PeriodoAnalisiControlli::Imposta(const QDate& da, const QDate& a) {
  if (da.isValid()) DateTimePicker_Da->setDate(da);
  if (a.isValid()) DateTimePicker_A->setDate(a);
}

// --- Column widths and title.

std::vector<int> LarghezzeColonneDaTesti(const std::vector<int>& lunghezze, int larghezzaForm,
                                         int larghezzaClient) {
  double somma = 0;
  for (int l : lunghezze) somma += l;
  // The sum is capped at 120 characters per 800 pixels of form. Texts of 100, 10, 10, 20 and 60
  // characters sum to 200, capped to 120; a 600 pixel client area then gives widths of 500, 50,
  // 50, 100 and 300. The total of 1000 exceeds the area, so long texts stay readable instead of
  // being squeezed.
  const int limite = larghezzaForm * 120 / 800;
  if (somma > limite) somma = limite;
  std::vector<int> larghezze;
  for (int l : lunghezze) {
    // A column gets at least 4 percent, 24 pixels out of 600, so one without text stays visible.
    // When all the texts are empty the sum is 0 and the division is skipped.
    const double frazione = somma > 0 ? std::max(l / somma, 0.04) : 0.04;
    larghezze.push_back(static_cast<int>(std::lround(larghezzaClient * frazione)));
  }
  return larghezze;
}

QString TitoloAutomaticoAnalisi(const QString& misura, const QString& raggruppamento,
                                const QString& periodo) {
  // Trimming the joined text removes the blank that an empty measure or an empty period would
  // leave at either end.
  return (misura + QLatin1Char(' ') + raggruppamento + QLatin1Char(' ') + periodo).trimmed();
}

// --- The frame.

FinestraAnalisi::FinestraAnalisi(QWidget* genitore, const char* nome, const QString& caption)
    : FinestraModale(genitore, nome, caption) {
  tabella_.Azzera();
  JvSg = platform::CreaGriglia(this, "JvSg", 5, 21, 0);
  JvSg->ImpostaModifica(true);
  // The column positions are used by number throughout: 0 holds the description, 1 the value, 2
  // the percentage, 3 the "Si" mark that puts a row in the charts, and 4 the row number that
  // OrdinaDati sorts by for "nessuno". Moving a column means changing all those places.
  JvSg->Modello().ImpostaRiga(0, {QString(), QStringLiteral("Valore"), QStringLiteral("%"),
                                  QStringLiteral("Grafico"), QStringLiteral("N.")});
  // Column 1 dark red, 2 navy, 3 red; odd rows white, even rows the alternate colour, both a
  // little darker in columns 1 and 3; the figures of columns 1 and 2 in the second style.
  JvSg->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& aspetto) {
    if (riga == 0) {
      DisegnaCellaGrigliaJv(*JvSg, colonna, riga, true, false, aspetto, Bianco, 0, -1);
      return;
    }
    int sfondo = riga % 2 == 1 ? Bianco : ColoreRigheAlterne;
    if (colonna == 1 || colonna == 3) sfondo = CambiaLuminosita(sfondo, -6);
    const int testo = colonna == 1   ? RossoScuro
                      : colonna == 2 ? BluMarino
                      : colonna == 3 ? Rosso
                                     : 0;
    const bool destra = colonna == 1 || colonna == 2;
    DisegnaCellaGrigliaJv(*JvSg, colonna, riga, colonna >= 3, destra, aspetto, sfondo, testo, -1);
    // ultimaRigaDati_ is read when the callback runs, so the bold figures follow the extent of the
    // latest run without any reset.
    if (destra && riga <= ultimaRigaDati_) aspetto.neretto = true;
  };
  // This signal gives the row first, while ColoraCella and Cella take the column first. Both are
  // integers, so the compiler would not notice a swap.
  connect(JvSg, &platform::Griglia::cellDoubleClicked, this,
          [this](int riga, int colonna) { GrigliaDoppioClick(riga, colonna); });

  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  // This panel and the shared controls below start as children of the window itself. The derived
  // window moves the ones it needs to its pages, and the parent is how PreparaFinestra later
  // recognises those left unused.
  PannelloPeriodo = new PeriodoAnalisiControlli(this);
  CheckListBox_MultiCategorie = CreaControllo<QListWidget>(this, "CheckListBox_MultiCategorie");
  // MultiCategorieSpuntate and ChiaveMultiCategorie pair ticks with category types by position, so
  // the entries must be added in the order of TipiMultiCategorie.
  for (int tipo : TipiMultiCategorie) {
    auto* voce = new QListWidgetItem(NomeTipoCategoria(tipo), CheckListBox_MultiCategorie);
    voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
    // An item shows its check box once it has a check state; the flag alone only lets a person
    // change it.
    voce->setCheckState(Qt::Unchecked);
  }
  ComboBox_Raggruppamento = CreaControllo<QComboBox>(this, "ComboBox_Raggruppamento");
  CheckBox_Anno4Cifre =
      CreaControllo<QCheckBox>(this, "CheckBox_Anno4Cifre", QStringLiteral("Anno a 4 cifre"));
  CheckBox_Anno4Cifre->setChecked(true);
  Button_Elabora = CreaControllo<QPushButton>(this, "Button_Elabora", QStringLiteral("Elabora"));
  Button_Ordina = CreaControllo<QPushButton>(this, "Button_Ordina", QStringLiteral("Ordina"));
  Button_Ordina->setToolTip(QStringLiteral("Ordina dati"));
  Label_Stato = CreaControllo<QLabel>(this, "Label_Stato", QString());
  Label_ModoGrafico = CreaControllo<QLabel>(this, "Label_ModoGrafico", QString());
  // The call inside the lambda is virtual, so the button runs the derived window's Elabora, with
  // whatever checks that adds before the frame's run.
  connect(Button_Elabora, &QPushButton::clicked, this, [this] { Elabora(); });
  connect(Button_Ordina, &QPushButton::clicked, this, [this] { OrdinaDati(); });

  // Both calls must come before the layout, which needs the tool bar and the menu they create.
  CreaPaginaUscita();
  CreaComandi();

  PageControl1->setMinimumWidth(430);
  PageControl1->setMaximumWidth(560);
  auto* sinistra = LayoutColonna(
      {PageControl1, LayoutRiga({Button_Elabora, Button_Ordina, platform::Elastico{}})});
  auto* destra =
      LayoutColonna({JvSg, LayoutRiga({Label_Stato, platform::Elastico{}, Label_ModoGrafico})});
  auto* principale = platform::LayoutFinestra(this, {ToolBar1, LayoutRiga({sinistra, destra})});
  principale->setMenuBar(MainMenu1);
  resize(sizeHint());
}

QSize FinestraAnalisi::sizeHint() const {
  // Room for the filter pages and a grid whose five columns show their headers whole.
  return QSize(1180, 700);
}

FinestraAnalisi::~FinestraAnalisi() = default;

void FinestraAnalisi::CreaPaginaUscita() {
  // The page is built here but receives its tab in AggiungiPaginaUscita, so the derived window
  // decides its caption and its place among the other pages.
  PaginaUscita = new QWidget(this);
  PaginaUscita->setObjectName(QStringLiteral("PaginaUscita"));
  // The entries must keep the order of ModoGrafico, because ModoGraficoScelto casts an index from
  // 1 to 4 straight to that type.
  RadioGroup_Grafico = new platform::GruppoRadio(
      PaginaUscita, "RadioGroup_Grafico", QStringLiteral(" Grafico "),
      {QStringLiteral("normale"), QStringLiteral("valori medi"), QStringLiteral("cumulativo"),
       QStringLiteral("con media"), QStringLiteral("media ...")},
      2);
  RadioGroup_Grafico->ImpostaItemIndex(0);
  CheckBox_Diff = CreaControllo<QCheckBox>(PaginaUscita, "CheckBox_Diff", QStringLiteral("Diff."));
  CheckBox_Diff->setToolTip(QStringLiteral("Effettua la differenza fra il valore e la media"));
  SpinEdit_Media = CreaControllo<QSpinBox>(PaginaUscita, "SpinEdit_Media");
  SpinEdit_Media->setRange(1, 100);
  SpinEdit_Media->setValue(3);
  SpinEdit_Media->setToolTip(QStringLiteral(
      "Indica il numero degli ultimi valori che deve considerare nel calcolo della media"));

  // The index has a meaning elsewhere: OrdinaDati uses it to look up the column, and index 3,
  // "nessuno", is compared by number when the options are shown and when a later run is sorted.
  // New entries cannot simply be put in front of it.
  RadioGroup_Ordina = new platform::GruppoRadio(
      PaginaUscita, "RadioGroup_Ordina", QStringLiteral(" Ordinare per ... "),
      {QStringLiteral("descrizione"), QStringLiteral("valore"), QStringLiteral("percentuale"),
       QStringLiteral("nessuno")},
      2);
  RadioGroup_Ordina->ImpostaItemIndex(3);
  CheckBox_Crescente = CreaControllo<QCheckBox>(PaginaUscita, "CheckBox_Crescente",
                                                QStringLiteral("ordinamento crescente"));
  CheckBox_OrdinaSucc = CreaControllo<QCheckBox>(PaginaUscita, "CheckBox_OrdinaSucc",
                                                 QStringLiteral("ordinare le successive analisi"));

  GroupBox_Escludi = CreaControllo<QGroupBox>(PaginaUscita, "GroupBox_Escludi", QString());
  RadioButton_Perc =
      CreaControllo<QRadioButton>(GroupBox_Escludi, "RadioButton_Perc", QStringLiteral("%"));
  RadioButton_Importi = CreaControllo<QRadioButton>(GroupBox_Escludi, "RadioButton_Importi",
                                                    QStringLiteral("Importi"));
  RadioButton_Perc->setChecked(true);
  CheckBox_Max = CreaControllo<QCheckBox>(GroupBox_Escludi, "CheckBox_Max", QStringLiteral("max"));
  Edit_Soglia = CreaControllo<QLineEdit>(GroupBox_Escludi, "Edit_Soglia");
  Edit_Soglia->setMaximumWidth(90);
  Button_Escludi =
      CreaControllo<QPushButton>(GroupBox_Escludi, "Button_Escludi", QStringLiteral("Escludi"));
  CheckBox_EscludiSucc = CreaControllo<QCheckBox>(GroupBox_Escludi, "CheckBox_EscludiSucc",
                                                  QStringLiteral("anche nelle successive analisi"));
  platform::LayoutFinestra(
      GroupBox_Escludi, {LayoutRiga({RadioButton_Perc, RadioButton_Importi, CheckBox_Max,
                                     Edit_Soglia, platform::Elastico{}}),
                         LayoutRiga({Button_Escludi, CheckBox_EscludiSucc, platform::Elastico{}})});

  CheckBox_TogliVuote = CreaControllo<QCheckBox>(PaginaUscita, "CheckBox_TogliVuote",
                                                 QStringLiteral("Togli le righe vuote"));
  CheckBox_TogliVuote->setChecked(true);
  CheckBox_Dividi = CreaControllo<QCheckBox>(PaginaUscita, "CheckBox_Dividi",
                                             QStringLiteral("Dividere gli importi per il valore"));
  Edit_Divisore = CreaControllo<QLineEdit>(PaginaUscita, "Edit_Divisore");
  Edit_Divisore->setMaximumWidth(110);
  CheckBox_LunghMax = CreaControllo<QCheckBox>(PaginaUscita, "CheckBox_LunghMax",
                                               QStringLiteral("le descrizioni con lunghezza max"));
  SpinEdit_LunghMax = CreaControllo<QSpinBox>(PaginaUscita, "SpinEdit_LunghMax");
  SpinEdit_LunghMax->setRange(1, 999);
  auto* etichettaTitolo =
      CreaControllo<QLabel>(PaginaUscita, "Label_Titolo", QStringLiteral("Titolo"));
  Edit_Titolo = CreaControllo<QLineEdit>(PaginaUscita, "Edit_Titolo");
  CheckBox_CreaTitolo =
      CreaControllo<QCheckBox>(PaginaUscita, "CheckBox_CreaTitolo", QStringLiteral("crea titolo"));
  CheckBox_CreaTitolo->setChecked(true);
  CheckBox_CreaTitolo->setToolTip(QStringLiteral("Crea il titolo in modo automatico"));

  // The values shared with the other analyses.
  SpinEdit_LunghMax->setValue(StatisticheNumeroElementi > 0 ? StatisticheNumeroElementi : 15);
  // These variables outlive the window: they are read here and written back by
  // MemorizzaValoriCondivisi, so the next analysis window opens with the values last used.
  CheckBox_Dividi->setChecked(StatisticheDividiOk);
  Edit_Divisore->setText(FormattaNumero(10, true, StatisticheDivisore));

  platform::LayoutFinestra(
      PaginaUscita,
      {RadioGroup_Grafico, LayoutRiga({CheckBox_Diff, SpinEdit_Media, platform::Elastico{}}),
       RadioGroup_Ordina,
       LayoutRiga({CheckBox_Crescente, CheckBox_OrdinaSucc, platform::Elastico{}}),
       GroupBox_Escludi, CheckBox_TogliVuote,
       LayoutRiga({CheckBox_Dividi, Edit_Divisore, platform::Elastico{}}),
       LayoutRiga({CheckBox_LunghMax, SpinEdit_LunghMax, platform::Elastico{}}),
       LayoutRiga({etichettaTitolo, Edit_Titolo, CheckBox_CreaTitolo}), platform::Elastico{}});

  connect(RadioGroup_Grafico, &platform::GruppoRadio::Cliccato, this,
          [this] { AggiornaOpzioniGrafico(); });
  connect(RadioGroup_Ordina, &platform::GruppoRadio::Cliccato, this,
          [this] { AggiornaOpzioniOrdinamento(); });
  for (QAbstractButton* b : {static_cast<QAbstractButton*>(RadioButton_Perc),
                             static_cast<QAbstractButton*>(RadioButton_Importi),
                             static_cast<QAbstractButton*>(CheckBox_Max)})
    connect(b, &QAbstractButton::toggled, this, [this] { AggiornaDidascalieEsclusione(); });
  connect(Button_Escludi, &QPushButton::clicked, this, [this] { Escludi(); });
  // The signal covers later changes only. The starting state is set in PreparaFinestra, and
  // ApplicaRigheParametri sets it again after loading.
  connect(CheckBox_LunghMax, &QCheckBox::toggled, SpinEdit_LunghMax, &QWidget::setVisible);
  // The number is rewritten when the field is left or Enter is pressed, not at each key, so a
  // half-typed number is not reformatted under the cursor.
  connect(Edit_Divisore, &QLineEdit::editingFinished, this, [this] {
    QString testo;
    RiformattaNumero(Edit_Divisore->text(), 17, true, testo);
    Edit_Divisore->setText(testo);
  });
}

void FinestraAnalisi::CreaComandi() {
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  Grafici1 = MainMenu1->addMenu(QStringLiteral("&Grafici"));
  Grafici1->setObjectName(QStringLiteral("Grafici1"));
  Utilita1 = MainMenu1->addMenu(QStringLiteral("&Utilità"));
  Utilita1->setObjectName(QStringLiteral("Utilita1"));
  ToolBar1 = new QToolBar(this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));

  // One entry describes both the menu item and the tool bar button of a chart. A new chart needs
  // an entry here, a value of ComandoGrafico and a case in EseguiGrafico.
  struct Grafico {
    const char* voce;
    const char* bottone;
    const char* testo;
    const char* suggerimento;
    ComandoGrafico comando;
  };
  static const Grafico grafici[] = {
      {"Barre1", "ToolButton_Barre", "a &Barre", "Grafico a barre", ComandoGrafico::Barre},
      {"Circolare1", "ToolButton_Circolare", "&Circolare", "Grafico circolare",
       ComandoGrafico::Circolare},
      {"Lineare1", "ToolButton_Lineare", "&Lineare", "Grafico lineare", ComandoGrafico::Lineare},
      {"Orizzontale1", "ToolButton_Orizzontale", "&Orizzontale", "Grafico Orizzontale",
       ComandoGrafico::Orizzontale},
      {"Volumetrico1", "ToolButton_Volumetrico", "&Volumetrico", "Grafico volumetrico",
       ComandoGrafico::Volumetrico},
      {"Punti1", "ToolButton_Punti", "a &Punti", "Grafico a punti", ComandoGrafico::Punti},
      {"MultiBarre1", "ToolButton_MultiBarre", "&Multiplo a barre", "Grafico multiplo a barre",
       ComandoGrafico::MultiBarre},
      {"MultiLinee1", "ToolButton_MultiLinee", "M&ultiplo lineare", "Grafico multiplo lineare",
       ComandoGrafico::MultiLinee},
  };
  const auto bottone = [this](const char* nome, const QString& testo, const QString& suggerimento,
                              std::function<void()> comando) {
    auto* a = new QAction(testo, this);
    a->setObjectName(QLatin1String(nome));
    a->setToolTip(suggerimento);
    // The command is captured by copy because the action lives as long as the window, while the
    // parameter ends with this call.
    connect(a, &QAction::triggered, this, [comando] { comando(); });
    ToolBar1->addAction(a);
    return a;
  };
  for (const Grafico& g : grafici) {
    const ComandoGrafico c = g.comando;
    platform::VoceMenu(Grafici1, g.voce, QString::fromUtf8(g.testo), nullptr,
                       [this, c] { EseguiGrafico(c); });
    QString testo = QString::fromUtf8(g.testo);
    // The ampersand marks the shortcut letter of the menu and has no place on the button:
    // "M&ultiplo lineare" becomes "Multiplo lineare".
    testo.remove(QLatin1Char('&'));
    bottone(g.bottone, testo, QString::fromUtf8(g.suggerimento), [this, c] { EseguiGrafico(c); });
  }
  ToolBar1->addSeparator();
  platform::VoceMenu(Utilita1, "Elabora1", QStringLiteral("Elabora"), nullptr,
                     [this] { Elabora(); });
  platform::VoceMenu(Utilita1, "Stampa1", QStringLiteral("&Stampa"), nullptr,
                     [this] { StampaDati(); });
  platform::VoceMenu(Utilita1, "Ordina1", QStringLiteral("&Ordina"), nullptr,
                     [this] { OrdinaDati(); });
  platform::VoceMenu(Utilita1, "Calcolatrice1", QStringLiteral("Calcolatrice"), "Alt+F3",
                     [] { ApriCalcolatrice(QString(), false); });
  Utilita1->addSeparator();
  platform::VoceMenu(Utilita1, "Chiudi1", QStringLiteral("C&hiudi"), nullptr, [this] { close(); });

  bottone("ToolButton_Stampa", QStringLiteral("Stampa"), QStringLiteral("Stampa dati analisi"),
          [this] { StampaDati(); });
  bottone("ToolButton_Ordina", QStringLiteral("Ordina"), QStringLiteral("Ordina dati"),
          [this] { OrdinaDati(); });
  bottone("ToolButton_Calcolatrice", QStringLiteral("Calcolatrice"),
          QStringLiteral("Visualizza la calcolatrice"), [] { ApriCalcolatrice(QString(), false); });
  bottone("ToolButton_Salva", QStringLiteral("Salva"),
          QStringLiteral("Memorizza la configurazione dei parametri utilizzati nella finestra"),
          [this] { SalvaParametri(); });
  bottone("ToolButton_Carica", QStringLiteral("Carica"),
          QStringLiteral("Carica una configurazione precedentemente memorizzata"),
          [this] { CaricaParametri(); });
  bottone("ToolButton_Help", QStringLiteral("Help"), QStringLiteral("Help"), [this] {
    // An analysis that returns an empty page name has no help, and the button then does nothing.
    if (!PaginaHelp().isEmpty()) ApriHelp(PaginaHelp());
  });
  bottone("ToolButton_Chiudi", QStringLiteral("Chiudi"), QStringLiteral("Chiude la finestra"),
          [this] { close(); });
}

void FinestraAnalisi::AggiungiPagina(QWidget* pagina, const QString& caption) {
  PageControl1->addTab(pagina, caption);
}

void FinestraAnalisi::AggiungiPaginaUscita(const QString& caption) {
  PageControl1->addTab(PaginaUscita, caption);
}

// Fills the combo and raggruppamenti_ together, entry for entry, because RaggruppamentoScelto uses
// the combo's index in the vector. Entries added to the combo alone would break that match.
void FinestraAnalisi::ImpostaRaggruppamenti(std::vector<VoceRaggruppamento> voci, int predefinito) {
  raggruppamenti_ = std::move(voci);
  ComboBox_Raggruppamento->clear();
  for (const VoceRaggruppamento& v : raggruppamenti_) ComboBox_Raggruppamento->addItem(v.nome);
  ComboBox_Raggruppamento->setCurrentIndex(predefinito);
}

std::array<bool, 7> FinestraAnalisi::MultiCategorieSpuntate() const {
  std::array<bool, 7> spuntati{};
  // The loop stops at the shorter of seven and the list's length; positions without an entry count
  // as not ticked.
  for (int i = 0; i < 7 && i < CheckListBox_MultiCategorie->count(); ++i)
    spuntati[std::size_t(i)] = CheckListBox_MultiCategorie->item(i)->checkState() == Qt::Checked;
  return spuntati;
}

// The reference points into raggruppamenti_ and lasts until ImpostaRaggruppamenti replaces the
// list. When nothing is selected the index is -1 and the member nessuno_ is returned, so callers
// can read the result without a check.
const VoceRaggruppamento& FinestraAnalisi::RaggruppamentoScelto() const {
  const int i = ComboBox_Raggruppamento->currentIndex();
  if (i < 0 || i >= static_cast<int>(raggruppamenti_.size())) return nessuno_;
  return raggruppamenti_[static_cast<std::size_t>(i)];
}

ModoGrafico FinestraAnalisi::ModoGraficoScelto() const {
  const int i = RadioGroup_Grafico->ItemIndex();
  // Index 0 and a missing selection both give the normal mode, so the cast sees just the values 1
  // to 4.
  return i >= 1 && i <= 4 ? static_cast<ModoGrafico>(i) : ModoGrafico::Normale;
}

OpzioniDatiGrafico FinestraAnalisi::OpzioniGrafico(bool multiplo) const {
  OpzioniDatiGrafico o;
  o.modo = ModoGraficoScelto();
  o.ultimiValori = std::clamp(SpinEdit_Media->value(), 1, 100);
  // The "Diff." box keeps its tick when another mode hides it, so the tick counts only in the
  // three modes that show it. AggiornaOpzioniGrafico lists the same three modes, and the two lists
  // must agree.
  const bool diffVisibile = o.modo == ModoGrafico::ValoriMedi || o.modo == ModoGrafico::ConMedia ||
                            o.modo == ModoGrafico::MediaMobile;
  o.differenza = diffVisibile && CheckBox_Diff->isChecked();
  o.multiplo = multiplo;
  return o;
}

// To be called by the derived window once its pages are filled. It also asks for NomeMisura
// through AggiornaDidascalieEsclusione, and from the frame's own constructor that virtual call
// would not reach the derived version.
void FinestraAnalisi::PreparaFinestra() {
  // The frame's controls that the analysis did not place on a page are not part of it.
  for (QWidget* w :
       {static_cast<QWidget*>(PannelloPeriodo), static_cast<QWidget*>(ComboBox_Raggruppamento),
        static_cast<QWidget*>(CheckBox_Anno4Cifre),
        static_cast<QWidget*>(CheckListBox_MultiCategorie)})
    if (w->parentWidget() == this) w->hide();
  AggiornaDidascalieEsclusione();
  AggiornaOpzioniGrafico();
  AggiornaOpzioniOrdinamento();
  SpinEdit_LunghMax->setVisible(CheckBox_LunghMax->isChecked());
  QString caption;
  PrefissoCaption(QStringLiteral("Analisi"), caption);
  setWindowTitle(caption);
}

void FinestraAnalisi::AggiornaDidascalieEsclusione() {
  const DidascalieEsclusione d = DidascalieEsclusioneAnalisi(
      RadioButton_Perc->isChecked(), CheckBox_Max->isChecked(), NomeMisura());
  GroupBox_Escludi->setTitle(d.gruppo);
  CheckBox_EscludiSucc->setToolTip(d.suggerimentoSuccessive);
  Button_Escludi->setToolTip(d.suggerimentoEscludi);
}

void FinestraAnalisi::AggiornaOpzioniGrafico() {
  const ModoGrafico m = ModoGraficoScelto();
  CheckBox_Diff->setVisible(m == ModoGrafico::ValoriMedi || m == ModoGrafico::ConMedia ||
                            m == ModoGrafico::MediaMobile);
  SpinEdit_Media->setVisible(m == ModoGrafico::MediaMobile);
  Label_ModoGrafico->setText(TestoModoGrafico(m));
}

void FinestraAnalisi::AggiornaOpzioniOrdinamento() {
  const bool ordina = RadioGroup_Ordina->ItemIndex() != 3;
  CheckBox_Crescente->setVisible(ordina);
  CheckBox_OrdinaSucc->setVisible(ordina);
}

QString FinestraAnalisi::TestoRaggruppamentoTitolo() const {
  return ComboBox_Raggruppamento->currentText();
}

// An unticked box and a blank field both give 0, which is what RiempiRisultati passes on when no
// divisor is wanted.
double FinestraAnalisi::Divisore() const {
  if (!CheckBox_Dividi->isChecked()) return 0;
  const QString testo = Edit_Divisore->text().trimmed();
  if (testo.isEmpty()) return 0;
  return ConvertiRealeAvvisa(testo, 10);
}

// Runs at the start of each Elabora and whenever the window is hidden, so the values survive even
// if no analysis was made. A blank or unreadable divisor is stored as 0.
void FinestraAnalisi::MemorizzaValoriCondivisi() {
  StatisticheNumeroElementi = SpinEdit_LunghMax->value();
  StatisticheDividiOk = CheckBox_Dividi->isChecked();
  const QString testo = Edit_Divisore->text().trimmed();
  bool errore = false;
  const double divisore = testo.isEmpty() ? 0 : ConvertiRealeFlag(testo, 10, errore);
  StatisticheDivisore = errore ? 0 : divisore;
}

void FinestraAnalisi::Elabora() {
  // A cell edit still open is finished first, before the grid it belongs to is rewritten. The
  // chart, print, sort and exclusion commands begin in the same way, because they read or reorder
  // the cells.
  JvSg->ConcludiModifica();
  MemorizzaValoriCondivisi();
  const QDate da = PannelloPeriodo->Da();
  const QDate a = PannelloPeriodo->A();
  // Any period error ends the run: nothing is read and nothing is shown as a new result.
  if (ControllaPeriodoAnalisi(da, a) != EsitoPeriodoAnalisi::Ok) return;
  // The checked dates are kept as six numbers, the form LeggiRighe receives, and as text for the
  // title. Both must be ready before the title is composed and the rows are read.
  periodo_ = {da.day(), da.month(), da.year(), a.day(), a.month(), a.year()};
  testoPeriodo_ = TestoPeriodoAnalisi(da, a);
  QString caption;
  PrefissoCaption(QStringLiteral("Analisi ") + CaptionAnalisi(), caption);
  setWindowTitle(caption);
  if (CheckBox_CreaTitolo->isChecked())
    Edit_Titolo->setText(
        TitoloAutomaticoAnalisi(NomeMisura(), TestoRaggruppamentoTitolo(), testoPeriodo_));
  {
    // The guard lives to the end of this block, so the wait cursor covers reading, grouping and
    // filling, and is also released by the early return. Sorting and exclusion come after it,
    // since they may have a message to show.
    platform::CursoreAttesaGuardia attesa;
    // When the derived window wants to add to the earlier results, the table keeps its contents
    // and the new rows are grouped into it; otherwise each run starts from an empty table.
    if (!SommaAiPrecedenti()) tabella_.Azzera();
    // A false result ends the run before grouping, and the grid is not refilled.
    if (!LeggiRighe(periodo_)) return;
    RaggruppatoreAnalisi raggruppatore(tabella_);
    RaggruppaRighe(raggruppatore);
    RiempiRisultati();
  }
  OrdinamentoEsclusioneSuccessivi();
}

// Takes the table to the grid: empty rows are dropped if asked, the amounts are divided, then the
// cells are written. The count returned by the filling becomes the limit that bold type, sorting,
// exclusion and charts use afterwards.
void FinestraAnalisi::RiempiRisultati() {
  CompattaTabellaAnalisi(tabella_, CheckBox_TogliVuote->isChecked());
  DividiTabellaAnalisi(tabella_, Divisore());
  const int n = RiempiGrigliaAnalisi(JvSg->Modello(), tabella_, RaggruppamentoScelto().nome,
                                     NomeMisura(), CodiceFormatoMisura());
  // Stored before DopoRiempimento, so that whatever the override calls already works with the new
  // extent.
  ultimaRigaDati_ = n;
  DopoRiempimento(n);
  // Row 0 holds the headers, so the first result is row 1.
  JvSg->setCurrentCell(1, 0);
  Label_ModoGrafico->setText(TestoModoGrafico(ModoGraficoScelto()));
}

void FinestraAnalisi::OrdinamentoEsclusioneSuccessivi() {
  // "ordinare le successive analisi" keeps its tick when "nessuno" hides it, so the choice of
  // order has to be tested as well.
  if (CheckBox_OrdinaSucc->isChecked() && RadioGroup_Ordina->ItemIndex() != 3) OrdinaDati();
  if (CheckBox_EscludiSucc->isChecked()) Escludi();
}

// Collects description and value of the result rows whose chart column says "Si", in the order the
// grid shows them. Sorting the grid therefore changes the order in the chart, and rows without the
// mark are left out.
std::vector<RigaGrafico> FinestraAnalisi::RigheGrafico(bool multiplo) const {
  (void)multiplo;
  std::vector<RigaGrafico> righe;
  // Groupings by time keep their whole labels, because periods that share their first characters
  // could no longer be told apart once cut.
  const bool taglia = CheckBox_LunghMax->isChecked() && !RaggruppamentoScelto().tempo;
  const int lunghezza = SpinEdit_LunghMax->value();
  for (int r = 1; r <= ultimaRigaDati_; ++r) {
    if (JvSg->Cella(3, r) != QLatin1String("Si")) continue;
    QString etichetta = JvSg->Cella(0, r);
    // With a maximum of 6, "Rossi Mario" is cut to "Rossi " and trimmed to "Rossi".
    if (taglia) etichetta = etichetta.left(lunghezza).trimmed();
    // A blank description is replaced by "*", so the row still has a label in the chart data.
    if (etichetta.trimmed().isEmpty()) etichetta = QStringLiteral("*");
    righe.push_back({etichetta, JvSg->Cella(1, r)});
  }
  return righe;
}

int FinestraAnalisi::ScriviDatiGrafico(bool multiplo) {
  return ScriviDatiGraficoAnalisi(Edit_Titolo->text(), RigheGrafico(multiplo),
                                  OpzioniGrafico(multiplo));
}

void FinestraAnalisi::EseguiGrafico(ComandoGrafico comando) {
  JvSg->ConcludiModifica();
  // When column 0 is used no further than row 1, the analysis runs first, so a chart can be
  // requested straight from a newly opened window.
  if (UltimaRigaUsata(*JvSg, 0, -1) < 2) Elabora();
  const bool multiplo =
      comando == ComandoGrafico::MultiBarre || comando == ComandoGrafico::MultiLinee;
  // The chart windows are opened after their data has been written, so a result of 0 or less stops
  // here and opens none.
  if (ScriviDatiGrafico(multiplo) <= 0) return;
  switch (comando) {
    case ComandoGrafico::Barre:
      MostraGraficoBarre();
      break;
    case ComandoGrafico::Circolare:
      MostraGraficoCircolare();
      break;
    case ComandoGrafico::Lineare:
      MostraGraficoLineare();
      break;
    case ComandoGrafico::Orizzontale:
      MostraGraficoOrizzontale();
      break;
    case ComandoGrafico::Volumetrico:
      MostraGraficoVolumetrico();
      break;
    case ComandoGrafico::Punti:
      MostraGraficoPunti();
      break;
    case ComandoGrafico::MultiBarre:
      MostraGraficoMultiBarre(PuntiSerieMultipla());
      break;
    case ComandoGrafico::MultiLinee:
      MostraGraficoMultiLinee(PuntiSerieMultipla());
      break;
  }
}

QString FinestraAnalisi::TitoloStampa() const {
  QString titolo;
  PrefissoDataStampa(titolo);
  return titolo + QStringLiteral("Analisi ") + Edit_Titolo->text();
}

void FinestraAnalisi::StampaDati() {
  JvSg->ConcludiModifica();
  // The print works on the preview grid, which receives a copy of the results, and not on the grid
  // in the window.
  CopiaGrigliaAnteprima(TabellaDaGriglia(*JvSg));
  QString maschera;
  // The range reaches at least one row past the last result and further if column 0 is used below
  // that. With 12 result rows and text down to row 14, rows 0 to 14 are printed; with nothing
  // below, 0 to 13.
  const int ultima = std::max(ultimaRigaDati_ + 1, UltimaRigaUsata(*JvSg, 0, -1));
  StampaTesto(TabellaDaGriglia(GrigliaAnteprima()), 0, 0, JvSg->columnCount() - 1, 0, ultima, 0,
              InsiemeColonne(), Colonne({1, 2}), Colonne({3, 4}), true, maschera, TitoloStampa(),
              SottotitoloStampa());
}

// Sorts the result rows in the grid and leaves tabella_ as it is. The choices 0 to 3 stand for
// columns 0, 1, 2 and 4, and "nessuno" sorts by the row number, which brings back the numbered
// order.
void FinestraAnalisi::OrdinaDati() {
  JvSg->ConcludiModifica();
  const int scelta = RadioGroup_Ordina->ItemIndex();
  static const int colonne[] = {0, 1, 2, 4};
  const int colonna = scelta >= 0 && scelta <= 3 ? colonne[scelta] : 4;
  // Row numbers are sorted upwards whatever the "crescente" box says, because that box is hidden
  // with "nessuno" and may hold an old tick. The test colonna != 0 sets the figure columns apart
  // from the description.
  const bool nessuno = colonna == 4;
  OrdinaRigheAnalisi(JvSg->Modello(), ultimaRigaDati_, colonna, colonna != 0,
                     nessuno || CheckBox_Crescente->isChecked());
}

void FinestraAnalisi::Escludi() {
  JvSg->ConcludiModifica();
  bool errore = false;
  const QString testo = Edit_Soglia->text().trimmed();
  // A blank threshold counts as 0 without complaint. An unreadable one also becomes 0, but the
  // error is remembered and reported after the rows have been marked.
  double soglia = testo.isEmpty() ? 0 : ConvertiRealeFlag(testo, 17, errore);
  if (errore) soglia = 0;
  if (!SegnaEsclusioniAnalisi(JvSg->Modello(), ultimaRigaDati_, soglia,
                              RadioButton_Perc->isChecked(), CheckBox_Max->isChecked()))
    errore = true;
  // One message covers both a bad threshold and a failure reported by SegnaEsclusioniAnalisi,
  // under the caption the group shows at that moment.
  SegnalaDatiErrati(errore, GroupBox_Escludi->title());
}

// The content comes from the derived window's ScriviParametri. Its LeggiParametri has to read back
// what that writes, so the two must be changed together.
QStringList FinestraAnalisi::RigheParametri() const {
  RigheParametriAnalisi righe;
  ScriviParametri(righe);
  return righe.Righe(RigheVuoteParametri());
}

// Values are applied as they are read, and errore says afterwards whether something failed. The
// refreshes follow because setting controls from code may not raise the click signals that
// normally trigger them.
void FinestraAnalisi::ApplicaRigheParametri(const QStringList& righe, bool& errore) {
  LettoreParametriAnalisi lettore(righe);
  LeggiParametri(lettore);
  errore = lettore.Errore();
  AggiornaDidascalieEsclusione();
  AggiornaOpzioniGrafico();
  AggiornaOpzioniOrdinamento();
  SpinEdit_LunghMax->setVisible(CheckBox_LunghMax->isChecked());
}

void FinestraAnalisi::SalvaParametri() {
  // The call in CaricaParametri differs in the eighth argument alone: true here for saving, false
  // there for loading. A blank file name ends either command without touching anything.
  const QString file =
      GestioneConfigurazioni(QString(), QString(), QString(), CodiceConfigurazione(), QString(),
                             QString(), QString(), true, false, false);
  if (file.trimmed().isEmpty()) return;
  SalvaFileParametriAnalisi(file, RigheParametri());
}

void FinestraAnalisi::CaricaParametri() {
  const QString file =
      GestioneConfigurazioni(QString(), QString(), QString(), CodiceConfigurazione(), QString(),
                             QString(), QString(), false, false, false);
  if (file.trimmed().isEmpty()) return;
  QStringList righe;
  // A file that cannot be loaded leaves the controls as they were; bad values inside a loaded file
  // are reported after the rest has been applied.
  if (!CaricaFileParametriAnalisi(file, righe)) return;
  bool errore = false;
  ApplicaRigheParametri(righe, errore);
  SegnalaDatiErrati(errore, file);
}

void FinestraAnalisi::GrigliaDoppioClick(int riga, int colonna) {
  (void)colonna;
  // The header row has no chart mark to invert. For the other rows the clicked column does not
  // matter.
  if (riga < 1) return;
  InvertiGraficoRiga(JvSg->Modello(), riga);
}

void FinestraAnalisi::LarghezzeColonneContenuto() {
  std::vector<int> lunghezze;
  for (int c = 0; c < JvSg->columnCount(); ++c) {
    int massimo = 0;
    // Starts from row 0, so the header counts too and a column of short figures is measured at
    // least by its title. Lengths are in characters, as LarghezzeColonneDaTesti expects.
    for (int r = 0; r < JvSg->rowCount(); ++r)
      massimo = std::max(massimo, static_cast<int>(JvSg->Cella(c, r).size()));
    lunghezze.push_back(massimo);
  }
  const std::vector<int> larghezze =
      LarghezzeColonneDaTesti(lunghezze, width(), JvSg->viewport()->width());
  for (std::size_t c = 0; c < larghezze.size(); ++c)
    JvSg->ImpostaLarghezzaColonna(static_cast<int>(c), larghezze[c]);
  larghezzeContenuto_ = true;
}

// Shares out the visible width of the grid: 20, 10, 8 and 8 percent for columns 1 to 4, and what
// is left, about 54 percent, for the description. A grid with fewer than five columns is not
// touched.
void FinestraAnalisi::LarghezzeColonneFinestra() {
  if (JvSg->columnCount() < 5) return;
  InizioLarghCol(JvSg->viewport()->width());
  const int c1 = LarghColFraz(0.20);
  const int c2 = LarghColFraz(0.10);
  const int c3 = LarghColFraz(0.08);
  const int c4 = LarghColFraz(0.08);
  // The remainder is asked for last, because it depends on the fractions already handed out since
  // InizioLarghCol.
  const int c0 = LarghColResto();
  JvSg->ImpostaLarghezzaColonna(0, c0);
  JvSg->ImpostaLarghezzaColonna(1, c1);
  JvSg->ImpostaLarghezzaColonna(2, c2);
  JvSg->ImpostaLarghezzaColonna(3, c3);
  JvSg->ImpostaLarghezzaColonna(4, c4);
}

void FinestraAnalisi::FormShow() {
  // The saved size and place, else the designed size.
  RipristinaGeometriaFormProgettata(*this);
  // The size has to be restored before this point, since the column widths are computed from the
  // resulting viewport. MostraAnalisi comes last and finds the window and the grid already
  // arranged.
  ImpostaAspettoGrigliaJv(*JvSg);
  LarghezzeColonneFinestra();
  MostraAnalisi();
}

void FinestraAnalisi::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  // Every resize brings back the proportional widths, replacing those set by
  // LarghezzeColonneContenuto.
  LarghezzeColonneFinestra();
}

void FinestraAnalisi::hideEvent(QHideEvent* evento) {
  MemorizzaValoriCondivisi();
  // A spontaneous hide comes from the window system, for example when the window is minimised. The
  // geometry is saved only when the program itself hides or closes the window.
  if (!evento->spontaneous()) SalvaGeometriaForm(*this);
  FinestraModale::hideEvent(evento);
}

}  // namespace qo

/*
 * Runs the modal window of the monthly comparison, from its controls to the finished grid.
 * LeggiOpzioni gathers the controls into an options record, MostraOpzioni writes such a record
 * back, and Parametri turns it into the parameters of a run. A click on "Analizza" keeps those
 * parameters in ParametriRun, fills the data table in Dati and builds the display from it; sorting
 * and the increases box rebuild the display from Dati without reading documents again. Inizializza
 * must follow construction and precede showing. AggiornaTipo adapts the series, tabs and header
 * fields to the document type.
 */
#include "analysis/comparison/turnover_comparison_window.h"

#include "analysis/analysis_windows.h"
#include "analysis/frame/run_progress.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/types/document_type_parameters.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/document_type_names.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/tools/rounding_choice.h"
#include "foundation/tools/rounding_choice_window.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/configurations/configurations_window.h"
#include "printing/text/text_print.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/services/registry_services.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/table_window.h"
#include "registry/windows/grid_sort_window.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace qo {

namespace {

// The current choice goes away with the old items, so callers set the index again afterwards.
void SostituisciVoci(QComboBox& combo, const QStringList& voci) {
  combo.clear();
  combo.addItems(voci);
}

// Both entries stand in one text with "|" between them, the form in which Inizializza hands them
// to RiempiComboDaTesto for the two value combos.
const QString ValoriFiltroIniziali = QStringLiteral("< CAMPO VUOTO >|< CAMPO NON VUOTO >");

QToolButton* CreaPulsanteRapido(QWidget* genitore, const char* nome, const QString& testo,
                                const QString& suggerimento) {
  auto* b = platform::CreaControllo<QToolButton>(genitore, nome, testo);
  b->setToolTip(suggerimento);
  return b;
}

// The plural name of a type as the caption shows it.
QString NomeTipoPerCaption(int tipo) {
  // Types 1 to 3 pair with 5 to 7: one name function serves both, with true for the sales side, so
  // 6 gives NomeDdt(false). Type 4, and a number outside 1 to 7, gives the name of the quotations.
  switch (tipo) {
    case 1:
    case 5:
      return NomeFatture(tipo == 1);
    case 2:
    case 6:
      return NomeDdt(tipo == 2);
    case 3:
    case 7:
      return NomeOrdini(tipo == 3);
    default:
      return NomePreventivi();
  }
}

// The seven type names of "Analizza i documenti:".
QStringList NomiTipiDocumentoConfronto() {
  // Position plus one is the document type wherever the combo is read, so this order must follow
  // the type numbers.
  return {NomeFatture(true),
          NomeDdt(true),
          NomeOrdini(true),
          NomePreventivi(),
          QStringLiteral("Fatture di Acquisto"),
          QStringLiteral("DdT di Acquisto"),
          QStringLiteral("Ordini a Fornitori")};
}

}  // namespace

TFormvRp2anni::TFormvRp2anni(bool nAnni, QWidget* genitore)
    : FinestraModale(genitore, "FormvRp2anni", QStringLiteral("Confronto mensile del Fatturato")),
      NAnni(nAnni) {
  // The type and grouping combos are still empty after this; Inizializza fills them.
  CreaControlli();
  MantieniGeometria();
  resize(1180, 740);
}

// Sets fixed captions and start values; what depends on the settings or on the document type is
// filled in later by Inizializza and AggiornaTipo.
void TFormvRp2anni::CreaControlli() {
  using platform::CreaControllo;
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  TabSheet_Dati = CreaControllo<QWidget>(PageControl1, "TabSheet_Dati");
  TabSheet_Filtri = CreaControllo<QWidget>(PageControl1, "TabSheet_Filtri");
  TabSheet_Clienti = CreaControllo<QWidget>(PageControl1, "TabSheet_Clienti");
  TabSheet_Prodotti = CreaControllo<QWidget>(PageControl1, "TabSheet_Prodotti");
  PageControl1->addTab(TabSheet_Dati, QStringLiteral("  Dati      "));
  PageControl1->addTab(TabSheet_Filtri, QStringLiteral("Filtri"));
  PageControl1->addTab(TabSheet_Clienti, QStringLiteral("Clienti"));
  PageControl1->addTab(TabSheet_Prodotti, QStringLiteral("Prodotti"));

  // --- Page "Dati".
  QWidget* d = TabSheet_Dati;
  ComboBox_TipoDoc = CreaControllo<QComboBox>(d, "ComboBox_TipoDoc");
  GroupBox_Serie = CreaControllo<QGroupBox>(d, "GroupBox_Serie", QStringLiteral("Bollettari"));
  CheckListBox_Serie = CreaControllo<QListWidget>(GroupBox_Serie, "CheckListBox_Serie");
  CheckListBox_Serie->setMaximumHeight(90);
  platform::LayoutFinestra(GroupBox_Serie, {CheckListBox_Serie});
  Label_Anno1 = CreaControllo<QLabel>(d, "Label_Anno1");
  Label_Anno2 = CreaControllo<QLabel>(d, "Label_Anno2");
  SpinEdit_Anno1 = platform::CreaCasellaNumero(d, "SpinEdit_Anno1", 0, 9999);
  SpinEdit_Anno2 = platform::CreaCasellaNumero(d, "SpinEdit_Anno2", 0, 9999);
  RadioGroup_Misura =
      new platform::GruppoRadio(d, "RadioGroup_Misura", QStringLiteral("analizzare:"),
                                {QStringLiteral("l'imponibile"), QStringLiteral("il totale"),
                                 QStringLiteral("la quantità"), QStringLiteral("il margine lordo")},
                                2);
  RadioGroup_Misura->ImpostaItemIndex(0);
  ComboBox_Raggruppa = CreaControllo<QComboBox>(d, "ComboBox_Raggruppa");
  CheckBox_Competenza = CreaControllo<QCheckBox>(
      d, "CheckBox_Competenza", QStringLiteral("Utilizzare la data di competenza"));
  CheckBox_Periodo = CreaControllo<QCheckBox>(
      d, "CheckBox_Periodo", QStringLiteral("Per ogni anno analizzare solo il periodo dal"));
  SpinEdit_GiornoDa = platform::CreaCasellaNumero(d, "SpinEdit_GiornoDa", 1, 31);
  SpinEdit_MeseDa = platform::CreaCasellaNumero(d, "SpinEdit_MeseDa", 1, 12);
  SpinEdit_GiornoA = platform::CreaCasellaNumero(d, "SpinEdit_GiornoA", 1, 31);
  SpinEdit_MeseA = platform::CreaCasellaNumero(d, "SpinEdit_MeseA", 1, 12);
  CheckBox_Lire = CreaControllo<QCheckBox>(d, "CheckBox_Lire",
                                           QStringLiteral("Convertire da Lire a Euro se magg. di"));
  CheckBox_Dividi = CreaControllo<QCheckBox>(d, "CheckBox_Dividi",
                                             QStringLiteral("Dividere gli importi per il valore"));
  Edit_Valore = CreaControllo<QLineEdit>(d, "Edit_Valore");
  Edit_Valore->setMaximumWidth(120);
  RadioButton_ArrDefault = CreaControllo<QRadioButton>(d, "RadioButton_ArrDefault",
                                                       QStringLiteral("Arrotondamento di default"));
  RadioButton_Arr =
      CreaControllo<QRadioButton>(d, "RadioButton_Arr", QStringLiteral("Arrotondamento"));
  // Sibling radio buttons exclude each other in Qt, so checking one clears the other; LeggiOpzioni
  // therefore reads this one alone.
  RadioButton_ArrDefault->setChecked(true);
  // A push button in spite of its name: its text shows the description of the rounding, while the
  // code itself travels in the dynamic property "codice".
  Edit_Arrotondamento = CreaControllo<QPushButton>(d, "Edit_Arrotondamento");
  CheckBox_Incrementi = CreaControllo<QCheckBox>(
      d, "CheckBox_Incrementi", QStringLiteral("Visualizza riga con Incremento in %"));
  CheckBox_Titolo = CreaControllo<QCheckBox>(d, "CheckBox_Titolo", QStringLiteral("crea "));
  CheckBox_Titolo->setChecked(true);
  Edit_Titolo = CreaControllo<QLineEdit>(d, "Edit_Titolo");
  auto* etichettaTipo =
      CreaControllo<QLabel>(d, "Label_TipoDoc", QStringLiteral("Analizza i documenti:"));
  auto* etichettaRagg =
      CreaControllo<QLabel>(d, "Label_Raggruppa", QStringLiteral("Suddividi i risultati per:"));
  auto* etichettaAl = CreaControllo<QLabel>(d, "Label_Al", QStringLiteral("al"));
  auto* colonna1 = platform::LayoutColonna(
      {platform::LayoutRiga({etichettaTipo, ComboBox_TipoDoc}), GroupBox_Serie,
       platform::LayoutRiga(
           {Label_Anno1, SpinEdit_Anno1, Label_Anno2, SpinEdit_Anno2, platform::Elastico{}}),
       platform::LayoutRiga({etichettaRagg, ComboBox_Raggruppa}), platform::Elastico{}});
  auto* colonna2 = platform::LayoutColonna(
      {RadioGroup_Misura, CheckBox_Competenza,
       platform::LayoutRiga({CheckBox_Periodo, SpinEdit_GiornoDa, SpinEdit_MeseDa, etichettaAl,
                             SpinEdit_GiornoA, SpinEdit_MeseA, platform::Elastico{}}),
       platform::LayoutRiga({CheckBox_Lire, CheckBox_Dividi, Edit_Valore, platform::Elastico{}}),
       platform::LayoutRiga({RadioButton_ArrDefault, RadioButton_Arr, Edit_Arrotondamento}),
       CheckBox_Incrementi, platform::LayoutRiga({CheckBox_Titolo, Edit_Titolo}),
       platform::Elastico{}});
  LayoutPaginaScorrevole(d, platform::LayoutRiga({colonna1, colonna2}));

  // --- Page "Filtri".
  QWidget* f = TabSheet_Filtri;
  // These arrays follow the order of FiltroTestoConfronto, so index i means the same filter in the
  // boxes, in the options and in the parameters of the run.
  const char* nomiCheck[6] = {"CheckBox_Cod",   "CheckBox_Des",       "CheckBox_Nome",
                              "CheckBox_Citta", "CheckBox_Provincia", "CheckBox_Zona"};
  const char* nomiEdit[6] = {"Edit_Cod",   "Edit_Des",       "Edit_Nome",
                             "Edit_Citta", "Edit_Provincia", "Edit_Zona"};
  const char* nomiCerca[4] = {"SpeedButton_CercaCod", "SpeedButton_CercaDes",
                              "SpeedButton_CercaNome", "SpeedButton_CercaCitta"};
  const QString didascalie[6] = {QStringLiteral("Cod."),      QStringLiteral("Des."),
                                 QStringLiteral("Nome "),     QStringLiteral("Città "),
                                 QStringLiteral("Provincia"), QStringLiteral("Zona")};
  auto* grigliaFiltri = new QGridLayout;
  for (int i = 0; i < 6; ++i) {
    CheckBox_Filtro[std::size_t(i)] = CreaControllo<QCheckBox>(f, nomiCheck[i], didascalie[i]);
    Edit_Filtro[std::size_t(i)] = CreaControllo<QLineEdit>(f, nomiEdit[i]);
    // The filter sees the double click that opens the search; the last two boxes have no search
    // button, and eventFilter passes their double clicks on.
    Edit_Filtro[std::size_t(i)]->installEventFilter(this);
    grigliaFiltri->addWidget(CheckBox_Filtro[std::size_t(i)], i, 0);
    grigliaFiltri->addWidget(Edit_Filtro[std::size_t(i)], i, 1);
    if (i < 4) {
      SpeedButton_Cerca[std::size_t(i)] =
          CreaPulsanteRapido(f, nomiCerca[i], QStringLiteral("..."), QStringLiteral("Ricerca"));
      grigliaFiltri->addWidget(SpeedButton_Cerca[std::size_t(i)], i, 2);
    }
    QLineEdit* e = Edit_Filtro[std::size_t(i)];
    QCheckBox* c = CheckBox_Filtro[std::size_t(i)];
    // textEdited fires for typing and not for setText, so MostraOpzioni can load a text and leave
    // its box unticked. Typing ticks the box, and emptying the text or leaving only blanks unticks
    // it.
    connect(e, &QLineEdit::textEdited, this,
            [e, c] { c->setChecked(!e->text().trimmed().isEmpty()); });
  }
  CheckBox_Parziale = CreaControllo<QCheckBox>(f, "CheckBox_Parziale", QStringLiteral("parziale"));
  CheckBox_Contenuto =
      CreaControllo<QCheckBox>(f, "CheckBox_Contenuto", QStringLiteral("contenuto"));
  CheckBox_Contenuto->setChecked(true);
  CheckBox_RicLista =
      CreaControllo<QCheckBox>(f, "CheckBox_RicLista", QStringLiteral("ric. lista"));
  CheckBox_Diverso = CreaControllo<QCheckBox>(f, "CheckBox_Diverso", QStringLiteral("diverso"));
  auto* gruppoTestata = CreaControllo<QGroupBox>(
      f, "GroupBox_Testata",
      QStringLiteral("Filtro aggiuntivo che agisce sui dati della testata del documento"));
  auto* grigliaTestata = new QGridLayout(gruppoTestata);
  // The two conditions of the header filter, built alike; the object names end in 1 and 2 while
  // the arrays count from 0.
  for (int i = 0; i < 2; ++i) {
    const QByteArray n = QByteArray::number(i + 1);
    CheckBox_Testata[std::size_t(i)] =
        CreaControllo<QCheckBox>(gruppoTestata, ("CheckBox_Testata" + n).constData());
    ComboBox_Campo[std::size_t(i)] =
        CreaControllo<QComboBox>(gruppoTestata, ("ComboBox_Campo" + n).constData());
    ComboBox_Valore[std::size_t(i)] =
        CreaControllo<QComboBox>(gruppoTestata, ("ComboBox_Valore" + n).constData());
    // Editable, so that a value missing from the list can be typed in; LeggiOpzioni takes the
    // text, not the index.
    ComboBox_Valore[std::size_t(i)]->setEditable(true);
    CheckBox_Uguale[std::size_t(i)] = CreaControllo<QCheckBox>(
        gruppoTestata, ("CheckBox_Uguale" + n).constData(), QStringLiteral("="));
    CheckBox_Non[std::size_t(i)] = CreaControllo<QCheckBox>(
        gruppoTestata, ("CheckBox_Non" + n).constData(), QStringLiteral("non"));
    SpeedButton_Tabella[std::size_t(i)] =
        CreaPulsanteRapido(gruppoTestata, ("SpeedButton_Tabella" + n).constData(),
                           QStringLiteral("..."), QStringLiteral("Visualizza una tabella"));
    grigliaTestata->addWidget(CheckBox_Testata[std::size_t(i)], i, 0);
    grigliaTestata->addWidget(ComboBox_Campo[std::size_t(i)], i, 1);
    grigliaTestata->addWidget(CheckBox_Non[std::size_t(i)], i, 2);
    grigliaTestata->addWidget(CheckBox_Uguale[std::size_t(i)], i, 3);
    grigliaTestata->addWidget(ComboBox_Valore[std::size_t(i)], i, 4);
    grigliaTestata->addWidget(SpeedButton_Tabella[std::size_t(i)], i, 5);
    connect(CheckBox_Testata[std::size_t(i)], &QCheckBox::toggled, this,
            [this] { AggiornaVisibilita(); });
    // The type and series are looked up at the click, not when the handler is connected, so the
    // table offered belongs to the type shown at that moment. A negative series is taken as 0 for
    // the name of the answers file.
    connect(SpeedButton_Tabella[std::size_t(i)], &QToolButton::clicked, this, [this, i] {
      ScegliFiltroRaggruppamento(*ComboBox_Campo[std::size_t(i)], *ComboBox_Valore[std::size_t(i)],
                                 DocDiVendita(tipoCorrente_), NomeDatoAggiuntivo, [this](int n) {
                                   return NomeFileRisposte(tipoCorrente_,
                                                           std::max(serieCorrente_, 0), n);
                                 });
    });
  }
  LayoutPaginaScorrevole(
      f, platform::LayoutColonna(
             {platform::LayoutRiga({platform::LayoutColonna({grigliaFiltri, platform::Elastico{}}),
                                    platform::LayoutColonna({CheckBox_Parziale, CheckBox_Contenuto,
                                                             CheckBox_RicLista, CheckBox_Diverso,
                                                             platform::Elastico{}})}),
              gruppoTestata, platform::Elastico{}}));

  // --- Pages "Clienti" and "Prodotti": the category groups.
  const char* nomiGruppi[7] = {"GroupBox_CatCliA", "GroupBox_CatCliB", "GroupBox_CatCliC",
                               "GroupBox_CatArtA", "GroupBox_CatArtB", "GroupBox_CatArtC",
                               "GroupBox_CatMerc"};
  const int tipiGruppi[7] = {0, 1, 2, 3, 4, 5, 6};
  // g is also the index into the category arrays of the options and of the run: 0 to 2 are the
  // customer groups, 3 to 6 the three article groups and the commodity.
  for (int g = 0; g < 7; ++g) {
    QWidget* pagina = g < 3 ? TabSheet_Clienti : TabSheet_Prodotti;
    Categorie[std::size_t(g)] = new GruppoCategoriaAnalisi(pagina, nomiGruppi[g], tipiGruppi[g]);
  }
  RadioGroup_Clienti = new platform::GruppoRadio(
      TabSheet_Clienti, "RadioGroup_Clienti", QStringLiteral(" Clienti "),
      {QStringLiteral("nuovi"), QStringLiteral("abituali"), QStringLiteral("tutti")});
  RadioGroup_Clienti->ImpostaItemIndex(2);
  Label_MsgClienti = CreaControllo<QLabel>(TabSheet_Clienti, "Label_MsgClienti");
  Label_MsgProdotti = CreaControllo<QLabel>(TabSheet_Prodotti, "Label_MsgProdotti");
  LayoutPaginaScorrevole(
      TabSheet_Clienti,
      platform::LayoutColonna(
          {platform::LayoutRiga({Categorie[0], Categorie[1], Categorie[2], RadioGroup_Clienti}),
           Label_MsgClienti, platform::Elastico{}}));
  LayoutPaginaScorrevole(
      TabSheet_Prodotti,
      platform::LayoutColonna(
          {platform::LayoutRiga({Categorie[3], Categorie[4], Categorie[5], Categorie[6]}),
           Label_MsgProdotti, platform::Elastico{}}));

  // --- The display, the data table (hidden), counters and buttons.
  StringGrid_Vista = new platform::Griglia(this, "StringGrid_Vista", 14, 2, 1, 0);
  // A working copy of the data table for the sort dialog and for the double click on the counters.
  // The run itself adds into Dati.tabella and does not touch this grid, so its 27 columns are just
  // a start size.
  StringGrid_Dati = new platform::Griglia(this, "StringGrid_Dati", 27, 2, 1, 0);
  StringGrid_Dati->hide();
  Label_Contatori = CreaControllo<QLabel>(this, "Label_Contatori");
  Label_Contatori2 = CreaControllo<QLabel>(this, "Label_Contatori2");
  // A QLabel has no double-click signal, so the event filter has to catch it.
  Label_Contatori->installEventFilter(this);
  Label_Contatori2->installEventFilter(this);
  BitBtn_Analizza = CreaControllo<QPushButton>(this, "BitBtn_Analizza", QStringLiteral("Analizza"));
  BitBtn_Stampa = CreaControllo<QPushButton>(this, "BitBtn_Stampa", QStringLiteral("Stampa"));
  BitBtn_Chiudi = CreaControllo<QPushButton>(this, "BitBtn_Chiudi", QStringLiteral("Chiudi"));
  SpeedButton_Calcolatrice =
      CreaPulsanteRapido(this, "SpeedButton_Calcolatrice", QStringLiteral("Calc."),
                         QStringLiteral("Visualizza la calcolatrice"));
  SpeedButton_Salva = CreaPulsanteRapido(
      this, "SpeedButton_Salva", QStringLiteral("Salva"),
      QStringLiteral("Memorizza la configurazione dei parametri utilizzati nella finestra"));
  SpeedButton_Carica =
      CreaPulsanteRapido(this, "SpeedButton_Carica", QStringLiteral("Carica"),
                         QStringLiteral("Carica una configurazione precedentemente memorizzata"));
  SpeedButton_Adatta = CreaPulsanteRapido(
      this, "SpeedButton_Adatta", QStringLiteral("<->"),
      QStringLiteral(
          "Consente di ottimizzare la larghezza delle colonne in base al loro contenuto"));
  SpeedButton_Ordina =
      CreaPulsanteRapido(this, "SpeedButton_Ordina", QStringLiteral("Ordina"),
                         QStringLiteral("Consente l’ordinamento dei dati contenuti nella tabella"));
  // Caps the pages so that the extra height of a larger window goes to the grid.
  PageControl1->setMaximumHeight(330);
  platform::LayoutFinestra(
      this, {PageControl1, StringGrid_Vista, StringGrid_Dati,
             platform::LayoutRiga({Label_Contatori, Label_Contatori2, platform::Elastico{},
                                   SpeedButton_Calcolatrice, SpeedButton_Salva, SpeedButton_Carica,
                                   SpeedButton_Adatta, SpeedButton_Ordina, BitBtn_Analizza,
                                   BitBtn_Stampa, BitBtn_Chiudi})});

  connect(BitBtn_Analizza, &QPushButton::clicked, this, [this] { BitBtn_AnalizzaClick(); });
  connect(BitBtn_Stampa, &QPushButton::clicked, this, [this] { BitBtn_StampaClick(); });
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  connect(SpeedButton_Calcolatrice, &QToolButton::clicked, this,
          [] { ApriCalcolatrice(QString(), false); });
  connect(SpeedButton_Salva, &QToolButton::clicked, this, [this] { SpeedButton_SalvaClick(); });
  connect(SpeedButton_Carica, &QToolButton::clicked, this, [this] { SpeedButton_CaricaClick(); });
  connect(SpeedButton_Adatta, &QToolButton::clicked, this, [this] { SpeedButton_AdattaClick(); });
  connect(SpeedButton_Ordina, &QToolButton::clicked, this, [this] { SpeedButton_OrdinaClick(); });
  connect(Edit_Arrotondamento, &QPushButton::clicked, this, [this] { EditArrotondamentoClick(); });
  // Either tick can hide the other box and decides whether the shared value box is shown.
  connect(CheckBox_Lire, &QCheckBox::toggled, this, [this] { AggiornaVisibilita(); });
  connect(CheckBox_Dividi, &QCheckBox::toggled, this, [this] { AggiornaVisibilita(); });
  // On leaving the box the text is rewritten with the same code 17 that MostraOpzioni uses, so
  // typed and loaded values look alike.
  connect(Edit_Valore, &QLineEdit::editingFinished, this, [this] {
    QString t;
    RiformattaNumero(Edit_Valore->text(), 17, false, t);
    Edit_Valore->setText(t);
  });
  // The increases add rows to the display and change nothing in the data table, so a rebuild is
  // enough. The test on isVisible keeps the ticks set by Inizializza, before the window is shown,
  // from building anything.
  connect(CheckBox_Incrementi, &QCheckBox::toggled, this, [this] {
    if (isVisible()) CostruisciVista();
  });
  // activated fires for a choice by the user and not for setCurrentIndex, so code that sets the
  // type itself, as MostraOpzioni does, leaves the refresh to its caller.
  connect(ComboBox_TipoDoc, &QComboBox::activated, this, [this] { AggiornaTipo(false); });
  connect(ComboBox_Raggruppa, &QComboBox::activated, this, [this] { AggiornaTipo(false); });
  // Ticking a series has no handler of its own. Opening the filter page catches up, because the
  // names of the header fields depend on the first ticked series.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int pagina) {
    if (pagina == 1) AggiornaTipo(false);
  });
  // The search buttons: articles field 1 and 3, customers field 1 and 4.
  const int campi[4] = {1, 3, 1, 4};
  // The first two buttons search the articles and the other two the customers; campi is captured
  // by copy because it is gone when a click arrives.
  for (int i = 0; i < 4; ++i) {
    connect(SpeedButton_Cerca[std::size_t(i)], &QToolButton::clicked, this, [this, i, campi] {
      // The archive pointer is read at the click, since it may be null while no archive is open;
      // the button then does nothing.
      RecArchivio* archivio = i < 2 ? ArchivioArticoli : ArchivioClienti;
      if (archivio == nullptr) return;
      QString scelto;
      QLineEdit* e = Edit_Filtro[std::size_t(i)];
      if (ScegliElementoArchivio(campi[i], archivio, e->text(), scelto, false)) {
        // setText does not emit textEdited, so the handler that ticks the box while typing stays
        // silent and the box is set by hand on the next line.
        e->setText(scelto);
        CheckBox_Filtro[std::size_t(i)]->setChecked(!scelto.trimmed().isEmpty());
      }
    });
  }

  // The display's cells: group name rows, years, increases and the totals area.
  StringGrid_Vista->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    // The height of a block comes from ParametriRun, the parameters the display was built with,
    // and not from the controls, which may have changed since. The increases box can be read live
    // because its toggle rebuilds the display.
    const platform::Griglia& g = *StringGrid_Vista;
    const int altezza = AltezzaBloccoConfronto(ParametriRun, CheckBox_Incrementi->isChecked());
    // Data row 0 holds the headers, so ultimaRiga is also the number of groups. With 3 groups and
    // blocks of 4 rows the names stand at rows 1, 5 and 9, and the totals start at 3 x 4 + 1 = 13.
    // Before a run ultimaRiga is -1, taken as 0, and the totals area starts at row 1.
    const int inizioTotali = std::max(Dati.ultimaRiga, 0) * altezza + 1;
    const bool totali = riga >= inizioTotali;
    const bool nome = !totali && riga >= 1 && (riga - 1) % altezza == 0;
    int testo = 0;
    int sfondo = 0xFFFFFF;
    if (totali) {
      testo = 0x800000;
      sfondo = CambiaLuminosita(0xFFFFFF, -12);
    } else if (nome) {
      testo = 128;
      sfondo = ColoreRigheAlterne;
    }
    // A minus sign in a row of percentages marks a decrease. The test comes after the colours of
    // the area so that it wins over them, in the totals as well.
    if (g.Cella(1, riga).contains(QLatin1Char('%')) &&
        g.Cella(colonna, riga).contains(QLatin1Char('-')))
      testo = 255;
    // Figures go to the right: columns from 2 on, column 1 outside the name rows, and the whole
    // totals area including column 0. The header row is left out.
    const bool destra = riga > 0 && ((colonna >= 2) || totali || (colonna == 1 && !nome));
    DisegnaCellaGrigliaJv(g, colonna, riga, riga == 0, destra, a, sfondo, testo, -1);
  };
}

// Returning true ends the event here, so a double click in a filter box opens its search and does
// not also select a word, as a line edit would do by itself.
bool TFormvRp2anni::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() == QEvent::MouseButtonDblClick) {
    if (oggetto == Label_Contatori || oggetto == Label_Contatori2) {
      Label_ContatoriDblClick();
      return true;
    }
    // Four and not six: only these boxes have a search button to click.
    for (int i = 0; i < 4; ++i)
      if (oggetto == Edit_Filtro[std::size_t(i)]) {
        SpeedButton_Cerca[std::size_t(i)]->click();
        return true;
      }
  }
  return FinestraModale::eventFilter(oggetto, evento);
}

// Fits the columns again to the new width while the automatic fit is on.
void TFormvRp2anni::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  if (AdattaColonneOk) AdattaColonne();
}

void TFormvRp2anni::Inizializza(int tipoDocumento) {
  SostituisciVoci(*ComboBox_TipoDoc, NomiTipiDocumentoConfronto());
  // The type counts from 1 and the combo from 0; 7 is the number of names put in just above.
  ComboBox_TipoDoc->setCurrentIndex(LimitaIndice(tipoDocumento - 1, 7));
  // 0 is no document type, so nothing counts as shown until the refresh at the end.
  tipoCorrente_ = 0;

  // Category groups: shown only when their kind has categories.
  PreparaGruppiCategorie(Categorie, Label_MsgClienti, Label_MsgProdotti);
  RadioGroup_Clienti->ImpostaItemIndex(2);
  TabSheet_Clienti->setWindowTitle(NomeElementiClienti());
  PageControl1->setTabText(2, NomeElementiClienti());
  PageControl1->setTabText(3, NomeElementiArticoli());
  RadioGroup_Clienti->setTitle(QStringLiteral(" ") + NomeElementiClienti() + QStringLiteral(" "));

  QStringList voci;
  for (int k = 0; k < NumRaggruppamentiConfronto; ++k) voci << NomeRaggruppamentoConfronto(k);
  SostituisciVoci(*ComboBox_Raggruppa, voci);
  ComboBox_Raggruppa->setCurrentIndex(0);
  CheckBox_Dividi->setChecked(StatisticheDividiOk);
  Edit_Valore->setText(FormattaNumero(10, true, StatisticheDivisore));
  QString caption;
  PrefissoCaption(QStringLiteral("Confronto fra 2 annualità"), caption);
  setWindowTitle(caption);

  SpinEdit_GiornoDa->setValue(1);
  SpinEdit_MeseDa->setValue(1);
  SpinEdit_GiornoA->setValue(std::clamp(GiornoLavoro, 1, 31));
  SpinEdit_MeseA->setValue(std::clamp(MeseLavoro, 1, 12));
  // Set before the last-used list is applied, because a year that reads 0 there leaves these two
  // in place.
  SpinEdit_Anno1->setValue(AnnoLavoro - 1);
  SpinEdit_Anno2->setValue(AnnoLavoro);

  // The last-used "|" list (applied again at the type refresh).
  OpzioniConfronto o = LeggiOpzioni();
  ApplicaListaUltimiConfronto(Riep2AnniFiltro, NumeroBollettari(tipoDocumento) > 1, AnnoLavoro, o);
  MostraOpzioni(o);
  // The stored years may come in any order or lie too far apart for this mode.
  OrdinaAnni();

  // The text in o was read before the list set the code, so the description is made again from the
  // code.
  Edit_Arrotondamento->setText(DescrizioneArrotondamento(o.codiceArrotondamento));
  const QString valori = ValoriFiltroIniziali;
  for (QComboBox* c : ComboBox_Valore) RiempiComboDaTesto(*c, valori);

  // TestoPeriodo builds its sentence from these two captions, so their wording also ends up in the
  // window caption and in the title.
  Label_Anno1->setText(NAnni ? QStringLiteral("Confronta dall'anno")
                             : QStringLiteral("Confronta l'anno"));
  Label_Anno2->setText(NAnni ? QStringLiteral("all'anno") : QStringLiteral("con l'anno"));
  Label_Contatori->clear();
  Label_Contatori2->clear();
  // Forced, because the series list, the tabs and the header fields have not been filled for any
  // type yet.
  AggiornaTipo(true);
  PageControl1->setCurrentWidget(TabSheet_Dati);
  AggiornaVisibilita();
}

// Uses isHidden and not isVisible: isVisible is false for a control on a closed page or in a
// window not shown yet, while isHidden tells only whether the control itself was hidden.
void TFormvRp2anni::AggiornaVisibilita() {
  const bool conversione = ComandiConversioneMonetaOk;
  // The conversion and the division share one value box, so a tick on one hides the other. The
  // order matters, since the second line reads the state that the first has just set. With the
  // conversion shown and ticked, the division goes and the value box appears; with neither ticked,
  // both boxes show and the value box does not.
  CheckBox_Lire->setVisible(conversione && !CheckBox_Dividi->isChecked());
  CheckBox_Dividi->setVisible(!(!CheckBox_Lire->isHidden() && CheckBox_Lire->isChecked()));
  Edit_Valore->setVisible((!CheckBox_Lire->isHidden() && CheckBox_Lire->isChecked()) ||
                          CheckBox_Dividi->isChecked());
  // The second condition exists only under the first: unticking the first hides it all, even if
  // its own box keeps its tick. Parametri nests the two texts in the same way.
  const bool primo = CheckBox_Testata[0]->isChecked();
  ComboBox_Valore[0]->setVisible(primo);
  SpeedButton_Tabella[0]->setVisible(primo);
  CheckBox_Uguale[0]->setVisible(primo);
  CheckBox_Non[0]->setVisible(primo);
  CheckBox_Testata[1]->setVisible(primo);
  ComboBox_Campo[1]->setVisible(primo);
  const bool secondo = primo && CheckBox_Testata[1]->isChecked();
  ComboBox_Valore[1]->setVisible(secondo);
  SpeedButton_Tabella[1]->setVisible(secondo);
  CheckBox_Uguale[1]->setVisible(secondo);
  CheckBox_Non[1]->setVisible(secondo);
}

// Adapts the window to the chosen type and its first ticked series. Without forzato it returns
// early when neither has changed, so handlers may call it freely.
void TFormvRp2anni::AggiornaTipo(bool forzato) {
  const int tipo = ComboBox_TipoDoc->currentIndex() + 1;
  // Stays 0 when the list is hidden, as it is for a type with one series, or when nothing is
  // ticked.
  int serie = 0;
  if (!GroupBox_Serie->isHidden())
    for (int i = 0; i < CheckListBox_Serie->count(); ++i)
      if (CheckListBox_Serie->item(i)->checkState() == Qt::Checked) {
        serie = i;
        break;
      }
  if (!forzato && tipo == tipoCorrente_ && serie == serieCorrente_) return;
  // Must be read before the series list is cleared, as the old ticks exist only in its items.
  OpzioniConfronto o = LeggiOpzioni();
  const QString lista = ListaUltimiConfronto(o);
  tipoCorrente_ = tipo;
  serieCorrente_ = serie;
  // The series list of the type: shown only when it has more than one series.
  CheckListBox_Serie->clear();
  const int numero = NumeroBollettari(tipo);
  for (int i = 0; i < numero; ++i) {
    // Passing the list to the constructor appends the item and gives the list its ownership, so
    // clear() deletes it.
    auto* voce = new QListWidgetItem(NomeBollettario(tipo, i), CheckListBox_Serie);
    voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
    // With more than one series this is just a start state: the loop further down sets each tick
    // again.
    voce->setCheckState(i == BollettarioCorrente(tipo) ? Qt::Checked : Qt::Unchecked);
  }
  GroupBox_Serie->setVisible(numero > 1);
  // Only o.serie is used from here on. The ticks pass from the old type to the new one by
  // position, and a series without an entry in the text ends up unticked.
  ApplicaListaUltimiConfronto(lista, numero > 1, AnnoLavoro, o);
  if (numero > 1)
    for (int i = 0; i < numero; ++i)
      CheckListBox_Serie->item(i)->setCheckState(
          i < o.serie.size() && o.serie.at(i).toUpper() == QLatin1Char('S') ? Qt::Checked
                                                                            : Qt::Unchecked);
  // Customer categories make no sense for purchases, so their tab is hidden; Parametri reads the
  // tab's state to drop the choice of new or usual customers.
  const bool vendita = DocDiVendita(tipo);
  PageControl1->setTabVisible(2, vendita);
  CheckBox_Filtro[FiltroNome]->setText(
      QStringLiteral("Nome ") + (vendita ? QStringLiteral("Cliente") : QStringLiteral("Fornit.")));
  CheckBox_Filtro[FiltroNome]->setToolTip(
      QStringLiteral("Attiva il filtro sul Nome del ") +
      (vendita ? QStringLiteral("Cliente") : QStringLiteral("Fornitore")));
  // The type's parameters name its additional header questions.
  CaricaParamDoc(tipo, serie, NomeFileSysDoc(tipo, serie));
  // The position in the combo is the field number itself, so the ranges must follow one another
  // without a gap: 0 to 48 for each type, 49 to 57 for types 1 and 5, and 58 for type 1 alone. The
  // parameters must be loaded before the names are asked for.
  QStringList campi;
  for (int n = 0; n <= 48; ++n) campi << NomeCampoFiltroDoc(n);
  if (tipo == 1 || tipo == 5)
    for (int n = 49; n <= 57; ++n) campi << NomeCampoFiltroDoc(n);
  if (tipo == 1) campi << NomeCampoFiltroDoc(58);
  for (QComboBox* c : ComboBox_Campo) SostituisciVoci(*c, campi);
  // One number holds both fields: 12003 gives 3 for the first (the rest of the division by 1000)
  // and 12 for the second. The limit matters when the number was stored under a type with more
  // fields than this one.
  ComboBox_Campo[0]->setCurrentIndex(
      LimitaIndice(std::max(StatisticheFiltroTestata % 1000, 0), int(campi.size())));
  ComboBox_Campo[1]->setCurrentIndex(
      LimitaIndice(std::max(StatisticheFiltroTestata / 1000, 0), int(campi.size())));
}

// Puts the smaller year first, as the table's column count is worked out from last minus first.
void TFormvRp2anni::OrdinaAnni() {
  if (SpinEdit_Anno2->value() < SpinEdit_Anno1->value()) {
    const int a = SpinEdit_Anno1->value();
    SpinEdit_Anno1->setValue(SpinEdit_Anno2->value());
    SpinEdit_Anno2->setValue(a);
  }
  // In the mode with many years each further year costs twelve columns: a distance of 60 is still
  // accepted and needs 60 x 12 + 15 = 735. Beyond that only the last pair is kept, so 1950-2020
  // becomes 2019-2020 after the message.
  if (NAnni && SpinEdit_Anno2->value() - SpinEdit_Anno1->value() > 60) {
    MostraErrore(QStringLiteral("Intervallo troppo grande ") +
                 QString::number(SpinEdit_Anno1->value()) + QLatin1Char('-') +
                 QString::number(SpinEdit_Anno2->value()));
    SpinEdit_Anno1->setValue(SpinEdit_Anno2->value() - 1);
  }
}

// Reads the controls and changes nothing. A combo or radio group without a choice gives -1, which
// is taken as the first entry.
OpzioniConfronto TFormvRp2anni::LeggiOpzioni() const {
  OpzioniConfronto o;
  o.tipoIndice = std::max(ComboBox_TipoDoc->currentIndex(), 0);
  o.primoAnno = SpinEdit_Anno1->value();
  o.ultimoAnno = SpinEdit_Anno2->value();
  o.misura = std::max(RadioGroup_Misura->ItemIndex(), 0);
  o.raggruppamento = std::max(ComboBox_Raggruppa->currentIndex(), 0);
  o.periodoOk = CheckBox_Periodo->isChecked();
  o.giornoDa = SpinEdit_GiornoDa->value();
  o.meseDa = SpinEdit_MeseDa->value();
  o.giornoA = SpinEdit_GiornoA->value();
  o.meseA = SpinEdit_MeseA->value();
  o.competenza = CheckBox_Competenza->isChecked();
  o.lireOk = CheckBox_Lire->isChecked();
  o.dividiOk = CheckBox_Dividi->isChecked();
  o.valore = ConvertiReale(Edit_Valore->text(), 10);
  o.arrotondamentoPredefinito = RadioButton_ArrDefault->isChecked();
  // Reads 0 while the property has not been set.
  o.codiceArrotondamento = Edit_Arrotondamento->property("codice").toInt();
  o.testoArrotondamento = Edit_Arrotondamento->text();
  o.incrementi = CheckBox_Incrementi->isChecked();
  o.creaTitolo = CheckBox_Titolo->isChecked();
  o.titolo = Edit_Titolo->text();
  for (std::size_t i = 0; i < 6; ++i) {
    o.filtriOk[i] = CheckBox_Filtro[i]->isChecked();
    o.filtriTesto[i] = Edit_Filtro[i]->text();
  }
  o.parziale = CheckBox_Parziale->isChecked();
  o.contenuto = CheckBox_Contenuto->isChecked();
  o.ricLista = CheckBox_RicLista->isChecked();
  o.diverso = CheckBox_Diverso->isChecked();
  for (std::size_t g = 0; g < 7; ++g) o.categorie[g] = SceltaGruppoCategoria(*Categorie[g]);
  o.clienti = std::max(RadioGroup_Clienti->ItemIndex(), 0);
  o.serie.clear();
  // With one series there is nothing to choose, so it counts as ticked whatever its item says.
  if (CheckListBox_Serie->count() <= 1) {
    o.serie = QStringLiteral("S");
  } else {
    for (int i = 0; i < CheckListBox_Serie->count(); ++i)
      o.serie += CheckListBox_Serie->item(i)->checkState() == Qt::Checked ? QLatin1Char('S')
                                                                          : QLatin1Char('N');
  }
  o.filtro1 = CheckBox_Testata[0]->isChecked();
  o.filtro2 = CheckBox_Testata[1]->isChecked();
  o.campo1 = std::max(ComboBox_Campo[0]->currentIndex(), 0);
  o.campo2 = std::max(ComboBox_Campo[1]->currentIndex(), 0);
  o.valore1 = ComboBox_Valore[0]->currentText();
  o.valore2 = ComboBox_Valore[1]->currentText();
  // The print options have no control: they live in a property of the window, which MostraOpzioni
  // sets and the print updates. An empty one falls back to the record's own default text.
  o.opzioniStampa = property("opzioniStampa").toString();
  if (o.opzioniStampa.isEmpty()) o.opzioniStampa = QStringLiteral("SSSSSSSSSSSSSSS");
  return o;
}

// The reverse of LeggiOpzioni. Indexes pass through LimitaIndice because a file or a stored list
// may hold one that the combo does not have. Setting the type here does not refresh what depends
// on it, so the caller goes on to AggiornaTipo.
void TFormvRp2anni::MostraOpzioni(const OpzioniConfronto& o) {
  ComboBox_TipoDoc->setCurrentIndex(LimitaIndice(o.tipoIndice, ComboBox_TipoDoc->count()));
  // A year 0 means that none was given, so the box keeps its own.
  if (o.primoAnno != 0) SpinEdit_Anno1->setValue(o.primoAnno);
  if (o.ultimoAnno != 0) SpinEdit_Anno2->setValue(o.ultimoAnno);
  RadioGroup_Misura->ImpostaItemIndex(LimitaIndice(o.misura, RadioGroup_Misura->Conta()));
  ComboBox_Raggruppa->setCurrentIndex(
      LimitaIndice(std::max(o.raggruppamento, 0), ComboBox_Raggruppa->count()));
  CheckBox_Periodo->setChecked(o.periodoOk);
  SpinEdit_GiornoDa->setValue(o.giornoDa);
  SpinEdit_MeseDa->setValue(o.meseDa);
  SpinEdit_GiornoA->setValue(o.giornoA);
  SpinEdit_MeseA->setValue(o.meseA);
  CheckBox_Competenza->setChecked(o.competenza);
  CheckBox_Lire->setChecked(o.lireOk);
  CheckBox_Dividi->setChecked(o.dividiOk);
  Edit_Valore->setText(FormattaNumero(17, true, o.valore));
  (o.arrotondamentoPredefinito ? RadioButton_ArrDefault : RadioButton_Arr)->setChecked(true);
  Edit_Arrotondamento->setProperty("codice", o.codiceArrotondamento);
  // A saved description is shown as it is; without one the text is made from the code.
  Edit_Arrotondamento->setText(o.testoArrotondamento.isEmpty()
                                   ? DescrizioneArrotondamento(o.codiceArrotondamento)
                                   : o.testoArrotondamento);
  CheckBox_Incrementi->setChecked(o.incrementi);
  CheckBox_Titolo->setChecked(o.creaTitolo);
  Edit_Titolo->setText(o.titolo);
  for (std::size_t i = 0; i < 6; ++i) {
    CheckBox_Filtro[i]->setChecked(o.filtriOk[i]);
    Edit_Filtro[i]->setText(o.filtriTesto[i]);
  }
  CheckBox_Parziale->setChecked(o.parziale);
  CheckBox_Contenuto->setChecked(o.contenuto);
  CheckBox_RicLista->setChecked(o.ricLista);
  CheckBox_Diverso->setChecked(o.diverso);
  for (std::size_t g = 0; g < 7; ++g) ImpostaSceltaGruppoCategoria(*Categorie[g], o.categorie[g]);
  RadioGroup_Clienti->ImpostaItemIndex(LimitaIndice(o.clienti, 3));
  // Works on the items present now, those of the type last refreshed.
  if (CheckListBox_Serie->count() > 1)
    for (int i = 0; i < CheckListBox_Serie->count(); ++i)
      CheckListBox_Serie->item(i)->setCheckState(
          i < o.serie.size() && o.serie.at(i).toUpper() == QLatin1Char('S') ? Qt::Checked
                                                                            : Qt::Unchecked);
  CheckBox_Testata[0]->setChecked(o.filtro1);
  CheckBox_Testata[1]->setChecked(o.filtro2);
  // The field combos are empty until the first type refresh, and an empty combo has no index to
  // set.
  if (ComboBox_Campo[0]->count() > 0)
    ComboBox_Campo[0]->setCurrentIndex(LimitaIndice(o.campo1, ComboBox_Campo[0]->count()));
  if (ComboBox_Campo[1]->count() > 0)
    ComboBox_Campo[1]->setCurrentIndex(LimitaIndice(o.campo2, ComboBox_Campo[1]->count()));
  ComboBox_Valore[0]->setCurrentText(o.valore1);
  ComboBox_Valore[1]->setCurrentText(o.valore2);
  setProperty("opzioniStampa", o.opzioniStampa);
  // Comes last, since it depends on several of the ticks set above.
  AggiornaVisibilita();
}

// Takes the options of the window and drops what a hidden control would still say, so that a tick
// the user cannot see has no effect on the run.
ParametriConfronto TFormvRp2anni::Parametri() const {
  const OpzioniConfronto o = LeggiOpzioni();
  ParametriConfronto p;
  p.tipo = o.tipoIndice + 1;
  // With a single series the list is not consulted and the current one is used. Otherwise the
  // ticked positions are taken in list order, and with no tick the run gets no series.
  if (BollettarioUnico(p.tipo)) {
    p.serie = {BollettarioCorrente(p.tipo)};
  } else {
    for (int i = 0; i < CheckListBox_Serie->count(); ++i)
      if (CheckListBox_Serie->item(i)->checkState() == Qt::Checked) p.serie.push_back(i);
  }
  p.primoAnno = o.primoAnno;
  p.ultimoAnno = o.ultimoAnno;
  p.nAnni = NAnni;
  p.misura = o.misura;
  p.raggruppamento = o.raggruppamento;
  p.competenza = o.competenza;
  p.periodoOk = o.periodoOk;
  p.giornoDa = o.giornoDa;
  p.meseDa = o.meseDa;
  p.giornoA = o.giornoA;
  p.meseA = o.meseA;
  // A hidden conversion box may still be ticked, so both conditions are needed.
  p.lireOk = !CheckBox_Lire->isHidden() && o.lireOk;
  p.sogliaLire = o.valore;
  p.filtroTestata.attivo = o.filtro1;
  if (o.filtro1) {
    p.filtroTestata.testo = PulisciMaiuscolo(o.valore1);
    // The "|" separates the two values: ROMA and MI give "ROMA|MI". A second tick without the
    // first adds nothing.
    if (o.filtro2) p.filtroTestata.testo += QLatin1Char('|') + PulisciMaiuscolo(o.valore2);
  }
  const int campo1 = !ComboBox_Campo[0]->isHidden() ? o.campo1 : 0;
  const int campo2 = !ComboBox_Campo[1]->isHidden() ? o.campo2 : 0;
  // Fields 3 and 12 become 12003. The second field is packed as soon as its combo is shown, even
  // when the second condition is not ticked; the missing "|" in the text is then what tells the
  // two cases apart.
  p.filtroTestata.campi = std::max(campo1, 0) + 1000 * std::max(campo2, 0);
  p.filtroTestata.negaPrimo = CheckBox_Non[0]->isChecked();
  p.filtroTestata.esattoPrimo = CheckBox_Uguale[0]->isChecked();
  p.filtroTestata.negaSecondo = CheckBox_Non[1]->isChecked();
  p.filtroTestata.esattoSecondo = CheckBox_Uguale[1]->isChecked();
  for (std::size_t i = 0; i < 6; ++i) {
    p.filtri[i].attivo = o.filtriOk[i] && !CheckBox_Filtro[i]->isHidden();
    // Upper case here, once, rather than for each document.
    p.filtri[i].testo = o.filtriTesto[i].toUpper();
  }
  // Filled by position, so the order must stay that of the fields of OpzioniFiltroTesto.
  p.opzioniFiltri = {o.parziale, o.contenuto, o.ricLista, o.diverso};
  for (std::size_t g = 0; g < 7; ++g) p.categorie[g] = FiltroGruppoCategoria(*Categorie[g]);
  const int clienti = RadioGroup_Clienti->ItemIndex();
  // Index 0 gives N, 1 gives A, and anything else, no choice included, gives T.
  p.clienti = clienti == 0 ? QLatin1Char('N') : clienti == 1 ? QLatin1Char('A') : QLatin1Char('T');
  // For purchases the customers tab is hidden but its radio group keeps its choice, so the choice
  // is overridden here.
  if (!PageControl1->isTabVisible(2)) p.clienti = QLatin1Char('T');
  p.codiceFormato =
      CodiceFormatoConfronto(o.arrotondamentoPredefinito, o.codiceArrotondamento, o.misura);
  return p;
}

// Gives for example "Confronta l'anno 2023   con l'anno 2024", and with the period box ticked also
// "  solo per il periodo 01/01 - 31/12". It reads the controls and not ParametriRun, so the run
// calls it once the years are in order.
QString TFormvRp2anni::TestoPeriodo() const {
  QString t = Label_Anno1->text() + QLatin1Char(' ') + QString::number(SpinEdit_Anno1->value()) +
              QStringLiteral("   ") + Label_Anno2->text() + QLatin1Char(' ') +
              QString::number(SpinEdit_Anno2->value());
  if (CheckBox_Periodo->isChecked())
    t += QStringLiteral("  solo per il periodo ") + GiornoMeseDueCifre(SpinEdit_GiornoDa->value()) +
         QLatin1Char('/') + GiornoMeseDueCifre(SpinEdit_MeseDa->value()) + QStringLiteral(" - ") +
         GiornoMeseDueCifre(SpinEdit_GiornoA->value()) + QLatin1Char('/') +
         GiornoMeseDueCifre(SpinEdit_MeseA->value());
  return t;
}

// Leaves the choices in the shared settings, at each run and once more when the window closes, for
// the next opening to start from.
void TFormvRp2anni::MemorizzaUltimi() {
  const OpzioniConfronto o = LeggiOpzioni();
  Riep2AnniFiltro = ListaUltimiConfronto(o);
  StatisticheDividiOk = o.dividiOk;
  StatisticheDivisore = ConvertiReale(Edit_Valore->text(), 10);
  // Packed as in the parameters of the run; AggiornaTipo takes the number apart again.
  StatisticheFiltroTestata = std::max(o.campo1, 0) + 1000 * std::max(o.campo2, 0);
}

void TFormvRp2anni::BitBtn_AnalizzaClick() {
  // Comes before the comparison of the two years, because it can still change them.
  OrdinaAnni();
  if (SpinEdit_Anno1->value() == SpinEdit_Anno2->value()) {
    MostraErrore(QStringLiteral("Non analizzabile per lo stesso anno"));
    return;
  }
  // Code and description filters that are not shown are unticked.
  for (int i : {int(FiltroCodice), int(FiltroDescrizione)})
    if (CheckBox_Filtro[std::size_t(i)]->isHidden())
      CheckBox_Filtro[std::size_t(i)]->setChecked(false);
  // Keeps a second run from starting while the first is at work. No return lies between here and
  // the line that enables the button again.
  BitBtn_Analizza->setEnabled(false);
  AttesaInterrompibile attesa(QStringLiteral("Inizio Elaborazione"));
  const QString periodo = TestoPeriodo();
  const int tipo = ComboBox_TipoDoc->currentIndex() + 1;
  nomeTipo_ = NomeTipoPerCaption(tipo);
  QString caption;
  PrefissoCaption(
      QStringLiteral("Confronto fra ") + (NAnni ? QStringLiteral("più") : QStringLiteral("2")) +
          QStringLiteral(" annualità ") + QLatin1Char('"') + nomeTipo_ + QStringLiteral("\" ") +
          periodo + QStringLiteral(" x ") + ComboBox_Raggruppa->currentText(),
      caption);
  setWindowTitle(caption);
  // Done before the run, so the choices are kept even when the user stops it.
  MemorizzaUltimi();
  if (CheckBox_Titolo->isChecked()) {
    QString titolo = QStringLiteral("Analisi ");
    for (GruppoCategoriaAnalisi* g : Categorie) {
      bool unaSola = false;
      const QString testo = CategoriaUnaSola(*g, unaSola);
      if (unaSola)
        titolo += QLatin1Char('/') + (testo.trimmed().isEmpty() ? QStringLiteral("*") : testo);
    }
    Edit_Titolo->setText((titolo + QLatin1Char(' ') + periodo).trimmed());
  }
  if (CheckBox_Testata[0]->isChecked()) {
    AggiungiTestoCombo(*ComboBox_Valore[0]);
  }
  // A copy that outlives the run: rebuilding and colouring the display need the years and grouping
  // the data were gathered with, whatever the controls say later.
  ParametriRun = Parametri();
  // The result of Continua goes back to the run, which stops at the first false; attesa is
  // captured by reference and outlives the call.
  EseguiConfronto(Dati, ParametriRun, [&attesa](const QString& testo, int fatti, int totale) {
    return attesa.Continua(testo, fatti, totale);
  });
  attesa.Continua(QStringLiteral("Calcolo Dati"), 0, 0);
  CostruisciVista();
  // Shows the records used over those read. The label tells rows from documents, because the two
  // runs count different things.
  if (Dati.usati > 0) {
    Label_Contatori->setText(Dati.righeLette ? QStringLiteral("Righe dettaglio utilizzate:")
                                             : QStringLiteral("Documenti utilizzati:"));
    Label_Contatori2->setText(InteroInTestoVuoto(Dati.usati) + QLatin1Char('/') +
                              InteroInTestoVuoto(Dati.letti));
  } else {
    Label_Contatori->clear();
    Label_Contatori2->clear();
  }
  // Asked before the wait window is closed, while the message waits until after, so that it does
  // not appear behind it.
  const bool interrotta = attesa.Interrotta();
  attesa.Chiudi();
  BitBtn_Analizza->setEnabled(true);
  if (interrotta) Avvisa(QStringLiteral("Elaborazione interrotta: i dati sono parziali"));
  AdattaColonne();
}

// Rebuilds the whole display from the data table. Without a completed run it leaves the grid as it
// is, which lets the load and the increases box call it at any time.
void TFormvRp2anni::CostruisciVista() {
  if (!Dati.datiPresenti) return;
  const bool errore = CostruisciVistaConfronto(Dati, ParametriRun, CheckBox_Incrementi->isChecked(),
                                               StringGrid_Vista->Modello());
  SegnalaDatiErrati(errore, QString());
}

// The automatic fit after a run or a resize; it does nothing while the user has it switched off.
void TFormvRp2anni::AdattaColonne() {
  if (!AdattaColonneOk) return;
  AdattaColonneGrigliaJv(*StringGrid_Vista, 0, StringGrid_Vista->columnCount() - 1, 0,
                         StringGrid_Vista->rowCount() - 1, -1, 0, false);
}

void TFormvRp2anni::SpeedButton_AdattaClick() {
  AdattaColonneOk = !AdattaColonneOk;
  // Fits once in both cases, so the click has a visible effect even when it switches the automatic
  // fit off. That is why AdattaColonne, which would return at once, is not called here.
  AdattaColonneGrigliaJv(*StringGrid_Vista, 0, StringGrid_Vista->columnCount() - 1, 0,
                         StringGrid_Vista->rowCount() - 1, -1, 0, false);
}

void TFormvRp2anni::BitBtn_StampaClick() {
  int ultima = 0;
  // Searches upwards for the last row with any text, so blank rows at the bottom are not printed.
  // The outer loop ends through its condition once ultima is set, and an empty grid leaves it at
  // 0.
  for (int r = StringGrid_Vista->rowCount() - 1; r >= 1 && ultima == 0; --r)
    for (int c = 0; c < StringGrid_Vista->columnCount(); ++c)
      if (!StringGrid_Vista->Cella(c, r).trimmed().isEmpty()) {
        ultima = r;
        break;
      }
  QString titolo;
  PrefissoDataStampa(titolo);
  titolo += QStringLiteral("Analisi ") + Edit_Titolo->text();
  CopiaGrigliaAnteprima(TabellaDaGriglia(*StringGrid_Vista));
  QString opzioni = property("opzioniStampa").toString();
  StampaTesto(TabellaDaGriglia(*StringGrid_Vista), 0, 0, 13, 0, ultima, 0, Colonne({0}),
              Colonne({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}), InsiemeColonne(), true, opzioni,
              titolo, Label_Contatori->text() + QLatin1Char(' ') + Label_Contatori2->text());
  // What the print left in opzioni is kept in the property, from where LeggiOpzioni takes it into
  // a saved configuration.
  setProperty("opzioniStampa", opzioni);
}

// Sorts the data table and not the display: there a group takes several rows, and sorting single
// rows would tear the blocks and the totals apart.
void TFormvRp2anni::SpeedButton_OrdinaClick() {
  if (!Dati.datiPresenti || Dati.ultimaRiga < 1) return;
  // The data table goes through the sort dialog on a grid, then comes back.
  auto& dati = Dati.tabella;
  auto& g = *StringGrid_Dati;
  g.setColumnCount(dati.Colonne());
  g.setRowCount(dati.Righe());
  {
    // The inner braces end aggiornamento before the dialog starts to work on the grid.
    platform::AggiornamentoGriglia aggiornamento(g);
    for (int r = 0; r < dati.Righe(); ++r)
      for (int c = 0; c < dati.Colonne(); ++c) g.ImpostaCella(c, r, dati.Cella(c, r));
  }
  OrdinaGriglia(g, QStringLiteral("Ordina ") + windowTitle(), QString(), 2, 0, 1, Dati.ultimaRiga,
                2, 2, 0, false);
  // Only the group rows come back; the header row and the unused rows below ultimaRiga keep their
  // content.
  dati.SospendiAggiornamenti();
  for (int r = 1; r <= Dati.ultimaRiga; ++r)
    for (int c = 0; c < dati.Colonne(); ++c) dati.ImpostaCella(c, r, g.Cella(c, r));
  dati.RiprendiAggiornamenti();
  // The map still gives the rows from before the sort, so it would point to the wrong groups.
  Dati.righeGruppi.clear();
  CostruisciVista();
}

// Shows or hides the raw data table under the display. The grid gets a fresh copy each time it is
// opened, and a later run does not update it while it stays open.
void TFormvRp2anni::Label_ContatoriDblClick() {
  if (!StringGrid_Dati->isHidden()) {
    StringGrid_Dati->hide();
    return;
  }
  auto& dati = Dati.tabella;
  auto& g = *StringGrid_Dati;
  // The minimum of one column and two rows gives the grid a valid shape before the first run, when
  // the table may be empty.
  g.setColumnCount(std::max(dati.Colonne(), 1));
  g.setRowCount(std::max(dati.Righe(), 2));
  platform::AggiornamentoGriglia aggiornamento(g);
  for (int r = 0; r < dati.Righe(); ++r)
    for (int c = 0; c < dati.Colonne(); ++c) g.ImpostaCella(c, r, dati.Cella(c, r));
  g.show();
}

void TFormvRp2anni::EditArrotondamentoClick() {
  const int codice =
      ScegliArrotondamento(QString(), Edit_Arrotondamento->property("codice").toInt());
  Edit_Arrotondamento->setProperty("codice", codice);
  Edit_Arrotondamento->setText(DescrizioneArrotondamento(codice));
  // Choosing a code also switches to it, since with the default rounding selected the code would
  // have no effect.
  RadioButton_Arr->setChecked(true);
}

void TFormvRp2anni::SpeedButton_SalvaClick() {
  const QString file =
      GestioneConfigurazioni(QString(), QString(), QString(), TipoConfigurazioneConfronto,
                             QString(), QString(), QString(), true, false, false);
  // A blank name means that no configuration was chosen.
  if (file.trimmed().isEmpty()) return;
  SalvaParametriConfronto(file, LeggiOpzioni());
}

void TFormvRp2anni::SpeedButton_CaricaClick() {
  const QString file =
      GestioneConfigurazioni(QString(), QString(), QString(), TipoConfigurazioneConfronto,
                             QString(), QString(), QString(), false, false, false);
  if (file.trimmed().isEmpty()) return;
  // Starts from the present options, because the reader leaves some values as they were, such as a
  // category choice with none of its flags set.
  OpzioniConfronto o = LeggiOpzioni();
  // A file that cannot be read leaves the window untouched.
  if (!CaricaParametriConfronto(file, o)) return;
  MostraOpzioni(o);
  // Brings the display in line with the loaded increases box. The data remain those of the last
  // run until "Analizza" is clicked again.
  CostruisciVista();
  // Forced, since the loaded type may be the one already shown. The refresh works on a record of
  // its own, so o.serie still holds the ticks of the file for the loop below.
  AggiornaTipo(true);
  // The series ticks of the file, after the type refresh.
  if (CheckListBox_Serie->count() > 1)
    for (int i = 0; i < CheckListBox_Serie->count(); ++i)
      CheckListBox_Serie->item(i)->setCheckState(
          i < o.serie.size() && o.serie.at(i).toUpper() == QLatin1Char('S') ? Qt::Checked
                                                                            : Qt::Unchecked);
}

void ApriConfrontoFatturato(int tipoDocumento, bool nAnni) {
  // Both permissions are needed; when the first is missing the second is not asked for.
  if (!ControllaAccesso(6, false, true) || !ControllaAccesso(15, false, true)) return;
  // The window loads the parameters of the types it shows: those loaded before come back.
  const int tipoParametri = TipoParamDocCaricati;
  const int serieParametri = SerieParamDocCaricati;
  // Copied by value, because the refreshes inside the window load other parameters and may change
  // the name.
  const QString fileParametri = NomeFileParamDoc;
  {
    // The window must still exist after it closes, as MemorizzaUltimi reads its controls; the
    // braces then destroy it before the parameters are put back.
    TFormvRp2anni finestra(nAnni);
    finestra.Inizializza(tipoDocumento);
    platform::MostraModale(finestra);
    finestra.MemorizzaUltimi();
  }
  // Nothing is loaded again when no parameters were loaded before, or when the window ended on the
  // same type and series.
  if (!fileParametri.isEmpty() &&
      (TipoParamDocCaricati != tipoParametri || SerieParamDocCaricati != serieParametri))
    CaricaParamDoc(tipoParametri, serieParametri, fileParametri);
}

void ApriConfronto2Anni(int tipoDocumento) {
  ApriConfrontoFatturato(tipoDocumento, false);
}

void ApriConfrontoNAnni(int tipoDocumento) {
  ApriConfrontoFatturato(tipoDocumento, true);
}

}  // namespace qo

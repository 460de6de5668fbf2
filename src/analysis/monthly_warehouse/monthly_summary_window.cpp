/*
 * Gathers the period, direction, measure and filters of a monthly warehouse summary, has it
 * computed, and shows, sorts, groups and prints the result. Data goes through two tables: the full
 * one in Riepilogo, which the computation and the grouping change, and the grid, a copy of the
 * ticked columns that CostruisciVista makes again from the full table. Entry i of the column list
 * stands for column i + 3 of the full table. Inizializza has to run between construction and
 * showing, and the articles must already be selected in the registry, because the table's rows
 * come from their selection flags.
 */
#include "analysis/monthly_warehouse/monthly_summary_window.h"

#include "analysis/analysis_windows.h"
#include "analysis/frame/run_progress.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/text/text_print.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/registry_names.h"
#include "registry/services/registry_services.h"
#include "registry/structure/structure_editor_window.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/grid_sort_window.h"
#include "registry/windows/search_window.h"
#include "warehouse/warehouse_windows.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace qo {

namespace {

// More chosen articles than this: the view is rebuilt only through "Visualizza".
constexpr int ArticoliVistaDiretta = 3000;

}  // namespace

// Makes the controls and no data: the table, the entries of the column list and the remembered
// field choice come with Inizializza, so a window shown without that call has an empty column
// list.
TFormPnMAnl::TFormPnMAnl(QWidget* genitore)
    : FinestraModale(genitore, "FormPnMAnl",
                     QStringLiteral("Calcolo Riepilogo Mensile Magazzino")) {
  CreaControlli();
  MantieniGeometria();
  resize(1100, 720);
}

// Creates all the controls page by page and connects most signals at the end. The default ticks
// set along the way therefore run no handler that would reach for controls not created yet.
void TFormPnMAnl::CreaControlli() {
  using platform::CreaControllo;
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  TabSheet_Visualizzare = CreaControllo<QWidget>(PageControl1, "TabSheet_Visualizzare");
  TabSheet_Parametri = CreaControllo<QWidget>(PageControl1, "TabSheet_Parametri");
  TabSheet_Clienti = CreaControllo<QWidget>(PageControl1, "TabSheet_Clienti");
  PageControl1->addTab(TabSheet_Visualizzare, QStringLiteral("Visualizzare"));
  PageControl1->addTab(TabSheet_Parametri, QStringLiteral("Parametri e Filtri"));
  PageControl1->addTab(TabSheet_Clienti, QStringLiteral("Clienti"));

  // --- Page "Visualizzare".
  QWidget* v = TabSheet_Visualizzare;
  auto* gruppoColonne =
      CreaControllo<QGroupBox>(v, "GroupBox_Colonne", QStringLiteral(" Visualizzare ... "));
  CheckListBox_Colonne = CreaControllo<QListWidget>(gruppoColonne, "CheckListBox_Colonne");
  CheckListBox_Colonne->setFlow(QListView::TopToBottom);
  // With a top-to-bottom flow, wrapping lets the entries continue in further columns beside the
  // first, so the list fits the limited height set below.
  CheckListBox_Colonne->setWrapping(true);
  CheckListBox_Colonne->setMaximumHeight(110);
  // The position in this array is the number given to Preset: 0 to 5 are the numbers
  // PresetColonneRiepilogo knows, 6 ("tutti") is handled by Preset itself. Reordering the texts
  // means reordering nomiPreset and both of those meanings.
  const QString preset[7] = {QStringLiteral("1° trimestre"), QStringLiteral("2° trimestre"),
                             QStringLiteral("3° trimestre"), QStringLiteral("4° trimestre"),
                             QStringLiteral("I° semestre"),  QStringLiteral("II° semestre"),
                             QStringLiteral("tutti")};
  const char* nomiPreset[7] = {"BitBtn_Trimestre1", "BitBtn_Trimestre2", "BitBtn_Trimestre3",
                               "BitBtn_Trimestre4", "BitBtn_Semestre1",  "BitBtn_Semestre2",
                               "BitBtn_Tutti"};
  auto* rigaPreset = new QHBoxLayout;
  for (int i = 0; i < 7; ++i) {
    BitBtn_Preset[std::size_t(i)] =
        CreaControllo<QPushButton>(gruppoColonne, nomiPreset[i], preset[i]);
    rigaPreset->addWidget(BitBtn_Preset[std::size_t(i)]);
    // The index is captured by value, so each button keeps its own number after the loop has moved
    // on.
    connect(BitBtn_Preset[std::size_t(i)], &QPushButton::clicked, this, [this, i] { Preset(i); });
  }
  platform::LayoutFinestra(gruppoColonne, {CheckListBox_Colonne, rigaPreset});
  CheckBox_EliminaNulle =
      CreaControllo<QCheckBox>(v, "CheckBox_EliminaNulle", QStringLiteral("Eliminare righe nulle"));
  CheckBox_EliminaNulle->setChecked(true);
  CheckBox_Campo = CreaControllo<QCheckBox>(
      v, "CheckBox_Campo", QStringLiteral("Visualizza anche il campo dell’anagrafica:"));
  Edit_Campo = CreaControllo<QLineEdit>(v, "Edit_Campo");
  Edit_Campo->setReadOnly(true);
  SpeedButton_Campo = CreaControllo<QToolButton>(v, "SpeedButton_Campo", QStringLiteral("..."));
  SpeedButton_Campo->setToolTip(QStringLiteral(
      "Consente di selezionare un campo dell'anagrafica ed inserirlo nella formula"));
  CheckBox_Errate = CreaControllo<QCheckBox>(
      v, "CheckBox_Errate", QStringLiteral("Visualizzare le registrazioni di prima nota errate"));
  LayoutPaginaScorrevole(
      v, platform::LayoutColonna(
             {gruppoColonne,
              platform::LayoutRiga({CheckBox_EliminaNulle, CheckBox_Errate, platform::Elastico{}}),
              platform::LayoutRiga(
                  {CheckBox_Campo, Edit_Campo, SpeedButton_Campo, platform::Elastico{}}),
              platform::Elastico{}}));

  // --- Page "Parametri e Filtri".
  QWidget* p = TabSheet_Parametri;
  CheckBox_InteroAnno = CreaControllo<QCheckBox>(p, "CheckBox_InteroAnno",
                                                 QStringLiteral("Analizzare l'intero anno"));
  CheckBox_InteroAnno->setChecked(true);
  Label_Anno =
      CreaControllo<QLabel>(p, "Label_Anno", QStringLiteral("Anno movimenti da analizzare"));
  SpinEdit_Anno = CreaControllo<QSpinBox>(p, "SpinEdit_Anno");
  SpinEdit_Anno->setRange(0, 9999);
  Label_DataA = CreaControllo<QLabel>(p, "Label_DataA",
                                      QStringLiteral("Analizzare i movimenti dal 1 Gennaio al"));
  DateEdit_A = CreaControllo<QDateEdit>(p, "DateEdit_A");
  DateEdit_A->setCalendarPopup(true);
  CheckBox_DaA = CreaControllo<QCheckBox>(p, "CheckBox_DaA", QStringLiteral("da ... a ..."));
  DateEdit_Da = CreaControllo<QDateEdit>(p, "DateEdit_Da");
  DateEdit_Da->setCalendarPopup(true);
  CheckBox_EscludiSaldi =
      CreaControllo<QCheckBox>(p, "CheckBox_EscludiSaldi", QStringLiteral("Escludi i Saldi"));
  CheckBox_EscludiSaldi->setChecked(true);
  RadioGroup_Direzione =
      new platform::GruppoRadio(p, "RadioGroup_Direzione", QStringLiteral("Selezionare solo:"),
                                {QStringLiteral("Vendite"), QStringLiteral("Acquisti")}, 2);
  RadioGroup_Direzione->ImpostaItemIndex(0);
  RadioGroup_Misura =
      new platform::GruppoRadio(p, "RadioGroup_Misura", QStringLiteral(" Analizzare "),
                                {QStringLiteral("Quantità"), QStringLiteral("Importi")}, 2);
  RadioGroup_Misura->ImpostaItemIndex(0);
  CheckBox_IvaCompresa = CreaControllo<QCheckBox>(
      p, "CheckBox_IvaCompresa", QStringLiteral("Visualizza gli importi IVA compresa"));
  auto* gruppoFiltri = CreaControllo<QGroupBox>(p, "GroupBox_Filtri", QStringLiteral(" Filtri "));
  const char* nomiCheck[4] = {"CheckBox_Nome", "CheckBox_Citta", "CheckBox_Provincia",
                              "CheckBox_Zona"};
  const char* nomiEdit[4] = {"Edit_Nome", "Edit_Citta", "Edit_Provincia", "Edit_Zona"};
  const QString didascalie[4] = {NomeElementoClienti(), QStringLiteral("Città"),
                                 QStringLiteral("Provincia"), QStringLiteral("Zona")};
  auto* grigliaFiltri = new QGridLayout;
  // Row i must stay in the order of FiltroTestoRiepilogo, since Opzioni copies box i into
  // filtri[i]. The first two rows, name and city, also get a search button and the double click
  // handled in eventFilter.
  for (int i = 0; i < 4; ++i) {
    CheckBox_Filtro[std::size_t(i)] =
        CreaControllo<QCheckBox>(gruppoFiltri, nomiCheck[i], didascalie[i]);
    Edit_Filtro[std::size_t(i)] = CreaControllo<QLineEdit>(gruppoFiltri, nomiEdit[i]);
    grigliaFiltri->addWidget(CheckBox_Filtro[std::size_t(i)], i, 0);
    grigliaFiltri->addWidget(Edit_Filtro[std::size_t(i)], i, 1);
    if (i < 2) {
      SpeedButton_Cerca[std::size_t(i)] = CreaControllo<QToolButton>(
          gruppoFiltri, i == 0 ? "SpeedButton_CercaNome" : "SpeedButton_CercaCitta",
          QStringLiteral("..."));
      grigliaFiltri->addWidget(SpeedButton_Cerca[std::size_t(i)], i, 2);
      connect(SpeedButton_Cerca[std::size_t(i)], &QToolButton::clicked, this,
              [this, i] { CercaFiltro(i); });
      Edit_Filtro[std::size_t(i)]->installEventFilter(this);
    }
  }
  CheckBox_Parziale =
      CreaControllo<QCheckBox>(gruppoFiltri, "CheckBox_Parziale", QStringLiteral("parziale"));
  CheckBox_Contenuto =
      CreaControllo<QCheckBox>(gruppoFiltri, "CheckBox_Contenuto", QStringLiteral("contenuto"));
  CheckBox_Contenuto->setChecked(true);
  CheckBox_RicLista =
      CreaControllo<QCheckBox>(gruppoFiltri, "CheckBox_RicLista", QStringLiteral("ric. lista"));
  CheckBox_Diverso =
      CreaControllo<QCheckBox>(gruppoFiltri, "CheckBox_Diverso", QStringLiteral("diverso"));
  gruppoFiltri->setLayout(platform::LayoutRiga(
      {grigliaFiltri,
       platform::LayoutColonna({CheckBox_Parziale, CheckBox_Contenuto, CheckBox_RicLista,
                                CheckBox_Diverso, platform::Elastico{}})}));
  LayoutPaginaScorrevole(
      p, platform::LayoutRiga(
             {platform::LayoutColonna({CheckBox_InteroAnno,
                                       platform::LayoutRiga({Label_Anno, SpinEdit_Anno}),
                                       platform::LayoutRiga({Label_DataA, DateEdit_A}),
                                       platform::LayoutRiga({CheckBox_DaA, DateEdit_Da}),
                                       CheckBox_EscludiSaldi, platform::Elastico{}}),
              platform::LayoutColonna({RadioGroup_Direzione, RadioGroup_Misura,
                                       CheckBox_IvaCompresa, platform::Elastico{}}),
              gruppoFiltri}));

  // --- Page "Clienti".
  const char* nomiGruppi[3] = {"GroupBox_CatCliA", "GroupBox_CatCliB", "GroupBox_CatCliC"};
  for (int g = 0; g < 3; ++g)
    Categorie[std::size_t(g)] = new GruppoCategoriaAnalisi(TabSheet_Clienti, nomiGruppi[g], g);
  RadioGroup_Clienti = new platform::GruppoRadio(
      TabSheet_Clienti, "RadioGroup_Clienti", QStringLiteral(" Clienti "),
      {QStringLiteral("nuovi"), QStringLiteral("abituali"), QStringLiteral("tutti")});
  // Item 2 is "tutti", which Opzioni turns into 'T'; the customer filter thus starts without a
  // choice between new and usual ones.
  RadioGroup_Clienti->ImpostaItemIndex(2);
  Label_MsgClienti = CreaControllo<QLabel>(TabSheet_Clienti, "Label_MsgClienti");
  LayoutPaginaScorrevole(
      TabSheet_Clienti,
      platform::LayoutColonna(
          {platform::LayoutRiga({Categorie[0], Categorie[1], Categorie[2], RadioGroup_Clienti}),
           Label_MsgClienti, platform::Elastico{}}));

  // --- The view and the buttons.
  StringGrid_Vista = new platform::Griglia(this, "StringGrid_Vista", 3, 2, 1, 0);
  ProgressBar1 = CreaControllo<QProgressBar>(this, "ProgressBar1");
  BitBtn_Calcola = CreaControllo<QPushButton>(this, "BitBtn_Calcola", QStringLiteral("Calcola"));
  BitBtn_Stampa = CreaControllo<QPushButton>(this, "BitBtn_Stampa", QStringLiteral("Stampa"));
  BitBtn_Chiudi = CreaControllo<QPushButton>(this, "BitBtn_Chiudi", QStringLiteral("Chiudi"));
  SpeedButton_Help = CreaControllo<QToolButton>(this, "SpeedButton_Help", QStringLiteral("?"));
  SpeedButton_Help->setToolTip(QStringLiteral("Help"));
  SpeedButton_Calcolatrice =
      CreaControllo<QToolButton>(this, "SpeedButton_Calcolatrice", QStringLiteral("Calc."));
  SpeedButton_Calcolatrice->setToolTip(QStringLiteral("Visualizza la calcolatrice"));
  BitBtn_Visualizza =
      CreaControllo<QPushButton>(this, "BitBtn_Visualizza", QStringLiteral("Visualizza"));
  BitBtn_RicercaPN =
      CreaControllo<QPushButton>(this, "BitBtn_RicercaPN", QStringLiteral("Ricerca P.N."));
  BitBtn_Raggruppa =
      CreaControllo<QPushButton>(this, "BitBtn_Raggruppa", QStringLiteral("Raggruppa"));
  BitBtn_Ordina = CreaControllo<QPushButton>(this, "BitBtn_Ordina", QStringLiteral("Ordina"));
  PageControl1->setMaximumHeight(260);
  platform::LayoutFinestra(
      this,
      {PageControl1, StringGrid_Vista, ProgressBar1,
       platform::LayoutRiga({SpeedButton_Help, SpeedButton_Calcolatrice, BitBtn_RicercaPN,
                             BitBtn_Ordina, BitBtn_Raggruppa, BitBtn_Visualizza,
                             platform::Elastico{}, BitBtn_Calcola, BitBtn_Stampa, BitBtn_Chiudi})});

  connect(BitBtn_Calcola, &QPushButton::clicked, this, [this] { BitBtn_CalcolaClick(); });
  connect(BitBtn_Stampa, &QPushButton::clicked, this, [this] { BitBtn_StampaClick(); });
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  connect(SpeedButton_Help, &QToolButton::clicked, this,
          [] { ApriHelp(QStringLiteral("analisi\\riepilogo_mensile_magazzino.html")); });
  connect(SpeedButton_Calcolatrice, &QToolButton::clicked, this,
          [] { ApriCalcolatrice(QString(), false); });
  connect(BitBtn_Visualizza, &QPushButton::clicked, this, [this] { CostruisciVista(); });
  connect(BitBtn_RicercaPN, &QPushButton::clicked, this, [this] { BitBtn_RicercaPNClick(); });
  connect(BitBtn_Raggruppa, &QPushButton::clicked, this, [this] { BitBtn_RaggruppaClick(); });
  connect(BitBtn_Ordina, &QPushButton::clicked, this, [this] { BitBtn_OrdinaClick(); });
  // itemChanged comes for each single entry whose tick changes. Code that changes many ticks at
  // once blocks the list's signals first, otherwise the view would be rebuilt once per entry.
  connect(CheckListBox_Colonne, &QListWidget::itemChanged, this,
          [this] { CostruisciVistaSeDiretta(); });
  connect(CheckBox_EliminaNulle, &QCheckBox::toggled, this, [this] { CostruisciVistaSeDiretta(); });
  connect(CheckBox_IvaCompresa, &QCheckBox::toggled, this, [this] { CostruisciVistaSeDiretta(); });
  // This uses clicked, not toggled: setChecked in Inizializza must not start the handler, which
  // would set the presets before the column list is filled.
  connect(CheckBox_Campo, &QCheckBox::clicked, this, [this] { CheckBox_CampoClick(); });
  connect(SpeedButton_Campo, &QToolButton::clicked, this, [this] { SpeedButton_CampoClick(); });
  connect(RadioGroup_Direzione, &platform::GruppoRadio::Cliccato, this,
          [this] { AggiornaDirezione(); });
  connect(RadioGroup_Misura, &platform::GruppoRadio::Cliccato, this, [this] { AggiornaPeriodo(); });
  connect(CheckBox_InteroAnno, &QCheckBox::toggled, this, [this] { AggiornaPeriodo(); });
  connect(CheckBox_DaA, &QCheckBox::toggled, this, [this] { AggiornaPeriodo(); });

  StringGrid_Vista->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    const platform::Griglia& g = *StringGrid_Vista;
    int testo = 0;
    if (colonna >= 3 && g.Cella(colonna, riga).contains(QLatin1Char('-')))
      testo = 255;
    else if (colonna == 15)
      testo = 128;
    else if (colonna >= 16)
      testo = 0x800000;
    int sfondo = riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
    // The totals and average rows are recognised by their description, as their row numbers move
    // with the number of articles and with the null rows left out. They are drawn darker than
    // their place in the alternating rows would give.
    const QString descrizione = g.Cella(2, riga);
    if (descrizione.contains(QStringLiteral("Totali")) ||
        descrizione.contains(QStringLiteral("Media")))
      sfondo = CambiaLuminosita(sfondo, -12);
    else if (colonna == 15)
      sfondo = CambiaLuminosita(sfondo, -6);
    const bool centro = riga == 0 || (colonna != 1 && colonna != 2);
    DisegnaCellaGriglia(g, colonna, riga, centro, false, a, sfondo, testo, -1);
  };
}

// A double click in the name or city box opens the same search as the button beside it. Returning
// true ends the event there, so the box does not also select the word under the pointer;
// everything else goes on to the base class.
bool TFormPnMAnl::eventFilter(QObject* oggetto, QEvent* evento) {
  if (evento->type() == QEvent::MouseButtonDblClick)
    for (int i = 0; i < 2; ++i)
      if (oggetto == Edit_Filtro[std::size_t(i)]) {
        CercaFiltro(i);
        return true;
      }
  return FinestraModale::eventFilter(oggetto, evento);
}

// Sets the starting state in a fixed order: the remembered field choice before the table that
// shows it, the table before the column list that takes its headers from it, and the list before
// the preset that ticks it.
void TFormPnMAnl::Inizializza() {
  SpinEdit_Anno->setValue(AnnoLavoro);
  CheckBox_Errate->setChecked(AnalisiMensileErrateOk);
  CheckBox_Campo->setChecked(AnalisiMensileCampoOk);
  CampoAnagrafica = AnalisiMensileCampo;
  AggiornaDirezione();
  PreparaGruppiCategorie(Categorie, Label_MsgClienti, nullptr);
  AggiornaCampo();
  const int scelti = CostruisciTabellaRiepilogo(Riepilogo, ArchivioArticoli,
                                                CheckBox_Campo->isChecked() ? CampoAnagrafica : 0);
  // This has to come before Preset, because CostruisciVistaSeDiretta reads the button's hidden
  // state to decide whether to rebuild. With 3000 chosen articles the button is hidden and each
  // change shows at once; with 3001 it appears and the changes wait for it.
  BitBtn_Visualizza->setVisible(scelti > ArticoliVistaDiretta);
  // The button stays disabled until a computation has put figures in the table;
  // BitBtn_CalcolaClick enables it, also after an interrupted run.
  BitBtn_Visualizza->setEnabled(false);
  RiempiColonne();
  ProgressBar1->hide();
  Preset(6);
  BitBtn_Raggruppa->hide();
  QString caption;
  PrefissoCaption(QStringLiteral("Calcolo Riepilogo Mensile Magazzino"), caption);
  setWindowTitle(caption);
  PageControl1->setCurrentWidget(TabSheet_Visualizzare);
  // Needed for long article lists, where Preset has left the view alone: the window must open with
  // the articles in the grid whatever their number.
  CostruisciVista();
  StringGrid_Vista->setCurrentCell(1, 3);
}

// Fills the list anew from the table's headers, with every entry unticked, so a caller has to set
// the ticks afterwards, as both do with Preset(6). Signals are blocked because setting flags and
// ticks would otherwise rebuild the view from a half-filled list.
void TFormPnMAnl::RiempiColonne() {
  QSignalBlocker blocco(CheckListBox_Colonne);
  CheckListBox_Colonne->clear();
  for (const QString& testo : Riepilogo.colonne) {
    auto* voce = new QListWidgetItem(testo, CheckListBox_Colonne);
    voce->setFlags(voce->flags() | Qt::ItemIsUserCheckable);
    voce->setCheckState(Qt::Unchecked);
  }
}

// Gives the ticked columns as full-table numbers in ascending order: entry 0 is column 3, the
// first month, and entry 12 is column 15, the total. Without ticks the result is empty and the
// view keeps just its three fixed columns.
std::vector<int> TFormPnMAnl::ColonneScelte() const {
  std::vector<int> colonne;
  for (int i = 0; i < CheckListBox_Colonne->count(); ++i)
    if (CheckListBox_Colonne->item(i)->checkState() == Qt::Checked) colonne.push_back(i + 3);
  return colonne;
}

// Sets all the ticks with signals blocked and then asks for one rebuild in place of up to fifteen.
// The ticks the user had set by hand are replaced, not added to.
void TFormPnMAnl::Preset(int indice) {
  {
    QSignalBlocker blocco(CheckListBox_Colonne);
    if (indice == 6) {
      const bool campo = CheckBox_Campo->isChecked();
      // Entries 0 to 12, the months and the total, are always ticked here; entries 13 and 14,
      // columns 16 and 17, follow the field check box, since without a field they have nothing to
      // show.
      for (int i = 0; i < CheckListBox_Colonne->count(); ++i)
        CheckListBox_Colonne->item(i)->setCheckState(
            i + 3 < ColonnaCampoRiepilogo || campo ? Qt::Checked : Qt::Unchecked);
    } else {
      const auto spunte = PresetColonneRiepilogo(indice);
      for (int i = 0; i < CheckListBox_Colonne->count() && i < 15; ++i)
        CheckListBox_Colonne->item(i)->setCheckState(spunte[std::size_t(i)] ? Qt::Checked
                                                                            : Qt::Unchecked);
    }
  }
  CostruisciVistaSeDiretta();
}

// The hidden state of "Visualizza" serves as the flag for a small article list. isHidden is used
// because it tells the button's own state even before the window is on screen, when isVisible
// would be false in both cases.
void TFormPnMAnl::CostruisciVistaSeDiretta() {
  if (BitBtn_Visualizza->isHidden()) CostruisciVista();
}

// Copies from the full table each time, so whatever was done to the grid alone, such as a sort, is
// lost here. The widths are fitted afterwards, because the number of columns and rows may have
// changed.
void TFormPnMAnl::CostruisciVista() {
  CostruisciVistaRiepilogo(Riepilogo, ColonneScelte(), CheckBox_EliminaNulle->isChecked(),
                           StringGrid_Vista->Modello());
  AdattaColonneIntervallo(*StringGrid_Vista, 0, StringGrid_Vista->columnCount() - 1, 0,
                          StringGrid_Vista->rowCount() - 1, -1, false);
}

void TFormPnMAnl::AggiornaCampo() {
  // A remembered position can be zero or lie beyond the fields of the present registry; the name
  // is read just for 1 to Arita, and otherwise the box stays empty.
  const bool valido = ArchivioArticoli != nullptr && CampoAnagrafica >= 1 &&
                      CampoAnagrafica <= ArchivioArticoli->Arita;
  Edit_Campo->setText(valido ? LeggiNomeCampo(ArchivioArticoli, CampoAnagrafica) : QString());
  Edit_Campo->setVisible(CheckBox_Campo->isChecked());
  SpeedButton_Campo->setVisible(CheckBox_Campo->isChecked());
}

// Updates the name box and the ticks but not the full table. A newly chosen field gets its values
// there at the next "Calcola", which sees that the table was built with another field number.
void TFormPnMAnl::CheckBox_CampoClick() {
  AggiornaCampo();
  Preset(6);
}

void TFormPnMAnl::SpeedButton_CampoClick() {
  ModificaStrutturaArchivio(ArchivioArticoli, 5);
  // The choice comes back as text in a shared variable. Empty or non-numeric text reads as 0, and
  // then the field chosen before is kept.
  const int scelto = PosCampoScelto.trimmed().toInt();
  if (scelto >= 1) {
    CampoAnagrafica = scelto;
    // The position is remembered at once, whereas the state of the two check boxes is stored when
    // the window closes.
    AnalisiMensileCampo = scelto;
  }
  CheckBox_CampoClick();
}

void TFormPnMAnl::AggiornaDirezione() {
  // Anything but item 1 counts as sales, also when no item is selected; Opzioni and CercaFiltro
  // make the same split, and the three must agree or the captions would name the wrong registry.
  const bool vendite = RadioGroup_Direzione->ItemIndex() != 1;
  const QString nome = vendite ? NomeElementoClienti() : NomeElementoFornitori();
  const QString plurale = vendite ? NomeElementiClienti() : NomeElementiFornitori();
  CheckBox_Filtro[0]->setText(nome);
  CheckBox_Filtro[0]->setToolTip(QStringLiteral("Attiva il filtro sul Nome del ") + nome);
  SpeedButton_Cerca[0]->setToolTip(QStringLiteral("Consente la ricerca nell'anagrafica ") +
                                   plurale);
  SpeedButton_Cerca[1]->setToolTip(
      QStringLiteral("Consente la ricerca della città nell'anagrafica ") + plurale);
  AggiornaPeriodo();
}

// Shows the controls that fit the chosen period, direction and measure. AggiornaDirezione calls it
// too, because the box for the opening balances depends on the direction.
void TFormPnMAnl::AggiornaPeriodo() {
  const bool intero = CheckBox_InteroAnno->isChecked();
  // Read before the visibility changes below, to tell a switch to dates from a call made for
  // another reason. isHidden gives the control's own state, so the answer also holds while another
  // page is in front.
  const bool pickerPrima = !DateEdit_A->isHidden();
  Label_Anno->setVisible(intero);
  SpinEdit_Anno->setVisible(intero);
  Label_DataA->setVisible(!intero);
  DateEdit_A->setVisible(!intero);
  CheckBox_DaA->setVisible(!intero);
  DateEdit_Da->setVisible(!intero && CheckBox_DaA->isChecked());
  Label_DataA->setText(!intero && CheckBox_DaA->isChecked()
                           ? QStringLiteral("al")
                           : QStringLiteral("Analizzare i movimenti dal 1 Gennaio al"));
  // Dates are proposed when the pickers appear, so later clicks on other options keep what the
  // user typed. With work year 2024, a year box of 2023 gives 01/01/2023 to 31/12/2023, while 2024
  // gives 01/01/2024 to the work date. A year below 1900 gives the work date for both.
  if (!intero && !pickerPrima) {
    const int anno = SpinEdit_Anno->value();
    DateEdit_A->setDate(anno < 1900 || anno == AnnoLavoro ? DataLavoroQ() : QDate(anno, 12, 31));
    DateEdit_Da->setDate(anno < 1900 ? DataLavoroQ() : QDate(anno, 1, 1));
  }
  CheckBox_EscludiSaldi->setVisible(RadioGroup_Direzione->ItemIndex() == 1);
  CheckBox_IvaCompresa->setVisible(RadioGroup_Misura->ItemIndex() == 1);
}

// Takes a snapshot of the controls for one run. The dates are copied even when the whole year is
// chosen, so interoAnno and daA have to be looked at before dataA and dataDa are used.
OpzioniRiepilogoMensile TFormPnMAnl::Opzioni() const {
  OpzioniRiepilogoMensile o;
  o.vendite = RadioGroup_Direzione->ItemIndex() != 1;
  o.importi = RadioGroup_Misura->ItemIndex() == 1;
  // A hidden check box keeps its tick, so the VAT choice is tied to amounts here; a tick left over
  // from an earlier run must not affect quantities.
  o.ivaCompresa = o.importi && CheckBox_IvaCompresa->isChecked();
  o.interoAnno = CheckBox_InteroAnno->isChecked();
  o.anno = SpinEdit_Anno->value();
  o.dataA = DateEdit_A->date();
  o.daA = !o.interoAnno && CheckBox_DaA->isChecked();
  o.dataDa = DateEdit_Da->date();
  // Copied as ticked even with sales, when the box is hidden, so the flag has a meaning only
  // together with vendite false.
  o.escludiSaldi = CheckBox_EscludiSaldi->isChecked();
  o.errate = CheckBox_Errate->isChecked();
  for (std::size_t i = 0; i < 4; ++i) {
    o.filtri[i].attivo = CheckBox_Filtro[i]->isChecked();
    o.filtri[i].testo = Edit_Filtro[i]->text().toUpper();
  }
  // The values are matched by position, so the order of the boxes here must follow the order in
  // which OpzioniFiltroTesto takes them.
  o.opzioniFiltri = {CheckBox_Parziale->isChecked(), CheckBox_Contenuto->isChecked(),
                     CheckBox_RicLista->isChecked(), CheckBox_Diverso->isChecked()};
  for (std::size_t g = 0; g < 3; ++g) o.categorie[g] = FiltroGruppoCategoria(*Categorie[g]);
  const int clienti = RadioGroup_Clienti->ItemIndex();
  o.clienti = clienti == 0 ? QLatin1Char('N') : clienti == 1 ? QLatin1Char('A') : QLatin1Char('T');
  return o;
}

// Runs the computation on the full table and then refreshes the view. The table is rebuilt first
// when the registry field differs from the one it was built with: for example, built with 0 and
// field 7 now ticked. That rebuild also resets the column ticks, as the list gets new headers.
void TFormPnMAnl::BitBtn_CalcolaClick() {
  const int campo = CheckBox_Campo->isChecked() && ArchivioArticoli != nullptr &&
                            CampoAnagrafica >= 1 && CampoAnagrafica <= ArchivioArticoli->Arita
                        ? CampoAnagrafica
                        : 0;
  if (Riepilogo.campo != campo) {
    CostruisciTabellaRiepilogo(Riepilogo, ArchivioArticoli, campo);
    RiempiColonne();
    Preset(6);
  }
  BitBtn_Raggruppa->setVisible(CheckBox_Campo->isChecked());
  // Keeps a second click from starting another run on the same table while this one is in
  // progress.
  BitBtn_Calcola->setEnabled(false);
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  AttesaInterrompibile attesa(QStringLiteral("Calcolo Riepilogo Mensile Magazzino"));
  const EsitoRiepilogo esito =
      CalcolaRiepilogoMensile(Riepilogo, Opzioni(), [this, &attesa](int fatti, int totale) {
        // A progress bar whose range is 0 to 0 shows a busy animation, hence the maximum of at
        // least 1. The value is capped because a bar ignores values outside its range.
        ProgressBar1->setMaximum(std::max(totale, 1));
        ProgressBar1->setValue(std::min(fatti, totale));
        // The answer goes back to the computation: false makes it stop, and the result is then
        // Interrotto.
        return attesa.Continua(QStringLiteral("Calcolo Riepilogo Mensile Magazzino"), fatti,
                               totale);
      });
  attesa.Chiudi();
  BitBtn_Calcola->setEnabled(true);
  // Without journal entries there is nothing new to show, so the view is not rebuilt and
  // "Visualizza" keeps its present state.
  if (esito == EsitoRiepilogo::PrimaNotaNonTrovata) {
    ProgressBar1->hide();
    return;
  }
  CostruisciVista();
  ProgressBar1->setValue(ProgressBar1->maximum());
  ProgressBar1->hide();
  BitBtn_Visualizza->setEnabled(true);
  // The partial sums are already in the view when this message appears, which tells the user not
  // to take them for the whole period.
  if (esito == EsitoRiepilogo::Interrotto)
    Avvisa(QStringLiteral("Elaborazione interrotta: i dati sono parziali"));
}

void TFormPnMAnl::BitBtn_StampaClick() {
  const auto& g = *StringGrid_Vista;
  // The totals and average rows have no code and stand two and three rows below the last article,
  // so the print goes three rows further: with 10 articles it ends at row 13. The minimum keeps it
  // inside a shorter grid.
  const int ultima = std::min(UltimaRigaConCodice(g.Modello()) + 3, g.rowCount() - 1);
  QString titolo;
  PrefissoDataStampa(titolo);
  QString caption;
  TogliPrefissoCaption(windowTitle(), caption);
  titolo += caption;
  if (CheckBox_InteroAnno->isChecked())
    titolo += QStringLiteral(" anno ") + QString::number(SpinEdit_Anno->value());
  else
    titolo += QStringLiteral(" dal 01/01 al ") +
              DateEdit_A->date().toString(QStringLiteral("dd/MM/yyyy"));
  InsiemeColonne tutte;
  for (int c = 0; c < g.columnCount(); ++c) tutte.set(std::size_t(c));
  StampaTesto(TabellaDaGriglia(g), 0, 0, g.columnCount() - 1, 0, ultima, 0, tutte, InsiemeColonne(),
              InsiemeColonne(), true, opzioniStampa_, titolo, QString());
}

void TFormPnMAnl::BitBtn_RicercaPNClick() {
  const int riga = StringGrid_Vista->currentRow();
  // The search starts with the code of the current row. On the header row, or with no current row,
  // it gets an empty code, so the heading "Codice" is not taken for an article.
  RicercaPnotaMagazzino(riga >= 1 ? StringGrid_Vista->Cella(1, riga).trimmed() : QString(),
                        QString(), false);
}

// Groups the full table itself, not the view, so the single articles do not come back by
// rebuilding the view. The button is then hidden until the next "Calcola" offers it again.
void TFormPnMAnl::BitBtn_RaggruppaClick() {
  const bool errore = RaggruppaRiepilogo(Riepilogo);
  {
    QSignalBlocker blocco(CheckListBox_Colonne);
    for (int i = 0; i < CheckListBox_Colonne->count(); ++i)
      if (Riepilogo.tabella.Cella(i + 3, 0).trimmed().isEmpty())
        CheckListBox_Colonne->item(i)->setCheckState(Qt::Unchecked);
  }
  SegnalaDatiErrati(errore, QString());
  CostruisciVista();
  BitBtn_Raggruppa->hide();
}

void TFormPnMAnl::BitBtn_OrdinaClick() {
  const int colonna = std::max(StringGrid_Vista->currentColumn(), 0);
  const int ultima = UltimaRigaConCodice(StringGrid_Vista->Modello());
  // No row with a code means no articles to sort.
  if (ultima < 1) return;
  // The range ends at the last row with a code, which keeps the totals and average rows at the
  // bottom. Only the grid is sorted, so the order lasts until the view is next rebuilt.
  OrdinaGriglia(*StringGrid_Vista, QStringLiteral("Ordina ") + windowTitle(), QString(), colonna, 0,
                1, ultima, 2, colonna >= 3 && colonna <= 15 ? 1 : 0, 0, false);
}

void TFormPnMAnl::CercaFiltro(int indice) {
  RecArchivio* archivio =
      RadioGroup_Direzione->ItemIndex() == 1 ? ArchivioFornitori : ArchivioClienti;
  if (archivio == nullptr) return;
  QLineEdit* e = Edit_Filtro[std::size_t(indice)];
  // The name search works on field 1 of the chosen registry and the city search on field 4, for
  // customers and suppliers alike.
  const int campo = indice == 0 ? 1 : 4;
  QString scelto;
  // With the list option the choice is added to the text already there: "ROMA" and then "MILANO"
  // gives "ROMA MILANO", and a blank choice is ignored. Otherwise the present text is passed to
  // the search and the choice replaces it.
  if (CheckBox_RicLista->isChecked()) {
    if (ScegliElementoArchivio(campo, archivio, QString(), scelto, false) &&
        !scelto.trimmed().isEmpty())
      e->setText((e->text() + QLatin1Char(' ') + scelto).trimmed());
  } else if (ScegliElementoArchivio(campo, archivio, e->text(), scelto, false)) {
    e->setText(scelto);
  }
}

// Checks the access rights, lets the user select the articles and then shows the window. Each step
// can end the call without a message from here.
void ApriRiepilogoMensileMagazzino() {
  RecArchivio* articoli = ArchivioArticoli;
  if (articoli == nullptr) return;
  if (!ControllaAccesso(ModuloAccessoArchivio(AArticoli78), false, true) ||
      !ControllaAccesso(12, false, true) || !ControllaAccesso(15, false, true))
    return;
  if (!RicercaElementi(articoli,
                       NomeElementiArticoli() + QStringLiteral(" su cui effettuare il calcolo"),
                       false, true, false, false, false, false))
    return;
  // The selection flags are what the table is built from, so with none set there would be no
  // article rows and the window is not opened.
  if (ContaSelezionati(articoli->PE) == 0) return;
  TFormPnMAnl finestra;
  finestra.Inizializza();
  platform::MostraModale(finestra);
  // Read after the modal window has closed but while the object still exists. The choices are kept
  // whichever way the user left the window, and Inizializza restores them next time.
  AnalisiMensileErrateOk = finestra.CheckBox_Errate->isChecked();
  AnalisiMensileCampoOk = finestra.CheckBox_Campo->isChecked();
}

}  // namespace qo

/*
 * Builds the modal window that analyses issued documents, turns its controls into analysis
 * parameters, and feeds the run that fills the grid and chart. ParametriDaFinestra is the one
 * place where the controls become a ParametriAnalisiDocumenti; reading, grouping and measure
 * naming each call it afresh, so they follow the controls as they stand at that moment. The member
 * stato_ carries the results between steps: LeggiRighe fills it, RaggruppaRighe groups from it,
 * and DopoRiempimento and the counters read it, so the steps need that order. ScriviParametri and
 * LeggiParametri store and restore the whole setup as a positional list, and must change together.
 */
#include "analysis/analysis_windows.h"
#include "analysis/documents/documents_memory.h"
#include "analysis/documents/documents_window_parts.h"
#include "analysis/documents/documents_windows.h"
#include "analysis/frame/run_progress.h"
#include "documents/store/document_access.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/services/registry_services.h"
#include "registry/windows/categories.h"

#include <QCheckBox>
#include <QComboBox>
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

using platform::CreaControllo;
using platform::LayoutColonna;
using platform::LayoutRiga;
using namespace analisi_doc;

namespace {

// The category kinds of the groups, in the order of TFormvStatisFatt::Gruppi.
constexpr int kTipiGruppi[7] = {0, 1, 2, 3, 4, 5, 6};

// Returns one entry for each grouping number from 1 to NumRaggruppamentiDoc, in order, so the
// entry for grouping k sits at index k - 1. The rest of the class relies on this when it turns the
// combo index into a grouping number by adding 1.
std::vector<VoceRaggruppamento> VociRaggruppamento(bool vendita) {
  std::vector<VoceRaggruppamento> voci;
  // The order is tied to the grouping numbers: the first entry belongs to grouping 4 and the last
  // to grouping 11. Inserting a value here shifts the meaning of those after it.
  constexpr RaggruppamentoTempo tempi[] = {
      RaggruppamentoTempo::TotaliMese, RaggruppamentoTempo::GiornoSettimana,
      RaggruppamentoTempo::Quindicina, RaggruppamentoTempo::Mese,
      RaggruppamentoTempo::Trimestre,  RaggruppamentoTempo::Semestre,
      RaggruppamentoTempo::Anno,       RaggruppamentoTempo::NuoviAbituali};
  for (int k = 1; k <= NumRaggruppamentiDoc; ++k) {
    VoceRaggruppamento v;
    v.nome = NomeRaggruppamentoDocumenti(k, vendita);
    // Grouping 4 takes tempi[0], TotaliMese; grouping 7 takes tempi[3], Mese; grouping 11 takes
    // tempi[7], NuoviAbituali. Numbers outside 4 to 11 keep the default value of the field, except
    // 22, which is set on its own below because it is not next to the others.
    if (k >= 4 && k <= 11) v.tempo = tempi[k - 4];
    if (k == 22) v.tempo = RaggruppamentoTempo::Giorno;
    voci.push_back(v);
  }
  return voci;
}

}  // namespace

// Creates all the controls first, then connects the signals, then calls the refresh methods by
// hand, and loads the saved default last. The order matters: the refresh methods use the filters,
// groups and conditions, and LeggiParametri can select an entry only in a combo that already has
// items.
TFormvStatisFatt::TFormvStatisFatt(int tipoDocumento, QWidget* genitore)
    : FinestraAnalisi(genitore, "TFormvStatisFatt", QStringLiteral("Analisi Documenti Emessi")) {
  // --- "Dati".
  auto* dati = new QWidget(this);
  dati->setObjectName(QStringLiteral("TabSheet_Dati"));
  CreaSceltaTipoEBollettari(dati, tipoDocumento, 80, ComboTipi, GroupBollettari, ListaBollettari);
  CheckPeriodoAnnuo = CreaControllo<QCheckBox>(
      dati, "CheckPeriodoAnnuo", QStringLiteral("Per ogni anno analizzare solo il periodo dal"));
  SpinGgDa = platform::CreaCasellaNumero(dati, "SpinGgDa", 1, 31, 1);
  SpinMmDa = platform::CreaCasellaNumero(dati, "SpinMmDa", 1, 12, 1);
  // The yearly period ends by default on the working day and month; a value below 1 counts as not
  // set and gives 31 and 12 instead.
  SpinGgA =
      platform::CreaCasellaNumero(dati, "SpinGgA", 1, 31, GiornoLavoro >= 1 ? GiornoLavoro : 31);
  SpinMmA = platform::CreaCasellaNumero(dati, "SpinMmA", 1, 12, MeseLavoro >= 1 ? MeseLavoro : 12);
  ComboFonte = CreaControllo<QComboBox>(dati, "ComboFonte");
  ComboFonte->addItems({QStringLiteral("Dettaglio documento"), QStringLiteral("Totale documento"),
                        QStringLiteral("N. di doc. emessi")});
  // Set before the signal is connected, so ComboFonteChange does not run here; the explicit call
  // near the end of the constructor fills ComboCalcolo for this choice.
  ComboFonte->setCurrentIndex(1);
  ComboCalcolo = CreaControllo<QComboBox>(dati, "ComboCalcolo");
  CheckLire = CreaControllo<QCheckBox>(dati, "CheckLire",
                                       QStringLiteral("Convertire da Lire a Euro se magg. di"));
  CheckSomma =
      CreaControllo<QCheckBox>(dati, "CheckSomma", QStringLiteral("Somma ai dati precedenti"));
  CheckCodice =
      CreaControllo<QCheckBox>(dati, "CheckCodice", QStringLiteral("Visualizza anche il codice"));
  CheckUtilizzaCategorie = CreaControllo<QCheckBox>(dati, "CheckUtilizzaCategorie",
                                                    QStringLiteral("utilizza categorie"));
  auto etichetta = [](QWidget* g, const char* nome, const QString& testo) {
    return CreaControllo<QLabel>(g, nome, testo);
  };
  LabelMovimenti = CreaControllo<QLabel>(dati, "LabelMovimenti", QStringLiteral("Movimenti"));
  LabelAnalizzati = CreaControllo<QLabel>(dati, "LabelAnalizzati", QStringLiteral("Analizzati: "));
  BtnDefault = CreaControllo<QPushButton>(dati, "BtnDefault", QStringLiteral("Default"));
  BtnDefault->setToolTip(QStringLiteral(
      "Consente di memorizzare l’attuale parametrizzazione in quella di default da presentare "
      "ogni volta che si accede a questa finestra"));
  // The frame's pages stand beside the grid, narrow and tall: one control or two per row.
  platform::LayoutFinestra(
      dati,
      {LayoutRiga({etichetta(dati, "LabelTipi", QStringLiteral("Documenti da analizzare:")),
                   ComboTipi, platform::Elastico{}}),
       GroupBollettari, PannelloPeriodo, CheckPeriodoAnnuo,
       LayoutRiga({SpinGgDa, SpinMmDa, etichetta(dati, "LabelPeriodoAl", QStringLiteral("al")),
                   SpinGgA, SpinMmA, platform::Elastico{}}),
       LayoutRiga({etichetta(dati, "LabelFonte", QStringLiteral(" Utilizzare il ...")), ComboFonte,
                   platform::Elastico{}}),
       LayoutRiga({etichetta(dati, "LabelCalcolo", QStringLiteral(" calcolando ... ")),
                   ComboCalcolo, platform::Elastico{}}),
       etichetta(dati, "LabelRaggruppamento", QStringLiteral("Risultati raggruppati per:")),
       LayoutRiga({ComboBox_Raggruppamento, CheckBox_Anno4Cifre, platform::Elastico{}}), CheckLire,
       LayoutRiga({CheckSomma, CheckCodice, platform::Elastico{}}), CheckUtilizzaCategorie,
       LayoutRiga({LabelMovimenti, LabelAnalizzati, platform::Elastico{}, BtnDefault}),
       platform::Elastico{}});

  // --- "Filtri".
  auto* filtri = new QWidget(this);
  filtri->setObjectName(QStringLiteral("TabSheet_Filtri"));
  QWidget* testi = CreaFiltriTesto(filtri, Filtri, CheckParziale, CheckContenuto, CheckRicLista,
                                   CheckDiverso, ContropartiDelTipoScelto(ComboTipi));
  QWidget* condizioni = CreaCondizioniTestata(filtri, Condizione1, Condizione2);
  platform::LayoutFinestra(filtri, {testi, condizioni, platform::Elastico{}});

  // --- Counterparts: the customers choice, the multi-category list, the customer groups.
  auto* clienti = new QWidget(this);
  clienti->setObjectName(QStringLiteral("TabSheet_Clienti"));
  ComboClienti = CreaControllo<QComboBox>(clienti, "ComboClienti");
  ComboClienti->addItems(
      {QStringLiteral("nuovi"), QStringLiteral("abituali"), QStringLiteral("tutti")});
  ComboClienti->setCurrentIndex(2);
  auto* gruppoClienti =
      CreaControllo<QGroupBox>(clienti, "GroupClienti", QStringLiteral(" Clienti "));
  platform::LayoutFinestra(gruppoClienti, {ComboClienti});
  // The frame's "Multi-categorie da analizzare" list, on this page.
  CheckListBox_MultiCategorie->setParent(clienti);
  CheckListBox_MultiCategorie->setMaximumHeight(140);
  static const char* const nomiGruppi[7] = {
      "GroupCatClienteA",  "GroupCatClienteB",  "GroupCatClienteC",    "GroupCatArticoloA",
      "GroupCatArticoloB", "GroupCatArticoloC", "GroupCatMerceologica"};
  auto* prodotti = new QWidget(this);
  prodotti->setObjectName(QStringLiteral("TabSheet_Prodotti"));
  // Groups 0 to 2 are created on the counterparts page and 3 to 6 on the products page. The same
  // index links a group to its name, its category kind, its field in FiltriCategorieDaGruppi and
  // its place in the parameter file, so the order cannot be changed in one place alone.
  for (int i = 0; i < 7; ++i)
    Gruppi[static_cast<std::size_t>(i)] =
        new GruppoCategoriaAnalisi(i < 3 ? clienti : prodotti, nomiGruppi[i], kTipiGruppi[i]);
  auto* msgClienti = CreaControllo<QLabel>(clienti, "LabelMsgClienti");
  auto* msgProdotti = CreaControllo<QLabel>(prodotti, "LabelMsgProdotti");
  const bool prodottiVisti = PreparaGruppiCategorie(Gruppi, msgClienti, msgProdotti).articoli;
  platform::LayoutFinestra(
      clienti, {gruppoClienti, Gruppi[0], Gruppi[1], Gruppi[2], msgClienti,
                etichetta(clienti, "LabelMulti", QStringLiteral("Multi-categorie da analizzare")),
                CheckListBox_MultiCategorie, platform::Elastico{}});
  CheckModifica = CreaControllo<QCheckBox>(prodotti, "CheckModifica", QStringLiteral("Modifica"));
  CheckModifica->setToolTip(
      QStringLiteral("Consente la modifica dei filtri sulle categorie dei prodotti; di conseguenza "
                     "nell’elaborazione analizzerà il dettaglio dei documenti"));
  // The box unlocks the article category filters, so it is shown only when PreparaGruppiCategorie
  // reports article groups.
  CheckModifica->setVisible(prodottiVisti);
  msgProdotti->setWordWrap(true);
  msgClienti->setWordWrap(true);
  platform::LayoutFinestra(prodotti, {Gruppi[6], Gruppi[3], Gruppi[4], Gruppi[5], CheckModifica,
                                      msgProdotti, platform::Elastico{}});

  // The counterparts page must stay third: AggiornaTipoDocumento renames the tab at index 2 when
  // the document type changes.
  AggiungiPagina(dati, QStringLiteral("Dati"));
  AggiungiPagina(filtri, QStringLiteral("Filtri"));
  AggiungiPagina(clienti, NomeElementiClienti());
  AggiungiPagina(prodotti, NomeElementiArticoli());
  AggiungiPaginaUscita(QStringLiteral("Opzioni"));

  // RaggrMeseDoc is a grouping number counted from 1, while the combo index starts at 0, hence the
  // - 1.
  ImpostaRaggruppamenti(VociRaggruppamento(DocDiVendita(TipoDocumento())), RaggrMeseDoc - 1);
  connect(ComboTipi, &QComboBox::currentIndexChanged, this,
          [this] { AggiornaTipoDocumento(false); });
  // Ticking a series in the list does not refresh the window by itself. Opening the filters page
  // does, so the condition fields are brought up to date before the user sees them; if nothing
  // relevant changed, AggiornaTipoDocumento returns at once.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this, filtri](int) {
    if (PageControl1->currentWidget() == filtri) AggiornaTipoDocumento(false);
  });
  connect(ComboFonte, &QComboBox::currentIndexChanged, this, &TFormvStatisFatt::ComboFonteChange);
  connect(CheckModifica, &QCheckBox::toggled, this, &TFormvStatisFatt::CheckModificaClick);
  connect(BtnDefault, &QPushButton::clicked, this, &TFormvStatisFatt::SalvaDefault);
  // "utilizza categorie" is offered only while the title is made automatically.
  connect(CheckBox_CreaTitolo, &QCheckBox::toggled, CheckUtilizzaCategorie, &QWidget::setVisible);
  // The four day and month boxes follow the tick. The signal fires only on a change, so the
  // unticked starting state is applied separately by disabling them further down.
  connect(CheckPeriodoAnnuo, &QCheckBox::toggled, this, [this](bool on) {
    for (QSpinBox* s : {SpinGgDa, SpinMmDa, SpinGgA, SpinMmA}) s->setEnabled(on);
  });
  // While the results are added to the previous ones, the two dates cannot be edited directly.
  connect(CheckSomma, &QCheckBox::toggled, this, [this](bool on) {
    PannelloPeriodo->DateTimePicker_Da->setEnabled(!on);
    PannelloPeriodo->DateTimePicker_A->setEnabled(!on);
  });
  // "Dividere ..." and "Convertire ..." share the number box: ticking one hides the other.
  auto disponi = [this] {
    // The two boxes exclude each other through visibility: with CheckLire ticked, CheckBox_Dividi
    // is hidden, and the reverse. The number box shows when either is ticked, and its text then
    // serves as lira threshold or as divisor. CheckLire also stays hidden when
    // ComandiConversioneMonetaOk is false.
    CheckLire->setVisible(ComandiConversioneMonetaOk && !CheckBox_Dividi->isChecked());
    CheckBox_Dividi->setVisible(!CheckLire->isChecked());
    Edit_Divisore->setVisible(CheckLire->isChecked() || CheckBox_Dividi->isChecked());
  };
  connect(CheckLire, &QCheckBox::toggled, this, disponi);
  connect(CheckBox_Dividi, &QCheckBox::toggled, this, disponi);
  connect(RadioGroup_Grafico, &platform::GruppoRadio::Cliccato, this,
          [this] { AggiornaContatori(); });
  for (QSpinBox* s : {SpinGgDa, SpinMmDa, SpinGgA, SpinMmA}) s->setEnabled(false);
  // The remembered period is used only when both dates are valid; otherwise the panel keeps its
  // own.
  if (DataDaAnalisiDocumenti.isValid() && DataAAnalisiDocumenti.isValid())
    PannelloPeriodo->Imposta(DataDaAnalisiDocumenti, DataAAnalisiDocumenti);
  // None of these handlers has run yet, since the controls were set up before their signals were
  // connected. Each is called once so that visibility, calculation list, series list, groupings
  // and conditions agree with the starting choices.
  disponi();
  ComboFonteChange();
  AggiornaTipoDocumento(true);
  CaricaDefault();
  PreparaFinestra();
  QString caption;
  PrefissoCaption(QStringLiteral("Analisi Documenti Emessi"), caption);
  setWindowTitle(caption);
  PageControl1->setCurrentIndex(0);
}

// Document types count from 1 and combo rows from 0. With no row selected the index is -1 and the
// result is 0.
int TFormvStatisFatt::TipoDocumento() const {
  return ComboTipi->currentIndex() + 1;
}

// Realigns everything that depends on the document type: series list, tooltips, tab title,
// grouping names and condition fields. The last type and first ticked series handled are kept in
// tipoRiferito_ and serieRiferita_, so repeated calls cost little; forzato skips that test, for
// the first fill and after loading parameters.
void TFormvStatisFatt::AggiornaTipoDocumento(bool forzato) {
  const int tipo = TipoDocumento();
  const std::vector<int> serie = SerieScelte(*ListaBollettari, tipo);
  // Only the first ticked series is compared with the last one handled; -1 stands for no series
  // ticked.
  const int prima = serie.empty() ? -1 : serie.front();
  if (!forzato && tipo == tipoRiferito_ && prima == serieRiferita_) return;
  // The series list is rebuilt only for a new type or a forced call. If the type is the same, the
  // present ticks are passed on as a schema; for a different type an empty schema is passed,
  // because the old ticks belong to another type's series.
  if (tipo != tipoRiferito_ || forzato)
    RiempiListaBollettari(*GroupBollettari, *ListaBollettari, tipo,
                          tipo == tipoRiferito_ ? SchemaBollettari(*ListaBollettari) : QString());
  const bool vendita = DocDiVendita(tipo);
  const QString elemento = vendita ? NomeElementoClienti() : NomeElementoFornitori();
  const QString elementi = vendita ? NomeElementiClienti() : NomeElementiFornitori();
  for (QWidget* w :
       {static_cast<QWidget*>(Filtri[2].attivo), static_cast<QWidget*>(Filtri[2].testo)})
    w->setToolTip(QStringLiteral("Filtro sul nome del ") + elemento);
  PageControl1->setTabText(2, elementi);
  // Grouping 19 is named after the counterparts of the type.
  const int scelto = ComboBox_Raggruppamento->currentIndex();
  ImpostaRaggruppamenti(VociRaggruppamento(vendita), scelto >= 0 ? scelto : RaggrMeseDoc - 1);
  RiempiCampiCondizioni(Condizione1, Condizione2, tipo, StatisticheFiltroTestata);
  tipoRiferito_ = tipo;
  // Read again rather than reusing prima, because refilling the list above may have changed the
  // ticks.
  serieRiferita_ = SerieScelte(*ListaBollettari, tipo).empty()
                       ? -1
                       : SerieScelte(*ListaBollettari, tipo).front();
  AggiornaContatori();
}

// Rebuilds the calculation list for the chosen source and enables the article filters only for
// source 0, the document rows. It runs on each change of ComboFonte, including changes made by
// CheckModificaClick, Elabora and LeggiParametri.
void TFormvStatisFatt::ComboFonteChange() {
  const int fonte = ComboFonte->currentIndex();
  const int scelto = std::max(ComboCalcolo->currentIndex(), 0);
  // Signals stay blocked while the list is emptied and refilled, so that listeners do not react to
  // the passing index changes.
  ComboCalcolo->blockSignals(true);
  ComboCalcolo->clear();
  if (fonte == 0)
    ComboCalcolo->addItems({QStringLiteral("l'imponibile"), QStringLiteral("il totale"),
                            QStringLiteral("la quantità"), QStringLiteral("il margine")});
  else
    ComboCalcolo->addItems({QStringLiteral("l'imponibile"), QStringLiteral("il totale")});
  // Keeps the choice if the new list has it, otherwise wraps it into range. Going from four
  // entries to two, index 3 (margin) becomes 3 % 2 = 1, the total, and index 2 (quantity) becomes
  // 0, the taxable amount; 0 and 1 stay as they are.
  ComboCalcolo->setCurrentIndex(scelto % ComboCalcolo->count());
  ComboCalcolo->blockSignals(false);
  // Source 2 counts the documents, so there is no amount to choose.
  ComboCalcolo->setEnabled(fonte < 2);
  // The article category groups and the article filters work on the rows only.
  for (int i = 3; i < 7; ++i) {
    GruppoCategoriaAnalisi* g = Gruppi[static_cast<std::size_t>(i)];
    if (g == nullptr) continue;
    g->setEnabled(fonte == 0);
    // Resets the choice as well as disabling the group, so that a category filter set earlier does
    // not go on acting from a disabled control. Filters 0 and 1 are unticked below for the same
    // reason.
    if (fonte != 0) g->ImpostaScelta(0);
  }
  for (int i : {0, 1}) {
    Filtri[static_cast<std::size_t>(i)].attivo->setVisible(fonte == 0);
    Filtri[static_cast<std::size_t>(i)].testo->setVisible(fonte == 0);
    if (fonte != 0) Filtri[static_cast<std::size_t>(i)].attivo->setChecked(false);
  }
  AggiornaContatori();
}

// Article category filters need the document rows, so ticking the box selects source 0 and locks
// the combo. If the source really changes, the signal runs ComboFonteChange, which enables the
// groups. Unticking only unlocks the combo; the source stays at 0 until the user changes it.
void TFormvStatisFatt::CheckModificaClick() {
  if (CheckModifica->isChecked()) {
    ComboFonte->setCurrentIndex(0);
    ComboFonte->setEnabled(false);
  } else {
    ComboFonte->setEnabled(true);
  }
}

FiltriCategorie TFormvStatisFatt::FiltriCategorieDaGruppi() const {
  FiltriCategorie f;
  // The fields are listed in the order of Gruppi, so campi[i] always belongs to group i.
  FiltroCategoriaAnalisi* campi[7] = {&f.clienteA,  &f.clienteB,  &f.clienteC,    &f.articoloA,
                                      &f.articoloB, &f.articoloC, &f.merceologica};
  for (std::size_t i = 0; i < 7; ++i) {
    const GruppoCategoriaAnalisi* g = Gruppi[i];
    // isHidden is true only for a group hidden explicitly, not for one on a tab page that is not
    // in front. Testing isVisible instead would drop the filters of the pages behind the current
    // one. A skipped group leaves its filter at the default values.
    if (g == nullptr || g->isHidden()) continue;
    campi[i]->scelta = static_cast<SceltaCategoria>(g->Scelta());
    campi[i]->testo = g->TestoFiltro();
    campi[i]->diverso = g->CheckBox_Diverso->isChecked();
  }
  f.clienti = static_cast<SceltaClienti>(std::clamp(ComboClienti->currentIndex(), 0, 2));
  return f;
}

// Takes a snapshot of the controls without changing them. Callers may adjust the copy, as
// LeggiRighe does with the period.
ParametriAnalisiDocumenti TFormvStatisFatt::ParametriDaFinestra() const {
  ParametriAnalisiDocumenti p;
  ScansioneDoc& s = p.scansione;
  s.tipo = TipoDocumento();
  s.serie = SerieScelte(*ListaBollettari, s.tipo);
  const QDate da = PannelloPeriodo->Da(), a = PannelloPeriodo->A();
  s.giornoDa = da.day();
  s.meseDa = da.month();
  s.annoDa = da.year();
  s.giornoA = a.day();
  s.meseA = a.month();
  s.annoA = a.year();
  s.periodoAnnuo = CheckPeriodoAnnuo->isChecked();
  // The day and month limits are copied even when the yearly period is off; periodoAnnuo carries
  // the state of the box.
  s.ggPeriodoDa = SpinGgDa->value();
  s.mmPeriodoDa = SpinMmDa->value();
  s.ggPeriodoA = SpinGgA->value();
  s.mmPeriodoA = SpinMmA->value();
  s.condizioni = LeggiCondizioni(Condizione1, Condizione2);
  // The enum values must follow the order of the combo entries. The clamp turns an index of -1
  // into 0, the document rows.
  p.fonte = static_cast<FonteAnalisi>(std::clamp(ComboFonte->currentIndex(), 0, 2));
  p.calcolo = static_cast<CalcoloAnalisi>(std::max(ComboCalcolo->currentIndex(), 0));
  p.raggruppamento = ComboBox_Raggruppamento->currentIndex() + 1;
  p.convertiLire = CheckLire->isChecked();
  const QString numero = Edit_Divisore->text().trimmed();
  double soglia = 0;
  // The threshold is read only when lira conversion is on, since the same box may hold a divisor.
  // An empty text or a failed conversion gives a threshold of 0, with no message.
  if (p.convertiLire && !numero.isEmpty() && !ConvertiNumeroCopia(numero, soglia, 10)) soglia = 0;
  p.sogliaLire = soglia;
  p.filtriTesto =
      LeggiFiltriTesto(Filtri, CheckParziale, CheckContenuto, CheckRicLista, CheckDiverso);
  p.filtriCategorie = FiltriCategorieDaGruppi();
  p.multiCategorie = MultiCategorieSpuntate();
  p.visualizzaCodice = CheckCodice->isChecked();
  p.anno4Cifre = CheckBox_Anno4Cifre->isChecked();
  p.togliVuote = CheckBox_TogliVuote->isChecked();
  p.sommaPrecedenti = CheckSomma->isChecked();
  return p;
}

// Checks access for the chosen type, settles the controls, remembers the period and conditions,
// then hands over to the base run. Control changes must come before that call, because LeggiRighe
// and RaggruppaRighe read the window again and do not receive the snapshot taken here.
void TFormvStatisFatt::Elabora() {
  const int tipo = TipoDocumento();
  if (!ControllaAccesso(ModuloAccessoDocumento(tipo), false, true)) return;
  const ParametriAnalisiDocumenti p = ParametriDaFinestra();
  // A grouping that needs the rows moves the source to the document detail, and the signal refills
  // ComboCalcolo at once. The measure survives, since indexes 0 and 1 mean the same in both lists.
  // When adding to previous results the source is left alone.
  if (!p.sommaPrecedenti && RaggruppamentoRichiedeRighe(p.raggruppamento, p.multiCategorie) &&
      ComboFonte->currentIndex() != 0)
    ComboFonte->setCurrentIndex(0);
  Filtri[2].testo->setText(SpaziPerSeparatori(Filtri[2].testo->text()));
  AnnoAnalisiDocumenti = PannelloPeriodo->SpinEdit_Anno->value();
  DataDaAnalisiDocumenti = PannelloPeriodo->Da();
  DataAAnalisiDocumenti = PannelloPeriodo->A();
  MemorizzaCondizioni(Condizione1, Condizione2);
  FinestraAnalisi::Elabora();
  AggiornaContatori();
}

// Reads the documents of the given period into stato_ and returns false when the reading did not
// complete. The period passed in replaces the one from the window, while the other parameters
// still come from the controls.
bool TFormvStatisFatt::LeggiRighe(const PeriodoAnalisi& periodo) {
  ParametriAnalisiDocumenti p = ParametriDaFinestra();
  p.scansione.giornoDa = periodo.giornoDa;
  p.scansione.meseDa = periodo.meseDa;
  p.scansione.annoDa = periodo.annoDa;
  p.scansione.giornoA = periodo.giornoA;
  p.scansione.meseA = periodo.meseA;
  p.scansione.annoA = periodo.annoA;
  AttesaInterrompibile attesa(QStringLiteral("Inizio Elaborazione"));
  // The callback passes each progress text to the wait window and returns its answer to the
  // reader, which is how a request to stop reaches the reading loop.
  const bool completo = LeggiListaDocumenti(
      p, stato_, [&attesa](const QString& testo) { return attesa.Continua(testo, 0, 0); });
  stato_.interrotto = !completo;
  if (completo) attesa.Continua(QStringLiteral("Calcolo Dati"), 0, 0);
  return completo;
}

void TFormvStatisFatt::RaggruppaRighe(RaggruppatoreAnalisi& raggruppatore) {
  const ParametriAnalisiDocumenti p = ParametriDaFinestra();
  // When adding to previous results, the grouping and category filters of the earlier run stay in
  // stato_. A new run replaces them, and this must happen before the grouping call, which receives
  // stato_.
  if (!p.sommaPrecedenti) {
    stato_.raggruppamento = p.raggruppamento;
    stato_.filtriCategorie = p.filtriCategorie;
  }
  RaggruppaNodiDocumenti(p, stato_, raggruppatore);
}

void TFormvStatisFatt::DopoRiempimento(int ultimaRiga) {
  // The table keeps the codes of the customers and articles; the grid shows their names.
  const int k = stato_.raggruppamento;
  // Uses the grouping stored with the results, not the combo, which may show something else when
  // results are added to earlier ones.
  if (k != RaggrControparteDoc && k != RaggrArticoloDoc) return;
  const RecArchivio* controparti =
      DocDiVendita(TipoDocumento()) ? ArchivioClienti : ArchivioFornitori;
  // Row 0 is skipped, so the labels start at row 1. Each code in column 0 is overwritten by its
  // label, so this pass expects a freshly filled grid that still holds the codes.
  for (int r = 1; r <= ultimaRiga; ++r)
    JvSg->ImpostaCella(
        0, r,
        EtichettaMostrataDocumenti(JvSg->Cella(0, r), k, controparti, CheckCodice->isChecked()));
}

// Names the measure from the effective source, not from the combo alone. CodiceFormatoMisura uses
// the same pair of values, so name and number format stay matched.
QString TFormvStatisFatt::NomeMisura() const {
  const ParametriAnalisiDocumenti p = ParametriDaFinestra();
  return NomeMisuraDocumenti(FonteEffettiva(p), p.calcolo);
}

int TFormvStatisFatt::CodiceFormatoMisura() const {
  const ParametriAnalisiDocumenti p = ParametriDaFinestra();
  return CodiceFormatoMisuraDocumenti(FonteEffettiva(p), p.calcolo);
}

// For the average and moving average charts the length is the number of chart rows; for the other
// modes it depends on the grouping number, which is the combo index plus 1.
int TFormvStatisFatt::PuntiSerieMultipla() const {
  const ModoGrafico modo = ModoGraficoScelto();
  if (modo == ModoGrafico::ValoriMedi || modo == ModoGrafico::MediaMobile)
    return static_cast<int>(RigheGrafico(true).size());
  return LunghezzaSerieDocumenti(ComboBox_Raggruppamento->currentIndex() + 1);
}

QString TFormvStatisFatt::CaptionAnalisi() const {
  return u'"' + NomeTipoDocumentoPlurale(TipoDocumento()) + QStringLiteral("\" ") + TestoPeriodo();
}

QString TFormvStatisFatt::PaginaHelp() const {
  return QStringLiteral("analisi\\analisi_fatturato.html");
}

QString TFormvStatisFatt::SottotitoloStampa() const {
  return QStringLiteral("Clienti: ") + QString::number(stato_.clienti) +
         QStringLiteral("  Movimenti: ") + QString::number(stato_.movimenti);
}

QString TFormvStatisFatt::TestoRaggruppamentoTitolo() const {
  if (!CheckUtilizzaCategorie->isChecked()) return ComboBox_Raggruppamento->currentText();
  // "Analisi x " + the grouping, "/" + the category of each group on "una sola cat. ", and the
  // measure in brackets.
  QString testo = QStringLiteral("Analisi x ") + ComboBox_Raggruppamento->currentText();
  for (const GruppoCategoriaAnalisi* g : Gruppi) {
    if (g->isHidden() || g->Scelta() != 1) continue;
    // In this choice the filter text is read as a category number; text that is not a whole number
    // gives 0.
    const int numero = g->TestoFiltro().toInt();
    testo +=
        u'/' + CategoriaConNumero(g->TipoCategoria(), numero, CheckCodice->isChecked() ? 0 : 2);
  }
  return testo + QStringLiteral(" [") + NomeMisura() + u']';
}

bool TFormvStatisFatt::SommaAiPrecedenti() const {
  return CheckSomma->isChecked();
}

// The counts come from stato_, so they describe the last reading, while the counterpart name
// follows the type now selected.
void TFormvStatisFatt::AggiornaContatori() {
  LabelMovimenti->setText(QStringLiteral("Movimenti ") + QString::number(stato_.movimenti));
  const bool vendita = DocDiVendita(TipoDocumento());
  LabelAnalizzati->setText(QStringLiteral("Analizzati: ") +
                           (vendita ? NomeElementiClienti() : NomeElementiFornitori()) + u' ' +
                           QString::number(stato_.clienti));
}

// --- The parameter file "~07", in the order of its lines.

void TFormvStatisFatt::ScriviParametri(RigheParametriAnalisi& r) const {
  // The list has no field names: each value is known only by its position. Any value added,
  // removed or moved here needs the same change in LeggiParametri, and parameter files already
  // saved would then be read out of step.
  const auto filtro = [&](int i) { return Filtri[static_cast<std::size_t>(i)]; };
  const auto gruppo = [&](int i) { return Gruppi[static_cast<std::size_t>(i)]; };
  // Groups: 0-2 customer A, B, C; 3-5 article A, B, C; 6 commodity.
  r.Interruttore(CheckLire->isChecked());
  r.Interruttore(CheckBox_TogliVuote->isChecked());
  r.Interruttore(CheckPeriodoAnnuo->isChecked());
  r.Interruttore(CheckBox_Diff->isChecked());
  r.Interruttore(CheckBox_Dividi->isChecked());
  r.Interruttore(CheckBox_Crescente->isChecked());
  r.Interruttore(CheckBox_OrdinaSucc->isChecked());
  r.Interruttore(CheckSomma->isChecked());
  r.Interruttore(CheckUtilizzaCategorie->isChecked());
  for (int i = 0; i < 6; ++i) r.Interruttore(filtro(i).attivo->isChecked());
  r.Interruttore(CheckParziale->isChecked());
  r.Interruttore(CheckContenuto->isChecked());
  r.Interruttore(CheckRicLista->isChecked());
  r.Interruttore(CheckBox_Anno4Cifre->isChecked());
  r.Interruttore(CheckCodice->isChecked());
  r.Interruttore(CheckBox_CreaTitolo->isChecked());
  // The commodity group comes first here, whereas the category indexes below run from 0 to 6.
  // LeggiParametri repeats both orders.
  for (int i : {6, 0, 1, 2, 3, 4, 5}) r.Interruttore(gruppo(i)->CheckBox_Diverso->isChecked());
  r.Interruttore(CheckDiverso->isChecked());
  QString serie;
  // Always six letters, one per list row, with N for unticked or absent rows. A list of three
  // series with the first and third ticked gives SNSNNN.
  for (int i = 0; i < 6; ++i)
    serie += i < ListaBollettari->count() && ListaBollettari->item(i)->checkState() == Qt::Checked
                 ? u'S'
                 : u'N';
  r.Testo(serie);
  for (int i : {0, 1, 2, 3, 4, 5, 6}) r.Indice(gruppo(i)->ComboBox_Categoria->currentIndex());
  r.Indice(ComboBox_Raggruppamento->currentIndex());
  r.Indice(ComboClienti->currentIndex());
  r.Indice(static_cast<int>(NumeroGiornoData(PannelloPeriodo->Da())));
  r.Indice(static_cast<int>(NumeroGiornoData(PannelloPeriodo->A())));
  bool errore = false;
  const QString numero = Edit_Divisore->text().trimmed();
  // An empty box is saved as 0, and LeggiParametri turns 0 back into an empty box. The error flag
  // is not looked at.
  r.Numero(numero.isEmpty() ? 0 : ConvertiRealeFlag(numero, 10, errore));
  r.Testo(filtro(0).testo->text());
  r.Testo(filtro(1).testo->text());
  for (int i : {5, 6, 0, 1, 2}) r.Testo(gruppo(i)->Edit_Elenco->text());
  r.Testo(Edit_Titolo->text());
  for (int i = 2; i < 6; ++i) r.Testo(filtro(i).testo->text());
  r.Testo(gruppo(3)->Edit_Elenco->text());
  r.Testo(gruppo(4)->Edit_Elenco->text());
  ScriviScelteCategorie(r, Gruppi);
  r.Indice(ComboFonte->currentIndex());
  r.Indice(ComboCalcolo->currentIndex());
  r.Indice(RadioGroup_Grafico->ItemIndex());
  r.Indice(CheckBox_LunghMax->isChecked() ? 1 : 0);
  r.Indice(RadioGroup_Ordina->ItemIndex());
  r.Indice(SpinGgDa->value());
  r.Indice(SpinGgA->value());
  r.Indice(SpinMmDa->value());
  r.Indice(SpinMmA->value());
  r.Indice(SpinEdit_LunghMax->value());
  r.Indice(SpinEdit_Media->value());
  r.Indice(ComboTipi->currentIndex());
  ScriviCondizioni(r, Condizione1, Condizione2);
}

// Reads the values in exactly the order in which ScriviParametri writes them. Setting a control
// fires its signals during the load, and some handlers rebuild lists or reset choices; values that
// depend on such lists are therefore kept in local variables and applied at the end.
void TFormvStatisFatt::LeggiParametri(LettoreParametriAnalisi& l) {
  const auto filtro = [&](int i) { return Filtri[static_cast<std::size_t>(i)]; };
  const auto gruppo = [&](int i) { return Gruppi[static_cast<std::size_t>(i)]; };
  CheckLire->setChecked(l.Interruttore());
  CheckBox_TogliVuote->setChecked(l.Interruttore());
  CheckPeriodoAnnuo->setChecked(l.Interruttore());
  CheckBox_Diff->setChecked(l.Interruttore());
  CheckBox_Dividi->setChecked(l.Interruttore());
  CheckBox_Crescente->setChecked(l.Interruttore());
  CheckBox_OrdinaSucc->setChecked(l.Interruttore());
  CheckSomma->setChecked(l.Interruttore());
  CheckUtilizzaCategorie->setChecked(l.Interruttore());
  for (int i = 0; i < 6; ++i) filtro(i).attivo->setChecked(l.Interruttore());
  CheckParziale->setChecked(l.Interruttore());
  CheckContenuto->setChecked(l.Interruttore());
  CheckRicLista->setChecked(l.Interruttore());
  CheckBox_Anno4Cifre->setChecked(l.Interruttore());
  CheckCodice->setChecked(l.Interruttore());
  CheckBox_CreaTitolo->setChecked(l.Interruttore());
  for (int i : {6, 0, 1, 2, 3, 4, 5}) gruppo(i)->CheckBox_Diverso->setChecked(l.Interruttore());
  CheckDiverso->setChecked(l.Interruttore());
  const QString serie = l.Testo();
  auto indice = [&](QComboBox* c) {
    // The value is read even if the combo is empty, so that the reader keeps its place in the
    // list. An index out of range goes to the nearest entry: 9 in a combo of three entries selects
    // 2.
    const int i = l.Indice();
    if (c->count() > 0) c->setCurrentIndex(std::clamp(i, 0, c->count() - 1));
  };
  for (int i : {0, 1, 2, 3, 4, 5, 6}) indice(gruppo(i)->ComboBox_Categoria);
  // Kept aside because AggiornaTipoDocumento rebuilds the groupings further down.
  const int raggruppamento = l.Indice();
  indice(ComboClienti);
  const QDate da = DataNumeroGiorno(l.Indice());
  const QDate a = DataNumeroGiorno(l.Indice());
  // The period changes only if both dates are valid; otherwise the present one stays.
  if (da.isValid() && a.isValid()) PannelloPeriodo->Imposta(da, a);
  const double numero = l.Numero();
  Edit_Divisore->setText(numero != 0 ? FormattaNumero(17, true, numero) : QString());
  filtro(0).testo->setText(l.Testo());
  filtro(1).testo->setText(l.Testo());
  for (int i : {5, 6, 0, 1, 2}) gruppo(i)->Edit_Elenco->setText(l.Testo());
  Edit_Titolo->setText(l.Testo());
  for (int i = 2; i < 6; ++i) filtro(i).testo->setText(l.Testo());
  gruppo(3)->Edit_Elenco->setText(l.Testo());
  gruppo(4)->Edit_Elenco->setText(l.Testo());
  // Each choice is stored as one switch per option. Group 5 is split: its options 1 and 2 come
  // before the other groups and its option 0 after them, making 2 + 18 + 1 = 21 switches in all. A
  // switch that is off leaves the group as it is.
  if (l.Interruttore()) gruppo(5)->ImpostaScelta(1);
  if (l.Interruttore()) gruppo(5)->ImpostaScelta(2);
  for (int i : {6, 0, 1, 2, 3, 4})
    for (int scelta = 0; scelta < 3; ++scelta)
      if (l.Interruttore()) gruppo(i)->ImpostaScelta(scelta);
  if (l.Interruttore()) gruppo(5)->ImpostaScelta(0);
  // Comes after the category choices: if the source changes to something other than the rows,
  // ComboFonteChange sets the article groups back to 0. It also refills ComboCalcolo, so the
  // calculation index is read now and applied at the end.
  indice(ComboFonte);
  const int calcolo = l.Indice();
  RadioGroup_Grafico->ImpostaItemIndex(std::clamp(l.Indice(), 0, 4));
  CheckBox_LunghMax->setChecked(l.Indice() == 1);
  RadioGroup_Ordina->ImpostaItemIndex(std::clamp(l.Indice(), 0, 3));
  SpinGgDa->setValue(l.Indice());
  SpinGgA->setValue(l.Indice());
  SpinMmDa->setValue(l.Indice());
  SpinMmA->setValue(l.Indice());
  const int lunghezza = l.Indice();
  // Zero or a negative number keeps the value already in the box; the average below follows the
  // same rule.
  if (lunghezza > 0) SpinEdit_LunghMax->setValue(lunghezza);
  const int media = l.Indice();
  if (media > 0) SpinEdit_Media->setValue(media);
  indice(ComboTipi);
  Condizione1.attiva->setChecked(l.Interruttore());
  Condizione2.attiva->setChecked(l.Interruttore());
  // The type's lists first, then the field choices, the series ticks and the grouping.
  AggiornaTipoDocumento(true);
  indice(Condizione1.campo);
  indice(Condizione2.campo);
  Condizione1.valore->setEditText(l.Testo());
  Condizione2.valore->setEditText(l.Testo());
  // Stops at the shorter of the list and the stored text, so rows without a stored letter keep the
  // tick they got from the refill.
  for (int i = 0; i < ListaBollettari->count() && i < serie.size(); ++i)
    ListaBollettari->item(i)->setCheckState(serie.at(i) == u'S' ? Qt::Checked : Qt::Unchecked);
  if (ComboBox_Raggruppamento->count() > 0)
    ComboBox_Raggruppamento->setCurrentIndex(
        std::clamp(raggruppamento, 0, ComboBox_Raggruppamento->count() - 1));
  if (ComboCalcolo->count() > 0)
    ComboCalcolo->setCurrentIndex(std::clamp(calcolo, 0, ComboCalcolo->count() - 1));
  AggiornaCondizioni(Condizione1, Condizione2);
}

void TFormvStatisFatt::SalvaDefault() {
  SalvaFileParametriAnalisi(PercorsoFileAzienda(QStringLiteral("Default"), QStringLiteral("~07")),
                            RigheParametri());
}

// Must name the same file as SalvaDefault. If the file does not exist or cannot be loaded, the
// window keeps the values set by the constructor; errors in the values themselves are reported
// only after the lines have been applied.
void TFormvStatisFatt::CaricaDefault() {
  const QString file = PercorsoFileAzienda(QStringLiteral("Default"), QStringLiteral("~07"));
  if (!platform::EsisteFile(file)) return;
  QStringList righe;
  if (!CaricaFileParametriAnalisi(file, righe)) return;
  bool errore = false;
  ApplicaRigheParametri(righe, errore);
  SegnalaDatiErrati(errore, file);
}

// Opens the window only if the access check passes, and waits until it is closed. The window is a
// local object, so its controls can still be read after closing; period and conditions are
// remembered for the next opening even if no analysis was run.
void ApriAnalisiDocumenti(int tipoDocumento) {
  if (!ControllaAccesso(15, false, true)) return;
  TFormvStatisFatt finestra(tipoDocumento);
  platform::MostraModale(finestra);
  AnnoAnalisiDocumenti = finestra.PannelloPeriodo->SpinEdit_Anno->value();
  DataDaAnalisiDocumenti = finestra.PannelloPeriodo->Da();
  DataAAnalisiDocumenti = finestra.PannelloPeriodo->A();
  MemorizzaCondizioni(finestra.Condizione1, finestra.Condizione2);
}

}  // namespace qo

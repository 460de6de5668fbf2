/*
 * Drives the modal window that analyses the warehouse journal, for sales or purchases, grouped by
 * time, customer, article or category. The constructor builds the pages, chooses the side and puts
 * back the values kept from the previous opening. A run goes through stato_: LeggiRighe fills it
 * from the movements, RaggruppaRighe turns it into table rows, and DopoRiempimento finishes the
 * grid, so they have to run in that order. The controls are the only store of the settings, apart
 * from the movement switches in tipi_, and Parametri takes a new snapshot of them at every call.
 * ScriviParametri and LeggiParametri move the same settings to and from a list of values known
 * only by position.
 */
#include "analysis/warehouse_journal/warehouse_analysis_window.h"

#include "analysis/analysis_windows.h"
#include "analysis/charts/chart_data.h"
#include "analysis/warehouse_journal/journal_window_parts.h"
#include "analysis/warehouse_journal/variation_window.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/users/users.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/windows/categories.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace qo {

// Outlives the window: the constructor reads it and MemorizzaValoriTenuti writes it. Its impostati
// flag tells a first opening from a later one.
ValoriAnalisiMagazzino ValoriTenutiAnalisiMagazzino;

// Replaces the whole record with a newly built one and resets the variation window as well, so the
// kept settings of the two windows are dropped together.
void AzzeraStatoAnalisiMagazzino() {
  ValoriTenutiAnalisiMagazzino = ValoriAnalisiMagazzino();
  AzzeraStatoVariazioneMagazzino();
}

namespace {

using platform::CreaControllo;
using platform::LayoutColonna;
using platform::LayoutRiga;

// The groups of the "Multi-categorie da analizzare" entries: customers A, B, C, commodity,
// articles A, B, C.
constexpr int GruppiMultiCategorie[7] = {CatClienteA,  CatClienteB,  CatClienteC, CatMerceologica,
                                         CatArticoloA, CatArticoloB, CatArticoloC};

}  // namespace

// The order of the steps matters. CreaPagine comes first because everything after it uses the
// controls it makes. The grouping entries are loaded before the signal is connected, so filling
// the combo box does not run CambioRaggruppamento on a half-built window.
TFormvStatis::TFormvStatis(QWidget* genitore)
    : FinestraAnalisi(genitore, "FormvStatis",
                      QStringLiteral("Analisi dati prima nota Magazzino")) {
  CreaPagine();
  CheckBox_CreaTitolo->setText(QStringLiteral("crea "));
  std::vector<VoceRaggruppamento> voci;
  for (int k = 1; k <= NumRaggruppamentiMagazzino; ++k)
    voci.push_back({NomeRaggruppamentoMagazzino(k, true), TempoDiVoceMag(k)});
  // Grouping codes start at 1 and combo positions at 0, so code k sits at position k - 1. The same
  // shift is used wherever this combo box is read or set.
  ImpostaRaggruppamenti(voci, RagMese - 1);
  connect(ComboBox_Raggruppamento, &QComboBox::currentIndexChanged, this,
          [this] { CambioRaggruppamento(); });
  // Must follow the loading of the groupings, because it also renames the customer entry of that
  // combo box.
  ImpostaLato(true);

  // The kept values back, or the working year at the first opening of the program's run.
  ValoriAnalisiMagazzino& v = ValoriTenutiAnalisiMagazzino;
  // A first opening covers the whole working year: with AnnoLavoro 2024 the period is 1 January to
  // 31 December 2024. Later openings find impostati true and keep the user's own dates.
  if (!v.impostati) {
    v.da = QDate(AnnoLavoro, 1, 1);
    v.a = QDate(AnnoLavoro, 12, 31);
    v.anno = AnnoLavoro;
    v.impostati = true;
  }
  {
    // The year is put back silently, so nothing listening to the spin box reacts to it. The kept
    // period may be shorter than that year, and it is set as a whole just below.
    const QSignalBlocker blocco(PannelloPeriodo->SpinEdit_Anno);
    PannelloPeriodo->SpinEdit_Anno->setValue(v.anno);
  }
  PannelloPeriodo->Imposta(v.da, v.a);
  // Lists: article A, B, C, commodity, customer A, B, C.
  const int gruppiListe[7] = {CatArticoloA, CatArticoloB, CatArticoloC, CatMerceologica,
                              CatClienteA,  CatClienteB,  CatClienteC};
  // The position in v.liste is the only link between a kept text and its group.
  // MemorizzaValoriTenuti uses the same array of groups, and the two must stay identical.
  for (int i = 0; i < 7; ++i) Gruppo_Categoria[gruppiListe[i]]->Edit_Elenco->setText(v.liste[i]);
  SpinEdit_GiornoDa->setValue(1);
  SpinEdit_MeseDa->setValue(1);
  // The yearly window starts as 1 January up to the working day and month. The clamp keeps both
  // numbers inside the spin box ranges whatever the globals hold.
  SpinEdit_GiornoA->setValue(std::clamp(GiornoLavoro, 1, 31));
  SpinEdit_MeseA->setValue(std::clamp(MeseLavoro, 1, 12));
  // The initial grouping was chosen before the signal was connected, so the visibility of the
  // boxes depending on it has to be settled by hand here.
  CambioRaggruppamento();
  PreparaFinestra();
  AggiornaStato();
}

// Creates the window's own controls page by page. The period panel, the grouping combo box and the
// title box are used but not created here, so they must exist before this call.
void TFormvStatis::CreaPagine() {
  // "Dati".
  TabSheet_Dati = CreaControllo<QWidget>(this, "TabSheet_Dati");
  RadioGroup_Misura = new platform::GruppoRadio(
      TabSheet_Dati, "RadioGroup_Misura", QStringLiteral(" Utilizzare "),
      {QStringLiteral("quantità"), QStringLiteral("prezzo"), QStringLiteral("costo"),
       QStringLiteral("utile"), QStringLiteral("% ricarico"), QStringLiteral("n. clienti"),
       QStringLiteral("n. vendite")},
      2);
  RadioGroup_Misura->ImpostaItemIndex(MisPrezzo);
  connect(RadioGroup_Misura, &platform::GruppoRadio::Cliccato, this,
          [this] { AggiornaDidascalieEsclusione(); });
  QGroupBox* lato = CreaSceltaLato(TabSheet_Dati, true, RadioButton_Vendite, RadioButton_Acquisti);
  // Uses clicked and not toggled: Qt emits clicked for the user's action but not for setChecked,
  // so ImpostaLato can set these buttons without being called again.
  connect(RadioButton_Vendite, &QRadioButton::clicked, this, [this] { ImpostaLato(true); });
  connect(RadioButton_Acquisti, &QRadioButton::clicked, this, [this] { ImpostaLato(false); });
  CheckBox_DivisiAnno = CreaControllo<QCheckBox>(TabSheet_Dati, "CheckBox_DivisiAnno",
                                                 QStringLiteral("Divisi per anno"));
  CheckBox_Somma = CreaControllo<QCheckBox>(TabSheet_Dati, "CheckBox_Somma",
                                            QStringLiteral("Somma ai dati precedenti"));
  CheckBox_Sottrai = CreaControllo<QCheckBox>(TabSheet_Dati, "CheckBox_Sottrai",
                                              QStringLiteral("Sottrai ai dati precedenti"));
  // Locks the two date pickers while either adding or subtracting is ticked and frees them once
  // both are off. One lambda serves both boxes because it looks at the two states together,
  // whichever changed.
  auto pickers = [this] {
    const bool libero = !CheckBox_Somma->isChecked() && !CheckBox_Sottrai->isChecked();
    PannelloPeriodo->DateTimePicker_Da->setEnabled(libero);
    PannelloPeriodo->DateTimePicker_A->setEnabled(libero);
  };
  connect(CheckBox_Somma, &QCheckBox::toggled, this, pickers);
  connect(CheckBox_Sottrai, &QCheckBox::toggled, this, pickers);
  CheckBox_AnalizzaDal = CreaControllo<QCheckBox>(TabSheet_Dati, "CheckBox_AnalizzaDal",
                                                  QStringLiteral("Analizzare dal"));
  // Makes a day or month field with a lower limit of 1. The upper limit is fixed, so the day field
  // accepts up to 31 whatever month stands beside it.
  auto piccolo = [this](const char* nome, int massimo) {
    auto* s = CreaControllo<QSpinBox>(TabSheet_Dati, nome);
    s->setRange(1, massimo);
    return s;
  };
  SpinEdit_GiornoDa = piccolo("SpinEdit_GiornoDa", 31);
  SpinEdit_MeseDa = piccolo("SpinEdit_MeseDa", 12);
  SpinEdit_GiornoA = piccolo("SpinEdit_GiornoA", 31);
  SpinEdit_MeseA = piccolo("SpinEdit_MeseA", 12);
  CheckBox_SenzaLotto = CreaControllo<QCheckBox>(
      TabSheet_Dati, "CheckBox_SenzaLotto",
      QStringLiteral("Utilizzare il codice articolo senza il lotto di produzione"));
  CheckBox_SenzaLotto->setChecked(true);
  CheckBox_SenzaLotto->setToolTip(QStringLiteral(
      "Nel caso di articoli con lotto di produzione (es 0513+210530) prende solo il codice "
      "dell'articolo padre (es 0513) e raggruppa in base a questo"));
  CheckBox_UtilizzaCategorie = CreaControllo<QCheckBox>(TabSheet_Dati, "CheckBox_UtilizzaCategorie",
                                                        QStringLiteral("utilizza categorie"));
  // Hiding the box does not untick it: TestoRaggruppamentoTitolo looks at the tick alone, so a
  // ticked box goes on shaping the text while hidden.
  connect(CheckBox_CreaTitolo, &QCheckBox::toggled, CheckBox_UtilizzaCategorie,
          &QWidget::setVisible);
  auto* raggruppati = new QLabel(QStringLiteral("Raggruppati per:"), TabSheet_Dati);
  platform::LayoutFinestra(
      TabSheet_Dati,
      {PannelloPeriodo, LayoutRiga({raggruppati, ComboBox_Raggruppamento, CheckBox_Anno4Cifre}),
       LayoutRiga({RadioGroup_Misura, lato}),
       LayoutRiga({CheckBox_DivisiAnno, CheckBox_UtilizzaCategorie, platform::Elastico{}}),
       CheckBox_SenzaLotto, platform::Elastico{}});
  AggiungiPagina(TabSheet_Dati, QStringLiteral("Dati"));

  // "Filtri".
  TabSheet_Filtri = CreaControllo<QWidget>(this, "TabSheet_Filtri");
  // The positions in these names and in the captions below must follow the Fil... codes, since f
  // indexes them together with CheckBox_Filtro and Edit_Filtro.
  static constexpr const char* nomiCheck[NumFiltriTestoMag] = {
      "CheckBox_Codice", "CheckBox_Nome", "CheckBox_Citta", "CheckBox_Provincia", "CheckBox_Zona"};
  static constexpr const char* nomiEdit[NumFiltriTestoMag] = {
      "Edit_Codice", "Edit_Nome", "Edit_Citta", "Edit_Provincia", "Edit_Zona"};
  const QStringList etichette = {QStringLiteral("Codice"), QStringLiteral("Cliente"),
                                 QStringLiteral("Città"), QStringLiteral("Provincia"),
                                 QStringLiteral("Zona")};
  auto* filtri = new QGridLayout;
  for (int f = 0; f < NumFiltriTestoMag; ++f) {
    CheckBox_Filtro[f] = CreaControllo<QCheckBox>(TabSheet_Filtri, nomiCheck[f], etichette[f]);
    Edit_Filtro[f] = CreaControllo<QLineEdit>(TabSheet_Filtri, nomiEdit[f]);
    filtri->addWidget(CheckBox_Filtro[f], f, 0);
    filtri->addWidget(Edit_Filtro[f], f, 1);
    platform::ScriviInMaiuscolo(Edit_Filtro[f]);
    // Typing turns the filter on, and clearing the field or leaving only spaces turns it off.
    // textEdited is not emitted by setText, so LeggiParametri can fill a field without altering
    // the tick it has just read.
    connect(Edit_Filtro[f], &QLineEdit::textEdited, this, [this, f](const QString& testo) {
      CheckBox_Filtro[f]->setChecked(!testo.trimmed().isEmpty());
    });
    if (f <= FilCitta) {
      auto* cerca =
          CreaControllo<QPushButton>(TabSheet_Filtri, "Button_Cerca", QStringLiteral("..."));
      // Adds the filter's index so that each button has its own object name, such as Button_Cerca0
      // and Button_Cerca1.
      cerca->setObjectName(QStringLiteral("Button_Cerca%1").arg(f));
      filtri->addWidget(cerca, f, 2);
      // The archive is chosen at the click and not when the button is made, so the name and city
      // searches follow the side selected at that moment. The article code always searches the
      // articles.
      connect(cerca, &QPushButton::clicked, this, [this, f] {
        RecArchivio* archivio = f == FilCodice                     ? ArchivioArticoli
                                : RadioButton_Vendite->isChecked() ? ArchivioClienti
                                                                   : ArchivioFornitori;
        QString scelto;
        // With no archive, or when the search returns without a choice, the field and its tick
        // stay as they were.
        if (!archivio || !ScegliElementoArchivio(f == FilCitta ? 4 : 1, archivio,
                                                 Edit_Filtro[f]->text(), scelto, false))
          return;
        // With "ric. lista" on, the choice is added after a space: MILANO in the field and Roma
        // chosen give "MILANO ROMA". Otherwise the choice replaces the text.
        if (CheckBox_RicLista->isChecked())
          Edit_Filtro[f]->setText(Edit_Filtro[f]->text() + QLatin1Char(' ') + scelto.toUpper());
        else
          Edit_Filtro[f]->setText(scelto.toUpper());
        // Set by hand because setText does not raise the textEdited signal that ticks the box
        // while typing.
        CheckBox_Filtro[f]->setChecked(!Edit_Filtro[f]->text().trimmed().isEmpty());
      });
    }
  }
  Edit_Filtro[FilCodice]->setToolTip(QStringLiteral("Filtro sul Codice Articolo"));
  CheckBox_Parziale =
      CreaControllo<QCheckBox>(TabSheet_Filtri, "CheckBox_Parziale", QStringLiteral("parziale"));
  CheckBox_Contenuto =
      CreaControllo<QCheckBox>(TabSheet_Filtri, "CheckBox_Contenuto", QStringLiteral("contenuto"));
  CheckBox_Contenuto->setChecked(true);
  CheckBox_RicLista =
      CreaControllo<QCheckBox>(TabSheet_Filtri, "CheckBox_RicLista", QStringLiteral("ric. lista"));
  CheckBox_DiversoTesto =
      CreaControllo<QCheckBox>(TabSheet_Filtri, "CheckBox_DiversoTesto", QStringLiteral("diverso"));
  platform::LayoutFinestra(TabSheet_Filtri,
                           {filtri,
                            LayoutRiga({CheckBox_Parziale, CheckBox_Contenuto, CheckBox_RicLista,
                                        CheckBox_DiversoTesto, platform::Elastico{}}),
                            platform::Elastico{}});
  AggiungiPagina(TabSheet_Filtri, QStringLiteral("Filtri"));

  // "Clienti" and "Prodotti".
  TabSheet_Clienti = CreaControllo<QWidget>(this, "TabSheet_Clienti");
  TabSheet_Prodotti = CreaControllo<QWidget>(this, "TabSheet_Prodotti");
  // In the order of the Cat... codes, because g picks the name, the category type and the slot in
  // Gruppo_Categoria at once.
  static constexpr const char* nomiGruppi[NumCategorieAnalisi] = {
      "GroupBox_CatCliA", "GroupBox_CatCliB", "GroupBox_CatCliC", "GroupBox_CatArtA",
      "GroupBox_CatArtB", "GroupBox_CatArtC", "GroupBox_CatMerce"};
  // The codes up to CatClienteC go on the customers page and the rest on the products page, so the
  // customer codes must stay the lowest ones.
  for (int g = 0; g < NumCategorieAnalisi; ++g)
    Gruppo_Categoria[g] =
        new GruppoCategoriaAnalisi(g <= CatClienteC ? TabSheet_Clienti : TabSheet_Prodotti,
                                   nomiGruppi[g], TipoCategoriaGruppo(g));
  RadioGroup_Clienti = new platform::GruppoRadio(
      TabSheet_Clienti, "RadioGroup_Clienti", QStringLiteral(" Clienti "),
      {QStringLiteral("nuovi"), QStringLiteral("abituali"), QStringLiteral("tutti")}, 3);
  RadioGroup_Clienti->ImpostaItemIndex(2);
  Label_MsgClienti = CreaControllo<QLabel>(TabSheet_Clienti, "Label_MsgClienti");
  Label_MsgProdotti = CreaControllo<QLabel>(TabSheet_Prodotti, "Label_MsgProdotti");
  Label_MsgClienti->setWordWrap(true);
  Label_MsgProdotti->setWordWrap(true);
  CheckBox_CodiceCategorie =
      CreaControllo<QCheckBox>(TabSheet_Prodotti, "CheckBox_CodiceCategorie",
                               QStringLiteral("Visualizza anche il codice delle categorie"));
  CheckListBox_MultiCategorie =
      CreaControllo<QListWidget>(TabSheet_Prodotti, "CheckListBox_MultiCategorie");
  // Rows follow GruppiMultiCategorie, and Parametri reads them back by position, so the list must
  // not be sorted or reordered.
  for (int voce = 0; voce < 7; ++voce) {
    auto* item = new QListWidgetItem(NomeTipoCategoria(GruppiMultiCategorie[voce]),
                                     CheckListBox_MultiCategorie);
    // Needed even though the box starts empty: Qt draws a check box on a list item only once a
    // check state has been set.
    item->setCheckState(Qt::Unchecked);
  }
  CheckListBox_MultiCategorie->setMaximumHeight(110);
  auto* multi = new QLabel(QStringLiteral("Multi-categorie da analizzare"), TabSheet_Prodotti);
  LayoutPaginaScorrevole(
      TabSheet_Clienti, LayoutColonna({Gruppo_Categoria[CatClienteA], Gruppo_Categoria[CatClienteB],
                                       Gruppo_Categoria[CatClienteC], Label_MsgClienti,
                                       RadioGroup_Clienti, platform::Elastico{}}));
  // The four article groups two by two, the multi-category list beside its caption.
  auto* gruppiProdotti = new QGridLayout;
  gruppiProdotti->addWidget(Gruppo_Categoria[CatMerceologica], 0, 0);
  gruppiProdotti->addWidget(Gruppo_Categoria[CatArticoloA], 0, 1);
  gruppiProdotti->addWidget(Gruppo_Categoria[CatArticoloB], 1, 0);
  gruppiProdotti->addWidget(Gruppo_Categoria[CatArticoloC], 1, 1);
  LayoutPaginaScorrevole(
      TabSheet_Prodotti,
      LayoutColonna({gruppiProdotti, Label_MsgProdotti, CheckBox_CodiceCategorie,
                     LayoutRiga({multi, CheckListBox_MultiCategorie}), platform::Elastico{}}));
  AggiungiPagina(TabSheet_Clienti, QStringLiteral("Clienti"));
  AggiungiPagina(TabSheet_Prodotti, QStringLiteral("Prodotti"));

  // "Altri Dati".
  TabSheet_AltriDati = CreaControllo<QWidget>(this, "TabSheet_AltriDati");
  CheckBox_AltraCartella = CreaControllo<QCheckBox>(
      TabSheet_AltriDati, "CheckBox_AltraCartella",
      QStringLiteral("Analizza e somma anche i dati che si trovano nella seguente cartella ..."));
  Edit_AltraCartella = CreaControllo<QLineEdit>(TabSheet_AltriDati, "Edit_AltraCartella");
  // The adding, subtracting and the per-year window sit here too, so that "Dati" fits a small
  // screen.
  auto* al = new QLabel(QStringLiteral("al"), TabSheet_AltriDati);
  // Only the parent changes: the signals connected while these controls were being made stay
  // connected, so the pickers are still locked and freed from the new page.
  for (QWidget* w : std::initializer_list<QWidget*>{
           CheckBox_Somma, CheckBox_Sottrai, CheckBox_AnalizzaDal, SpinEdit_GiornoDa,
           SpinEdit_MeseDa, SpinEdit_GiornoA, SpinEdit_MeseA})
    w->setParent(TabSheet_AltriDati);
  platform::LayoutFinestra(
      TabSheet_AltriDati, {LayoutRiga({CheckBox_Somma, CheckBox_Sottrai, platform::Elastico{}}),
                           LayoutRiga({CheckBox_AnalizzaDal, SpinEdit_GiornoDa, SpinEdit_MeseDa, al,
                                       SpinEdit_GiornoA, SpinEdit_MeseA, platform::Elastico{}}),
                           CheckBox_AltraCartella, Edit_AltraCartella, platform::Elastico{}});
  AggiungiPagina(TabSheet_AltriDati, QStringLiteral("Altri Dati"));
  AggiungiPaginaUscita(QStringLiteral("Opzioni"));

  // Comes last because it takes all seven groups and both message labels, which must have been
  // created by then.
  PreparaGruppiCategorie(Gruppo_Categoria, Label_MsgClienti, Label_MsgProdotti);
}

// The products caption is written at showing time. The tab is found through its page widget and
// not by a fixed number, so changing the page order does not break it.
void TFormvStatis::FormShow() {
  FinestraAnalisi::FormShow();
  PageControl1->setTabText(PageControl1->indexOf(TabSheet_Prodotti), NomeElementiArticoli());
}

// Switches the window between sales and purchases: captions, measure, movement switches and status
// line. The constructor, the two radio buttons and LeggiParametri all come through here, so
// whatever depends on the side belongs in this method. The pages must already be in PageControl1.
void TFormvStatis::ImpostaLato(bool vendite) {
  {
    // Both buttons are silenced together, so listeners never see the moment in which the two are
    // both on or both off.
    const QSignalBlocker b1(RadioButton_Vendite), b2(RadioButton_Acquisti);
    RadioButton_Vendite->setChecked(vendite);
    RadioButton_Acquisti->setChecked(!vendite);
  }
  const QString plurale = vendite ? NomeElementiClienti() : NomeElementiFornitori();
  PageControl1->setTabText(PageControl1->indexOf(TabSheet_Clienti), plurale);
  RadioGroup_Clienti->setTitle(QLatin1Char(' ') + plurale + QLatin1Char(' '));
  CheckBox_Filtro[FilNome]->setText(vendite ? NomeElementoClienti() : NomeElementoFornitori());
  // The button is tested before use, so a group without this entry is simply left alone.
  if (auto* b = RadioGroup_Misura->Pulsante(MisNumClienti))
    b->setText(QStringLiteral("n. ") + plurale);
  if (auto* b = RadioGroup_Misura->Pulsante(MisNumMovimenti))
    b->setText(vendite ? QStringLiteral("n. vendite") : QStringLiteral("n. acquisti"));
  ComboBox_Raggruppamento->setItemText(RagCliente - 1, plurale);
  // "Vendite" turns a chosen cost into the price, "Acquisti" a chosen price into the cost.
  if (vendite && RadioGroup_Misura->ItemIndex() == MisCosto)
    RadioGroup_Misura->ImpostaItemIndex(MisPrezzo);
  if (!vendite && RadioGroup_Misura->ItemIndex() == MisPrezzo)
    RadioGroup_Misura->ImpostaItemIndex(MisCosto);
  // Changes the movement switches to suit the side. LeggiParametri relies on this happening before
  // it stores the switches it has read.
  tipi_.ImpostaLato(vendite);
  AggiornaStato();
}

// Adapts the two boxes that make sense only for some groupings. It is called by the combo box
// signal, and directly where no signal can be counted on.
void TFormvStatis::CambioRaggruppamento() {
  const int tipo = ComboBox_Raggruppamento->currentIndex() + 1;
  const bool tempo = RaggruppamentoTempoMagazzino(tipo);
  CheckBox_DivisiAnno->setVisible(!tempo);
  // Hiding is not enough: Parametri reads the tick without looking at visibility, so a hidden but
  // ticked box would still ask for the division by year.
  if (tempo) CheckBox_DivisiAnno->setChecked(false);
  // Here only the visibility changes. The tick is kept and Parametri passes it on with any
  // grouping.
  CheckBox_SenzaLotto->setVisible(tipo == RagCodiceArticolo && !ProduzioneDisattivataOk);
}

// Shows the counters held in stato_ and the noun of the current side, so it has to be called again
// after a reading and after a change of side.
void TFormvStatis::AggiornaStato() {
  Label_Stato->setText(
      QStringLiteral("Movimenti: ") + FormattaNumero(1, false, stato_.movimenti) +
      QStringLiteral("   Analizzati: ") + FormattaNumero(1, false, stato_.clienti) +
      QLatin1Char(' ') +
      (RadioButton_Vendite->isChecked() ? NomeElementiClienti() : NomeElementiFornitori()));
}

// Builds a new record from the controls at each call. Reading, grouping and completing the grid
// each ask for their own, so a control changed between two of these steps would give them
// different settings.
ParametriAnalisiMagazzino TFormvStatis::Parametri() const {
  ParametriAnalisiMagazzino p;
  p.da = PannelloPeriodo->Da();
  p.a = PannelloPeriodo->A();
  p.vendite = RadioButton_Vendite->isChecked();
  p.tipi = tipi_;
  LeggiFiltriTestoMag(CheckBox_Filtro, Edit_Filtro, p.filtri);
  p.opzioniTesto = LeggiOpzioniFiltroTesto(CheckBox_Parziale, CheckBox_Contenuto, CheckBox_RicLista,
                                           CheckBox_DiversoTesto);
  p.periodoAnnuo = CheckBox_AnalizzaDal->isChecked();
  p.giornoDa = SpinEdit_GiornoDa->value();
  p.meseDa = SpinEdit_MeseDa->value();
  p.giornoA = SpinEdit_GiornoA->value();
  p.meseA = SpinEdit_MeseA->value();
  p.secondaCartellaOk = CheckBox_AltraCartella->isChecked();
  p.secondaCartella = Edit_AltraCartella->text();
  p.raggruppamento = ComboBox_Raggruppamento->currentIndex() + 1;
  // A negative index, meaning no entry selected, falls back to entry 0, the quantity.
  p.misura = std::max(0, RadioGroup_Misura->ItemIndex());
  for (int g = 0; g < NumCategorieAnalisi; ++g) {
    const GruppoCategoriaAnalisi* gruppo = Gruppo_Categoria[g];
    FiltroCategoriaAnalisi& f = p.categorie[g];
    // isHidden is true only for a group hidden on purpose. isVisible would also be false for
    // groups on a tab not in front, and their filters would be lost. A hidden group keeps the
    // default filter of the record.
    if (!gruppo->isHidden()) {
      f.scelta = static_cast<SceltaCategoria>(gruppo->Scelta());
      f.testo = gruppo->TestoFiltro();
      f.diverso = gruppo->CheckBox_Diverso->isChecked();
    }
  }
  p.clienti = SceltaClientiDaVoce(RadioGroup_Clienti->ItemIndex());
  p.divisiPerAnno = CheckBox_DivisiAnno->isChecked();
  p.anno4Cifre = CheckBox_Anno4Cifre->isChecked();
  p.togliRigheVuote = CheckBox_TogliVuote->isChecked();
  p.dividi = CheckBox_Dividi->isChecked();
  // When the text does not convert, p.divisore keeps the default of the record instead of
  // receiving this 0.
  double divisore = 0;
  if (ConvertiNumero(Edit_Divisore->text().trimmed(), divisore, 10)) p.divisore = divisore;
  p.somma = CheckBox_Somma->isChecked();
  p.sottrai = CheckBox_Sottrai->isChecked();
  p.senzaLotto = CheckBox_SenzaLotto->isChecked();
  p.codiceCategorie = CheckBox_CodiceCategorie->isChecked();
  for (int voce = 0; voce < 7; ++voce)
    p.multiCategorie[voce] = CheckListBox_MultiCategorie->item(voce)->checkState() == Qt::Checked;
  return p;
}

// Copies the period, the year and the seven lists into the global record. It runs at the start of
// every reading and again after the window closes, so changes made after the last run are kept
// too.
void TFormvStatis::MemorizzaValoriTenuti() {
  ValoriAnalisiMagazzino& v = ValoriTenutiAnalisiMagazzino;
  v.da = PannelloPeriodo->Da();
  v.a = PannelloPeriodo->A();
  v.anno = PannelloPeriodo->SpinEdit_Anno->value();
  const int gruppiListe[7] = {CatArticoloA, CatArticoloB, CatArticoloC, CatMerceologica,
                              CatClienteA,  CatClienteB,  CatClienteC};
  for (int i = 0; i < 7; ++i) v.liste[i] = Gruppo_Categoria[gruppiListe[i]]->Edit_Elenco->text();
  v.impostati = true;
  MemorizzaValoriCondivisi();
}

// As in Parametri, a missing selection counts as entry 0, so heading, number format and
// calculation always speak of the same measure.
QString TFormvStatis::NomeMisura() const {
  return IntestazioneMisuraMagazzino(std::max(0, RadioGroup_Misura->ItemIndex()));
}

int TFormvStatis::CodiceFormatoMisura() const {
  return CodiceFormatoMisuraMagazzino(std::max(0, RadioGroup_Misura->ItemIndex()));
}

// Either box means that the next reading builds on the data already in stato_. Which of the two
// operations applies is carried separately by p.somma and p.sottrai.
bool TFormvStatis::SommaAiPrecedenti() const {
  return CheckBox_Somma->isChecked() || CheckBox_Sottrai->isChecked();
}

// Reads the movements into stato_ and returns false when the reading did not complete. The period
// argument is not used: the dates come from Parametri, together with all the other filters.
bool TFormvStatis::LeggiRighe(const PeriodoAnalisi& periodo) {
  (void)periodo;
  MemorizzaValoriTenuti();
  const ParametriAnalisiMagazzino p = Parametri();
  // A new analysis forgets the earlier years, while adding or subtracting keeps them. The range
  // starts reversed, 30000 above 0, so it contains no year: a first year such as 2023 is below the
  // minimum and above the maximum.
  if (!SommaAiPrecedenti()) {
    stato_.annoMin = 30000;
    stato_.annoMax = 0;
    stato_.perAnno.clear();
  }
  // A long reading shows the wait window with its bar; a click on it stops the run.
  ApriMessaggio(QStringLiteral("Lettura movimenti ..."), true);
  const bool completa = LeggiMovimentiAnalisiMagazzino(p, stato_, [](qint64 letti, qint64 totale) {
    // Tested before and after the update: the first test catches a window already closed, the
    // second one closed while AggiornaMessaggio was running.
    if (!MessaggioMostrato()) return false;
    AggiornaMessaggio(QStringLiteral("Lettura movimenti ..."), double(letti), double(totale));
    return MessaggioMostrato();
  });
  // Closed and followed by the status update after a stopped reading too, so no wait window is
  // left behind.
  ChiudiMessaggio();
  AggiornaStato();
  return completa;
}

// Groups what LeggiRighe has left in stato_, so a reading must have come first.
void TFormvStatis::RaggruppaRighe(RaggruppatoreAnalisi& raggruppatore) {
  RaggruppaAnalisiMagazzino(Parametri(), stato_, raggruppatore, TabellaModificabile());
}

// Finishes the table once its rows are in place. The division comes before the completion, so the
// grid is completed from figures already divided, and the column widths come after both because
// they depend on the final contents.
void TFormvStatis::DopoRiempimento(int ultimaRiga) {
  const ParametriAnalisiMagazzino p = Parametri();
  if (p.dividi) DividiCostiMagazzino(TabellaModificabile(), p.divisore);
  CompletaGrigliaMagazzino(JvSg->Modello(), p, stato_, Tabella(), ultimaRiga);
  stato_.ultimaRiga = ultimaRiga;
  LarghezzeColonneContenuto();
  AggiornaStato();
}

int TFormvStatis::PuntiSerieMultipla() const {
  return LunghezzaSerieMagazzino(Parametri(), stato_);
}

QString TFormvStatis::SottotitoloStampa() const {
  return QStringLiteral("Clienti: ") + QString::number(stato_.clienti) +
         QStringLiteral("  Movimenti: ") + QString::number(stato_.movimenti);
}

// Without "utilizza categorie" the text is just the grouping. With it, the text becomes "Analisi x
// " and the grouping, a "/" part for each selected category, and the measure in square brackets.
QString TFormvStatis::TestoRaggruppamentoTitolo() const {
  if (!CheckBox_UtilizzaCategorie->isChecked()) return ComboBox_Raggruppamento->currentText();
  QString testo = QStringLiteral("Analisi x ") + ComboBox_Raggruppamento->currentText();
  for (int g = 0; g < NumCategorieAnalisi; ++g) {
    const GruppoCategoriaAnalisi* gruppo = Gruppo_Categoria[g];
    // Only visible groups whose choice is 1 add a part; the others do not appear in the title.
    if (gruppo->isHidden() || gruppo->Scelta() != 1) continue;
    // toInt gives 0 when the text is empty or is not a whole number.
    const int numero = gruppo->TestoFiltro().toInt();
    testo += QLatin1Char('/') + CategoriaConNumero(gruppo->TipoCategoria(), numero,
                                                   CheckBox_CodiceCategorie->isChecked() ? 0 : 2);
  }
  return testo + QStringLiteral(" [") + NomeMisura() + QLatin1Char(']');
}

// Gives the label and value pairs for a chart, from columns 0 and 1. Row 0 holds the headings, so
// the data start at row 1.
std::vector<RigaGrafico> TFormvStatis::RigheGrafico(bool multiplo) const {
  if (!multiplo) return FinestraAnalisi::RigheGrafico(false);
  // The multiple charts take every data row, whatever its "Grafico" cell.
  std::vector<RigaGrafico> righe;
  // Time labels are never shortened.
  const bool taglia = CheckBox_LunghMax->isChecked() && !RaggruppamentoScelto().tempo;
  for (int r = 1; r <= UltimaRigaDati(); ++r) {
    QString etichetta = JvSg->Cella(0, r);
    // The trim removes a space left at the cut: with a limit of 5, "Casa verde" becomes "Casa "
    // and then "Casa".
    if (taglia) etichetta = etichetta.left(SpinEdit_LunghMax->value()).trimmed();
    // A blank label is replaced by an asterisk, so every point has some text.
    if (etichetta.trimmed().isEmpty()) etichetta = QStringLiteral("*");
    righe.push_back({etichetta, JvSg->Cella(1, r)});
  }
  return righe;
}

// Writes the chart data and returns the number of points written, or 0 when there are none or the
// writing fails. Year columns change the work in both branches: the running figures must not carry
// over from one block to the next.
int TFormvStatis::ScriviDatiGrafico(bool multiplo) {
  const int anni = ColonneAnniMagazzino(Parametri(), stato_);
  if (!multiplo) {
    const ModoGrafico modo = ModoGraficoScelto();
    const bool corrente = modo == ModoGrafico::ValoriMedi || modo == ModoGrafico::Cumulativo ||
                          modo == ModoGrafico::MediaMobile;
    // The base class handles the plain cases. Past this test anni is at least 1, which the loop
    // below needs in order to advance.
    if (anni <= 0 || !corrente) return FinestraAnalisi::ScriviDatiGrafico(false);
    // With the year columns the running figures start again every (year columns) rows.
    const std::vector<RigaGrafico> righe = RigheGrafico(false);
    const OpzioniDatiGrafico opzioni = OpzioniGrafico(false);
    std::vector<std::pair<QString, QString>> coppie;
    // With 3 year columns and 7 rows the blocks are rows 0-2, 3-5 and 6. The min keeps the last,
    // shorter block inside the vector.
    for (std::size_t i = 0; i < righe.size(); i += std::size_t(anni)) {
      const std::vector<RigaGrafico> blocco(
          righe.begin() + std::ptrdiff_t(i),
          righe.begin() + std::ptrdiff_t(std::min(righe.size(), i + std::size_t(anni))));
      for (auto& coppia : RigheDatiGrafico(blocco, opzioni)) coppie.push_back(coppia);
    }
    // Leaves before touching the chart file when there is nothing to write.
    if (coppie.empty()) return 0;
    if (!ScriviFileDatiGrafico(PercorsoDGrafico(), Edit_Titolo->text(), coppie)) return 0;
    return static_cast<int>(coppie.size());
  }
  OpzioniDatiGrafico opzioni = OpzioniGrafico(true);
  // The difference option is switched off for multiple charts, with or without year columns.
  opzioni.differenza = false;
  if (anni <= 0) return ScriviDatiGraficoAnalisi(Edit_Titolo->text(), RigheGrafico(true), opzioni);
  // One block per row marked "Si": a point per year, "year.label", its running figures
  // started again for each block.
  std::vector<std::pair<QString, QString>> coppie;
  for (int r = 1; r <= UltimaRigaDati(); ++r) {
    // Column 3 holds the "Grafico" mark. It is honoured here, unlike in RigheGrafico(true), which
    // takes every row.
    if (JvSg->Cella(3, r) != QLatin1String("Si")) continue;
    std::vector<RigaGrafico> blocco;
    // The year columns start at column 5, with the year in heading row 0. Two years on a row
    // labelled Milano give "2022.Milano" from column 5 and "2023.Milano" from column 6. The label
    // comes straight from column 0, without the cut made in RigheGrafico.
    for (int k = 0; k < anni; ++k)
      blocco.push_back(
          {JvSg->Cella(5 + k, 0) + QLatin1Char('.') + JvSg->Cella(0, r), JvSg->Cella(5 + k, r)});
    for (auto& coppia : RigheDatiGrafico(blocco, opzioni)) coppie.push_back(coppia);
  }
  if (coppie.empty()) return 0;
  if (!ScriviFileDatiGrafico(PercorsoDGrafico(), Edit_Titolo->text(), coppie)) return 0;
  return static_cast<int>(coppie.size());
}

// Writes 99 values that carry no name, only a position. LeggiParametri must take them in exactly
// this order and with the same kinds: a value added or removed in the middle would shift all those
// after it and make files already saved unreadable.
void TFormvStatis::ScriviParametri(RigheParametriAnalisi& r) const {
  const auto& g = Gruppo_Categoria;
  auto scelta = [&g](int gruppo, int quale) { return g[gruppo]->Scelta() == quale; };
  r.Interruttore(CheckBox_AnalizzaDal->isChecked());              // 1
  r.Interruttore(CheckBox_Diff->isChecked());                     // 2
  r.Interruttore(CheckBox_Dividi->isChecked());                   // 3
  r.Interruttore(CheckBox_Crescente->isChecked());                // 4
  r.Interruttore(CheckBox_OrdinaSucc->isChecked());               // 5
  r.Interruttore(CheckBox_UtilizzaCategorie->isChecked());        // 6
  // The switches are not in numerical order: 3, 4, 5, 0 and 1 go here, 2 goes to position 13, 6 to
  // 23, 7 to 25, and 12 and 13 to 96 and 97. Indices 8 to 11 are not written.
  for (int k : {3, 4, 5, 0, 1}) r.Interruttore(tipi_.attivo[k]);  // 7-11
  r.Interruttore(CheckBox_DivisiAnno->isChecked());               // 12
  r.Interruttore(tipi_.attivo[2]);                                // 13
  for (int f = 0; f < NumFiltriTestoMag; ++f) r.Interruttore(CheckBox_Filtro[f]->isChecked());
  r.Interruttore(CheckBox_Parziale->isChecked());  // 19
  r.Interruttore(CheckBox_Contenuto->isChecked());
  r.Interruttore(CheckBox_RicLista->isChecked());
  // Holds a position that carries no setting. LeggiParametri skips it, which keeps the later
  // values aligned.
  r.Vuota();                                              // 22
  r.Interruttore(tipi_.attivo[6]);                        // 23
  r.Interruttore(CheckBox_Anno4Cifre->isChecked());       // 24
  r.Interruttore(tipi_.attivo[7]);                        // 25
  r.Interruttore(CheckBox_CodiceCategorie->isChecked());  // 26
  r.Interruttore(CheckBox_CreaTitolo->isChecked());       // 27
  for (int k : {CatMerceologica, CatClienteA, CatClienteB, CatClienteC, CatArticoloA, CatArticoloB,
                CatArticoloC})
    r.Interruttore(g[k]->CheckBox_Diverso->isChecked());  // 28-34
  r.Interruttore(CheckBox_DiversoTesto->isChecked());     // 35
  r.Interruttore(CheckBox_Somma->isChecked());            // 36
  r.Interruttore(CheckBox_Sottrai->isChecked());          // 37
  // The group order differs from the one used for the "diverso" boxes just above: here the
  // commodity group comes last, there it comes first.
  for (int k : {CatClienteA, CatClienteB, CatClienteC, CatArticoloA, CatArticoloB, CatArticoloC,
                CatMerceologica})
    r.Indice(g[k]->ComboBox_Categoria->currentIndex());  // 38-44
  r.Indice(ComboBox_Raggruppamento->currentIndex());     // 45
  r.Indice(RadioGroup_Clienti->ItemIndex());             // 46
  r.Data(PannelloPeriodo->Da());                         // 47
  r.Data(PannelloPeriodo->A());                          // 48
  r.Testo(Edit_Filtro[FilCodice]->text());               // 49
  for (int k : {CatArticoloC, CatMerceologica, CatClienteA, CatClienteB, CatClienteC})
    r.Testo(g[k]->Edit_Elenco->text());  // 50-54
  r.Testo(Edit_Titolo->text());          // 55
  double divisore = 0;
  ConvertiNumero(Edit_Divisore->text().trimmed(), divisore, 10);
  r.Numero(divisore);  // 56
  for (int f : {FilNome, FilCitta, FilProvincia, FilZona}) r.Testo(Edit_Filtro[f]->text());
  r.Testo(g[CatArticoloA]->Edit_Elenco->text());                           // 61
  r.Testo(g[CatArticoloB]->Edit_Elenco->text());                           // 62
  r.Interruttore(RadioButton_Vendite->isChecked());                        // 63
  // Each group's three-way choice is stored as three switches, and some are split up: article C
  // has choices 1 and 2 here but choice 0 at position 85, and customer B is interrupted by the
  // purchases button at 74.
  r.Interruttore(scelta(CatArticoloC, 1));                                 // 64
  r.Interruttore(scelta(CatArticoloC, 2));                                 // 65
  for (int q = 0; q < 3; ++q) r.Interruttore(scelta(CatMerceologica, q));  // 66-68
  for (int q = 0; q < 3; ++q) r.Interruttore(scelta(CatClienteA, q));      // 69-71
  r.Interruttore(scelta(CatClienteB, 0));                                  // 72
  r.Interruttore(scelta(CatClienteB, 1));                                  // 73
  r.Interruttore(RadioButton_Acquisti->isChecked());                       // 74
  r.Interruttore(scelta(CatClienteB, 2));                                  // 75
  for (int q = 0; q < 3; ++q) r.Interruttore(scelta(CatClienteC, q));      // 76-78
  for (int q = 0; q < 3; ++q) r.Interruttore(scelta(CatArticoloA, q));     // 79-81
  for (int q = 0; q < 3; ++q) r.Interruttore(scelta(CatArticoloB, q));     // 82-84
  r.Interruttore(scelta(CatArticoloC, 0));                                 // 85
  r.Indice(std::max(0, RadioGroup_Misura->ItemIndex()));                   // 86
  r.Indice(std::max(0, RadioGroup_Grafico->ItemIndex()));                  // 87
  // This tick is stored as an index of 0 or 1 and not as a switch, and it is read back the same
  // way.
  r.Indice(CheckBox_LunghMax->isChecked() ? 1 : 0);                        // 88
  r.Indice(std::max(0, RadioGroup_Ordina->ItemIndex()));                   // 89
  // Both days come first, then both months: a window from 1/1 to 15/6 is written as 1, 15, 1, 6.
  r.Numero(SpinEdit_GiornoDa->value());                                    // 90
  r.Numero(SpinEdit_GiornoA->value());
  r.Numero(SpinEdit_MeseDa->value());
  r.Numero(SpinEdit_MeseA->value());
  r.Numero(SpinEdit_LunghMax->value());              // 94
  r.Numero(SpinEdit_Media->value());                 // 95
  r.Interruttore(tipi_.attivo[12]);                  // 96
  r.Interruttore(tipi_.attivo[13]);                  // 97
  r.Interruttore(CheckBox_SenzaLotto->isChecked());  // 98
  r.Interruttore(CheckBox_TogliVuote->isChecked());  // 99
}

// Counterpart of ScriviParametri. Each call on l consumes the next value, so every position must
// be read or skipped even when its value ends up unused. Values out of range are brought back to
// valid ones before reaching the controls.
void TFormvStatis::LeggiParametri(LettoreParametriAnalisi& l) {
  const auto& g = Gruppo_Categoria;
  // Brings an index into the list: 9 on a combo box of 5 entries selects position 4. An empty
  // combo box is left alone, but its value has already been consumed by the caller, so the
  // alignment holds.
  auto combo = [](QComboBox* c, int i) {
    if (c->count() > 0) c->setCurrentIndex(std::clamp(i, 0, int(c->count()) - 1));
  };
  CheckBox_AnalizzaDal->setChecked(l.Interruttore());
  CheckBox_Diff->setChecked(l.Interruttore());
  CheckBox_Dividi->setChecked(l.Interruttore());
  CheckBox_Crescente->setChecked(l.Interruttore());
  CheckBox_OrdinaSucc->setChecked(l.Interruttore());
  CheckBox_UtilizzaCategorie->setChecked(l.Interruttore());
  // The switches are collected in a copy, because ImpostaLato further down changes tipi_ itself.
  // Indices not present in the list keep the value they had before the reading.
  InterruttoriMovimenti tipi = tipi_;
  for (int k : {3, 4, 5, 0, 1}) tipi.attivo[k] = l.Interruttore();
  CheckBox_DivisiAnno->setChecked(l.Interruttore());
  tipi.attivo[2] = l.Interruttore();
  for (int f = 0; f < NumFiltriTestoMag; ++f) CheckBox_Filtro[f]->setChecked(l.Interruttore());
  CheckBox_Parziale->setChecked(l.Interruttore());
  CheckBox_Contenuto->setChecked(l.Interruttore());
  CheckBox_RicLista->setChecked(l.Interruttore());
  l.Salta();
  tipi.attivo[6] = l.Interruttore();
  CheckBox_Anno4Cifre->setChecked(l.Interruttore());
  tipi.attivo[7] = l.Interruttore();
  CheckBox_CodiceCategorie->setChecked(l.Interruttore());
  CheckBox_CreaTitolo->setChecked(l.Interruttore());
  for (int k : {CatMerceologica, CatClienteA, CatClienteB, CatClienteC, CatArticoloA, CatArticoloB,
                CatArticoloC})
    g[k]->CheckBox_Diverso->setChecked(l.Interruttore());
  CheckBox_DiversoTesto->setChecked(l.Interruttore());
  CheckBox_Somma->setChecked(l.Interruttore());
  CheckBox_Sottrai->setChecked(l.Interruttore());
  for (int k : {CatClienteA, CatClienteB, CatClienteC, CatArticoloA, CatArticoloB, CatArticoloC,
                CatMerceologica})
    combo(g[k]->ComboBox_Categoria, l.Indice());
  const int raggruppamento = l.Indice();
  // An index out of range falls back to the month instead of the nearest entry.
  ComboBox_Raggruppamento->setCurrentIndex(
      raggruppamento >= 0 && raggruppamento < NumRaggruppamentiMagazzino ? raggruppamento
                                                                         : RagMese - 1);
  RadioGroup_Clienti->ImpostaItemIndex(std::clamp(l.Indice(), 0, 2));
  // The two declarations are evaluated from left to right, so the start date is read before the
  // end date.
  const QDate da = l.Data(), a = l.Data();
  // Both dates must be valid; otherwise the period on screen stays as it is.
  if (da.isValid() && a.isValid()) PannelloPeriodo->Imposta(da, a);
  Edit_Filtro[FilCodice]->setText(l.Testo());
  for (int k : {CatArticoloC, CatMerceologica, CatClienteA, CatClienteB, CatClienteC})
    g[k]->Edit_Elenco->setText(l.Testo());
  Edit_Titolo->setText(l.Testo());
  const double divisore = l.Numero();
  Edit_Divisore->setText(FormattaNumero(17, true, divisore));
  for (int f : {FilNome, FilCitta, FilProvincia, FilZona}) Edit_Filtro[f]->setText(l.Testo());
  g[CatArticoloA]->Edit_Elenco->setText(l.Testo());
  g[CatArticoloB]->Edit_Elenco->setText(l.Testo());
  const bool vendite = l.Interruttore();
  // The choices are gathered first because their positions are scattered, and applied only when
  // all have been read. A group with no switch on keeps its current choice; with more than one on,
  // the highest wins.
  std::array<std::array<bool, 3>, NumCategorieAnalisi> scelte{};
  scelte[CatArticoloC][1] = l.Interruttore();
  scelte[CatArticoloC][2] = l.Interruttore();
  for (int q = 0; q < 3; ++q) scelte[CatMerceologica][q] = l.Interruttore();
  for (int q = 0; q < 3; ++q) scelte[CatClienteA][q] = l.Interruttore();
  scelte[CatClienteB][0] = l.Interruttore();
  scelte[CatClienteB][1] = l.Interruttore();
  const bool acquisti = l.Interruttore();
  scelte[CatClienteB][2] = l.Interruttore();
  for (int q = 0; q < 3; ++q) scelte[CatClienteC][q] = l.Interruttore();
  for (int q = 0; q < 3; ++q) scelte[CatArticoloA][q] = l.Interruttore();
  for (int q = 0; q < 3; ++q) scelte[CatArticoloB][q] = l.Interruttore();
  scelte[CatArticoloC][0] = l.Interruttore();
  for (int k = 0; k < NumCategorieAnalisi; ++k)
    for (int q = 0; q < 3; ++q)
      if (scelte[k][q]) g[k]->ImpostaScelta(q);
  // Purchases are chosen only when their switch alone is on: with both on or both off the result
  // is sales. This comes before the measure because ImpostaLato may swap price and cost, which
  // would alter the measure just loaded.
  ImpostaLato(vendite || !acquisti);
  RadioGroup_Misura->ImpostaItemIndex(std::clamp(l.Indice(), 0, 6));
  RadioGroup_Grafico->ImpostaItemIndex(std::clamp(l.Indice(), 0, 4));
  CheckBox_LunghMax->setChecked(l.Indice() == 1);
  RadioGroup_Ordina->ImpostaItemIndex(std::clamp(l.Indice(), 0, 3));
  // Takes one value per call and brings it between 1 and the limit, so a 0 becomes 1. It serves
  // the months too, with 12 as the limit.
  const auto giorno = [&l](int massimo) { return std::clamp(int(l.Numero()), 1, massimo); };
  SpinEdit_GiornoDa->setValue(giorno(31));
  SpinEdit_GiornoA->setValue(giorno(31));
  SpinEdit_MeseDa->setValue(giorno(12));
  SpinEdit_MeseA->setValue(giorno(12));
  // Zero or a negative number leaves the spin box at its present value.
  if (const int n = int(l.Numero()); n > 0) SpinEdit_LunghMax->setValue(n);
  if (const int n = int(l.Numero()); n > 0) SpinEdit_Media->setValue(n);
  tipi.attivo[12] = l.Interruttore();
  tipi.attivo[13] = l.Interruttore();
  CheckBox_SenzaLotto->setChecked(l.Interruttore());
  CheckBox_TogliVuote->setChecked(l.Interruttore());
  // Stored only now, so the switches from the list replace those ImpostaLato set for the side.
  tipi_ = tipi;
  // Called directly because Qt sends no index change when the loaded grouping is the one already
  // selected. It also unticks "Divisi per anno" if the list had it on together with a time
  // grouping.
  CambioRaggruppamento();
}

// Opens the window only if both access checks pass; when the first fails, the second is not made.
void ApriAnalisiMagazzino() {
  if (!ControllaAccesso(12, false, true) || !ControllaAccesso(15, false, true)) return;
  TFormvStatis finestra;
  finestra.PageControl1->setCurrentIndex(0);
  platform::Porta().MostraModale(finestra);
  // The window object is still alive after the modal run, so its controls can be read here. This
  // also keeps the values of a user who closed it without running an analysis.
  finestra.MemorizzaValoriTenuti();
}

}  // namespace qo

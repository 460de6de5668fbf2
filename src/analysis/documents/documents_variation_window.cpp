/*
 * Runs the dialog that sets up, starts, shows, sorts and prints the multi-year variation. The
 * constructor builds and connects the controls, and ApplicaTipoDocumento then fits lists, labels
 * and tabs to the chosen document type. Analizza reads the controls through LeggiParametri, fills
 * stato_ with the sums and has the grid of JvSg built from it. Settings are kept in two positional
 * formats, the default string and the parameter file, and each has a writer and a reader that must
 * change together. RegoleControlli keeps the year options consistent with the chosen range.
 */
#include "analysis/analysis_windows.h"
#include "analysis/documents/documents_memory.h"
#include "analysis/documents/documents_window_parts.h"
#include "analysis/documents/documents_windows.h"
#include "analysis/frame/run_progress.h"
#include "documents/store/document_lists.h"
#include "documents/store/document_records.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/percentages.h"
#include "foundation/users/users.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "printing/configurations/configurations_window.h"
#include "printing/text/text_print.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/services/registry_services.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/categories.h"
#include "registry/windows/grid_sort_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace qo {

using platform::CreaControllo;
using platform::LayoutColonna;
using platform::LayoutRiga;
using namespace analisi_doc;

// The controls are all created before the signals are connected, and the defaults come last,
// because setting them already triggers the slots, which use controls from every page.
TFormvRpFatt::TFormvRpFatt(int tipoDocumento, QWidget* genitore) : QDialog(genitore) {
  setObjectName(QStringLiteral("TFormvRpFatt"));
  setWindowTitle(PrefissoFinestre + QStringLiteral("Analisi Variazione del Fatturato"));
  resize(1200, 760);
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");

  auto* dati = new QWidget;
  dati->setObjectName(QStringLiteral("TabDati"));
  // Supplies ComboTipi, GroupBollettari and ListaBollettari, which the layout and the filter
  // builders below rely on.
  CreaSceltaTipoEBollettari(dati, tipoDocumento, 90, ComboTipi, GroupBollettari, ListaBollettari);
  // The working year is preferred, with the computer's date as fallback. The proposal covers four
  // years: for 2024 it is 2021 to 2024, compared with 2023.
  const int anno = AnnoLavoro > 0 ? AnnoLavoro : OggiPc().year();
  SpinAnnoDa = platform::CreaCasellaNumero(dati, "SpinAnnoDa", 1900, 2999, anno - 3);
  SpinAnnoA = platform::CreaCasellaNumero(dati, "SpinAnnoA", 1900, 2999, anno);
  CheckPeriodoAnnuo = CreaControllo<QCheckBox>(
      dati, "CheckPeriodoAnnuo", QStringLiteral("Per ogni anno analizzare solo il periodo dal"));
  SpinGgDa = platform::CreaCasellaNumero(dati, "SpinGgDa", 1, 31, 1);
  SpinMmDa = platform::CreaCasellaNumero(dati, "SpinMmDa", 1, 12, 1);
  SpinGgA =
      platform::CreaCasellaNumero(dati, "SpinGgA", 1, 31, GiornoLavoro > 0 ? GiornoLavoro : 31);
  SpinMmA = platform::CreaCasellaNumero(dati, "SpinMmA", 1, 12, MeseLavoro > 0 ? MeseLavoro : 12);
  ComboRaggruppamento = CreaControllo<QComboBox>(dati, "ComboRaggruppamento");
  // Added in code order, so the list position can be used directly as the grouping number.
  for (int g = 0; g < NumRaggruppamentiVariazione; ++g)
    ComboRaggruppamento->addItem(NomeRaggruppamentoVariazione(g));
  ComboMisura = CreaControllo<QComboBox>(dati, "ComboMisura");
  // The order must follow MisuraVariazione, because LeggiParametri takes the position as the
  // measure.
  ComboMisura->addItems({QStringLiteral("l'imponibile"), QStringLiteral("il totale"),
                         QStringLiteral("la quantità"), QStringLiteral("il margine lordo")});
  CheckCompetenza = CreaControllo<QCheckBox>(dati, "CheckCompetenza",
                                             QStringLiteral("Utilizzare la data di competenza"));
  CheckMedia =
      CreaControllo<QCheckBox>(dati, "CheckMedia", QStringLiteral("Calcola media anni precedenti"));
  CheckVariazioneAnno = CreaControllo<QCheckBox>(
      dati, "CheckVariazioneAnno", QStringLiteral("Calcola la variazione rispetto all'anno"));
  SpinAnnoConfronto = platform::CreaCasellaNumero(dati, "SpinAnnoConfronto", 1900, 2999, anno - 1);
  CheckRigaVariazione = CreaControllo<QCheckBox>(
      dati, "CheckRigaVariazione", QStringLiteral("Visualizza riga delle variazione %"));
  CheckSoloPerc =
      CreaControllo<QCheckBox>(dati, "CheckSoloPerc", QStringLiteral("Visualizza solo in %"));
  CheckProgressivo = CreaControllo<QCheckBox>(
      dati, "CheckProgressivo", QStringLiteral("Visualizza (Progressivo variazioni)"));
  CheckLire = CreaControllo<QCheckBox>(dati, "CheckLire",
                                       QStringLiteral("Convertire da Lire a Euro se magg. di"));
  CheckDividi = CreaControllo<QCheckBox>(dati, "CheckDividi",
                                         QStringLiteral("Dividere gli importi per il valore"));
  CheckDividi->setChecked(StatisticheDividiOk);
  EditDivisore = CreaControllo<QLineEdit>(dati, "EditDivisore");
  // Zero means that no divisor is remembered, and the box then stays empty.
  if (DivisoreVariazioneDocumenti != 0)
    EditDivisore->setText(FormattaNumero(10, true, DivisoreVariazioneDocumenti));
  CheckCrea = CreaControllo<QCheckBox>(dati, "CheckCrea", QStringLiteral("crea"));
  CheckCrea->setChecked(true);
  EditTitolo = CreaControllo<QLineEdit>(dati, "EditTitolo");
  auto etichetta = [](QWidget* g, const char* nome, const QString& testo) {
    return CreaControllo<QLabel>(g, nome, testo);
  };
  platform::LayoutFinestra(
      dati,
      {LayoutRiga(
          {LayoutColonna({etichetta(dati, "LabelTipi", QStringLiteral("Analizza i documenti:")),
                          ComboTipi, GroupBollettari, platform::Elastico{}}),
           LayoutColonna(
               {LayoutRiga({etichetta(dati, "LabelAnnoDa", QStringLiteral("Analizza dall'anno")),
                            SpinAnnoDa, etichetta(dati, "LabelAnnoA", QStringLiteral("all'anno")),
                            SpinAnnoA, platform::Elastico{}}),
                LayoutRiga({CheckPeriodoAnnuo, SpinGgDa, SpinMmDa,
                            etichetta(dati, "LabelPeriodoAl", QStringLiteral("al")), SpinGgA,
                            SpinMmA, platform::Elastico{}}),
                LayoutRiga(
                    {etichetta(dati, "LabelRaggr", QStringLiteral("Suddividi i risultati per:")),
                     ComboRaggruppamento,
                     etichetta(dati, "LabelMisura", QStringLiteral(" analizzare: ")), ComboMisura,
                     platform::Elastico{}}),
                LayoutRiga({CheckCompetenza, CheckMedia, CheckVariazioneAnno, SpinAnnoConfronto,
                            platform::Elastico{}}),
                LayoutRiga(
                    {CheckRigaVariazione, CheckSoloPerc, CheckProgressivo, platform::Elastico{}}),
                LayoutRiga({CheckLire, CheckDividi, EditDivisore, platform::Elastico{}}),
                LayoutRiga({CheckCrea, EditTitolo})})})});
  PageControl1->addTab(dati, QStringLiteral("Dati"));

  auto* filtri = new QWidget;
  filtri->setObjectName(QStringLiteral("TabFiltri"));
  // ComboTipi must exist by now, since the counterpart search is tied to the type chosen in it.
  QWidget* testi = CreaFiltriTesto(filtri, Filtri, CheckParziale, CheckContenuto, CheckRicLista,
                                   CheckDiverso, ContropartiDelTipoScelto(ComboTipi));
  QWidget* condizioni = CreaCondizioniTestata(filtri, Condizione1, Condizione2);
  platform::LayoutFinestra(filtri, {LayoutRiga({testi, condizioni})});
  PageControl1->addTab(filtri, QStringLiteral("Filtri"));

  PaginaClienti = new QWidget;
  PaginaClienti->setObjectName(QStringLiteral("TabClienti"));
  PaginaProdotti = new QWidget;
  PaginaProdotti->setObjectName(QStringLiteral("TabProdotti"));
  ComboClienti = CreaControllo<QComboBox>(PaginaClienti, "ComboClienti");
  ComboClienti->addItems(
      {QStringLiteral("nuovi"), QStringLiteral("abituali"), QStringLiteral("tutti")});
  // Position 2 is "tutti", so no customer is excluded at the start. The position is cast to
  // SceltaClienti when read, so the entries cannot be reordered on their own.
  ComboClienti->setCurrentIndex(2);
  auto* gruppoClienti =
      CreaControllo<QGroupBox>(PaginaClienti, "GroupClienti", u' ' + NomeElementiClienti() + u' ');
  platform::LayoutFinestra(gruppoClienti, {ComboClienti});
  // The position is the category type used all over this class: 0 to 2 for customers, 3 to 5 for
  // articles, 6 for commodity. The first three go on the customers' page, the others on the
  // products' page.
  static const char* const nomiGruppi[7] = {
      "GroupCatClienteA",  "GroupCatClienteB",  "GroupCatClienteC",    "GroupCatArticoloA",
      "GroupCatArticoloB", "GroupCatArticoloC", "GroupCatMerceologica"};
  for (int i = 0; i < 7; ++i)
    Gruppi[static_cast<std::size_t>(i)] =
        new GruppoCategoriaAnalisi(i < 3 ? PaginaClienti : PaginaProdotti, nomiGruppi[i], i);
  auto* msgClienti = CreaControllo<QLabel>(PaginaClienti, "LabelMsgClienti");
  auto* msgProdotti = CreaControllo<QLabel>(PaginaProdotti, "LabelMsgProdotti");
  PreparaGruppiCategorie(Gruppi, msgClienti, msgProdotti);
  platform::LayoutFinestra(
      PaginaClienti, {LayoutRiga({gruppoClienti, Gruppi[0], Gruppi[1], Gruppi[2]}), msgClienti,
                      platform::Elastico{}});
  platform::LayoutFinestra(PaginaProdotti,
                           {LayoutRiga({Gruppi[6], Gruppi[3], Gruppi[4], Gruppi[5]}), msgProdotti,
                            platform::Elastico{}});
  // Must stay the third tab, because ApplicaTipoDocumento shows and hides it by index 2.
  PageControl1->addTab(PaginaClienti, NomeElementiClienti());
  PageControl1->addTab(PaginaProdotti, NomeElementiArticoli());
  PageControl1->setMaximumHeight(300);

  JvSg = new platform::Griglia(this, "JvSg", 5, 15, 1, 1);
  // Colours (BGR values): header row and first column black; a year column before the last
  // red when its cell holds "-"; the last year and the variation columns navy, red when the
  // row's variation holds "-"; odd rows white, even rows the alternate colour, the rows after
  // the months, quarters or groups darker.
  JvSg->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& aspetto) {
    constexpr int biancoVarDoc = 0xFFFFFF, rossoVarDoc = 0x0000FF, bluMarinoVarDoc = 0x800000;
    const platform::ModelloGriglia& g = JvSg->Modello();
    if (riga == 0) {
      DisegnaCellaGrigliaJv(*JvSg, colonna, riga, true, false, aspetto, biancoVarDoc, 0, -1);
      return;
    }
    const int colonne = g.Colonne();
    // Finds the last value column from the grid's width, as ApplicaVistaPercentuale does: 7
    // columns give column 4, followed by the difference and the percentage. A grid of fewer than 4
    // columns has no variation columns.
    const int c = colonne >= 4 ? colonne - 3 : colonne - 1;
    int sfondo = riga % 2 == 1 ? biancoVarDoc : ColoreRigheAlterne;
    // The last two rows are the variation and the total: with 15 rows these are rows 13 and 14.
    if (riga > g.Righe() - 3) sfondo = CambiaLuminosita(sfondo, -12);
    int testo = 0;
    // The test looks for a minus sign in the text, so it works for amounts and percentages alike.
    // From column c on, the difference cell alone decides the colour, so the three closing columns
    // of a row match.
    if (colonna >= 1 && colonna < c)
      testo = g.Cella(colonna, riga).contains(u'-') ? rossoVarDoc : 0;
    else if (colonna >= c && colonna >= 1)
      testo = g.Cella(c + 1, riga).contains(u'-') ? rossoVarDoc : bluMarinoVarDoc;
    DisegnaCellaGrigliaJv(*JvSg, colonna, riga, false, colonna >= 1, aspetto, sfondo, testo, -1);
  };
  LabelContatori = CreaControllo<QLabel>(this, "LabelContatori", QString());
  LabelNumeri = CreaControllo<QLabel>(this, "LabelNumeri", QString());
  BtnAnalizza = CreaControllo<QPushButton>(this, "BtnAnalizza", QStringLiteral("Analizza"));
  BtnOrdina = CreaControllo<QPushButton>(this, "BtnOrdina", QStringLiteral("Ordina"));
  BtnOrdina->setToolTip(QStringLiteral("Consente l’ordinamento dei dati contenuti nella tabella"));
  BtnSalvaParametri =
      CreaControllo<QPushButton>(this, "BtnSalvaParametri", QStringLiteral("Memorizza"));
  BtnSalvaParametri->setToolTip(
      QStringLiteral("Memorizza la configurazione dei parametri utilizzati nella finestra"));
  BtnCaricaParametri =
      CreaControllo<QPushButton>(this, "BtnCaricaParametri", QStringLiteral("Carica"));
  BtnCaricaParametri->setToolTip(
      QStringLiteral("Carica una configurazione precedentemente memorizzata"));
  BtnDefault = CreaControllo<QPushButton>(this, "BtnDefault", QStringLiteral("Default"));
  BtnDefault->setToolTip(QStringLiteral(
      "Consente di memorizzare l’attuale parametrizzazione della finestra in quella di default"));
  BtnStampa = CreaControllo<QPushButton>(this, "BtnStampa", QStringLiteral("Stampa"));
  BtnChiudi = CreaControllo<QPushButton>(this, "BtnChiudi", QStringLiteral("Chiudi"));
  platform::LayoutFinestra(
      this,
      {PageControl1, JvSg,
       LayoutRiga({LabelContatori, LabelNumeri, platform::Elastico{}, BtnAnalizza, BtnOrdina,
                   BtnSalvaParametri, BtnCaricaParametri, BtnDefault, BtnStampa, BtnChiudi})});

  connect(BtnAnalizza, &QPushButton::clicked, this, [this] { Analizza(); });
  connect(BtnDefault, &QPushButton::clicked, this, &TFormvRpFatt::DefaultClick);
  connect(BtnOrdina, &QPushButton::clicked, this, &TFormvRpFatt::OrdinaClick);
  connect(BtnSalvaParametri, &QPushButton::clicked, this, &TFormvRpFatt::SalvaParametriClick);
  connect(BtnCaricaParametri, &QPushButton::clicked, this, &TFormvRpFatt::CaricaParametriClick);
  connect(BtnStampa, &QPushButton::clicked, this, &TFormvRpFatt::StampaClick);
  connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::accept);
  connect(ComboTipi, &QComboBox::currentIndexChanged, this,
          [this] { ApplicaTipoDocumento(false); });
  connect(ComboRaggruppamento, &QComboBox::currentIndexChanged, this,
          [this] { ApplicaTipoDocumento(false); });
  // A different choice in the series list takes effect when one of the later pages is opened;
  // nothing is refilled if type and first series are unchanged.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int pagina) {
    if (pagina > 0) ApplicaTipoDocumento(false);
  });
  for (QSpinBox* s : {SpinAnnoDa, SpinAnnoA, SpinAnnoConfronto})
    connect(s, &QSpinBox::valueChanged, this, &TFormvRpFatt::RegoleControlli);
  for (QCheckBox* c : {CheckMedia, CheckVariazioneAnno})
    connect(c, &QCheckBox::toggled, this, &TFormvRpFatt::RegoleControlli);
  connect(CheckSoloPerc, &QCheckBox::toggled, this, &TFormvRpFatt::SoloPercClick);
  // Conversion and division share one number box, so ticking either hides the other, and the box
  // shows while one of them is ticked.
  auto disponi = [this] {
    CheckDividi->setVisible(!CheckLire->isChecked());
    CheckLire->setVisible(ComandiConversioneMonetaOk && !CheckDividi->isChecked());
    EditDivisore->setVisible(CheckLire->isChecked() || CheckDividi->isChecked());
  };
  connect(CheckLire, &QCheckBox::toggled, this, disponi);
  connect(CheckDividi, &QCheckBox::toggled, this, disponi);
  // Needed once by hand, because CheckDividi got its starting state before the signals were
  // connected.
  disponi();
  ApplicaParametriDefault();
  RegoleControlli();
}

// Reads the fields by position, as DefaultClick writes them. With nothing stored the split yields
// a single field, and the constructor's values stay; a full string yields 25, the last one empty
// after the closing bar.
void TFormvRpFatt::ApplicaParametriDefault() {
  const QStringList f = ParamVariazioneDocumenti.split(u'|');
  if (f.size() < 24) return;
  auto flag = [&](int i) { return f.at(i) == QStringLiteral("S"); };
  const int primo = f.at(0).toInt(), ultimo = f.at(1).toInt();
  // Accepts just the ranges Analizza would also accept, 2 to 60 years. The years go in before the
  // check boxes, because RegoleControlli runs on each change and unticks options that the range
  // does not allow.
  if (primo > 0 && ultimo > 0 && ultimo - primo + 1 >= 2 &&
      ultimo - primo + 1 <= MaxAnniVariazione) {
    SpinAnnoDa->setValue(primo);
    SpinAnnoA->setValue(ultimo);
  }
  ComboMisura->setCurrentIndex(std::clamp(f.at(2).toInt(), 0, 3));
  QString schema;
  // The twelve series flags lie in two blocks, fields 3 to 8 for the first six and 18 to 23 for
  // the rest, and are joined here into one pattern of S and N.
  for (int i = 3; i <= 8; ++i) schema += flag(i) ? u'S' : u'N';
  for (int i = 18; i <= 23; ++i) schema += flag(i) ? u'S' : u'N';
  // Stored as a property because the series list may still be empty; ApplicaTipoDocumento uses it
  // when filling the list. It must be set before the grouping below, whose change signal can
  // already cause that filling.
  ListaBollettari->setProperty("schema", schema);
  CheckMedia->setChecked(flag(9));
  ComboRaggruppamento->setCurrentIndex(
      std::clamp(f.at(10).toInt(), 0, NumRaggruppamentiVariazione - 1));
  CheckPeriodoAnnuo->setChecked(flag(11));
  // Fields 12 and 13 are passed over: DefaultClick writes constants there.
  CheckRigaVariazione->setChecked(flag(14));
  CheckCompetenza->setChecked(flag(15));
  CheckProgressivo->setChecked(flag(16));
  CheckSoloPerc->setChecked(flag(17));
}

// Builds the 24 fields in the order ApplicaParametriDefault expects; a field added in the middle
// would shift all later ones. The divisor and the header conditions are kept apart from this
// string.
void TFormvRpFatt::DefaultClick() {
  QString schema = SchemaBollettari(*ListaBollettari);
  const bool unica = BollettarioUnico(ComboTipi->currentIndex() + 1);
  // If BollettarioUnico holds for the type, the first flag alone is set, whatever the list shows.
  // Otherwise a position beyond the end of the pattern counts as not chosen.
  auto serie = [&](int i) {
    if (unica) return i == 0;
    return i < schema.size() && schema.at(i) == u'S';
  };
  QStringList f;
  f << QString::number(SpinAnnoDa->value()) << QString::number(SpinAnnoA->value())
    << QString::number(ComboMisura->currentIndex());
  for (int i = 0; i < 6; ++i) f << FlagInSN(serie(i));
  f << FlagInSN(CheckMedia->isChecked()) << QString::number(ComboRaggruppamento->currentIndex())
    << FlagInSN(CheckPeriodoAnnuo->isChecked()) << FlagInSN(true) << QString::number(12)
    << FlagInSN(CheckRigaVariazione->isChecked()) << FlagInSN(CheckCompetenza->isChecked())
    << FlagInSN(CheckProgressivo->isChecked()) << FlagInSN(CheckSoloPerc->isChecked());
  for (int i = 6; i < 12; ++i) f << FlagInSN(serie(i));
  // The closing bar ends the last field like the others.
  ParamVariazioneDocumenti = f.join(u'|') + u'|';
  StatisticheDividiOk = CheckDividi->isChecked();
  StatisticheDivisore = ConvertiReale(EditDivisore->text(), 10);
  MemorizzaCondizioni(Condizione1, Condizione2);
}

// Refills the lists that depend on the document type. Unless forced, it acts only when the type or
// the first chosen series differs from the last call, so the frequent calls from the signals do
// not reset the condition fields the user has picked.
void TFormvRpFatt::ApplicaTipoDocumento(bool forzato) {
  // Types count from 1, list positions from 0.
  const int tipo = ComboTipi->currentIndex() + 1;
  const std::vector<int> scelte =
      ListaBollettari->count() > 0 ? SerieScelte(*ListaBollettari, tipo) : std::vector<int>{};
  const int s = GroupBollettari->isVisible() && !scelte.empty() ? scelte.front() : 0;
  if (forzato || tipo != tipoApplicato_ || s != serieApplicata_) {
    // The current ticks are read before the list is refilled, and the stored pattern steps in when
    // there are none to read.
    QString schema = SchemaBollettari(*ListaBollettari);
    if (schema.isEmpty()) schema = ListaBollettari->property("schema").toString();
    RiempiListaBollettari(*GroupBollettari, *ListaBollettari, tipo, schema);
    const bool vendita = DocDiVendita(tipo);
    PageControl1->setTabVisible(2, vendita);
    const QString nome = vendita ? QStringLiteral("Cliente") : QStringLiteral("Fornit.");
    // Filter 2 is the counterpart's name, so its caption has to change between customer and
    // supplier.
    Filtri[2].attivo->setText(QStringLiteral("Nome ") + nome);
    Filtri[2].attivo->setToolTip(
        QStringLiteral("Attiva il filtro sul  \"Nome\" del ") +
        (vendita ? QStringLiteral("Cliente") : QStringLiteral("Fornitore")));
    RiempiCampiCondizioni(Condizione1, Condizione2, tipo, StatisticheFiltroTestata);
  }
  // Recorded after the refill, also when nothing was refilled, so the next call compares with the
  // present choice.
  tipoApplicato_ = tipo;
  serieApplicata_ = s;
}

// Its own changes to the boxes can call it again through their signals. That comes to an end
// because it unticks boxes but ticks none, and setting a value already in place sends no signal.
void TFormvRpFatt::RegoleControlli() {
  const int primo = SpinAnnoDa->value(), ultimo = SpinAnnoA->value();
  const int anni = ultimo - primo + 1;
  // Limits the comparison year to the years before the last: 2021 to 2024 allows 2021 to 2023, and
  // Qt moves a value outside that range to its nearest end. With a reversed or single-year range
  // the old limits stay, which is why the value is tested again below.
  if (primo < ultimo) SpinAnnoConfronto->setRange(primo, ultimo - 1);
  if (CheckVariazioneAnno->isChecked() &&
      (SpinAnnoConfronto->value() < primo || SpinAnnoConfronto->value() > ultimo - 1))
    CheckVariazioneAnno->setChecked(false);
  // Average and comparison year exclude each other. This line comes first, so if both are ticked
  // the comparison stays and the average goes.
  if (anni >= MaxAnniVariazione || CheckVariazioneAnno->isChecked()) CheckMedia->setChecked(false);
  if (CheckMedia->isChecked()) CheckVariazioneAnno->setChecked(false);
  CheckVariazioneAnno->setVisible(anni >= 3 && !CheckMedia->isChecked());
  SpinAnnoConfronto->setVisible(CheckVariazioneAnno->isVisible());
  SpinAnnoConfronto->setEnabled(CheckVariazioneAnno->isChecked());
  CheckRigaVariazione->setVisible(anni >= 3);
  // The average needs two earlier years and so at least three in all; when it cannot apply, it is
  // unticked as well as hidden, so that no hidden choice reaches the analysis.
  const bool media = anni >= 3 && !CheckVariazioneAnno->isChecked();
  if (!media) CheckMedia->setChecked(false);
  CheckMedia->setVisible(media);
  CheckProgressivo->setVisible(anni >= 2);
}

// Takes a snapshot of the controls. It leaves arrotondamentoDefault and formatoScelto at their
// initial values, so the numbers appear in the default format of the measure.
ParametriVariazioneDocumenti TFormvRpFatt::LeggiParametri() const {
  ParametriVariazioneDocumenti p;
  ScansioneDoc& s = p.scansione;
  s.tipo = ComboTipi->currentIndex() + 1;
  s.serie = SerieScelte(*ListaBollettari, s.tipo);
  s.annoDa = SpinAnnoDa->value();
  s.annoA = SpinAnnoA->value();
  s.periodoAnnuo = CheckPeriodoAnnuo->isChecked();
  s.ggPeriodoDa = SpinGgDa->value();
  s.mmPeriodoDa = SpinMmDa->value();
  s.ggPeriodoA = SpinGgA->value();
  s.mmPeriodoA = SpinMmA->value();
  s.dataCompetenza = CheckCompetenza->isChecked();
  s.condizioni = LeggiCondizioni(Condizione1, Condizione2);
  p.raggruppamento = ComboRaggruppamento->currentIndex();
  p.misura = ComboMisura->currentIndex();
  // One box serves both as threshold for the conversion and as divisor; the two check boxes decide
  // which use applies.
  const double numero = ConvertiReale(EditDivisore->text(), 10);
  p.convertiLire = CheckLire->isChecked();
  p.soglia = numero;
  p.dividi = CheckDividi->isChecked();
  p.divisore = numero;
  p.filtriTesto =
      LeggiFiltriTesto(Filtri, CheckParziale, CheckContenuto, CheckRicLista, CheckDiverso);
  // For other than sales types the customers' page is hidden, so a choice left on it must not
  // filter anything.
  p.filtriCategorie.clienti =
      DocDiVendita(s.tipo)
          ? static_cast<SceltaClienti>(std::clamp(ComboClienti->currentIndex(), 0, 2))
          : SceltaClienti::Tutti;
  // The order must match Gruppi, as the loop pairs the two by index.
  FiltroCategoriaAnalisi* categorie[7] = {
      &p.filtriCategorie.clienteA,    &p.filtriCategorie.clienteB,  &p.filtriCategorie.clienteC,
      &p.filtriCategorie.articoloA,   &p.filtriCategorie.articoloB, &p.filtriCategorie.articoloC,
      &p.filtriCategorie.merceologica};
  for (std::size_t i = 0; i < 7; ++i) {
    const GruppoCategoriaAnalisi* g = Gruppi[i];
    // Tests isHidden rather than isVisible, because a group on a tab that is not in front is not
    // visible but still has to count. A skipped group keeps the neutral filter it was created
    // with.
    if (g->isHidden() || (i < 3 && !DocDiVendita(s.tipo))) continue;
    categorie[i]->scelta = static_cast<SceltaCategoria>(g->Scelta());
    categorie[i]->testo = g->TestoFiltro();
    categorie[i]->diverso = g->CheckBox_Diverso->isChecked();
  }
  p.mediaAnniPrecedenti = CheckMedia->isVisible() && CheckMedia->isChecked();
  p.variazioneRispettoAnno = CheckVariazioneAnno->isChecked();
  p.annoConfronto = SpinAnnoConfronto->value();
  p.rigaVariazione = CheckRigaVariazione->isChecked();
  p.soloPercentuale = CheckSoloPerc->isChecked();
  p.progressivo = CheckProgressivo->isChecked();
  return p;
}

// Returns false when the range is refused, the user declines or the scan is stopped. After a stop
// the grid and the counters still show the earlier run, while stato_ already holds the partial
// sums of the new one.
bool TFormvRpFatt::Analizza() {
  RegoleControlli();
  const int primo = SpinAnnoDa->value(), ultimo = SpinAnnoA->value();
  const int anni = ultimo - primo + 1;
  if (anni > MaxAnniVariazione) {
    MostraErrore(QStringLiteral("E' possibile analizzare max ") +
                 QString::number(MaxAnniVariazione) + QStringLiteral(" anni"));
    return false;
  }
  // A reversed range ends here too: 2024 to 2021 gives -2 years.
  if (anni < 2) {
    MostraErrore(QStringLiteral("Bisogna analizzare minimo due anni"));
    return false;
  }
  if (anni > 30 && !Conferma(QStringLiteral("Confermi elaborazione superiore a 30 anni")))
    return false;
  ParametriVariazioneDocumenti p = LeggiParametri();
  // Lives until the function returns, as the progress callback below holds it by reference.
  AttesaInterrompibile attesa(QStringLiteral("Inizio Elaborazione"));
  QString periodo;
  // Days and months are padded to two digits, for example "dal 2021 al 2024 solo il periodo 01/01
  // - 30/06". The same text goes into the window title and the proposed print title.
  if (p.scansione.periodoAnnuo)
    periodo = QStringLiteral("dal %1 al %2 solo il periodo %3/%4 - %5/%6")
                  .arg(primo)
                  .arg(ultimo)
                  .arg(p.scansione.ggPeriodoDa, 2, 10, QLatin1Char('0'))
                  .arg(p.scansione.mmPeriodoDa, 2, 10, QLatin1Char('0'))
                  .arg(p.scansione.ggPeriodoA, 2, 10, QLatin1Char('0'))
                  .arg(p.scansione.mmPeriodoA, 2, 10, QLatin1Char('0'));
  else
    periodo = QStringLiteral("dal 01/01/%1 al 31/12/%2").arg(primo).arg(ultimo);
  setWindowTitle(PrefissoFinestre + QStringLiteral("Analisi Variazione \"") +
                 NomeTipoDocumentoPlurale(p.scansione.tipo) + QStringLiteral("\" ") + periodo);
  // The divisor, read with format 10; a bad text is reported and divides nothing.
  const QString testoDivisore = EditDivisore->text().trimmed();
  double divisore = 0;
  if (!testoDivisore.isEmpty() && !ConvertiNumeroCopia(testoDivisore, divisore, 10)) {
    MostraErrore(QStringLiteral("Valore numerico errato (") + testoDivisore + u')');
    divisore = 0;
  }
  // Replaces both numbers that LeggiParametri took from the box. After a bad text the analysis
  // still runs, with 0 for each: no division, and a threshold of 0 for the conversion.
  p.divisore = p.soglia = divisore;
  // Kept before the scan starts, so the next window proposes this divisor even if the run is
  // stopped; the conditions below are stored at the same point.
  DivisoreVariazioneDocumenti = divisore;
  MemorizzaCondizioni(Condizione1, Condizione2);
  if (CheckCrea->isChecked()) {
    // The category part: "/" + the chosen entry of each group on "una sola cat. ".
    QString categorie;
    for (const GruppoCategoriaAnalisi* g : Gruppi)
      if (!g->isHidden() && g->Scelta() == 1) {
        const QString voce = g->ComboBox_Categoria->currentText();
        categorie += u'/' + (voce.trimmed().isEmpty() ? QStringLiteral("*") : voce);
      }
    EditTitolo->setText((QStringLiteral("Analisi ") + categorie + u' ' + periodo).trimmed());
  }
  // The callback hands back the answer of attesa.Continua, which is how a stop by the user reaches
  // the scan.
  if (!AnalizzaVariazioneDocumenti(
          p, stato_, [&attesa](const QString& testo) { return attesa.Continua(testo, 0, 0); }))
    return false;
  // Notes whether the grid about to be built is already in percentages, so that SoloPercClick does
  // not convert it a second time.
  vistaPercApplicata_ = p.soloPercentuale;
  CostruisciGrigliaVariazione(JvSg->Modello(), stato_, p);
  QString didascalia, testo;
  ContatoriVariazione(stato_, didascalia, testo);
  LabelContatori->setText(didascalia);
  LabelNumeri->setText(testo);
  return true;
}

void TFormvRpFatt::CondizioniClick() {
  AggiornaCondizioni(Condizione1, Condizione2);
}

// Works in one direction: ticking the box converts the grid on show. Unticking changes nothing
// there, because the conversion has overwritten the amounts, and the next analysis brings them
// back.
void TFormvRpFatt::SoloPercClick() {
  if (!CheckSoloPerc->isChecked() || vistaPercApplicata_ || stato_.usati == 0) return;
  const ParametriVariazioneDocumenti p = LeggiParametri();
  // The cells are parsed back from their text, so the format is chosen by the same rule as in
  // CostruisciGrigliaVariazione.
  ApplicaVistaPercentuale(JvSg->Modello(), p.arrotondamentoDefault
                                               ? FormatoMisuraVariazione(p.misura)
                                               : p.formatoScelto);
  vistaPercApplicata_ = true;
}

void TFormvRpFatt::StampaClick() {
  QString titolo;
  // Fills titolo with the text that goes in front of the heading.
  PrefissoDataStampa(titolo);
  CopiaGrigliaAnteprima(TabellaDaGriglia(*JvSg));
  // Keeps the last row index from going below 0 on an empty grid.
  const int ultima = std::max(JvSg->rowCount() - 1, 0);
  StampaTesto(TabellaDaGriglia(*JvSg), 0, 0, JvSg->columnCount() - 1, 0, ultima, 0,
              InsiemeColonne(), InsiemeColonne(), InsiemeColonne(), false, mascheraStampa_,
              titolo + QStringLiteral("Analisi ") + EditTitolo->text(),
              LabelContatori->text() + u' ' + LabelNumeri->text());
}

void TFormvRpFatt::OrdinaClick() {
  // Sorting stops before the variation and total rows, which must stay at the bottom: a grid by
  // month has 15 rows, and rows 1 to 12 are sorted. With no group row there is nothing to do.
  const int ultima = JvSg->rowCount() - 3;
  if (ultima < 1) return;
  // With no current cell the column is -1, and the label column is used instead.
  const int colonna = std::max(JvSg->currentColumn(), 0);
  OrdinaGrigliaJv(*JvSg, QStringLiteral("Ordina ") + windowTitle(), QString(), colonna, 0, 1,
                  ultima, 2, 2, 0, false);
}

// Writes one entry per call, without names, so the sequence itself is the file format. Each entry
// must be read at the same place by ApplicaRigheParametri, and an entry added, dropped or moved on
// one side puts all those after it out of step.
QStringList TFormvRpFatt::RigheParametri() const {
  RigheParametriAnalisi r;
  const auto g = [&](int tipo) { return Gruppi[static_cast<std::size_t>(tipo)]; };
  const QString schema = SchemaBollettari(*ListaBollettari);
  const bool unica = BollettarioUnico(ComboTipi->currentIndex() + 1);
  // Follows the same rule as in DefaultClick: a single-series type sets the first flag alone, and
  // positions past the end of the pattern are off.
  const auto serie = [&](int i) {
    return unica ? i == 0 : i < schema.size() && schema.at(i) == u'S';
  };
  r.Interruttore(CheckLire->isChecked());
  r.Interruttore(CheckMedia->isChecked());
  r.Interruttore(CheckPeriodoAnnuo->isChecked());
  r.Indice(ComboRaggruppamento->currentIndex());
  r.Interruttore(CheckVariazioneAnno->isChecked());
  r.Interruttore(CheckDividi->isChecked());
  r.Interruttore(CheckCompetenza->isChecked());
  for (const ControlliFiltroTesto& f : Filtri) r.Interruttore(f.attivo->isChecked());
  r.Interruttore(CheckParziale->isChecked());
  r.Interruttore(CheckContenuto->isChecked());
  r.Interruttore(CheckRicLista->isChecked());
  r.Interruttore(CheckCrea->isChecked());
  // Commodity comes first in this block, and other blocks use yet another order, so each list of
  // types must be copied exactly in the reader.
  for (int tipo : {6, 0, 1, 2, 3, 4, 5}) r.Interruttore(g(tipo)->CheckBox_Diverso->isChecked());
  r.Interruttore(CheckDiverso->isChecked());
  for (int i = 0; i < 6; ++i) r.Interruttore(serie(i));
  for (int tipo = 0; tipo <= 6; ++tipo) r.Indice(g(tipo)->ComboBox_Categoria->currentIndex());
  r.Indice(ComboClienti->currentIndex());
  r.Indice(12);  // the chosen number format (the measure's default is used)
  // Holds the place of a text that the reader skips.
  r.Testo(QString());
  r.Testo(EditDivisore->text());
  r.Testo(Filtri[0].testo->text());
  r.Testo(Filtri[1].testo->text());
  // The lists of types 3 and 4 are missing here because they come later, after the remaining
  // filter texts.
  for (int tipo : {5, 6, 0, 1, 2}) r.Testo(g(tipo)->Edit_Elenco->text());
  r.Testo(EditTitolo->text());
  for (int i = 2; i < 6; ++i) r.Testo(Filtri[static_cast<std::size_t>(i)].testo->text());
  r.Testo(g(3)->Edit_Elenco->text());
  r.Testo(g(4)->Edit_Elenco->text());
  r.Interruttore(true);   // "Arrotondamento di default"
  r.Interruttore(false);  // the chosen-format option
  // The reader takes 21 flags at this point: two for type 5, three for each of the six other
  // types, and one more for type 5.
  ScriviScelteCategorie(r, Gruppi);
  r.Indice(ComboMisura->currentIndex());
  r.Numero(SpinAnnoDa->value());
  r.Numero(SpinAnnoA->value());
  // Four unused places, read and dropped on the way back.
  for (int i = 0; i < 4; ++i) r.Numero(0);
  r.Numero(SpinAnnoConfronto->value());
  r.Testo(mascheraStampa_);
  r.Interruttore(CheckRigaVariazione->isChecked());
  // The same box was already written near the start; both entries must stay, or the ones that
  // follow would move.
  r.Interruttore(CheckCompetenza->isChecked());
  r.Interruttore(CheckProgressivo->isChecked());
  r.Indice(ComboTipi->currentIndex());
  r.Interruttore(CheckSoloPerc->isChecked());
  for (int i = 6; i < 12; ++i) r.Interruttore(serie(i));
  // The flags cover twelve series, whereas this text keeps the pattern at its full length. It is
  // the one the reader prefers.
  r.Testo(schema);
  ScriviCondizioni(r, Condizione1, Condizione2);
  return r.Righe(120);
}

// Sets the controls while reading, so their signals run in the middle of the load; steps that
// depend on several entries wait until the end. The result is false if the reader met an error,
// and by then the controls have already been changed.
bool TFormvRpFatt::ApplicaRigheParametri(const QStringList& righe) {
  LettoreParametriAnalisi l(righe);
  const auto g = [&](int tipo) { return Gruppi[static_cast<std::size_t>(tipo)]; };
  auto indice = [&](QComboBox* c) {
    // The entry is read before the list is tested, so the reader moves on even when the list is
    // empty. A position out of range goes to the nearest valid one: 9 in a list of 4 becomes 3.
    const int i = l.Indice();
    if (c->count() > 0) c->setCurrentIndex(std::clamp(i, 0, c->count() - 1));
  };
  CheckLire->setChecked(l.Interruttore());
  CheckMedia->setChecked(l.Interruttore());
  CheckPeriodoAnnuo->setChecked(l.Interruttore());
  indice(ComboRaggruppamento);
  CheckVariazioneAnno->setChecked(l.Interruttore());
  CheckDividi->setChecked(l.Interruttore());
  CheckCompetenza->setChecked(l.Interruttore());
  for (const ControlliFiltroTesto& f : Filtri) f.attivo->setChecked(l.Interruttore());
  CheckParziale->setChecked(l.Interruttore());
  CheckContenuto->setChecked(l.Interruttore());
  CheckRicLista->setChecked(l.Interruttore());
  CheckCrea->setChecked(l.Interruttore());
  for (int tipo : {6, 0, 1, 2, 3, 4, 5}) g(tipo)->CheckBox_Diverso->setChecked(l.Interruttore());
  CheckDiverso->setChecked(l.Interruttore());
  QString serie;
  // The first six flags; the other six follow much later and are added to the same string.
  for (int i = 0; i < 6; ++i) serie += l.Interruttore() ? u'S' : u'N';
  for (int tipo = 0; tipo <= 6; ++tipo) indice(g(tipo)->ComboBox_Categoria);
  indice(ComboClienti);
  l.Indice();  // the chosen number format
  l.Salta();   // the format in words
  EditDivisore->setText(l.Testo());
  Filtri[0].testo->setText(l.Testo());
  Filtri[1].testo->setText(l.Testo());
  for (int tipo : {5, 6, 0, 1, 2}) g(tipo)->Edit_Elenco->setText(l.Testo());
  EditTitolo->setText(l.Testo());
  for (int i = 2; i < 6; ++i) Filtri[static_cast<std::size_t>(i)].testo->setText(l.Testo());
  g(3)->Edit_Elenco->setText(l.Testo());
  g(4)->Edit_Elenco->setText(l.Testo());
  // The two rounding entries are read just to move past them.
  l.Interruttore();
  l.Interruttore();
  // A set flag selects its choice, and a clear one does nothing, so a group with no flag set keeps
  // the choice it had. Type 5 has its flags split, choices 1 and 2 here and choice 0 after the
  // other types.
  if (l.Interruttore()) g(5)->ImpostaScelta(1);
  if (l.Interruttore()) g(5)->ImpostaScelta(2);
  for (int tipo : {6, 0, 1, 2, 3, 4})
    for (int scelta = 0; scelta < 3; ++scelta)
      if (l.Interruttore()) g(tipo)->ImpostaScelta(scelta);
  if (l.Interruttore()) g(5)->ImpostaScelta(0);
  indice(ComboMisura);
  const int primo = static_cast<int>(l.Numero());
  const int ultimo = static_cast<int>(l.Numero());
  // A year of 0 or less leaves the box as it is.
  if (primo > 0) SpinAnnoDa->setValue(primo);
  if (ultimo > 0) SpinAnnoA->setValue(ultimo);
  for (int i = 0; i < 4; ++i) l.Numero();
  const int confronto = static_cast<int>(l.Numero());
  const QString maschera = l.Testo();
  // An empty entry keeps the print layout already in use.
  if (!maschera.isEmpty()) mascheraStampa_ = maschera;
  CheckRigaVariazione->setChecked(l.Interruttore());
  // Second entry for this box; it prevails over the one read near the start.
  CheckCompetenza->setChecked(l.Interruttore());
  CheckProgressivo->setChecked(l.Interruttore());
  indice(ComboTipi);
  CheckSoloPerc->setChecked(l.Interruttore());
  for (int i = 6; i < 12; ++i) serie += l.Interruttore() ? u'S' : u'N';
  const QString schema = l.Testo();
  Condizione1.attiva->setChecked(l.Interruttore());
  Condizione2.attiva->setChecked(l.Interruttore());
  const int campo1 = l.Indice();
  const int campo2 = l.Indice();
  const QString valore1 = l.Testo();
  const QString valore2 = l.Testo();
  // The control rules, then the type applied; the series pattern prevails over the flags.
  RegoleControlli();
  // Set after RegoleControlli, because the box accepts only years inside its range, and that range
  // has just been adapted to the loaded years.
  if (confronto > 0) SpinAnnoConfronto->setValue(confronto);
  ListaBollettari->setProperty("schema", schema.isEmpty() ? serie : schema);
  // Emptied so that the ticks of the previous state cannot take precedence over the pattern just
  // stored; the forced call then rebuilds the list even if the type is the same.
  ListaBollettari->clear();
  ApplicaTipoDocumento(true);
  // Applies the loaded pattern tick by tick. If the file had none, the loop does not run and the
  // list keeps what the flags gave through the stored property.
  for (int i = 0; i < ListaBollettari->count() && i < schema.size(); ++i)
    ListaBollettari->item(i)->setCheckState(schema.at(i) == u'S' ? Qt::Checked : Qt::Unchecked);
  // The condition fields must wait until here, as the forced call has just refilled their lists. A
  // position beyond the list is ignored, a negative one becomes 0.
  if (campo1 < Condizione1.campo->count()) Condizione1.campo->setCurrentIndex(std::max(campo1, 0));
  if (campo2 < Condizione2.campo->count()) Condizione2.campo->setCurrentIndex(std::max(campo2, 0));
  Condizione1.valore->setEditText(valore1);
  Condizione2.valore->setEditText(valore2);
  AggiornaCondizioni(Condizione1, Condizione2);
  return !l.Errore();
}

// A blank name means that no configuration was chosen, and nothing is written. The call differs
// from the one in CaricaParametriClick in its eighth argument, true for saving and false for
// loading.
void TFormvRpFatt::SalvaParametriClick() {
  const QString file =
      GestioneConfigurazioni(QString(), QString(), QString(), QStringLiteral("~01"), QString(),
                             QString(), QString(), true, false, false);
  if (file.trimmed().isEmpty()) return;
  SalvaFileParametriAnalisi(file, RigheParametri());
}

void TFormvRpFatt::CaricaParametriClick() {
  const QString file =
      GestioneConfigurazioni(QString(), QString(), QString(), QStringLiteral("~01"), QString(),
                             QString(), QString(), false, false, false);
  if (file.trimmed().isEmpty()) return;
  QStringList righe;
  // A file that cannot be loaded leaves all the controls untouched.
  if (!CaricaFileParametriAnalisi(file, righe)) return;
  const bool letto = ApplicaRigheParametri(righe);
  JvSg->Modello().ImpostaRighe(15);
  // Bad data is reported after the controls have been filled, and what was applied is not undone.
  SegnalaDatiErrati(!letto, file);
}

// Both access checks must pass before the window is built; the second is not made if the first
// fails.
void ApriAnalisiVariazioneDocumenti(int tipoDocumento) {
  if (!ControllaAccesso(6, false, true) || !ControllaAccesso(15, false, true)) return;
  TFormvRpFatt finestra(tipoDocumento);
  // Forced, so that the lists and labels are filled for the starting type before the window
  // appears, whatever the constructor's signals have already done.
  finestra.ApplicaTipoDocumento(true);
  // The window is a local object and ends with this function. What the next one should find again
  // must therefore be in the shared globals or in a saved file.
  platform::MostraModale(finestra);
}

}  // namespace qo

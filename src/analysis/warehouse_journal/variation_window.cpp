/*
 * Runs the dialog of the multi-year variation: the controls are read into a parameter record, the
 * journals are scanned into tabelle_, and the grid is built from those sums. View options rebuild
 * the grid without a new scan while ridisegnoOk_ is true; a change of years or period, or a visit
 * to the filter pages, clears it. The settings have two stored forms, a string divided by "|" and
 * the lines of a configuration file, and in both the reading order must mirror the writing order.
 */
#include "analysis/warehouse_journal/variation_window.h"

#include "analysis/analysis_windows.h"
#include "analysis/charts/analysis_parameters.h"
#include "analysis/warehouse_journal/journal_window_parts.h"
#include "foundation/dates/dates.h"
#include "foundation/files/io_checks.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/tools/rounding_choice.h"
#include "foundation/tools/rounding_choice_window.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/configurations/configurations_window.h"
#include "printing/text/text_print.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/categories.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace qo {

// Written at each analysis and after the window closes, read at the next opening. When it is
// blank, the defaults set by PreparaApertura stand.
QString ParamVariazioneMagazzino;

void AzzeraStatoVariazioneMagazzino() {
  ParamVariazioneMagazzino.clear();
}

namespace {

const QString CodiceConfigVariazione = QStringLiteral("~03");

QString ConPrefissoVar(const QString& caption) {
  QString testo;
  PrefissoCaption(caption, testo);
  return testo;
}

// The filter of a category group as the scan takes it.
FiltroCategoriaAnalisi FiltroGruppoVar(const GruppoCategoriaAnalisi& gruppo) {
  FiltroCategoriaAnalisi f;
  // The cast relies on the group numbering its choices as the enum does: 1 has to be the single
  // category, as TestoSceltoVar also assumes.
  f.scelta = static_cast<SceltaCategoria>(gruppo.Scelta());
  f.testo = gruppo.TestoFiltro();
  f.diverso = gruppo.CheckBox_Diverso->isChecked();
  return f;
}

// The chosen entry's text of a group on "una sola cat. ", else empty.
QString TestoSceltoVar(const GruppoCategoriaAnalisi& gruppo) {
  return gruppo.Scelta() == 1 ? gruppo.ComboBox_Categoria->currentText() : QString();
}

}  // namespace

// --- The window.

TFormvRpVend::TFormvRpVend(QWidget* genitore)
    : FinestraModale(genitore, "FormvRpVend", QStringLiteral("Analisi Variazione sul Magazzino")) {
  MantieniGeometria();
  // The controls must exist before PreparaApertura fills them. Their signals are connected by then
  // too, so values set during the opening can already run the handlers; that is why some settings
  // there are blocked.
  CreaControlli();
  PreparaApertura();
}

// Creates the controls, lays them out page by page and connects them. The order of the pages
// matters beyond their look: FormShow renames pages 2 and 3 by index, and page 0 is the one that
// can be selected without giving up the redraw from existing sums.
void TFormvRpVend::CreaControlli() {
  using platform::CreaControllo;
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  TabSheet_Dati = CreaControllo<QWidget>(PageControl1, "TabSheet_Dati");
  TabSheet_Filtri = CreaControllo<QWidget>(PageControl1, "TabSheet_Filtri");
  TabSheet_Clienti = CreaControllo<QWidget>(PageControl1, "TabSheet_Clienti");
  TabSheet_Prodotti = CreaControllo<QWidget>(PageControl1, "TabSheet_Prodotti");
  PageControl1->addTab(TabSheet_Dati, QStringLiteral("Dati"));
  PageControl1->addTab(TabSheet_Filtri, QStringLiteral("Filtri"));
  PageControl1->addTab(TabSheet_Clienti, QStringLiteral("Clienti"));
  PageControl1->addTab(TabSheet_Prodotti, QStringLiteral("Prodotti"));

  // "Dati".
  auto anno = [this](const char* nome) {
    auto* s = CreaControllo<QSpinBox>(this, nome);
    s->setRange(1900, 2400);
    return s;
  };
  auto piccolo = [this](const char* nome, int massimo) {
    auto* s = CreaControllo<QSpinBox>(this, nome);
    s->setRange(1, massimo);
    return s;
  };
  SpinEdit_AnnoDa = anno("SpinEdit_AnnoDa");
  SpinEdit_AnnoA = anno("SpinEdit_AnnoA");
  CheckBox_Periodo = CreaControllo<QCheckBox>(
      this, "CheckBox_Periodo", QStringLiteral("Per ogni anno analizzare solo il periodo dal"));
  SpinEdit_GiornoDa = piccolo("SpinEdit_GiornoDa", 31);
  SpinEdit_MeseDa = piccolo("SpinEdit_MeseDa", 12);
  SpinEdit_GiornoA = piccolo("SpinEdit_GiornoA", 31);
  SpinEdit_MeseA = piccolo("SpinEdit_MeseA", 12);
  CheckBox_Trimestri = CreaControllo<QCheckBox>(
      this, "CheckBox_Trimestri", QStringLiteral("Suddividere i risultati per trimestre"));
  CheckBox_VarAnno = CreaControllo<QCheckBox>(
      this, "CheckBox_VarAnno", QStringLiteral("Calcola la variazione rispetto all'anno"));
  SpinEdit_AnnoVar = anno("SpinEdit_AnnoVar");
  CheckBox_Media = CreaControllo<QCheckBox>(this, "CheckBox_Media",
                                            QStringLiteral("Calcola media anni precedenti"));
  CheckBox_RigaVar = CreaControllo<QCheckBox>(this, "CheckBox_RigaVar",
                                              QStringLiteral("Visualizza riga delle variazione %"));
  CheckBox_SoloPerc =
      CreaControllo<QCheckBox>(this, "CheckBox_SoloPerc", QStringLiteral("Visualizza solo in %"));
  Edit_Titolo = CreaControllo<QLineEdit>(this, "Edit_Titolo");
  CheckBox_Crea = CreaControllo<QCheckBox>(this, "CheckBox_Crea", QStringLiteral("crea"));
  CheckBox_Crea->setChecked(true);
  // The item index is the measure number that the scan, the format and the total's label switch
  // on, so the order of these items is fixed: 0 quantity, 1 price, 4 mark-up, 6 number of sales.
  RadioGroup_Misura = new platform::GruppoRadio(
      this, "RadioGroup_Misura", QStringLiteral(" Utilizzare "),
      {QStringLiteral("quantità"), QStringLiteral("prezzo"), QStringLiteral("costo"),
       QStringLiteral("utile"), QStringLiteral("% ricarico"), QStringLiteral("n. clienti"),
       QStringLiteral("n. vendite")},
      2);
  RadioGroup_Misura->ImpostaItemIndex(1);
  QGroupBox* lato = CreaSceltaLato(this, false, RadioButton_Vendite, RadioButton_Acquisti);
  auto* etichettaDa = new QLabel(QStringLiteral("Analizza dall'anno"), this);
  auto* etichettaA = new QLabel(QStringLiteral("all'anno"), this);
  auto* etichettaTitolo = new QLabel(QStringLiteral("Titolo"), this);
  auto* al = new QLabel(QStringLiteral("al"), this);
  platform::LayoutFinestra(
      TabSheet_Dati,
      {platform::LayoutRiga(
           {etichettaDa, SpinEdit_AnnoDa, etichettaA, SpinEdit_AnnoA, platform::Elastico{}}),
       platform::LayoutRiga({CheckBox_Periodo, SpinEdit_GiornoDa, SpinEdit_MeseDa, al,
                             SpinEdit_GiornoA, SpinEdit_MeseA, platform::Elastico{}}),
       platform::LayoutRiga({CheckBox_Trimestri, CheckBox_VarAnno, SpinEdit_AnnoVar, CheckBox_Media,
                             platform::Elastico{}}),
       platform::LayoutRiga({CheckBox_RigaVar, CheckBox_SoloPerc, platform::Elastico{}}),
       platform::LayoutRiga({etichettaTitolo, Edit_Titolo, CheckBox_Crea}),
       platform::LayoutRiga({RadioGroup_Misura, lato}), platform::Elastico{}});

  // "Filtri".
  static constexpr const char* nomiCheck[NumFiltriTestoVar] = {
      "CheckBox_Codice", "CheckBox_Descrizione", "CheckBox_Nome",
      "CheckBox_Citta",  "CheckBox_Provincia",   "CheckBox_Zona"};
  // Names, labels and boxes all follow the order of FiltroTestoVar. The scan pairs filter f with
  // the movement's field f in that same order, so a new filter has to be added at the same place
  // everywhere.
  static constexpr const char* nomiEdit[NumFiltriTestoVar] = {
      "Edit_Codice", "Edit_Descrizione", "Edit_Nome", "Edit_Citta", "Edit_Provincia", "Edit_Zona"};
  const QStringList etichette = {QStringLiteral("Cod."),      QStringLiteral("Des."),
                                 QStringLiteral("Nome "),     QStringLiteral("Città"),
                                 QStringLiteral("Provincia"), QStringLiteral("Zona")};
  auto* filtri = new QGridLayout;
  for (int f = 0; f < NumFiltriTestoVar; ++f) {
    CheckBox_Filtro[f] = CreaControllo<QCheckBox>(this, nomiCheck[f]);
    Label_Filtro[f] = new QLabel(etichette[f], this);
    Edit_Filtro[f] = CreaControllo<QLineEdit>(this, nomiEdit[f]);
    filtri->addWidget(CheckBox_Filtro[f], f, 0);
    filtri->addWidget(Label_Filtro[f], f, 1);
    filtri->addWidget(Edit_Filtro[f], f, 2);
    platform::ScriviInMaiuscolo(Edit_Filtro[f]);
    // textEdited fires for typing only, not for setText, so loading stored settings doesn't alter
    // the ticks. Code that fills a box itself has to set the tick too, as CercaFiltro does.
    connect(Edit_Filtro[f], &QLineEdit::textEdited, this, [this, f](const QString& testo) {
      bool pieno = false;
      // Blanks and control characters don't count: a box holding only spaces switches its filter
      // off.
      for (QChar c : testo) pieno = pieno || c.unicode() > 32;
      CheckBox_Filtro[f]->setChecked(pieno);
    });
    // Code, description, name and town have a search button; province and zone are typed only.
    if (f <= VarCitta) {
      auto* cerca = CreaControllo<QPushButton>(this, "Button_Cerca", QStringLiteral("..."));
      // The index makes the object names distinct, from Button_Cerca0 to Button_Cerca3.
      cerca->setObjectName(QStringLiteral("Button_Cerca%1").arg(f));
      filtri->addWidget(cerca, f, 3);
      connect(cerca, &QPushButton::clicked, this, [this, f] { CercaFiltro(f); });
    }
  }
  CheckBox_Parziale =
      CreaControllo<QCheckBox>(this, "CheckBox_Parziale", QStringLiteral("parziale"));
  CheckBox_Contenuto =
      CreaControllo<QCheckBox>(this, "CheckBox_Contenuto", QStringLiteral("contenuto"));
  CheckBox_Contenuto->setChecked(true);
  CheckBox_RicLista =
      CreaControllo<QCheckBox>(this, "CheckBox_RicLista", QStringLiteral("ric. lista"));
  CheckBox_Diverso = CreaControllo<QCheckBox>(this, "CheckBox_Diverso", QStringLiteral("diverso"));
  auto* parametri =
      CreaControllo<QGroupBox>(this, "GroupBox_Parametri", QStringLiteral(" Parametri "));
  RadioButton_ArrDefault = CreaControllo<QRadioButton>(parametri, "RadioButton_ArrDefault",
                                                       QStringLiteral("Arrotondamento di default"));
  RadioButton_Formato = CreaControllo<QRadioButton>(parametri, "RadioButton_Formato", QString(""));
  RadioButton_ArrDefault->setChecked(true);
  Edit_Formato = CreaControllo<QLineEdit>(parametri, "Edit_Formato");
  // Shows the description that belongs to formatoScelto_; the number itself is changed through
  // ScegliFormato, so typing here would have no meaning.
  Edit_Formato->setReadOnly(true);
  Edit_Formato->installEventFilter(this);
  CheckBox_Dividi = CreaControllo<QCheckBox>(parametri, "CheckBox_Dividi",
                                             QStringLiteral("Dividere gli importi per il valore"));
  CheckBox_Lire = CreaControllo<QCheckBox>(parametri, "CheckBox_Lire",
                                           QStringLiteral("Convertire da Lire a Euro se magg. di"));
  Edit_Divisore = CreaControllo<QLineEdit>(parametri, "Edit_Divisore");
  platform::LayoutFinestra(
      parametri, {RadioButton_ArrDefault, platform::LayoutRiga({RadioButton_Formato, Edit_Formato}),
                  platform::LayoutRiga({CheckBox_Dividi, CheckBox_Lire, Edit_Divisore})});
  auto* formato = CreaControllo<QPushButton>(parametri, "Button_Formato", QStringLiteral("..."));
  connect(formato, &QPushButton::clicked, this, [this] { ScegliFormato(); });
  // Item 1 is the row with RadioButton_Formato and Edit_Formato in the list laid out above. The
  // cast and the index hold only while that row stays second and is a horizontal box.
  static_cast<QHBoxLayout*>(parametri->layout()->itemAt(1)->layout())->addWidget(formato);
  // The text is rewritten when the user presses Enter or leaves the field; setText doesn't trigger
  // it.
  connect(Edit_Divisore, &QLineEdit::editingFinished, this, [this] {
    QString t;
    RiformattaNumero(Edit_Divisore->text(), 17, true, t);
    Edit_Divisore->setText(t);
  });
  connect(CheckBox_Dividi, &QCheckBox::toggled, this, [this] { SistemaDividi(); });
  connect(CheckBox_Lire, &QCheckBox::toggled, this, [this] { SistemaDividi(); });
  platform::LayoutFinestra(
      TabSheet_Filtri,
      {filtri,
       platform::LayoutRiga({CheckBox_Parziale, CheckBox_Contenuto, CheckBox_RicLista,
                             CheckBox_Diverso, platform::Elastico{}}),
       parametri, platform::Elastico{}});

  // Customers and products.
  static constexpr const char* nomiRiquadri[NumCategorieAnalisi] = {
      "GroupBox_CatCli0", "GroupBox_CatCli1", "GroupBox_CatCli2", "GroupBox_CatArt3",
      "GroupBox_CatArt4", "GroupBox_CatArt5", "GroupBox_CatArt6"};
  // The index g is also the group number the scan uses to pick the movement's category code: 0 to
  // 2 are the customer categories, 3 to 6 those of the products. The pages below split the boxes
  // at the same point.
  for (int g = 0; g < NumCategorieAnalisi; ++g)
    Riquadro_Categoria[g] = new GruppoCategoriaAnalisi(this, nomiRiquadri[g], g);
  RadioGroup_Clienti = new platform::GruppoRadio(
      this, "RadioGroup_Clienti", QStringLiteral(" Clienti "),
      {QStringLiteral("nuovi"), QStringLiteral("abituali"), QStringLiteral("tutti")});
  RadioGroup_Clienti->ImpostaItemIndex(2);
  Label_MsgClienti = CreaControllo<QLabel>(this, "Label_MsgClienti");
  Label_MsgProdotti = CreaControllo<QLabel>(this, "Label_MsgProdotti");
  Label_MsgClienti->setWordWrap(true);
  Label_MsgProdotti->setWordWrap(true);
  platform::LayoutFinestra(
      TabSheet_Clienti,
      {platform::LayoutRiga({Riquadro_Categoria[0], Riquadro_Categoria[1], Riquadro_Categoria[2]}),
       Label_MsgClienti, RadioGroup_Clienti, platform::Elastico{}});
  platform::LayoutFinestra(TabSheet_Prodotti,
                           {platform::LayoutRiga({Riquadro_Categoria[3], Riquadro_Categoria[4],
                                                  Riquadro_Categoria[5], Riquadro_Categoria[6]}),
                            Label_MsgProdotti, platform::Elastico{}});

  // The grid, the counters and the buttons.
  StringGrid1 = new platform::Griglia(this, "StringGrid1", 7, 15, 1, 1);
  Label_Contatori = CreaControllo<QLabel>(this, "Label_Contatori");
  Label_ContatoriValore = CreaControllo<QLabel>(this, "Label_ContatoriValore");
  Button_Analizza = CreaControllo<QPushButton>(this, "Button_Analizza", QStringLiteral("Analizza"));
  Button_Stampa = CreaControllo<QPushButton>(this, "Button_Stampa", QStringLiteral("Stampa"));
  Button_Chiudi = CreaControllo<QPushButton>(this, "Button_Chiudi", QStringLiteral("Chiudi"));
  Button_Calcolatrice =
      CreaControllo<QPushButton>(this, "Button_Calcolatrice", QStringLiteral("Calcolatrice"));
  Button_Help = CreaControllo<QPushButton>(this, "Button_Help", QStringLiteral("Help"));
  Button_Colonne = CreaControllo<QPushButton>(this, "Button_Colonne", QStringLiteral("Colonne"));
  Button_Salva = CreaControllo<QPushButton>(this, "Button_Salva", QStringLiteral("Memorizza"));
  Button_Carica = CreaControllo<QPushButton>(this, "Button_Carica", QStringLiteral("Carica"));
  Button_Help->setToolTip(QStringLiteral("Help"));
  Button_Salva->setToolTip(
      QStringLiteral("Memorizza la configurazione dei parametri utilizzati nella finestra"));
  Button_Carica->setToolTip(
      QStringLiteral("Carica una configurazione precedentemente memorizzata"));
  PageControl1->setMaximumHeight(330);
  platform::LayoutFinestra(
      this, {PageControl1, StringGrid1,
             platform::LayoutRiga({Label_Contatori, Label_ContatoriValore, platform::Elastico{},
                                   Button_Salva, Button_Carica, Button_Colonne, Button_Calcolatrice,
                                   Button_Help, Button_Stampa, Button_Analizza, Button_Chiudi})});
  resize(1000, 720);

  connect(Button_Analizza, &QPushButton::clicked, this, &TFormvRpVend::AnalizzaVariazioneMagazzino);
  connect(Button_Stampa, &QPushButton::clicked, this, &TFormvRpVend::Stampa);
  connect(Button_Chiudi, &QPushButton::clicked, this, &QDialog::close);
  connect(Button_Calcolatrice, &QPushButton::clicked, this,
          [] { ApriCalcolatrice(QString(), false); });
  connect(Button_Help, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("analisi\\analisi_variazione_magazzino.html")); });
  connect(Button_Colonne, &QPushButton::clicked, this, [this] {
    // The flag only chooses how AdattaColonne sizes the columns, so each click switches between
    // the two ways.
    colonneRiempite_ = !colonneRiempite_;
    AdattaColonne();
  });
  connect(Button_Salva, &QPushButton::clicked, this, &TFormvRpVend::SalvaParametriFile);
  connect(Button_Carica, &QPushButton::clicked, this, &TFormvRpVend::CaricaParametriFile);
  // clicked answers to the user alone. Code that changes the side calls ImpostaLato directly,
  // which sets the buttons as well.
  connect(RadioButton_Vendite, &QRadioButton::clicked, this, [this] { ImpostaLato(true); });
  connect(RadioButton_Acquisti, &QRadioButton::clicked, this, [this] { ImpostaLato(false); });

  // The control rules and the redraws.
  connect(SpinEdit_AnnoDa, &QSpinBox::valueChanged, this, [this] {
    // The columns of tabelle_ are counted from the first year of the scan. With other years in the
    // boxes a redraw would put the old sums under the wrong headings, so redrawing waits for the
    // next analysis.
    ridisegnoOk_ = false;
    RegoleControlli();
  });
  connect(SpinEdit_AnnoA, &QSpinBox::valueChanged, this, [this] {
    ridisegnoOk_ = false;
    // The comparison year moves first, then the rules bring it back inside the new range; the
    // other order would leave the moved year unchecked.
    CambioUltimoAnno();
    RegoleControlli();
  });
  connect(CheckBox_VarAnno, &QCheckBox::clicked, this, [this] { RegoleControlli(); });
  connect(CheckBox_Media, &QCheckBox::clicked, this, [this] {
    // Switching the average on or off takes effect with the next analysis, not at once.
    ridisegnoOk_ = false;
    RegoleControlli();
  });
  connect(SpinEdit_AnnoVar, &QSpinBox::valueChanged, this, [this] {
    RegoleControlli();
    Ridisegna();
  });
  connect(CheckBox_Trimestri, &QCheckBox::clicked, this, [this] { Ridisegna(); });
  connect(CheckBox_RigaVar, &QCheckBox::clicked, this, [this] { Ridisegna(); });
  connect(CheckBox_SoloPerc, &QCheckBox::clicked, this, [this](bool acceso) {
    // Converts the cells on show in place. The flag prevents a second pass, which would take
    // percentages for amounts.
    if (acceso && !soloPercApplicato_) {
      ApplicaSoloPercentuali(StringGrid1->Modello(), Parametri());
      soloPercApplicato_ = true;
    }
  });
  // The period decides which movements are summed, so the existing sums no longer answer to it
  // once one of these values changes.
  for (QWidget* w : std::initializer_list<QWidget*>{SpinEdit_GiornoDa, SpinEdit_MeseDa,
                                                    SpinEdit_GiornoA, SpinEdit_MeseA})
    connect(static_cast<QSpinBox*>(w), &QSpinBox::valueChanged, this,
            [this] { ridisegnoOk_ = false; });
  connect(CheckBox_Periodo, &QCheckBox::clicked, this, [this] { ridisegnoOk_ = false; });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int pagina) {
    // The other pages hold the filters, which act during the scan. Merely opening one ends the
    // redraws, without checking whether something was changed there.
    if (pagina != 0) ridisegnoOk_ = false;
  });

  StringGrid1->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    const int colonne = StringGrid1->columnCount();
    // Finds the column of the last year: 7 columns give 4, since the two after it hold the
    // difference and the percentage.
    const int c = colonne < 3 ? colonne - 1 : colonne - 3;
    const QString testo = StringGrid1->Cella(colonna, riga);
    if (riga == 0 || colonna == 0) {
      a.testo = Qt::black;
    } else if (colonna < c) {
      // An earlier year turns red when its own text holds a minus sign.
      a.testo = testo.contains(QLatin1Char('-')) ? QColor(Qt::red) : QColor(Qt::black);
    } else {
      // The last year and the two variation columns share one colour, taken from the difference:
      // red when the year fell below its base, dark blue otherwise.
      a.testo = StringGrid1->Cella(c + 1, riga).contains(QLatin1Char('-')) ? QColor(Qt::red)
                                                                           : QColor(0, 0, 128);
    }
    if (riga == 0) {
      // The heading row keeps its own background, so it leaves before the row colours are set.
      a.allineamento = Qt::AlignHCenter;
      return;
    }
    if (colonna > 0) a.allineamento = Qt::AlignRight;
    // Odd rows are white and even rows take the alternate colour; the last row, the total, starts
    // from its own colour and gets a changed brightness to stand out.
    int sfondo = riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
    const int ultima = StringGrid1->rowCount() - 1;
    if (riga == ultima) sfondo = CambiaLuminosita(sfondo, -6);
    a.sfondo = ColoreDaNumero(sfondo);
  };
  connect(StringGrid1, &platform::Griglia::cellClicked, this,
          [this] { StringGrid1->viewport()->update(); });
}

// Sets the defaults first, lays the remembered settings over them, then repairs what doesn't fit
// together. The grid is built at the end from empty tables, so the user sees its layout before the
// first analysis. Moving the defaults after the remembered settings would wipe them out.
void TFormvRpVend::PreparaApertura() {
  Label_Contatori->clear();
  Label_ContatoriValore->clear();
  ridisegnoOk_ = false;
  PreparaGruppiCategorie(Riquadro_Categoria, Label_MsgClienti, Label_MsgProdotti);
  RadioGroup_Clienti->ImpostaItemIndex(2);
  tipi_ = InterruttoriMovimenti();
  for (int k : {6, 7, 12, 13}) tipi_.attivo[k] = false;
  // Turns on kinds 3, 4 and 5 in tipi_ and gives the labels their sales wording, so it has to
  // follow the reset of the switches.
  ImpostaLato(true);
  CheckBox_Dividi->setChecked(StatisticheDividiOk);
  Edit_Divisore->setText(FormattaNumero(10, true, StatisticheDivisore));
  SpinEdit_GiornoDa->setValue(1);
  SpinEdit_MeseDa->setValue(1);
  // The period ends by default on the day and month of the working date, held within what the
  // boxes accept.
  SpinEdit_GiornoA->setValue(std::clamp(GiornoLavoro, 1, 31));
  SpinEdit_MeseA->setValue(std::clamp(MeseLavoro, 1, 12));
  {
    // The two years change one after the other; without the block the year handlers would run on a
    // half-changed range.
    const QSignalBlocker b1(SpinEdit_AnnoDa), b2(SpinEdit_AnnoA);
    // Four years by default: a working year of 2024 gives 2021 to 2024.
    SpinEdit_AnnoDa->setValue(AnnoLavoro - 3);
    SpinEdit_AnnoA->setValue(AnnoLavoro);
  }
  if (!ParamVariazioneMagazzino.trimmed().isEmpty()) ApplicaParamUltimi(ParamVariazioneMagazzino);
  const int anni = SpinEdit_AnnoA->value() - SpinEdit_AnnoDa->value() + 1;
  // Remembered years that the analysis would refuse are replaced by the default four: 2024 to 2024
  // counts as 1 and is too short.
  if (anni > MaxAnniVariazione || anni < 2) {
    const QSignalBlocker b1(SpinEdit_AnnoDa), b2(SpinEdit_AnnoA);
    SpinEdit_AnnoDa->setValue(AnnoLavoro - 3);
    SpinEdit_AnnoA->setValue(AnnoLavoro);
  }
  // Only now is formatoScelto_ final, because the remembered settings may have changed it.
  Edit_Formato->setText(DescrizioneArrotondamento(formatoScelto_));
  {
    const QSignalBlocker b(SpinEdit_AnnoVar);
    // The comparison year is not part of the remembered string, so it starts from the year before
    // the working one; RegoleControlli then fits it into the chosen range.
    SpinEdit_AnnoVar->setValue(AnnoLavoro - 1);
  }
  SistemaDividi();
  RegoleControlli();
  tabelle_.Azzera();
  CalcolaVariazioni(StringGrid1->Modello(), Parametri(), tabelle_);
  soloPercApplicato_ = false;
}

void TFormvRpVend::FormShow() {
  ImpostaAspettoGrigliaJv(*StringGrid1);
  const QString clienti = NomeElementiClienti();
  PageControl1->setTabText(2, clienti);
  RadioGroup_Clienti->setTitle(QLatin1Char(' ') + clienti + QLatin1Char(' '));
  PageControl1->setTabText(3, NomeElementiArticoli());
  Label_Filtro[VarCodice]->setText(NomeElementoArticoli());
  AdattaColonne();
}

void TFormvRpVend::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  AdattaColonne();
}

// Works on the grid's current size, so Ridisegna and the analysis call it after they rebuild the
// grid.
void TFormvRpVend::AdattaColonne() {
  AdattaColonneIntervalloJv(*StringGrid1, 0, StringGrid1->columnCount() - 1, 0,
                            StringGrid1->rowCount() - 1, 0, colonneRiempite_);
}

// Switches every part of the window that depends on the side: buttons, filter label, the last two
// measures, movement kinds and title. It overwrites switches 0 to 5, so code that restores stored
// kinds has to save tipi_ before the call and put it back afterwards.
void TFormvRpVend::ImpostaLato(bool vendite) {
  {
    const QSignalBlocker b1(RadioButton_Vendite), b2(RadioButton_Acquisti);
    RadioButton_Vendite->setChecked(vendite);
    RadioButton_Acquisti->setChecked(!vendite);
  }
  Label_Filtro[VarNome]->setText(vendite ? NomeElementoClienti() : NomeElementoFornitori());
  if (auto* b = RadioGroup_Misura->Pulsante(5))
    b->setText(QStringLiteral("n. ") + (vendite ? NomeElementiClienti() : NomeElementiFornitori()));
  if (auto* b = RadioGroup_Misura->Pulsante(6))
    b->setText(vendite ? QStringLiteral("n. vendite") : QStringLiteral("n. acquisti"));
  tipi_.ImpostaLato(vendite);
  setWindowTitle(ConPrefissoVar(
      QStringLiteral("Analisi Variazione") +
      (vendite ? QStringLiteral(" delle Vendite") : QStringLiteral(" degli Acquisti"))));
}

// Each of the two boxes hides the other when ticked, so the user can't combine them, and the
// value's box appears with either one. With neither ticked the value is hidden; the lire box also
// needs ComandiConversioneMonetaOk.
void TFormvRpVend::SistemaDividi() {
  CheckBox_Dividi->setVisible(!CheckBox_Lire->isChecked());
  CheckBox_Lire->setVisible(ComandiConversioneMonetaOk && !CheckBox_Dividi->isChecked());
  Edit_Divisore->setVisible(CheckBox_Dividi->isChecked() || CheckBox_Lire->isChecked());
}

// Brings the options that depend on the years into line: first the range of the comparison year,
// then the choice between that year and the average, last what is visible. For 2021 to 2024 the
// comparison year can end up between 2021 and 2023. The order counts, because the visibility is
// decided from the ticks left by the earlier steps.
void TFormvRpVend::RegoleControlli() {
  const int da = SpinEdit_AnnoDa->value(), a = SpinEdit_AnnoA->value();
  // Corrections made here must not count as a choice by the user: the box's handler would call
  // these rules again and redraw.
  const QSignalBlocker blocco(SpinEdit_AnnoVar);
  // A range that is empty or reversed leaves the old limits in place.
  if (da < a) SpinEdit_AnnoVar->setRange(da, a);
  if (SpinEdit_AnnoVar->value() < da) SpinEdit_AnnoVar->setValue(da);
  // The last year can't be compared with itself, so 2024 in a range ending in 2024 becomes 2023.
  if (SpinEdit_AnnoVar->value() >= a) SpinEdit_AnnoVar->setValue(a - 1);
  // When the first year is not before the last, no year qualifies and the option is switched off.
  if (CheckBox_VarAnno->isChecked() &&
      (SpinEdit_AnnoVar->value() < da || SpinEdit_AnnoVar->value() > a - 1))
    CheckBox_VarAnno->setChecked(false);
  const int anni = a - da + 1;
  // Sixty years are already the maximum; the average would add a sixty-first column of figures.
  if (anni >= MaxAnniVariazione) CheckBox_Media->setChecked(false);
  // Both options name the base of the variation, so only one can hold; the chosen year wins over
  // the average.
  if (CheckBox_VarAnno->isChecked()) CheckBox_Media->setChecked(false);
  if (CheckBox_Media->isChecked()) CheckBox_VarAnno->setChecked(false);
  CheckBox_VarAnno->setVisible(anni >= 3 && !CheckBox_Media->isChecked());
  SpinEdit_AnnoVar->setVisible(CheckBox_VarAnno->isVisible());
  SpinEdit_AnnoVar->setEnabled(CheckBox_VarAnno->isChecked());
  CheckBox_RigaVar->setVisible(anni >= 3);
  // With two years the average of the earlier ones would just repeat the first, hence the minimum
  // of three.
  const bool media = anni >= 3 && !CheckBox_VarAnno->isChecked();
  CheckBox_Media->setVisible(media);
  if (!media) CheckBox_Media->setChecked(false);
}

void TFormvRpVend::CambioUltimoAnno() {
  // Until the user asks for a comparison year it follows the last one: setting the last year to
  // 2025 proposes 2024. A year in use is left where it is.
  if (!CheckBox_VarAnno->isChecked()) {
    const QSignalBlocker blocco(SpinEdit_AnnoVar);
    SpinEdit_AnnoVar->setValue(SpinEdit_AnnoA->value() - 1);
  }
}

void TFormvRpVend::Ridisegna() {
  // The sums on hand must still belong to the settings in the window. Before the first analysis,
  // after a stopped one, or once years or filters may have changed, the grid stays as it is.
  if (!ridisegnoOk_) return;
  CalcolaVariazioni(StringGrid1->Modello(), Parametri(), tabelle_);
  // CalcolaVariazioni has already converted the cells when the box is ticked, so the flag records
  // that and keeps the box's handler from converting them again.
  soloPercApplicato_ = CheckBox_SoloPerc->isChecked();
  StringGrid1->setCurrentCell(1, 1);
  AdattaColonne();
}

ParametriVariazioneMagazzino TFormvRpVend::Parametri() const {
  ParametriVariazioneMagazzino p;
  p.annoDa = SpinEdit_AnnoDa->value();
  p.annoA = SpinEdit_AnnoA->value();
  p.periodoAnnuo = CheckBox_Periodo->isChecked();
  p.giornoDa = SpinEdit_GiornoDa->value();
  p.meseDa = SpinEdit_MeseDa->value();
  p.giornoA = SpinEdit_GiornoA->value();
  p.meseA = SpinEdit_MeseA->value();
  p.trimestri = CheckBox_Trimestri->isChecked();
  p.variazioneAnno = CheckBox_VarAnno->isChecked();
  p.annoVariazione = SpinEdit_AnnoVar->value();
  p.mediaPrecedenti = CheckBox_Media->isChecked();
  // isHidden looks at the box's own state. isVisible would be false whenever another page is in
  // front, and the row would vanish from the grid.
  p.rigaVariazione = CheckBox_RigaVar->isChecked() && !CheckBox_RigaVar->isHidden();
  p.soloPercentuali = CheckBox_SoloPerc->isChecked();
  // With no item selected the index is -1, which becomes 0, the quantity.
  p.misura = std::max(0, RadioGroup_Misura->ItemIndex());
  p.vendite = RadioButton_Vendite->isChecked();
  p.tipi = tipi_;
  LeggiFiltriTestoMag(CheckBox_Filtro, Edit_Filtro, p.filtri);
  p.opzioniTesto = LeggiOpzioniFiltroTesto(CheckBox_Parziale, CheckBox_Contenuto, CheckBox_RicLista,
                                           CheckBox_Diverso);
  p.arrotondamentoDefault = RadioButton_ArrDefault->isChecked();
  p.formatoScelto = formatoScelto_;
  p.dividi = CheckBox_Dividi->isChecked();
  // This is the shared setting, not the text in the box; the analysis converts the text and
  // replaces this value before it scans.
  p.divisore = StatisticheDivisore;
  // A hidden category box gives a default filter, so a choice left inside it from before has no
  // effect.
  for (int g = 0; g < NumCategorieAnalisi; ++g)
    p.categorie[g] = Riquadro_Categoria[g]->isHidden() ? FiltroCategoriaAnalisi()
                                                       : FiltroGruppoVar(*Riquadro_Categoria[g]);
  p.clienti = SceltaClientiDaVoce(RadioGroup_Clienti->ItemIndex());
  return p;
}

// Runs a whole analysis: rules, parameters, range check, scan, grid, counters. The parameters are
// read once into p, so the scan and the grid work from the same values even if events are handled
// meanwhile. The range check comes before anything is changed, and a refused range leaves the
// previous result on show.
void TFormvRpVend::AnalizzaVariazioneMagazzino() {
  RegoleControlli();
  ParametriVariazioneMagazzino p = Parametri();
  if (!ControllaAnniVariazione(p)) return;
  ApriMessaggio(QStringLiteral("Inizio Elaborazione"), true);
  tabelle_.Azzera();
  const QString periodo = TestoPeriodoVariazione(p);
  setWindowTitle(ConPrefissoVar(QStringLiteral("Analisi Variazione ") + periodo));
  // The divide setting, shared with the other analyses.
  StatisticheDividiOk = CheckBox_Dividi->isChecked();
  const QString divisore = Edit_Divisore->text().trimmed();
  // An empty box means 0, which the scan takes as no division.
  StatisticheDivisore = divisore.isEmpty() ? 0 : ConvertiRealeAvvisa(divisore, 10);
  // p was read before the text was converted and still holds the previous divisor.
  p.divisore = StatisticheDivisore;
  SalvaValoriUltimi();
  // While "crea" is ticked, each analysis replaces the title, typed text included; unticked, the
  // user's own title is kept for printing.
  if (CheckBox_Crea->isChecked()) {
    std::array<QString, NumCategorieAnalisi> scelte;
    for (int g = 0; g < NumCategorieAnalisi; ++g)
      scelte[g] = TestoSceltoVar(*Riquadro_Categoria[g]);
    Edit_Titolo->setText(TitoloVariazione(p, scelte));
  }
  // With the average on, the view options wait for the next analysis instead of redrawing at once.
  ridisegnoOk_ = !CheckBox_Media->isChecked();
  const bool completa = ScansionaVariazioneMagazzino(p, tabelle_, [](qint64 letti, qint64 totale) {
    // A click on the wait window closes it: the scan stops.
    if (!MessaggioMostrato()) return false;
    AggiornaMessaggio(QStringLiteral("Inizio Elaborazione"), double(letti), double(totale));
    // Asked again because the window may have been closed during the update; the scan then stops
    // now and not 16384 records later.
    return MessaggioMostrato();
  });
  // Partial sums would look like a complete result, so a stopped scan gives an empty grid and no
  // redraws.
  if (!completa) {
    tabelle_.Azzera();
    ridisegnoOk_ = false;
  }
  AggiornaMessaggioTesto(QStringLiteral("Calcolo Dati"));
  CalcolaVariazioni(StringGrid1->Modello(), p, tabelle_);
  soloPercApplicato_ = p.soloPercentuali;
  StringGrid1->setCurrentCell(1, 1);
  AdattaColonne();
  // The counters are empty when no movement was used, and the caption is then cleared with them.
  const QString contatori = TestoContatoriVariazione(tabelle_);
  Label_Contatori->setText(contatori.isEmpty() ? QString()
                                               : QStringLiteral("Reg. di P.N. analizzate:"));
  Label_ContatoriValore->setText(contatori);
  ChiudiMessaggio();
}

void TFormvRpVend::Stampa() {
  QString titolo;
  PrefissoDataStampa(titolo);
  titolo += QStringLiteral("Analisi ") + Edit_Titolo->text();
  int ultima = StringGrid1->rowCount() - 1;
  // Leaves out the empty rows at the bottom: a row with text in at least one column ends the
  // search. At worst it stops at row 0, the headings.
  while (ultima > 0) {
    bool piena = false;
    for (int c = 0; c < StringGrid1->columnCount() && !piena; ++c)
      piena = !StringGrid1->Cella(c, ultima).trimmed().isEmpty();
    if (piena) break;
    --ultima;
  }
  // The print works on the copy kept for the preview, so the copy has to be made first.
  CopiaGrigliaAnteprima(TabellaDaGriglia(*StringGrid1));
  StampaTesto(TabellaDaGriglia(GrigliaAnteprima()), 0, 0, StringGrid1->columnCount() - 1, 0, ultima,
              0, InsiemeColonne(), InsiemeColonne(), InsiemeColonne(), true, colonneStampa_, titolo,
              Label_Contatori->text() + QLatin1Char(' ') + Label_ContatoriValore->text());
}

void TFormvRpVend::CercaFiltro(int filtro) {
  // Code and description are looked up among the articles, name and town among the customers.
  RecArchivio* archivio = filtro <= VarDescrizione ? ArchivioArticoli : ArchivioClienti;
  const int campo = filtro == VarDescrizione ? 3 : filtro == VarCitta ? 4 : 1;
  QString scelto = Edit_Filtro[filtro]->text();
  // Without an archive, or when nothing is picked, the filter keeps its text and its tick.
  if (!archivio || !ScegliElementoArchivio(campo, archivio, scelto, scelto, false)) return;
  Edit_Filtro[filtro]->setText(scelto.toUpper());
  // Filling the box from code doesn't fire textEdited, so the tick has to be set here.
  CheckBox_Filtro[filtro]->setChecked(!scelto.trimmed().isEmpty());
}

void TFormvRpVend::ScegliFormato() {
  formatoScelto_ = ScegliArrotondamento(QString(), formatoScelto_);
  Edit_Formato->setText(DescrizioneArrotondamento(formatoScelto_));
  // Choosing a format also switches away from the default rounding; otherwise the chosen number
  // would be stored but not used.
  RadioButton_Formato->setChecked(true);
}

// --- Stored settings.

QString TFormvRpVend::TestoParamUltimi() const {
  QStringList f;
  // The reader goes by position: 0 and 1 are the years, 2 the measure, 3 to 10 eight movement
  // kinds, 11 to 15 switches, 16 the format, 17 to 20 switches again. A new value belongs at the
  // end, where a string without it still reads correctly.
  f << QString::number(SpinEdit_AnnoDa->value()) << QString::number(SpinEdit_AnnoA->value())
    << QString::number(std::max(0, RadioGroup_Misura->ItemIndex()));
  for (int k : {3, 4, 5, 7, 0, 1, 2, 6}) f << FlagInSN(tipi_.attivo[k]);
  f << FlagInSN(CheckBox_Media->isChecked()) << FlagInSN(CheckBox_Trimestri->isChecked())
    << FlagInSN(CheckBox_Periodo->isChecked()) << FlagInSN(RadioButton_ArrDefault->isChecked())
    << FlagInSN(RadioButton_Vendite->isChecked()) << QString::number(formatoScelto_)
    << FlagInSN(CheckBox_RigaVar->isChecked()) << FlagInSN(CheckBox_SoloPerc->isChecked())
    << FlagInSN(tipi_.attivo[13]) << FlagInSN(tipi_.attivo[12]);
  return f.join(QLatin1Char('|')) + QLatin1Char('|');
}

void TFormvRpVend::ApplicaParamUltimi(const QString& testo) {
  const QStringList f = testo.split(QLatin1Char('|'));
  // A string that is too short reads as empty fields: switches off, numbers 0.
  auto campo = [&f](int i) { return i < f.size() ? f[i] : QString(); };
  auto flag = [&](int i) { return campo(i).trimmed().toUpper() == QLatin1String("S"); };
  const QSignalBlocker b1(SpinEdit_AnnoDa), b2(SpinEdit_AnnoA);
  // Zero means absent or unreadable, so the year already in the box stays.
  if (const int da = campo(0).toInt(); da != 0) SpinEdit_AnnoDa->setValue(da);
  if (const int a = campo(1).toInt(); a != 0) SpinEdit_AnnoA->setValue(a);
  RadioGroup_Misura->ImpostaItemIndex(std::clamp(campo(2).toInt(), 0, 6));
  // The same order of kinds in which TestoParamUltimi writes them.
  const int tipi[8] = {3, 4, 5, 7, 0, 1, 2, 6};
  for (int i = 0; i < 8; ++i) tipi_.attivo[tipi[i]] = flag(3 + i);
  CheckBox_Media->setChecked(flag(11));
  CheckBox_Trimestri->setChecked(flag(12));
  CheckBox_Periodo->setChecked(flag(13));
  (flag(14) ? RadioButton_ArrDefault : RadioButton_Formato)->setChecked(true);
  const bool vendite = flag(15);
  // Setting the side would reset kinds 0 to 5 to its standard choice. A stored set with, say, kind
  // 5 off on the sales side survives only because the switches are put back.
  const InterruttoriMovimenti conservati = tipi_;
  ImpostaLato(vendite);
  tipi_ = conservati;
  if (const int formato = campo(16).toInt(); formato > 0) formatoScelto_ = formato;
  CheckBox_RigaVar->setChecked(flag(17));
  CheckBox_SoloPerc->setChecked(flag(18));
  tipi_.attivo[13] = flag(19);
  tipi_.attivo[12] = flag(20);
}

void TFormvRpVend::SalvaValoriUltimi() {
  ParamVariazioneMagazzino = TestoParamUltimi();
  StatisticheDividiOk = CheckBox_Dividi->isChecked();
  double divisore = 0;
  // Text that isn't a number leaves the previous divisor in force.
  if (ConvertiNumero(Edit_Divisore->text(), divisore, 10)) StatisticheDivisore = divisore;
}

// Writes the window's settings as a list without names, where the position alone tells what a line
// means. ApplicaRigheParametri has to take them in exactly this sequence; a line added or moved on
// one side only would shift all those that follow.
QStringList TFormvRpVend::RigheParametri() const {
  RigheParametriAnalisi r;
  auto flag = [&r](bool acceso) { r.Interruttore(acceso); };
  auto intero = [&r](int n) { r.Indice(n); };
  auto testo = [&r](const QString& t) { r.Testo(t); };
  flag(CheckBox_Lire->isChecked());
  flag(CheckBox_Media->isChecked());
  flag(CheckBox_Periodo->isChecked());
  flag(CheckBox_Trimestri->isChecked());
  flag(CheckBox_VarAnno->isChecked());
  flag(CheckBox_Dividi->isChecked());
  for (int f = 0; f < NumFiltriTestoVar; ++f) flag(CheckBox_Filtro[f]->isChecked());
  flag(CheckBox_Parziale->isChecked());
  flag(CheckBox_Contenuto->isChecked());
  flag(CheckBox_RicLista->isChecked());
  flag(CheckBox_Crea->isChecked());
  // The groups are not written in index order, and the order differs from one block to the next,
  // so each loop must be matched with its own counterpart in the reader.
  for (int k : {6, 0, 1, 2, 3, 4, 5}) flag(Riquadro_Categoria[k]->CheckBox_Diverso->isChecked());
  flag(CheckBox_Diverso->isChecked());
  for (int k : {3, 4, 5, 7, 0, 1, 2, 6}) flag(tipi_.attivo[k]);
  for (int k = 0; k < NumCategorieAnalisi; ++k)
    intero(Riquadro_Categoria[k]->ComboBox_Categoria->currentIndex());
  intero(RadioGroup_Clienti->ItemIndex());
  intero(formatoScelto_);
  testo(Edit_Formato->text());
  testo(Edit_Divisore->text());
  testo(Edit_Filtro[VarCodice]->text());
  testo(Edit_Filtro[VarDescrizione]->text());
  for (int k : {5, 6, 0, 1, 2}) testo(Riquadro_Categoria[k]->Edit_Elenco->text());
  testo(Edit_Titolo->text());
  for (int f : {VarNome, VarCitta, VarProvincia, VarZona}) testo(Edit_Filtro[f]->text());
  for (int k : {3, 4}) testo(Riquadro_Categoria[k]->Edit_Elenco->text());
  flag(RadioButton_ArrDefault->isChecked());
  flag(RadioButton_Formato->isChecked());
  // Group 5 is split: its single and list choices come before the other groups, its "all" choice
  // after them.
  flag(Riquadro_Categoria[5]->RadioButton_Una->isChecked());
  flag(Riquadro_Categoria[5]->RadioButton_Elenco->isChecked());
  for (int k : {6, 0, 1, 2, 3, 4}) {
    flag(Riquadro_Categoria[k]->RadioButton_Tutte->isChecked());
    flag(Riquadro_Categoria[k]->RadioButton_Una->isChecked());
    flag(Riquadro_Categoria[k]->RadioButton_Elenco->isChecked());
  }
  flag(Riquadro_Categoria[5]->RadioButton_Tutte->isChecked());
  flag(RadioButton_Vendite->isChecked());
  flag(RadioButton_Acquisti->isChecked());
  intero(std::max(0, RadioGroup_Misura->ItemIndex()));
  r.Numero(SpinEdit_AnnoDa->value());
  r.Numero(SpinEdit_AnnoA->value());
  // Four empty places hold the position of what follows; the reader skips the same number.
  for (int i = 0; i < 4; ++i) r.Vuota();
  r.Numero(SpinEdit_AnnoVar->value());
  testo(colonneStampa_);
  flag(CheckBox_RigaVar->isChecked());
  flag(CheckBox_SoloPerc->isChecked());
  flag(tipi_.attivo[13]);
  flag(tipi_.attivo[12]);
  return r.Righe(120);
}

// Takes the lines in the order RigheParametri writes them. Each read moves on by one entry, so a
// value must be consumed even when it isn't needed. Values go into the controls as they are read,
// so a problem found late doesn't undo the earlier ones; the caller gets it through errore.
void TFormvRpVend::ApplicaRigheParametri(const QStringList& righe, bool& errore) {
  LettoreParametriAnalisi lettore(righe);
  auto riga = [&]() { return lettore.Testo(); };
  auto flag = [&]() { return lettore.Interruttore(); };
  auto intero = [&]() {
    int n = 0;
    lettore.Indice(n);
    return n;
  };
  auto numero = [&]() { return lettore.Numero(); };
  // The category list may have become shorter since the file was saved: index 9 in a list of 5
  // entries selects the last, 4. An empty list is left alone.
  auto scegliLista = [](QComboBox* combo, int n) {
    if (combo->count() == 0) return;
    combo->setCurrentIndex(n <= 0 ? 0 : std::min(n, int(combo->count()) - 1));
  };
  CheckBox_Lire->setChecked(flag());
  CheckBox_Media->setChecked(flag());
  CheckBox_Periodo->setChecked(flag());
  CheckBox_Trimestri->setChecked(flag());
  CheckBox_VarAnno->setChecked(flag());
  CheckBox_Dividi->setChecked(flag());
  for (int f = 0; f < NumFiltriTestoVar; ++f) CheckBox_Filtro[f]->setChecked(flag());
  CheckBox_Parziale->setChecked(flag());
  CheckBox_Contenuto->setChecked(flag());
  CheckBox_RicLista->setChecked(flag());
  CheckBox_Crea->setChecked(flag());
  for (int k : {6, 0, 1, 2, 3, 4, 5}) Riquadro_Categoria[k]->CheckBox_Diverso->setChecked(flag());
  CheckBox_Diverso->setChecked(flag());
  for (int k : {3, 4, 5, 7, 0, 1, 2, 6}) tipi_.attivo[k] = flag();
  for (int k = 0; k < NumCategorieAnalisi; ++k)
    scegliLista(Riquadro_Categoria[k]->ComboBox_Categoria, intero());
  RadioGroup_Clienti->ImpostaItemIndex(std::clamp(intero(), 0, 2));
  if (const int formato = intero(); formato > 0) formatoScelto_ = formato;
  Edit_Formato->setText(riga());
  Edit_Divisore->setText(riga());
  Edit_Filtro[VarCodice]->setText(riga());
  Edit_Filtro[VarDescrizione]->setText(riga());
  for (int k : {5, 6, 0, 1, 2}) Riquadro_Categoria[k]->Edit_Elenco->setText(riga());
  Edit_Titolo->setText(riga());
  for (int f : {VarNome, VarCitta, VarProvincia, VarZona}) Edit_Filtro[f]->setText(riga());
  for (int k : {3, 4}) Riquadro_Categoria[k]->Edit_Elenco->setText(riga());
  const bool arrDefault = flag();
  const bool formato = flag();
  // When neither or both are marked, the default rounding wins.
  if (arrDefault || !formato)
    RadioButton_ArrDefault->setChecked(true);
  else
    RadioButton_Formato->setChecked(true);
  auto scelta = [&](int k, int quale, bool acceso) {
    // Only a marked choice acts. Radio buttons in one group exclude each other, so checking one
    // releases the others and none has to be switched off.
    if (!acceso) return;
    QRadioButton* r[3] = {Riquadro_Categoria[k]->RadioButton_Tutte,
                          Riquadro_Categoria[k]->RadioButton_Una,
                          Riquadro_Categoria[k]->RadioButton_Elenco};
    r[quale]->setChecked(true);
  };
  // Read here but applied after the loop, once the group's third flag has been reached.
  const bool una5 = flag(), elenco5 = flag();
  for (int k : {6, 0, 1, 2, 3, 4}) {
    // All three are read before the first is applied, so the reader advances by three for each
    // group whatever is marked.
    const bool tutte = flag(), una = flag(), elenco = flag();
    scelta(k, 0, tutte);
    scelta(k, 1, una);
    scelta(k, 2, elenco);
  }
  scelta(5, 0, flag());
  scelta(5, 1, una5);
  scelta(5, 2, elenco5);
  const bool vendite = flag();
  // Needs its own read: inside the condition below, a marked sales flag would skip it and shift
  // the lines after it. Purchases are chosen only when they alone are marked.
  const bool acquisti = flag();
  // The stored kinds were read above and must outlast the reset that comes with setting the side.
  const InterruttoriMovimenti conservati = tipi_;
  ImpostaLato(vendite || !acquisti);
  tipi_ = conservati;
  RadioGroup_Misura->ImpostaItemIndex(std::clamp(intero(), 0, 6));
  const QSignalBlocker b1(SpinEdit_AnnoDa), b2(SpinEdit_AnnoA), b3(SpinEdit_AnnoVar);
  if (const int da = int(numero()); da != 0) SpinEdit_AnnoDa->setValue(da);
  if (const int a = int(numero()); a != 0) SpinEdit_AnnoA->setValue(a);
  for (int i = 0; i < 4; ++i) riga();
  if (const int v = int(numero()); v != 0) SpinEdit_AnnoVar->setValue(v);
  const QString colonne = riga();
  colonneStampa_ = colonne.isEmpty() ? QStringLiteral("SSSSSSSSSSSSSSS") : colonne;
  CheckBox_RigaVar->setChecked(flag());
  CheckBox_SoloPerc->setChecked(flag());
  tipi_.attivo[13] = flag();
  tipi_.attivo[12] = flag();
  // An error raised earlier by the caller is kept, never cleared here.
  errore = errore || lettore.Errore();
}

void TFormvRpVend::SalvaParametriFile() {
  const QString file =
      GestioneConfigurazioni(QString(), QString(), QString(), CodiceConfigVariazione, QString(),
                             QString(), QString(), true, false, false);
  // An empty name means there is no file to write, and nothing is changed.
  if (file.trimmed().isEmpty()) return;
  SalvaFileParametriAnalisi(file, RigheParametri());
}

void TFormvRpVend::CaricaParametriFile() {
  const QString file =
      GestioneConfigurazioni(QString(), QString(), QString(), CodiceConfigVariazione, QString(),
                             QString(), QString(), false, false, false);
  if (file.trimmed().isEmpty()) return;
  QStringList righe;
  if (!CaricaFileParametriAnalisi(file, righe)) return;
  bool errore = false;
  ApplicaRigheParametri(righe, errore);
  SegnalaDatiErrati(errore, file);
  // The year boxes were filled with their signals blocked, so the rules that normally follow a
  // change have to be run by hand.
  SistemaDividi();
  RegoleControlli();
  // The old sums belong to the settings just replaced; they are dropped and the grid shows only
  // its new layout until the next analysis.
  tabelle_.Azzera();
  ridisegnoOk_ = false;
  CalcolaVariazioni(StringGrid1->Modello(), Parametri(), tabelle_);
  soloPercApplicato_ = false;
}

void ApriAnalisiVariazioneMagazzino() {
  // Both permissions are required; when the first is refused the second is not asked for.
  if (!ControllaAccesso(12, false, true) || !ControllaAccesso(15, false, true)) return;
  TFormvRpVend finestra;
  finestra.PageControl1->setCurrentIndex(0);
  platform::Porta().MostraModale(finestra);
  // The window object outlives its modal run, so its controls can still be read. The settings are
  // remembered this way even if no analysis was started.
  finestra.SalvaValoriUltimi();
}

}  // namespace qo

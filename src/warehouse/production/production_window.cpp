/*
 * Runs the modal window where the articles to produce are listed, exploded into materials and
 * launched. Rows typed, searched, imported or loaded all end in the main grid; calculation and
 * launch turn them into row records, and the calculation fills three result grids whose pages stay
 * hidden until then. Edits are checked when a cell is left, so the actions that turn rows into
 * records first close the cell editor and call ConcludiCella. Bulk writes run with riempimento_
 * set, and cellaTesto_ is refreshed afterwards, so that they are not taken for user edits.
 */
#include "warehouse/production/production_window.h"

#include "documents/store/bill_of_materials_archive.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/row_import.h"
#include "foundation/files/chained_records.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/grids/text_table.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/scroll_area.h"
#include "platform/window_helpers.h"
#include "printing/labels/label_window.h"
#include "printing/registry_record_print.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/column_bulk_edit_window.h"
#include "registry/tables/file_helpers.h"
#include "registry/tables/table_window.h"
#include "registry/values/article_prices.h"
#include "registry/values/check_letters.h"
#include "registry/windows/photo_panel.h"
#include "registry/windows/record_editor.h"
#include "registry/windows/record_editor_window.h"
#include "registry/windows/search_window.h"
#include "warehouse/article_info.h"
#include "warehouse/installed_services.h"
#include "warehouse/production/bill_of_materials_editor.h"
#include "warehouse/production/explosion_tree_window.h"
#include "warehouse/production/production_launch.h"
#include "warehouse/production/production_toolbar.h"
#include "warehouse/registry_stock.h"
#include "warehouse/warehouse_windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

namespace qo {

// Cleared on entry to ApriProduzione and set only after a launch has succeeded. Calculating,
// suspending or refusing the confirmation does not set it, so once the window has closed it tells
// whether anything was launched.
bool ProduzioneTerminata = false;

using platform::CreaControllo;

namespace {

// The rows written to a row-list file: false, with the reason told, when they could not all
// be written (a full disk, a folder that cannot be written).
bool ScriviListaRighe(const RigheDocumento& righe, const QString& file, bool accoda) {
  // Only "Aggiungi su" passes accoda as true. The failure is told here, so a caller needs the
  // result only when it has more to do: SospendiClick uses it to keep the window open.
  if (SalvaRigheSuFile(righe, file, accoda)) return true;
  MostraErrore(QStringLiteral("Il file ") + file + QStringLiteral(" non può essere scritto"));
  return false;
}

// Text colours and backgrounds of the articles grid.
void ColoriArticoli(int colonna, int riga, platform::AspettoCella& a) {
  if (a.fissa) return;
  if (colonna == ColPdCodice || colonna == ColPdDescrizione) a.testo = QColor(0, 0, 128);
  if (colonna == ColPdQuantita) a.testo = QColor(128, 0, 0);
  // White text in a column that LarghezzeColonne keeps 3 pixels wide: the cell carries the encoded
  // bill reference, which DistintaBaseClick reads and writes back, without taking room on screen.
  if (colonna == ColPdDistinta) a.testo = QColor(Qt::white);
  // Touches the background only and skips the current cell, so the text colours chosen above hold
  // there too.
  SfondoRigheProduzione(colonna, riga, a, {ColPdQuantita});
}

// The rows background of the result grids: 0xCBD2FE (BGR) marks rows to look at.
const QColor SfondoEvidenziato = QColor(0xFE, 0xD2, 0xCB);

}  // namespace

// Builds the whole window but loads no data: archivio, tipoDoc, the header and the parameters are
// set by ApriProduzione after construction, so only code that runs later may read them. The grid
// signals are connected at the end, after PreparaGrigliaProduzione has written titles and row
// numbers, so those writes do not reach CellaCambiata.
TFormDisLav::TFormDisLav(QWidget* genitore)
    : FinestraModale(genitore, "TFormDisLav", QStringLiteral("Produzione")) {
  ToolBar1 = CreaControllo<QWidget>(this, "ToolBar1");
  CreaPulsantiProduzione(
      ToolBar1,
      {{&ToolButton_Lancio, "ToolButton_Lancio", "Lancio prod.", "Lancio della Produzione"},
       {&ToolButton_Distinta, "ToolButton_Distinta", "Distinta", "Distinta di Lavorazione"},
       {&ToolButton_Sospendi, "ToolButton_Sospendi", "Sospendi"},
       {&ToolButton_Esci, "ToolButton_Esci", "Esci"},
       {&ToolButton_Stampa, "ToolButton_Stampa", "Stampa"},
       {&ToolButton_Etc, "ToolButton_Etc", "Etc", "Stampa Etichette"},
       {&ToolButton_Ricerca, "ToolButton_Ricerca", "Ricerca"},
       {&ToolButton_Rapida, "ToolButton_Rapida", "Rapida", "Ricerca Rapida"},
       {&ToolButton_Articoli, "ToolButton_Articoli", "Articoli"},
       {&ToolButton_Grafico, "ToolButton_Grafico", "Grafico", "Grafico Esplosione D.B."},
       {&ToolButton_db, "ToolButton_db", "D. B.", "Distinta Base"},
       {&ToolButton_Analisi, "ToolButton_Analisi", "Analisi P. Nota"},
       {&ToolButton_Foto, "ToolButton_Foto", " Foto "},
       {&ToolButton_Calc, "ToolButton_Calc", "Calc", "Calcolatrice"},
       {&ToolButton_Cancella, "ToolButton_Cancella", "Cancella"},
       {&ToolButton_Azzera, "ToolButton_Azzera", "Azzera"},
       {&ToolButton_DatiColonna, "ToolButton_DatiColonna", "Dati colonna"},
       {&ToolButton_Copia, "ToolButton_Copia", "Copia su"},
       {&ToolButton_AggiungiSu, "ToolButton_AggiungiSu", "Aggiungi su"},
       {&ToolButton_Incolla, "ToolButton_Incolla", "Incolla da"},
       {&ToolButton_Importa, "ToolButton_Importa", "Importa Dati"},
       {&ToolButton_ParImporta, "ToolButton_ParImporta", "Parametri Importa Dati"}});
  {
    // The lambda reads archivio at the click because the member is assigned only after this
    // constructor has returned; passing its present value would freeze it too early.
    QMenu* menu = MenuArticoliProduzione(ToolButton_Articoli, this, [this] { return archivio; });
    menu->addAction(QStringLiteral("Visualizza/Modifica Anagrafica"), this,
                    &TFormDisLav::VisualizzaArticoloClick)
        ->setObjectName(QStringLiteral("VisualizzaArticolo1"));
    menu->addAction(QStringLiteral("Nuovo + Lotto di Prod."), this, &TFormDisLav::NuovoLottoClick)
        ->setObjectName(QStringLiteral("NuovoLotto1"));
  }
  auto* comandi = Contenitore(platform::LayoutColonna(
      {platform::LayoutRiga({ToolButton_Lancio, ToolButton_Distinta, ToolButton_Sospendi,
                             ToolButton_Esci, ToolButton_Stampa, ToolButton_Etc, ToolButton_Ricerca,
                             ToolButton_Rapida, ToolButton_Articoli, ToolButton_Grafico,
                             ToolButton_db, ToolButton_Analisi, ToolButton_Foto, ToolButton_Calc,
                             platform::Elastico{}}),
       platform::LayoutRiga({ToolButton_Cancella, ToolButton_Azzera, ToolButton_DatiColonna,
                             ToolButton_Copia, ToolButton_AggiungiSu, ToolButton_Incolla,
                             ToolButton_Importa, ToolButton_ParImporta, platform::Elastico{}})}));
  comandi->setParent(ToolBar1);
  ToolBar1->setLayout(
      platform::LayoutRiga({platform::RigaScorrevole(ToolBar1, "ScrollBox_Comandi", comandi)}));
  ImpostaPannello(ToolBar1);

  StringGrid1 =
      platform::CreaGriglia(this, "StringGrid1", NumColonneProduzione, RigheGrigliaProduzione, 1);
  PreparaGrigliaProduzione(*StringGrid1);
  StringGrid1->ImpostaAllineamento(ColPdQuantita, Qt::AlignRight);
  StringGrid1->ImpostaModifica(true);
  StringGrid1->ColoraCella = ColoriArticoli;

  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");

  // Page "Info".
  TabSheet_Info = CreaControllo<QWidget>(PageControl1, "TabSheet_Info");
  {
    QWidget* p = TabSheet_Info;
    CreaEtichetteInfo(p);
    Label42 = CreaControllo<QLabel>(
        p, "Label42",
        QStringLiteral("Nel Lancio della Produzione tenere conto della Giacenza della MP"));
    GroupBox_Max =
        CreaControllo<QGroupBox>(p, "GroupBox_Max", QStringLiteral(" Max produzione dell'ordine "));
    Label31 = CreaControllo<QLabel>(GroupBox_Max, "Label31");
    Label32 = CreaControllo<QLabel>(GroupBox_Max, "Label32");
    GroupBox_Max->setLayout(
        platform::LayoutRiga({Label31, platform::Spazio{20}, Label32, platform::Elastico{}}));
    CheckBox1g = CreaControllo<QCheckBox>(
        p, "CheckBox1g",
        QStringLiteral("Produrre solo la differenza con la Quantità esistente del PF"));
    ComboBox1 = CreaControllo<QComboBox>(p, "ComboBox1");
    // The order of the entries is a contract: SelezionaPaginaDopo switches on the index, and the
    // same index is saved as paginaDopo.
    ComboBox1->addItems({QStringLiteral("di default"), QStringLiteral("della Distinta"),
                         QStringLiteral("dell'Esplosione"), QStringLiteral("del Riepilogo")});
    Sp_Livello = CreaControllo<QSpinBox>(p, "Sp_Livello");
    // The value goes into livelloMassimo of both explosions in CalcolaDistintaLavorazione.
    // ImpostaParametri relies on this range instead of clamping: setting 20 would leave 12.
    Sp_Livello->setRange(1, 12);
    Button_Sav = CreaPulsanteProduzione(p, "Button_Sav", "Salva Parametri");
    Button_log = CreaPulsanteProduzione(p, "Button_log", "Archivio Storico");
    Button_Help = CreaPulsanteProduzione(p, "Button_Help", "Help");
    Button_Visualizza = CreaPulsanteProduzione(p, "Button_Visualizza", "Visualizza");
    Button_Visualizza->setToolTip(QStringLiteral("Help"));
    auto* contenuto = platform::LayoutColonna(
        {platform::LayoutRiga({CreaControllo<QLabel>(p, "Label_Prezzi", QStringLiteral("Prezzi:")),
                               Label1, Label2, Label3, Label4, Label5, Label6,
                               platform::Elastico{}}),
         platform::LayoutRiga({CreaControllo<QLabel>(p, "Label_Costi", QStringLiteral("Costi:")),
                               Label11, Label12, Label13, Label14, Label18, platform::Elastico{}}),
         platform::LayoutRiga({Label21, Label22, Label23, Label15,
                               CreaControllo<QLabel>(p, "Label_Qta", QStringLiteral("Q.tà:")),
                               Label26, platform::Elastico{}}),
         platform::LayoutRiga({GroupBox_Max, Label42, platform::Elastico{}}),
         platform::LayoutRiga(
             {CheckBox1g,
              CreaControllo<QLabel>(p, "Label_Livello",
                                    QStringLiteral("Livello di esplosione distinta base ")),
              Sp_Livello, platform::Elastico{}}),
         platform::LayoutRiga(
             {CreaControllo<QLabel>(p, "Label_Pagina",
                                    QStringLiteral("Dopo l'elaborazione visualizzare la scheda:")),
              ComboBox1, Button_Sav, Button_log, Button_Help, Button_Visualizza,
              platform::Elastico{}})});
    LayoutPaginaScorrevole(p, contenuto);
  }
  PageControl1->addTab(TabSheet_Info, QStringLiteral("Info"));

  // Page "Dati".
  TabSheet_Dati = CreaControllo<QWidget>(PageControl1, "TabSheet_Dati");
  {
    QWidget* p = TabSheet_Dati;
    auto* pnota =
        CreaControllo<QGroupBox>(p, "GroupBox_Pnota", QStringLiteral(" Prima Nota Magazzino "));
    Edit1 = CreaControllo<QLineEdit>(pnota, "Edit1");
    SpinEdit1 = CreaControllo<QSpinBox>(pnota, "SpinEdit1");
    SpinEdit1->setRange(0, 999999999);
    pnota->setLayout(platform::LayoutRiga(
        {CreaControllo<QLabel>(pnota, "Label_Descr", QStringLiteral("Descrizione")), Edit1,
         CreaControllo<QLabel>(pnota, "Label_Num1", QStringLiteral("Numero")), SpinEdit1}));
    auto* distinta = CreaControllo<QGroupBox>(p, "GroupBox_Distinta",
                                              QStringLiteral(" Distinta di Lavorazione "));
    Edit2 = CreaControllo<QLineEdit>(distinta, "Edit2");
    SpinEdit2 = CreaControllo<QSpinBox>(distinta, "SpinEdit2");
    SpinEdit2->setRange(0, 999999999);
    distinta->setLayout(platform::LayoutRiga(
        {Edit2, CreaControllo<QLabel>(distinta, "Label_Num2", QStringLiteral("Numero")),
         SpinEdit2}));
    DateTimePicker1 = CreaControllo<QDateEdit>(p, "DateTimePicker1");
    DateTimePicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DateTimePicker1->setCalendarPopup(true);
    ComboBox_Etc = CreaControllo<QComboBox>(p, "ComboBox_Etc");
    // EtichetteClick passes the index plus one as the choice of rows: finished products 1, both 2,
    // raw materials 3. Reordering the entries would change what is labelled, also for saved
    // parameters.
    ComboBox_Etc->addItems({QStringLiteral("solo i Prodotti Finiti (PF)"),
                            QStringLiteral("entrambi (PF+MP)"),
                            QStringLiteral("solo la Materia Prima (MP)")});
    Edit_Rif = CreaControllo<QLineEdit>(p, "Edit_Rif");
    Button_Tab = CreaPulsanteProduzione(p, "Button_Tab", "...");
    Button_Tab->setToolTip(QStringLiteral("Formule creazione campo \"Riferimenti\""));
    CheckBox_gmz = CreaControllo<QCheckBox>(
        p, "CheckBox_gmz",
        QStringLiteral("Segnalare se la giacenza di un articolo è minore di zero"));
    auto* contenuto = platform::LayoutColonna(
        {platform::LayoutRiga({pnota, distinta}),
         platform::LayoutRiga(
             {CreaControllo<QLabel>(p, "Label_Data", QStringLiteral("Data")), DateTimePicker1,
              CreaControllo<QLabel>(p, "Label_Etc",
                                    QStringLiteral("Nella stampa delle etichette utilizzare")),
              ComboBox_Etc, platform::Elastico{}}),
         platform::LayoutRiga(
             {CreaControllo<QLabel>(p, "Label_Rif",
                                    QStringLiteral("Codifica campo \"Riferimenti\"")),
              Edit_Rif, Button_Tab}),
         platform::LayoutRiga({CheckBox_gmz, platform::Elastico{}})});
    LayoutPaginaScorrevole(p, contenuto);
  }
  PageControl1->addTab(TabSheet_Dati, QStringLiteral("Dati"));

  // Page "Distinta".
  TabSheet_Distinta = CreaControllo<QWidget>(PageControl1, "TabSheet_Distinta");
  {
    QWidget* p = TabSheet_Distinta;
    StringGrid2 = platform::CreaGriglia(p, "StringGrid2", NumColonneDistintaLav, 2, 1);
    for (int c : {3, 4, 5, 6, 10, 24, 25}) StringGrid2->ImpostaAllineamento(c, Qt::AlignRight);
    // The painter reads the grid while it draws, so the highlight follows the content: any text in
    // column 6 marks the whole row and wins over the odd and even colours. The current cell
    // returns earlier, with its text colour set and its own background kept.
    StringGrid2->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
      if (a.fissa) return;
      if (colonna == 1 || colonna == 2) a.testo = QColor(0, 0, 128);
      if (colonna == 4) a.testo = QColor(128, 0, 0);
      if (colonna == 6) a.testo = QColor(255, 0, 0);
      if (a.corrente) return;
      QColor sfondo = !StringGrid2->Cella(6, riga).trimmed().isEmpty() ? SfondoEvidenziato
                      : riga % 2 == 1                                  ? QColor(Qt::white)
                                      : QColor::fromRgb(QRgb(ColoreRigheAlterne));
      if (colonna == 4 || colonna == 6) sfondo = sfondo.darker(106);
      a.sfondo = sfondo;
    };
    Button_Agg_dis = CreaPulsanteProduzione(p, "Button_Agg_dis", "Aggiorna");
    Button_Stampa_dis = CreaPulsanteProduzione(p, "Button_Stampa_dis", "Stampa");
    Button_Ordina = CreaPulsanteProduzione(p, "Button_Ordina", "Ordina");
    Button_Ordine = CreaPulsanteProduzione(p, "Button_Ordine", "Crea Ordine");
    RadioButton_QtaServ =
        CreaControllo<QRadioButton>(p, "RadioButton_QtaServ", QStringLiteral("Servono"));
    RadioButton_QtaOrd =
        CreaControllo<QRadioButton>(p, "RadioButton_QtaOrd", QStringLiteral("Ordinare"));
    CheckBox2 = CreaControllo<QCheckBox>(p, "CheckBox2", QStringLiteral("x confezioni"));
    CheckBox3 = CreaControllo<QCheckBox>(p, "CheckBox3", QStringLiteral("decimali"));
    auto* comandiDis = Contenitore(platform::LayoutRiga(
        {Button_Agg_dis, Button_Stampa_dis, Button_Ordina, Button_Ordine, RadioButton_QtaServ,
         RadioButton_QtaOrd, CheckBox2, CheckBox3, platform::Elastico{}}));
    p->setLayout(platform::LayoutColonna(
        {platform::RigaScorrevole(p, "ScrollBox_Distinta", comandiDis), StringGrid2}));
  }
  PageControl1->addTab(TabSheet_Distinta, QStringLiteral("Distinta"));

  // Page "Esplosione".
  TabSheet_Esplosione = CreaControllo<QWidget>(PageControl1, "TabSheet_Esplosione");
  {
    QWidget* p = TabSheet_Esplosione;
    StringGrid_espl = platform::CreaGriglia(p, "StringGrid_espl", NumColonneEsplosione, 2, 1);
    for (int c : {5, 7, 8, 23, 24}) StringGrid_espl->ImpostaAllineamento(c, Qt::AlignRight);
    StringGrid_espl->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
      if (a.fissa) return;
      if (colonna == 1) a.testo = QColor(255, 0, 0);
      if (colonna == 2 || colonna == 3) a.testo = QColor(0, 0, 128);
      if (colonna == 4 || colonna == 5) a.testo = QColor(128, 0, 0);
      if (a.corrente) return;
      // In this grid the mark is "PF" anywhere in column 1, so finished products stand out among
      // the materials they are made of.
      QColor sfondo = StringGrid_espl->Cella(1, riga).contains(QStringLiteral("PF"))
                          ? SfondoEvidenziato
                      : riga % 2 == 1 ? QColor(Qt::white)
                                      : QColor::fromRgb(QRgb(ColoreRigheAlterne));
      if (colonna == 5 || colonna == 8) sfondo = sfondo.darker(106);
      a.sfondo = sfondo;
    };
    Button_Agg_espl = CreaPulsanteProduzione(p, "Button_Agg_espl", "Aggiorna");
    Button_Stampa_espl = CreaPulsanteProduzione(p, "Button_Stampa_espl", "Stampa");
    Label2_espl = CreaControllo<QLabel>(p, "Label2_espl");
    Label5_espl = CreaControllo<QLabel>(p, "Label5_espl");
    Label30_pe = CreaControllo<QLabel>(p, "Label30_pe");
    p->setLayout(platform::LayoutColonna(
        {platform::LayoutRiga(
             {Button_Agg_espl, Button_Stampa_espl, platform::Elastico{},
              CreaControllo<QLabel>(p, "Label_CostoMp", QStringLiteral("Costo MP:")), Label2_espl,
              CreaControllo<QLabel>(p, "Label_CostoPf", QStringLiteral("Costo PF:")), Label5_espl,
              Label30_pe}),
         StringGrid_espl}));
  }
  PageControl1->addTab(TabSheet_Esplosione, QStringLiteral("Esplosione"));

  // Page "Riepilogo".
  TabSheet_Riepilogo = CreaControllo<QWidget>(PageControl1, "TabSheet_Riepilogo");
  {
    QWidget* p = TabSheet_Riepilogo;
    StringGrid_riep = platform::CreaGriglia(p, "StringGrid_riep", NumColonneRiepilogo, 2, 1);
    for (int c : {4, 7, 8, 23, 24}) StringGrid_riep->ImpostaAllineamento(c, Qt::AlignRight);
    StringGrid_riep->ColoraCella = [](int colonna, int riga, platform::AspettoCella& a) {
      if (a.fissa) return;
      if (colonna == 1 || colonna == 2) a.testo = QColor(0, 0, 128);
      if (colonna == 3 || colonna == 4) a.testo = QColor(128, 0, 0);
      if (colonna == 6) a.testo = QColor(255, 0, 0);
      if (a.corrente) return;
      QColor sfondo = riga % 2 == 1 ? QColor(Qt::white) : QColor::fromRgb(QRgb(ColoreRigheAlterne));
      if (colonna == 4 || colonna == 8) sfondo = sfondo.darker(106);
      a.sfondo = sfondo;
    };
    Button_Agg_riep = CreaPulsanteProduzione(p, "Button_Agg_riep", "Aggiorna");
    Button_Stampa_riep = CreaPulsanteProduzione(p, "Button_Stampa_riep", "Stampa");
    CheckBox_Raggr = CreaControllo<QCheckBox>(p, "CheckBox_Raggr", QStringLiteral("Raggruppa"));
    Label3_riep = CreaControllo<QLabel>(p, "Label3_riep");
    Label30_pr = CreaControllo<QLabel>(p, "Label30_pr");
    p->setLayout(platform::LayoutColonna(
        {platform::LayoutRiga(
             {Button_Agg_riep, Button_Stampa_riep, CheckBox_Raggr, platform::Elastico{},
              CreaControllo<QLabel>(p, "Label_CostoMp2", QStringLiteral("Costo MP:")), Label3_riep,
              Label30_pr}),
         StringGrid_riep}));
  }
  PageControl1->addTab(TabSheet_Riepilogo, QStringLiteral("Riepilogo"));
  // The result pages appear only when CalcolaDistintaLavorazione has filled them. EtichetteClick
  // takes a visible "Riepilogo" tab as the sign that a calculated summary exists, so showing the
  // tabs earlier would hand it an empty grid.
  for (QWidget* pagina : {TabSheet_Distinta, TabSheet_Esplosione, TabSheet_Riepilogo})
    PageControl1->setTabVisible(PageControl1->indexOf(pagina), false);

  QVBoxLayout* colonna = platform::LayoutFinestra(this, {ToolBar1, StringGrid1, PageControl1});
  colonna->setStretchFactor(StringGrid1, 3);
  colonna->setStretchFactor(PageControl1, 2);
  // The filter sits on the viewport because LarghezzeColonne shares out the viewport's width,
  // which also changes when a scroll bar comes or goes.
  StringGrid1->viewport()->installEventFilter(this);
  for (platform::Griglia* g : {StringGrid1, StringGrid2, StringGrid_espl, StringGrid_riep})
    AggiungiMenuLarghezze(g);
  resize(1000, 640);
  MantieniGeometria();

  connect(ToolButton_Lancio, &QPushButton::clicked, this, &TFormDisLav::LanciaProduzione);
  // The three "Aggiorna" buttons repeat the whole calculation, not just their own page, so the
  // result grids are filled from the same rows and options.
  for (QPushButton* b : {ToolButton_Distinta, Button_Agg_dis, Button_Agg_espl, Button_Agg_riep})
    connect(b, &QPushButton::clicked, this, &TFormDisLav::CalcolaDistintaLavorazione);
  connect(Button_Ordine, &QPushButton::clicked, this, &TFormDisLav::CreaOrdineClick);
  connect(ToolButton_Sospendi, &QPushButton::clicked, this, &TFormDisLav::SospendiClick);
  connect(ToolButton_Esci, &QPushButton::clicked, this, &QDialog::reject);
  connect(ToolButton_Stampa, &QPushButton::clicked, this, &TFormDisLav::StampaClick);
  // The numbers 0, 1 and 2 index the arrays in StampaRisultatoClick: bill, explosion, summary.
  connect(Button_Stampa_dis, &QPushButton::clicked, this, [this] { StampaRisultatoClick(0); });
  connect(Button_Stampa_espl, &QPushButton::clicked, this, [this] { StampaRisultatoClick(1); });
  connect(Button_Stampa_riep, &QPushButton::clicked, this, [this] { StampaRisultatoClick(2); });
  connect(ToolButton_Etc, &QPushButton::clicked, this, &TFormDisLav::EtichetteClick);
  connect(ToolButton_Ricerca, &QPushButton::clicked, this, [this] { RicercaClick(false); });
  connect(ToolButton_Rapida, &QPushButton::clicked, this, [this] { RicercaClick(true); });
  connect(ToolButton_Grafico, &QPushButton::clicked, this, &TFormDisLav::GraficoClick);
  connect(ToolButton_db, &QPushButton::clicked, this, &TFormDisLav::DistintaBaseClick);
  connect(ToolButton_Analisi, &QPushButton::clicked, this, &TFormDisLav::AnalisiClick);
  connect(ToolButton_Foto, &QPushButton::clicked, this, &TFormDisLav::FotoClick);
  connect(ToolButton_Calc, &QPushButton::clicked, this, &TFormDisLav::CalcolatriceClick);
  connect(ToolButton_Cancella, &QPushButton::clicked, this, &TFormDisLav::CancellaClick);
  connect(ToolButton_Azzera, &QPushButton::clicked, this, &TFormDisLav::AzzeraClick);
  connect(ToolButton_DatiColonna, &QPushButton::clicked, this, &TFormDisLav::DatiColonnaClick);
  connect(ToolButton_Copia, &QPushButton::clicked, this, [this] { CopiaSuClick(false); });
  connect(ToolButton_AggiungiSu, &QPushButton::clicked, this, [this] { CopiaSuClick(true); });
  connect(ToolButton_Incolla, &QPushButton::clicked, this, &TFormDisLav::IncollaDaClick);
  connect(ToolButton_Importa, &QPushButton::clicked, this, &TFormDisLav::ImportaDatiClick);
  connect(ToolButton_ParImporta, &QPushButton::clicked, this,
          [] { ServiziMagazzino().ParametriImportDettaglio(); });
  connect(Button_Ordina, &QPushButton::clicked, this, &TFormDisLav::OrdinaClick);
  connect(Button_Tab, &QPushButton::clicked, this, &TFormDisLav::Button_TabClick);
  connect(Button_Help, &QPushButton::clicked, this, &TFormDisLav::Button_HelpClick);
  connect(Button_Visualizza, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("magazzino\\lancio_prod.html")); });
  connect(Button_Sav, &QPushButton::clicked, this, &TFormDisLav::Button_SavClick);
  connect(Button_log, &QPushButton::clicked, this, &TFormDisLav::Button_logClick);
  connect(RadioButton_QtaServ, &QRadioButton::toggled, this, [this] { AggiornaComandi(); });
  connect(StringGrid1, &platform::Griglia::cellClicked, this, [this] { AggiornaInfoProduzione(); });
  connect(StringGrid1, &platform::Griglia::cellDoubleClicked, this, [this](int riga, int) {
    // A double click searches only on a row without code, so it does not replace an article
    // already entered. isHidden() tells whether the button was hidden on purpose, which
    // ApriProduzione does when the registry has no quick search field; the full search is used
    // then.
    if (riga >= 1 && StringGrid1->Cella(ColPdCodice, riga).trimmed().isEmpty())
      RicercaClick(!ToolButton_Rapida->isHidden());
  });
  connect(StringGrid1, &platform::Griglia::cellChanged, this, &TFormDisLav::CellaCambiata);
  connect(StringGrid1, &platform::Griglia::currentCellChanged, this,
          [this](int riga, int colonna, int, int) {
            // ConcludiCella must run first: it works on the cell the fields still describe, the
            // one being left. Moving the fields before it would check the new cell against the old
            // text. The previous row and column sent by Qt are ignored because the fields already
            // hold them.
            ConcludiCella();
            cellaColonna_ = colonna;
            cellaRiga_ = riga;
            cellaTesto_ = StringGrid1->Cella(colonna, riga);
            tastoDigitato_ = false;
            AggiornaInfoProduzione();
          });
  StringGrid1->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    return TastoGriglia(tasto);
  };
}

bool TFormDisLav::eventFilter(QObject* oggetto, QEvent* evento) {
  // The event is still handed to the base class, so the grid does its own resize work as well.
  if (oggetto == StringGrid1->viewport() && evento->type() == QEvent::Resize) LarghezzeColonne();
  return FinestraModale::eventFilter(oggetto, evento);
}

// Joins the window's object name and the grid's, so each grid has its own stored widths; the key
// for the summary ends in "_StringGrid_riep". Renaming either object loses the widths users have
// stored.
QString TFormDisLav::ChiaveColonne(const platform::Griglia& g) const {
  return objectName() + QLatin1Char('_') + g.objectName();
}

// Gives a grid three context menu entries: automatic widths, lock and store, fit just once. The
// lambdas hold the grid's pointer, and the actions are children of the grid, so they disappear
// together with it.
void TFormDisLav::AggiungiMenuLarghezze(platform::Griglia* g) {
  g->setContextMenuPolicy(Qt::ActionsContextMenu);
  const auto voce = [this, g](const QString& testo, auto azione) {
    auto* a = new QAction(testo, g);
    connect(a, &QAction::triggered, this, azione);
    g->addAction(a);
  };
  voce(QStringLiteral("Larghezza Colonne > Automatica"), [this, g] {
    CancellaColJvSg(*g, ChiaveColonne(*g));
    if (g == StringGrid1) {
      // The flag must be cleared before the call, because LarghezzeColonne returns at once while
      // it is set.
      larghezzeMemorizzate_ = false;
      LarghezzeColonne();
    } else {
      // The proportional layout exists only for the articles grid; the result grids are fitted to
      // their content.
      AdattaTutteColonne(*g);
    }
  });
  voce(QStringLiteral("\"             \"            > Blocca e Memorizza"), [this, g] {
    SaveColJvSg(*g, ChiaveColonne(*g));
    // From here on a resize of the window leaves the articles grid alone. The result grids need no
    // flag: LarghezzeRisultato looks for stored widths after each calculation.
    if (g == StringGrid1) larghezzeMemorizzate_ = true;
  });
  // Nothing is stored and the flag is untouched, so on the articles grid the fitted widths last
  // only until the next resize, unless stored widths are in force.
  voce(QStringLiteral("\"             \"            > Ottimizza solo ora"),
       [g] { AdattaTutteColonne(*g); });
}

void TFormDisLav::LarghezzeRisultato(platform::Griglia& g) {
  // Stored widths win; fitting to the content is the fallback when none could be loaded.
  if (!LoadColJvSg(g, ChiaveColonne(g))) AdattaTutteColonne(g);
}

void TFormDisLav::FormShow() {
  // The result of the load decides who owns the widths for the rest of the session: true leaves
  // them to the user, false lets LarghezzeColonne follow each resize.
  larghezzeMemorizzate_ = LoadColJvSg(*StringGrid1, ChiaveColonne(*StringGrid1));
  if (!larghezzeMemorizzate_) LarghezzeColonne();
}

// Shares the visible width among the first five columns and leaves the others to be reached by
// scrolling. With a viewport of 1000 pixels: number 60, code 150, quantity 120, unit 40, and the
// description takes the remaining 630. Does nothing while stored widths are in force.
void TFormDisLav::LarghezzeColonne() {
  if (larghezzeMemorizzate_) return;
  const int larghezza = StringGrid1->viewport()->width();
  // The floor of 3 pixels keeps a column from vanishing when the viewport is very narrow or not
  // yet laid out.
  const auto px = [&](double f) { return std::max(3, static_cast<int>(larghezza * f)); };
  const int codice = px(0.15);
  StringGrid1->setColumnWidth(ColPdNumero, px(0.06));
  StringGrid1->setColumnWidth(ColPdCodice, codice);
  StringGrid1->setColumnWidth(ColPdQuantita, px(0.12));
  StringGrid1->setColumnWidth(ColPdUnita, px(0.04));
  StringGrid1->setColumnWidth(ColPdRifDoc, codice);
  for (int c = ColPdPrimaAgg; c < ColPdDistinta; ++c) StringGrid1->setColumnWidth(c, codice);
  StringGrid1->setColumnWidth(ColPdDistinta, 3);
  // The description is what is left after the other four; the floor of 60 covers a viewport too
  // small for the subtraction to give a usable width.
  StringGrid1->setColumnWidth(ColPdDescrizione,
                              std::max(60, larghezza - px(0.06) - codice - px(0.12) - px(0.04)));
}

// Copies the parameter record into the controls; Parametri() does the reverse, so a new parameter
// must be added to both or it is lost on saving.
void TFormDisLav::ImpostaParametri(const ParametriProduzione& p) {
  Edit1->setText(p.descrizione);
  SpinEdit1->setValue(p.numeroProduzione);
  Edit2->setText(p.titoloDistinta);
  SpinEdit2->setValue(p.numeroDistinta);
  DateTimePicker1->setDate(p.data);
  // The combo indexes are clamped because an index outside the list would leave no valid entry
  // selected: a stored 7 becomes 3, a stored -1 becomes 0.
  ComboBox1->setCurrentIndex(std::clamp(p.paginaDopo, 0, 3));
  ComboBox_Etc->setCurrentIndex(std::clamp(p.etichette, 0, 2));
  Edit_Rif->setText(p.riferimento);
  CheckBox1g->setChecked(p.soloDifferenza);
  CheckBox_gmz->setChecked(p.giacenzaNegativa);
  CheckBox_Raggr->setChecked(p.raggruppa);
  RadioButton_QtaServ->setChecked(p.qtaServono);
  // The record has one flag for the pair of buttons, so both are set from it and one of them is on
  // from the start.
  RadioButton_QtaOrd->setChecked(!p.qtaServono);
  Sp_Livello->setValue(p.livello);
  CheckBox2->setChecked(p.confezioni);
  CheckBox3->setChecked(p.decimali);
}

// Reads the controls into a fresh record, the counterpart of ImpostaParametri. The "Ordinare"
// button is not read, being the opposite of qtaServono.
ParametriProduzione TFormDisLav::Parametri() const {
  ParametriProduzione p;
  p.descrizione = Edit1->text();
  p.numeroProduzione = SpinEdit1->value();
  p.titoloDistinta = Edit2->text();
  p.numeroDistinta = SpinEdit2->value();
  p.data = DateTimePicker1->date();
  p.paginaDopo = ComboBox1->currentIndex();
  p.etichette = ComboBox_Etc->currentIndex();
  p.riferimento = Edit_Rif->text();
  p.soloDifferenza = CheckBox1g->isChecked();
  p.giacenzaNegativa = CheckBox_gmz->isChecked();
  p.raggruppa = CheckBox_Raggr->isChecked();
  p.qtaServono = RadioButton_QtaServ->isChecked();
  p.livello = Sp_Livello->value();
  p.confezioni = CheckBox2->isChecked();
  p.decimali = CheckBox3->isChecked();
  return p;
}

// Enables the buttons from the present content of the grids. It keeps no state of its own, so it
// can be called after any change; what changes the rows or daOrdinare_ must lead here, or the
// buttons stay as they were.
void TFormDisLav::AggiornaComandi() {
  const bool righe = UltimaRigaProduzione(*StringGrid1) > 0;
  for (QPushButton* b : {ToolButton_Lancio, ToolButton_Distinta, ToolButton_Stampa, ToolButton_Etc,
                         ToolButton_Copia, ToolButton_AggiungiSu, ToolButton_Cancella,
                         ToolButton_DatiColonna, Button_Agg_dis, Button_Agg_espl, Button_Agg_riep})
    b->setEnabled(righe);
  // An order makes sense when the last calculation found something to order, or when the needed
  // quantities are wanted whatever the stock. This is why toggling "Servono" also calls this
  // method.
  Button_Ordine->setEnabled(daOrdinare_ || RadioButton_QtaServ->isChecked());
  Button_Stampa_dis->setEnabled(UltimaRigaRisultato(*StringGrid2, 1) > 0);
}

// Notes that the user has typed in the code or description of the current cell. Qt sends the row
// first, while Cella() takes the column first. Writes made under riempimento_ are ignored,
// otherwise a filled row would look like typing.
void TFormDisLav::CellaCambiata(int riga, int colonna) {
  if (riempimento_) return;
  if (riga == cellaRiga_ && colonna == cellaColonna_ &&
      (colonna == ColPdCodice || colonna == ColPdDescrizione))
    tastoDigitato_ = true;
}

// Checks the cell being left, once for each change. ControllaCellaProduzione may rewrite the cell
// and its neighbours, for example completing an article from a code. Because cellaTesto_ then
// takes the final text, a second call finds no difference and returns, so actions may call this
// freely before they read the rows.
void TFormDisLav::ConcludiCella() {
  const int c = cellaColonna_;
  const int r = cellaRiga_;
  // Titles and row numbers are not checked, and the remembered row may no longer exist if the grid
  // has shrunk since.
  if (c < 1 || r < 1 || r >= StringGrid1->rowCount()) return;
  if (StringGrid1->Cella(c, r) == cellaTesto_) return;
  riempimento_ = true;
  // riempimento_ is held around the check because its writes raise cellChanged again; without it
  // they would set tastoDigitato_ for text nobody typed.
  ControllaCellaProduzione(*StringGrid1, c, r, tastoDigitato_);
  riempimento_ = false;
  // Read again from the grid, not taken from the typed text, because the check may have completed
  // or reformatted it.
  cellaTesto_ = StringGrid1->Cella(c, r);
  tastoDigitato_ = false;
  AggiornaComandi();
}

// Makes Enter follow the order of data entry: from code or description to the quantity, from the
// quantity to the code of the next row. It returns true only when it has moved the cursor; in
// other columns, and on the quantity of the last row, it returns false.
bool TFormDisLav::TastoGriglia(int tasto) {
  if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter) return false;
  // The editor is closed first, so that its text is in the cell when ConcludiCella compares it.
  StringGrid1->ConcludiModifica();
  ConcludiCella();
  const int riga = StringGrid1->currentRow();
  const int colonna = StringGrid1->currentColumn();
  if (colonna == ColPdCodice || colonna == ColPdDescrizione)
    StringGrid1->setCurrentCell(riga, ColPdQuantita);
  else if (colonna == ColPdQuantita && riga + 1 < StringGrid1->rowCount())
    StringGrid1->setCurrentCell(riga + 1, ColPdCodice);
  else
    return false;
  return true;
}

// Brings the "Info" page and the article buttons in line with the current row. A row without code,
// an unknown code or the title row gives a null article, which disables the article buttons and is
// passed on as null to the calls that fill the labels.
void TFormDisLav::AggiornaInfoProduzione() {
  const int r = StringGrid1->currentRow();
  ELEM* articolo =
      r >= 1 ? CercaArticoloCodice(StringGrid1->Cella(ColPdCodice, r).trimmed(), 1) : nullptr;
  // The registry's current element follows the grid, so "Modifica" in the drop-down opens the
  // article of this row. When the article is not found the registry keeps its former element.
  if (archivio != nullptr && articolo != nullptr) archivio->PElemtr = articolo;
  const bool esiste = articolo != nullptr;
  for (QPushButton* b : {ToolButton_Grafico, ToolButton_db, ToolButton_Foto}) b->setEnabled(esiste);
  if (QAction* voce =
          ToolButton_Articoli->menu()->findChild<QAction*>(QStringLiteral("VisualizzaArticolo1")))
    voce->setEnabled(esiste);
  MostraInfoArticolo(articolo);
  Label6->setText(TestoCampoArticolo(articolo, 36));
  Label26->setText(TestoCampoArticolo(articolo, 22));
  // The suppliers' text is shortened while it overflows the page: its last five characters
  // give way to "...".
  QString fornitori = TestoCampoArticolo(articolo, 23);
  const int larghezza = TabSheet_Info->width();
  // Each round after the first removes the three dots and two more characters, then puts the dots
  // back, so the text shrinks by two: 40, 38, 36. The limit of 15 ends the loop even when the page
  // is too narrow for any text.
  while (fornitori.size() > 15 && Label15->fontMetrics().horizontalAdvance(fornitori) > larghezza)
    fornitori = fornitori.chopped(5) + QStringLiteral("...");
  Label15->setText(fornitori);
  AggiornaComandi();
}

// Adds rows below the last one that has a code or a description, so existing rows stay. Used by
// paste, import and the reopening of a suspended list.
void TFormDisLav::AccodaRighe(const RigheDocumento& righe) {
  riempimento_ = true;
  RigheInGrigliaProduzione(*StringGrid1, righe, UltimaRigaProduzione(*StringGrid1) + 1);
  riempimento_ = false;
  // The remembered cell may be one of those just filled; without this the next ConcludiCella would
  // treat the new text as an edit and check it.
  cellaTesto_ = StringGrid1->Cella(cellaColonna_, cellaRiga_);
  // Rows brought from outside carry bill references of their own documents.
  ToolButton_db->setVisible(DistintaBaseDocumentiOk);
  AggiornaComandi();
}

ContestoRiferimento TFormDisLav::Contesto() const {
  ContestoRiferimento c;
  c.modello = Edit_Rif->text();
  // The test is needed because splitting an empty string gives a list with one empty item, not an
  // empty list. Empty parts in the middle are kept, so "A||C" gives three items and positions
  // hold.
  if (!datiDocumento.isEmpty()) c.datiDocumento = datiDocumento.split(QLatin1Char('|'));
  return c;
}

// Moves to the page chosen for the end of a calculation or a launch.
void TFormDisLav::SelezionaPaginaDopo() {
  switch (ComboBox1->currentIndex()) {
    case 0:
      // By default the user is taken to the bill only from the two parameter pages and only once
      // it has been calculated. Someone already looking at a result page stays there.
      if ((PageControl1->currentWidget() == TabSheet_Info ||
           PageControl1->currentWidget() == TabSheet_Dati) &&
          PageControl1->isTabVisible(PageControl1->indexOf(TabSheet_Distinta)))
        PageControl1->setCurrentWidget(TabSheet_Distinta);
      break;
    case 1:
      PageControl1->setCurrentWidget(TabSheet_Distinta);
      break;
    case 2:
      PageControl1->setCurrentWidget(TabSheet_Esplosione);
      break;
    default:
      PageControl1->setCurrentWidget(TabSheet_Riepilogo);
      break;
  }
}

// Turns the grid into rows, asks for confirmation, passes the rows on with the launch data and, on
// success, moves to the next number. The rows are prepared anew here, so a calculation need not
// come first. righe_ is released on every way out, since the calculation uses the same member.
void TFormDisLav::LanciaProduzione() {
  StringGrid1->ConcludiModifica();
  ConcludiCella();
  const bool quantita = PreparaRigheProduzione(righe_, *StringGrid1, nullptr, false, true, 1,
                                               CheckBox1g->isChecked());
  // The tests are in this order so that the question is asked only when there is something to
  // launch.
  if (!quantita || righe_.Vuote() || !Conferma(QStringLiteral("Confermi Produzione Articoli"))) {
    righe_.Libera();
    return;
  }
  DatiLancioProduzione d;
  d.descrizione = Edit1->text();
  d.numero = SpinEdit1->value();
  d.data = DateTimePicker1->date();
  d.tipoDoc = tipoDoc;
  d.marcatore = marcatore;
  d.giacenzaNegativa = CheckBox_gmz->isChecked();
  const int ultima = UltimaRigaProduzione(*StringGrid1);
  // Every row up to the last used one adds an entry, blank when it has only a description, so item
  // r - 1 of the list belongs to grid row r.
  for (int r = 1; r <= ultima; ++r) d.codici << StringGrid1->Cella(ColPdCodice, r).trimmed();
  const bool riuscito = EseguiLancioProduzione(righe_, d);
  righe_.Libera();
  // A failed launch leaves the number, the page and ProduzioneTerminata unchanged, so it can be
  // tried again with the same number.
  if (!riuscito) return;
  SpinEdit1->setValue(SpinEdit1->value() + 1);
  // The next launch never reuses the number of one already in the journal.
  DistintaLavNumeroPnotaMag = SpinEdit1->value();
  SelezionaPaginaDopo();
  MostraTesto(QStringLiteral("Produzione articoli ultimata"));
  ProduzioneTerminata = true;
  AggiornaInfoProduzione();
}

// Explodes the articles into their materials and fills the bill, explosion and summary grids, then
// works out the largest production the stock allows. It does this in two passes: the first over
// the quantities asked for, the second over its own rows and its own record. No launch is made
// here.
void TFormDisLav::CalcolaDistintaLavorazione() {
  StringGrid1->ConcludiModifica();
  ConcludiCella();
  // Cleared before any return, so a calculation that stops early does not leave the order button
  // enabled by an older result.
  daOrdinare_ = false;
  const bool soloDifferenza = CheckBox1g->isChecked();
  // A new record is needed each time: keeping the old one would mix its content with the new
  // explosion.
  esplosione_ = EsplosioneLavorazione();
  if (!PreparaRigheProduzione(righe_, *StringGrid1, nullptr, false, true, 1, soloDifferenza)) {
    // Shrinking to the title row drops the old results; growing back to two leaves one blank row,
    // the size the grid was created with.
    StringGrid2->setRowCount(1);
    StringGrid2->setRowCount(2);
    righe_.Libera();
    AggiornaComandi();
    return;
  }
  // Parent articles of production batches carry the sum of their derived articles.
  if (ArticoliPadreLotti == 1 && ArchivioArticoli != nullptr)
    CalcolaQuantitaPadre(ArchivioArticoli, false);
  esplosione_.livelloMassimo = Sp_Livello->value();
  esplosione_.tipoDoc = tipoDoc;
  // Takes the products prepared in righe_ and explodes them down to livelloMassimo; with
  // soloDifferenza on, the quantity already in stock is taken into account. The following steps
  // all read this result.
  EsplodiProdotti(esplosione_, righe_, soloDifferenza, true);
  Label31->clear();
  Label32->clear();
  // The result is kept in daOrdinare_ for the call to AggiornaComandi at the end, which enables
  // "Crea Ordine" from it.
  daOrdinare_ = RiempiDistintaLavorazione(*StringGrid2, esplosione_, righe_, CheckBox2->isChecked(),
                                          CheckBox3->isChecked());
  CompletaDettaglio(esplosione_);
  const ContestoRiferimento contesto = Contesto();
  const TotaliEsplosione totali = MostraEsplosione(*StringGrid_espl, esplosione_, contesto);
  // The explosion is shown before its record is passed on for the summary, which "Raggruppa" can
  // ask to have grouped. Keep the display calls next to the step they depend on.
  RaggruppaRiepilogo(esplosione_, CheckBox_Raggr->isChecked());
  MostraRiepilogo(*StringGrid_riep, esplosione_, contesto);
  for (platform::Griglia* g : {StringGrid2, StringGrid_espl, StringGrid_riep})
    LarghezzeRisultato(*g);
  Label2_espl->setText(FormattaNumero(CodFormatoImportiGenerici, false, totali.costoMateriali));
  // Both pages show the same material cost; copying the text keeps them identical, rounding
  // included.
  Label3_riep->setText(Label2_espl->text());
  Label5_espl->setText(FormattaNumero(CodFormatoImportiGenerici, false, totali.costoProdotti));
  // A total weight of zero gives an empty text, so the labels show nothing instead of a weight of
  // 0.
  const QString peso = totali.peso != 0.0
                           ? QStringLiteral("Peso totale ") +
                                 FormattaNumero(FormatoPesoDistinta(), false, totali.peso)
                           : QString();
  Label30_pe->setText(peso);
  Label30_pr->setText(peso);
  // An empty bill here is explained to the user, as it can simply mean that existing stock covers
  // the request.
  if (soloDifferenza && UltimaRigaRisultato(*StringGrid2, 1) == 0)
    Avvisa(
        QStringLiteral("Si è scelto di utilizzare l’eventuale quantità esistente in magazzino "
                       "degli articoli interessati alla produzione"));
  // The maximum the stock allows, every quantity as typed (or 1 for a single product).
  QString titolo;
  // A second set of rows and a second record keep this pass apart from the figures already shown.
  // The same level limit applies, so both passes look equally deep. PreparaRigheProduzione also
  // fills the title of the box through the last pointer.
  RigheDocumento perMassimo;
  PreparaRigheProduzione(perMassimo, *StringGrid1, nullptr, true, true, 1, soloDifferenza, &titolo);
  EsplosioneLavorazione massimo;
  massimo.livelloMassimo = Sp_Livello->value();
  EsplodiProdotti(massimo, perMassimo, false, false);
  const MaxProduzione m = CalcolaMaxProduzione(massimo);
  GroupBox_Max->setTitle(titolo);
  Label31->setText(m.quantita);
  Label32->setText(m.articolo);
  righe_.Libera();
  SpinEdit2->setValue(SpinEdit2->value() + 1);
  // The tabs must be visible before SelezionaPaginaDopo runs, because its default case moves to
  // the bill only when that tab is visible.
  for (QWidget* pagina : {TabSheet_Distinta, TabSheet_Esplosione, TabSheet_Riepilogo})
    PageControl1->setTabVisible(PageControl1->indexOf(pagina), true);
  SelezionaPaginaDopo();
  AggiornaComandi();
}

// Saves the materials of the calculated bill as a list file for an order. The list is built from
// the bill grid, not from the articles grid, so it reflects the last calculation and not rows
// changed since.
void TFormDisLav::CreaOrdineClick() {
  if (!Button_Ordine->isEnabled()) return;
  const QString nome = NomeListaProduzione(*StringGrid1, StringGrid1->currentRow(),
                                           QStringLiteral("Ordine per produrre "));
  if (!ScegliFile(QStringLiteral("Salvare su..."), QString(), nome, SceltaFileSalva,
                  QStringLiteral("Lista Articoli da Ordinare|*.Laa"), QStringLiteral("Laa"),
                  CartellaCopiaDocumenti()))
    return;
  // The button picks the quantity: "Servono" takes what the production needs, otherwise what has
  // to be ordered. The rows are prepared only after a file has been chosen, so cancelling costs
  // nothing.
  RigheDocumento righe = PreparaRigheOrdine(*StringGrid2, RadioButton_QtaServ->isChecked());
  AzzeraRifDistintaRighe(righe, DuplicaDistintaBaseOk);
  ScriviListaRighe(righe, NomeFileScelto, false);
}

// Puts the list aside and closes the window. ApriProduzione takes it up again the next time it
// opens without loading the work file. A list suspended earlier is replaced, not extended.
void TFormDisLav::SospendiClick() {
  StringGrid1->ConcludiModifica();
  ConcludiCella();
  const RigheDocumento righe = GrigliaInRigheProduzione(*StringGrid1);
  // The window stays open when the list could not be kept: closing would lose it.
  if (!ScriviListaRighe(righe, PercorsoSospesoProduzione(), false)) return;
  accept();
}

// Builds the print title from the window title, the page words, the bill and the production. With
// bill 4 and production 12 the parts end as "N. 4", the date, then the description and "N. Pd12".
// A null page and an empty one both give two spaces.
QString TFormDisLav::TitoloStampa(const QString& pagina) const {
  const QString data = DateTimePicker1->date().toString(QStringLiteral("dd/MM/yyyy"));
  QString titolo = windowTitle();
  titolo +=
      pagina.isNull() ? QStringLiteral("  ") : QStringLiteral(" ") + pagina + QStringLiteral(" ");
  titolo += Edit2->text() + QStringLiteral(" N. ") + QString::number(SpinEdit2->value()) +
            QStringLiteral("  ") + data;
  return titolo + QStringLiteral(" - ") + Edit1->text() + QStringLiteral(" N. ") +
         RiferimentoProduzione(SpinEdit1->value());
}

void TFormDisLav::StampaClick() {
  StringGrid1->ConcludiModifica();
  ConcludiCella();
  const int ultima = UltimaRigaProduzione(*StringGrid1);
  if (ultima < 1) return;
  // Rows 0 to ultima include the titles. The last column printed is 23 - 2 = 21, which leaves out
  // column 22 with its encoded bill reference. The print settings live in a member, so they last
  // as long as the window.
  ServiziVicini().StampaTesto(TabellaDaGriglia(*StringGrid1), 0, TitoloStampa(QString()),
                              configurazioneStampa_, 0, ultima, 0, NumColonneProduzione - 2);
}

// Prints one of the result grids; pagina must be 0, 1 or 2, as it indexes the arrays without a
// check.
void TFormDisLav::StampaRisultatoClick(int pagina) {
  platform::Griglia* g[] = {StringGrid2, StringGrid_espl, StringGrid_riep};
  const QString parole[] = {QString(""), QStringLiteral("- Esplosione"),
                            QStringLiteral("- Riepilogo")};
  // The last row is found by the article code, which is in column 2 of the explosion because
  // column 1 holds the kind of row, such as "PF"; the other two grids have it in column 1.
  const int colonnaCodice = pagina == 1 ? 2 : 1;
  const int ultima = UltimaRigaRisultato(*g[pagina], colonnaCodice);
  if (ultima < 1) return;
  QString configurazione;
  ServiziVicini().StampaTesto(TabellaDaGriglia(*g[pagina]), 0, TitoloStampa(parole[pagina]),
                              configurazione, 0, ultima, 0, -1);
}

// Prints labels for finished products, materials or both. When the summary has been calculated its
// grid is passed along with the articles grid; before that a null pointer stands in its place.
void TFormDisLav::EtichetteClick() {
  StringGrid1->ConcludiModifica();
  ConcludiCella();
  const bool riepilogo = PageControl1->isTabVisible(PageControl1->indexOf(TabSheet_Riepilogo));
  RigheDocumento righe;
  if (!PreparaRigheProduzione(righe, *StringGrid1, riepilogo ? StringGrid_riep : nullptr, false,
                              false, ComboBox_Etc->currentIndex() + 1, false))
    return;
  // The rows are labelled as a document of the production's own type and header; the document
  // edited in the rows editor, when production was opened from it, is not touched.
  Documento etichette;
  etichette.Tipo = tipoDoc;
  etichette.Testata = testataDoc;
  // Swapping hands the rows over without copying them and leaves righe with the empty rows of the
  // new document.
  std::swap(etichette.Righe, righe);
  ApriStampaEtichette(ArchivioArticoli, true, false, &etichette, false, false, true,
                      QStringLiteral("Riferimento|Num. PF|Peso Sp.|Peso Tot."));
}

// Lets the user look for an article and fills the current row with it, or row 1 when the cursor is
// on the titles. The row's former content is overwritten by CompilaRigaProduzione as far as that
// function fills it.
void TFormDisLav::RicercaClick(bool rapida) {
  RecArchivio* a = ArchivioArticoli;
  const int r = std::max(1, StringGrid1->currentRow());
  if (a == nullptr) return;
  // Cleared first, so that an element found there after the search is the user's choice and not
  // one left by the grid or an earlier search.
  a->PElemtr = nullptr;
  if (!RicercaElementi(a, QStringLiteral("Articolo da inserire"), true, false, false, false, false,
                       rapida))
    return;
  ELEM* scelto = a->PElemtr;
  // Without a current element the first one marked as selected is taken, walking the registry's
  // list from PE; further marked ones are not used.
  if (scelto == nullptr)
    for (ELEM* e = a->PE; e != nullptr && scelto == nullptr; e = e->Psucc)
      if (e->ValidoSel) scelto = e;
  if (scelto == nullptr) return;
  riempimento_ = true;
  CompilaRigaProduzione(*StringGrid1, r, scelto);
  riempimento_ = false;
  // This must come before the cursor moves below: the move calls ConcludiCella, which would
  // otherwise see the filled row as a user edit.
  cellaTesto_ = StringGrid1->Cella(cellaColonna_, cellaRiga_);
  // A quick search steps to the next row so that articles can be entered one after another; a full
  // search stays on the row just filled.
  if (rapida && r + 1 < StringGrid1->rowCount()) StringGrid1->setCurrentCell(r + 1, ColPdCodice);
  AggiornaInfoProduzione();
}

// Opens the registry to create an article and puts it on the current row. PElemtr is emptied
// beforehand and the former element remembered: if it comes back null or unchanged nothing was
// created, and the row is left as it is.
void TFormDisLav::NuovoLottoClick() {
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr) return;
  ELEM* prima = a->PElemtr;
  a->PElemtr = nullptr;
  GestioneDati(a, 3);
  ELEM* nuovo = a->PElemtr;
  if (nuovo == nullptr || nuovo == prima) return;
  nuovo->ValidoSel = true;
  riempimento_ = true;
  CompilaRigaProduzione(*StringGrid1, std::max(1, StringGrid1->currentRow()), nuovo);
  riempimento_ = false;
  cellaTesto_ = StringGrid1->Cella(cellaColonna_, cellaRiga_);
  AggiornaInfoProduzione();
}

void TFormDisLav::VisualizzaArticoloClick() {
  const int r = StringGrid1->currentRow();
  ELEM* articolo =
      r >= 1 ? CercaArticoloCodice(StringGrid1->Cella(ColPdCodice, r).trimmed(), 1) : nullptr;
  // The page is refreshed only when the editor reports success, since otherwise the displayed data
  // is still current.
  if (articolo != nullptr && GestioneElemento(ArchivioArticoli, articolo, 0, 0, false))
    AggiornaInfoProduzione();
}

void TFormDisLav::GraficoClick() {
  const int r = StringGrid1->currentRow();
  ELEM* articolo =
      r >= 1 ? CercaArticoloCodice(StringGrid1->Cella(ColPdCodice, r).trimmed(), 1) : nullptr;
  if (articolo != nullptr) VisualizzaAlbero(ArchivioArticoli, articolo);
}

// Opens the bill of materials of the current row's article and keeps the reference it comes back
// with. Column 22 holds a pair of numbers as one text: the first is the reference, the second is
// carried through unchanged.
void TFormDisLav::DistintaBaseClick() {
  StringGrid1->ConcludiModifica();
  ConcludiCella();
  const int r = StringGrid1->currentRow();
  ELEM* articolo =
      r >= 1 ? CercaArticoloCodice(StringGrid1->Cella(ColPdCodice, r).trimmed(), 1) : nullptr;
  if (articolo == nullptr) return;
  int secondo = 0;
  const QString testo = StringGrid1->Cella(ColPdDistinta, r).trimmed();
  std::int32_t riferimento = testo.isEmpty() ? 0 : DecodificaCoppiaNumeri(testo, secondo);
  // Zero, from a blank cell or a decoded zero, is replaced by FineCatenaRecord, the value that
  // stands for no record.
  if (riferimento == 0) riferimento = FineCatenaRecord;
  if (!ApriDistintaRiga(ArchivioArticoli, articolo, riferimento, tipoDoc)) return;
  // Only a reference from 1 up to just below FineCatenaRecord is written back; otherwise the cell
  // is blanked, so a row whose bill was removed does not keep pointing at it.
  StringGrid1->ImpostaCella(ColPdDistinta, r,
                            riferimento >= 1 && riferimento < FineCatenaRecord
                                ? CodificaCoppiaNumeri(riferimento, secondo)
                                : QString());
}

void TFormDisLav::AnalisiClick() {
  const int r = StringGrid1->currentRow();
  // On the title row the code passed is empty instead of the column's title.
  VisualizzaMovimentiArticoloPerTipo(
      tipoDoc, r >= 1 ? StringGrid1->Cella(ColPdCodice, r).trimmed() : QString(), QString(), 1);
}

void TFormDisLav::FotoClick() {
  const int r = StringGrid1->currentRow();
  const QString codice = r >= 1 ? StringGrid1->Cella(ColPdCodice, r).trimmed() : QString();
  ELEM* articolo = codice.isEmpty() ? nullptr : CercaArticoloCodice(codice, 1);
  if (articolo != nullptr && archivio != nullptr) archivio->PElemtr = articolo;
  // The button goes grey when there is no photo to show for this article; AggiornaInfoProduzione
  // enables it again as soon as a row with a known article becomes current.
  ToolButton_Foto->setEnabled(articolo != nullptr && VisualizzaFotoArticolo(codice));
}

void TFormDisLav::CalcolatriceClick() {
  const int r = StringGrid1->currentRow();
  const int c = StringGrid1->currentColumn();
  if (r < 1 || c < 1) return;
  // The calculator starts from the cell's text, and an empty answer leaves the cell alone. The
  // result is then checked at once, as if the user had typed it and left the cell.
  const QString risultato = ApriCalcolatrice(StringGrid1->Cella(c, r), true);
  if (risultato.isEmpty()) return;
  StringGrid1->ImpostaCella(c, r, risultato);
  ConcludiCella();
}

// Deletes the current row by moving the rows below it up by one. With five rows used and the
// cursor on row 3, row 4 moves to 3, row 5 to 4, and row 5 becomes blank. Column 0 is not moved,
// so the row numbers stay in sequence.
void TFormDisLav::CancellaClick() {
  const int r = StringGrid1->currentRow();
  if (r < 1) return;
  riempimento_ = true;
  {
    // The inner braces end the update block before the cell is read again and the page refreshed.
    platform::AggiornamentoGriglia blocco(*StringGrid1);
    const int ultima = StringGrid1->rowCount() - 1;
    for (int i = r; i < ultima; ++i)
      for (int c = 1; c < NumColonneProduzione; ++c)
        StringGrid1->ImpostaCella(c, i, StringGrid1->Cella(c, i + 1));
    // The last row has nothing below it to copy from, so it is blanked separately; otherwise it
    // would appear twice.
    for (int c = 1; c < NumColonneProduzione; ++c) StringGrid1->ImpostaCella(c, ultima, QString());
  }
  riempimento_ = false;
  cellaTesto_ = StringGrid1->Cella(cellaColonna_, cellaRiga_);
  AggiornaInfoProduzione();
}

void TFormDisLav::AzzeraClick() {
  if (!Conferma(QStringLiteral("Confermi la cancellazione di tutte le righe"))) return;
  riempimento_ = true;
  // The contents are blanked but the rows and their numbers in column 0 remain, so the grid keeps
  // the size it has grown to.
  for (int r = 1; r < StringGrid1->rowCount(); ++r)
    for (int c = 1; c < NumColonneProduzione; ++c) StringGrid1->ImpostaCella(c, r, QString());
  riempimento_ = false;
  cellaTesto_.clear();
  AggiornaInfoProduzione();
}

void TFormDisLav::DatiColonnaClick() {
  StringGrid1->ConcludiModifica();
  ConcludiCella();
  const int c = StringGrid1->currentColumn();
  ColonneTesto testi;
  // Marks columns 1 to 22 as text, except the quantity, which is left to be handled as a number in
  // the quantity format.
  for (int t = 1; t < NumColonneProduzione; ++t)
    if (t != ColPdQuantita) testi.set(std::size_t(t));
  riempimento_ = true;
  ModificaRapidaColonna(*StringGrid1, c == ColPdQuantita ? CodFormatoQuantita : 1,
                        UltimaRigaProduzione(*StringGrid1), testi);
  riempimento_ = false;
  cellaTesto_ = StringGrid1->Cella(cellaColonna_, cellaRiga_);
}

// Saves the rows as a list file, or adds them to one. When adding, the extra flag goes to the file
// dialog because picking an existing file is then the normal case and it is not replaced.
void TFormDisLav::CopiaSuClick(bool aggiungi) {
  StringGrid1->ConcludiModifica();
  ConcludiCella();
  const QString nome =
      NomeListaProduzione(*StringGrid1, StringGrid1->currentRow(), QStringLiteral("Produzione "));
  if (!ScegliFile(QStringLiteral("Salvare su..."), QString(), nome,
                  SceltaFileSalva | (aggiungi ? SceltaFileSenzaSostituzione : 0),
                  QStringLiteral("Lista Articoli|*.Laa"), QStringLiteral("Laa"),
                  CartellaCopiaDocumenti()))
    return;
  ScriviListaRighe(GrigliaInRigheProduzione(*StringGrid1), NomeFileScelto, aggiungi);
}

// Reads a list file and adds its rows after those present. Nothing is added when the file cannot
// be read, so the grid stays as it was.
void TFormDisLav::IncollaDaClick() {
  if (!ScegliFile(QStringLiteral("Incollare da..."), QString(), QString(), 0,
                  QStringLiteral("Lista Articoli|*.Laa"), QStringLiteral("Laa"),
                  CartellaCopiaDocumenti()))
    return;
  RigheDocumento righe;
  if (!CaricaRigheDaFile(righe, NomeFileScelto)) {
    MostraErrore(QStringLiteral("Il file ") + NomeFileScelto +
                 QStringLiteral(" non può essere letto"));
    return;
  }
  AccodaRighe(righe);
}

void TFormDisLav::ImportaDatiClick() {
  QString file;
  if (!ServiziMagazzino().ScegliFileImportDettaglio(file)) return;
  ContestoImportRighe c;
  // The prices are read in the format of the type current when the window was opened.
  c.tipo = tipoDoc;
  c.separatore = ImportaDettSeparatore;
  c.qualificatore = ImportaDettQualificatore;
  c.codifica = ImportaDettTipo;
  RigheDocumento righe;
  const RisultatoImportRighe esito = ImportaDettaglioDaFile(righe, file, c);
  // Any outcome other than Nessuno ends here, before AccodaRighe, so an import that stopped part
  // way adds no rows to the grid.
  if (esito.esito != EsitoImportRighe::Nessuno) return;
  AccodaRighe(righe);
}

void TFormDisLav::OrdinaClick() {
  const int ultima = UltimaRigaRisultato(*StringGrid2, 1);
  // With fewer than two rows there is nothing to sort. The titles stay out because sorting starts
  // at row 1, and a cursor on the number column falls back to column 1.
  if (ultima < 2) return;
  ServiziVicini().OrdinaGriglia(*StringGrid2, QStringLiteral("Distinta di Lavorazione"), 1, ultima,
                                std::max(1, StringGrid2->currentColumn()));
}

void TFormDisLav::Button_TabClick() {
  QString scelta;
  ScegliDaTabella(QStringLiteral("Formule creazione campo \"Riferimenti\""), QString(),
                  QStringLiteral("Tab_DisLav_Rif"), scelta, 0, true, true, false, Edit_Rif->text());
  // A blank choice, as after a cancelled table, leaves the present formula in place.
  if (!scelta.trimmed().isEmpty()) Edit_Rif->setText(scelta.trimmed());
}

void TFormDisLav::Button_HelpClick() {
  MostraTestoRtf(QStringLiteral("Help"), PercorsoHelpRtf(objectName(), 100), 0);
}

void TFormDisLav::Button_SavClick() {
  MemorizzaParametriProduzione(Parametri());
}

void TFormDisLav::Button_logClick() {
  ServiziVicini().VisualizzaTesto(QStringLiteral("Storico \"Lancio della Produzione\""),
                                  PercorsoArchivi(FileStoricoProduzione), false, true);
}

// Opens the production window, or launches at once without showing it. The window is a local
// object, so its data ends with this call; what outlasts it are the globals, the saved parameters
// and the files. Members come first, then rows, then parameters and the refresh, because the
// refresh reads all of them.
void ApriProduzione(RecArchivio* archivio, bool carica, bool lanciaSubito, int tipoDoc,
                    const QString& marcatore, const QString& datiDocumento,
                    const QString& descrizione, const FileRec_TestFatt2v* testata) {
  ProduzioneTerminata = false;
  // These tests come before the window is built, so a refusal has no effect beyond clearing
  // ProduzioneTerminata.
  if (archivio == nullptr || !ControllaAccesso(18, false, true) || !ProduzioneAttiva()) return;
  TFormDisLav f;
  f.archivio = archivio;
  f.tipoDoc = tipoDoc;
  if (testata != nullptr) {
    // The caller's header is copied, so the labels use it without touching the caller's own.
    // Without one, a new header is prepared for the document type; Tipo must be set before
    // AzzeraTestataDoc is called.
    f.testataDoc = *testata;
  } else {
    Documento nuovo;
    nuovo.Tipo = tipoDoc;
    AzzeraTestataDoc(nuovo);
    f.testataDoc = nuovo.Testata;
  }
  f.marcatore = marcatore;
  f.datiDocumento = datiDocumento;
  // Must precede the load, which takes the first reference read: a value left from an earlier
  // opening would belong to another document.
  RifDocProduzione.clear();
  if (carica) CaricaFileProduzione(*f.StringGrid1, PercorsoFileProduzione());
  f.ImpostaParametri(ParametriProduzioneSalvati(descrizione));
  f.Label42->setVisible(ProduzioneConGiacenzaOk);
  f.ToolButton_Foto->setVisible(archivio->DAT.GestFotoOk);
  f.ToolButton_Rapida->setVisible(archivio->DAT.EsisteCampoRicercaRapidaOk);
  f.ToolButton_db->setVisible(DistintaBaseDocumentiOk || carica);
  f.PageControl1->setCurrentWidget(f.TabSheet_Info);
  f.AggiornaInfoProduzione();
  if (lanciaSubito) {
    // LanciaProduzione still asks for its confirmation. Returning here also means that a suspended
    // list is neither read nor removed.
    f.LanciaProduzione();
    return;
  }
  // Suspending is offered only for a list started in this window, not for one that came from the
  // work file, which matches the condition for reopening below.
  f.ToolButton_Sospendi->setVisible(!carica);
  if (!carica) {
    const QString sospeso = PercorsoSospesoProduzione();
    if (platform::EsisteFile(sospeso)) {
      RigheDocumento righe;
      // The list and its companion file are removed only after a successful read, so one that
      // cannot be read stays on disk. Once taken up, the rows exist only in the grid until they
      // are suspended or saved again.
      if (CaricaRigheDaFile(righe, sospeso)) {
        f.AccodaRighe(righe);
        QFile::remove(platform::TrovaPercorso(sospeso));
        QFile::remove(platform::TrovaPercorso(NomeFileStrRighe(sospeso)));
      }
    }
  }
  QString caption;
  PrefissoCaption(f.windowTitle(), caption);
  f.setWindowTitle(caption);
  // Moves to the last used row, or to row 1 when the grid is empty, because row 0 holds the
  // titles.
  f.StringGrid1->setCurrentCell(std::max(1, UltimaRigaProduzione(*f.StringGrid1)), ColPdCodice);
  platform::MostraModale(f);
}

// Puts the state shared between openings back to its start, including what the rows code keeps
// outside the window. It does not touch the files on disk, so a suspended list survives.
void AzzeraStatoProduzione() {
  ProduzioneTerminata = false;
  AzzeraStatoRigheProduzione();
}

}  // namespace qo

/*
 * Builds the modal window in which incoming goods are typed row by row, and converts between its
 * grid and document rows. ApriCaricoProdotti checks access and archives, fills the shared
 * StatoCarico, prepares the window, runs it and then saves its options. Handlers finish the open
 * cell edit where they need the typed value, then hand the work to free functions taking the
 * window. Rows enter the grid through RigheInGriglia and leave through GrigliaInRighe. Columns
 * have a logical number, turned into a grid column by Col(), so the person can reorder them; code
 * that touches a cell must go through that mapping.
 */
#include "warehouse/loading/goods_loading_window.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_row_services.h"
#include "documents/store/document_totals.h"
#include "documents/types/document_type_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/grids/cell_layout.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/scroll_area.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_load.h"
#include "registry/tables/column_bulk_edit_window.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/table_window.h"
#include "registry/windows/categories.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/goods_settings/user_choice.h"
#include "warehouse/journal_search/journal_search.h"
#include "warehouse/loading/goods_loading_entry.h"
#include "warehouse/loading/goods_loading_window_setup.h"
#include "warehouse/production/explosion_tree_window.h"
#include "warehouse/warehouse_windows.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>
#include <vector>

namespace qo {

using platform::CreaControllo;

namespace {

// The titles of the logical columns 1..8 (the cost's title depends on the price list).
QString TitoloColonnaCarico(int k, const StatoCarico& s) {
  // Takes a logical column, not a grid column, so a title follows its column when the order is
  // customised.
  switch (k) {
    case CkCodice:
      return QStringLiteral("Codice");
    case CkDescrizione:
      return QStringLiteral("Descrizione");
    case CkQuantita:
      return QStringLiteral("Quantità");
    case CkSconto:
      return QStringLiteral("%Sc");
    case CkCosto:
      // Price list 7 is titled as a cost, the others as a price. ApriCaricoProdotti falls back to
      // 7 when no initial list is set, so the default title is "Costo acqu".
      return s.ListinoAttivo == 7 ? QStringLiteral("Costo acqu") : QStringLiteral("Prezzo acqu");
    case CkImporto:
      return EtichettaImportoIva(CostiIvaCompresaOk);
    case CkIva:
      return QStringLiteral("IVA");
    case CkUm:
      return QStringLiteral("UM");
    default:
      break;
  }
  // The category kinds are indexed from 0, so CkCategoria1 reads entry 0 and CkCategoria4 reads
  // entry 3.
  if (k >= CkCategoria1 && k <= CkCategoria4)
    return NomeTipoCategoria(TipiCategoriaColonne[std::size_t(k - CkCategoria1)]);
  // The additional labels are indexed from 1, unlike the category kinds: CkAggiuntiva1 reads entry
  // 1 and CkAggiuntiva12 reads entry 12.
  if (k >= CkAggiuntiva1 && k <= CkAggiuntiva12)
    return ParametriEditor.EtichettaColAgg[std::size_t(k - CkAggiuntiva1 + 1)];
  // A number outside the known ranges gives an empty title.
  return QString();
}

// The texts are decoded as UTF-8, and a null hint leaves the button without a tooltip of its own.
QPushButton* PulsanteCarico(QWidget* genitore, const char* nome, const char* testo,
                            const char* suggerimento = nullptr) {
  auto* b = CreaControllo<QPushButton>(genitore, nome, QString::fromUtf8(testo));
  if (suggerimento != nullptr) b->setToolTip(QString::fromUtf8(suggerimento));
  return b;
}

// The number format of a grid column for reading its numbers (0 for texts).
int FormatoColonnaCarico(const FinestraCarico& f, int colonna) {
  // Compares grid columns, so the argument must already be mapped through Col(). The discount and
  // the amount give 0 as well as the plain texts; ModificaDatiColonnaClick turns that 0 into 1
  // before using it.
  if (colonna == f.Col(CkQuantita)) return CodFormatoQuantita;
  if (colonna == f.Col(CkCosto)) return CodFormatoCosti;
  if (colonna == f.Col(CkIva)) return CodFormatoIva;
  return 0;
}

}  // namespace

// The result is indexed by logical column and holds grid columns. Col() reads its entries from 1
// to ColonneOrdinabiliCarico, so it has to be in the state before anything places cells by logical
// column.
OrdineColonneCarico ImpostaOrdineColonne(bool personalizzate, const QString& ordine) {
  return OrdineColonneLogiche<ColonneOrdinabiliCarico>(personalizzate, ordine);
}

// --- The window.

FinestraCarico::FinestraCarico(QWidget* genitore)
    : FinestraModale(genitore, "TFormCarPro", QStringLiteral("Carico Movimenti")) {
  ToolBar1 = CreaControllo<QWidget>(this, "ToolBar1");
  ToolButton15 = PulsanteCarico(ToolBar1, "ToolButton15", "Aggiorna", "Aggiorna Magazzino");
  ToolButton17 = PulsanteCarico(ToolBar1, "ToolButton17", "Agg.Esci", "Aggiorna ed Esci");
  ToolButton19 = PulsanteCarico(ToolBar1, "ToolButton19", "Sospendi");
  ToolButton16 = PulsanteCarico(ToolBar1, "ToolButton16", " Esci ");
  ToolButton3 = PulsanteCarico(ToolBar1, "ToolButton3", "Stampa");
  ToolButton1 = PulsanteCarico(ToolBar1, "ToolButton1", "Etc", "Stampa Etichette");
  ToolButton5 = PulsanteCarico(ToolBar1, "ToolButton5", "Ricerca");
  ToolButton_RicRap = PulsanteCarico(ToolBar1, "ToolButton_RicRap", "Rapida", "Ricerca Rapida");
  ToolButton_RicAltro =
      PulsanteCarico(ToolBar1, "ToolButton_RicAltro", "Altro", "Ricerca su altro Archivio");
  ToolButton_Lotto =
      PulsanteCarico(ToolBar1, "ToolButton_Lotto", "Lotto", "Nuovo + Lotto di Produzione");
  ToolButton7 = PulsanteCarico(ToolBar1, "ToolButton7", "Copia", "Copia tutte le righe su");
  ToolButton8 = PulsanteCarico(ToolBar1, "ToolButton8", "Incolla", "Incolla da");
  ToolButton10 = PulsanteCarico(ToolBar1, "ToolButton10", "Cancella", "Cancella riga");
  ToolButton20 = PulsanteCarico(ToolBar1, "ToolButton20", "Azzera", "Azzera tutto");
  ToolButton_Tab = PulsanteCarico(ToolBar1, "ToolButton_Tab", "Tab", "Tabella delle Descrizioni");
  ToolButton12 = PulsanteCarico(ToolBar1, "ToolButton12", "Analisi", "Analisi P. Nota");
  ToolButton13 = PulsanteCarico(ToolBar1, "ToolButton13", "Calc", "Calcolatrice");
  ToolButton_at =
      PulsanteCarico(ToolBar1, "ToolButton_at", "Tot", "Assegna il totale uguale a ...");
  // The buttons in one row that scrolls when the window is narrower than they are.
  auto* pulsanti = new QWidget(ToolBar1);
  pulsanti->setObjectName(QStringLiteral("Panel_Pulsanti"));
  pulsanti->setLayout(platform::LayoutRiga(
      {ToolButton15, ToolButton17, ToolButton19, ToolButton16, ToolButton3, ToolButton1,
       ToolButton5, ToolButton_RicRap, ToolButton_RicAltro, ToolButton_Lotto, ToolButton7,
       ToolButton8, ToolButton10, ToolButton20, ToolButton_Tab, ToolButton12, ToolButton13,
       ToolButton_at, platform::Elastico{}}));
  ToolBar1->setLayout(platform::LayoutRiga(
      {static_cast<QWidget*>(platform::RigaScorrevole(ToolBar1, "ScrollBox_Comandi", pulsanti))}));
  ImpostaPannello(ToolBar1);

  JvSg = platform::CreaGriglia(this, "JvSg", NumColonneCarico, RigheLibereCarico, 1);
  JvSg->ImpostaAltezzaRighe(18);
  JvSg->ImpostaModifica(true);
  // Called by the grid for the look of a cell. It receives a grid column and works back to the
  // logical one, since colours and alignment belong to the meaning of the column and not to its
  // position.
  JvSg->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    // Fixed cells only get their alignment, centred in the number column and in the title row, and
    // skip all the colouring below.
    if (a.fissa) {
      if (colonna == 0) a.allineamento = Qt::AlignHCenter;
      if (riga == 0) a.allineamento = Qt::AlignHCenter;
      return;
    }
    // Text colour and alignment by logical column.
    int k = 0;
    for (int i = 1; i <= ColonneOrdinabiliCarico; ++i)
      if (Col(i) == colonna) k = i;  // the later-written column wins, as its cell does
    QColor testo = Qt::black;
    if (k == CkCodice || k == CkDescrizione) testo = QColor(0, 0, 128);
    if (k == CkSconto) testo = QColor(255, 0, 0);
    if (k == CkImporto) testo = QColor(128, 0, 0);
    // White text hides the content of the copy and marker columns on a white row: their values are
    // still there and are read by the code, the marker just below and the copy mark in
    // GrigliaInRighe.
    if (colonna == ColCaricoCopia || colonna == ColCaricoMarcatore) testo = Qt::white;
    a.testo = testo;
    // The copy and marker columns match no logical column unless the order maps one there, so k
    // stays 0 and they end up left-aligned with the code, the description and the categories.
    if (k == CkQuantita || k == CkSconto || k == CkCosto || k == CkImporto)
      a.allineamento = Qt::AlignRight;
    else if (k == CkIva || k == CkUm || k >= CkAggiuntiva1)
      a.allineamento = Qt::AlignHCenter;
    else
      a.allineamento = Qt::AlignLeft;
    // The current cell leaves before a background is chosen, so this code does not paint over the
    // look the grid gives it. Text colour and alignment are already set by then.
    if (a.corrente) return;
    int sfondo = 0xFFFFFF;
    // A marker of "3" gives the pink background and takes precedence over the alternating shade.
    // Otherwise even rows (2, 4, 6) are shaded and odd ones stay white; a configured colour number
    // below 10 counts as not set and gives way to the built-in shade.
    if (JvSg->Cella(ColCaricoMarcatore, riga) == QStringLiteral("3"))
      sfondo = ColoreRGB(0xFF, 0xC8, 0xC8);
    else if (riga % 2 == 0)
      sfondo = ColoreRigheAlterneAcquisti >= 10 ? ColoreRigheAlterneAcquisti : 0xFBEFE6;
    // The shift is applied to whichever background was chosen, so the quantity and amount columns
    // stand out on white, shaded and pink rows alike.
    if (k == CkQuantita || k == CkImporto) sfondo = CambiaLuminosita(sfondo, -6);
    a.sfondo = ColoreDaNumero(sfondo);
  };
  JvSg->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) { return JvSgKeyDown(tasto); };
  connect(JvSg, &platform::Griglia::cellClicked, this, [this](int, int) { JvSgClick(); });
  connect(JvSg, &platform::Griglia::cellDoubleClicked, this, [this](int, int) { JvSgDblClick(); });
  // Moving by keyboard or from code arrives here, while a click on the cell that is already
  // current changes nothing and is covered by JvSgClick.
  connect(JvSg, &platform::Griglia::currentCellChanged, this,
          [this](int, int, int, int) { CambioCella(*this); });

  // Has to run before the window layout below, which takes PageControl1 and would otherwise
  // receive a pointer not yet set.
  CreaPagine();
  auto* barra = new QMenuBar(this);
  barra->setObjectName(QStringLiteral("MainMenu1"));
  CreaComandi(barra);
  auto* finestra = platform::LayoutFinestra(this, {ToolBar1, JvSg, PageControl1});
  finestra->setMenuBar(barra);
  // Height is shared in the ratio 3 to 2 between the grid and the pages; the toolbar gets no
  // stretch of its own.
  finestra->setStretchFactor(JvSg, 3);
  finestra->setStretchFactor(PageControl1, 2);
  resize(1200, 720);
  MantieniGeometria();
}

FinestraCarico::~FinestraCarico() = default;

// Maps a logical column to its place in the grid: if Colonne[3] holds 5, Col(3) gives 5. Numbers
// outside the reorderable range come back unchanged. Two logical columns may map to the same grid
// column, and then the one written last is the one seen.
int FinestraCarico::Col(int k) const {
  if (k >= 1 && k <= ColonneOrdinabiliCarico) return stato_.Colonne[std::size_t(k)];
  return k;
}

// With no current cell the grid reports a negative row, which becomes 0, the title row. Callers
// therefore test for r < 1 to cover both "no row" and "title row" before touching data.
int FinestraCarico::RigaCorrente() const {
  return std::max(0, JvSg->currentRow());
}

// Follows the same rule as RigaCorrente: 0 stands for the row-number column or for no current
// cell, and handlers that need a data column stop on c < 1.
int FinestraCarico::ColonnaCorrente() const {
  return std::max(0, JvSg->currentColumn());
}

// Creates the pages and their controls, and connects those whose reactions are local. Each control
// gets an object name, which is how code such as AbilitaComandi finds buttons without holding a
// pointer to them.
void FinestraCarico::CreaPagine() {
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  TabSheet_Totali = CreaControllo<QWidget>(PageControl1, "TabSheet_Totali");
  TabSheet_Info = CreaControllo<QWidget>(PageControl1, "TabSheet_Info");
  PageControl1->addTab(TabSheet_Totali, QStringLiteral("Totali"));
  PageControl1->addTab(TabSheet_Info, QStringLiteral("Info"));

  // Page "Dati": the load header.
  TabSheet_Dati = CreaControllo<QWidget>(PageControl1, "TabSheet_Dati");
  {
    QWidget* p = TabSheet_Dati;
    Label_Intestazione = CreaControllo<QLabel>(
        p, "Label_Intestazione", QStringLiteral("Dati utilizzati per la prima nota magazzino"));
    Label_Numero = CreaControllo<QLabel>(p, "Label_Numero", QStringLiteral("Inv N."));
    Edit6 = CreaControllo<QLineEdit>(p, "Edit6");
    Edit6->setMaximumWidth(90);
    DateTimePicker1 = platform::CreaCampoData(p, "DateTimePicker1");
    Label_Rif = CreaControllo<QLabel>(p, "Label_Rif", QStringLiteral("Rif."));
    Edit5 = CreaControllo<QLineEdit>(p, "Edit5");
    JvXPButton1 = PulsanteCarico(p, "JvXPButton1", "...", "Visualizza tabella associata");
    Button_Ric = PulsanteCarico(p, "Button_Ric", "Fornitore", "Ricerca Fornitore");
    CheckBox_AggFor = CreaControllo<QCheckBox>(p, "CheckBox_AggFor", QStringLiteral("Agg."));
    GroupBox4 = CreaControllo<QGroupBox>(p, "GroupBox4", QStringLiteral(" Totali "));
    Edit12 = CreaControllo<QLineEdit>(GroupBox4, "Edit12");
    Edit13 = CreaControllo<QLineEdit>(GroupBox4, "Edit13");
    Edit7 = CreaControllo<QLineEdit>(GroupBox4, "Edit7");
    // The three totals are brought to the amount format when the person leaves the field, so
    // LeggiTestata, which copies their text as it stands, normally finds formatted numbers. Text
    // set from code does not trigger editingFinished and must arrive already formatted.
    for (QLineEdit* e : {Edit12, Edit13, Edit7}) {
      e->setAlignment(Qt::AlignRight);
      connect(e, &QLineEdit::editingFinished, this, [e] {
        QString testo;
        RiformattaNumeroAvvisa(e->text(), CodFormatoImporti, testo);
        e->setText(testo);
      });
    }
    GroupBox4->setLayout(platform::LayoutRiga(
        {CreaControllo<QLabel>(GroupBox4, "Label_Imp", QStringLiteral("imp.")), Edit12,
         CreaControllo<QLabel>(GroupBox4, "Label_Iva", QStringLiteral("iva")), Edit13,
         CreaControllo<QLabel>(GroupBox4, "Label_Tot", QStringLiteral("tot.")), Edit7}));
    // The supplier data stay hidden; the stock update still receives them.
    Edit_Localita = CreaControllo<QLineEdit>(p, "Edit_Localita");
    Edit_Provincia = CreaControllo<QLineEdit>(p, "Edit_Provincia");
    Edit_Cap = CreaControllo<QLineEdit>(p, "Edit_Cap");
    Edit_Zona = CreaControllo<QLineEdit>(p, "Edit_Zona");
    for (QLineEdit* e : {Edit_Localita, Edit_Provincia, Edit_Cap, Edit_Zona}) e->hide();
    LayoutPaginaScorrevole(
        p, platform::LayoutColonna(
               {platform::LayoutRiga({Label_Intestazione, platform::Elastico{}}),
                platform::LayoutRiga({Label_Numero, Edit6,
                                      CreaControllo<QLabel>(p, "Label_Del", QStringLiteral("del")),
                                      DateTimePicker1, platform::Elastico{}}),
                platform::LayoutRiga({Label_Rif, Edit5, JvXPButton1, Button_Ric, CheckBox_AggFor}),
                platform::LayoutRiga({GroupBox4, platform::Elastico{}}), platform::Elastico{}}));
  }
  PageControl1->addTab(TabSheet_Dati, QStringLiteral("Dati"));

  // Page "Vari": the journal categories and the lire/euro conversion.
  TabSheet_Vari = CreaControllo<QWidget>(PageControl1, "TabSheet_Vari");
  {
    QWidget* p = TabSheet_Vari;
    GroupBox_PrimaNota = CreaControllo<QGroupBox>(
        p, "GroupBox_PrimaNota", QStringLiteral(" Servono solo per la Prima Nota Mag."));
    Label54 = CreaControllo<QLabel>(GroupBox_PrimaNota, "Label54");
    Label55 = CreaControllo<QLabel>(GroupBox_PrimaNota, "Label55");
    Label56 = CreaControllo<QLabel>(GroupBox_PrimaNota, "Label56");
    ComboBox5 = CreaControllo<QComboBox>(GroupBox_PrimaNota, "ComboBox5");
    ComboBox6 = CreaControllo<QComboBox>(GroupBox_PrimaNota, "ComboBox6");
    ComboBox7 = CreaControllo<QComboBox>(GroupBox_PrimaNota, "ComboBox7");
    // Being editable matters beyond typing: setCurrentText on a non-editable combo only selects an
    // existing item, whereas ScriviTestata and ImpostaTestataNuovoCarico also write a bare number
    // that may not be in the list.
    for (QComboBox* c : {ComboBox5, ComboBox6, ComboBox7}) {
      c->setEditable(true);
      c->setMinimumWidth(200);
    }
    GroupBox_PrimaNota->setLayout(
        platform::LayoutModulo({{Label54, ComboBox5}, {Label55, ComboBox6}, {Label56, ComboBox7}}));
    Label_Converti = CreaControllo<QLabel>(p, "Label_Converti", QStringLiteral("Converti:"));
    SpeedButton2 = PulsanteCarico(p, "SpeedButton2", "Lire", "Converte gli importi in Lire");
    SpeedButton3 = PulsanteCarico(p, "SpeedButton3", "Euro", "Converte gli importi in Euro");
    LayoutPaginaScorrevole(p, platform::LayoutColonna(
                                  {platform::LayoutRiga({GroupBox_PrimaNota, platform::Elastico{}}),
                                   platform::LayoutRiga({Label_Converti, SpeedButton2, SpeedButton3,
                                                         platform::Elastico{}})}));
  }
  PageControl1->addTab(TabSheet_Vari, QStringLiteral("Vari"));

  TabSheet_PrimaNota = CreaControllo<QWidget>(PageControl1, "TabSheet_PrimaNota");
  PageControl1->addTab(TabSheet_PrimaNota, QStringLiteral("Prima Nota"));
  // The page stays in the tab widget but its tab is hidden, so its index still counts. Pages are
  // best addressed by widget pointer, as ApriCaricoProdotti does, and not by position.
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet_PrimaNota), false);

  // Page "Parametri": the options.
  TabSheet_Parametri = CreaControllo<QWidget>(PageControl1, "TabSheet_Parametri");
  {
    QWidget* p = TabSheet_Parametri;
    CheckBox_RicCod = CreaControllo<QCheckBox>(
        p, "CheckBox_RicCod", QStringLiteral("Consenti la ricerca con parte del codice articolo"));
    CheckBox_RicDes = CreaControllo<QCheckBox>(
        p, "CheckBox_RicDes", QStringLiteral("Consenti la ricerca con parte della descrizione "));
    CheckBox_AggQta = CreaControllo<QCheckBox>(
        p, "CheckBox_AggQta", QStringLiteral("Nella sostituzione di un art. aggiorna Q.tà e Sc%"));
    CheckBox_InsNvo = CreaControllo<QCheckBox>(
        p, "CheckBox_InsNvo",
        QStringLiteral("Inserisci un nuovo articolo se il codice digitato non esiste"));
    CheckBox_Rip = CreaControllo<QCheckBox>(p, "CheckBox_Rip", QStringLiteral("Riporta su cod..."));
    CheckBox_RipArt = CreaControllo<QCheckBox>(p, "CheckBox_RipArt", QStringLiteral("articolo"));
    CheckBox_RipBar = CreaControllo<QCheckBox>(p, "CheckBox_RipBar", QStringLiteral("a barre"));
    CheckBox_RipFor = CreaControllo<QCheckBox>(p, "CheckBox_RipFor", QStringLiteral("fornitore"));
    auto* aggiornare =
        CreaControllo<QGroupBox>(p, "GroupBox_Aggiornare", QStringLiteral(" Aggiornare ... "));
    CheckBox_qAtt =
        CreaControllo<QCheckBox>(aggiornare, "CheckBox_qAtt", QStringLiteral("Quantità"));
    CheckBox_Cost = CreaControllo<QCheckBox>(aggiornare, "CheckBox_Cost", QStringLiteral("Costi"));
    aggiornare->setLayout(platform::LayoutRiga(
        {CreaControllo<QLabel>(aggiornare, "Label_Anagrafica", QStringLiteral("nell'anagrafica:")),
         CheckBox_qAtt, CheckBox_Cost}));
    CheckBox_ModImp = CreaControllo<QCheckBox>(
        p, "CheckBox_ModImp", QStringLiteral("Quando si modifica l'importo ricalcolare ... "));
    RadioButton_ModImpPr =
        CreaControllo<QRadioButton>(p, "RadioButton_ModImpPr", QStringLiteral("il Costo"));
    RadioButton_ModImpSc =
        CreaControllo<QRadioButton>(p, "RadioButton_ModImpSc", QStringLiteral("lo Sconto"));
    CheckBox_ScPiu = CreaControllo<QCheckBox>(p, "CheckBox_ScPiu", QStringLiteral("10+5..."));
    RichEdit_Info = CreaControllo<QTextEdit>(p, "RichEdit_Info");
    RichEdit_Info->setReadOnly(true);
    RichEdit_Info->setMaximumHeight(80);
    // Options that depend on others appear only when those are on. The test uses isChecked and not
    // isVisible, because a control on a page that is not showing reports itself as not visible.
    // Hiding an option does not clear it, so its state survives switching the parent off and on.
    auto visibilita = [this] {
      CheckBox_Rip->setVisible(CheckBox_InsNvo->isChecked());
      const bool rip = CheckBox_InsNvo->isChecked() && CheckBox_Rip->isChecked();
      for (QCheckBox* c : {CheckBox_RipArt, CheckBox_RipBar, CheckBox_RipFor}) c->setVisible(rip);
      RadioButton_ModImpPr->setVisible(CheckBox_ModImp->isChecked());
      RadioButton_ModImpSc->setVisible(CheckBox_ModImp->isChecked());
      CheckBox_ScPiu->setVisible(CheckBox_ModImp->isChecked() && RadioButton_ModImpSc->isChecked());
    };
    // Only the controls that decide the visibility of others are connected. The "10+5..." box is
    // left out because nothing depends on it.
    for (QAbstractButton* b :
         std::initializer_list<QAbstractButton*>{CheckBox_InsNvo, CheckBox_Rip, CheckBox_ModImp,
                                                 RadioButton_ModImpPr, RadioButton_ModImpSc})
      connect(b, &QAbstractButton::toggled, this, visibilita);
    LayoutPaginaScorrevole(
        p,
        platform::LayoutRiga(
            {platform::LayoutColonna(
                 {CheckBox_RicCod, CheckBox_RicDes, CheckBox_AggQta, CheckBox_InsNvo,
                  platform::LayoutRiga({CheckBox_Rip, CheckBox_RipArt, CheckBox_RipBar,
                                        CheckBox_RipFor, platform::Elastico{}}),
                  aggiornare,
                  platform::LayoutRiga({CheckBox_ModImp, RadioButton_ModImpPr, RadioButton_ModImpSc,
                                        CheckBox_ScPiu, platform::Elastico{}}),
                  platform::Elastico{}}),
             RichEdit_Info}));
    // The toggled signal fires only on a change, so the starting state has to be applied once by
    // hand.
    visibilita();
  }
  PageControl1->addTab(TabSheet_Parametri, QStringLiteral("Parametri"));

  Button1 = PulsanteCarico(TabSheet_Info, "Button1", "Listino applicato");
  Button3 = PulsanteCarico(TabSheet_Info, "Button3", "Visualizza Articolo");
  // Starts hidden, so it takes an explicit show from elsewhere before the person can use it.
  Button3->hide();
  connect(Button1, &QPushButton::clicked, this, [this] { CambiaListino(*this); });
  connect(Button3, &QPushButton::clicked, this, &FinestraCarico::VisualizzaArticoloClick);
  connect(JvXPButton1, &QPushButton::clicked, this, &FinestraCarico::TabellaRiferimentiClick);
  connect(Button_Ric, &QPushButton::clicked, this, [this] { RicercaFornitoreCarico(*this); });
}

// Packs three controls into one number: 0 leaves the recalculation off, 2 changes the cost, 1
// changes the discount with "10+5..." ticked and 3 changes the discount without it. The first test
// wins, so a radio button left selected under an unticked box has no effect.
// OpzioniDaModoRicalcolo is the inverse and must change together with it.
int FinestraCarico::ModoRicalcoloDaOpzioni() const {
  if (!CheckBox_ModImp->isChecked()) return 0;
  if (RadioButton_ModImpPr->isChecked()) return 2;
  return CheckBox_ScPiu->isChecked() ? 1 : 3;
}

// Inverse of ModoRicalcoloDaOpzioni: mode 3, for example, ticks the main box, selects the discount
// and clears "10+5...", which reads back as 3. Qt does not let the selected button of an exclusive
// pair be unselected directly, so with mode 0 a radio button may stay selected; the unticked main
// box still makes it read back as 0.
void FinestraCarico::OpzioniDaModoRicalcolo(int modo) {
  CheckBox_ModImp->setChecked(modo != 0);
  RadioButton_ModImpPr->setChecked(modo == 2);
  RadioButton_ModImpSc->setChecked(modo == 1 || modo == 3);
  CheckBox_ScPiu->setChecked(modo == 1);
}

// Collects the header from the controls of "Dati" and "Vari", including the hidden supplier
// fields. The totals are carried as text and are not converted here.
TestataCarico FinestraCarico::LeggiTestata() const {
  TestataCarico t;
  bool errore = false;
  // An empty number counts as 0 without going through the conversion. The error flag is local and
  // is not reported, so a caller cannot tell from the result that the text was unreadable.
  t.numero = Edit6->text().trimmed().isEmpty() ? 0 : ConvertiInteroFlag(Edit6->text(), errore);
  t.data = DateTimePicker1->date();
  t.riferimento = Edit5->text();
  t.aggiungiFornitore = CheckBox_AggFor->isChecked();
  const QComboBox* combo[3] = {ComboBox5, ComboBox6, ComboBox7};
  // The combos hold a category text or a bare number, and only the number is kept. The order of
  // the three combos must match the one in ScriviTestata.
  for (int i = 0; i < 3; ++i) t.categoria[i] = NumeroIniziale(combo[i]->currentText());
  t.imponibile = Edit12->text();
  t.iva = Edit13->text();
  t.totale = Edit7->text();
  t.localita = Edit_Localita->text();
  t.provincia = Edit_Provincia->text();
  t.cap = Edit_Cap->text();
  t.zona = Edit_Zona->text();
  return t;
}

// Writes back the fields that LeggiTestata reads. To change only a few of them, read the header
// first, alter it and write it again, as ImpostaTestataNuovoCarico does; a fresh TestataCarico
// would overwrite the others.
void FinestraCarico::ScriviTestata(const TestataCarico& t) {
  Edit6->setText(InteroInTestoVuoto(t.numero));
  // An invalid date is skipped, so the date already in the field stays.
  if (t.data.isValid()) DateTimePicker1->setDate(t.data);
  Edit5->setText(t.riferimento);
  CheckBox_AggFor->setChecked(t.aggiungiFornitore);
  QComboBox* combo[3] = {ComboBox5, ComboBox6, ComboBox7};
  for (int i = 0; i < 3; ++i) {
    // When no text is found for the category the bare number is shown instead, so the value is not
    // lost when the header is read again.
    const QString testo = CategoriaConNumero(i, t.categoria[i], 1);
    combo[i]->setCurrentText(testo.isEmpty() ? InteroInTestoVuoto(t.categoria[i]) : testo);
  }
  Edit12->setText(t.imponibile);
  Edit13->setText(t.iva);
  Edit7->setText(t.totale);
  Edit_Localita->setText(t.localita);
  Edit_Provincia->setText(t.provincia);
  Edit_Cap->setText(t.cap);
  Edit_Zona->setText(t.zona);
}

// Writes the reference and the hidden address fields only. Number, date, totals and categories
// stay as typed, which makes it suitable when just the supplier changes.
void FinestraCarico::MostraFornitore(const TestataCarico& t) {
  Edit5->setText(t.riferimento);
  Edit_Localita->setText(t.localita);
  Edit_Provincia->setText(t.provincia);
  Edit_Cap->setText(t.cap);
  Edit_Zona->setText(t.zona);
}

// Copies the raw state of the boxes, hidden ones included. RiportaArticolo can be true while
// Riporta or InserisciNuovo is false, so whoever uses the options must test the parent option too.
OpzioniCarico FinestraCarico::LeggiOpzioni() const {
  OpzioniCarico o;
  o.RicercaCodice = CheckBox_RicCod->isChecked();
  o.RicercaDescrizione = CheckBox_RicDes->isChecked();
  o.AggiornaQtaSconto = CheckBox_AggQta->isChecked();
  o.InserisciNuovo = CheckBox_InsNvo->isChecked();
  o.Riporta = CheckBox_Rip->isChecked();
  o.RiportaArticolo = CheckBox_RipArt->isChecked();
  o.RiportaBarre = CheckBox_RipBar->isChecked();
  o.RiportaFornitore = CheckBox_RipFor->isChecked();
  return o;
}

void FinestraCarico::MostraListino() {
  Button1->setToolTip(NomeListino(stato_.ListinoAttivo, false));
}

// Rewrites the whole title row and the captions that depend on the category names. Run it again
// after a change to the column order, the price list, the category names or the "type up to"
// column, since the titles are stored as cell text and do not follow the state by themselves.
void FinestraCarico::ScriviTitoli() {
  // The caret in front of "N." tells the person that a customised column order is in force.
  JvSg->ImpostaCella(
      0, 0, ParametriEditor.OrdineColonnePersOk ? QStringLiteral("^N.") : QStringLiteral("N."));
  // Ascending order matters when two logical columns share a grid column: the later title
  // overwrites the earlier one, the same choice the cell colouring makes. ColonnaFinoA is a grid
  // column, hence the comparison with Col(k) and not with k.
  for (int k = 1; k <= ColonneOrdinabiliCarico; ++k) {
    QString titolo = TitoloColonnaCarico(k, stato_);
    if (Col(k) == stato_.ColonnaFinoA) titolo.prepend(QLatin1Char('*'));
    JvSg->ImpostaCella(Col(k), 0, titolo);
  }
  JvSg->ImpostaCella(ColCaricoCopia, 0, QStringLiteral("Copia"));
  stato_.RigheCategorie = ContatoreCategorie;
  JvSg->ImpostaCella(ColCaricoMarcatore, 0, QString());
  // The category labels of the journal and of the row's categories.
  QLabel* etichette[3] = {Label54, Label55, Label56};
  for (int i = 0; i < 3; ++i) etichette[i]->setText(NomeTipoCategoria(i));
  // The category menu items carry the category labels when the kinds have them.
  const char* voci[4] = {"TipoProd1", "CodProd11", "CodProd21", "CodProd31"};
  const char* predefinite[4] = {"Tipo Artc", "Cod Artc 1", "Cod Artc 2", "Cod Artc 3"};
  for (int i = 0; i < 4; ++i) {
    // The menu actions are looked up by object name and skipped when absent. A category kind with
    // a blank name gets the fixed caption, so the menu item is not left empty.
    if (QAction* a = findChild<QAction*>(QLatin1String(voci[i]))) {
      const QString nome = NomeTipoCategoria(TipiCategoriaColonne[std::size_t(i)]);
      a->setText(nome.trimmed().isEmpty() ? QLatin1String(predefinite[i]) : nome);
    }
  }
  // The caption takes the title of the current column without its star: on "*Quantità" the item
  // reads Digita fino a "Quantità". On the number column, or with no current cell, the quotes stay
  // empty.
  if (QAction* a = findChild<QAction*>(QStringLiteral("Digitafinoa1"))) {
    const int c = ColonnaCorrente();
    QString titolo = c >= 1 ? JvSg->Cella(c, 0) : QString();
    if (titolo.startsWith(QLatin1Char('*'))) titolo.remove(0, 1);
    a->setText(QStringLiteral("Digita fino a \"") + titolo + QLatin1Char('"'));
  }
}

void FinestraCarico::ImpostaLarghezzeColonne() {
  // The category columns without named categories and the additional columns without a name
  // are hidden; a grid column shared by two logical columns shows while either is shown.
  std::vector<bool> visibili(NumColonneCarico, false);
  // The flags are indexed by grid column and start false, so a grid column that no shown logical
  // column maps to ends up hidden. These three lie outside the reorderable set and have to be
  // switched on explicitly.
  visibili[0] = visibili[ColCaricoCopia] = visibili[ColCaricoMarcatore] = true;
  for (int k = 1; k <= ColonneOrdinabiliCarico; ++k) {
    bool visibile = true;
    if (k >= CkCategoria1 && k <= CkCategoria4)
      visibile = EsistonoCategorie(TipiCategoriaColonne[std::size_t(k - CkCategoria1)]);
    if (k >= CkAggiuntiva1)
      visibile = !ParametriEditor.EtichettaColAgg[std::size_t(k - CkAggiuntiva1 + 1)].isEmpty();
    if (visibile) visibili[std::size_t(Col(k))] = true;
  }
  // The hidden state is set through ColonnaVista because setColumnHidden expects the view's own
  // column number.
  for (int c = 1; c < NumColonneCarico; ++c)
    JvSg->setColumnHidden(JvSg->Modello().ColonnaVista(c), !visibili[std::size_t(c)]);
  // Saved widths take the place of the computed ones. The hiding above comes first so that it
  // applies in both cases.
  if (LoadColJvSg(*JvSg, objectName())) return;
  const int larghezza = std::max(600, JvSg->viewport()->width());
  // The sharing goes in steps: it is started with the total width, the fractions are drawn from
  // it, and LarghColResto comes last. The width counts as at least 600 even when the viewport is
  // narrower.
  InizioLarghCol(larghezza);
  JvSg->ImpostaLarghezzaColonna(0, LarghColFraz(0.03));
  double frazioni[ColonneOrdinabiliCarico + 1] = {};
  frazioni[CkCodice] = 0.12;
  frazioni[CkQuantita] = 0.08;
  frazioni[CkSconto] = 0.05;
  frazioni[CkCosto] = 0.08;
  frazioni[CkImporto] = 0.09;
  frazioni[CkIva] = 0.04;
  frazioni[CkUm] = 0.04;
  // The fixed columns take 0.62 of the width together, counting 0.03 for the numbers and 0.09 for
  // "Copia". Each category or additional column on show adds 0.12, so four of them bring the sum
  // to 1.10.
  for (int k = CkCategoria1; k <= CkAggiuntiva12; ++k) frazioni[k] = 0.12;
  for (int k = 1; k <= ColonneOrdinabiliCarico; ++k) {
    // The description is left for the end because it takes what remains, and hidden columns are
    // skipped so that they use up no width.
    if (k == CkDescrizione || !visibili[std::size_t(Col(k))]) continue;
    JvSg->ImpostaLarghezzaColonna(Col(k), LarghColFraz(frazioni[k]));
  }
  JvSg->ImpostaLarghezzaColonna(ColCaricoCopia, LarghColFraz(0.09));
  JvSg->ImpostaLarghezzaColonna(ColCaricoMarcatore, 3);
  // The floor of 120 keeps the description readable when the other columns have used up the width;
  // the grid then becomes wider than its viewport.
  JvSg->ImpostaLarghezzaColonna(Col(CkDescrizione), std::max(120, LarghColResto()));
}

void FinestraCarico::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  // The columns share out the grid's new width (saved widths, when present, stay).
  if (isVisible()) ImpostaLarghezzeColonne();
}

// Switches on or off the commands that make sense only with rows in the grid. The list holds names
// of both toolbar buttons and menu actions, and a name that matches nothing is passed over
// silently, so renaming a control means updating it here too.
void FinestraCarico::AbilitaComandi(bool righeUsate) {
  static const char* const nomi[] = {"ToolButton7",
                                     "Copiaarticolisu1",
                                     "Copiasu1",
                                     "Aggiungisu1",
                                     "Aggiungisu2",
                                     "Sospendi1",
                                     "ToolButton19",
                                     "ToolButton_at",
                                     "AssegnaTotale1",
                                     "ToolButton1",
                                     "StampaEtichette1",
                                     "Stampa1",
                                     "ToolButton3",
                                     "ToolButton15",
                                     "AggiornaMagazzino1",
                                     "ToolButton17",
                                     "AggiornaedEsci1",
                                     "CatalogoFoto1",
                                     "Modificadaticolonna1",
                                     "MenuItem1",
                                     "InvertiQuantit1",
                                     "SommaQuantitAttuale1",
                                     "SottraiQuantitAttuale1",
                                     "ToolButton10",
                                     "Cancella1",
                                     "Cancellariga1",
                                     "ToolButton20",
                                     "Azzera1",
                                     "Produzione1",
                                     "LanciodellaProd1",
                                     "Creatuttigliarticoli1",
                                     "CreatuttiinModoAutomatico1",
                                     "AggiornaiDatideldettaglioconScelta1",
                                     "AggiornaiDatideldettaglioinAutomatico1",
                                     "RaggruppaArticoli1"};
  for (const char* n : nomi) {
    const QString nome = QLatin1String(n);
    if (auto* b = findChild<QPushButton*>(nome)) b->setEnabled(righeUsate);
    // All actions with the name are updated, not just the first one found, so entries sharing a
    // name stay in step.
    for (QAction* a : findChildren<QAction*>(nome)) a->setEnabled(righeUsate);
  }
}

// Resets what belongs to one showing of the window and lays out the columns, which resizeEvent
// leaves alone until the window is visible.
void FinestraCarico::FormShow() {
  stato_.CellaMemorizzata = CellaCarico();
  stato_.RigaAvvisoCosto = 0;
  // The percentage becomes a multiplier: 10 gives 1.10, so a new cost can be compared with the old
  // one times the threshold. A percentage of 0 would give 1.0, and the flag on the next line turns
  // the check off in that case.
  stato_.SogliaAumentoCosto = 1.0 + PercAumentoCosti / 100.0;
  stato_.ControlloAumentoOk = PercAumentoCosti != 0.0;
  ImpostaAspettoGrigliaJv(*JvSg);
  ImpostaLarghezzeColonne();
  JvSg->setFocus();
}

void FinestraCarico::closeEvent(QCloseEvent* evento) {
  // The rows are confirmed once: the dialog's own close ends in reject(), which then asks
  // nothing again.
  if (!chiusuraConfermata_) {
    // A refusal ignores the event and leaves the window open with its rows, and the flag stays
    // false so that the next attempt asks again.
    if (!ConfermaUscitaFinestraCarico(*this)) {
      evento->ignore();
      return;
    }
    chiusuraConfermata_ = true;
  }
  FinestraModale::closeEvent(evento);
  // Cleared here as well as in reject(), so a confirmation holds for one close only.
  chiusuraConfermata_ = false;
}

// Reached directly when the person presses Esc, in which case the question is asked here, or from
// closeEvent with the flag already set, in which case it is not asked twice. The flag is cleared
// before leaving so that it cannot carry over.
void FinestraCarico::reject() {
  if (!chiusuraConfermata_ && !ConfermaUscitaFinestraCarico(*this)) return;
  chiusuraConfermata_ = false;
  FinestraModale::reject();
}

// --- Handlers.

void FinestraCarico::JvSgClick() {
  CambioCella(*this);
  const int r = RigaCorrente();
  // With MoltiArticoliOk set, the panels are refreshed only when the row differs from RigaInfo, so
  // repeated clicks along one row cost nothing; otherwise every click refreshes them.
  if (!MoltiArticoliOk || r != stato_.RigaInfo) AggiornaPannelli();
  JvSg->viewport()->update();
}

void FinestraCarico::JvSgDblClick() {
  DoppioClickGrigliaCarico(*this);
}

bool FinestraCarico::JvSgKeyDown(int tasto) {
  return TastoGrigliaCarico(*this, tasto);
}

// Ends the edit before asking, so no cell editor is left open over the emptied rows. Unlike
// RigheInGriglia with an empty list, it leaves the header alone: number, reference and categories
// stay as typed.
void FinestraCarico::AzzeraTuttoClick() {
  JvSg->ConcludiModifica();
  if (!ConfermaCancellaRighe()) return;
  SvuotaRigheCarico(*this);
  AggiornaPannelli();
  JvSg->setCurrentCell(1, Col(CkCodice));
}

// Stores the current grid column as the last one to type into. All titles are rewritten because
// the star must leave the old column as well as reach the new one.
void FinestraCarico::DigitaFinoAClick() {
  const int c = ColonnaCorrente();
  if (c < 1) return;
  stato_.ColonnaFinoA = c;
  ScriviTitoli();
}

void FinestraCarico::SospendiClick() {
  // Must be set before close(), which runs the exit confirmation before it returns.
  stato_.SospendiOk = true;
  close();
}

void FinestraCarico::EsciClick() {
  stato_.SospendiOk = false;
  close();
}

// The open editor is closed first, then the cell is confirmed, and only then are the rows posted;
// in another order the last value typed could be left out. The window closes only if the posting
// succeeded, and that close still goes through the exit confirmation. Otherwise the focus returns
// to the grid.
void FinestraCarico::AggiornaMagazzinoClick(bool esci) {
  JvSg->ConcludiModifica();
  ConfermaCellaAttiva(*this);
  const bool fatto = RegistraCaricoFinestra(*this);
  if (esci && fatto) {
    close();
    return;
  }
  JvSg->setFocus();
}

// Works without a selected row too: the article code is then empty and only the reference from the
// header is passed along.
void FinestraCarico::AnalisiPNotaClick() {
  const int r = RigaCorrente();
  VisualizzaMovimentiArticoloPerTipo(TipoDocDdtAcquisto,
                                     r >= 1 ? JvSg->Cella(Col(CkCodice), r).trimmed() : QString(),
                                     Edit5->text(), 1);
}

// Does nothing on the title row or when the code is not in the archive.
void FinestraCarico::GraficoEsplosioneClick() {
  const int r = RigaCorrente();
  if (r < 1) return;
  ELEM* e = CercaArticoloCodice(JvSg->Cella(Col(CkCodice), r).trimmed(), 1);
  if (e != nullptr) VisualizzaAlbero(ArchivioArticoli, e);
}

void FinestraCarico::CalcolatriceClick() {
  const int r = RigaCorrente();
  const int c = ColonnaCorrente();
  if (r < 1 || c < 1) return;
  JvSg->ConcludiModifica();
  // Decided by position in the grid: columns to the left of the quantity are treated as text and
  // get the result appended, so "Vite" with a result of 12 becomes "Vite 12". From the quantity
  // onwards the cell value is passed to the calculator and replaced, and the cell is confirmed as
  // if it had been typed. With a customised order the split moves along with the quantity column.
  if (c < Col(CkQuantita)) {
    const QString risultato = ApriCalcolatrice(QString(), true);
    // An empty result leaves the cell as it was.
    if (risultato.isEmpty()) return;
    JvSg->ImpostaCella(c, r, JvSg->Cella(c, r) + QLatin1Char(' ') + risultato);
  } else {
    const QString risultato = ApriCalcolatrice(JvSg->Cella(c, r), true);
    if (risultato.isEmpty()) return;
    JvSg->ImpostaCella(c, r, risultato);
    ConfermaCellaAttiva(*this);
  }
}

// Passes the row's present description to the table and replaces it only if something was chosen;
// an empty choice changes nothing.
void FinestraCarico::TabellaDescrizioniClick() {
  const int r = RigaCorrente();
  if (r < 1) return;
  QString scelta;
  ApriTabella(QStringLiteral("delle descrizioni"), QStringLiteral("Descrizione"),
              QStringLiteral("DescDoc.tab"), scelta, 0, true, true, false,
              JvSg->Cella(Col(CkDescrizione), r));
  if (!scelta.isEmpty()) JvSg->ImpostaCella(Col(CkDescrizione), r, scelta);
}

// Works like TabellaDescrizioniClick, but on the reference of the header, so it needs no current
// row.
void FinestraCarico::TabellaRiferimentiClick() {
  QString scelta;
  ApriTabella(QStringLiteral("dei Riferimenti"), QStringLiteral("Riferimento"),
              QStringLiteral("CarProd.tab"), scelta, 0, true, true, false, Edit5->text());
  if (!scelta.isEmpty()) Edit5->setText(scelta);
}

// The pending edit is settled first, so the bulk change starts from what the person sees.
void FinestraCarico::ModificaDatiColonnaClick() {
  JvSg->ConcludiModifica();
  ConfermaCellaAttiva(*this);
  const int c = ColonnaCorrente();
  if (c < 1) return;
  // Marks by grid column those whose content is text. The discount is among them because a cell
  // can hold several discounts in one text, which a plain number could not represent.
  ColonneTesto testi;
  for (int k : {int(CkCodice), int(CkDescrizione), int(CkUm), int(CkSconto)})
    testi.set(std::size_t(Col(k)));
  const int formato = FormatoColonnaCarico(*this, c);
  // The row count is taken after the edit has been confirmed, so a row just typed is included.
  // When the edit reports a change every row is recalculated, since a new quantity, cost or
  // discount also alters the amount.
  if (ModificaRapidaColonna(*JvSg, formato > 0 ? formato : 1, ContaRigheUsate(*this), testi)) {
    RicalcolaTutteRigheCarico(*this);
    AggiornaPannelli();
  }
}

// Reads the rows through the filters and writes them back, which closes up the gaps left by the
// rows removed. The filters are those switched on in the editor settings. The return value is not
// used, so rows with an unknown code are still written back. If no row remains, RigheInGriglia
// treats the grid as a new load and proposes its header.
void FinestraCarico::CompattaRigheClick() {
  JvSg->ConcludiModifica();
  RigheDocumento righe;
  GrigliaInRigheFiltrate(*this, righe);
  RigheInGriglia(*this, righe);
}

void FinestraCarico::VisualizzaArticoloClick() {
  ModificaArticoloRigaCarico(*this);
}

void FinestraCarico::HelpClick() {
  ApriHelp(QStringLiteral("magazzino\\carico_inventario.html"));
}

// --- The row model.

int ContaRigheUsate(FinestraCarico& f) {
  platform::Griglia& g = *f.Griglia();
  const int codice = f.Col(CkCodice);
  const int descrizione = f.Col(CkDescrizione);
  for (int r = g.rowCount() - 1; r >= 1; --r) {
    if (!g.Cella(codice, r).trimmed().isEmpty() || !g.Cella(descrizione, r).trimmed().isEmpty())
      return r;
  }
  return 0;
}

// Starting from row 1 at the lowest keeps the title of the number column from being overwritten.
void NumeraRigheCarico(FinestraCarico& f, int primaRiga) {
  platform::Griglia& g = *f.Griglia();
  for (int r = std::max(1, primaRiga); r < g.rowCount(); ++r)
    g.ImpostaCella(0, r, InteroInTestoVuoto(r));
}

// Empties the rows without changing how many there are. Neither the panels nor the current cell
// are touched, so the caller sees to them, as AzzeraTuttoClick does.
void SvuotaRigheCarico(FinestraCarico& f) {
  platform::Griglia& g = *f.Griglia();
  platform::AggiornamentoGriglia blocco(g);
  g.Modello().Svuota(1, 1);
  NumeraRigheCarico(f, 1);
}

// Writes one record into a row, with the same mapping that GrigliaInRighe reads back. It leaves
// the copy and marker columns alone.
void RigaDocumentoInGriglia(FinestraCarico& f, int riga, const Rec_DettFatt2v& rec) {
  platform::Griglia& g = *f.Griglia();
  // Grows with 100 rows to spare: writing row 250 in a grid of 250 rows brings it to 350. This
  // avoids resizing for each further row.
  if (riga >= g.rowCount()) g.setRowCount(riga + 100);
  g.ImpostaCella(f.Col(CkCodice), riga, rec.CodArt);
  g.ImpostaCella(f.Col(CkDescrizione), riga, rec.DSCR);
  g.ImpostaCella(f.Col(CkQuantita), riga, FormattaNumero(CodFormatoQuantita, true, rec.QTA1));
  g.ImpostaCella(f.Col(CkSconto), riga, TestoSconti(rec.SC1, rec.SC2, rec.SC_3));
  g.ImpostaCella(f.Col(CkCosto), riga, FormattaNumero(CodFormatoCosti, true, rec.PRZ));
  // The amount is not stored in the record but derived: quantity 10 at 2.50 with a discount factor
  // of 0.9 shows 22.50. Consequently an amount typed by hand survives a trip through the records
  // only as far as quantity, cost and discounts reproduce it.
  g.ImpostaCella(f.Col(CkImporto), riga,
                 FormattaNumero(CodFormatoImportiRiga(), true,
                                rec.QTA1 * rec.PRZ * FattoreSconti(rec.SC1, rec.SC2, rec.SC_3)));
  g.ImpostaCella(f.Col(CkIva), riga, FormattaNumero(CodFormatoIva, false, rec.IVA3));
  g.ImpostaCella(f.Col(CkUm), riga, rec.UM3);
  const int categorie[4] = {rec.CodProd0, rec.CodProd1, rec.CodProd2, rec.CodProd3};
  for (int i = 0; i < 4; ++i)
    g.ImpostaCella(f.Col(CkCategoria1 + i), riga,
                   CategoriaNumNome(TipiCategoriaColonne[std::size_t(i)], categorie[i]));
  // ColAgg2 is used from 1 while the logical columns start at CkAggiuntiva1, hence the minus 1.
  for (int i = 1; i <= 12; ++i) g.ImpostaCella(f.Col(CkAggiuntiva1 + i - 1), riga, rec.ColAgg2[i]);
}

// The page "Dati" of a new load: reference, number and journal categories from the last
// values, then the user's category.
void ImpostaTestataNuovoCarico(FinestraCarico& f) {
  // The header is read first so that the fields not assigned below, such as date, totals and
  // supplier data, are written back unchanged.
  TestataCarico t = f.LeggiTestata();
  t.riferimento = f.Stato().UtenteCarico > 0 ? f.windowTitle() : QStringLiteral("da Inventario");
  t.numero = CaricoUltimoNumero;
  t.categoria[0] = CaricoCodice1;
  t.categoria[1] = CaricoCodice2;
  t.categoria[2] = CaricoCodice3;
  f.ScriviTestata(t);
  QComboBox* combo[3] = {f.ComboBox5, f.ComboBox6, f.ComboBox7};
  const int u = f.Stato().UtenteCarico;
  // Runs after ScriviTestata so that the user's category replaces the last one used. The setting
  // counts from 1 and the combos from 0: with CategoriaUtente 2 and user 5, ComboBox6 receives
  // category 5, or plain "5" if it has no text.
  if (u > 0 && ParametriEditor.CategoriaUtente >= 1 && ParametriEditor.CategoriaUtente <= 3) {
    const int i = ParametriEditor.CategoriaUtente - 1;
    const QString testo = CategoriaConNumero(i, u, 1);
    combo[i]->setCurrentText(testo.isEmpty() ? QString::number(u) : testo);
  } else if (NumUtenteInCodice3Ok) {
    // The number is that of the active user when user management is on, otherwise that of the
    // workstation up to 55, otherwise 0. It replaces the third category only if a text exists for
    // it; there is no fallback to the bare number here.
    int n = 0;
    if (GestioneUtentiAttiva)
      n = NumUtenteAttivo;
    else if (NumPostazione <= 55)
      n = NumPostazione;
    const QString testo = CategoriaConNumero(2, n, 1);
    if (!testo.isEmpty()) combo[2]->setCurrentText(testo);
  }
}

// Replaces the whole content of the grid with the given rows and leaves free ones after them for
// typing.
void RigheInGriglia(FinestraCarico& f, const RigheDocumento& righe) {
  platform::Griglia& g = *f.Griglia();
  {
    // Lives in its own block so that it is released before the current cell is moved and the
    // titles and panels are refreshed.
    platform::AggiornamentoGriglia blocco(g);
    g.setRowCount(righe.Conta() + RigheLibereCarico);
    g.Modello().Svuota(1, 1);
    NumeraRigheCarico(f, 1);
    int r = 1;
    for (const ARTC& riga : righe) RigaDocumentoInGriglia(f, r++, riga.REC);
    NumeraRigheCarico(f, 1);
  }
  g.setCurrentCell(1, f.Col(CkCodice));
  f.ScriviTitoli();
  // An empty list starts a new load (the opening, a posted load): its header is proposed. Rows
  // put back into the grid (pasted, imported, grouped, compacted) belong to the load being
  // typed, whose number and reference the person may have changed: they stay.
  if (righe.Vuote()) ImpostaTestataNuovoCarico(f);
  f.AggiornaPannelli();
}

// Turns the used rows into records. The output is emptied first and filled even when the result is
// false, so a caller that needs valid data must check the return value. Blank rows between filled
// ones are passed on too; GrigliaInRigheFiltrate can remove them.
bool GrigliaInRighe(FinestraCarico& f, bool soloMarcate, RigheDocumento& out) {
  platform::Griglia& g = *f.Griglia();
  out.Libera();
  const int usate = ContaRigheUsate(f);
  bool marcate = false;
  // If marked rows are requested but none is marked, the flag stays false and all used rows are
  // taken. With marks on rows 2 and 4 only those two are read.
  if (soloMarcate) {
    for (int r = 1; r <= usate && !marcate; ++r)
      marcate = !g.Cella(ColCaricoCopia, r).trimmed().isEmpty();
  }
  QString sconosciuti;
  // One flag gathers the errors of all rows, so the person gets a single message at the end and
  // not one per cell.
  bool errore = false;
  for (int r = 1; r <= usate; ++r) {
    if (marcate && g.Cella(ColCaricoCopia, r).trimmed().isEmpty()) continue;
    Rec_DettFatt2v rec;
    rec.CodArt = PulisciTesto(g.Cella(f.Col(CkCodice), r));
    rec.DSCR = g.Cella(f.Col(CkDescrizione), r);
    rec.QTA1 = ConvertiRealeFlag(g.Cella(f.Col(CkQuantita), r), CodFormatoQuantita, errore);
    rec.PRZ = ConvertiRealeFlag(g.Cella(f.Col(CkCosto), r), CodFormatoCosti, errore);
    rec.IVA3 = ConvertiRealeFlag(g.Cella(f.Col(CkIva), r), CodFormatoIva, errore);
    // Discounts are read separately, with the row number supplied for the message; they do not
    // touch the error flag, so the return value speaks only for the codes, the numbers and the
    // categories.
    LeggiScontiComposti(g.Cella(f.Col(CkSconto), r),
                        QStringLiteral("La riga ") + QString::number(r), rec.SC1, rec.SC2,
                        rec.SC_3);
    rec.UM3 = g.Cella(f.Col(CkUm), r);
    std::int32_t* categorie[4] = {&rec.CodProd0, &rec.CodProd1, &rec.CodProd2, &rec.CodProd3};
    for (int i = 0; i < 4; ++i)
      *categorie[i] = NumeroInizialeErr(g.Cella(f.Col(CkCategoria1 + i), r), errore);
    for (int i = 1; i <= 12; ++i)
      rec.ColAgg2[i] = PulisciControlli(g.Cella(f.Col(CkAggiuntiva1 + i - 1), r));
    // The unit cost net of discounts: 2.50 with a factor of 0.9 gives 2.25.
    rec.CstUlt = rec.PRZ * FattoreSconti(rec.SC1, rec.SC2, rec.SC_3);
    // A row without a code is accepted, since it may carry only a description. Unknown codes are
    // collected and shown together, for instance as [-A1-B2], and the row is still added.
    if (!rec.CodArt.isEmpty() && CercaArticoloCodice(rec.CodArt, 1) == nullptr)
      sconosciuti += QLatin1Char('-') + rec.CodArt;
    out.Accoda(rec);
  }
  if (!sconosciuti.isEmpty())
    MostraErrore(QStringLiteral("Articoli non in archivio:[") + sconosciuti + QLatin1Char(']'));
  SegnalaDatiErrati(errore, QString());
  return sconosciuti.isEmpty() && !errore;
}

// The filters run after the reading, so the return value covers the removed rows as well: an
// unknown code on a row dropped for zero quantity still gives false.
bool GrigliaInRigheFiltrate(FinestraCarico& f, RigheDocumento& out) {
  const bool ok = GrigliaInRighe(f, false, out);
  if (ParametriEditor.EliminaRigheQtaZeroOk) EliminaRigheDettaglio(out, 1);
  if (ParametriEditor.EliminaRigheSenzaCodiceOk) EliminaRigheDettaglio(out, 2);
  if (ParametriEditor.EliminaRigheVuoteOk) EliminaRigheDettaglio(out, 3);
  return ok;
}

// --- The entry.

void ApriCaricoProdotti() {
  // The checks come before the window is built, and each one ends the entry without side effects
  // on the window. The editor parameters must be loaded before the state is filled, since the
  // column order, price list and "type up to" column come from them.
  if (!ControllaAccesso(9, true, true)) return;
  if (!ControllaArchivioEsiste(AArticoli78) || !ControllaArchivioEsiste(AFornitori7)) return;
  CaricaParametriEditor(TipoEditorCaricoInventario);
  int utente = 0;
  if (!UtenteMovimentoMerce(TipoEditorCaricoInventario, utente)) return;

  FinestraCarico f;
  StatoCarico& s = f.Stato();
  // Stays false while the window is being prepared and is true only while it is on screen, so code
  // run by signals can tell set-up changes from the person's own.
  s.FinestraAttiva = false;
  s.SospendiOk = false;
  s.UtenteCarico = std::clamp(utente, 0, NumeroUtentiEditor);
  s.ContoEuroLire = 0;
  // Set before PreparaFinestraCarico, because from here on Col() relies on this mapping.
  s.Colonne =
      ImpostaOrdineColonne(ParametriEditor.OrdineColonnePersOk, ParametriEditor.OrdineColonne);
  s.ListinoAttivo = ParametriEditor.ListinoIniziale <= 0 ? 7 : ParametriEditor.ListinoIniziale;
  s.RigheCategorie = 0;
  s.ColonnaFinoA = ParametriEditor.DigitaFinoA;
  PreparaFinestraCarico(f);
  const int pagina = CaricoPagina;
  QWidget* pagine[4] = {f.TabSheet_Totali, f.TabSheet_Info, f.TabSheet_Dati, f.TabSheet_Vari};
  // Only pages 1 to 3 are restored; 0 or any other saved number opens "Totali".
  f.PageControl1->setCurrentWidget(pagina >= 1 && pagina <= 3 ? pagine[pagina] : pagine[0]);
  f.JvSg->setFocus();

  s.FinestraAttiva = true;
  platform::MostraModale(f);
  s.FinestraAttiva = false;
  // Runs while the window object still exists, since the options are read from its controls; it
  // also runs when the person leaves without posting.
  SalvaOpzioniCarico(f);
}

}  // namespace qo

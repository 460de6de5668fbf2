/*
 * Builds the modal window that records either a retail sale (ModoVendita 1) or a stock unloading
 * (any other value) and connects its grid, tab pages and buttons to the sale functions. The rows
 * live in righe_ and the grid JvSg mirrors them in both directions, with the flag mostraRighe_
 * stopping one side's write from echoing back. Header values are typed into the pages and merged
 * with stato_ by LeggiTestata. An update flows from LeggiVendita to AggiornaVenditaDettaglio and
 * back through MostraVendita, which redraws header, rows and totals. PreparaModoVendita expects
 * the mode and user to be in stato_ already, and leaving passes through ConfermaUscita.
 */
#include "retail/sale/sale_window.h"

#include "documents/store/document.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_row_services.h"
#include "documents/store/document_totals.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/check_character.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users_file.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/grids/cell_layout.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/scroll_area.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/grid_helpers.h"
#include "registry/values/check_letters.h"
#include "registry/windows/categories.h"
#include "retail/completion/sale_completion.h"
#include "retail/sale/sale_commands.h"
#include "retail/sale/sale_entry.h"
#include "retail/sale/sale_services.h"
#include "retail/sale/sale_totals.h"
#include "retail/sale/sale_touch.h"
#include "warehouse/goods_settings/editor_settings.h"
#include "warehouse/journal_search/journal_search.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

namespace qo {

using platform::CreaControllo;

namespace {

// The tooltip is left unset when none is passed; ToolButton16 and ToolButton19 receive theirs from
// PreparaModoVendita, because the wording depends on the mode.
QPushButton* PulsanteVendita(QWidget* genitore, const char* nome, const char* testo,
                             const char* suggerimento = nullptr) {
  auto* b = CreaControllo<QPushButton>(genitore, nome, QString::fromUtf8(testo));
  if (suggerimento != nullptr) b->setToolTip(QString::fromUtf8(suggerimento));
  return b;
}

}  // namespace

// Lists 2 to 5 share one label with the number appended, so 3 gives "Prezzo di Vend.3". Values
// without a case, such as 0 or 6, read "Nessun listino".
QString TestoListinoVendita(int listino) {
  switch (listino) {
    case 1:
      return QStringLiteral("Prezzo di Vendita");
    case 2:
    case 3:
    case 4:
    case 5:
      return QStringLiteral("Prezzo di Vend.") + QString::number(listino);
    case 7:
      return QStringLiteral("Costo Ultimo");
    default:
      return QStringLiteral("Nessun listino");
  }
}

// A configured description that is empty or only spaces falls back to the fixed text; otherwise it
// is returned as stored, with its outer spaces kept.
QString RiferimentoPredefinitoVendita(int modoVendita) {
  if (modoVendita == 1)
    return VenditaDescrizione.trimmed().isEmpty() ? QStringLiteral("Vendita al Dettaglio")
                                                  : VenditaDescrizione;
  return ScaricoDescrizione.trimmed().isEmpty() ? QStringLiteral("Scarico merce invendibile")
                                                : ScaricoDescrizione;
}

// Users count from 1, so the range test protects the array access below. A number outside the
// range gives an empty name, which TestiModo takes to mean that no user is set.
QString NomeUtenteVendita(int utente) {
  if (utente < 1 || utente > NumeroUtentiEditor) return QString();
  return ParametriEditor.NomiUtenti[std::size_t(utente)];
}

// The suffix depends on the number being above 0, not on the name being found: a user above
// NumeroUtentiEditor still gets " Utente: ", followed by nothing.
QString TitoloFinestraVendita(int modoVendita, int utente) {
  QString titolo = modoVendita == 1 ? QStringLiteral("Vendita al Dettaglio")
                                    : QStringLiteral("Scarico Movimenti");
  if (utente > 0) titolo += QStringLiteral(" Utente: ") + NomeUtenteVendita(utente);
  return titolo;
}

// Mode 1 selects the sale texts and any other value the unloading texts. With a user name, the
// reference naming that user goes first in the list, ahead of the fixed ones.
TestiModoVendita TestiModo(int modoVendita, const QString& nomeUtente) {
  TestiModoVendita t;
  const bool utente = !nomeUtente.isEmpty();
  if (modoVendita == 1) {
    t.titolo = QStringLiteral("Vendita al Dettaglio");
    t.tipoParametri = TipoEditorVendita;
    if (utente) t.riferimenti << QStringLiteral("Vendita al Dettaglio Utente: ") + nomeUtente;
    t.riferimenti << QStringLiteral("Vendita al Dettaglio") << QStringLiteral("Scarico Merce")
                  << QStringLiteral("Reso Merce Cliente");
    t.suggerimentoEsci = QStringLiteral("Esce dalla fase di vendita");
    t.suggerimentoSospendi =
        QStringLiteral("Sospende la fase di vendita per riprenderla successivamente");
    t.etichettaRiferimento = QStringLiteral("Nome");
    t.intestazioneDati = QStringLiteral("Dati del Cliente utilizzati per la prima nota magazzino");
    t.riferimentoAzzerato = QStringLiteral("Vendita al Dettaglio");
    t.paginaHelp = QStringLiteral("vendite\\vendita_dettaglio.html");
  } else {
    t.titolo = QStringLiteral("Scarico Movimenti");
    t.tipoParametri = TipoEditorScaricoMerce;
    if (utente) t.riferimenti << QStringLiteral("Scarico Merce Invendibile Utente: ") + nomeUtente;
    t.riferimenti << QStringLiteral("Scarico Merce Invendibile")
                  << QStringLiteral("Scarico Merce Deperita")
                  << QStringLiteral("Scarico per Distruzione Merce")
                  << QStringLiteral("Scarico Merce") << QStringLiteral("Scarico Materia Prima")
                  << QStringLiteral("Scarico Merce per uso interno")
                  << QStringLiteral("Scarico Merce per produzione")
                  << QStringLiteral("Reso Merce Cliente")
                  << QStringLiteral("Scarico Merce per calo Fisiologico")
                  << QStringLiteral("Scarico Merce Rovinata")
                  << QStringLiteral("Vendita al Dettaglio")
                  << QStringLiteral("Vendita con Scontrino");
    t.suggerimentoEsci = QStringLiteral("Esce dalla fase di scarico merce");
    t.suggerimentoSospendi =
        QStringLiteral("Sospende la fase di scarico per riprenderlo successivamente");
    t.etichettaRiferimento = QStringLiteral("Rif.");
    t.intestazioneDati = QStringLiteral("Dati utilizzati per la prima nota magazzino");
    t.riferimentoAzzerato = QStringLiteral("Scarico Merce");
    t.paginaHelp = QStringLiteral("magazzino\\scarica_merce.html");
  }
  return t;
}

// --- The window.

FinestraVendita::FinestraVendita(QWidget* genitore)
    : FinestraModale(genitore, "TFormVenDet", QStringLiteral("Vendita al dettaglio")) {
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  ToolBar1 = CreaControllo<QWidget>(this, "ToolBar1");
  ToolButton15 = PulsanteVendita(ToolBar1, "ToolButton15", "Aggiorna", "Aggiorna Magazzino");
  ToolButton17 = PulsanteVendita(ToolBar1, "ToolButton17", "Agg.Esci", "Aggiorna ed Esci");
  ToolButton19 = PulsanteVendita(ToolBar1, "ToolButton19", "Sospendi");
  ToolButton16 = PulsanteVendita(ToolBar1, "ToolButton16", " Esci ");
  ToolButton5 = PulsanteVendita(ToolBar1, "ToolButton5", "Ricerca");
  ToolButton_RicRap = PulsanteVendita(ToolBar1, "ToolButton_RicRap", "Rapida", "Ricerca Rapida");
  ToolButton20 = PulsanteVendita(ToolBar1, "ToolButton20", "Azzera", "Azzera tutto");
  ToolButton_Help = PulsanteVendita(ToolBar1, "ToolButton_Help", "Help");
  CheckBox_Reso = CreaControllo<QCheckBox>(ToolBar1, "CheckBox_Reso", QStringLiteral("Reso Merce"));
  // The buttons sit on a panel of their own because the scrolling strip takes a single widget as
  // its content.
  auto* pulsanti = new QWidget(ToolBar1);
  pulsanti->setObjectName(QStringLiteral("Panel_Pulsanti"));
  pulsanti->setLayout(platform::LayoutRiga({ToolButton15, ToolButton17, ToolButton19, ToolButton16,
                                            ToolButton5, ToolButton_RicRap, ToolButton20,
                                            ToolButton_Help, CheckBox_Reso, platform::Elastico{}}));
  ToolBar1->setLayout(platform::LayoutRiga(
      {static_cast<QWidget*>(platform::RigaScorrevole(ToolBar1, "ScrollBox_Comandi", pulsanti))}));
  ImpostaPannello(ToolBar1);

  JvSg = platform::CreaGriglia(this, "JvSg", NumColonneVendita, RigheLibereVendita, 1);
  JvSg->ImpostaAltezzaRighe(18);
  JvSg->ImpostaModifica(true);
  // The grid shows the rows and hands back what the person changes in it.
  righe_.ImpostaNumeroRighe(JvSg->rowCount());
  // These connections carry changes from righe_ to the grid, and the dataChanged one below carries
  // them back. They are made after the first sizing of righe_, so that step does not trigger a
  // redraw.
  connect(&righe_, &RigheVendita::CellaCambiata, this, &FinestraVendita::MostraCellaRiga);
  connect(&righe_, &RigheVendita::RigheCambiate, this, &FinestraVendita::MostraRighe);
  platform::ModelloGriglia& modello = JvSg->Modello();
  // One signal can cover a whole block of cells, so each cell from the first to the last corner,
  // both included, is handed on. The indexes are first turned into the row and column numbers that
  // JvSg->Cella uses.
  connect(&modello, &QAbstractItemModel::dataChanged, this,
          [this, &modello](const QModelIndex& da, const QModelIndex& a) {
            for (int r = modello.RigaDaVista(da.row()); r <= modello.RigaDaVista(a.row()); ++r)
              for (int c = modello.ColonnaDaVista(da.column());
                   c <= modello.ColonnaDaVista(a.column()); ++c)
                CellaDigitata(r, c);
          });
  // The pair -1, -1 names no cell: CellaDigitata then only brings the row count of righe_ into
  // line with the grid.
  connect(&modello, &QAbstractItemModel::rowsInserted, this, [this] { CellaDigitata(-1, -1); });
  connect(&modello, &QAbstractItemModel::rowsRemoved, this, [this] { CellaDigitata(-1, -1); });
  // Decides the look of one cell at paint time. Fixed cells are only centred; the others get text
  // colour, alignment and background according to the sale column they show, not their position,
  // since the column order can vary.
  JvSg->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    if (a.fissa) {
      a.allineamento = Qt::AlignHCenter;
      return;
    }
    // k stays 0 when no sale column is mapped to this position. The tests on k below then fail,
    // and the cell keeps black or white text and left alignment.
    int k = 0;
    for (int i = 1; i <= ColonneOrdinabiliVendita; ++i)
      if (Col(i) == colonna) k = i;  // the later-written column wins, as its cell does
    QColor testo = Qt::black;
    if (k == KvCodice || k == KvDescrizione) testo = ColoreDaNumero(0x800000);
    if (k == KvSconto) testo = ColoreDaNumero(0x0000FF);
    if (k == KvPrezzo) testo = ColoreDaNumero(0x000080);
    // A hidden cost is written in white here and gets a white background further down, while
    // ImpostaLarghezzeColonne narrows its column to 1 and TestoCostoRiga encodes its text.
    if (k == KvCosto && !finestra_.CostoVisibile) testo = Qt::white;
    if (colonna >= ColVenditaCopia) testo = Qt::white;
    a.testo = testo;
    if (k == KvQuantita || k == KvSconto || k == KvPrezzo || k == KvImporto || k == KvIva ||
        k == KvCosto)
      a.allineamento = Qt::AlignRight;
    else if (k == KvUm || k >= KvAggiuntiva1)
      a.allineamento = Qt::AlignHCenter;
    else
      a.allineamento = Qt::AlignLeft;
    // The current cell keeps the background it came with; the text colour and alignment chosen
    // above still apply to it.
    if (a.corrente) return;
    // The background: the row marker, a negative quantity, alternate rows.
    int sfondo = 0xFFFFFF;
    // The first match wins: row 4 with marker "2" and quantity "-1" gets 0xD2D2FF, not the colour
    // for negatives or for even rows. Odd rows without marker or minus sign stay white.
    // ColoreRigheAlterne counts only from 10 upwards; a lower value gives the built-in alternate
    // colour.
    const QString marcatore = righe_.Cella(ColVenditaMarcatore, riga);
    if (colonna >= ColVenditaMarcatore)
      sfondo = 0xFFFFFF;
    else if (marcatore == QLatin1String("1"))
      sfondo = 0xFFFFCC;
    else if (marcatore == QLatin1String("2"))
      sfondo = 0xD2D2FF;
    else if (marcatore == QLatin1String("3"))
      sfondo = 0xDDFFDD;
    else if (righe_.Campo(KvQuantita, riga).trimmed().startsWith(QLatin1Char('-')))
      sfondo = 0xFCCDE2;
    else if (riga % 2 == 0)
      sfondo = ColoreRigheAlterne >= 10 ? ColoreRigheAlterne : 0xFBEFE6;
    // The shift starts from the colour the row already has, so quantity and amount stand out on
    // marked, negative and alternate rows alike.
    if ((k == KvQuantita || k == KvImporto) && colonna < ColVenditaMarcatore)
      sfondo = CambiaLuminosita(sfondo, -6);
    // This comes last because a row colour set above would make the white cost text readable.
    if (k == KvCosto && !finestra_.CostoVisibile) sfondo = 0xFFFFFF;
    a.sfondo = ColoreDaNumero(sfondo);
  };
  JvSg->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) { return JvSgKeyDown(tasto); };
  connect(JvSg, &platform::Griglia::cellClicked, this, [this](int, int) { JvSgClick(); });
  // Moves made through SpostaCursore raise CambioCellaInCorso, so they do not refresh the row
  // figures. Before the window is active there is no refresh either, though CambioCellaVendita
  // runs in both cases.
  connect(JvSg, &platform::Griglia::currentCellChanged, this, [this](int, int, int, int) {
    CambioCellaVendita(*this);
    if (finestra_.FinestraAttiva && !finestra_.CambioCellaInCorso) AggiornaInfoRiga(*this);
  });

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  QAction* digita = PopupMenu1->addAction(QStringLiteral("Digita fino a ..."));
  digita->setObjectName(QStringLiteral("Digitafinoa1"));
  connect(digita, &QAction::triggered, this, &FinestraVendita::DigitaFinoAClick);
  JvSg->setContextMenuPolicy(Qt::CustomContextMenu);
  // The entry's text is rebuilt before the menu opens, because it quotes the title of the current
  // column. The point is mapped from the viewport, as a scrolling widget reports it in viewport
  // coordinates.
  connect(JvSg, &QWidget::customContextMenuRequested, this, [this](const QPoint& punto) {
    PopupMenu1Popup();
    PopupMenu1->popup(JvSg->viewport()->mapToGlobal(punto));
  });

  // The pages must exist before the handlers below can fire: toggling CheckBox_Reso reaches
  // ComboBox_Rif through AggiornaModoReso. The window layout further down needs PageControl1 as
  // well.
  CreaPagine();
  connect(ToolButton15, &QPushButton::clicked, this, [this] { AggiornaClick(false); });
  connect(ToolButton17, &QPushButton::clicked, this, [this] { AggiornaClick(true); });
  connect(ToolButton19, &QPushButton::clicked, this, &FinestraVendita::SospendiClick);
  connect(ToolButton16, &QPushButton::clicked, this, &FinestraVendita::EsciClick);
  connect(ToolButton5, &QPushButton::clicked, this,
          [this] { RicercaArticoloVendita(*this, false); });
  connect(ToolButton_RicRap, &QPushButton::clicked, this,
          [this] { RicercaArticoloVendita(*this, true); });
  connect(ToolButton20, &QPushButton::clicked, this, &FinestraVendita::AzzeraTuttoClick);
  connect(ToolButton_Help, &QPushButton::clicked, this, &FinestraVendita::HelpClick);
  connect(CheckBox_Reso, &QCheckBox::toggled, this, [this](bool) {
    AggiornaModoReso();
    // A return turns the values and the stock left after the row.
    if (finestra_.FinestraAttiva)
      AggiornaInfoRiga(*this);
    else
      AggiornaTotali();
  });

  CreaComandiVendita(*this);

  QVBoxLayout* layout = platform::LayoutFinestra(this, {ToolBar1, JvSg, PageControl1});
  layout->setMenuBar(MainMenu1);
  // Spare height is shared 3 to 2 between grid and pages, so 500 extra pixels split into about 300
  // and 200.
  layout->setStretchFactor(JvSg, 3);
  layout->setStretchFactor(PageControl1, 2);
  resize(1200, 720);
  MantieniGeometria();
}

FinestraVendita::~FinestraVendita() = default;

// Copies one changed cell from righe_ to the grid. If the change began in the grid, CellaDigitata
// has already raised the flag and this returns at once, since the grid holds the text. Column 0
// has no sale data: it shows the row number text instead.
void FinestraVendita::MostraCellaRiga(int colonna, int riga) {
  if (mostraRighe_) return;
  mostraRighe_ = true;
  if (colonna == 0) {
    JvSg->ImpostaCella(0, riga, righe_.TestoNumeroRiga(riga));
    if (righe_.Nuova(riga)) AllargaColonnaNuove();
  } else {
    JvSg->ImpostaCella(colonna, riga, righe_.Cella(colonna, riga));
  }
  mostraRighe_ = false;
}

// Column 0 starts with a narrow share of the width, so it is widened to fit "New" once a new row
// appears.
void FinestraVendita::AllargaColonnaNuove() {
  AllargaColonnaPerTesto(*JvSg, 0, QStringLiteral("New"));
}

void FinestraVendita::SpostaCursore(int riga, int colonna) {
  // The move commits nothing: the entry itself asked for it.
  const bool prima = finestra_.CambioCellaInCorso;
  finestra_.CambioCellaInCorso = true;
  JvSg->setCurrentCell(riga, colonna);
  // The earlier value is put back rather than false, so a move made inside another one does not
  // end the outer one's protection.
  finestra_.CambioCellaInCorso = prima;
}

void FinestraVendita::ConcludiModifica() {
  JvSg->ConcludiModifica();
}

// ColoraCella reads the row marker, the quantity and the cost setting while painting, so a change
// in them shows only after a repaint.
void FinestraVendita::RidisegnaGriglia() {
  JvSg->viewport()->update();
}

// Rebuilds the grid from righe_, starting at row 1 because row 0 holds the titles. The new-row
// marks are gathered along the way so that column 0 is widened once, not row by row.
void FinestraVendita::MostraRighe() {
  if (mostraRighe_) return;
  mostraRighe_ = true;
  {
    // The inner block ends this object's life before mostraRighe_ is cleared, so whatever the grid
    // signals when the batch closes is still ignored.
    platform::AggiornamentoGriglia blocco(*JvSg);
    JvSg->setRowCount(righe_.NumeroRighe());
    bool nuove = false;
    for (int r = 1; r < righe_.NumeroRighe(); ++r) {
      JvSg->ImpostaCella(0, r, righe_.TestoNumeroRiga(r));
      nuove = nuove || righe_.Nuova(r);
      const CelleRigaVendita& riga = righe_.Riga(r);
      for (int c = 1; c < NumColonneVendita; ++c)
        JvSg->ImpostaCella(c, r, riga.celle[std::size_t(c)]);
    }
    if (nuove) AllargaColonnaNuove();
  }
  mostraRighe_ = false;
}

// The way back from grid to righe_. While it runs, the signals of righe_ are ignored by
// MostraCellaRiga and MostraRighe, which would otherwise write into the cell being handled.
void FinestraVendita::CellaDigitata(int riga, int colonna) {
  if (mostraRighe_) return;
  mostraRighe_ = true;
  // Rows the grid made itself (a paste beyond the last row) are rows of the sale.
  if (righe_.NumeroRighe() != JvSg->rowCount()) righe_.ImpostaNumeroRighe(JvSg->rowCount());
  // Row 0 holds titles and column 0 row numbers, so neither is stored as sale data; the pair -1,
  // -1 is dropped here too.
  if (riga >= 1 && colonna >= 1) righe_.ImpostaCella(colonna, riga, JvSg->Cella(colonna, riga));
  mostraRighe_ = false;
}

// Without a current cell the grid reports -1, which becomes 0 here and in ColonnaCorrente. Index 0
// is the title row or the number column, so callers test for less than 1 to mean that nothing is
// selected.
int FinestraVendita::RigaCorrente() const {
  return std::max(0, JvSg->currentRow());
}

int FinestraVendita::ColonnaCorrente() const {
  return std::max(0, JvSg->currentColumn());
}

// Tabs appear in the order of the addTab calls. The touch pages are added empty to hold their
// places and are handed to CreaPagineTouchVendita at the very end, when the other pages are
// complete.
void FinestraVendita::CreaPagine() {
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");

  // Page "Totali".
  TabSheet_Totali = CreaControllo<QWidget>(PageControl1, "TabSheet_Totali");
  {
    QWidget* p = TabSheet_Totali;
    Label_Imponibile = CreaControllo<QLabel>(p, "Label_Imponibile");
    Label_Iva = CreaControllo<QLabel>(p, "Label_Iva");
    Label_Totale = CreaControllo<QLabel>(p, "Label_Totale");
    // The size is taken relative to the label's own font, so a base of 9 points gives 17 and the
    // total still follows a larger system font.
    QFont grande = Label_Totale->font();
    grande.setPointSize(grande.pointSize() + 8);
    grande.setBold(true);
    Label_Totale->setFont(grande);
    Label_Listino = CreaControllo<QLabel>(p, "Label_Listino");
    LayoutPaginaScorrevole(
        p, platform::LayoutColonna(
               {platform::LayoutRiga({Label_Imponibile, Label_Iva, platform::Elastico{}}),
                platform::LayoutRiga({Label_Totale, platform::Elastico{}, Label_Listino}),
                PannelloRigaTotali = CreaControllo<QWidget>(p, "Panel_RigaTotali")}));
  }
  PageControl1->addTab(TabSheet_Totali, QStringLiteral("Totali"));
  // Page "Info": the current row's article figures.
  TabSheet_Info = CreaControllo<QWidget>(PageControl1, "TabSheet_Info");
  // PannelloRigaTotali gets its value inside the layout call above, so this call cannot be moved
  // before the "Totali" page is built.
  CreaPannelliRigaVendita(*this, PannelloRigaTotali, TabSheet_Info);
  PageControl1->addTab(TabSheet_Info, QStringLiteral("Info"));

  // Page "Dati ": the sale header.
  TabSheet_Dati = CreaControllo<QWidget>(PageControl1, "TabSheet_Dati");
  {
    QWidget* p = TabSheet_Dati;
    Label_Intestazione = CreaControllo<QLabel>(p, "Label_Intestazione");
    SpinEdit1 = CreaControllo<QSpinBox>(p, "SpinEdit1");
    // Without a range the spin box would stop at its default of 99. A value from outside is pulled
    // to the nearest bound: 100000000 shows as 99999999, and LeggiTestata then reads that.
    SpinEdit1->setRange(0, 99999999);
    DateTimePicker1 = platform::CreaCampoData(p, "DateTimePicker1");
    CheckBox_Ore = CreaControllo<QCheckBox>(p, "CheckBox_Ore", QStringLiteral("Inserisci orario"));
    CheckBox_Blocca = CreaControllo<QCheckBox>(p, "CheckBox_Blocca", QStringLiteral("blocca data"));
    Label_Rif = CreaControllo<QLabel>(p, "Label_Rif");
    ComboBox_Rif = CreaControllo<QComboBox>(p, "ComboBox_Rif");
    // An editable box accepts a reference that is not in the list; PreparaModoVendita relies on
    // this when it puts the old text back after changing the entries.
    ComboBox_Rif->setEditable(true);
    ComboBox_Rif->setMinimumWidth(260);
    GroupBox_Cliente = CreaControllo<QGroupBox>(p, "GroupBox_Cliente");
    QWidget* c = GroupBox_Cliente;
    Edit6 = CreaControllo<QLineEdit>(c, "Edit6");
    Edit1 = CreaControllo<QLineEdit>(c, "Edit1");
    Edit2 = CreaControllo<QLineEdit>(c, "Edit2");
    Edit2->setMaximumWidth(50);
    Edit3 = CreaControllo<QLineEdit>(c, "Edit3");
    Edit3->setMaximumWidth(90);
    Edit4 = CreaControllo<QLineEdit>(c, "Edit4");
    Edit5_CF = CreaControllo<QLineEdit>(c, "Edit5_CF");
    Edit_LtSc = CreaControllo<QLineEdit>(c, "Edit_LtSc");
    Edit_Pnt = CreaControllo<QLineEdit>(c, "Edit_Pnt");
    Edit_Pnt->setMaximumWidth(90);
    CheckBoxAggPnt = CreaControllo<QCheckBox>(c, "CheckBoxAggPnt", QStringLiteral("Agg.Punti"));
    CheckBox1 = CreaControllo<QCheckBox>(c, "CheckBox1", QStringLiteral("Nuovo Cliente"));
    // The object name matters as well as the text: PreparaModoVendita looks up "Label_Punti" by
    // name to show or hide it.
    auto etichetta = [](QWidget* g, const char* nome, const char* testo) {
      return CreaControllo<QLabel>(g, nome, QString::fromUtf8(testo));
    };
    c->setLayout(platform::LayoutColonna(
        {platform::LayoutRiga({etichetta(c, "Label_Ind", "Ind."), Edit6, CheckBox1}),
         platform::LayoutRiga({etichetta(c, "Label_Citta", "Città"), Edit1,
                               etichetta(c, "Label_Prov", "Prov."), Edit2,
                               etichetta(c, "Label_Cap", "CAP"), Edit3,
                               etichetta(c, "Label_Zona", "Zona"), Edit4}),
         platform::LayoutRiga({etichetta(c, "Label_CF", "Cod.F."), Edit5_CF,
                               etichetta(c, "Label_Lotteria", "Lotteria"), Edit_LtSc,
                               etichetta(c, "Label_Punti", "Punti "), Edit_Pnt, CheckBoxAggPnt})}));
    ComboBox5 = CreaControllo<QComboBox>(p, "ComboBox5");
    ComboBox6 = CreaControllo<QComboBox>(p, "ComboBox6");
    ComboBox7 = CreaControllo<QComboBox>(p, "ComboBox7");
    for (QComboBox* cb : {ComboBox5, ComboBox6, ComboBox7}) {
      cb->setEditable(true);
      cb->setMinimumWidth(160);
    }
    CheckBox7 =
        CreaControllo<QCheckBox>(p, "CheckBox7", QStringLiteral("I conti di Prima Nota Contabile"));
    CheckBox_qAtt = CreaControllo<QCheckBox>(p, "CheckBox_qAtt", QStringLiteral("le Quantità"));
    CheckBox_Cost = CreaControllo<QCheckBox>(p, "CheckBox_Cost", QStringLiteral("i Prezzi"));
    CheckBox_Pag = CreaControllo<QCheckBox>(p, "CheckBox_Pag", QStringLiteral("Pagamento"));
    ComboBox_Pag = CreaControllo<QComboBox>(p, "ComboBox_Pag");
    // Entries are added in the order of the payment types, so the index in the list is the type
    // number. IndicePagamento and AggiornaConPagamento depend on that.
    for (int i = 0; i < NumeroTipiPagamento; ++i) ComboBox_Pag->addItem(NomeTipoPagamentoPers(i));
    GroupBox_PrCs =
        CreaControllo<QGroupBox>(p, "GroupBox_PrCs", QStringLiteral(" Utilizzare ... "));
    CheckBox_Cs =
        CreaControllo<QCheckBox>(GroupBox_PrCs, "CheckBox_Cs", QStringLiteral("il costo pari a"));
    Edit_Cs = CreaControllo<QLineEdit>(GroupBox_PrCs, "Edit_Cs");
    CheckBox_Pr_Cs = CreaControllo<QCheckBox>(GroupBox_PrCs, "CheckBox_Pr_Cs",
                                              QStringLiteral("il prezzo uguale al costo"));
    CheckBox_Pr =
        CreaControllo<QCheckBox>(GroupBox_PrCs, "CheckBox_Pr", QStringLiteral("il prezzo pari a"));
    Edit_Pr = CreaControllo<QLineEdit>(GroupBox_PrCs, "Edit_Pr");
    GroupBox_PrCs->setLayout(platform::LayoutRiga(
        {CheckBox_Cs, Edit_Cs, CheckBox_Pr_Cs, CheckBox_Pr, Edit_Pr, platform::Elastico{}}));
    // The text is parsed and written back in the cost format when editing ends. Setting text from
    // code does not raise editingFinished, so the handler does not call itself.
    connect(Edit_Cs, &QLineEdit::editingFinished, this, [this] {
      Edit_Cs->setText(
          FormattaNumero(CodFormatoCosti, true, ConvertiReale(Edit_Cs->text(), CodFormatoCosti)));
    });
    connect(Edit_Pr, &QLineEdit::editingFinished, this, [this] {
      Edit_Pr->setText(
          FormattaNumero(CodFormatoPrezzi, true, ConvertiReale(Edit_Pr->text(), CodFormatoPrezzi)));
    });
    // When the price equals the cost, a separate price has no use and its two controls are hidden;
    // they keep their contents and return as they were.
    connect(CheckBox_Pr_Cs, &QCheckBox::toggled, this, [this](bool uguale) {
      CheckBox_Pr->setVisible(!uguale);
      Edit_Pr->setVisible(!uguale);
    });
    LayoutPaginaScorrevole(
        p,
        platform::LayoutColonna(
            {platform::LayoutRiga({Label_Intestazione, platform::Elastico{}}),
             platform::LayoutRiga({etichetta(p, "Label_Numero", EtichettaNumeroVendita), SpinEdit1,
                                   etichetta(p, "Label_Data", "data"), DateTimePicker1,
                                   CheckBox_Ore, CheckBox_Blocca, platform::Elastico{}}),
             platform::LayoutRiga({Label_Rif, ComboBox_Rif, platform::Elastico{}}),
             platform::LayoutRiga({GroupBox_Cliente}),
             platform::LayoutRiga({ComboBox5, ComboBox6, ComboBox7, platform::Elastico{}}),
             platform::LayoutRiga({CheckBox7, CheckBox_qAtt, CheckBox_Cost, CheckBox_Pag,
                                   ComboBox_Pag, platform::Elastico{}}),
             platform::LayoutRiga({GroupBox_PrCs})}));
  }
  PageControl1->addTab(TabSheet_Dati, QStringLiteral("Dati "));

  // Page "Stampa": printing the sale (window services).
  TabSheet_Stampa = CreaControllo<QWidget>(PageControl1, "TabSheet_Stampa");
  PageControl1->addTab(TabSheet_Stampa, QStringLiteral("Stampa"));
  CreaPaginaStampaVendita(*this);
  // Page "Prima Nota": the posting frame is never shown; the option "I conti di Prima Nota
  // Contabile" on the page "Dati " decides whether the update posts to the cash journal.
  TabSheet_PrimaNota = CreaControllo<QWidget>(PageControl1, "TabSheet_PrimaNota");
  PageControl1->addTab(TabSheet_PrimaNota, QStringLiteral("Prima Nota"));
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet_PrimaNota), false);
  // The touch pages "Touch-screen" and "Tastierino" (and "Tastiera" after "Parametri").
  TabSheet_Touch = CreaControllo<QWidget>(PageControl1, "TabSheet_Touch");
  PageControl1->addTab(TabSheet_Touch, QStringLiteral("Touch-screen"));
  TabSheet_Tastierino = CreaControllo<QWidget>(PageControl1, "TabSheet_Tastierino");
  PageControl1->addTab(TabSheet_Tastierino, QStringLiteral("Tastierino"));

  // Page "Parametri": the options of row entry.
  TabSheet_Parametri = CreaControllo<QWidget>(PageControl1, "TabSheet_Parametri");
  {
    QWidget* p = TabSheet_Parametri;
    auto casella = [p](const char* nome, const char* testo) {
      return CreaControllo<QCheckBox>(p, nome, QString::fromUtf8(testo));
    };
    CheckBox_InsNvo =
        casella("CheckBox_InsNvo", "Inserisci un nuovo articolo se il codice digitato non esiste");
    CheckBox_Rip = casella("CheckBox_Rip", "Riporta su cod...");
    CheckBox_RipArt = casella("CheckBox_RipArt", "articolo");
    CheckBox_RipBar = casella("CheckBox_RipBar", "a barre");
    CheckBox_RipFor = casella("CheckBox_RipFor", "fornitore");
    CheckBox_AggQta =
        casella("CheckBox_AggQta", "Nella sostituzione di un art. aggiorna Q.tà e Sc%");
    CheckBox_RicQm0 = casella("CheckBox_RicQm0", "Ricerca solo gli articoli con quantità > 0");
    CheckBox_RicDes =
        casella("CheckBox_RicDes", "Consenti la ricerca con parte della descrizione ");
    CheckBox_RicCod =
        casella("CheckBox_RicCod", "Consenti la ricerca con parte del codice articolo");
    CheckBox_ModImp = casella("CheckBox_ModImp", "Quando si modifica l'importo ricalcolare ... ");
    RadioButton_ModImpSc =
        CreaControllo<QRadioButton>(p, "RadioButton_ModImpSc", QStringLiteral("lo Sconto"));
    RadioButton_ModImpPr =
        CreaControllo<QRadioButton>(p, "RadioButton_ModImpPr", QStringLiteral("il Prezzo"));
    // One of the two choices is set from the start, and radio buttons with the same parent exclude
    // each other, so ModoRicalcoloImporto finds exactly one of them checked.
    RadioButton_ModImpSc->setChecked(true);
    CheckBox_ScPiu = casella("CheckBox_ScPiu", "10+5...");
    // Shows each option only when those it depends on are set: the three targets need both
    // CheckBox_InsNvo and CheckBox_Rip. Hiding does not untick anything, so code reading these
    // boxes must test the parent option too, as ModoRicalcoloImporto does.
    auto visibilita = [this] {
      CheckBox_Rip->setVisible(CheckBox_InsNvo->isChecked());
      const bool rip = CheckBox_InsNvo->isChecked() && CheckBox_Rip->isChecked();
      for (QCheckBox* c : {CheckBox_RipArt, CheckBox_RipBar, CheckBox_RipFor}) c->setVisible(rip);
      RadioButton_ModImpSc->setVisible(CheckBox_ModImp->isChecked());
      RadioButton_ModImpPr->setVisible(CheckBox_ModImp->isChecked());
      CheckBox_ScPiu->setVisible(CheckBox_ModImp->isChecked() && RadioButton_ModImpSc->isChecked());
    };
    for (QCheckBox* c : {CheckBox_InsNvo, CheckBox_Rip, CheckBox_ModImp})
      connect(c, &QCheckBox::toggled, this, visibilita);
    // One of the two radio buttons is enough: choosing the price unchecks the discount, and that
    // change raises this signal.
    connect(RadioButton_ModImpSc, &QRadioButton::toggled, this, visibilita);
    // The first call sets the starting state, as no toggle has happened yet.
    visibilita();
    LayoutPaginaScorrevole(
        p, platform::LayoutColonna(
               {platform::LayoutRiga({CheckBox_InsNvo, CheckBox_Rip, CheckBox_RipArt,
                                      CheckBox_RipBar, CheckBox_RipFor, platform::Elastico{}}),
                platform::LayoutRiga({CheckBox_AggQta, CheckBox_RicQm0, platform::Elastico{}}),
                platform::LayoutRiga({CheckBox_RicDes, CheckBox_RicCod, platform::Elastico{}}),
                platform::LayoutRiga({CheckBox_ModImp, RadioButton_ModImpSc, RadioButton_ModImpPr,
                                      CheckBox_ScPiu, platform::Elastico{}})}));
  }
  PageControl1->addTab(TabSheet_Parametri, QStringLiteral("Parametri"));
  TabSheet_Tastiera = CreaControllo<QWidget>(PageControl1, "TabSheet_Tastiera");
  PageControl1->addTab(TabSheet_Tastiera, QStringLiteral("Tastiera"));
  CreaPagineTouchVendita(*this);
}

// Returns 0 for no recalculation, 2 for the price, 1 for the discount with CheckBox_ScPiu ticked
// and 3 for the discount without it. The price is tested before CheckBox_ScPiu, which may still be
// ticked while hidden.
int FinestraVendita::ModoRicalcoloImporto() const {
  if (!CheckBox_ModImp->isChecked()) return 0;
  if (RadioButton_ModImpPr->isChecked()) return 2;
  return CheckBox_ScPiu->isChecked() ? 1 : 3;
}

std::array<QString, NumColonneVendita> FinestraVendita::TitoliColonne() const {
  return TitoliColonneVendita(righe_.Ordine(), finestra_.CostoVisibile, finestra_.ColonnaFinoA);
}

// The titles are plain grid text in row 0 and are not part of righe_, so this must be called again
// after a change of column order, cost visibility or ColonnaFinoA.
void FinestraVendita::ImpostaTitoliColonne() {
  const std::array<QString, NumColonneVendita> titoli = TitoliColonne();
  for (int c = 0; c < NumColonneVendita; ++c) JvSg->ImpostaCella(c, 0, titoli[std::size_t(c)]);
}

// Stored widths win, and the shares below serve only when LoadColJvSg finds none. They are
// computed on the viewport width or on 600, whichever is larger: on 600, the 0.03 of column 0
// comes to 18.
void FinestraVendita::ImpostaLarghezzeColonne() {
  platform::Griglia& g = *JvSg;
  if (LoadColJvSg(g, objectName())) return;
  InizioLarghCol(std::max(600, g.viewport()->width()));
  g.ImpostaLarghezzaColonna(0, LarghColFraz(0.03));
  // The array is indexed by sale column from 1 and starts at zero. The description has no share of
  // its own: the loop skips it and it takes the remainder at the end.
  double frazioni[ColonneOrdinabiliVendita + 1] = {};
  frazioni[KvCodice] = 0.12;
  frazioni[KvQuantita] = 0.08;
  frazioni[KvSconto] = 0.05;
  frazioni[KvPrezzo] = 0.08;
  frazioni[KvImporto] = 0.09;
  frazioni[KvIva] = 0.04;
  frazioni[KvUm] = 0.04;
  frazioni[KvCosto] = 0.08;
  for (int k = KvCategoria1; k <= KvCategoria4; ++k) frazioni[k] = 0.12;
  for (int k = KvAggiuntiva1; k <= KvAggiuntiva12; ++k) frazioni[k] = 0.12;
  for (int k = 1; k <= ColonneOrdinabiliVendita; ++k) {
    if (k == KvDescrizione) continue;
    bool visibile = true;
    // A category column is shown only if categories of its type exist. The type table counts from
    // 0, so KvCategoria1 reads entry 0.
    if (k >= KvCategoria1 && k <= KvCategoria4)
      visibile = EsistonoCategorie(TipiCategoriaColonneVendita[std::size_t(k - KvCategoria1)]);
    // The labels of the additional columns count from 1, unlike the category types above:
    // KvAggiuntiva1 reads entry 1. A column with an empty label gets width 0.
    if (k >= KvAggiuntiva1)
      visibile = !ParametriEditor.EtichettaColAgg[std::size_t(k - KvAggiuntiva1 + 1)].isEmpty();
    int larghezza = visibile ? LarghColFraz(frazioni[k]) : 0;
    if (k == KvCosto && !finestra_.CostoVisibile) larghezza = 1;
    g.ImpostaLarghezzaColonna(Col(k), larghezza);
  }
  g.ImpostaLarghezzaColonna(ColVenditaCopia, LarghColFraz(0.08));
  g.ImpostaLarghezzaColonna(ColVenditaMarcatore, 1);
  g.ImpostaLarghezzaColonna(ColVenditaCoppia, 1);
  // This has to come last, since the remainder is known only after the other columns have taken
  // their shares. The description keeps at least 120 even when little or nothing is left.
  g.ImpostaLarghezzaColonna(Col(KvDescrizione), std::max(120, LarghColResto()));
}

// Adapts titles, lists, tooltips and visible controls to the mode and user held in stato_. It must
// run again after either of them changes, because nothing here watches stato_.
void FinestraVendita::PreparaModoVendita() {
  const TestiModoVendita t = TestiModo(stato_.ModoVendita, NomeUtenteVendita(stato_.UtenteVendita));
  const bool vendita = stato_.ModoVendita == 1;
  ImpostaTitoliColonne();
  // Clearing the list also empties the edit text, so the reference is saved first and restored
  // after the new entries are in.
  const QString riferimento = ComboBox_Rif->currentText();
  ComboBox_Rif->clear();
  ComboBox_Rif->addItems(t.riferimenti);
  ComboBox_Rif->setCurrentText(riferimento);
  ToolButton16->setToolTip(t.suggerimentoEsci);
  ToolButton19->setToolTip(t.suggerimentoSospendi);
  // Hiding a box does not untick it, so LeggiTestata and AggiornaTotali combine the return option
  // with ModoVendita == 1; LeggiTestata does the same for CheckBox7.
  CheckBox_Reso->setVisible(vendita);
  CheckBox7->setVisible(vendita);
  GroupBox_PrCs->setVisible(!vendita);
  Label_Rif->setText(t.etichettaRiferimento);
  Label_Intestazione->setText(t.intestazioneDati);
  GroupBox_Cliente->setVisible(vendita);
  // The points controls only when loyalty cards are managed.
  for (QWidget* w : std::initializer_list<QWidget*>{
           Edit_Pnt, CheckBoxAggPnt,
           GroupBox_Cliente->findChild<QLabel*>(QStringLiteral("Label_Punti"))})
    if (w != nullptr) w->setVisible(PuntiFedeltaOk);
  // The null test comes first, so with no article archive the button is hidden and the setting is
  // not read.
  ToolButton_RicRap->setVisible(ArchivioArticoli != nullptr &&
                                ArchivioArticoli->DAT.GestRicercaRapidaOk);
  ImpostaTitolo(PrefissoFinestre + TitoloFinestraVendita(stato_.ModoVendita, stato_.UtenteVendita));
  MostraListino();
  AggiornaTotali();
}

// A blank reference is ignored and leaves both field and title as they were; otherwise both change
// together. MostraRiferimento differs: it accepts a blank text and does not touch the title.
void FinestraVendita::ImpostaRiferimento(const QString& riferimento) {
  if (riferimento.trimmed().isEmpty()) return;
  ComboBox_Rif->setCurrentText(riferimento);
  ImpostaTitolo(PrefissoFinestre + QStringLiteral(" > > >  ") + riferimento);
}

// The title is kept in finestra_ as well as on the window; setting it through this method keeps
// the two equal.
void FinestraVendita::ImpostaTitolo(const QString& titolo) {
  finestra_.Titolo = titolo;
  setWindowTitle(titolo);
}

// Derives ResoOk from mode and box, then rewrites the reference to suit. With loyalty points
// managed, a return keeps the ordinary reference. For example, mode 1, user 0 and no return gives
// VenditaDescrizione, or "Vendita al Dettaglio" if that is blank.
void FinestraVendita::AggiornaModoReso() {
  stato_.ResoOk = stato_.ModoVendita == 1 && CheckBox_Reso->isChecked();
  if (stato_.ResoOk && !PuntiFedeltaOk)
    ImpostaRiferimento(QStringLiteral("Reso Merce Cliente - "));
  else if (stato_.UtenteVendita == 0)
    ImpostaRiferimento(RiferimentoPredefinitoVendita(stato_.ModoVendita));
  else
    ImpostaRiferimento(TitoloFinestraVendita(stato_.ModoVendita, stato_.UtenteVendita));
}

// Several actions below the window can share a name. The command counts as offered only if each of
// them is visible and enabled, and a name that matches nothing gives false.
bool FinestraVendita::ComandoOfferto(const QString& nome) const {
  const QList<QAction*> voci = findChildren<QAction*>(nome);
  if (voci.isEmpty()) return false;
  for (const QAction* a : voci)
    if (!a->isVisible() || !a->isEnabled()) return false;
  return true;
}

bool FinestraVendita::ArticoloVisualizzabile() const {
  return ToolButton_VisArt != nullptr && ToolButton_VisArt->isVisible();
}

// Works on a temporary sale built from the grid, so header edits not yet in stato_ stay out of it,
// except the return option, which is read from its box. Unknown article codes are not reported
// here, because this also runs while rows are being entered.
void FinestraVendita::AggiornaTotali() {
  Vendita v;
  v.stato = stato_;
  v.stato.ResoOk = stato_.ModoVendita == 1 && CheckBox_Reso->isChecked();
  v.righe = LeggiRigheVendita(*this, false).righe;
  const TotaliVendita t = CalcolaTotaliVendita(v);
  // Only the two totals are copied back from the working copy; the rest of stato_, including
  // ResoOk, stays as it was.
  stato_.TotaleVendita = v.stato.TotaleVendita;
  stato_.TotImposta = v.stato.TotImposta;
  MostraTotaliVendita(*this, t);
  // With no row in use there is nothing to update, so both update buttons are disabled together
  // with the row commands.
  const bool righe = ContaRigheUsate(*this) > 0;
  for (QPushButton* b : {ToolButton15, ToolButton17}) b->setEnabled(righe);
  AbilitaComandiRigheVendita(*this, righe);
}

// Fills the header controls from s without changing stato_; MostraVendita stores the state before
// calling this.
void FinestraVendita::MostraTestata(const StatoVendita& s) {
  SpinEdit1->setValue(int(s.Numero));
  // A date field ignores an invalid date and would go on showing the previous sale's, so a fixed
  // date is set in its place.
  DateTimePicker1->setDate(s.Data.isValid() ? s.Data : QDate(2001, 1, 1));
  CheckBox_Ore->setChecked(s.InserisciOrario);
  CheckBox_Blocca->setChecked(s.BloccaData);
  ComboBox_Rif->setCurrentText(s.Riferimento);
  MostraCliente(s);
  CheckBox1->setChecked(s.NuovoCliente);
  QComboBox* categorie[3] = {ComboBox5, ComboBox6, ComboBox7};
  for (int i = 0; i < 3; ++i) categorie[i]->setCurrentText(s.Categorie[std::size_t(i)]);
  CheckBox7->setChecked(s.ContiPrimaNota);
  CheckBox_qAtt->setChecked(s.AggiornaQuantita);
  CheckBox_Cost->setChecked(s.AggiornaPrezzi);
  // An index of -1 selects the first payment type and one past the end selects the last.
  // std::clamp needs the list to hold at least one entry.
  ComboBox_Pag->setCurrentIndex(std::clamp(s.IndicePagamento, 0, ComboBox_Pag->count() - 1));
  CheckBox_Pag->setChecked(s.Pagamento);
  {
    // Without the blocker the toggle handler would run AggiornaModoReso and overwrite the
    // reference just loaded, and would recalculate on rows that still belong to the previous sale.
    const QSignalBlocker blocco(CheckBox_Reso);
    CheckBox_Reso->setChecked(s.ResoOk);
  }
}

// The order matters: stato_ and the header come first because AggiornaTotali takes the mode and
// the return box from them, then the rows it adds up. The cursor ends on the first free row.
void FinestraVendita::MostraVendita(const Vendita& vendita) {
  stato_ = vendita.stato;
  MostraTestata(vendita.stato);
  righe_.ImpostaDaDocumento(vendita.righe, vendita.copia,
                            [this](const QString& costo) { return TestoCostoRiga(*this, costo); });
  CursoreDopoRigheVendita(*this, vendita.righe.Conta());
  AggiornaTotali();
}

// Starts from stato_ so that values without a control here, such as the mode, the user and the
// customer code, survive. The result is returned and not stored, so stato_ keeps its old header
// until the caller assigns it.
StatoVendita FinestraVendita::LeggiTestata() const {
  StatoVendita s = stato_;
  s.Numero = SpinEdit1->value();
  s.Data = DateTimePicker1->date();
  s.InserisciOrario = CheckBox_Ore->isChecked();
  s.BloccaData = CheckBox_Blocca->isChecked();
  s.Riferimento = ComboBox_Rif->currentText();
  s.Indirizzo = Edit6->text();
  s.Citta = Edit1->text();
  s.Provincia = Edit2->text();
  s.Cap = Edit3->text();
  s.Zona = Edit4->text();
  s.CodiceFiscale = Edit5_CF->text();
  s.CodiceLotteria = Edit_LtSc->text();
  s.Punti = Edit_Pnt->text();
  s.AggiornaPunti = CheckBoxAggPnt->isChecked();
  s.NuovoCliente = CheckBox1->isChecked();
  QComboBox* categorie[3] = {ComboBox5, ComboBox6, ComboBox7};
  for (int i = 0; i < 3; ++i) s.Categorie[std::size_t(i)] = categorie[i]->currentText();
  // The box is hidden when unloading but may still be ticked, so the mode is tested as well;
  // ResoOk below follows the same rule.
  s.ContiPrimaNota = s.ModoVendita == 1 && CheckBox7->isChecked();
  s.AggiornaQuantita = CheckBox_qAtt->isChecked();
  s.AggiornaPrezzi = CheckBox_Cost->isChecked();
  s.IndicePagamento = ComboBox_Pag->currentIndex();
  s.Pagamento = CheckBox_Pag->isChecked();
  s.ResoOk = s.ModoVendita == 1 && CheckBox_Reso->isChecked();
  return s;
}

// Touches only the customer controls, not stato_ or the customer code. LeggiTestata picks the
// values up from the controls later.
void FinestraVendita::MostraCliente(const StatoVendita& s) {
  Edit6->setText(s.Indirizzo);
  Edit1->setText(s.Citta);
  Edit2->setText(s.Provincia);
  Edit3->setText(s.Cap);
  Edit4->setText(s.Zona);
  Edit5_CF->setText(s.CodiceFiscale);
  Edit_LtSc->setText(s.CodiceLotteria);
  Edit_Pnt->setText(s.Punti);
  CheckBoxAggPnt->setChecked(s.AggiornaPunti);
}

void FinestraVendita::MostraRiferimento(const QString& riferimento) {
  ComboBox_Rif->setCurrentText(riferimento);
}

// The two buttons are tested for null because they may not have been created. The points controls
// need both managed loyalty cards and a non-blank Edit5_CF, a narrower condition than the one
// PreparaModoVendita applies to CheckBoxAggPnt.
void FinestraVendita::AggiornaVisibilitaCliente() {
  if (Button_VsCl != nullptr) Button_VsCl->setVisible(!stato_.CodiceCliente.isEmpty());
  const bool codice = PuntiFedeltaOk && !Edit5_CF->text().trimmed().isEmpty();
  if (Button_Pnt != nullptr) Button_Pnt->setVisible(codice);
  CheckBoxAggPnt->setVisible(codice);
}

void FinestraVendita::MostraListino() {
  Label_Listino->setText(TestoListinoVendita(stato_.ListinoAttivo));
}

// Fills vendita even when it returns false, so the caller must look at the result before using the
// rows. False means unknown article codes or wrong data; segnala decides only whether messages
// appear, not the outcome.
bool FinestraVendita::LeggiVendita(Vendita& vendita, bool segnala) {
  // Text still in an open cell editor is not yet in righe_ and would be missing from the sale read
  // below.
  JvSg->ConcludiModifica();
  vendita.stato = LeggiTestata();
  LetturaRigheVendita l = LeggiRigheVendita(*this, false);
  // Only the rows are moved out of l; its other members are still read after this.
  vendita.righe = std::move(l.righe);
  vendita.copia = l.copia;
  if (segnala) SegnalaLetturaRigheVendita(l);
  return l.sconosciuti.isEmpty() && !l.errore;
}

// The remembered cell is cleared first, so the first cell change is not compared with one from an
// earlier showing. Focus goes to the grid last, so typing starts there.
void FinestraVendita::FormShow() {
  finestra_.CellaMemorizzata = CellaVendita();
  ImpostaAspettoGrigliaJv(*JvSg);
  ImpostaLarghezzeColonne();
  MostraPagineTouchVendita(*this);
  // The commands for the sale the window now shows (mode, line editor, register dialect).
  AggiornaComandiRegistratore(*this);
  AggiornaStatoComandiVendita(*this);
  JvSg->setFocus();
}

bool FinestraVendita::ConfermaUscita() {
  Vendita v;
  JvSg->ConcludiModifica();
  // The sale as it stands, without reports: the question decides what happens to it.
  LeggiVendita(v, false);
  // SospendiOk travels with the sale, so the question can tell a suspension from a plain exit. The
  // result of LeggiVendita is ignored on purpose: rows with unknown codes must not stop the person
  // from leaving.
  return ConfermaUscitaVendita(v, finestra_.SospendiOk);
}

// The flag is set before the base handler runs, so that reject does not ask a second time if that
// handler calls it. A refusal ignores the event, which makes close() return false, and
// SospendiClick depends on that.
void FinestraVendita::closeEvent(QCloseEvent* evento) {
  if (!chiusuraConfermata_) {
    if (!ConfermaUscita()) {
      evento->ignore();
      return;
    }
    chiusuraConfermata_ = true;
  }
  ChiudiPagineTouchVendita(*this);
  FinestraModale::closeEvent(evento);
  chiusuraConfermata_ = false;
}

// Asks only when closeEvent has not already done so. Clearing the flag makes a later showing of
// the same window ask again.
void FinestraVendita::reject() {
  if (!chiusuraConfermata_ && !ConfermaUscita()) return;
  chiusuraConfermata_ = false;
  ChiudiPagineTouchVendita(*this);
  FinestraModale::reject();
}

// --- Handlers.

void FinestraVendita::JvSgClick() {
  // A click on the cell that is already current raises no currentCellChanged, so the cell change
  // is handled here too, before the row figures are refreshed.
  CambioCellaVendita(*this);
  AggiornaInfoRiga(*this);
  ClicGrigliaTouch(*this);
  JvSg->viewport()->update();
}

// Enter and Tab close the cell editor first, so TastoGrigliaVendita sees the text just typed;
// other keys leave it open. The result tells the grid whether the key has been used up.
bool FinestraVendita::JvSgKeyDown(int tasto) {
  if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter || tasto == Qt::Key_Tab)
    JvSg->ConcludiModifica();
  const bool preso = TastoGrigliaVendita(*this, tasto);
  AggiornaInfoRiga(*this);
  return preso;
}

// The flag must be up before close(), since closeEvent passes it on to the question. If the person
// decides to stay, it is lowered again so that a later exit is not treated as a suspension.
void FinestraVendita::SospendiClick() {
  finestra_.SospendiOk = true;
  if (!close()) finestra_.SospendiOk = false;
}

// Lowered explicitly because an earlier successful suspension leaves the flag raised.
void FinestraVendita::EsciClick() {
  finestra_.SospendiOk = false;
  close();
}

// Returns whether the sale was concluded. Open editor and active cell are committed first; if the
// rows then contain unknown codes or wrong data, they are reported and the method returns before
// updating anything.
bool FinestraVendita::AggiornaClick(bool esci) {
  JvSg->ConcludiModifica();
  ConfermaCellaAttivaVendita(*this);
  Vendita v;
  if (!LeggiVendita(v)) return false;
  const bool fatto = AggiornaVenditaDettaglio(v);
  // A concluded sale comes back empty with the next number; one not concluded keeps its rows.
  MostraVendita(v);
  // Only a concluded sale is counted and moves the cursor to the first code cell. With esci the
  // window is asked to close as a plain exit and focus is left alone; otherwise the grid takes the
  // focus again.
  if (fatto) {
    ++finestra_.VenditeConcluse;
    JvSg->setCurrentCell(1, Col(KvCodice));
    if (esci) {
      finestra_.SospendiOk = false;
      close();
      return true;
    }
  }
  JvSg->setFocus();
  return fatto;
}

// Uses the given payment type for this one update, then restores the previous choice: with 0 shown
// and tipo 2, the sale is updated with 2 and the box returns to 0. A type outside the list leaves
// the current choice in use.
bool FinestraVendita::AggiornaConPagamento(int tipo) {
  const int prima = ComboBox_Pag->currentIndex();
  if (tipo >= 0 && tipo < ComboBox_Pag->count()) ComboBox_Pag->setCurrentIndex(tipo);
  const bool fatto = AggiornaClick(false);
  // MostraVendita has set the box from the returned sale by now, so the earlier choice is restored
  // after the update, whether or not it succeeded.
  ComboBox_Pag->setCurrentIndex(prima);
  return fatto;
}

// isHidden is used because isVisible would also be false while another tab is in front. The value
// -1 means that the payment box itself has been hidden.
int FinestraVendita::PagamentoMostrato() const {
  return ComboBox_Pag->isHidden() ? -1 : ComboBox_Pag->currentIndex();
}

void FinestraVendita::FuocoGriglia() {
  JvSg->setFocus();
}

void FinestraVendita::AzzeraTuttoClick() {
  AzzeraTuttoVendita(*this);
}

// The column title comes from row 0 of the grid. With no usable column the quotes stay empty, and
// DigitaFinoAClick then does nothing.
void FinestraVendita::PopupMenu1Popup() {
  const int c = ColonnaCorrente();
  if (QAction* a = PopupMenu1->findChild<QAction*>(QStringLiteral("Digitafinoa1")))
    a->setText(QStringLiteral("Digita fino a \"") + (c >= 1 ? JvSg->Cella(c, 0) : QString()) +
               QLatin1Char('"'));
}

void FinestraVendita::DigitaFinoAClick() {
  const int c = ColonnaCorrente();
  if (c < 1) return;
  // The titles depend on ColonnaFinoA, so they are rewritten right after the change.
  finestra_.ColonnaFinoA = c;
  ImpostaTitoliColonne();
}

void FinestraVendita::HelpClick() {
  ApriHelp(TestiModo(stato_.ModoVendita, QString()).paginaHelp);
}

// --- The row model.

QString TestoCostoRiga(const FinestraVendita& f, const QString& testo) {
  // The same function serves for writing costs to the rows and for reading them back in
  // LeggiRigheVendita, so CodificaTesto has to undo itself when applied twice. Rows must also be
  // read under the same CostoVisibile setting they were written with.
  if (f.Finestra().CostoVisibile) return testo;
  return CodificaTesto(testo);
}

int ContaRigheUsate(FinestraVendita& f) {
  return f.Righe().Usate();
}

void RigaDocumentoInGrigliaVendita(FinestraVendita& f, int riga, const Rec_DettFatt2v& rec) {
  f.Righe().ImpostaDaRecord(riga, rec,
                            [&f](const QString& costo) { return TestoCostoRiga(f, costo); });
}

// The cursor goes to the row after the last one filled, limited to the last existing row: with 20
// grid rows, 3 filled rows lead to row 4 and 19 to row 19. The remembered cell is cleared because
// it refers to the earlier contents.
void CursoreDopoRigheVendita(FinestraVendita& f, int n) {
  f.SpostaCursore(std::min(n + 1, f.Righe().NumeroRighe() - 1), f.Col(KvCodice));
  f.Finestra().CellaMemorizzata = CellaVendita();
}

// Replaces only the rows, with no copy data and no header. It does not call AggiornaTotali, so a
// caller that needs new totals must do so afterwards.
void RigheInGriglia(FinestraVendita& f, const RigheDocumento& righe) {
  f.Righe().ImpostaDaDocumento(righe, {},
                               [&f](const QString& costo) { return TestoCostoRiga(f, costo); });
  CursoreDopoRigheVendita(f, righe.Conta());
}

// Turns the rows into document rows, decoding hidden costs on the way. The last function tests
// each code against the article archive, and codes it does not find end up in sconosciuti for the
// caller to report.
LetturaRigheVendita LeggiRigheVendita(const FinestraVendita& f, bool soloMarcate) {
  return f.Righe().InRighe(
      soloMarcate, [&f](const QString& costo) { return TestoCostoRiga(f, costo); },
      [](const QString& codice) { return CercaArticoloCodice(codice, 1) != nullptr; });
}

// Unknown codes and wrong data are reported separately, so both messages can appear for one
// reading. The returned condition is the same as in LeggiVendita, and the two must stay in step.
bool SegnalaLetturaRigheVendita(const LetturaRigheVendita& l) {
  if (!l.sconosciuti.isEmpty())
    MostraErrore(QStringLiteral("Articoli non in archivio:[") + l.sconosciuti + QLatin1Char(']'));
  SegnalaDatiErrati(l.errore, QString());
  return l.sconosciuti.isEmpty() && !l.errore;
}

// The contents of out are replaced even when the result is false, so they count as complete only
// when it is true.
bool GrigliaInRighe(FinestraVendita& f, bool soloMarcate, RigheDocumento& out) {
  LetturaRigheVendita l = LeggiRigheVendita(f, soloMarcate);
  out = std::move(l.righe);
  return SegnalaLetturaRigheVendita(l);
}

// Each setting removes one kind of row: 1 for zero quantity, 2 for a missing code, 3 for an empty
// row. The result reflects the reading before the removal, so it can be true while out ends up
// empty.
bool GrigliaInRigheFiltrate(FinestraVendita& f, RigheDocumento& out) {
  const bool ok = GrigliaInRighe(f, false, out);
  if (ParametriEditor.EliminaRigheQtaZeroOk) EliminaRigheDettaglio(out, 1);
  if (ParametriEditor.EliminaRigheSenzaCodiceOk) EliminaRigheDettaglio(out, 2);
  if (ParametriEditor.EliminaRigheVuoteOk) EliminaRigheDettaglio(out, 3);
  return ok;
}

}  // namespace qo

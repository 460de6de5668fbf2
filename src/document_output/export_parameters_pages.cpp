/*
 * Builds the two "Dati Esporta" pages of a tab widget and moves export parameters between their
 * grids and the parameter file of one document type. Both pages edit a single ParametriExport:
 * Mostra spreads it over the controls and Leggi gathers it back, while loading, saving and
 * checking are left to the functions of export_parameters.h. The file is read the first time
 * either page becomes current, and a save from either page writes the values of both. The refresh
 * and initialise buttons change the grids only, so their effect reaches the file with the next
 * save.
 */
#include "document_output/export_parameters_pages.h"

#include "documents/store/document_records.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/window_helpers.h"
#include "registry/tables/grid_helpers.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace qo {

using platform::CreaControllo;

namespace {

// Odd rows in the alternate-row colour made 6 darker, even rows in the plain one; row 0 fixed,
// the current cell highlighted (the shared painter).
void ExppagColori(platform::Griglia* g) {
  // The function is stored in the grid whose pointer it captures, so that pointer stays valid
  // whenever the grid itself calls it.
  g->ColoraCella = [g](int colonna, int riga, platform::AspettoCella& a) {
    const int sfondo =
        riga % 2 == 1 ? CambiaLuminosita(ColoreRigheAlterne, -6) : ColoreRigheAlterne;
    DisegnaCellaGrigliaJv(*g, colonna, riga, false, false, a, sfondo, 0, -1);
  };
}

platform::Griglia* ExppagGriglia(QWidget* genitore, const char* nome, int colonne, int righe) {
  auto* g = new platform::Griglia(genitore, nome, colonne, righe, 1, 0);
  g->ImpostaModifica(true);
  ExppagColori(g);
  return g;
}

// Row 0 is copied too, so the headings come from the table and grid rows keep the table's
// numbering. An edit still open is concluded before the rows are resized and overwritten.
void ExppagMostraTabella(platform::Griglia* g, const TabellaExport& t) {
  g->ConcludiModifica();
  // The grid follows the table's size: a file block with 20 rows gives a table of 120 rows, which
  // leaves empty ones for new entries.
  g->setRowCount(t.Righe());
  for (int r = 0; r < t.Righe(); ++r)
    for (int c = 0; c < t.Colonne(); ++c) g->ImpostaCella(c, r, t.Cella(c, r));
}

// colonne must be the column count of the matching table in ParametriExport, because the save
// writes one line per column and the load reads back as many.
TabellaExport ExppagLeggiTabella(const platform::Griglia* g, int colonne) {
  TabellaExport t(colonne, g->rowCount());
  for (int r = 0; r < g->rowCount(); ++r)
    for (int c = 0; c < colonne; ++c) t.ImpostaCella(c, r, g->Cella(c, r));
  return t;
}

const QString ExppagMessaggioSalvati = QStringLiteral("I parametri \"Export\" sono stati salvati");

}  // namespace

PagineParametriExport::PagineParametriExport(QTabWidget* pagine, int tipo)
    : QObject(pagine), tipo_(tipo) {
  // "txt": company code, VAT codes, series and accounts.
  TabSheet6 = new QWidget;
  TabSheet6->setObjectName(QStringLiteral("TabSheet6"));
  auto* etichettaDitta = CreaControllo<QLabel>(TabSheet6, "Label_CodDitta",
                                               QStringLiteral("Codice Ditta MULTI  (5 car.)"));
  Edit_CodDitta = CreaControllo<QLineEdit>(TabSheet6, "Edit_CodDitta");
  Edit_CodDitta->setMaximumWidth(120);
  GroupBox_Iva =
      CreaControllo<QGroupBox>(TabSheet6, "GroupBox_Iva", QStringLiteral(" Codici IVA (3 car.) "));
  JvSg_Iva = ExppagGriglia(GroupBox_Iva, "JvSg_Iva", 2, 101);
  GroupBox_Iva->setLayout(platform::LayoutColonna({JvSg_Iva}));
  GroupBox_Boll = CreaControllo<QGroupBox>(
      TabSheet6, "GroupBox_Boll", QStringLiteral(" Bollettario / Sezionale (max 2 caratteri) "));
  JvSg_Boll = ExppagGriglia(GroupBox_Boll, "JvSg_Boll", 3, 2);
  GroupBox_Boll->setLayout(platform::LayoutColonna({JvSg_Boll}));
  GroupBox_Cod = CreaControllo<QGroupBox>(TabSheet6, "GroupBox_Cod",
                                          QStringLiteral(" Codici Conto (max 7 caratteri) "));
  JvSg_Cod = ExppagGriglia(GroupBox_Cod, "JvSg_Cod", 4, 1 + NumeroContiExport);
  GroupBox_Cod->setLayout(platform::LayoutColonna({JvSg_Cod}));
  BitBtn8 = CreaControllo<QPushButton>(TabSheet6, "BitBtn8", QStringLiteral("Salva parametri"));
  BitBtn_InzCod = CreaControllo<QPushButton>(TabSheet6, "BitBtn_InzCod",
                                             QStringLiteral("Inizializza la tabella dei Conti"));
  auto* destra = platform::LayoutColonna({GroupBox_Boll, GroupBox_Cod});
  auto* griglie = platform::LayoutRiga({GroupBox_Iva, destra});
  // Spare width is shared 1 to 3: of 800 pixels the VAT grid gets about 200 and the series and
  // accounts about 600, as far as their minimum sizes allow.
  griglie->setStretch(0, 1);
  griglie->setStretch(1, 3);
  platform::LayoutFinestra(
      TabSheet6, {platform::LayoutRiga({etichettaDitta, Edit_CodDitta, platform::Elastico{}}),
                  griglie, platform::LayoutRiga({BitBtn_InzCod, platform::Elastico{}, BitBtn8})});

  // "txt (Datev)": the free fields and the additional data that fill them.
  TabSheet7 = new QWidget;
  TabSheet7->setObjectName(QStringLiteral("TabSheet7"));
  GroupBox_DtExp = CreaControllo<QGroupBox>(
      TabSheet7, "GroupBox_DtExp",
      QStringLiteral(" Corrispondenza fra i dati richiesti per l’esportazione e i Dati "
                     "Aggiuntivi della testata del documento "));
  auto* formati = CreaControllo<QTabWidget>(GroupBox_DtExp, "PageControl_DtExp");
  JvSg_DtExp = ExppagGriglia(formati, "JvSg_DtExp", 3, 101);
  formati->addTab(JvSg_DtExp, QStringLiteral("Datev"));
  GroupBox_DtExp->setLayout(platform::LayoutColonna({formati}));
  BitBtn13 = CreaControllo<QPushButton>(TabSheet7, "BitBtn13", QStringLiteral("Salva parametri"));
  BitBtn14 = CreaControllo<QPushButton>(TabSheet7, "BitBtn14",
                                        QStringLiteral("Aggiorna i Dati Aggiuntivi in tabellare"));
  platform::LayoutFinestra(
      TabSheet7,
      {GroupBox_DtExp, platform::LayoutRiga({BitBtn14, platform::Elastico{}, BitBtn13})});

  // The pages were created without a parent; adding them hands their ownership to the tab widget.
  pagine->addTab(TabSheet6, QStringLiteral("Dati Esporta"));
  pagine->addTab(TabSheet7, QStringLiteral("Dati Esporta"));
  // Both pages start hidden. Their positions are looked up because the widget may already hold
  // other pages.
  pagine->setTabVisible(pagine->indexOf(TabSheet6), false);
  pagine->setTabVisible(pagine->indexOf(TabSheet7), false);

  connect(BitBtn8, &QPushButton::clicked, this, [this] { SalvaClick(); });
  connect(BitBtn13, &QPushButton::clicked, this, [this] { SalvaClick(); });
  connect(BitBtn14, &QPushButton::clicked, this, &PagineParametriExport::BitBtn14Click);
  connect(BitBtn_InzCod, &QPushButton::clicked, this, &PagineParametriExport::BitBtn_InzCodClick);
  // Connected after the pages are added, since adding the first page to an empty tab widget
  // already emits currentChanged and would start a load during construction.
  connect(pagine, &QTabWidget::currentChanged, this, [this, pagine] {
    QWidget* corrente = pagine->currentWidget();
    if (corrente == TabSheet6 || corrente == TabSheet7) PaginaMostrata();
  });
  JvSg_DtExp->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    return TastoDatiAggiuntivi(tasto);
  };

  // Until the file is read the grids show headings, series and account rows with no codes, the
  // same content a type without a file gets.
  ParametriExport vuoti;
  PreparaGriglieExport(vuoti, tipo_);
  Mostra(vuoti);
}

void PagineParametriExport::PaginaMostrata() {
  if (caricati_) return;
  // Set before the read, so the file is tried once even when the read fails; a later page change
  // cannot overwrite what was typed in the meantime.
  caricati_ = true;
  CaricaDaFile();
}

void PagineParametriExport::CaricaDaFile() {
  ParametriExport p;
  // The result is not needed: after a failed read p still holds the prepared grids, and these are
  // shown.
  CaricaParametriExport(p, tipo_, NomeFileParametriExport(tipo_));
  Mostra(p);
  JvSg_Iva->ImpostaLarghezzaColonna(0, 60);
  JvSg_Iva->ImpostaLarghezzaColonna(1, 60);
  JvSg_Boll->ImpostaLarghezzaColonna(0, 30);
  JvSg_Boll->ImpostaLarghezzaColonna(1, 220);
  JvSg_Boll->ImpostaLarghezzaColonna(2, 130);
  JvSg_Cod->ImpostaLarghezzaColonna(0, 30);
  JvSg_Cod->ImpostaLarghezzaColonna(1, 130);
  JvSg_Cod->ImpostaLarghezzaColonna(2, 90);
  JvSg_Cod->ImpostaLarghezzaColonna(3, 120);
  JvSg_DtExp->ImpostaLarghezzaColonna(0, 260);
  JvSg_DtExp->ImpostaLarghezzaColonna(1, 60);
  JvSg_DtExp->ImpostaLarghezzaColonna(2, 300);
}

ParametriExport PagineParametriExport::Leggi() const {
  // Open edits are concluded first, otherwise a value still in a cell editor would be missing from
  // the result.
  for (platform::Griglia* g : {JvSg_Iva, JvSg_Boll, JvSg_Cod, JvSg_DtExp}) g->ConcludiModifica();
  ParametriExport p;
  p.CodiceDitta = Edit_CodDitta->text();
  p.Iva = ExppagLeggiTabella(JvSg_Iva, 2);
  p.Boll = ExppagLeggiTabella(JvSg_Boll, 3);
  p.Cod = ExppagLeggiTabella(JvSg_Cod, 4);
  p.DtExp = ExppagLeggiTabella(JvSg_DtExp, 3);
  return p;
}

void PagineParametriExport::Mostra(const ParametriExport& p) {
  Edit_CodDitta->setText(p.CodiceDitta);
  ExppagMostraTabella(JvSg_Iva, p.Iva);
  ExppagMostraTabella(JvSg_Boll, p.Boll);
  ExppagMostraTabella(JvSg_Cod, p.Cod);
  ExppagMostraTabella(JvSg_DtExp, p.DtExp);
  AdattaGruppoSerie();
}

void PagineParametriExport::AdattaGruppoSerie() {
  // Every series row shows up to three series; with more the grid shows about four rows and
  // scrolls. The grid's own row and heading heights are used (the fonts set them), and the
  // group takes the grid's height plus its title and margins.
  const int serie = NumeroBollettari(tipo_);
  // The heading is not counted here: 2 series give 2 rows, 4 give 4, and 10 also give 4 with the
  // rest reached by scrolling.
  const int righe = serie > 3 ? 4 : serie;
  const int riga = JvSg_Boll->verticalHeader()->defaultSectionSize();
  const int testata = JvSg_Boll->horizontalHeader()->sizeHint().height();
  // With a heading of 25, rows of 30 and a frame of 1, four rows give 25 + 120 + 2 + 2 = 149
  // pixels.
  JvSg_Boll->setFixedHeight(testata + righe * riga + 2 * JvSg_Boll->frameWidth() + 2);
  // The fixed vertical policy leaves the spare height of the column to the accounts group below.
  GroupBox_Boll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

bool PagineParametriExport::SalvaClick() {
  // A failed write is reported by the save with the file's name; the grids keep what the
  // person typed and no saved message is shown.
  if (!SalvaParametriExport(Leggi(), NomeFileParametriExport(tipo_))) return false;
  MostraTesto(ExppagMessaggioSalvati);
  return true;
}

void PagineParametriExport::BitBtn14Click() {
  // All grids are read but only the field grid is shown again, as the refresh changes nothing
  // else. A "Num." of 12 gets its label, while 40 is above 33 and is emptied.
  ParametriExport p = Leggi();
  AggiornaDatiAggiuntiviExport(p);
  ExppagMostraTabella(JvSg_DtExp, p.DtExp);
}

void PagineParametriExport::BitBtn_InzCodClick() {
  if (!Conferma(QStringLiteral("Confermi l’inizializzazione della tabella dei \"Conti\""))) return;
  ParametriExport p = Leggi();
  // Sections and account codes already typed survive because p was read from the grids just
  // before.
  InizializzaTabellaContiExport(p, tipo_);
  ExppagMostraTabella(JvSg_Boll, p.Boll);
  ExppagMostraTabella(JvSg_Cod, p.Cod);
  AdattaGruppoSerie();
}

// Return, Enter and Tab confirm the number and go down the "Num." column; any other key gives
// false and changes nothing.
bool PagineParametriExport::TastoDatiAggiuntivi(int tasto) {
  if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter && tasto != Qt::Key_Tab) return false;
  platform::Griglia& g = *JvSg_DtExp;
  g.ConcludiModifica();
  CompletaCellaGriglia(g, 1);
  const int riga = g.currentRow();
  // The heading row and the other columns are not reformatted.
  if (g.currentColumn() == ColNumDatoExport && riga >= 1) {
    QString numero;
    RiformattaCampoNumero(g.Cella(ColNumDatoExport, riga), 1, numero);
    g.ImpostaCella(ColNumDatoExport, riga, numero);
  }
  // On the last row the selection stays where it is, and the refresh below still runs.
  if (riga + 1 < g.rowCount()) g.setCurrentCell(riga + 1, ColNumDatoExport);
  // Must follow the write of the reformatted number, since the refresh reads the grid again to
  // find the label.
  BitBtn14Click();
  return true;
}

}  // namespace qo

/*
 * Lets the user edit customers' personal price lists in a modal grid window, one customer at a
 * time, and prints the customers that have one. ApriListinoPersonale drives the editing: it locks
 * and loads a list, fills the grid, shows the window and, after OK, rebuilds the list from the
 * grid and saves it. Until then the handlers change list rows only in the grid. The position and
 * text of the cell last entered are kept in cellaColonna_, cellaRiga_ and cellaTesto_, and
 * ConcludiCella compares against them to detect an edit. Code that rewrites cells itself therefore
 * has to re-read cellaTesto_ afterwards.
 */
#include "warehouse/pricelists/personal_price_list_window.h"

#include "documents/store/document_articles.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/grids/text_table.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "printing/listing/registry_listing_window.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_files.h"
#include "registry/archive/registry_names.h"
#include "registry/services/registry_services.h"
#include "registry/tables/column_bulk_edit.h"
#include "registry/tables/column_bulk_edit_window.h"
#include "registry/tables/file_helpers.h"
#include "registry/windows/record_editor.h"
#include "registry/windows/record_editor_window.h"
#include "registry/windows/search_window.h"
#include "warehouse/article_info.h"
#include "warehouse/grid_clipboard_menu.h"
#include "warehouse/pricelists/personal_price_list_grid.h"
#include "warehouse/pricelists/personal_price_lists.h"
#include "warehouse/registry_stock.h"
#include "warehouse/warehouse_windows.h"

#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>

#include <algorithm>

namespace qo {

using platform::CreaControllo;

namespace {

// The texts are decoded as UTF-8; with aiuto left null the button gets no tooltip of its own.
QPushButton* PulsanteListino(QWidget* genitore, const char* nome, const char* testo,
                             const char* aiuto = nullptr) {
  auto* p = CreaControllo<QPushButton>(genitore, nome, QString::fromUtf8(testo));
  if (aiuto != nullptr) p->setToolTip(QString::fromUtf8(aiuto));
  return p;
}

}  // namespace

// Builds the grid, the toolbar, the article panel and the connections. The grid comes first
// because the painting hook, the clipboard menu and the event filter all refer to it. No list is
// loaded here: ApriListinoPersonale fills the grid later and reuses the same window for each
// customer.
TFormLiPers::TFormLiPers(QWidget* genitore)
    : FinestraModale(genitore, "TFormLiPers", QStringLiteral("Listini Personali")) {
  StringGrid1 = platform::CreaGriglia(this, "StringGrid1", ColonneListino, 301, 1);
  StringGrid1->ImpostaModifica(true);
  for (int c : {ColLpPrezzo, ColLpSconto, ColLpCosto, ColLpRicarico})
    StringGrid1->ImpostaAllineamento(c, Qt::AlignRight);
  StringGrid1->ImpostaAllineamento(ColLpData, Qt::AlignCenter);
  // Called with the column before the row. Fixed cells keep their own look, and the current cell
  // keeps its background so that it stands out from the striping.
  StringGrid1->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    if (a.fissa) return;
    if (colonna == ColLpCodice || colonna == ColLpDescrizione) a.testo = QColor(0, 0, 128);
    if (colonna == ColLpPrezzo) a.testo = QColor(128, 0, 0);
    if (colonna == ColLpSconto) a.testo = QColor(255, 0, 0);
    // The sign is read from the cell's text: any "-" turns the mark-up red, while a blank or
    // positive one is green.
    if (colonna == ColLpRicarico)
      a.testo = StringGrid1->Cella(colonna, riga).contains(u'-') ? QColor(255, 0, 0) : QColor(0, 128, 0);
    if (!a.corrente) {
      // Odd rows are white and even rows take ColoreRigheAlterne, so row 1 is white and row 2
      // coloured. The price column is then darkened slightly on top of either colour, which keeps
      // the stripes visible in it.
      QColor sfondo = riga % 2 == 1 ? QColor(Qt::white) : QColor::fromRgb(QRgb(ColoreRigheAlterne));
      if (colonna == ColLpPrezzo) sfondo = sfondo.darker(106);
      a.sfondo = sfondo;
    }
  };
  ToolBar1 = CreaControllo<QWidget>(this, "ToolBar1");
  ToolButton_OK = PulsanteListino(ToolBar1, "ToolButton_OK", "   OK   ", "Salva ed esci");
  ToolButton_Esci = PulsanteListino(ToolBar1, "ToolButton_Esci", "Esci", "Annulla");
  ToolButton_Stampa = PulsanteListino(ToolBar1, "ToolButton_Stampa", "Stampa");
  ToolButton_CopiaSu = PulsanteListino(ToolBar1, "ToolButton_CopiaSu", "Copia su",
                                       "Copia gli articoli del dettaglio su file");
  ToolButton_IncollaDa = PulsanteListino(ToolBar1, "ToolButton_IncollaDa", "Incolla da",
                                         "Legge da file gli articoli e l'incolla nel dettaglio");
  ToolButton_Cancella =
      PulsanteListino(ToolBar1, "ToolButton_Cancella", "Cancella", "Cancella riga");
  ToolButton_Azzera = PulsanteListino(ToolBar1, "ToolButton_Azzera", "Azzera");
  ToolButton_InsRiga =
      PulsanteListino(ToolBar1, "ToolButton_InsRiga", "Ins.riga", "Inserisci riga");
  ToolButton_Ricerca = PulsanteListino(ToolBar1, "ToolButton_Ricerca", "Ricerca");
  ToolButton_Ricalcola = PulsanteListino(ToolBar1, "ToolButton_Ricalcola", "Ricalcola");
  ToolButton_Analisi =
      PulsanteListino(ToolBar1, "ToolButton_Analisi", "Analisi", "Analisi P. Nota");
  ToolButton_Calc = PulsanteListino(ToolBar1, "ToolButton_Calc", "Calcolatr.", "Calcolatrice");
  ToolButton_Ordina = PulsanteListino(ToolBar1, "ToolButton_Ordina", "Ordina Listino");
  ToolButton_Trova = PulsanteListino(ToolBar1, "ToolButton_Trova", "Trova");
  ToolButton_Trova->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
  ToolButton_TrovaSucc = PulsanteListino(ToolBar1, "ToolButton_TrovaSucc", "Trova succ.");
  ToolButton_TrovaSucc->setShortcut(QKeySequence(Qt::Key_F3));
  // There is nothing to repeat yet; TrovaClick enables it once a search has found something.
  ToolButton_TrovaSucc->setEnabled(false);
  ToolButton_DatiColonna =
      PulsanteListino(ToolBar1, "ToolButton_DatiColonna", "Modifica dati colonna");
  ToolButton_Appunti = PulsanteListino(ToolBar1, "ToolButton_Appunti", "Appunti");
  ToolButton_Appunti->setMenu(new QMenu(ToolButton_Appunti));
  // Runs after a clipboard command has changed the grid. The text of the current cell is re-read
  // first, so the pasted value is not taken for a typed edit when the cell is left; the derived
  // columns and the panel follow.
  AggiungiVociAppunti(*ToolButton_Appunti->menu(), *StringGrid1, [this] {
    cellaTesto_ = StringGrid1->Cella(cellaColonna_, cellaRiga_);
    RicalcolaListinoGriglia(*StringGrid1);
    AggiornaPannello();
  });
  ToolButton_Articoli = PulsanteListino(ToolBar1, "ToolButton_Articoli", "Articoli");
  ToolButton_Articoli->setMenu(new QMenu(ToolButton_Articoli));
  {
    QMenu& m = *ToolButton_Articoli->menu();
    // Both entries test ArchivioArticoli at the moment of the click, not when the menu is built,
    // and do nothing while it is null.
    m.addAction(QStringLiteral("Inserisci"), this, [] {
      if (ArchivioArticoli != nullptr) InserisciAnagrafica(ArchivioArticoli, true, false, nullptr, false, false);
    })->setObjectName(QStringLiteral("Inserisci1"));
    m.addAction(QStringLiteral("Modifica"), this, [] {
      if (ArchivioArticoli != nullptr) GestioneDati(ArchivioArticoli, 0);
    })->setObjectName(QStringLiteral("Modifica1"));
  }
  ToolBar1->setLayout(platform::LayoutColonna(
      {platform::LayoutRiga({ToolButton_OK, ToolButton_Esci, ToolButton_Stampa, ToolButton_CopiaSu,
                             ToolButton_IncollaDa, ToolButton_Ricerca, ToolButton_Ricalcola,
                             ToolButton_Analisi, platform::Elastico{}}),
       platform::LayoutRiga({ToolButton_Cancella, ToolButton_Azzera, ToolButton_InsRiga,
                             ToolButton_Calc, ToolButton_Ordina, ToolButton_Trova,
                             ToolButton_TrovaSucc, platform::Elastico{}}),
       platform::LayoutRiga({ToolButton_DatiColonna, ToolButton_Appunti, ToolButton_Articoli,
                             platform::Elastico{}})}));
  ImpostaPannello(ToolBar1);

  Label24 = CreaControllo<QLabel>(this, "Label24", QStringLiteral("*Queste colonne non vengono memorizzate"));

  TabSheet1 = CreaControllo<QWidget>(this, "TabSheet1");
  const auto etichetta = [this](const char* nome) { return CreaControllo<QLabel>(TabSheet1, nome); };
  Label1 = etichetta("Label1");
  Label2 = etichetta("Label2");
  Label3 = etichetta("Label3");
  Label4 = etichetta("Label4");
  Label5 = etichetta("Label5");
  Label_Medio = etichetta("Label_Medio");
  Label_CUltimo = etichetta("Label_CUltimo");
  Label_CPenult = etichetta("Label_CPenult");
  Label_CTerzult = etichetta("Label_CTerzult");
  Label_CMedio = etichetta("Label_CMedio");
  Label_Fornitori = etichetta("Label_Fornitori");
  Label15 = etichetta("Label15");
  Label20 = etichetta("Label20");
  Label_UMisura = etichetta("Label_UMisura");
  Label18 = etichetta("Label18");
  // The applied list's name changes while the window is open: room for it from the start.
  Label18->setMinimumWidth(Label18->fontMetrics().horizontalAdvance(QStringLiteral("Listino 99 Prezzo")));
  Button2 = PulsanteListino(TabSheet1, "Button2", "Visualizza articolo");
  const auto titolo = [this](const char* nome, const char* testo) {
    return CreaControllo<QLabel>(TabSheet1, nome, QString::fromUtf8(testo));
  };
  TabSheet1->setLayout(platform::LayoutColonna(
      {platform::LayoutRiga({titolo("Label_tPrezzi", "Prezzi:"), Label1, Label2, Label3, Label4, Label5,
                             titolo("Label_tMedio", "Medio"), Label_Medio, platform::Elastico{}}),
       platform::LayoutRiga({titolo("Label_tCUltimo", "C. Ultimo"), Label_CUltimo,
                             titolo("Label_tCPenult", "C. Penult."), Label_CPenult,
                             titolo("Label_tCTerzult", "C. Terzult."), Label_CTerzult,
                             titolo("Label_tCMedio", "C. Medio"), Label_CMedio, Label20,
                             platform::Elastico{}}),
       platform::LayoutRiga({titolo("Label_tFornitori", "Fornitori:"), Label_Fornitori, Label15,
                             platform::Elastico{}}),
       platform::LayoutRiga({titolo("Label_tUMisura", "U.Misura"), Label_UMisura, Label18,
                             platform::Elastico{}, Button2})}));

  QVBoxLayout* colonna = platform::LayoutFinestra(this, {ToolBar1, StringGrid1, Label24, TabSheet1});
  colonna->setStretchFactor(StringGrid1, 1);
  // The viewport is watched rather than the window because its width is the room the columns
  // really have, without frame or scroll bar.
  StringGrid1->viewport()->installEventFilter(this);
  resize(1000, 640);

  connect(ToolButton_OK, &QPushButton::clicked, this, &TFormLiPers::OKClick);
  connect(ToolButton_Esci, &QPushButton::clicked, this, &TFormLiPers::EsciClick);
  connect(ToolButton_Stampa, &QPushButton::clicked, this, &TFormLiPers::StampaClick);
  connect(ToolButton_CopiaSu, &QPushButton::clicked, this, &TFormLiPers::CopiaSuClick);
  connect(ToolButton_IncollaDa, &QPushButton::clicked, this, &TFormLiPers::IncollaDaClick);
  connect(ToolButton_Cancella, &QPushButton::clicked, this, &TFormLiPers::CancellaClick);
  connect(ToolButton_Azzera, &QPushButton::clicked, this, &TFormLiPers::AzzeraClick);
  connect(ToolButton_InsRiga, &QPushButton::clicked, this, &TFormLiPers::InsRigaClick);
  connect(ToolButton_Ricerca, &QPushButton::clicked, this, &TFormLiPers::RicercaClick);
  connect(ToolButton_Ricalcola, &QPushButton::clicked, this, &TFormLiPers::RicalcolaClick);
  connect(ToolButton_Analisi, &QPushButton::clicked, this, &TFormLiPers::AnalisiClick);
  connect(Button2, &QPushButton::clicked, this, &TFormLiPers::Button2Click);
  connect(ToolButton_Calc, &QPushButton::clicked, this, &TFormLiPers::CalcolatriceClick);
  connect(ToolButton_DatiColonna, &QPushButton::clicked, this, &TFormLiPers::DatiColonnaClick);
  connect(ToolButton_Ordina, &QPushButton::clicked, this, &TFormLiPers::OrdinaClick);
  connect(ToolButton_Trova, &QPushButton::clicked, this, [this] { TrovaClick(true); });
  connect(ToolButton_TrovaSucc, &QPushButton::clicked, this, [this] { TrovaClick(false); });
  // The signal arrives when the current cell has already moved, so the cell being left is known
  // only from the stored position. ConcludiCella must run before the three fields are overwritten,
  // or the edit would be checked against the wrong cell. The panel comes last, as the check may
  // have changed the row.
  connect(StringGrid1, &platform::Griglia::currentCellChanged, this, [this](int riga, int colonna, int, int) {
    ConcludiCella();
    cellaColonna_ = colonna;
    cellaRiga_ = riga;
    cellaTesto_ = StringGrid1->Cella(colonna, riga);
    AggiornaPannello();
  });
  // Qt's signal passes the row first, while Cella and ImpostaCella take the column first. A double
  // click in any column opens the article search, but only on a row whose code is still blank, so
  // that a filled row is not overwritten by it.
  connect(StringGrid1, &platform::Griglia::cellDoubleClicked, this, [this](int riga, int) {
    if (riga >= 1 && StringGrid1->Cella(ColLpCodice, riga).trimmed().isEmpty()) RicercaClick();
  });
  StringGrid1->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) { return TastoGriglia(tasto); };
}

// Only reacts to the resize and then hands the event on to the base class, so the grid still
// receives it.
bool TFormLiPers::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto == StringGrid1->viewport() && evento->type() == QEvent::Resize) LarghezzeColonne();
  return FinestraModale::eventFilter(oggetto, evento);
}

// The seven fixed fractions add up to 0.53. With a viewport 1000 pixels wide they take 530 and the
// description gets 1000 − 530 − 2 = 468. On a narrow grid the minimums apply (20 pixels, 60 for
// the description), and the columns may then be wider than the viewport.
void TFormLiPers::LarghezzeColonne() {
  // Column widths as fractions of the grid's width; the description takes the rest.
  static constexpr double frazioni[ColonneListino] = {0.03, 0.13, 0.0, 0.08, 0.06, 0.08, 0.08, 0.07};
  const int larghezza = StringGrid1->viewport()->width();
  int usata = 0;
  for (int c = 0; c < ColonneListino; ++c) {
    if (c == ColLpDescrizione) continue;
    const int l = std::max(20, static_cast<int>(larghezza * frazioni[c]));
    StringGrid1->ImpostaLarghezzaColonna(c, l);
    usata += l;
  }
  StringGrid1->ImpostaLarghezzaColonna(ColLpDescrizione, std::max(60, larghezza - usata - 2));
}

// Checks the cell last entered if its text differs from the one it had on entry. The number
// column, the heading row and a position beyond the current row count are ignored, which also
// covers the state before any cell was entered. The text is read again after the check because the
// check may rewrite it; a second call in a row therefore finds no difference and does nothing.
void TFormLiPers::ConcludiCella() {
  const int c = cellaColonna_;
  const int r = cellaRiga_;
  if (c < 1 || r < 1 || r >= StringGrid1->rowCount()) return;
  if (StringGrid1->Cella(c, r) == cellaTesto_) return;
  ControllaCellaListino(*StringGrid1, c, r, TipoDoc);
  cellaTesto_ = StringGrid1->Cella(c, r);
}

// Enter moves through the row as in data entry: code, price, discount, date, cost, mark-up, then
// the code of the next row. The description is skipped because it comes from the article. On the
// last column of the last row the cell stays where it is. The result is true when the key was
// handled here.
bool TFormLiPers::TastoGriglia(int tasto) {
  if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter) return false;
  // The open editor must first put its text into the cell, otherwise ConcludiCella would still see
  // the old text. The move below calls ConcludiCella again through currentCellChanged, by then
  // without effect.
  StringGrid1->ConcludiModifica();
  ConcludiCella();
  const int riga = StringGrid1->currentRow();
  const int colonna = StringGrid1->currentColumn();
  if (colonna == ColLpCodice)
    StringGrid1->setCurrentCell(riga, ColLpPrezzo);
  else if (colonna < ColonneListino - 1)
    StringGrid1->setCurrentCell(riga, colonna + 1);
  else if (riga + 1 < StringGrid1->rowCount())
    StringGrid1->setCurrentCell(riga + 1, ColLpCodice);
  return true;
}

// Shows the article whose code stands in the current row. On the heading row, or when the code is
// not found, articolo is null; it is passed on as such to fill each label, and the button that
// opens the article is hidden.
void TFormLiPers::AggiornaPannello() {
  const int r = StringGrid1->currentRow();
  const ELEM* articolo = r >= 1 ? CercaArticoloCodice(StringGrid1->Cella(ColLpCodice, r).trimmed(), 1) : nullptr;
  QLabel* prezzi[] = {Label1, Label2, Label3, Label4, Label5};
  // The five price labels take the article's consecutive fields 6 to 10.
  for (int i = 0; i < 5; ++i) prezzi[i]->setText(TestoCampoArticolo(articolo, 6 + i));
  Label_Medio->setText(TestoCampoArticolo(articolo, 36));
  Label_CUltimo->setText(TestoCampoArticolo(articolo, 28));
  Label_CPenult->setText(TestoCampoArticolo(articolo, 29));
  Label_CTerzult->setText(TestoCampoArticolo(articolo, 30));
  Label_CMedio->setText(TestoCampoArticolo(articolo, 31));
  QStringList fornitori;
  // Blank supplier fields are left out before joining, so no double spaces appear between the
  // remaining ones.
  for (int campo : {24, 25, 26})
    if (const QString t = TestoCampoArticolo(articolo, campo); !t.isEmpty()) fornitori << t;
  Label_Fornitori->setText(fornitori.join(QLatin1Char(' ')));
  Label20->setText(TestoCampoArticolo(articolo, 52));
  Label15->setText(TestoCampoArticolo(articolo, 23));
  Label_UMisura->setText(TestoCampoArticolo(articolo, 4));
  Label18->setText(NomeListino(ListinoApplicato, false));
  Button2->setVisible(articolo != nullptr);
}

// Saves nothing itself: it closes the pending edit, sets the flag and leaves the rebuilding and
// saving to ApriListinoPersonale. The edit has to be concluded before accept(), since
// ModificaListinoAttiva goes false once the window closes and cell checks no longer run.
void TFormLiPers::OKClick() {
  StringGrid1->ConcludiModifica();
  ConcludiCella();
  ListinoConfermato = true;
  accept();
}

// The grid's changes are dropped simply by not being copied back; the false flag also ends the
// round when several customers were chosen.
void TFormLiPers::EsciClick() {
  ListinoConfermato = false;
  reject();
}

// The printout is bounded by the last row with a code, so the spare rows at the bottom do not
// appear, and it covers columns 0 to 7, including those that are not stored.
void TFormLiPers::StampaClick() {
  QString titolo;
  PrefissoDataStampa(titolo);
  QString configurazione;
  ServiziVicini().StampaTesto(TabellaDaGriglia(*StringGrid1), 0, titolo + windowTitle(),
                              configurazione, 0, UltimaRigaListino(*StringGrid1), 0,
                              ColonneListino - 1);
}

// A cell still being typed is concluded first so that its value reaches the file. The chosen path
// comes back in the global NomeFileScelto; cancelling the choice leaves everything as it was.
void TFormLiPers::CopiaSuClick() {
  StringGrid1->ConcludiModifica();
  ConcludiCella();
  if (!ScegliFile(QStringLiteral("Salvare su..."), QString(), QString(), SceltaFileSalva,
                  QStringLiteral("Lista Articoli|*.Lac"), QStringLiteral("Lac"), DirArchivi))
    return;
  QString errore;
  if (!platform::SalvaRigheTesto(NomeFileScelto, RigheFileListino(*StringGrid1), &errore))
    MostraErrore(QStringLiteral("Il file ") + NomeFileScelto +
                 QStringLiteral(" non può essere scritto: ") + errore);
}

// Adds to the list rather than replacing it: a file of 21 lines gives 3 more rows. If the choice
// is cancelled or the file can't be read, the grid stays unchanged.
void TFormLiPers::IncollaDaClick() {
  if (!ScegliFile(QStringLiteral("Incollare da..."), QString(), QString(), 0,
                  QStringLiteral("Lista Articoli|*.Lac"), QStringLiteral("Lac"), DirArchivi))
    return;
  QStringList righe;
  if (!platform::LeggiRigheTesto(NomeFileScelto, righe)) return;
  IncollaRigheListino(*StringGrid1, righe);
  cellaTesto_ = StringGrid1->Cella(cellaColonna_, cellaRiga_);
  // Description, cost and mark-up also come with the file, but are worked out again from the
  // articles in the present archive.
  RicalcolaListinoGriglia(*StringGrid1);
}

// Blanks the row without closing the gap: the rows below stay in place and the row keeps its
// number. Re-reading cellaTesto_ prevents the blank from counting as an edit.
void TFormLiPers::CancellaClick() {
  const int r = StringGrid1->currentRow();
  if (r < 1) return;
  for (int c = ColLpCodice; c < ColonneListino; ++c) StringGrid1->ImpostaCella(c, r, QString());
  cellaTesto_ = StringGrid1->Cella(cellaColonna_, cellaRiga_);
}

void TFormLiPers::AzzeraClick() {
  if (!Conferma(QStringLiteral("Confermi la cancellazione di tutte le righe"))) return;
  platform::SvuotaRigheGriglia(*StringGrid1, 1);
  // The row numbers are ordinary cell texts, so they are written again for all rows after the
  // emptying.
  for (int r = 1; r < StringGrid1->rowCount(); ++r)
    StringGrid1->ImpostaCella(ColLpNumero, r, QString::number(r));
  // Must come before setCurrentCell: moving the cell runs ConcludiCella, which would otherwise
  // compare the emptied cell with its old text and check it as an edit.
  cellaTesto_.clear();
  StringGrid1->setCurrentCell(1, ColLpCodice);
  // Called explicitly because no currentCellChanged is sent when the cell at row 1 was already the
  // current one.
  AggiornaPannello();
}

// Opens a blank row at the current position by shifting the rows from there on down by one. The
// row count does not change; the shift uses the spare rows at the bottom.
void TFormLiPers::InsRigaClick() {
  const int r = StringGrid1->currentRow();
  if (r < 1) return;
  platform::AggiornamentoGriglia blocco(*StringGrid1);
  // Runs from the bottom up so that each row is copied before it is overwritten. With r = 3, row 5
  // takes row 4, then row 4 takes row 3, and row 3 is blanked; going downwards would repeat row 3
  // in every row below it.
  for (int i = StringGrid1->rowCount() - 1; i > r; --i)
    for (int c = ColLpCodice; c < ColonneListino; ++c)
      StringGrid1->ImpostaCella(c, i, StringGrid1->Cella(c, i - 1));
  for (int c = ColLpCodice; c < ColonneListino; ++c) StringGrid1->ImpostaCella(c, r, QString());
  for (int i = 1; i < StringGrid1->rowCount(); ++i)
    StringGrid1->ImpostaCella(ColLpNumero, i, QString::number(i));
  cellaTesto_ = StringGrid1->Cella(cellaColonna_, cellaRiga_);
}

// Inserts the articles chosen in the search from the current row on, or from row 1 when no data
// row is current. TipoDoc decides which price list the proposed prices come from.
void TFormLiPers::RicercaClick() {
  RecArchivio* a = ArchivioArticoli;
  if (a == nullptr) return;
  if (!RicercaElementi(a, NomeElementiArchivio(a) + QStringLiteral(" da inserire"), false, false,
                       false, false, false, false))
    return;
  InserisciArticoliSelezionati(*StringGrid1, std::max(1, StringGrid1->currentRow()), TipoDoc);
  // The whole stored position is taken again, not just the text, so that it matches the grid's
  // current cell even if the insertion moved it.
  cellaColonna_ = StringGrid1->currentColumn();
  cellaRiga_ = StringGrid1->currentRow();
  cellaTesto_ = StringGrid1->Cella(cellaColonna_, cellaRiga_);
  AggiornaPannello();
}

void TFormLiPers::RicalcolaClick() {
  RicalcolaListinoGriglia(*StringGrid1);
}

// Narrowed to the customer being edited, through Clienti and Cliente, which ApriListinoPersonale
// must have set. Without a data row the article code is passed empty.
void TFormLiPers::AnalisiClick() {
  const int r = StringGrid1->currentRow();
  // From the main menu (type 0) the list is opened outside any document.
  VisualizzaMovimentiArticoloPerTipo(
      TipoDoc != 0 ? std::optional<int>(TipoDoc) : std::nullopt,
      r >= 1 ? StringGrid1->Cella(ColLpCodice, r).trimmed() : QString(),
      PrimoCampoElemento(Clienti, Cliente), 1);
}

// Looks the article up again from the row's code instead of keeping a pointer from the panel, so a
// code changed in the meantime is respected.
void TFormLiPers::Button2Click() {
  const int r = StringGrid1->currentRow();
  ELEM* articolo = r >= 1 ? CercaArticoloCodice(StringGrid1->Cella(ColLpCodice, r).trimmed(), 1) : nullptr;
  if (articolo != nullptr) GestioneElemento(ArchivioArticoli, articolo, 1, 0, false);
}

// Reduces the user's choice to the customers that have a personal list by rewriting ValidoSel on
// the archive's elements. If 5 customers are chosen and 2 have a list, only those 2 stay marked
// and are listed; if none has one, a message appears and nothing is printed.
void StampaClientiConListino(RecArchivio* archivio) {
  if (archivio == nullptr) return;
  if (!RicercaElementi(archivio, QStringLiteral("Il listino personalizzato del Cliente ..."), false,
                       false, false, false, false, false))
    return;
  bool qualcuno = false;
  for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc) {
    // Elements that were not chosen are skipped, so a customer with a list never enters the
    // printout unless the user picked it.
    if (!e->ValidoSel) continue;
    e->ValidoSel = EsisteListinoPersonale(e->CodiceInt);
    qualcuno = qualcuno || e->ValidoSel;
  }
  if (!qualcuno) {
    Avvisa(QStringLiteral("Non vi sono Listini Personali per i clienti selezionati"));
    return;
  }
  // The listing of the customers left chosen: asking for the elements again would replace
  // the choice just made.
  StampaAnagrafica(archivio, 3);
}

// Writes the calculator's result into the current cell. cellaTesto_ is deliberately not refreshed
// in between: it still holds the former text, so ConcludiCella sees the result as an edit and
// checks it like a typed value.
void TFormLiPers::CalcolatriceClick() {
  const int r = StringGrid1->currentRow();
  const int c = StringGrid1->currentColumn();
  if (r < 1 || c < 1) return;
  StringGrid1->ImpostaCella(c, r, ApriCalcolatrice(StringGrid1->Cella(c, r), true));
  ConcludiCella();
}

// Applies a bulk change to the current column, down to the last row with a code. Price, discount
// and cost use their configured formats; the other columns keep format 1.
void TFormLiPers::DatiColonnaClick() {
  StringGrid1->ConcludiModifica();
  ConcludiCella();
  const int c = StringGrid1->currentColumn();
  int formato = 1;
  if (c == ColLpPrezzo) formato = CodFormatoPrezzi;
  if (c == ColLpSconto) formato = CodFormatoPerc;
  if (c == ColLpCosto) formato = CodFormatoCosti;
  ColonneTesto testi;
  // These columns are declared as text; the discount is among them because it holds a chain of
  // discounts, not a single number.
  for (int t : {ColLpCodice, ColLpDescrizione, ColLpSconto, ColLpData}) testi.set(std::size_t(t));
  const bool fatto = ModificaRapidaColonna(*StringGrid1, formato, UltimaRigaListino(*StringGrid1), testi);
  cellaTesto_ = StringGrid1->Cella(cellaColonna_, cellaRiga_);
  if (fatto) AggiornaPannello();
}

// Sorts rows 1 to the last one with a code; the spare rows stay below. The proposed column is the
// current one, but at least 1, so never the row number.
void TFormLiPers::OrdinaClick() {
  StringGrid1->ConcludiModifica();
  ConcludiCella();
  const int ultima = UltimaRigaListino(*StringGrid1);
  if (ultima < 1) return;
  ServiziVicini().OrdinaGriglia(*StringGrid1, QStringLiteral("Ordina ") + windowTitle(), 1, ultima,
                                std::max(1, StringGrid1->currentColumn()));
  // Sorting puts other rows under an unmoved cursor. If the cell showed "A10" and now shows "B20",
  // keeping the old text would make the next move treat "B20" as typed.
  cellaTesto_ = StringGrid1->Cella(cellaColonna_, cellaRiga_);
}

// chiedi is true for a new search and false for repeating the last one. The lower bound of 1 keeps
// the row range valid when the list is empty.
void TFormLiPers::TrovaClick(bool chiedi) {
  const bool trovata =
      CercaFraseGriglia(chiedi, *StringGrid1, 1, std::max(1, UltimaRigaListino(*StringGrid1)));
  ToolButton_TrovaSucc->setEnabled(trovata);
}

// Opens the list of one customer (singolo) or of those chosen in a search, one after the other. It
// returns false without opening anything if the archive is null, an access check fails or the
// search is cancelled. Otherwise the result is the answer given in the last window shown, or false
// if none was shown.
bool ApriListinoPersonale(RecArchivio* archivio, ELEM* elemento, bool singolo, int tipoDoc) {
  if (archivio == nullptr || !ControllaAccesso(12, false, true) ||
      !ControllaAccesso(ModuloAccessoArchivio(archivio->TipoArc7), false, true))
    return false;
  if (!singolo && !RicercaElementi(archivio, QStringLiteral("Il listino personalizzato del Cliente ..."),
                                   false, false, false, false, false, false))
    return false;
  ListinoApplicato = 1;
  ListinoConfermato = false;
  // The choice is collected before the first window opens, so later changes to ValidoSel do not
  // affect the round. Only pointers are kept: the elements must stay in existence until the loop
  // ends.
  std::vector<ELEM*> clienti;
  if (singolo) {
    if (elemento != nullptr) clienti.push_back(elemento);
  } else {
    for (ELEM* e = archivio->PE; e != nullptr; e = e->Psucc)
      if (e->ValidoSel) clienti.push_back(e);
  }
  {
    TFormLiPers finestra;
    finestra.Clienti = archivio;
    finestra.TipoDoc = tipoDoc;
    for (ELEM* cliente : clienti) {
      const QString blocco = NomeFileElemento(QStringLiteral("LisPer"), archivio->TipoArc7, cliente->CodiceInt);
      // The lock is taken before loading and released after saving, so the list can't be changed
      // under the same lock in between. A customer whose lock is not obtained is skipped and the
      // round goes on with the next.
      if (!BloccaArchivio(blocco, QStringLiteral("Listini Personalizzati"))) continue;
      finestra.Cliente = cliente;
      CaricaListinoPersonale(cliente->CodiceInt, true);
      // Field 21 of the customer gives the price list whose prices are proposed; anything below 1
      // becomes 1. It is set before the panel is refreshed because the panel shows that list's
      // name.
      ListinoApplicato = std::max(1, ConvertiIntero(LeggiCampoElementoNumPulito(archivio, cliente, 21)));
      RiempiGrigliaListino(*finestra.StringGrid1, 300);
      QString caption;
      PrefissoCaption(QStringLiteral("Listino Personalizzato di: ") + NomeCittaElemento(archivio, cliente),
                      caption);
      finestra.setWindowTitle(caption);
      finestra.AggiornaPannello();
      // Cleared for each customer: a window closed by other means than its buttons then counts as
      // not confirmed, and the OK given for the previous customer can't save this one.
      ListinoConfermato = false;
      // True only around the modal display, so filling the grid beforehand does not set off cell
      // checks.
      ModificaListinoAttiva = true;
      platform::MostraModale(finestra);
      ModificaListinoAttiva = false;
      if (ListinoConfermato) {
        RicostruisciListinoDaGriglia(*finestra.StringGrid1);
        SalvaListinoPersonale(cliente->CodiceInt);
      }
      SbloccaArchivio(blocco);
      // Leaving without OK ends the round. With four customers, OK on the first and "Esci" on the
      // second, the first stays saved, the other two are not shown and the result is false.
      if (singolo || !ListinoConfermato) break;
    }
  }
  // The loaded list is shared state outside the window; it is emptied once the round is over,
  // whether or not anything was saved.
  SvuotaListinoPersonale();
  return ListinoConfermato;
}

}  // namespace qo

/*
 * Shows the table of standard registrations, lets the user filter or edit it, and hands the chosen
 * row back as text. The file is read once into two grids: a hidden one that keeps the rows as read
 * and a visible one rebuilt from it at each filter. The switch to edit mode fills the visible grid
 * with the whole table again, because OK then writes that grid to the file. The general table
 * commands (print, move, clear, sort, search) are connected by a separate function that works on
 * any grid given to it.
 */
#include "cashjournal/standard_registrations_window.h"

#include "cashjournal/active_account.h"
#include "cashjournal/movement_codes.h"
#include "cashjournal/movement_codes_window.h"
#include "cashjournal/posting.h"
#include "foundation/dates/dates.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/grids/text_table.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/grid_sort_window.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace qo {

namespace {

using platform::CreaControllo;

constexpr int ColonneRegistrazioni = 6;
// Smallest number of rows under the heading; the grid itself has one more.
constexpr int RigheIniziali = 300;
constexpr int RigheScorta = 30;

// The grid's column order, which is not the order of the struct or of the text: the date comes
// first and the annotation third. The titles and Righe must follow the same order.
QStringList Celle(const RegistrazioneStandard& r) {
  return {r.Data, r.Codice, r.Annotazione, r.Entrate, r.Uscite, r.Commento};
}

}  // namespace

// Both grids get the same columns so that rows can pass from one to the other. The hidden one
// starts with the heading row alone and grows when it is filled.
void ControlliTabellaFile::CreaTabellaFile(QWidget* finestra, int colonne, int righe) {
  StringGrid1 = new platform::Griglia(finestra, "StringGrid1", colonne, righe, 1, 0);
  StringGrid2_Letto = new platform::Griglia(finestra, "StringGrid2_Letto", colonne, 1, 1, 0);
  StringGrid2_Letto->setVisible(false);
  Edit_Cerca = CreaControllo<QLineEdit>(finestra, "Edit_Cerca");
  Edit_Cerca->setPlaceholderText(QStringLiteral("Cerca ..."));
  Button_ContRic = CreaControllo<QPushButton>(finestra, "Button_ContRic", QStringLiteral("Filtra"));
  Button_ContRic->setToolTip(QStringLiteral("Applica il filtro “Cerca” sui dati visualizzati"));
  ComboBox_Ric = CreaControllo<QComboBox>(finestra, "ComboBox_Ric");
  ComboBox_Ric->setEditable(true);
  ComboBox_Ric->setToolTip(QStringLiteral("Consente di ricercare un valore in tabella"));
  JvXPButton_Ric = CreaControllo<QPushButton>(finestra, "JvXPButton_Ric", QStringLiteral(">>"));
  JvXPButton_Ric->setToolTip(QStringLiteral("Consente di continuare la ricerca"));
}

// The handlers keep their own copy of c, since the caller may pass a temporary. The grid and the
// search controls are only referred to, so they must live as long as finestra.
void CollegaComandiTabellaFile(QDialog& finestra, ControlliTabellaFile& t,
                               const ComandiTabellaFile& c) {
  platform::Griglia& g = *t.StringGrid1;
  QObject::connect(c.stampa, &QPushButton::clicked, &finestra, [&finestra, &g, c] {
    QString titolo;
    PrefissoDataStampa(titolo);
    QString configurazione;
    // The print service is optional and is tested before use. The last used row is worked out at
    // the click, so the printout follows the current contents.
    if (ServiziVicini().StampaTesto)
      ServiziVicini().StampaTesto(TabellaDaGriglia(g), 0, titolo + finestra.windowTitle(),
                                  configurazione, 1,
                                  UltimaRigaUsata(g, c.primaColonna, c.ultimaColonna), 0, -1);
  });
  // Swaps the current row with its neighbour and follows it with the selection, so that repeated
  // clicks carry the same row along. Row 1 cannot go up, as row 0 is the heading, and the last row
  // cannot go down.
  const auto sposta = [&g](int verso) {
    const int riga = g.currentRow();
    const int altra = riga + verso;
    if (riga < 1 || altra < 1 || altra >= g.rowCount()) return;
    g.Modello().ScambiaRighe(riga, altra);
    g.setCurrentCell(altra, g.currentColumn());
  };
  QObject::connect(c.su, &QPushButton::clicked, &finestra, [sposta] { sposta(-1); });
  QObject::connect(c.giu, &QPushButton::clicked, &finestra, [sposta] { sposta(1); });
  QObject::connect(c.cancellaRiga, &QPushButton::clicked, &finestra, [&g] {
    const int riga = g.currentRow();
    // Blanks the cells and leaves the row in place, so the rows below do not move. The test on
    // riga keeps the heading intact.
    for (int k = 0; k < g.columnCount() && riga >= 1; ++k) g.ImpostaCella(k, riga, QString());
  });
  QObject::connect(c.azzera, &QPushButton::clicked, &finestra, [&g] {
    if (PoniDomanda(
            QString(),
            QStringLiteral("Confermi la cancellazione di tutti i dati contenuti nella Tabella?"),
            false, false) == 1)
      SvuotaRigheGriglia(g, 1);
  });
  QObject::connect(c.incollaColonna, &QPushButton::clicked, &finestra, [&g] {
    // Without a valid current cell the paste starts at row 1, column 0, so it never overwrites the
    // heading.
    IncollaInColonna(g, std::max(g.currentRow(), 1), std::max(g.currentColumn(), 0));
  });
  QObject::connect(c.ordina, &QPushButton::clicked, &finestra, [&finestra, &g, c] {
    // The sort covers only the rows up to the last used one, which keeps the spare rows at the end
    // out of it.
    OrdinaGriglia(g, QStringLiteral("Ordina ") + finestra.windowTitle(), QString(),
                  std::max(g.currentColumn(), 0), 0, 1,
                  UltimaRigaUsata(g, c.primaColonna, c.ultimaColonna), 1, 0, 0, false);
  });
  QComboBox* ricerca = t.ComboBox_Ric;
  QPushButton* avanti = t.JvXPButton_Ric;
  // Typing searches again from row 1, while ">>" goes on from the row after the current one. The
  // result of each search enables or disables ">>".
  const auto cerca = [&g, ricerca, avanti](int rigaInizio) {
    int colonna = 0;
    avanti->setEnabled(CercaTestoGriglia(1, 0, rigaInizio, *ricerca, g, colonna, 0));
  };
  QObject::connect(ricerca, &QComboBox::editTextChanged, &finestra, [cerca] { cerca(1); });
  QObject::connect(avanti, &QPushButton::clicked, &finestra,
                   [&g, cerca] { cerca(g.currentRow() + 1); });
}

// Returns the positions of the matching rows in ascending order, so that the caller can pick the
// original records. The break keeps a row with several matching cells from being listed twice. An
// empty filter accepts every row that has at least one cell.
QList<qsizetype> RigheConFiltro(const QList<QStringList>& righe, const QString& filtro) {
  const QString cercato = filtro.toUpper();
  QList<qsizetype> trovate;
  for (qsizetype i = 0; i < righe.size(); ++i)
    for (const QString& cella : righe.at(i))
      if (cercato.isEmpty() || cella.toUpper().contains(cercato)) {
        trovate.append(i);
        break;
      }
  return trovate;
}

// Loads the table and opens it in view mode: the edit commands exist from the start but stay
// hidden until ImpostaModifica. The signals are connected last, so filling the grids does not
// trigger these handlers.
TFormTabSch::TFormTabSch(QWidget* genitore, const QString& titolo, const QString& percorso)
    : FinestraModale(genitore, "TFormTabSch", QStringLiteral("Tabella ...")), Percorso(percorso) {
  CreaTabellaFile(this, ColonneRegistrazioni, RigheIniziali + 1);
  StringGrid1->ImpostaAltezzaRighe(16);
  Button1 = CreaControllo<QPushButton>(this, "Button1", QStringLiteral("Modifica"));
  Button1->setToolTip(QStringLiteral("Consente la modifica dei dati in tabella"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Stampa"));
  BitBtn4 = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Codici"));
  BitBtn4->setToolTip(QStringLiteral("Visualizza i Codici Movimento"));
  BitBtn6 = CreaControllo<QPushButton>(this, "BitBtn6", QStringLiteral("Importa"));
  BitBtn6->setToolTip(QStringLiteral("Consente di importare i dati da un’altra tabella"));
  Button_Canc = CreaControllo<QPushButton>(this, "Button_Canc", QStringLiteral("Riga"));
  Button_Canc->setToolTip(QStringLiteral("Cancella i dati sulla riga attiva"));
  Button_azz = CreaControllo<QPushButton>(this, "Button_azz", QStringLiteral("Azzera"));
  Button_IncCol = CreaControllo<QPushButton>(this, "Button_IncCol", QStringLiteral("Incolla col."));
  Button_Ordina = CreaControllo<QPushButton>(this, "Button_Ordina", QStringLiteral("Ordina"));
  JvXPButton_su = CreaControllo<QPushButton>(this, "JvXPButton_su", QStringLiteral("Su"));
  JvXPButton_giu = CreaControllo<QPushButton>(this, "JvXPButton_giu", QStringLiteral("Giù"));
  auto* pannello =
      Contenitore(platform::LayoutRiga({Edit_Cerca, Button_ContRic, ComboBox_Ric, JvXPButton_Ric,
                                        platform::Elastico{}, BitBtn3, Button1, BitBtn1, BitBtn2}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(
      this, {platform::LayoutRiga({BitBtn4, JvXPButton_su, JvXPButton_giu, Button_Canc, Button_azz,
                                   Button_IncCol, Button_Ordina, BitBtn6, platform::Elastico{}}),
             StringGrid1, StringGrid2_Letto, pannello});
  resize(860, 480);

  const QStringList titoli = {SchedaUnicaOk ? QStringLiteral("data") : QStringLiteral("gg"),
                              QStringLiteral("Codice"),
                              QStringLiteral("Annotazione"),
                              QStringLiteral("Entrate"),
                              QStringLiteral("Uscite"),
                              QStringLiteral("Commento")};
  // The headings are written once for each grid; Mostra clears from row 1 and leaves them alone.
  StringGrid1->Modello().ImpostaRiga(0, titoli);
  StringGrid2_Letto->Modello().ImpostaRiga(0, titoli);
  const QList<RegistrazioneStandard> righe = CaricaTabellaRegistrazioni(Percorso);
  Mostra(*StringGrid2_Letto, righe);
  Mostra(*StringGrid1, righe);
  const int larghezze[ColonneRegistrazioni] = {50, 70, 330, 100, 100, 180};
  for (int c = 0; c < ColonneRegistrazioni; ++c)
    StringGrid1->ImpostaLarghezzaColonna(c, larghezze[c]);
  for (int c : {3, 4}) StringGrid1->ImpostaAllineamento(c, Qt::AlignRight);
  ImpostaAspettoGriglia(*StringGrid1);
  StringGrid1->ImpostaModifica(false);
  for (QWidget* w :
       std::initializer_list<QWidget*>{BitBtn6, Button_Canc, BitBtn4, JvXPButton_su, JvXPButton_giu,
                                       Button_azz, Button_IncCol, ComboBox_Ric, JvXPButton_Ric})
    w->setVisible(false);
  QString caption;
  PrefissoCaption(titolo, caption);
  setWindowTitle(caption);
  StringGrid1->setCurrentCell(1, 0);
  Edit_Cerca->setFocus();

  connect(Edit_Cerca, &QLineEdit::textChanged, this, &TFormTabSch::Filtra);
  connect(Button_ContRic, &QPushButton::clicked, this, &TFormTabSch::Filtra);
  connect(Button1, &QPushButton::clicked, this, &TFormTabSch::ImpostaModifica);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormTabSch::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  // Columns 1 and 2, code and annotation, decide which row is the last used one.
  // RegistrazioneUsata looks at the same two fields when saving.
  CollegaComandiTabellaFile(*this, *this,
                            {BitBtn3, JvXPButton_su, JvXPButton_giu, Button_Canc, Button_azz,
                             Button_IncCol, Button_Ordina, 1, 2});
  connect(BitBtn4, &QPushButton::clicked, this, &TFormTabSch::ScegliCodice);
  connect(BitBtn6, &QPushButton::clicked, this, [this] {
    const QString file = platform::Porta().ScegliFileDaAprire(QStringLiteral("Tabella da copiare"),
                                                              QFileInfo(Percorso).absolutePath(),
                                                              QStringLiteral("Tabelle (*.tab)"));
    // The imported rows replace those in the visible grid. The table's own file changes only with
    // OK, so "Annulla" still discards the import.
    if (!file.isEmpty()) Mostra(*StringGrid1, CaricaTabellaRegistrazioni(file));
  });
  connect(StringGrid1, &platform::Griglia::currentCellChanged, this, [this](int riga) {
    // The limits match those of the move command: with 301 grid rows, "Su" is off at row 1 and
    // "Giù" at row 300.
    JvXPButton_su->setEnabled(riga > 1);
    JvXPButton_giu->setEnabled(riga < StringGrid1->rowCount() - 1);
  });
  connect(StringGrid1, &platform::Griglia::cellDoubleClicked, this, [this](int riga, int) {
    if (riga >= 1) BitBtn1Click();
  });
  // In edit mode Enter and Tab both complete the cell being left. Enter also chooses the next cell
  // and returns true; Tab returns false after the completion, as do all the keys not treated here.
  StringGrid1->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    if (!Modifica) return false;
    const bool invio = tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
    if (!invio && tasto != Qt::Key_Tab) return false;
    // The edit is closed first, because the completion steps read the text from the grid cell.
    StringGrid1->ConcludiModifica();
    CompletaCellaGriglia(*StringGrid1, 1);
    const int riga = StringGrid1->currentRow();
    const int colonna = StringGrid1->currentColumn();
    if (colonna == 1) CompletaCodice(riga);
    if (!invio) return false;
    // Enter goes right through the six columns and then to the start of the next row: from row 7,
    // column 5 to row 8, column 0. In the last cell of the grid it stays put.
    if (colonna + 1 < ColonneRegistrazioni)
      StringGrid1->setCurrentCell(riga, colonna + 1);
    else if (riga + 1 < StringGrid1->rowCount())
      StringGrid1->setCurrentCell(riga + 1, 0);
    return true;
  };
}

// Reads the columns back into the order of the struct. Blank rows before the last used one are
// kept, so grid row r is always item r - 1; ApriTabellaRegistrazioni relies on this.
QList<RegistrazioneStandard> TFormTabSch::Righe(const platform::Griglia& griglia) const {
  QList<RegistrazioneStandard> righe;
  const int ultima = UltimaRigaUsata(griglia, 1, 2);
  for (int r = 1; r <= ultima; ++r)
    righe.append({griglia.Cella(2, r), griglia.Cella(0, r), griglia.Cella(1, r),
                  griglia.Cella(3, r), griglia.Cella(4, r), griglia.Cella(5, r)});
  return righe;
}

// Sizes the grid and then clears it before filling, or rows of a longer earlier view would remain
// below. With 5 rows the grid gets max(300, 35) + 1 = 301 rows, with 290 it gets max(300, 320) + 1
// = 321.
void TFormTabSch::Mostra(platform::Griglia& griglia, const QList<RegistrazioneStandard>& righe) {
  platform::AggiornamentoGriglia blocco(griglia);
  // The grid keeps 30 spare rows after the table.
  griglia.setRowCount(std::max(RigheIniziali, int(righe.size()) + RigheScorta) + 1);
  SvuotaRigheGriglia(griglia, 1);
  for (qsizetype i = 0; i < righe.size(); ++i)
    griglia.Modello().ImpostaRiga(int(i) + 1, Celle(righe.at(i)));
}

// Starts from the hidden grid each time and not from the rows in view, so shortening or emptying
// the text brings rows back.
void TFormTabSch::Filtra() {
  const QList<RegistrazioneStandard> tutte = Righe(*StringGrid2_Letto);
  QList<QStringList> celle;
  for (const RegistrazioneStandard& r : tutte) celle.append(Celle(r));
  QList<RegistrazioneStandard> trovate;
  for (const qsizetype i : RigheConFiltro(celle, Edit_Cerca->text())) trovate.append(tutte.at(i));
  Mostra(*StringGrid1, trovate);
}

// Nothing here switches the mode off again: it lasts until the window closes.
void TFormTabSch::ImpostaModifica() {
  Modifica = true;
  StringGrid1->ImpostaModifica(true);
  for (QWidget* w :
       std::initializer_list<QWidget*>{BitBtn6, Button_Canc, BitBtn4, JvXPButton_su, JvXPButton_giu,
                                       Button_azz, Button_IncCol, ComboBox_Ric, JvXPButton_Ric})
    w->setVisible(true);
  Edit_Cerca->setVisible(false);
  Button_ContRic->setVisible(false);
  Button1->setVisible(false);
  // Drops the effect of a filter. OK saves the rows of this grid, and those filtered out would
  // otherwise be lost from the file.
  Mostra(*StringGrid1, Righe(*StringGrid2_Letto));
  // Places the cursor on the first free row: after 12 used rows it is row 13. The minimum keeps it
  // inside the grid when the table is full.
  StringGrid1->setCurrentCell(
      std::min(UltimaRigaUsata(*StringGrid1, 1, 2) + 1, StringGrid1->rowCount() - 1), 0);
  ComboBox_Ric->setFocus();
}

// Writes the normalised code back, then looks up its description only when the annotation is
// blank, so a text typed by the user is not replaced.
void TFormTabSch::CompletaCodice(int riga) {
  if (riga < 1) return;
  const QString codice = NormalizzaCodMov(StringGrid1->Cella(1, riga), true);
  StringGrid1->ImpostaCella(1, riga, codice);
  if (TestoVuoto(StringGrid1->Cella(2, riga)) && !codice.trimmed().isEmpty())
    StringGrid1->ImpostaCella(2, riga,
                              TogliParentesiQuadre(DescrizioneCodMovLista(codice)).trimmed());
}

void TFormTabSch::ScegliCodice() {
  const int riga = StringGrid1->currentRow();
  const QString codice = ScegliCodMov(true, true, false);
  // The code list is emptied and read again from the account's file whether or not a code was
  // chosen, so that later lookups use its current contents.
  SvuotaCodiciMov();
  CaricaCodiciMov(PercorsoCodiciMov(), true);
  if (riga < 1 || codice.isEmpty()) return;
  StringGrid1->ImpostaCella(1, riga, codice);
  if (TestoVuoto(StringGrid1->Cella(2, riga)))
    StringGrid1->ImpostaCella(2, riga, TogliParentesiQuadre(DescrCodMovScelto).trimmed());
}

// In view mode nothing is written and OK only confirms the choice. Scelto is set after a
// successful save, so a caller that finds it true knows the edits are in the file.
void TFormTabSch::BitBtn1Click() {
  StringGrid1->ConcludiModifica();
  // The edits are written before the window closes: a table that cannot be written is told
  // and the window stays open with the edits, so nothing typed is lost.
  if (Modifica && !SalvaTabellaRegistrazioni(Percorso, Righe(*StringGrid1))) return;
  Scelto = true;
  accept();
}

// The text passed in comes back unchanged when there is no valid table name, when the window is
// cancelled, or when the current row lies outside the used rows.
QString ApriTabellaRegistrazioni(const QString& titolo, const QString& fileCodici,
                                 const QString& testo) {
  const QString percorso = PercorsoTabellaRegistrazioni(fileCodici);
  if (percorso.isEmpty()) return testo;
  QString risultato = testo;
  TFormTabSch finestra(nullptr, titolo, percorso);
  platform::MostraModale(finestra);
  AggiungiTestoCombo(*finestra.ComboBox_Ric);
  if (!finestra.Scelto) return risultato;
  const int riga = finestra.StringGrid1->currentRow();
  const QList<RegistrazioneStandard> righe = finestra.Righe(*finestra.StringGrid1);
  // Item riga - 1 belongs to grid row riga, also in a filtered view, because the list is read from
  // the same visible grid. The text does not include the row's comment.
  if (riga >= 1 && riga <= righe.size()) risultato = TestoRegistrazione(righe.at(riga - 1));
  return risultato;
}

}  // namespace qo

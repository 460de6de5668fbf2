/*
 * Shows a modal window over a small table, read from a two-line-per-row file or copied from
 * columns of the caller's grid, and hands the picked row back. TabellaGlobale drives it: it resets
 * the global state, sizes the window's grid, loads the rows, chooses viewing or editing, and after
 * closing acts on the flags the buttons have set. RigheCaricate holds the rows as loaded and feeds
 * the filter, while edits live in the grid cells alone. For that reason editing starts from the
 * unfiltered rows and saving reads the grid. Grid row 0 holds the headings throughout, so data row
 * r of a list sits in grid row r + 1.
 */
#include "foundation/windows/grids/table_window.h"

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/neighbour_services.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/grids/text_table.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qo {

QString FileTabellaGlobale;
bool ModificaTabellaOk = false;
bool ConfermaTabellaOk = false;
bool TuttiTabellaOk = false;
QString ValoriTuttiTabella;
int RigheLetteTabella = 0;

// TabellaGlobale sets the same six values itself when it starts, so a new global that must begin
// fresh at each call has to be reset in both places.
void AzzeraStatoTabella() {
  FileTabellaGlobale = {};
  ModificaTabellaOk = false;
  ConfermaTabellaOk = false;
  TuttiTabellaOk = false;
  ValoriTuttiTabella = {};
  RigheLetteTabella = 0;
}

namespace {

using platform::CreaControllo;

// Row 0 for the headings plus 300 data rows.
constexpr int RigheTabella = 301;

// A list with no cells counts as blank too.
bool RigaVuota(const QStringList& celle) {
  for (const QString& c : celle)
    if (TestoNonVuoto(c)) return false;
  return true;
}

}  // namespace

// Lines are taken in pairs, so each row comes out with colonneDati + 1 cells whatever the file
// holds. With colonneDati 2, the lines "a|b|c|" and "note" give a, b, note: the third field is
// left in dati and dropped.
std::vector<QStringList> LeggiFileTabella(const QString& percorso, int colonneDati) {
  std::vector<QStringList> righe;
  QStringList linee;
  if (!platform::EsisteFile(percorso) || !platform::LeggiRigheTesto(percorso, linee)) {
    platform::LeggiRisultatoIO();
    return righe;
  }
  // The condition lets a last line without a partner through: three lines give two rows, and
  // value(i + 1) supplies an empty comment for the second.
  for (int i = 0; i + 1 <= linee.size(); i += 2) {
    QString dati = linee[i];
    QStringList celle;
    // CampoSuccessivo takes the field off the front of dati, so once dati is empty the remaining
    // columns are filled with empty cells.
    for (int c = 0; c < colonneDati; ++c) celle << (dati.isEmpty() ? QString() : CampoSuccessivo(dati));
    celle << linee.value(i + 1);
    righe.push_back(celle);
  }
  return righe;
}

// A blank row is left out with both its lines, and a row with only a comment still writes its line
// of fields, so the pairs LeggiFileTabella counts on stay in step. Leaving rows out also closes
// the gaps: a table with rows 1 and 4 filled comes back as rows 1 and 2.
QStringList RigheFileTabella(const std::vector<QStringList>& righe) {
  QStringList linee;
  for (const QStringList& celle : righe) {
    if (celle.isEmpty() || RigaVuota(celle)) continue;
    QString dati;
    for (int c = 0; c + 1 < celle.size(); ++c) dati += FormattaCampo(celle[c]);
    // A line break left inside a cell would add a line to the file and shift all the pairs after
    // it by one.
    linee << PulisciControlli(dati) << PulisciControlli(celle.last());
  }
  return linee;
}

// The grid starts with a single column and no headings. TabellaGlobale gives it its real columns
// and must do so before loading, because CaricaTabellaGlobale works out the number of fields from
// the column count.
TFormTabGlo::TFormTabGlo(QWidget* genitore) : FinestraModale(genitore, "TFormTabGlo", QStringLiteral("Tabella ...")) {
  StringGrid1 = platform::CreaGriglia(this, "StringGrid1", 1, RigheTabella, 0);
  StringGrid1->verticalHeader();
  BitBtn_OK = CreaControllo<QPushButton>(this, "BitBtn_OK", QStringLiteral("OK"));
  BitBtn_Annulla = CreaControllo<QPushButton>(this, "BitBtn_Annulla", QStringLiteral("Annulla"));
  BitBtn_Stampa = CreaControllo<QPushButton>(this, "BitBtn_Stampa", QStringLiteral("Stampa"));
  BitBtn_Modifica = CreaControllo<QPushButton>(this, "BitBtn_Modifica", QStringLiteral("Modifica"));
  BitBtn_Importa = CreaControllo<QPushButton>(this, "BitBtn_Importa", QStringLiteral("Importa"));
  BitBtn_Ordina = CreaControllo<QPushButton>(this, "BitBtn_Ordina", QStringLiteral("Ordina"));
  BitBtn_OkTutti = CreaControllo<QPushButton>(this, "BitBtn_OkTutti", QStringLiteral("OK tutti"));
  ComboBox_Cerca = CreaControllo<QComboBox>(this, "ComboBox_Cerca");
  ComboBox_Cerca->setEditable(true);
  Button_Continua = CreaControllo<QPushButton>(this, "Button_Continua", QStringLiteral(">>"));
  Edit_Filtro = CreaControllo<QLineEdit>(this, "Edit_Filtro");
  Edit_Filtro->setPlaceholderText(QStringLiteral("Cerca ..."));
  Button_Filtro = CreaControllo<QPushButton>(this, "Button_Filtro", QStringLiteral("Filtra"));
  Button_Su = CreaControllo<QPushButton>(this, "Button_Su", QStringLiteral("Su"));
  Button_Giu = CreaControllo<QPushButton>(this, "Button_Giu", QStringLiteral("Giù"));
  BitBtn_Azzera = CreaControllo<QPushButton>(this, "BitBtn_Azzera", QStringLiteral("Azzera"));
  BitBtn_Riga = CreaControllo<QPushButton>(this, "BitBtn_Riga", QStringLiteral("Riga"));
  Button_Incolla = CreaControllo<QPushButton>(this, "Button_Incolla", QStringLiteral("Incolla"));
  CheckBox_Aggiungi = CreaControllo<QCheckBox>(this, "CheckBox_Aggiungi", QStringLiteral("Aggiungi"));
  CheckBox_Colonne = CreaControllo<QCheckBox>(this, "CheckBox_Colonne", QStringLiteral("Colonne"));
  // Checked from the start, so the first load already adapts the column widths.
  CheckBox_Colonne->setChecked(true);
  Label_Lunghezza = CreaControllo<QLabel>(this, "Label_Lunghezza", QStringLiteral("Lunghezza"));
  auto* pannello = CreaControllo<QWidget>(this, "Panel1");
  pannello->setLayout(platform::LayoutColonna(
      {platform::LayoutRiga({Edit_Filtro, Button_Filtro, ComboBox_Cerca, Button_Continua, Button_Su,
                             Button_Giu, Label_Lunghezza, platform::Elastico{}}),
       platform::LayoutRiga({CheckBox_Aggiungi, CheckBox_Colonne, BitBtn_Modifica, BitBtn_Importa,
                             BitBtn_Ordina, BitBtn_Azzera, BitBtn_Riga, Button_Incolla, BitBtn_Stampa,
                             platform::Elastico{}}),
       // The closing buttons on a row of their own: with the editing ones the panel would be
       // wider than a small screen.
       platform::RigaPulsanti({BitBtn_OkTutti, BitBtn_OK, BitBtn_Annulla})}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {StringGrid1, pannello});
  resize(760, 520);

  // TabellaGlobale looks at this flag and not at the dialog's result, so a way of confirming that
  // only called accept() would count as a cancel.
  connect(BitBtn_OK, &QPushButton::clicked, this, [this] {
    ConfermaTabellaOk = true;
    accept();
  });
  // While editing, a double-click belongs to the cell and must not close the window; when viewing
  // it picks the row as OK does.
  connect(StringGrid1, &platform::Griglia::cellDoubleClicked, this, [this] {
    if (ModificaTabellaOk) return;
    ConfermaTabellaOk = true;
    accept();
  });
  // Needs both flags: the collecting of the column sits inside the branch for a confirmed window.
  connect(BitBtn_OkTutti, &QPushButton::clicked, this, [this] {
    ConfermaTabellaOk = true;
    TuttiTabellaOk = true;
    accept();
  });
  // Leaves ConfermaTabellaOk false, so neither the caller's grid nor the table file is touched,
  // whatever was edited.
  connect(BitBtn_Annulla, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn_Modifica, &QPushButton::clicked, this, &TFormTabGlo::ModoModifica);
  connect(Edit_Filtro, &QLineEdit::textChanged, this, [this] { FiltraTabella(false); });
  connect(Button_Filtro, &QPushButton::clicked, this, [this] { FiltraTabella(false); });
  // Each change of the text searches again from the first data row. The move to a hit runs
  // AggiornaLunghezza, which also sets this button, but the search result is applied last and
  // decides.
  connect(ComboBox_Cerca, &QComboBox::editTextChanged, this,
          [this] { Button_Continua->setEnabled(CercaInTabella(1, 0)); });
  // Return in the search box confirms the row the search has just made current.
  connect(ComboBox_Cerca->lineEdit(), &QLineEdit::returnPressed, BitBtn_OK, &QPushButton::click);
  connect(Button_Continua, &QPushButton::clicked, this, [this] {
    CercaInTabella(StringGrid1->currentRow() + 1, ColonnaUltimaRicerca);
    // A text already in the list is not added twice, and a blank one is not kept.
    if (ComboBox_Cerca->findText(ComboBox_Cerca->currentText()) < 0 && TestoNonVuoto(ComboBox_Cerca->currentText()))
      ComboBox_Cerca->addItem(ComboBox_Cerca->currentText());
  });
  // Empties the cells but keeps the row in place; RigheFileTabella drops it when the table is
  // saved. Row 0 and the case of no current row (−1) are left alone.
  connect(BitBtn_Riga, &QPushButton::clicked, this, [this] {
    const int r = StringGrid1->currentRow();
    if (r >= 1)
      for (int c = 0; c < StringGrid1->columnCount(); ++c) ImpostaCella(*StringGrid1, c, r, QString());
  });
  // Empties the grid only: the file keeps its rows until the window is confirmed.
  connect(BitBtn_Azzera, &QPushButton::clicked, this, [this] {
    if (ConfermaTradotto(QStringLiteral("Confermi la cancellazione di tutti i dati contenuti nella Tabella")))
      SvuotaRigheGriglia(*StringGrid1, 1);
  });
  // Swaps the texts with the row above. Row 1 cannot move up, since row 0 holds the headings. The
  // cursor follows the moved row, so repeated clicks carry the same row further.
  connect(Button_Su, &QPushButton::clicked, this, [this] {
    const int r = StringGrid1->currentRow();
    if (r <= 1) return;
    for (int c = 0; c < StringGrid1->columnCount(); ++c) {
      const QString a = TestoCella(*StringGrid1, c, r);
      ImpostaCella(*StringGrid1, c, r, TestoCella(*StringGrid1, c, r - 1));
      ImpostaCella(*StringGrid1, c, r - 1, a);
    }
    StringGrid1->setCurrentCell(r - 1, StringGrid1->currentColumn());
  });
  connect(Button_Giu, &QPushButton::clicked, this, [this] {
    const int r = StringGrid1->currentRow();
    // The last grid row has nothing below it to swap with.
    if (r < 1 || r >= StringGrid1->rowCount() - 1) return;
    for (int c = 0; c < StringGrid1->columnCount(); ++c) {
      const QString a = TestoCella(*StringGrid1, c, r);
      ImpostaCella(*StringGrid1, c, r, TestoCella(*StringGrid1, c, r + 1));
      ImpostaCella(*StringGrid1, c, r + 1, a);
    }
    StringGrid1->setCurrentCell(r + 1, StringGrid1->currentColumn());
  });
  // Pastes lines as rows and tabs as columns from the current cell, or from row 1 and column 0
  // when there is none. With the cursor at row 5, column 1, the text "a", tab, "b", newline, "c",
  // newline puts a and b in row 5 and c in row 6, columns 1 and 2. Columns beyond the last are
  // dropped, while rows are added as needed.
  connect(Button_Incolla, &QPushButton::clicked, this, [this] {
    const QStringList linee = QApplication::clipboard()->text().split(u'\n');
    const int r0 = std::max(StringGrid1->currentRow(), 1), c0 = std::max(StringGrid1->currentColumn(), 0);
    for (int i = 0; i < linee.size(); ++i) {
      // A text ending in a newline splits into one extra empty piece, which would blank a cell
      // below the pasted block. Empty lines in the middle are kept and do blank their first cell.
      if (linee[i].isEmpty() && i == linee.size() - 1) break;
      if (r0 + i >= StringGrid1->rowCount()) ImpostaRigheGriglia(*StringGrid1, r0 + i + 1);
      const QStringList celle = linee[i].split(u'\t');
      for (int j = 0; j < celle.size() && c0 + j < StringGrid1->columnCount(); ++j)
        ImpostaCella(*StringGrid1, c0 + j, r0 + i, PulisciControlli(celle[j]));
    }
  });
  // The range ends at the last filled row, so the spare blank rows under the data stay out of the
  // sort. On a blank table UltimaRigaPiena gives 0 and the range 1 to 0 is empty.
  connect(BitBtn_Ordina, &QPushButton::clicked, this, [this] {
    ServiziVicini().OrdinaGriglia(*StringGrid1, QStringLiteral("Ordina ") + windowTitle(), 1,
                                  UltimaRigaPiena(*StringGrid1, 0, -1), std::max(StringGrid1->currentColumn(), 0));
  });
  connect(BitBtn_Stampa, &QPushButton::clicked, this, [this] {
    QString titolo;
    PrefissoDataStampa(titolo);
    QString configurazione;
    // The print gets a copy of the texts, headings included, and the last filled row beside it, as
    // the grid has many blank rows below the data.
    ServiziVicini().StampaTesto(TabellaDaGriglia(*StringGrid1), 0, titolo + windowTitle(),
                                configurazione, 0, UltimaRigaPiena(*StringGrid1, 0, -1), 0, -1);
  });
  // Replaces the rows shown, not the file in use: FileTabellaGlobale stays as it was, so
  // confirming writes the imported rows into the table the window was opened on. An empty choice
  // changes nothing.
  connect(BitBtn_Importa, &QPushButton::clicked, this, [this] {
    const QString scelto = platform::Porta().ScegliFileDaAprire(
        QStringLiteral("Tabella da copiare"), CartellaArchivi(), QStringLiteral("Tabelle (*.tab)"));
    if (!scelto.isEmpty()) CaricaTabellaGlobale(scelto);
  });
  connect(StringGrid1, &platform::Griglia::currentCellChanged, this, &TFormTabGlo::AggiornaLunghezza);
}

// Runs at each change of the current cell: "Roma" shows as "4 car.". It also enables the button
// for continuing the search whenever there is a text to look for, even after a search that found
// nothing.
void TFormTabGlo::AggiornaLunghezza() {
  Label_Lunghezza->setText(QString::number(TestoCella(*StringGrid1, StringGrid1->currentColumn(),
                                                      StringGrid1->currentRow())
                                               .size()) +
                           QStringLiteral(" car."));
  Button_Continua->setEnabled(!ComboBox_Cerca->currentText().isEmpty());
}

// The data rows are emptied first, so a shorter list leaves nothing of the previous one below it
// or in cells it does not fill. The grid grows but does not shrink: it needs the heading, the rows
// and 30 blank ones, so 10 rows fit in 301 while 300 rows make it 331.
void TFormTabGlo::MostraRighe(const std::vector<QStringList>& righe) {
  SvuotaRigheGriglia(*StringGrid1, 1);
  if (int(righe.size()) + 31 > StringGrid1->rowCount()) ImpostaRigheGriglia(*StringGrid1, int(righe.size()) + 31);
  for (int r = 0; r < int(righe.size()); ++r)
    for (int c = 0; c < righe[size_t(r)].size() && c < StringGrid1->columnCount(); ++c)
      ImpostaCella(*StringGrid1, c, r + 1, righe[size_t(r)][c]);
}

// Takes the data rows as they stand in the grid, blank ones included, so it must run after the
// grid has been filled and before any filter reduces it.
void TFormTabGlo::PrendiRigheCaricate() {
  RigheCaricate.clear();
  for (int r = 1; r < StringGrid1->rowCount(); ++r) {
    QStringList celle;
    for (int c = 0; c < StringGrid1->columnCount(); ++c) celle << TestoCella(*StringGrid1, c, r);
    RigheCaricate.push_back(celle);
  }
}

// The last column is the comment, hence one field fewer than the columns. The order matters:
// PrendiRigheCaricate reads back what MostraRighe has put in the grid, and the final FiltraTabella
// shows those rows whole even if a filter text is present.
void TFormTabGlo::CaricaTabellaGlobale(const QString& percorso) {
  // Stays 1 when the file gives no row, so a table from a file does not meet the test for zero
  // with which TabellaGlobale opens straight in editing.
  RigheLetteTabella = 1;
  const std::vector<QStringList> righe = LeggiFileTabella(percorso, StringGrid1->columnCount() - 1);
  MostraRighe(righe);
  if (!righe.empty()) RigheLetteTabella = int(righe.size());
  if (CheckBox_Colonne->isChecked()) AdattaTutteColonne(*StringGrid1);
  PrendiRigheCaricate();
  FiltraTabella(true);
}

// Reads the grid because RigheCaricate knows nothing of the edits. This relies on the grid showing
// the whole table, which ModoModifica ensures by removing the filter. A failed write shows a
// message, and the window's result stays confirmed.
void TFormTabGlo::SalvaTabellaGlobale() {
  std::vector<QStringList> righe;
  for (int r = 1; r < StringGrid1->rowCount(); ++r) {
    QStringList celle;
    for (int c = 0; c < StringGrid1->columnCount(); ++c) celle << TestoCella(*StringGrid1, c, r);
    righe.push_back(celle);
  }
  QString errore;
  if (!platform::SalvaRigheTesto(FileTabellaGlobale, RigheFileTabella(righe), &errore))
    MostraErrore(QStringLiteral("Impossibile salvare la tabella ") + FileTabellaGlobale +
                 QStringLiteral(": ") + errore);
}

// Keeps the rows with the text in at least one cell, ignoring case. It starts from RigheCaricate
// each time, so shortening the text brings rows back.
void TFormTabGlo::FiltraTabella(bool mostraTutto) {
  // Before the window is on screen isVisible is false even for a field that will be shown;
  // isHidden is true only after an explicit hide, as in editing, where the filter must not apply.
  const QString filtro = Edit_Filtro->isVisible() || !Edit_Filtro->isHidden() ? Edit_Filtro->text().toUpper() : QString();
  if (mostraTutto || filtro.isEmpty()) {
    MostraRighe(RigheCaricate);
    return;
  }
  std::vector<QStringList> scelte;
  for (const QStringList& celle : RigheCaricate)
    for (const QString& cella : celle)
      if (cella.toUpper().contains(filtro)) {
        scelte.push_back(celle);
        // One matching cell is enough; going on would add the same row again for each further
        // match.
        break;
      }
  MostraRighe(scelte);
}

// The nine controls hidden here are the ones ModoModifica shows, so a new editing control belongs
// in both lists.
void TFormTabGlo::ModoVisualizza() {
  StringGrid1->ImpostaModifica(false);
  Edit_Filtro->show();
  Button_Filtro->show();
  for (QWidget* w : std::initializer_list<QWidget*>{ComboBox_Cerca, Button_Continua, Button_Su, Button_Giu,
                                                    BitBtn_Azzera, Button_Incolla, BitBtn_Importa,
                                                    BitBtn_Riga, Label_Lunghezza})
    w->hide();
}

// There is no way back to viewing: the flag stays set until the next call of TabellaGlobale, and
// together with a confirmation it causes the file to be saved.
void TFormTabGlo::ModoModifica() {
  ModificaTabellaOk = true;
  StringGrid1->ImpostaModifica(true);
  BitBtn_Modifica->hide();
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtn_Importa, BitBtn_Riga, Label_Lunghezza,
                                                    ComboBox_Cerca, Button_Continua, Button_Su,
                                                    Button_Giu, BitBtn_Azzera, Button_Incolla})
    w->show();
  Edit_Filtro->clear();
  Edit_Filtro->hide();
  Button_Filtro->hide();
  // Editing must start from all the loaded rows: if only the filtered ones were in the grid,
  // saving would lose the others.
  FiltraTabella(true);
  // The cursor goes to the first free row: 11 after ten filled rows, 1 in a blank table.
  // MostraRighe has just ensured at least 31 rows, so the upper bound is never below 1.
  const int riga = std::clamp(UltimaRigaPiena(*StringGrid1, 0, -1) + 1, 1, StringGrid1->rowCount() - 1);
  StringGrid1->setCurrentCell(riga, 0);
}

// Searches row by row, ignoring case, and makes the first hit current. The starting column counts
// only in the starting row; the rows after it are read from column 0. Without a hit the cursor
// stays where it is and the box turns red.
bool TFormTabGlo::CercaInTabella(int riga, int colonna) {
  const QString testo = ComboBox_Cerca->currentText().toUpper();
  if (testo.isEmpty()) return false;
  for (int r = std::max(riga, 1); r < StringGrid1->rowCount(); ++r)
    for (int c = r == riga ? std::max(colonna, 0) : 0; c < StringGrid1->columnCount(); ++c)
      if (TestoCella(*StringGrid1, c, r).toUpper().contains(testo)) {
        StringGrid1->setCurrentCell(r, c);
        ColonnaUltimaRicerca = c + 1;
        ComboBox_Cerca->setStyleSheet(QString());
        return true;
      }
  ComboBox_Cerca->setStyleSheet(QStringLiteral("background-color: #ff8080"));
  return false;
}

// Returns true only when the window was confirmed. Column numbers are those of the caller's grid.
// Both aggiungi and the caller's current row are updated in place, and the collected list is left
// in ValoriTuttiTabella.
bool TabellaGlobale(platform::Griglia& griglia, bool& aggiungi, const QString& caption,
                    const QString& nomeTabella, int primaColonna, int ultimaColonna,
                    int colonnaRaccolta, bool daFile, bool tutti, bool inverso) {
  FileTabellaGlobale.clear();
  ModificaTabellaOk = ConfermaTabellaOk = TuttiTabellaOk = false;
  ValoriTuttiTabella.clear();
  RigheLetteTabella = 0;
  const QString nome = nomeTabella.trimmed();
  // A file needs a usable name; a copy of the grid works without one.
  if (daFile && (TestoVuoto(nome) || nome.startsWith(u'.'))) return false;

  TFormTabGlo finestra(QApplication::activeWindow());
  platform::Griglia& g = *finestra.StringGrid1;
  const int fisse = ColonneFisseGriglia(griglia);
  if (daFile) {
    FileTabellaGlobale = PercorsoConEstensione(CartellaArchivi(), nome, QStringLiteral("tab"));
    // Bounds out of range fall back to all the columns that are not fixed. In a grid of 6 columns
    // with 1 fixed, 0 and 0 become 1 and 5, and the window gets 5 − 1 + 2 = 6 columns: five of
    // data and the comment.
    if (primaColonna < fisse || primaColonna >= griglia.columnCount()) primaColonna = fisse;
    if (ultimaColonna <= 0 || ultimaColonna >= griglia.columnCount()) ultimaColonna = griglia.columnCount() - 1;
    g.setColumnCount(ultimaColonna - primaColonna + 2);
    ImpostaRigheGriglia(g, RigheTabella);
    for (int i = 0; i + 1 < g.columnCount(); ++i)
      ImpostaCella(g, i, 0, TestoCella(griglia, primaColonna + i, 0).remove(u'*'));
    ImpostaCella(g, g.columnCount() - 1, 0, QStringLiteral("Commento"));
    finestra.CaricaTabellaGlobale(FileTabellaGlobale);
  } else {
    if (ultimaColonna < primaColonna) ultimaColonna = primaColonna;
    g.setColumnCount(ultimaColonna - primaColonna + 1);
    ImpostaRigheGriglia(g, std::max(griglia.rowCount(), 1));
    for (int r = 0; r < griglia.rowCount(); ++r)
      for (int i = 0; i < g.columnCount(); ++i) ImpostaCella(g, i, r, TestoCella(griglia, primaColonna + i, r));
    // A grid with only its heading row gives 0, which opens the window in editing below.
    RigheLetteTabella = griglia.rowCount() - 1;
    finestra.PrendiRigheCaricate();
    finestra.FiltraTabella(true);
  }
  finestra.BitBtn_Modifica->setVisible(daFile);
  finestra.CheckBox_Aggiungi->setVisible(daFile);
  finestra.BitBtn_OkTutti->setVisible(tutti);
  finestra.CheckBox_Aggiungi->setChecked(aggiungi);
  QString testo;
  PrefissoCaption(caption, testo);
  finestra.setWindowTitle(testo);
  // Viewing is set first because ModoModifica then only has to reverse it; the other way round the
  // editing controls would end up hidden.
  finestra.ModoVisualizza();
  if (RigheLetteTabella == 0) finestra.ModoModifica();
  finestra.MantieniGeometria(nome);
  if (g.rowCount() > 1) g.setCurrentCell(1, 0);
  finestra.Edit_Filtro->setFocus();
  platform::MostraModale(finestra);

  if (TestoNonVuoto(finestra.ComboBox_Cerca->currentText()) &&
      finestra.ComboBox_Cerca->findText(finestra.ComboBox_Cerca->currentText()) < 0)
    finestra.ComboBox_Cerca->addItem(finestra.ComboBox_Cerca->currentText());
  // Handed back even when the window is cancelled.
  aggiungi = finestra.CheckBox_Aggiungi->isChecked();
  if (ConfermaTabellaOk) {
    const int rigaScelta = g.currentRow();
    const int rigaChiamante = griglia.currentRow();
    for (int i = 0; i + 1 < g.columnCount(); ++i) {
      const QString cella = TestoCella(g, i, rigaScelta);
      // With "Aggiungi" checked a blank cell of the chosen row leaves the caller's text as it is;
      // unchecked, it erases it. Nothing is written when the caller has no current row.
      if (rigaChiamante >= 0 && (!aggiungi || !TestoVuoto(cella)))
        ImpostaCella(griglia, primaColonna + i, rigaChiamante, cella);
    }
    if (TuttiTabellaOk) {
      // From the caller's column number to the window's: with primaColonna 1, column 3 is the
      // window's column 2. A column outside the copied range collects nothing.
      const int colonna = colonnaRaccolta - primaColonna;
      if (colonna >= 0 && colonna < g.columnCount()) {
        for (int k = 1; k < g.rowCount(); ++k) {
          // With inverso the rows go from the last to row 1: in a grid of 331 rows k = 1 reads row
          // 330 and k = 330 reads row 1. Under a filter only the rows on show are collected, as
          // the others are not in the grid.
          const int r = inverso ? g.rowCount() - k : k;
          const QString valore = PulisciTesto(TestoCella(g, colonna, r));
          if (!valore.isEmpty()) ValoriTuttiTabella += FormattaCampo(valore);
        }
      }
    }
    if (ModificaTabellaOk && daFile) finestra.SalvaTabellaGlobale();
  }
  return ConfermaTabellaOk;
}

}  // namespace qo

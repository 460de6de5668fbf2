#pragma once

// The program's one grid. Every list and table of the windows is a Griglia: a QTableView over
// a model of texts, addressed as the program's grids always were, by column and row, with row
// 0 holding the titles when the grid has a fixed row and column 0 the row titles when it has a
// fixed column. The first fixed row and the first fixed column are shown as the view's
// headers, so they stay in place while the rows scroll; further fixed rows and columns are
// ordinary cells painted and locked as fixed.
//
// The grid draws every cell itself (fixed colour, current cell, current row, alignment) and
// lets a window colour its cells through ColoraCella; it edits cells in place when editing is
// on, moves with Tab and Enter (a window may take those keys first through GestoreTasti), and
// copies the selected cells to the clipboard as tab-separated lines (pasting them back at the
// current cell when editing is on).

#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <unordered_map>
#include <vector>

namespace qo::platform {

// How one cell is drawn. The grid fills it from its look and the cell's state, then hands it
// to the window's ColoraCella, which may change anything.
struct AspettoCella {
  QColor sfondo;
  QColor testo;
  bool neretto = false;
  Qt::Alignment allineamento = Qt::AlignLeft;  // horizontal: left, centre or right
  // The cell's state, for the window's colouring.
  bool fissa = false;
  bool corrente = false;      // the current cell, or a selected one
  bool rigaCorrente = false;  // a cell of the current row
  // A text drawn in place of the cell's own (a coded value with its description); the cell
  // keeps its text.
  bool sostituisciTesto = false;
  QString testoMostrato;
};

// The look the program gives its grids (set from the settings by ImpostaAspettoGriglia).
struct AspettoGriglia {
  QColor coloreFisse = QColor(0xF1, 0xF1, 0xF5);     // fixed cells
  bool fisseNerette = true;                          // fixed cells in bold
  QColor coloreCorrente = QColor(0xA6, 0xCA, 0xF0);  // the current cell
  bool evidenziaRiga = false;                        // highlight the current row
  QColor coloreRiga = QColor(0xE6, 0xEE, 0xF2);      // the current row's colour
  int margineSinistro = 0;                           // extra text margins in pixels
  int margineDestro = 0;
};

// The texts of a grid, row-major. Its own coordinates are the grid's (column, row); the Qt
// model interface shows the view rows and columns, which leave out the fixed row and column
// shown as headers.
class ModelloGriglia : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit ModelloGriglia(QObject* genitore = nullptr);

  int Righe() const { return righe_; }
  int Colonne() const { return colonne_; }
  int RigheFisse() const { return righeFisse_; }
  int ColonneFisse() const { return colonneFisse_; }
  void ImpostaRighe(int righe);
  void ImpostaColonne(int colonne);
  void ImpostaFisse(int righe, int colonne);

  // An empty text outside the grid.
  QString Cella(int colonna, int riga) const;
  // Nothing outside the grid.
  void ImpostaCella(int colonna, int riga, const QString& testo);
  // The cells of a row from the first column on (missing ones empty).
  void ImpostaRiga(int riga, const QStringList& celle, int primaColonna = 0);
  // Empties every cell from the row and column on.
  void Svuota(int primaRiga, int primaColonna);
  void ScambiaRighe(int a, int b, int primaColonna = 0);
  // Rows primaRiga .. primaRiga + n − 1 take, in order, the rows primaRiga + ordine[i]
  // (columns from primaColonna on; the ones to the left stay).
  void RiordinaRighe(int primaRiga, const std::vector<int>& ordine, int primaColonna = 0);

  // Cells made on demand: rows primaRiga .. ultimaRiga, from column primaColonna on, read
  // fonte(colonna, i) for the i-th row of the range (counted from 0 when set), so that a grid
  // of many rows holds no text for the cells nobody looks at. Their stored texts are emptied;
  // a cell written afterwards keeps what was written; rows moved by ScambiaRighe and
  // RiordinaRighe take their source row with them; Svuota over a row ends its source. Texts
  // made are kept for a while (the view asks for a cell several times as it paints it).
  using FonteCelle = std::function<QString(int colonna, int rigaFonte)>;
  void ImpostaFonte(int primaRiga, int ultimaRiga, int primaColonna, FonteCelle fonte);
  // The source's texts made again when next asked for (what they are made from changed).
  void RinnovaFonte();
  // The row of the source a grid row reads, −1 for none.
  int RigaFonte(int riga) const;

  // Bulk changes: between the two calls no signal is sent for each cell; the end sends one
  // change of the whole grid. Calls nest. When only title cells shown as headers changed (the
  // fixed column's row numbers, say), the end sends only the headers' change: no cell of the
  // grid's body is said to have changed.
  void SospendiAggiornamenti();
  void RiprendiAggiornamenti();

  // Grid row and column of a view index, and back.
  int RigaDaVista(int riga) const { return riga + (righeFisse_ > 0 ? 1 : 0); }
  int ColonnaDaVista(int colonna) const { return colonna + (colonneFisse_ > 0 ? 1 : 0); }
  int RigaVista(int riga) const { return riga - (righeFisse_ > 0 ? 1 : 0); }
  int ColonnaVista(int colonna) const { return colonna - (colonneFisse_ > 0 ? 1 : 0); }

  // How the view draws a cell (set by the grid).
  std::function<AspettoCella(int colonna, int riga)> Aspetto;

  int rowCount(const QModelIndex& genitore = QModelIndex()) const override;
  int columnCount(const QModelIndex& genitore = QModelIndex()) const override;
  QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& indice, const QVariant& valore,
               int ruolo = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& indice) const override;
  QVariant headerData(int sezione, Qt::Orientation orientamento,
                      int ruolo = Qt::DisplayRole) const override;

 signals:
  // A cell's text changed (not sent during bulk changes).
  void CellaCambiata(int riga, int colonna);

 private:
  QVariant Ruolo(int colonna, int riga, int ruolo) const;
  void Cambiata(int colonna, int riga);
  // Columns da .. a − 1 of a row that reads the source take the source's texts as their own.
  void FissaDaFonte(int riga, int da, int a);
  QString DaFonte(int colonna, int rigaFonte) const;

  // One row: the texts written (up to the last written column; a null text is none) and the
  // source row it reads, −1 for none.
  struct RigaCelle {
    std::vector<QString> celle;
    int fonte = -1;
  };
  int righe_ = 0;
  int colonne_ = 0;
  int righeFisse_ = 0;
  int colonneFisse_ = 0;
  std::vector<RigaCelle> celle_;
  int sospensioni_ = 0;
  // What changed during the bulk change: cells of the body, titles shown as headers.
  bool sospesiDati_ = false;
  bool sospeseIntestazioni_ = false;
  FonteCelle fonte_;
  int fonteColonna_ = 0;
  mutable std::unordered_map<quint64, QString> fatte_;  // texts made by the source
};

class Griglia;

// Draws the cells and runs their editor; Tab and Enter typed in the editor end the editing
// and move as they do outside it.
class DelegatoGriglia : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit DelegatoGriglia(Griglia* griglia);
  void paint(QPainter* pittore, const QStyleOptionViewItem& opzioni,
             const QModelIndex& indice) const override;
  QWidget* createEditor(QWidget* genitore, const QStyleOptionViewItem& opzioni,
                        const QModelIndex& indice) const override;

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  Griglia* griglia_;
};

class Griglia : public QTableView {
  Q_OBJECT

 public:
  // A grid of the given size with its object name; righeFisse rows at the top and
  // colonneFisse columns at the left are titles.
  explicit Griglia(QWidget* genitore = nullptr, const char* nome = "", int colonne = 0,
                   int righe = 0, int righeFisse = 1, int colonneFisse = 0);

  ModelloGriglia& Modello() { return *modello_; }
  const ModelloGriglia& Modello() const { return *modello_; }

  // Sizes, counting the fixed rows and columns (as RowCount and ColCount did).
  int rowCount() const { return modello_->Righe(); }
  int columnCount() const { return modello_->Colonne(); }
  void setRowCount(int righe) { modello_->ImpostaRighe(righe); }
  void setColumnCount(int colonne);
  int RigheFisse() const { return modello_->RigheFisse(); }
  int ColonneFisse() const { return modello_->ColonneFisse(); }
  void ImpostaFisse(int righe, int colonne);

  QString Cella(int colonna, int riga) const { return modello_->Cella(colonna, riga); }
  void ImpostaCella(int colonna, int riga, const QString& testo) {
    modello_->ImpostaCella(colonna, riga, testo);
  }

  // The current cell in grid coordinates; −1 while there is none. A fixed row or column
  // shown as a header is never current.
  int currentRow() const;
  int currentColumn() const;
  void setCurrentCell(int riga, int colonna);
  // The selected rectangle (the current cell when nothing else is selected).
  struct Selezione {
    int sinistra = -1, alto = -1, destra = -1, basso = -1;
  };
  Selezione SelezioneCorrente() const;
  void ImpostaSelezione(int alto, int sinistra, int basso, int destra);

  // Column widths and row height in pixels; column 0 may be the row-title column.
  int LarghezzaColonna(int colonna) const;
  void ImpostaLarghezzaColonna(int colonna, int larghezza);
  int AltezzaRighe() const;
  void ImpostaAltezzaRighe(int altezza);
  // The first data row shown at the top (TopRow) and how many rows fit.
  int RigaInAlto() const;
  void ImpostaRigaInAlto(int riga);
  int RigheVisibili() const;

  // Editing in the cells (goEditing), with Tab moving between cells (goTabs).
  void ImpostaModifica(bool attiva);
  // The text typed into a cell whose editor is still open goes into the cell, and the editor
  // closes (before a command reads the cells). Nothing while no cell is being edited.
  void ConcludiModifica();
  // The editor of the cell being edited, null while none is.
  QWidget* EditorAperto() const;
  bool Modifica() const { return modifica_; }
  // Whole rows are selected (goRowSelect).
  void ImpostaSelezioneRiga(bool attiva);
  bool SelezioneRiga() const { return selectionBehavior() == QAbstractItemView::SelectRows; }
  // Horizontal alignment of a column's cells.
  void ImpostaAllineamento(int colonna, Qt::Alignment allineamento);

  AspettoGriglia& Aspetto() { return aspetto_; }
  const AspettoGriglia& Aspetto() const { return aspetto_; }
  void ImpostaAspetto(const AspettoGriglia& aspetto);
  // The window's colouring of a cell, after the grid's own.
  std::function<void(int colonna, int riga, AspettoCella& aspetto)> ColoraCella;
  AspettoCella AspettoDi(int colonna, int riga) const;

  // Tab, Backtab, Enter and Return, inside or outside the editor (after the edited text is
  // stored): the window's handler runs first; true means it took the key.
  std::function<bool(int tasto, Qt::KeyboardModifiers modificatori)> GestoreTasti;
  // The default move: to the next cell (past the last column, the next row's first
  // non-fixed column) or to the previous one.
  void SpostaCella(bool avanti);
  // The keys above, from the grid or its editor: the window's handler, else the default move
  // while editing. False when nobody took the key (a grid that does not edit leaves it to its
  // window).
  bool TastoMovimento(int tasto, Qt::KeyboardModifiers modificatori);

  // The selected cells as tab-separated lines, and the clipboard pasted at the current cell
  // (fields to the right, lines down, the grid growing as needed; cells cleaned of control
  // characters). Ctrl+C and Ctrl+V run them.
  QString TestoSelezione() const;
  void CopiaSelezione() const;
  void IncollaTesto(const QString& testo);

 signals:
  // As the string grids had them, in grid coordinates (a click on a header gives row 0 or
  // column 0).
  void cellClicked(int riga, int colonna);
  void cellDoubleClicked(int riga, int colonna);
  void cellChanged(int riga, int colonna);
  void currentCellChanged(int riga, int colonna, int rigaPrecedente, int colonnaPrecedente);

 protected:
  void keyPressEvent(QKeyEvent* evento) override;
  void currentChanged(const QModelIndex& corrente, const QModelIndex& precedente) override;
  bool eventFilter(QObject* oggetto, QEvent* evento) override;

 private:
  void AggiornaIntestazioni();
  QModelIndex Indice(int riga, int colonna) const;

  ModelloGriglia* modello_;
  AspettoGriglia aspetto_;
  std::vector<Qt::Alignment> allineamenti_;
  bool modifica_ = false;
};

// Bulk changes of a grid for the lifetime of the object: no signal per cell, one repaint at
// the end.
class AggiornamentoGriglia {
 public:
  explicit AggiornamentoGriglia(Griglia& griglia) : modello_(griglia.Modello()) {
    modello_.SospendiAggiornamenti();
  }
  ~AggiornamentoGriglia() { modello_.RiprendiAggiornamenti(); }
  AggiornamentoGriglia(const AggiornamentoGriglia&) = delete;
  AggiornamentoGriglia& operator=(const AggiornamentoGriglia&) = delete;

 private:
  ModelloGriglia& modello_;
};

}  // namespace qo::platform

namespace qo::platform {

// The small routines through which the windows touch a grid's cells (found by argument
// lookup from any namespace of the program).
inline QString TestoCella(const Griglia& griglia, int colonna, int riga) {
  return griglia.Cella(colonna, riga);
}
inline void ImpostaCella(Griglia& griglia, int colonna, int riga, const QString& testo) {
  griglia.ImpostaCella(colonna, riga, testo);
}
inline int ColonneFisseGriglia(const Griglia& griglia) {
  return griglia.ColonneFisse();
}
inline void ImpostaRigheGriglia(Griglia& griglia, int righe) {
  griglia.setRowCount(righe);
}
// A grid with one fixed row of titles and colonneFisse fixed columns.
Griglia* CreaGriglia(QWidget* genitore, const char* nome, int colonne, int righe, int colonneFisse);
// Rows from primaRiga on emptied (the row count unchanged).
void SvuotaRigheGriglia(Griglia& griglia, int primaRiga);
// True when every cell of the row from primaColonna to ultimaColonna (−1 the last) holds no
// character above the blank.
bool RigaVuotaGriglia(const Griglia& griglia, int riga, int primaColonna, int ultimaColonna);
// The last row below row 0 whose cells in the column range are not all blank; 0 when none.
int UltimaRigaPiena(const Griglia& griglia, int primaColonna, int ultimaColonna);

}  // namespace qo::platform

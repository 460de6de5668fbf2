/*
 * Shows a table of collection or payment types in a grid, for choosing a row or for editing the
 * whole table. Two grids work together: StringGrid2_Letto keeps the list as loaded, and
 * StringGrid1 shows it, filtered while reading and complete while editing. The window opens for
 * reading; ImpostaModifica switches it to editing, and from then on OK writes StringGrid1 to the
 * file before closing. ApriTabellaIncassiPagamenti runs the window, takes the result from the
 * current row and puts back the active account that the pickers may have changed.
 */
#include "receivables/payment_types_window.h"

#include "cashjournal/active_account.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/movement_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_window.h"
#include "registry/windows/grid_sort_window.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qo {

namespace {

using platform::CreaControllo;

// The column order is fixed by CelleTipo and read back by Tipi: description, account 1, code 1,
// account 2, code 2, comment. The pickers, titles and widths rely on the same numbers.
constexpr int ColonneTipiPagamento = 6;
// Blank rows kept below the types, as room for new ones.
constexpr int RigheVuote = 30;

QStringList CelleTipo(const TipoIncasso& t) {
  return {t.Descrizione, t.Conto1, t.Codice1, t.Conto2, t.Codice2, t.Commento};
}

}  // namespace

TFormTabInP::TFormTabInP(QWidget* genitore, const QString& titolo, const QString& percorso,
                         bool scelta, bool incasso)
    : FinestraModale(genitore, "TFormTabInP", QStringLiteral("Tabella Incassi e Pagamenti")),
      Percorso(percorso),
      Scelta(scelta) {
  // Has to come first: the layout and the lines after it use the grids and search controls, which
  // are not created in this constructor.
  CreaTabellaFile(this, ColonneTipiPagamento, RigheVuote + 1);
  Button1 = CreaControllo<QPushButton>(this, "Button1", QStringLiteral("Modifica"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Stampa"));
  BitBtn6 = CreaControllo<QPushButton>(this, "BitBtn6", QStringLiteral("Importa"));
  BitBtn6->setToolTip(QStringLiteral("Consente di importare i dati da un’altra tabella"));
  Button_cont1 = CreaControllo<QPushButton>(this, "Button_cont1", QStringLiteral("Conto 1"));
  Button_cont2 =
      CreaControllo<QPushButton>(this, "Button_cont2", QStringLiteral("Eventuale Conto 2"));
  Button_cMov1 =
      CreaControllo<QPushButton>(this, "Button_cMov1", QStringLiteral("Codice Movimento 1"));
  Button_cMov2 =
      CreaControllo<QPushButton>(this, "Button_cMov2", QStringLiteral("Codice Movimento 2"));
  JvXPButton_su = CreaControllo<QPushButton>(this, "JvXPButton_su", QStringLiteral("Su"));
  JvXPButton_su->setToolTip(QStringLiteral("Sposta la riga attuale nella posizione precedente"));
  JvXPButton_giu = CreaControllo<QPushButton>(this, "JvXPButton_giu", QStringLiteral("Giù"));
  JvXPButton_giu->setToolTip(QStringLiteral("Sposta la riga attuale nella posizione successiva"));
  Button_Canc = CreaControllo<QPushButton>(this, "Button_Canc", QStringLiteral("Riga"));
  Button_azz = CreaControllo<QPushButton>(this, "Button_azz", QStringLiteral("Azzera"));
  Button_Inc = CreaControllo<QPushButton>(this, "Button_Inc", QStringLiteral("Incolla"));
  Button_Inc->setToolTip(QStringLiteral("Incolla il contenuto degli appunti nella tabella"));
  Button_IncCol = CreaControllo<QPushButton>(this, "Button_IncCol", QStringLiteral("Incolla col."));
  Button_Ordina = CreaControllo<QPushButton>(this, "Button_Ordina", QStringLiteral("Ordina"));
  auto* pannello =
      Contenitore(platform::LayoutRiga({Edit_Cerca, Button_ContRic, ComboBox_Ric, JvXPButton_Ric,
                                        platform::Elastico{}, BitBtn3, Button1, BitBtn1, BitBtn2}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(
      this,
      {platform::LayoutRiga({Button_cont1, Button_cMov1, Button_cont2, Button_cMov2, JvXPButton_su,
                             JvXPButton_giu, Button_Canc, Button_azz, Button_Inc, Button_IncCol,
                             Button_Ordina, BitBtn6, platform::Elastico{}}),
       StringGrid1, StringGrid2_Letto, pannello});
  resize(900, 420);

  const QStringList titoli = {
      incasso ? QStringLiteral("Descrizione Incasso") : QStringLiteral("Descrizione Pagamento"),
      QStringLiteral("Conto 1"),
      QStringLiteral("Cod.Mov.1"),
      QStringLiteral("Conto 2"),
      QStringLiteral("Cod.Mov.2"),
      QStringLiteral("Commento")};
  // Row 0 holds the titles, so type i of a list sits on row i + 1.
  StringGrid1->Modello().ImpostaRiga(0, titoli);
  StringGrid2_Letto->Modello().ImpostaRiga(0, titoli);
  QList<TipoIncasso> tipi = CaricaTipiIncasso(Percorso);
  // Accounts renamed since the last opening: the table follows them and is saved at once.
  if (SincronizzaContiTipi(Percorso, tipi)) SalvaTipiIncasso(Percorso, tipi);
  // Both grids start from the synchronised list, so filtering and editing work with the renamed
  // accounts.
  MostraTipi(*StringGrid2_Letto, tipi);
  MostraTipi(*StringGrid1, tipi);
  const int larghezze[ColonneTipiPagamento] = {220, 140, 70, 140, 70, 200};
  for (int c = 0; c < ColonneTipiPagamento; ++c) StringGrid1->ImpostaLarghezzaColonna(c, larghezze[c]);
  ImpostaAspettoGriglia(*StringGrid1);
  // Odd rows start from white and even rows from the alternate colour; the description column is
  // then shifted by -12 and the first account pair by -6. Text colour tells the two account pairs
  // apart.
  StringGrid1->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    int sfondo = riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
    if (colonna == 0)
      sfondo = CambiaLuminosita(sfondo, -12);
    else if (colonna == 1 || colonna == 2)
      sfondo = CambiaLuminosita(sfondo, -6);
    const int testo = colonna == 1 || colonna == 2   ? 0x800000
                      : colonna == 3 || colonna == 4 ? 0x000080
                                                     : 0;
    DisegnaCellaGriglia(*StringGrid1, colonna, riga, false, false, a, sfondo, testo, -1);
  };
  // These controls serve editing and stay hidden until ImpostaModifica shows the same set; a
  // control added for editing belongs in both lists.
  for (QWidget* w : std::initializer_list<QWidget*>{
           BitBtn6, Button_cont1, Button_cont2, Button_cMov1, Button_cMov2, JvXPButton_su,
           JvXPButton_giu, Button_Canc, Button_azz, Button_Inc, Button_IncCol, Button_Ordina,
           ComboBox_Ric, JvXPButton_Ric})
    w->setVisible(false);
  // When the table is opened just to look at, there is nothing to confirm until editing begins.
  BitBtn1->setVisible(Scelta);
  QString caption;
  PrefissoCaption(QStringLiteral("Tabella ") + titolo, caption);
  setWindowTitle(caption);
  // Starts on the first type, so an OK given straight away takes that row.
  StringGrid1->setCurrentCell(1, 0);
  Edit_Cerca->setFocus();

  connect(Edit_Cerca, &QLineEdit::textChanged, this, &TFormTabInP::Filtra);
  connect(Button_ContRic, &QPushButton::clicked, this, &TFormTabInP::Filtra);
  connect(Button1, &QPushButton::clicked, this, &TFormTabInP::ImpostaModifica);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormTabInP::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  CollegaComandiTabellaFile(*this, *this,
                            {BitBtn3, JvXPButton_su, JvXPButton_giu, Button_Canc, Button_azz,
                             Button_IncCol, Button_Ordina, 0, ColonneTipiPagamento - 1});
  // The numbers are grid columns: 1 and 3 for the accounts, 2 and 4 for their codes.
  connect(Button_cont1, &QPushButton::clicked, this, [this] { ScegliConto(1); });
  connect(Button_cont2, &QPushButton::clicked, this, [this] { ScegliConto(3); });
  connect(Button_cMov1, &QPushButton::clicked, this, [this] { ScegliCodice(2); });
  connect(Button_cMov2, &QPushButton::clicked, this, [this] { ScegliCodice(4); });
  connect(Button_Inc, &QPushButton::clicked, this,
          [this] { IncollaInGriglia(*StringGrid1, false, 0, ColonneTipiPagamento - 1); });
  // Importing replaces the rows on screen but not the file, which is written on OK; "Annulla"
  // therefore drops the import. The new rows take the place of the present ones and are not added
  // to them.
  connect(BitBtn6, &QPushButton::clicked, this, [this] {
    const QString file = platform::Porta().ScegliFileDaAprire(QStringLiteral("Tabella da copiare"),
                                                              QFileInfo(Percorso).absolutePath(),
                                                              QStringLiteral("Tabelle (*.tab)"));
    if (!file.isEmpty()) MostraTipi(*StringGrid1, CaricaTipiIncasso(file));
  });
  // The signal gives row before column, while Cella and ImpostaCella take column before row.
  connect(StringGrid1, &platform::Griglia::cellDoubleClicked, this, [this](int riga, int colonna) {
    if (riga < 1) return;
    // While reading, a double click counts as OK if a choice was asked for; while editing it opens
    // the picker that suits the column, and does nothing on the description or comment.
    if (!Modifica) {
      if (Scelta) BitBtn1Click();
      return;
    }
    if (colonna == 1 || colonna == 3) ScegliConto(colonna);
    if (colonna == 2 || colonna == 4) ScegliCodice(colonna);
  });
  // Enter and Tab both complete the cell, but Tab returns false like the keys not dealt with here,
  // while Enter moves the cell itself and returns true.
  StringGrid1->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    if (!Modifica) return false;
    const bool invio = tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
    if (!invio && tasto != Qt::Key_Tab) return false;
    CompletaCellaGriglia(*StringGrid1, 1);
    if (!invio) return false;
    const int riga = StringGrid1->currentRow();
    const int colonna = StringGrid1->currentColumn();
    // Enter goes right, then to the start of the next row: from column 5 of row 3 to column 0 of
    // row 4. On the very last cell it stays put.
    if (colonna + 1 < ColonneTipiPagamento)
      StringGrid1->setCurrentCell(riga, colonna + 1);
    else if (riga + 1 < StringGrid1->rowCount())
      StringGrid1->setCurrentCell(riga + 1, 0);
    return true;
  };
}

QList<TipoIncasso> TFormTabInP::Tipi(const platform::Griglia& griglia) const {
  QList<TipoIncasso> tipi;
  // Blank rows between filled ones are kept as empty types, so row r always matches index r - 1.
  // ApriTabellaIncassiPagamenti relies on this; SalvaTipiIncasso leaves the empty ones out of the
  // file.
  const int ultima = UltimaRigaUsata(griglia, 0, ColonneTipiPagamento - 1);
  for (int r = 1; r <= ultima; ++r)
    tipi.append({griglia.Cella(0, r).trimmed(), griglia.Cella(1, r).trimmed(),
                 griglia.Cella(2, r).trimmed(), griglia.Cella(3, r).trimmed(),
                 griglia.Cella(4, r).trimmed(), griglia.Cella(5, r).trimmed()});
  return tipi;
}

void TFormTabInP::MostraTipi(platform::Griglia& griglia, const QList<TipoIncasso>& tipi) {
  platform::AggiornamentoGriglia blocco(griglia);
  // Title row, types and spare rows: 5 types make 36 rows.
  griglia.setRowCount(int(tipi.size()) + RigheVuote + 1);
  // Without this, a shorter list would leave rows of the previous one below it.
  SvuotaRigheGriglia(griglia, 1);
  for (qsizetype i = 0; i < tipi.size(); ++i)
    griglia.Modello().ImpostaRiga(int(i) + 1, CelleTipo(tipi.at(i)));
}

void TFormTabInP::Filtra() {
  // Each search starts from the full list and not from the rows on screen, so shortening the text
  // brings rows back.
  const QList<TipoIncasso> tutti = Tipi(*StringGrid2_Letto);
  QList<QStringList> celle;
  for (const TipoIncasso& t : tutti) celle.append(CelleTipo(t));
  QList<TipoIncasso> trovati;
  // The filter gives positions in celle, which was filled in the same order as tutti, so they
  // index both.
  for (const qsizetype i : RigheConFiltro(celle, Edit_Cerca->text())) trovati.append(tutti.at(i));
  MostraTipi(*StringGrid1, trovati);
}

// Switches to editing for the rest of the window's life; nothing sets Modifica back to false.
void TFormTabInP::ImpostaModifica() {
  Modifica = true;
  StringGrid1->ImpostaModifica(true);
  for (QWidget* w : std::initializer_list<QWidget*>{
           BitBtn1, BitBtn6, Button_cont1, Button_cont2, Button_cMov1, Button_cMov2, JvXPButton_su,
           JvXPButton_giu, Button_Canc, Button_azz, Button_Inc, Button_IncCol, Button_Ordina,
           ComboBox_Ric, JvXPButton_Ric})
    w->setVisible(true);
  Edit_Cerca->setVisible(false);
  Button_ContRic->setVisible(false);
  Button1->setVisible(false);
  // The grid may be showing just the rows found by a search. Since saving writes what StringGrid1
  // holds, the full list must return first, or the filtered-out types would vanish from the file.
  MostraTipi(*StringGrid1, Tipi(*StringGrid2_Letto));
  // Moves to the first row after the last used one, ready for a new type: row 6 after 5 types.
  StringGrid1->setCurrentCell(UltimaRigaUsata(*StringGrid1, 0, ColonneTipiPagamento - 1) + 1, 0);
  ComboBox_Ric->setFocus();
}

void TFormTabInP::ScegliConto(int colonna) {
  const int riga = StringGrid1->currentRow();
  // DesContoAttivo is read after the picker has succeeded; when it returns false the cell keeps
  // its text.
  if (riga < 1 || !ScegliContoAttivo(true)) return;
  StringGrid1->ImpostaCella(colonna, riga, DesContoAttivo);
}

void TFormTabInP::ScegliCodice(int colonna) {
  const int riga = StringGrid1->currentRow();
  if (riga < 1) return;
  // The code picker takes no account as an argument, so the account in the cell to the left is
  // made active first: column 1 for code 2, column 3 for code 4.
  ImpostaContoAttivo(StringGrid1->Cella(colonna - 1, riga));
  const QString codice = ScegliCodMov(true, true, false);
  // An empty answer leaves the present code in place.
  if (!codice.isEmpty()) StringGrid1->ImpostaCella(colonna, riga, codice);
}

bool TFormTabInP::Salva() {
  // Closes the cell still being typed in, so that Tipi reads its final text.
  StringGrid1->ConcludiModifica();
  return SalvaTipiIncasso(Percorso, Tipi(*StringGrid1));
}

void TFormTabInP::BitBtn1Click() {
  StringGrid1->ConcludiModifica();
  // In edit mode a table that cannot be written keeps the window open with the edits.
  if (Modifica && !Salva()) return;
  accept();
}

// Opens the window on a table and returns the row confirmed in it. An invalid table name returns
// false before anything opens, with risultato already set to corrente and TabellaConfermata
// untouched.
bool ApriTabellaIncassiPagamenti(const QString& titolo, const QString& tabella,
                                 const QString& corrente, QString& risultato, bool scelta,
                                 bool incasso) {
  risultato = corrente;
  if (!NomeTabellaValido(tabella)) return false;
  TSaveContoAttivo conto;
  // ScegliConto and ScegliCodice change the active account, which is shared with the rest of the
  // program; it is kept here and restored once the window is gone.
  SalvaContoAttivo(conto);
  bool confermato = false;
  {
    TFormTabInP finestra(nullptr, titolo, PercorsoTabella(tabella), scelta, incasso);
    confermato = platform::MostraModale(finestra) == QDialog::Accepted;
    // Runs after cancelling too, and inside this block because the combo box is destroyed with the
    // window. findText gives -1 for a text not yet listed, so a repeated search is not added
    // twice.
    const QString cercato = finestra.ComboBox_Ric->currentText();
    if (!cercato.isEmpty() && finestra.ComboBox_Ric->findText(cercato) < 0)
      finestra.ComboBox_Ric->addItem(cercato);
    if (confermato) {
      const int riga = finestra.StringGrid1->currentRow();
      const QList<TipoIncasso> tipi = finestra.Tipi(*finestra.StringGrid1);
      // The titles and the spare rows below the last type give no value, and risultato stays at
      // corrente although the function returns true. Row 3 reads index 2. The row also counts when
      // scelta is false and an edit was confirmed.
      if (riga >= 1 && riga <= tipi.size()) {
        risultato = ValoreTipoIncasso(tipi.at(riga - 1));
        Conto1TipoScelto = tipi.at(riga - 1).Conto1;
      }
    }
  }
  TabellaConfermata = confermato;
  RipristinaContoAttivo(conto);
  return confermato;
}

}  // namespace qo

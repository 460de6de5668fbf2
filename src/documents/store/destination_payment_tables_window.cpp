/*
 * Runs the window on a destination or payment table from opening to saving. ApriTabellaDestPag
 * reads the file into Copia, fills the grid, shows the window modally and, once a row is
 * confirmed, hands back that row's data line. Until EntraModifica runs, the grid is a filtered
 * view of Copia and nothing is written; from then on the grid itself holds the table, and its rows
 * are what gets saved. Grid row 0 holds the headers, so table rows start at 1, with the data
 * columns first and the comment in column Colonne. Edits reach the file only after Conferma, so
 * cancelling drops them.
 */
#include "documents/store/destination_payment_tables_window.h"

#include "documents/store/due_date_code_builder.h"
#include "documents/store/einvoice_payment_modes.h"
#include "foundation/dates/dates.h"
#include "foundation/neighbour_services.h"
#include "foundation/text/limits_flags.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/grids/text_table.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/window_geometry.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_chooser.h"
#include "registry/tables/table_window.h"
#include "registry/windows/grid_sort_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace qo {

using platform::CreaControllo;

namespace {

// Empty rows kept below the last row of the table.
constexpr int RigheVuoteSotto = 30;

QPushButton* Pulsante(QWidget* genitore, const char* nome, const QString& testo,
                      const QString& suggerimento = QString()) {
  auto* p = CreaControllo<QPushButton>(genitore, nome, testo);
  if (!suggerimento.isEmpty()) p->setToolTip(suggerimento);
  return p;
}

}  // namespace

TFormTab_D_M::TFormTab_D_M(QWidget* genitore, int tipo)
    : FinestraModale(genitore, "TFormTab_D_M", QStringLiteral("Tabella")),
      Tipo(tipo),
      Colonne(ColonneDatiDestPag(tipo)) {
  // The column after the data holds the comment: 5 grid columns for destinations, 4 for payments.
  StringGrid1 = new platform::Griglia(this, "StringGrid1", Colonne + 1, 2, 1, 0);
  StringGrid1->Modello().ImpostaRiga(0, IntestazioniDestPag(tipo));

  Panel_Filtro = CreaControllo<QWidget>(this, "Panel_Filtro");
  Edit_Cerca = CreaControllo<QLineEdit>(Panel_Filtro, "Edit_Cerca");
  Edit_Cerca->setPlaceholderText(QStringLiteral("Cerca ..."));
  Button_Cerca = Pulsante(Panel_Filtro, "Button_Cerca", QStringLiteral("Cerca"),
                          QStringLiteral("Applica il filtro “Cerca” sui dati visualizzati"));
  ComboBox_TipoPag = CreaControllo<QComboBox>(Panel_Filtro, "ComboBox_TipoPag");
  // The blank first entry stands for no choice; the handler of this box ignores index 0.
  ComboBox_TipoPag->addItems({QString(), QStringLiteral("Bonifico"), QStringLiteral("RiBa"),
                              QStringLiteral("Contanti"), QStringLiteral("Assegno"),
                              QStringLiteral("Bollettino")});
  ComboBox_TipoPag->setVisible(tipo == TabellaPagamenti);
  platform::LayoutFinestra(Panel_Filtro,
                           {platform::LayoutRiga({Edit_Cerca, Button_Cerca, ComboBox_TipoPag})});

  Panel_Modifica = CreaControllo<QWidget>(this, "Panel_Modifica");
  ComboBox_Ric = CreaControllo<QComboBox>(Panel_Modifica, "ComboBox_Ric");
  ComboBox_Ric->setEditable(true);
  ComboBox_Ric->setToolTip(QStringLiteral("Consente di ricercare un valore in tabella"));
  Button_Ric = Pulsante(Panel_Modifica, "Button_Ric", QStringLiteral(">>"),
                        QStringLiteral("Consente di continuare la ricerca"));
  JvXPButton_su = Pulsante(Panel_Modifica, "JvXPButton_su", QStringLiteral("Su"),
                           QStringLiteral("Sposta la riga attuale nella posizione precedente"));
  JvXPButton_giu = Pulsante(Panel_Modifica, "JvXPButton_giu", QStringLiteral("Giù"),
                            QStringLiteral("Sposta la riga attuale nella posizione successiva"));
  Button_Azz = Pulsante(Panel_Modifica, "Button_Azz", QStringLiteral("Azzera"));
  Button_Riga = Pulsante(Panel_Modifica, "Button_Riga", QStringLiteral("Riga"));
  Button_Inc = Pulsante(Panel_Modifica, "Button_Inc", QStringLiteral("Incolla"),
                        QStringLiteral("Consente di incollare i dati dagli appunti di Windows "
                                       "nella colonna a partire dalla posizione del cursore"));
  Button_Importa = Pulsante(Panel_Modifica, "Button_Importa", QStringLiteral("Importa"),
                            QStringLiteral("Consente di importare i dati da un’altra tabella"));
  Button_Ordina = Pulsante(Panel_Modifica, "Button_Ordina", QStringLiteral("Ordina"));
  CheckBox_Col = CreaControllo<QCheckBox>(Panel_Modifica, "CheckBox_Col", QStringLiteral("Col"));
  CheckBox_Col->setToolTip(QStringLiteral("Consente di spostarsi sulla stessa colonna"));
  Button_Scad = Pulsante(
      Panel_Modifica, "Button_Scad", QStringLiteral("Scadenze"),
      QStringLiteral("Consente di aprire la finestra per la creazione del Codice Scadenze"));
  Button_PagFE = Pulsante(Panel_Modifica, "Button_PagFE", QStringLiteral("Pagamento FE"));
  Button_Scad->setVisible(tipo == TabellaPagamenti);
  Button_PagFE->setVisible(tipo == TabellaPagamenti);
  platform::LayoutFinestra(
      Panel_Modifica,
      {platform::LayoutRiga({ComboBox_Ric, Button_Ric, JvXPButton_su, JvXPButton_giu, Button_Azz,
                             Button_Riga, Button_Inc, Button_Importa, Button_Ordina, CheckBox_Col,
                             Button_Scad, Button_PagFE})});
  // EntraModifica swaps this panel with Panel_Filtro, so the editing buttons and the filter are
  // not on view together.
  Panel_Modifica->hide();

  Panel_Bottoni = CreaControllo<QWidget>(this, "Panel_Bottoni");
  Button_Mod = Pulsante(Panel_Bottoni, "Button_Mod", QStringLiteral("Modifica"),
                        QStringLiteral("Consente la modifica dei dati in tabella"));
  BitBtn3 = Pulsante(Panel_Bottoni, "BitBtn3", QStringLiteral("Stampa"));
  BitBtn1 = Pulsante(Panel_Bottoni, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = Pulsante(Panel_Bottoni, "BitBtn2", QStringLiteral("Annulla"));
  platform::LayoutFinestra(
      Panel_Bottoni,
      {platform::LayoutRiga({Button_Mod, BitBtn3, platform::Elastico{}, BitBtn1, BitBtn2})});
  ImpostaPannello(Panel_Bottoni);
  platform::LayoutFinestra(this, {Panel_Filtro, Panel_Modifica, StringGrid1, Panel_Bottoni});
  // Each kind has its own geometry name, since the two grids differ in their columns.
  MantieniGeometria(tipo == TabellaPagamenti ? QStringLiteral("Tab_S_C")
                                             : QStringLiteral("Tab_D_M"));

  ImpostaAspettoGriglia(*StringGrid1);
  StringGrid1->ImpostaSelezioneRiga(false);
  StringGrid1->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers m) {
    return TastoGriglia(tasto, m);
  };
  // A double click picks a row in view mode only: in edit mode it would close the window and save
  // the table halfway through the work. Row 0 is the header and cannot be picked.
  connect(StringGrid1, &platform::Griglia::cellDoubleClicked, this, [this](int riga) {
    if (!ModoModifica && riga >= 1) Conferma();
  });
  connect(StringGrid1, &platform::Griglia::currentCellChanged, this, [this] { AggiornaFrecce(); });
  connect(Edit_Cerca, &QLineEdit::textChanged, this, &TFormTab_D_M::Filtra);
  connect(Button_Cerca, &QPushButton::clicked, this, &TFormTab_D_M::Filtra);
  // Setting the text fires textChanged, which runs Filtra, so no direct call is needed. Going back
  // to the blank entry leaves the filter text as it is.
  connect(ComboBox_TipoPag, &QComboBox::activated, this, [this](int indice) {
    if (indice > 0) Edit_Cerca->setText(ComboBox_TipoPag->itemText(indice));
  });
  // This box is on view only in edit mode, so Return here confirms the current row and saves the
  // table, just as OK does.
  connect(ComboBox_Ric->lineEdit(), &QLineEdit::returnPressed, this, &TFormTab_D_M::Conferma);
  // Each change of the text starts the search again from row 1, while the button goes on from the
  // row after the current one. Both share colonnaTrovata_, and the outcome of each search decides
  // whether the button stays enabled.
  connect(ComboBox_Ric, &QComboBox::editTextChanged, this, [this] {
    Button_Ric->setEnabled(
        CercaTestoGriglia(1, 0, 1, *ComboBox_Ric, *StringGrid1, colonnaTrovata_, 0));
  });
  connect(Button_Ric, &QPushButton::clicked, this, [this] {
    Button_Ric->setEnabled(CercaTestoGriglia(1, 0, StringGrid1->currentRow() + 1, *ComboBox_Ric,
                                             *StringGrid1, colonnaTrovata_, colonnaTrovata_));
  });
  connect(JvXPButton_su, &QPushButton::clicked, this, [this] {
    SpostaRigaGriglia(*StringGrid1, false);
    AggiornaFrecce();
  });
  connect(JvXPButton_giu, &QPushButton::clicked, this, [this] {
    SpostaRigaGriglia(*StringGrid1, true);
    AggiornaFrecce();
  });
  connect(Button_Azz, &QPushButton::clicked, this, &TFormTab_D_M::Button_AzzClick);
  // Blanks the cells but keeps the row in the grid. A row left blank is dropped when the file's
  // lines are made.
  connect(Button_Riga, &QPushButton::clicked, this, [this] {
    const int riga = StringGrid1->currentRow();
    if (riga >= 1)
      for (int c = 0; c < StringGrid1->columnCount(); ++c) StringGrid1->ImpostaCella(c, riga, {});
  });
  connect(Button_Inc, &QPushButton::clicked, this, [this] { IncollaInCella(*StringGrid1); });
  connect(Button_Importa, &QPushButton::clicked, this, &TFormTab_D_M::Button_ImportaClick);
  connect(Button_Ordina, &QPushButton::clicked, this, &TFormTab_D_M::Button_OrdinaClick);
  connect(Button_Scad, &QPushButton::clicked, this, &TFormTab_D_M::Button_ScadClick);
  connect(Button_PagFE, &QPushButton::clicked, this, &TFormTab_D_M::Button_PagFEClick);
  connect(Button_Mod, &QPushButton::clicked, this, &TFormTab_D_M::EntraModifica);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormTab_D_M::Conferma);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormTab_D_M::BitBtn3Click);
}

void TFormTab_D_M::MostraRighe(const std::vector<RigaTabellaDestPag>& righe) {
  platform::Griglia& g = *StringGrid1;
  {
    platform::AggiornamentoGriglia blocco(g);
    // Clearing starts at row 1 so that the headers stay.
    g.Modello().Svuota(1, 0);
    // Ten rows need 10 + 1 + 30 = 41 grid rows, counting the header. The grid is only made larger
    // here: after a filter has cut the rows down, the surplus ones stay as blanks.
    const int necessarie = int(righe.size()) + 1 + RigheVuoteSotto;
    if (g.rowCount() < necessarie) g.setRowCount(necessarie);
    int r = 1;
    for (const RigaTabellaDestPag& riga : righe) {
      // A short row is filled up to Colonne cells, otherwise its comment would land in a data
      // column.
      QStringList celle = riga.dati;
      while (celle.size() < Colonne) celle << QString();
      celle << riga.commento;
      g.Modello().ImpostaRiga(r++, celle);
    }
  }
  // Runs after the inner block has ended, when the update guard has been released.
  AdattaColonne();
}

// The blank spare rows come back too, so the result is longer than the table. The line maker
// leaves out rows whose first two columns are both blank, which also drops a row holding just a
// comment.
std::vector<RigaTabellaDestPag> TFormTab_D_M::RigheGriglia() const {
  std::vector<RigaTabellaDestPag> righe;
  const platform::Griglia& g = *StringGrid1;
  for (int r = 1; r < g.rowCount(); ++r) {
    RigaTabellaDestPag riga;
    for (int c = 0; c < Colonne; ++c) riga.dati << g.Cella(c, r);
    riga.commento = g.Cella(Colonne, r);
    righe.push_back(std::move(riga));
  }
  return righe;
}

// Filters from Copia and not from the grid, so shortening the text brings rows back. Both sides
// are put in upper case: "boni" finds "Bonifico". An empty text keeps every row. It must not run
// in edit mode, because it would replace the edited rows with those of Copia.
void TFormTab_D_M::Filtra() {
  const QString filtro = Edit_Cerca->text().toUpper();
  std::vector<RigaTabellaDestPag> righe;
  for (const RigaTabellaDestPag& riga : Copia) {
    bool tiene = filtro.isEmpty() || riga.commento.toUpper().contains(filtro);
    for (const QString& cella : riga.dati) tiene = tiene || cella.toUpper().contains(filtro);
    if (tiene) righe.push_back(riga);
  }
  MostraRighe(righe);
  StringGrid1->ImpostaRigaInAlto(1);
}

void TFormTab_D_M::EntraModifica() {
  ModoModifica = true;
  Panel_Filtro->hide();
  Panel_Modifica->show();
  Button_Mod->hide();
  // The whole table goes back into the grid before editing. Saving takes the grid's rows, so with
  // a filtered view still in place the rows that did not match would be lost from the file.
  MostraRighe(Copia);
  StringGrid1->ImpostaModifica(true);
  platform::Griglia& g = *StringGrid1;
  // Editing starts on the first free row: with row 12 the last in use, the cursor goes to row 13.
  // The clamp keeps it off the header when the table is empty and inside the grid otherwise.
  const int riga = std::clamp(UltimaRigaUsata(g, 0, -1) + 1, 1, std::max(g.rowCount() - 1, 1));
  g.setCurrentCell(riga, 0);
  AggiornaFrecce();
}

// With no current row, or with the header current, row 1 is taken. The comment is not part of the
// line.
QString TFormTab_D_M::LineaSelezionata() const {
  const int riga = std::max(StringGrid1->currentRow(), 1);
  QStringList dati;
  for (int c = 0; c < Colonne; ++c) dati << StringGrid1->Cella(c, riga);
  return LineaDatiDestPag(dati, Colonne);
}

// ApriTabellaDestPag tests Scelta and not the dialog's result, so it must be set before the window
// closes. Annulla leaves it false.
void TFormTab_D_M::Conferma() {
  Scelta = true;
  accept();
}

// Only the grid is emptied: the file keeps its rows until the window is confirmed, and Annulla
// still brings them back.
void TFormTab_D_M::Button_AzzClick() {
  if (!ConfermaTradotto(
          QStringLiteral("Confermi la cancellazione di tutti i dati contenuti nella Tabella")))
    return;
  StringGrid1->Modello().Svuota(1, 0);
}

void TFormTab_D_M::Button_ImportaClick() {
  if (!ScegliTabellaDaElenco(QStringLiteral("Tabella da copiare"), QString(),
                             QStringLiteral("tab")))
    return;
  // The chosen table is read with this window's column count, and without falling back on a
  // default copy. Its rows replace those in the grid and are not added to them; an unreadable
  // table leaves the grid untouched.
  const TabellaDestPagLetta letta = LeggiTabellaDestPag(TabellaSceltaElenco, Colonne, false);
  if (letta.danneggiata) {
    MostraErrore(letta.problema);
    return;
  }
  MostraRighe(letta.righe);
}

void TFormTab_D_M::Button_OrdinaClick() {
  platform::Griglia& g = *StringGrid1;
  // The range ends at the last used row, so that the spare blank rows stay below the sorted ones.
  // Without a current column, column 0 is proposed.
  OrdinaGriglia(g, QStringLiteral("Ordina ") + windowTitle(), QString(),
                std::max(g.currentColumn(), 0), 0, 1, UltimaRigaUsata(g, 0, -1), 2, 2, 2, false);
}

void TFormTab_D_M::BitBtn3Click() {
  QString titolo;
  PrefissoDataStampa(titolo);
  QString configurazione;
  // Prints what the grid holds at the moment, so an active filter also limits the print; the spare
  // blank rows are left out.
  ServiziVicini().StampaTesto(TabellaDaGriglia(*StringGrid1), 0, titolo + windowTitle(),
                              configurazione, 1, UltimaRigaUsata(*StringGrid1, 0, -1), 0, -1);
}

// The fixed column numbers here and in Button_PagFEClick hold for payments alone (0 terms, 1
// due-date code, 2 payment mode), which is why both buttons are hidden for destinations.
void TFormTab_D_M::Button_ScadClick() {
  const int riga = StringGrid1->currentRow();
  if (riga < 1) return;
  QString codice;
  CreaCodiceScadenze(StringGrid1->Cella(1, riga), true, codice);
  StringGrid1->ImpostaCella(1, riga, codice);
}

void TFormTab_D_M::Button_PagFEClick() {
  const int riga = StringGrid1->currentRow();
  if (riga < 1) return;
  QComboBox modalita;
  modalita.addItems(VociModalitaPagamento());
  QString scelta;
  ScegliDaVociCombo(modalita, StringGrid1->Cella(2, riga), scelta);
  // The chooser reports its outcome through this global, so it has to be read right after the
  // call, before scelta is used.
  if (!TabellaConfermata) return;
  scelta = scelta.trimmed();
  // The code is the part before the first blank: an entry "MP05 bonifico" gives the code "MP05"
  // and the description "Bonifico". An entry without a blank is all code.
  const qsizetype spazio = scelta.indexOf(QLatin1Char(' '));
  const QString codice = spazio < 0 ? scelta : scelta.left(spazio);
  if (codice.isEmpty()) return;
  StringGrid1->ImpostaCella(2, riga, codice);
  // The terms and the due-date code are filled in only when blank, so that what the person typed
  // is kept. The mode in column 2 is always replaced.
  if (StringGrid1->Cella(0, riga).trimmed().isEmpty()) {
    QString descrizione = spazio < 0 ? QString() : scelta.mid(spazio).trimmed();
    if (!descrizione.isEmpty()) descrizione[0] = descrizione[0].toUpper();
    StringGrid1->ImpostaCella(0, riga, descrizione);
  }
  // Takes the third and fourth characters of the code: "MP05" gives "305".
  if (StringGrid1->Cella(1, riga).trimmed().isEmpty())
    StringGrid1->ImpostaCella(1, riga, QLatin1Char('3') + codice.mid(2, 2));
}

void TFormTab_D_M::FormShow() {
  // A saved geometry wins over the computed height.
  if (GeometriaFormSalvata(*this).letto) return;
  // No geometry saved: a height that fits the rows in use.
  const QRect schermo = QGuiApplication::primaryScreen()
                            ? QGuiApplication::primaryScreen()->availableGeometry()
                            : QRect(0, 0, 1024, 768);
  const int alto = std::max(y(), 0);
  const int usate = std::max(UltimaRigaUsata(*StringGrid1, 0, -1), 1);
  // Twenty used rows of height 24 with a button panel of 40 give 22 * 25 + 40 + 42 = 632.
  int altezza =
      (usate + 2) * (StringGrid1->AltezzaRighe() + 1) + Panel_Bottoni->sizeHint().height() + 42;
  altezza = std::min(altezza, int(std::lround(schermo.height() * 0.9)));
  // On a screen 768 high, a window at y = 100 with height 632 would pass the bottom (792), so it
  // shrinks to 768 - 200 - 60 = 508.
  if (alto + altezza + 60 > schermo.height()) altezza = schermo.height() - 2 * alto - 60;
  // The inner max keeps the upper bound from falling below 223 on a very low screen, as std::clamp
  // needs ordered bounds.
  altezza = std::clamp(altezza, 223, std::max(schermo.height() - 60, 223));
  resize(width(), altezza);
}

bool TFormTab_D_M::TastoGriglia(int tasto, Qt::KeyboardModifiers) {
  if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter && tasto != Qt::Key_Tab) return false;
  platform::Griglia& g = *StringGrid1;
  // The cell is completed before the cursor moves, while it is still the current one. Tab and view
  // mode stop after this step and return false.
  CompletaCellaGriglia(g, 1);
  if (tasto == Qt::Key_Tab || !g.Modifica()) return false;
  const int riga = g.currentRow();
  const int colonna = g.currentColumn();
  // With "Col" checked Return goes down the same column; otherwise it goes right and wraps, for
  // destinations from column 4 of row 7 to column 0 of row 8.
  if (CheckBox_Col->isChecked() && riga + 1 < g.rowCount())
    g.setCurrentCell(riga + 1, colonna);
  else if (colonna + 1 < g.columnCount())
    g.setCurrentCell(riga, colonna + 1);
  else if (riga + 1 < g.rowCount())
    g.setCurrentCell(riga + 1, 0);
  return true;
}

void TFormTab_D_M::AdattaColonne() {
  AdattaColonneGriglia(*StringGrid1, 0, -1, 0, -1, Colonne, 50, true);
}

void TFormTab_D_M::AggiornaFrecce() {
  const int riga = StringGrid1->currentRow();
  // Row 1 is the first table row and must not change places with the header, so moving up starts
  // at row 2.
  JvXPButton_su->setEnabled(riga >= 2);
  JvXPButton_giu->setEnabled(riga >= 1 && riga < StringGrid1->rowCount() - 1);
}

void ApriTabellaDestPag(const QString& suffissoTitolo, const QString& nome, const QString& iniziale,
                        QString& risultato, int tipo) {
  // Both results are reset before the name is checked, so that a refused name or a cancelled
  // window does not leave the answer of an earlier call.
  SceltaTabellaDestPag = false;
  ModificataTabellaDestPag = false;
  risultato = iniziale;
  if (!NomeTabellaValido(nome)) return;
  TFormTab_D_M finestra(nullptr, tipo);
  const QString titolo =
      tipo == TabellaPagamenti ? QStringLiteral("Pagamenti") : TitoloDestinazioni();
  QString caption;
  PrefissoCaption(QStringLiteral("Tabella \"") + titolo + QStringLiteral("\" ") + suffissoTitolo,
                  caption);
  finestra.setWindowTitle(caption);
  const TabellaDestPagLetta letta = LeggiTabellaDestPag(nome, finestra.Colonne, true);
  if (letta.danneggiata) {
    // Shown empty and never written over: the person is told what is wrong with it.
    MostraErrore(letta.problema);
    // This button is the way into edit mode. Without it ModoModifica stays false, and the save at
    // the end does not run.
    finestra.Button_Mod->hide();
  } else if (!letta.problema.isEmpty()) {
    Avvisa(letta.problema);
  }
  // Copia has to be filled before the window is shown, since the filter and EntraModifica both
  // take their rows from it.
  finestra.Copia = letta.righe;
  finestra.MostraRighe(finestra.Copia);
  // Row 1 is made current, so that OK pressed straight away returns the first row.
  finestra.StringGrid1->setCurrentCell(1, 0);
  finestra.Edit_Cerca->setFocus();
  platform::MostraModale(finestra);
  if (!finestra.Scelta) return;
  SceltaTabellaDestPag = true;
  ModificataTabellaDestPag = finestra.ModoModifica;
  // The window is closed but still exists here, so its grid can be read for the chosen line and
  // for the rows to save.
  risultato = finestra.LineaSelezionata();
  if (finestra.ModoModifica) ScriviTabellaDestPag(nome, finestra.RigheGriglia(), finestra.Colonne);
}

}  // namespace qo

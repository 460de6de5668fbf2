/*
 * Shows a lookup table in a modal window, where a row can be chosen or the table edited, and gives
 * the result back as text. Every entry routine that opens this window ends in GestioneTabella,
 * which resets the shared state, loads the table, sets up the single reused window, runs it and
 * then works out the result. The window and GestioneTabella talk through the globals below, so
 * callers must read TabellaConfermata and CommentoScelto before another table is opened. Edits
 * stay in the grid until OK, when GestioneTabella has the table written.
 */
#include "registry/tables/table_window.h"

#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/grids/text_table.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/window_geometry.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_options.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/lookup_tables.h"
#include "registry/tables/table_chooser.h"
#include "registry/tables/table_files.h"
#include "registry/tables/table_services.h"
#include "registry/values/field_queries.h"
#include "registry/values/placeholders.h"
#include "registry/windows/categories.h"
#include "registry/windows/grid_sort_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include <cmath>

namespace qo {

// Set by EntraModifica and cleared at each GestioneTabella call. If it is still set when OK closes
// the window, the table is written to its file.
bool ModificaTabellaAttiva = false;
// True from the set-up of the window until it closes. It stops GestioneTabella from loading
// another table under the one on screen, and the resize and search handlers do nothing while it is
// false.
bool TabellaInUso = false;
// True only after a confirmation. The entry routines test it before they trim the result, so that
// a cancelled window gives back the caller's text untouched.
bool TabellaConfermata = false;
// Tells that the table was confirmed in edit mode, not that a cell really differs from before.
bool TabellaModificata = false;
// Negative for an ordinary table; a value n above 0 stands for the categories table n - 1.
int TipoTabellaCategorie = -1;
bool ModoCodiciScadenze = false;
bool SceltaConsentita = false;
QString CommentoScelto;
// The column of the last match, from which the ">>" button carries on.
int ColonnaTrovataTabella = 0;
// Created at first use by FinestraTabella and then kept, so whatever one table changes in the
// window has to be set again for the next.
TFormTabell* FormTabell = nullptr;

namespace {

using platform::CreaControllo;

// Chooses the help page: set when the title of the table is "IVA".
bool TitoloIva = false;

QPushButton* Pulsante(QWidget* genitore, const char* nome, const QString& testo,
                      const QString& suggerimento = QString()) {
  auto* p = CreaControllo<QPushButton>(genitore, nome, testo);
  if (!suggerimento.isEmpty()) p->setToolTip(suggerimento);
  return p;
}

// Editing happens in the grid: edit mode on an ordinary table ("Modifica" then hides).
bool ModificaInGriglia() {
  // isHidden reads the button's own hide flag, so the test also works before the window is on
  // screen, when isVisible would be false for every control.
  return ModificaTabellaAttiva && FormTabell && FormTabell->Button1_Mod->isHidden();
}

}  // namespace

// The window has no parent and lives until AzzeraStatoFinestraTabelle deletes it.
TFormTabell& FinestraTabella() {
  if (!FormTabell) FormTabell = new TFormTabell;
  return *FormTabell;
}

// Deletes the window, so a reference taken earlier from FinestraTabella must not be used after
// this call.
void AzzeraStatoFinestraTabelle() {
  delete FormTabell;
  FormTabell = nullptr;
  ModificaTabellaAttiva = false;
  TabellaInUso = false;
  TabellaConfermata = false;
  TabellaModificata = false;
  TipoTabellaCategorie = -1;
  ModoCodiciScadenze = false;
  SceltaConsentita = false;
  CommentoScelto.clear();
  ColonnaTrovataTabella = 0;
  TitoloIva = false;
}

// Creates the controls and connects them; the content and the visible commands depend on the table
// and are set by GestioneTabella at each opening. The controls are children of the window, which
// deletes them.
TFormTabell::TFormTabell(QWidget* genitore) : QDialog(genitore) {
  setObjectName(QStringLiteral("FormTabell"));
  setWindowTitle(QStringLiteral("Tabella"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  StringGrid1_Vis = new platform::Griglia(this, "StringGrid1_Vis", 2, 301, 1, 0);
  StringGrid1_Vis->ImpostaAltezzaRighe(18);
  // FiltraTabella copies from this hidden grid into the visible one, so rows left out by a filter
  // are not lost.
  StringGrid2_Letto = new platform::Griglia(this, "StringGrid2_Letto", 2, 2, 1, 0);
  StringGrid2_Letto->hide();
  JvSg_Aus = new platform::Griglia(this, "JvSg_Aus", 2, 2, 1, 0);
  JvSg_Aus->hide();
  ComboBox_Aus = CreaControllo<QComboBox>(this, "ComboBox_Aus");
  ComboBox_Aus->hide();
  Label_font = CreaControllo<QLabel>(this, "Label_font", QStringLiteral("Label_font"));
  Label_font->setFont(QFont(NomeCarattereTabelle));
  Label_font->hide();

  BitBtn1 = Pulsante(this, "BitBtn1", QStringLiteral("OK"),
                     QStringLiteral("Riporta il valore della riga selezionata nella tabella"));
  BitBtn2 = Pulsante(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn4 = Pulsante(this, "BitBtn4", QStringLiteral("Scadenze"));
  BitBtn5_Help = Pulsante(this, "BitBtn5_Help", QStringLiteral("Help"));
  BitBtn3 = Pulsante(this, "BitBtn3", QStringLiteral("Stampa"));
  Button1_Mod = Pulsante(this, "Button1_Mod", QStringLiteral("Modifica"));
  BitBtn6 = Pulsante(this, "BitBtn6", QStringLiteral("Importa"),
                     QStringLiteral("Consente di importare i dati da un’altra tabella"));
  Button_Ordina = Pulsante(this, "Button_Ordina", QStringLiteral("Ordina"));
  JvXPButton_su = Pulsante(this, "JvXPButton_su", QStringLiteral("Su"));
  JvXPButton_giu = Pulsante(this, "JvXPButton_giu", QStringLiteral("Giù"));
  Button_azz = Pulsante(this, "Button_azz", QStringLiteral("Azzera"));
  Button1_colr = Pulsante(this, "Button1_colr", QStringLiteral("Colore"));
  Button_2col = Pulsante(this, "Button_2col", QStringLiteral("2 colonne"));
  Button_Scambio = Pulsante(this, "Button_Scambio", QStringLiteral("Scambia"));
  Button_copy = Pulsante(this, "Button_copy", QStringLiteral("Copia"));
  Button_Inc2 = Pulsante(this, "Button_Inc2", QStringLiteral("Incolla"));
  Button_CpSu = Pulsante(this, "Button_CpSu", QStringLiteral("Salva su"));
  Button_IncDa = Pulsante(this, "Button_IncDa", QStringLiteral("Leggi da"));
  Button_Inc = Pulsante(this, "Button_Inc", QStringLiteral("Incolla appunti"));
  Button_IncCol = Pulsante(this, "Button_IncCol", QStringLiteral("Incolla colonna"));
  Button_CpCol = Pulsante(this, "Button_CpCol", QStringLiteral("Copia colonna"));
  Button_Def = Pulsante(this, "Button_Def", QStringLiteral("Default"));
  CheckBox_Sav = CreaControllo<QCheckBox>(this, "CheckBox_Sav", QStringLiteral("Salva"));
  CheckBox_Sav->setToolTip(
      QStringLiteral("Consente di salvare il contenuto della tabella ordinato"));
  CheckBox_RipComm = CreaControllo<QCheckBox>(this, "CheckBox_RipComm", QString());
  CheckBox_Integra = CreaControllo<QCheckBox>(this, "CheckBox_Integra", QString());
  Button_RipComm = Pulsante(this, "Button_RipComm", QStringLiteral("commento"));
  Button_Integra = Pulsante(this, "Button_Integra", QStringLiteral("aggiungi"));
  ComboBox_Ric = CreaControllo<QComboBox>(this, "ComboBox_Ric");
  ComboBox_Ric->setEditable(true);
  ComboBox_Ric->lineEdit()->setPlaceholderText(QStringLiteral("Cerca ..."));
  ComboBox_Ric->setInsertPolicy(QComboBox::InsertAlphabetically);
  Button_Ric = Pulsante(this, "Button_Ric", QStringLiteral(">>"));
  Edit_Cerca = CreaControllo<QLineEdit>(this, "Edit_Cerca");
  Edit_Cerca->setPlaceholderText(QStringLiteral("Cerca ..."));
  Button_Cerca = Pulsante(this, "Button_Cerca", QStringLiteral("Cerca"));

  using platform::Elastico;
  Panel_Bottoni = CreaControllo<QWidget>(this, "Panel_Bottoni");
  Panel_Bottoni->setLayout(platform::LayoutColonna(
      {platform::LayoutRiga({Edit_Cerca, Button_Cerca, ComboBox_Ric, Button_Ric, JvXPButton_su,
                             JvXPButton_giu, Button_azz, Button_Scambio, Button1_colr, Button_2col,
                             Elastico{}}),
       platform::LayoutRiga({Button_copy, Button_Inc2, Button_CpSu, Button_IncDa, Button_Inc,
                             Button_IncCol, Button_CpCol, Button_Def, BitBtn6, Elastico{}}),
       platform::LayoutRiga({CheckBox_RipComm, Button_RipComm, CheckBox_Integra, Button_Integra,
                             Elastico{}, Button1_Mod, Button_Ordina, CheckBox_Sav, BitBtn3, BitBtn4,
                             BitBtn5_Help, BitBtn1, BitBtn2})}));
  platform::LayoutFinestra(this, {StringGrid1_Vis, Panel_Bottoni});
  resize(520, 420);

  StringGrid1_Vis->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers m) {
    return TastoGriglia(tasto, m);
  };
  connect(BitBtn1, &QPushButton::clicked, this, &TFormTabell::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(StringGrid1_Vis, &platform::Griglia::cellDoubleClicked, this, [this] {
    // In edit mode a double click belongs to the cell; elsewhere it confirms, but only where OK is
    // offered.
    if (!ModificaTabellaAttiva && BitBtn1->isVisibleTo(this)) BitBtn1Click();
  });
  connect(ComboBox_Ric->lineEdit(), &QLineEdit::returnPressed, this, [this] {
    if (BitBtn1->isVisibleTo(this)) BitBtn1Click();
  });
  connect(Button_RipComm, &QPushButton::clicked, this, [this] {
    // The button stands for its check box plus OK: GestioneTabella reads the box once the window
    // has closed.
    CheckBox_RipComm->setChecked(true);
    BitBtn1Click();
  });
  connect(Button_Integra, &QPushButton::clicked, this, [this] {
    CheckBox_Integra->setChecked(true);
    BitBtn1Click();
  });
  connect(Button1_Mod, &QPushButton::clicked, this, &TFormTabell::EntraModifica);
  connect(ComboBox_Ric, &QComboBox::editTextChanged, this, [this] {
    // The search starts again from row 1 and column 0 at each change of the text, while ">>" goes
    // on from the row after the current one.
    if (TabellaInUso) Button_Ric->setEnabled(CercaInTabella(1, 0));
  });
  connect(Button_Ric, &QPushButton::clicked, this,
          [this] { CercaInTabella(StringGrid1_Vis->currentRow() + 1, ColonnaTrovataTabella); });
  connect(StringGrid1_Vis, &platform::Griglia::cellClicked, this,
          [this] { Button_Ric->setEnabled(!ComboBox_Ric->currentText().isEmpty()); });
  connect(StringGrid1_Vis, &platform::Griglia::currentCellChanged, this, [this](int riga) {
    // Row 0 holds the titles, so row 1 cannot move up and row 2 is the first that can.
    JvXPButton_su->setEnabled(riga >= 2);
    JvXPButton_giu->setEnabled(riga >= 1 && riga < StringGrid1_Vis->rowCount() - 1);
  });
  connect(Edit_Cerca, &QLineEdit::textChanged, this, &TFormTabell::FiltraTabella);
  connect(Button_Cerca, &QPushButton::clicked, this, &TFormTabell::FiltraTabella);
  connect(JvXPButton_su, &QPushButton::clicked, this,
          [this] { SpostaRigaGriglia(*StringGrid1_Vis, false); });
  connect(JvXPButton_giu, &QPushButton::clicked, this,
          [this] { SpostaRigaGriglia(*StringGrid1_Vis, true); });
  connect(Button_azz, &QPushButton::clicked, this, &TFormTabell::Button_azzClick);
  connect(Button_Scambio, &QPushButton::clicked, this, &TFormTabell::Button_ScambioClick);
  connect(Button_copy, &QPushButton::clicked, this, [] { TrasferisciTabellaAppunti(true); });
  connect(Button_Inc2, &QPushButton::clicked, this, [this] {
    TrasferisciTabellaAppunti(false);
    AdattaColonneTabella();
  });
  connect(Button_Inc, &QPushButton::clicked, this, [this] {
    IncollaInGriglia(*StringGrid1_Vis, false, 0, -1);
    AdattaColonneTabella();
  });
  connect(Button_IncCol, &QPushButton::clicked, this, [this] { IncollaInCella(*StringGrid1_Vis); });
  connect(Button_CpCol, &QPushButton::clicked, this,
          [this] { CopiaColonnaGriglia(*StringGrid1_Vis); });
  connect(Button_Def, &QPushButton::clicked, this, [this] {
    CaricaTabellaDefault();
    AdattaColonneTabella();
  });
  connect(Button_CpSu, &QPushButton::clicked, this, &TFormTabell::Button_CpSuClick);
  connect(Button_IncDa, &QPushButton::clicked, this, &TFormTabell::Button_IncDaClick);
  connect(BitBtn6, &QPushButton::clicked, this, &TFormTabell::BitBtn6Click);
  connect(Button_Ordina, &QPushButton::clicked, this, &TFormTabell::Button_OrdinaClick);
  connect(BitBtn3, &QPushButton::clicked, this, &TFormTabell::BitBtn3Click);
  connect(BitBtn4, &QPushButton::clicked, this, &TFormTabell::BitBtn4Click);
  connect(Button1_colr, &QPushButton::clicked, this,
          [this] { InserisciColoreCella(*StringGrid1_Vis); });
  connect(Button_2col, &QPushButton::clicked, this, [this] {
    MostraDueColonne = true;
    MostraComandiTabella();
    AdattaColonneTabella();
  });
  connect(BitBtn5_Help, &QPushButton::clicked, this, [] {
    ApriHelp(TitoloIva ? QStringLiteral("anagrafica\\campo_iva.html")
                       : QStringLiteral("anagrafica\\visualizza_tabella.html"));
  });
}

// Handles Enter and Tab in the grid; true means that the key is used up. Outside grid editing it
// returns false for every key, and the grid acts on its own.
bool TFormTabell::TastoGriglia(int tasto, Qt::KeyboardModifiers modificatori) {
  if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter && tasto != Qt::Key_Tab) return false;
  platform::Griglia& g = *StringGrid1_Vis;
  // The cell is completed before the cursor leaves it, for Tab as well as for Enter, so "+" and
  // "++n" are resolved in the cell where they were typed.
  if (ModificaInGriglia()) CompletaCellaGriglia(g, 1);
  if (tasto == Qt::Key_Tab) return false;  // the grid's own move to the next cell
  if (!ModificaInGriglia()) return false;
  const int riga = g.currentRow();
  const int colonna = g.currentColumn();
  // Enter goes forward and Ctrl+Enter back, crossing rows at the ends. With both columns shown,
  // Enter in row 3, column 1 goes to row 4, column 0, and Ctrl+Enter from there returns to row 3,
  // column 1.
  if (modificatori & Qt::ControlModifier) {
    if (colonna > 0)
      g.setCurrentCell(riga, colonna - 1);
    else if (riga > 1)
      g.setCurrentCell(riga - 1, MostraDueColonne ? 1 : 0);
  } else if (colonna + 1 < g.columnCount()) {
    g.setCurrentCell(riga, colonna + 1);
  } else if (riga + 1 < g.rowCount()) {
    g.setCurrentCell(riga + 1, MostraDueColonne ? 0 : 1);
  }
  // The key counts as handled even in the first or last cell, where there is nowhere to move.
  return true;
}

void TFormTabell::BitBtn1Click() {
  // Set before the window closes, because GestioneTabella looks at it as soon as the modal loop
  // ends; Annulla leaves it false.
  TabellaConfermata = true;
  accept();
}

// Switches the grid between editing single cells and selecting whole rows. It relies on
// ModificaInGriglia, so the edit flag and the visibility of Button1_Mod must be settled before the
// call.
void TFormTabell::ImpostaModoTabella() {
  platform::Griglia& g = *StringGrid1_Vis;
  if (ModificaInGriglia()) {
    g.ImpostaSelezioneRiga(false);
    g.ImpostaModifica(true);
    AdattaColonneTabella();
  } else {
    g.ImpostaModifica(false);
    g.ImpostaSelezioneRiga(true);
  }
  BitBtn6->setVisible(ModificaInGriglia());
  Button_CpSu->setVisible(ModificaInGriglia());
  Button_IncDa->setVisible(ModificaInGriglia());
  BitBtn4->setVisible(ModoCodiciScadenze);
  g.setFocus();
}

// Shows the commands that fit the current mode. Call it after BitBtn1 has been shown or hidden and
// after the columns are set, since both are read here.
void TFormTabell::MostraComandiTabella() {
  const bool inGriglia = ModificaInGriglia();
  for (QWidget* w : {static_cast<QWidget*>(JvXPButton_su), static_cast<QWidget*>(JvXPButton_giu),
                     static_cast<QWidget*>(Button_azz), static_cast<QWidget*>(Button_copy),
                     static_cast<QWidget*>(Button_CpCol), static_cast<QWidget*>(Button_Inc2),
                     static_cast<QWidget*>(Button_Inc), static_cast<QWidget*>(Button_IncCol),
                     static_cast<QWidget*>(Button_Def), static_cast<QWidget*>(ComboBox_Ric),
                     static_cast<QWidget*>(Button_Ric)})
    w->setVisible(inGriglia);
  Button_Scambio->setVisible(inGriglia && StringGrid1_Vis->columnCount() == 2);
  Button1_colr->setVisible(inGriglia && !ModoCodiciScadenze);
  Edit_Cerca->setVisible(!inGriglia);
  Button_Cerca->setVisible(!inGriglia);
  Button_2col->setVisible(!ModificaTabellaAttiva && !MostraDueColonne);
  // The two options change what is returned, so they appear only for a choice from an ordinary
  // table with OK available.
  const bool opzioni = SceltaConsentita && TipoTabellaCategorie < 0 && BitBtn1->isVisibleTo(this);
  for (QCheckBox* c : {CheckBox_RipComm, CheckBox_Integra}) {
    c->setVisible(opzioni);
    // A hidden box is also cleared; otherwise a tick that can no longer be seen would still change
    // the result.
    if (!opzioni) c->setChecked(false);
  }
  Button_RipComm->setVisible(opzioni);
  Button_Integra->setVisible(opzioni);
}

// Fits the column widths to the view. It has to be called again after anything that changes the
// cells, the mode or the size of the window.
void TFormTabell::AdattaColonneTabella() {
  platform::Griglia& g = *StringGrid1_Vis;
  if (g.columnCount() < 2) return;
  if (MostraDueColonne || ModificaTabellaAttiva) {
    AdattaColonneGriglia(g, 0, -1, 0, -1, 1, 50, true);
  } else {
    // In the one-column view the value column shrinks to 3 pixels rather than being removed, so
    // its cells can still be read for the result; the comment takes the rest of the width, at
    // least 10.
    g.ImpostaLarghezzaColonna(0, 3);
    g.ImpostaLarghezzaColonna(1, std::max(g.viewport()->width() - 4, 10));
  }
}

void TFormTabell::resizeEvent(QResizeEvent* evento) {
  QDialog::resizeEvent(evento);
  // The window is also resized in its constructor, when no table is loaded yet; widths are fitted
  // only while a table is in use.
  if (TabellaInUso) AdattaColonneTabella();
}

// Rebuilds the visible rows from StringGrid2_Letto, keeping those with the searched text in at
// least one column, whatever the case of the letters. Changes made only in the visible grid are
// replaced.
void TFormTabell::FiltraTabella() {
  platform::Griglia& g = *StringGrid1_Vis;
  const platform::Griglia& letto = *StringGrid2_Letto;
  const QString filtro = Edit_Cerca->text().toUpper();
  {
    platform::AggiornamentoGriglia blocco(g);
    // Clears the data rows but not the titles; the matches written below may be fewer than the
    // rows shown before.
    g.Modello().Svuota(1, 0);
    if (g.rowCount() < letto.rowCount()) g.setRowCount(letto.rowCount());
    int riga = 1;
    for (int r = 1; r < letto.rowCount(); ++r) {
      bool tiene = filtro.isEmpty();
      for (int c = 0; c < letto.columnCount() && !tiene; ++c)
        tiene = letto.Cella(c, r).toUpper().contains(filtro);
      if (!tiene) continue;
      for (int c = 0; c < letto.columnCount(); ++c) g.ImpostaCella(c, riga, letto.Cella(c, r));
      // Advances only for rows that are kept, so matches in rows 2 and 5 of the table end up in
      // rows 1 and 2 of the view. Row numbers of the two grids therefore differ under a filter.
      ++riga;
    }
  }
  AdattaColonneTabella();
}

// Looks for the text of ComboBox_Ric from the given row and column. A failed search disables ">>"
// and leaves the last found column as it was.
bool TFormTabell::CercaInTabella(int riga, int colonna) {
  int trovata = 0;
  const bool esito =
      CercaTestoGriglia(1, 0, riga, *ComboBox_Ric, *StringGrid1_Vis, trovata, colonna);
  if (esito) ColonnaTrovataTabella = trovata;
  Button_Ric->setEnabled(esito);
  return esito;
}

// Turns the open table from viewing to editing. Categories have their own window and are read
// again after it; any other table is edited in the grid.
void TFormTabell::EntraModifica() {
  ModificaTabellaAttiva = true;
  MostraDueColonne = true;
  // Takes the path out of the caption first, so that it is not there twice when it is added again
  // below.
  setWindowTitle(windowTitle().remove(TabellaAperta).trimmed());
  if (TipoTabellaCategorie > 0) {
    ImpostaModoTabella();
    // Type 3, for example, opens category 2. Button1_Mod stays visible on this path, so
    // ModificaInGriglia is false and the grid itself remains read-only.
    PersonalizzaCategorie(TipoTabellaCategorie - 1);
    LeggiTabella(TabellaAperta, false, true);
    MostraComandiTabella();
    AdattaColonneTabella();
    return;
  }
  // Hiding this button is the second half of the ModificaInGriglia test, so it must come before
  // ImpostaModoTabella and MostraComandiTabella.
  Button1_Mod->hide();
  ImpostaModoTabella();
  BitBtn5_Help->setText(QString());
  BitBtn5_Help->setFixedWidth(26);
  setWindowTitle(windowTitle() + QStringLiteral("   ") + TabellaAperta);
  BitBtn1->show();
  // Editing must start from all the rows read, not from a filtered part. Clearing the field alone
  // is not enough: when it is already empty no signal is sent, hence the direct call to
  // FiltraTabella below.
  Edit_Cerca->clear();
  MostraComandiTabella();
  FiltraTabella();
  platform::Griglia& g = *StringGrid1_Vis;
  // Starts on the first free row: with 12 used rows this is row 13. In a full grid it is the last
  // row, and never the titles' row.
  const int riga = std::clamp(UltimaRigaUsata(g, 0, -1) + 1, 1, std::max(g.rowCount() - 1, 1));
  g.setCurrentCell(riga, 0);
  // Set here as well because the grid's signal comes only when the current cell changes.
  JvXPButton_su->setEnabled(riga >= 2);
  JvXPButton_giu->setEnabled(riga < g.rowCount() - 1);
}

// Empties only the grid, after a confirmation. The file is not touched until OK, so Annulla still
// keeps the old table.
void TFormTabell::Button_azzClick() {
  if (!ConfermaTradotto(
          QStringLiteral("Confermi la cancellazione di tutti i dati contenuti nella Tabella")))
    return;
  StringGrid1_Vis->Modello().Svuota(1, 0);
}

// Exchanges value and comment in every data row; a second click puts them back. The titles in row
// 0 stay where they are.
void TFormTabell::Button_ScambioClick() {
  platform::Griglia& g = *StringGrid1_Vis;
  platform::AggiornamentoGriglia blocco(g);
  for (int r = 1; r < g.rowCount(); ++r) {
    const QString valore = g.Cella(0, r);
    g.ImpostaCella(0, r, g.Cella(1, r));
    g.ImpostaCella(1, r, valore);
  }
}

void TFormTabell::Button_OrdinaClick() {
  platform::Griglia& g = *StringGrid1_Vis;
  OrdinaGriglia(g, QStringLiteral("Ordina ") + windowTitle(), QString(),
                std::max(g.currentColumn(), 0), 0, 1, UltimaRigaUsata(g, 0, -1), 2, 2, 2, false);
  // Outside edit mode sorting changes only the view, so the box offers to save the new order. In
  // edit mode Button1_Mod is hidden and so is the box, because OK writes the table anyway.
  CheckBox_Sav->setVisible(Button1_Mod->isVisibleTo(this));
  Button1_colr->hide();
  BitBtn4->hide();
  // OK is shown even in a window opened just for viewing, since saving the order takes effect only
  // through a confirmation.
  BitBtn1->show();
}

// Prints the rows now in the visible grid, from row 1 to the last used one, so an active filter or
// a new order shows on paper too.
void TFormTabell::BitBtn3Click() {
  QString titolo;
  PrefissoDataStampa(titolo);
  QString configurazione;
  ServiziVicini().StampaTesto(TabellaDaGriglia(*StringGrid1_Vis), 0, titolo + windowTitle(),
                              configurazione, 1, UltimaRigaUsata(*StringGrid1_Vis, 0, -1), 0, -1);
}

void TFormTabell::BitBtn4Click() {
  platform::Griglia& g = *StringGrid1_Vis;
  const int riga = g.currentRow();
  if (riga < 1) return;
  // Only in edit mode does the code built go back into the grid, always in column 0; when viewing,
  // the builder opens on the current cell and its result is dropped.
  if (ModificaTabellaAttiva) {
    QString codice;
    ServiziTabelle().CreaCodiceScadenze(g.Cella(0, riga), true, codice);
    g.ImpostaCella(0, riga, codice);
  } else {
    QString codice;
    ServiziTabelle().CreaCodiceScadenze(g.Cella(std::max(g.currentColumn(), 0), riga), false,
                                        codice);
  }
}

// Brings the rows of another table file into the grid. The open table keeps its own path, so OK
// saves the imported rows under its name.
void TFormTabell::BitBtn6Click() {
  if (!ScegliTabellaDaElenco(QStringLiteral("File tabella da copiare"), TabellaAperta,
                             QStringLiteral("tab")))
    return;
  TrasferisciTabellaFile(false, TabellaSceltaElenco);
  AdattaColonneTabella();
}

void TFormTabell::Button_CpSuClick() {
  // The folder is asked for once and then follows the last file picked, shared by saving and
  // reading for as long as the window object lives.
  if (cartellaScambio_.isEmpty()) cartellaScambio_ = CartellaScambio();
  QString file = platform::Porta().ScegliFileDaSalvare(
      QStringLiteral("Salvare su:"), cartellaScambio_, QStringLiteral("Tabelle (*.tab)"));
  if (file.isEmpty()) return;
  // "prezzi" becomes "prezzi.tab" and "prezzi.txt" becomes "prezzi.txt.tab"; an ending ".TAB" is
  // accepted as it is.
  if (!file.endsWith(QStringLiteral(".tab"), Qt::CaseInsensitive)) file += QStringLiteral(".tab");
  cartellaScambio_ = QFileInfo(file).absolutePath();
  if (!TrasferisciTabellaFile(true, file))
    MostraErrore(QStringLiteral("La tabella non è stata salvata su ") + file);
}

void TFormTabell::Button_IncDaClick() {
  if (cartellaScambio_.isEmpty()) cartellaScambio_ = CartellaScambio();
  const QString file = platform::Porta().ScegliFileDaAprire(
      QStringLiteral("Leggi"), cartellaScambio_, QStringLiteral("Tabelle (*.tab)"));
  if (file.isEmpty()) return;
  cartellaScambio_ = QFileInfo(file).absolutePath();
  if (!TrasferisciTabellaFile(false, file) && !ProblemaTabella.isEmpty())
    MostraErrore(ProblemaTabella);
  AdattaColonneTabella();
}

// Places the window for the table named by the key. A saved geometry wins; without one, the height
// is fitted to the rows, unless the last table fitted was this same one, which keeps the present
// size.
void TFormTabell::RipristinaPosizioneTabella(const QString& chiave) {
  chiaveGeometria_ = chiave;
  int larghezza = 0, altezza = 0, alto = 0, sinistra = 0;
  if (RipristinaGeometriaForm(*this, chiave)) return;
  if (chiave == ultimaTabellaAdattata_) return;
  ultimaTabellaAdattata_ = chiave;
  const QRect schermo = QGuiApplication::primaryScreen()
                            ? QGuiApplication::primaryScreen()->availableGeometry()
                            : QRect(0, 0, 1024, 768);
  alto = std::max(y(), 0);
  const int usate = std::max(UltimaRigaUsata(*StringGrid1_Vis, 0, -1), 1);
  // Two rows are added to the used ones and each counts one pixel for its line: 10 used rows of
  // height 18 give 12 * 19 = 228, plus the button panel and 42.
  altezza =
      (usate + 2) * (StringGrid1_Vis->AltezzaRighe() + 1) + Panel_Bottoni->sizeHint().height() + 42;
  // On a screen 1000 high the limit is 900. With the window at y = 100 that does not fit, since
  // 900 + 100 + 60 exceeds 1000, so the height becomes 1000 - 200 - 60 = 740. The final clamp
  // keeps it between 223 and 970.
  altezza = std::min(altezza, int(std::lround(schermo.height() * 0.9)));
  if (schermo.height() < altezza + alto + 60) altezza = schermo.height() - 2 * alto - 60;
  altezza = std::clamp(altezza, 223, std::max(schermo.height() - 30, 223));
  larghezza = width();
  sinistra = x();
  resize(larghezza, altezza);
  move(sinistra, alto);
}

void TFormTabell::SalvaPosizioneTabella() {
  // The key is empty until RipristinaPosizioneTabella has run once, and until then there is no
  // table to save a geometry for.
  if (!chiaveGeometria_.isEmpty()) SalvaGeometriaForm(*this);
}

// --- The main routine.

void GestioneTabella(const QString& titolo, const QString& titoloValore, const QString& tabella,
                     QString& risultato, int tipo, bool locale, bool grande, bool mostra,
                     bool scelta, bool scadenze, const QString& corrente) {
  // The default result: an early return or a cancelled window gives back the caller's text.
  risultato = corrente;
  ModificaTabellaAttiva = false;
  CommentoScelto.clear();
  TipoTabellaCategorie = tipo;
  ModoCodiciScadenze = scadenze;
  SceltaConsentita = scelta;
  TabellaConfermata = false;
  TabellaModificata = false;
  TitoloValoreTabella = titoloValore.isEmpty() ? QStringLiteral("Valore") : titoloValore;
  // A load asked while the window shows loads nothing: lookups then see the table on screen.
  if (TabellaInUso && !mostra) return;
  // Set before the name is checked, so an invalid name leaves a table of no rows instead of the
  // previous one's count.
  NumRigheTabella = 0;
  if (!NomeTabellaValido(tabella)) return;
  TabellaAperta = PercorsoTabella(tabella, locale);
  LeggiTabella(TabellaAperta, !mostra, true);
  // Without mostra the call is only a load, and the window is neither created nor touched.
  if (!mostra) return;

  TFormTabell& f = FinestraTabella();
  platform::Griglia& g = *f.StringGrid1_Vis;
  f.CheckBox_RipComm->setChecked(false);
  f.CheckBox_Integra->setChecked(false);
  // Kept for the end: the window is reused, and a table shown large must not leave its row height
  // and font to the next one.
  const int altezzaRighe = g.AltezzaRighe();
  const QFont carattere = g.font();
  g.setColumnCount(2);
  if (grande) {
    const int altezza = AltezzaRigheTabelle;
    const int aumento = AumentoCarattereTabelle;
    // The two settings are changed only around ImpostaAspettoGriglia and put back at once, so that
    // other grids keep the normal look.
    AltezzaRigheTabelle = 36;
    AumentoCarattereTabelle = 6;
    ImpostaAspettoGriglia(g);
    AltezzaRigheTabelle = altezza;
    AumentoCarattereTabelle = aumento;
  } else {
    ImpostaAspettoGriglia(g);
  }
  f.BitBtn1->setVisible(scelta);
  // Set before the window is laid out, because resizeEvent and the search handler act only while
  // it is true.
  TabellaInUso = true;
  // Undoes what EntraModifica did in an earlier use. If the button stayed hidden,
  // ModificaInGriglia would take the next edit for one in the grid whatever the table.
  f.Button1_Mod->show();
  f.BitBtn5_Help->setText(QStringLiteral("Help"));
  f.BitBtn5_Help->setFixedWidth(f.BitBtn2->sizeHint().width());
  TitoloIva = titolo.trimmed().toUpper() == QLatin1String("IVA");
  f.setWindowTitle(PrefissoFinestre +
                   (locale ? QStringLiteral("Tabella loc. ") : QStringLiteral("Tabella ")) +
                   titolo);
  // An empty ordinary table shown for a choice opens directly in edit mode.
  if (scelta && tipo < 0 && RigheUsateTabella() == 0 && !TabellaDanneggiata) {
    f.MostraComandiTabella();
    f.EntraModifica();
  } else {
    f.ImpostaModoTabella();
    f.MostraComandiTabella();
  }
  f.AdattaColonneTabella();
  // Comes after the rows are in place, since the height may be worked out from the last used one.
  f.RipristinaPosizioneTabella(NomeBaseTabella(tabella));
  ApplicaColoriFinestra(f, f.Panel_Bottoni);
  f.CheckBox_Sav->hide();
  f.CheckBox_Sav->setChecked(false);
  // In the one-column view the cursor goes to the comment, because the value column is only 3
  // pixels wide. In edit mode EntraModifica has already placed it.
  if (!ModificaTabellaAttiva) g.setCurrentCell(1, MostraDueColonne ? 0 : 1);
  if (f.Edit_Cerca->isVisibleTo(&f))
    f.Edit_Cerca->setFocus();
  else if (f.ComboBox_Ric->isVisibleTo(&f))
    f.ComboBox_Ric->setFocus();
  if (TabellaDanneggiata)
    MostraErrore(ProblemaTabella + QStringLiteral(": la tabella non viene letta né sovrascritta"));
  else if (!ProblemaTabella.isEmpty())
    Avvisa(ProblemaTabella);

  // Returns only when the window is closed. The window object survives, so the cells and check
  // boxes can still be read below.
  platform::MostraModale(f);

  f.SalvaPosizioneTabella();
  if (grande) {
    g.ImpostaAltezzaRighe(altezzaRighe);
    g.setFont(carattere);
  }
  // Cleared before the searched text is added to the combo, so that a change of its text starts no
  // search in a closed window.
  TabellaInUso = false;
  AggiungiTestoCombo(*f.ComboBox_Ric);
  if (TabellaConfermata) {
    const int riga = g.currentRow();
    // With no data row selected both texts are empty, so the titles are never taken as a choice.
    const QString valore = riga >= 1 ? g.Cella(0, riga) : QString();
    const QString commento = riga >= 1 ? g.Cella(1, riga) : QString();
    const bool aggiungi = f.CheckBox_Integra->isChecked();
    // With "30" as the current text and "60" chosen, the result is "30 60" when adding and "60"
    // otherwise.
    risultato = aggiungi ? corrente + QLatin1Char(' ') + valore : valore;
    CommentoScelto = commento;
    // The comment takes the place of the value when asked for, and also when the chosen row has no
    // value. The added form is built again from corrente, so the value does not slip in.
    if (TestoVuoto(valore) || f.CheckBox_RipComm->isChecked())
      risultato = aggiungi ? corrente + QLatin1Char(' ') + commento : commento;
    // A row whose text is a lone double quote is the way to choose "nothing": it empties the
    // caller's field.
    if (risultato == QLatin1String("\"")) risultato.clear();
    // The save box counts only while it is shown, which is after a sort outside edit mode.
    if (ModificaTabellaAttiva || (f.CheckBox_Sav->isVisibleTo(&f) && f.CheckBox_Sav->isChecked())) {
      // A failed save is reported, but the chosen text is returned all the same.
      if (!ScriviTabella()) {
        if (TabellaDanneggiata)
          MostraErrore(
              QStringLiteral("La tabella ") + TabellaAperta +
              QStringLiteral(" non è stata salvata: il file non era leggibile e resta com'era"));
        else
          MostraErrore(QStringLiteral("La tabella ") + TabellaAperta +
                       QStringLiteral(" non è stata salvata"));
      }
    }
    TabellaModificata = ModificaTabellaAttiva;
  }
}

// --- Entry routines.

namespace {

QString PrimoCampoPulito(const QString& valore) {
  return PulisciTesto(PrimoCampo(valore));
}

// Gives the table tied to a field of the archive. NumCampoAttivo turns the field number into a
// position, which must lie in 1..Arita before DatiCampi is indexed; without an archive or a valid
// position the name is empty.
QString TabellaCampo(const RecArchivio* archivio, int numCampo) {
  if (!archivio) return QString();
  const int posizione = NumCampoAttivo(archivio, numCampo);
  if (posizione < 1 || posizione > archivio->Arita) return QString();
  return archivio->DatiCampi[std::size_t(posizione)].NFTAB.trimmed();
}

}  // namespace

void ApriTabella(const QString& titolo, const QString& titoloValore, const QString& tabella,
                 QString& risultato, int tipo, bool mostra, bool scelta, bool scadenze,
                 const QString& corrente) {
  GestioneTabella(titolo, titoloValore, tabella, risultato, tipo, false, false, mostra, scelta,
                  scadenze, corrente);
}

// Like ApriTabella, but a confirmed result is cut to its first field and cleaned. After a cancel
// the text stays exactly as the caller passed it.
void ScegliDaTabella(const QString& titolo, const QString& titoloValore, const QString& tabella,
                     QString& risultato, int tipo, bool mostra, bool scelta, bool scadenze,
                     const QString& corrente) {
  GestioneTabella(titolo, titoloValore, tabella, risultato, tipo, false, false, mostra, scelta,
                  scadenze, corrente);
  if (TabellaConfermata) risultato = PrimoCampoPulito(risultato);
}

void ScegliDaTabellaLocale(const QString& titolo, const QString& titoloValore,
                           const QString& tabella, QString& risultato, int tipo, bool mostra,
                           bool scelta, bool scadenze, const QString& corrente) {
  GestioneTabella(titolo, titoloValore, tabella, risultato, tipo, true, false, mostra, scelta,
                  scadenze, corrente);
  if (TabellaConfermata) risultato = PrimoCampoPulito(risultato);
}

void ScegliFormulaQta(const QString& corrente, QString& risultato) {
  ApriTabella(QStringLiteral("Formule"), QString(), QStringLiteral("FormuleQta"), risultato, -1,
              true, true, false, corrente);
}

// Uses the table of the archive's own quick-search field when it has one, otherwise the common
// "RicRapid".
void ScegliRicercaRapida(RecArchivio* archivio, const QString& corrente, QString& risultato) {
  const QString rapida = QStringLiteral("RicRapid");
  QString tabella = rapida;
  if (archivio && archivio->DAT.iNcRicRapd >= 1 && archivio->DAT.iNcRicRapd <= archivio->Arita) {
    const QString propria =
        archivio->DatiCampi[std::size_t(archivio->DAT.iNcRicRapd)].NFTAB.trimmed();
    if (!propria.isEmpty()) tabella = propria;
  }
  // The first time a field's own table is opened it does not exist yet and starts as a copy of the
  // common one. An existing table is never copied over, and nothing is copied when the two names
  // are the same.
  if (NomeBaseTabella(tabella).compare(rapida, Qt::CaseInsensitive) != 0 &&
      !platform::EsisteFile(PercorsoTabella(tabella)) &&
      platform::EsisteFile(PercorsoTabella(rapida)))
    CopiaFileTesto(PercorsoTabella(rapida), PercorsoTabella(tabella));
  GestioneTabella(QStringLiteral("Ricerca Rapida"),
                  QStringLiteral("Visualizzare nella Ricerca Rapida solo ..."), tabella, risultato,
                  -1, false, true, true, true, false, corrente);
}

void ScegliCodiceScadenze(const QString& corrente, bool scelta, RecArchivio* archivio,
                          QString& risultato) {
  // With the single payments table in use the choice is made there and GestioneTabella is not
  // called, so TabellaConfermata has to be set here for the callers that read it.
  if (TabellaPagamentiUnicaOk) {
    TabellaConfermata = ServiziTabelle().ApriTabPagamenti(corrente, risultato);
    if (TabellaConfermata) {
      QString lista = risultato;
      // Moves past the first field of the chosen row; the code wanted is the second.
      CampoSuccessivo(lista);
      risultato = PulisciTesto(CampoSuccessivo(lista));
    }
    return;
  }
  // The table tied to field 19 of the archive comes first; "ScadFat1" serves when there is no
  // archive or the field has no table.
  QString tabella = TabellaCampo(archivio, 19);
  if (tabella.isEmpty()) tabella = QStringLiteral("ScadFat1");
  GestioneTabella(QStringLiteral("Codice Scadenze"), QString(), tabella, risultato, -1, false,
                  false, true, scelta, true, corrente);
  if (TabellaConfermata) risultato = PrimoCampoPulito(risultato);
}

// For viewing only: the window opens without OK and the returned text is thrown away.
void MostraCodiciScadenze(const QString& corrente, RecArchivio* archivio) {
  QString scartato;
  ScegliCodiceScadenze(corrente, false, archivio, scartato);
}

bool CampoConTabella(const RecArchivio* archivio, int numCampo) {
  return !TabellaCampo(archivio, numCampo).isEmpty();
}

void ScegliValoreCampo(RecArchivio* archivio, const QString& corrente, bool scelta,
                       QString& risultato, int numCampo) {
  // A field without a table gives the current text back and opens nothing.
  risultato = corrente;
  const QString tabella = TabellaCampo(archivio, numCampo);
  if (tabella.isEmpty()) return;
  const int posizione = NumCampoAttivo(archivio, numCampo);
  GestioneTabella(archivio->DatiCampi[std::size_t(posizione)].NomeCampo, QString(), tabella,
                  risultato, -1, false, false, true, scelta, false, corrente);
  if (TabellaConfermata) risultato = PrimoCampoPulito(risultato);
}

void MostraTabellaCampo(RecArchivio* archivio, int numCampo) {
  if (TabellaPagamentiUnicaOk && archivio &&
      (archivio == ArchivioClienti || archivio == ArchivioFornitori)) {
    // For customers and suppliers the payment fields open the single payments table; every other
    // field goes on to its own table below.
    for (int n : CampiPagamento(archivio))
      if (n == numCampo) {
        QString scartato;
        ServiziTabelle().ApriTabPagamenti(QString(), scartato);
        return;
      }
  }
  QString scartato;
  ScegliValoreCampo(archivio, QString(), false, scartato, numCampo);
}

// Opens the table that matches the grouping chosen in the first combo and puts the chosen text
// into the second. The grouping leads to a field of the archive, to a question with its own
// answers file or to the collection types; the second combo stays as it is after a cancel.
void ScegliFiltroRaggruppamento(QComboBox& raggruppamento, QComboBox& valore, bool vendita,
                                std::span<const QString> domande,
                                const std::function<QString(int)>& nomeFileRisposte) {
  // Indexed by the position in the grouping combo: item 5 leads to field 7. Items 0 and 11 have no
  // field and are kept out by the test below.
  static const int campi[] = {0, 1, 2, 3, 4, 7, 5, 6, 25, 26, 27, 0, 9, 10};
  const int g = raggruppamento.isHidden() ? 0 : raggruppamento.currentIndex();
  RecArchivio* archivio = vendita ? ArchivioClienti : ArchivioFornitori;
  QString titolo;
  QString tabella;
  int posizione = 0;
  if (g >= 1 && g <= 13 && g != 11) {
    posizione = NumCampoAttivo(archivio, campi[g]);
  } else if (g >= 14) {
    // Item 14 gives 0, which is no question; item 15 is question 1 and item 47 question 33, as far
    // as domande reaches.
    const int q = g - 14;
    if (q >= 1 && q <= 33 && q < int(domande.size())) {
      const QString& definizione = domande[std::size_t(q)];
      titolo = PulisciTesto(definizione.section(QLatin1Char('['), 0, 0));
      posizione = CampoSegnapostoInTesto(archivio, definizione);
      // A question that refers to a field of the archive uses that field's table; any other takes
      // its answers file.
      if (!(archivio && posizione >= 1 && posizione <= archivio->Arita)) {
        posizione = 0;
        tabella = nomeFileRisposte(q);
      }
    }
  }
  if (archivio && posizione >= 1 && posizione <= archivio->Arita) {
    const INF_CAMPI& campo = archivio->DatiCampi[std::size_t(posizione)];
    if (titolo.isEmpty()) titolo = campo.NomeCampo;
    tabella = campo.NFTAB.trimmed() + QStringLiteral(".tab");
  } else if (tabella.isEmpty()) {
    // Reached when neither a field nor an answers file was found: item 57 has a table of its own
    // and the rest share "DatiRiep".
    tabella = g == 57 ? QStringLiteral("Stato_FE") : QStringLiteral("DatiRiep");
  }
  titolo += QStringLiteral(" (") + NomeBaseTabella(tabella) + QLatin1Char(')');
  if (g == 11) {
    const QString tipo = ServiziTabelle().ScegliTipoIncasso(archivio, vendita, false);
    // Only the text before the first "[" goes into the combo, and an empty choice leaves it
    // unchanged.
    if (!tipo.isEmpty()) valore.setEditText(PulisciTesto(tipo.section(QLatin1Char('['), 0, 0)));
    return;
  }
  QString scelto;
  ApriTabella(titolo, QString(), tabella, scelto, -1, true, true, false, valore.currentText());
  if (TabellaConfermata) valore.setEditText(scelto);
}

// Lets the person pick a phrase and expands its placeholders. A cancel or a blank choice returns
// false with frase empty.
bool ScegliAnnotazione(const QString& tabella, QString& frase) {
  frase.clear();
  QString scelto;
  ScegliDaTabella(QStringLiteral("Annotazioni"), QString(), tabella, scelto, -1, true, true, false,
                  QString());
  if (!TabellaConfermata || TestoVuoto(scelto)) return false;
  QString espanso;
  EspandiSegnaposti(scelto, QString(), QString(), espanso, QString(), QString());
  // The spaces keep the phrase apart from the words on either side of the point where it is
  // inserted.
  frase = QLatin1Char(' ') + espanso + QLatin1Char(' ');
  return true;
}

void InserisciAnnotazione(QTextEdit& testo, const QString& tabella) {
  QString frase;
  if (!ScegliAnnotazione(tabella, frase)) return;
  // The phrase goes in by way of the clipboard, replacing what was there, so it lands at the
  // cursor and takes the place of a selection.
  QApplication::clipboard()->setText(frase);
  testo.paste();
}

void ScegliOggettoMail(const QString& corrente, QString& risultato) {
  ScegliDaTabellaLocale(QStringLiteral("Oggetto mail"), QString(), QStringLiteral("OggEmail"),
                        risultato, -1, true, true, false, corrente);
}

void ScegliAggiuntaOggettoMail(const QString& corrente, QString& risultato) {
  ScegliDaTabellaLocale(QStringLiteral("Aggiungere all’Oggetto mail"), QString(),
                        QStringLiteral("OggEmail2"), risultato, -1, true, true, false, corrente);
}

void ScegliIndirizzoRubrica(const QString& corrente, QString& risultato) {
  ScegliDaTabellaLocale(QStringLiteral("Rubrica"), QStringLiteral("Indirizzo email"),
                        QStringLiteral("RubEmail"), risultato, -1, true, true, false, corrente);
}

void ScegliDaVociCombo(QComboBox& combo, const QString& corrente, QString& risultato) {
  risultato = corrente;
  QStringList linee;
  // Each item takes two lines, the value and an empty comment, as the table format wants: three
  // items make six lines.
  for (int i = 0; i < combo.count(); ++i) linee << PulisciControlli(combo.itemText(i)) << QString();
  if (!ScriviFileTestoRegistro(PercorsoTabellaCombo(), linee,
                               QStringLiteral("Scegli_CbInTab >>> "))) {
    MostraErrore(QStringLiteral("Impossibile scrivere la tabella ") + PercorsoTabellaCombo());
    // If the table cannot be written the window is not opened, and risultato keeps the current
    // text set above.
    return;
  }
  ApriTabella(QStringLiteral("Dati Aggiuntivi Documento Elettronico"), QString(),
              QStringLiteral("TabCb"), risultato, -1, true, true, false, corrente);
}

}  // namespace qo

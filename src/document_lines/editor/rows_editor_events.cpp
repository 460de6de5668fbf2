// The rows editor's own life (creation, showing, resizing, closing), the events of its grids
// and the controls of its pages.

#include "document_header/current_document.h"
#include "document_header/header_editor_window.h"
#include "document_lines/containers/containers_page.h"
#include "document_lines/editor/row_marks_window.h"
#include "document_lines/editor/rows_editor_commands.h"
#include "document_lines/editor/rows_editor_preparation.h"
#include "document_lines/editor/rows_editor_services.h"
#include "document_lines/editor/rows_editor_window.h"
#include "document_lines/entry/article_lookups.h"
#include "document_lines/entry/line_entry.h"
#include "document_lines/entry/row_formulas.h"
#include "document_lines/grid/grid_to_rows.h"
#include "document_lines/grid/rows_grid_columns.h"
#include "document_lines/grid/rows_grid_painting.h"
#include "document_lines/notes/attached_files.h"
#include "document_lines/notes/document_notes.h"
#include "document_lines/saving/editing_loop.h"
#include "document_lines/totals/editor_totals.h"
#include "document_lines/totals/totals_panel.h"
#include "documents/store/deposits.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/store/document_totals.h"
#include "documents/store/files/document_files.h"
#include "documents/store/texts/header_texts.h"
#include "documents/store/texts/row_column_catalogue.h"
#include "documents/types/document_type_parameters.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/missing_commands.h"
#include "platform/interaction_port.h"
#include "registry/archive/archive_context.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/table_window.h"
#include "registry/values/article_prices.h"
#include "registry/windows/search_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace qo {

namespace {

// The width of the analysis box and of the photo frame at creation.

// The packages parameter: 1 "colli=q.tà", 2 "colli=q.tà/conf.", 3 "colli=1" fill the packages
// from the quantity; 4 "q.tà=colli x conf" the quantity from the packages.
bool ColliDaQuantita() {
  // Modes 1 to 3 all make the quantity lead and the packages follow. Mode 4 works the other way
  // round and eventFilter tests it on its own, so a mode of 0 returns false here and links neither
  // cell to the other.
  return GestioneColli >= 1 && GestioneColli <= 3;
}

// The column of an article field for the double-click pickers, 0 for none.
int CampoPickerColonna(int colonna) {
  // The result is an article field number, and JvSgDblClick opens the table picker only when it is
  // above zero. The columns are compared at run time because their positions come from functions,
  // not constants.
  if (colonna == ColIva()) return 5;
  if (colonna == ColUnita()) return 4;
  // The four category columns map to consecutive field numbers: category 1 gives 16, category 4
  // gives 19.
  for (int n = 1; n <= 4; ++n)
    if (colonna == ColCategoria(n)) return 15 + n;
  // A column that is not one of the extra ones yields a number that fails the test and falls
  // through to 0, which sends the double click on to its other cases.
  if (const int n = NumeroColonnaAggiuntiva(colonna); n > 0) return CampoArticoloColonnaAgg(n);
  return 0;
}

}  // namespace

// --- The window.

void TFormMfat3::FormCreate() {
  // Mouse, keyboard and program moves of the current cell all meet here, so JvSgClick also runs
  // when nobody clicked. The two guards keep a programmed positioning or a sort from refreshing
  // the panel for each cell it passes through. CambioCellaAttiva runs before the display is
  // refreshed for the new cell.
  connect(JvSg, &platform::Griglia::currentCellChanged, this, [this](int, int, int, int) {
    if (PosizionamentoSenzaEventi() || OrdinamentoDettaglioInCorso) return;
    CambioCellaAttiva();
    JvSgClick();
  });
  // A click on the title row picks the column but keeps the row. With row 5 current, a click on
  // the title of column 3 goes to (5, 3); with no data row current, the maximum lifts the row to
  // 1, so the title row does not become the current one.
  connect(JvSg, &platform::Griglia::cellClicked, this, [this](int riga, int colonna) {
    if (riga == 0 && colonna >= 1) JvSg->setCurrentCell(std::max(1, JvSg->currentRow()), colonna);
  });
  connect(JvSg, &platform::Griglia::cellDoubleClicked, this,
          [this](int riga, int colonna) { JvSgDblClick(riga, colonna); });
  // The modifiers are dropped, so Ctrl+Enter acts as plain Enter in the instalments grid. The
  // returned value tells the grid whether the key was used up, as the handler returns true once it
  // has moved the cell itself.
  JvSg_scad->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    return JvSg_scadKeyDown(tasto);
  };
  // The instalments grid and the empties grid share the background rule and the drawing routine;
  // they differ in the function that gives the text colour of a column.
  JvSg_scad->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& aspetto) {
    DisegnaCellaGrigliaJv(*JvSg_scad, colonna, riga, true, false, aspetto,
                          ColoreSfondoGriglia(colonna, riga), ColoreTestoScadenze(colonna), -1);
  };
  JvSg_Vuoti->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& aspetto) {
    DisegnaCellaGrigliaJv(*JvSg_Vuoti, colonna, riga, true, false, aspetto,
                          ColoreSfondoGriglia(colonna, riga), ColoreTestoVuoti(colonna), -1);
  };
}

// Qt sends this event at each showing, including a restore from the minimised state, so whatever
// FormShow does must bear being repeated on an open document.
void TFormMfat3::showEvent(QShowEvent* evento) {
  QDialog::showEvent(evento);
  FormShow();
}

// The base class goes first, then the columns are fitted to the new size. Qt can deliver a resize
// before the window is first seen, so FormResize must not count on FormShow having run.
void TFormMfat3::resizeEvent(QResizeEvent* evento) {
  QDialog::resizeEvent(evento);
  FormResize();
}

// The query can refuse the closing: ignoring the event keeps the window open with its contents
// untouched. Once it agrees, FormClose saves the position before the base class closes the dialog,
// while the grid still holds its current cell.
void TFormMfat3::closeEvent(QCloseEvent* evento) {
  if (!FormCloseQuery()) {
    evento->ignore();
    return;
  }
  FormClose();
  QDialog::closeEvent(evento);
}

// Watches the keys of the rows grid without consuming them. The linked cell is emptied on the
// press, before the grid receives the character, and the row description is refreshed on the
// release, when the character is already in the cell.
bool TFormMfat3::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto == JvSg && evento->type() == QEvent::KeyPress) {
    auto* tasto = static_cast<QKeyEvent*>(evento);
    // Qt numbers its function keys from Key_Escape (0x01000000) upwards, so the upper limit below
    // leaves out arrows, Backspace, Tab and the F keys. The lower limit is Key_0 (0x30), so the
    // space (0x20) and the other codes under it do not empty anything.
    const int codice = tasto->key();
    // Keys that type (digits, letters, keypad, punctuation) empty the cell that the row
    // fills again from the one being typed.
    if (codice >= Qt::Key_0 && codice != Qt::Key_Return && codice != Qt::Key_Enter &&
        codice < Qt::Key_Escape && !ColliComeEvaso() && JvSg->currentRow() >= 1) {
      // Emptying the dependent cell marks it as one to be worked out again. With GestioneColli at
      // 2, typing in the quantity clears the packages of the same row; with 4, typing in the
      // packages clears the quantity. The two cases exclude each other, so one keystroke clears at
      // most one cell.
      const int riga = JvSg->currentRow();
      if (JvSg->currentColumn() == ColQuantita() && ColliDaQuantita())
        JvSg->ImpostaCella(ColColli(), riga, QString());
      else if (JvSg->currentColumn() == ColColli() && GestioneColli == 4)
        JvSg->ImpostaCella(ColQuantita(), riga, QString());
    }
  } else if (oggetto == JvSg && evento->type() == QEvent::KeyRelease) {
    // Enter is left out because its move to another cell already refreshes the description through
    // the cell change handler and JvSgClick.
    const int codice = static_cast<QKeyEvent*>(evento)->key();
    if (codice != Qt::Key_Return && codice != Qt::Key_Enter) JvSgKeyUp(codice);
  }
  // The base filter's answer is returned in both cases, so the key goes on to the grid.
  return QDialog::eventFilter(oggetto, evento);
}

// Brings the window in line with the current document and settings at each showing: position in
// the grid, visible commands, captions and colours. The menu entries are used here without a null
// test, so CreaMenu must have registered their names before the window is shown.
void TFormMfat3::FormShow() {
  // Counterpart of SalvaPosizioneDettaglio in FormClose. It comes first because the choice of the
  // starting column below works on the row it restores.
  RipristinaPosizioneDettaglio();
  // Both photo entries need an article archive that exists and has photo handling on; the pointer
  // is tested first because the second condition reads through it.
  Voce(QStringLiteral("MenuFotoArticolo"))
      ->setVisible(ArchivioArticoli != nullptr && ArchivioArticoli->DAT.GestFotoOk);
  Voce(QStringLiteral("MenuCatalogoFoto"))
      ->setVisible(ArchivioArticoli != nullptr && ArchivioArticoli->DAT.GestFotoOk);
  // The box is hidden but stays in use: MostraTotaliPannello still reads its tick and
  // CollegaPagine still connects it.
  CheckBox_TotStampa->hide();
  ApplicaColoriFinestra(*this, Panel_Tasti);
  AzzeraCellaTrovata();
  JvSg->setFocus();
  // The divisor is kept at 1 or more, so a grid with no row height yet cannot cause a division by
  // zero.
  const int altezza = std::max(1, JvSg->AltezzaRighe() + 2);
  const int visibili = JvSg->viewport()->height() / altezza;
  // The cursor normally goes to column 1. If the row lies beyond the first screenful and the
  // column is already 1, it goes to column 2, so that the call below is a real change of cell.
  // With a row height of 20 and a viewport of 440, 20 rows fit: row 35 in column 1 goes to column
  // 2, row 10 stays in column 1.
  const int colonna = JvSg->currentRow() > visibili && JvSg->currentColumn() == 1 ? 2 : 1;
  // With no data row current there is nothing to position, and the title row must not be selected.
  if (JvSg->currentRow() >= 1) JvSg->setCurrentCell(JvSg->currentRow(), colonna);
  // Saving to another register makes sense only when there is more than one, so the whole submenu
  // goes away with a single register.
  Voce(QStringLiteral("MenuAltroBollettario"))->setVisible(!BollettarioUnico());
  JvXPButton6->setVisible(true);
  Voce(QStringLiteral("MenuSeriali"))->setVisible(true);
  // Two conditions together: the reserved commands must be on and the document must be a purchase
  // invoice or a purchase delivery note.
  Button_SoloMag->setVisible(ComandiRiservatiOk &&
                             TipoDocInInsieme({TipoDocFatturaAcquisto, TipoDocDdtAcquisto}));
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  // The electronic document button and the entry that clears its data share this one condition, so
  // they appear and disappear together.
  const bool fe = t.FatturaPaOk && DocTipoFattura();
  Button_FtPa->setVisible(fe);
  Voce(QStringLiteral("MenuAzzeraDatiFE"))->setVisible(fe);
  // The simplified form wins over the document type, and the caption is set even when the button
  // is hidden. The ampersand marks the Alt key letter and is not displayed.
  if (t.FE_SemplificataOk)
    Button_FtPa->setText(QStringLiteral("F&E Semplificata"));
  else if (TipoDocInInsieme(TipiDocFatture))
    Button_FtPa->setText(QStringLiteral("Fat.&Elettronica"));
  else
    Button_FtPa->setText(QStringLiteral("Doc.&Elettronico"));
  AbilitaElencoPredefinito();
  AbilitaListaIntestatario();
  ImpostaDidascalieArchivi();
  // Re-arms FormClose: without this, a window shown again after a closing would skip saving its
  // position the next time.
  inChiusura_ = false;
}

void TFormMfat3::FormResize() {
  // During a forced closing the window may still be resized, and fitting columns or reloading the
  // photo would be work on a document that is going away.
  if (ChiusuraForzataOk) return;
  ImpostaLarghezzeColonne(false);
  // The empties grid is fitted only while its page is visible; the on-screen keyboard below is
  // likewise laid out again only while the large characters are on.
  if (PaginaVisibile(TabSheet_Vuoti)) AdattaTutteColonneJv(*JvSg_Vuoti);
  MostraFotoRiga(true);
  if (CaratteriGrandiAttivi()) DisponiTastiera();
}

// The notes matter only if their page is visible. In that case the closing depends on the outcome
// of SalvaNoteDocumento: a false from it keeps the window open. With another page visible, the
// save is not even attempted.
bool TFormMfat3::FormCloseQuery() {
  return !PaginaVisibile(TabSheet_Note) || SalvaNoteDocumento();
}

// Runs its body once per showing. The flag is raised before the other calls, so a second closing
// that arrives while they run returns at once; FormShow lowers it again.
void TFormMfat3::FormClose() {
  if (inChiusura_) return;
  inChiusura_ = true;
  ImpostaCaratteriGrandi(false);
  SalvaPosizioneDettaglio();
}

void TFormMfat3::PageControl1Change() {
  // Chooses the character size by page: large for the two touch pages, normal for those named
  // below. A page that no branch names, such as the notes, keeps the size of the page left before
  // it.
  QWidget* pagina = PageControl1->currentWidget();
  if (pagina == TabSheet_Touch || pagina == TabSheet_Tastiera) {
    // The large characters come on before the keyboard is arranged, the same condition under which
    // FormResize arranges it.
    ImpostaCaratteriGrandi(true);
    DisponiTastiera();
  } else if (pagina == TabSheet_Totali || pagina == TabSheet_Info || pagina == TabSheet_Parametri) {
    ImpostaCaratteriGrandi(false);
  } else if (pagina == TabSheet_PrimaNota) {
    ImpostaCaratteriGrandi(false);
    // The size goes back to normal before the page is filled, and the filling runs through the
    // wrapper that tells the person when a command is not available.
    EseguiComandoAvvisando(QStringLiteral("Prima Nota"), MostraPaginaPrimaNota);
  } else if (pagina == TabSheet_Scadenze) {
    ImpostaCaratteriGrandi(false);
    MostraCodiceScadenze(false);
  }
}

// --- The rows grid.

void TFormMfat3::JvSgClick() {
  // Refreshes all that depends on the current cell. It is reached from the cell change handler, so
  // it has to cope with a row below 1, which is why the label further down tests the row.
  const int riga = JvSg->currentRow();
  // The panel in its current mode: the totals too while a change left them pending.
  if (!(MoltiArticoliOk && riga == RigaPannelloMostrata))
    AggiornaPannelloDettaglio(TotaliDaAggiornare);
  const int colonna = JvSg->currentColumn();
  // On the touch keyboard a typed character replaces the content of a cell, except in the
  // description, where it is added to the text.
  TastieraSovrascrive = colonna != ColDescrizione();
  if (CaratteriGrandiAttivi() && PaginaVisibile(TabSheet_Touch) &&
      ColonnaNumericaDettaglio(colonna)) {
    // With large characters on, entering a numeric column brings the numeric keypad forward,
    // unless the person is on the full keyboard page, which is left alone.
    if (PaginaAttiva() != TabSheet_Tastiera) AttivaPagina(TabSheet_Touch);
    TastieraSovrascrive = true;
  }
  MostraDescrizioneRiga();
  DidascalieColonnaAttiva();
  if (riga >= 1)
    Label_Contrassegno->setText(TestoContrassegnoRiga(JvSg->Cella(ColonnaAggiuntiva(6), riga)));
  // The highlight changes how cells are to be painted, so the viewport is asked to repaint after
  // it.
  EvidenziaCellaGrigliaJv(*JvSg, false, false);
  JvSg->viewport()->update();
}

// Three outcomes by column: a table picker for columns tied to an article field, the packages
// table for the packages column, and an article search for the rest when the row has no code.
// Titles and documents that cannot be changed are left out at once.
void TFormMfat3::JvSgDblClick(int riga, int colonna) {
  if (riga < 1 || !DocModificabileOk) return;
  if (const int campo = CampoPickerColonna(colonna); campo > 0) {
    QString valore;
    // The picker starts from the present value of the cell and also receives the first category of
    // the row.
    ScegliDatoTabellaDett(JvSg->Cella(colonna, riga), JvSg->Cella(ColCategoria(1), riga), campo,
                          valore);
    // The picker reports through the global TabellaConfermata, so it is read straight after the
    // call; a cancelled choice leaves the cell and the modified mark as they were.
    if (!TabellaConfermata) return;
    // The unit and the extra columns may hold text with fields to expand, so the chosen value is
    // expanded with the account archive and the article code of the row before it is stored.
    if (colonna == ColUnita() || ColonnaAggiuntivaInsieme(colonna))
      valore =
          EspandiTestoDoc(ArchivioIntestatario, nullptr, JvSg->Cella(ColCodice(), riga), valore);
    // The value is written first because ConvalidaCella receives only the position and works on
    // what the cell contains.
    JvSg->ImpostaCella(colonna, riga, valore);
    ConvalidaCella(colonna, riga, true);
    // A different VAT code alters the totals, so the panel is worked out again in full; the other
    // picker columns do not ask for it here.
    if (colonna == ColIva()) AggiornaPannelloDettaglio(true);
    SegnaDettaglioModificato(true);
    return;
  }
  if (colonna == ColColli()) {
    // The packages table takes its title from row 0 of the column. The chosen value is stored
    // without the cell validation that the picker columns go through.
    QString valore = JvSg->Cella(colonna, riga);
    ScegliDaTabella(JvSg->Cella(colonna, 0), QString(), QStringLiteral("NumColli"), valore, -1,
                    true, true, false, JvSg->Cella(colonna, riga));
    if (!TabellaConfermata) return;
    JvSg->ImpostaCella(colonna, riga, valore);
    SegnaDettaglioModificato(true);
    return;
  }
  // A row that already has a code is not searched again. The search is the quick one when the tool
  // bar shows its quick search button, so the tool bar setup decides the kind.
  if (JvSg->Cella(ColCodice(), riga).trimmed().isEmpty()) {
    CercaArticoloRigaAttiva(false, TastoVisibile(QStringLiteral("MenuRicercaRapida")));
  }
}

// Handles Enter and Tab and answers true only when it has moved the cell itself. Tab validates the
// cell and is then left to the grid; Enter moves within the typing range, which runs from the
// first free column to UltimaColonnaDigitata.
bool TFormMfat3::JvSgKeyDown(int tasto, Qt::KeyboardModifiers modificatori) {
  const bool invio = tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
  if (!invio && tasto != Qt::Key_Tab) return false;
  // The validation precedes any move, since it works on the active cell and after a move that
  // would be a different one.
  ConvalidaCellaAttiva();
  if (!invio) return false;
  platform::Griglia& g = *JvSg;
  const int l = UltimaColonnaDigitata;
  const int riga = g.currentRow();
  int colonna = g.currentColumn();
  // With no last column set there is no typing range, so Enter goes to the grid. The totals are
  // brought up to date first if the column being left affects them.
  if (l <= 0) {
    if (ColonnaRicalcoloTotali(colonna)) AggiornaPannelloDettaglio(TotaliDaAggiornare);
    return false;
  }
  const int fisse = g.ColonneFisse();
  // Ctrl+Enter goes backwards. With one fixed column and a last column of 4, it goes from (5, 3)
  // to (5, 2) and from (5, 1) up to (4, 4). A last column beyond the grid is cut to the final one.
  // In the first free cell it stays put, and the key still counts as used.
  if (modificatori & Qt::ControlModifier) {
    if (colonna > fisse)
      g.setCurrentCell(riga, colonna - 1);
    else if (riga > g.RigheFisse())
      g.setCurrentCell(riga - 1, l >= g.columnCount() ? g.columnCount() - 1 : l);
    return true;
  }
  // Starting from the code, this pretends that the cursor is already on the description, so the
  // step below lands on the column after it. It needs a typing range that reaches the quantity, a
  // code in the row, and either the lot in the description or a code state of 2.
  if (l >= ColQuantita() && !g.Cella(ColCodice(), riga).trimmed().isEmpty() &&
      colonna == ColCodice() && (LottoInDescrizione || StatoCodiceDigitato == 2))
    colonna = ColDescrizione();
  // At the end of the range Enter starts the next row at the first free column: with one fixed
  // column and a last column of 4, (5, 4) goes to (6, 1) and (5, 2) goes to (5, 3). On the last
  // row the minimum keeps the row where it is. A cursor already to the right of the range goes on
  // rightwards to the final column.
  if (colonna == l || colonna >= g.columnCount() - 1 || l == 1) {
    g.setCurrentCell(std::min(riga + 1, g.rowCount() - 1), fisse);
    // When the range ends on the code, the beep marks each code accepted, which helps someone who
    // enters codes without watching the screen.
    if (l == ColCodice()) platform::Bip();
  } else {
    g.setCurrentCell(riga, colonna + 1);
  }
  return true;
}

void TFormMfat3::JvSgKeyUp(int /*tasto*/) {
  MostraDescrizioneRiga();
}

void TFormMfat3::JvSgDrawCell(int colonna, int riga, platform::AspettoCella& aspetto) {
  AspettoCellaDettaglio(*JvSg, colonna, riga, aspetto);
}

// Same contract as JvSgKeyDown, for the instalments: column 2 is the date, column 3 the amount,
// and column 1 the day name derived from the date.
bool TFormMfat3::JvSg_scadKeyDown(int tasto) {
  const bool invio = tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
  if (!invio && tasto != Qt::Key_Tab) return false;
  platform::Griglia& g = *JvSg_scad;
  const int riga = g.currentRow();
  const int colonna = g.currentColumn();
  if (riga < 1) return false;
  if (colonna == 2) {
    // The checked date is written back and the day name is taken from that text, not from what was
    // typed, so the two cells agree.
    const QString data = ControllaData(g.Cella(2, riga));
    g.ImpostaCella(2, riga, data);
    g.ImpostaCella(1, riga, NomeGiornoTesto(data));
  } else if (colonna == 3) {
    QString importo;
    // The amount is rewritten in the instalments format, so the cell shows the number as the
    // program will read it.
    RiformattaNumeroAvvisa(g.Cella(3, riga), CodFormatoScadenze, importo);
    g.ImpostaCella(3, riga, importo);
  }
  // Tab has validated its cell by now and leaves the movement to the grid.
  if (!invio) return false;
  // Enter goes from 1 to 2 and from 2 to 3, then to column 2 of the next row: column 1 is skipped
  // there because it is filled from the date. On the last row it returns to column 2 of the same
  // row.
  if (colonna < 3)
    g.setCurrentCell(riga, colonna + 1);
  else
    g.setCurrentCell(std::min(riga + 1, g.rowCount() - 1), 2);
  return true;
}

// --- Bottom buttons.

void TFormMfat3::BitBtn1Click() {
  AnnullaDettaglio();
}
void TFormMfat3::BitBtn3_SalvaClick() {
  // The menu entry for saving and leaving, with F10, calls this same method, so button and key
  // cannot drift apart.
  SalvaDettaglio(10);
}
void TFormMfat3::BitBtn4Click() {
  // Also the target of F4 and of the print button on the tool bar, both through the menu entry.
  SalvaDettaglio(30);
}
void TFormMfat3::BitBtn5Click() {
  ChiudiDettaglio(-2);
}
void TFormMfat3::BitBtn6Click() {
  AiutoDettaglio();
}
// The posting is not built yet everywhere: the buttons say so when they reach what is missing.
void TFormMfat3::BitBtn7Click() {
  // The menu entry for posting comes here too, so the notice carries the caption of this button
  // whichever way the command was started.
  EseguiComandoAvvisando(BitBtn7->text(), ContabilizzaDaDettaglio);
}
void TFormMfat3::Button_SoloMagClick() {
  EseguiComandoAvvisando(Button_SoloMag->text(), ContabilizzaSoloMagazzino);
}
void TFormMfat3::Button_FtPaClick() {
  ChiudiDettaglio(1);
}
void TFormMfat3::Button_CpInizClick() {
  CaricaElencoIniziale();
}
void TFormMfat3::Button_SvContClick() {
  SalvaEContinua();
}
void TFormMfat3::Button_DuplClick() {
  DuplicaComeNuovoDocumento();
}
void TFormMfat3::Button_ParClick() {
  EseguiComandoAvvisando(Button_Par->text(), ParametriDaDettaglio);
}

// --- Page controls.

void TFormMfat3::CheckBox_bloccaClick() {
  // Both the lock box and the cent box end here, because the header keeps their combination,
  // together with CentesimoIvaAssegnato, in a single byte. While the lock is ticked,
  // MostraTotaliPannello leaves the three typed totals alone.
  TestataDocAttiva.REC.TpBloccaTot = static_cast<std::uint8_t>(TipoBloccoTotali(
      CheckBox_blocca->isChecked(), CheckBox_Cent->isChecked(), CentesimoIvaAssegnato));
  AggiornaPannelloDettaglio(true);
  MostraStatoBlocco();
}

void TFormMfat3::Button_DataRegClick() {
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  const QDate documento(t.DAA, t.DMM, t.DGG);
  DateTimePicker2->setDate(documento);
  // The second date follows only while its field is hidden, so that it cannot keep an unseen
  // different value. A field on show keeps what the person entered, and Button_DataCompClick is
  // the way to copy the date into it.
  if (DateTimePicker3->isHidden()) DateTimePicker3->setDate(documento);
}

void TFormMfat3::Button_DataCompClick() {
  const Rec_TestFatt2v& t = TestataDocAttiva.REC;
  DateTimePicker3->setDate(QDate(t.DAA, t.DMM, t.DGG));
}

// Rewrites the typed total in the amounts format and only then has the totals checked. If the text
// changes, its signal also updates the posting choices kept by SeguiScelteContabilizzazione.
void TFormMfat3::TotaleManualeUscita(QLineEdit* casella) {
  QString testo;
  RiformattaNumero(casella->text(), CodFormatoImporti, false, testo);
  casella->setText(testo);
  ControllaTotaliManuali();
}

void TFormMfat3::TastoTastieraClick(const QString& tasto) {
  // The caption of the key is the command. A caption that matches none of the names below is typed
  // into the cell as it is, so a new command key needs its own branch or its name would be written
  // in the grid.
  if (tasto == QLatin1String("<-")) {
    CancellaUltimoCarattere();
  } else if (tasto == QLatin1String("C")) {
    CancellaCella();
  } else if (tasto == QLatin1String("Invio")) {
    VaiNuovaRiga();
  } else if (tasto == QLatin1String("Ricerca")) {
    // Triggering the menu entry, not the routine behind it, keeps the on-screen key on the same
    // path as the menu.
    if (QAction* voce = Voce(QStringLiteral("MenuRicercaRapida"))) voce->trigger();
  } else if (tasto == QLatin1String("Dati")) {
    // One key, two uses: the signature when it is managed, otherwise the header answers, after
    // which the title is refreshed because it may show what was just changed.
    if (GestioneFirma) {
      ApriFirmaDocumento();
    } else {
      AggiornaRisposteTestata(0);
      AggiornaTitoloDettaglio();
    }
  } else {
    DigitaCarattereCella(tasto);
  }
}

namespace {

// The click of a button whose command may reach a routine not built yet: the person is told.
std::function<void()> Avvisando(QAbstractButton* tasto, std::function<void()> comando) {
  // The caption is read at the click, not at the connection, so the notice names the button as it
  // reads at that moment. The command is held by value inside the returned function and outlives
  // this call.
  return [tasto, comando = std::move(comando)] { EseguiComandoAvvisando(tasto->text(), comando); };
}

}  // namespace

// Applies a state already decided by the caller; no rule about the document is worked out here.
// Most of it follows the single flag for editing, while saving, unlocking, deposits, signature and
// goods quota each have their own.
void TFormMfat3::ApplicaComandiDettaglio(const StatoComandiDettaglio& c) {
  // Both helpers accept a name with no entry and then do nothing. Showing acts on the menu entry
  // and on its tool bar button; enabling acts on the entry alone, because the button checks the
  // entry when it is clicked.
  const auto abilita = [this](const char* nome, bool abilitato) {
    if (QAction* voce = Voce(QLatin1String(nome))) voce->setEnabled(abilitato);
  };
  const auto mostra = [this](const char* nome, bool visibile) {
    if (QAction* voce = Voce(QLatin1String(nome))) voce->setVisible(visibile);
    MostraTasto(QLatin1String(nome), visibile);
  };
  JvSg->ImpostaModifica(c.modifica);
  // These entries follow the editing flag. Disabling the action also silences its shortcut, its
  // copy in the popup menu and the tool bar button tied to it.
  for (const char* nome : {"MenuIncollaDa",
                           "MenuIncollaSostituendo",
                           "MenuIncollaAggiungendo",
                           "MenuIncollaColonna",
                           "MenuImportaPrecedente",
                           "MenuDatiAggiuntivi",
                           "MenuDatiPrimaNota",
                           "MenuRaggruppa",
                           "MenuQuantitaTotale",
                           "MenuSceltaListino",
                           "MenuDescrizioneLunga",
                           "MenuRicerca",
                           "MenuCancellaRiga",
                           "MenuElencoCarica",
                           "MenuAssegnaTotale",
                           "MenuColonnaCosto",
                           "MenuLotto",
                           "MenuRicercaAltro",
                           "MenuRicercaRapida",
                           "MenuAzzeraDettaglio",
                           "MenuImportaDati",
                           "MenuCreaInserisci"})
    abilita(nome, c.modifica);
  // The page of the empties is in this list as a whole, and Qt disables all the controls inside a
  // disabled widget.
  QWidget* const controlli[] = {Button_InsDett,  DateTimePicker2,  DateTimePicker3, Button_Listino,
                                GroupBox_Totali, GroupBox_Analisi, Button_Calcola,  Button_AnnoSucc,
                                Edit_CodPag,     TabSheet_Vuoti};
  for (QWidget* w : controlli) w->setEnabled(c.modifica);
  mostra("MenuSalvaContinua", c.salvaContinua);
  Button_SvCont->setVisible(c.salvaContinua);
  // Saving is greyed out and not hidden, on the menu entry and on the bottom button alike.
  abilita("MenuSalvaEsci", c.salva);
  BitBtn3_Salva->setEnabled(c.salva);
  mostra("MenuSblocca", c.sblocca);
  // Visibility and enabling are separate: on a document that cannot be changed the deposits entry
  // can stay in view, greyed, and still carry the caption chosen for that document.
  mostra("MenuCauzioni", c.cauzioni);
  abilita("MenuCauzioni", c.modifica);
  if (QAction* voce = Voce(QStringLiteral("MenuCauzioni"))) voce->setText(c.didascaliaCauzioni);
  mostra("MenuFirma", c.firma);
  mostra("MenuQuotaBeni", c.quotaBeni);
  abilita("MenuQuotaBeni", c.modifica);
}

void TFormMfat3::MostraTotaliPannello() {
  // The tick for printed totals picks which totals are worked out; all the labels below then come
  // from this one result, so they agree with each other.
  const TotaliPannello t = CalcolaTotaliPannello(CheckBox_TotStampa->isChecked());
  const auto importo = [](double valore) { return ImportoStd(valore); };
  Label_Imponibile->setText(importo(t.imponibile));
  Label_Imposta->setText(importo(t.iva));
  Label_TotaleDoc->setText(importo(t.totale));
  Label_Esente->setText(importo(t.esente));
  Label_Sconti->setText(importo(t.sconti));
  // The three fields are overwritten only while the totals are not locked, otherwise each refresh
  // would wipe out what the person typed. The new texts also reach the posting choices through the
  // change signal.
  if (!CheckBox_blocca->isChecked()) {
    Edit_TotImp->setText(importo(t.imponibile));
    Edit_TotIva->setText(importo(t.iva));
    Edit_TotDoc->setText(importo(t.totale));
  }
  // The check comes after the fields are filled, so that it compares the current totals.
  ControllaTotaliManuali();
  // The amount the instalments split.
  ImpostaTotaleScadenze(t.totale);
  for (int linea = 1; linea <= NumLineeIvaDoc; ++linea) {
    // Lines count from 1, like the field arrays. A hidden line keeps its old texts, which does no
    // harm as they are written again before the line is next shown.
    const LineaRiepilogoIva l = CalcolaLineaRiepilogoIva(linea);
    for (QLineEdit* c : {Edit_Aliq[linea], Edit_ImpIva[linea], Edit_Iva[linea]})
      c->setVisible(l.visibile);
    if (!l.visibile) continue;
    Edit_Aliq[linea]->setText(l.aliquota);
    Edit_ImpIva[linea]->setText(l.imponibile);
    Edit_Iva[linea]->setText(l.iva);
  }
  Label_Colli->setText(t.colli);
}

void TFormMfat3::SeguiScelteContabilizzazione() {
  // Copies the controls into the global choices, so that code without access to the window can
  // read them. It takes the whole set each time, which makes the order of the signals irrelevant.
  const auto leggi = [this] {
    SceltePaginaContabilizzazione& s = ScelteContabilizzazioneDettaglio;
    s.Magazzino = CheckBox_Mag->isChecked();
    s.EstrattoConto = CheckBox_ec->isChecked();
    s.Scadenze = CheckBox_Sc->isChecked();
    s.PrimaNota = CheckBox_Pn->isChecked();
    s.Scadenzario = SpinEdit_Scadenzario->value();
    s.Imponibile = Edit_TotImp->text();
    s.Imposta = Edit_TotIva->text();
    s.Totale = Edit_TotDoc->text();
  };
  // A first copy by hand, since the signals report only changes and the controls may already hold
  // their final values.
  leggi();
  // The toggled signal also fires when the program sets a tick, unlike clicked. The text signal
  // below is chosen for the same reason: totals written by MostraTotaliPannello have to arrive
  // too.
  for (QCheckBox* c : {CheckBox_Mag, CheckBox_ec, CheckBox_Sc, CheckBox_Pn})
    connect(c, &QCheckBox::toggled, this, leggi);
  connect(SpinEdit_Scadenzario, &QSpinBox::valueChanged, this, leggi);
  for (QLineEdit* e : {Edit_TotImp, Edit_TotIva, Edit_TotDoc})
    connect(e, &QLineEdit::textChanged, this, leggi);
}

void TFormMfat3::CollegaPagine() {
  // First, so that every other handler of these controls finds the choices already kept.
  SeguiScelteContabilizzazione();
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
  connect(JvXPButton6, &QPushButton::clicked, this,
          Avvisando(JvXPButton6, [] { ApriProgrammaSeriali(1); }));
  // "Totali".
  for (int n = 1; n <= 4; ++n)
    connect(ComboBox_Cat[n], &QComboBox::activated, this, [this, n] {
      // The combo signal used here comes from a choice of the person, not from the program filling
      // the box. The category number is captured by value because the loop variable is gone by
      // then.
      if (DettaglioApertoOk) ApplicaCodiceProdotto(n);
    });
  // Clicked, not toggled: a tick set by the program while it prepares the window does not start a
  // refresh.
  connect(CheckBox_Nascondi, &QCheckBox::clicked, this, [] { AggiornaPannelloDettaglio(false); });
  connect(CheckBox_Foto, &QCheckBox::clicked, this, [] { MostraFotoRiga(true); });
  for (QCheckBox* c : {CheckBox_Colori, CheckBox_Sottoscorta, CheckBox_Iva})
    connect(c, &QCheckBox::clicked, this, [this] {
      // Before the rows are open there is nothing to mark. Afterwards the first column is updated
      // before the repaint, which then shows both the marks and the new colours.
      if (!DettaglioApertoOk) return;
      SegnaArticoliNuovi(false, false);
      JvSg->viewport()->update();
    });
  // "Info".
  connect(Button_Listino, &QPushButton::clicked, this, [] { ApplicaListinoRighe(); });
  connect(Button_VisArt, &QPushButton::clicked, this, [] { VisualizzaArticoloRiga(); });
  // One routine converts in both directions: true belongs to this button, false to the euro button
  // below.
  connect(Button_Lire, &QPushButton::clicked, this,
          Avvisando(Button_Lire, [] { ConvertiValutaRighe(true); }));
  connect(Button_Euro, &QPushButton::clicked, this,
          Avvisando(Button_Euro, [] { ConvertiValutaRighe(false); }));
  // "Vari".
  for (QLineEdit* e : {Edit_TotImp, Edit_TotIva, Edit_TotDoc})
    connect(e, &QLineEdit::editingFinished, this, [this, e] { TotaleManualeUscita(e); });
  // The two boxes share one handler because they are stored together as one lock type.
  connect(CheckBox_blocca, &QCheckBox::clicked, this, [this] { CheckBox_bloccaClick(); });
  connect(CheckBox_Cent, &QCheckBox::clicked, this, [this] { CheckBox_bloccaClick(); });
  // The order matters: the typed rounding is read, the totals are worked out with it, and the
  // rounding is then shown as it was understood. The rounding grid below repeats the same three
  // steps.
  connect(Edit_ArrtoTot, &QLineEdit::editingFinished, this, [] {
    LeggiArrotondamentiIva();
    AggiornaPannelloDettaglio(true);
    MostraArrotondamentiIva();
  });
  // The answer is false even for the keys acted upon, so the grid still makes its own move.
  JvSg_Arrot->GestoreTasti = [](int tasto, Qt::KeyboardModifiers) {
    if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter || tasto == Qt::Key_Tab) {
      LeggiArrotondamentiIva();
      AggiornaPannelloDettaglio(true);
      MostraArrotondamentiIva();
    }
    return false;
  };
  // Qt emits toggled before clicked, so the kept choices already include the new tick when the
  // page is filled.
  connect(CheckBox_Pn, &QCheckBox::clicked, this,
          [] { EseguiComandoAvvisando(QStringLiteral("Prima Nota"), MostraPaginaPrimaNota); });
  for (QCheckBox* c : {CheckBox_ec, CheckBox_Mag})
    connect(c, &QCheckBox::clicked, this, [] { MostraPulsanteContabilizza(); });
  // Besides the posting button, which the two boxes above also affect, this tick changes the
  // posting options on display, and these are refreshed first.
  connect(CheckBox_Sc, &QCheckBox::clicked, this, [] {
    MostraOpzioniContabilizzazione();
    MostraPulsanteContabilizza();
  });
  connect(Button_FileVis, &QPushButton::clicked, this,
          Avvisando(Button_FileVis, ApriFileCollegato));
  connect(Button_FileIns, &QPushButton::clicked, this,
          Avvisando(Button_FileIns, InserisciFileCollegato));
  connect(Button_Pdf, &QPushButton::clicked, this, Avvisando(Button_Pdf, ApriPdfDocumento));
  connect(Button_Ordina, &QPushButton::clicked, this, [] { OrdinaDettaglioColonna(); });
  connect(Button_Contrassegna, &QPushButton::clicked, this, [] { CambiaNonStampare(); });
  // Goes through the menu entry, so that the folder is worked out in a single place and the notice
  // about an unavailable function applies here as well.
  connect(Button_Cartella, &QPushButton::clicked, this, [this] {
    if (QAction* voce = Voce(QStringLiteral("MenuCartella"))) voce->trigger();
  });
  connect(SpinEdit_Posizione, &QSpinBox::valueChanged, this, [](int n) { MostraFileCollegato(n); });
  connect(Button_Su, &QPushButton::clicked, this,
          Avvisando(Button_Su, [] { SpostaRigheBlocco(false); }));
  connect(Button_Giu, &QPushButton::clicked, this,
          Avvisando(Button_Giu, [] { SpostaRigheBlocco(true); }));
  connect(Button_DataReg, &QPushButton::clicked, this, [this] { Button_DataRegClick(); });
  connect(Button_DataComp, &QPushButton::clicked, this, [this] { Button_DataCompClick(); });
  // "Riepilogo".
  connect(Button_InsDett, &QPushButton::clicked, this,
          Avvisando(Button_InsDett, MostraNotaArticolo));
  // "Scadenze".
  connect(Button_TabScad, &QPushButton::clicked, this, Avvisando(Button_TabScad, [] {
            ScegliCodiceScadenze();
            MostraMenuFunzioni();
          }));
  for (QRadioButton* r : {RadioButton_RateAuto, RadioButton_RateMan})
    connect(r, &QRadioButton::clicked, this, [] {
      MostraMenuFunzioni();
      CalcolaScadenzeDocumento(true, false);
    });
  connect(Button_Calcola, &QPushButton::clicked, this,
          Avvisando(Button_Calcola, [] { CalcolaScadenzeDocumento(true, true); }));
  // At each keystroke only the light display is refreshed. The instalments are worked out when the
  // field is left, so a half-typed payment code does not start a calculation.
  connect(Edit_CodPag, &QLineEdit::textChanged, this, [] { MostraIvaPrimaRata(); });
  connect(Edit_CodPag, &QLineEdit::editingFinished, this, [] {
    CalcolaScadenzeDocumento(true, false);
    MostraMenuFunzioni();
    MostraIvaPrimaRata();
    MostraCodiceScadenze(false);
  });
  // This is the second connection on the same control. Qt calls them in the order they were made,
  // so the kept number is already the new one.
  connect(SpinEdit_Scadenzario, &QSpinBox::valueChanged, this,
          [] { MostraDescrizioneCodiceScadenze(); });
  connect(CheckBox_BloccaScad, &QCheckBox::clicked, this,
          [] { CalcolaScadenzeDocumento(true, false); });
  connect(ComboBox_IvaRate, &QComboBox::activated, this,
          [] { CalcolaScadenzeDocumento(false, false); });
  connect(Button_RiportaScad, &QPushButton::clicked, this,
          Avvisando(Button_RiportaScad, RiportaScadenzeAnagrafica));
  connect(Button_AnnoSucc, &QPushButton::clicked, this,
          Avvisando(Button_AnnoSucc, SpostaScadenzeAnnoSuccessivo));
  // "Parametri".
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           RadioButton_Prezzo, RadioButton_Sconto, CheckBox_Importo, CheckBox_ScPiu,
           CheckBox_TotStampa})
    connect(b, &QAbstractButton::clicked, this, [] {
      MostraStatoBlocco();
      MostraOpzioniRicerca();
      AggiornaPannelloDettaglio(true);
    });
  // These two affect the search alone, so the totals are not worked out again as they are for the
  // options above.
  for (QCheckBox* c : {CheckBox_InsNvo, CheckBox_Rip})
    connect(c, &QCheckBox::clicked, this, [] { MostraOpzioniRicerca(); });
  connect(Button_SalvaPar, &QPushButton::clicked, this, [] { SalvaOpzioniDettaglio(); });
  // "Note".
  connect(findChild<QPushButton*>(QStringLiteral("Button_NoteFrasi")), &QPushButton::clicked, this,
          [] { InserisciAnnotazioneNote(); });
  // The buttons of this page have no member and are found by object name. A changed name would
  // compile but leave the button dead, with no more than a Qt warning at connection time.
  connect(findChild<QPushButton*>(QStringLiteral("Button_NoteModifica")), &QPushButton::clicked,
          this, [] { CaricaNoteDocumento(true, true); });
  connect(findChild<QPushButton*>(QStringLiteral("Button_NoteRileggi")), &QPushButton::clicked,
          this, [] { CaricaNoteDocumento(false, false); });
  connect(findChild<QPushButton*>(QStringLiteral("Button_NoteCancella")), &QPushButton::clicked,
          this, [] {
            // The page is read again only if the deletion took place; a refused one leaves the
            // text on screen as it is.
            if (CancellaNotaDoc()) CaricaNoteDocumento(false, false);
          });
  connect(findChild<QPushButton*>(QStringLiteral("Button_NoteSalva")), &QPushButton::clicked, this,
          [] { SalvaPaginaNoteDocumento(); });
  connect(findChild<QPushButton*>(QStringLiteral("Button_NoteCrea")), &QPushButton::clicked, this,
          [] {
            // The note is created first and then read back, so the page shows what was stored.
            CreaNotaDoc();
            CaricaNoteDocumento(false, false);
          });
  // This signal also fires when the program sets the text, not just on typing, so loading a note
  // passes through this mark as well.
  connect(RichEdit_Note, &QTextEdit::textChanged, this, [] { SegnaNoteDocModificate(true); });
  connect(findChild<QPushButton*>(QStringLiteral("Button_NoteDefault")), &QPushButton::clicked,
          this, [] { ApriNotaDefault(); });
  // "Riepilogo Vuoti".
  auto* rimanenze = findChild<QPushButton*>(QStringLiteral("Button_VuotiRimanenze"));
  connect(rimanenze, &QPushButton::clicked, this, Avvisando(rimanenze, ControllaTotaleCauzioni));
  // Runs the same calculation as the deposits entry of the menu.
  connect(findChild<QPushButton*>(QStringLiteral("Button_VuotiConsegnato")), &QPushButton::clicked,
          this, [] { CalcolaCauzioniDettaglio(); });
  auto* riporta = findChild<QPushButton*>(QStringLiteral("Button_VuotiRiporta"));
  connect(riporta, &QPushButton::clicked, this, Avvisando(riporta, RiepilogaVuotiRighe));
}

}  // namespace qo

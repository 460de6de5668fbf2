/*
 * Builds the modal window for one month's journal sheet and ties its buttons to work on a single
 * grid. ApriRiepilogoPrimaNota checks the access, creates the window, has Carica fill the grid and
 * then shows it. Loading, saving and importing take the month from the globals MeseContoAttivo and
 * AnnoContoAttivo, so the grid on screen must belong to the month active there. Edits stay in the
 * grid until Salva writes them, from the save button or from Ok. Commands that read or move cells
 * first call ConcludiModifica, so that text still in the cell editor counts.
 */
#include "cashjournal/monthly_summary_window.h"

#include "cashjournal/active_account.h"
#include "cashjournal/journal_headings.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/monthly_card.h"
#include "cashjournal/monthly_summary.h"
#include "foundation/dates/dates.h"
#include "foundation/neighbour_services.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/grids/text_table.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/tables/grid_helpers.h"

#include <QFont>
#include <QResizeEvent>
#include <QToolButton>

#include <cmath>

namespace qo {

TFormPrNota::TFormPrNota(QWidget* genitore)
    : FinestraModale(genitore, "TFormPrNota", QStringLiteral("Prima Nota")) {
  using platform::CreaControllo;
  StringGrid1 = NuovaGrigliaRiepilogo(this);
  StringGrid1->setFont(QFont(QStringLiteral("Arial")));
  const auto bottone = [this](const char* nome, const char* testo, const char* suggerimento) {
    auto* b = CreaControllo<QToolButton>(this, nome, QString::fromUtf8(testo));
    if (suggerimento) b->setToolTip(QString::fromUtf8(suggerimento));
    return b;
  };
  ToolButton2 = bottone("ToolButton2", "  Apri  ", "Apre un prospetto relativo ad un'altro mese");
  ToolButton3 =
      bottone("ToolButton3", "Personalizza", "Consente di personalizzare i dati del prospetto");
  ToolButton4 = bottone("ToolButton4", "Stampa", "Stampa i dati del presente prospetto");
  ToolButton6 = bottone("ToolButton6", " Salva ", "Salva i dati e continua");
  ToolButton12 =
      bottone("ToolButton12", "Azzera", "Cancella tutti i dati contenuti nel presente prospetto");
  ToolButton7 = bottone("ToolButton7", "Cancella", "Cancella la riga attiva");
  ToolButton8 = bottone("ToolButton8", "Calcolatrice", "Richiama una calcolatrice");
  ToolButton13 = bottone("ToolButton13", " Importa ",
                         "Importa i dati i dati dai vari conti e li inserisce in coda");
  ToolButton14 =
      bottone("ToolButton14", "Duplica riga", "Duplica la riga attuale nella successiva");
  ToolButton15 = bottone("ToolButton15", "  Help  ", nullptr);
  ToolButton11 = bottone("ToolButton11", "Annulla", "Esce senza salvare");
  ToolButton10 = bottone("ToolButton10", "   Ok   ", "Esce e salva");
  auto* barra = Contenitore(
      platform::LayoutRiga({ToolButton2, ToolButton3, ToolButton4, ToolButton6, ToolButton12,
                            ToolButton7, ToolButton8, ToolButton13, ToolButton14, ToolButton15,
                            platform::Elastico{}, ToolButton11, ToolButton10}));
  barra->setObjectName(QStringLiteral("ToolBar1"));
  ImpostaPannello(barra);
  platform::LayoutFinestra(this, {barra, StringGrid1});
  resize(1100, 640);
  MantieniGeometria();
  ImpostaAspettoGriglia(*StringGrid1);

  // The chosen month is not passed on: Carica takes it from the active-month globals. When nothing
  // is chosen the grid stays as it is.
  connect(ToolButton2, &QToolButton::clicked, this, [this] {
    if (!ScegliSchedaPnota(QStringLiteral("Prima nota da visualizzare"), false)) return;
    Carica();
  });
  // Redoing the titles is enough after the headings change, since the amounts are tied to column
  // positions and not to heading texts.
  connect(ToolButton3, &QToolButton::clicked, this, [this] {
    PersonalizzaNomiPn();
    ImpostaTitoliRiepilogo(*StringGrid1);
  });
  connect(ToolButton4, &QToolButton::clicked, this, &TFormPrNota::Stampa);
  // Reloading after a save shows the sheet as the file now holds it. It must not follow a failed
  // save, because reading the old file would replace the rows that were not written.
  connect(ToolButton6, &QToolButton::clicked, this, [this] {
    if (Salva()) Carica();
  });
  connect(ToolButton12, &QToolButton::clicked, this, &TFormPrNota::Azzera);
  connect(ToolButton7, &QToolButton::clicked, this, &TFormPrNota::CancellaRiga);
  connect(ToolButton8, &QToolButton::clicked, this, &TFormPrNota::Calcolatrice);
  connect(ToolButton13, &QToolButton::clicked, this, &TFormPrNota::Importa);
  connect(ToolButton14, &QToolButton::clicked, this, &TFormPrNota::DuplicaRiga);
  connect(ToolButton15, &QToolButton::clicked, this,
          [] { ApriHelp(QStringLiteral("prima_nota\\riepilogo.html")); });
  connect(ToolButton11, &QToolButton::clicked, this, &QDialog::reject);
  // A failed save leaves the window open with its rows, so Ok closes it only after a write that
  // worked.
  connect(ToolButton10, &QToolButton::clicked, this, [this] {
    if (Salva()) accept();
  });
  // Returning true tells the grid that the key has been dealt with. Enter is handled here in full,
  // while Tab gets its cell checked and is then handed back as not handled. Title rows and the
  // row-number column are left alone.
  StringGrid1->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    const bool invio = tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
    if (!invio && tasto != Qt::Key_Tab) return false;
    const int riga = StringGrid1->currentRow();
    const int colonna = StringGrid1->currentColumn();
    if (riga < PrimaRigaRiepilogoPn || colonna < 1) return false;
    // The editor must close first, because ConvalidaCella reads the text from the cell and not
    // from the editor.
    StringGrid1->ConcludiModifica();
    ConvalidaCella(colonna, riga);
    if (!invio) return false;
    // Enter walks along the row and wraps to the day column: with 15 columns, from column 14 of
    // row 5 it goes to column 1 of row 6. In the last cell of the last row it stays put.
    if (colonna + 1 < StringGrid1->columnCount())
      StringGrid1->setCurrentCell(riga, colonna + 1);
    else if (riga + 1 < StringGrid1->rowCount())
      StringGrid1->setCurrentCell(riga + 1, 1);
    return true;
  };
}

void TFormPrNota::Carica() {
  CaricaRiepilogo(*StringGrid1, MeseContoAttivo, AnnoContoAttivo);
  // Loading empties and refills the headings in memory, so the titles have to be drawn after it.
  ImpostaTitoliRiepilogo(*StringGrid1);
  QString caption = CaptionRiepilogo(MeseContoAttivo, AnnoContoAttivo);
  // The window prefix is there only once the window is open.
  if (isVisible()) PrefissoCaption(caption, caption);
  setWindowTitle(caption);
}

bool TFormPrNota::Salva() {
  StringGrid1->ConcludiModifica();
  // SalvaRiepilogo sorts the grid itself before writing, so rows may change place on screen and
  // the current row may then hold another entry.
  return SalvaRiepilogo(*StringGrid1, MeseContoAttivo, AnnoContoAttivo);
}

// Completion runs first, so that the checks see the final text. The day column then goes through
// ControllaGiornoRiepilogo, where "5" becomes "05" and 0 the working day; amount columns are
// rewritten in the journal's amount format; the annotation gets the completion alone.
void TFormPrNota::ConvalidaCella(int colonna, int riga) {
  if (riga < PrimaRigaRiepilogoPn) return;
  CompletaCellaIndicata(*StringGrid1, colonna, riga, PrimaRigaRiepilogoPn);
  if (colonna == ColGiornoRiepilogoPn) {
    bool errore = false;
    const QString giorno = ControllaGiornoRiepilogo(StringGrid1->Cella(colonna, riga), errore);
    // The message does not undo the typing: a day such as 40 comes back unchanged and is written
    // to the cell again.
    if (errore) MostraErrore(QStringLiteral("Giorno errato"));
    StringGrid1->ImpostaCella(colonna, riga, giorno);
  } else if (colonna >= PrimaColImportoRiepilogoPn) {
    QString testo;
    RiformattaNumeroAvvisa(StringGrid1->Cella(colonna, riga), CodFormatoImportiPn, testo);
    StringGrid1->ImpostaCella(colonna, riga, testo);
  }
}

void TFormPrNota::DuplicaRiga() {
  StringGrid1->ConcludiModifica();
  const int riga = StringGrid1->currentRow();
  platform::Griglia& g = *StringGrid1;
  // A row below is needed to receive the copy, so the last grid row cannot be duplicated.
  if (riga < PrimaRigaRiepilogoPn || riga + 1 >= g.rowCount()) return;
  // Up to 899 rows of 14 cells are rewritten, so the grid's updates are held back meanwhile. Any
  // exit added before RiprendiAggiornamenti would leave them suspended.
  g.Modello().SospendiAggiornamenti();
  // The rows after the active one move down one row (the last grid row is dropped).
  for (int r = g.rowCount() - 1; r > riga + 1; --r)
    for (int c = 1; c < g.columnCount(); ++c) g.ImpostaCella(c, r, g.Cella(c, r - 1));
  // The row below is free by now, its content having moved down from the bottom up so that no row
  // was overwritten before being copied. Column 0 is left out because it holds the row number,
  // which belongs to the position.
  for (int c = 1; c < g.columnCount(); ++c) g.ImpostaCella(c, riga + 1, g.Cella(c, riga));
  g.Modello().RiprendiAggiornamenti();
}

void TFormPrNota::CancellaRiga() {
  StringGrid1->ConcludiModifica();
  const int riga = StringGrid1->currentRow();
  if (riga < PrimaRigaRiepilogoPn) return;
  // The row is blanked in place and the rows below do not move up; its number in column 0 stays.
  for (int c = 1; c < StringGrid1->columnCount(); ++c)
    StringGrid1->ImpostaCella(c, riga, QString());
}

// Clears the data rows in the grid alone: titles, row numbers and the saved file are untouched
// until the next save.
void TFormPrNota::Azzera() {
  if (PoniDomanda(QString(), QStringLiteral("Confermi cancellazione dati"), false, false) != 1)
    return;
  platform::Griglia& g = *StringGrid1;
  g.Modello().SospendiAggiornamenti();
  for (int r = PrimaRigaRiepilogoPn; r < g.rowCount(); ++r)
    for (int c = 1; c < g.columnCount(); ++c) g.ImpostaCella(c, r, QString());
  g.Modello().RiprendiAggiornamenti();
}

void TFormPrNota::Importa() {
  if (PoniDomanda(QString(), QStringLiteral("Confermi importazione dati"), false, false) != 1)
    return;
  // The import appends after the last used row, so a row still being typed has to be in the grid
  // before that row is looked for.
  StringGrid1->ConcludiModifica();
  ImportaContiRiepilogo(*StringGrid1, MeseContoAttivo, AnnoContoAttivo);
}

// With no print service installed the command does nothing. The last row printed comes from
// UltimaRigaRiepilogo, which gives 1 for an empty sheet, so that just the two title rows are
// printed.
void TFormPrNota::Stampa() {
  StringGrid1->ConcludiModifica();
  if (!ServiziVicini().StampaTesto) return;
  QString titolo;
  PrefissoDataStampa(titolo);
  ServiziVicini().StampaTesto(TabellaDaGriglia(*StringGrid1), 0, titolo + windowTitle(),
                              ConfigStampaRiepilogoPn, 0, UltimaRigaRiepilogo(*StringGrid1), 0, -1);
}

// Amount cells open the calculator with their own value and are replaced by the result. In the
// columns before them the result is appended, so "Acquisto" with 12 becomes "Acquisto 12". An
// empty result changes nothing.
void TFormPrNota::Calcolatrice() {
  StringGrid1->ConcludiModifica();
  const int riga = StringGrid1->currentRow();
  const int colonna = StringGrid1->currentColumn();
  if (riga < 0 || colonna < 0) return;
  if (colonna < PrimaColImportoRiepilogoPn) {
    // The calculator opens empty; its result follows the cell's text after a blank.
    const QString risultato = ApriCalcolatrice(QString(), true);
    if (!risultato.isEmpty())
      StringGrid1->ImpostaCella(colonna, riga,
                                StringGrid1->Cella(colonna, riga) + QLatin1Char(' ') + risultato);
    return;
  }
  const QString risultato = ApriCalcolatrice(StringGrid1->Cella(colonna, riga), true);
  if (!risultato.isEmpty()) StringGrid1->ImpostaCella(colonna, riga, risultato);
}

// Widths are percentages of the visible width and add up to about 155, so the grid is wider than
// its viewport and scrolls sideways. With 1000 pixels the columns take 35, 35, 330 and twelve
// times 96.
void TFormPrNota::ImpostaLarghezze() {
  const int larghezza = StringGrid1->viewport()->width();
  const auto parte = [larghezza](double percento) {
    return static_cast<int>(std::lround(larghezza * percento / 100.0));
  };
  StringGrid1->ImpostaLarghezzaColonna(0, parte(3.5));
  StringGrid1->ImpostaLarghezzaColonna(1, parte(3.5));
  StringGrid1->ImpostaLarghezzaColonna(2, parte(33));
  for (int c = PrimaColImportoRiepilogoPn; c < ColonneRiepilogoPn; ++c)
    StringGrid1->ImpostaLarghezzaColonna(c, parte(9.6));
}

void TFormPrNota::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  ImpostaLarghezze();
}

// Carica ran before the window was visible and set a caption without the window prefix, which is
// therefore added here. Later loads find the window visible and add it themselves.
void TFormPrNota::FormShow() {
  ImpostaAspettoGriglia(*StringGrid1);
  ImpostaLarghezze();
  QString caption;
  PrefissoCaption(windowTitle(), caption);
  setWindowTitle(caption);
  StringGrid1->setFocus();
}

// The sheet is loaded between construction and display, so the window opens already filled;
// without access nothing is created.
void ApriRiepilogoPrimaNota() {
  if (!ControllaAccesso(13, false, true)) return;
  TFormPrNota finestra(nullptr);
  finestra.Carica();
  platform::MostraModale(finestra);
}

}  // namespace qo

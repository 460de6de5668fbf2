/*
 * Provides two modal windows over an income grid and an expense grid: a table for editing the
 * active account's movement codes and a chooser that returns one of them. In both, a codes file
 * passes through the shared ListaCodiciMov into the grids, and the list is emptied once they are
 * filled. UltimaGriglia remembers which grid the commands act on. When the table is saved,
 * RigheFileCodiciMov corrects the rows and turns them into file lines, and the corrected codes go
 * back into the grids. The opening functions save the active account and restore it afterwards,
 * because the table can switch to another one.
 */
#include "cashjournal/movement_codes_window.h"

#include "cashjournal/active_account.h"
#include "cashjournal/journal_files.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/movement_codes.h"
#include "cashjournal/posting.h"
#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "printing/text/text_preview_window.h"
#include "printing/text/text_print.h"
#include "registry/tables/file_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/search_groups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <tuple>

namespace qo {

// Description that goes with the last code chosen. Both choosers clear it on entry, so it is empty
// after a cancelled choice.
QString DescrCodMovScelto;
// Direction the next sort will use. It outlives the window, and each sort turns it round.
bool OrdinamentoCodiciCrescente = false;
// The column choice of the code list's print, kept while the program runs.
QString MascheraStampaCodiciMov;

void AzzeraStatoFinestreCodiciMov() {
  DescrCodMovScelto.clear();
  OrdinamentoCodiciCrescente = false;
  MascheraStampaCodiciMov.clear();
}

namespace {

using platform::CreaControllo;

constexpr int ColoreEntrate = 13172176;
constexpr int ColoreUscite = 13816575;
// Spare empty rows kept below the loaded codes for typing new ones.
constexpr int RigheInPiu = 60;

// Capitals alone are recognised, so typed text has to be put in upper case before asking.
bool LetteraCodice(QChar c) {
  return c == QLatin1Char('E') || c == QLatin1Char('U') || c == QLatin1Char('X');
}

QSet<QString> CodiciGriglia(const platform::Griglia& griglia) {
  QSet<QString> codici;
  // Row 0 holds the titles. Empty cells are left out, so the set contains just codes in use.
  for (int r = 1; r < griglia.rowCount(); ++r) {
    const QString c = griglia.Cella(0, r);
    if (!c.isEmpty()) codici.insert(c);
  }
  return codici;
}

// Blank rows between used ones are kept, so that entry i of the list is grid row i + 1.
// ScriviRigheGriglia relies on this to put corrected codes back in their own rows.
QList<RigaCodiceMov> RigheGriglia(const platform::Griglia& griglia) {
  QList<RigaCodiceMov> righe;
  const int ultima = UltimaRigaUsata(griglia, 0, 1);
  for (int r = 1; r <= ultima; ++r) righe.append({griglia.Cella(0, r), griglia.Cella(1, r)});
  return righe;
}

void ScriviRigheGriglia(platform::Griglia& griglia, const QList<RigaCodiceMov>& righe) {
  platform::AggiornamentoGriglia blocco(griglia);
  for (qsizetype i = 0; i < righe.size(); ++i) {
    griglia.ImpostaCella(0, int(i) + 1, righe.at(i).Codice);
    griglia.ImpostaCella(1, int(i) + 1, righe.at(i).Descrizione);
  }
}

QString CaptionCodici() {
  return QStringLiteral("Codici Movimento (sottoconti) [") + QString(TipContoAttivo) +
         QStringLiteral("] ") + DesContoAttivo;
}

// Alternate rows white and the grid's colour; codes holding "X" in navy.
void ColoraGrigliaCodici(platform::Griglia* griglia, int colore) {
  // The code is read from the cell when it is painted, so typing or removing an "X" changes the
  // colour without further calls. The grid pointer is captured by value and the function is stored
  // in that same grid.
  griglia->ColoraCella = [griglia, colore](int colonna, int riga, platform::AspettoCella& a) {
    const int sfondo = riga % 2 == 1 ? 0xFFFFFF : colore;
    // Colours carry blue in the high byte, which is why 0x800000 is navy.
    const int testo = griglia->Cella(0, riga).contains(QLatin1Char('X')) ? 0x800000 : 0x000000;
    DisegnaCellaGriglia(*griglia, colonna, riga, false, false, a, sfondo, testo, -1);
  };
}

platform::Griglia* CreaGrigliaCodici(QWidget* genitore, const char* nome, const QString& titolo,
                                     int colore, bool modifica) {
  auto* g = new platform::Griglia(genitore, nome, 2, 100, 1, 0);
  g->ImpostaModifica(modifica);
  g->ImpostaCella(0, 0, QStringLiteral("Codice"));
  g->ImpostaCella(1, 0, titolo);
  g->ImpostaLarghezzaColonna(0, 70);
  g->ImpostaLarghezzaColonna(1, 380);
  ColoraGrigliaCodici(g, colore);
  return g;
}

// The codes of ListaCodiciMov into the two grids from the given rows on, growing them as needed.
void DistribuisciCodici(platform::Griglia& entrate, platform::Griglia& uscite, int rigaE,
                        int rigaU) {
  platform::AggiornamentoGriglia be(entrate);
  platform::AggiornamentoGriglia bu(uscite);
  const int n = int(ListaCodiciMov.size());
  // How the codes divide is not known yet, so each grid gets room for all of them, and neither
  // shrinks. Starting at row 1, 10 codes need 71 rows and leave a grid of 100 as it is, while 80
  // codes raise it to 141.
  entrate.setRowCount(std::max(entrate.rowCount(), rigaE + n + RigheInPiu));
  uscite.setRowCount(std::max(uscite.rowCount(), rigaU + n + RigheInPiu));
  for (const RecCodMov& c : ListaCodiciMov) {
    // Codes that CodMovEntrata does not count as income all go to the expense grid; each grid
    // advances its own row counter.
    const bool entrata = CodMovEntrata(c.Codice);
    platform::Griglia& g = entrata ? entrate : uscite;
    int& riga = entrata ? rigaE : rigaU;
    if (riga >= g.rowCount()) g.setRowCount(riga + 101);
    g.ImpostaCella(0, riga, c.Codice);
    g.ImpostaCella(1, riga, c.Descrizione);
    ++riga;
  }
}

// The search buttons over the income and the expense grid ("Trova", then "Succ." once found).
void CreaRicercaCodici(QWidget* finestra, QPushButton*& trovE, QPushButton*& succE,
                       QPushButton*& trovU, QPushButton*& succU) {
  trovE = CreaControllo<QPushButton>(finestra, "Button_trovE", QStringLiteral("Trova"));
  succE = CreaControllo<QPushButton>(finestra, "Button_succE", QStringLiteral("Succ."));
  trovU = CreaControllo<QPushButton>(finestra, "Button_trovU", QStringLiteral("Trova"));
  succU = CreaControllo<QPushButton>(finestra, "Button_succU", QStringLiteral("Succ."));
  // Searching for the next match makes sense after a first one, so these buttons wait for a
  // successful "Trova".
  succE->setEnabled(false);
  succU->setEnabled(false);
}

// "Trova" asks for the phrase and "Succ." looks for the next in its grid; cerca says whether it
// was found, which enables "Succ.".
void CollegaRicercaCodici(QObject* contesto, QPushButton* trovE, QPushButton* succE,
                          QPushButton* trovU, QPushButton* succU, platform::Griglia* entrate,
                          platform::Griglia* uscite,
                          const std::function<bool(platform::Griglia& g, bool chiedi)>& cerca) {
  // The handlers outlive this call, so they hold copies of the search function and of the
  // pointers, not references to the parameters or loop variables.
  for (auto [trova, succ, g] :
       {std::tuple{trovE, succE, entrate}, std::tuple{trovU, succU, uscite}}) {
    QObject::connect(trova, &QPushButton::clicked, contesto,
                     [cerca, succ, g] { succ->setEnabled(cerca(*g, true)); });
    // A search that finds nothing more disables its own button, and a new phrase is then needed to
    // go on.
    QObject::connect(succ, &QPushButton::clicked, contesto,
                     [cerca, succ, g] { succ->setEnabled(cerca(*g, false)); });
  }
}

// After the codes are put in the grids: the codes' list emptied, the first income row current.
void ConcludiCaricamentoCodici(platform::Griglia& entrate, platform::Griglia& uscite,
                               platform::Griglia*& ultima) {
  // The grids have their own copies by now, and the list is shared with other operations.
  SvuotaCodiciMov();
  uscite.setCurrentCell(1, 0);
  entrate.setCurrentCell(1, 0);
  entrate.setFocus();
  // Set explicitly because the windows fill their grids for the first time before connecting the
  // signals that would record it.
  ultima = &entrate;
}

}  // namespace

// Gives the lowest free number, gaps included: with E0001 and E0003 taken, E returns E0002. The
// result is empty when all 9999 numbers are in use.
QString ProssimoCodiceLibero(QChar lettera, const QSet<QString>& codici) {
  for (int n = 1; n <= 9999; ++n) {
    const QString codice = QString(lettera) + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
    if (!codici.contains(codice)) return codice;
  }
  return QString();
}

// Turns what was typed into a full code. A sign becomes its letter, a lone letter gets the next
// free number, and text without a valid letter takes that of its grid before being normalised: "-"
// alone leads to U0001 in an empty grid, and "12" among the income codes becomes "E12" first. With
// errore set the text reached so far is still returned, so callers can show it.
QString ControllaCodiceDigitato(const QString& testo, bool entrata,
                                const QSet<QString>& codiciGriglia, QString& errore) {
  errore.clear();
  QString t = testo.trimmed().toUpper();
  if (t.isEmpty()) return t;
  if (t.at(0) == QLatin1Char('+'))
    t[0] = QLatin1Char('E');
  else if (t.at(0) == QLatin1Char('-'))
    t[0] = QLatin1Char('U');
  if (t.size() == 1 && LetteraCodice(t.at(0))) {
    const QString libero = ProssimoCodiceLibero(t.at(0), codiciGriglia);
    // Every number of the letter taken: the letter stays, reported as a wrong length.
    if (libero.isEmpty()) {
      errore = QStringLiteral("Lunghezza codice errata");
      return t;
    }
    return libero;
  }
  // Other letters are treated as part of the number, so "A12" in the expense grid becomes "UA12".
  // A leading X is accepted in both grids.
  if (!LetteraCodice(t.at(0))) t.prepend(entrata ? QLatin1Char('E') : QLatin1Char('U'));
  t = NormalizzaCodMov(t, true);
  // Measured after normalising, so short numbers that have been padded pass.
  if (t.size() != 5) errore = QStringLiteral("Lunghezza codice errata");
  return t;
}

// Works in two passes, since a duplicate can sit in the other grid and the counts must be complete
// before they are used. The first pass corrects the codes inside the lists received and counts
// them; the second builds the lines. Duplicated or wrong codes are reported through the two lists
// but still written.
QStringList RigheFileCodiciMov(QList<RigaCodiceMov>& entrate, QList<RigaCodiceMov>& uscite,
                               QStringList& duplicati, QStringList& errori) {
  duplicati.clear();
  errori.clear();
  QList<RigaCodiceMov>* griglie[2] = {&entrate, &uscite};
  QHash<QString, int> conteggi;
  for (int g = 0; g < 2; ++g) {
    QSet<QString> codici;
    // All codes of the grid are collected before the first check, so a lone letter in an upper row
    // cannot take a number already used further down.
    for (const RigaCodiceMov& r : *griglie[g]) codici.insert(r.Codice);
    for (RigaCodiceMov& r : *griglie[g]) {
      if (TestoVuoto(r.Codice)) continue;
      QString errore;
      r.Codice = ControllaCodiceDigitato(r.Codice, g == 0, codici, errore);
      // Adding the corrected code keeps the next lone letter from getting the same number: two
      // rows with "E" in an empty grid become E0001 and E0002.
      codici.insert(r.Codice);
      if (!errore.isEmpty()) errori.append(errore);
      ++conteggi[r.Codice];
    }
  }
  QStringList righe;
  for (int g = 0; g < 2; ++g)
    for (const RigaCodiceMov& r : *griglie[g]) {
      // A row without a code is dropped from the file even if it has a description.
      if (TestoVuoto(r.Codice)) continue;
      // Each duplicate is listed once, however many rows carry it.
      if (conteggi.value(r.Codice) > 1 && !duplicati.contains(r.Codice)) duplicati.append(r.Codice);
      // Each code takes exactly two lines, even with an empty description, because the reader
      // pairs lines by position.
      righe << PulisciControlli(r.Codice) << PulisciControlli(r.Descrizione.trimmed());
    }
  return righe;
}

// For a pattern the group key is read backwards, cut to 5 characters and filled with asterisks:
// "21E" gives "E12**". Otherwise CodMovDaGruppo builds the code.
QString CodiceDaGruppoScelto(const QString& chiave, bool modello) {
  if (!modello) return CodMovDaGruppo(chiave);
  QString codice;
  for (qsizetype i = chiave.size() - 1; i >= 0; --i) codice += chiave.at(i);
  return (codice + QStringLiteral("*****")).left(5);
}

// --- The code table.

TFormpCodMov::TFormpCodMov(QWidget* genitore, bool consentiCambioConto)
    : FinestraModale(genitore, "TFormpCodMov", QStringLiteral("Codici Movimento")) {
  StringGrid1e = CreaGrigliaCodici(this, "StringGrid1e", QStringLiteral("Descrizione Entrate"),
                                   ColoreEntrate, true);
  StringGrid2u = CreaGrigliaCodici(this, "StringGrid2u", QStringLiteral("Descrizione Uscite"),
                                   ColoreUscite, true);
  auto* splitter = CreaControllo<QSplitter>(this, "Splitter1");
  splitter->setOrientation(Qt::Vertical);
  splitter->addWidget(StringGrid1e);
  splitter->addWidget(StringGrid2u);
  ComboBox1 = CreaControllo<QComboBox>(this, "ComboBox1");
  ComboBox1->setMinimumWidth(220);
  auto strumento = [this](const char* nome, const QString& testo, const QString& suggerimento) {
    auto* b = CreaControllo<QToolButton>(this, nome, testo);
    b->setToolTip(suggerimento);
    return b;
  };
  ToolButton3 = strumento(
      "ToolButton3", QStringLiteral("Importa"),
      QStringLiteral("Sostituisce gli attuali codici con quelli importati da un altro conto"));
  ToolButton12 = strumento(
      "ToolButton12", QStringLiteral("Aggiungi"),
      QStringLiteral("Importa i codici da un altro conto aggiungendoli all’attuali codici"));
  ToolButton4 =
      strumento("ToolButton4", QStringLiteral("Modifica"),
                QStringLiteral("Consente la modifica dei codici da .. a su tutte le schede"));
  ToolButton5 = strumento("ToolButton5", QStringLiteral("Stampa"),
                          QStringLiteral("Stampa l'elenco dei codici"));
  ToolButton11 = strumento("ToolButton11", QStringLiteral("Gruppi"),
                           QStringLiteral("Scelta del raggruppamento dei codici movimento"));
  ToolButton9 = strumento("ToolButton9", QStringLiteral("Cod."), QString());
  ToolButton10 = strumento("ToolButton10", QStringLiteral("Descr."), QString());
  ToolButton7 =
      strumento("ToolButton7", QStringLiteral("Cancella"), QStringLiteral("Cancella Riga "));
  CheckBox1 = CreaControllo<QCheckBox>(this, "CheckBox1", QStringLiteral("Entrate"));
  CheckBox2 = CreaControllo<QCheckBox>(this, "CheckBox2", QStringLiteral("Uscite"));
  CheckBox1->setChecked(true);
  CheckBox2->setChecked(true);
  CreaRicercaCodici(this, Button_trovE, Button_succE, Button_trovU, Button_succU);
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Help"));
  auto etichetta = [this](const char* nome, const QString& testo) {
    return CreaControllo<QLabel>(this, nome, testo);
  };
  auto* pannello = Contenitore(platform::LayoutRiga(
      {etichetta("Label5", QStringLiteral("Ricerca:")), Button_trovE, Button_succE,
       etichetta("Label6", QStringLiteral("nelle entrate")), Button_trovU, Button_succU,
       etichetta("Label7", QStringLiteral("nelle uscite")), platform::Elastico{}, BitBtn3, BitBtn1,
       BitBtn2}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(
      this,
      {platform::LayoutRiga({etichetta("Label1", QStringLiteral("  Conto : ")), ComboBox1,
                             ToolButton3, ToolButton12, ToolButton4, ToolButton11, ToolButton9,
                             ToolButton10, ToolButton7, ToolButton5, platform::Elastico{}}),
       platform::LayoutRiga({etichetta("Label2", QStringLiteral("Lettera iniziale codici:")),
                             etichetta("Label3", QStringLiteral("E = entrate")),
                             etichetta("Label4", QStringLiteral("U = uscite")),
                             etichetta("Label8", QStringLiteral("X = commenti")),
                             platform::Elastico{}, etichetta("Label9", QStringLiteral("Stampa:")),
                             CheckBox1, CheckBox2}),
       splitter, pannello});
  resize(760, 600);
  setMinimumWidth(475);

  CaricaComboConti(ComboBox1, false);
  SelezionaComboTesto(ComboBox1, DesContoAttivo);
  AggiornaCaption();
  // The flag starts false, so this turn makes the first sort of the program's run ascending. The
  // tooltips are set after it because they name the direction to come.
  OrdinamentoCodiciCrescente = !OrdinamentoCodiciCrescente;
  AggiornaSuggerimentiOrdine();
  // The grids are filled before cellChanged is connected below, so opening the window does not
  // count as an edit.
  CaricaCodici(PercorsoCodiciMov(), true);
  // Changing account needs both the caller's consent and the access right.
  ComboBox1->setEnabled(consentiCambioConto && ControllaAccesso(13, true, false));
  ToolButton11->setVisible(VistaCodiciMovimento == 2);
  ImpostaAspettoGriglia(*StringGrid1e);
  ImpostaAspettoGriglia(*StringGrid2u);

  for (platform::Griglia* g : {StringGrid1e, StringGrid2u}) {
    // Enter moves from the code to its description and from there to the next row's code. Tab gets
    // the same checks but its movement is left to the grid.
    g->GestoreTasti = [this, g](int tasto, Qt::KeyboardModifiers) {
      const bool invio = tasto == Qt::Key_Return || tasto == Qt::Key_Enter;
      if (!invio && tasto != Qt::Key_Tab) return false;
      g->ConcludiModifica();
      if (g->currentColumn() == 1) CompletaCellaGriglia(*g, 1);
      // The code is checked from the description column too, so leaving either cell validates the
      // row.
      ControllaCella(*g);
      if (!invio) return false;
      const int riga = g->currentRow();
      if (g->currentColumn() == 0)
        g->setCurrentCell(riga, 1);
      else if (riga + 1 < g->rowCount())
        g->setCurrentCell(riga + 1, 0);
      return true;
    };
    // Cells written by the program raise this signal as well as typing, so code that fills or
    // sorts the grids must put Modificato right afterwards.
    connect(g, &platform::Griglia::cellChanged, this, [this] { Modificato = true; });
    connect(g, &platform::Griglia::cellClicked, this, [this, g] { UltimaGriglia = g; });
    // Moving by keyboard counts as well as clicking, so the toolbar commands work on the grid used
    // last.
    connect(g, &platform::Griglia::currentCellChanged, this, [this, g] { UltimaGriglia = g; });
    connect(g, &platform::Griglia::cellDoubleClicked, this, [this] {
      // The double click offers the groups just where their button is shown, which is view 2.
      if (!ToolButton11->isHidden()) Gruppi();
    });
  }
  connect(ComboBox1, &QComboBox::textActivated, this, [this] { CambiaConto(); });
  connect(ToolButton3, &QToolButton::clicked, this, [this] { Importa(true); });
  connect(ToolButton12, &QToolButton::clicked, this, [this] { Importa(false); });
  connect(ToolButton4, &QToolButton::clicked, this, &TFormpCodMov::ModificaCodiceSchede);
  connect(ToolButton5, &QToolButton::clicked, this, &TFormpCodMov::Stampa);
  connect(ToolButton11, &QToolButton::clicked, this, &TFormpCodMov::Gruppi);
  connect(ToolButton9, &QToolButton::clicked, this, [this] { Ordina(0); });
  connect(ToolButton10, &QToolButton::clicked, this, [this] { Ordina(1); });
  connect(ToolButton7, &QToolButton::clicked, this, &TFormpCodMov::CancellaRiga);
  CollegaRicercaCodici(this, Button_trovE, Button_succE, Button_trovU, Button_succU, StringGrid1e,
                       StringGrid2u, [](platform::Griglia& g, bool chiedi) {
                         return CercaFraseGriglia(chiedi, g, 1, UltimaRigaUsata(g, 0, 1));
                       });
  connect(BitBtn1, &QPushButton::clicked, this, &TFormpCodMov::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("prima_nota\\codici_mov.html")); });
}

void TFormpCodMov::AggiornaCaption() {
  QString caption;
  PrefissoCaption(CaptionCodici(), caption);
  setWindowTitle(caption);
}

void TFormpCodMov::AggiornaSuggerimentiOrdine() {
  const QString verso = OrdinamentoCodiciCrescente ? QString() : QStringLiteral(" decrescente");
  ToolButton9->setToolTip(QStringLiteral("Ordinamento per codice") + verso);
  ToolButton10->setToolTip(QStringLiteral("Ordinamento per descrizione") + verso);
}

// The shared list is emptied in any case; sostituisci concerns the grids. When adding, each grid
// goes on after its own last used row, so with 12 used rows the new codes start at row 13. A file
// that cannot be read yields no codes, and when replacing both grids are then left without rows.
void TFormpCodMov::CaricaCodici(const QString& percorso, bool sostituisci) {
  platform::CursoreAttesaGuardia attesa;
  CaricaCodiciMov(percorso, true);
  int rigaE = 1;
  int rigaU = 1;
  if (sostituisci) {
    SvuotaRigheGriglia(*StringGrid1e, 1);
    SvuotaRigheGriglia(*StringGrid2u, 1);
  } else {
    rigaE = UltimaRigaUsata(*StringGrid1e, 0, 1) + 1;
    rigaU = UltimaRigaUsata(*StringGrid2u, 0, 1) + 1;
  }
  DistribuisciCodici(*StringGrid1e, *StringGrid2u, rigaE, rigaU);
  ConcludiCaricamentoCodici(*StringGrid1e, *StringGrid2u, UltimaGriglia);
}

// Checks the code of the current row and puts the corrected text back. Errors and duplicates are
// shown but do not block: the code stays in the cell.
void TFormpCodMov::ControllaCella(platform::Griglia& griglia) {
  const int riga = griglia.currentRow();
  if (riga < 1) return;
  QSet<QString> codici = CodiciGriglia(griglia);
  const QString prima = griglia.Cella(0, riga);
  // The row's own text is not a rival, so it is taken out before a free number is looked for.
  codici.remove(prima);
  QString errore;
  const QString codice = ControllaCodiceDigitato(prima, &griglia == StringGrid1e, codici, errore);
  // Written when it differs, so that merely passing over a row does not mark the table as
  // modified.
  if (codice != prima) griglia.ImpostaCella(0, riga, codice);
  if (codice.isEmpty()) return;
  if (!errore.isEmpty()) MostraErrore(errore);
  int volte = 0;
  // Both grids are counted and the row itself is among the matches, so a unique code gives 1.
  for (platform::Griglia* g : {StringGrid1e, StringGrid2u})
    for (int r = 1; r < g->rowCount(); ++r)
      if (g->Cella(0, r) == codice) ++volte;
  if (volte > 1)
    MostraErrore(QStringLiteral("Codice \"") + codice + QStringLiteral("\" duplicato"));
}

// Corrects the rows, shows them, reports the problems and then writes the file. Wrong or
// duplicated codes do not stop the save; the result is false just when the file cannot be written.
bool TFormpCodMov::Salva() {
  StringGrid1e->ConcludiModifica();
  StringGrid2u->ConcludiModifica();
  QList<RigaCodiceMov> entrate = RigheGriglia(*StringGrid1e);
  QList<RigaCodiceMov> uscite = RigheGriglia(*StringGrid2u);
  QStringList duplicati;
  QStringList errori;
  QStringList righe;
  {
    // The block ends the wait cursor before any message is shown.
    platform::CursoreAttesaGuardia attesa;
    righe = RigheFileCodiciMov(entrate, uscite, duplicati, errori);
  }
  // The corrected codes are shown before the messages, so the person sees the codes the messages
  // speak of.
  ScriviRigheGriglia(*StringGrid1e, entrate);
  ScriviRigheGriglia(*StringGrid2u, uscite);
  for (const QString& e : errori) MostraErrore(e);
  for (const QString& d : duplicati)
    MostraErrore(QStringLiteral("Codice \"") + d + QStringLiteral("\" duplicato"));
  QString motivo;
  if (!platform::SalvaRigheTesto(platform::TrovaPercorso(PercorsoCodiciMov()), righe, &motivo)) {
    // The window stays open with the edits, so nothing typed is lost.
    MostraErrore(QStringLiteral("Nel salvataggio codici movimento (") + motivo + QLatin1Char(')'));
    return false;
  }
  // Writing the rows back raised cellChanged, so the flag is cleared here, once the file is safely
  // written.
  Modificato = false;
  return true;
}

void TFormpCodMov::BitBtn1Click() {
  if (!Salva()) return;
  Salvato = true;
  // Set before accept, which goes through done; otherwise done would ask again about changes
  // already saved.
  chiudendo_ = true;
  accept();
}

// Accepting and rejecting both come through here, so unsaved edits are asked about whichever way
// the window closes. When SalvaModificheAllaChiusura returns false, the window stays open.
void TFormpCodMov::done(int esito) {
  if (!chiudendo_ && !SalvaModificheAllaChiusura(Modificato, Salvato, [this] { return Salva(); }))
    return;
  chiudendo_ = true;
  FinestraModale::done(esito);
}

// The old account's edits are settled first: 1 saves them, 2 drops them, and any other answer or a
// failed save cancels the change. The save has to come before ImpostaContoAttivo, since Salva asks
// PercorsoCodiciMov for the file of the account active at that moment.
void TFormpCodMov::CambiaConto() {
  const QString testo = ComboBox1->currentText();
  // A text that is not an entry of the list changes no account; just the caption is refreshed.
  if (ComboBox1->findText(testo, Qt::MatchExactly) >= 0) {
    bool procedi = true;
    if (Modificato) {
      switch (ChiediSalvaModifiche()) {
        case 1:
          if (Salva())
            Salvato = true;
          else
            procedi = false;
          break;
        case 2:
          Modificato = false;
          break;
        default:
          procedi = false;
      }
    }
    if (procedi) {
      ImpostaContoAttivo(testo);
      CaricaCodici(PercorsoCodiciMov(), true);
      // Filling the grids raised cellChanged, and the rows now match the new account's file.
      Modificato = false;
    } else {
      // The account has not changed, so the box goes back to the one still active.
      SelezionaComboTesto(ComboBox1, DesContoAttivo);
    }
  }
  AggiornaCaption();
}

void TFormpCodMov::Importa(bool sostituisci) {
  const QString cartella = TestoVuoto(DirPrimaNota) ? DirDati : DirPrimaNota;
  const QString file = platform::Porta().ScegliFileDaAprire(
      QStringLiteral("Copia da ..."), cartella,
      FiltroDialogo(QStringLiteral("Codici Movimenti |*.cmv")));
  if (file.isEmpty()) return;
  CaricaCodici(file, sostituisci);
  // The imported codes are in the grids and not yet in the account's file, so closing must ask
  // about them.
  Modificato = true;
}

void TFormpCodMov::Ordina(int colonna) {
  for (platform::Griglia* g : {StringGrid1e, StringGrid2u}) {
    OrdinamentoGriglia o;
    o.colonna = colonna;
    o.primaRiga = 1;
    o.ultimaRiga = UltimaRigaUsata(*g, 0, 1);
    o.crescente = OrdinamentoCodiciCrescente;
    // Refusing a long sort skips this grid alone; the other is still considered and the direction
    // turns round all the same.
    if (o.ultimaRiga >= 1500 && !ConfermaOrdinamentoLungo(o.ultimaRiga)) continue;
    platform::AggiornamentoGriglia blocco(*g);
    // Sorting rewrites cells and would mark the table as modified, though no code or description
    // changes; the earlier state is therefore put back.
    const bool era = Modificato;
    OrdinaRigheGriglia(*g, o);
    Modificato = era;
  }
  // Pressing the button again sorts the other way. Both columns share the one direction.
  OrdinamentoCodiciCrescente = !OrdinamentoCodiciCrescente;
  AggiornaSuggerimentiOrdine();
}

void TFormpCodMov::ModificaCodiceSchede() {
  platform::Griglia* g = UltimaGriglia ? UltimaGriglia : StringGrid1e;
  const int riga = g->currentRow();
  const QString codice = riga >= 1 ? g->Cella(0, riga) : QString();
  // The dialog opens even without a current data row, then with an empty code. The table is
  // touched afterwards if there is such a row and the code came back different.
  const QString nuovo = ApriModificaRapida(codice, true, 1);
  if (riga < 1 || nuovo == codice) return;
  g->ImpostaCella(0, riga, nuovo);
  ControllaCella(*g);
  Modificato = true;
}

void TFormpCodMov::CancellaRiga() {
  platform::Griglia* g = UltimaGriglia ? UltimaGriglia : StringGrid1e;
  const int riga = g->currentRow();
  if (riga < 1) return;
  // The row stays blank on screen; the file gets no gap, since rows without a code are not
  // written.
  g->ImpostaCella(0, riga, QString());
  g->ImpostaCella(1, riga, QString());
  Modificato = true;
}

void TFormpCodMov::Gruppi() {
  // Cleared before the dialog so that the value read afterwards speaks of this run alone.
  TabellaCodiciRiscritta = false;
  if (ScegliGruppoRicerca(0, 0, false, false, false, false) <= 0) return;
  // A rewritten codes file makes the rows on screen out of date, so they are read again. Otherwise
  // the chosen group's code goes into the current row, or into row 1 when the titles are current,
  // and is checked like typed text.
  if (TabellaCodiciRiscritta) {
    CaricaCodici(PercorsoCodiciMov(), true);
  } else {
    platform::Griglia* g = UltimaGriglia ? UltimaGriglia : StringGrid1e;
    const int riga = std::max(g->currentRow(), 1);
    g->ImpostaCella(0, riga, CodMovDaGruppo(PercorsoGruppoScelto));
    g->setCurrentCell(riga, 0);
    ControllaCella(*g);
  }
  Modificato = true;
}

// Builds the preview again and again until MostraAnteprimaDati returns true, so that a column
// choice changed in maschera takes effect on the next round. Since maschera refers to the
// file-wide variable, the choice is also kept for later prints.
void TFormpCodMov::Stampa() {
  QString& maschera = MascheraStampaCodiciMov;
  for (;;) {
    {
      platform::CursoreAttesaGuardia attesa;
      AzzeraAnteprimaTesto();
      QString titolo;
      PrefissoDataStampa(titolo);
      ScriviRigaAnteprima(titolo + QStringLiteral("Elenco Codici"));
      const struct {
        QCheckBox* scelta;
        platform::Griglia* griglia;
        const char* nome;
      } parti[] = {{CheckBox1, StringGrid1e, "Entrate"}, {CheckBox2, StringGrid2u, "Uscite"}};
      for (const auto& p : parti) {
        // An unticked part is left out together with its heading.
        if (!p.scelta->isChecked()) continue;
        ScriviRigaAnteprima();
        ScriviRigaAnteprima(QString::fromLatin1(p.nome));
        const int ultima = UltimaRigaUsata(*p.griglia, 0, 1);
        AnteprimaGrigliaColonne(TabellaDaGriglia(*p.griglia, ultima), 0, 1, 0, ultima, 0, {}, {},
                                {}, false, maschera);
      }
    }
    // Row 0 is passed as the last one, so the preview window receives the column titles and no
    // codes.
    if (MostraAnteprimaDati(TabellaDaGriglia(*StringGrid1e, 0), 0, 1, maschera, false)) break;
  }
}

// The account box can make another account active, so the caller's account is saved first and
// restored once the window is gone. The result says whether the codes were saved.
bool ApriTabellaCodiciMov(bool consentiCambioConto) {
  if (!AccessoContoPrimaNota(13, true, true, QStringLiteral("P") + CodMovUltime3(NumContoAttivo)))
    return false;
  TSaveContoAttivo conto;
  SalvaContoAttivo(conto);
  bool salvato = false;
  {
    TFormpCodMov finestra(nullptr, consentiCambioConto);
    platform::MostraModale(finestra);
    salvato = finestra.Salvato;
  }
  RipristinaContoAttivo(conto);
  return salvato;
}

bool GestisciCodiciMov(bool consentiCambioConto) {
  if (VistaCodiciMovimento == 1) return ScegliGruppoRicerca(0, 0, false, true, false, false) > 0;
  return ApriTabellaCodiciMov(consentiCambioConto);
}

// View 1 works by groups and needs no further proof; view 2 offers them when their file exists.
bool GruppiCodMovDisponibili() {
  return VistaCodiciMovimento == 1 ||
         (VistaCodiciMovimento == 2 && platform::EsisteFile(FileGruppiCodiciMov()));
}

// --- The code chooser.

TFormpScCmov::TFormpScCmov(QWidget* genitore, bool modifica, bool gruppi)
    : FinestraModale(genitore, "TFormpScCmov", QStringLiteral("Scelta")) {
  StringGrid1e = CreaGrigliaCodici(this, "StringGrid1e", QStringLiteral("Descrizione Entrate"),
                                   ColoreEntrate, false);
  StringGrid2u = CreaGrigliaCodici(this, "StringGrid2u", QStringLiteral("Descrizione Uscite"),
                                   ColoreUscite, false);
  for (platform::Griglia* g : {StringGrid1e, StringGrid2u}) g->ImpostaSelezioneRiga(true);
  auto* splitter = CreaControllo<QSplitter>(this, "JvOutlookSplitter1");
  splitter->setOrientation(Qt::Vertical);
  splitter->addWidget(StringGrid1e);
  splitter->addWidget(StringGrid2u);
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn4 = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Ins. Codici"));
  BitBtn4->setToolTip(QStringLiteral("Inserisci/modifica codici movimento"));
  Button_Grp = CreaControllo<QPushButton>(this, "Button_Grp", QStringLiteral("Gruppi"));
  Button_Grp->setToolTip(QStringLiteral("Consente la ricerca di un gruppo"));
  CreaRicercaCodici(this, Button_trovE, Button_succE, Button_trovU, Button_succU);
  auto* pannello = Contenitore(platform::LayoutRiga(
      {CreaControllo<QLabel>(this, "Label5", QStringLiteral("Ricerca:")), Button_trovE,
       Button_succE, CreaControllo<QLabel>(this, "Label6", QStringLiteral("nelle entrate")),
       Button_trovU, Button_succU,
       CreaControllo<QLabel>(this, "Label7", QStringLiteral("nelle uscite")), platform::Elastico{},
       Button_Grp, BitBtn4, BitBtn1, BitBtn2}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {splitter, pannello});
  resize(720, 560);
  setMinimumWidth(475);

  // Groups need both the caller's request and their availability; the button for editing codes is
  // hidden in view 1.
  Button_Grp->setVisible(gruppi && GruppiCodMovDisponibili());
  BitBtn4->setVisible(modifica && VistaCodiciMovimento != 1);
  QString caption;
  PrefissoCaption(CaptionCodici(), caption);
  setWindowTitle(caption);
  CaricaCodici();
  ImpostaAspettoGriglia(*StringGrid1e);
  ImpostaAspettoGriglia(*StringGrid2u);

  for (platform::Griglia* g : {StringGrid1e, StringGrid2u}) {
    connect(g, &platform::Griglia::cellClicked, this, [this, g] { UltimaGriglia = g; });
    connect(g, &platform::Griglia::cellDoubleClicked, this, [this, g] {
      // The grid is recorded before confirming, because BitBtn1Click reads the code from
      // UltimaGriglia.
      UltimaGriglia = g;
      BitBtn1Click();
    });
  }
  CollegaRicercaCodici(this, Button_trovE, Button_succE, Button_trovU, Button_succU, StringGrid1e,
                       StringGrid2u, [this](platform::Griglia& g, bool chiedi) {
                         // Blank codes were skipped on loading, so the rows have no gaps and the
                         // first empty one marks the end.
                         int ultima = 0;
                         while (ultima + 1 < g.rowCount() && !RigaVuotaGriglia(g, ultima + 1, 0, 1))
                           ++ultima;
                         // A search moves to a row without a click, so the grid has to be recorded
                         // here for OK to take the row found.
                         UltimaGriglia = &g;
                         return CercaFraseGriglia(chiedi, g, 1, ultima);
                       });
  connect(BitBtn1, &QPushButton::clicked, this, &TFormpScCmov::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn4, &QPushButton::clicked, this, [this] {
    // Reading again is needed when the codes were changed; a false result keeps the current rows.
    if (GestisciCodiciMov(false)) CaricaCodici();
  });
  connect(Button_Grp, &QPushButton::clicked, this, &TFormpScCmov::Button_GrpClick);
}

void TFormpScCmov::CaricaCodici() {
  CaricaCodiciMov(PercorsoCodiciMov(), true);
  SvuotaRigheGriglia(*StringGrid1e, 1);
  SvuotaRigheGriglia(*StringGrid2u, 1);
  const int n = int(ListaCodiciMov.size());
  // Up to 60 codes fit in the 100 rows the grids start with; 61 codes set both to 161.
  if (n > 60) {
    StringGrid1e->setRowCount(n + 100);
    StringGrid2u->setRowCount(n + 100);
  }
  int entrate = 0;
  {
    platform::AggiornamentoGriglia be(*StringGrid1e);
    platform::AggiornamentoGriglia bu(*StringGrid2u);
    int rigaE = 1;
    int rigaU = 1;
    for (const RecCodMov& c : ListaCodiciMov) {
      if (TestoVuoto(c.Codice)) continue;
      const bool entrata = CodMovEntrata(c.Codice);
      platform::Griglia& g = entrata ? *StringGrid1e : *StringGrid2u;
      int& riga = entrata ? rigaE : rigaU;
      if (riga >= g.rowCount()) continue;
      g.ImpostaCella(0, riga, c.Codice);
      g.ImpostaCella(1, riga, c.Descrizione);
      ++riga;
    }
    entrate = rigaE - 1;
    const int totale = entrate + rigaU - 1;
    // The height is shared in proportion to the codes: 30 income and 10 expense codes ask for 3000
    // and 1000, which the splitter scales to 3 to 1. A side without codes counts as 1, so it keeps
    // some space.
    if (auto* s = qobject_cast<QSplitter*>(StringGrid1e->parentWidget()); s && totale > 0)
      s->setSizes({std::max(entrate, 1) * 100, std::max(totale - entrate, 1) * 100});
  }
  ConcludiCaricamentoCodici(*StringGrid1e, *StringGrid2u, UltimaGriglia);
}

void TFormpScCmov::BitBtn1Click() {
  platform::Griglia* g = UltimaGriglia ? UltimaGriglia : StringGrid1e;
  const int riga = g->currentRow();
  // With the title row current both fields keep their empty start, and the window is accepted with
  // no code.
  if (riga >= 1) {
    Codice = g->Cella(0, riga);
    Descrizione = g->Cella(1, riga);
  }
  accept();
}

void TFormpScCmov::Button_GrpClick() {
  if (ScegliGruppoRicerca(0, 0, false, false, false, false) <= 0) return;
  Codice = CodiceDaGruppoScelto(PercorsoGruppoScelto, Modello);
  // A pattern with asterisks stands for many codes, so it has no description to look up.
  Descrizione = Modello ? QString() : DescrizioneCodMov(Codice);
  accept();
}

QString ScegliCodMovTabella(bool modifica, bool gruppi, bool modello) {
  DescrCodMovScelto.clear();
  TSaveContoAttivo conto;
  SalvaContoAttivo(conto);
  QString codice;
  {
    TFormpScCmov finestra(nullptr, modifica, gruppi);
    // Set after construction, which is early enough because it is read when a group is chosen.
    finestra.Modello = modello;
    // The fields are copied before the window is destroyed at the end of the block; a cancelled
    // window leaves the code empty.
    if (platform::MostraModale(finestra) == QDialog::Accepted) {
      codice = finestra.Codice;
      DescrCodMovScelto = finestra.Descrizione;
    }
  }
  RipristinaContoAttivo(conto);
  return codice;
}

QString ScegliCodMovGruppo(bool modifica, bool ripiego, bool modello) {
  DescrCodMovScelto.clear();
  // Without groups the table chooser takes over if ripiego allows it; otherwise the answer is
  // empty, just as when nothing is chosen.
  if (!GruppiCodMovDisponibili()) {
    if (!ripiego) return QString();
    return ScegliCodMovTabella(modifica, true, modello);
  }
  if (ScegliGruppoRicerca(0, 0, false, false, false, false) <= 0) return QString();
  const QString codice = CodiceDaGruppoScelto(PercorsoGruppoScelto, modello);
  if (!modello) DescrCodMovScelto = DescrizioneCodMov(codice);
  return codice;
}

}  // namespace qo

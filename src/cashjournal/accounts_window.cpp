/*
 * Edits the list of cash-journal accounts in a grid and lets a person pick the active account from
 * a searchable combo. In the grid, row n is account n: loading, the type buttons, clearing and
 * saving all rely on that position. The flag mostrando_ separates cell writes made by the code
 * from edits made by the person, and Modificato, Salvato and chiudendo_ settle whether closing has
 * to ask about saving. The chooser filters a hidden full list into a visible one, and changes the
 * active account and the quick accounts only on confirmation.
 */
#include "cashjournal/accounts_window.h"

#include "cashjournal/active_account.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/movement_codes.h"
#include "foundation/dates/dates.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/grids/text_table.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/tables/grid_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qo {

namespace {

using platform::CreaControllo;

// Row 0 holds the titles, so 1000 rows leave room for accounts 1 to 999.
constexpr int RigheGrigliaConti = 1000;
constexpr int ColNumeroConto = 0;
constexpr int ColDescrizione = 1;
constexpr int ColCondiviso = 2;
constexpr int ColCodiceElencoConti = 3;
constexpr int ColStato = 4;

// A blank state counts as active, as does one starting with S in either case; "N" or other text
// means inactive.
bool StatoAttivo(const QString& stato) {
  const QString s = stato.trimmed();
  return s.isEmpty() || s.at(0).toUpper() == QLatin1Char('S');
}

QString NumeroRiga(int n) {
  return GiornoMeseDueCifre(n);
}

}  // namespace

// The row of the table is the code type and the column tells whether the account has a single
// card: type 1 with a single card gives N, type 2 without gives P. A type outside 0 to 2 is
// treated as 0, so 5 without a single card gives C.
QChar LetteraTipoConto(int tipoCodici, bool schedaUnica) {
  static const char lettere[3][2] = {{'C', 'S'}, {'B', 'N'}, {'P', 'R'}};
  const int t = tipoCodici < 0 || tipoCodici > 2 ? 0 : tipoCodici;
  return QLatin1Char(lettere[t][schedaUnica ? 1 : 0]);
}

// The account number is not read from the record but taken from its position: index 3 becomes
// account 4. The loop stops at 999 accounts because the grid has no row for more.
QList<RigaListaConti> RigheListaConti(const QList<RecContoPn>& conti) {
  QList<RigaListaConti> righe;
  righe.reserve(conti.size());
  for (qsizetype i = 0; i < conti.size() && i < RigheGrigliaConti - 1; ++i) {
    const RecContoPn& c = conti.at(i);
    RigaListaConti r;
    r.Numero = NumeroRiga(int(i) + 1);
    r.Descrizione = c.Descrizione;
    const QChar tipo = TipoContoDaCodice(c.Codice);
    r.Codice = QString(tipo);
    r.Stato = ContoInUso(c.Codice) ? QString() : QStringLiteral("N");
    // The shared account number is kept only for the types P and R. On other types the cell stays
    // blank, so a number stored there becomes 0 at the next save.
    if (tipo == QLatin1Char('P') || tipo == QLatin1Char('R')) r.Condiviso = c.Condiviso.trimmed();
    righe.append(r);
  }
  return righe;
}

QStringList RigheFileConti(const QList<RigaListaConti>& righe) {
  // Only blank rows at the end are dropped. A blank row between two accounts must be written too,
  // because the position is the account number: with "Cassa", blank, "Banca", blank, three
  // accounts are written and "Banca" stays number 3.
  qsizetype ultima = righe.size();
  while (ultima > 0 && TestoVuoto(righe.at(ultima - 1).Descrizione)) --ultima;
  QStringList linee;
  linee.reserve(int(ultima) * 2);
  for (qsizetype i = 0; i < ultima; ++i) {
    const RigaListaConti& r = righe.at(i);
    bool ok = false;
    // A blank or non-numeric share cell fails the conversion and is stored as 0, while " 4 " is
    // stored as 4.
    const int condiviso = r.Condiviso.trimmed().toInt(&ok);
    linee += RigheConto(r.Codice, StatoAttivo(r.Stato), int(i) + 1, ok ? condiviso : 0,
                        r.Descrizione.trimmed());
  }
  return linee;
}

bool SalvaConti(const QList<RigaListaConti>& righe) {
  QString motivo;
  bool ok = false;
  {
    // The wait cursor guard lives only in this block, so it is gone before the error message
    // opens.
    platform::CursoreAttesaGuardia attesa;
    ok = platform::SalvaRigheTesto(platform::TrovaPercorso(PercorsoConti()), RigheFileConti(righe),
                                   &motivo);
  }
  if (!ok) MostraErrore(QStringLiteral("Nel salvataggio dei conti (") + motivo + QLatin1Char(')'));
  return ok;
}

// Both texts are compared in upper case and anywhere in the item, so "anc" finds "Banca". An empty
// search returns the whole list; the search text is not trimmed, so a single blank finds only
// items containing a blank.
QStringList FiltraVociConti(const QStringList& voci, const QString& ricerca) {
  if (ricerca.isEmpty()) return voci;
  const QString cercato = ricerca.toUpper();
  QStringList trovate;
  for (const QString& v : voci)
    if (v.toUpper().contains(cercato)) trovate.append(v);
  return trovate;
}

// --- The accounts list.

TFormpConti::TFormpConti(QWidget* genitore)
    : FinestraModale(genitore, "TFormpConti", QStringLiteral("Lista conti")) {
  StringGrid1 = new platform::Griglia(this, "StringGrid1", 5, RigheGrigliaConti, 1, 1);
  StringGrid1->ImpostaModifica(true);
  auto* etichettaTipo = CreaControllo<QLabel>(
      this, "Label1", QStringLiteral("Utilizzare per questo conto i codici:"));
  RadioButton1 = CreaControllo<QRadioButton>(this, "RadioButton1", QStringLiteral("Cassa"));
  RadioButton2 = CreaControllo<QRadioButton>(this, "RadioButton2", QStringLiteral("Banca"));
  RadioButton3 = CreaControllo<QRadioButton>(this, "RadioButton3", QStringLiteral("Personali"));
  CheckBox1 = CreaControllo<QCheckBox>(this, "CheckBox1", QStringLiteral("Scheda unica"));
  CheckBox2 =
      CreaControllo<QCheckBox>(this, "CheckBox2", QStringLiteral("Conto Attivo (Visualizza)"));
  Label_Condiv = CreaControllo<QLabel>(this, "Label_Condiv", QString());
  Label2 = CreaControllo<QLabel>(
      this, "Label2", QStringLiteral("> > >   Attenzione! Il conto non è attivo. < < < "));
  Label2->setStyleSheet(QStringLiteral("color: red"));
  Label_Help = CreaControllo<QLabel>(this, "Label_Help", QString());
  SpeedButton1 = CreaControllo<QPushButton>(this, "SpeedButton1", QStringLiteral("Cancella"));
  SpeedButton1->setToolTip(QStringLiteral("Cancella Conto"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Stampa"));
  BitBtn4 = CreaControllo<QPushButton>(this, "BitBtn4", QStringLiteral("Help"));
  ComboBox_Trova = CreaControllo<QComboBox>(this, "ComboBox_Trova");
  ComboBox_Trova->setEditable(true);
  Button_Trova = CreaControllo<QPushButton>(this, "Button_Trova", QStringLiteral("Trova"));
  Button_succ = CreaControllo<QPushButton>(this, "Button_succ", QStringLiteral("Succ."));
  auto* pannello =
      Contenitore(platform::LayoutRiga({ComboBox_Trova, Button_Trova, Button_succ,
                                        platform::Elastico{}, BitBtn4, BitBtn3, BitBtn1, BitBtn2}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(
      this, {platform::LayoutRiga({etichettaTipo, RadioButton1, RadioButton2, RadioButton3,
                                   platform::Elastico{}, SpeedButton1}),
             platform::LayoutRiga({CheckBox1, CheckBox2, Label_Condiv, platform::Elastico{}}),
             Label2, StringGrid1, Label_Help, pannello});
  resize(640, 560);

  const char* titoli[] = {"N.", "Descrizione", "=Cto", "Cod.", "S/N."};
  for (int c = 0; c < 5; ++c) StringGrid1->ImpostaCella(c, 0, QString::fromUtf8(titoli[c]));
  StringGrid1->ImpostaLarghezzaColonna(ColNumeroConto, 44);
  StringGrid1->ImpostaLarghezzaColonna(ColDescrizione, 330);
  for (int c = ColCondiviso; c <= ColStato; ++c) StringGrid1->ImpostaLarghezzaColonna(c, 56);
  // The grid is filled and its first row shown before the signals are connected below, so opening
  // the window cannot mark the list as modified.
  CaricaGriglia();
  ImpostaAspettoGriglia(*StringGrid1);
  QString caption;
  PrefissoCaption(windowTitle(), caption);
  setWindowTitle(caption);
  StringGrid1->setCurrentCell(1, ColDescrizione);
  MostraRiga();
  MostraHelpColonna(ColDescrizione);

  // The first matching case decides the background: the number column stays plain, then come
  // inactive accounts, then single-card ones, then the alternating rows. An inactive single-card
  // account therefore shows the inactive colour. The text colour depends only on the code type.
  StringGrid1->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    const platform::Griglia& g = *StringGrid1;
    const QChar tipo = TipoContoDaCodice(g.Cella(ColCodiceElencoConti, riga));
    const QString stato = g.Cella(ColStato, riga).trimmed();
    int sfondo = riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
    if (colonna == ColNumeroConto)
      sfondo = 0xFFFFFF;
    else if (!stato.isEmpty() && stato.at(0).toUpper() != QLatin1Char('S'))
      sfondo = 16567778;
    else if (ContoSchedaUnica(g.Cella(ColCodiceElencoConti, riga)))
      sfondo = ColoreRigheAlterneAcquisti;
    int testo = 0;
    if (tipo == QLatin1Char('B') || tipo == QLatin1Char('N'))
      testo = 0x008000;
    else if (tipo == QLatin1Char('C') || tipo == QLatin1Char('S'))
      testo = 0x0000FF;
    // A row without a code gets the plain text colour, whatever letter TipoContoDaCodice gives for
    // a blank code.
    if (TestoVuoto(g.Cella(ColCodiceElencoConti, riga))) testo = 0;
    DisegnaCellaGriglia(g, colonna, riga, colonna != ColDescrizione, false, a, sfondo, testo, -1);
  };
  // Enter moves down one row and stays in the description column; from the share column onwards it
  // goes back to the description. From row 4, column 3, it lands on row 5, column 1. On the last
  // row it stays there. Each Enter handled here also marks the list as modified, even when no text
  // was altered.
  StringGrid1->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter) return false;
    CompletaCellaGriglia(*StringGrid1, 1);
    int riga = StringGrid1->currentRow();
    int colonna = StringGrid1->currentColumn();
    if (colonna >= ColCondiviso) {
      // Called while the current row is still the one being left, so its share number is
      // reformatted before the move.
      MostraRiga();
      colonna = ColDescrizione;
    }
    if (riga + 1 < StringGrid1->rowCount()) ++riga;
    StringGrid1->setCurrentCell(riga, colonna);
    // Rows beyond the loaded accounts, and rows that were cleared, have no number in their first
    // cell, so the numbers are written again from row 1 to the new row.
    for (int n = 1; n <= riga && n < StringGrid1->rowCount(); ++n)
      StringGrid1->ImpostaCella(ColNumeroConto, n, NumeroRiga(n));
    Modificato = true;
    return true;
  };
  // Writes made while mostrando_ is set come from the code, and row 0 holds the titles; neither
  // counts as an edit.
  connect(StringGrid1, &platform::Griglia::cellChanged, this, [this](int riga, int) {
    if (!mostrando_ && riga > 0) Modificato = true;
  });
  connect(StringGrid1, &platform::Griglia::currentCellChanged, this,
          [this](int, int colonna, int, int) {
            MostraRiga();
            MostraHelpColonna(colonna);
          });
  // The clicked signal is emitted by a person's click and not by setChecked, so MostraRiga can set
  // these buttons without changing the account through CambiaTipo.
  for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
           RadioButton1, RadioButton2, RadioButton3, CheckBox1, CheckBox2})
    connect(b, &QAbstractButton::clicked, this, &TFormpConti::CambiaTipo);
  connect(SpeedButton1, &QPushButton::clicked, this, &TFormpConti::SpeedButton1Click);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormpConti::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this, [this] {
    StringGrid1->ConcludiModifica();
    QString titolo;
    PrefissoDataStampa(titolo);
    QString configurazione;
    // The last row is found by its description alone, and with no described account nothing is
    // printed. The print service is a hook that may be unset, hence the check before the call.
    const int ultima = UltimaRigaPiena(*StringGrid1, ColDescrizione, ColDescrizione);
    if (ultima < 1 || !ServiziVicini().StampaTesto) return;
    ServiziVicini().StampaTesto(TabellaDaGriglia(*StringGrid1), 0,
                                titolo + QStringLiteral("Elenco Conti"), configurazione, 1, ultima,
                                0, ColCodiceElencoConti);
  });
  connect(BitBtn4, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("prima_nota\\conti.html")); });
  // "Succ." resumes on the row after the last hit and passes on the column of that hit: after a
  // match in row 7 it starts at row 8. "Trova" first resets the stored hit and starts again from
  // row 1.
  auto trova = [this](bool successivo) {
    int colonna = 0;
    const int inizio = successivo && RigaTrovata > 0 ? RigaTrovata + 1 : 1;
    CercaTestoGriglia(1, 1, inizio, *ComboBox_Trova, *StringGrid1, colonna,
                      successivo && ColonnaTrovata > 0 ? ColonnaTrovata : 1);
  };
  connect(Button_Trova, &QPushButton::clicked, this, [trova] {
    AzzeraCellaTrovata();
    trova(false);
  });
  connect(Button_succ, &QPushButton::clicked, this, [trova] { trova(true); });
}

void TFormpConti::CaricaGriglia() {
  platform::AggiornamentoGriglia blocco(*StringGrid1);
  // Set during the fill so that the cell writes are not taken for edits if the change signal is
  // connected.
  mostrando_ = true;
  QList<RecContoPn> conti;
  // Starts again from the bare separator, so that what an earlier load registered does not stay
  // beside the sharing of the list read now.
  CondivisioneCodici = QStringLiteral("|");
  CaricaConti(conti);
  RegistraCondivisioneCodici(conti);
  const QList<RigaListaConti> righe = RigheListaConti(conti);
  for (qsizetype i = 0; i < righe.size(); ++i) {
    const RigaListaConti& r = righe.at(i);
    // Row i + 1 skips the titles, and the values must follow the order of the column constants.
    StringGrid1->Modello().ImpostaRiga(int(i) + 1,
                                       {r.Numero, r.Descrizione, r.Condiviso, r.Codice, r.Stato});
  }
  mostrando_ = false;
}

// Reads up to the last row with something between the description and the state, blank rows in
// between included, so that a row's place in the result still gives its account number.
QList<RigaListaConti> TFormpConti::Righe() const {
  QList<RigaListaConti> righe;
  const int ultima = UltimaRigaPiena(*StringGrid1, ColDescrizione, ColStato);
  for (int n = 1; n <= ultima; ++n)
    righe.append({StringGrid1->Cella(ColNumeroConto, n), StringGrid1->Cella(ColDescrizione, n),
                  StringGrid1->Cella(ColCondiviso, n), StringGrid1->Cella(ColCodiceElencoConti, n),
                  StringGrid1->Cella(ColStato, n)});
  return righe;
}

// Brings the buttons and labels in line with the current row. The earlier value of mostrando_ is
// put back at the end, not plain false, so a call made during another guarded update does not end
// that guard too early.
void TFormpConti::MostraRiga() {
  const int riga = StringGrid1->currentRow();
  if (riga < 1) return;
  const bool prima = mostrando_;
  mostrando_ = true;
  const QChar tipo =
      StringGrid1->Cella(ColCodiceElencoConti, riga).trimmed().toUpper().left(1).isEmpty()
          ? QChar()
          : StringGrid1->Cella(ColCodiceElencoConti, riga).trimmed().toUpper().at(0);
  // Banca stands for the letters B and N, Cassa for C and S; any other code, a blank one included,
  // selects Personali.
  if (tipo == QLatin1Char('B') || tipo == QLatin1Char('N'))
    RadioButton2->setChecked(true);
  else if (tipo == QLatin1Char('C') || tipo == QLatin1Char('S'))
    RadioButton1->setChecked(true);
  else
    RadioButton3->setChecked(true);
  CheckBox1->setChecked(ContoSchedaUnica(QString(tipo)));
  CheckBox2->setChecked(StringGrid1->Cella(ColStato, riga).trimmed().toUpper() !=
                        QLatin1String("N"));
  Label2->setVisible(!CheckBox2->isChecked());
  const QString condiviso = StringGrid1->Cella(ColCondiviso, riga);
  if (!TestoVuoto(condiviso)) {
    QString numero;
    RiformattaNumeroAvvisa(condiviso, 1, numero);
    // Written only when the reformatted number differs, and under mostrando_, so tidying the cell
    // does not mark the list as modified.
    if (numero != condiviso) StringGrid1->ImpostaCella(ColCondiviso, riga, numero);
  }
  const QString condivisoOra = StringGrid1->Cella(ColCondiviso, riga).trimmed();
  Label_Condiv->setText(QStringLiteral("uguali a quelli del conto N. ") + condivisoOra);
  Label_Condiv->setVisible(RadioButton3->isChecked() && !condivisoOra.isEmpty());
  mostrando_ = prima;
}

// Turns the buttons back into cell values: Banca with "Scheda unica" ticked stores N, and an
// active account gets a blank state. Switching away from Personali hides the share label but
// leaves the number in its cell.
void TFormpConti::CambiaTipo() {
  if (mostrando_) return;
  const int riga = StringGrid1->currentRow();
  if (riga < 1) return;
  const int tipo = RadioButton2->isChecked() ? 1 : RadioButton3->isChecked() ? 2 : 0;
  // These clicks change the stored account, so they count as changes to save.
  StringGrid1->ImpostaCella(ColCodiceElencoConti, riga,
                            QString(LetteraTipoConto(tipo, CheckBox1->isChecked())));
  StringGrid1->ImpostaCella(ColStato, riga,
                            CheckBox2->isChecked() ? QString() : QStringLiteral("N"));
  Label2->setVisible(!CheckBox2->isChecked());
  Label_Condiv->setVisible(RadioButton3->isChecked() &&
                           !TestoVuoto(StringGrid1->Cella(ColCondiviso, riga)));
  Modificato = true;
  StringGrid1->setFocus();
}

// A column outside 0 to 4 leaves the previous help text in place.
void TFormpConti::MostraHelpColonna(int colonna) {
  static const char* aiuti[] = {
      "Numero del Conto", "Descrizione del Conto",
      "Eventuale Numero del Conto con cui si condividono i codici movimento",
      "Tipo di codici movimento (Cassa, Banca o Personali)", "Se il conto è stato disattivato"};
  if (colonna >= 0 && colonna < 5) Label_Help->setText(QString::fromUtf8(aiuti[colonna]));
}

// Blanks the cells instead of removing the row, so the accounts below keep their numbers: after
// clearing account 5, account 6 is still 6.
void TFormpConti::SpeedButton1Click() {
  const int riga = StringGrid1->currentRow();
  if (riga < 1) return;
  for (int c = 0; c < StringGrid1->columnCount(); ++c)
    StringGrid1->ImpostaCella(c, riga, QString());
  Modificato = true;
  MostraRiga();
}

bool TFormpConti::Salva() {
  // Ends an edit still open in a cell, so that Righe reads the text just typed.
  StringGrid1->ConcludiModifica();
  if (!SalvaConti(Righe())) return false;
  // Reached only after a successful write; after a failed one the list stays modified and closing
  // asks again.
  Modificato = false;
  return true;
}

void TFormpConti::BitBtn1Click() {
  if (!Salva()) return;
  Salvato = true;
  // Must be set before accept, which ends in done: the list is already saved and the closing check
  // has to be skipped. A failed save returns earlier and keeps the window open.
  chiudendo_ = true;
  accept();
}

// Both accept and reject pass through here, so cancelling with unsaved changes meets the same
// check. When SalvaModificheAllaChiusura gives false, the window stays open with its edits.
void TFormpConti::done(int esito) {
  if (!chiudendo_ && !SalvaModificheAllaChiusura(Modificato, Salvato, [this] { return Salva(); }))
    return;
  chiudendo_ = true;
  FinestraModale::done(esito);
}

// The result tells the caller whether the list was saved; it is false when access is denied.
bool ApriListaConti() {
  if (!ControllaAccesso(13, true, true)) return false;
  TFormpConti finestra;
  platform::MostraModale(finestra);
  return finestra.Salvato;
}

// --- The account list with its search and quick buttons.

QGroupBox* ContiConRicerca::CreaContiConRicerca(QWidget* finestra, int larghezzaElenco,
                                                const QString& titoloTasti,
                                                const QString& testoTasti) {
  // ComboBox1_Let is never shown: it keeps the full list, from which ComboBox2_Vis is refilled at
  // each search, so shortening the search text brings accounts back. Only the controls are built
  // here; filling the list and connecting the signals is left to the window.
  ComboBox1_Let = CreaControllo<QComboBox>(finestra, "ComboBox1_Let");
  ComboBox1_Let->setVisible(false);
  ComboBox2_Vis = CreaControllo<QComboBox>(finestra, "ComboBox2_Vis");
  ComboBox2_Vis->setMinimumWidth(larghezzaElenco);
  Edit2 = CreaControllo<QLineEdit>(finestra, "Edit2");
  Edit2->setPlaceholderText(QStringLiteral("Cerca ..."));
  Edit2->setToolTip(QStringLiteral("Consente di ricercare un testo all'interno dell'elenco"));
  Button_Azz = CreaControllo<QPushButton>(finestra, "Button_Azz", QStringLiteral("X"));
  Button_Azz->setToolTip(QStringLiteral("Azzera casella \"Cerca\""));
  Label2_Vis = CreaControllo<QLabel>(finestra, "Label2_Vis", QString());
  auto* gruppo = CreaControllo<QGroupBox>(finestra, "GroupBox1", titoloTasti);
  JvXPButton_t1 = CreaControllo<QPushButton>(gruppo, "JvXPButton_t1", testoTasti);
  JvXPButton_t2 = CreaControllo<QPushButton>(gruppo, "JvXPButton_t2", testoTasti);
  JvXPButton_a1 = CreaControllo<QPushButton>(gruppo, "JvXPButton_a1", QStringLiteral("<"));
  JvXPButton_a2 = CreaControllo<QPushButton>(gruppo, "JvXPButton_a2", QStringLiteral("<"));
  for (QPushButton* b : {JvXPButton_t1, JvXPButton_t2})
    b->setToolTip(QStringLiteral("Seleziona il conto indicato sul tasto"));
  for (QPushButton* b : {JvXPButton_a1, JvXPButton_a2})
    b->setToolTip(QStringLiteral("Aggiorna il tasto rapido con il conto attivo"));
  gruppo->setLayout(platform::LayoutRiga(
      {JvXPButton_t1, JvXPButton_a1, platform::Spazio{12}, JvXPButton_t2, JvXPButton_a2}));
  return gruppo;
}

void ContiConRicerca::FiltraConti(bool aggiornaRicerca) {
  QStringList voci;
  for (int i = 0; i < ComboBox1_Let->count(); ++i) voci.append(ComboBox1_Let->itemText(i));
  // isHidden is used because isVisible is false for every control until the window is shown. A
  // hidden search box counts as empty, so it cannot filter the list unseen.
  const QString ricerca = Edit2->isHidden() ? QString() : Edit2->text();
  const QStringList trovate = FiltraVociConti(voci, ricerca);
  ComboBox2_Vis->clear();
  ComboBox2_Vis->addItems(trovate);
  if (aggiornaRicerca) {
    // With a single account or none there is nothing to search, so the box and its reset button
    // are hidden unless a text is already typed.
    const bool visibile = !Edit2->text().isEmpty() || voci.size() > 1;
    Edit2->setHidden(!visibile);
    Button_Azz->setHidden(!visibile);
  }
  // Shows found and total accounts, such as "3/12"; below, the first match is selected, or nothing
  // when the list is empty.
  Label2_Vis->setText(QString::number(trovate.size()) + QLatin1Char('/') +
                      QString::number(voci.size()));
  ComboBox2_Vis->setCurrentIndex(trovate.isEmpty() ? -1 : 0);
}

QWidget* ContiConRicerca::CreaPannelloScelta(FinestraModale& finestra) {
  BitBtn1 = CreaControllo<QPushButton>(&finestra, "BitBtn1", QStringLiteral("OK"));
  BitBtn1->setDefault(true);
  BitBtn2 = CreaControllo<QPushButton>(&finestra, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn3 = CreaControllo<QPushButton>(&finestra, "BitBtn3", QStringLiteral("Help"));
  QWidget* pannello = Contenitore(platform::RigaPulsanti({BitBtn3, BitBtn1, BitBtn2}));
  finestra.ImpostaPannello(pannello);
  return pannello;
}

// --- The account chooser.

TFormpScCont::TFormpScCont(QWidget* genitore, bool titoloScelta)
    : FinestraModale(genitore, "TFormpScCont", QStringLiteral("Scelta Conto Attivo")) {
  QGroupBox* gruppo = CreaContiConRicerca(
      this, 320, QStringLiteral(" Tasti di scelta rapidi (es. Cassa e Banca) "), QString());
  auto* etichetta = CreaControllo<QLabel>(this, "Label1", QStringLiteral("Conto Attivo"));
  QWidget* pannello = CreaPannelloScelta(*this);
  platform::LayoutFinestra(
      this, {platform::LayoutRiga({Edit2, Button_Azz, Label2_Vis}), etichetta, ComboBox2_Vis,
             ComboBox1_Let, gruppo, platform::Elastico{}, pannello});

  // The order matters: Filtra reads the hidden combo, so that is filled first, and it also selects
  // the first item, so the active account is selected only afterwards.
  CaricaComboConti(ComboBox1_Let, false);
  Filtra();
  QString caption;
  PrefissoCaption(
      titoloScelta ? QStringLiteral("Scelta Conto Attivo") : QStringLiteral("Conto da movimentare"),
      caption);
  setWindowTitle(caption);
  SelezionaComboTesto(ComboBox2_Vis, DesContoAttivo);
  // The buttons work on copies of the quick accounts, so cancelling the window leaves the stored
  // ones as they were.
  ContoTasto[0] = ContoCassaRapido;
  ContoTasto[1] = ContoBancaRapido;
  AggiornaTasti();
  if (Edit2->isVisible() || !Edit2->isHidden()) Edit2->setFocus();

  connect(Edit2, &QLineEdit::textChanged, this, &TFormpScCont::Filtra);
  connect(Button_Azz, &QPushButton::clicked, this, [this] { Edit2->clear(); });
  connect(JvXPButton_t1, &QPushButton::clicked, this, [this] { TastoRapido(0); });
  connect(JvXPButton_t2, &QPushButton::clicked, this, [this] { TastoRapido(1); });
  connect(JvXPButton_a1, &QPushButton::clicked, this, [this] { AggiornaTasto(0); });
  connect(JvXPButton_a2, &QPushButton::clicked, this, [this] { AggiornaTasto(1); });
  connect(BitBtn1, &QPushButton::clicked, this, &TFormpScCont::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("prima_nota\\scegli_conto.html")); });
}

void TFormpScCont::Filtra() {
  FiltraConti(true);
}

void TFormpScCont::AggiornaTasti() {
  QPushButton* tasti[2] = {JvXPButton_t1, JvXPButton_t2};
  for (int i = 0; i < 2; ++i) {
    const QString descrizione = DescrizioneContoNum(ContoTasto[i]);
    tasti[i]->setText(AbbreviaTesto(descrizione, 15));
    // The caption is shortened and may no longer equal any combo item, so the full description is
    // kept in a property for TastoRapido to search with.
    tasti[i]->setProperty("descrizione", descrizione);
    bool ok = false;
    const int numero = CodMovUltime3(CercaContoDaDescr(descrizione)).toInt(&ok);
    // A button is enabled only when its description leads back to an account number above 0.
    tasti[i]->setEnabled(ok && numero > 0);
  }
}

// Confirms the choice for both the OK button and the quick buttons. The quick accounts are stored
// even when no account is selected.
void TFormpScCont::BitBtn1Click() {
  // With no account in the list the active account stays as it was.
  if (!ComboBox2_Vis->currentText().isEmpty()) {
    ImpostaContoAttivo(ComboBox2_Vis->currentText());
    Scelto = true;
  }
  ContoCassaRapido = ContoTasto[0];
  ContoBancaRapido = ContoTasto[1];
  accept();
}

void TFormpScCont::TastoRapido(int n) {
  // Clearing the search runs Filtra at once through textChanged when a text was typed, so the full
  // list is back before the selection; otherwise an account filtered out could not be found.
  Edit2->clear();
  QPushButton* tasto = n == 0 ? JvXPButton_t1 : JvXPButton_t2;
  SelezionaComboTesto(ComboBox2_Vis, tasto->property("descrizione").toString());
  BitBtn1Click();
}

// Assigns the account selected in the list to quick button n, or 0 when no number is found, which
// disables the button. The change lasts beyond this window only once it is confirmed.
void TFormpScCont::AggiornaTasto(int n) {
  bool ok = false;
  const int numero = CodMovUltime3(CercaContoDaDescr(ComboBox2_Vis->currentText())).toInt(&ok);
  ContoTasto[n] = ok ? numero : 0;
  AggiornaTasti();
}

// Gives false when access is denied, when the person cancels, and when the window is confirmed
// with no account selected.
bool ScegliContoAttivo(bool titoloScelta) {
  if (!ControllaAccesso(13, false, true)) return false;
  TFormpScCont finestra(nullptr, titoloScelta);
  platform::MostraModale(finestra);
  return finestra.Scelto;
}

}  // namespace qo

/*
 * Edits the users table, the state of each access module and the access options in one modal
 * window. ApriControlloAccessi loads the users, checks the administrator, fills the widgets
 * through MostraDatiAccessi and, after "OK", lets MemorizzaDatiAccessi copy them to the globals
 * and save. The first grid is the working copy: the page "Accessi" is a detail view of one of its
 * rows, loaded by EntraAccessi and written back by EsciAccessi, so that leaving step has to run
 * before the row is stored. The free functions convert between letters, state texts and cells and
 * need no window.
 */
#include "foundation/users/access_control_window.h"

#include "foundation/files/data_folders.h"
#include "foundation/globals.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/access_log.h"
#include "foundation/users/login.h"
#include "foundation/users/users_file.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/logs/log_viewer.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>

namespace qo {

namespace {

using platform::CreaControllo;

const QString CaptionAccessi = QStringLiteral("Controlli accessi al programma");
// The position of a text is its item index in the " Stato " group, and its first letter is what
// the rights string stores. Both are relied on below, so the order and the distinct initials L, P,
// B and N must be kept.
const QStringList kStati = {QStringLiteral("Libero"), QStringLiteral("Protetto"),
                            QStringLiteral("Bloccato"), QStringLiteral("No modifica")};

// Columns of the users grid. ColNote to ColDiritti must stay adjacent and in this order, because
// MemorizzaDatiAccessi walks them as a range and UtenteDaCelle reads the result by position.
enum ColonnaUtenti { ColNumero = 0, ColNote, ColNome, ColPassword, ColAttivo, ColParziali, ColDiritti };

}  // namespace

QString NomeStatoAccesso(QChar lettera) {
  if (lettera == u'L') return kStati[0];
  if (lettera == u'P') return kStati[1];
  if (lettera == u'N') return kStati[3];
  // The blank that LetteraModulo gives for a missing position ends here too, so a rights string
  // that is too short reads as blocked for the remaining modules.
  return kStati[2];
}

int IndiceStatoAccesso(const QString& stato) {
  // Only the first character counts, in capitals. An empty text gives a null character, which
  // matches no letter and falls to 2.
  const QChar l = stato.isEmpty() ? QChar() : stato[0];
  if (l == u'L') return 0;
  if (l == u'P') return 1;
  if (l == u'N') return 3;
  return 2;
}

QChar LetteraModulo(const QString& diritti, int modulo) {
  // Modules count from 1 and characters from 0: in "LPB" module 2 is the character at 1, "P",
  // while module 4 is past the end and gives a blank.
  return modulo >= 1 && modulo <= diritti.size() ? diritti[modulo - 1] : QChar(u' ');
}

QString DirittiDaStati(const QStringList& stati) {
  QString diritti;
  for (int m = 0; m < NumeroModuliAccesso; ++m) {
    // value() gives an empty text past the end of the list, so a short list is completed with "L"
    // and the result has one letter for each module. The texts "Protetto", empty and "Bloccato"
    // give "PLB" followed by "L" for the rest.
    const QString stato = stati.value(m);
    diritti += stato.isEmpty() ? QChar(u'L') : stato[0];
  }
  return diritti;
}

QString NormalizzaAttivo(const QString& testo) {
  // Only the initial matters after cleaning: "si" becomes "S", "no" becomes "N" and "x" becomes
  // empty.
  const QString t = PulisciTesto(testo).toUpper();
  if (t.startsWith(u'S')) return QStringLiteral("S");
  if (t.startsWith(u'N')) return QStringLiteral("N");
  return QString();
}

// The list starts at ColNote, so each index here is the grid column less one. Cells missing from a
// short list count as empty.
RecUtente UtenteDaCelle(const QStringList& celle) {
  RecUtente u;
  u.Note = PulisciTesto(celle.value(0));
  u.Nome = PulisciMaiuscolo(celle.value(1));
  u.Password = PulisciMaiuscolo(celle.value(2));
  u.Attivo = SNInFlag(celle.value(3));
  u.AccessiParziali = PulisciTesto(celle.value(4));
  u.Diritti = PulisciTesto(celle.value(5));
  return u;
}

bool VerificaCambioPassword(const QString& vecchia, const QString& nuova1, const QString& nuova2,
                            QString& password, QString& errore) {
  errore.clear();
  // The old password is checked first, so a wrong one is reported even when the new ones differ
  // too. It is cleaned in the same way as the new password that is handed back below.
  if (!VerificaPasswordAdmin(PulisciMaiuscolo(vecchia))) {
    errore = QStringLiteral("Password non riconosciuta");
    return false;
  }
  if (PulisciMaiuscolo(nuova1) != PulisciMaiuscolo(nuova2)) {
    errore = QStringLiteral("Le nuove password non coincidono");
    return false;
  }
  // Set only on success: after a false result the caller's variable still holds what it had.
  password = PulisciMaiuscolo(nuova1);
  return true;
}

TFormDatiPassword::TFormDatiPassword(QWidget* genitore)
    : FinestraModale(genitore, "TFormDatiPassword", CaptionAccessi) {
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  TabSheet_Utente = CreaControllo<QWidget>(this, "TabSheet_Utente");
  TabSheet_Accessi = CreaControllo<QWidget>(this, "TabSheet_Accessi");
  TabSheet_Vari = CreaControllo<QWidget>(this, "TabSheet_Vari");
  // The order of the tabs fixes the page numbers 0, 1 and 2, which the page-change handler, the
  // "OK" button and ApriControlloAccessi use as plain numbers.
  PageControl1->addTab(TabSheet_Utente, QStringLiteral("Utente"));
  PageControl1->addTab(TabSheet_Accessi, QStringLiteral("Accessi"));
  PageControl1->addTab(TabSheet_Vari, QStringLiteral(" Vari "));

  // Row 0 holds the titles, so user n sits in row n. The modules grid below follows the same rule.
  StringGrid1 = platform::CreaGriglia(TabSheet_Utente, "StringGrid1", 7, NumeroUtenti + 1, 1);
  StringGrid1->ImpostaModifica(true);
  platform::LayoutFinestra(TabSheet_Utente, {StringGrid1});

  StringGrid2 = platform::CreaGriglia(TabSheet_Accessi, "StringGrid2", 2, NumeroModuliAccesso + 1, 1);
  Label_NomeUtente = CreaControllo<QLabel>(TabSheet_Accessi, "Label_NomeUtente");
  // The items come from kStati itself, so an item index can be used directly as an index into the
  // state texts.
  RadioGroup_Stato = new platform::GruppoRadio(TabSheet_Accessi, "RadioGroup_Stato",
                                               QStringLiteral(" Stato "), kStati);
  Button_Liberi = CreaControllo<QPushButton>(TabSheet_Accessi, "Button_Liberi", QStringLiteral("Tutti Liberi"));
  Button_Bloccati = CreaControllo<QPushButton>(TabSheet_Accessi, "Button_Bloccati", QStringLiteral("Tutti Bloccati"));
  Edit_Parziali = CreaControllo<QLineEdit>(TabSheet_Accessi, "Edit_Parziali");
  ListBox_Parziali = CreaControllo<QListWidget>(TabSheet_Accessi, "ListBox_Parziali");
  ListBox_Parziali->addItems({QStringLiteral("P01 ... P99  conto di prima nota accessibile"),
                              QStringLiteral("BLOC  in prima nota solo nuove registrazioni"),
                              QStringLiteral("DOC   solo i documenti inseriti dall'utente")});
  platform::LayoutFinestra(
      TabSheet_Accessi,
      {platform::LayoutRiga(
          {StringGrid2,
           platform::LayoutColonna(
               {Label_NomeUtente, RadioGroup_Stato, Button_Liberi, Button_Bloccati,
                CreaControllo<QLabel>(TabSheet_Accessi, "Label_Parziali", QStringLiteral("Accessi parziali:")),
                Edit_Parziali, ListBox_Parziali})})});

  RadioGroup_Accesso = new platform::GruppoRadio(
      TabSheet_Vari, "RadioGroup_Accesso", QStringLiteral(" Accesso iniziale al programma "),
      {QStringLiteral("Libero"), QStringLiteral("Controllato con nome utente e password")});
  CheckBox_Escludi = CreaControllo<QCheckBox>(
      TabSheet_Vari, "CheckBox_Escludi",
      QStringLiteral("Escludere il controllo dell'accesso iniziale su questo pc"));
  CheckBox_DocBloccati = CreaControllo<QCheckBox>(
      TabSheet_Vari, "CheckBox_DocBloccati",
      QStringLiteral("Consentire l’inserimento dei documenti nei clienti con blocco sulle modifiche"));
  CheckBox_NoPassword = CreaControllo<QCheckBox>(
      TabSheet_Vari, "CheckBox_NoPassword",
      QStringLiteral("Nella versione Multi-Azienda non chiedere la password quando si cambia Azienda"));
  CheckBox_Password = CreaControllo<QCheckBox>(TabSheet_Vari, "CheckBox_Password",
                                               QStringLiteral("Modifica password amministratore"));
  Label_Vecchia = CreaControllo<QLabel>(TabSheet_Vari, "Label_Vecchia", QStringLiteral("Inserire vecchia password"));
  Label_Nuova = CreaControllo<QLabel>(TabSheet_Vari, "Label_Nuova", QStringLiteral("Inserire nuova password 2 volte"));
  Edit_Vecchia = CreaControllo<QLineEdit>(TabSheet_Vari, "Edit_Vecchia");
  Edit_Nuova1 = CreaControllo<QLineEdit>(TabSheet_Vari, "Edit_Nuova1");
  Edit_Nuova2 = CreaControllo<QLineEdit>(TabSheet_Vari, "Edit_Nuova2");
  for (QLineEdit* e : {Edit_Vecchia, Edit_Nuova1, Edit_Nuova2}) e->setEchoMode(QLineEdit::Password);
  CheckBox_Cancella = CreaControllo<QCheckBox>(TabSheet_Vari, "CheckBox_Cancella", QStringLiteral("Cancella Archivio Accessi"));
  Button_Cancella = CreaControllo<QPushButton>(TabSheet_Vari, "Button_Cancella", QStringLiteral("Cancella "));
  Button_Visualizza = CreaControllo<QPushButton>(TabSheet_Vari, "Button_Visualizza", QStringLiteral("Visualizza Accessi"));
  Button_Modifica = CreaControllo<QPushButton>(TabSheet_Vari, "Button_Modifica", QStringLiteral("Modifica Accessi"));
  platform::LayoutFinestra(
      TabSheet_Vari,
      {RadioGroup_Accesso, CheckBox_Escludi, CheckBox_DocBloccati, CheckBox_NoPassword,
       CheckBox_Password, Label_Vecchia, Edit_Vecchia, Label_Nuova, Edit_Nuova1, Edit_Nuova2,
       platform::LayoutRiga({CheckBox_Cancella, Button_Cancella, platform::Elastico{}}),
       platform::LayoutRiga({Button_Visualizza, Button_Modifica, platform::Elastico{}}),
       platform::Elastico{}});

  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Help"));
  platform::LayoutFinestra(this, {PageControl1, platform::RigaPulsanti({BitBtn3, BitBtn1, BitBtn2})});
  resize(900, 560);
  MantieniGeometria();

  // Connected after the tabs are added, so the change signalled while the pages are built does not
  // arrive here and paginaPrecedente_ is still -1 at the first real change. The page being left is
  // handled before the one being entered, because EntraAccessi refills the modules grid from the
  // users grid and would overwrite states not yet written back.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int pagina) {
    if (paginaPrecedente_ == 1) EsciAccessi();
    if (paginaPrecedente_ == 2) EsciVari();
    if (pagina == 1) EntraAccessi();
    paginaPrecedente_ = pagina;
  });
  connect(StringGrid2, &platform::Griglia::cellClicked, this, [this] { StringGrid2Click(); });
  connect(RadioGroup_Stato, &platform::GruppoRadio::Cliccato, this, &TFormDatiPassword::RadioGroup_StatoClick);
  connect(Button_Liberi, &QPushButton::clicked, this, [this] {
    // Every module is set, whichever row is selected. The group is then set as well, since no row
    // was clicked to bring it in line.
    for (int m = 1; m <= NumeroModuliAccesso; ++m) ImpostaCella(*StringGrid2, 1, m, kStati[0]);
    RadioGroup_Stato->ImpostaItemIndex(0);
  });
  connect(Button_Bloccati, &QPushButton::clicked, this, [this] {
    for (int m = 1; m <= NumeroModuliAccesso; ++m) ImpostaCella(*StringGrid2, 1, m, kStati[2]);
    RadioGroup_Stato->ImpostaItemIndex(2);
  });
  connect(RadioGroup_Accesso, &platform::GruppoRadio::Cliccato, this, &TFormDatiPassword::AggiornaVisibilita);
  for (QCheckBox* c : {CheckBox_Escludi, CheckBox_Password, CheckBox_Cancella})
    connect(c, &QCheckBox::clicked, this, &TFormDatiPassword::AggiornaVisibilita);
  // A typed cell is normalised as soon as it changes, so the grid shows the cleaned text before
  // "OK".
  connect(StringGrid1, &platform::Griglia::cellChanged, this, &TFormDatiPassword::CompletaCellaUtenti);
  connect(Button_Visualizza, &QPushButton::clicked, this, [] {
    VisualizzaLog(QStringLiteral("File Accessi"), PercorsoLogAccessi(), QString(), false, QString());
  });
  connect(Button_Modifica, &QPushButton::clicked, this, [] {
    ServiziVicini().VisualizzaTesto(QStringLiteral("File Accessi"), PercorsoLogAccessi(), true, true);
  });
  connect(Button_Cancella, &QPushButton::clicked, this, [] {
    // The deletion takes effect at once and does not wait for "OK", so "Annulla" does not bring
    // the log back.
    if (!ConfermaTradotto(QStringLiteral("Confermi cancellazione archivio Accessi"))) return;
    const QString percorso = platform::TrovaPercorso(PercorsoLogAccessi());
    // A log that does not exist counts as already deleted; the message appears only when an
    // existing file cannot be removed.
    if (QFile::exists(percorso) && !QFile::remove(percorso))
      MostraErrore(QStringLiteral("Impossibile cancellare il file ") + percorso);
  });
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    // The pages' leaving steps run before the data are stored.
    if (PageControl1->currentIndex() == 1) EsciAccessi();
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn3, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("utilita\\controlla_accessi.html")); });
}

void TFormDatiPassword::LarghezzeColonne() {
  const int w = StringGrid1->viewport()->width();
  // The first five fractions add up to 1 and fill the visible width; the last two columns lie
  // beyond the right edge. With 800 pixels the widths are 40, 280, 200, 200 and 80, then 240 and
  // 192.
  static const double frazioni[] = {0.05, 0.35, 0.25, 0.25, 0.10, 0.30, 0.24};
  for (int c = 0; c < 7; ++c) StringGrid1->ImpostaLarghezzaColonna(c, int(std::lround(w * frazioni[c])));
  const int w2 = StringGrid2->viewport()->width();
  StringGrid2->ImpostaLarghezzaColonna(0, int(std::lround(w2 * 0.6)));
  // The second column takes what the first leaves, so rounding cannot leave a gap or an overlap.
  StringGrid2->ImpostaLarghezzaColonna(1, w2 - StringGrid2->LarghezzaColonna(0));
}

void TFormDatiPassword::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  // The widths are pixels worked out from the viewport, so they are computed again at each change
  // of size.
  LarghezzeColonne();
}

void TFormDatiPassword::MostraDatiAccessi() {
  platform::Griglia& u = *StringGrid1;
  const QStringList titoli = {QStringLiteral("N."), QStringLiteral("Note"), QStringLiteral("Nome Utente"),
                              QStringLiteral("Password"), QStringLiteral("Attivo S/"),
                              QStringLiteral("Accessi parziali"), QStringLiteral("Tipo Accesso")};
  // Without the blocker each cell written here would signal a change and run CompletaCellaUtenti.
  const QSignalBlocker blocco(u);
  for (int c = 0; c < titoli.size(); ++c) ImpostaCella(u, c, 0, titoli[c]);
  ImpostaCella(*StringGrid2, 0, 0, QStringLiteral("Accesso al modulo"));
  ImpostaCella(*StringGrid2, 1, 0, QStringLiteral("Stato"));
  // Only the module names are written here; the states depend on the user and are filled by
  // EntraAccessi.
  for (int m = 1; m <= NumeroModuliAccesso; ++m) ImpostaCella(*StringGrid2, 0, m, NomeModuloAccesso(m));
  for (int n = 1; n <= NumeroUtenti; ++n) {
    // The table is used from index 1, matching the user number and the grid row.
    const RecUtente& utente = TabellaUtenti[size_t(n)];
    ImpostaCella(u, ColNumero, n, NumeroDueCifre(n));
    ImpostaCella(u, ColNote, n, utente.Note);
    ImpostaCella(u, ColNome, n, utente.Nome);
    ImpostaCella(u, ColPassword, n, utente.Password);
    ImpostaCella(u, ColAttivo, n, FlagInSSpazio(utente.Attivo));
    ImpostaCella(u, ColParziali, n, utente.AccessiParziali);
    ImpostaCella(u, ColDiritti, n, utente.Diritti);
  }
  RadioGroup_Accesso->ImpostaItemIndex(GestioneUtentiAttiva ? 1 : 0);
  CheckBox_Escludi->setChecked(EscludiControlloPcOk);
  CheckBox_DocBloccati->setChecked(DocumentiClientiBloccatiOk);
  CheckBox_NoPassword->setChecked(NoPasswordCambioAziendaOk);
  CheckBox_Password->setChecked(false);
  // The controls were set from code, and setChecked does not emit clicked, so the visibility has
  // to be brought in line by hand.
  AggiornaVisibilita();
}

void TFormDatiPassword::AggiornaVisibilita() {
  // Item 1 is the access controlled by name and password. Only the visibility of the three options
  // follows it: a hidden box keeps its check, and MemorizzaDatiAccessi still reads it.
  const bool controllato = RadioGroup_Accesso->ItemIndex() == 1;
  CheckBox_Escludi->setVisible(controllato);
  CheckBox_DocBloccati->setVisible(controllato);
  CheckBox_NoPassword->setVisible(controllato);
  // The delete button appears only after its box is ticked, a first step before the confirmation
  // question.
  Button_Cancella->setVisible(CheckBox_Cancella->isChecked());
  const bool password = CheckBox_Password->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{Label_Vecchia, Label_Nuova, Edit_Vecchia,
                                                    Edit_Nuova1, Edit_Nuova2})
    w->setVisible(password);
}

void TFormDatiPassword::CompletaCellaUtenti(int riga, int colonna) {
  // Row 0 holds the titles and is left alone.
  if (riga < 1) return;
  const QString testo = TestoCella(*StringGrid1, colonna, riga);
  // A column not named below, such as the user number, keeps its text and leaves at the
  // comparison.
  QString nuovo = testo;
  if (colonna == ColAttivo)
    nuovo = NormalizzaAttivo(testo);
  else if (colonna == ColNome || colonna == ColPassword || colonna == ColParziali || colonna == ColDiritti)
    nuovo = PulisciMaiuscolo(testo);
  else if (colonna == ColNote)
    nuovo = PulisciControlli(testo);
  if (nuovo == testo) return;
  // Writing the cleaned text is itself a cell change and would call this method again.
  const QSignalBlocker blocco(StringGrid1);
  ImpostaCella(*StringGrid1, colonna, riga, nuovo);
}

void TFormDatiPassword::EntraAccessi() {
  // With no current row, or with the title row, the first user is taken. The row is kept in
  // RigaUtente so that EsciAccessi writes back to the same user.
  RigaUtente = std::max(StringGrid1->currentRow(), 1);
  for (int m = 1; m <= NumeroModuliAccesso; ++m) ImpostaCella(*StringGrid2, 1, m, QString());
  const QString diritti = TestoCella(*StringGrid1, ColDiritti, RigaUtente);
  Label_NomeUtente->setText(QStringLiteral("Nome Utente: ") + TestoCella(*StringGrid1, ColNome, RigaUtente));
  // Rights "LPN" show "Libero", "Protetto" and "No modifica" for the first three modules and
  // "Bloccato" for all the others.
  for (int m = 1; m <= NumeroModuliAccesso; ++m)
    ImpostaCella(*StringGrid2, 1, m, NomeStatoAccesso(LetteraModulo(diritti, m)));
  // The first module must be current before StringGrid2Click runs below, as that method reads the
  // current row to set the " Stato " group.
  StringGrid2->setCurrentCell(1, 1);
  Edit_Parziali->setText(TestoCella(*StringGrid1, ColParziali, RigaUtente));
  StringGrid2Click();
}

void TFormDatiPassword::EsciAccessi() {
  QStringList stati;
  // The rows are read in module order, which becomes the order of the letters in the rights
  // string.
  for (int m = 1; m <= NumeroModuliAccesso; ++m) stati << TestoCella(*StringGrid2, 1, m);
  // The two cells are written as they stand, without a pass through CompletaCellaUtenti.
  const QSignalBlocker blocco(StringGrid1);
  ImpostaCella(*StringGrid1, ColDiritti, RigaUtente, DirittiDaStati(stati));
  ImpostaCella(*StringGrid1, ColParziali, RigaUtente, Edit_Parziali->text());
}

// Leaving the page only reports a problem with the password change. The accepted password is
// dropped here; MemorizzaDatiAccessi repeats the check and stores it.
void TFormDatiPassword::EsciVari() {
  if (!CheckBox_Password->isChecked()) return;
  QString password, errore;
  if (!VerificaCambioPassword(Edit_Vecchia->text(), Edit_Nuova1->text(), Edit_Nuova2->text(),
                              password, errore))
    MostraErrore(errore);
}

void TFormDatiPassword::StringGrid2Click() {
  const int riga = StringGrid2->currentRow();
  if (riga < 1) {
    // With no module selected the group shows no choice.
    RadioGroup_Stato->ImpostaItemIndex(-1);
    return;
  }
  const QString stato = TestoCella(*StringGrid2, 1, riga);
  // The cell is reduced to its first letter and rewritten with the full name, so the text and the
  // group agree: an empty cell becomes "Bloccato", item 2.
  const QString nome = NomeStatoAccesso(stato.isEmpty() ? QChar(u' ') : stato[0]);
  ImpostaCella(*StringGrid2, 1, riga, nome);
  RadioGroup_Stato->ImpostaItemIndex(IndiceStatoAccesso(nome));
}

void TFormDatiPassword::RadioGroup_StatoClick(int indice) {
  const int riga = StringGrid2->currentRow();
  // A click with no module row selected, or an index outside the state texts, changes nothing.
  if (riga >= 1 && indice >= 0 && indice < kStati.size()) ImpostaCella(*StringGrid2, 1, riga, kStati[indice]);
}

// Reads the users grid and not the page "Accessi", so the states of the user shown there must
// already have been written back by EsciAccessi.
void TFormDatiPassword::MemorizzaDatiAccessi() {
  for (int n = 1; n <= NumeroUtenti; ++n) {
    QStringList celle;
    // The list gets six cells, from Note at 0 to the rights at 5, as UtenteDaCelle expects; the
    // number column is left out.
    for (int c = ColNote; c <= ColDiritti; ++c) celle << TestoCella(*StringGrid1, c, n);
    TabellaUtenti[size_t(n)] = UtenteDaCelle(celle);
  }
  DocumentiClientiBloccatiOk = CheckBox_DocBloccati->isChecked();
  NoPasswordCambioAziendaOk = CheckBox_NoPassword->isChecked();
  EscludiControlloPcOk = CheckBox_Escludi->isChecked();
  // Anything but the first item, "Libero", turns user management on.
  GestioneUtentiAttiva = RadioGroup_Accesso->ItemIndex() != 0;
  if (CheckBox_Password->isChecked()) {
    QString password, errore;
    // Checked again because the message shown on leaving the page does not stop "OK". When the
    // check fails the present password stays and the other data are still stored.
    if (VerificaCambioPassword(Edit_Vecchia->text(), Edit_Nuova1->text(), Edit_Nuova2->text(),
                               password, errore))
      PasswordAmministratore = password;
  }
  // The marker file is brought in line with the option: written when the option is on and the file
  // is missing, removed when it is off and the file is there, untouched when the two already
  // agree.
  const QString marcatore = PercorsoEsclusioneAccesso();
  const bool esiste = platform::EsisteFile(marcatore);
  if (EscludiControlloPcOk && !esiste) ScriviTestoFile(QStringLiteral("Indice 4571"), marcatore);
  if (!EscludiControlloPcOk && esiste) QFile::remove(platform::TrovaPercorso(marcatore));
  // Comes after the assignments above, so that the save works from the new values.
  SalvaUtenti();
  if (GestioneUtentiCondivisaOk != GestioneUtentiAttiva) {
    // The shared settings are read again just before the change, so that SaveMulti writes them
    // back with only this switch altered. Assigning before the load could lose the new value.
    LoadMulti();
    GestioneUtentiCondivisaOk = GestioneUtentiAttiva;
    SaveMulti();
  }
}

void ApriControlloAccessi() {
  CaricaUtenti();
  // A refused administrator ends here, before the window is built.
  if (!ControllaAmministratore()) return;
  TFormDatiPassword finestra(QApplication::activeWindow());
  // Must precede MostraDatiAccessi, so that the window starts from settings just read.
  LoadMulti();
  finestra.MostraDatiAccessi();
  QString caption;
  PrefissoCaption(CaptionAccessi, caption);
  finestra.setWindowTitle(caption);
  // Opens on the page "Vari". The change passes through the page handler, which records page 2 as
  // the one to leave next.
  finestra.PageControl1->setCurrentIndex(2);
  // On any other result the widgets are simply dropped and the globals keep their values.
  if (platform::MostraModale(finestra) == QDialog::Accepted) finestra.MemorizzaDatiAccessi();
}

}  // namespace qo

/*
 * Shows the list of due-date books and the due-date parameters in one modal window and writes both
 * back after OK. Control starts in ApriGestioneScadenzari, which checks access, fills the window
 * with Prepara, runs it and calls Conferma once it has closed with OK. Two free functions turn the
 * book list into grid rows and back, the row number standing for the book number in both
 * directions. Books without a row of their own travel in esclusi_, filled by Prepara and appended
 * again by Conferma, so Prepara must run first or those books would drop out of the list.
 */
#include "receivables/due_date_books_window.h"

#include "foundation/dates/dates.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/multi_user_settings.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/users/users.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "printing/text/text_print.h"
#include "receivables/due_date_register.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_names.h"
#include "registry/tables/grid_helpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpinBox>
#include <QTabWidget>

namespace qo {

namespace {

// Counts the title row too, so the rows for books are 1 to 99.
constexpr int CdScadRighe = 100;

}  // namespace

// The cells are reset before the books are placed, so a second call leaves nothing of an earlier
// list behind. Rows without a book keep their number and stay blank, which lets the person add a
// book under a free number.
void ScadenzariInGriglia(platform::Griglia& griglia, const QList<CodS>& elenco,
                         QList<CodS>& esclusi) {
  esclusi.clear();
  griglia.setRowCount(CdScadRighe);
  for (int r = 1; r < CdScadRighe; ++r) {
    griglia.ImpostaCella(0, r, QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0')));
    for (int c = 1; c <= 5; ++c) griglia.ImpostaCella(c, r, QString());
  }
  // Indexed by row like the grid; entry 0 belongs to the title row and stays unused.
  QList<bool> occupata(CdScadRighe, false);
  for (const CodS& s : elenco) {
    // The row is the book's number: filling rows in list order would renumber a book after
    // a gap in the numbers, and "OK" would then tie its description to another file.
    const int r = s.Codice;
    // The range test must come first, because occupata.at(r) is valid just for 0 to 99. With the
    // codes 3, 3 and 120, the first book takes row 3, the second finds that row taken and the
    // third is above 99, so the last two go to esclusi in list order.
    if (r < 1 || r >= CdScadRighe || occupata.at(r)) {
      esclusi.append(s);
      continue;
    }
    occupata[r] = true;
    // This column order is shared with ScadenzariDaGriglia, the titles in the constructor and the
    // widths in resizeEvent; moving a column means changing them together.
    griglia.ImpostaCella(1, r, s.Descr);
    griglia.ImpostaCella(2, r, FlagInSSpazio(s.AvvisoOk));
    griglia.ImpostaCella(3, r, InteroTestoVuoto(s.ggPrima));
    griglia.ImpostaCella(4, r, InteroTestoVuoto(s.ggDopo));
    griglia.ImpostaCella(5, r, InteroTestoVuoto(s.Utente));
  }
}

// The caller sets errore to false beforehand; this function does not reset it, so one flag gathers
// the bad numbers of the whole grid.
QList<CodS> ScadenzariDaGriglia(const platform::Griglia& griglia, bool& errore) {
  QList<CodS> elenco;
  for (int r = 1; r < griglia.rowCount(); ++r) {
    const QString descr = griglia.Cella(1, r);
    // Clearing the description is how a book is taken off the list: the row is skipped even when
    // its other columns still hold values. The remaining books keep their numbers, since the code
    // comes from the row and not from a running count.
    if (descr.trimmed().isEmpty()) continue;
    CodS s;
    s.Codice = r;
    s.Descr = descr;
    // Any text that begins with S or s turns the reminder on; a blank cell or other text turns it
    // off.
    s.AvvisoOk = griglia.Cella(2, r).startsWith(QLatin1Char('S'), Qt::CaseInsensitive);
    // A blank cell counts as 0 without being converted, so leaving a number out does not set
    // errore.
    const auto intero = [&](int colonna) {
      const QString t = griglia.Cella(colonna, r).trimmed();
      return t.isEmpty() ? 0 : ConvertiInteroFlag(t, errore);
    };
    s.ggPrima = intero(3);
    s.ggDopo = intero(4);
    s.Utente = intero(5);
    elenco.append(s);
  }
  return elenco;
}

// Builds the controls and their connections but loads no settings; the values arrive with Prepara.
TFormCdScad::TFormCdScad(QWidget* genitore)
    : FinestraModale(genitore, "TFormCdScad", QStringLiteral("Gestione Scadenzari")) {
  using platform::CreaControllo;
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  auto* tabElenco = new QWidget;
  tabElenco->setObjectName(QStringLiteral("TabSheet1"));
  auto* tabParametri = new QWidget;
  tabParametri->setObjectName(QStringLiteral("TabSheet2"));
  PageControl1->addTab(tabElenco, QStringLiteral("Elenco Scadenzari"));
  PageControl1->addTab(tabParametri, QStringLiteral("Parametri"));

  StringGrid1 = new platform::Griglia(tabElenco, "StringGrid1", 6, CdScadRighe, 1, 1);
  StringGrid1->ImpostaModifica(true);
  ImpostaAspettoGriglia(*StringGrid1);
  const QStringList titoli = {QStringLiteral("N."),      QStringLiteral("Descrizione"),
                              QStringLiteral("Avviso"),  QStringLiteral("gg prima"),
                              QStringLiteral("gg dopo"), QStringLiteral("Utente")};
  for (int c = 0; c < titoli.size(); ++c) StringGrid1->ImpostaCella(c, 0, titoli.at(c));
  platform::LayoutFinestra(tabElenco, {StringGrid1});

  CheckBox1 =
      CreaControllo<QCheckBox>(tabParametri, "CheckBox1",
                               QStringLiteral("Visualizzare le scadenze all'avvio del programma"));
  CheckBox4 = CreaControllo<QCheckBox>(
      tabParametri, "CheckBox4",
      QStringLiteral("Visualizzare le sole scadenze e poi uscire quando si avvia il programma "
                     "con il parametro SCAD"));
  CheckBox4->setToolTip(
      QStringLiteral("Con il parametro SCAD vengono visualizzate le sole scadenze maturate, poi "
                     "il programma si chiude; non viene richiesta la password"));
  CheckBox2 = CreaControllo<QCheckBox>(tabParametri, "CheckBox2",
                                       QStringLiteral("Spostare le scadenze di dicembre"));
  Label1 = CreaControllo<QLabel>(tabParametri, "Label1", QStringLiteral("dal"));
  SpinEdit1 = platform::CreaCasellaNumero(tabParametri, "SpinEdit1", 1, 31);
  Label2 = CreaControllo<QLabel>(tabParametri, "Label2", QStringLiteral("al 31/12 spostarle al"));
  SpinEdit2 = platform::CreaCasellaNumero(tabParametri, "SpinEdit2", 1, 31);
  Label3 = CreaControllo<QLabel>(tabParametri, "Label3", QStringLiteral("di gennaio"));
  CheckBox3 = CreaControllo<QCheckBox>(tabParametri, "CheckBox3",
                                       QStringLiteral("Spostare le scadenze di agosto"));
  Label4 = CreaControllo<QLabel>(tabParametri, "Label4", QStringLiteral("dal"));
  SpinEdit3 = platform::CreaCasellaNumero(tabParametri, "SpinEdit3", 1, 31);
  Label5 = CreaControllo<QLabel>(tabParametri, "Label5", QStringLiteral("al "));
  SpinEdit4 = platform::CreaCasellaNumero(tabParametri, "SpinEdit4", 1, 31);
  Label6 = CreaControllo<QLabel>(tabParametri, "Label6", QStringLiteral("spostarle al"));
  SpinEdit5 = platform::CreaCasellaNumero(tabParametri, "SpinEdit5", 1, 31);
  Label7 = CreaControllo<QLabel>(tabParametri, "Label7", QStringLiteral("di "));
  ComboBox1 = CreaControllo<QComboBox>(tabParametri, "ComboBox1");
  ComboBox1->addItems({QStringLiteral("Agosto"), QStringLiteral("Settembre")});
  CheckBox_ggEf = CreaControllo<QCheckBox>(
      tabParametri, "CheckBox_ggEf",
      QStringLiteral("Considerare i giorni effettivi di ogni mese (31, 28, 31, 30 ecc.)"));
  CheckBox_ggEf->setToolTip(QStringLiteral(
      "Se spuntata allora per una scadenza a 60 gg il programma conta 60 gg effettivi e non 2 "
      "mesi"));
  GroupBox_Arc = CreaControllo<QGroupBox>(
      tabParametri, "GroupBox_Arc",
      QStringLiteral(" All'avvio del programma controllare il campo \"Scadenza\" degli archivi "));
  const char* nomiSc[5] = {"", "CheckBox_ScCli", "CheckBox_ScFor", "CheckBox_ScArt",
                           "CheckBox_ScPrs"};
  // The boxes start at index 1, so that i means the same registry here, in the archivi table of
  // Prepara and in ControlloScadenzeArchiviOk.
  for (int i = 1; i <= 4; ++i) CheckBox_Sc[i] = CreaControllo<QCheckBox>(GroupBox_Arc, nomiSc[i]);
  Label9 = CreaControllo<QLabel>(GroupBox_Arc, "Label9", QStringLiteral("con"));
  SpinEdit6 = platform::CreaCasellaNumero(GroupBox_Arc, "SpinEdit6", 0, 999);
  Label8 = CreaControllo<QLabel>(GroupBox_Arc, "Label8", QStringLiteral("giorni di preavviso"));
  platform::LayoutFinestra(
      GroupBox_Arc, {platform::LayoutRiga({CheckBox_Sc[1], CheckBox_Sc[2], CheckBox_Sc[3],
                                           CheckBox_Sc[4], platform::Elastico{}}),
                     platform::LayoutRiga({Label9, SpinEdit6, Label8, platform::Elastico{}})});
  platform::LayoutFinestra(
      tabParametri,
      {CheckBox1, CheckBox4, CheckBox2,
       platform::LayoutRiga({Label1, SpinEdit1, Label2, SpinEdit2, Label3, platform::Elastico{}}),
       CheckBox3,
       platform::LayoutRiga({Label4, SpinEdit3, Label5, SpinEdit4, Label6, SpinEdit5, Label7,
                             ComboBox1, platform::Elastico{}}),
       CheckBox_ggEf, GroupBox_Arc, platform::Elastico{}});

  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn_Stampa = CreaControllo<QPushButton>(this, "BitBtn_Stampa", QStringLiteral("Stampa"));
  Button_Inc = CreaControllo<QPushButton>(this, "Button_Inc", QStringLiteral("Incolla"));
  Button_Inc->setToolTip(QStringLiteral("Incolla il contenuto degli appunti nella tabella"));
  BitBtn_Help = CreaControllo<QPushButton>(this, "BitBtn_Help", QStringLiteral("Help"));
  auto* pannello = Contenitore(platform::LayoutRiga(
      {BitBtn_Help, BitBtn_Stampa, Button_Inc, platform::Elastico{}, BitBtn1, BitBtn2}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {PageControl1, pannello});
  resize(760, 560);
  MantieniGeometria();

  connect(CheckBox2, &QCheckBox::toggled, this, &TFormCdScad::AggiornaVisibilita);
  connect(CheckBox3, &QCheckBox::toggled, this, &TFormCdScad::AggiornaVisibilita);
  // OK just records the choice and closes the window. Nothing is stored here:
  // ApriGestioneScadenzari reads Ok after the modal run and calls Conferma, while the controls
  // still exist.
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    Ok = true;
    accept();
  });
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn_Stampa, &QPushButton::clicked, this, &TFormCdScad::Stampa);
  // The paste goes ahead only when the question returns 1, because it can replace rows already
  // typed.
  connect(Button_Inc, &QPushButton::clicked, this, [this] {
    if (PoniDomanda(QString(), QStringLiteral("Incollo i dati degli appunti sulla tabella"), false,
                    false) == 1)
      IncollaInGriglia(*StringGrid1, false, 0, -1);
  });
  connect(BitBtn_Help, &QPushButton::clicked, this,
          [] { ApriHelp(QStringLiteral("scadenze\\scadenzari.html")); });
}

// Gives the small columns a percentage of the visible width and leaves the rest to the
// description. At 1000 pixels they take 50, 70, 90, 90 and 70, so 630 remain and the description
// gets 626 after the margin of 4. It is never set narrower than 60.
void TFormCdScad::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  // A resize can arrive before the constructor has created the grid; the pointer is still null
  // then.
  if (!StringGrid1) return;
  const int l = StringGrid1->viewport()->width();
  const int larghezze[6] = {l * 5 / 100, 0, l * 7 / 100, l * 9 / 100, l * 9 / 100, l * 7 / 100};
  int resto = l;
  for (int c = 0; c < 6; ++c) {
    if (c != 1) StringGrid1->ImpostaLarghezzaColonna(c, larghezze[c]);
    resto -= larghezze[c];
  }
  StringGrid1->ImpostaLarghezzaColonna(1, std::max(60, resto - 4));
}

// Hides the day fields of a shift that is off. Their values stay in the hidden controls and
// Conferma stores them as well, so switching a shift off does not lose its days.
void TFormCdScad::AggiornaVisibilita() {
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label2, Label3, SpinEdit1, SpinEdit2})
    w->setVisible(CheckBox2->isChecked());
  for (QWidget* w : std::initializer_list<QWidget*>{Label4, Label5, Label6, Label7, SpinEdit3,
                                                    SpinEdit4, SpinEdit5, ComboBox1})
    w->setVisible(CheckBox3->isChecked());
}

// Fills the window from the settings and the book list. Ok goes back to false, so a window
// prepared again does not carry over an earlier confirmation.
void TFormCdScad::Prepara() {
  LoadMulti();
  Ok = false;
  RecArchivio* archivi[5] = {nullptr, ArchivioClienti, ArchivioFornitori, ArchivioArticoli,
                             ArchivioContatti};
  bool qualcuno = false;
  for (int i = 1; i <= 4; ++i) {
    RecArchivio* a = archivi[i];
    // A registry's box is offered only when the registry exists and its index for the due-date
    // field is valid. The null test comes first because the index is read through the pointer.
    bool visibile = a && IndiceValido(a->DAT.iNcScadenza, a->Arita);
    // Contacts also need customizable registries to be switched on.
    if (i == 4) visibile = visibile && ArchiviPersonalizzabiliOk;
    CheckBox_Sc[i]->setVisible(visibile);
    if (a) CheckBox_Sc[i]->setText(TitoloArchivio(a));
    // Hidden boxes get the stored state too, since Conferma reads all four back; without this, a
    // registry that is not offered would lose its setting.
    CheckBox_Sc[i]->setChecked(ControlloScadenzeArchiviOk[i]);
    qualcuno = qualcuno || visibile;
  }
  GroupBox_Arc->setVisible(qualcuno);
  CaricaScadenzari();
  // Also fills esclusi_, which Conferma relies on to keep the books that have no row.
  ScadenzariInGriglia(*StringGrid1, ElencoScadenzari, esclusi_);
  StringGrid1->setCurrentCell(1, 1);

  CheckBox1->setChecked(ScadenzeAllAvvioOk);
  CheckBox4->setChecked(SoloScadenzeConScadOk);
  CheckBox2->setChecked(SpostaScadenzeDicembreOk);
  SpinEdit1->setValue(GiornoInizioDicembre);
  SpinEdit2->setValue(GiornoSpostamentoGennaio);
  CheckBox3->setChecked(SpostaScadenzeAgostoOk);
  SpinEdit3->setValue(GiornoInizioAgosto);
  SpinEdit4->setValue(GiornoFineAgosto);
  SpinEdit5->setValue(GiornoSpostamentoAgosto);
  // Index 0 is Agosto; any other stored value selects Settembre.
  ComboBox1->setCurrentIndex(MeseSpostamentoAgosto == 0 ? 0 : 1);
  CheckBox_ggEf->setChecked(GiorniEffettiviScadenzeOk);
  SpinEdit6->setValue(ControlloScadenzeGiorni);
  // Called explicitly because toggled is emitted only when a box changes state. With both shifts
  // off, the boxes were already unticked, no signal came, and the day fields would still be
  // visible.
  AggiornaVisibilita();
  setWindowTitle(PrefissoFinestre + QStringLiteral("Gestione Scadenzari"));
  PageControl1->setCurrentIndex(0);
  StringGrid1->setFocus();
}

// Stores the grid first in a local list, then the settings, then the books. The excluded books
// follow those of the grid, so on the next opening a shown book still comes before a duplicate of
// its number and keeps the row. If the shown one was cleared, the duplicate takes its place.
bool TFormCdScad::Conferma() {
  StringGrid1->ConcludiModifica();
  bool errore = false;
  QList<CodS> elenco = ScadenzariDaGriglia(*StringGrid1, errore);
  // Books the grid cannot show (numbers above 99, repeated numbers) are written back as read.
  elenco.append(esclusi_);

  // Must stay ahead of the assignments below: loading after them could overwrite what was just
  // read from the controls.
  LoadMulti();
  SpostaScadenzeDicembreOk = CheckBox2->isChecked();
  GiornoInizioDicembre = SpinEdit1->value();
  GiornoSpostamentoGennaio = SpinEdit2->value();
  SpostaScadenzeAgostoOk = CheckBox3->isChecked();
  GiornoInizioAgosto = SpinEdit3->value();
  GiornoFineAgosto = SpinEdit4->value();
  GiornoSpostamentoAgosto = SpinEdit5->value();
  // Without a selected month, Settembre is stored.
  MeseSpostamentoAgosto = ComboBox1->currentIndex() < 0 ? 1 : ComboBox1->currentIndex();
  GiorniEffettiviScadenzeOk = CheckBox_ggEf->isChecked();
  bool ok = SaveMulti();

  ScadenzeAllAvvioOk = CheckBox1->isChecked();
  SoloScadenzeConScadOk = CheckBox4->isChecked();
  // Covers the hidden boxes too, which still hold the state Prepara gave them.
  for (int i = 1; i <= 4; ++i) ControlloScadenzeArchiviOk[i] = CheckBox_Sc[i]->isChecked();
  ControlloScadenzeGiorni = SpinEdit6->value();

  // The list was read into a local variable earlier, so emptying the global one does not touch the
  // new books.
  LiberaScadenzari();
  ElencoScadenzari = elenco;
  // SalvaScadenzari stands on the left of && so that the books are written even if the settings
  // failed; the other order would skip the write. The result is true only when both succeeded.
  ok = SalvaScadenzari() && ok;
  // The warning about bad numbers comes after the save: those numbers have already been stored as
  // 0, and they do not make the result false.
  SegnalaDatiErrati(errore, QString());
  return ok;
}

// Looks for the last row with text in columns 1 to 3 and passes it as the end of the table, so the
// empty rows after it are not printed. Gaps before it are kept: with books 1 and 4, ultima is 4. A
// blank grid leaves it at 0.
void TFormCdScad::Stampa() {
  StringGrid1->ConcludiModifica();
  int ultima = 0;
  for (int r = 1; r < StringGrid1->rowCount(); ++r)
    for (int c = 1; c <= 3; ++c)
      if (!StringGrid1->Cella(c, r).trimmed().isEmpty()) ultima = r;
  QString titolo;
  PrefissoDataStampa(titolo);
  titolo += windowTitle();
  QString maschera;
  StampaTesto(TabellaDaGriglia(*StringGrid1), 0, 0, 5, 0, ultima, 0, InsiemeColonne(),
              InsiemeColonne(), InsiemeColonne(), false, maschera, titolo, QString());
}

// The window lives on the stack until the function ends, so Conferma can still read the controls
// after the modal run. Closing by Annulla leaves Ok false and the settings untouched.
void ApriGestioneScadenzari() {
  if (!ControllaAccesso(14, true, true)) return;
  TFormCdScad finestra;
  finestra.Prepara();
  platform::MostraModale(finestra);
  if (finestra.Ok) finestra.Conferma();
}

}  // namespace qo

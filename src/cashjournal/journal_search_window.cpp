/*
 * Runs the modal search window of the cash journal: it collects period, accounts and criteria,
 * scans the accounts and shows the movements found in a grid with two total rows below them.
 * NumRigheTrovate counts the data rows, in grid rows 1 to NumRigheTrovate; what removes or merges
 * rows must keep it right, and the totals are then rewritten by CalcolaTotaliRicerca. Searching
 * and opening a monthly card change the global active account, so ApriRicercaPrimaNota saves it
 * before the window opens and restores it afterwards. The last period lives in globals and comes
 * back at the next opening.
 */
#include "cashjournal/journal_search_window.h"

#include "cashjournal/active_account.h"
#include "cashjournal/journal_search_tools.h"
#include "cashjournal/journal_window_parts.h"
#include "cashjournal/journal_windows.h"
#include "cashjournal/monthly_card.h"
#include "cashjournal/movement_codes.h"
#include "cashjournal/posting.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/help/manual_viewer.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "printing/configurations/configurations_window.h"
#include "printing/text/text_print.h"
#include "registry/tables/control_helpers.h"
#include "registry/windows/grid_sort_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace qo {

// The period of the last search window, written by RicordaPeriodoPn when it closes. An invalid
// DataDalRicercaPn means that no period is remembered, and PreparaFinestra then builds a default
// one.
QDate DataDalRicercaPn;
QDate DataAlRicercaPn;
int AnnoRicercaPn = 0;
bool AnnoSceltoRicercaPn = true;

// Returns to the state in which PreparaFinestra ignores the remembered period and chooses its own.
void AzzeraStatoRicercaPrimaNota() {
  DataDalRicercaPn = QDate();
  DataAlRicercaPn = QDate();
  AnnoRicercaPn = 0;
  AnnoSceltoRicercaPn = true;
}

namespace {

using platform::CreaControllo;

// Counts the scratch column too, the last one, which has no title and is only 3 wide.
constexpr int NumColonne = 10;

bool TestoVisibile(const QString& testo) {
  return !testo.trimmed().isEmpty();
}

}  // namespace

// Builds the controls, sets the initial ticks and only then connects the signals, so none of the
// handlers runs during construction. The visibility that depends on those ticks is therefore not
// settled here: PreparaFinestra must be called before the window is shown.
TFormpRicerc::TFormpRicerc(QWidget* genitore)
    : FinestraModale(genitore, "TFormpRicerc", QStringLiteral("Ricerca")) {
  RadioButton_anno = CreaControllo<QRadioButton>(this, "RadioButton_anno", QStringLiteral("anno"));
  SpinEdit_anno = CreaControllo<QSpinBox>(this, "SpinEdit_anno");
  SpinEdit_anno->setRange(1900, 2400);
  RadioButton_dal = CreaControllo<QRadioButton>(this, "RadioButton_dal", QStringLiteral("dal ..."));
  DateTimePicker_dal = platform::CreaCampoData(this, "DateTimePicker_dal");
  Label_al = CreaControllo<QLabel>(this, "Label_al", QStringLiteral("al"));
  DateTimePicker_al = platform::CreaCampoData(this, "DateTimePicker_al");
  ComboBox_Per = CreaControllo<QComboBox>(this, "ComboBox_Per");
  ComboBox_Per->addItems(VociPeriodo());
  ComboBox1 = CreaControllo<QComboBox>(this, "ComboBox1");
  ComboBox1->setEditable(true);
  ComboBox1->setMinimumWidth(220);
  CheckBox9 = CreaControllo<QCheckBox>(this, "CheckBox9", QStringLiteral("e sui conti "));
  CheckListBox1 = CreaControllo<QListWidget>(this, "CheckListBox1");
  CheckListBox1->setMaximumHeight(90);
  CheckBox10 = CreaControllo<QCheckBox>(this, "CheckBox10", QStringLiteral("su tutti i conti"));
  Button_Sel = CreaControllo<QPushButton>(this, "Button_Sel", QStringLiteral("Seleziona"));
  Button_Des = CreaControllo<QPushButton>(this, "Button_Des", QStringLiteral("Deseleziona"));
  auto* criteri = CreaControllo<QGroupBox>(this, "GroupBox1", QStringLiteral(" Ricercare per ..."));
  CheckBox1 = CreaControllo<QCheckBox>(criteri, "CheckBox1", QStringLiteral("Codice"));
  Edit1 = CreaControllo<QLineEdit>(criteri, "Edit1");
  CheckBox2 = CreaControllo<QCheckBox>(criteri, "CheckBox2", QStringLiteral("Descrizione codice"));
  Edit2 = CreaControllo<QLineEdit>(criteri, "Edit2");
  CheckBox3 = CreaControllo<QCheckBox>(criteri, "CheckBox3", QStringLiteral("Annotazione"));
  Edit3 = CreaControllo<QLineEdit>(criteri, "Edit3");
  CheckBox_np = CreaControllo<QCheckBox>(criteri, "CheckBox_np", QStringLiteral("N.Prog."));
  Edit_np = CreaControllo<QLineEdit>(criteri, "Edit_np");
  CheckBox5 = CreaControllo<QCheckBox>(criteri, "CheckBox5", QStringLiteral("Diversi"));
  CheckBox_X =
      CreaControllo<QCheckBox>(criteri, "CheckBox_X", QStringLiteral("Ricerca anche i commenti X..."));
  platform::LayoutFinestra(
      criteri, {platform::LayoutRiga({CheckBox1, Edit1, CheckBox2, Edit2}),
                platform::LayoutRiga({CheckBox3, Edit3, CheckBox_np, Edit_np}),
                platform::LayoutRiga({CheckBox5, CheckBox_X, platform::Elastico{}})});
  Label4 = CreaControllo<QLabel>(this, "Label4", QString());
  Label2 = CreaControllo<QLabel>(this, "Label2", QString());
  SpeedButton2 = CreaControllo<QToolButton>(this, "SpeedButton2", QStringLiteral("Nascondi riga"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Stampa"));
  CheckBox4 = CreaControllo<QCheckBox>(this, "CheckBox4", QStringLiteral("Stampa totali"));
  GroupBox2 = CreaControllo<QGroupBox>(this, "GroupBox2", QStringLiteral(" Somma riga "));
  CheckBox_Somma = CreaControllo<QCheckBox>(GroupBox2, "CheckBox_Somma", QString());
  Edit_Somma = CreaControllo<QLineEdit>(GroupBox2, "Edit_Somma");
  SpeedButton3 = CreaControllo<QToolButton>(GroupBox2, "SpeedButton3", QStringLiteral("C"));
  platform::LayoutFinestra(GroupBox2, {platform::LayoutRiga({CheckBox_Somma, Edit_Somma, SpeedButton3})});
  GroupBox3 = CreaControllo<QGroupBox>(this, "GroupBox3", QStringLiteral(" Elimina cod. "));
  Edit_ElCod = CreaControllo<QLineEdit>(GroupBox3, "Edit_ElCod");
  SpeedButton4 = CreaControllo<QToolButton>(GroupBox3, "SpeedButton4", QStringLiteral("Elimina"));
  platform::LayoutFinestra(GroupBox3, {platform::LayoutRiga({Edit_ElCod, SpeedButton4})});
  GroupBox5 = CreaControllo<QGroupBox>(this, "GroupBox5", QStringLiteral(" Copia negli appunti "));
  Button_copyRiga = CreaControllo<QPushButton>(GroupBox5, "Button_copyRiga", QStringLiteral("Riga"));
  Button_copyAll = CreaControllo<QPushButton>(GroupBox5, "Button_copyAll", QStringLiteral("Tutte"));
  Button_AggRiga =
      CreaControllo<QPushButton>(GroupBox5, "Button_AggRiga", QStringLiteral("Agg. riga"));
  Button_AggAll = CreaControllo<QPushButton>(GroupBox5, "Button_AggAll", QStringLiteral("Agg. tutte"));
  platform::LayoutFinestra(
      GroupBox5, {platform::LayoutRiga({Button_copyRiga, Button_copyAll, Button_AggRiga, Button_AggAll})});
  Button_Sch = CreaControllo<QPushButton>(this, "Button_Sch", QStringLiteral("Scheda"));
  Button_Sch->setVisible(false);
  Button_Ordina = CreaControllo<QPushButton>(this, "Button_Ordina", QStringLiteral("Ordina"));
  Button_trov = CreaControllo<QPushButton>(this, "Button_trov", QStringLiteral("Trova"));
  Button_succ = CreaControllo<QPushButton>(this, "Button_succ", QStringLiteral("Successivo"));
  Button_succ->setEnabled(false);
  JvXPButton5 = CreaControllo<QPushButton>(this, "JvXPButton5", QStringLiteral("Memorizza"));
  JvXPButton5->setToolTip(QStringLiteral("Memorizza i parametri della ricerca"));
  JvXPButton6 = CreaControllo<QPushButton>(this, "JvXPButton6", QStringLiteral("Carica"));
  JvXPButton6->setToolTip(QStringLiteral("Carica i parametri di una ricerca memorizzata"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Ricerca"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Chiudi"));
  JvSg = new platform::Griglia(this, "JvSg", NumColonne, 51, 1, 0);
  const QStringList titoli = {QStringLiteral("Data"),    QStringLiteral("Cod"),
                              QStringLiteral("Annotazione"), QStringLiteral("Entrate"),
                              QStringLiteral("Uscite"),  QStringLiteral("Saldo"),
                              QStringLiteral("N.Prog"),  QStringLiteral("N.Ord."),
                              QStringLiteral("Conto"),   QString()};
  // The titles take row 0, which is why row loops in this class start at 1 and a current row below
  // 1 counts as no row.
  JvSg->Modello().ImpostaRiga(0, titoli);
  for (int c : {3, 4, 5}) JvSg->ImpostaAllineamento(c, Qt::AlignRight);
  for (int c : {0, 1, 6, 7}) JvSg->ImpostaAllineamento(c, Qt::AlignHCenter);
  const int larghezze[NumColonne] = {90, 55, 300, 95, 95, 100, 70, 55, 200, 3};
  for (int c = 0; c < NumColonne; ++c) JvSg->ImpostaLarghezzaColonna(c, larghezze[c]);

  Button_Dupl = CreaControllo<QPushButton>(this, "Button_Dupl", QStringLiteral("Duplicati"));
  Button_Dupl->setToolTip(QStringLiteral("Cerca le registrazioni duplicate"));
  CheckBox_Cntr = CreaControllo<QCheckBox>(this, "CheckBox_Cntr", QStringLiteral("Controllo"));
  GroupBox_Cntr = CreaControllo<QGroupBox>(
      this, "GroupBox_Cntr", QStringLiteral(" Controllo progressione numero documenti "));
  // These three have GroupBox_Cntr as parent, so Qt keeps them exclusive among themselves and
  // independent of the year/period pair.
  RadioButton_PS = CreaControllo<QRadioButton>(GroupBox_Cntr, "RadioButton_PS",
                                               QStringLiteral("Prefisso/Suffisso"));
  RadioButton_Vend =
      CreaControllo<QRadioButton>(GroupBox_Cntr, "RadioButton_Vend", QStringLiteral("(V...)"));
  RadioButton_Acqu =
      CreaControllo<QRadioButton>(GroupBox_Cntr, "RadioButton_Acqu", QStringLiteral("(A...)"));
  Edit_Pref = CreaControllo<QLineEdit>(GroupBox_Cntr, "Edit_Pref");
  Edit_Pref->setToolTip(QStringLiteral("Prefisso"));
  Edit_Suff = CreaControllo<QLineEdit>(GroupBox_Cntr, "Edit_Suff");
  Edit_Suff->setToolTip(QStringLiteral("Suffisso"));
  Label_Ndoc = CreaControllo<QLabel>(GroupBox_Cntr, "Label_Ndoc", QStringLiteral("Max N.doc"));
  Edit_Ndoc = CreaControllo<QLineEdit>(GroupBox_Cntr, "Edit_Ndoc");
  Edit_Ndoc->setMaximumWidth(70);
  BitBtn6 = CreaControllo<QPushButton>(GroupBox_Cntr, "BitBtn6", QStringLiteral("Controlla"));
  RichEdit1 = CreaControllo<QPlainTextEdit>(GroupBox_Cntr, "RichEdit1");
  RichEdit1->setReadOnly(true);
  RichEdit1->setMaximumHeight(70);
  // Mouse events of a scroll area arrive at its viewport, so a filter on RichEdit1 itself would
  // not see the double click.
  RichEdit1->viewport()->installEventFilter(this);
  platform::LayoutFinestra(
      GroupBox_Cntr,
      {platform::LayoutRiga({RadioButton_PS, RadioButton_Vend, RadioButton_Acqu, Edit_Pref,
                             Edit_Suff, Label_Ndoc, Edit_Ndoc, BitBtn6, platform::Elastico{}}),
       RichEdit1});
  GroupBox4 = CreaControllo<QGroupBox>(this, "GroupBox4", QStringLiteral(" Raggruppa per  "));
  SpeedButton5 = CreaControllo<QToolButton>(GroupBox4, "SpeedButton5", QStringLiteral("giorno"));
  SpeedButton6 = CreaControllo<QToolButton>(GroupBox4, "SpeedButton6", QStringLiteral("mese"));
  SpeedButton7 = CreaControllo<QToolButton>(GroupBox4, "SpeedButton7", QStringLiteral("anno"));
  SpeedButton8 = CreaControllo<QToolButton>(GroupBox4, "SpeedButton8", QStringLiteral("codice"));
  platform::LayoutFinestra(
      GroupBox4, {platform::LayoutRiga({SpeedButton5, SpeedButton6, SpeedButton7, SpeedButton8})});

  auto* pannello = Contenitore(platform::LayoutRiga(
      {BitBtn1, BitBtn2, CheckBox4, Label4, Label2, platform::Elastico{}, Button_Sch,
       Button_Ordina, Button_trov, Button_succ, JvXPButton5, JvXPButton6, BitBtn3}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(
      this,
      {platform::LayoutRiga({RadioButton_anno, SpinEdit_anno, RadioButton_dal, DateTimePicker_dal,
                             Label_al, DateTimePicker_al, ComboBox_Per, platform::Elastico{}}),
       platform::LayoutRiga({CreaControllo<QLabel>(this, "Label1", QStringLiteral("sul conto")),
                             ComboBox1, CheckBox9, CheckBox10, Button_Sel, Button_Des,
                             platform::Elastico{}}),
       CheckListBox1, criteri, GroupBox_Cntr, JvSg,
       platform::LayoutRiga({SpeedButton2, GroupBox2, GroupBox3, GroupBox4, GroupBox5, Button_Dupl,
                             CheckBox_Cntr, platform::Elastico{}}),
       pannello});
  resize(1100, 720);

  RadioButton_anno->setChecked(true);
  RadioButton_Vend->setChecked(true);
  CheckBox4->setChecked(true);
  CheckBox_X->setChecked(true);

  // Typing a criterion ticks its box and emptying the field clears it. MostraParametri has to
  // allow for this when it loads stored values.
  for (auto [box, edit] : {std::pair{CheckBox1, Edit1}, std::pair{CheckBox2, Edit2},
                           std::pair{CheckBox3, Edit3}, std::pair{CheckBox_np, Edit_np}})
    connect(edit, &QLineEdit::textChanged, this,
            [box, edit] { box->setChecked(TestoVisibile(edit->text())); });
  connect(Edit1, &QLineEdit::editingFinished, this,
          [this] { Edit1->setText(NormalizzaCodMov(Edit1->text(), false)); });
  connect(Edit_ElCod, &QLineEdit::editingFinished, this,
          [this] { Edit_ElCod->setText(NormalizzaCodMov(Edit_ElCod->text(), false)); });
  // Choosing an entry rewrites both dates. The connection comes after the list was filled, so the
  // selection made by addItems does not touch them.
  connect(ComboBox_Per, &QComboBox::currentIndexChanged, this, [this] {
    ImpostaPeriodoDaCombo(*DateTimePicker_dal, *DateTimePicker_al, *ComboBox_Per, 0);
  });
  connect(RadioButton_anno, &QRadioButton::toggled, this, [this] { AggiornaVisibilita(); });
  // Uses clicked and not toggled: clicked is emitted for the user's action but not by setChecked,
  // so restoring a period or stored parameters does not replace their dates with those of the
  // year.
  connect(RadioButton_dal, &QRadioButton::clicked, this, [this] {
    const int anno = SpinEdit_anno->value();
    if (anno >= 1900 && anno <= 2400) {
      DateTimePicker_dal->setDate(QDate(anno, 1, 1));
      // For the working year the period ends on the working date, for another year on 31 December.
      DateTimePicker_al->setDate(anno == AnnoLavoro ? DataLavoroQ() : QDate(anno, 12, 31));
    }
    AggiornaVisibilita();
  });
  // A switch between exclusive radio buttons emits toggled twice, once for each button. Both
  // refreshes derive everything from the current ticks, so running them again gives the same
  // result.
  for (QAbstractButton* b :
       std::initializer_list<QAbstractButton*>{CheckBox9, CheckBox10, CheckBox_Cntr, RadioButton_PS,
                                               RadioButton_Vend, RadioButton_Acqu})
    connect(b, &QAbstractButton::toggled, this, [this] {
      AggiornaVisibilita();
      AggiornaControlloNumeri();
    });
  connect(Button_Sel, &QPushButton::clicked, this, [this] { SpuntaTuttiLista(*CheckListBox1, true); });
  connect(Button_Des, &QPushButton::clicked, this,
          [this] { SpuntaTuttiLista(*CheckListBox1, false); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { RicercaMovimentiPrimaNota(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { StampaRicerca(); });
  connect(BitBtn3, &QPushButton::clicked, this, &QDialog::accept);
  // The totals are rewritten after the removal because they must sit directly below the last data
  // row and no longer include the hidden one.
  connect(SpeedButton2, &QToolButton::clicked, this, [this] {
    EliminaRigaRicerca(JvSg->currentRow());
    CalcolaTotaliRicerca();
  });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { Edit_Somma->clear(); });
  connect(SpeedButton4, &QToolButton::clicked, this, [this] { SpeedButton4Click(); });
  // Follows the keyboard as well as the mouse, since it reacts to the change of current cell.
  connect(JvSg, &platform::Griglia::currentCellChanged, this, [this] { JvSgClick(); });
  connect(Button_Sch, &QPushButton::clicked, this, [this] { Button_SchClick(); });
  connect(Button_Ordina, &QPushButton::clicked, this, [this] { Button_OrdinaClick(); });
  connect(Button_trov, &QPushButton::clicked, this, [this] { Button_trovClick(); });
  connect(Button_succ, &QPushButton::clicked, this, [this] { Button_succClick(); });
  connect(JvXPButton5, &QPushButton::clicked, this, [this] { JvXPButton5Click(); });
  connect(JvXPButton6, &QPushButton::clicked, this, [this] { JvXPButton6Click(); });
  connect(Button_Dupl, &QPushButton::clicked, this, [this] { Button_DuplClick(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { BitBtn6Click(); });
  // The arguments are the key column and the first character of the key: for "05/03/2024", 0 takes
  // the whole day, 4 gives "03/2024" and 7 gives "2024". The last button groups on column 1, the
  // code.
  connect(SpeedButton5, &QToolButton::clicked, this, [this] { RaggruppaClick(0, 0); });
  connect(SpeedButton6, &QToolButton::clicked, this, [this] { RaggruppaClick(0, 4); });
  connect(SpeedButton7, &QToolButton::clicked, this, [this] { RaggruppaClick(0, 7); });
  connect(SpeedButton8, &QToolButton::clicked, this, [this] { RaggruppaClick(1, 0); });
  // The first flag takes all the data rows instead of the current one, the second appends to the
  // clipboard instead of replacing it.
  connect(Button_copyRiga, &QPushButton::clicked, this, [this] { CopiaRigheInAppunti(false, false); });
  connect(Button_copyAll, &QPushButton::clicked, this, [this] { CopiaRigheInAppunti(true, false); });
  connect(Button_AggRiga, &QPushButton::clicked, this, [this] { CopiaRigheInAppunti(false, true); });
  connect(Button_AggAll, &QPushButton::clicked, this, [this] { CopiaRigheInAppunti(true, true); });
}

// Bundles pointers to the live controls, not their values, so the result may be used only while
// the window exists. The period helpers read and write the window through it.
ControlliPeriodoPn TFormpRicerc::Periodo() const {
  return {DateTimePicker_dal, DateTimePicker_al, SpinEdit_anno, RadioButton_anno, RadioButton_dal};
}

// Brings the window to a consistent state before it is shown. AnnoDocumento must already be set,
// because the suffix for the number check is derived from it at the end of this method.
void TFormpRicerc::PreparaFinestra() {
  CaricaContiConSpunte(*ComboBox1, *CheckListBox1);
  Label4->clear();
  Label2->clear();
  // With no remembered period, the year is that of the active account if there is one, otherwise
  // the working year. The dates run from 1 January of that year to the working date.
  if (!DataDalRicercaPn.isValid()) {
    const int anno = AnnoContoAttivo > 0 ? AnnoContoAttivo : AnnoLavoro;
    DateTimePicker_dal->setDate(QDate(anno, 1, 1));
    DateTimePicker_al->setDate(DataLavoroQ());
    SpinEdit_anno->setValue(anno);
    RadioButton_anno->setChecked(true);
  } else {
    MostraPeriodoPn(Periodo(), DataDalRicercaPn, DataAlRicercaPn, AnnoRicercaPn,
                    AnnoSceltoRicercaPn);
  }
  // These boxes work on found rows; RicercaMovimentiPrimaNota shows them once there is more than
  // one.
  GroupBox2->hide();
  GroupBox3->hide();
  GroupBox4->hide();
  AggiornaVisibilita();
  AggiornaControlloNumeri();
}

// Chooses the texts that BitBtn6Click hands to the check. In prefix/suffix mode "F." and " di "
// enclose a number to extract; otherwise "(V" or "(A" and the year suffix form a whole label, such
// as "(V7A24)" for number 7 of 2024. Each call sets both fields anew, so a text typed by the user
// lasts until the next refresh.
void TFormpRicerc::AggiornaControlloNumeri() {
  GroupBox_Cntr->setVisible(CheckBox_Cntr->isChecked());
  const bool etichette = !RadioButton_PS->isChecked();
  Label_Ndoc->setVisible(etichette);
  Edit_Ndoc->setVisible(etichette);
  if (!etichette) {
    Edit_Pref->setText(QStringLiteral("F."));
    Edit_Suff->setText(QStringLiteral(" di "));
  } else {
    Edit_Pref->setText(RadioButton_Vend->isChecked() ? QStringLiteral("(V") : QStringLiteral("(A"));
    // Without a document year, that is below 1, the working year supplies the two digits.
    Edit_Suff->setText(SuffissoEtichettaDocumento(AnnoDocumento >= 1 ? AnnoDocumento : AnnoLavoro));
  }
}

void TFormpRicerc::Button_DuplClick() {
  // NumRigheTrovate goes by reference and comes back as the number of rows that stayed in the
  // grid.
  qo::CercaRigheDuplicate(JvSg->Modello(), NumRigheTrovate);
}

// When the check cannot run, its error has already been shown and the memo keeps the text of the
// previous check.
void TFormpRicerc::BitBtn6Click() {
  QStringList memo;
  if (!ControllaNumeriDocumento(JvSg->Modello(), !RadioButton_PS->isChecked(), Edit_Pref->text(),
                                Edit_Suff->text(), Edit_Ndoc->text(), memo))
    return;
  RichEdit1->setPlainText(memo.join(u'\n'));
}

// Merges the rows and then rebuilds what depends on their number: totals, visible boxes and the
// state of the current row. An amount that could not be read is reported only after this, with the
// grid already grouped.
void TFormpRicerc::RaggruppaClick(int colonna, int inizio) {
  const bool letti = RaggruppaRisultatiRicerca(JvSg->Modello(), NumRigheTrovate, colonna, inizio);
  CalcolaTotaliRicerca();
  if (!letti) MostraErrore(QStringLiteral("Dati numerici errati"));
  GroupBox2->setVisible(NumRigheTrovate > 1);
  GroupBox3->setVisible(NumRigheTrovate > 1);
  // A second grouping would cut keys that are already cut: "03/2024" from character 7 on is just
  // "4". The box stays hidden until a new search fills the grid with whole dates.
  GroupBox4->hide();
  JvSgClick();
}

// The viewer reads from a file, so the memo is first saved in the temporary folder, always under
// the same name. If that fails the viewer is not opened.
void TFormpRicerc::RichEdit1DblClick() {
  const QString percorso = PercorsoCompleto(DirTmp, QStringLiteral("Risultati.tmp"));
  if (!platform::SalvaRigheTesto(percorso, RichEdit1->toPlainText().split(u'\n'))) {
    MostraErrore(QStringLiteral("Impossibile salvare il file ") + percorso);
    return;
  }
  MostraManuale(QStringLiteral("Risultati del controllo"), percorso, true, false, false);
}

// Returning true consumes the double click, so the text box does not also select a word.
// Everything else goes on to the base class.
bool TFormpRicerc::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto == RichEdit1->viewport() && evento->type() == QEvent::MouseButtonDblClick) {
    RichEdit1DblClick();
    return true;
  }
  return FinestraModale::eventFilter(oggetto, evento);
}

// Derives the state only from the ticks, so it can be called at any time and repeatedly. The
// account list is shown but disabled when all accounts are chosen, since its ticks are then not
// consulted.
void TFormpRicerc::AggiornaVisibilita() {
  const bool anno = RadioButton_anno->isChecked();
  SpinEdit_anno->setVisible(anno);
  for (QWidget* w : std::initializer_list<QWidget*>{DateTimePicker_dal, DateTimePicker_al, Label_al,
                                                    ComboBox_Per})
    w->setVisible(!anno);
  const bool conti = CheckBox9->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{CheckListBox1, CheckBox10, Button_Sel, Button_Des})
    w->setVisible(conti);
  CheckListBox1->setEnabled(!CheckBox10->isChecked());
}

// Increments NumRigheTrovate first and uses it as the row to write, so data rows stay contiguous
// from 1.
void TFormpRicerc::AggiungiRigaRicerca(const QStringList& celle) {
  ++NumRigheTrovate;
  // Keeps two rows free below the data for the totals and grows in blocks: with 51 grid rows, the
  // 49th result raises them to 99.
  if (NumRigheTrovate + 2 >= JvSg->rowCount()) JvSg->setRowCount(NumRigheTrovate + 50);
  JvSg->Modello().ImpostaRiga(NumRigheTrovate, celle);
}

// Checks the period, scans the chosen account and then the ticked ones into one list, and only
// afterwards fills the grid. Rows with an X code are taken out last if they are not wanted, and
// the totals come after that. Also used by Button_SchClick to refresh the results.
void TFormpRicerc::RicercaMovimentiPrimaNota() {
  // The period is read from the two date fields even when a year is selected, so the year has to
  // be applied to them first.
  ApplicaAnnoAlPeriodo(Periodo());
  const QDate da = DateTimePicker_dal->date();
  const QDate a = DateTimePicker_al->date();
  // Compares calendar years, not days: 2010 to 2020 passes without a question, 2010 to 2021 asks
  // for confirmation.
  if (a.year() - da.year() > 10 &&
      PoniDomanda(QString(), QStringLiteral("Confermi elaborazione superiore a 10 anni?"), false,
                  false) != 1)
    return;
  if (a < da) {
    MostraErrore(QStringLiteral("Intervallo errato"));
    return;
  }
  // Makes the chosen account the global active one; the access check and the scan below depend on
  // NumContoAttivo being set.
  ImpostaContoAttivo(ComboBox1->currentText());
  setWindowTitle(PrefissoFinestre + QStringLiteral("Ricerca dal ") + FormattaData(da.day(), da.month(), da.year()) +
                 QStringLiteral(" al ") + FormattaData(a.day(), a.month(), a.year()) +
                 QStringLiteral(" sul conto ") + ComboBox1->currentText());
  NumRigheTrovate = 0;
  CriteriRicercaPn criteri;
  criteri.Codice = CheckBox1->isChecked();
  criteri.Modello = ModelloCodiceRicerca(Edit1->text());
  criteri.Descrizione = CheckBox2->isChecked();
  // The search texts are trimmed and put in upper case once here, not for each movement scanned.
  criteri.TestoDescrizione = Edit2->text().trimmed().toUpper();
  criteri.Annotazione = CheckBox3->isChecked();
  criteri.TestoAnnotazione = Edit3->text().trimmed().toUpper();
  criteri.Numero = CheckBox_np->isChecked();
  // A blank number becomes 0 without going through the conversion, which would be given an empty
  // text.
  criteri.NumeroCercato = Edit_np->text().trimmed().isEmpty() ? 0 : ConvertiInteroAvvisa(Edit_np->text());
  criteri.Diversi = CheckBox5->isChecked();
  // Button_OrdinaClick hides this label, so each search makes it visible again.
  Label2->setVisible(true);
  if (!AccessoContoPrimaNota(13, false, true, QStringLiteral("P") + CodMovUltime3(NumContoAttivo)))
    return;
  platform::CursoreAttesaGuardia attesa;
  // The codes are loaded once for all the accounts and released after the last scan, so the scans
  // must stay between the two calls.
  CaricaCodiciMov(PercorsoCodiciMov(), true);
  SvuotaRigheGriglia(*JvSg, 1);
  // The running balance is handed on from one row to the next and across accounts, so each search
  // has to restart it.
  saldo_ = 0;
  std::vector<RigaRicercaPn> trovate;
  ScansionaContoRicerca(da, a, criteri, trovate);
  if (CheckBox9->isChecked()) {
    // The loop below changes the global active account at each turn; the saved copy brings back
    // the main one and also tells which account to skip.
    TSaveContoAttivo salvato;
    SalvaContoAttivo(salvato);
    for (int i = 0; i < CheckListBox1->count(); ++i) {
      if (!CheckBox10->isChecked() && CheckListBox1->item(i)->checkState() != Qt::Checked) continue;
      ImpostaContoAttivo(CheckListBox1->item(i)->text());
      if (NumContoAttivo == salvato.NumContoAttivo2) continue;  // scanned already
      // An account that cannot be opened is skipped and the others go on, whereas a refusal of the
      // main account ends the search.
      if (!AccessoContoPrimaNota(13, false, true, QStringLiteral("P") + CodMovUltime3(NumContoAttivo)))
        continue;
      ScansionaContoRicerca(da, a, criteri, trovate);
    }
    RipristinaContoAttivo(salvato);
  }
  SvuotaCodiciMov();
  {
    platform::AggiornamentoGriglia blocco(*JvSg);
    // The order number is computed before AggiungiRigaRicerca increments the counter, so the first
    // row gets 1 and each number equals its grid row.
    for (const RigaRicercaPn& r : trovate)
      AggiungiRigaRicerca(CelleRigaRicerca(r, NumRigheTrovate + 1, saldo_));
  }
  // Runs from the bottom because each removal moves the later rows up. The balance and the order
  // number of the rows that stay are not recomputed.
  if (!CheckBox_X->isChecked())
    for (int r = NumRigheTrovate; r >= 1; --r)
      if (JvSg->Cella(1, r).trimmed().toUpper().startsWith(u'X')) EliminaRigaRicerca(r);
  CalcolaTotaliRicerca();
  GroupBox2->setVisible(NumRigheTrovate > 1);
  GroupBox3->setVisible(NumRigheTrovate > 1);
  GroupBox4->setVisible(NumRigheTrovate > 1);
}

// Copies the text of the data rows, without titles and totals, so the calculations and the
// clipboard functions do not depend on the grid.
std::vector<QStringList> TFormpRicerc::RigheDati() const {
  std::vector<QStringList> righe;
  for (int r = 1; r <= NumRigheTrovate; ++r) {
    QStringList celle;
    for (int c = 0; c < NumColonne; ++c) celle << JvSg->Cella(c, r);
    righe.push_back(celle);
  }
  return righe;
}

// Rewrites the count, the two total rows and the average balance from the data rows. It has to run
// after NumRigheTrovate changes, since the totals are placed relative to it.
void TFormpRicerc::CalcolaTotaliRicerca() {
  const std::vector<QStringList> righe = RigheDati();
  // The qualification is needed: without it the name would mean this method, which hides the free
  // function.
  const TotaliRicerca t = qo::CalcolaTotaliRicerca(righe);
  if (t.ImportoErrato) MostraErrore(QStringLiteral("Importo errato"));
  Label4->setText(QStringLiteral("Trovate ") + FormattaNumero(1, true, NumRigheTrovate) +
                  QStringLiteral(" reg."));
  // One title row, the data and two totals: 10 results need 13 rows, with the totals in rows 11
  // and 12.
  if (JvSg->rowCount() < NumRigheTrovate + 3) JvSg->setRowCount(NumRigheTrovate + 3);
  SvuotaRigheGriglia(*JvSg, NumRigheTrovate + 1);
  const int totale = NumRigheTrovate + 1;
  const QString entrate = ImportoPn(t.Entrate, true);
  const QString uscite = ImportoPn(t.Uscite, true);
  JvSg->ImpostaCella(3, totale, entrate);
  JvSg->ImpostaCella(4, totale, uscite);
  // The label is written only beside an amount. The code cell stays blank in both total rows, and
  // UltimaRigaCodiceRicerca relies on that to find the end of the data.
  if (!entrate.isEmpty() || !uscite.isEmpty()) JvSg->ImpostaCella(2, totale, QStringLiteral("Totale"));
  const double differenza = t.Entrate - t.Uscite;
  const QString testo = ImportoPn(differenza > 0 ? differenza : -differenza, true);
  // The balance is shown without sign in the column of the larger side: 300 in and 450 out puts
  // 150 under "Uscite". Zero goes to that column too.
  JvSg->ImpostaCella(differenza > 0 ? 3 : 4, totale + 1, testo);
  if (!testo.isEmpty()) JvSg->ImpostaCella(2, totale + 1, QStringLiteral("Saldo"));
  const SaldoMedio s = CalcolaSaldoMedio(righe, DataLavoroQ());
  // With no valid average the old text must go, or it would describe the previous rows.
  if (!s.Valido) {
    Label2->clear();
    return;
  }
  QString testoMedio = QStringLiteral("Saldo medio ") + ImportoPn(s.Media, false);
  QString suggerimento = QStringLiteral("Saldo medio calcolato su ") + QString::number(s.Giorni) +
                         QStringLiteral(" giorni");
  // A second average, up to the working date, is added in brackets when there is one; the tooltip
  // gives the days behind each.
  if (s.ConOggi) {
    testoMedio += QStringLiteral(" (") + ImportoPn(s.MediaOggi, false) + QLatin1Char(')');
    suggerimento += QStringLiteral(" (") + QString::number(s.GiorniOggi) +
                    QStringLiteral(" giorni al ") +
                    FormattaData(GiornoLavoro, MeseLavoro, AnnoLavoro) + QLatin1Char(')');
  }
  Label2->setText(testoMedio);
  Label2->setToolTip(suggerimento);
}

// Leaves the total rows as they are, so that callers removing many rows can call
// CalcolaTotaliRicerca once at the end.
void TFormpRicerc::EliminaRigaRicerca(int riga) {
  EliminaRigaGrigliaRicerca(JvSg->Modello(), riga, NumRigheTrovate);
}

// Removes the rows whose trimmed code is exactly the one in the field, going upwards so that the
// row numbers still to visit stay valid.
void TFormpRicerc::SpeedButton4Click() {
  const QString codice = Edit_ElCod->text().trimmed();
  for (int r = NumRigheTrovate; r >= 1; --r)
    if (JvSg->Cella(1, r).trimmed() == codice) EliminaRigaRicerca(r);
  CalcolaTotaliRicerca();
}

// Handles the arrival on a row in one of two ways: with the sum box ticked the row's amount is
// added to the running sum, otherwise its code is copied to the field used by "Elimina". The
// buttons that depend on the row are updated in both cases.
void TFormpRicerc::JvSgClick() {
  const int riga = JvSg->currentRow();
  if (riga < 1) return;
  if (CheckBox_Somma->isChecked()) {
    double somma = 0, e = 0, u = 0;
    bool errore = false;
    if (!Edit_Somma->text().trimmed().isEmpty()) somma = ConvertiRealeFlag(Edit_Somma->text(), CodFormatoImportiPn, errore);
    if (!JvSg->Cella(3, riga).trimmed().isEmpty()) e = ConvertiRealeFlag(JvSg->Cella(3, riga), CodFormatoImportiPn, errore);
    if (!JvSg->Cella(4, riga).trimmed().isEmpty()) u = ConvertiRealeFlag(JvSg->Cella(4, riga), CodFormatoImportiPn, errore);
    if (errore) MostraErrore(QStringLiteral("Valore numerico errato (") + TestoNumeroErrato + QLatin1Char(')'));
    // Income adds and expense subtracts: a sum of 100 on a row with 30 under "Uscite" becomes 70.
    // Blank cells count as 0.
    Edit_Somma->setText(ImportoPn(somma + e - u, false));
  } else {
    Edit_ElCod->setText(JvSg->Cella(1, riga));
  }
  // The total rows have no date, so the button that hides a row is not offered on them.
  SpeedButton2->setVisible(!JvSg->Cella(0, riga).trimmed().isEmpty());
  AggiornaScheda();
}

// Shows the card button only on a row whose date can be read. It also stores that month and year
// in the globals of the active account, so moving through the grid changes them.
void TFormpRicerc::AggiornaScheda() {
  const int riga = JvSg->currentRow();
  int g = 0, m = 0, a = 0;
  const bool data = riga >= 1 && LeggiData(JvSg->Cella(0, riga), g, m, a);
  Button_Sch->setVisible(data && NumRigheTrovate > 0);
  if (!data) return;
  MeseContoAttivo = m;
  AnnoContoAttivo = a;
  Button_Sch->setToolTip(QStringLiteral("Visualizza la scheda di Prima Nota del mese di ") +
                         NomeMese(m));
}

// Opens the monthly card of the current row; the upper bound leaves out the total rows.
void TFormpRicerc::Button_SchClick() {
  const int riga = JvSg->currentRow();
  if (riga < 1 || riga > NumRigheTrovate) return;
  // The card call takes no arguments, so month, year and account must be in the globals first. The
  // account comes from the row, which may belong to another account than the one chosen in the
  // window.
  AggiornaScheda();
  ImpostaContoAttivo(JvSg->Cella(8, riga));
  VisualizzaSchedaMensile();
  // The card may have changed: the search runs again and the cursor comes back.
  RicercaMovimentiPrimaNota();
  // The new search may return fewer rows, so the cursor goes back only if the row still exists.
  // The current column can be -1, hence the lower limit of 0.
  if (riga < JvSg->rowCount()) JvSg->setCurrentCell(riga, std::max(0, JvSg->currentColumn()));
  JvSgClick();
}

// Only rows 1 to NumRigheTrovate are sorted, so the totals stay at the bottom. The average balance
// is then hidden until the next search.
void TFormpRicerc::Button_OrdinaClick() {
  if (NumRigheTrovate < 2) return;
  const int colonna = std::max(0, JvSg->currentColumn());
  OrdinaGrigliaJv(*JvSg, QStringLiteral("Ordina ") + windowTitle(), QString(), colonna, 0, 1,
                  NumRigheTrovate, 2, colonna > 2 ? 1 : 0, 2, false);
  Label2->setVisible(false);
}

// Starts a new text search over the data rows; its result decides whether "Successivo" can be
// used. The upper limit of 1 keeps the range valid when nothing was found.
void TFormpRicerc::Button_trovClick() {
  Button_succ->setEnabled(CercaFraseGrigliaJv(true, *JvSg, 1, std::max(1, NumRigheTrovate)));
}

// Continues the search started by Button_trovClick and disables itself when there is no further
// match.
void TFormpRicerc::Button_succClick() {
  Button_succ->setEnabled(CercaFraseGrigliaJv(false, *JvSg, 1, std::max(1, NumRigheTrovate)));
}

// Collects the state of the controls in a form that MostraParametri can put back. CheckBox_X and
// the controls of the number check are not included, so loading leaves them as they are.
ParametriRicercaPn TFormpRicerc::LeggiParametri() const {
  ParametriRicercaPn p;
  p.numeroProgr = CheckBox_np->isChecked();
  p.somma = CheckBox_Somma->isChecked();
  p.codice = CheckBox1->isChecked();
  p.descrizione = CheckBox2->isChecked();
  p.annotazione = CheckBox3->isChecked();
  p.stampaTotali = CheckBox4->isChecked();
  p.diversi = CheckBox5->isChecked();
  // Stored as a position in the list, not as a name, so it points to the same account only while
  // the list keeps its order.
  p.conto = ComboBox1->currentIndex();
  p.dal = DateTimePicker_dal->date();
  p.al = DateTimePicker_al->date();
  p.eliminaCodice = Edit_ElCod->text();
  p.numero = Edit_np->text();
  p.sommaTesto = Edit_Somma->text();
  p.testoCodice = Edit1->text();
  p.testoDescrizione = Edit2->text();
  p.testoAnnotazione = Edit3->text();
  p.anno = RadioButton_anno->isChecked();
  p.periodo = RadioButton_dal->isChecked();
  p.valoreAnno = SpinEdit_anno->value();
  p.altriConti = CheckBox9->isChecked();
  p.tuttiConti = CheckBox10->isChecked();
  // One letter for each account in list order: with three accounts and only the second ticked the
  // text is "NSN".
  for (int i = 0; i < CheckListBox1->count(); ++i)
    p.contiScelti += CheckListBox1->item(i)->checkState() == Qt::Checked ? u'S' : u'N';
  return p;
}

void TFormpRicerc::MostraParametri(const ParametriRicercaPn& p) {
  // The texts first: each one ticks its box, which the stored flag then sets as it was.
  Edit1->setText(p.testoCodice);
  Edit2->setText(p.testoDescrizione);
  Edit3->setText(p.testoAnnotazione);
  Edit_np->setText(p.numero);
  Edit_ElCod->setText(p.eliminaCodice);
  Edit_Somma->setText(p.sommaTesto);
  CheckBox_np->setChecked(p.numeroProgr);
  CheckBox_Somma->setChecked(p.somma);
  CheckBox1->setChecked(p.codice);
  CheckBox2->setChecked(p.descrizione);
  CheckBox3->setChecked(p.annotazione);
  CheckBox4->setChecked(p.stampaTotali);
  CheckBox5->setChecked(p.diversi);
  // A position beyond the present list is ignored and the current account stays selected; invalid
  // dates below are skipped in the same way.
  if (p.conto >= 0 && p.conto < ComboBox1->count()) ComboBox1->setCurrentIndex(p.conto);
  if (p.dal.isValid()) DateTimePicker_dal->setDate(p.dal);
  if (p.al.isValid()) DateTimePicker_al->setDate(p.al);
  // Qt does not let the checked button of an exclusive pair be unchecked directly, so a false here
  // has no effect by itself; ticking the other button is what makes the change.
  RadioButton_anno->setChecked(p.anno);
  RadioButton_dal->setChecked(p.periodo);
  if (p.valoreAnno >= 1900 && p.valoreAnno <= 2400) SpinEdit_anno->setValue(p.valoreAnno);
  CheckBox9->setChecked(p.altriConti);
  CheckBox10->setChecked(p.tuttiConti);
  for (int i = 0; i < CheckListBox1->count(); ++i) {
    // Accounts beyond the end of the stored text are unticked, as happens when the list has grown
    // since it was saved. Upper and lower case are both accepted.
    const bool sì = i < p.contiScelti.size() && p.contiScelti.at(i).toUpper() == u'S';
    CheckListBox1->item(i)->setCheckState(sì ? Qt::Checked : Qt::Unchecked);
  }
  AggiornaVisibilita();
}

// A blank name means that no configuration was chosen, and nothing is saved. The call differs from
// the one in JvXPButton6Click only in the eighth argument, true for storing and false for loading.
void TFormpRicerc::JvXPButton5Click() {
  const QString file = GestioneConfigurazioni(QString(), QString(), QString(),
                                              QStringLiteral("~11"), QString(), QString(),
                                              QString(), true, false, false);
  if (file.trimmed().isEmpty()) return;
  SalvaParametriRicercaPn(file, LeggiParametri());
}

void TFormpRicerc::JvXPButton6Click() {
  const QString file = GestioneConfigurazioni(QString(), QString(), QString(),
                                              QStringLiteral("~11"), QString(), QString(),
                                              QString(), false, false, false);
  if (file.trimmed().isEmpty()) return;
  ParametriRicercaPn p;
  // The controls are touched only if the file could be loaded; otherwise the window keeps its
  // present criteria.
  if (CaricaParametriRicercaPn(file, p)) MostraParametri(p);
}

// All rows means the data rows without the totals, while the single row is the current one even if
// it is a total. With no current row an empty list is passed on.
void TFormpRicerc::CopiaRigheInAppunti(bool tutte, bool accoda) {
  std::vector<QStringList> righe;
  if (tutte) {
    righe = RigheDati();
  } else if (JvSg->currentRow() >= 1) {
    QStringList celle;
    for (int c = 0; c < NumColonne; ++c) celle << JvSg->Cella(c, JvSg->currentRow());
    righe.push_back(celle);
  }
  platform::CursoreAttesaGuardia attesa;
  // Qualified because the method of the same name hides the free function that fills the
  // clipboard.
  qo::CopiaRigheInAppunti(righe, accoda);
}

void TFormpRicerc::StampaRicerca() {
  QString titolo;
  PrefissoDataStampa(titolo);
  // With the totals ticked the print includes the two rows below the data, but does not go past
  // the last row of the grid.
  const int ultima = CheckBox4->isChecked() ? std::min(NumRigheTrovate + 2, JvSg->rowCount() - 1)
                                            : NumRigheTrovate;
  // The two column sets repeat the right-aligned and centred columns chosen in the constructor; a
  // change there has to be made here too.
  StampaTesto(TabellaDaGriglia(*JvSg), 0, 0, 8, 0, ultima, 0, InsiemeColonne(), Colonne({3, 4, 5}),
              Colonne({0, 1, 6, 7}), true, configurazioneStampa_, titolo + windowTitle(),
              QString());
}

// Access to the active account is checked before anything is saved or built, so a refusal leaves
// no trace. The account is restored last, after the window is gone, because searches and cards
// change it while the window is open.
void ApriRicercaPrimaNota(int annoDocumento) {
  if (!AccessoContoPrimaNota(13, false, true, QStringLiteral("P") + CodMovUltime3(NumContoAttivo)))
    return;
  TSaveContoAttivo conto;
  SalvaContoAttivo(conto);
  {
    TFormpRicerc finestra;
    finestra.AnnoDocumento = annoDocumento;
    QString caption;
    PrefissoCaption(finestra.windowTitle(), caption);
    finestra.setWindowTitle(caption);
    // Comes after AnnoDocumento has been set, since it computes the suffix of the document labels
    // from it.
    finestra.PreparaFinestra();
    platform::MostraModale(finestra);
    // Must stay inside the block: Periodo points to controls that are destroyed with the window.
    RicordaPeriodoPn(finestra.Periodo(), DataDalRicercaPn, DataAlRicercaPn, AnnoRicercaPn,
                     AnnoSceltoRicercaPn);
  }
  RipristinaContoAttivo(conto);
}

}  // namespace qo

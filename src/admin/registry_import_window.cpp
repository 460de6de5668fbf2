/*
 * The import window edits the settings and field table used by MotoreImportazione, and shows its
 * previews and results. LeggiParametri and LeggiTabella copy the widgets into plain records, the
 * routines of the engine header work on those records, and ImpostaParametri and ScriviTabella copy
 * them back. CaricaAnteprima keeps the data file's lines in Righe and their number in
 * RigheAnteprima, which the field-name panel, the preview table and the run then use. Code that
 * changes a widget has to call AggiornaVisibilita and AggiornaDaLeggere itself where they matter,
 * because a programmatic change does not raise the Qt signals for user edits and clicks.
 * PreparaApertura has to run before the window is used, since it fills the field table and the
 * search list.
 */
#include "admin/registry_import_window.h"

#include "admin/registry_tools.h"
#include "foundation/files/file_names.h"
#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/users/users.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/messages/wait_window.h"
#include "platform/file_io.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/text/result_viewer_window.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/registry_names.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/search_window.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>

#include <algorithm>

namespace qo {

namespace {

using platform::CreaControllo;
using platform::Elastico;
using platform::LayoutColonna;
using platform::LayoutRiga;

}  // namespace

// Builds the window in a fixed order: first the controls, then the tab pages that hold them, then
// the default settings, and last the signal connections. The field grid gets eight columns in
// import mode and six in update mode, so columns 6 and 7 (initialise and value) do not exist when
// Modo is 0. Code that addresses them has to check the column count first.
TFormImpTxt::TFormImpTxt(RecArchivio* archivio, int modo, QWidget* genitore)
    : FinestraModale(genitore, "FormImpTxt", QStringLiteral("Importa Dati")),
      Archivio(archivio),
      Modo(modo) {
  const bool articoli = ArchivioTipoArticoli(archivio);
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  Label_Descr = CreaControllo<QLabel>(this, "Label_Descr", QString());
  // --- Parameters.
  Edit1_NfImp = CreaControllo<QLineEdit>(this, "Edit1_NfImp");
  Button1_NfImp = CreaControllo<QPushButton>(this, "Button1_NfImp", QStringLiteral("Scegli ..."));
  RadioGroup1 =
      new platform::GruppoRadio(this, "RadioGroup1", QStringLiteral(" Importare: "),
                                {QStringLiteral("solo i nuovi"), QStringLiteral("tutti")});
  // The position in the list is the value stored in Ricerca, so both variants need the same four
  // meanings in the same order. The last entry, index 3, is the one that makes AggiornaVisibilita
  // show ComboBox1_Ric for a free choice of field.
  const QStringList ricerca =
      articoli ? QStringList{QStringLiteral("Cod. Articolo"), QStringLiteral("Descrizione"),
                             QStringLiteral("Cod. a Barre"), QStringLiteral("altro ...")}
               : QStringList{QStringLiteral("Codice"), QStringLiteral("Nome"),
                             QStringLiteral("Partita IVA"), QStringLiteral("altro ...")};
  GroupBox4_Ric = new platform::GruppoRadio(
      this, "GroupBox4_Ric", QStringLiteral(" Ricerca gli elementi per: "), ricerca, 2);
  ComboBox1_Ric = CreaControllo<QComboBox>(this, "ComboBox1_Ric");
  RadioGroup3 = new platform::GruppoRadio(
      this, "RadioGroup3", QStringLiteral(" Riga testo dell'archivio su disco: "),
      {QStringLiteral("campi delimitati"), QStringLiteral("campi a larghezza fissa")});
  // The index of each entry is the value of Delimitatore. Tab has to stay at 2 and "invio" at 11
  // to match DelimitatoreTab and DelimitatoreInvio, and the default of 3 has to stay the
  // semicolon. Reordering the list would also change the meaning of the numbers held in saved
  // parameter files.
  RadioGroup4_Del = new platform::GruppoRadio(
      this, "RadioGroup4_Del", QStringLiteral(" Delimitatore di campo "),
      {QStringLiteral("niente"), QStringLiteral(", virgola"), QStringLiteral("tabulazione"),
       QStringLiteral("; punto e virgola"), QStringLiteral(": due punti"), QStringLiteral("spazio"),
       QStringLiteral("$ dollaro"), QStringLiteral("# cancelletto"), QStringLiteral("@ chiocciola"),
       QStringLiteral("|  barra"), QStringLiteral("* asterisco"), QStringLiteral("invio")},
      3);
  // The index is the value of Qualificatore: 0 for none, 1 for the double quote, 2 for the single
  // quote.
  RadioGroup5_Qu = new platform::GruppoRadio(
      this, "RadioGroup5_Qu", QStringLiteral(" Qualificatore di testo "),
      {QStringLiteral("no"), QStringLiteral("\""), QStringLiteral("'")}, 3);
  CheckBox3 = CreaControllo<QCheckBox>(this, "CheckBox3", QStringLiteral("Salta le prime"));
  SpinEdit1 = platform::CreaCasellaNumero(this, "SpinEdit1", 0, 999999);
  Label_SpinEdit2 = CreaControllo<QLabel>(
      this, "Label_SpinEdit2", QStringLiteral("Numero di campi che compongono un record su disco"));
  SpinEdit2 = platform::CreaCasellaNumero(this, "SpinEdit2", 0, 999);
  CheckBox1 =
      CreaControllo<QCheckBox>(this, "CheckBox1", QStringLiteral("Monitorare il risultato"));
  CheckBox2 = CreaControllo<QCheckBox>(this, "CheckBox2",
                                       QStringLiteral("Chiedere conferma per ogni elemento"));
  CheckBox4 = CreaControllo<QCheckBox>(this, "CheckBox4", QStringLiteral("Anteprima file txt"));
  CheckBox6 =
      CreaControllo<QCheckBox>(this, "CheckBox6", QStringLiteral("Importazione listini METEL°"));
  Button4 = CreaControllo<QPushButton>(this, "Button4", QStringLiteral("Listini   METEL°"));
  CheckBox7 =
      CreaControllo<QCheckBox>(this, "CheckBox7", QStringLiteral("Moltiplicare i prezzi per"));
  Edit4 = CreaControllo<QLineEdit>(this, "Edit4");
  CheckBox13 = CreaControllo<QCheckBox>(this, "CheckBox13", QStringLiteral("Divisore prezzi"));
  Edit5 = CreaControllo<QLineEdit>(this, "Edit5");
  Edit6 = CreaControllo<QLineEdit>(this, "Edit6");
  CheckBox8 = CreaControllo<QCheckBox>(this, "CheckBox8",
                                       QStringLiteral("Elimina caratteri non numerici dai prezzi"));
  CheckBox_Frase = CreaControllo<QCheckBox>(this, "CheckBox_Frase",
                                            QStringLiteral("Leggi solo le righe che ..."));
  CheckBox1_Iniz = CreaControllo<QCheckBox>(this, "CheckBox1_Iniz", QStringLiteral("iniziano con"));
  Edit_Iniz1 = CreaControllo<QLineEdit>(this, "Edit_Iniz1");
  CheckBox2_Cont = CreaControllo<QCheckBox>(this, "CheckBox2_Cont", QStringLiteral("contengono"));
  Edit_Cont2a = CreaControllo<QLineEdit>(this, "Edit_Cont2a");
  Edit_Cont2b = CreaControllo<QLineEdit>(this, "Edit_Cont2b");
  Edit_Cont2c = CreaControllo<QLineEdit>(this, "Edit_Cont2c");
  RadioGroup_Note = new platform::GruppoRadio(
      this, "RadioGroup_Note", QStringLiteral(" Importare anche le note "),
      {QStringLiteral("no"), QStringLiteral("all'inizio"), QStringLiteral("alla fine"),
       QStringLiteral("sostituire")},
      4);
  Edit2_NfPar = CreaControllo<QLineEdit>(this, "Edit2_NfPar");
  CheckBox10_Mod = CreaControllo<QCheckBox>(this, "CheckBox10_Mod", QStringLiteral("Modifica"));
  BitBtn3_LegPar = CreaControllo<QPushButton>(this, "BitBtn3_LegPar", QStringLiteral("Leggi"));
  BitBtn4_SavPar = CreaControllo<QPushButton>(this, "BitBtn4_SavPar", QStringLiteral("Salva"));
  CheckBox8_CarPar = CreaControllo<QCheckBox>(
      this, "CheckBox8_CarPar", QStringLiteral("Carica e salva i parametri in modo automatico"));
  CheckBox11_Prcs =
      CreaControllo<QCheckBox>(this, "CheckBox11_Prcs", QStringLiteral("Anche percorso"));
  Label10 = CreaControllo<QPushButton>(this, "Label10", QStringLiteral("Inizializza"));
  Label10->setFlat(true);
  // --- Fields.
  StringGrid1 = new platform::Griglia(this, "StringGrid1", Modo == 1 ? 8 : 6, 2, 1, 1);
  StringGrid1->ImpostaModifica(true);
  GroupBox_Pos = CreaControllo<QGroupBox>(this, "GroupBox_Pos", QStringLiteral(" Posizioni "));
  StringGrid2 = new platform::Griglia(this, "StringGrid2", 3, RighePosizioni + 1, 1, 1);
  Button3 = CreaControllo<QPushButton>(this, "Button3", QStringLiteral("Leggi"));
  SpinEdit1_T = platform::CreaCasellaNumero(this, "SpinEdit1_T", 0, 999999, 1);
  Button2 = CreaControllo<QPushButton>(this, "Button2", QStringLiteral("Ricava posizione"));
  GroupBox1 = CreaControllo<QGroupBox>(this, "GroupBox1", QStringLiteral(" "));
  RichEdit1 = CreaControllo<QPlainTextEdit>(this, "RichEdit1");
  RichEdit1->setReadOnly(true);
  RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
  SpinEdit_r = platform::CreaCasellaNumero(this, "SpinEdit_r", 1, 99999999, 1);
  SpinEdit_c = platform::CreaCasellaNumero(this, "SpinEdit_c", 1, 99999, 1);
  Edit_RigaTxt = CreaControllo<QLineEdit>(this, "Edit_RigaTxt");
  Edit_RigaTxt->setReadOnly(true);
  Label_ColTxt = CreaControllo<QLabel>(this, "Label_ColTxt", QString());
  Button_Mod = CreaControllo<QPushButton>(this, "Button_Mod", QStringLiteral("Modifica"));
  Label_DaLeggere = CreaControllo<QLabel>(this, "Label_DaLeggere", QString());
  // --- Preview.
  StringGrid3 = new platform::Griglia(this, "StringGrid3", 2, 2, 1, 1);
  // The preview table stays hidden until VisualizzaInTabella has filled it. AggiornaVisibilita
  // offers the row range of CheckBox9 only while this grid is visible, so hiding the grid also
  // withholds the range.
  StringGrid3->setVisible(false);
  CheckBox5 =
      CreaControllo<QCheckBox>(this, "CheckBox5", QStringLiteral("Nome campi sulla prima riga"));
  CheckBox9 = CreaControllo<QCheckBox>(this, "CheckBox9", QString());
  SpinEdit3 = platform::CreaCasellaNumero(this, "SpinEdit3", 0, 99999999, 1);
  Label8 = CreaControllo<QLabel>(this, "Label8", QStringLiteral(" alla "));
  SpinEdit4 = platform::CreaCasellaNumero(this, "SpinEdit4", 0, 99999999, 1);
  CheckBox12 =
      CreaControllo<QCheckBox>(this, "CheckBox12", QStringLiteral("Visualizza solo i primi 1000"));
  CheckBox12->setToolTip(
      QStringLiteral("Indica se visualizzare in tabella solo i primi 1000 elementi"));
  CheckBox_Succ = CreaControllo<QCheckBox>(this, "CheckBox_Succ", QString());
  GroupBox_Cerca = CreaControllo<QGroupBox>(this, "GroupBox_Cerca", QStringLiteral(" Ricerca "));
  JvXPButton3 = CreaControllo<QPushButton>(this, "JvXPButton3", QStringLiteral("Inizio"));
  Button_succ = CreaControllo<QPushButton>(this, "Button_succ", QStringLiteral("Continua"));
  // "Continua" makes sense only after a search has found something, so it starts disabled and
  // takes its state from the result of each search.
  Button_succ->setEnabled(false);
  JvXPButton1 =
      CreaControllo<QPushButton>(this, "JvXPButton1", QStringLiteral("Visualizza in tabella"));
  // --- Pasted data.
  GroupBox_Memo = CreaControllo<QGroupBox>(
      this, "GroupBox_Memo", QStringLiteral(" Incollare i dati da importare in questo spazio "));
  Memo1 = CreaControllo<QPlainTextEdit>(this, "Memo1");
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Label21_App_rc = CreaControllo<QLabel>(this, "Label21_App_rc", QString());
  Label21_App_rc->setToolTip(QStringLiteral("Numero di colonne e righe incollate da impotare"));
  BitBtn2_AppAzz = CreaControllo<QPushButton>(this, "BitBtn2_AppAzz", QStringLiteral("Azzera"));
  BitBtn3_AppInc = CreaControllo<QPushButton>(this, "BitBtn3_AppInc", QStringLiteral("Incolla"));
  BitBtn4_AppSav = CreaControllo<QPushButton>(this, "BitBtn4_AppSav", QStringLiteral("Salva"));
  // --- Panel.
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Chiudi"));
  BitBtn2_Imp = CreaControllo<QPushButton>(this, "BitBtn2_Imp", QStringLiteral("Importa"));
  Edit3 = CreaControllo<QLineEdit>(this, "Edit3");
  Edit3->setReadOnly(true);
  Label6 = CreaControllo<QLabel>(this, "Label6", QString());
  JvXPButton2 = CreaControllo<QPushButton>(this, "JvXPButton2", QStringLiteral("?"));
  JvXPButton_iniz = CreaControllo<QPushButton>(this, "JvXPButton_iniz", QStringLiteral("Iniz."));
  JvXPButton_iniz->setToolTip(QStringLiteral(
      "Inizializza la tabella con i valori di default azzerando l’informazione sulla posizione "
      "dei campi"));
  JvXPButton_Lung = CreaControllo<QPushButton>(this, "JvXPButton_Lung", QStringLiteral("Lungh."));
  JvXPButton_Lung->setToolTip(QStringLiteral("Inizializza le Lunghezze e i nomi dei campi"));
  Button_OptCol = CreaControllo<QPushButton>(this, "Button_OptCol", QStringLiteral("Colonne"));
  Button_OptCol->setToolTip(QStringLiteral(
      "Consente di ottimizzare la larghezza delle colonne in base al loro contenuto"));
  Button_S_N = CreaControllo<QPushButton>(this, "Button_S_N", QStringLiteral("S/N"));
  Button_S_N->setToolTip(QStringLiteral(
      "Inserisce una \"S\" o una \"N\" a seconda se è stata definita la posizione o il valore di "
      "default da assegnare"));

  // Makes the fixed captions that no other method refers to, which is why they have no member. The
  // window is their first parent, so Qt deletes them with it.
  auto etichetta = [this](const char* t) { return new QLabel(QString::fromUtf8(t), this); };
  // Tab "Parametri Importazione".
  TabSheet1 = new QWidget(this);
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  LayoutPaginaScorrevole(
      TabSheet1,
      LayoutColonna({Label_Descr,
                     LayoutRiga({etichetta("Nome del file di testo da cui importare i dati"),
                                 Edit1_NfImp, Button1_NfImp}),
                     LayoutRiga({RadioGroup3, RadioGroup4_Del, RadioGroup5_Qu}),
                     LayoutRiga({RadioGroup1, GroupBox4_Ric, ComboBox1_Ric}),
                     LayoutRiga({CheckBox3, SpinEdit1, etichetta("righe"), Label_SpinEdit2,
                                 SpinEdit2, Elastico{}}),
                     LayoutRiga({CheckBox1, CheckBox2, CheckBox4, Elastico{}}),
                     LayoutRiga({CheckBox6, Button4, CheckBox7, Edit4, CheckBox13, Edit5, Edit6,
                                 CheckBox8, Elastico{}}),
                     LayoutRiga({CheckBox_Frase, CheckBox1_Iniz, Edit_Iniz1, CheckBox2_Cont,
                                 Edit_Cont2a, Edit_Cont2b, Edit_Cont2c}),
                     RadioGroup_Note,
                     LayoutRiga({etichetta("File parametri"), Edit2_NfPar, CheckBox10_Mod,
                                 BitBtn3_LegPar, BitBtn4_SavPar, Label10}),
                     LayoutRiga({CheckBox8_CarPar, CheckBox11_Prcs, Elastico{}}), Elastico{}}));
  // Tab "Campi".
  TabSheet2 = new QWidget(this);
  TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
  GroupBox_Pos->setLayout(
      LayoutColonna({LayoutRiga({Button3, SpinEdit1_T, Button2}), StringGrid2}));
  GroupBox1->setLayout(
      LayoutColonna({RichEdit1,
                     LayoutRiga({etichetta("Riga"), SpinEdit_r, etichetta("Colonna"), SpinEdit_c,
                                 Edit_RigaTxt, Button_Mod}),
                     Label_ColTxt}));
  auto* divisore = new QSplitter(Qt::Horizontal, TabSheet2);
  divisore->setObjectName(QStringLiteral("Splitter1"));
  divisore->addWidget(StringGrid1);
  divisore->addWidget(GroupBox_Pos);
  TabSheet2->setLayout(LayoutColonna({divisore, GroupBox1, Label_DaLeggere}));
  // Tab "Anteprima".
  TabSheet3 = new QWidget(this);
  TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
  GroupBox_Cerca->setLayout(LayoutRiga({JvXPButton3, Button_succ}));
  TabSheet3->setLayout(LayoutColonna(
      {LayoutRiga({JvXPButton1, CheckBox5, CheckBox12, CheckBox_Succ, GroupBox_Cerca, Elastico{}}),
       LayoutRiga({CheckBox9, SpinEdit3, Label8, SpinEdit4, Elastico{}}), StringGrid3}));
  // Tab "Incolla da appunti".
  TabSheet4 = new QWidget(this);
  TabSheet4->setObjectName(QStringLiteral("TabSheet4"));
  GroupBox_Memo->setLayout(LayoutColonna({Memo1}));
  TabSheet4->setLayout(LayoutColonna(
      {GroupBox_Memo,
       LayoutRiga({Label21_App_rc, Elastico{}, BitBtn2_AppAzz, BitBtn3_AppInc, BitBtn4_AppSav})}));
  // The order of the tabs is relied on by number elsewhere: AggiornaVisibilita hides index 2 when
  // there are no preview lines, and the tab-change handler treats index 1 as the fields page. A
  // tab inserted before these needs both places changed.
  PageControl1->addTab(TabSheet1, QStringLiteral("Parametri Importazione"));
  PageControl1->addTab(TabSheet2, QStringLiteral("Campi"));
  PageControl1->addTab(TabSheet3, QStringLiteral("Anteprima"));
  PageControl1->addTab(TabSheet4, QStringLiteral("Incolla da appunti"));
  auto* pannello =
      Contenitore(LayoutRiga({JvXPButton2, JvXPButton_iniz, JvXPButton_Lung, Button_OptCol,
                              Button_S_N, Edit3, Label6, Elastico{}, BitBtn2_Imp, BitBtn1}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(this, {PageControl1, pannello});
  resize(1100, 700);
  MantieniGeometria();
  // The defaults are written before any handler is connected, so filling the controls here does
  // not start a preview or a refresh while the window is half built. The search list is still
  // empty at this point, and its index therefore stays at -1.
  ImpostaParametri(ParametriImportazione{});

  // --- Handlers.
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn2_Imp, &QPushButton::clicked, this, &TFormImpTxt::BitBtn2_ImpClick);
  connect(Button1_NfImp, &QPushButton::clicked, this, &TFormImpTxt::Button1_NfImpClick);
  // editingFinished comes when the user presses Enter or leaves the box, so the file is not read
  // again at each keystroke. It does not follow a setText, which is why methods that set the file
  // name from code make the same three calls themselves.
  connect(Edit1_NfImp, &QLineEdit::editingFinished, this, [this] {
    CaricaAnteprima();
    AggiornaDaLeggere();
    AggiornaVisibilita();
  });
  // Follows every change of the text, including one made from code, so that the save button
  // appears or disappears as soon as the name becomes filled or blank.
  connect(Edit2_NfPar, &QLineEdit::textChanged, this, [this] { AggiornaVisibilita(); });
  connect(Edit2_NfPar, &QLineEdit::editingFinished, this, [this] {
    CaricaAnteprima();
    AggiornaDaLeggere();
    AggiornaVisibilita();
  });
  // Another line number means another line of field names, so the positions panel is read again
  // and the names shown in the field grid are rebuilt from it. The order matters because
  // AggiornaNomiCampi uses the list that LeggiNomiCampi leaves in nomiFile_.
  connect(SpinEdit1_T, &QSpinBox::valueChanged, this, [this] {
    LeggiNomiCampi();
    AggiornaNomiCampi();
  });
  // The position and length of the divisor changed: the multiplier is shown as a number.
  auto riformattaMoltiplicatore = [this] {
    // A multiplier that cannot be read as a number is left as typed, and a blank one stays blank
    // instead of turning into a zero. The connections use textEdited, so only typing by the user
    // sets this off, not a setText while parameters are loaded.
    bool errore = false;
    const double v = ConvertiRealeFlag(Edit4->text(), 30, errore);
    if (!errore && TestoNonVuoto(Edit4->text())) Edit4->setText(FormattaNumero(30, false, v));
  };
  connect(Edit5, &QLineEdit::textEdited, this, riformattaMoltiplicatore);
  connect(Edit6, &QLineEdit::textEdited, this, riformattaMoltiplicatore);
  for (platform::GruppoRadio* g : {RadioGroup1, RadioGroup3, RadioGroup4_Del, RadioGroup_Note})
    connect(g, &platform::GruppoRadio::Cliccato, this, [this] {
      // The third column means a field number in a delimited line but a starting character in a
      // fixed-width one, so its heading follows the layout.
      StringGrid1->ImpostaCella(
          ColImpPosizione, 0,
          RadioGroup3->ItemIndex() == 1 ? QStringLiteral("Da car.") : QStringLiteral("Posiz."));
      AggiornaVisibilita();
      AggiornaDaLeggere();
    });
  for (QCheckBox* c : {CheckBox4, CheckBox1_Iniz, CheckBox2_Cont})
    connect(c, &QCheckBox::clicked, this, [this, c] {
      // Of these three boxes only the preview one decides whether the file is read at all. The
      // other two merely show or hide the filter texts, so the file is not read again for them.
      if (c == CheckBox4) {
        CaricaAnteprima();
        AggiornaDaLeggere();
      }
      AggiornaVisibilita();
    });
  connect(GroupBox4_Ric, &platform::GruppoRadio::Cliccato, this, [this] {
    ImpostaMetelSenzaApplicare();
    AggiornaVisibilita();
  });
  connect(CheckBox6, &QCheckBox::clicked, this, [this] { ImpostaMetelSenzaApplicare(); });
  connect(Button4, &QPushButton::clicked, this, &TFormImpTxt::Button4Click);
  connect(CheckBox_Frase, &QCheckBox::clicked, this, [this] {
    // The line filter and the row range exclude each other, so switching the filter on clears the
    // range. LeggiParametri applies the same rule when it computes Intervallo.
    if (CheckBox_Frase->isChecked()) CheckBox9->setChecked(false);
    AggiornaVisibilita();
  });
  connect(CheckBox3, &QCheckBox::clicked, this, [this] { AggiornaDaLeggere(); });
  for (QSpinBox* s : {SpinEdit1, SpinEdit2, SpinEdit3, SpinEdit4})
    connect(s, &QSpinBox::editingFinished, this, [this] { AggiornaDaLeggere(); });
  // Tidies a whole-number box once editing ends. Blank text counts as 0, while text that is not a
  // whole number stays as typed so the user can see and correct it.
  auto formattaIntero = [](QLineEdit* e) {
    bool ok = true;
    const QString t = e->text().trimmed();
    const int v = t.isEmpty() ? 0 : t.toInt(&ok);
    if (ok) e->setText(InteroTestoVuoto(v));
  };
  // The helper is a local of the constructor and is gone when the constructor returns, so the
  // connected lambda has to hold a copy. Capturing it by reference would leave the handler with a
  // dangling reference.
  connect(Edit5, &QLineEdit::editingFinished, this, [=, this] { formattaIntero(Edit5); });
  connect(Edit6, &QLineEdit::editingFinished, this, [=, this] { formattaIntero(Edit6); });
  connect(BitBtn3_LegPar, &QPushButton::clicked, this, &TFormImpTxt::BitBtn3_LegParClick);
  connect(BitBtn4_SavPar, &QPushButton::clicked, this, &TFormImpTxt::BitBtn4_SavParClick);
  connect(Label10, &QPushButton::clicked, this,
          [this] { Edit2_NfPar->setText(NomeFileArchivioCap(Archivio)); });
  connect(CheckBox10_Mod, &QCheckBox::clicked, this, [this] { AggiornaVisibilita(); });
  connect(Button3, &QPushButton::clicked, this, [this] {
    LeggiNomiCampi();
    AggiornaNomiCampi();
  });
  connect(Button2, &QPushButton::clicked, this, &TFormImpTxt::RicavaPosizioni);
  connect(StringGrid1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this] { CellaCompletata(StringGrid1->currentColumn(), StringGrid1->currentRow()); });
  connect(SpinEdit_r, &QSpinBox::valueChanged, this, &TFormImpTxt::SpinEdit_rChange);
  connect(SpinEdit_c, &QSpinBox::valueChanged, this, &TFormImpTxt::SpinEdit_rChange);
  connect(Button_Mod, &QPushButton::clicked, this, [this] {
    // The lines held in Righe are read again only when the text window returns true, since
    // otherwise the preview already loaded is kept.
    if (VisualizzaTesto(QStringLiteral("Archivio da importare"), Edit1_NfImp->text().trimmed(),
                        true, false, true, true, true)) {
      CaricaAnteprima();
      AggiornaDaLeggere();
    }
  });
  connect(JvXPButton1, &QPushButton::clicked, this, [this] {
    // The table is built first and the parameters are saved afterwards, under the same condition
    // as after a run: automatic loading is on and a parameter file is named. The settings are read
    // again after the call because VisualizzaInTabella resets the row range.
    VisualizzaInTabella();
    const ParametriImportazione p = LeggiParametri();
    if (p.CaricaAuto && TestoNonVuoto(p.NomeFileParametri)) SaveParImp(p, LeggiTabella());
  });
  connect(JvXPButton3, &QPushButton::clicked, this, [this] {
    Button_succ->setEnabled(
        CercaFraseGriglia(true, *StringGrid3, 1, std::max(StringGrid3->rowCount() - 1, 1)));
  });
  connect(Button_succ, &QPushButton::clicked, this, [this] {
    Button_succ->setEnabled(
        CercaFraseGriglia(false, *StringGrid3, 1, std::max(StringGrid3->rowCount() - 1, 1)));
  });
  connect(CheckBox9, &QCheckBox::clicked, this, [this] { AggiornaVisibilita(); });
  connect(BitBtn3_AppInc, &QPushButton::clicked, this, &TFormImpTxt::BitBtn3_AppIncClick);
  connect(BitBtn2_AppAzz, &QPushButton::clicked, this, &TFormImpTxt::BitBtn2_AppAzzClick);
  connect(BitBtn4_AppSav, &QPushButton::clicked, this, &TFormImpTxt::BitBtn4_AppSavClick);
  connect(JvXPButton_iniz, &QPushButton::clicked, this, [this] { InizializzaTabellaCampi(); });
  connect(JvXPButton_Lung, &QPushButton::clicked, this, &TFormImpTxt::JvXPButton_LungClick);
  connect(Button_S_N, &QPushButton::clicked, this, &TFormImpTxt::Button_S_NClick);
  connect(Button_OptCol, &QPushButton::clicked, this, [this] {
    OttimizzaColonne = !OttimizzaColonne;
    if (OttimizzaColonne) StringGrid1->resizeColumnsToContents();
  });
  connect(JvXPButton2, &QPushButton::clicked, this,
          [this] { ApriHelp(PaginaAiutoImport(Archivio, Modo)); });
  // Visibility is worked out again at each tab change because isVisibleTo does not count a widget
  // whose page is hidden, and a tab widget hides the pages that are not current. The combo box and
  // row range tested that way would otherwise keep the state worked out for the previous page.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int indice) {
    AggiornaVisibilita();
    const bool campi = indice == 1;
    for (QPushButton* b : {JvXPButton_iniz, JvXPButton_Lung, Button_OptCol, Button_S_N})
      b->setVisible(campi);
    if (campi && GroupBox_Pos->isVisibleTo(this)) {
      if (SpinEdit1_T->value() <= 0)
        SpinEdit1_T->setValue(std::max(1, CheckBox3->isChecked() ? SpinEdit1->value() : 0));
      LeggiNomiCampi();
      AggiornaNomiCampi();
    }
  });
}

void TFormImpTxt::FormShow() {
  ImpostaAspettoGriglia(*StringGrid1);
  ImpostaAspettoGriglia(*StringGrid2);
  ImpostaAspettoGriglia(*StringGrid3);
  StringGrid1->resizeColumnsToContents();
}

// --- Settings and table ------------------------------------------------------------------

ParametriImportazione TFormImpTxt::LeggiParametri() const {
  // Takes a snapshot of the controls, so later changes in the window do not affect a record
  // already handed to the engine. A radio group with nothing chosen gives -1, which is raised to 0
  // so that the first choice applies. The search field is not raised, because -1 there means that
  // no field is chosen.
  ParametriImportazione p;
  p.Modo = Modo;
  p.NomeFileDati = Edit1_NfImp->text().trimmed();
  p.Importare = std::max(RadioGroup1->ItemIndex(), 0);
  p.Ricerca = std::max(GroupBox4_Ric->ItemIndex(), 0);
  p.Formato = std::max(RadioGroup3->ItemIndex(), 0);
  p.Delimitatore = std::max(RadioGroup4_Del->ItemIndex(), 0);
  p.RigheDaSaltare = SpinEdit1->value();
  p.CampiPerRecord = SpinEdit2->value();
  p.ConfermaOgni = CheckBox2->isChecked();
  p.Salta = CheckBox3->isChecked();
  p.Anteprima = CheckBox4->isChecked();
  p.NomiPrimaRiga = CheckBox5->isChecked();
  p.Metel = CheckBox6->isChecked();
  p.Moltiplica = CheckBox7->isChecked();
  p.Moltiplicatore = Edit4->text();
  p.CaricaAuto = CheckBox8_CarPar->isChecked();
  p.Successione = CheckBox_Succ->isChecked();
  p.Qualificatore = std::max(RadioGroup5_Qu->ItemIndex(), 0);
  p.Dividi = CheckBox13->isChecked();
  p.DivisorePosizione = Edit5->text();
  p.DivisoreLunghezza = Edit6->text();
  p.PulisciPrezzi = CheckBox8->isChecked();
  p.Filtro = CheckBox_Frase->isChecked();
  p.Iniziano = Edit_Iniz1->text();
  p.Contengono = CheckBox2_Cont->isChecked();
  p.InizianoOk = CheckBox1_Iniz->isChecked();
  p.Contiene = {Edit_Cont2a->text(), Edit_Cont2b->text(), Edit_Cont2c->text()};
  p.Note = std::max(RadioGroup_Note->ItemIndex(), 0);
  p.CampoRicerca = ComboBox1_Ric->currentIndex();
  p.Monitora = CheckBox1->isChecked();
  // A range ticked earlier has no effect while the line filter is on, even if the hidden box is
  // still checked.
  p.Intervallo = CheckBox9->isChecked() && !CheckBox_Frase->isChecked();
  p.RigaDa = SpinEdit3->value();
  p.RigaA = SpinEdit4->value();
  p.NomeFileParametri = Edit2_NfPar->text().trimmed();
  p.AnchePercorso = CheckBox11_Prcs->isChecked();
  return p;
}

// Writes a settings record into the controls. The mode and the row range (Intervallo, RigaDa,
// RigaA) are left out, so loading a parameter file does not disturb a range chosen in the window.
// The visibility and METEL locks that depend on these values are not fully brought up to date
// here; callers follow with the refresh methods.
void TFormImpTxt::ImpostaParametri(const ParametriImportazione& p) {
  Edit1_NfImp->setText(p.NomeFileDati);
  RadioGroup1->ImpostaItemIndex(p.Importare);
  GroupBox4_Ric->ImpostaItemIndex(p.Ricerca);
  RadioGroup3->ImpostaItemIndex(p.Formato);
  RadioGroup4_Del->ImpostaItemIndex(p.Delimitatore);
  SpinEdit1->setValue(p.RigheDaSaltare);
  SpinEdit2->setValue(p.CampiPerRecord);
  CheckBox2->setChecked(p.ConfermaOgni);
  CheckBox3->setChecked(p.Salta);
  CheckBox4->setChecked(p.Anteprima);
  CheckBox5->setChecked(p.NomiPrimaRiga);
  CheckBox6->setChecked(p.Metel);
  CheckBox7->setChecked(p.Moltiplica);
  Edit4->setText(p.Moltiplicatore);
  CheckBox8_CarPar->setChecked(p.CaricaAuto);
  CheckBox_Succ->setChecked(p.Successione);
  RadioGroup5_Qu->ImpostaItemIndex(p.Qualificatore);
  CheckBox13->setChecked(p.Dividi);
  Edit5->setText(p.DivisorePosizione);
  Edit6->setText(p.DivisoreLunghezza);
  CheckBox8->setChecked(p.PulisciPrezzi);
  CheckBox_Frase->setChecked(p.Filtro);
  Edit_Iniz1->setText(p.Iniziano);
  CheckBox2_Cont->setChecked(p.Contengono);
  CheckBox1_Iniz->setChecked(p.InizianoOk);
  Edit_Cont2a->setText(p.Contiene[0]);
  Edit_Cont2b->setText(p.Contiene[1]);
  Edit_Cont2c->setText(p.Contiene[2]);
  RadioGroup_Note->ImpostaItemIndex(p.Note);
  // The index is limited to the entries present. With 20 fields a stored 25 becomes 19, and with
  // an empty list the limits are both -1, so the result is "no choice" and std::clamp still
  // receives a valid pair.
  ComboBox1_Ric->setCurrentIndex(std::clamp(p.CampoRicerca, -1, ComboBox1_Ric->count() - 1));
  CheckBox1->setChecked(p.Monitora);
  Edit2_NfPar->setText(p.NomeFileParametri);
  CheckBox11_Prcs->setChecked(p.AnchePercorso);
}

TabellaCampiImport TFormImpTxt::LeggiTabella() const {
  // Builds the record from the grid, header row included. The names on screen may carry file names
  // added by AggiornaNomiCampi, such as "Codice - <COD>", so they are replaced at the end by the
  // archive's own names. Without that step the added text would reach the engine and the saved
  // parameters.
  StringGrid1->ConcludiModifica();
  TabellaCampiImport t;
  t.colonne = StringGrid1->columnCount();
  for (int r = 0; r < StringGrid1->rowCount(); ++r) {
    QStringList riga;
    for (int c = 0; c < t.colonne; ++c) {
      QString v = StringGrid1->Cella(c, r);
      // The two yes/no columns are normalised, so " s" typed by hand arrives as "S". Row 0 is left
      // alone because it holds the headings, and in update mode the loop ends before column 6.
      if (r > 0 && (c == ColImpLeggi || c == ColImpInizializza)) v = MaiuscoloAscii(v.trimmed());
      riga << v;
    }
    t.righe.push_back(riga);
  }
  // The names carry the file field names of the positions panel: the table keeps the
  // archive's names.
  for (int r = 1; r < t.Righe() && Archivio && r <= Archivio->Arita; ++r)
    t.ImpostaCella(ColImpNome, r, Archivio->DatiCampi[std::size_t(r)].NomeCampo);
  return t;
}

// Resizes the grid to fit the table and then writes all its cells, headings included. At least two
// rows are kept, the fixed heading row and one data row, even when the table is smaller. Names
// extended with file names are overwritten by those in the table, so callers that want the
// extended form have to call AggiornaNomiCampi afterwards.
void TFormImpTxt::ScriviTabella(const TabellaCampiImport& t) {
  platform::AggiornamentoGriglia blocco(*StringGrid1);
  StringGrid1->setColumnCount(t.colonne);
  StringGrid1->setRowCount(std::max(t.Righe(), 2));
  for (int r = 0; r < t.Righe(); ++r)
    for (int c = 0; c < t.colonne; ++c) StringGrid1->ImpostaCella(c, r, t.Cella(c, r));
}

// Sets the texts that depend on the mode and rebuilds the field grid from the archive, which
// discards positions and values entered so far. It also fills the search list and the headings and
// row numbers of the positions panel. A null archive is tolerated by the loop here, which then
// adds no search fields.
void TFormImpTxt::InizializzaTabellaCampi() {
  const QString plurale = NomeElementiArchivio(Archivio);
  const bool importa = Modo == 1;
  setWindowTitle(PrefissoFinestre +
                 (importa ? QStringLiteral("Importa Nuovi ") : QStringLiteral("Aggiorna Dati ")) +
                 plurale);
  Label_Descr->setText(
      importa ? QStringLiteral("Consente di importare ") + plurale +
                    QStringLiteral(" da un file di testo")
              : QStringLiteral("Consente di aggiornare i dati degli elementi ricercati "
                               "leggendoli da un file di testo"));
  BitBtn2_Imp->setText(importa ? QStringLiteral("Importa") : QStringLiteral("Aggiorna"));
  CheckBox_Succ->setText(importa ? QStringLiteral("Importa in successione")
                                 : QStringLiteral("Aggiorna in successione"));
  CheckBox_Succ->setToolTip(
      importa ? QStringLiteral("Consente di importare in successione senza uscire dalla "
                               "finestra d'importazione")
              : QStringLiteral("Consente di aggiornare in successione senza uscire"));
  CheckBox9->setText(importa ? QStringLiteral("Per l'importazione utilizza solo le righe dalla")
                             : QStringLiteral("Per l'aggiornamento utilizza solo le righe dalla"));
  // The qualifier is needed because the member of the same name hides the free function that
  // builds the table.
  ScriviTabella(qo::InizializzaTabellaCampi(Archivio, Modo, std::max(RadioGroup3->ItemIndex(), 0)));
  // Clearing the list loses its selection, so the index is kept and put back, limited to the new
  // number of entries. Entry 0 corresponds to field row 1.
  const int indice = ComboBox1_Ric->currentIndex();
  ComboBox1_Ric->clear();
  for (int r = 1; Archivio && r <= std::min(Archivio->Arita, MaxCampiArchivio); ++r)
    ComboBox1_Ric->addItem(Archivio->DatiCampi[std::size_t(r)].NomeCampo);
  ComboBox1_Ric->setCurrentIndex(std::min(indice, ComboBox1_Ric->count() - 1));
  StringGrid2->setRowCount(RighePosizioni + 1);
  StringGrid2->ImpostaCella(0, 0, QStringLiteral("Pos."));
  StringGrid2->ImpostaCella(1, 0, QStringLiteral("Nome campo"));
  StringGrid2->ImpostaCella(2, 0, QStringLiteral("Contenuto"));
  for (int r = 1; r <= RighePosizioni; ++r) StringGrid2->ImpostaCella(0, r, QString::number(r));
  ImpostaMetelSenzaApplicare();
  AggiornaVisibilita();
}

// Brings the window to its opening state. The table and the search list have to exist before the
// parameters are loaded: loading keeps the table's rows and columns and drops cells beyond them,
// and ImpostaParametri limits the search index to the entries present. A filled parameter name
// turns automatic loading on, a blank one turns it off and leaves the defaults.
void TFormImpTxt::PreparaApertura(const QString& parametriRicordati) {
  InizializzaTabellaCampi();
  Edit2_NfPar->setText(parametriRicordati);
  CheckBox8_CarPar->setChecked(TestoNonVuoto(parametriRicordati));
  if (CheckBox8_CarPar->isChecked()) CaricaParametri();
  // Price multiplier and divisor belong to article archives. A parameter file may have filled
  // them, so they are emptied here for other archives, where the boxes are hidden and the user
  // could not clear them.
  if (!ArchivioTipoArticoli(Archivio))
    for (QLineEdit* e : {Edit4, Edit5, Edit6}) e->clear();
  ImpostaMetelSenzaApplicare();
  PageControl1->setCurrentIndex(0);
  CheckBox10_Mod->setChecked(false);
  AggiornaVisibilita();
}

// Gives the name to hand to PreparaApertura next time. With automatic loading off the result is
// empty, and an empty name makes PreparaApertura leave the box unchecked, so the choice survives
// from one opening to the next.
QString TFormImpTxt::ParametriDaRicordare() const {
  return CheckBox8_CarPar->isChecked() ? Edit2_NfPar->text().trimmed() : QString();
}

// Brings the METEL and price controls into line with the archive kind and the METEL box, without
// touching the field table or the other settings. The button that applies the preset shows while
// the box is off, and the box itself while it is on, so unticking it brings the button back. While
// METEL is on, the layout and the number of lines to skip are locked because the preset fixes
// them.
void TFormImpTxt::ImpostaMetelSenzaApplicare() {
  const bool articoli = ArchivioTipoArticoli(Archivio);
  if (!articoli) {
    for (QCheckBox* c : {CheckBox6, CheckBox7, CheckBox13, CheckBox8}) c->setChecked(false);
  }
  CheckBox6->setVisible(articoli && CheckBox6->isChecked());
  Button4->setVisible(articoli && !CheckBox6->isChecked());
  for (QWidget* w :
       std::initializer_list<QWidget*>{CheckBox7, Edit4, CheckBox13, Edit5, Edit6, CheckBox8})
    w->setVisible(articoli);
  const bool metel = articoli && CheckBox6->isChecked();
  RadioGroup3->setEnabled(!metel);
  CheckBox3->setEnabled(!metel);
  SpinEdit1->setEnabled(!metel);
}

void TFormImpTxt::Button4Click() {
  ParametriImportazione p = LeggiParametri();
  TabellaCampiImport t = LeggiTabella();
  // The preset works on copies, so a refusal leaves the window as it was.
  if (!qo::ImpostaListinoMetel(Archivio, p, t)) return;
  ImpostaParametri(p);
  SpinEdit_r->setValue(1);
  ScriviTabella(t);
  // Has to come after ImpostaParametri, since it reads the METEL box which that call has just set.
  ImpostaMetelSenzaApplicare();
  AggiornaVisibilita();
  AggiornaDaLeggere();
}

// The one place where the visibility of most controls is decided, from a fresh reading of the
// settings. It can be called repeatedly and does not read the data file. Lines that ask
// isVisibleTo depend on visibility set earlier, so their order matters: GroupBox4_Ric before the
// search list, and CheckBox9 before the range boxes.
void TFormImpTxt::AggiornaVisibilita() {
  const ParametriImportazione p = LeggiParametri();
  const bool delimitato = p.Formato == 0;
  BitBtn2_Imp->setVisible(TestoNonVuoto(p.NomeFileDati));
  BitBtn4_SavPar->setVisible(TestoNonVuoto(p.NomeFileParametri));
  RadioGroup1->setVisible(Modo == 1);
  GroupBox4_Ric->setVisible(Modo == 0 || p.Importare == 0);
  RadioGroup4_Del->setVisible(delimitato);
  RadioGroup5_Qu->setVisible(delimitato);
  GroupBox1->setVisible(p.Anteprima);
  GroupBox_Pos->setVisible(delimitato && p.Anteprima && RigheAnteprima > 0);
  RadioGroup_Note->setVisible(p.NoteVisibili());
  // One number box serves two purposes that cannot occur together. With "invio" it holds the
  // fields per record, and NoteVisibili is then false; with another delimiter it holds the
  // position of the notes and appears only when a notes option is chosen. The caption follows the
  // same test.
  const bool spin2 = delimitato && (p.Delimitatore == DelimitatoreInvio || p.NoteAttive());
  SpinEdit2->setVisible(spin2);
  Label_SpinEdit2->setVisible(spin2);
  Label_SpinEdit2->setText(
      p.NoteVisibili() ? QStringLiteral("Posizione delle Note sul file")
                       : QStringLiteral("Numero di campi che compongono un record su disco"));
  StringGrid1->ImpostaCella(ColImpPosizione, 0,
                            delimitato ? QStringLiteral("Posiz.") : QStringLiteral("Da car."));
  PageControl1->setTabVisible(2, RigheAnteprima > 0);
  CheckBox1_Iniz->setVisible(p.Filtro);
  CheckBox2_Cont->setVisible(p.Filtro);
  Edit_Iniz1->setVisible(p.Filtro && p.InizianoOk);
  for (QLineEdit* e : {Edit_Cont2a, Edit_Cont2b, Edit_Cont2c})
    e->setVisible(p.Filtro && p.Contengono);
  ComboBox1_Ric->setVisible(GroupBox4_Ric->isVisibleTo(this) && p.Ricerca == 3);
  // The parameter name is protected against accidental changes until "Modifica" is ticked, which
  // also brings out the buttons and boxes for loading. Saving does not depend on it and needs only
  // a filled name.
  const bool modifica = CheckBox10_Mod->isChecked();
  Edit2_NfPar->setReadOnly(!modifica);
  for (QWidget* w :
       std::initializer_list<QWidget*>{BitBtn3_LegPar, CheckBox8_CarPar, CheckBox11_Prcs, Label10})
    w->setVisible(modifica);
  // isVisibleTo tells whether the widget would show if the window did, so the test also works
  // before the window opens, when isVisible would be false for everything in it.
  CheckBox9->setVisible(StringGrid3->isVisibleTo(this) && !p.Filtro);
  for (QWidget* w : std::initializer_list<QWidget*>{SpinEdit3, Label8, SpinEdit4})
    w->setVisible(CheckBox9->isVisibleTo(this) && CheckBox9->isChecked());
}

// --- Preview -----------------------------------------------------------------------------

void TFormImpTxt::CaricaAnteprima() {
  const ParametriImportazione p = LeggiParametri();
  // The old lines go first, so with the preview switched off, a blank name or a missing file the
  // window ends up with zero lines and no message. A file that exists but cannot be read does give
  // a message. The method ends by refreshing the single-line view, which reads the same list.
  Righe.clear();
  RichEdit1->clear();
  if (TestoNonVuoto(p.NomeFileDati) && p.Anteprima && platform::EsisteFile(p.NomeFileDati)) {
    QString errore;
    if (LeggiFileTestoImport(p.NomeFileDati, Righe, errore))
      RichEdit1->setPlainText(Righe.join(u'\n'));
    else
      MostraErrore(errore);
    GroupBox1->setTitle(u' ' + p.NomeFileDati + u' ');
  }
  RigheAnteprima = int(Righe.size());
  RicaricaAnteprima = false;
  Button_Mod->setVisible(RigheAnteprima > 0);
  const bool grande = MotoreImportazione::FileGrande(RigheAnteprima);
  // The limit of 1000 rows is offered for large files, those above 3000 lines. It is unticked for
  // smaller ones because the hidden box would still cut the next preview table short.
  if (!grande) CheckBox12->setChecked(false);
  CheckBox12->setVisible(grande);
  SpinEdit_rChange();
}

// Estimates how many elements the file holds. With "invio" and 8 fields per record, 100 lines less
// 4 skipped give 96 / 8 = 12; a field count of 0 gives no estimate, which also avoids a division
// by zero. The line filter and the row range are not taken into account, so the run may process
// fewer.
void TFormImpTxt::AggiornaDaLeggere() {
  const ParametriImportazione p = LeggiParametri();
  int n = std::max(RigheAnteprima, 0);
  if (p.Salta) n -= p.RigheDaSaltare;
  if (p.Formato == 0 && p.Delimitatore == DelimitatoreInvio)
    n = p.CampiPerRecord > 0 ? n / p.CampiPerRecord : 0;
  Label_DaLeggere->setText(n > 0 ? QString::number(n) + u' ' + NomeElementiArchivio(Archivio) +
                                       QStringLiteral(" da leggere")
                                 : QString());
}

// Shows the chosen line whole and then, after ">", up to 99 characters starting at the chosen
// column, which helps to find the starting character of a fixed-width field. Both numbers count
// from 1. A line beyond the end gives empty text, and a column beyond the line leaves just the
// ">".
void TFormImpTxt::SpinEdit_rChange() {
  const int r = SpinEdit_r->value();
  const QString riga = r >= 1 && r <= Righe.size() ? Righe.at(r - 1) : QString();
  Edit_RigaTxt->setText(riga);
  Label_ColTxt->setText(u'>' + riga.mid(SpinEdit_c->value() - 1, 99));
}

void TFormImpTxt::LeggiNomiCampi() {
  // After a run the text held by the preview is out of date, and the file is read again here, when
  // its content is actually needed.
  if (RicaricaAnteprima) CaricaAnteprima();
  const ParametriImportazione p = LeggiParametri();
  const QString sep = SeparatoreImport(p);
  const QChar q = CarattereQualificatore(p);
  platform::AggiornamentoGriglia blocco(*StringGrid2);
  LettoreRecordImport lettore(Righe, p, std::max(SpinEdit1_T->value(), 1) - 1);
  QString nomi;
  QString valori;
  lettore.Prossimo(nomi);
  lettore.Prossimo(valori);
  // The list is rebuilt with one entry for each of the 300 positions, blank where the line has
  // fewer fields. Entry 0 is therefore position 1, and a non-empty list tells the other methods
  // that the names have been read.
  nomiFile_.clear();
  for (int n = 1; n <= RighePosizioni; ++n) {
    const QString nome = EstraiCampoDelimitato(nomi, n, sep, q);
    nomiFile_ << nome;
    StringGrid2->ImpostaCella(0, n, QString::number(n));
    StringGrid2->ImpostaCella(1, n, nome);
    StringGrid2->ImpostaCella(2, n, EstraiCampoDelimitato(valori, n, sep, q));
  }
  // Marks the positions already assigned to an archive field with "<", for example "5<". The loop
  // above has just rewritten the plain numbers, which removes the marks of earlier assignments. A
  // joined position such as "3+5" is not a single number and gets no mark.
  for (int r = 1; r < StringGrid1->rowCount(); ++r) {
    bool ok = false;
    const int pos = StringGrid1->Cella(ColImpPosizione, r).trimmed().toInt(&ok);
    if (ok && pos >= 1 && pos <= RighePosizioni)
      StringGrid2->ImpostaCella(0, pos, QString::number(pos) + u'<');
  }
}

// Shows beside each archive name the file fields assigned to it. A position of "2+4" is split at
// the plus sign, so "Nome" may become "Nome - <COGNOME> - <NOME>". It starts again from the
// archive's name at each call, so repeated calls do not pile up additions. Positions outside the
// list or with a blank file name add nothing.
void TFormImpTxt::AggiornaNomiCampi() {
  for (int r = 1; r < StringGrid1->rowCount() && Archivio && r <= Archivio->Arita; ++r) {
    QString nome = Archivio->DatiCampi[std::size_t(r)].NomeCampo;
    for (const QString& parte : StringGrid1->Cella(ColImpPosizione, r).split(u'+')) {
      bool ok = false;
      const int pos = parte.trimmed().toInt(&ok);
      if (ok && pos >= 1 && pos <= nomiFile_.size() && TestoNonVuoto(nomiFile_.at(pos - 1)))
        nome += QStringLiteral(" - <") + nomiFile_.at(pos - 1) + u'>';
    }
    StringGrid1->ImpostaCella(ColImpNome, r, nome);
  }
}

// Checks and tidies a cell after editing; the heading row is ignored. The lengths, and the
// positions in fixed-width layout, have to be whole numbers, with blank read as 0. In delimited
// layout the position is not checked here, because it may be a joined one such as "2+4".
void TFormImpTxt::CellaCompletata(int colonna, int riga) {
  if (riga < 1 || riga >= StringGrid1->rowCount()) return;
  // "+" copies the cell above, "++n" the cell of data row n; other text is cleaned and trimmed.
  CompletaCellaIndicata(*StringGrid1, colonna, riga, 1);
  const QString testo = StringGrid1->Cella(colonna, riga);
  const bool fissa = RadioGroup3->ItemIndex() == 1;
  if (colonna == ColImpLunghezza || (colonna == ColImpPosizione && fissa)) {
    bool ok = true;
    const int v = testo.trimmed().isEmpty() ? 0 : testo.trimmed().toInt(&ok);
    // The wrong text stays in the cell after the message, so the user can correct it.
    if (!ok)
      MostraErrore(QStringLiteral("Valore numerico errato (") + testo + u')');
    else
      StringGrid1->ImpostaCella(colonna, riga, InteroTestoVuoto(v));
  } else if (colonna == ColImpLeggi || colonna == ColImpInizializza) {
    StringGrid1->ImpostaCella(colonna, riga, MaiuscoloAscii(testo.trimmed()));
  }
  // A new position changes the marks in the positions panel and the file names beside the archive
  // names. Both are refreshed only if the file's names have been read before.
  if (colonna == ColImpPosizione && !nomiFile_.isEmpty()) {
    LeggiNomiCampi();
    AggiornaNomiCampi();
  }
}

// Assigns positions by comparing the file's field names with the archive's, ignoring surrounding
// blanks and the case of ASCII letters. Positions already in the grid are cleared first, including
// those typed by hand. In each pass a file name goes to the first row that matches: if the third
// name is "codice", a field called "Codice Articolo" can receive position 3 in the second pass.
void TFormImpTxt::RicavaPosizioni() {
  if (nomiFile_.isEmpty() || TestoVuoto(nomiFile_.value(0))) LeggiNomiCampi();
  // A null archive gives 0 rows to compare, which keeps the helper below from being called with no
  // archive.
  const int campi = Archivio ? std::min(Archivio->Arita, StringGrid1->rowCount() - 1) : 0;
  for (int r = 1; r < StringGrid1->rowCount(); ++r)
    StringGrid1->ImpostaCella(ColImpPosizione, r, QString());
  auto nomeArchivio = [this](int r) {
    return MaiuscoloAscii(Archivio->DatiCampi[std::size_t(r)].NomeCampo.trimmed());
  };
  // Equal names first, then an archive name that contains the file's name.
  for (int passo = 0; passo < 2; ++passo)
    for (int n = 1; n <= nomiFile_.size(); ++n) {
      const QString nome = MaiuscoloAscii(nomiFile_.at(n - 1).trimmed());
      // A blank name has to be passed over, because any text contains the empty string and the
      // second pass would assign the blank column to the first field.
      if (nome.isEmpty()) continue;
      for (int r = 1; r <= campi; ++r) {
        const bool uguale = passo == 0 ? nomeArchivio(r) == nome : nomeArchivio(r).contains(nome);
        if (!uguale) continue;
        StringGrid1->ImpostaCella(ColImpPosizione, r, QString::number(n));
        break;
      }
    }
  LeggiNomiCampi();
  AggiornaNomiCampi();
}

// Fills the preview table with the values the engine extracts under the current settings, without
// changing the archive fields shown in the grid. If the engine cannot use a setting it has already
// given its message, and the old table stays in place. Each row starts with the line number,
// followed by one value per archive field.
void TFormImpTxt::VisualizzaInTabella() {
  if (RicaricaAnteprima) CaricaAnteprima();
  const ParametriImportazione p = LeggiParametri();
  const TabellaCampiImport t = LeggiTabella();
  MotoreImportazione motore(Archivio, p, t);
  if (!motore.PreparaImportazione()) return;
  const bool grande = MotoreImportazione::FileGrande(RigheAnteprima);
  if (grande) ApriMessaggio(QStringLiteral("Leggo i dati"), true);
  const bool primi1000 = CheckBox12->isChecked();
  // A limit of 0 asks for all the rows.
  const std::vector<QStringList> valori = motore.ValoriAnteprima(Righe, primi1000 ? 1000 : 0);
  const int campi = Archivio ? std::min(Archivio->Arita, MaxCampiArchivio) : 0;
  platform::AggiornamentoGriglia blocco(*StringGrid3);
  StringGrid3->setColumnCount(campi + 1);
  StringGrid3->setRowCount(int(valori.size()) + 1);
  StringGrid3->ImpostaCella(0, 0, QStringLiteral("N."));
  QString lunghi;
  for (int c = 1; c <= campi; ++c) {
    QString titolo = c < t.Righe() ? (p.NomiPrimaRiga ? StringGrid1->Cella(ColImpNome, c)
                                                      : t.Cella(ColImpNome, c).trimmed())
                                   : QStringLiteral("Cp-") + QString::number(c);
    const int l = Archivio->DatiCampi[std::size_t(c)].LunghCampo;
    // A field that is read and has a defined length shows that length and the longest value found.
    // With length 40 and a longest value of 52 the heading becomes "#Descrizione [40/52]", and the
    // field also enters the closing warning. A value of exactly 40 gets no "#". The longest value
    // starts from 1, so an empty column shows 1.
    if (motore.Letto(c) && l > 0) {
      int m = 1;
      for (const QStringList& riga : valori) m = std::max<int>(m, int(riga.value(c).size()));
      titolo += QStringLiteral(" [") + QString::number(l) + u'/' + QString::number(m) + u']';
      if (m > l) {
        titolo.prepend(u'#');
        lunghi += t.Cella(ColImpNome, c).trimmed() + QStringLiteral("L=") + QString::number(l) +
                  u'/' + QString::number(m) + QStringLiteral(";   ");
      }
    }
    StringGrid3->ImpostaCella(c, 0, titolo);
  }
  for (std::size_t r = 0; r < valori.size(); ++r) {
    for (int c = 0; c <= campi; ++c) StringGrid3->ImpostaCella(c, int(r) + 1, valori[r].value(c));
    // Progress is reported once every 100 rows, and only while the waiting message opened above
    // for a large file is showing.
    if (grande && r % 100 == 0) AggiornaProgresso(double(r), double(valori.size()));
  }
  if (grande) ChiudiMessaggio();
  // The range is reset to cover all the rows of the new table, since limits chosen for an earlier
  // table may not fit it.
  SpinEdit3->setValue(1);
  SpinEdit4->setValue(std::max(int(valori.size()), 1));
  // The grid has to be visible before AggiornaVisibilita runs, because the row-range box is shown
  // only if the grid is.
  StringGrid3->setVisible(true);
  StringGrid3->resizeColumnsToContents();
  AggiornaVisibilita();
  if (!lunghi.isEmpty())
    Avvisa(QStringLiteral("Campi con lunghezze importati maggiori: ") + lunghi);
}

// --- Buttons -----------------------------------------------------------------------------

void TFormImpTxt::BitBtn2_ImpClick() {
  // The button stays disabled for the whole run so that a second click cannot start another one.
  // Every way out of this method has to enable it again, including a refused question.
  BitBtn2_Imp->setEnabled(false);
  // Settings and table are read once, before the question and the run, and the same copies are
  // later saved to the parameter file. What is saved is therefore what the run was given.
  const ParametriImportazione p = LeggiParametri();
  const TabellaCampiImport t = LeggiTabella();
  if (p.NoteAttive()) {
    const QString domanda =
        Modo == 1     ? QStringLiteral("E' stato scelto di importare anche le \"Note\", continuo")
        : p.Note == 3 ? QStringLiteral("E' stato scelto di sostituire le \"Note\", continuo")
                      : QStringLiteral("E' stato scelto di aggiornare anche le \"Note\", continuo");
    if (!ConfermaTradotto(domanda)) {
      BitBtn2_Imp->setEnabled(true);
      return;
    }
  }
  MotoreImportazione motore(Archivio, p, t);
  motore.Didascalia = windowTitle();
  // The engine does not know the window and reports through this function. Capturing the window is
  // sound because the engine is a local of this method and ends before the window does.
  motore.Monitor = [this](const QString& riga, int lette) {
    Edit3->setText(riga);
    Label6->setText(QStringLiteral("Lette N. di righe: ") + QString::number(lette));
    platform::ElaboraMessaggi();
  };
  // When a setting cannot be used the window stays open, nothing is logged or saved, and the user
  // can correct it and try again.
  if (motore.PreparaImportazione()) {
    QStringList risultati;
    motore.ImportaAggiorna(RigheAnteprima, risultati);
    GroupBox1->setTitle(QStringLiteral(" Risultati "));
    GroupBox1->setVisible(true);
    RichEdit1->setPlainText(risultati.join(u'\n'));
    PageControl1->setCurrentWidget(TabSheet2);
    ScriviLog(1, windowTitle(), 62);
    if (p.CaricaAuto && TestoNonVuoto(p.NomeFileParametri)) SaveParImp(p, t);
    // The results have replaced the file's text, so the next use of the preview has to read the
    // file again. The flag is set after the move to the fields page on purpose: that move can call
    // LeggiNomiCampi, which would reload the file at once and overwrite the results just shown.
    RicaricaAnteprima = true;
    // With "in successione" ticked the window stays open for another file; otherwise a completed
    // run closes it as accepted.
    if (!p.Successione) accept();
  }
  BitBtn2_Imp->setEnabled(true);
}

void TFormImpTxt::Button1_NfImpClick() {
  // The dialog opens in the folder of the current data file, or in the archives folder when no
  // file is named. Cancelling gives an empty name and changes nothing.
  QString cartella = CartellaDelFile(QString(), Edit1_NfImp->text().trimmed());
  if (TestoVuoto(Edit1_NfImp->text())) cartella = CartellaArchivi();
  const QString nome = platform::Porta().ScegliFileDaAprire(
      QStringLiteral("Archivio da importare"), cartella,
      QStringLiteral("File Dati (*.txt *.csv);;File testo (*.txt);;File csv (*.csv);;Tutti i "
                     "file (*)"));
  if (nome.isEmpty()) return;
  Edit1_NfImp->setText(nome);
  CaricaAnteprima();
  AggiornaDaLeggere();
  AggiornaVisibilita();
}

// Loads the parameter file named in the window. The record starts from the current controls, so
// settings that the file does not hold keep their values, and the mode is put back because the
// menu entry decides it. On failure the controls are left unchanged.
bool TFormImpTxt::CaricaParametri() {
  ParametriImportazione p = LeggiParametri();
  TabellaCampiImport t = LeggiTabella();
  if (!LoadParImp(p, t)) return false;
  p.Modo = Modo;
  ImpostaParametri(p);
  ScriviTabella(t);
  // Numbers and archive lengths are taken from the archive as it is now, not from the file. The
  // rewriting can also replace the reading lengths in column 4, so it is done on the local table
  // after the grid has been filled, and only columns 0 and 2 are copied across. Writing the whole
  // table back would lose the lengths loaded from the file.
  RiscriviLunghezzeCampi(Archivio, t, p.Formato);
  for (int r = 1; r < t.Righe(); ++r) {
    StringGrid1->ImpostaCella(ColImpNumero, r, t.Cella(ColImpNumero, r));
    StringGrid1->ImpostaCella(ColImpLunghCampo, r, t.Cella(ColImpLunghCampo, r));
  }
  CaricaAnteprima();
  AggiornaDaLeggere();
  AggiornaVisibilita();
  return true;
}

void TFormImpTxt::BitBtn3_LegParClick() {
  const QString cartella = CartellaArchiviDati();
  QString nome = platform::Porta().ScegliFileDaAprire(QStringLiteral("File Parametri"), cartella,
                                                      QStringLiteral("File Parametri (*.fpi)"));
  if (nome.isEmpty()) return;
  nome = CambiaEstensione(nome, QStringLiteral("fpi"));
  // Without "Anche percorso" just the file name is kept, with no folder.
  if (!CheckBox11_Prcs->isChecked()) nome = QFileInfo(nome).fileName();
  // The name has to be in its box before the loading call, which reads it from there.
  Edit2_NfPar->setText(nome);
  CaricaParametri();
  // The file may have been saved for articles, so on another archive kind its price and METEL
  // options are switched off again.
  if (!ArchivioTipoArticoli(Archivio)) ImpostaMetelSenzaApplicare();
}

void TFormImpTxt::BitBtn4_SavParClick() {
  SaveParImp(LeggiParametri(), LeggiTabella());
}

// Shows the size of the pasted data. Rows are the lines of the box, while columns are counted on
// the first line alone, by splitting at the separator without regard to the text qualifier.
// Without a separator a line counts as one column, and an empty box gives 0 and 0.
void TFormImpTxt::ContaIncollati() {
  const QString testo = Memo1->toPlainText();
  const QStringList righe = testo.isEmpty() ? QStringList() : testo.split(u'\n');
  int campi = 0;
  if (!righe.isEmpty()) {
    const QString sep = SeparatoreImport(LeggiParametri());
    campi = sep.isEmpty() ? 1 : int(righe.first().split(sep).size());
    if (campi > 99999) campi = 0;
  }
  Label21_App_rc->setText(QStringLiteral("c = ") + QString::number(campi) +
                          QStringLiteral("    r = ") + QString::number(righe.size()));
}

void TFormImpTxt::BitBtn3_AppIncClick() {
  // Cells copied from a spreadsheet arrive as text separated by tabs, so the layout is set to
  // delimited by tab. This comes before the count, which takes its separator from these controls.
  // METEL is switched off because it would lock the layout.
  RadioGroup3->ImpostaItemIndex(0);
  RadioGroup4_Del->ImpostaItemIndex(DelimitatoreTab);
  CheckBox6->setChecked(false);
  ImpostaMetelSenzaApplicare();
  const QClipboard* appunti = QApplication::clipboard();
  Memo1->setPlainText(appunti ? appunti->text() : QString());
  ContaIncollati();
  AggiornaVisibilita();
}

void TFormImpTxt::BitBtn2_AppAzzClick() {
  Memo1->clear();
  ContaIncollati();
}

// Turns the pasted text into an ordinary data file in the temporary folder and makes it the
// current one, so preview and run handle it like any other file. If saving fails, the reason is
// shown and the previous file name stays.
void TFormImpTxt::BitBtn4_AppSavClick() {
  const QString percorso = PercorsoFileTmp(QStringLiteral("DatiIncolla.txt"));
  QStringList righe = Memo1->toPlainText().split(u'\n');
  QString errore;
  if (!platform::SalvaRigheTesto(percorso, righe, &errore)) {
    MostraErrore(QStringLiteral("Nel salvataggio del file ") + percorso + u' ' + errore);
    return;
  }
  Edit1_NfImp->setText(percorso);
  CaricaAnteprima();
  AggiornaDaLeggere();
  AggiornaVisibilita();
  MostraTesto(QStringLiteral("Salvataggio effettuato"));
}

void TFormImpTxt::Button_S_NClick() {
  // Only the two yes/no columns go back to the grid. The table read here has the archive's plain
  // names, and writing it whole would drop the file names shown beside them. The column test is
  // needed in update mode, where column 6 does not exist.
  TabellaCampiImport t = LeggiTabella();
  ImpostaSiNoTabella(t, Modo);
  for (int r = 1; r < t.Righe(); ++r)
    for (int c : {int(ColImpLeggi), int(ColImpInizializza)})
      if (c < t.colonne) StringGrid1->ImpostaCella(c, r, t.Cella(c, r));
}

// Restores the lengths and names from the archive and keeps the assigned positions. The whole
// table is written back with plain names, so AggiornaNomiCampi has to follow to show the file
// names again.
void TFormImpTxt::JvXPButton_LungClick() {
  TabellaCampiImport t = LeggiTabella();
  RiscriviLunghezzeCampi(Archivio, t, std::max(RadioGroup3->ItemIndex(), 0));
  ScriviTabella(t);
  AggiornaNomiCampi();
}

}  // namespace qo

/*
 * Modal window that edits the parameters for importing a document from a text or csv file and
 * previews that file while they change. CompilaParametri copies a ParametriCsv record into the
 * controls and LeggiParametri builds one back; loading, defaults and saving go through this pair.
 * The preview runs one way: CaricaAnteprima fills righeFile_, RigheAnteprimaCsv groups it into
 * righeAnteprima_, RiempiAnteprimaPosizioni splits two records into fields, and AggiornaNomiCampi
 * quotes those fields beside the field names. The flag aggiornando_ silences the guarded change
 * handlers while code writes to the controls. CompilaParametri does not read the data file, so
 * CaricaAnteprima must follow it where the file may have changed.
 */
#include "einvoice/import/csv_import_window.h"

#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/neighbour_services.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/tables/grid_helpers.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>

#include <algorithm>

namespace qo {

using platform::CreaControllo;
using platform::Griglia;
using platform::GruppoRadio;

namespace {

// Columns of the field tables.
enum CsvColonnaTabella {
  // The values are grid column indexes, so their order must match the title list and the count of
  // 7 used when the tables are built, and the range 0 to 6 in AdattaColonne.
  CsvColN = 0,
  CsvColNome,
  CsvColPos,
  CsvColLung,
  CsvColLeggi,
  CsvColIniz,
  CsvColValore
};

// Lines are counted from 1, like the spin boxes that supply n. A number of 0 or past the end gives
// an empty text, so the callers need no range check of their own.
QString CsvTestoRigaAnteprima(const QStringList& righe, int n) {
  return n >= 1 && n <= righe.size() ? righe[n - 1] : QString();
}

// The positions of a position text ("3+5", "7"), bad parts left out.
QList<int> CsvPosizioni(const QString& testo) {
  // "3+5" gives 3 and 5, and "3+x+0" gives only 3, because x is no number and 0 is no position. An
  // empty text splits into one empty part, which fails the conversion, so the list comes back
  // empty. Duplicates are kept in the order written.
  QList<int> r;
  for (const QString& parte : testo.split(QLatin1Char('+'))) {
    bool ok = false;
    const int p = parte.trimmed().toInt(&ok);
    if (ok && p > 0) r << p;
  }
  return r;
}

}  // namespace

// Counts what remains after the skipped lines. With the "invio" delimiter one record spans several
// lines, so the remainder is divided: 100 lines, 4 skipped and 3 fields per record give 96 / 3 =
// 32. The division drops an incomplete last record, and max(1, ...) prevents dividing by zero.
// More skipped lines than file lines give a result of zero or less, which AggiornaVisibilita shows
// as an empty label.
int RecordDaLeggereCsv(int righeFile, int righeSaltate, int delimitatore, int campiPerRecord) {
  int n = righeFile - righeSaltate;
  if (delimitatore == DelimitatoreInvioCsv) n /= std::max(1, campiPerRecord);
  return n;
}

// With other delimiters a file line already is a record and the list is returned unchanged. With
// "invio", consecutive lines are joined into one record: 5 lines with 2 fields per record give 3
// records, the last made of a single line.
QStringList RigheAnteprimaCsv(const QStringList& righeFile, int delimitatore, int campiPerRecord) {
  if (delimitatore != DelimitatoreInvioCsv) return righeFile;
  QStringList r;
  // A step of at least 1 keeps the loop below advancing even when the field count is 0 or
  // negative.
  const int passo = std::max(1, campiPerRecord);
  for (qsizetype i = 0; i < righeFile.size(); i += passo) {
    QString unita;
    for (qsizetype k = i; k < std::min<qsizetype>(i + passo, righeFile.size()); ++k)
      unita += righeFile[k].trimmed() + QLatin1Char('\t');
    // The joined record has a tab after each trimmed line, the last one included.
    r << unita;
  }
  return r;
}

// Builds the controls first and connects them at the end, so the initial values set during
// construction reach no handler. tipo_ and serie_ are kept because they choose the field labels
// and the default parameter file name.
TFormImpDcsv::TFormImpDcsv(int tipo, int serie, QWidget* parent)
    : FinestraModale(
          parent, "FormImpDcsv",
          QStringLiteral("Parametri per importare il documento da un file di testo o csv")),
      tipo_(tipo),
      serie_(serie) {
  MantieniGeometria();
  resize(1180, 740);
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Chiudi"));
  BitBtn2_Sav = CreaControllo<QPushButton>(this, "BitBtn2_Sav", QStringLiteral("Salva Parametri"));
  JvXPButton2 = CreaControllo<QPushButton>(this, "JvXPButton2", QStringLiteral("Help"));
  JvXPButton_Lung =
      CreaControllo<QPushButton>(this, "JvXPButton_Lung", QStringLiteral("Lunghezze"));
  JvXPButton_Lung->setToolTip(QStringLiteral("Inizializza le Lunghezze e i nomi dei campi"));
  Button_OptCol = CreaControllo<QPushButton>(this, "Button_OptCol", QStringLiteral("Colonne"));
  Button_OptCol->setToolTip(QStringLiteral(
      "Consente di ottimizzare la larghezza delle colonne in base al loro contenuto"));
  Button_S_N = CreaControllo<QPushButton>(this, "Button_S_N", QStringLiteral("S/N"));
  Button_S_N->setToolTip(
      QStringLiteral("Imposta \"S\" o \"N\" a seconda che sia stata indicata una posizione o un "
                     "valore di default"));
  JvXPButton_iniz =
      CreaControllo<QPushButton>(this, "JvXPButton_iniz", QStringLiteral("Inizializza"));
  JvXPButton_iniz->setToolTip(
      QStringLiteral("Inizializza la tabella con i valori di default azzerando l\u2019informazione "
                     "sulla posizione dei campi"));
  Button_Default = CreaControllo<QPushButton>(this, "Button_Default", QStringLiteral("Default"));
  Button_Default->setToolTip(
      QStringLiteral("Imposta i valori di default su tutti i parametri in modo da importare i "
                     "documenti esportati in "
                     "formato csv (Tovk)"));

  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  auto* pagParametri = CreaControllo<QWidget>(PageControl1, "TabSheet_Par");
  auto* pagCampi = CreaControllo<QWidget>(PageControl1, "TabSheet_Campi");
  auto* pagHelp = CreaControllo<QWidget>(PageControl1, "TabSheet_Help");
  // The page order matters: AggiornaVisibilita recognises the "Campi" page by its index 1.
  PageControl1->addTab(pagParametri, QStringLiteral("Parametri Importazione"));
  PageControl1->addTab(pagCampi, QStringLiteral("Campi"));
  PageControl1->addTab(pagHelp, QStringLiteral("Help"));

  // --- Page "Parametri Importazione".
  auto* p = pagParametri;
  Edit1_NfImp = CreaControllo<QLineEdit>(p, "Edit1_NfImp");
  Button1_NfImp = CreaControllo<QPushButton>(p, "Button1_NfImp", QStringLiteral("Scegli ..."));
  Button_Mod = CreaControllo<QPushButton>(p, "Button_Mod", QStringLiteral("Modifica"));
  Button_Mod->setToolTip(QStringLiteral(
      "Consente di visualizzare e modificare il file contenente i dati da importare"));
  Label7 = CreaControllo<QLabel>(p, "Label7", QString());
  // Item 0 is delimited and item 1 fixed width. The index itself is stored as Layout, and the
  // other methods test for 1, so the two items cannot be swapped.
  RadioGroup3_DefFix = new GruppoRadio(
      p, "RadioGroup3_DefFix", QStringLiteral(" Riga testo dell'archivio su disco: "),
      {QStringLiteral("Delimitata. I campi sono separati con un carattere (tabulazione ecc.)"),
       QStringLiteral("A larghezza fissa. I campi sono allineati in colonne utilizzando spazi.")});
  // The item index is what gets stored as Delimitatore and passed to TestoDelimitatoreCsv, so the
  // order is part of the saved data. "invio" is item 11 counting from 0 and has to agree with
  // DelimitatoreInvioCsv; a new entry put before it would change the meaning of parameters already
  // saved.
  RadioGroup4_Del = new GruppoRadio(
      p, "RadioGroup4_Del", QStringLiteral(" Delimitatore di campo "),
      {QStringLiteral("niente"), QStringLiteral(",  virgola"), QStringLiteral("  tabulazione"),
       QStringLiteral(";  punto e virgola"), QStringLiteral(":  due punti"),
       QStringLiteral("  spazio"), QStringLiteral("$  dollaro"), QStringLiteral("#  cancelletto"),
       QStringLiteral("@  chiocciola"), QStringLiteral("^  circonflesso"),
       QStringLiteral("*  asterisco"), QStringLiteral("invio"), QStringLiteral("|  barra vert."),
       QStringLiteral("/  slash"), QStringLiteral("\\  backslash")},
      3);
  // As with the delimiter, the index is the stored value, and it is also what
  // TestoQualificatoreCsv receives.
  RadioGroup5_Qu =
      new GruppoRadio(p, "RadioGroup5_Qu", QStringLiteral(" Qualificatore di testo "),
                      {QStringLiteral("nessuno"), QStringLiteral("\""), QStringLiteral("'")});
  CheckBox4 = CreaControllo<QCheckBox>(p, "CheckBox4", QStringLiteral("Anteprima file"));
  SpinEdit1 = platform::CreaCasellaNumero(p, "SpinEdit1", 0, 999999);
  // The minimum is 1 because this value is the number of lines joined into a record.
  SpinEdit2 = platform::CreaCasellaNumero(p, "SpinEdit2", 1, 999);
  Label_NumCampi = CreaControllo<QLabel>(
      p, "Label_NumCampi", QStringLiteral("Numero di campi che compongono un record su disco"));
  CheckBox8 =
      CreaControllo<QCheckBox>(p, "CheckBox8", QStringLiteral("Ripulisci i campi numerici "));
  Label_TpRec = CreaControllo<QLabel>(p, "Label_TpRec", QStringLiteral("Posizione"));
  // A position of 0 means that none is given; AggiornaVisibilita then hides the length and the
  // identifying values.
  SpinEdit_PosTpRec = platform::CreaCasellaNumero(p, "SpinEdit_PosTpRec", 0, 9999);
  Label_LungTpRec = CreaControllo<QLabel>(p, "Label_LungTpRec", QStringLiteral("Lunghezza max"));
  SpinEdit_LungTpRec = platform::CreaCasellaNumero(p, "SpinEdit_LungTpRec", 0, 99);
  Label_Valori = CreaControllo<QLabel>(p, "Label_Valori",
                                       QStringLiteral("Valori per identificare i dati ..."));
  Edit1_T = CreaControllo<QLineEdit>(p, "Edit1_T");
  Edit1_D = CreaControllo<QLineEdit>(p, "Edit1_D");
  auto* labelT = CreaControllo<QLabel>(p, "Label_T", QStringLiteral("della testata"));
  auto* labelD = CreaControllo<QLabel>(p, "Label_D", QStringLiteral("del dettaglio"));
  CheckBox_NO_TpRec = CreaControllo<QCheckBox>(
      p, "CheckBox_NO_TpRec", QStringLiteral("Righe dello stesso tipo   (testata + dettaglio)"));
  auto* gruppoTipo = CreaControllo<QGroupBox>(p, "GroupBox_TpRec", QStringLiteral(" Tipo Record "));
  platform::LayoutFinestra(
      gruppoTipo, {CheckBox_NO_TpRec,
                   platform::LayoutRiga({Label_TpRec, SpinEdit_PosTpRec, Label_LungTpRec,
                                         SpinEdit_LungTpRec, platform::Elastico{}}),
                   Label_Valori, platform::LayoutRiga({labelT, Edit1_T, labelD, Edit1_D})});
  auto* labelPosProg = CreaControllo<QLabel>(p, "Label_PosProg", QStringLiteral("Posizione"));
  // The same convention holds here: while the position is 0 the length box stays hidden.
  SpinEdit_PosProg = platform::CreaCasellaNumero(p, "SpinEdit_PosProg", 0, 9999);
  Label_LungProg = CreaControllo<QLabel>(p, "Label_LungProg", QStringLiteral("Lunghezza"));
  SpinEdit_LungProg = platform::CreaCasellaNumero(p, "SpinEdit_LungProg", 0, 99);
  CheckBox_DocFile = CreaControllo<QCheckBox>(p, "CheckBox_DocFile",
                                              QStringLiteral("Un singolo documento per ogni file"));
  CheckBox_DocRiga = CreaControllo<QCheckBox>(p, "CheckBox_DocRiga",
                                              QStringLiteral("Un singolo documento per ogni riga"));
  auto* gruppoProg = CreaControllo<QGroupBox>(
      p, "GroupBox_Prog", QStringLiteral(" Progressivo (file con pi\u00F9 documenti) "));
  platform::LayoutFinestra(gruppoProg,
                           {platform::LayoutRiga({labelPosProg, SpinEdit_PosProg, Label_LungProg,
                                                  SpinEdit_LungProg, platform::Elastico{}}),
                            CheckBox_DocFile, CheckBox_DocRiga});
  CheckBox_Iniz = CreaControllo<QCheckBox>(
      p, "CheckBox_Iniz", QStringLiteral("Inizializzare i campi dell'articolo vuoti (non letti)"));
  Edit2_NfPar = CreaControllo<QLineEdit>(p, "Edit2_NfPar");
  BitBtn3_LegPar = CreaControllo<QPushButton>(p, "BitBtn3_LegPar", QStringLiteral("Leggi"));
  CheckBox10_Mod = CreaControllo<QCheckBox>(p, "CheckBox10_Mod", QStringLiteral("Modifica"));
  CheckBox11_Prcs =
      CreaControllo<QCheckBox>(p, "CheckBox11_Prcs", QStringLiteral("Anche percorso"));
  Label10 = CreaControllo<QLabel>(p, "Label10",
                                  QStringLiteral("Inizializza con il nome file di default"));
  Label10->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so the click is caught in eventFilter.
  Label10->installEventFilter(this);
  auto* gruppoPar =
      CreaControllo<QGroupBox>(p, "GroupBox_NfPar", QStringLiteral(" Nome File Parametri "));
  platform::LayoutFinestra(
      gruppoPar, {platform::LayoutRiga({Edit2_NfPar, BitBtn3_LegPar, CheckBox10_Mod}),
                  platform::LayoutRiga({CheckBox11_Prcs, Label10, platform::Elastico{}})});
  // The page scrolls inside where the screen is too low for it.
  LayoutPaginaScorrevole(
      p, platform::LayoutColonna(
             {platform::LayoutRiga(
                  {CreaControllo<QLabel>(p, "Label_NfImp", QStringLiteral("File da importare ")),
                   Edit1_NfImp, Button1_NfImp, Button_Mod, Label7}),
              platform::LayoutRiga(
                  {platform::LayoutColonna({RadioGroup3_DefFix, RadioGroup5_Qu}), RadioGroup4_Del}),
              platform::LayoutRiga(
                  {CheckBox4,
                   CreaControllo<QLabel>(p, "Label_Salta", QStringLiteral("Salta le prime")),
                   SpinEdit1, CreaControllo<QLabel>(p, "Label_Righe", QStringLiteral("righe")),
                   Label_NumCampi, SpinEdit2, CheckBox8, platform::Elastico{}}),
              platform::LayoutRiga({gruppoTipo, gruppoProg}), CheckBox_Iniz, gruppoPar,
              platform::Elastico{}}));

  // --- Page "Campi".
  GroupBox_Anteprima =
      CreaControllo<QGroupBox>(pagCampi, "GroupBox_Anteprima", QStringLiteral(" "));
  RichEdit1 = CreaControllo<QPlainTextEdit>(GroupBox_Anteprima, "RichEdit1");
  RichEdit1->setReadOnly(true);
  // Without wrapping, one row on screen is one line of the file, so rows can be matched with the
  // number typed in SpinEdit_r.
  RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Mouse events of a scrolling text box arrive at its viewport, not at the box itself, so the
  // filter has to be installed there to see the double click.
  RichEdit1->viewport()->installEventFilter(this);
  // Row and column are counted from 1; 0 is allowed and shows an empty text.
  SpinEdit_r = platform::CreaCasellaNumero(GroupBox_Anteprima, "SpinEdit_r", 0, 9999999, 1);
  SpinEdit_c = platform::CreaCasellaNumero(GroupBox_Anteprima, "SpinEdit_c", 0, 99999, 1);
  Edit_RigaTxt = CreaControllo<QLineEdit>(GroupBox_Anteprima, "Edit_RigaTxt");
  Edit_RigaTxt->setReadOnly(true);
  Label_ColTxt = CreaControllo<QLabel>(GroupBox_Anteprima, "Label_ColTxt");
  platform::LayoutFinestra(
      GroupBox_Anteprima,
      {RichEdit1,
       platform::LayoutRiga(
           {CreaControllo<QLabel>(GroupBox_Anteprima, "Label_r", QStringLiteral("Riga")),
            SpinEdit_r,
            CreaControllo<QLabel>(GroupBox_Anteprima, "Label_c", QStringLiteral("Colonna")),
            SpinEdit_c, Edit_RigaTxt}),
       Label_ColTxt});
  PageControl2 = CreaControllo<QTabWidget>(pagCampi, "PageControl2");
  // Builds one page of the "Campi" tab, for the header or for the detail, and hands back the four
  // controls through the reference parameters. Both pages share this code, so a change to the
  // layout or the titles applies to both tables.
  auto paginaTabella = [&](const char* nomePagina, const char* nomeTabella,
                           const char* nomeAnteprima, const char* nomeSpin, const char* nomeLeggi,
                           int righe, Griglia*& tabella, Griglia*& anteprima, QSpinBox*& spin,
                           QPushButton*& leggi) {
    auto* pagina = CreaControllo<QWidget>(PageControl2, nomePagina);
    // One row more than the fields, because row 0 holds the titles. Row n therefore always belongs
    // to field n.
    tabella = platform::CreaGriglia(pagina, nomeTabella, 7, righe + 1, 1);
    // The preview lists twice as many positions as there are fields, since a file may hold more
    // columns than are imported. With 10 fields it has 21 rows: the titles and positions 1 to 20.
    // Positions beyond that can still be typed, but are not previewed.
    anteprima = platform::CreaGriglia(pagina, nomeAnteprima, 3, 2 * righe + 1, 1);
    spin = platform::CreaCasellaNumero(pagina, nomeSpin, 1, 9999999, 1);
    leggi = CreaControllo<QPushButton>(pagina, nomeLeggi, QStringLiteral("Leggi"));
    auto* divisore = new QSplitter(Qt::Horizontal, pagina);
    divisore->setObjectName(QStringLiteral("Splitter_") + QLatin1String(nomePagina));
    divisore->addWidget(tabella);
    auto* destra = new QWidget(divisore);
    platform::LayoutFinestra(
        destra, {platform::LayoutRiga({CreaControllo<QLabel>(destra, "Label_Vis",
                                                             QStringLiteral("Visualizza la riga")),
                                       spin, leggi}),
                 anteprima});
    divisore->addWidget(destra);
    // The field table takes three quarters of any extra width and the preview the rest.
    divisore->setStretchFactor(0, 3);
    divisore->setStretchFactor(1, 1);
    platform::LayoutFinestra(pagina, {divisore});
    tabella->ImpostaModifica(true);
    const QStringList titoli{QStringLiteral("N"),         QStringLiteral("Nome campo"),
                             QStringLiteral("Posiz."),    QStringLiteral("Lungh."),
                             QStringLiteral("Leggi S/N"), QStringLiteral("Iniz.S/N"),
                             QStringLiteral("al Valore")};
    for (int c = 0; c < 7; ++c) tabella->ImpostaCella(c, 0, titoli[c]);
    anteprima->ImpostaCella(0, 0, QStringLiteral("Pos."));
    return pagina;
  };
  PageControl2->addTab(
      paginaTabella("TabSheet_T", "StringGrid1_T", "StringGrid2_T", "SpinEdit1_T", "Button3_T",
                    RigheCampiTestataCsv, StringGrid1_T, StringGrid2_T, SpinEdit1_T, Button3_T),
      QStringLiteral("Testata"));
  PageControl2->addTab(
      paginaTabella("TabSheet_D", "StringGrid1_D", "StringGrid2_D", "SpinEdit1_D", "Button3_D",
                    RigheCampiDettaglioCsv, StringGrid1_D, StringGrid2_D, SpinEdit1_D, Button3_D),
      QStringLiteral("Dettaglio"));
  auto* divisoreCampi = new QSplitter(Qt::Vertical, pagCampi);
  divisoreCampi->setObjectName(QStringLiteral("Splitter_Campi"));
  divisoreCampi->addWidget(GroupBox_Anteprima);
  divisoreCampi->addWidget(PageControl2);
  divisoreCampi->setStretchFactor(0, 1);
  divisoreCampi->setStretchFactor(1, 3);
  platform::LayoutFinestra(pagCampi, {divisoreCampi});

  RichEdit_help = CreaControllo<QPlainTextEdit>(pagHelp, "RichEdit_help");
  RichEdit_help->setReadOnly(true);
  platform::LayoutFinestra(pagHelp, {RichEdit_help});

  platform::LayoutFinestra(
      this, {platform::LayoutRiga({BitBtn1, BitBtn2_Sav, JvXPButton2, platform::Spazio{20},
                                   JvXPButton_Lung, Button_OptCol, Button_S_N, JvXPButton_iniz,
                                   platform::Elastico{}, Button_Default}),
             PageControl1});

  // --- Commands.
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  // The window is closed by the save handler itself, and only after a successful save, so this
  // button is not tied to accept directly.
  connect(BitBtn2_Sav, &QPushButton::clicked, this, &TFormImpDcsv::BitBtn2_SavClick);
  connect(JvXPButton2, &QPushButton::clicked, this, [] { ApriHelp(QString()); });
  connect(Button_Default, &QPushButton::clicked, this, &TFormImpDcsv::Button_DefaultClick);
  connect(JvXPButton_iniz, &QPushButton::clicked, this, &TFormImpDcsv::JvXPButton_inizClick);
  connect(JvXPButton_Lung, &QPushButton::clicked, this, &TFormImpDcsv::JvXPButton_LungClick);
  connect(Button_S_N, &QPushButton::clicked, this, &TFormImpDcsv::Button_S_NClick);
  connect(Button_OptCol, &QPushButton::clicked, this, &TFormImpDcsv::Button_OptColClick);
  connect(Button1_NfImp, &QPushButton::clicked, this, &TFormImpDcsv::Button1_NfImpClick);
  connect(Button_Mod, &QPushButton::clicked, this, &TFormImpDcsv::Button_ModClick);
  connect(BitBtn3_LegPar, &QPushButton::clicked, this, &TFormImpDcsv::BitBtn3_LegParClick);
  connect(CheckBox10_Mod, &QCheckBox::toggled, this, [this] { AggiornaVisibilita(); });
  // editingFinished is used rather than textChanged, so the file is not read again at each key
  // pressed.
  connect(Edit1_NfImp, &QLineEdit::editingFinished, this, [this] { CaricaAnteprima(); });
  connect(Edit2_NfPar, &QLineEdit::editingFinished, this, [this] { CaricaAnteprima(); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { AggiornaVisibilita(); });
  connect(PageControl2, &QTabWidget::currentChanged, this, [this] { AggiornaVisibilita(); });
  // Delimiter and qualifier change how a record is split, and the layout decides whether values
  // are quoted in the names. The records are regrouped before the grids are filled, because
  // RiempiAnteprimaPosizioni reads righeAnteprima_. The file is not read again.
  for (GruppoRadio* g : {RadioGroup3_DefFix, RadioGroup4_Del, RadioGroup5_Qu})
    connect(g, &GruppoRadio::Cliccato, this, [this] {
      if (aggiornando_) return;
      righeAnteprima_ =
          RigheAnteprimaCsv(righeFile_, RadioGroup4_Del->ItemIndex(), SpinEdit2->value());
      RiempiAnteprimaPosizioni(true);
      RiempiAnteprimaPosizioni(false);
      AggiornaNomiCampi();
      AggiornaVisibilita();
    });
  // Only the check boxes that affect what is visible are listed. CheckBox4 also decides whether
  // the file is read at all, so it needs a full reload.
  for (QCheckBox* c : {CheckBox4, CheckBox_NO_TpRec, CheckBox_DocFile, CheckBox_DocRiga})
    connect(c, &QCheckBox::toggled, this, [this, c] {
      if (aggiornando_) return;
      if (c == CheckBox4) CaricaAnteprima();
      AggiornaVisibilita();
    });
  for (QSpinBox* s : {SpinEdit1, SpinEdit2, SpinEdit_PosTpRec, SpinEdit_PosProg})
    connect(s, &QSpinBox::valueChanged, this, [this, s] {
      if (aggiornando_) return;
      // Only the number of fields per record changes the grouping of the lines. The other three
      // boxes affect visibility or the line count, and the skipped lines still appear in the
      // preview.
      if (s == SpinEdit2) {
        righeAnteprima_ =
            RigheAnteprimaCsv(righeFile_, RadioGroup4_Del->ItemIndex(), SpinEdit2->value());
        RiempiAnteprimaPosizioni(true);
        RiempiAnteprimaPosizioni(false);
      }
      AggiornaVisibilita();
    });
  connect(Button3_T, &QPushButton::clicked, this, [this] { RiempiAnteprimaPosizioni(true); });
  connect(Button3_D, &QPushButton::clicked, this, [this] { RiempiAnteprimaPosizioni(false); });
  connect(SpinEdit1_T, &QSpinBox::valueChanged, this, [this] {
    if (!aggiornando_) RiempiAnteprimaPosizioni(true);
  });
  connect(SpinEdit1_D, &QSpinBox::valueChanged, this, [this] {
    if (!aggiornando_) RiempiAnteprimaPosizioni(false);
  });
  connect(SpinEdit_r, &QSpinBox::valueChanged, this, [this] { AggiornaRigaTesto(); });
  connect(SpinEdit_c, &QSpinBox::valueChanged, this, [this] { AggiornaRigaTesto(); });
  for (Griglia* g : {StringGrid1_T, StringGrid1_D}) {
    // The signal gives row then column, while Cella and ImpostaCella take column then row. Row 0
    // holds the titles and is not normalised.
    connect(g, &Griglia::cellChanged, this, [this, g](int riga, int colonna) {
      if (aggiornando_ || riga < 1) return;
      NormalizzaCella(*g, riga, colonna);
    });
    // Return and Enter complete the cell and move on: from column 2 to column 3, and from the last
    // column to the name column of the next row. In the last cell of the table the position stays
    // put. Tab also completes the cell but returns false like the untreated keys, so no move is
    // made here.
    g->GestoreTasti = [g](int tasto, Qt::KeyboardModifiers) {
      if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter && tasto != Qt::Key_Tab) return false;
      CompletaCellaGriglia(*g, 1);
      if (tasto == Qt::Key_Tab) return false;
      const int r = g->currentRow(), c = g->currentColumn();
      if (c < CsvColValore)
        g->setCurrentCell(r, c + 1);
      else if (r + 1 < g->rowCount())
        g->setCurrentCell(r + 1, CsvColNome);
      return true;
    };
    g->ColoraCella = [g](int colonna, int riga, platform::AspettoCella& a) {
      if (riga < 1) return;
      if (colonna == CsvColPos) a.testo = Qt::red;
      if (colonna == CsvColLeggi) a.testo = Qt::blue;
      // Fields without a position are shaded, so those that will not be taken from the file stand
      // out. The current cell is left alone to keep its highlight.
      if (g->Cella(CsvColPos, riga).trimmed().isEmpty() && !a.corrente) {
        // These are factors for QColor::darker: 112 and 106 darken slightly and 100 leaves the
        // colour as it is. A cell with no background of its own starts from light grey, so even
        // factor 100 gives it a shade.
        const int scuro = colonna <= CsvColNome ? 112 : (colonna == CsvColLeggi ? 106 : 100);
        a.sfondo =
            a.sfondo.isValid() ? a.sfondo.darker(scuro) : QColor(240, 240, 240).darker(scuro);
      }
    };
  }
  for (Griglia* g : {StringGrid2_T, StringGrid2_D})
    g->ColoraCella = [g](int colonna, int riga, platform::AspettoCella& a) {
      if (riga < 1) return;
      if (colonna == 1) a.testo = Qt::red;
      if (colonna == 2) a.testo = Qt::blue;
      // The "<" after a position number is written by AggiornaNomiCampi when some field uses that
      // position. Rows without it are shaded as unused.
      if (!g->Cella(0, riga).endsWith(QLatin1Char('<')) && !a.corrente) {
        const int scuro = colonna == 0 ? 112 : (colonna == 2 ? 106 : 100);
        a.sfondo =
            a.sfondo.isValid() ? a.sfondo.darker(scuro) : QColor(240, 240, 240).darker(scuro);
      }
    };
}

// --- Record <-> controls.

void TFormImpDcsv::CompilaTabella(Griglia& g, const std::vector<RigaCampoCsv>& righe) {
  platform::AggiornamentoGriglia blocco(g);
  for (int n = 1; n < g.rowCount(); ++n) {
    const RigaCampoCsv r = n <= static_cast<int>(righe.size())
                               ? righe[static_cast<std::size_t>(n - 1)]
                               : RigaCampoCsv{};
    g.ImpostaCella(CsvColN, n, QString::number(n));
    g.ImpostaCella(CsvColPos, n, r.Posizione);
    g.ImpostaCella(CsvColLung, n, r.Lunghezza);
    g.ImpostaCella(CsvColLeggi, n, r.Leggi);
    g.ImpostaCella(CsvColIniz, n, r.Iniz);
    g.ImpostaCella(CsvColValore, n, r.Valore);
  }
}

// Reverse of CompilaTabella. It stops at the shorter of table and list and never enlarges the
// list, so the caller must pass it already sized; an empty list stays empty.
void TFormImpDcsv::LeggiTabella(const Griglia& g, std::vector<RigaCampoCsv>& righe) const {
  // The braces fill RigaCampoCsv by position, so the order position, length, read, initialise,
  // value must follow the order of its members.
  for (int n = 1; n < g.rowCount() && n <= static_cast<int>(righe.size()); ++n)
    righe[static_cast<std::size_t>(n - 1)] = {g.Cella(CsvColPos, n), g.Cella(CsvColLung, n),
                                              g.Cella(CsvColLeggi, n), g.Cella(CsvColIniz, n),
                                              g.Cella(CsvColValore, n)};
}

// Copies the record into the controls. It does not read the data file, so a caller that needs a
// fresh preview has to call CaricaAnteprima afterwards.
void TFormImpDcsv::CompilaParametri(const ParametriCsv& p) {
  // Without the flag, each value set below would start its handler, and the previews would be
  // rebuilt from a mixture of old and new parameters. Names and visibility are brought up to date
  // once, after the flag is cleared.
  aggiornando_ = true;
  RadioGroup3_DefFix->ImpostaItemIndex(p.Layout);
  RadioGroup4_Del->ImpostaItemIndex(p.Delimitatore);
  RadioGroup5_Qu->ImpostaItemIndex(p.Qualificatore);
  SpinEdit1->setValue(p.RigheDaSaltare);
  // The box does not go below 1, so a record holding 0 is shown, and later saved, as 1.
  SpinEdit2->setValue(std::max(1, p.CampiPerRecord));
  SpinEdit_PosProg->setValue(p.PosProgressivo);
  SpinEdit_LungProg->setValue(p.LungProgressivo);
  SpinEdit_PosTpRec->setValue(p.PosTipoRecord);
  SpinEdit_LungTpRec->setValue(p.LungTipoRecord);
  CheckBox4->setChecked(p.Anteprima);
  CheckBox8->setChecked(p.PulisciNumerici);
  Edit1_NfImp->setText(p.FileDati);
  Edit1_T->setText(p.ValoreTestata);
  Edit1_D->setText(p.ValoreDettaglio);
  CheckBox_NO_TpRec->setChecked(p.UnaRiga);
  CheckBox_DocFile->setChecked(p.DocPerFile);
  CheckBox_DocRiga->setChecked(p.DocPerRiga);
  CheckBox_Iniz->setChecked(p.CompletaRighe);
  CompilaTabella(*StringGrid1_T, p.Testata);
  CompilaTabella(*StringGrid1_D, p.Dettaglio);
  aggiornando_ = false;
  AggiornaNomiCampi();
  AggiornaVisibilita();
}

// Hidden controls are read too, so a value hidden by another choice is still saved and comes back
// when that choice is undone. The tables rely on the row lists that a new ParametriCsv already
// contains.
ParametriCsv TFormImpDcsv::LeggiParametri() const {
  ParametriCsv p;
  // An index below 0, as when no item is chosen, is stored as 0, the first item.
  p.Layout = std::max(0, RadioGroup3_DefFix->ItemIndex());
  p.Delimitatore = std::max(0, RadioGroup4_Del->ItemIndex());
  p.Qualificatore = std::max(0, RadioGroup5_Qu->ItemIndex());
  p.RigheDaSaltare = SpinEdit1->value();
  p.CampiPerRecord = SpinEdit2->value();
  p.PosProgressivo = SpinEdit_PosProg->value();
  p.LungProgressivo = SpinEdit_LungProg->value();
  p.PosTipoRecord = SpinEdit_PosTpRec->value();
  p.LungTipoRecord = SpinEdit_LungTpRec->value();
  p.Anteprima = CheckBox4->isChecked();
  p.PulisciNumerici = CheckBox8->isChecked();
  p.FileDati = Edit1_NfImp->text();
  p.ValoreTestata = Edit1_T->text();
  p.ValoreDettaglio = Edit1_D->text();
  p.UnaRiga = CheckBox_NO_TpRec->isChecked();
  p.DocPerFile = CheckBox_DocFile->isChecked();
  p.DocPerRiga = CheckBox_DocRiga->isChecked();
  p.CompletaRighe = CheckBox_Iniz->isChecked();
  LeggiTabella(*StringGrid1_T, p.Testata);
  LeggiTabella(*StringGrid1_D, p.Dettaglio);
  return p;
}

// --- Visibility and previews.

void TFormImpDcsv::AggiornaVisibilita() {
  // Testing for "not 1" makes a missing choice count as delimited, in line with the 0 that
  // LeggiParametri stores in that case.
  const bool delimitata = RadioGroup3_DefFix->ItemIndex() != 1;
  const bool campi = PageControl1->currentIndex() == 1;
  for (QWidget* w :
       std::initializer_list<QWidget*>{JvXPButton_Lung, Button_OptCol, Button_S_N, JvXPButton_iniz})
    w->setVisible(campi);
  RadioGroup4_Del->setVisible(delimitata);
  RadioGroup5_Qu->setVisible(delimitata);
  GroupBox_Anteprima->setVisible(CheckBox4->isChecked());
  // Numbered positions make sense only for delimited files, and only when some lines have been
  // read.
  const bool posizioni = delimitata && CheckBox4->isChecked() && !righeFile_.isEmpty();
  // True only when the panel has to change state, so the columns are fitted again at that moment
  // and widths adjusted by hand survive the other calls. isHidden is used because isVisible is
  // also false while another tab covers the panel. The parent of the grid is switched, so whatever
  // shares that parent goes with it.
  if (StringGrid2_T->parentWidget()->isHidden() == posizioni) {
    StringGrid2_T->parentWidget()->setVisible(posizioni);
    StringGrid2_D->parentWidget()->setVisible(posizioni);
    AdattaColonne();
  }
  const bool invio = RadioGroup4_Del->ItemIndex() == DelimitatoreInvioCsv;
  SpinEdit2->setVisible(invio);
  Label_NumCampi->setVisible(invio);
  Label7->setVisible(!invio);
  // In a delimited file the position is a field number, in a fixed-width file the character where
  // the field starts, hence the two titles.
  const QString titoloPos = delimitata ? QStringLiteral("Posiz.") : QStringLiteral("Da car.");
  StringGrid1_T->ImpostaCella(CsvColPos, 0, titoloPos);
  StringGrid1_D->ImpostaCella(CsvColPos, 0, titoloPos);
  const bool tipoVisibile = !CheckBox_NO_TpRec->isChecked();
  SpinEdit_PosTpRec->setVisible(tipoVisibile);
  Label_TpRec->setVisible(tipoVisibile);
  // Length and identifying values need a record type position. With "Righe dello stesso tipo"
  // unchecked and position 0 only the position box shows; with position 1 the rest appears.
  const bool tipoPieno = tipoVisibile && SpinEdit_PosTpRec->value() > 0;
  for (QWidget* w : std::initializer_list<QWidget*>{SpinEdit_LungTpRec, Label_LungTpRec,
                                                    Label_Valori, Edit1_T, Edit1_D})
    w->setVisible(tipoPieno);
  CheckBox_DocRiga->setVisible(!CheckBox_DocFile->isChecked());
  // The progressive number separates several documents in one file, so it is not needed when the
  // file or the line already marks the document.
  const bool prog = !CheckBox_DocFile->isChecked() && !CheckBox_DocRiga->isChecked();
  SpinEdit_PosProg->setVisible(prog);
  const bool progPieno = prog && SpinEdit_PosProg->value() > 0;
  SpinEdit_LungProg->setVisible(progPieno);
  Label_LungProg->setVisible(progPieno);
  const int n = RecordDaLeggereCsv(static_cast<int>(righeFile_.size()), SpinEdit1->value(),
                                   RadioGroup4_Del->ItemIndex(), SpinEdit2->value());
  // A file of 10 lines with 1 skipped shows "9 righe da leggere". Without lines, or with all of
  // them skipped, the label is empty.
  Label7->setText(n > 0 ? QString::number(n) + QStringLiteral(" righe da leggere") : QString());
  const bool modifica = CheckBox10_Mod->isChecked();
  BitBtn3_LegPar->setVisible(modifica);
  CheckBox11_Prcs->setVisible(modifica);
  Label10->setVisible(modifica);
  Edit2_NfPar->setReadOnly(!modifica);
}

// Reads the data file again and rebuilds everything that depends on it. The order counts: file
// lines, grouped records, position grids, then names, which take their values from those grids,
// and finally visibility, which checks whether there are lines.
void TFormImpDcsv::CaricaAnteprima() {
  const QString nome = Edit1_NfImp->text().trimmed();
  // Cleared before the checks, so an empty name, a missing file or an unchecked preview leaves no
  // lines of the previous file on screen.
  righeFile_.clear();
  if (!nome.isEmpty() && CheckBox4->isChecked() && QFileInfo::exists(nome))
    platform::LeggiRigheTesto(nome, righeFile_);
  RichEdit1->setPlainText(righeFile_.join(QLatin1Char('\n')));
  GroupBox_Anteprima->setTitle(QStringLiteral(" ") + nome + QStringLiteral(" "));
  Button_Mod->setVisible(!righeFile_.isEmpty());
  righeAnteprima_ = RigheAnteprimaCsv(righeFile_, RadioGroup4_Del->ItemIndex(), SpinEdit2->value());
  RiempiAnteprimaPosizioni(true);
  RiempiAnteprimaPosizioni(false);
  AggiornaNomiCampi();
  AggiornaRigaTesto();
  AggiornaVisibilita();
}

// Shows two records side by side: the one chosen in the spin box and the next one that is not
// blank. Row r of the grid holds field r, the number the user types as position.
void TFormImpDcsv::RiempiAnteprimaPosizioni(bool testata) {
  Griglia& g = testata ? *StringGrid2_T : *StringGrid2_D;
  const int n = std::max(1, (testata ? SpinEdit1_T : SpinEdit1_D)->value());
  const QString delim = TestoDelimitatoreCsv(RadioGroup4_Del->ItemIndex());
  const QString qual = TestoQualificatoreCsv(RadioGroup5_Qu->ItemIndex());
  const QString riga = CsvTestoRigaAnteprima(righeAnteprima_, n);
  QString seguente;
  // k counts from 1, so the search starts just after record n. When only blank records follow,
  // seguente stays empty and so does its column.
  for (int k = n + 1; k <= righeAnteprima_.size(); ++k)
    if (!righeAnteprima_[k - 1].trimmed().isEmpty()) {
      seguente = righeAnteprima_[k - 1];
      break;
    }
  const QStringList campi = CampiRecordCsv(riga, delim, qual);
  const QStringList campiSeguenti = CampiRecordCsv(seguente, delim, qual);
  platform::AggiornamentoGriglia blocco(g);
  g.ImpostaCella(1, 0, QStringLiteral("Riga ") + QString::number(n));
  g.ImpostaCella(2, 0, QStringLiteral("Riga ") + QString::number(n + 1));
  for (int r = 1; r < g.rowCount(); ++r) {
    // value() returns an empty text past the end of the list, so a record with fewer fields than
    // the grid has rows simply leaves the remaining rows blank.
    g.ImpostaCella(1, r, riga.isEmpty() ? QString() : campi.value(r - 1));
    g.ImpostaCella(2, r, seguente.isEmpty() ? QString() : campiSeguenti.value(r - 1));
  }
  // The names quote column 1 of this grid and would otherwise show the values of the record
  // displayed before.
  if (!aggiornando_) AggiornaNomiCampi();
}

// Rebuilds the name column of both field tables and the "<" marks of both position grids. Names
// start from the plain label each time, so repeated calls do not pile up values. In the field
// tables it writes only the N and name columns, which NormalizzaCella does not treat, so it cannot
// call itself through a cell change.
void TFormImpDcsv::AggiornaNomiCampi() {
  const bool delimitata = RadioGroup3_DefFix->ItemIndex() != 1;
  const bool anteprima = delimitata && CheckBox4->isChecked() && !righeFile_.isEmpty();
  for (bool testata : {true, false}) {
    Griglia& g = testata ? *StringGrid1_T : *StringGrid1_D;
    Griglia& a = testata ? *StringGrid2_T : *StringGrid2_D;
    platform::AggiornamentoGriglia blocco(g);
    platform::AggiornamentoGriglia bloccoA(a);
    // Indexed directly by position, which is also the row number; element 0 stands for the title
    // row and is not used.
    std::vector<bool> usata(static_cast<std::size_t>(a.rowCount()), false);
    for (int n = 1; n < g.rowCount(); ++n) {
      QString nome =
          testata ? EtichettaCampoTestataCsv(n, tipo_) : EtichettaCampoDettaglioCsv(n, tipo_);
      // A field can be composed of several positions. With "3+5" and the values 12 and AB in rows
      // 3 and 5, the name becomes the label followed by " - <12> - <AB>". Blank values are not
      // quoted, and positions past the last row are neither quoted nor marked.
      for (int p : CsvPosizioni(g.Cella(CsvColPos, n))) {
        if (p < a.rowCount()) usata[static_cast<std::size_t>(p)] = true;
        if (anteprima && p < a.rowCount()) {
          const QString v = a.Cella(1, p);
          if (!v.trimmed().isEmpty()) nome += QStringLiteral(" - <") + v + QStringLiteral(">");
        }
      }
      g.ImpostaCella(CsvColN, n, QString::number(n));
      g.ImpostaCella(CsvColNome, n, nome);
    }
    for (int r = 1; r < a.rowCount(); ++r)
      a.ImpostaCella(0, r,
                     QString::number(r) +
                         (usata[static_cast<std::size_t>(r)] ? QStringLiteral("<") : QString()));
  }
}

// Uses the file lines and not the grouped records, so the row number matches the text shown in
// RichEdit1.
void TFormImpDcsv::AggiornaRigaTesto() {
  const QString riga = CsvTestoRigaAnteprima(righeFile_, SpinEdit_r->value());
  Edit_RigaTxt->setText(riga);
  const int c = SpinEdit_c->value();
  // Columns count from 1 and mid from 0. For the line ABCDEF, column 3 gives ">CDEF"; a column
  // past the end leaves just ">", and 0 leaves the label empty. At most 99 characters are shown.
  Label_ColTxt->setText(c <= 0 ? QString() : QStringLiteral(">") + riga.mid(c - 1, 99));
}

// Called by the cell handler, which returns early while aggiornando_ is set. It may therefore set
// the flag to false at the end instead of restoring an earlier value.
void TFormImpDcsv::NormalizzaCella(Griglia& g, int riga, int colonna) {
  const QString testo = g.Cella(colonna, riga);
  const bool fissa = RadioGroup3_DefFix->ItemIndex() == 1;
  // Writing the corrected text changes the cell again; the flag stops that change from coming back
  // here.
  aggiornando_ = true;
  // Lengths have to be numbers in both layouts, but a position only in fixed width: for delimited
  // files "3+5" is valid and must not be rejected.
  if (colonna == CsvColLung || (colonna == CsvColPos && fissa)) {
    if (!testo.trimmed().isEmpty()) {
      bool ok = false;
      const int v = testo.trimmed().toInt(&ok);
      // Writing the number back removes spaces and leading zeros, so " 007 " becomes "7". A text
      // that is not a number is reported and left in the cell for the user to correct.
      if (ok)
        g.ImpostaCella(colonna, riga, QString::number(v));
      else
        MostraErrore(QStringLiteral("Valore numerico errato (") + testo + QStringLiteral(")"));
    }
  } else if (colonna == CsvColLeggi || colonna == CsvColIniz) {
    // A lower case " s " becomes "S". Values other than S and N are not refused here.
    g.ImpostaCella(colonna, riga, testo.trimmed().toUpper());
  }
  aggiornando_ = false;
  // A new position changes both the quoted values and the "<" marks. The other columns have no
  // effect on them.
  if (colonna == CsvColPos) AggiornaNomiCampi();
}

void TFormImpDcsv::AdattaColonne() {
  // Row 0 holds the titles, so starting from row 1 fits the columns to the data alone.
  const int primaRiga = adattaConTitoli_ ? 0 : 1;
  for (Griglia* g : {StringGrid1_T, StringGrid1_D})
    AdattaColonneIntervallo(*g, 0, 6, primaRiga, -1, -1, false);
  for (Griglia* g : {StringGrid2_T, StringGrid2_D})
    AdattaColonneGriglia(*g, 0, 2, primaRiga, -1, -1, 18, false);
}

// --- Commands.

QString TFormImpDcsv::PercorsoParametri() const {
  return PercorsoParametriCsv(Edit2_NfPar->text());
}

// The controls are filled even if the file could not be read, with whatever LoadParImp left in the
// record. The data file is read again only after a successful load.
bool TFormImpDcsv::LeggiFileParametri() {
  ParametriCsv p;
  const bool letto = LoadParImp(PercorsoParametri(), p);
  CompilaParametri(p);
  if (letto) CaricaAnteprima();
  return letto;
}

// An empty name is replaced by the default for this type and series before the path is worked out.
// If saving fails the window stays open and what was typed is not lost.
void TFormImpDcsv::BitBtn2_SavClick() {
  if (Edit2_NfPar->text().trimmed().isEmpty())
    Edit2_NfPar->setText(NomeFileImportDefault(tipo_, serie_));
  if (SaveParImp(PercorsoParametri(), LeggiParametri())) accept();
}

void TFormImpDcsv::Button_DefaultClick() {
  CompilaParametri(ParametriImpDefault());
  // The defaults also replace the data file name, the preview choice and the delimiter, on which
  // the preview depends.
  CaricaAnteprima();
}

void TFormImpDcsv::JvXPButton_inizClick() {
  // The record is taken from the controls first, so changes not yet saved are carried through when
  // CompilaParametri rewrites them.
  ParametriCsv p = LeggiParametri();
  InizializzaTabelleCsv(p);
  CompilaParametri(p);
}

void TFormImpDcsv::JvXPButton_LungClick() {
  // Set for the whole loop, so the handler does not run NormalizzaCella for the lengths written
  // here.
  aggiornando_ = true;
  const bool delimitata = RadioGroup3_DefFix->ItemIndex() != 1;
  for (Griglia* g : {StringGrid1_T, StringGrid1_D}) {
    platform::AggiornamentoGriglia blocco(*g);
    for (int n = 1; n < g->rowCount(); ++n) {
      g->ImpostaCella(CsvColN, n, QString::number(n));
      // Only delimited files get the fixed length; in fixed width the lengths already typed are
      // kept, since they say where a field ends.
      if (delimitata) g->ImpostaCella(CsvColLung, n, QStringLiteral("9999"));
    }
  }
  aggiornando_ = false;
  AggiornaNomiCampi();
}

// Derives both flags from what the row contains: position "4" and no value give S for reading and
// N for initialising. Flags typed by hand are overwritten. The names need no update, because
// positions do not change.
void TFormImpDcsv::Button_S_NClick() {
  aggiornando_ = true;
  for (Griglia* g : {StringGrid1_T, StringGrid1_D}) {
    platform::AggiornamentoGriglia blocco(*g);
    for (int n = 1; n < g->rowCount(); ++n) {
      g->ImpostaCella(
          CsvColLeggi, n,
          g->Cella(CsvColPos, n).trimmed().isEmpty() ? QStringLiteral("N") : QStringLiteral("S"));
      g->ImpostaCella(CsvColIniz, n,
                      g->Cella(CsvColValore, n).trimmed().isEmpty() ? QStringLiteral("N")
                                                                    : QStringLiteral("S"));
    }
  }
  aggiornando_ = false;
}

void TFormImpDcsv::Button_OptColClick() {
  AdattaColonne();
  // Switched after fitting, so successive clicks alternate between widths that take the titles
  // into account and widths that follow the data alone. AggiornaVisibilita also calls
  // AdattaColonne, but does not move the switch.
  adattaConTitoli_ = !adattaConTitoli_;
}

void TFormImpDcsv::Button1_NfImpClick() {
  const QString attuale = Edit1_NfImp->text().trimmed();
  // The dialog opens in the folder of the file already entered, or in the exchange folder if there
  // is none.
  const QString cartella =
      attuale.isEmpty() ? CartellaScambio() : QFileInfo(attuale).absolutePath();
  const QString scelto = platform::Porta().ScegliFileDaAprire(
      QStringLiteral("Archivio da importare"), cartella,
      QStringLiteral(
          "File Dati (*.txt *.csv);;File testo (*.txt);;File csv (*.csv);;Tutti i file (*)"));
  if (scelto.isEmpty()) return;
  Edit1_NfImp->setText(scelto);
  // setText does not emit editingFinished, so the preview has to be reloaded explicitly.
  CaricaAnteprima();
}

void TFormImpDcsv::Button_ModClick() {
  const QString nome = Edit1_NfImp->text().trimmed();
  // The conditions are checked again because a double click on the preview comes here too, without
  // passing through the button and its visibility.
  if (nome.isEmpty() || !QFileInfo::exists(nome) || !CheckBox4->isChecked()) return;
  // The file is read again only when the viewer returns true; otherwise the preview on screen
  // stays as it is.
  if (ServiziVicini().VisualizzaTesto(QStringLiteral("Archivio da importare"), nome, true, true))
    CaricaAnteprima();
}

void TFormImpDcsv::BitBtn3_LegParClick() {
  const QString scelto =
      platform::Porta().ScegliFileDaAprire(QStringLiteral("File Parametri"), CartellaArchiviDati(),
                                           QStringLiteral("File Parametri (*.pid)"));
  if (scelto.isEmpty()) return;
  const QString nome = CambiaEstensione(scelto, QStringLiteral("pid"));
  // With "Anche percorso" checked the whole path is kept; otherwise D:/dati/abc.pid is shortened
  // to abc.pid and PercorsoParametriCsv works out the location.
  Edit2_NfPar->setText(CheckBox11_Prcs->isChecked() ? nome : QFileInfo(nome).fileName());
  LeggiFileParametri();
}

void TFormImpDcsv::Label10Click() {
  // Only the name changes; the parameters on screen stay as they are, and no file is read.
  Edit2_NfPar->setText(NomeFileImportDefault(tipo_, serie_));
}

// Fills the help page when the window is shown; if the help file is missing or cannot be read the
// page remains empty.
void TFormImpDcsv::FormShow() {
  RichEdit_help->clear();
  const QString help = PercorsoHelp(QStringLiteral("FormImpDcsv01.rtf"));
  QStringList righe;
  if (QFileInfo::exists(help) && platform::LeggiRigheTesto(help, righe))
    RichEdit_help->setPlainText(righe.join(QLatin1Char('\n')));
  AggiornaVisibilita();
}

bool TFormImpDcsv::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto == Label10 && evento->type() == QEvent::MouseButtonRelease) {
    Label10Click();
    // Returning true ends the handling of the event, so the label does not process the click as
    // well.
    return true;
  }
  // Events come while the window is still being built: the preview may not exist yet.
  if (RichEdit1 != nullptr && oggetto == RichEdit1->viewport() &&
      evento->type() == QEvent::MouseButtonDblClick) {
    Button_ModClick();
    // Consuming the double click also prevents the text box from selecting the word under the
    // mouse.
    return true;
  }
  return FinestraModale::eventFilter(oggetto, evento);
}

// Entry point for the rest of the program. The window lives on the stack and MostraModale must
// keep it open until the user is done; nothing is returned, so the caller finds the outcome in the
// saved parameter file.
void ApriParametriImportazioneCsv(int tipo, int serie) {
  TFormImpDcsv finestra(tipo, serie);
  finestra.Edit2_NfPar->setText(NomeFileImportDefault(tipo, serie));
  ParametriCsv p;
  // The result is not checked, and the preview is loaded in both cases, unlike in
  // LeggiFileParametri.
  LoadParImp(finestra.PercorsoParametri(), p);
  finestra.CompilaParametri(p);
  finestra.CaricaAnteprima();
  // Set after CaricaAnteprima, so the records exist when the handlers refill the grids. The header
  // preview starts at record 1 and the detail at record 2, as in a file where the header line
  // comes first.
  finestra.SpinEdit1_T->setValue(1);
  finestra.SpinEdit1_D->setValue(2);
  finestra.PageControl2->setCurrentIndex(0);
  finestra.PageControl1->setCurrentIndex(0);
  QString caption = finestra.windowTitle();
  PrefissoCaption(caption, caption);
  finestra.setWindowTitle(caption);
  platform::MostraModale(finestra);
}

}  // namespace qo

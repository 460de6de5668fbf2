/*
 * Runs the modal grid where the fields of an archive are edited, either with all their options or,
 * in the short form, only their names. The grid text is the working copy: Riempi loads it from the
 * archive, MostraRiga shows the current row in the side controls, ScriviScelta writes the controls
 * back into the row, and BitBtn1Click turns the cells into field data and saves the structure.
 * Leaving with "Annulla" just drops the grid. ModificaDatiCampi wraps the window in the access
 * check and the multi-user lock, and releases the lock with the outcome.
 */
#include "registry/structure/field_options_window.h"

#include "foundation/files/logs.h"
#include "foundation/files/paths.h"
#include "foundation/multiuser/workstation_locks.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/number_texts.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/help/manual_viewer.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/archive_record_file.h"
#include "registry/archive/archive_structure.h"
#include "registry/archive/field_catalogue.h"
#include "registry/archive/registry_files.h"
#include "registry/archive/registry_names.h"
#include "registry/structure/field_options.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/table_window.h"
#include "registry/windows/categories.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace qo {

namespace {

using platform::CreaControllo;
using C = TFormArchDt::Colonna;

// The texts are UTF-8 literals and go through QString::fromUtf8 before they are shown.
struct DatiColonna {
  const char* titolo;
  const char* suggerimento;
};
// The index in this table is the column number, so the order must follow the Colonna enumeration.
// The short form uses the first two entries only.
constexpr DatiColonna Colonne[] = {
    {"N", ""},
    {"Nome campo", "Nome campo"},
    {"Num", "Indica se il campo è un numerico/alfanumerico/data"},
    {"Arr", "Arrotondamento da dare all'eventuale campo numerico"},
    {"Tras", "Trasformare il campo durante l'inserimento"},
    {"Mod", "Serve per controllare le modifiche accidentali del campo"},
    {"Help", "Help visualizzato nella finestra dell'anagrafica"},
    {"Formula",
     "Formula che mette in relazione più campi dell'archivio (car.speciali:  $=campo   à=#   è=[ "
     ")"},
    {"Infomazioni", "File informazioni che viene visualizzato con il tasto help"},
    {"Tabella", "File tabella contenente valori di default del campo"},
    {"Info", "Indica se si vuole evidenziare il campo sulle info dell'anagrafica"},
    {"Colore", "Indica il colore con cui viene evidenziato il campo nell'anagrafica"},
    {"Pag", "Numero pagina della finestra dell'anagrafica dove visualizzare il campo"},
};
// Stops the build when a column is added without its title. It checks the count alone, so two
// swapped entries would still pass.
static_assert(std::size(Colonne) == C::NumeroColonne);

// The short form has one help page for every archive; the full form chooses by archive type.
QString PaginaHelpOpzioniCampi(bool completo, Tarchivio tipo) {
  if (!completo) return QStringLiteral("archivi2\\rinomina_campi.html");
  switch (tipo) {
    case AArticoli78:
      return QStringLiteral("archivi2\\dati_campi_articoli.html");
    case AFornitori7:
      return QStringLiteral("archivi2\\dati_campi_forn.html");
    case APersonale78:
      return QStringLiteral("archivi2\\dati_campi_personale.html");
    default:
      return QStringLiteral("archivi2\\dati_campi.html");
  }
}

// An empty cell is a valid zero and does not touch the error flag. BitBtn1Click passes the same
// flag through all the rows and looks at it once at the end.
int NumeroCella(const QString& testo, bool& errore) {
  const QString t = testo.trimmed();
  return t.isEmpty() ? 0 : ConvertiInteroFlag(t, errore);
}

// The number column's text: the field number, its length in brackets and " #" when its table
// file exists.
QString TestoNumero(const INF_CAMPI& c, int k) {
  // Field 3 of length 25 with a table file reads "3 (25) #".
  return QString::number(k) + QStringLiteral(" (") + QString::number(c.LunghCampo) + u')' +
         (c.EsisteTabOk ? QStringLiteral(" #") : QString());
}

}  // namespace

TFormArchDt::TFormArchDt(RecArchivio* archivio, bool completo, QWidget* genitore)
    : FinestraModale(genitore, "TFormArchDt", QStringLiteral("Modifica Dati Campi Archivio")),
      Archivio(archivio),
      Completo(completo) {
  // Every control is created in both forms, and those not needed are hidden further down. The
  // handlers and Riempi can then use any of them without testing for null.
  Label_Campo = CreaControllo<QLabel>(this, "Label_Campo");
  // The short form has no columns beyond the name, which is why the code that touches the others
  // tests Completo first.
  StringGrid1 =
      new platform::Griglia(this, "StringGrid1", completo ? C::NumeroColonne : 2, 2, 1, 1);
  StringGrid1->ImpostaModifica(true);
  Label_Hint = CreaControllo<QLabel>(this, "Label_Hint");
  RadioGroup_Num = new platform::GruppoRadio(
      this, "RadioGroup_Num", QStringLiteral(" Campo "),
      {QStringLiteral("alfanumerico"), QStringLiteral("numerico"), QStringLiteral("data")});
  RadioGroup_Arr = new platform::GruppoRadio(
      this, "RadioGroup_Arr", QStringLiteral(" Arrotondamento "), VociArrotondamento(), 2);
  RadioGroup_Dec =
      new platform::GruppoRadio(this, "RadioGroup_Dec", QStringLiteral(" Vis. le cifre decimali "));
  RadioGroup_Tras = new platform::GruppoRadio(
      this, "RadioGroup_Tras", QStringLiteral(" Trasforma (via Pio IX) in "),
      {QStringLiteral("nessuna"), QStringLiteral("VIA PIO IX"), QStringLiteral("via pio ix"),
       QStringLiteral("Via pio ix"), QStringLiteral("Via Pio Ix"), QStringLiteral("Via Pio IX"),
       QStringLiteral("via Pio IX")});
  RadioGroup_Mod = new platform::GruppoRadio(
      this, "RadioGroup_Mod", QStringLiteral(" Modifica "),
      {QStringLiteral("libera"), QStringLiteral("con conferma"), QStringLiteral("non ammessa"),
       QStringLiteral("dato obbligatorio"), QStringLiteral("\"  da non inserire")});
  GroupBox_Evid = CreaControllo<QGroupBox>(this, "GroupBox_Evid", QStringLiteral(" Evidenziare "));
  CheckBox_Info = CreaControllo<QCheckBox>(this, "CheckBox_Info", QStringLiteral("Ins. in info"));
  CheckBox_2Righe = CreaControllo<QCheckBox>(this, "CheckBox_2Righe", QStringLiteral("su 2 righe"));
  CheckBox_Interl =
      CreaControllo<QCheckBox>(this, "CheckBox_Interl", QStringLiteral("Interlinea 2"));
  GroupBox_Evid->setLayout(
      platform::LayoutColonna({CheckBox_Info, CheckBox_2Righe, CheckBox_Interl}));
  Panel_Colore = CreaControllo<QPushButton>(this, "Panel_Colore", QStringLiteral("Colore"));
  Button_ColDef = CreaControllo<QPushButton>(this, "Button_ColDef", QStringLiteral("Default"));
  Button_ColDef->setToolTip(QStringLiteral("Imposta i colori di default"));
  QStringList pagine = {QStringLiteral("nessuna")};
  // The item index is the stored page number: 0 for none, 1 to 5 for the named pages, 6 and 7 for
  // the two fixed items added below. An item put in between would shift the meaning of saved
  // pages.
  for (int i = 1; i <= 5; ++i) pagine << archivio->DAT.NomiPagInsAnag[std::size_t(i)];
  pagine << QStringLiteral("Non visualizzare") << QStringLiteral("solo se Vis. Costi");
  RadioGroup_Pag = new platform::GruppoRadio(this, "RadioGroup_Pag",
                                             QStringLiteral(" Vis. nella scheda "), pagine);
  Button_PagDef = CreaControllo<QPushButton>(this, "Button_PagDef", QStringLiteral("Default"));
  Button_PagDef->setToolTip(QStringLiteral("Imposta i raggruppamenti di default"));
  Button_Info = CreaControllo<QPushButton>(this, "Button_Info", QStringLiteral("Informazioni"));
  Button_Info->setToolTip(QStringLiteral("Modifica file informazioni"));
  Button_Tab = CreaControllo<QPushButton>(this, "Button_Tab", QStringLiteral("Tabella"));
  Button_Tab->setToolTip(QStringLiteral("Modifica File Tabella"));
  Button_CopiaTab = CreaControllo<QPushButton>(this, "Button_CopiaTab", QStringLiteral("Copia"));
  Button_IncTab = CreaControllo<QPushButton>(this, "Button_IncTab", QStringLiteral("Incolla"));
  Button_Trova = CreaControllo<QPushButton>(this, "Button_Trova", QStringLiteral("Trova"));
  Button_Succ = CreaControllo<QPushButton>(this, "Button_Succ", QStringLiteral("Successivo"));
  // "Successivo" has nothing to continue from until a search with "Trova" has found something.
  Button_Succ->setEnabled(false);
  ListBox_Predef = CreaControllo<QListWidget>(this, "ListBox_Predef");
  Button_Riporta = CreaControllo<QPushButton>(
      this, "Button_Riporta", QStringLiteral("Riporta il nome del campo predefinito"));
  Button_NomiDef = CreaControllo<QPushButton>(this, "Button_NomiDef", QStringLiteral("Default"));
  Button_NomiDef->setToolTip(QStringLiteral("Assegna i nomi dei campi di default"));
  CheckBox_Conferma =
      CreaControllo<QCheckBox>(this, "CheckBox_Conferma", QStringLiteral("Conferma"));
  CheckBox_Conferma->setChecked(true);
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn_Help = CreaControllo<QPushButton>(this, "BitBtn_Help", QStringLiteral("Help"));

  auto* pannello = Contenitore(platform::LayoutRiga(
      {Button_Trova, Button_Succ, BitBtn_Help, platform::Elastico{}, BitBtn1, BitBtn2}));
  ImpostaPannello(pannello);
  QWidget* lato = nullptr;
  if (completo) {
    lato = Contenitore(platform::LayoutColonna(
        {RadioGroup_Num, RadioGroup_Arr, RadioGroup_Dec, RadioGroup_Tras, RadioGroup_Mod,
         GroupBox_Evid, platform::LayoutRiga({Panel_Colore, Button_ColDef}),
         platform::LayoutRiga({RadioGroup_Pag, Button_PagDef}),
         platform::LayoutRiga({Button_Info, Button_Tab, Button_CopiaTab, Button_IncTab}),
         platform::Elastico{}}));
    for (QWidget* w :
         {static_cast<QWidget*>(ListBox_Predef), static_cast<QWidget*>(Button_Riporta),
          static_cast<QWidget*>(Button_NomiDef), static_cast<QWidget*>(CheckBox_Conferma)})
      w->hide();
  } else {
    lato = Contenitore(
        platform::LayoutColonna({ListBox_Predef, Button_Riporta,
                                 platform::LayoutRiga({Button_NomiDef, CheckBox_Conferma})}));
    for (QWidget* w :
         {static_cast<QWidget*>(RadioGroup_Num), static_cast<QWidget*>(RadioGroup_Arr),
          static_cast<QWidget*>(RadioGroup_Dec), static_cast<QWidget*>(RadioGroup_Tras),
          static_cast<QWidget*>(RadioGroup_Mod), static_cast<QWidget*>(GroupBox_Evid),
          static_cast<QWidget*>(Panel_Colore), static_cast<QWidget*>(Button_ColDef),
          static_cast<QWidget*>(RadioGroup_Pag), static_cast<QWidget*>(Button_PagDef),
          static_cast<QWidget*>(Button_Info), static_cast<QWidget*>(Button_Tab),
          static_cast<QWidget*>(Button_CopiaTab), static_cast<QWidget*>(Button_IncTab)})
      w->hide();
  }
  if (completo) {
    // The column of options is taller than a small screen: it scrolls, at its own width.
    auto* scorre = CreaControllo<QScrollArea>(this, "ScrollBox_Opzioni");
    scorre->setFrameShape(QFrame::NoFrame);
    scorre->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scorre->setWidgetResizable(true);
    scorre->setWidget(lato);
    // The horizontal bar is off, so a narrower area would cut the controls with no way to reach
    // them. The width of the vertical bar is added because it takes its room from the content.
    scorre->setMinimumWidth(lato->sizeHint().width() +
                            scorre->verticalScrollBar()->sizeHint().width());
    // From here lato is the scrolling area, so the layout below is the same for both forms.
    lato = scorre;
  }
  platform::LayoutFinestra(
      this,
      {Label_Campo,
       platform::LayoutRiga({platform::LayoutColonna({StringGrid1, Label_Hint}), lato}), pannello});
  if (completo) {
    MantieniGeometria();
    resize(1000, 620);
  } else {
    resize(lato->sizeHint().width() + 28 + 360, 560);
  }

  // The choices write their code into the selected row.
  for (platform::GruppoRadio* g : {RadioGroup_Num, RadioGroup_Arr, RadioGroup_Dec, RadioGroup_Tras,
                                   RadioGroup_Mod, RadioGroup_Pag})
    connect(g, &platform::GruppoRadio::Cliccato, this, [this, g] {
      // Each rounding item has its own list of decimal items, so the list is rebuilt at its first
      // item before the code is written. Going from units with item 6 (code 45) to two decimals
      // thus gives 10; with the old item kept it would give 12.
      if (g == RadioGroup_Arr) ImpostaDecimali(RadioGroup_Arr->ItemIndex(), 0);
      ScriviScelta();
      // The row is shown again after the write because a new type changes which groups are
      // visible: "numerico" brings up the rounding, "alfanumerico" the transformation, "data"
      // neither.
      MostraRiga(StringGrid1->currentRow());
    });
  for (QCheckBox* c : {CheckBox_Info, CheckBox_2Righe, CheckBox_Interl})
    connect(c, &QCheckBox::clicked, this, [this] {
      // Clearing "Ins. in info" writes 0, and showing the row again then clears and disables the
      // two other boxes.
      ScriviScelta();
      MostraRiga(StringGrid1->currentRow());
    });
  connect(Panel_Colore, &QPushButton::clicked, this, [this] {
    const int riga = StringGrid1->currentRow();
    if (riga < 1) return;
    bool errore = false;
    const QString cella = StringGrid1->Cella(ColColore, riga).trimmed();
    // An empty cell is passed as −1, so that "no colour" stays distinct from colour 0. A negative
    // result leaves the cell as it was.
    const int colore = ScegliColore(cella.isEmpty() ? -1 : ConvertiInteroFlag(cella, errore));
    if (colore >= 0) StringGrid1->ImpostaCella(ColColore, riga, QString::number(colore));
    MostraRiga(riga);
  });
  connect(Button_ColDef, &QPushButton::clicked, this, &TFormArchDt::ColoriPredefiniti);
  connect(Button_PagDef, &QPushButton::clicked, this, &TFormArchDt::PaginePredefinite);
  connect(Button_NomiDef, &QPushButton::clicked, this, &TFormArchDt::NomiPredefiniti);
  connect(Button_Riporta, &QPushButton::clicked, this, [this] {
    const int riga = StringGrid1->currentRow();
    QListWidgetItem* voce = ListBox_Predef->currentItem();
    // A catalogue entry without a name is ignored, so it cannot blank the name in the grid.
    if (riga >= 1 && voce && !voce->text().trimmed().isEmpty())
      StringGrid1->ImpostaCella(ColNome, riga, voce->text());
  });
  connect(Button_Info, &QPushButton::clicked, this, [this] {
    const int riga = StringGrid1->currentRow();
    const QString file = StringGrid1->Cella(ColInfo, riga).trimmed();
    if (riga < 1 || file.isEmpty()) return;
    MostraManuale(QStringLiteral("Help campo: ") + StringGrid1->Cella(ColNome, riga),
                  PercorsoHelp(file + QStringLiteral(".rtf")), true, true, false);
  });
  connect(Button_Tab, &QPushButton::clicked, this, [this] {
    const int riga = StringGrid1->currentRow();
    const QString tabella = StringGrid1->Cella(ColTabella, riga).trimmed();
    if (riga < 1 || tabella.isEmpty()) return;
    QString scelto;
    // The row number is also the field number, from which the category is taken. The value picked
    // in the table window is dropped: the button serves to edit the table, not to choose from it.
    ApriTabella(StringGrid1->Cella(ColNome, riga), QString(), tabella + QStringLiteral(".tab"),
                scelto, TipoCategoriaCampo(Archivio, riga, true), true, false, false, QString());
  });
  connect(Button_CopiaTab, &QPushButton::clicked, this, [this] {
    const int riga = StringGrid1->currentRow();
    // Only the name of the table file is copied, not its content. Pasted into another row, it
    // makes two fields share one table.
    if (riga >= 1) QApplication::clipboard()->setText(StringGrid1->Cella(ColTabella, riga));
  });
  connect(Button_IncTab, &QPushButton::clicked, this, [this] {
    const int riga = StringGrid1->currentRow();
    if (riga >= 1) StringGrid1->ImpostaCella(ColTabella, riga, QApplication::clipboard()->text());
  });
  connect(Button_Trova, &QPushButton::clicked, this, [this] {
    // The search covers the data rows and leaves out the titles in row 0. The repaint is needed
    // because ColoraCella draws the found cell from CellaTrovata.
    Button_Succ->setEnabled(CercaFraseGriglia(true, *StringGrid1, 1, StringGrid1->rowCount() - 1));
    StringGrid1->viewport()->update();
  });
  connect(Button_Succ, &QPushButton::clicked, this, [this] {
    Button_Succ->setEnabled(CercaFraseGriglia(false, *StringGrid1, 1, StringGrid1->rowCount() - 1));
    StringGrid1->viewport()->update();
  });
  connect(BitBtn1, &QPushButton::clicked, this, &TFormArchDt::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
  connect(BitBtn_Help, &QPushButton::clicked, this,
          [this] { ApriHelp(PaginaHelpOpzioniCampi(Completo, Archivio->TipoArc7)); });
  // The signal also comes when only the column changes, which keeps the hint under the grid in
  // step with the current column.
  connect(StringGrid1, &platform::Griglia::currentCellChanged, this,
          [this](int riga) { MostraRiga(riga); });
  connect(StringGrid1, &platform::Griglia::cellClicked, this, [this](int riga) {
    CompletaNomiFile(riga);
    // A click drops the highlight of the last search.
    CellaTrovata = Cella();
    StringGrid1->viewport()->update();
  });
  connect(StringGrid1, &platform::Griglia::cellDoubleClicked, this, [this](int riga, int colonna) {
    if (!Completo || riga < 1) return;
    const char* codice = nullptr;
    const char* titolo = nullptr;
    switch (colonna) {
      case ColNum:
        codice = "Num", titolo = "Tipo Campo";
        break;
      case ColArr:
        // The groups hidden by MostraRiga tell which columns have a meaning for this field:
        // rounding for numbers only, transformation for alphanumeric fields only.
        if (RadioGroup_Arr->isHidden()) return;
        codice = "Arr", titolo = "Arrotondamento da applicare";
        break;
      case ColTras:
        if (RadioGroup_Tras->isHidden()) return;
        codice = "Tras", titolo = "Trasformazione automatica del Campo";
        break;
      case ColMod:
        codice = "Mod", titolo = "Tipo modifiche del Campo";
        break;
      case ColFormula:
        codice = "Form", titolo = "Formule associate al Campo";
        break;
      default:
        return;
    }
    QString scelto;
    // The name of the table of choices is built from the short code: the formula column opens
    // "ArchDtForm.tab".
    ScegliDaTabella(QString::fromUtf8(titolo), QString(),
                    QStringLiteral("ArchDt") + QLatin1String(codice) + QStringLiteral(".tab"),
                    scelto, -1, true, true, false, StringGrid1->Cella(colonna, riga));
    // The cell changes only when the choice was confirmed; otherwise scelto is ignored.
    if (TabellaConfermata) StringGrid1->ImpostaCella(colonna, riga, scelto);
    MostraRiga(riga);
  });
  StringGrid1->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter && tasto != Qt::Key_Tab) return false;
    const int riga = StringGrid1->currentRow();
    const int colonna = StringGrid1->currentColumn();
    // The formulas are checked against the names in the grid, so a name just edited can make a
    // formula invalid and is tested here at once.
    if (Completo && colonna == ColNome) ControllaFormule();
    CompletaNomiFile(riga);
    // Only leaving the formula column rewrites the formulas, turning "$n" into names and checking
    // the result.
    if (Completo && colonna == ColFormula) NormalizzaFormule();
    CompletaCellaGriglia(*StringGrid1, 1);
    MostraRiga(riga);
    return false;
  };
  StringGrid1->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    if (riga == 0) {
      DisegnaCellaGriglia(*StringGrid1, colonna, riga, true, false, a, 0xFFFFFF, 0, -1);
      return;
    }
    int sfondo = riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
    // The search colours replace the striping: one for the found cell, another for the rest of its
    // row. The shade of the formula column is applied afterwards, so it stays visible in a found
    // row too.
    if (riga == CellaTrovata.riga) sfondo = colonna == CellaTrovata.colonna ? 0x00F200 : 0xA6FFA6;
    if (colonna == ColFormula) sfondo = CambiaLuminosita(sfondo, -6);
    int testo = 0;
    if (Completo && (colonna == ColNome || colonna == ColHelp)) {
      bool errore = false;
      // The name and the help text are drawn in the colour chosen for the field. A negative number
      // becomes 0, and so does an empty cell.
      testo = std::max(NumeroCella(StringGrid1->Cella(ColColore, riga), errore), 0);
    }
    // The ranges count on the columns standing in the order of Colonne: from Num to Mod and from
    // Info to Pag.
    const bool centro = colonna == ColN || (colonna >= ColNum && colonna <= ColMod) ||
                        (colonna >= ColEvid && colonna <= ColPag);
    DisegnaCellaGriglia(*StringGrid1, colonna, riga, centro, false, a, sfondo, testo, -1);
  };
  // This comes last because filling the grid sets the current cell and shows its row, which needs
  // all the controls and handlers in place.
  Riempi();
}

// The names come from the grid and not from the archive, so formulas are judged on names not yet
// saved. Blank names stay in the list: entry k − 1 must be field k for "$k" to find the right one.
QStringList TFormArchDt::NomiGriglia() const {
  QStringList nomi;
  for (int k = 1; k <= Archivio->Arita; ++k) nomi << StringGrid1->Cella(ColNome, k).trimmed();
  return nomi;
}

void TFormArchDt::Riempi() {
  RecArchivio* a = Archivio;
  LoadNomeCampiDef(a);
  platform::Griglia& g = *StringGrid1;
  {
    // The guard lives only for this block and is gone before the formulas are checked and the
    // columns sized.
    platform::AggiornamentoGriglia blocco(g);
    // Row k holds field k, with the titles in row 0. The whole window relies on this, using the
    // row as an index into DatiCampi.
    g.setRowCount(a->Arita + 1);
    const int colonne = Completo ? int(C::NumeroColonne) : 2;
    for (int c = 0; c < colonne; ++c) g.ImpostaCella(c, 0, QString::fromUtf8(Colonne[c].titolo));
    for (int k = 1; k <= a->Arita; ++k) {
      const INF_CAMPI& f = a->DatiCampi[std::size_t(k)];
      g.ImpostaCella(ColN, k, TestoNumero(f, k));
      g.ImpostaCella(ColNome, k, f.NomeCampo);
      if (!Completo) continue;
      g.ImpostaCella(ColNum, k, QString::number(f.NUMOK));
      // ARRNM has two meanings: a rounding code when NUMOK is 1, a transformation otherwise. With
      // NUMOK 1 and ARRNM 11 the Arr column shows 11, which MostraRiga presents as two decimals
      // with item 1. BitBtn1Click must use the same test when reading back.
      g.ImpostaCella(f.NUMOK == 1 ? ColArr : ColTras, k, InteroTestoVuoto(f.ARRNM));
      g.ImpostaCella(ColMod, k, InteroTestoVuoto(f.MODIF));
      g.ImpostaCella(ColHelp, k, f.LHELP);
      g.ImpostaCella(ColFormula, k, f.LFORM);
      g.ImpostaCella(ColInfo, k, f.NFINF);
      g.ImpostaCella(ColTabella, k, f.NFTAB);
      g.ImpostaCella(ColEvid, k, InteroTestoVuoto(f.TpInfo));
      g.ImpostaCella(ColColore, k, InteroTestoVuoto(f.Colore));
      g.ImpostaCella(ColPag, k, InteroTestoVuoto(f.NumPgVis));
    }
  }
  if (!Completo) {
    ListBox_Predef->clear();
    const int conteggio = NumeroCampiPredefiniti(a);
    for (int i = 1; i <= conteggio; ++i) {
      QString nome;
      NomeCampoPredefinito(a, i, nome);
      ListBox_Predef->addItem(nome);
    }
    // A first selection lets "Riporta" work without a click in the list.
    if (ListBox_Predef->count() > 0) ListBox_Predef->setCurrentRow(0);
  } else {
    // Wrong formulas already in the archive are reported while the window is being built, before
    // it is shown.
    ControllaFormule();
  }
  ImpostaAspettoGriglia(g);
  AdattaColonneGriglia(g, 0, -1, 0, -1, -1, Completo ? 42 : 0, false);
  // Completo is part of the condition because setVisible(true) would undo the hiding done in the
  // constructor for the short form. While the group is hidden, ScriviScelta leaves the page column
  // alone.
  RadioGroup_Pag->setVisible(Completo && a->DAT.GestNomiPagInsAnagOk);
  Button_PagDef->setVisible(Completo && a->DAT.GestNomiPagInsAnagOk && a->TipoArc7 != APersonale78);
  if (a->Arita >= 1) g.setCurrentCell(1, ColNome);
  // The explicit call covers the case where the cell was already current and no signal came.
  // Without fields the row is out of range and nothing is shown.
  MostraRiga(g.currentRow());
}

void TFormArchDt::ImpostaDecimali(int voce, int decimali) {
  const QStringList voci = VociDecimali(voce);
  RadioGroup_Dec->ImpostaVoci(voci);
  // Isolated from whether the window is on screen: isHidden tells only if the group itself was
  // hidden, whereas isVisible would be false during the constructor. Callers must therefore set
  // the visibility of the rounding group first.
  RadioGroup_Dec->setVisible(!voci.isEmpty() && !RadioGroup_Arr->isHidden());
  // The index refers to the new items, so it is set after them; −1 leaves none selected.
  RadioGroup_Dec->ImpostaItemIndex(decimali);
}

void TFormArchDt::MostraRiga(int riga) {
  // The title row and the −1 of an empty selection leave the controls as they are.
  if (riga < 1 || riga > Archivio->Arita) return;
  platform::Griglia& g = *StringGrid1;
  // While the flag is up ScriviScelta returns at once, so filling the controls cannot write
  // half-updated values back into the row. Any early return added below must lower it again.
  aggiornamento_ = true;
  Label_Campo->setText(g.Cella(ColNome, riga));
  const int colonna = g.currentColumn();
  Label_Hint->setText(colonna >= 0 && colonna < int(C::NumeroColonne) && Completo
                          ? QString::fromUtf8(Colonne[colonna].suggerimento)
                          : QString());
  if (Completo) {
    bool errore = false;
    const int tipo = NumeroCella(g.Cella(ColNum, riga), errore);
    RadioGroup_Num->ImpostaItemIndex(std::clamp(tipo, 0, 2));
    // The type is tested before clamping: a number above 2 shows as "data" and hides both groups.
    // This has to come before ImpostaDecimali, which looks at the rounding group.
    RadioGroup_Arr->setVisible(tipo == 1);
    RadioGroup_Tras->setVisible(tipo == 0);
    int voce = ArrNessuno;
    int decimali = -1;
    // A cell with 44 gives units and item 44 − 39 = 5, "min 4 cifre (0001)".
    VociDaCodiceArrotondamento(NumeroCella(g.Cella(ColArr, riga), errore), voce, decimali);
    RadioGroup_Arr->ImpostaItemIndex(voce);
    ImpostaDecimali(voce, decimali);
    RadioGroup_Tras->ImpostaItemIndex(
        std::clamp(NumeroCella(g.Cella(ColTras, riga), errore), 0, 6));
    RadioGroup_Mod->ImpostaItemIndex(std::clamp(NumeroCella(g.Cella(ColMod, riga), errore), 0, 4));
    const int pagina = NumeroCella(g.Cella(ColPag, riga), errore);
    // An unknown page selects nothing instead of being clamped, and ScriviScelta then leaves the
    // cell untouched, so the number survives other changes to the row.
    RadioGroup_Pag->ImpostaItemIndex(pagina >= 0 && pagina <= 7 ? pagina : -1);
    RadioGroup_Pag->setTitle(QStringLiteral(" Vis. il campo \"") + g.Cella(ColNome, riga) +
                             QStringLiteral("\"  nella scheda ... "));
    const int evidenzia = NumeroCella(g.Cella(ColEvid, riga), errore);
    // The cell is a sum of bits: 1 for the info, 2 for two rows, 4 for the double spacing. A 5
    // ticks the first and the last box.
    CheckBox_Info->setChecked(evidenzia & 1);
    CheckBox_2Righe->setChecked(evidenzia & 2);
    CheckBox_Interl->setChecked(evidenzia & 4);
    CheckBox_2Righe->setEnabled(CheckBox_Info->isChecked());
    CheckBox_Interl->setEnabled(CheckBox_Info->isChecked());
    const QString cella = g.Cella(ColColore, riga).trimmed();
    const int colore = NumeroCella(cella, errore);
    // An empty cell gives the button its normal look back, while a written 0 is painted as a
    // colour.
    if (cella.isEmpty()) {
      Panel_Colore->setStyleSheet(QString());
    } else {
      const QColor c = ColoreDaNumero(colore);
      // The caption colour depends on the size of the number alone: 0x800080 is above 0x7FFFFF and
      // gets black text, 4227327 is below it and gets white.
      Panel_Colore->setStyleSheet(QStringLiteral("background-color: %1; color: %2")
                                      .arg(c.name(), colore > 0x7FFFFF ? QStringLiteral("black")
                                                                       : QStringLiteral("white")));
    }
  }
  aggiornamento_ = false;
}

// Writes all the visible controls into the row, not just the one clicked. A value that MostraRiga
// had clamped, such as a Mod of 9 shown as item 4, is therefore stored as clamped at the first
// click.
void TFormArchDt::ScriviScelta() {
  if (aggiornamento_) return;
  const int riga = StringGrid1->currentRow();
  if (riga < 1) return;
  platform::Griglia& g = *StringGrid1;
  g.ImpostaCella(ColNum, riga, QString::number(std::max(RadioGroup_Num->ItemIndex(), 0)));
  // A hidden group does not belong to the type of the field, so its cell keeps what it had. On a
  // change of type the visibility is still the old one here; MostraRiga updates it afterwards.
  if (!RadioGroup_Arr->isHidden())
    g.ImpostaCella(ColArr, riga,
                   InteroTestoVuoto(CodiceArrotondamento(RadioGroup_Arr->ItemIndex(),
                                                         RadioGroup_Dec->ItemIndex())));
  if (!RadioGroup_Tras->isHidden())
    g.ImpostaCella(ColTras, riga, InteroTestoVuoto(std::max(RadioGroup_Tras->ItemIndex(), 0)));
  g.ImpostaCella(ColMod, riga, InteroTestoVuoto(std::max(RadioGroup_Mod->ItemIndex(), 0)));
  int evidenzia = CheckBox_Info->isChecked() ? 1 : 0;
  // The two layout bits count only together with the first: info with double spacing gives 1 + 4 =
  // 5, and without info the result is 0 whatever the other boxes say.
  if (evidenzia)
    evidenzia += (CheckBox_2Righe->isChecked() ? 2 : 0) + (CheckBox_Interl->isChecked() ? 4 : 0);
  g.ImpostaCella(ColEvid, riga, InteroTestoVuoto(evidenzia));
  if (!RadioGroup_Pag->isHidden() && RadioGroup_Pag->ItemIndex() >= 0)
    g.ImpostaCella(ColPag, riga, InteroTestoVuoto(RadioGroup_Pag->ItemIndex()));
}

// Proposes the names of the information and table files from the field name. Only empty cells are
// filled, so names typed by hand stay, and a field renamed later keeps the files it had.
void TFormArchDt::CompletaNomiFile(int riga) {
  if (!Completo || riga < 1) return;
  platform::Griglia& g = *StringGrid1;
  const QString nome = g.Cella(ColNome, riga).trimmed();
  if (nome.isEmpty()) return;
  // The last argument tells the two prefixes apart: false for the information file, true for the
  // table.
  if (g.Cella(ColInfo, riga).trimmed().isEmpty())
    g.ImpostaCella(ColInfo, riga, PrefissoTabellaCampo(Archivio->TipoArc7, nome, QString(), false));
  if (g.Cella(ColTabella, riga).trimmed().isEmpty())
    g.ImpostaCella(ColTabella, riga,
                   PrefissoTabellaCampo(Archivio->TipoArc7, nome, QString(), true));
}

void TFormArchDt::NormalizzaFormule() {
  const QStringList nomi = NomiGriglia();
  // All the rows are rewritten, not only the current one, using one list of names taken before the
  // loop.
  for (int k = 1; k <= Archivio->Arita; ++k)
    StringGrid1->ImpostaCella(ColFormula, k,
                              NormalizzaFormula(StringGrid1->Cella(ColFormula, k), nomi));
  ControllaFormule();
}

// Goes on after a wrong formula, so each one gets its own message, and returns false if there was
// at least one.
bool TFormArchDt::ControllaFormule() {
  const QStringList nomi = NomiGriglia();
  bool valide = true;
  for (int k = 1; k <= Archivio->Arita; ++k) {
    const QString formula = StringGrid1->Cella(ColFormula, k);
    if (FormulaValida(formula, nomi)) continue;
    valide = false;
    MostraErrore(QStringLiteral("Formula errata: ") + formula);
  }
  return valide;
}

// The defaults of one column (colours or pages), computed on the field names the grid shows
// now, written into that column.
void TFormArchDt::ImpostaColonnaPredefinita(
    int colonna, std::vector<int> (*predefiniti)(const RecArchivio*), const QString& messaggio) {
  // The defaults depend on the field names, so they are computed on a copy that carries the names
  // of the grid, and the archive stays unchanged until OK. Only these four members are filled: a
  // default function that needs another one must have it copied here too.
  RecArchivio copia;
  copia.TipoArc7 = Archivio->TipoArc7;
  copia.Arita = Archivio->Arita;
  copia.DAT = Archivio->DAT;
  copia.DatiCampi = Archivio->DatiCampi;
  for (int k = 1; k <= Archivio->Arita; ++k)
    copia.DatiCampi[std::size_t(k)].NomeCampo = StringGrid1->Cella(ColNome, k);
  const std::vector<int> valori = predefiniti(&copia);
  // Every row is overwritten, including colours or pages chosen by hand.
  for (int k = 1; k <= Archivio->Arita; ++k)
    StringGrid1->ImpostaCella(colonna, k, InteroTestoVuoto(valori[std::size_t(k)]));
  MostraRiga(StringGrid1->currentRow());
  MostraTradotto(messaggio);
}

void TFormArchDt::ColoriPredefiniti() {
  ImpostaColonnaPredefinita(
      ColColore, ColoriPredefinitiCampi,
      QStringLiteral("I colori di default per i campi sono stati impostati"));
}

void TFormArchDt::PaginePredefinite() {
  ImpostaColonnaPredefinita(
      ColPag, PaginePredefiniteCampi,
      QStringLiteral("I raggruppamenti di default per i campi sono stati impostati"));
}

// Puts the catalogue names into the grid for the predefined fields the archive has. Only the cells
// change; the archive takes the names when OK is pressed.
void TFormArchDt::NomiPredefiniti() {
  RecArchivio* a = Archivio;
  const int conteggio = NumeroCampiPredefiniti(a);
  QString riepilogo;
  int assegnati = 0;
  for (int j = 1; j <= conteggio; ++j) {
    // The position comes from the archive, not from the grid, so names edited but not saved do not
    // affect which field is renamed.
    const int posizione = NumCampoAttivo(a, j);
    if (posizione < 1 || posizione > a->Arita) continue;
    QString nuovo;
    NomeCampoPredefinito(a, j, nuovo);
    const QString vecchio = StringGrid1->Cella(ColNome, posizione);
    // A name already equal asks nothing and is not counted.
    if (vecchio == nuovo) continue;
    // A refusal skips this field alone and the loop goes on with the next one.
    if (CheckBox_Conferma->isChecked() &&
        !ConfermaTradotto(QStringLiteral("Confermi trasformazione: \n") + vecchio +
                          QStringLiteral(" -> \n") + nuovo))
      continue;
    StringGrid1->ImpostaCella(ColNome, posizione, nuovo);
    riepilogo += u'[' + vecchio + QStringLiteral(" -> ") + nuovo + QStringLiteral("]  ");
    ++assegnati;
  }
  if (assegnati == 0)
    MostraTradotto(QStringLiteral("Nessun nome di campo assegnato"));
  else if (assegnati == 1)
    MostraTradotto(QStringLiteral("Assegnato un solo nome di campi di default: ") + riepilogo);
  else
    MostraTradotto(QStringLiteral("Assegnati ") + QString::number(assegnati) +
                   QStringLiteral(" nomi di campi di default: ") + riepilogo);
}

void TFormArchDt::BitBtn1Click() {
  RecArchivio* a = Archivio;
  platform::Griglia& g = *StringGrid1;
  if (Completo) {
    // Renamed fields: the predefined link follows the name, and each formula's first mention
    // of the old name takes the new one.
    for (int k = 1; k <= a->Arita; ++k) {
      const QString vecchio = a->DatiCampi[std::size_t(k)].NomeCampo;
      const QString nuovo = g.Cella(ColNome, k).trimmed();
      if (nuovo == vecchio) continue;
      // The archive takes the new name before the link is moved, and vecchio is a copy, so the old
      // name is still there for the formulas below.
      a->DatiCampi[std::size_t(k)].NomeCampo = nuovo;
      RinominaNomeCampoPredefinito(a, vecchio, nuovo);
      // With the name blanked the formulas are left alone, since "[]" is not a valid tag.
      if (nuovo.isEmpty()) continue;
      // The brackets belong to the searched text, so renaming TEL to TELEFONO changes "[TEL]" but
      // not "[TEL2]".
      const QString da = u'[' + vecchio + u']';
      for (int r = 1; r <= a->Arita; ++r) {
        QString formula = g.Cella(ColFormula, r);
        const qsizetype pos = formula.indexOf(da);
        if (pos < 0) continue;
        formula.replace(pos, da.size(), u'[' + nuovo + u']');
        g.ImpostaCella(ColFormula, r, formula);
      }
    }
    // This must follow the renaming: the check uses the new names, and a formula still holding an
    // old one would be reported as wrong.
    NormalizzaFormule();
    bool errore = false;
    for (int k = 1; k <= a->Arita; ++k) {
      // Done before the cells are read, so the file names proposed for this row are stored with
      // it.
      CompletaNomiFile(k);
      INF_CAMPI& f = a->DatiCampi[std::size_t(k)];
      f.NomeCampo = g.Cella(ColNome, k).trimmed();
      f.NUMOK = NumeroCella(g.Cella(ColNum, k), errore);
      // NUMOK is read just above because it decides which of the two columns supplies ARRNM, as in
      // Riempi.
      f.ARRNM = NumeroCella(g.Cella(f.NUMOK == 1 ? ColArr : ColTras, k), errore);
      f.MODIF = NumeroCella(g.Cella(ColMod, k), errore);
      f.LHELP = g.Cella(ColHelp, k).trimmed();
      f.LFORM = g.Cella(ColFormula, k).trimmed();
      f.NFINF = g.Cella(ColInfo, k).trimmed();
      f.NFTAB = g.Cella(ColTabella, k).trimmed();
      f.TpInfo = NumeroCella(g.Cella(ColEvid, k), errore);
      f.Colore = NumeroCella(g.Cella(ColColore, k), errore);
      f.NumPgVis = NumeroCella(g.Cella(ColPag, k), errore);
    }
    // One report for the whole grid, after all the rows have been read.
    SegnalaDatiErrati(errore, windowTitle());
  } else {
    // The short form has no formula column to correct, so each name goes to RinominaCampo with its
    // field number.
    for (int k = 1; k <= a->Arita; ++k) RinominaCampo(a, k, g.Cella(ColNome, k));
  }
  // A structure that could not be written keeps the window open (the person was told why).
  if (!SalvaStrutturaArchivio(a, false, true)) return;
  // Set only after the structure has been written; ModificaDatiCampi reads it to tell the lock
  // whether the data changed.
  Salvato = true;
  ApplicaAccessoCostiArticoli(a);
  ScriviLog(1, windowTitle(), 40);
  accept();
}

// Opens the editor for one archive. The checks go from the archive itself to the access right and
// then the lock, and each refusal returns before anything has to be released.
void ModificaDatiCampi(RecArchivio* archivio, bool completo) {
  if (archivio == nullptr || !ControllaArchivioEsiste(archivio->TipoArc7)) return;
  if (!ControllaAccesso(16, true, true)) return;
  const int slot = SlotMultiUtArchivio(archivio);
  // A result other than 0 means the lock was not obtained, so there is nothing to unlock on this
  // path.
  if (BloccaFileMultiUt(slot, false) != 0) return;
  AvvisaUtentiCollegati();
  // Kept outside the block because the window is destroyed at its end, before the lock is
  // released.
  bool salvato = false;
  {
    TFormArchDt finestra(archivio, completo);
    // The title names the archive and the kind of edit; BitBtn1Click reuses it for the error
    // report and for the log.
    finestra.setWindowTitle(PrefissoFinestre +
                            (completo ? QStringLiteral("Modifica dati campi dell'archivio ")
                                      : QStringLiteral("Rinomina campi ")) +
                            NomeVisArchivio(archivio));
    platform::MostraModale(finestra);
    salvato = finestra.Salvato;
  }
  // Reached after a cancel as well, with salvato false, so the lock does not outlive the window.
  SbloccaFileMultiUt(slot, salvato, false);
}

}  // namespace qo

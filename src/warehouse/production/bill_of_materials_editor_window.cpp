/*
 * Runs the modal editor of one bill of materials and its two entry points. ApriDistintaBase and
 * ApriDistintaRiga fill an EditDistinta, and EseguiDistintaBase locks the product, loads the
 * shared component list, shows the window and saves after OK. Inside the window the grid is the
 * working copy: an edited cell is checked once it is left, by comparing it with a remembered text,
 * and the totals are then recomputed. Code that writes cells in bulk raises riempimento_ first and
 * takes the remembered text again afterwards. Preferences must be set before Prepara, which
 * already reads them.
 */
#include "warehouse/production/bill_of_materials_editor_window.h"

#include "documents/store/bill_of_materials_archive.h"
#include "documents/store/document_articles.h"
#include "documents/store/document_records.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/files/chained_records.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/multiuser/named_locks.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/optional_features.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/tools/calculator_window.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/grids/text_table.h"
#include "foundation/windows/messages/messages.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/registry_files.h"
#include "registry/archive/registry_names.h"
#include "registry/notes/record_notes.h"
#include "registry/tables/column_bulk_edit.h"
#include "registry/tables/column_bulk_edit_window.h"
#include "registry/tables/file_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/tables/table_window.h"
#include "registry/windows/record_editor.h"
#include "registry/windows/record_editor_window.h"
#include "registry/windows/search_window.h"
#include "warehouse/article_info.h"
#include "warehouse/grid_clipboard_menu.h"
#include "warehouse/production/explosion_tree_window.h"
#include "warehouse/production/production_toolbar.h"
#include "warehouse/registry_stock.h"
#include "warehouse/warehouse_windows.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QTextEdit>

#include <algorithm>

namespace qo {

using platform::CreaControllo;

namespace {

// Indexed by ColonnaDistinta, so the order must follow the enum. The same texts, from index 1 on,
// are the choices of RadioGroup2. They hold accented letters, hence fromUtf8 at both uses.
const char* const TitoliDistinta[ColonneDistinta] = {
    "N.",      "Codice", "Descrizione", "Riferimento", "Quantità", "%Sfrido",
    "Formula", "U.M.",   "Costo Un.",   "Costo Tot.",  "Peso Un.", "Rif.Doc."};

}  // namespace

// The window keeps a reference to the caller's edit, which must outlive it: the handlers write
// modificata and confermata there and EseguiDistintaBase reads confermata after closing. The flag
// riga must be set already, because captions and visibility are decided here once.
TFormProduz::TFormProduz(EditDistinta& edit, QWidget* genitore)
    : FinestraModale(genitore, "TFormProduz", QStringLiteral("Distinta Base")), e_(edit) {
  JvSg = platform::CreaGriglia(this, "JvSg", ColonneDistinta, 301, 1);
  // The grid's own cell calls take the column first, while Qt's setCurrentCell and the cell
  // signals take the row first. Mixing the two compiles without complaint, as both are plain
  // integers.
  for (int c = 0; c < ColonneDistinta; ++c)
    JvSg->ImpostaCella(c, 0, QString::fromUtf8(TitoliDistinta[c]));
  for (int c : {ColDbQuantita, ColDbSfrido, ColDbCosto, ColDbCostoTotale, ColDbPeso, ColDbRifDoc})
    JvSg->ImpostaAllineamento(c, Qt::AlignRight);
  JvSg->ImpostaModifica(true);
  // Runs per cell when the grid asks for its look; fixed cells keep their default colours. The row
  // background comes last, from the helper shared with the other production grids.
  JvSg->ColoraCella = [](int colonna, int riga, platform::AspettoCella& a) {
    if (a.fissa) return;
    if (colonna == ColDbCodice || colonna == ColDbDescrizione) a.testo = QColor(0, 0, 128);
    if (colonna == ColDbFormula) a.testo = QColor(255, 0, 0);
    if (colonna == ColDbCosto) a.testo = QColor(128, 0, 0);
    SfondoRigheProduzione(colonna, riga, a, {ColDbQuantita, ColDbFormula});
  };
  ToolBar1 = CreaControllo<QWidget>(this, "ToolBar1");
  CreaPulsantiProduzione(
      ToolBar1, {{&ToolButton15, "ToolButton15", " OK ", "Salva ed esci"},
                 {&ToolButton17, "ToolButton17", "Esci", "Annulla"},
                 {&ToolButton_Salva, "ToolButton_Salva", "Salva e continua"},
                 {&ToolButton_Ricerca, "ToolButton_Ricerca", "Ricerca"},
                 {&ToolButton_Grafico, "ToolButton_Grafico", "Grafico", "Esplosione D.B."},
                 {&ToolButton_Costi, "ToolButton_Costi", "Costi", "Aggiorna Costi"},
                 {&ToolButton_CancRiga, "ToolButton_CancRiga", "Cancella riga"},
                 {&ToolButton_InsRiga, "ToolButton_InsRiga", "Ins.riga"},
                 {&ToolButton_Azzera, "ToolButton_Azzera", "Azzera"},
                 {&ToolButton_Rif, "ToolButton_Rif", "Rif.", "Rif. su Parametri Documento"},
                 {&ToolButton_Analisi, "ToolButton_Analisi", "Analisi P. Nota"},
                 {&ToolButton_Stampa, "ToolButton_Stampa", "Stampa"},
                 {&ToolButton_Calc, "ToolButton_Calc", "Calcolatrice"},
                 {&ToolButton_CopiaSu, "ToolButton_CopiaSu", "Copia su"},
                 {&ToolButton_AggiungiSu, "ToolButton_AggiungiSu", "Aggiungi su"},
                 {&ToolButton_IncollaDa, "ToolButton_IncollaDa", "Incolla da"},
                 {&ToolButton_DatiColonna, "ToolButton_DatiColonna", "Dati colonna"},
                 {&ToolButton_Appunti, "ToolButton_Appunti", "Appunti"},
                 {&ToolButton_Articoli, "ToolButton_Articoli", "Articoli"}});
  ToolButton_Appunti->setMenu(new QMenu(ToolButton_Appunti));
  // Given to the clipboard menu to bring the window's state back in line with the grid: edit
  // tracking is on again, the remembered text is the cell's present one, the bill counts as
  // changed and the costs are recomputed, with a refresh from the registry if CheckBox2 asks for
  // it.
  AggiungiVociAppunti(*ToolButton_Appunti->menu(), *JvSg, [this] {
    riempimento_ = false;
    cellaTesto_ = JvSg->Cella(cellaColonna_, cellaRiga_);
    e_.modificata = true;
    RicalcolaCosti(Preferenze().aggiornaCosti);
  });
  // A function rather than the pointer itself, so the archive is read when the menu needs it and
  // not fixed when the window is built.
  MenuArticoliProduzione(ToolButton_Articoli, this, [] { return ArchivioArticoli; });
  ToolBar1->setLayout(platform::LayoutColonna(
      {platform::LayoutRiga({ToolButton15, ToolButton17, ToolButton_Salva, ToolButton_Ricerca,
                             ToolButton_Grafico, ToolButton_Costi, ToolButton_Analisi,
                             ToolButton_Stampa, ToolButton_Calc, platform::Elastico{}}),
       platform::LayoutRiga({ToolButton_CancRiga, ToolButton_InsRiga, ToolButton_Azzera,
                             ToolButton_Rif, ToolButton_CopiaSu, ToolButton_AggiungiSu,
                             ToolButton_IncollaDa, ToolButton_DatiColonna, ToolButton_Appunti,
                             ToolButton_Articoli, platform::Elastico{}})}));
  ImpostaPannello(ToolBar1);

  Panel1_ms = CreaControllo<QWidget>(this, "Panel1_ms");
  Label_ms = CreaControllo<QLabel>(Panel1_ms, "Label_ms");
  Panel1_ms->setLayout(platform::LayoutRiga({Label_ms}));
  Panel1_ms->setVisible(e_.riga);

  Label24 = CreaControllo<QLabel>(this, "Label24");
  Label30 = CreaControllo<QLabel>(this, "Label30");

  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  auto* info = CreaControllo<QWidget>(PageControl1, "TabSheet_Info");
  CreaEtichetteInfo(info);
  Label27 = CreaControllo<QLabel>(info, "Label27");
  Label_rif = CreaControllo<QLabel>(info, "Label_rif");
  Button1 = CreaPulsanteProduzione(info, "Button1", "Anagrafica Prodotto Finito");
  Button2 = CreaPulsanteProduzione(info, "Button2", "Anagrafica Materia Prima");
  info->setLayout(platform::LayoutColonna(
      {platform::LayoutRiga({CreaControllo<QLabel>(info, "Label_Prezzi", QStringLiteral("Prezzi:")),
                             Label1, Label2, Label3, Label4, Label5, platform::Elastico{}}),
       platform::LayoutRiga({CreaControllo<QLabel>(info, "Label_Costi", QStringLiteral("Costi:")),
                             Label6, Label11, Label12, Label13, Label14, Label18,
                             platform::Elastico{}}),
       platform::LayoutRiga({Label21, Label22, Label23, Label15, platform::Elastico{}}),
       platform::LayoutRiga({Label26, Label27, Label_rif, platform::Elastico{}}),
       platform::LayoutRiga({Button1, Button2, platform::Elastico{}})}));
  PageControl1->addTab(info, QStringLiteral("Info"));

  auto* preferenze = CreaControllo<QWidget>(PageControl1, "TabSheet_Pref");
  RadioGroup1 = new platform::GruppoRadio(
      preferenze, "RadioGroup1", QStringLiteral(" Utilizzare Costo "),
      {QStringLiteral("Ultimo"), QStringLiteral("Medio attuale"), QStringLiteral("Medio storico")});
  QStringList voci;
  // Starts at column 1 because the row number is not typed in. Item i therefore stands for column
  // i + 1, a shift that TastoGriglia undoes.
  for (int c = 1; c < ColonneDistinta; ++c) voci << QString::fromUtf8(TitoliDistinta[c]);
  RadioGroup2 = new platform::GruppoRadio(preferenze, "RadioGroup2",
                                          QStringLiteral(" Digitare dati fino a "), voci, 6);
  // The same preference updates different things in the two modes, so the caption follows the
  // mode.
  CheckBox1 = CreaControllo<QCheckBox>(
      preferenze, "CheckBox1",
      e_.riga ? QStringLiteral("Il Peso del Prodotto Finito e Costo attuale")
              : QStringLiteral("Il Costo Ultimo e Peso del Prodotto Finito"));
  CheckBox2 = CreaControllo<QCheckBox>(
      preferenze, "CheckBox2", QStringLiteral("Il Costo della Materia Prima nella distinta base"));
  CheckBox4 = CreaControllo<QCheckBox>(
      preferenze, "CheckBox4",
      QStringLiteral("Il Prezzo di vendita del Prodotto Finito (in base al ricarico)"));
  // Hidden outside row mode, though ImpostaPreferenze may still tick it; Preferenze masks the
  // value for that reason.
  CheckBox4->setVisible(e_.riga);
  CheckBox5 = CreaControllo<QCheckBox>(
      preferenze, "CheckBox5",
      QStringLiteral("Nel cambio colore, tutti gli articoli successivi uguali"));
  CheckBox_Ric =
      CreaControllo<QCheckBox>(preferenze, "CheckBox_Ric",
                               QStringLiteral("Ricercare quando si preme invio sulla descrizione"));
  preferenze->setLayout(platform::LayoutColonna(
      {platform::LayoutRiga({RadioGroup1, RadioGroup2, platform::Elastico{}}),
       platform::LayoutRiga({CheckBox1, CheckBox2, platform::Elastico{}}),
       platform::LayoutRiga({CheckBox4, CheckBox5, platform::Elastico{}}),
       platform::LayoutRiga({CheckBox_Ric, platform::Elastico{}})}));
  PageControl1->addTab(preferenze, QStringLiteral("Preferenze"));

  auto* note = CreaControllo<QWidget>(PageControl1, "TabSheet_Note");
  BitBtn1 = CreaPulsanteProduzione(note, "BitBtn1", "Visualizza");
  Memo_Note = CreaControllo<QTextEdit>(note, "Memo_Note");
  Memo_Note->setReadOnly(true);
  note->setLayout(platform::LayoutColonna({BitBtn1, Memo_Note}));
  PageControl1->addTab(note, QStringLiteral("Note"));

  QVBoxLayout* colonna = platform::LayoutFinestra(
      this, {ToolBar1, Panel1_ms, JvSg,
             platform::LayoutRiga({platform::Elastico{}, Label24, platform::Spazio{20}, Label30}),
             PageControl1});
  colonna->setStretchFactor(JvSg, 1);
  // The viewport is watched, not the window, since the columns have to fit the area left for
  // cells, without borders and scroll bar.
  JvSg->viewport()->installEventFilter(this);
  JvSg->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  resize(1100, 680);

  // Signals are connected after the grid has its titles, so building the window does not run the
  // edit handlers.
  connect(ToolButton15, &QPushButton::clicked, this, &TFormProduz::ToolButton15Click);
  connect(ToolButton17, &QPushButton::clicked, this, &TFormProduz::ToolButton17Click);
  connect(ToolButton_Salva, &QPushButton::clicked, this, &TFormProduz::SalvaEContinuaClick);
  connect(ToolButton_Ricerca, &QPushButton::clicked, this, &TFormProduz::RicercaClick);
  connect(ToolButton_Grafico, &QPushButton::clicked, this, &TFormProduz::GraficoClick);
  connect(ToolButton_Costi, &QPushButton::clicked, this, &TFormProduz::CostiClick);
  connect(ToolButton_CancRiga, &QPushButton::clicked, this, &TFormProduz::CancellaRigaClick);
  connect(ToolButton_InsRiga, &QPushButton::clicked, this, &TFormProduz::InserisciRigaClick);
  connect(ToolButton_Azzera, &QPushButton::clicked, this, &TFormProduz::AzzeraClick);
  connect(ToolButton_Rif, &QPushButton::clicked, this, &TFormProduz::RifClick);
  connect(ToolButton_Analisi, &QPushButton::clicked, this, &TFormProduz::AnalisiClick);
  connect(ToolButton_CopiaSu, &QPushButton::clicked, this, [this] { CopiaSuClick(false); });
  connect(ToolButton_AggiungiSu, &QPushButton::clicked, this, [this] { CopiaSuClick(true); });
  connect(ToolButton_IncollaDa, &QPushButton::clicked, this, &TFormProduz::IncollaDaClick);
  connect(ToolButton_Stampa, &QPushButton::clicked, this, &TFormProduz::StampaClick);
  connect(ToolButton_DatiColonna, &QPushButton::clicked, this, &TFormProduz::DatiColonnaClick);
  connect(ToolButton_Calc, &QPushButton::clicked, this, &TFormProduz::CalcolatriceClick);
  connect(Button1, &QPushButton::clicked, this, &TFormProduz::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TFormProduz::Button2Click);
  connect(BitBtn1, &QPushButton::clicked, this, &TFormProduz::BitBtn1Click);
  connect(JvSg, &platform::Griglia::cellClicked, this, &TFormProduz::JvSgClick);
  connect(JvSg, &platform::Griglia::cellDoubleClicked, this, &TFormProduz::JvSgDblClick);
  connect(JvSg, &platform::Griglia::cellChanged, this, &TFormProduz::CellaCambiata);
  connect(JvSg, &platform::Griglia::currentCellChanged, this,
          [this](int riga, int colonna, int, int) {
            // Must come first: the tracked coordinates still name the cell being left. Once they
            // are overwritten below, the edit in the old cell could no longer be checked or
            // counted.
            ConcludiCella();
            cellaColonna_ = colonna;
            cellaRiga_ = riga;
            // Remembered after the move, as the text against which ConcludiCella will judge
            // whether this cell was edited.
            cellaTesto_ = JvSg->Cella(colonna, riga);
            tastoDigitato_ = false;
            AggiornaInfoComponente();
          });
  JvSg->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) { return TastoGriglia(tasto); };
}

bool TFormProduz::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto == JvSg->viewport() && evento->type() == QEvent::Resize) LarghezzeColonne();
  return FinestraModale::eventFilter(oggetto, evento);
}

// Example for a viewport of 1000 pixels: the eleven fixed shares take 890, and the description
// gets 1000 - 890 - 2 = 108.
void TFormProduz::LarghezzeColonne() {
  // Column widths as fractions of the grid's width; the description takes the rest.
  static constexpr double frazioni[ColonneDistinta] = {0.03, 0.12, 0.0,  0.12, 0.09, 0.06,
                                                       0.12, 0.03, 0.08, 0.08, 0.08, 0.08};
  const int larghezza = JvSg->viewport()->width();
  int usata = 0;
  for (int c = 0; c < ColonneDistinta; ++c) {
    if (c == ColDbDescrizione) continue;
    // The floor of 20 keeps narrow columns usable: at a width of 500, a 3 % column would be 15
    // pixels and gets 20. On a small grid the floors can add up to more than the width.
    const int l = std::max(20, static_cast<int>(larghezza * frazioni[c]));
    JvSg->ImpostaLarghezzaColonna(c, l);
    usata += l;
  }
  JvSg->ImpostaLarghezzaColonna(ColDbDescrizione, std::max(60, larghezza - usata - 2));
}

// Reads the controls at each call, so a preference changed while the window is open applies from
// the next action on.
PreferenzeDistinta TFormProduz::Preferenze() const {
  PreferenzeDistinta p;
  // A radio group with nothing chosen gives a negative index, which becomes the first item.
  p.costo = std::max(0, RadioGroup1->ItemIndex());
  p.digitaFino = std::max(0, RadioGroup2->ItemIndex());
  p.aggiornaProdotto = CheckBox1->isChecked();
  p.aggiornaCosti = CheckBox2->isChecked();
  // The hidden box cannot be unticked by the user in article mode, so its state counts in row mode
  // only.
  p.prezzoRicarico = e_.riga && CheckBox4->isChecked();
  p.cambioColore = CheckBox5->isChecked();
  p.ricercaInvio = CheckBox_Ric->isChecked();
  return p;
}

void TFormProduz::ImpostaPreferenze(const PreferenzeDistinta& p) {
  RadioGroup1->ImpostaItemIndex(p.costo);
  RadioGroup2->ImpostaItemIndex(p.digitaFino);
  CheckBox1->setChecked(p.aggiornaProdotto);
  CheckBox2->setChecked(p.aggiornaCosti);
  CheckBox4->setChecked(p.prezzoRicarico);
  CheckBox5->setChecked(p.cambioColore);
  CheckBox_Ric->setChecked(p.ricercaInvio);
}

// With aggiorna the registry's costs, units and weights overwrite the rows before the sum; without
// it the rows are summed as they stand, which keeps costs typed by hand. Both totals are shown as
// text, and StampaClick takes them from these labels.
void TFormProduz::RicalcolaCosti(bool aggiorna) {
  riempimento_ = true;
  const TotaliDistinta t = CalcolaCostiDistinta(*JvSg, aggiorna, e_.prodotto, Preferenze().costo);
  // The flag is a plain bool, not a counter: it is off on return whatever it was before. A caller
  // with a fill of its own must finish it before calling this method.
  riempimento_ = false;
  Label24->setText(FormattaNumero(CodFormatoCosti, true, t.costo));
  Label30->setText(FormattaNumero(FormatoPesoDistinta(), true, t.peso));
}

// Call it once, after ImpostaPreferenze and before the window is shown. It takes the bill from the
// shared component list, which EseguiDistintaBase has loaded by then.
void TFormProduz::Prepara() {
  riempimento_ = true;
  ListaInGrigliaDistinta(*JvSg);
  riempimento_ = false;
  // Brings the raw materials up to the registry's present costs at opening, when the preference
  // asks for it; otherwise the saved costs stay.
  if (Preferenze().aggiornaCosti) RicalcolaCosti(true);
  RicalcolaCosti(false);
  QString caption;
  QString titolo = QStringLiteral("Distinta di: ") + CodiceDescrArticolo(e_.archivio, e_.prodotto);
  // The internal code is added to the title only for users with the reserved commands enabled.
  if (ComandiRiservatiOk && e_.prodotto != nullptr)
    titolo +=
        QStringLiteral("   [") + QString::number(e_.prodotto->CodiceInt) + QStringLiteral("] ");
  PrefissoCaption(titolo, caption);
  setWindowTitle(caption);
  if (e_.riga) {
    // A missing document type counts as 0. Types 0 and 1 have their own wording, because the
    // general sentence ends with the document's name and a masculine "questo".
    const int tipo = e_.tipoDoc.value_or(0);
    if (tipo == 0)
      Label_ms->setText(
          QStringLiteral("Distinta base utilizzata e legata solo a questa Vendita al "
                         "dettaglio o Scarico Merce"));
    else if (tipo == 1)
      Label_ms->setText(
          QStringLiteral("Distinta base utilizzata e legata solo a questa Fornitura"));
    else
      Label_ms->setText(QStringLiteral("Distinta base utilizzata e legata solo a questo ") +
                        NomeTipoDoc(tipo));
  }
  PageControl1->setCurrentIndex(0);
  // Comes after the fill, so that the handler of the cell change remembers the loaded text and not
  // an empty cell.
  JvSg->setCurrentCell(1, ColDbCodice);
  // Last on purpose: filling and refreshing are not edits by the user, and GraficoClick would
  // otherwise offer to save an untouched bill.
  e_.modificata = false;
}

// Only notes that the user typed in the tracked code or description cell; the check itself waits
// until the cell is left. ControllaCellaDistinta receives the note, and changes made by the
// program are kept out by riempimento_.
void TFormProduz::CellaCambiata(int riga, int colonna) {
  if (riempimento_) return;
  if (riga == cellaRiga_ && colonna == cellaColonna_ &&
      (colonna == ColDbCodice || colonna == ColDbDescrizione))
    tastoDigitato_ = true;
}

// Checks the tracked cell if its text differs from the remembered one. Calling it again is
// harmless, since the second call finds equal texts and returns. Handlers that read the grid call
// it first, preceded by ConcludiModifica, which closes an editor still open on the cell.
void TFormProduz::ConcludiCella() {
  const int c = cellaColonna_;
  const int r = cellaRiga_;
  // Leaves out the number column, the title row, the state with no current cell (negative indexes)
  // and a row beyond the end of the grid.
  if (c < 1 || r < 1 || r >= JvSg->rowCount()) return;
  if (JvSg->Cella(c, r) == cellaTesto_) return;
  e_.modificata = true;
  // The check may fill other cells of the row from an article; those writes must not pass for
  // typing.
  riempimento_ = true;
  ControllaCellaDistinta(*JvSg, c, r, tastoDigitato_, Preferenze(), e_.prodotto);
  riempimento_ = false;
  // Read again because the check may have reformatted or completed the text. With the old value,
  // the next call would take that rewriting for a new edit.
  cellaTesto_ = JvSg->Cella(c, r);
  tastoDigitato_ = false;
  // Reference, unit and document reference (columns 3, 7 and 11) do not enter the totals. The sum
  // runs without refresh, so a cost just typed is not replaced by the registry's.
  if ((c >= ColDbQuantita && c <= ColDbFormula) || (c >= ColDbCosto && c <= ColDbPeso) ||
      c == ColDbCodice || c == ColDbDescrizione)
    RicalcolaCosti(false);
}

// Takes over Enter and leaves other keys to the grid. The cell is concluded before moving, so the
// check run by the cell change finds nothing left to do.
bool TFormProduz::TastoGriglia(int tasto) {
  if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter) return false;
  JvSg->ConcludiModifica();
  ConcludiCella();
  const int riga = JvSg->currentRow();
  const int colonna = JvSg->currentColumn();
  // With the default preference 2 this is column 3: Enter goes from code to description to
  // reference, then to the code of the next row. From a column beyond the limit it also goes to
  // the next row, and on the last row it stays.
  const int fino = Preferenze().digitaFino + 1;
  if (colonna == ColDbCodice && fino > ColDbDescrizione)
    JvSg->setCurrentCell(riga, ColDbDescrizione);
  else if (colonna < fino)
    JvSg->setCurrentCell(riga, colonna + 1);
  else if (riga + 1 < JvSg->rowCount())
    JvSg->setCurrentCell(riga + 1, ColDbCodice);
  return true;
}

// Shows the registry data of the current row's article. With no valid row or an unknown code the
// article is null, which disables Button2 and is passed on to the info labels.
void TFormProduz::AggiornaInfoComponente() {
  const int r = JvSg->currentRow();
  ELEM* articolo = r >= 1 ? CercaArticoloCodice(JvSg->Cella(ColDbCodice, r).trimmed(), 1) : nullptr;
  Button2->setEnabled(articolo != nullptr);
  MostraInfoArticolo(articolo);
  Label6->setText(r >= 1 ? JvSg->Cella(ColDbCostoTotale, r) : QString());
  // The null case is apart because joining two empty fields would still leave the space between
  // them.
  Label26->setText(articolo == nullptr ? QString()
                                       : TestoCampoArticolo(articolo, 4) + QLatin1Char(' ') +
                                             TestoCampoArticolo(articolo, 22));
  Label27->setText(TestoCampoArticolo(articolo, 3));
  Label15->setText(TestoCampoArticolo(articolo, 23));
  const QString rif = r >= 1 ? JvSg->Cella(ColDbRifDoc, r).trimmed() : QString();
  // A document reference of 7 is shown as "Rif. [DB7] --> ".
  Label_rif->setText(rif.isEmpty() ? QString()
                                   : QStringLiteral("Rif. [DB") + rif + QStringLiteral("] --> "));
}

// Saves nothing itself: it concludes the cell, so that text typed just before the click is
// included, and marks the edit as confirmed. EseguiDistintaBase writes the bill once the modal
// loop has ended.
void TFormProduz::ToolButton15Click() {
  JvSg->ConcludiModifica();
  ConcludiCella();
  e_.confermata = true;
  accept();
}

void TFormProduz::ToolButton17Click() {
  e_.confermata = false;
  reject();
}

void TFormProduz::SalvaEContinuaClick() {
  JvSg->ConcludiModifica();
  ConcludiCella();
  SalvaDistintaEditor(*JvSg, e_, Preferenze(), windowTitle(), true);
  e_.modificata = false;
}

void TFormProduz::RicercaClick() {
  // Components are searched in the articles archive, which need not be the archive of the product
  // being edited.
  RecArchivio* a = ArchivioArticoli;
  const int r = JvSg->currentRow();
  if (a == nullptr || r < 1) return;
  // The choice is returned in this shared pointer. Clearing it first means that a selection left
  // by an earlier search cannot be taken for a new one.
  a->PElemtr = nullptr;
  if (!RicercaElementi(a, QStringLiteral("Articolo da inserire"), true, false, false, false, false,
                       false))
    return;
  if (a->PElemtr == nullptr) return;
  riempimento_ = true;
  CompilaRigaComponente(*JvSg, r, a->PElemtr, Preferenze().costo);
  riempimento_ = false;
  // The row may just have received a new code or description in the tracked cell. Taking that text
  // as the starting point stops ConcludiCella from checking it as if typed.
  cellaTesto_ = JvSg->Cella(cellaColonna_, cellaRiga_);
  e_.modificata = true;
  RicalcolaCosti(false);
}

// The tree is given the archive and the product, not the grid, so a changed standard bill is
// offered for saving first. Answering no still opens the tree. In row mode no question is asked,
// because saving there writes the row's bill and not the standard one.
void TFormProduz::GraficoClick() {
  if (!e_.riga && e_.modificata && Conferma(QStringLiteral("Salvo i dati"))) {
    SalvaDistintaEditor(*JvSg, e_, Preferenze(), windowTitle(), true);
    e_.modificata = false;
  }
  VisualizzaAlbero(e_.archivio, e_.prodotto);
}

// An explicit request, so it refreshes from the registry even with CheckBox2 off. Costs typed by
// hand can be replaced, hence the bill counts as changed.
void TFormProduz::CostiClick() {
  RicalcolaCosti(true);
  e_.modificata = true;
}

// Moves the rows below up by one and blanks the last. In a grid of 301 rows, deleting row 5 copies
// rows 6 to 300 onto 5 to 299 and empties row 300. The number column stays where it is, so the
// numbering remains in sequence.
void TFormProduz::CancellaRigaClick() {
  const int r = JvSg->currentRow();
  if (r < 1) return;
  riempimento_ = true;
  {
    platform::AggiornamentoGriglia blocco(*JvSg);
    const int ultima = JvSg->rowCount() - 1;
    for (int i = r; i < ultima; ++i)
      for (int c = 1; c < ColonneDistinta; ++c) JvSg->ImpostaCella(c, i, JvSg->Cella(c, i + 1));
    for (int c = 1; c < ColonneDistinta; ++c) JvSg->ImpostaCella(c, ultima, QString());
  }
  riempimento_ = false;
  // A different row now lies under the tracked cell, whose text must not be compared with that of
  // the deleted one.
  cellaTesto_ = JvSg->Cella(cellaColonna_, cellaRiga_);
  e_.modificata = true;
  RicalcolaCosti(false);
}

void TFormProduz::InserisciRigaClick() {
  const int r = JvSg->currentRow();
  if (r < 1) return;
  riempimento_ = true;
  {
    platform::AggiornamentoGriglia blocco(*JvSg);
    // Runs from the bottom up: each row is read before it is overwritten. In the other direction
    // row r would be copied into all the rows below.
    for (int i = JvSg->rowCount() - 1; i > r; --i)
      for (int c = 1; c < ColonneDistinta; ++c) JvSg->ImpostaCella(c, i, JvSg->Cella(c, i - 1));
    for (int c = 1; c < ColonneDistinta; ++c) JvSg->ImpostaCella(c, r, QString());
  }
  riempimento_ = false;
  cellaTesto_ = JvSg->Cella(cellaColonna_, cellaRiga_);
}

void TFormProduz::AzzeraClick() {
  if (!Conferma(QStringLiteral("Confermi la cancellazione di tutte le righe"))) return;
  riempimento_ = true;
  for (int r = 1; r < JvSg->rowCount(); ++r)
    for (int c = 1; c < ColonneDistinta; ++c) JvSg->ImpostaCella(c, r, QString());
  riempimento_ = false;
  // No read is needed here, as the cells that can be tracked have just been emptied.
  cellaTesto_.clear();
  e_.modificata = true;
  RicalcolaCosti(false);
}

void TFormProduz::RifClick() {
  const int r = JvSg->currentRow();
  if (r < 1) return;
  QString scelta;
  ScegliDaTabella(QStringLiteral("dei Riferimenti utilizzati nella stampa dei documenti"),
                  QStringLiteral("Riferimenti"), QStringLiteral("TipoPdp.tab"), scelta, 0, true,
                  true, false, JvSg->Cella(ColDbRifDoc, r));
  // An empty answer leaves the cell as it was, so this button cannot blank a reference.
  if (scelta.trimmed().isEmpty()) return;
  JvSg->ImpostaCella(ColDbRifDoc, r, scelta.trimmed());
  e_.modificata = true;
}

void TFormProduz::AnalisiClick() {
  const int r = JvSg->currentRow();
  VisualizzaMovimentiArticoloPerTipo(
      e_.tipoDoc, r >= 1 ? JvSg->Cella(ColDbCodice, r).trimmed() : QString(), QString(), 1);
}

// Writes the grid's rows to a list file, replacing its content or, with aggiungi, following the
// lines already there. Each row with a code takes 11 lines: two rows in the file (22 lines) and
// three in the grid give 55 lines.
void TFormProduz::CopiaSuClick(bool aggiungi) {
  JvSg->ConcludiModifica();
  ConcludiCella();
  // The default name: the product's code and description, kept to what a file name may hold.
  const QString nome =
      NomeFileSicuro(SoloStampabili(CodiceDescrArticolo(e_.archivio, e_.prodotto)));
  if (!ScegliFile(QStringLiteral("Salvare su..."), QString(), nome,
                  SceltaFileSalva | (aggiungi ? SceltaFileSenzaSostituzione : 0),
                  QStringLiteral("Lista Articoli|*.Ldb"), QStringLiteral("Ldb"), DirArchivi))
    return;
  // A copy of the shared result of the file choice, so the reading, writing and messages below
  // refer to the same file.
  const QString file = NomeFileScelto;
  QStringList righe;
  // A file that does not exist yet simply starts empty. One that exists but cannot be read stops
  // the operation, because the write below replaces the whole file and its old rows would be lost.
  if (aggiungi && QFileInfo::exists(file) && !platform::LeggiRigheTesto(file, righe)) {
    MostraErrore(QStringLiteral("Il file ") + file + QStringLiteral(" non può essere letto"));
    return;
  }
  righe << RigheListaDistinta(*JvSg);
  QString errore;
  if (!platform::SalvaRigheTesto(file, righe, &errore))
    MostraErrore(QStringLiteral("Il file ") + file + QStringLiteral(" non può essere scritto: ") +
                 errore);
}

void TFormProduz::IncollaDaClick() {
  if (!ScegliFile(QStringLiteral("Incollare da..."), QString(), QString(), 0,
                  QStringLiteral("Lista Articoli|*.Ldb"), QStringLiteral("Ldb"), DirArchivi))
    return;
  QStringList righe;
  if (!platform::LeggiRigheTesto(NomeFileScelto, righe)) {
    MostraErrore(QStringLiteral("Il file ") + NomeFileScelto +
                 QStringLiteral(" non può essere letto"));
    return;
  }
  // The paste can fill many cells and add rows to the grid, so edit tracking is off for its
  // duration.
  riempimento_ = true;
  IncollaListaDistinta(*JvSg, righe);
  riempimento_ = false;
  cellaTesto_ = JvSg->Cella(cellaColonna_, cellaRiga_);
  e_.modificata = true;
  RicalcolaCosti(Preferenze().aggiornaCosti);
  RicalcolaCosti(false);
}

// The totals come from the labels, so the open cell is concluded first: that recomputes them and
// the print agrees with the rows.
void TFormProduz::StampaClick() {
  JvSg->ConcludiModifica();
  ConcludiCella();
  QString titolo;
  PrefissoDataStampa(titolo);
  titolo += windowTitle();
  // The total cost and weight follow the title, each only when it is not blank.
  QString sotto;
  if (!Label24->text().trimmed().isEmpty())
    sotto += QStringLiteral("Costo ") + Label24->text().trimmed();
  if (!Label30->text().trimmed().isEmpty())
    sotto += (sotto.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("Peso ") +
             Label30->text().trimmed();
  if (!sotto.isEmpty()) titolo += QStringLiteral(" - ") + sotto;
  QString configurazione;
  // Prints from row 0, the titles, to the last row in use, leaving out the hundreds of empty rows
  // kept for typing, and all the columns from 0 to 11.
  ServiziVicini().StampaTesto(TabellaDaGriglia(*JvSg), 0, titolo, configurazione, 0,
                              UltimaRigaDistinta(*JvSg), 0, ColonneDistinta - 1);
}

// Changes the current column over the rows in use. The number format follows the column's kind;
// columns holding free text are also marked by index in a set, so the bulk edit knows which ones
// they are.
void TFormProduz::DatiColonnaClick() {
  JvSg->ConcludiModifica();
  ConcludiCella();
  const int c = JvSg->currentColumn();
  int formato = 1;
  if (c == ColDbQuantita) formato = CodFormatoQuantita;
  if (c == ColDbSfrido) formato = CodFormatoPerc;
  if (c == ColDbCosto || c == ColDbCostoTotale) formato = CodFormatoCosti;
  if (c == ColDbPeso) formato = FormatoPesoDistinta();
  ColonneTesto testi;
  for (int t : {ColDbCodice, ColDbDescrizione, ColDbRiferimento, ColDbFormula, ColDbUnita})
    testi.set(std::size_t(t));
  riempimento_ = true;
  const bool fatto = ModificaRapidaColonna(*JvSg, formato, UltimaRigaDistinta(*JvSg), testi);
  riempimento_ = false;
  // Taken again before looking at the result, so the remembered text agrees with the grid on
  // either path.
  cellaTesto_ = JvSg->Cella(cellaColonna_, cellaRiga_);
  if (!fatto) return;
  RicalcolaCosti(true);
  e_.modificata = true;
}

// Starts from the cell's present value; an empty result leaves the cell alone.
void TFormProduz::CalcolatriceClick() {
  const int r = JvSg->currentRow();
  const int c = JvSg->currentColumn();
  if (r < 1 || c < 1) return;
  const QString risultato = ApriCalcolatrice(JvSg->Cella(c, r), true);
  if (risultato.isEmpty()) return;
  JvSg->ImpostaCella(c, r, risultato);
  // The current cell is also the tracked one, so writing it and concluding it has the same effect
  // as typing: format, changed flag and totals follow from there.
  ConcludiCella();
}

// Editing the finished article can also alter data shown for the current component, so the info
// labels are read again when the record editor reports success.
void TFormProduz::Button1Click() {
  if (GestioneElemento(e_.archivio, e_.prodotto, 0, 0, false)) AggiornaInfoComponente();
}

void TFormProduz::Button2Click() {
  const int r = JvSg->currentRow();
  // Looked up again by code instead of keeping the pointer from AggiornaInfoComponente, since the
  // row's code may have changed in the meantime.
  ELEM* articolo = r >= 1 ? CercaArticoloCodice(JvSg->Cella(ColDbCodice, r).trimmed(), 1) : nullptr;
  if (articolo != nullptr && GestioneElemento(ArchivioArticoli, articolo, 0, 0, false))
    AggiornaInfoComponente();
}

// Notes are loaded on request only, so opening the window does not have to read them.
void TFormProduz::BitBtn1Click() {
  if (e_.prodotto != nullptr) CaricaNoteRecord(e_.prodotto->CodiceInt, e_.archivio, *Memo_Note);
}

// Clicking the cell that is already current raises no cell change, so the info is refreshed here
// as well.
void TFormProduz::JvSgClick(int, int) {
  AggiornaInfoComponente();
}

// Formula and reference open their own tables, even on an empty row. Elsewhere the article search
// opens from the code column, or from any column while the row has no code; a row that has one is
// not replaced by a double click on, say, its quantity.
void TFormProduz::JvSgDblClick(int riga, int colonna) {
  if (riga < 1) return;
  if (colonna == ColDbFormula || colonna == ColDbRiferimento) {
    QString scelta;
    const bool formula = colonna == ColDbFormula;
    ScegliDaTabella(formula ? QStringLiteral("Formule Distinta Base")
                            : QStringLiteral("Riferimenti Distinta Base"),
                    QString(),
                    formula ? QStringLiteral("ForDbase.tab") : QStringLiteral("ForDbase_R.tab"),
                    scelta, 0, true, true, false, JvSg->Cella(colonna, riga));
    if (scelta.trimmed().isEmpty()) return;
    JvSg->ImpostaCella(colonna, riga, scelta.trimmed());
    // Concluding the cell here marks the change and, for a formula, recomputes the totals at once
    // rather than when the cell is left.
    ConcludiCella();
    return;
  }
  if (colonna == ColDbCodice || JvSg->Cella(ColDbCodice, riga).trimmed().isEmpty()) RicercaClick();
}

namespace {

// One edit of the product's bill; true when confirmed.
bool EseguiDistintaBase(EditDistinta& e) {
  // The cost text and the component list are shared by the whole program: both are emptied before
  // loading, so nothing from the previous bill leaks into this one.
  CostoTotaleDistinta.clear();
  SvuotaListaDistinta();
  // The lock's name is made from the archive type and the product's internal code. It is the same
  // in both modes, so a row's bill and the standard bill of one product cannot be edited together.
  const QString blocco =
      NomeFileElemento(QStringLiteral("DisBas"), e.archivio->TipoArc7, e.prodotto->CodiceInt);
  // When the lock is refused, confermata is still false, which also ends the sequence of products
  // in ApriDistintaBase.
  if (!BloccaArchivio(blocco, QStringLiteral("Distinta Base"))) return false;
  if (e.riga) {
    // A negative reference marks a bill shared with another row. For example -120 loads chain 120
    // and asks for a copy when saving, so that the other row keeps its own bill.
    if (e.riferimento < 0) {
      e.riferimento = -e.riferimento;
      e.copiaAlSalvataggio = true;
    }
    if (e.riferimento >= 1 && e.riferimento < FineCatenaRecord) CaricaDistintaDoc(e.riferimento);
  }
  // Article mode arrives here directly; row mode does when it has no chain of its own or the chain
  // gave no components. The row then starts from the standard bill, and since there is no chain to
  // copy or reuse, the reference goes back to the end marker.
  if (!e.riga || ListaDistinta.empty()) {
    CaricaDistintaCodice(e.prodotto->CodiceInt, true);
    e.copiaAlSalvataggio = false;
    e.riferimento = FineCatenaRecord;
  }
  PreferenzeDistinta p = PreferenzeModoDistinta(e.riga);
  bool salvata = true;
  {
    // The inner block keeps the window alive until the save has read its grid, and destroys it
    // before the lock is released.
    TFormProduz finestra(e);
    finestra.ImpostaPreferenze(p);
    finestra.Prepara();
    // Closing the window by any way other than OK must count as a cancel, so the flag starts
    // false.
    e.confermata = false;
    platform::MostraModale(finestra);
    p = finestra.Preferenze();
    if (e.confermata)
      salvata = SalvaDistintaEditor(*finestra.JvSg, e, p, finestra.windowTitle(), true);
  }
  // Also done after a cancel: preferences belong to the user's way of working and not to this
  // bill.
  MemorizzaPreferenzeDistinta(e.riga, p);
  SbloccaArchivio(blocco);
  SvuotaListaDistinta();
  // Filled after OK only. After a cancel it keeps its previous content, so callers should look at
  // the returned value first.
  if (e.confermata)
    RiportoDistintaBase = {p.aggiornaProdotto && !CostoTotaleDistinta.isEmpty(), p.prezzoRicarico,
                           CostoTotaleDistinta};
  // OK alone is not enough: a failed write also gives false. The caller can tell the two apart by
  // e.confermata.
  return e.confermata && salvata;
}

}  // namespace

// With senzaRicerca the caller must already have set PElemtr; if it is null, nothing is edited and
// the result is false.
bool ApriDistintaBase(RecArchivio* archivio, bool modifica, bool senzaRicerca,
                      std::optional<int> tipoDoc) {
  if (archivio == nullptr || !ControllaAccesso(25, false, true) || !ProduzioneAttiva())
    return false;
  QString altri;
  if (!senzaRicerca) {
    if (!RicercaElementi(archivio, QStringLiteral("Distinta Base"), false, modifica, false, false,
                         false, false))
      return false;
    // Collects the selected elements that follow the chosen one in the archive; those before it
    // are left out. They are noted as codes before any editing, because a search made inside the
    // editor can change the archive's shared selection.
    bool dopo = false;
    for (ELEM* el = archivio->PE; el != nullptr; el = el->Psucc) {
      if (el == archivio->PElemtr) {
        dopo = true;
        continue;
      }
      if (dopo && el->ValidoSel)
        altri += LeggiCampoElementoNumPulito(archivio, el, 1) + QLatin1Char('|');
    }
  }
  ELEM* prodotto = archivio->PElemtr;
  bool confermata = false;
  while (prodotto != nullptr) {
    EditDistinta e;
    e.archivio = archivio;
    e.prodotto = prodotto;
    e.tipoDoc = tipoDoc;
    confermata = EseguiDistintaBase(e);
    // Tests the button and not the result: a cancel stops the sequence, while a failed save goes
    // on to the next product.
    if (!e.confermata) break;
    prodotto = nullptr;
    // Takes codes from the front until one is found: "B|C|" gives B and leaves "C|", then C and an
    // empty text. A code that no longer leads to an article is skipped.
    while (prodotto == nullptr && !altri.isEmpty()) {
      const QString codice = altri.section(QLatin1Char('|'), 0, 0);
      altri = altri.section(QLatin1Char('|'), 1);
      prodotto = CercaArticoloCodice(codice, 1);
    }
  }
  return confermata;
}

// Works on a copy of the reference, because EseguiDistintaBase changes its sign or resets it while
// loading.
bool ApriDistintaRiga(RecArchivio* archivio, ELEM* prodotto, std::int32_t& riferimento,
                      int tipoDoc) {
  if (archivio == nullptr || prodotto == nullptr || !ControllaAccesso(18, false, true))
    return false;
  EditDistinta e;
  e.archivio = archivio;
  e.prodotto = prodotto;
  e.riga = true;
  e.tipoDoc = tipoDoc;
  e.riferimento = riferimento;
  const bool confermata = EseguiDistintaBase(e);
  // Written back only when confirmed and saved. Otherwise the caller keeps its old value, and a
  // negative one goes on marking the bill as shared.
  if (confermata) riferimento = e.riferimento;
  return confermata;
}

}  // namespace qo

/*
 * Asks the user for a kind of category and a value to add up, then shows the computed totals in
 * three grids, one per tab. RiepilogoPerCategoria runs the dialog, which writes the choice into
 * variables that outlive it; MostraRiepilogoCategorie feeds the documents to the calculator and
 * passes its result to Riempi before the window opens. From then on pagina_ decides which grid and
 * table the sort, search, fit and print buttons work on. The marked cell is a pair: CellaTrovata
 * holds its position and grigliaMarcata_ the grid it belongs to, and painting needs both.
 */
#include "document_summaries/summary_by_category_window.h"

#include "documents/store/document_records.h"
#include "foundation/dates/dates.h"
#include "foundation/settings/system_settings.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/text/text_print.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/categories.h"
#include "registry/windows/grid_sort_window.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace qo {

namespace {

// Backgrounds of the marked cell and of the rest of its row.
constexpr int SfondoCellaTrovata = 0x00F200;
constexpr int SfondoRigaTrovata = 0xA6FFA6;
constexpr int SfondoBianco = 0xFFFFFF;

// Print settings numbers of the three tables.
constexpr int StampaDocumenti = 42;
constexpr int StampaOrizzontale = 56;
constexpr int StampaVerticale = 57;

// Turns the out-parameter of PrefissoCaption into a return value, so that the constructors can
// build their title inside the base-class initialiser.
QString Caption(const QString& testo) {
  QString caption;
  PrefissoCaption(testo, caption);
  return caption;
}

// The last row from the bottom whose cell in one of the columns is not blank; 0 when none.
int UltimaRigaPiena(const platform::Griglia& griglia, std::initializer_list<int> colonne) {
  // Row 0 is the header and is not examined, which leaves 0 free to mean that no row is filled.
  for (int r = griglia.rowCount() - 1; r >= 1; --r)
    for (int c : colonne)
      if (!griglia.Cella(c, r).trimmed().isEmpty()) return r;
  return 0;
}

}  // namespace

// --- The choice dialog.

TFormSc_Cat::TFormSc_Cat(const QString& titolo, const std::vector<int>& tipi, int valore,
                         bool margini, QWidget* genitore)
    : FinestraModale(genitore, "TFormSc_Cat", Caption(titolo)) {
  using platform::CreaControllo;
  // Two parallel lists: the name and the number of a kind share the same index, and Tipo() relies
  // on this.
  QStringList nomi, numeri;
  for (int t : tipi) {
    nomi << NomeTipoCategoria(t);
    numeri << QString::number(t);
  }
  RadioGroup_Vis = new platform::GruppoRadio(this, "RadioGroup_Vis",
                                             QStringLiteral(" Categoria da riepilogare "), nomi, 1);
  RadioGroup_Cat = new platform::GruppoRadio(this, "RadioGroup_Cat", QString(), numeri, 1);
  RadioGroup_Cat->setVisible(false);
  RadioGroup1 = new platform::GruppoRadio(this, "RadioGroup1", QStringLiteral(" Riepilogo ... "),
                                          {QStringLiteral("Importi"), QStringLiteral("Quantità"),
                                           QStringLiteral("N. Colli"), QStringLiteral("Peso")},
                                          4);
  CheckBox1 = CreaControllo<QCheckBox>(this, "CheckBox1",
                                       QStringLiteral("Tabella con Margine differenziato"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("OK"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Annulla"));
  BitBtn1->setDefault(true);
  platform::LayoutFinestra(this, {RadioGroup_Vis, RadioGroup_Cat, RadioGroup1, CheckBox1,
                                  platform::RigaPulsanti({BitBtn1, BitBtn2})});

  // An out-of-range starting value is pulled to the nearest choice: 7 selects index 3, -1 selects
  // index 0.
  RadioGroup1->ImpostaItemIndex(std::clamp(valore, 0, 3));
  // What is remembered is a position, not a kind, and the list can be shorter this time because
  // kinds without categories are left out. A remembered 4 with three kinds on offer falls back to
  // 0.
  const int posizione = PosizioneCategoriaRiep;
  RadioGroup_Vis->ImpostaItemIndex(posizione >= 0 && posizione < int(tipi.size()) ? posizione : 0);
  RadioGroup_Cat->ImpostaItemIndex(RadioGroup_Vis->ItemIndex());
  CheckBox1->setChecked(margini);
  // Called by hand because setChecked does not emit clicked. It has to come after the value is
  // set, since with the box ticked it replaces that value with the amounts.
  CheckBox1Click();

  connect(BitBtn1, &QPushButton::clicked, this, &TFormSc_Cat::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormSc_Cat::BitBtn2Click);
  connect(CheckBox1, &QCheckBox::clicked, this, &TFormSc_Cat::CheckBox1Click);
  // Keeps the hidden group on the same index as the visible one.
  connect(RadioGroup_Vis, &platform::GruppoRadio::Cliccato, RadioGroup_Cat,
          &platform::GruppoRadio::ImpostaItemIndex);
}

// With nothing selected the index is negative and the first position is returned; an index above 6
// is treated the same way.
int TFormSc_Cat::Posizione() const {
  const int p = RadioGroup_Vis->ItemIndex();
  return p >= 0 && p <= 6 ? p : 0;
}

// Looks up the number at the visible group's position and converts it back. With kinds 2, 5 and 7,
// position 1 reads the caption "5" and returns 5; a position past the end of the list gives 0.
int TFormSc_Cat::Tipo() const {
  const QStringList numeri = RadioGroup_Cat->Voci();
  const int p = Posizione();
  return p < numeri.size() ? numeri.at(p).toInt() : 0;
}

int TFormSc_Cat::Valore() const {
  return std::clamp(RadioGroup1->ItemIndex(), 0, 3);
}

bool TFormSc_Cat::Margini() const {
  return CheckBox1->isChecked();
}

void TFormSc_Cat::BitBtn1Click() {
  accept();
}

void TFormSc_Cat::BitBtn2Click() {
  reject();
}

void TFormSc_Cat::CheckBox1Click() {
  // The margin table adds up amounts only.
  if (CheckBox1->isChecked()) RadioGroup1->ImpostaItemIndex(0);
  // Unticking the box enables the values again but leaves the amounts selected; the value chosen
  // before is not restored.
  RadioGroup1->setEnabled(!CheckBox1->isChecked());
}

// The arguments and PosizioneCategoriaRiep are written only after OK. When no category exists or
// the dialog is cancelled, the result is false and they keep what they held, so a caller must stop
// there.
bool ScegliCategoriaRiepilogo(const QString& titolo, int& tipo, int& valore, bool& margini) {
  std::vector<int> tipi;
  // The order of this loop is the order of the radio buttons, so a position has a meaning only
  // relative to the kinds that passed the test.
  for (int t : OrdineTipiCategoriaRiep())
    if (EsistonoCategorie(t)) tipi.push_back(t);
  if (tipi.empty()) {
    MostraErrore(QStringLiteral("Nessuna categoria risulta definita"));
    return false;
  }
  TFormSc_Cat finestra(titolo, tipi, valore, margini);
  if (platform::MostraModale(finestra) != QDialog::Accepted) return false;
  tipo = finestra.Tipo();
  PosizioneCategoriaRiep = finestra.Posizione();
  valore = finestra.Valore();
  margini = finestra.Margini();
  return true;
}

// --- The tables window.

TFormRpCatM::TFormRpCatM(QWidget* genitore)
    : FinestraModale(genitore, "TFormRpCatM",
                     Caption(QStringLiteral("Riepilogo per Categoria Merceologica"))) {
  using platform::CreaControllo;
  MantieniGeometria();
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  // Builds one tab and stores its grid in the member passed by reference. The order of the calls
  // fixes the tab indexes 0, 1 and 2, on which the currentChanged handler and Riempi depend.
  const auto pagina = [this](const char* nome, const QString& titolo, const char* nomeGriglia,
                             platform::Griglia*& griglia) {
    auto* p = new QWidget;
    p->setObjectName(QLatin1String(nome));
    griglia = new platform::Griglia(p, nomeGriglia, 4, 2, 1, 0);
    auto* layout = new QVBoxLayout(p);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(griglia);
    PageControl1->addTab(p, titolo);
    return p;
  };
  TabSheet1_doc = pagina("TabSheet1_doc", QStringLiteral("x Documenti"), "JvSg1_doc", JvSg1_doc);
  TabSheet2_DestOriz = pagina("TabSheet2_DestOriz", QStringLiteral("x Destinatario in Orizzontale"),
                              "JvSg2_DestOriz", JvSg2_DestOriz);
  TabSheet3_DestVert = pagina("TabSheet3_DestVert", QStringLiteral("x Destinatario in Verticale"),
                              "JvSg3_DestVert", JvSg3_DestVert);

  Button_Ordina = CreaControllo<QPushButton>(this, "Button_Ordina", QStringLiteral("Ordina"));
  Button_trov = CreaControllo<QPushButton>(this, "Button_trov", QStringLiteral("Trova"));
  Button_trov->setToolTip(QStringLiteral("Ricerca una frase nella tabella"));
  Button_succ = CreaControllo<QPushButton>(this, "Button_succ", QStringLiteral("Succ."));
  Button_succ->setToolTip(QStringLiteral("Continua la ricerca"));
  // Stays off until a search returns true, because there is nothing to continue before that.
  Button_succ->setEnabled(false);
  Button_OptCol = CreaControllo<QPushButton>(this, "Button_OptCol", QStringLiteral("Colonne"));
  Button_OptCol->setToolTip(QStringLiteral(
      "Consente di ottimizzare la larghezza delle colonne in base al loro contenuto"));
  BitBtn2 = CreaControllo<QPushButton>(this, "BitBtn2", QStringLiteral("Stampa"));
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Help"));
  BitBtn3->setVisible(false);
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Chiudi"));
  platform::LayoutFinestra(
      this, {PageControl1, platform::RigaPulsanti({Button_Ordina, Button_trov, Button_succ,
                                                   Button_OptCol, BitBtn2, BitBtn3, BitBtn1})});
  resize(1000, 620);

  connect(BitBtn1, &QPushButton::clicked, this, &TFormRpCatM::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TFormRpCatM::BitBtn2Click);
  connect(Button_Ordina, &QPushButton::clicked, this, &TFormRpCatM::Button_OrdinaClick);
  connect(Button_trov, &QPushButton::clicked, this, &TFormRpCatM::Button_trovClick);
  connect(Button_succ, &QPushButton::clicked, this, &TFormRpCatM::Button_succClick);
  connect(Button_OptCol, &QPushButton::clicked, this, &TFormRpCatM::Button_OptColClick);
  // Connected after the tabs are added, so adding them does not trigger it; until the first change
  // pagina_ keeps its initial 1. Tab indexes start from 0, page numbers from 1.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int indice) {
    if (indice == 0) TabSheet1_docShow();
    if (indice == 1) TabSheet2_DestOrizShow();
    if (indice == 2) TabSheet3_DestVertShow();
  });
  // A click on a cell marks it (and its row) and redraws the grid.
  for (platform::Griglia* g : {JvSg1_doc, JvSg2_DestOriz, JvSg3_DestVert})
    connect(g, &platform::Griglia::cellClicked, this, [this, g] {
      // Set before the cell is highlighted, because the painting callback marks cells only on the
      // grid named here.
      grigliaMarcata_ = g;
      EvidenziaCellaGrigliaJv(*g, true, true);
    });
  // The callbacks keep pointers into riepilogo_. They stay valid because Riempi assigns to that
  // member in place, and the next painting sees the new colours and alignments.
  ColoraGriglia(JvSg1_doc, &riepilogo_.documenti);
  ColoraGriglia(JvSg2_DestOriz, &riepilogo_.orizzontale);
  ColoraGriglia(JvSg3_DestVert, &riepilogo_.verticale);
}

// Installs the callback that decides the look of each cell while the grid is painted. It captures
// this, so the grid must not paint after the window is gone; the grids are the window's own
// children.
void TFormRpCatM::ColoraGriglia(platform::Griglia* griglia, const TabellaRiepCategorie* tabella) {
  griglia->ColoraCella = [this, griglia, tabella](int colonna, int riga,
                                                  platform::AspettoCella& aspetto) {
    // Odd rows are white and even ones take the alternate colour: row 1 white, row 2 coloured.
    int sfondo = riga % 2 == 1 ? SfondoBianco : ColoreRigheAlterne;
    // CellaTrovata is a bare position that would fit any of the three grids, hence the test on the
    // grid. Row 0 is excluded so the header is never marked.
    if (grigliaMarcata_ == griglia && riga >= 1 && riga == CellaTrovata.riga)
      sfondo = colonna == CellaTrovata.colonna ? SfondoCellaTrovata : SfondoRigaTrovata;
    // The grid has at least two columns even when the table has fewer, so a column can lie beyond
    // these vectors. Such a column gets text colour 0 and no right alignment.
    const std::size_t k = std::size_t(std::max(colonna, 0));
    const int testo = k < tabella->coloriTesto.size() ? tabella->coloriTesto[k] : 0;
    const bool destra = riga >= 1 && k < tabella->allineaDestra.size() && tabella->allineaDestra[k];
    DisegnaCellaGrigliaJv(*griglia, colonna, riga, false, destra, aspetto, sfondo, testo, -1);
    // With colonneNerette at 2, columns 0 and 1 are bold in every row, and the header is bold
    // throughout.
    if (riga == 0 || colonna < tabella->colonneNerette) aspetto.neretto = true;
  };
}

void TFormRpCatM::Riempi(const RiepilogoCategorie& riepilogo) {
  riepilogo_ = riepilogo;
  setWindowTitle(Caption(riepilogo_.caption));
  // The row count is the largest of the page's minimum, the table's rows and the last printed row
  // plus one, as rows count from 0. With a minimum of 101, 30 rows and last printed row 34 the
  // grid gets 101 rows; with 140 rows it gets 140.
  const auto riempi = [](platform::Griglia& g, const TabellaRiepCategorie& t, int minimo) {
    g.Modello().SospendiAggiornamenti();
    g.setColumnCount(std::max(2, t.celle.Colonne()));
    g.setRowCount(std::max({minimo, t.celle.Righe(), t.ultimaRigaStampata + 1, 2}));
    // The loop below writes only the table's own rows, and the grid may have more, so earlier
    // content is cleared first.
    g.Modello().Svuota(0, 0);
    const auto& righe = t.celle.RigheTesto();
    for (std::size_t r = 0; r < righe.size(); ++r) g.Modello().ImpostaRiga(int(r), righe[r]);
    g.Modello().RiprendiAggiornamenti();
    g.setCurrentCell(1, 0);
  };
  // The document table keeps room for at least 100 documents.
  riempi(*JvSg1_doc, riepilogo_.documenti, 101);
  riempi(*JvSg2_DestOriz, riepilogo_.orizzontale, 2);
  riempi(*JvSg3_DestVert, riepilogo_.verticale, 2);
  if (riepilogo_.margini) {
    // Only the document table: no tabs.
    PageControl1->setCurrentIndex(0);
    PageControl1->tabBar()->setVisible(false);
    // Nothing here makes the tabs visible again: a window filled in margin mode keeps its single
    // page, and each summary opens a window of its own.
    PageControl1->setTabVisible(1, false);
    PageControl1->setTabVisible(2, false);
  }
  // Tab 0 is already current in a new window, so currentChanged does not fire; the page number and
  // the sort button are set directly.
  PaginaMostrata(1);
  for (platform::Griglia* g : {JvSg1_doc, JvSg2_DestOriz, JvSg3_DestVert})
    AdattaColonne(*g, g->rowCount() - 1);
}

void TFormRpCatM::FormShow() {
  for (platform::Griglia* g : {JvSg1_doc, JvSg2_DestOriz, JvSg3_DestVert})
    ImpostaAspettoGrigliaJv(*g);
  // Position and grid are reset together, so no cell appears marked before the first click or
  // search.
  CellaTrovata = Cella{};
  grigliaMarcata_ = nullptr;
}

// Every page number other than 2 and 3 means the documents. TabellaPagina and NomePagina make the
// same choice and must change along with this one, or the buttons would combine one page's grid
// with another's table.
platform::Griglia* TFormRpCatM::GrigliaPagina() const {
  return pagina_ == 2 ? JvSg2_DestOriz : pagina_ == 3 ? JvSg3_DestVert : JvSg1_doc;
}

const TabellaRiepCategorie& TFormRpCatM::TabellaPagina() const {
  return pagina_ == 2   ? riepilogo_.orizzontale
         : pagina_ == 3 ? riepilogo_.verticale
                        : riepilogo_.documenti;
}

QString TFormRpCatM::NomePagina() const {
  return pagina_ == 2   ? QStringLiteral(" x Destinatario in Orizzontale")
         : pagina_ == 3 ? QStringLiteral(" x Destinatario in Verticale")
                        : QStringLiteral(" x Documenti");
}

// Page 3 has no sorting: the button is hidden there, and Button_OrdinaClick acts on pages 1 and 2
// only.
void TFormRpCatM::PaginaMostrata(int pagina) {
  pagina_ = pagina;
  Button_Ordina->setVisible(pagina != 3);
}

void TFormRpCatM::TabSheet1_docShow() {
  PaginaMostrata(1);
}

void TFormRpCatM::TabSheet2_DestOrizShow() {
  PaginaMostrata(2);
}

void TFormRpCatM::TabSheet3_DestVertShow() {
  PaginaMostrata(3);
}

void TFormRpCatM::BitBtn1Click() {
  accept();
}

void TFormRpCatM::Button_OrdinaClick() {
  platform::Griglia& g = *GrigliaPagina();
  // Without a current cell the column is negative, and column 0 is sorted instead.
  const int colonna = std::max(g.currentColumn(), 0);
  const QString titolo = QStringLiteral("Ordina ") + windowTitle();
  const QString sottotitolo = windowTitle() + NomePagina();
  constexpr int Auto = 2;
  if (pagina_ == 1) {
    // The document rows: those with a number or a date (the totals below stay in place).
    const int ultima = UltimaRigaPiena(g, {1, 2});
    if (ultima < 1) return;
    const bool data = colonna == 2;
    // Column 2 is sorted as a date and column 3 as text, the others as numbers: column 0 passes
    // flags 1 and 0, column 2 passes 0 and 1, column 3 passes 0 and 0.
    const bool numerica = colonna != 2 && colonna != 3;
    OrdinaGrigliaJv(g, titolo, sottotitolo, colonna, 0, 1, ultima, Auto, numerica ? 1 : 0,
                    data ? 1 : 0, false);
  } else if (pagina_ == 2) {
    // The recipient rows: those with a running number (the totals below stay in place).
    const int ultima = UltimaRigaPiena(g, {0});
    if (ultima < 1) return;
    // Column 1 is the only text column on this page; the others are sorted as numbers.
    OrdinaGrigliaJv(g, titolo, sottotitolo, colonna, 0, 1, ultima, Auto, colonna == 1 ? 0 : 1, 0,
                    false);
  }
}

// Starts a new search (true) from row 1 to the last printed row, leaving out the spare blank rows:
// with 101 rows and last printed row 34, only rows 1 to 34 are searched. An empty table still
// passes the valid range 1 to 1.
void TFormRpCatM::Button_trovClick() {
  platform::Griglia& g = *GrigliaPagina();
  grigliaMarcata_ = &g;
  Button_succ->setEnabled(
      CercaFraseGrigliaJv(true, g, 1, std::max(TabellaPagina().ultimaRigaStampata, 1)));
}

void TFormRpCatM::Button_succClick() {
  platform::Griglia& g = *GrigliaPagina();
  // Set again because the page may have changed since the first search; the search goes on in the
  // grid now shown.
  grigliaMarcata_ = &g;
  Button_succ->setEnabled(
      CercaFraseGrigliaJv(false, g, 1, std::max(TabellaPagina().ultimaRigaStampata, 1)));
}

void TFormRpCatM::AdattaColonne(platform::Griglia& griglia, int ultimaRiga) {
  AdattaColonneIntervalloJv(griglia, 0, griglia.columnCount() - 1, 0, ultimaRiga, -1,
                            adattaColonne_);
}

// Switches the fitting mode for the whole window but refits only the grid shown. The other two
// take up the new mode at the next resize.
void TFormRpCatM::Button_OptColClick() {
  adattaColonne_ = !adattaColonne_;
  platform::Griglia& g = *GrigliaPagina();
  AdattaColonne(g, g.rowCount() - 1);
}

void TFormRpCatM::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  // Hidden pages are fitted too, because changing tab does no fitting of its own.
  for (platform::Griglia* g : {JvSg1_doc, JvSg2_DestOriz, JvSg3_DestVert})
    AdattaColonne(*g, g->rowCount() - 1);
}

void TFormRpCatM::BitBtn2Click() {
  const platform::Griglia& g = *GrigliaPagina();
  const TabellaRiepCategorie& t = TabellaPagina();
  QString titolo;
  PrefissoDataStampa(titolo);
  titolo += windowTitle() + NomePagina();
  const int numero = pagina_ == 2   ? StampaOrizzontale
                     : pagina_ == 3 ? StampaVerticale
                                    : StampaDocumenti;
  // The text columns are printed left-aligned, the values right-aligned.
  InsiemeColonne testo;
  // A column number outside the fixed size of the set is skipped instead of being set.
  for (int c : t.colonneTesto)
    if (c >= 0 && c < int(testo.size())) testo.set(std::size_t(c));
  // Printing works from the preview grid, so the page must be copied there first. The last row is
  // the smaller of the last printed row and the grid's last row, which keeps spare blank rows off
  // the paper.
  CopiaGrigliaAnteprima(TabellaDaGriglia(g));
  StampaTesto(TabellaDaGriglia(GrigliaAnteprima()), numero, 0, -1, 0,
              std::min(t.ultimaRigaStampata, g.rowCount() - 1), 0, testo, InsiemeColonne(),
              InsiemeColonne(), false, configurazioneStampa_, titolo, QString());
}

// Here tipo is passed on beside the category kind, which comes from TipoCategoriaRiep; that
// variable, the value and the margin flag must be set beforehand. The documents have to be read
// into the calculator before Concludi builds the tables.
void MostraRiepilogoCategorie(int tipo, ElemElencoDoc* lista) {
  CalcoloRiepilogoCategorie calcolo(tipo, TipoCategoriaRiep, TipoValoreRiep, TabellaMarginiOk);
  LeggiDocumentiRiepilogoCategorie(lista, calcolo);
  TFormRpCatM finestra;
  finestra.Riempi(calcolo.Concludi());
  platform::MostraModale(finestra);
}

void RiepilogoPerCategoria(int tipo, ElemElencoDoc* lista) {
  // The variables are passed by reference, so a confirmed choice is also the starting point of the
  // next dialog.
  if (!ScegliCategoriaRiepilogo(QStringLiteral("Seleziona"), TipoCategoriaRiep, TipoValoreRiep,
                                TabellaMarginiOk))
    return;
  // The format is fixed before the tables are computed. The margin table holds amounts, so it
  // takes the format of value 0 whatever TipoValoreRiep says.
  CodFormatoRiepCategorie = CodiceFormatoValoreRiep(TabellaMarginiOk ? 0 : TipoValoreRiep);
  MostraRiepilogoCategorie(tipo, lista);
}

}  // namespace qo

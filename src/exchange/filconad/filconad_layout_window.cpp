/*
 * Lets the user edit a FILCONAD record layout in three grids, one each for header, detail and
 * totals rows, plus a page of general options. The grids and controls hold the working layout:
 * loading turns a file into a TracciatoFilconad and shows it, saving reads the controls back into
 * a new one. GrigliaAttiva (1 to 3, or 0) and RigaAttiva (0 for none) tell the row commands what
 * to act on. After a change to rows or widths, the start and end positions are worked out again.
 * PreparaFinestraTracciato has to run before the window is shown, as it loads the field catalogue
 * and the layout.
 */
#include "exchange/filconad/filconad_layout_window.h"

#include "document_output/filconad_list.h"
#include "foundation/files/file_names.h"
#include "foundation/files/paths.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/messages/messages.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "printing/configurations/configurations_window.h"
#include "printing/dialogs/choice_dialogs.h"
#include "registry/tables/grid_helpers.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace qo {

namespace {

// Data rows of an empty grid. The heading row is not counted, so a grid created with this value
// has 31 rows in all.
constexpr int FcdRigheIniziali = 30;

}  // namespace

// Builds the three record pages in one loop, where index k (0 to 2) picks the controls and k + 1
// is the grid number used by the methods. It then adds the parameters page and the command bar,
// and connects the signals last. No layout is loaded here.
TFormModPfc::TFormModPfc(QWidget* genitore)
    : FinestraModale(genitore, "TFormModPfc",
                     QStringLiteral("Personalizzazione tracciato FILCONAD")) {
  using platform::CreaControllo;
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  const char* nomiPagine[3] = {"Record Testata", "Record Dettaglio", "Record Totali"};
  const char* nomiCheck[3] = {"Utilizza record Testata", "Utilizza record Dettaglio",
                              "Utilizza record Totali"};
  const char* nomiGruppi[3] = {" Elenco Campi Testata ", " Elenco Campi Dettaglio ",
                               " Elenco Campi Totali "};
  for (int k = 0; k < 3; ++k) {
    const QByteArray n = QByteArray::number(k + 1);
    Griglie[k] = new platform::Griglia(this, ("StringGrid" + n).constData(), NumColonneTracciato,
                                       FcdRigheIniziali + 1, 1, 1);
    Griglie[k]->ImpostaModifica(true);
    for (int c = 0; c < NumColonneTracciato; ++c)
      Griglie[k]->ImpostaCella(c, 0, IntestazioniTracciato().at(c));
    CheckRecord[k] = CreaControllo<QCheckBox>(this, ("CheckBox" + n).constData(),
                                              QString::fromUtf8(nomiCheck[k]));
    GruppiCampi[k] = CreaControllo<QGroupBox>(this, ("GroupBox" + n).constData(),
                                              QString::fromUtf8(nomiGruppi[k]));
    ListeCampi[k] = CreaControllo<QComboBox>(this, ("ComboBoxCampi" + n).constData());
    ListeCampi[k]->setMaxVisibleItems(30);
    // This hidden list runs parallel to the visible field list: the item at a given index holds
    // the default specification of the field at the same index. Both must be filled and cleared
    // together.
    ListeSpecifiche[k] = CreaControllo<QComboBox>(this, ("ComboBoxSpec" + n).constData());
    ListeSpecifiche[k]->setVisible(false);
    BtnRiporta[k] = CreaControllo<QPushButton>(this, ("BtnRiporta" + n).constData(),
                                               QStringLiteral("Riporta sulla riga attiva"));
    BtnRiporta[k]->setToolTip(QStringLiteral("Riporta il campo selezionato sulla riga attiva"));
    CheckSoloNome[k] = CreaControllo<QCheckBox>(this, ("CheckSoloNome" + n).constData(),
                                                QStringLiteral("Riporta solo il Nome"));
    CheckSoloNome[k]->setToolTip(
        QStringLiteral("Indica se riportare solo il Nome Campo oppure inizializzare "
                       "eventualmente le altre colonne"));
    platform::LayoutFinestra(
        GruppiCampi[k], {platform::LayoutRiga({ListeCampi[k], ListeSpecifiche[k], BtnRiporta[k],
                                               CheckSoloNome[k], platform::Elastico{}})});
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabSheet") + QString::number(k + 1));
    platform::LayoutFinestra(pagina,
                             {platform::LayoutRiga({CheckRecord[k], GruppiCampi[k]}), Griglie[k]});
    PageControl1->addTab(pagina, QString::fromUtf8(nomiPagine[k]));
    ColoraGriglia(Griglie[k]);
    // Ticking or unticking the record check only shows or hides the page's controls. The rows stay
    // in the grid.
    connect(CheckRecord[k], &QCheckBox::toggled, this, [this] { AggiornaPannelli(); });
    connect(BtnRiporta[k], &QPushButton::clicked, this,
            [this, k] { RiportaCampoSuRigaClick(k + 1); });
    // Follows the user's moves in the grid. A row below 1 is the heading or no cell at all, and is
    // ignored so that the last active row stays usable by the buttons.
    connect(Griglie[k], &platform::Griglia::currentCellChanged, this,
            [this, k](int riga, int colonna, int, int) {
              if (riga >= 1) {
                GrigliaAttiva = k + 1;
                RigaAttiva = riga;
                ColonnaAttiva = colonna;
                AggiornaPulsantiRiga();
              }
            });
    connect(Griglie[k], &platform::Griglia::cellClicked, this, [this, k](int riga, int colonna) {
      // The name cell (the fixed column) activates its row on Lunghezza.
      if (riga >= 1 && colonna == ColNomeCampo) AttivaCella(k + 1, riga, ColLunghezza);
    });
    // The key handler gets the grid number bound in, so one method serves all three grids.
    Griglie[k]->GestoreTasti = [this, k](int tasto, Qt::KeyboardModifiers) {
      return TastoGriglia(k + 1, tasto);
    };
  }
  auto* paginaParametri = new QWidget;
  paginaParametri->setObjectName(QStringLiteral("TabSheet4"));
  // The order of these choices is the stored value: the index 0 to 3 goes straight into
  // OpzioneNumerici and comes straight back. Reordering them would change the meaning of existing
  // layout files.
  RadioGroup1 = new platform::GruppoRadio(
      this, "RadioGroup1", QStringLiteral(" Trasformare i campi Numerici "),
      {QStringLiteral("no"), QStringLiteral("si, con la sola virgola per i decimali"),
       QStringLiteral("si, con il solo punto per i decimali"),
       QStringLiteral("si, senza separatore per i decimali")});
  RadioGroup1->setToolTip(
      QStringLiteral("Trasforma i campi numerici eliminando gli spazi o i punti delle migliaia e "
                     "utilizzando la virgola o il punto per i decimali"));
  CheckBoxDdt =
      CreaControllo<QCheckBox>(this, "CheckBoxDdt", QStringLiteral("Numero DdT alfanumerico"));
  CheckBoxDdt->setToolTip(
      QStringLiteral("Indica se il Numero DdT che verrà riportato nel Filconad deve essere di tipo "
                     "alfanumerico altrimenti vengono riportati solo i numeri"));
  platform::LayoutFinestra(paginaParametri, {RadioGroup1, CheckBoxDdt, platform::Elastico{}});
  PageControl1->addTab(paginaParametri, QStringLiteral("Parametri"));

  auto pulsante = [this](const char* nome, const QString& testo, const QString& hint) {
    auto* b = CreaControllo<QPushButton>(this, nome, testo);
    if (!hint.isEmpty()) b->setToolTip(hint);
    return b;
  };
  BtnSalva = pulsante("BtnSalva", QStringLiteral("Salva"),
                      QStringLiteral("Salva i parametri del Tracciato Record e continua"));
  BtnSalvaChiudi =
      pulsante("BtnSalvaChiudi", QStringLiteral("Salva+Chiudi"),
               QStringLiteral("Salva i parametri del Tracciato Record e chiude la finestra"));
  BtnChiudi = pulsante("BtnChiudi", QStringLiteral("Chiudi"), QString());
  BtnEliminaRiga =
      pulsante("BtnEliminaRiga", QStringLiteral("Elimina riga"),
               QStringLiteral("Elimina la riga attiva spostando le successive verso l’alto"));
  BtnAzzeraRiga = pulsante("BtnAzzeraRiga", QStringLiteral("Azzera riga"),
                           QStringLiteral("Cancella il solo contenuto della riga attiva"));
  BtnTipoDato = pulsante(
      "BtnTipoDato", QStringLiteral("Tipo Dato"),
      QStringLiteral("Consente di scegliere il tipo di dato (Alfanumerico/Numerico/Data)"));
  BtnTrasforma = pulsante("BtnTrasforma", QStringLiteral("Trasforma"), QString());
  BtnAllinea = pulsante(
      "BtnAllinea", QStringLiteral("Allinea"),
      QStringLiteral("Consente di scegliere l’allineamento da dare al dato sulla riga attiva"));
  BtnAzzera = pulsante("BtnAzzera", QStringLiteral("Azzera"),
                       QStringLiteral("Azzera il contenuto delle tabelle"));
  BtnAdatta = CreaControllo<QToolButton>(this, "BtnAdatta", QStringLiteral("<->"));
  BtnAdatta->setToolTip(
      QStringLiteral("Consente di ottimizzare la larghezza delle colonne in base al loro "
                     "contenuto"));
  BtnInserisciRiga =
      pulsante("BtnInserisciRiga", QStringLiteral("Inserisci riga"),
               QStringLiteral(
                   "Inserisce una riga sulla riga attiva spostando le successive verso il basso"));
  BtnInizializza =
      pulsante("BtnInizializza", QStringLiteral("Inizializza"),
               QStringLiteral("Inizializza con dei valori di default il contenuto delle tabelle"));
  BtnEsporta = pulsante(
      "BtnEsporta", QStringLiteral("Esporta"),
      QStringLiteral("Consente di esportare i parametri del Tracciato Record su un altro file"));
  BtnImporta = pulsante("BtnImporta", QStringLiteral("Importa"),
                        QStringLiteral("Consente di importare da file i parametri del Tracciato "
                                       "Record"));
  BtnCopiaLunghezze = CreaControllo<QToolButton>(this, "BtnCopiaLunghezze", QStringLiteral("-n-"));
  BtnCopiaLunghezze->setToolTip(
      QStringLiteral("Copia l'elenco delle lunghezze negli appunti di Windows"));
  LabelFile = CreaControllo<QLabel>(this, "LabelFile", QStringLiteral(" - "));

  // Two rows, so that the bar fits a small screen: the file commands, then the row commands
  // (shown only while a row is active).
  auto* barra = Contenitore(platform::LayoutColonna(
      {platform::LayoutRiga({BtnSalva, BtnSalvaChiudi, BtnChiudi, platform::Elastico{}, BtnAzzera,
                             BtnInizializza, BtnEsporta, BtnImporta, BtnAdatta}),
       platform::LayoutRiga({BtnEliminaRiga, BtnAzzeraRiga, BtnInserisciRiga, BtnTipoDato,
                             BtnTrasforma, BtnAllinea, BtnCopiaLunghezze, platform::Elastico{}})}));
  ImpostaPannello(barra);
  platform::LayoutFinestra(this, {barra, PageControl1, LabelFile});
  resize(1180, 640);
  MantieniGeometria();

  connect(BtnSalva, &QPushButton::clicked, this, &TFormModPfc::BtnSalvaClick);
  connect(BtnSalvaChiudi, &QPushButton::clicked, this, &TFormModPfc::BtnSalvaChiudiClick);
  connect(BtnChiudi, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnEliminaRiga, &QPushButton::clicked, this, &TFormModPfc::BtnEliminaRigaClick);
  connect(BtnAzzeraRiga, &QPushButton::clicked, this, &TFormModPfc::BtnAzzeraRigaClick);
  connect(BtnTipoDato, &QPushButton::clicked, this, &TFormModPfc::BtnTipoDatoClick);
  connect(BtnTrasforma, &QPushButton::clicked, this, &TFormModPfc::BtnTrasformaClick);
  connect(BtnAllinea, &QPushButton::clicked, this, &TFormModPfc::BtnAllineaClick);
  connect(BtnAzzera, &QPushButton::clicked, this, &TFormModPfc::BtnAzzeraClick);
  connect(BtnAdatta, &QToolButton::clicked, this, &TFormModPfc::BtnAdattaClick);
  connect(BtnInserisciRiga, &QPushButton::clicked, this, &TFormModPfc::BtnInserisciRigaClick);
  connect(BtnInizializza, &QPushButton::clicked, this, &TFormModPfc::BtnInizializzaClick);
  connect(BtnEsporta, &QPushButton::clicked, this, &TFormModPfc::BtnEsportaClick);
  connect(BtnImporta, &QPushButton::clicked, this, &TFormModPfc::BtnImportaClick);
  connect(BtnCopiaLunghezze, &QToolButton::clicked, this, &TFormModPfc::BtnCopiaLunghezzeClick);
  // Connected only after the pages and buttons exist. Adding the first page to a QTabWidget
  // already emits currentChanged, and this handler reaches row buttons that are created after the
  // pages.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int pagina) {
    // A record page makes its grid active with no row; the parameters page none.
    GrigliaAttiva = pagina < 3 ? pagina + 1 : 0;
    RigaAttiva = 0;
    AggiornaPulsantiRiga();
  });
  AggiornaPulsantiRiga();
}

// Installs the callback that gives each cell its background, text colour and alignment. The lambda
// keeps a plain pointer to the grid, which works because the grid itself holds the callback.
void TFormModPfc::ColoraGriglia(platform::Griglia* griglia) {
  griglia->ColoraCella = [griglia](int colonna, int riga, platform::AspettoCella& a) {
    // Odd rows are white and even ones take the alternate colour, so row 1 is white and row 2
    // shaded. Row 0, the heading, counts as even.
    int sfondo = riga % 2 == 1 ? 0xFFFFFF : ColoreRigheAlterne;
    // The name and the two positions are darkened most, to set them apart from the columns where
    // the settings are typed.
    if (colonna <= ColPosFinale) sfondo = CambiaLuminosita(sfondo, -12);
    if (colonna == ColTipoDato || colonna == ColRiempiCon) sfondo = CambiaLuminosita(sfondo, -6);
    int testo = 0;
    if (colonna == ColLunghezza) testo = 255;
    if (colonna == ColDefault) testo = 128;
    if (colonna == ColPrefisso || colonna == ColSuffisso) testo = 128 * 65536;
    const bool destra = colonna >= ColPosIniziale && colonna <= ColLunghezza;
    const bool centro = riga == 0 || (colonna >= ColTipoDato && colonna <= ColRiempiCon);
    DisegnaCellaGriglia(*griglia, colonna, riga, centro, destra, a, sfondo, testo, -1);
  };
}

// Reads all data rows of a grid, trailing empty ones included, so the list is as long as the grid
// without its heading. Grid row r becomes list index r - 1, the offset the row commands rely on.
// Cella takes the column first and the row second, the reverse of Qt's own cell calls.
QList<RigaTracciato> TFormModPfc::RigheGriglia(int griglia) const {
  const platform::Griglia& g = *Griglie[griglia - 1];
  QList<RigaTracciato> righe;
  for (int r = 1; r < g.rowCount(); ++r) {
    RigaTracciato riga;
    for (int c = 0; c < NumColonneTracciato; ++c) riga[c] = g.Cella(c, r);
    righe.append(riga);
  }
  return righe;
}

// Replaces the whole content of a grid. righeDati is a minimum of data rows, not a limit: 14 rows
// with righeDati 102 give 103 grid rows, 14 filled, 88 blank and the heading, while a longer list
// is shown in full.
void TFormModPfc::ScriviGriglia(int griglia, const QList<RigaTracciato>& righe, int righeDati) {
  platform::Griglia& g = *Griglie[griglia - 1];
  platform::AggiornamentoGriglia blocco(g);
  g.setRowCount(std::max<int>(righeDati, int(righe.size())) + 1);
  // Rows past the end of the list are written as empty texts, because a cell would otherwise keep
  // what it showed before.
  for (int r = 1; r < g.rowCount(); ++r)
    for (int c = 0; c < NumColonneTracciato; ++c)
      g.ImpostaCella(c, r, r - 1 < righe.size() ? righe.at(r - 1)[c] : QString());
}

// Runs CalcolaPosizioni on a copy of the rows and writes back just the two position columns,
// leaving the other cells as they are. Positions are written even when a width was no number;
// CalcolaPosizioni has then told the user. The range check covers grid number 0, which means no
// record page.
void TFormModPfc::RicalcolaPosizioni(int griglia) {
  if (griglia < 1 || griglia > 3) return;
  QList<RigaTracciato> righe = RigheGriglia(griglia);
  CalcolaPosizioni(righe);
  platform::Griglia& g = *Griglie[griglia - 1];
  for (int r = 1; r < g.rowCount(); ++r) {
    g.ImpostaCella(ColPosIniziale, r, righe.at(r - 1)[ColPosIniziale]);
    g.ImpostaCella(ColPosFinale, r, righe.at(r - 1)[ColPosFinale]);
  }
}

// Collects the layout as it stands on screen. Rows of a record type that is not ticked are read
// too, so switching a record off does not lose its fields. Text in a cell still being edited may
// not be in the grid yet, hence the ConcludiModifica calls in the save commands.
TracciatoFilconad TFormModPfc::TracciatoDaFinestra() const {
  TracciatoFilconad t;
  // A negative index, meaning no choice selected, is stored as 0, the "no" option.
  t.OpzioneNumerici = std::max(RadioGroup1->ItemIndex(), 0);
  t.TestataOk = CheckRecord[0]->isChecked();
  t.DettaglioOk = CheckRecord[1]->isChecked();
  t.TotaliOk = CheckRecord[2]->isChecked();
  t.NumeroDdtAlfanumericoOk = CheckBoxDdt->isChecked();
  t.Testata = RigheGriglia(1);
  t.Dettaglio = RigheGriglia(2);
  t.Totali = RigheGriglia(3);
  return t;
}

// Puts a layout on screen, the counterpart of TracciatoDaFinestra. The two extra counts are blank
// rows added under the stored ones to give room for new fields: 14 header rows with 18 extra give
// 32 data rows.
void TFormModPfc::MostraTracciato(const TracciatoFilconad& t, int righeInPiuTestata,
                                  int righeInPiuAltri) {
  // A value outside the four choices is brought to the nearest one, so 7 selects the last.
  RadioGroup1->ImpostaItemIndex(std::clamp(t.OpzioneNumerici, 0, 3));
  CheckRecord[0]->setChecked(t.TestataOk);
  CheckRecord[1]->setChecked(t.DettaglioOk);
  CheckRecord[2]->setChecked(t.TotaliOk);
  CheckBoxDdt->setChecked(t.NumeroDdtAlfanumericoOk);
  ScriviGriglia(1, t.Testata, int(t.Testata.size()) + righeInPiuTestata);
  ScriviGriglia(2, t.Dettaglio, int(t.Dettaglio.size()) + righeInPiuAltri);
  ScriviGriglia(3, t.Totali, int(t.Totali.size()) + righeInPiuAltri);
  for (int k = 1; k <= 3; ++k) RicalcolaPosizioni(k);
  // Called explicitly because QCheckBox emits toggled only when its state changes. Setting a check
  // to the value it already has would not refresh the panels.
  AggiornaPannelli();
  AdattaColonne();
}

// Loads a file into the window and returns false, with the screen untouched, when it could not be
// read. A damaged file counts as read, so what was recovered from it is shown. catalogo_ must
// already be loaded, since the field names are refreshed from it.
bool TFormModPfc::CaricaTracciatoFinestra(const QString& nomeFile) {
  TracciatoFilconad t = TracciatoDaFinestra();
  if (!CaricaTracciatoPfc(nomeFile, t, catalogo_)) return false;
  MostraTracciato(t, 18, 24);
  return true;
}

// Brings the window to its starting state for one file. The catalogue comes first, because it
// fills the field lists and the load refreshes names from it.
void TFormModPfc::PreparaFinestraTracciato(const QString& nomeFile) {
  Salvato = false;
  adattaTutto_ = false;
  NomeFile = nomeFile;
  LabelFile->setText(nomeFile.isEmpty() ? QStringLiteral(" - ") : NomeFileNudo(nomeFile));
  catalogo_ = CaricaCatalogoCampi();
  const QList<CampoCatalogo>* liste[3] = {&catalogo_.Testata, &catalogo_.Dettaglio,
                                          &catalogo_.Totali};
  for (int k = 0; k < 3; ++k) {
    ListeCampi[k]->clear();
    ListeSpecifiche[k]->clear();
    for (const CampoCatalogo& c : *liste[k]) {
      ListeCampi[k]->addItem(c.Testo);
      ListeSpecifiche[k]->addItem(c.Specifica);
    }
  }
  // Shows an empty layout before trying the file. If the name is blank or the file cannot be
  // opened, the user finds three blank grids of 30 rows.
  MostraTracciato(TracciatoFilconad{}, FcdRigheIniziali, FcdRigheIniziali);
  CaricaTracciatoFinestra(nomeFile);
  // Opens on the first record page in use. With only totals ticked that is page 2; with nothing
  // ticked it stays on the header page.
  int pagina = 0;
  if (!CheckRecord[0]->isChecked()) {
    if (CheckRecord[1]->isChecked())
      pagina = 1;
    else if (CheckRecord[2]->isChecked())
      pagina = 2;
  }
  PageControl1->setCurrentIndex(pagina);
  // Set by hand, since currentChanged is not emitted when the chosen page is already the current
  // one.
  GrigliaAttiva = pagina + 1;
  RigaAttiva = 0;
  AggiornaPulsantiRiga();
  QString caption;
  PrefissoCaption(QStringLiteral("Personalizzazione tracciato FILCONAD"), caption);
  setWindowTitle(caption);
}

void TFormModPfc::AggiornaPannelli() {
  for (int k = 0; k < 3; ++k) {
    const bool uso = CheckRecord[k]->isChecked();
    GruppiCampi[k]->setVisible(uso);
    Griglie[k]->setVisible(uso);
  }
}

// Null on the parameters page, where GrigliaAttiva is 0. Callers have to test for it.
platform::Griglia* TFormModPfc::GrigliaCorrente() const {
  return GrigliaAttiva >= 1 && GrigliaAttiva <= 3 ? Griglie[GrigliaAttiva - 1] : nullptr;
}

// Text of a column in the active row, or an empty text when there is none. The upper bound matters
// because RigaAttiva can still hold an old number after the grid was rewritten with fewer rows.
QString TFormModPfc::CellaAttiva(int colonna) const {
  const platform::Griglia* g = GrigliaCorrente();
  return g && RigaAttiva >= 1 && RigaAttiva < g->rowCount() ? g->Cella(colonna, RigaAttiva)
                                                            : QString();
}

void TFormModPfc::ImpostaCellaAttiva(int colonna, const QString& testo) {
  platform::Griglia* g = GrigliaCorrente();
  if (g && RigaAttiva >= 1 && RigaAttiva < g->rowCount())
    g->ImpostaCella(colonna, RigaAttiva, testo);
}

// Makes a cell active from code. The page has to be switched first: its change handler sets
// RigaAttiva back to 0 and would wipe the row if it ran after the assignments.
void TFormModPfc::AttivaCella(int griglia, int riga, int colonna) {
  if (griglia < 1 || griglia > 3) return;
  PageControl1->setCurrentIndex(griglia - 1);
  GrigliaAttiva = griglia;
  RigaAttiva = riga;
  ColonnaAttiva = colonna;
  // Qt takes the row before the column here. Column 0 is the fixed name column, so the current
  // cell is moved to column 1 at least.
  if (riga >= 1) Griglie[griglia - 1]->setCurrentCell(riga, std::max(colonna, 1));
  AggiornaPulsantiRiga();
}

// Shows the row commands only while a valid row is active, and words the transform button after
// the row's data type. It has to be called after any change of active row or of Tipo Dato, or the
// button would announce a different choice from the one BtnTrasformaClick offers.
void TFormModPfc::AggiornaPulsantiRiga() {
  const platform::Griglia* g = GrigliaCorrente();
  const bool attiva = g && RigaAttiva >= 1 && RigaAttiva < g->rowCount();
  for (QWidget* w :
       std::initializer_list<QWidget*>{BtnEliminaRiga, BtnAzzeraRiga, BtnTipoDato, BtnTrasforma,
                                       BtnAllinea, BtnInserisciRiga, BtnCopiaLunghezze})
    w->setVisible(attiva);
  const QString tipo = CellaAttiva(ColTipoDato).trimmed().toUpper();
  if (tipo == QStringLiteral("N")) {
    BtnTrasforma->setText(QStringLiteral("Arrotond."));
    BtnTrasforma->setToolTip(
        QStringLiteral("Consente di impostare un diverso arrotondamento per il campo attivo"));
  } else if (tipo == QStringLiteral("D")) {
    BtnTrasforma->setText(QStringLiteral("Trasf. Data"));
    BtnTrasforma->setToolTip(
        QStringLiteral("Consente di trasformare le date (es 30/05/2021 in 300521)"));
  } else {
    BtnTrasforma->setText(QStringLiteral("Trasforma"));
    BtnTrasforma->setToolTip(
        QStringLiteral("Consente di trasformare il contenuto del campo attivo "
                       "(Maiuscolo/minuscolo/ecc.))"));
  }
}

// Fits the column widths to the cell texts. Normally just the heading and the first four data rows
// are measured; with adattaTutto_ set, it goes down to the last row.
void TFormModPfc::AdattaColonne() {
  for (platform::Griglia* g : Griglie) {
    const int ultima = adattaTutto_ ? g->rowCount() - 1 : std::min(4, g->rowCount() - 1);
    AdattaColonneIntervallo(*g, 0, NumColonneTracciato - 1, 0, ultima, -1, false);
  }
}

void TFormModPfc::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  AdattaColonne();
}

// Tidies the cell being left with Tab or Enter. The edit is completed first, so that the text read
// afterwards is the one just typed. Other keys are left to the grid.
bool TFormModPfc::TastoGriglia(int griglia, int tasto) {
  if (tasto != Qt::Key_Tab && tasto != Qt::Key_Return && tasto != Qt::Key_Enter) return false;
  platform::Griglia& g = *Griglie[griglia - 1];
  CompletaCellaGriglia(g, 1);
  const int riga = g.currentRow();
  const int colonna = g.currentColumn();
  if (riga < 1) return false;
  if (colonna == ColLunghezza) {
    const QString testo = g.Cella(colonna, riga);
    if (!testo.trimmed().isEmpty()) {
      QString risultato;
      RiformattaNumeroAvvisa(testo, 1, risultato);
      g.ImpostaCella(colonna, riga, risultato);
    }
    // Done for an emptied width as well, because the positions of the rows below depend on it.
    RicalcolaPosizioni(griglia);
  } else if (colonna == ColTipoDato) {
    // Normalised to the form the rest of the window compares against: " n " becomes "N", and the
    // transform button changes its caption at once.
    g.ImpostaCella(colonna, riga, g.Cella(colonna, riga).trimmed().toUpper());
    AggiornaPulsantiRiga();
  }
  return false;  // the grid then moves as usual
}

// Saves and stays open. Open cell edits are concluded in all three grids first, so that text still
// being typed is part of the saved layout. Salvato is not touched.
void TFormModPfc::BtnSalvaClick() {
  for (platform::Griglia* g : Griglie) g->ConcludiModifica();
  SalvaTracciatoPfc(NomeFile, TracciatoDaFinestra());
}

void TFormModPfc::BtnSalvaChiudiClick() {
  for (platform::Griglia* g : Griglie) g->ConcludiModifica();
  // A layout that could not be written keeps the window open with what was typed.
  if (!SalvaTracciatoPfc(NomeFile, TracciatoDaFinestra())) return;
  Salvato = true;
  accept();
}

// Deletes the active row. The list keeps its length, so RigaAttiva remains valid and now points to
// the row that moved up: deleting row 5 leaves the former row 6 active.
void TFormModPfc::BtnEliminaRigaClick() {
  platform::Griglia* g = GrigliaCorrente();
  if (!g || RigaAttiva < 1) return;
  g->ConcludiModifica();
  QList<RigaTracciato> righe = RigheGriglia(GrigliaAttiva);
  EliminaRigaTracciato(righe, RigaAttiva - 1);
  ScriviGriglia(GrigliaAttiva, righe, int(righe.size()));
  RicalcolaPosizioni(GrigliaAttiva);
}

void TFormModPfc::BtnAzzeraRigaClick() {
  platform::Griglia* g = GrigliaCorrente();
  if (!g || RigaAttiva < 1) return;
  g->ConcludiModifica();
  // Clears Lunghezza to Note and keeps the field name. The two position columns are left to the
  // recalculation, which needs the width to be cleared already.
  for (int c = ColLunghezza; c <= ColNote; ++c) g->ImpostaCella(c, RigaAttiva, QString());
  RicalcolaPosizioni(GrigliaAttiva);
  AggiornaPulsantiRiga();
}

// Inserts an empty row at the active one, which stays active. The list can come back one row
// longer when its last row was in use, so the grid is sized from the returned list: 30 full rows
// become 31.
void TFormModPfc::BtnInserisciRigaClick() {
  platform::Griglia* g = GrigliaCorrente();
  if (!g || RigaAttiva < 1) return;
  g->ConcludiModifica();
  QList<RigaTracciato> righe = RigheGriglia(GrigliaAttiva);
  InserisciRigaTracciato(righe, RigaAttiva - 1);
  ScriviGriglia(GrigliaAttiva, righe, int(righe.size()));
  RicalcolaPosizioni(GrigliaAttiva);
  AggiornaPulsantiRiga();
}

void TFormModPfc::BtnTipoDatoClick() {
  if (!GrigliaCorrente() || RigaAttiva < 1) return;
  const QString tipo = CellaAttiva(ColTipoDato).trimmed().toUpper();
  // Translates the cell into the dialog's code: A is 1, N is 2, D is 3 and NO is 4. Blank or
  // unknown text starts the dialog on 1.
  int codice = tipo == QStringLiteral("N")    ? 2
               : tipo == QStringLiteral("D")  ? 3
               : tipo == QStringLiteral("NO") ? 4
                                              : 1;
  if (!ScegliTipoDato(codice, true)) return;
  // The reverse table, indexed by code. The clamp to 1..4 keeps the index inside it, and entry 0
  // is just filler for counting from 1.
  static const char* tipi[5] = {"A", "A", "N", "D", "NO"};
  ImpostaCellaAttiva(ColTipoDato, QString::fromLatin1(tipi[std::clamp(codice, 1, 4)]));
  AggiornaPulsantiRiga();
}

// Sets the transformation code of the active row through a dialog that depends on its data type.
// If the dialog returns false, the cell keeps its value.
void TFormModPfc::BtnTrasformaClick() {
  if (!GrigliaCorrente() || RigaAttiva < 1) return;
  const QString tipo = CellaAttiva(ColTipoDato).trimmed().toUpper();
  const int attuale = InteroCellaTracciato(CellaAttiva(ColArrTrasf));
  int valore = 0;
  if (tipo == QStringLiteral("N")) {
    // For numbers the dialog's code is one higher than the stored value: a cell with 2 opens the
    // dialog on 3, and an answer of 3 stores 2 again. The result is held within 0 to 8.
    int codice = attuale + 1;
    if (!ScegliCifreDecimali(codice)) return;
    valore = std::clamp(codice - 1, 0, 8);
  } else if (tipo == QStringLiteral("D")) {
    int codice = attuale;
    if (!ScegliFormatoData(codice)) return;
    valore = codice;
  } else {
    int codice = attuale;
    if (!ScegliTrasformazione(codice)) return;
    valore = codice;
  }
  ImpostaCellaAttiva(ColArrTrasf, QString::number(valore));
}

void TFormModPfc::BtnAllineaClick() {
  if (!GrigliaCorrente() || RigaAttiva < 1) return;
  int codice = InteroCellaTracciato(CellaAttiva(ColAllinea));
  if (!ScegliAllineamento(codice, false, false)) return;
  // Only the last two digits of the answer count, so 102 is stored as 2. Anything other than 1, 2
  // or 3 empties the cell.
  const int allinea = codice % 100;
  ImpostaCellaAttiva(ColAllinea,
                     allinea >= 1 && allinea <= 3 ? QString::number(allinea) : QString());
}

// Empties the three grids after a confirmation, keeping their row counts. The record checks and
// the parameters stay, and the file does not change until the layout is saved.
void TFormModPfc::BtnAzzeraClick() {
  if (PoniDomanda(QString(), QStringLiteral("Confermi azzeramento tabelle"), false, false) != 1)
    return;
  for (int k = 1; k <= 3; ++k) {
    Griglie[k - 1]->ConcludiModifica();
    ScriviGriglia(k, {}, Griglie[k - 1]->rowCount() - 1);
  }
}

void TFormModPfc::BtnAdattaClick() {
  adattaTutto_ = !adattaTutto_;
  AdattaColonne();
}

// Replaces the rows with the default layout. Starting from the window's own layout keeps the flags
// and numeric option, which is why those controls are not written again. The row counts are
// minimums that leave blank rows below the default fields.
void TFormModPfc::BtnInizializzaClick() {
  TracciatoFilconad t = TracciatoDaFinestra();
  InizializzaTracciati(t, catalogo_);
  ScriviGriglia(1, t.Testata, 102);
  ScriviGriglia(2, t.Dettaglio, 161);
  ScriviGriglia(3, t.Totali, FcdRigheIniziali);
  for (int k = 1; k <= 3; ++k) RicalcolaPosizioni(k);
  AdattaColonne();
}

// Writes the layout on screen, unsaved changes included, to a file the user picks. NomeFile stays
// the same, so a later Salva still goes to the window's own file.
void TFormModPfc::BtnEsportaClick() {
  for (platform::Griglia* g : Griglie) g->ConcludiModifica();
  const QString file = GestioneConfigurazioni(QStringLiteral("File parametri dove esportare"),
                                              QString(), CartellaArchivi(), EstensioneTracciatoPfc,
                                              QString(), QString(), QString(), true, false, false);
  if (file.trimmed().isEmpty()) return;
  SalvaTracciatoPfc(file, TracciatoDaFinestra());
}

// Replaces the layout on screen with one from another file. NomeFile does not change, so the next
// Salva writes the imported layout into the file the window was opened for.
void TFormModPfc::BtnImportaClick() {
  const QString file = GestioneConfigurazioni(QStringLiteral("File parametri da importare"),
                                              QString(), CartellaArchivi(), EstensioneTracciatoPfc,
                                              QString(), QString(), QString(), false, false, false);
  if (file.trimmed().isEmpty()) return;
  CaricaTracciatoFinestra(file);
}

// Copies the widths of the whole active grid, not just of the active row. Without an active row
// the clipboard text becomes empty.
void TFormModPfc::BtnCopiaLunghezzeClick() {
  const QString testo = GrigliaCorrente() && RigaAttiva >= 1
                            ? TestoLunghezzeTracciato(RigheGriglia(GrigliaAttiva))
                            : QString();
  QGuiApplication::clipboard()->setText(testo);
}

// Copies the field chosen in the list above a grid onto its active row. Nothing happens when
// another grid is active, no row is active or no field is selected.
void TFormModPfc::RiportaCampoSuRigaClick(int griglia) {
  if (griglia != GrigliaAttiva || RigaAttiva < 1) return;
  const int indice = ListeCampi[griglia - 1]->currentIndex();
  if (indice < 0) return;
  // Moves the hidden list to the same index, so that the name and the specification read below
  // belong to the same field.
  ListeSpecifiche[griglia - 1]->setCurrentIndex(indice);
  platform::Griglia& g = *Griglie[griglia - 1];
  g.ConcludiModifica();
  RigaTracciato riga;
  // The whole row is read first, because cells that the specification says to keep must go back
  // with their present text.
  for (int c = 0; c < NumColonneTracciato; ++c) riga[c] = g.Cella(c, RigaAttiva);
  RiportaCampoSuRiga(
      riga, {ListeCampi[griglia - 1]->currentText(), ListeSpecifiche[griglia - 1]->currentText()},
      CheckSoloNome[griglia - 1]->isChecked());
  for (int c = 0; c < NumColonneTracciato; ++c) g.ImpostaCella(c, RigaAttiva, riga[c]);
  RicalcolaPosizioni(griglia);
  AggiornaPulsantiRiga();
}

// Opens the window modally on the given layout file. The result is true when the user left with
// Salva+Chiudi and the file was written; closing with Chiudi gives false.
bool ApriPersonalizzazioneTracciato(const QString& nomeFile) {
  TFormModPfc finestra;
  finestra.PreparaFinestraTracciato(nomeFile);
  platform::MostraModale(finestra);
  return finestra.Salvato;
}

}  // namespace qo

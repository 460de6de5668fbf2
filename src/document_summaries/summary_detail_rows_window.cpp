/*
 * Shows the detail-row grid in a modal window where its lines can be sorted, hidden, searched,
 * printed and saved as an article list. ApriRiepilogoDettaglio packs the run's selection and
 * options into a DatiRiepDett, builds the window from it, fills the grid and only then shows it.
 * The constructor creates the controls and writes the headers, so it has to finish before
 * CaricaRiepilogoDettaglio loads the rows and copies the final headers into the print list. After
 * loading, the grid cells are the working data: totals, sorting, printing and saving read them
 * back, not the documents. The checked print columns pass from one window to the next through
 * ColonneRiepDettaglio.
 */
#include "document_summaries/summary_detail_rows_window.h"

#include "documents/store/document.h"
#include "documents/store/document_records.h"
#include "documents/types/document_types.h"
#include "foundation/dates/dates.h"
#include "foundation/files/paths.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/dialogs/input_window.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "printing/text/text_print.h"
#include "registry/tables/control_helpers.h"
#include "registry/tables/file_helpers.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/grid_sort_window.h"

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace qo {

namespace {

// Colours (0xBBGGRR).
constexpr int ColoreCellaTrovata = 0x00F200;
// Background of the other cells on the line of the found cell; the found cell itself gets
// ColoreCellaTrovata.
constexpr int ColoreRigaTrovata = 0xA6FFA6;
constexpr int ColoreSubtotale = 0x9FFBB7;
constexpr int ColoreBianco = 0xFFFFFF;
// The blue byte comes first, so 0x800000 is a dark blue here, while 0x000080 below is a dark red.
constexpr int ColoreNomi = 0x800000;
constexpr int ColorePrezzo = 0x000080;

// Columns in neither this set nor ColonneCentrate (4, 5, 7, 16..18 and 34..37, the texts) keep the
// grid's default alignment. The set is built on the first call and shared afterwards.
const InsiemeColonne& ColonneADestra() {
  static const InsiemeColonne c =
      Colonne({1, 2, 6, 8, 9, 11, 12, 13, 14, 19, 38, 39, 40, 41, 42, 43, 44});
  return c;
}

// Keep this set disjoint from ColonneADestra: the constructor tests the right-aligned set first,
// so a column in both would be set to the right there, while ColoraCella passes both answers on.
const InsiemeColonne& ColonneCentrate() {
  static const InsiemeColonne c =
      Colonne({0, 3, 10, 15, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33});
  return c;
}

// The columns sorted as numbers.
bool ColonnaNumerica(int c) {
  // The date (3), the texts, the unit (10) and everything from 16 on answer false.
  // BitBtn_OrdinaClick uses the answer only to choose the kind of sort it passes on for the
  // current column.
  return c == 0 || c == 1 || c == 2 || c == 6 || c == 8 || c == 9 || (c >= 11 && c <= 15);
}

// The label starts with the same text that TotaliRiepDett gives to an unset total, so a total that
// is never computed looks the same before and after CalcolaTotali.
QLabel* EtichettaTotale(QWidget* genitore, const char* nome, const QFont& carattere) {
  auto* l =
      platform::CreaControllo<QLabel>(genitore, nome, QString::fromLatin1(EtichettaTotaleVuota));
  l->setFont(carattere);
  return l;
}

}  // namespace

TFormRiepDett::TFormRiepDett(const DatiRiepDett& dati, QWidget* genitore)
    : FinestraModale(genitore, "FormRiepDett", QStringLiteral("Riepilogo Dettaglio Documenti")),
      dati_(dati) {
  using platform::CreaControllo;
  JvSg = new platform::Griglia(this, "JvSg", dati_.Colonne(), RigheMinimeDettaglio, 1, 1);
  JvSg->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& aspetto) {
    ColoraCella(colonna, riga, aspetto);
  };
  JvSg->setContextMenuPolicy(Qt::CustomContextMenu);
  for (int c = 0; c < dati_.Colonne(); ++c) {
    if (ColonneADestra().test(static_cast<std::size_t>(c)))
      JvSg->ImpostaAllineamento(c, Qt::AlignRight);
    else if (ColonneCentrate().test(static_cast<std::size_t>(c)))
      JvSg->ImpostaAllineamento(c, Qt::AlignHCenter);
  }
  auto* etichettaStampare = CreaControllo<QLabel>(this, "Label3", QStringLiteral("Stampare:"));
  CheckListBox1 = CreaControllo<QListWidget>(this, "CheckListBox1");
  CheckListBox1->setFixedWidth(170);

  // A fixed pitch keeps the figures of the stacked totals labels in line; the style hint lets Qt
  // pick another monospaced font where Courier New is absent.
  QFont fisso(QStringLiteral("Courier New"));
  fisso.setStyleHint(QFont::Monospace);
  fisso.setFixedPitch(true);
  Label1_TotQta = EtichettaTotale(this, "Label1_TotQta", fisso);
  Label2_TotImp = EtichettaTotale(this, "Label2_TotImp", fisso);
  Label_PrzMed = EtichettaTotale(this, "Label_PrzMed", fisso);
  Label7_Peso = EtichettaTotale(this, "Label7_Peso", fisso);
  Label8_Info = EtichettaTotale(this, "Label8_Info", fisso);
  Label4_CstTot = EtichettaTotale(this, "Label4_CstTot", fisso);
  Label5_MrgTot = EtichettaTotale(this, "Label5_MrgTot", fisso);
  Label6_RicMed = EtichettaTotale(this, "Label6_RicMed", fisso);
  // Style sheets write red first, so this #800000 is the dark red of ColorePrezzo (0x000080), not
  // the blue of ColoreNomi.
  Label6_RicMed->setStyleSheet(QStringLiteral("color: #800000;"));

  BitBtn_Ordina = CreaControllo<QPushButton>(this, "BitBtn_Ordina", QStringLiteral("Ordina"));
  BitBtn_Ordina->setToolTip(
      QStringLiteral("Consente l’ordinamento dei dati contenuti nella tabella"));
  BitBtn_Nascondi =
      CreaControllo<QPushButton>(this, "BitBtn_Nascondi", QStringLiteral("Nascondi riga"));
  BitBtn_Nascondi->setToolTip(QStringLiteral("Nasconde il contenuto della riga attiva"));
  BitBtn_Stampa = CreaControllo<QPushButton>(this, "BitBtn_Stampa", QStringLiteral("Stampa"));
  BitBtn_CopiaSu = CreaControllo<QPushButton>(this, "BitBtn_CopiaSu", QStringLiteral("Copia su"));
  BitBtn_CopiaSu->setToolTip(QStringLiteral("Salva su file gli articoli visualizzati"));
  SpeedButton_Cerca =
      CreaControllo<QPushButton>(this, "SpeedButton_Cerca", QStringLiteral("Cerca"));
  SpeedButton_Cerca->setToolTip(
      QStringLiteral("Consente la ricerca di una frase all'interno della tabella"));
  SpeedButton_Continua =
      CreaControllo<QPushButton>(this, "SpeedButton_Continua", QStringLiteral("Continua"));
  SpeedButton_Continua->setToolTip(
      QStringLiteral("Continua la ricerca della frase all'interno della tabella"));
  // There is nothing to continue until a first search has found something; CercaClick switches the
  // button from then on.
  SpeedButton_Continua->setEnabled(false);
  SpeedButton_Larghezze =
      CreaControllo<QPushButton>(this, "SpeedButton_Larghezze", QStringLiteral("Larghezze"));
  SpeedButton_Larghezze->setToolTip(QStringLiteral(
      "Consente di ottimizzare la larghezza delle colonne in base al loro contenuto"));
  BitBtn_Chiudi = CreaControllo<QPushButton>(this, "BitBtn_Chiudi", QStringLiteral("Chiudi"));

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  QMenu* larghezze = PopupMenu1->addMenu(QStringLiteral("Larghezza Colonne"));
  larghezze->setObjectName(QStringLiteral("LarghezzaColonne1"));
  // Adds one entry to the widths submenu. The window is the context object of the connection, so
  // the captured this is not used after the window is gone.
  const auto voce = [&](const char* nome, const QString& testo, auto azione) {
    QAction* a = larghezze->addAction(testo);
    a->setObjectName(QLatin1String(nome));
    connect(a, &QAction::triggered, this, azione);
  };
  voce("Automatica1", QStringLiteral("Automatica"), [this] { LarghezzaAutomatica(); });
  voce("BloccaeMemorizza1", QStringLiteral("Blocca e Memorizza"), [this] { BloccaEMemorizza(); });
  voce("Ottimizza1", QStringLiteral("Ottimizza solo ora"), [this] { OttimizzaLarghezze(); });

  auto* pannello = new QWidget(this);
  pannello->setObjectName(QStringLiteral("Panel1"));
  pannello->setLayout(platform::LayoutRiga(
      {BitBtn_Ordina, BitBtn_Nascondi, BitBtn_Stampa, BitBtn_CopiaSu, SpeedButton_Cerca,
       SpeedButton_Continua, SpeedButton_Larghezze, platform::Elastico{}, BitBtn_Chiudi}));
  ImpostaPannello(pannello);
  platform::LayoutFinestra(
      this,
      {platform::LayoutRiga({JvSg, platform::LayoutColonna({etichettaStampare, CheckListBox1})}),
       platform::LayoutRiga({platform::LayoutColonna({Label1_TotQta, Label2_TotImp, Label_PrzMed,
                                                      Label7_Peso, Label8_Info}),
                             platform::LayoutColonna({Label4_CstTot, Label5_MrgTot, Label6_RicMed,
                                                      platform::Elastico{}}),
                             platform::Elastico{}}),
       pannello});
  resize(1000, 640);
  MantieniGeometria();

  // Needs both the grid and the check list, so it has to stay after their creation.
  ScriviIntestazioni();

  connect(BitBtn_Ordina, &QPushButton::clicked, this, [this] { BitBtn_OrdinaClick(); });
  connect(BitBtn_Nascondi, &QPushButton::clicked, this, [this] { BitBtn_NascondiClick(); });
  connect(BitBtn_Stampa, &QPushButton::clicked, this, [this] { BitBtn_StampaClick(); });
  connect(BitBtn_CopiaSu, &QPushButton::clicked, this, [this] { BitBtn_CopiaSuClick(); });
  connect(SpeedButton_Cerca, &QPushButton::clicked, this, [this] { CercaClick(false); });
  connect(SpeedButton_Continua, &QPushButton::clicked, this, [this] { CercaClick(true); });
  connect(SpeedButton_Larghezze, &QPushButton::clicked, this, [this] { OttimizzaLarghezze(); });
  // QDialog::accept ends in done(), which is where the checked print columns are stored.
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, &QDialog::accept);
  connect(JvSg, &platform::Griglia::cellClicked, this, [this](int, int) { JvSgClick(); });
  // For a scroll area Qt reports this position in viewport coordinates, so it is mapped from the
  // viewport; mapping from the grid widget would shift the menu by the frame.
  connect(JvSg, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { PopupMenu1->popup(JvSg->viewport()->mapToGlobal(p)); });
}

// Entry n of the check list stands for grid column n. The "S"/"N" masks and the renaming after
// loading rely on that match, so both are filled from the same list of headers.
void TFormRiepDett::ScriviIntestazioni() {
  const QStringList titoli = IntestazioniDettaglio(dati_);
  JvSg->Modello().ImpostaRiga(0, titoli);
  CheckListBox1->clear();
  for (const QString& titolo : titoli) {
    auto* item = new QListWidgetItem(titolo, CheckListBox1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  // The defaults go in first and the remembered choice, if there is one, is applied over them. In
  // the other order the defaults would replace what was chosen last time.
  ImpostaSpunteLista(*CheckListBox1, SpunteInizialiDettaglio(dati_));
  if (!ColonneRiepDettaglio.isEmpty()) ImpostaSpunteLista(*CheckListBox1, ColonneRiepDettaglio);
}

int TFormRiepDett::UltimaRiga() const {
  return UltimaRigaDettaglio(*JvSg);
}

// Fills the grid, then refreshes what depends on its contents: print list names, current cell and
// totals. It expects the headers and the check list from the constructor.
void TFormRiepDett::CaricaRiepilogoDettaglio(ElemElencoDoc* lista) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The qo:: prefix is required: without it the name would resolve to this member function, which
  // hides the free one.
  const QStringList avvisi = qo::CaricaRiepilogoDettaglio(*JvSg, lista, dati_);
  // The "Margine e Ricarico" merge emptied some headers; the print list follows the grid.
  for (int c = 0; c < CheckListBox1->count() && c < JvSg->columnCount(); ++c)
    CheckListBox1->item(c)->setText(JvSg->Cella(c, 0));
  JvSg->setCurrentCell(1, 1);
  CalcolaTotali();
  EvidenziaCellaGrigliaJv(*JvSg, true, false);
  // The normal cursor returns before the warnings, so the message is not shown under the
  // hourglass.
  QApplication::restoreOverrideCursor();
  if (!avvisi.isEmpty()) Avvisa(avvisi.join(u'\n'));
}

// Has to run again whenever lines leave the grid, as after loading or hiding one. It also changes
// the grid, because CalcolaTotaliDettaglio writes the total weight column.
void TFormRiepDett::CalcolaTotali() {
  const TotaliRiepDett t = CalcolaTotaliDettaglio(*JvSg, dati_);
  Label1_TotQta->setText(t.TotQta);
  Label2_TotImp->setText(t.TotImp);
  Label_PrzMed->setText(t.PrzMed);
  Label7_Peso->setText(t.Peso);
  Label8_Info->setText(t.Info);
  Label4_CstTot->setText(t.CstTot);
  Label5_MrgTot->setText(t.MrgTot);
  Label6_RicMed->setText(t.RicMed);
  Label4_CstTot->setVisible(t.CostiMostrati);
  Label5_MrgTot->setVisible(t.CostiMostrati);
  Label6_RicMed->setVisible(t.CostiMostrati);
}

void TFormRiepDett::ColoraCella(int colonna, int riga, platform::AspettoCella& aspetto) const {
  // Headers are centred whatever their column's alignment, and none of the colours below apply to
  // them.
  if (riga == 0) {
    aspetto.allineamento = Qt::AlignHCenter;
    return;
  }
  int sfondo = riga % 2 == 1 ? ColoreBianco : ColoreRigheAlterne;
  if (RigaSubtotaleDettaglio(*JvSg, riga)) sfondo = ColoreSubtotale;
  // Later choices win: the stripe gives way to the subtotal colour, and both give way to the
  // search hit. Columns 2 and 7 get their shifted shade only on lines without the hit, since that
  // test is the else branch.
  if (CellaTrovata.riga == riga && riga > 0)
    sfondo = CellaTrovata.colonna == colonna ? ColoreCellaTrovata : ColoreRigaTrovata;
  else if (colonna == 2 || colonna == 7)
    sfondo = CambiaLuminosita(sfondo, -6);
  int testo = 0;
  if (colonna == 4 || colonna == 5) testo = ColoreNomi;
  if (colonna == 8) testo = ColorePrezzo;
  DisegnaCellaGrigliaJv(*JvSg, colonna, riga, ColonneCentrate().test(std::size_t(colonna)),
                        ColonneADestra().test(std::size_t(colonna)), aspetto, sfondo, testo, -1);
}

void TFormRiepDett::FormShow() {
  AzzeraCellaTrovata();
  CellaTrovata = Cella();
  // Stored widths take precedence; the columns are fitted to their contents only when none could
  // be loaded.
  if (!LoadColJvSg(*JvSg, objectName())) OttimizzaLarghezze();
}

void TFormRiepDett::resizeEvent(QResizeEvent* evento) {
  FinestraModale::resizeEvent(evento);
  // Saved widths stay as the person set them; otherwise the columns follow the window.
  if (MarcaColonne(*JvSg) != 1) OttimizzaLarghezze();
}

// Accepting and rejecting a QDialog both pass through here, so the checked columns are kept
// however the window is closed. The next window reads them in ScriviIntestazioni.
void TFormRiepDett::done(int esito) {
  ColonneRiepDettaglio = LeggiSpunteLista(*CheckListBox1);
  FinestraModale::done(esito);
}

void TFormRiepDett::BitBtn_OrdinaClick() {
  // The hit is remembered by line number, and after sorting that number would mark a different
  // line.
  AzzeraCellaTrovata();
  CellaTrovata = Cella();
  const int ultima = UltimaRiga();
  // With fewer than two used lines there is nothing to order.
  if (ultima < 2) return;
  // Without a current cell currentColumn() is -1, which the clamp turns into column 0.
  const int colonna = std::clamp(JvSg->currentColumn(), 0, JvSg->columnCount() - 1);
  OrdinaGrigliaJv(*JvSg, QStringLiteral("Ordina ") + windowTitle(), QString(), colonna, 0, 1,
                  ultima, 1, ColonnaNumerica(colonna) ? 1 : 0, 0, false);
  // The line numbers stay in their places.
  for (int r = 1; r < JvSg->rowCount(); ++r)
    JvSg->ImpostaCella(ColDett::Progr, r, QString::number(r));
  JvSg->viewport()->update();
}

void TFormRiepDett::BitBtn_NascondiClick() {
  const int riga = JvSg->currentRow();
  // Covers both the header line (0) and the absence of a current line (-1).
  if (riga < 1) return;
  NascondiRigaDettaglio(*JvSg, riga);
  // The cursor stays on the same line number, which now holds the following row, so repeated
  // clicks hide consecutive rows. Column 0 is avoided because it only carries the line numbers.
  JvSg->setCurrentCell(riga, std::max(JvSg->currentColumn(), 1));
  CalcolaTotali();
}

void TFormRiepDett::BitBtn_StampaClick() {
  QString titolo;
  PrefissoDataStampa(titolo);
  titolo += windowTitle();
  QString maschera = LeggiSpunteLista(*CheckListBox1);
  ColonneRiepDettaglio = maschera;
  // Joins the three cost labels into one text, so that they take a single field of the notes.
  const auto unisci = [](std::initializer_list<const QLabel*> etichette) {
    QStringList testi;
    for (const QLabel* l : etichette) testi << l->text();
    return testi.join(QStringLiteral("   "));
  };
  // The notes are five fields in a fixed order: quantity, amount, average price, weight and the
  // joined cost figures. Label8_Info is not among them.
  const QString note = FormattaCampo(Label1_TotQta->text()) + FormattaCampo(Label2_TotImp->text()) +
                       FormattaCampo(Label_PrzMed->text()) + FormattaCampo(Label7_Peso->text()) +
                       FormattaCampo(unisci({Label4_CstTot, Label5_MrgTot, Label6_RicMed}));
  // All columns are handed over and maschera selects those to print; the line range starts at 0 to
  // include the headers.
  StampaTesto(TabellaDaGriglia(*JvSg), 17, 0, JvSg->columnCount() - 1, 0, UltimaRiga(), 0,
              InsiemeColonne(), ColonneADestra(), ColonneCentrate(), true, maschera, titolo, note);
  // The mask is stored and shown again after the call, so the check list and the remembered choice
  // match whatever StampaTesto leaves in it.
  ColonneRiepDettaglio = maschera;
  ImpostaSpunteLista(*CheckListBox1, maschera);
}

void TFormRiepDett::BitBtn_CopiaSuClick() {
  if (!ScegliFile(QStringLiteral("Salvare su:"), QString(), QString(), SceltaFileSalva,
                  QStringLiteral("Lista Articoli|*.Laa"), QStringLiteral("Laa"),
                  CartellaCopiaDocumenti()))
    return;
  // ScegliFile leaves the chosen name in NomeFileScelto; the local copy keeps it fixed for the
  // save and the error message.
  const QString file = NomeFileScelto;
  bool errore = false;
  const RigheDocumento righe = RigheArticoliDettaglio(*JvSg, errore);
  // An unreadable number is reported but does not stop the save, which goes on with the rows that
  // were built.
  SegnalaDatiErrati(errore, QString());
  if (!SalvaRigheSuFile(righe, file, false))
    MostraErrore(QStringLiteral("Il file ") + file + QStringLiteral(" non può essere scritto"));
}

// Serves both buttons: continua false starts a new search, true goes on from the last one. The
// lower bound of 1 keeps the searched range valid on an empty grid.
void TFormRiepDett::CercaClick(bool continua) {
  const int ultima = std::max(1, UltimaRiga());
  const bool trovata = CercaFraseGrigliaJv(!continua, *JvSg, 1, ultima);
  // A search without a hit disables "Continua" until a new one succeeds.
  SpeedButton_Continua->setEnabled(trovata);
  JvSg->viewport()->update();
}

// Drops the stored widths before fitting, whereas "Ottimizza solo ora" fits the columns and leaves
// the stored ones alone.
void TFormRiepDett::LarghezzaAutomatica() {
  CancellaColJvSg(*JvSg, objectName());
  OttimizzaLarghezze();
}

// Saves under the window's object name, the same key FormShow loads from and LarghezzaAutomatica
// deletes; changing that name would orphan the stored widths.
void TFormRiepDett::BloccaEMemorizza() {
  SaveColJvSg(*JvSg, objectName());
}

void TFormRiepDett::OttimizzaLarghezze() {
  // The widths follow the header and the first lines (a long list is not measured whole).
  const int ultima = std::min(std::max(UltimaRiga(), 1), 300);
  AdattaColonneIntervalloJv(*JvSg, 0, -1, 0, ultima, -1, false);
}

void TFormRiepDett::JvSgClick() {
  EvidenziaCellaGrigliaJv(*JvSg, true, false);
  JvSg->viewport()->update();
}

void ApriRiepilogoDettaglio(int tipo, ElemElencoDoc* lista, const QString& testoRicerca,
                            const QString& bollettari, int annoDa, int annoA, int campiRicerca,
                            int noteCredito, int fattureElettroniche, int faseTipo, int faseNumero,
                            int fasiConcluse) {
  DatiRiepDett d;
  d.TestoRicerca = testoRicerca;
  d.Bollettari = bollettari;
  d.AnnoDa = annoDa;
  d.AnnoA = annoA;
  d.CampiRicerca = campiRicerca;
  d.NoteCredito = noteCredito;
  d.FattureElettroniche = fattureElettroniche;
  d.FaseTipo = faseTipo;
  d.FaseNumero = faseNumero;
  d.FasiConcluse = fasiConcluse;
  // Copies the options into the window's data, so the grid is built from the values as they stand
  // at this moment.
  d.Opzioni = OpzioniRiep;
  d.Tipo = tipo;
  // Must be set before the window is built: it decides between 16 and 45 columns, and the grid is
  // created with that count.
  d.CostiVisibili = CostiVisibiliDettaglio(tipo);
  d.Vendita = DocDiVendita(tipo);
  TFormRiepDett finestra(d);
  // Loading comes before showing, so the first fitting of the columns already measures the real
  // rows.
  finestra.CaricaRiepilogoDettaglio(lista);
  QString caption;
  PrefissoCaption(finestra.windowTitle(), caption);
  finestra.setWindowTitle(caption);
  platform::MostraModale(finestra);
}

}  // namespace qo

/*
 * Keeps, for one customer or supplier, a table of container codes and quantities, brought up to
 * date by adding the warehouse journal's movements. The table is stored in the party's record as
 * one text beside a start date and a last update date. GestioneTabellaVuoti finds the party, fills
 * the shared Stato and loads the window's grid, which is either shown to the person or used unseen
 * for an automatic update. The results are left in three shared texts, which a caller reads only
 * after a true result and then writes to the record or passes on.
 */
#include "document_lines/containers/containers_table_window.h"

#include "documents/store/deposits.h"
#include "documents/store/document_articles.h"
#include "documents/store/stock_movements.h"
#include "documents/store/texts/header_texts.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/neighbour_services.h"
#include "foundation/settings/last_used_values.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/field_lists.h"
#include "foundation/text/number_format.h"
#include "foundation/text/numeric_helpers.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/grids/grid_columns.h"
#include "foundation/windows/grids/text_table.h"
#include "foundation/windows/messages/message_windows_look.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/window_geometry.h"
#include "platform/file_io.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/registry_names.h"
#include "warehouse/warehouse_journal.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <climits>

namespace qo {

// These three texts carry the outcome out of the window: the table as code and quantity fields,
// the start date and the last update date. MemorizzaTabella fills them, and they keep their values
// until the next save or reset.
QString TabellaVuotiTesto;
QString TabellaVuotiInizio;
QString TabellaVuotiUltimo;

namespace {

// Columns of the table grid.
enum : int { TvNumero = 0, TvCodice, TvDescrizione, TvQuantita, TvValore, TvImporto, TvColonne };

// The party whose table is open.
struct StatoTabella {
  bool cliente = true;
  int codice = 0;
  int limite = 0;  // date key up to which (excluded) the journal is counted
  // Both pointers refer to data held by the archive; they are set when the table is opened and are
  // not freed here.
  RecArchivio* archivio = nullptr;
  ELEM* elemento = nullptr;
  QString tag;  // "|#C12#": how the journal's rows name the party
  // Set by saving, or by an unattended update that succeeded. It becomes the result of
  // GestioneTabellaVuoti, so closing the window without saving gives false.
  bool variata = false;
};
// There is one state for the whole program, set afresh at each opening, so two parties' tables
// cannot be open side by side.
StatoTabella Stato;

// May give null when that archive is not loaded; GestioneTabellaVuoti tests for it before
// searching.
RecArchivio* ArchivioParte(bool cliente) {
  return cliente ? ArchivioClienti : ArchivioFornitori;
}

// Works on the party in Stato, so archive and element must be set before the first call.
QString CampoParte(int numero) {
  return LeggiCampoElementoNumPulito(Stato.archivio, Stato.elemento, numero).trimmed();
}

// Looks for the code first, ignoring case, then for a blank row, and only then adds a row at the
// end. A grid of 5 rows grows to 6 and row 5 is returned. Only the cell is trimmed, so the code
// must arrive already trimmed.
int RigaConCodice(platform::Griglia& g, const QString& codice) {
  for (int r = 1; r < g.rowCount(); ++r)
    if (g.Cella(TvCodice, r).trimmed().compare(codice, Qt::CaseInsensitive) == 0) return r;
  for (int r = 1; r < g.rowCount(); ++r)
    if (g.Cella(TvCodice, r).trimmed().isEmpty()) return r;
  g.setRowCount(std::max(g.rowCount(), 1) + 1);
  return g.rowCount() - 1;
}

// The widths here and in RigaErrore have to stay equal, column by column, or the headings no
// longer stand above their values.
QString RigaTitoliErrori() {
  return AllineaSinistra(QStringLiteral("N. PN"), 5) + QLatin1Char(' ') +
         AllineaSinistra(QStringLiteral("  DATA "), 10) + QLatin1Char(' ') +
         AllineaSinistra(QStringLiteral("Codice"), 15) + QLatin1Char(' ') +
         AllineaSinistra(QStringLiteral("Descrizione"), 60) + QLatin1Char(' ') +
         QStringLiteral("T") + QLatin1Char(' ') + AllineaDestra(QStringLiteral("Quant."), 7) +
         QLatin1Char(' ') + AllineaDestra(QStringLiteral("Prez.Unit"), 10) + QLatin1Char(' ') +
         AllineaSinistra(QStringLiteral("DdT/Fat"), 10) + QLatin1Char(' ') +
         AllineaSinistra(QStringLiteral("Cliente/Fornitore"), 28) +
         QStringLiteral(" ***ERRORE***");
}

// A movement type of 0 is printed as a blank, which keeps the later columns in place.
QString RigaErrore(const REC_PNOT2v& r, const QString& errore) {
  return AllineaSinistra(QString::number(r.NumPN), 5) + QLatin1Char(' ') +
         AllineaSinistra(FormattaData(r.PNG, r.PNM, r.PNA), 10) + QLatin1Char(' ') +
         AllineaSinistra(r.CodArt3, 15) + QLatin1Char(' ') + AllineaSinistra(r.Descr3, 60) +
         QLatin1Char(' ') + (r.TpMovPN == 0 ? QStringLiteral(" ") : QString::number(r.TpMovPN)) +
         QLatin1Char(' ') + AllineaDestra(FormattaNumero(CodFormatoQuantita, false, r.QTA), 7) +
         QLatin1Char(' ') + AllineaDestra(ImportoStd(ValoreMovimento(r)), 10) + QLatin1Char(' ') +
         AllineaSinistra(r.nBolFat, 10) + QLatin1Char(' ') + AllineaSinistra(r.ForCli, 28) +
         QLatin1Char(' ') + errore;
}

}  // namespace

// The order is fixed and the callers index by it: the table's text, the start date, the last
// update date.
std::array<int, 3> CampiTabellaVuoti(bool cliente) {
  return cliente ? std::array<int, 3>{74, 75, 76} : std::array<int, 3>{54, 55, 56};
}

void AzzeraStatoTabellaVuoti() {
  Stato = StatoTabella{};
  TabellaVuotiTesto.clear();
  TabellaVuotiInizio.clear();
  TabellaVuotiUltimo.clear();
}

// Builds the window and connects its controls, but loads nothing; CaricaTabella must follow before
// the grid holds a party's data.
TFormTabVuoti::TFormTabVuoti(QWidget* genitore) : QDialog(genitore) {
  using platform::CreaControllo;
  setObjectName(QStringLiteral("TFormTabVuoti"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowTitle(QStringLiteral("Tabella Vuoti"));
  PageControl = CreaControllo<QTabWidget>(this, "PageControl");
  TabSheet1_Agg = CreaControllo<QWidget>(PageControl, "TabSheet1_Agg");
  TabSheet_Totali = CreaControllo<QWidget>(PageControl, "TabSheet_Totali");
  PageControl->addTab(TabSheet1_Agg, QStringLiteral("Aggiorna"));
  PageControl->addTab(TabSheet_Totali, QStringLiteral("Totali"));
  Label18 = CreaControllo<QLabel>(
      TabSheet1_Agg, "Label18",
      QStringLiteral("Consente di aggiornare la Tabella leggendo dalla Prima Nota Magazzino tutta "
                     "la movimentazione relativa ai vuoti"));
  Label18->setWordWrap(true);
  Edit_DtIniz = CreaControllo<QLineEdit>(TabSheet1_Agg, "Edit_DtIniz");
  Edit_DtUltm = CreaControllo<QLineEdit>(TabSheet1_Agg, "Edit_DtUltm");
  CheckBox1_Mod = CreaControllo<QCheckBox>(TabSheet1_Agg, "CheckBox1_Mod",
                                           QStringLiteral("Consenti modifica"));
  BitBtn_Aggior = CreaControllo<QPushButton>(TabSheet1_Agg, "BitBtn_Aggior",
                                             QStringLiteral("Aggiorna Tabella"));
  BitBtn_Ricalc = CreaControllo<QPushButton>(TabSheet1_Agg, "BitBtn_Ricalc",
                                             QStringLiteral("Ricalcolo totale Vuoti"));
  CheckBox1_StRegErr = CreaControllo<QCheckBox>(
      TabSheet1_Agg, "CheckBox1_StRegErr", QStringLiteral("Visualizzare le registrazioni errate"));
  CheckBox_Elim = CreaControllo<QCheckBox>(TabSheet1_Agg, "CheckBox_Elim",
                                           QStringLiteral("Elimina gli articoli a Saldo"));
  platform::LayoutFinestra(
      TabSheet1_Agg,
      {Label18,
       platform::LayoutModulo(
           {{CreaControllo<QLabel>(TabSheet1_Agg, "Label_DtIniz",
                                   QStringLiteral("Data inizio gestione vuoti")),
             Edit_DtIniz},
            {CreaControllo<QLabel>(TabSheet1_Agg, "Label_DtUltm",
                                   QStringLiteral("Data ultimo aggiornamento")),
             Edit_DtUltm}}),
       platform::LayoutRiga({CheckBox1_Mod, BitBtn_Aggior, BitBtn_Ricalc, platform::Elastico{}}),
       platform::LayoutRiga({CheckBox1_StRegErr, CheckBox_Elim, platform::Elastico{}}),
       platform::Elastico{}});
  Label2_CliFor = CreaControllo<QLabel>(TabSheet_Totali, "Label2_CliFor");
  platform::LayoutFinestra(TabSheet_Totali, {Label2_CliFor, platform::Elastico{}});
  JvSg_TabVuoti = new platform::Griglia(this, "JvSg_TabVuoti", TvColonne, 2, 1, 1);
  JvSg_TabVuoti->ImpostaModifica(true);
  Memo_Errori = CreaControllo<QPlainTextEdit>(this, "Memo_Errori");
  // Stays hidden and serves as a buffer: AggiornaTabellaVuoti gathers the faulty entries in it,
  // then writes its text to a file for viewing.
  Memo_Errori->hide();
  ProgressBar1 = CreaControllo<QProgressBar>(this, "ProgressBar1");
  ProgressBar1->hide();
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Stampa"));
  Button_Sav = CreaControllo<QPushButton>(this, "Button_Sav", QStringLiteral("Salva"));
  Button4_annulla = CreaControllo<QPushButton>(this, "Button4_annulla", QStringLiteral("Chiudi"));
  platform::LayoutFinestra(this, {PageControl, JvSg_TabVuoti, ProgressBar1, Memo_Errori,
                                  platform::RigaPulsanti({BitBtn3, Button_Sav, Button4_annulla})});

  // The toggled signal also fires when code changes the box, so ticking it in an unattended update
  // switches the controls too. CheckBox_Elim below uses clicked, which setChecked does not raise,
  // so presetting it does not start a recalculation before the table is loaded.
  connect(CheckBox1_Mod, &QCheckBox::toggled, this, [this] { MostraStatoModifica(); });
  connect(BitBtn_Aggior, &QPushButton::clicked, this, [this] { AggiornaTabellaVuoti(false); });
  connect(BitBtn_Ricalc, &QPushButton::clicked, this, [this] { AggiornaTabellaVuoti(true); });
  connect(CheckBox_Elim, &QCheckBox::clicked, this, [this] { Ricalcola(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { Stampa(); });
  connect(Button_Sav, &QPushButton::clicked, this, [this] { Salva(); });
  connect(Button4_annulla, &QPushButton::clicked, this, &QDialog::reject);
  for (QLineEdit* data : {Edit_DtIniz, Edit_DtUltm})
    connect(data, &QLineEdit::editingFinished, this,
            [data] { data->setText(ControllaData(data->text())); });
  // Enter moves to the next column, from the last one to the next row's first editable one.
  JvSg_TabVuoti->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter) return false;
    platform::Griglia& g = *JvSg_TabVuoti;
    // The edit is finished before the current cell moves, so the typed text goes into the cell it
    // was typed in.
    g.ConcludiModifica();
    const int riga = g.currentRow();
    const int colonna = g.currentColumn();
    if (colonna + 1 < g.columnCount()) {
      g.setCurrentCell(riga, colonna + 1);
    } else if (riga + 1 < g.rowCount()) {
      g.setCurrentCell(riga + 1, g.ColonneFisse());
    }
    // Enter counts as handled even in the last cell of the last row, where the position stays as
    // it is.
    return true;
  };
  // The cells already passed on the current row and column in blue, the current one in red.
  JvSg_TabVuoti->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& aspetto) {
    if (aspetto.fissa) return;
    const platform::Griglia& g = *JvSg_TabVuoti;
    const int rc = g.currentRow();
    const int cc = g.currentColumn();
    if (riga == rc && colonna == cc) {
      aspetto.testo = Qt::red;
    } else if ((riga == rc && colonna < cc) || (colonna == cc && riga < rc)) {
      aspetto.testo = Qt::blue;
      aspetto.sfondo = ColoreDaNumero(ColoreRigheAlterne);
    } else {
      aspetto.testo = Qt::black;
      aspetto.sfondo = Qt::white;
    }
  };
}

void TFormTabVuoti::CaricaTabella(const QString& tabella, const QString& inizio,
                                  const QString& ultimo) {
  platform::Griglia& g = *JvSg_TabVuoti;
  g.Modello().Svuota(0, 0);
  g.Modello().ImpostaRiga(0, {QStringLiteral("N."), QStringLiteral("Codice"),
                              QStringLiteral("Descrizione"), QStringLiteral("Rim.Iniz."),
                              QStringLiteral("Val.Unit."), QStringLiteral("Importo")});
  Edit_DtIniz->setText(inizio);
  Edit_DtUltm->setText(ultimo);
  QString resto = tabella;
  bool errore = false;
  int riga = 0;
  // The text is a run of pairs, code then quantity, and each call takes one field off its front.
  // Two containers therefore give four fields and fill rows 1 and 2. The grid grows as needed: row
  // 2 in a grid of 2 rows raises the count to 3, since row 0 holds the headings.
  while (!resto.isEmpty()) {
    const QString codice = CampoSuccessivo(resto);
    const QString quantita = CampoSuccessivo(resto);
    ++riga;
    if (riga >= g.rowCount()) g.setRowCount(riga + 1);
    QString formattata;
    FormattaTestoNumerico(quantita, errore, CodFormatoQuantita, formattata, false);
    g.ImpostaCella(TvNumero, riga, QString::number(riga));
    g.ImpostaCella(TvCodice, riga, codice);
    g.ImpostaCella(TvQuantita, riga, formattata);
  }
  SegnalaDatiErrati(errore, QStringLiteral("CaricaTabVuotiUnit"));
  // The stored text has only codes and quantities; descriptions, unit values and amounts are
  // filled in here from the articles.
  Ricalcola();
}

void TFormTabVuoti::Ricalcola() {
  platform::Griglia& g = *JvSg_TabVuoti;
  for (int riga = 1; riga < g.rowCount(); ++riga) {
    const QString quantita = g.Cella(TvQuantita, riga);
    // With the box ticked, a coded row whose quantity is zero is blanked but stays in the grid.
    // MemorizzaTabella skips such a row and RigaConCodice can use it again.
    if (CheckBox_Elim->isChecked() && !g.Cella(TvCodice, riga).trimmed().isEmpty() &&
        ConvertiReale(quantita, CodFormatoQuantita) == 0.0) {
      for (int c = 0; c < TvColonne; ++c) g.ImpostaCella(c, riga, QString());
      continue;
    }
    const QString codice = g.Cella(TvCodice, riga).trimmed();
    if (codice.isEmpty()) continue;
    const ELEM* articolo = CercaArticoloCodice(codice, 1);
    // A code with no article keeps its code and quantity, so it is still saved; only the cells
    // derived from the article are emptied.
    if (articolo == nullptr) {
      for (int c : {TvDescrizione, TvValore, TvImporto}) g.ImpostaCella(c, riga, QString());
      continue;
    }
    const QString valore = CampoArticoloCodice(codice, 6);
    g.ImpostaCella(TvDescrizione, riga, DescrizioneArticoloStampa(articolo));
    g.ImpostaCella(TvValore, riga, valore);
    // Quantity times unit value: 12 at 0.50 gives 6.00.
    g.ImpostaCella(TvImporto, riga, MoltiplicaTestiNumerici(quantita, valore, CodFormatoImporti));
  }
  AdattaTutteColonneJv(g);
  const int righe = std::max(g.rowCount(), 1);
  // Shares the visible height among the rows, between 18 and 48. At a height of 330, 10 rows get
  // (330 - 10 - 2) / 10 = 31, 20 rows would get 15 and are raised to 18, and a single row is held
  // at 48.
  g.ImpostaAltezzaRighe(std::clamp((g.viewport()->height() - righe - 2) / righe, 18, 48));
}

// Adds journal movements dated from the start up to, but not including, Stato.limite. A plain
// update starts at the last update date and adds to the quantities present; a recount starts at
// the management start date with an emptied table. Last updated on 10 March with a limit of 15
// March, it counts the 10th to the 14th and then stores the 15th, so the next update counts no day
// twice. False means no movement was found in those years, and the table and its dates are
// unchanged.
bool TFormTabVuoti::AggiornaTabellaVuoti(bool ricalcolo) {
  const int inizio = CodificaDataTesto(ricalcolo ? Edit_DtIniz->text() : Edit_DtUltm->text());
  const int fine = Stato.limite;
  const int primoAnno = AnnoDaCodice(inizio);
  const int ultimoAnno = AnnoDaCodice(fine);
  qint64 quante = 0;
  // A negative count for a year is taken as 0, so it cannot cancel the movements found in the
  // others.
  for (int anno = primoAnno; anno <= ultimoAnno; ++anno)
    quante += std::max(0, ContaMovimentiPnotaMag(anno, false));
  if (quante == 0) {
    ErroreTradotto(QStringLiteral("Prima nota non trovata"));
    return false;
  }
  const bool elencaErrori = CheckBox1_StRegErr->isChecked();
  if (elencaErrori) {
    QString titolo;
    PrefissoDataStampa(titolo);
    Memo_Errori->setPlainText(titolo + QStringLiteral("REGISTRAZIONI DI PRIMA NOTA ERRATE\n\n") +
                              RigaTitoliErrori() + QLatin1Char('\n') +
                              QString(137, QLatin1Char('_')));
  }
  platform::CursoreAttesaGuardia attesa;
  // The count is 64-bit while the progress bar takes an int, hence the cap.
  ProgressBar1->setRange(0, static_cast<int>(std::min<qint64>(quante, INT_MAX)));
  ProgressBar1->setValue(0);
  ProgressBar1->show();
  platform::Griglia& g = *JvSg_TabVuoti;
  // Without this a recount would add the whole history on top of the quantities already in the
  // table.
  if (ricalcolo) g.Modello().Svuota(1, 0);
  int errori = 0;
  int letti = 0;
  for (int anno = primoAnno; anno <= ultimoAnno; ++anno) {
    // A year whose journal does not open is passed over and the others are still counted.
    if (!ApriPnotaMag(anno, true, false)) continue;
    REC_PNOT2v r;
    while (LeggiRecPnotaMag(r, -1)) {
      if (++letti % 1000 == 0) {
        ProgressBar1->setValue(letti);
        QCoreApplication::processEvents();
      }
      const int chiave = CodificaData(r.PNG, r.PNM, r.PNA);
      if (chiave < inizio || chiave >= fine) continue;
      // The tag ends with its own mark, so "|#C12#" is not found inside "|#C120#" and party 12
      // does not pick up the movements of party 120.
      if (!CodiceCauzione(r.CodArt3) || !r.PnCap.contains(Stato.tag)) continue;
      // For a customer only the movements that MovimentoScarico accepts are counted, for a
      // supplier only the others.
      if (MovimentoScarico(r.TpMovPN) != Stato.cliente) continue;
      const int riga = RigaConCodice(g, r.CodArt3.trimmed());
      g.ImpostaCella(TvCodice, riga, r.CodArt3.trimmed());
      g.ImpostaCella(TvQuantita, riga,
                     SommaTestoNumerico(g.Cella(TvQuantita, riga), CodFormatoQuantita, r.QTA));
      // The checks come after the quantity has been added, so an entry listed as faulty is still
      // part of the total. An entry gets one reason, the first that applies: year, quantity,
      // price.
      if (!elencaErrori) continue;
      QString errore;
      if (r.PNA != anno)
        errore = QStringLiteral("nella data");
      else if (r.QTA == 0.0)
        errore = QStringLiteral("nella quantità");
      else if (r.PnImporto + r.PnCosto == 0.0)
        errore = QStringLiteral("nel prezzo");
      if (errore.isEmpty()) continue;
      Memo_Errori->appendPlainText(RigaErrore(r, errore));
      ++errori;
    }
    ChiudiPnot(anno);
  }
  // The number is the row's position in the grid, so blanked rows leave gaps in the sequence.
  for (int riga = 1; riga < g.rowCount(); ++riga)
    if (!g.Cella(TvCodice, riga).trimmed().isEmpty())
      g.ImpostaCella(TvNumero, riga, QString::number(riga));
  if (errori > 0) {
    const QString file = PercorsoFileTmp(QStringLiteral("ErrPnMInv.tmp"));
    if (platform::SalvaRigheTesto(file, Memo_Errori->toPlainText().split(QLatin1Char('\n'))))
      ServiziVicini().VisualizzaTesto(QStringLiteral("Errori in Prima Nota Magazzino"), file,
                                      false, true);
    else
      ErroreConSuffisso(QStringLiteral("Errore di scrittura"), QStringLiteral(" ") + file);
    // The file exists only for the viewing and is removed once the viewer call returns, or after a
    // failed write.
    QFile::remove(file);
  }
  // The limit becomes the new last update date, after a recount as well. It goes into the edit
  // field because MemorizzaTabella takes the date from there.
  Edit_DtUltm->setText(CodiceDataInTesto(fine));
  Ricalcola();
  ProgressBar1->hide();
  return true;
}

// Writes the pairs in the order CaricaTabella reads them, so the two must change together. Rows
// without a code are left out; an entirely blank table gives an empty text.
void TFormTabVuoti::MemorizzaTabella() {
  TabellaVuotiInizio = ControllaDataSePiena(Edit_DtIniz->text());
  TabellaVuotiUltimo = ControllaDataSePiena(Edit_DtUltm->text());
  QString tabella;
  const platform::Griglia& g = *JvSg_TabVuoti;
  for (int riga = 1; riga < g.rowCount(); ++riga) {
    const QString codice = g.Cella(TvCodice, riga);
    if (codice.trimmed().isEmpty()) continue;
    tabella += FormattaCampo(PulisciControlli(codice)) +
               FormattaCampo(PulisciControlli(g.Cella(TvQuantita, riga)));
  }
  TabellaVuotiTesto = tabella;
}

// Applies the tick to the window: without it the dates are read-only and the buttons that update
// or save are hidden.
void TFormTabVuoti::MostraStatoModifica() {
  const bool modifica = CheckBox1_Mod->isChecked();
  Edit_DtIniz->setReadOnly(!modifica);
  Edit_DtUltm->setReadOnly(!modifica);
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtn_Aggior, BitBtn_Ricalc, Button_Sav,
                                                    CheckBox1_StRegErr, CheckBox_Elim})
    w->setVisible(modifica);
}

void TFormTabVuoti::Stampa() {
  QString titolo;
  PrefissoDataStampa(titolo);
  // The text print takes one title: the party and the dates stay in the window.
  ServiziVicini().StampaTesto(TabellaDaGriglia(*JvSg_TabVuoti), 61, titolo + windowTitle(),
                              configurazioneStampa_, 0, -1, 0, -1);
}

// The texts are stored before the window closes, since the callers read them once the result is
// true.
void TFormTabVuoti::Salva() {
  MemorizzaTabella();
  Stato.variata = true;
  accept();
}

// With modo 2 the window is built but not shown, and its grid does the update unattended; with
// other values the person works in it. False covers an invalid code, an unknown party and a table
// left unchanged, so a caller cannot tell these apart.
bool GestioneTabellaVuoti(bool cliente, bool mostraModifica, int modo, int limite, int codice) {
  if (codice <= 0) return false;
  RecArchivio* archivio = ArchivioParte(cliente);
  ELEM* elemento = archivio != nullptr ? CercaElementoCodice(archivio->PE, codice) : nullptr;
  if (elemento == nullptr) return false;
  Stato = StatoTabella{};
  Stato.cliente = cliente;
  Stato.codice = codice;
  Stato.limite = limite;
  Stato.archivio = archivio;
  Stato.elemento = elemento;
  Stato.tag = TagAnagraficaCF(cliente, QString(), codice);

  TFormTabVuoti finestra;
  finestra.CheckBox_Elim->setChecked(TabVuotiEliminaSaldoOk);
  finestra.CheckBox1_Mod->setVisible(mostraModifica);
  finestra.CheckBox1_Mod->setChecked(false);
  const std::array<int, 3> campi = CampiTabellaVuoti(cliente);
  const QString nome = (CampoParte(1) + QLatin1Char(' ') + CampoParte(2)).trimmed();
  QString inizio = CampoParte(campi[1]);
  if (inizio.isEmpty()) inizio = DataInizioVuotiPredefinita;
  QString ultimo = CampoParte(campi[2]);
  // A table with no update date yet is counted from the start of container management.
  if (ultimo.isEmpty()) ultimo = inizio;
  finestra.Label2_CliFor->setText(NomeElementoArchivio(archivio) + QStringLiteral(" : ") + nome);
  finestra.CaricaTabella(CampoParte(campi[0]), inizio, ultimo);
  QString titolo = QStringLiteral("Tabella Vuoti");
  if (!nome.isEmpty()) titolo += QStringLiteral(" : ") + nome;
  QString caption;
  PrefissoCaption(titolo, caption);
  finestra.setWindowTitle(caption);
  // Called directly because the box was already unticked, so setting it to false above raised no
  // signal.
  finestra.MostraStatoModifica();
  if (modo == 2) {
    // Nothing is done when the table already reaches the limit. Updated to 15 March and asked for
    // 10 March, it stays as it is and the result is false.
    if (CodificaDataTesto(ultimo) < limite) {
      finestra.CheckBox1_Mod->setChecked(true);
      finestra.CheckBox1_StRegErr->setChecked(false);
      if (finestra.AggiornaTabellaVuoti(false)) {
        finestra.MemorizzaTabella();
        Stato.variata = true;
      }
    }
    return Stato.variata;
  }
  RipristinaGeometriaForm(finestra);
  platform::MostraModale(finestra);
  SalvaGeometriaForm(finestra);
  // The choice is remembered however the window was closed, even when the table itself was not
  // saved.
  TabVuotiEliminaSaldoOk = finestra.CheckBox_Elim->isChecked();
  return Stato.variata;
}

bool ApriTabellaVuoti(bool cliente, bool mostraModifica, int codice) {
  return GestioneTabellaVuoti(cliente, mostraModifica, 1, ChiaveDataLavoro, codice);
}

// Runs the unattended update and stores the outcome in the party's record. The three fields are
// changed in one copy of the record's text, which is then written back once, so the table and its
// dates go in together. False can mean that no update was needed as well as that one could not be
// made.
bool AggiornaTabellaVuotiAnagrafica(bool cliente, int codice, int limite) {
  if (!GestioneTabellaVuoti(cliente, false, 2, limite, codice)) return false;
  RecArchivio* archivio = ArchivioParte(cliente);
  ELEM* elemento = CercaElementoCodice(archivio->PE, codice);
  if (elemento == nullptr) return false;
  REC_254 testo;
  LeggiTestoElemento(archivio, elemento, testo);
  const std::array<int, 3> campi = CampiTabellaVuoti(cliente);
  ScriviCampoNum(testo, TabellaVuotiTesto, archivio, campi[0]);
  ScriviCampoNum(testo, TabellaVuotiInizio, archivio, campi[1]);
  ScriviCampoNum(testo, TabellaVuotiUltimo, archivio, campi[2]);
  return AggiornaElementoArchivio(archivio, elemento, testo.s);
}

// Leaves the archive as it is: the caller gets field numbers and values in matching positions,
// campi[0] with valori[0] and so on. Both are cleared first, so a false result leaves zeros and
// empty texts.
bool TabellaVuoti(bool cliente, bool modifica, int codiceInterno, std::array<int, 3>& campi,
                  std::array<QString, 3>& valori) {
  campi = {};
  valori = {};
  if (!ApriTabellaVuoti(cliente, modifica, codiceInterno)) return false;
  campi = CampiTabellaVuoti(cliente);
  valori = {TabellaVuotiTesto, TabellaVuotiInizio, TabellaVuotiUltimo};
  return true;
}

}  // namespace qo

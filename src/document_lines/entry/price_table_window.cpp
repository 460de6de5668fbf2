/*
 * Shows one price table in a grid and lets the person edit, create, recalculate, import, copy,
 * print, save or select it. The grid and edit boxes hold what is typed, and Tabella is the copy
 * the table functions work on: an operation finishes the current cell where its text matters,
 * calls LeggiTabella, changes Tabella and calls MostraTabella. A caller runs Prepara and
 * CaricaNumero before showing the window, then looks at Selezionata and NumeroScelto. Esito
 * remembers how the numbered file was read, so that a damaged one is not replaced without consent.
 */
#include "document_lines/entry/price_table_window.h"

#include "document_lines/entry/price_table_tools.h"
#include "foundation/dates/dates.h"
#include "foundation/files/file_names.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/tools/rounding_choice.h"
#include "foundation/tools/rounding_choice_window.h"
#include "foundation/windows/messages/messages.h"
#include "platform/window_helpers.h"
#include "printing/configurations/configurations_window.h"
#include "printing/text/text_print.h"
#include "registry/tables/grid_helpers.h"

#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace qo {

using platform::CreaControllo;

namespace {

// The number box accepts up to this number when the table opens; a number above
// MaxNumeroTabellaPrezzi cannot be chosen.
constexpr int PtMaxNumeroCasella = 99999999;
// The kind of the named copies of a table.
const QString PtTipoCopie = QStringLiteral("~22");
// Part of the captions and tooltips, and the middle part of the question asked before a table is
// deleted.
const QString PtNomeTabella = QStringLiteral("Tabella");

// Colours as the settings keep them (blue, green, red bytes).
constexpr int PtRosso = 0x0000FF;
constexpr int PtBlu = 0xFF0000;

}  // namespace

// Builds the controls first and connects them afterwards, so the values set while building start
// no loading or validation. The window ends up in viewing mode, with no table loaded until
// CaricaNumero is called.
TFormTabPrz::TFormTabPrz(QWidget* parent)
    : FinestraModale(parent, "FormTabPrz", QStringLiteral("Tabella Prezzi x Quantità")) {
  MantieniGeometria();
  resize(900, 560);
  // Used for typed prices and for Ricalcola Prezzi until ArrotondamentoClick replaces it.
  CodiceArrotondamento = CodFormatoPrezzi;
  const QString& n = PtNomeTabella;
  Label_Numero = CreaControllo<QLabel>(this, "Label_Numero", QStringLiteral("N. "));
  SpinEdit_Numero = CreaControllo<QSpinBox>(this, "SpinEdit_Numero");
  // The box goes beyond the highest number that can be saved; ConfermaSovrascrittura refuses the
  // excess when the person saves or selects.
  SpinEdit_Numero->setRange(1, PtMaxNumeroCasella);
  SpinEdit_Numero->setToolTip(QStringLiteral("Consente di caricare la ") + n +
                              QStringLiteral(" N. ..."));
  Label_Nota = CreaControllo<QLabel>(this, "Label_Nota", QStringLiteral("Annotazione"));
  Edit_Nota = CreaControllo<QLineEdit>(this, "Edit_Nota");
  BitBtn_Descrizione =
      CreaControllo<QPushButton>(this, "BitBtn_Descrizione", QStringLiteral("Descrizione"));
  StringGrid1 = new platform::Griglia(this, "StringGrid1", 2, 2, 1, 1);
  StringGrid1->installEventFilter(this);

  // The creation, update and import tabs.
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  TabSheet_Qta = CreaControllo<QWidget>(PageControl1, "TabSheet_Qta");
  Edit_Da = CreaControllo<QLineEdit>(TabSheet_Qta, "Edit_Da");
  Edit_A = CreaControllo<QLineEdit>(TabSheet_Qta, "Edit_A");
  Edit_Incremento = CreaControllo<QLineEdit>(TabSheet_Qta, "Edit_Incremento");
  BitBtn_CreaQta =
      CreaControllo<QPushButton>(TabSheet_Qta, "BitBtn_CreaQta", QStringLiteral("Crea"));
  CheckBox_ModManuale = CreaControllo<QCheckBox>(TabSheet_Qta, "CheckBox_ModManuale",
                                                 QStringLiteral("Modifica Manuale"));
  platform::LayoutFinestra(
      TabSheet_Qta,
      {platform::LayoutRiga(
           {CreaControllo<QLabel>(TabSheet_Qta, "Label_Da", QStringLiteral("da")), Edit_Da,
            CreaControllo<QLabel>(TabSheet_Qta, "Label_A", QStringLiteral("a")), Edit_A,
            CreaControllo<QLabel>(TabSheet_Qta, "Label_Incremento", QStringLiteral("incremento")),
            Edit_Incremento, BitBtn_CreaQta}),
       CheckBox_ModManuale, platform::Elastico{}});
  PageControl1->addTab(TabSheet_Qta,
                       QStringLiteral("Crea ") + n + QStringLiteral(" con le Quantità"));

  TabSheet_Vuota = CreaControllo<QWidget>(PageControl1, "TabSheet_Vuota");
  // DimensionaTabella adds the heading column to this number, so the limit of 10000 gives 10001
  // columns, the widest table LeggiTabellaPrezzi accepts.
  SpinEdit_Colonne = platform::CreaCasellaNumero(TabSheet_Vuota, "SpinEdit_Colonne", 1, 10000, 2);
  BitBtn_CreaVuota =
      CreaControllo<QPushButton>(TabSheet_Vuota, "BitBtn_CreaVuota", QStringLiteral("Crea"));
  BitBtn_CreaVuota->setToolTip(
      QStringLiteral("Crea la tabella in base al numero di colonne che è stato impostato"));
  BitBtn_Ridimensiona = CreaControllo<QPushButton>(TabSheet_Vuota, "BitBtn_Ridimensiona",
                                                   QStringLiteral("Ridimensiona"));
  BitBtn_Ridimensiona->setToolTip(QStringLiteral("Ridimensiona la ") + n +
                                  QStringLiteral(" con il nuovo numero di righe e di colonne "
                                                 "impostate"));
  CheckBox_ModQta = CreaControllo<QCheckBox>(TabSheet_Vuota, "CheckBox_ModQta",
                                             QStringLiteral("Consenti la modifica delle Quantità"));
  CheckBox_ModQta->setToolTip(
      QStringLiteral("Consente la modifica delle quantità contenute sulla prima riga"));
  platform::LayoutFinestra(
      TabSheet_Vuota,
      {platform::LayoutRiga(
           {CreaControllo<QLabel>(TabSheet_Vuota, "Label_Colonne", QStringLiteral("N. colonne")),
            SpinEdit_Colonne, BitBtn_CreaVuota, BitBtn_Ridimensiona, platform::Elastico{}}),
       CheckBox_ModQta, platform::Elastico{}});
  PageControl1->addTab(TabSheet_Vuota, QStringLiteral("Crea ") + n + QStringLiteral(" Vuota"));

  TabSheet_Aggiorna = CreaControllo<QWidget>(PageControl1, "TabSheet_Aggiorna");
  Edit_Percentuale = CreaControllo<QLineEdit>(TabSheet_Aggiorna, "Edit_Percentuale");
  RadioButton_Aumento = CreaControllo<QRadioButton>(TabSheet_Aggiorna, "RadioButton_Aumento",
                                                    QStringLiteral("Aumento"));
  RadioButton_Riduzione = CreaControllo<QRadioButton>(TabSheet_Aggiorna, "RadioButton_Riduzione",
                                                      QStringLiteral("Riduzione"));
  // The two radio buttons share a parent, so Qt keeps them exclusive. With one ticked from the
  // start, RicalcolaClick needs to ask just about this one.
  RadioButton_Aumento->setChecked(true);
  Label_Arrotondamento = CreaControllo<QLabel>(TabSheet_Aggiorna, "Label_Arrotondamento");
  BitBtn_Arrotondamento = CreaControllo<QPushButton>(TabSheet_Aggiorna, "BitBtn_Arrotondamento",
                                                     QStringLiteral("Arrotondamento..."));
  BitBtn_Ricalcola = CreaControllo<QPushButton>(TabSheet_Aggiorna, "BitBtn_Ricalcola",
                                                QStringLiteral("Ricalcola Prezzi"));
  platform::LayoutFinestra(
      TabSheet_Aggiorna,
      {platform::LayoutRiga(
           {Edit_Percentuale,
            CreaControllo<QLabel>(TabSheet_Aggiorna, "Label_Perc", QStringLiteral("in %")),
            RadioButton_Aumento, RadioButton_Riduzione, platform::Elastico{}}),
       platform::LayoutRiga(
           {Label_Arrotondamento, BitBtn_Arrotondamento, platform::Elastico{}, BitBtn_Ricalcola}),
       platform::Elastico{}});
  PageControl1->addTab(TabSheet_Aggiorna, QStringLiteral("Aggiorna"));

  TabSheet_Importa = CreaControllo<QWidget>(PageControl1, "TabSheet_Importa");
  Memo_Importa = CreaControllo<QPlainTextEdit>(TabSheet_Importa, "Memo_Importa");
  // Without wrapping, each pasted line stays one visible line, and so one row of the import.
  Memo_Importa->setLineWrapMode(QPlainTextEdit::NoWrap);
  Edit_Separatore = CreaControllo<QLineEdit>(TabSheet_Importa, "Edit_Separatore");
  Edit_Separatore->setMaximumWidth(60);
  BitBtn_PulisciMemo =
      CreaControllo<QPushButton>(TabSheet_Importa, "BitBtn_PulisciMemo", QStringLiteral("Pulisci"));
  BitBtn_IncollaMemo = CreaControllo<QPushButton>(TabSheet_Importa, "BitBtn_IncollaMemo",
                                                  QStringLiteral("Incolla dagli appunti"));
  Label_Dimensione = CreaControllo<QLabel>(TabSheet_Importa, "Label_Dimensione");
  Label_Dimensione->setToolTip(QStringLiteral("Dimensione della ") + n +
                               QStringLiteral(" che si vuole importare"));
  BitBtn_ImportaCrea = CreaControllo<QPushButton>(TabSheet_Importa, "BitBtn_ImportaCrea",
                                                  QStringLiteral("Importa e crea ") + n);
  BitBtn_ImportaCrea->setToolTip(QStringLiteral("Importa creando una nuova ") + n +
                                 QStringLiteral(" dei prezzi"));
  BitBtn_ImportaPrezzi = CreaControllo<QPushButton>(TabSheet_Importa, "BitBtn_ImportaPrezzi",
                                                    QStringLiteral("Importa solo Prezzi"));
  BitBtn_ImportaPrezzi->setToolTip(QStringLiteral("Importa e sostituisce solo i prezzi nella ") +
                                   n + QStringLiteral(" esistente"));
  platform::LayoutFinestra(
      TabSheet_Importa,
      {platform::LayoutRiga(
          {Memo_Importa,
           platform::LayoutColonna(
               {platform::LayoutRiga({CreaControllo<QLabel>(TabSheet_Importa, "Label_Separatore",
                                                            QStringLiteral("Separatore")),
                                      Edit_Separatore, Label_Dimensione}),
                BitBtn_PulisciMemo, BitBtn_IncollaMemo, BitBtn_ImportaCrea, BitBtn_ImportaPrezzi,
                platform::Elastico{}})})});
  PageControl1->addTab(TabSheet_Importa, QStringLiteral("Importa"));
  // Keeps the tabs low, so that the height gained by enlarging the window can go to the grid.
  PageControl1->setMaximumHeight(170);

  // The buttons at the bottom.
  const auto pulsante = [this](const char* nome, const QString& testo,
                               const QString& suggerimento) {
    QPushButton* b = CreaControllo<QPushButton>(this, nome, testo);
    if (!suggerimento.isEmpty()) b->setToolTip(suggerimento);
    return b;
  };
  BitBtn_Chiudi = pulsante("BitBtn_Chiudi", QStringLiteral("Chiudi"), QString());
  BitBtn_Seleziona = pulsante("BitBtn_Seleziona", QStringLiteral("Seleziona"),
                              QStringLiteral("Seleziona la ") + n + QStringLiteral(" N. ..."));
  BitBtn_Azzera = pulsante("BitBtn_Azzera", QStringLiteral("Azzera"),
                           QStringLiteral("Cancella tutti i prezzi in ") + n);
  BitBtn_Modifica = pulsante("BitBtn_Modifica", QStringLiteral("Modifica"),
                             QStringLiteral("Consente la modifica dei dati in ") + n);
  BitBtn_Stampa = pulsante("BitBtn_Stampa", QStringLiteral("Stampa"), QString());
  BitBtn_Salva = pulsante("BitBtn_Salva", QStringLiteral("Salva"), QStringLiteral("Salva la ") + n);
  BitBtn_CopiaSu = pulsante("BitBtn_CopiaSu", QStringLiteral("Copia su"),
                            QStringLiteral("Copia la ") + n + QStringLiteral(" negli appunti"));
  BitBtn_Incolla = pulsante("BitBtn_Incolla", QStringLiteral("Incolla"),
                            QStringLiteral("Incolla la ") + n + QStringLiteral(" dagli appunti"));
  BitBtn_CancTab =
      pulsante("BitBtn_CancTab", QStringLiteral("Canc.Tab."),
               QStringLiteral("Cancella l’intera ") + n + QStringLiteral(" dall’archivio"));
  BitBtn_IncollaColonna =
      pulsante("BitBtn_IncollaColonna", QStringLiteral("Incolla in colonna"),
               QStringLiteral("Incolla i dati degli appunti dalla cella corrente"));

  platform::LayoutFinestra(
      this,
      {platform::LayoutRiga(
           {Label_Numero, SpinEdit_Numero, Label_Nota, Edit_Nota, BitBtn_Descrizione}),
       StringGrid1, PageControl1,
       platform::LayoutRiga({BitBtn_Modifica, BitBtn_Azzera, BitBtn_IncollaColonna, BitBtn_CopiaSu,
                             BitBtn_Incolla, BitBtn_CancTab, platform::Elastico{}, BitBtn_Stampa,
                             BitBtn_Salva, BitBtn_Seleziona, BitBtn_Chiudi})});

  // The signal also comes when code changes the value, not just the person, which is why Prepara
  // raises Caricamento around its own change.
  connect(SpinEdit_Numero, &QSpinBox::valueChanged, this, [this] { SpinEdit_NumeroChange(); });
  connect(BitBtn_Seleziona, &QPushButton::clicked, this, [this] { BitBtn_SelezionaClick(); });
  // Closing this way leaves Selezionata false, so TabellaPrezzi returns the number it was given.
  // What was typed and not saved is lost.
  connect(BitBtn_Chiudi, &QPushButton::clicked, this, &QDialog::reject);
  // Editing is turned on here and no button turns it off again; it lasts until the window closes.
  connect(BitBtn_Modifica, &QPushButton::clicked, this, [this] { ImpostaModifica(true); });
  // The clicked signal answers the person's clicks and not changes made by code. The two boxes are
  // not kept in step with each other, so each click applies the state of its own box.
  connect(CheckBox_ModManuale, &QCheckBox::clicked, this,
          [this] { ModificaQuantitaClick(CheckBox_ModManuale); });
  connect(CheckBox_ModQta, &QCheckBox::clicked, this,
          [this] { ModificaQuantitaClick(CheckBox_ModQta); });
  connect(BitBtn_CreaQta, &QPushButton::clicked, this, [this] { CreaQuantitaClick(); });
  connect(BitBtn_CreaVuota, &QPushButton::clicked, this, [this] { CreaVuotaClick(); });
  connect(BitBtn_Ridimensiona, &QPushButton::clicked, this, [this] { RidimensionaClick(); });
  connect(BitBtn_Ricalcola, &QPushButton::clicked, this, [this] { RicalcolaClick(); });
  connect(BitBtn_Arrotondamento, &QPushButton::clicked, this, [this] { ArrotondamentoClick(); });
  connect(BitBtn_ImportaCrea, &QPushButton::clicked, this, [this] { ImportaClick(true); });
  connect(BitBtn_ImportaPrezzi, &QPushButton::clicked, this, [this] { ImportaClick(false); });
  connect(Memo_Importa, &QPlainTextEdit::textChanged, this, [this] { AggiornaDimensioneImport(); });
  connect(Edit_Separatore, &QLineEdit::textChanged, this, [this] { AggiornaDimensioneImport(); });
  // Clearing the box also sends textChanged, so the size label follows without a call of its own.
  connect(BitBtn_PulisciMemo, &QPushButton::clicked, Memo_Importa, &QPlainTextEdit::clear);
  connect(BitBtn_IncollaMemo, &QPushButton::clicked, this,
          [this] { Memo_Importa->setPlainText(QGuiApplication::clipboard()->text()); });
  connect(BitBtn_CopiaSu, &QPushButton::clicked, this, [this] { CopiaSuClick(); });
  connect(BitBtn_Incolla, &QPushButton::clicked, this, [this] { IncollaClick(); });
  connect(BitBtn_Salva, &QPushButton::clicked, this, [this] { SalvaClick(); });
  connect(BitBtn_CancTab, &QPushButton::clicked, this, [this] { CancTabClick(); });
  connect(BitBtn_Azzera, &QPushButton::clicked, this, [this] { AzzeraClick(); });
  connect(BitBtn_Stampa, &QPushButton::clicked, this, [this] { StampaClick(); });
  connect(BitBtn_Descrizione, &QPushButton::clicked, this, [this] { DescrizioneClick(); });
  connect(BitBtn_IncollaColonna, &QPushButton::clicked, this, [this] { IncollaColonnaClick(); });
  // A click on another cell can send both this signal and the next one. Whichever comes second
  // finds the position already recorded and returns at once, so the cell left behind is not
  // validated twice.
  connect(StringGrid1, &platform::Griglia::cellClicked, this, [this] { ConvalidaCellaPrezzi(); });
  connect(StringGrid1, &platform::Griglia::currentCellChanged, this,
          [this] { ConvalidaCellaPrezzi(); });

  // Enter moves to the next column; from the last one to the first price column of the next
  // row (the last row stays).
  StringGrid1->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) {
    if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter) return false;
    platform::Griglia& g = *StringGrid1;
    const QPoint dopo = CellaDopoInvio(g.currentColumn(), g.currentRow(), g.columnCount(),
                                       g.rowCount(), g.ColonneFisse());
    // CellaDopoInvio gives the column as x and the row as y, while setCurrentCell takes the row
    // first.
    g.setCurrentCell(dopo.y(), dopo.x());
    return true;
  };
  // The current cell red on the highlight colour, the cells of its column above it and of its
  // row left of it blue on the alternate-rows colour, the others black on white.
  StringGrid1->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& aspetto) {
    const platform::Griglia& g = *StringGrid1;
    const int rc = g.currentRow();
    const int cc = g.currentColumn();
    int sfondo = 0xFFFFFF;
    int testo = 0;
    // The order of the cases matters: the current cell lies in its own row and column, and is
    // settled here before those are looked at.
    if (colonna == cc && riga == rc) {
      sfondo = ColoreRigaAttiva;
      testo = PtRosso;
    } else if ((colonna == cc && riga < rc) || (riga == rc && colonna < cc)) {
      sfondo = ColoreRigheAlterne;
      testo = PtBlu;
    }
    DisegnaCellaGrigliaJv(g, colonna, riga, false, false, aspetto, sfondo, testo, -1);
  };
  Label_Arrotondamento->setText(DescrizioneArrotondamento(CodiceArrotondamento));
  AggiornaDimensioneImport();
  ImpostaModifica(false);
}

// One switch for the whole window: the grid, the tabs and the buttons that change or store the
// table follow the same flag. ConvalidaCella asks the grid for its editing state, so cells are not
// reformatted while the table is just being viewed.
void TFormTabPrz::ImpostaModifica(bool attiva) {
  Modifica = attiva;
  StringGrid1->ImpostaModifica(attiva);
  for (QWidget* w : {static_cast<QWidget*>(PageControl1), static_cast<QWidget*>(BitBtn_Azzera),
                     static_cast<QWidget*>(BitBtn_IncollaColonna),
                     static_cast<QWidget*>(BitBtn_CopiaSu), static_cast<QWidget*>(BitBtn_Incolla),
                     static_cast<QWidget*>(BitBtn_Salva), static_cast<QWidget*>(BitBtn_CancTab)})
    w->setVisible(attiva);
  PageControl1->setTabVisible(PageControl1->indexOf(TabSheet_Aggiorna), attiva);
  Edit_Nota->setReadOnly(!attiva);
  // Shown under a condition of its own, and therefore left out of the loop above: it also needs
  // TabellaPrezziUnicaOk.
  BitBtn_Descrizione->setVisible(attiva && TabellaPrezziUnicaOk);
  BitBtn_Modifica->setVisible(!attiva);
  if (attiva) PageControl1->setCurrentWidget(TabSheet_Importa);
}

void TFormTabPrz::ModificaQuantitaClick(QCheckBox* casella) {
  // The quantities row is editable while the box clicked last is ticked.
  StringGrid1->ImpostaFisse(casella->isChecked() ? 0 : 1, 1);
}

// Shares the visible area out among the columns and the rows. It depends on the viewport's size
// and on the number of cells, so it runs again when the window is shown or resized and when a
// table is displayed.
void TFormTabPrz::AdattaColonne() {
  platform::Griglia& g = *StringGrid1;
  const QSize area = g.viewport()->size();
  const int larghezza = LarghezzaColonnaTabella(area.width(), g.columnCount());
  for (int c = 0; c < g.columnCount(); ++c) g.ImpostaLarghezzaColonna(c, larghezza);
  g.ImpostaAltezzaRighe(AltezzaRigaTabella(area.height(), g.rowCount()));
}

// Copies Tabella into the controls, the opposite of LeggiTabella. Text still being typed in the
// grid is overwritten, so operations that need it finish the cell and read the grid first.
void TFormTabPrz::MostraTabella() {
  platform::Griglia& g = *StringGrid1;
  // An empty table has the heading column alone; a second column is shown so that there is a cell
  // to type in. Cella gives empty text for the column Tabella does not have.
  const int colonne = std::max(2, Tabella.Colonne());
  g.setColumnCount(colonne);
  g.setRowCount(2);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < colonne; ++c) g.ImpostaCella(c, r, Tabella.Cella(c, r));
  Edit_Nota->setText(Tabella.annotazione);
  Edit_Da->setText(Tabella.intervallo.value(0));
  Edit_A->setText(Tabella.intervallo.value(1));
  Edit_Incremento->setText(Tabella.intervallo.value(2));
  SpinEdit_Colonne->setValue(g.columnCount());
  // Recorded afresh, so that the next move validates a cell of the table now shown and not a
  // position left from the one before.
  UltimaColonna = g.currentColumn();
  UltimaRiga = g.currentRow();
  AdattaColonne();
}

// Copies the controls into Tabella and has to run before any function that works on it. The
// measures have no control here and keep the values they were loaded with.
void TFormTabPrz::LeggiTabella() {
  const platform::Griglia& g = *StringGrid1;
  // Gives Tabella the grid's width first, since ImpostaCella drops whatever falls outside. The
  // headings Dimensiona writes are then replaced by those in the grid.
  Tabella.Dimensiona(g.columnCount());
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < g.columnCount(); ++c) Tabella.ImpostaCella(c, r, g.Cella(c, r));
  Tabella.annotazione = Edit_Nota->text();
  // The three assignments below need three entries; a shorter list would be indexed past its end.
  if (Tabella.intervallo.size() < 3) Tabella.intervallo = QStringList(3, QString());
  Tabella.intervallo[0] = Edit_Da->text();
  Tabella.intervallo[1] = Edit_A->text();
  Tabella.intervallo[2] = Edit_Incremento->text();
}

// Sets the controls that depend on the caller, without loading a table. CaricaNumero has to
// follow: relying on the number box would not do, since setting the value it already has, such as
// 1, sends no signal.
void TFormTabPrz::Prepara(int numero, bool selezione, bool numeroVisibile, const QString& caption,
                          const QString& arrotondamento) {
  // Stops SpinEdit_NumeroChange from loading the table during the change, which would read the
  // file once here and again in the caller's CaricaNumero.
  Caricamento = true;
  SpinEdit_Numero->setValue(numero);
  Caricamento = false;
  BitBtn_Seleziona->setVisible(selezione);
  Label_Numero->setVisible(numeroVisibile);
  SpinEdit_Numero->setVisible(numeroVisibile);
  setWindowTitle(caption);
  Label_Arrotondamento->setText(arrotondamento);
}

// The person may have moved to another table since Prepara, so this can differ from the number the
// window was opened with.
int TFormTabPrz::NumeroScelto() const {
  return SpinEdit_Numero->value();
}

// Starts from an empty table annotated with the article's description; a file read whole puts its
// own annotation in its place. A number above the maximum is shown as a missing table and no file
// is looked for. Edits not saved are replaced without a question.
void TFormTabPrz::CaricaNumero(int numero) {
  Tabella = TabellaPrezziVuota(Descrizione);
  Esito = numero <= MaxNumeroTabellaPrezzi ? LeggiTabellaPrezzi(NomeFileTabPrz(numero), Tabella)
                                           : EsitoTabellaPrezzi::Mancante;
  MostraTabella();
}

void TFormTabPrz::SpinEdit_NumeroChange() {
  if (Caricamento) return;
  CaricaNumero(SpinEdit_Numero->value());
}

// Has to come before anything that writes under the number. Esito speaks of the file of the number
// in the box, because a change of that number loads the table again.
bool TFormTabPrz::ConfermaSovrascrittura(int numero) {
  if (numero > MaxNumeroTabellaPrezzi) {
    ErroreTradotto(QStringLiteral("Il numero della tabella prezzi deve essere compreso fra 1 e ") +
                   QStringLiteral("999.999"));
    return false;
  }
  // A file that was refused as damaged is replaced only when the person says so; otherwise
  // the window stays and nothing is written.
  return Esito != EsitoTabellaPrezzi::Danneggiata ||
         ConfermaTradotto(QStringLiteral("La tabella dei prezzi per quantità \"") +
                          NomeFileTabPrz(numero) +
                          QStringLiteral("\" è danneggiata e non è stata letta: sostituirla con "
                                         "la tabella mostrata? I dati del file andranno persi"));
}

// Records the choice and closes; TabellaPrezzi then reads the grid and writes the file. The cell
// is finished before that, so that a price still being typed is part of what is saved.
void TFormTabPrz::BitBtn_SelezionaClick() {
  FinisciCellaCorrente();
  if (!ConfermaSovrascrittura(SpinEdit_Numero->value())) return;
  Selezionata = true;
  accept();
}

// Closes the editor first, so that its text is in the grid, and then formats that text; in the
// other order the old content would be formatted. It takes the current cell directly, since
// ConvalidaCellaPrezzi does nothing while the cursor has not moved.
void TFormTabPrz::FinisciCellaCorrente() {
  StringGrid1->ConcludiModifica();
  ConvalidaCella(StringGrid1->currentColumn(), StringGrid1->currentRow());
}

// Formats one cell and does nothing outside editing mode. The limits are checked because the
// position may come from UltimaColonna and UltimaRiga, recorded before the grid changed size.
void TFormTabPrz::ConvalidaCella(int colonna, int riga) {
  platform::Griglia& g = *StringGrid1;
  if (!g.Modifica() || colonna < 0 || riga < 0 || colonna >= g.columnCount() ||
      riga >= g.rowCount())
    return;
  // The corner is a fixed heading: whatever was typed there is replaced.
  if (colonna == 0 && riga == 0) {
    g.ImpostaCella(0, 0, QStringLiteral("Quantità"));
    return;
  }
  CompletaCellaGrigliaJv(g, colonna, riga, 1);
  // The first column holds headings, which are words and must not go through the number
  // formatting.
  if (colonna < 1) return;
  // Prices with the rounding code, quantities with the quantity format; a text that is not a
  // number stays as typed and is told.
  QString testo;
  RiformattaNumeroAvvisa(g.Cella(colonna, riga),
                         riga >= 1 ? CodiceArrotondamento : CodFormatoQuantita, testo);
  g.ImpostaCella(colonna, riga, testo);
}

// Works on the cell just left, not on the one just entered: the grid already reports the new
// position, so the old one comes from UltimaColonna and UltimaRiga.
void TFormTabPrz::ConvalidaCellaPrezzi() {
  platform::Griglia& g = *StringGrid1;
  const int colonna = g.currentColumn();
  const int riga = g.currentRow();
  if (colonna == UltimaColonna && riga == UltimaRiga) return;
  ConvalidaCella(UltimaColonna, UltimaRiga);
  UltimaColonna = colonna;
  UltimaRiga = riga;
  // The colours depend on the current cell, so a move changes parts of two rows and two columns;
  // the whole area is painted again.
  g.viewport()->update();
}

// LeggiTabella brings the three range boxes and the present prices into Tabella. With 0, 50 and 10
// the thresholds become 0, 10, 20, 30, 40 and 50, and the prices keep their columns. A number that
// cannot be read counts as 0, and the resulting table is shown before the error is told.
void TFormTabPrz::CreaQuantitaClick() {
  FinisciCellaCorrente();
  LeggiTabella();
  const bool buoni = CreaTabellaQuantita(Tabella);
  MostraTabella();
  if (!buoni) ErroreTradotto(QStringLiteral("Dati numerici errati"));
}

// The current cell is not finished, because the cells are about to be emptied. The grid is read
// all the same, to keep the annotation and the range. With 5 in the box the new table has 6
// columns: the heading and five to fill.
void TFormTabPrz::CreaVuotaClick() {
  LeggiTabella();
  DimensionaTabella(Tabella, SpinEdit_Colonne->value(), true);
  MostraTabella();
}

// Unlike CreaVuotaClick it keeps the cells that still fit, so the one being typed is finished
// first. Columns beyond the new width are lost with their prices.
void TFormTabPrz::RidimensionaClick() {
  FinisciCellaCorrente();
  LeggiTabella();
  DimensionaTabella(Tabella, SpinEdit_Colonne->value(), false);
  MostraTabella();
}

// Starts from the prices in the grid, so repeated clicks add up: 100 raised by 10 per cent gives
// 110, and a second click 121. On an error the prices that could be read have changed all the
// same, and the table is shown before the message.
void TFormTabPrz::RicalcolaClick() {
  FinisciCellaCorrente();
  LeggiTabella();
  const bool buoni = RicalcolaPrezziTabella(Tabella, Edit_Percentuale->text(),
                                            RadioButton_Aumento->isChecked(), CodiceArrotondamento);
  MostraTabella();
  if (!buoni) ErroreTradotto(QStringLiteral("Dati numerici errati"));
}

// The prices already in the grid are not touched here. They take the new rounding when their cell
// is validated or when RicalcolaClick runs, even with a percentage of 0.
void TFormTabPrz::ArrotondamentoClick() {
  CodiceArrotondamento = ScegliArrotondamento(
      QStringLiteral("Arrotondamento dei prezzi in Griglia"), CodiceArrotondamento);
  Label_Arrotondamento->setText(DescrizioneArrotondamento(CodiceArrotondamento));
}

// Uses the same line and separator functions as ImportaClick, so the label shows how the import
// will split the text: two lines whose first has three fields give (3x2).
void TFormTabPrz::AggiornaDimensioneImport() {
  Label_Dimensione->setText(DimensioneImport(RigheDiTesto(Memo_Importa->toPlainText()),
                                             SeparatoreImport(Edit_Separatore->text())));
}

void TFormTabPrz::ImportaClick(bool crea) {
  // The clipboard stands in for an empty box just when a new table is created; the text then stays
  // in the box, where it can be seen. This comes before the lines are read, or they would still be
  // empty.
  if (crea && Memo_Importa->toPlainText().isEmpty())
    Memo_Importa->setPlainText(QGuiApplication::clipboard()->text());
  const QStringList righe = RigheDiTesto(Memo_Importa->toPlainText());
  FinisciCellaCorrente();
  LeggiTabella();
  // Without a line or a field to import Tabella is unchanged, and the grid is left as it is.
  if (!ImportaTabellaPrezzi(Tabella, righe, SeparatoreImport(Edit_Separatore->text()), crea))
    return;
  MostraTabella();
}

// Saves a named copy in the same file format as a numbered table, which lets IncollaClick read it
// back. A blank path means there is nothing to write.
void TFormTabPrz::CopiaSuClick() {
  FinisciCellaCorrente();
  LeggiTabella();
  const QString percorso =
      GestioneConfigurazioni(QString(), SoloStampabili(Edit_Nota->text()), DirArchivi, PtTipoCopie,
                             QString(), QString(), QString(), true, false, false);
  if (!percorso.trimmed().isEmpty()) SalvaTabellaPrezzi(percorso, Tabella);
  AdattaColonne();
}

void TFormTabPrz::IncollaClick() {
  const QString percorso =
      GestioneConfigurazioni(QString(), QString(), DirArchivi, PtTipoCopie, QString(), QString(),
                             QString(), false, false, false);
  // Nothing picked: the table is left cleared with its default fields.
  Tabella = TabellaPrezziVuota(Descrizione);
  // The result is not put into Esito, which goes on describing the numbered file that Salva would
  // replace. The pasted table is on screen alone until it is saved.
  LeggiTabellaPrezzi(percorso, Tabella);
  MostraTabella();
}

// The question about a damaged file comes before the write, and a failed write leaves the window
// open with the data still in the grid.
void TFormTabPrz::SalvaClick() {
  FinisciCellaCorrente();
  const int numero = SpinEdit_Numero->value();
  if (!ConfermaSovrascrittura(numero)) return;
  LeggiTabella();
  if (!SalvaTabellaPrezzi(NomeFileTabPrz(numero), Tabella)) return;
  // Saved whole: it is no longer the damaged file it was read from.
  Esito = EsitoTabellaPrezzi::Letta;
  // Closes without setting Selezionata, so TabellaPrezzi returns the number it was given and does
  // not save a second time.
  if (TabellaPrezziUnicaOk) accept();
}

// Deletes the file of the number in the box, which may not be the one the window was opened with.
// The window then closes as if cancelled, so the table still in the grid is not written back.
void TFormTabPrz::CancTabClick() {
  if (!ConfermaTreParti(QStringLiteral("Confermi la cancellazione della "), PtNomeTabella,
                        QStringLiteral(" dall’archivio")))
    return;
  CancellaFileSeEsiste(NomeFileTabPrz(SpinEdit_Numero->value()));
  reject();
}

// Clears the prices and keeps the thresholds, headings, annotation and range. The file does not
// change until the table is saved.
void TFormTabPrz::AzzeraClick() {
  if (!ConfermaTradotto(
          QStringLiteral("Confermi la cancellazione di tutti i dati contenuti nella Tabella")))
    return;
  // The editor is closed without formatting its text: a price typed there is cleared a moment
  // later, and a warning about it would serve no purpose.
  StringGrid1->ConcludiModifica();
  LeggiTabella();
  AzzeraPrezziTabella(Tabella);
  MostraTabella();
}

void TFormTabPrz::StampaClick() {
  FinisciCellaCorrente();
  // What is printed is a copy in the shared preview grid, taken after the current cell is
  // finished, so the page shows the formatted prices.
  CopiaGrigliaAnteprima(TabellaDaGriglia(*StringGrid1));
  QString titolo;
  PrefissoDataStampa(titolo);
  const QString sottotitolo =
      Codice.trimmed().isEmpty() && Descrizione.trimmed().isEmpty()
          ? QString()
          : QStringLiteral("Articolo : ") + Codice + QStringLiteral("  -  ") + Descrizione;
  QString maschera;
  // The last column and row are passed as indexes counted from 0, hence the count less one.
  StampaTesto(TabellaDaGriglia(GrigliaAnteprima()), 0, 0, GrigliaAnteprima().columnCount() - 1, 0,
              GrigliaAnteprima().rowCount() - 1, 0, InsiemeColonne(), InsiemeColonne(),
              InsiemeColonne(), false, maschera, titolo + windowTitle(), sottotitolo);
}

void TFormTabPrz::DescrizioneClick() {
  // Changes the edit box alone; the annotation reaches Tabella with the next LeggiTabella and the
  // file with the next save.
  Edit_Nota->setText(Descrizione);
}

void TFormTabPrz::IncollaColonnaClick() {
  // Writes straight into the grid. Tabella does not know the new cells until the next
  // LeggiTabella.
  IncollaInCellaJv(*StringGrid1);
}

// The columns are fitted again here, because the viewport may not have its final size while the
// table is loaded before the window is shown.
void TFormTabPrz::FormShow() {
  ImpostaAspettoGrigliaJv(*StringGrid1);
  AdattaColonne();
}

void TFormTabPrz::resizeEvent(QResizeEvent* evento) {
  // The base class handles the new size first; the columns are then measured on the viewport.
  FinestraModale::resizeEvent(evento);
  AdattaColonne();
}

bool TFormTabPrz::eventFilter(QObject* oggetto, QEvent* evento) {
  if (oggetto == StringGrid1 && evento->type() == QEvent::FocusOut) ConvalidaCellaPrezzi();
  // The base class decides what happens to the event, so watching the grid's focus does not by
  // itself hold the event back.
  return FinestraModale::eventFilter(oggetto, evento);
}

}  // namespace qo

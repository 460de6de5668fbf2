/*
 * Builds and runs the modal window that pages through a journal year, filters it and lets a row be
 * corrected in the grid. The controls on the selection page become a filter, which sets the scroll
 * bar's range and then decides which records fill the ten rows. A change of the scroll bar reloads
 * the page only while AggiornaScorrimentoOk is true, so code that moves the bar itself turns the
 * flag off first. Corrections stay as cell texts until SalvaRigaPnota converts the whole row and
 * rewrites it. The year, the date range and the help switch live in globals.
 */
#include "warehouse/journal/journal_viewer_window.h"
#include "foundation/text/number_texts.h"
#include "platform/colours.h"
#include "warehouse/journal/clickable_label.h"

#include "warehouse/journal/journal_entry_editors.h"
#include "warehouse/journal/journal_grid_colours.h"

#include "documents/store/document_articles.h"
#include "documents/store/document_totals.h"
#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/number_format.h"
#include "foundation/text/warehouse_names.h"
#include "foundation/users/users.h"
#include "foundation/windows/captions_and_labels.h"
#include "foundation/windows/colours.h"
#include "foundation/windows/help/help_window.h"
#include "foundation/windows/messages/messages.h"
#include "foundation/windows/window_geometry.h"
#include "platform/grid.h"
#include "platform/interaction_port.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "registry/archive/archive_context.h"
#include "registry/archive/archive_load.h"
#include "registry/archive/element_text.h"
#include "registry/tables/grid_helpers.h"
#include "registry/windows/categories.h"
#include "registry/windows/search_window.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>

namespace qo {

using platform::CreaControllo;
using platform::Elastico;
using platform::LayoutColonna;
using platform::LayoutFinestra;
using platform::LayoutRiga;

namespace {

// Valid for columns 0 to 24 in three runs: 12 fixed titles, 7 category names, 6 closing titles.
// Column 13, for example, takes tipi[1], which is category kind 3. The order must match
// CelleRigaPnota.
QString TitoloColonnaPnota(int colonna) {
  static const char* const fisse[] = {"N.",          "data",           "Codice",
                                      "Descrizione", "Tipo Movimento", "Quantità",
                                      "UM",          "Prezzo Vendita", "Costo Acquisto",
                                      "Sc%",         "N.doc.",         "Cliente o Fornitore"};
  if (colonna < 12) return QString::fromUtf8(fisse[colonna]);
  static const int tipi[] = {6, 3, 4, 5, 0, 1, 2};
  if (colonna <= 18) return NomeTipoCategoria(tipi[colonna - 12]);
  static const char* const coda[] = {"Città", "Prov", "CAP", "Zona", "Nuovo", "IVA"};
  return QString::fromUtf8(coda[colonna - 19]);
}

// Kind boxes: object name and caption by kind (8-11 have none).
struct BoxTipoPnota {
  int tipo;
  const char* nome;
  const char* testo;
};
// The entries are not in kind order, so BoxTipo is always filled through the tipo field and never
// by position in this table.
constexpr BoxTipoPnota BoxTipiPnota[] = {
    {0, "CheckBox2", "fattura differita (0)"}, {1, "CheckBox3", "fattura immed. (1)"},
    {2, "CheckBox4", "manuale (2)"},           {6, "CheckBox14_p", "produzione (6)"},
    {12, "CheckBox14_m", "sposta merce (12)"}, {3, "CheckBox5", "fattura differita (3)"},
    {4, "CheckBox6", "fattura immed. (4)"},    {5, "CheckBox7", "al dettaglio (5)"},
    {7, "CheckBox15_p", "produzione (7)"},     {13, "CheckBox15_m", "sposta merce (13)"}};
// The first kind of each list, 0 and 3, is the box the person sees; the others copy its state.
constexpr int TipiCarico[] = {0, 1, 2, 6, 12};
constexpr int TipiScarico[] = {3, 4, 5, 7, 13};

}  // namespace

// Only creates, arranges and connects the controls. Titles, filter values and the first page come
// later, from PreparaPnotaM and CaricaPaginaPnota.
TFormPnotaM::TFormPnotaM(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormPnotaM"));
  PageControl1 = CreaControllo<QTabWidget>(this, "PageControl1");
  TabVisualizza = CreaControllo<QWidget>(PageControl1, "TabVisualizza");
  TabSeleziona = CreaControllo<QWidget>(PageControl1, "TabSeleziona");
  PageControl1->addTab(TabVisualizza, QStringLiteral("Visualizza"));
  PageControl1->addTab(TabSeleziona, QStringLiteral("Seleziona"));

  // --- Page "Visualizza".
  QWidget* v = TabVisualizza;
  // One row more than a page, since row 0 holds the titles.
  JvSg = platform::CreaGriglia(v, "JvSg", ColonnePnotaM, RighePaginaPnotaM + 1, 1);
  ScrollBar1 = CreaControllo<QScrollBar>(v, "ScrollBar1");
  ScrollBar1->setOrientation(Qt::Vertical);
  ScrollBar1->setPageStep(10);
  CheckBox1 = CreaControllo<QCheckBox>(v, "CheckBox1", QStringLiteral("Consentire la modifica"));
  BitBtn2 = CreaControllo<QPushButton>(v, "BitBtn2", QStringLiteral("Cancella riga"));
  BitBtn4 = CreaControllo<QPushButton>(v, "BitBtn4", QStringLiteral("Salva riga"));
  QStringList nomiTipi;
  // The radio items are created in kind order, so an item's index is its kind number.
  // AggiornaDettagliRiga and RadioGroup1Click both rely on that.
  for (int t = 0; t < 14; ++t) {
    QString nome;
    NomeMovimentoMagazzino(t, true, nome);
    nomiTipi << nome;
  }
  RadioGroup1 =
      new platform::GruppoRadio(v, "RadioGroup1", QStringLiteral(" Tipo movimento "), nomiTipi, 7);
  Label1 = CreaControllo<QLabel>(v, "Label1");
  Label8 = CreaControllo<QLabel>(v, "Label8");
  RichEdit1 = CreaControllo<QTextEdit>(v, "RichEdit1");
  RichEdit1->setReadOnly(true);
  RichEdit1->setMaximumHeight(60);
  CheckBox16 = CreaControllo<QCheckBox>(v, "CheckBox16", QStringLiteral("Help"));
  BitBtn5 = CreaControllo<QPushButton>(v, "BitBtn5", QStringLiteral("Help"));
  JvXPButton1 =
      CreaControllo<QPushButton>(v, "JvXPButton1", QStringLiteral("Larghezza colonne ottimale"));
  LayoutFinestra(v, {LayoutRiga({JvSg, ScrollBar1}),
                     LayoutRiga({CheckBox1, BitBtn2, BitBtn4, Label1, Label8, Elastico{},
                                 JvXPButton1, CheckBox16, BitBtn5}),
                     RadioGroup1, RichEdit1});

  // --- Page "Seleziona".
  QWidget* s = TabSeleziona;
  for (const BoxTipoPnota& b : BoxTipiPnota)
    BoxTipo[std::size_t(b.tipo)] = CreaControllo<QCheckBox>(s, b.nome, QString::fromUtf8(b.testo));
  // Only the two group boxes are shown, without captions, beside "Carico" and "Vendita".
  for (const BoxTipoPnota& b : BoxTipiPnota) BoxTipo[std::size_t(b.tipo)]->hide();
  // The captions are cleared because the clickable labels beside these boxes carry the text and
  // toggle the whole group.
  BoxTipo[0]->setText(QString());
  BoxTipo[0]->show();
  BoxTipo[3]->setText(QString());
  BoxTipo[3]->show();
  Label3 =
      new EtichettaCliccabile(s, "Label3", QStringLiteral("Carico"), [this] { Label3Click(); });
  Label4 =
      new EtichettaCliccabile(s, "Label4", QStringLiteral("Vendita"), [this] { Label4Click(); });
  CheckBox8 = CreaControllo<QCheckBox>(s, "CheckBox8", QStringLiteral("numero da"));
  SpinEdit2 = CreaControllo<QSpinBox>(s, "SpinEdit2");
  SpinEdit2->setRange(0, 99999999);
  SpinEdit3 = CreaControllo<QSpinBox>(s, "SpinEdit3");
  SpinEdit3->setRange(0, 99999999);
  CheckBox9 = CreaControllo<QCheckBox>(s, "CheckBox9", QStringLiteral("data da"));
  DateTimePicker1 = CreaControllo<QDateEdit>(s, "DateTimePicker1");
  DateTimePicker2 = CreaControllo<QDateEdit>(s, "DateTimePicker2");
  for (QDateEdit* d : {DateTimePicker1, DateTimePicker2}) {
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  }
  Button_ug = CreaControllo<QPushButton>(s, "Button_ug", QStringLiteral("="));
  Button_ug->setToolTip(QStringLiteral("Rende uguale la seconda data"));
  CheckBox10 = CreaControllo<QCheckBox>(s, "CheckBox10", QStringLiteral("Codice"));
  Edit1 = CreaControllo<QLineEdit>(s, "Edit1");
  SpeedButton1 = CreaControllo<QToolButton>(s, "SpeedButton1", QStringLiteral("..."));
  CheckBox11 = CreaControllo<QCheckBox>(s, "CheckBox11", QStringLiteral("N. doc."));
  Edit2 = CreaControllo<QLineEdit>(s, "Edit2");
  CheckBox12 = CreaControllo<QCheckBox>(s, "CheckBox12", QStringLiteral("Cl/Forn"));
  Edit3 = CreaControllo<QLineEdit>(s, "Edit3");
  JvXPButton3 = CreaControllo<QToolButton>(s, "JvXPButton3", QStringLiteral("..."));
  CheckBox13 = CreaControllo<QCheckBox>(s, "CheckBox13", QStringLiteral("Descriz."));
  Edit4 = CreaControllo<QLineEdit>(s, "Edit4");
  JvXPButton2 = CreaControllo<QToolButton>(s, "JvXPButton2", QStringLiteral("..."));
  // The filter edits type in upper case.
  for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4}) platform::ScriviInMaiuscolo(e);
  Button1 = CreaControllo<QPushButton>(s, "Button1", QStringLiteral("Tutti"));
  JvXPButton4 = CreaControllo<QPushButton>(s, "JvXPButton4", QStringLiteral("Visualizza"));
  auto* riquadroTipi =
      CreaControllo<QGroupBox>(s, "GroupBoxTipi", QStringLiteral(" Tipo movimento "));
  LayoutFinestra(riquadroTipi, {LayoutRiga({BoxTipo[0], Label3, BoxTipo[1], BoxTipo[2], BoxTipo[6],
                                            BoxTipo[12], Elastico{}}),
                                LayoutRiga({BoxTipo[3], Label4, BoxTipo[4], BoxTipo[5], BoxTipo[7],
                                            BoxTipo[13], Elastico{}})});
  LayoutFinestra(s, {riquadroTipi,
                     LayoutRiga({CheckBox8, SpinEdit2,
                                 CreaControllo<QLabel>(s, "LabelNumA", QStringLiteral("a")),
                                 SpinEdit3, Elastico{}}),
                     LayoutRiga({CheckBox9, DateTimePicker1,
                                 CreaControllo<QLabel>(s, "LabelDataA", QStringLiteral("a")),
                                 DateTimePicker2, Button_ug, Elastico{}}),
                     LayoutRiga({CheckBox10, Edit1, SpeedButton1, Elastico{}}),
                     LayoutRiga({CheckBox11, Edit2, Elastico{}}),
                     LayoutRiga({CheckBox12, Edit3, JvXPButton3, Elastico{}}),
                     LayoutRiga({CheckBox13, Edit4, JvXPButton2, Elastico{}}),
                     LayoutRiga({Button1, JvXPButton4, Elastico{}}), Elastico{}});

  // --- Bottom bar.
  SpinEdit1 = CreaControllo<QSpinBox>(this, "SpinEdit1");
  // Every year in this range also fits the 16-bit year of the stored row.
  SpinEdit1->setRange(1900, 2999);
  Label2 = CreaControllo<QLabel>(this, "Label2");
  BitBtn3 = CreaControllo<QPushButton>(this, "BitBtn3", QStringLiteral("Aggiorna"));
  BitBtn1 = CreaControllo<QPushButton>(this, "BitBtn1", QStringLiteral("Chiudi"));
  LayoutFinestra(
      this,
      {PageControl1, LayoutRiga({CreaControllo<QLabel>(this, "LabelAnno", QStringLiteral("Anno")),
                                 SpinEdit1, Label2, Elastico{}, BitBtn3, BitBtn1})});
  resize(1200, 640);

  // --- Grid look: colours by column and row kind, alignment.
  ImpostaAspettoGrigliaJv(*JvSg);
  for (int c : {5, 7, 8}) JvSg->ImpostaAllineamento(c, Qt::AlignRight);
  for (int c : {0, 1, 4, 6, 9, 10, 20, 21, 22, 23, 24})
    JvSg->ImpostaAllineamento(c, Qt::AlignHCenter);
  // Called for each cell's look. The colours are BGR, so the price is dark blue, the cost dark red
  // and the discount bright blue, whatever the row's kind. Columns 0 and 4 take the stronger
  // shade, 10 and 11 the lighter.
  JvSg->ColoraCella = [this](int colonna, int riga, platform::AspettoCella& a) {
    static const ColonneGiornaleMag colonne{
        {{7, 0x800000}, {8, 0x000080}, {9, 0xFF0000}}, {0, 4}, {10, 11}};
    if (riga == 0) a.allineamento = Qt::AlignHCenter;
    ColoraCellaGiornaleMag(*JvSg, colonna, riga, a, colonne);
  };
  // The result tells the grid whether the key was dealt with here.
  JvSg->GestoreTasti = [this](int tasto, Qt::KeyboardModifiers) { return JvSgKeyDown(tasto); };

  // --- Events.
  connect(ScrollBar1, &QScrollBar::valueChanged, this, [this] {
    if (AggiornaScorrimentoOk) CaricaPaginaPnota();
  });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  // The page is reloaded with the new filter before the tab changes, so the person does not first
  // see the old rows.
  connect(JvXPButton4, &QPushButton::clicked, this, [this] {
    BitBtn3Click();
    PageControl1->setCurrentWidget(TabVisualizza);
  });
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
  // The clicked signal is not sent by setChecked, so code that sets this box must call
  // CheckBox1Click itself.
  connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(RadioGroup1, &platform::GruppoRadio::Cliccato, this, [this] { RadioGroup1Click(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  // The toggled signal also follows setChecked, but only when the state really changes. That is
  // why PreparaPnotaM calls CheckBox8Click once more by hand.
  for (QCheckBox* c : {CheckBox8, CheckBox9, CheckBox10, CheckBox11, CheckBox12, CheckBox13})
    connect(c, &QCheckBox::toggled, this, [this] { CheckBox8Click(); });
  connect(Button_ug, &QPushButton::clicked, this,
          [this] { DateTimePicker2->setDate(DateTimePicker1->date()); });
  // Field 1 searches by code and field 3 by description. The result is put in upper case because
  // the filter compares against upper-cased records, and a cancelled search leaves the edit as it
  // was.
  auto scegliArticolo = [this](QLineEdit* e, int campo) {
    QString risultato;
    if (ScegliElementoArchivio(campo, ArchivioArticoli, e->text(), risultato, false))
      e->setText(risultato.toUpper());
  };
  connect(SpeedButton1, &QToolButton::clicked, this, [=] { scegliArticolo(Edit1, 1); });
  connect(JvXPButton2, &QToolButton::clicked, this, [=] { scegliArticolo(Edit4, 3); });
  connect(JvXPButton3, &QToolButton::clicked, this, [this] {
    QString risultato;
    // The box of kind 1 follows the "Carico" box, so suppliers are searched whenever loadings are
    // selected, even if sales are selected as well.
    RecArchivio* a = BoxTipo[1]->isChecked() ? ArchivioFornitori : ArchivioClienti;
    if (ScegliElementoArchivio(1, a, Edit3->text(), risultato, false))
      Edit3->setText(risultato.toUpper());
  });
  connect(JvXPButton1, &QPushButton::clicked, this, [this] { AdattaColonne(); });
  // The switch is kept in a global so that the next opening of the window finds the help box as it
  // was left.
  connect(CheckBox16, &QCheckBox::toggled, this, [this](bool on) {
    HelpPnotaMOk = on;
    RichEdit1->setVisible(on);
  });
  auto aiuto = [] { ApriHelp(QStringLiteral("magazzino\\visualizza_pnota.html")); };
  connect(BitBtn5, &QPushButton::clicked, this, aiuto);
  connect(JvSg, &platform::Griglia::cellClicked, this, [this] { JvSgClick(); });
  // Needed beside the click signal, because moving with the arrow keys changes the current cell
  // without a click.
  connect(JvSg, &platform::Griglia::currentCellChanged, this, [this] { JvSgClick(); });
  connect(JvSg, &platform::Griglia::cellDoubleClicked, this, [this] { JvSgDblClick(); });
}

// Reads the controls afresh at each call. Values of an unticked filter are copied as well, but
// FiltroPnotaMag looks at them only when its switch is on.
FiltroPnotaM TFormPnotaM::Filtro() const {
  FiltroPnotaM f;
  // Kinds 8 to 11 have no box, and the null test makes them count as ticked; otherwise Completo
  // could not become true.
  for (int t = 0; t < 14; ++t)
    f.tipi[std::size_t(t)] =
        BoxTipo[std::size_t(t)] == nullptr || BoxTipo[std::size_t(t)]->isChecked();
  f.numero = CheckBox8->isChecked();
  f.numeroDa = SpinEdit2->value();
  f.numeroA = SpinEdit3->value();
  f.data = CheckBox9->isChecked();
  const QDate da = DateTimePicker1->date(), a = DateTimePicker2->date();
  f.dataDa = CodificaData31(da.day(), da.month(), da.year());
  f.dataA = CodificaData31(a.day(), a.month(), a.year());
  f.codice = CheckBox10->isChecked();
  f.testoCodice = Edit1->text().trimmed().toUpper();
  f.documento = CheckBox11->isChecked();
  f.testoDocumento = Edit2->text().trimmed().toUpper();
  f.parte = CheckBox12->isChecked();
  f.testoParte = Edit3->text().trimmed().toUpper();
  f.descrizione = CheckBox13->isChecked();
  f.testoDescrizione = Edit4->text().trimmed().toUpper();
  return f;
}

// Expects AnnoPnotaMag to be set already, as the date range and the movement count come from it.
// It leaves page loading switched off, and the caller turns it on when ready.
void TFormPnotaM::PreparaPnotaM() {
  AggiornaScorrimentoOk = false;
  for (int c = 0; c < ColonnePnotaM; ++c) JvSg->ImpostaCella(c, 0, TitoloColonnaPnota(c));
  QString titolo;
  PrefissoCaption(QStringLiteral("Movimentazione Servizi"), titolo);
  setWindowTitle(titolo);
  SpinEdit2->setValue(1);
  SpinEdit3->setValue(99999999);
  DateTimePicker1->setDate(QDate(AnnoPnotaMag, 1, 1));
  DateTimePicker2->setDate(QDate(AnnoPnotaMag, 12, 31));
  for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4}) e->clear();
  // The filters are reset before the scroll bar is set, so the window opens unfiltered and
  // therefore on the newest movements.
  Button1Click();
  CheckBox8Click();
  ImpostaScorrimentoPnota();
}

// Counts the movements again on each call, so rows added since the last refresh come within the
// range. It moves the bar but does not load the page; the callers do that next.
void TFormPnotaM::ImpostaScorrimentoPnota() {
  // The hidden kind boxes follow the two shown ones.
  for (int t : TipiCarico) BoxTipo[std::size_t(t)]->setChecked(BoxTipo[0]->isChecked());
  for (int t : TipiScarico) BoxTipo[std::size_t(t)]->setChecked(BoxTipo[3]->isChecked());
  NumMovimentiPnotaM = ContaMovimentiPnotaMag(AnnoPnotaMag, false);
  const ScorrimentoPnotaM s = CalcolaScorrimentoPnota(NumMovimentiPnotaM, Filtro());
  // Setting the range or the value can send valueChanged, which would load a page halfway through.
  // The earlier state is put back instead of a plain true, because during PreparaPnotaM loading
  // must stay off.
  const bool prima = AggiornaScorrimentoOk;
  AggiornaScorrimentoOk = false;
  // The range goes in before the value, since the scroll bar clamps a new value to the range it
  // has at that moment.
  ScrollBar1->setRange(s.minimo, s.massimo);
  ScrollBar1->setValue(s.posizione);
  scorrimentoMinimo_ = s.minimo;
  AggiornaScorrimentoOk = prima;
}

void TFormPnotaM::CaricaPaginaPnota() {
  platform::AggiornamentoGriglia aggiornamento(*JvSg);
  // The whole page is blanked first, as a page with fewer than ten movements would otherwise leave
  // old rows below the new ones. An unreadable file thus shows an empty grid.
  for (int r = 1; r < JvSg->rowCount(); ++r)
    for (int c = 0; c < ColonnePnotaM; ++c) JvSg->ImpostaCella(c, r, QString());
  const FiltroPnotaM f = Filtro();
  if (f.data) {
    DataDaPnotaM = f.dataDa;
    DataAPnotaM = f.dataA;
    // The message does not stop the loading: no date key can lie inside a reversed range, so the
    // page simply comes out empty.
    if (DataAPnotaM < DataDaPnotaM) ErroreTradotto(QStringLiteral("Intervallo errato"));
  }
  // The qo:: prefix is needed because this method has the same name as the free function and hides
  // it.
  const PaginaPnotaM pagina = qo::CaricaPaginaPnota(AnnoPnotaMag, ScrollBar1->value(), f);
  primoMostrato_ = pagina.primoIndice;
  // Movement 0 of the page goes to grid row 1, below the titles.
  for (std::size_t i = 0; i < pagina.righe.size(); ++i)
    JvSg->Modello().ImpostaRiga(int(i) + 1, CelleRigaPnota(pagina.righe[i]));
  // When the filter skipped records, the bar is moved to the first movement shown. With the bar at
  // 41 and the first match at 57 it goes to 57, and the flag is off meanwhile so the page is not
  // loaded a second time.
  if (pagina.primoIndice > ScrollBar1->value()) {
    const bool prima = AggiornaScorrimentoOk;
    AggiornaScorrimentoOk = false;
    ScrollBar1->setValue(pagina.primoIndice);
    AggiornaScorrimentoOk = prima;
  }
  AggiornaPosizione();
  AggiornaDettagliRiga();
}

// With the bar at 41 and the third row current, the position is 41 + 3 - 1 = 43. No current row,
// or the title row, counts as the first row.
void TFormPnotaM::AggiornaPosizione() {
  const int riga = std::max(JvSg->currentRow(), 1);
  Label2->setText(QStringLiteral("Posizione ") +
                  FormattaNumero(1, false, ScrollBar1->value() + riga - 1) + QStringLiteral("/") +
                  FormattaNumero(1, false, ScrollBar1->maximum()));
}

// Brings the labels, the kind buttons and the help text in line with the current row. The kind
// appears as a label while reading and as radio buttons while editing, so the two are not shown
// together.
void TFormPnotaM::AggiornaDettagliRiga() {
  const int riga = JvSg->currentRow();
  const QString descrizione = riga >= 1 ? JvSg->Cella(3, riga) : QString();
  const QString tipo = riga >= 1 ? JvSg->Cella(4, riga) : QString();
  Label1->setText(QStringLiteral("Articolo: ") + descrizione);
  Label1->setVisible(!descrizione.trimmed().isEmpty());
  Label8->setText(tipo);
  // isVisibleTo is used because isVisible would still be false while the window has not yet been
  // shown, as during the first load.
  Label8->setVisible(Label1->isVisibleTo(this) && !CheckBox1->isChecked());
  RadioGroup1->setVisible(CheckBox1->isChecked());
  // The kind number is taken from the first two characters of the cell, and an empty cell clears
  // the choice with -1.
  RadioGroup1->ImpostaItemIndex(tipo.trimmed().isEmpty() ? -1
                                                         : NumeroIniziale(tipo.left(2).trimmed()));
  RichEdit1->setVisible(CheckBox16->isChecked());
  // The help text depends on the column, and currentColumn is -1 when there is no current cell.
  if (CheckBox16->isChecked() && JvSg->currentColumn() >= 0)
    CaricaInfoRtf(RichEdit1, true, QStringLiteral("FormPnMric"), JvSg->currentColumn());
}

void TFormPnotaM::AdattaColonne() {
  JvSg->resizeColumnsToContents();
  // Column 0 keeps the width of its contents; the others are held between 30 and 320, so an empty
  // column stays visible and a long description does not push the rest away.
  for (int c = 1; c < ColonnePnotaM; ++c)
    JvSg->ImpostaLarghezzaColonna(c, std::clamp(JvSg->LarghezzaColonna(c), 30, 320));
}

// The year must be stored before the range is set, as both the count and the page are read for
// AnnoPnotaMag. The flag goes on only afterwards, which leaves one load, the explicit one.
void TFormPnotaM::BitBtn3Click() {
  AnnoPnotaMag = SpinEdit1->value();
  ImpostaScorrimentoPnota();
  AggiornaScorrimentoOk = true;
  CaricaPaginaPnota();
  AdattaColonne();
}

// The kind label and the radio buttons are both hidden here; the next cell click or page load
// shows the one that fits the mode.
void TFormPnotaM::CheckBox1Click() {
  const bool modifica = CheckBox1->isChecked();
  BitBtn2->setEnabled(modifica);
  BitBtn4->setEnabled(modifica);
  JvSg->ImpostaModifica(modifica);
  Label8->hide();
  RadioGroup1->hide();
}

// Returns true only when the row was written. The title row and rows without a number are passed
// over in silence, while unreadable texts and a failed write each show a message.
bool TFormPnotaM::SalvaRigaPnota() {
  // Ends a cell edit in progress before the cells are read, so that the row is taken as last
  // typed.
  JvSg->ConcludiModifica();
  const int riga = JvSg->currentRow();
  if (riga < 1) return false;
  QStringList celle;
  for (int c = 0; c < ColonnePnotaM; ++c) celle << JvSg->Cella(c, riga);
  if (celle[0].trimmed().isEmpty()) return false;  // no movement on this row
  REC_PNOT2v r;
  QStringList errati;
  // Every number and the date are read before anything is written: a text that does not read
  // refuses the save, and the row stays as the person typed it.
  if (!RigaPnotaDaCelle(celle, SpinEdit1->value(), r, errati)) {
    TestoNumeroErrato = errati.join(QStringLiteral("; "));
    SegnalaDatiErrati(true, QStringLiteral("nei dati P.N."));
    return false;
  }
  // Logged before the write is tried, so an entry here does not prove that the row was stored.
  ScriviLog(4,
            QStringLiteral("Mod. ") + windowTitle() + QStringLiteral(" -> ") +
                QString::number(SpinEdit1->value()) + QStringLiteral(" Art. ") + r.CodArt3 +
                QStringLiteral(" - ") + r.Descr3,
            46);
  // The number read from column 0 is also the index written to, which is why CaricaPaginaPnota
  // puts the record's real place there.
  if (!SalvaMovimentoModificato(r, r.NumPN, SpinEdit1->value(), false)) {
    MostraErrore(QStringLiteral("Errore: la registrazione N. %1 dell'anno %2 non è stata salvata: "
                                "l'archivio manca o è in uso da un'altra postazione.")
                     .arg(r.NumPN)
                     .arg(SpinEdit1->value()));
    return false;
  }
  return true;
}

// Empties the row but keeps its number and date, then stores it through the ordinary save. The
// record is not removed, so the following movements keep their numbers.
void TFormPnotaM::BitBtn2Click() {
  if (!CheckBox1->isChecked()) return;
  const int riga = JvSg->currentRow();
  if (riga < 1 || JvSg->Cella(0, riga).trimmed().isEmpty()) return;
  JvSg->ConcludiModifica();
  // Starts at column 2: SalvaRigaPnota takes the index from column 0 and would skip the row if
  // that were blank.
  for (int c = 2; c < ColonnePnotaM; ++c) JvSg->ImpostaCella(c, riga, QString());
  SalvaRigaPnota();
}

void TFormPnotaM::BitBtn4Click() {
  if (CheckBox1->isChecked()) SalvaRigaPnota();
}

// Changes only the kind text in the grid. Nothing is stored until the row is saved with "Salva
// riga" or Enter.
void TFormPnotaM::RadioGroup1Click() {
  if (!CheckBox1->isChecked()) return;
  const int riga = JvSg->currentRow();
  if (riga < 1) return;
  QString nome;
  NomeMovimentoMagazzino(RadioGroup1->ItemIndex(), true, nome);
  JvSg->ImpostaCella(4, riga, nome);
}

// Reverses the visible box and gives the hidden kinds of the group the same state. The scroll
// range and the page follow only at the next refresh.
void TFormPnotaM::Label3Click() {
  const bool stato = !BoxTipo[0]->isChecked();
  for (int t : TipiCarico) BoxTipo[std::size_t(t)]->setChecked(stato);
}

void TFormPnotaM::Label4Click() {
  const bool stato = !BoxTipo[3]->isChecked();
  for (int t : TipiScarico) BoxTipo[std::size_t(t)]->setChecked(stato);
}

// Ticks every kind and switches off the six targeted filters, which is the state Completo tests
// for. The null test skips kinds 8 to 11.
void TFormPnotaM::Button1Click() {
  for (QCheckBox* b : BoxTipo)
    if (b != nullptr) b->setChecked(true);
  for (QCheckBox* c : {CheckBox8, CheckBox9, CheckBox10, CheckBox11, CheckBox12, CheckBox13})
    c->setChecked(false);
}

// Serves all six filter boxes at once, whichever changed, and shows the inputs of the ticked ones
// only. Hidden inputs keep their values.
void TFormPnotaM::CheckBox8Click() {
  const auto mostra = [](bool on, std::initializer_list<QWidget*> w) {
    for (QWidget* x : w) x->setVisible(on);
  };
  mostra(CheckBox8->isChecked(), {SpinEdit2, SpinEdit3});
  mostra(CheckBox9->isChecked(), {DateTimePicker1, DateTimePicker2, Button_ug});
  mostra(CheckBox10->isChecked(), {Edit1, SpeedButton1});
  mostra(CheckBox11->isChecked(), {Edit2});
  mostra(CheckBox12->isChecked(), {Edit3, JvXPButton3});
  mostra(CheckBox13->isChecked(), {Edit4, JvXPButton2});
}

// Replaces the typed code and the description with those of the article found in the archive. If
// the code is not found, or no archive element is current, both cells stay as typed.
void TFormPnotaM::CercaCodiceRiga(int riga) {
  if (!CercaArticoloLetto(JvSg->Cella(2, riga)) || ArchivioArticoli == nullptr ||
      ArchivioArticoli->PElemtr == nullptr)
    return;
  ELEM* e = ArchivioArticoli->PElemtr;
  JvSg->ImpostaCella(2, riga, LeggiCampoElementoNumPulito(ArchivioArticoli, e, 1));
  JvSg->ImpostaCella(3, riga, LeggiCampoElementoNumPulito(ArchivioArticoli, e, 3));
}

// Enter tidies the current cell according to its column and then saves the whole row. It returns
// false, leaving the key to the grid, outside editing mode and on rows without a movement.
bool TFormPnotaM::JvSgKeyDown(int tasto) {
  if (tasto != Qt::Key_Return && tasto != Qt::Key_Enter) return false;
  if (!CheckBox1->isChecked()) return false;
  const int riga = JvSg->currentRow();
  const int colonna = JvSg->currentColumn();
  if (riga < 1 || JvSg->Cella(0, riga).trimmed().isEmpty()) return false;
  const QString testo = JvSg->Cella(colonna, riga);
  switch (colonna) {
    case 2:
      CercaCodiceRiga(riga);
      break;
    case 5:
    case 7:
    case 8:
    case 9:
    case 24: {
      // Each column must use the same format code here as in CelleRigaPnota and RigaPnotaDaCelle,
      // or a number would be shown with one precision and read back with another.
      const int formato = colonna == 5   ? CodFormatoQuantita
                          : colonna == 7 ? CodFormatoPrezzi
                          : colonna == 8 ? CodFormatoCosti
                          : colonna == 9 ? CodFormatoPerc
                                         : CodFormatoIva;
      double valore = 0.0;
      // A text that does not convert is left in the cell for correction, and the save below reads
      // it again.
      if (ConvertiNumero(testo, valore, formato))
        JvSg->ImpostaCella(colonna, riga, FormattaNumero(formato, true, valore));
      else
        ErroreTreParti(QStringLiteral("Valore numerico errato ("), testo, QStringLiteral(")"));
      break;
    }
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18: {
      // A category cell shows its name after loading, but the stored row holds only the number, so
      // the cell is cut down to the leading number.
      const int n = NumeroIniziale(testo);
      JvSg->ImpostaCella(colonna, riga, InteroTestoVuoto(n));
      break;
    }
    case 23: {
      // Anything but S or N is blanked. On saving only S sets the flag, so N and blank are stored
      // alike.
      const QString s = testo.trimmed().toUpper();
      JvSg->ImpostaCella(colonna, riga,
                         s == QStringLiteral("S") || s == QStringLiteral("N") ? s : QString());
      break;
    }
    default:
      break;
  }
  // Reached from every column, including those with no tidying of their own, so Enter on a plain
  // text cell saves as well.
  SalvaRigaPnota();
  return true;
}

// Picks an article from the archive and puts its code and description in the row. As with the kind
// buttons, the row still has to be saved afterwards.
void TFormPnotaM::JvSgDblClick() {
  if (!CheckBox1->isChecked()) return;
  const int riga = JvSg->currentRow();
  if (riga < 1 || JvSg->Cella(0, riga).trimmed().isEmpty()) return;
  QString risultato;
  if (!ScegliElementoArchivio(1, ArchivioArticoli, JvSg->Cella(2, riga), risultato, false)) return;
  // The code goes into the cell first because CercaCodiceRiga searches for what that cell holds.
  JvSg->ImpostaCella(2, riga, risultato);
  CercaCodiceRiga(riga);
}

void TFormPnotaM::JvSgClick() {
  AggiornaPosizione();
  AggiornaDettagliRiga();
  // The current cell has a background of its own, so the grid is repainted when the current cell
  // may have moved.
  JvSg->viewport()->update();
}

// Opens the viewer and returns when it is closed. Access and the articles archive are checked
// before the window is built, so a refusal leaves the globals untouched.
void VisualizzaPnotaMagFinestra() {
  if (!ControllaAccesso(12, false, true)) return;
  if (!ControllaArchivioEsiste(AArticoli78)) return;
  // 1962 stands for "not opened yet". Later openings find the year last shown and keep it.
  if (AnnoPnotaMag == 1962) AnnoPnotaMag = AnnoLavoro;
  TFormPnotaM finestra;
  finestra.SpinEdit1->setValue(AnnoPnotaMag);
  finestra.CheckBox1->setChecked(false);
  finestra.PreparaPnotaM();
  // Turned on only after PreparaPnotaM has set the scroll bar, so the first page is loaded once,
  // by the call below.
  AggiornaScorrimentoOk = true;
  finestra.CaricaPaginaPnota();
  finestra.AdattaColonne();
  // Called by hand because setChecked does not send clicked; it disables the two row buttons and
  // cell editing at the start.
  finestra.CheckBox1Click();
  finestra.CheckBox16->setChecked(HelpPnotaMOk);
  // Set directly as well, since toggled is not sent when the help box already has the wanted
  // state.
  finestra.RichEdit1->setVisible(HelpPnotaMOk);
  finestra.PageControl1->setCurrentWidget(finestra.TabVisualizza);
  RipristinaGeometriaForm(finestra);
  platform::MostraModale(finestra);
  SalvaGeometriaForm(finestra);
  // The flag is global and outlives the window, so it is put back to its resting value.
  AggiornaScorrimentoOk = false;
}

}  // namespace qo

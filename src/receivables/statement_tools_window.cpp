// The tools' page control of the statement window: "Totali" (the totals row), "Calcola
// Saldo" (the balance carried forward), "Controllo" (duplicate movements and the split of a
// multiple collection) and "Statistiche Pag." (average days of payment). They change only
// the grid; the window's save writes the statement.

#include "receivables/statement_tools.h"
#include "receivables/statement_window.h"

#include "foundation/dates/dates.h"
#include "foundation/files/logs.h"
#include "foundation/globals.h"
#include "foundation/settings/system_settings.h"
#include "foundation/text/limits_flags.h"
#include "foundation/text/number_format.h"
#include "foundation/text/text_utils.h"
#include "foundation/windows/messages/messages.h"
#include "platform/grid.h"
#include "platform/radio_group.h"
#include "platform/window_helpers.h"
#include "receivables/statements_ledger.h"
#include "registry/archive/archive_context.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace qo {

namespace {

QDateEdit* CreaDataStrumentiEC(QWidget* genitore, const char* nome, const QDate& data) {
  auto* d = platform::CreaCampoData(genitore, nome);
  d->setDate(data);
  return d;
}

// The working date kept in the globals can be an impossible one, such as day 29 of month 2 with
// AnnoLavoro 2025; QDate is then invalid and 1 January of the working year takes its place.
QDate DataLavoroStrumentiEC() {
  const QDate d(AnnoLavoro, MeseLavoro, GiornoLavoro);
  return d.isValid() ? d : QDate(AnnoLavoro, 1, 1);
}

}  // namespace

// Builds PageControl2 around the totals row handed over by the constructor, which becomes page 0.
// JvSg must already exist, because its signals are connected here, and the constructor can lay out
// PageControl2 only after this call.
void TFormEstCon::CreaStrumenti(QWidget* totali) {
  using platform::CreaControllo;
  PageControl2 = CreaControllo<QTabWidget>(this, "PageControl2");
  totali->setObjectName(QStringLiteral("TabSheet_Tot"));
  PageControl2->addTab(totali, QStringLiteral("Totali"));

  // "Calcola Saldo".
  TabSheet3_Saldo = new QWidget(PageControl2);
  TabSheet3_Saldo->setObjectName(QStringLiteral("TabSheet3_Saldo"));
  QWidget* s = TabSheet3_Saldo;
  // The proposed balance date is the last day of the year before the working one: with AnnoLavoro
  // 2026 it is 31/12/2025, so the movements of 2026 stay as they are.
  DateTimePicker_Saldo =
      CreaDataStrumentiEC(s, "DateTimePicker_Saldo", QDate(AnnoLavoro - 1, 12, 31));
  CheckBox_Saldo =
      CreaControllo<QCheckBox>(s, "CheckBox_Saldo", QStringLiteral("Riporta saldo precedente"));
  CheckBox_Saldo->setChecked(true);
  // The three choices stand in the order of CancellaTutteEC, CancellaInDareEC and
  // CancellaInAvereEC (0, 1, 2), because the item index is passed on as the cancella argument
  // without translation.
  RadioGroup_Canc = new platform::GruppoRadio(
      s, "RadioGroup_Canc", QStringLiteral("Cancella le registrazioni"),
      {QStringLiteral("tutte"), QStringLiteral("in dare"), QStringLiteral("in avere")});
  RadioGroup_Canc->ImpostaColonne(3);
  RadioGroup_Canc->ImpostaItemIndex(CancellaTutteEC);
  Label_s1 = CreaControllo<QLabel>(s, "Label_s1");
  Label_s2 = CreaControllo<QLabel>(s, "Label_s2");
  for (QLabel* l : {Label_s1, Label_s2}) l->setStyleSheet(QStringLiteral("color: #C00000"));
  BitBtn10 = CreaControllo<QPushButton>(s, "BitBtn10");
  BitBtn_OkSaldo = CreaControllo<QPushButton>(s, "BitBtn_OkSaldo", QStringLiteral("OK"));
  BitBtn_AnnSaldo = CreaControllo<QPushButton>(s, "BitBtn_AnnSaldo", QStringLiteral("Annulla"));
  platform::LayoutFinestra(
      s, {platform::LayoutRiga(
              {CreaControllo<QLabel>(s, "Label_DtSaldo", QStringLiteral("Data Saldo")),
               DateTimePicker_Saldo, CheckBox_Saldo, RadioGroup_Canc, platform::Elastico{},
               BitBtn_OkSaldo, BitBtn_AnnSaldo}),
          platform::LayoutRiga(
              {platform::LayoutColonna({Label_s1, Label_s2}), platform::Elastico{}, BitBtn10})});
  PageControl2->addTab(s, QStringLiteral("Calcola Saldo"));
  // The box and the choice were set before their signals were connected, so the labels and the
  // button caption need this first call.
  AggiornaTestiSaldo();
  connect(CheckBox_Saldo, &QCheckBox::toggled, this, &TFormEstCon::AggiornaTestiSaldo);
  connect(RadioGroup_Canc, &platform::GruppoRadio::Cliccato, this,
          &TFormEstCon::AggiornaTestiSaldo);
  connect(BitBtn10, &QPushButton::clicked, this, &TFormEstCon::BitBtn10Click);
  // This OK runs the same routine as "Salva": it closes the window with the save requested and
  // calculates nothing. The carry forward itself is made by BitBtn10.
  connect(BitBtn_OkSaldo, &QPushButton::clicked, this, &TFormEstCon::BitBtn1Click);
  connect(BitBtn_AnnSaldo, &QPushButton::clicked, this, &QDialog::reject);

  // "Controllo".
  TabSheet4_Contr = new QWidget(PageControl2);
  TabSheet4_Contr->setObjectName(QStringLiteral("TabSheet4_Contr"));
  QWidget* c = TabSheet4_Contr;
  PageControl_Contr = CreaControllo<QTabWidget>(c, "PageControl_Contr");
  auto* duplicati = new QWidget(PageControl_Contr);
  duplicati->setObjectName(QStringLiteral("TabSheet_Dupl"));
  // Names and captions follow the order of ColonneDuplicatiEC, because box k stands for column
  // ColonneDuplicatiEC[k]: box 5, "Riferimento", compares column 6 and not column 5. A change of
  // order must be made in all three arrays.
  static const char* const nomi[NumControlliDuplicatiEC] = {
      "CheckBox_Dup0", "CheckBox_Dup1", "CheckBox_Dup2", "CheckBox_Dup3",
      "CheckBox_Dup4", "CheckBox_Dup5", "CheckBox_Dup6", "CheckBox_Dup7"};
  static const char* const testi[NumControlliDuplicatiEC] = {
      "Data", "N.Documento", "Operazione", "Dare", "Avere", "Riferimento", "Anno", "Bollettario"};
  for (int k = 0; k < NumControlliDuplicatiEC; ++k)
    CheckBox_Dup[k] = CreaControllo<QCheckBox>(duplicati, nomi[k], QString::fromLatin1(testi[k]));
  Button_Default =
      CreaControllo<QPushButton>(duplicati, "Button_Default", QStringLiteral("Default"));
  Button_Ctrl = CreaControllo<QPushButton>(duplicati, "Button_Ctrl", QStringLiteral("Controllo"));
  platform::LayoutFinestra(
      duplicati,
      {platform::LayoutRiga({CheckBox_Dup[0], CheckBox_Dup[1], CheckBox_Dup[2], CheckBox_Dup[3],
                             CheckBox_Dup[4], CheckBox_Dup[5], CheckBox_Dup[6], CheckBox_Dup[7],
                             platform::Elastico{}, Button_Default, Button_Ctrl})});
  PageControl_Contr->addTab(duplicati, QStringLiteral("Registrazioni duplicate"));
  auto* incassi = new QWidget(PageControl_Contr);
  incassi->setObjectName(QStringLiteral("TabSheet_IncMult"));
  Edit_Pref = CreaControllo<QLineEdit>(incassi, "Edit_Pref", QStringLiteral("Inc."));
  Edit_Suff = CreaControllo<QLineEdit>(incassi, "Edit_Suff", QStringLiteral("del"));
  Edit_Oper = CreaControllo<QLineEdit>(incassi, "Edit_Oper");
  for (QLineEdit* e : {Edit_Pref, Edit_Suff}) e->setMaximumWidth(80);
  Button_Ricava = CreaControllo<QPushButton>(incassi, "Button_Ricava", QStringLiteral("Ricava"));
  Button_Agg = CreaControllo<QPushButton>(incassi, "Button_Agg", QStringLiteral("Aggiorna E/C"));
  // Shown by Button_RicavaClick only when a split without errors is ready to be inserted.
  Button_Agg->setVisible(false);
  platform::LayoutFinestra(
      incassi,
      {platform::LayoutRiga(
          {CreaControllo<QLabel>(incassi, "Label_Pref", QStringLiteral("Prefisso")), Edit_Pref,
           CreaControllo<QLabel>(incassi, "Label_Suff", QStringLiteral("Suffisso")), Edit_Suff,
           Edit_Oper, Button_Ricava, Button_Agg})});
  PageControl_Contr->addTab(incassi, QStringLiteral("Incassi multipli"));
  GroupBox_Dp =
      CreaControllo<QGroupBox>(c, "GroupBox_Dp", QStringLiteral(" Registrazioni duplicate "));
  // One read-only grid serves both inner pages, for the pair of duplicates and for the split
  // movements. It has the same columns as JvSg, so cells are copied by equal column number.
  JvSg_Dp = new platform::Griglia(GroupBox_Dp, "JvSg_Dp", NumColonneEC, 3, 1, 0);
  JvSg_Dp->ImpostaModifica(false);
  JvSg_Dp->setMinimumHeight(80);
  BitBtn4_Canc2 =
      CreaControllo<QPushButton>(GroupBox_Dp, "BitBtn4_Canc2", QStringLiteral("Cancella riga"));
  platform::LayoutFinestra(GroupBox_Dp, {platform::LayoutRiga({JvSg_Dp, BitBtn4_Canc2})});
  GroupBox_Dp->setVisible(false);
  platform::LayoutFinestra(c, {PageControl_Contr, GroupBox_Dp});
  PageControl2->addTab(c, QStringLiteral("Controllo"));
  // Sets the starting ticks, so it must come after the eight boxes have been created.
  Button_DefaultClick();
  connect(Button_Default, &QPushButton::clicked, this, &TFormEstCon::Button_DefaultClick);
  connect(Button_Ctrl, &QPushButton::clicked, this, &TFormEstCon::Button_CtrlClick);
  connect(Button_Ricava, &QPushButton::clicked, this, &TFormEstCon::Button_RicavaClick);
  connect(Button_Agg, &QPushButton::clicked, this, &TFormEstCon::Button_AggClick);
  // The button stands beside JvSg_Dp but deletes the current row of JvSg. Button_CtrlClick makes
  // the first row of the pair current, so a click straight after the check removes that one.
  connect(BitBtn4_Canc2, &QPushButton::clicked, this, &TFormEstCon::BitBtn4_CancClick);
  connect(PageControl_Contr, &QTabWidget::currentChanged, this, &TFormEstCon::MostraGruppoDp);
  // Edit_Oper is filled again whenever the current cell moves, which replaces a text typed by
  // hand. Row 0 holds the titles and a negative row means no current cell: both leave the field
  // empty.
  connect(JvSg, &platform::Griglia::currentCellChanged, this, [this] {
    const int riga = JvSg->currentRow();
    Edit_Oper->setText(riga >= 1 ? JvSg->Cella(ColEcOper, riga).trimmed() : QString());
  });

  // "Statistiche Pag.".
  TabSheet5_Stat = new QWidget(PageControl2);
  TabSheet5_Stat->setObjectName(QStringLiteral("TabSheet5_Stat"));
  QWidget* t = TabSheet5_Stat;
  CheckBox_DtDa = CreaControllo<QCheckBox>(t, "CheckBox_DtDa", QStringLiteral("da data"));
  CheckBox_DtA = CreaControllo<QCheckBox>(t, "CheckBox_DtA", QStringLiteral("a data"));
  DateTimePicker_DtDa = CreaDataStrumentiEC(t, "DateTimePicker_DtDa", QDate(AnnoLavoro, 1, 1));
  DateTimePicker_DtA = CreaDataStrumentiEC(t, "DateTimePicker_DtA", DataLavoroStrumentiEC());
  DateTimePicker_DtDa->setVisible(false);
  DateTimePicker_DtA->setVisible(false);
  // The ticks govern more than the display: Button_SttCalcClick takes a date into account only
  // while its box is ticked.
  connect(CheckBox_DtDa, &QCheckBox::toggled, DateTimePicker_DtDa, &QWidget::setVisible);
  connect(CheckBox_DtA, &QCheckBox::toggled, DateTimePicker_DtA, &QWidget::setVisible);
  Button_SttCalc = CreaControllo<QPushButton>(t, "Button_SttCalc", QStringLiteral("Calcola"));
  Label_Medgg = CreaControllo<QLabel>(t, "Label_Medgg");
  Label_Medgg->setMinimumWidth(200);
  platform::LayoutFinestra(
      t,
      {platform::LayoutRiga({CheckBox_DtDa, DateTimePicker_DtDa, CheckBox_DtA, DateTimePicker_DtA,
                             Button_SttCalc, Label_Medgg, platform::Elastico{}})});
  PageControl2->addTab(t, QStringLiteral("Statistiche Pag."));
  connect(Button_SttCalc, &QPushButton::clicked, this, &TFormEstCon::Button_SttCalcClick);
  PageControl2->setCurrentIndex(0);
  PageControl2->setMaximumHeight(230);
}

// A choice group without a selected item counts as "tutte" (0), as it does in BitBtn10Click, so
// the warning describes what a click would really do.
void TFormEstCon::AggiornaTestiSaldo() {
  const TestiCalcolaSaldoEC t =
      TestiCalcolaSaldo(std::max(0, RadioGroup_Canc->ItemIndex()), CheckBox_Saldo->isChecked());
  Label_s1->setText(t.s1);
  Label_s2->setText(t.s2);
  BitBtn10->setText(t.pulsante);
  BitBtn10->setToolTip(t.suggerimento);
}

void TFormEstCon::AggiornaSchedeStrumenti() {
  if (PageControl2 == nullptr) return;
  // "Calcola Saldo" and "Controllo" change the statement: only on the full grid of an
  // editable one. "Statistiche Pag." changes nothing and works on the full grid.
  const int saldo = PageControl2->indexOf(TabSheet3_Saldo);
  const int controllo = PageControl2->indexOf(TabSheet4_Contr);
  const int statistiche = PageControl2->indexOf(TabSheet5_Stat);
  PageControl2->setTabVisible(saldo, Modificabile);
  PageControl2->setTabVisible(controllo, Modificabile);
  // sulCompleto_ is false only on the year page, whose grid holds a calculated extract: a tool
  // used there would work on rows that are not the ones in view.
  for (int i : {saldo, controllo, statistiche}) PageControl2->setTabEnabled(i, sulCompleto_);
  if (!sulCompleto_ && PageControl2->currentIndex() != 0) PageControl2->setCurrentIndex(0);
}

// ModoStrumento says what JvSg_Dp holds: 0 nothing, 1 a pair of duplicates, 2 a split collection.
// It is the index of the inner page plus one, so a result shows only on the page that made it:
// after a split (2) the first page gives 0 + 1 and hides the group, and going back to the second
// shows it again.
void TFormEstCon::MostraGruppoDp() {
  GroupBox_Dp->setVisible(ModoStrumento != 0 &&
                          ModoStrumento == PageControl_Contr->currentIndex() + 1);
}

// The grid is turned into movements, the carry forward works on that list, and the sorted list
// fills the grid again. Nothing is stored until the window's save.
void TFormEstCon::BitBtn10Click() {
  if (!Modificabile || !sulCompleto_) return;
  JvSg->ConcludiModifica();
  bool errati = false;
  QList<NodoEstrConto> lista = GrigliaInMovimentiEC(*JvSg, true, errati);
  if (errati) {
    // A movement whose date cannot be read would count as older than any balance date.
    SegnalaDatiErrati(true, QStringLiteral("E/C"));
    return;
  }
  // The list is replaced only after the check for wrong data, so the early return leaves both the
  // list and the grid untouched.
  ListaEstrConto = std::move(lista);
  // Rows without an operation text are no movements (the save drops them): their amounts
  // must not enter the balance.
  EliminaMovimentiCancellati();
  const QDate data = DateTimePicker_Saldo->date();
  RiportaSaldoEC(ListaEstrConto, data, std::max(0, RadioGroup_Canc->ItemIndex()),
                 CheckBox_Saldo->isChecked());
  // Sorting comes before the refill because RiempiDaLista gives rows without a progressive number
  // the number of the row they land on.
  OrdinaEstrattoConto();
  RiempiDaLista();
  Modificato = true;
  ScriviLog(LogEstrattiConto,
            BitBtn10->text() + QStringLiteral(" al ") +
                FormattaData(data.day(), data.month(), data.year()) + QStringLiteral(" del'") +
                windowTitle() + QStringLiteral(" -> ") + Label_s1->text() + u' ' + Label_s2->text(),
            32);
}

void TFormEstCon::Button_DefaultClick() {
  // Only "Operazione" (index 2) starts unticked, so two rows that differ just in the wording of
  // the operation still count as duplicates.
  for (int k = 0; k < NumControlliDuplicatiEC; ++k) CheckBox_Dup[k]->setChecked(k != 2);
}

// Shows one pair at a time, the first one found. After a row has been deleted the check must be
// run again to reach the next pair.
void TFormEstCon::Button_CtrlClick() {
  JvSg->ConcludiModifica();
  GroupBox_Dp->setVisible(false);
  bool controlli[NumControlliDuplicatiEC];
  for (int k = 0; k < NumControlliDuplicatiEC; ++k) controlli[k] = CheckBox_Dup[k]->isChecked();
  int i = 0, j = 0;
  if (!CercaDuplicatiEC(*JvSg, controlli, i, j)) {
    ModoStrumento = 0;
    MostraTesto(QStringLiteral("Non vi sono registrazioni duplicate"));
    // With no duplicates the cursor goes to the first free row after the used ones.
    JvSg->setCurrentCell(UltimaRigaUsataEC(*JvSg) + 1, ColEcData);
    return;
  }
  JvSg_Dp->Modello().Svuota(0, 0);
  // Three rows: the titles, row i and row j. They are copies, so later changes in JvSg do not
  // reach them.
  JvSg_Dp->setRowCount(3);
  for (int c = 0; c < NumColonneEC; ++c) {
    JvSg_Dp->ImpostaCella(c, 0, JvSg->Cella(c, 0));
    JvSg_Dp->ImpostaCella(c, 1, JvSg->Cella(c, i));
    JvSg_Dp->ImpostaCella(c, 2, JvSg->Cella(c, j));
  }
  // Set before MostraGruppoDp, which reads it to decide whether the group is visible.
  ModoStrumento = 1;
  MostraGruppoDp();
  // Row i becomes current because the delete button acts on the current row. The column is kept,
  // or is 0 when there was no current cell.
  JvSg->setCurrentCell(i, std::max(0, JvSg->currentColumn()));
}

// Prepares the split and shows it without touching the statement; the rows wait in righeIncasso_
// until Button_AggClick inserts them.
void TFormEstCon::Button_RicavaClick() {
  JvSg->ConcludiModifica();
  const int riga = JvSg->currentRow();
  // Tells RicavaIncassoMultiploEC whether the collected amount is looked for in "Avere" or in
  // "Dare". A null archive is treated as suppliers.
  const bool clienti = archivio_ != nullptr && archivio_->TipoArc7 == AClienti7;
  const IncassoMultiploEC esito = RicavaIncassoMultiploEC(*JvSg, riga, clienti, Edit_Pref->text(),
                                                          Edit_Suff->text(), Edit_Oper->text());
  // The earlier split is withdrawn before the outcome is looked at, so a failed attempt cannot
  // leave the update button offering old rows.
  Button_Agg->setVisible(false);
  righeIncasso_.clear();
  // An error before the split (no collection row, no prefix or suffix, no numbers).
  if (!esito.errore.isEmpty() && esito.importoRiga.isEmpty()) {
    MostraErrore(esito.errore);
    return;
  }
  JvSg_Dp->Modello().Svuota(0, 0);
  JvSg_Dp->setRowCount(int(esito.righe.size()) + 1);
  for (int c = 0; c < NumColonneEC; ++c) JvSg_Dp->ImpostaCella(c, 0, JvSg->Cella(c, 0));
  for (int r = 0; r < esito.righe.size(); ++r)
    JvSg_Dp->Modello().ImpostaRiga(r + 1, esito.righe.at(r));
  ModoStrumento = 2;
  MostraGruppoDp();
  if (!esito.errore.isEmpty()) {
    // A document not found: the split is incomplete and is not offered for the update.
    MostraErrore(esito.errore);
    return;
  }
  // Different totals only give a notice, for example a collection of 300 against invoices of 100
  // and 150, which add up to 250. The update is still offered.
  if (esito.totaliDiversi)
    MostraTesto(QStringLiteral("I totali non corrispondono: ") + esito.importoRiga +
                QStringLiteral(" <> ") + ImportoEC(esito.somma));
  // The row index is remembered to be compared with the current row at the update, since the
  // cursor may have moved in the meantime.
  rigaIncasso_ = riga;
  prefissoIncasso_ = esito.prefisso;
  restoIncasso_ = esito.resto;
  righeIncasso_ = esito.righe;
  Button_Agg->setVisible(true);
}

void TFormEstCon::Button_AggClick() {
  if (!Modificabile || righeIncasso_.isEmpty()) return;
  JvSg->ConcludiModifica();
  const int riga = JvSg->currentRow();
  if (riga < 1) return;
  // The update acts on the current row, not on the remembered one, and asks first when the two
  // differ. If the answer is no, the split stays ready for another click.
  if (riga != rigaIncasso_ &&
      !Conferma(QStringLiteral("Riga attiva diversa da quella relativa all’Incasso/Pagamento. "
                               "Continuo l’aggiornamento su questa riga")))
    return;
  AggiornaIncassoMultiploEC(*JvSg, riga, prefissoIncasso_, restoIncasso_, righeIncasso_);
  // Done once: a second click would insert the single movements again.
  righeIncasso_.clear();
  Button_Agg->setVisible(false);
  Modificato = true;
  CalcolaSaldi();
}

// Works on the grid as it stands, unsaved changes included. An unticked box leaves its end open
// with 0 or 99999999 as the limit, and the two dates are not checked against each other.
void TFormEstCon::Button_SttCalcClick() {
  JvSg->ConcludiModifica();
  Button_SttCalc->setEnabled(false);
  auto chiave = [](const QDate& d) { return CodificaData(d.day(), d.month(), d.year()); };
  const int da = CheckBox_DtDa->isChecked() ? chiave(DateTimePicker_DtDa->date()) : 0;
  const int a = CheckBox_DtA->isChecked() ? chiave(DateTimePicker_DtA->date()) : 99999999;
  const bool clienti = archivio_ != nullptr && archivio_->TipoArc7 == AClienti7;
  Label_Medgg->setText(StatistichePagamentiEC(*JvSg, clienti, da, a));
  Button_SttCalc->setEnabled(true);
}

}  // namespace qo
